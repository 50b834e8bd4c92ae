// Input files the user named (see input_file.h).
#include "host/input_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace host {
namespace {

std::string failure(const std::string& path, const std::string& reason) { return path + ": " + reason; }

}  // namespace

std::FILE* open_input_file(const std::string& path, std::string* error) {
  // Opened without blocking, so that a device or a FIFO without a writer cannot hold the caller before it is
  // looked at; a FIFO then reads as usual.
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    *error = failure(path, std::strerror(errno));
    return nullptr;
  }
  struct stat st {};
  if (fstat(fd, &st) != 0 || !(S_ISREG(st.st_mode) || S_ISFIFO(st.st_mode))) {
    *error = failure(path, S_ISDIR(st.st_mode) ? std::strerror(EISDIR) : "not a file to read (a device or a socket)");
    close(fd);
    return nullptr;
  }
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  std::FILE* file = fdopen(fd, "rb");
  if (file == nullptr) {
    *error = failure(path, std::strerror(errno));
    close(fd);
  }
  return file;
}

bool read_input_file(const std::string& path, std::string* bytes, std::string* error) {
  std::FILE* file = open_input_file(path, error);
  if (file == nullptr) return false;
  bytes->clear();
  char block[1 << 16];
  size_t n;
  while ((n = std::fread(block, 1, sizeof block, file)) > 0) bytes->append(block, n);
  const bool ok = !std::ferror(file);
  if (!ok) *error = failure(path, std::strerror(errno != 0 ? errno : EIO));
  std::fclose(file);
  return ok;
}

}  // namespace host
