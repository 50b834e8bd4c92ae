// Host files for the DOS file services (see host_files.h).
#include "host/host_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string>

#include "host/background_flush.h"
#include "host/dos_names.h"
#include "pc/pc.h"

namespace pc {
// A file the host opened for the PC.
struct HostFile {
  int fd = -1;
  bool replacing = false;  // created: the temporary file replaces `target` when closed
  bool failed = false;     // a write failed: the close throws the temporary file away
  std::string target;      // the host path the file replaces
  std::string temp;        // the temporary file being written
  host::BackgroundFlush flush;  // a created file's data, forced to the disk while it is written
};
}  // namespace pc

namespace host {
namespace {

constexpr uint16_t kDosInvalidFunction = 1;
constexpr uint16_t kDosInvalidAccess = 0x0C;
constexpr uint16_t kDosSeekError = 0x19;

struct ErrnoRow {
  int error;
  uint16_t dos;
};
// host errno     DOS error
constexpr ErrnoRow kErrnoToDos[] = {
    {ENOENT,       pc::kDosFileNotFound},
    {ENOTDIR,      pc::kDosPathNotFound},
    {ENAMETOOLONG, pc::kDosPathNotFound},
    {ELOOP,        pc::kDosPathNotFound},
    {EMFILE,       pc::kDosTooManyFiles},
    {ENFILE,       pc::kDosTooManyFiles},
    {EACCES,       pc::kDosAccessDenied},
    {EPERM,        pc::kDosAccessDenied},
    {EISDIR,       pc::kDosAccessDenied},
    {EROFS,        pc::kDosAccessDenied},
};

std::string folder_of(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

bool is_folder(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The DOS error for a failed host call on `path`: a missing file in a missing folder is "path not found".
uint16_t dos_error(int error, const std::string& path) {
  if (error == ENOENT && !is_folder(folder_of(path))) return pc::kDosPathNotFound;
  for (const ErrnoRow& row : kErrnoToDos)
    if (row.error == error) return row.dos;
  return pc::kDosAccessDenied;
}

pc::HostFile* new_host_file(int fd, bool replacing, const std::string& target, const std::string& temp) {
  auto* file = new pc::HostFile;
  file->fd = fd;
  file->replacing = replacing;
  file->target = target;
  file->temp = temp;
  return file;
}

mode_t new_file_mode() {
  mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

}  // namespace

uint16_t host_file_open(const char* dos_name, uint8_t access, pc::HostFile** file) {
  static constexpr int kFlags[] = {O_RDONLY, O_WRONLY, O_RDWR};  // by DOS access code 0, 1, 2
  if ((access & 7) > 2) return kDosInvalidAccess;
  std::string path = resolve_dos_name(dos_name);
  if (path.empty()) return pc::kDosFileNotFound;
  // Opened without blocking, so that a named pipe without a writer cannot hold the program; folders, pipes
  // and sockets are no files to DOS.
  int fd = open(path.c_str(), kFlags[access & 7] | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return dos_error(errno, path);
  struct stat st;
  if (fstat(fd, &st) != 0 || S_ISDIR(st.st_mode) || S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode)) {
    close(fd);
    return pc::kDosAccessDenied;
  }
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  *file = new_host_file(fd, false, path, "");
  return 0;
}

uint16_t host_file_create(const char* dos_name, pc::HostFile** file) {
  std::string path = resolve_dos_name(dos_name);
  if (path.empty() || path.back() == '/') return pc::kDosPathNotFound;
  // Replace the file a link points to, not the link.
  char real[PATH_MAX];
  struct stat st;
  bool exists = stat(path.c_str(), &st) == 0;
  if (exists && realpath(path.c_str(), real) != nullptr) path = real;
  if (exists && S_ISDIR(st.st_mode)) return pc::kDosAccessDenied;
  // A read-only file stays as it is, as under DOS, even for a user who could write it anyway.
  if (exists && ((st.st_mode & S_IWUSR) == 0 || access(path.c_str(), W_OK) != 0)) return pc::kDosAccessDenied;
  std::string folder = folder_of(path);
  std::string base = path.substr(path.rfind('/') == std::string::npos ? 0 : path.rfind('/') + 1);
  std::string temp = folder + "/." + base + ".XXXXXX";
  int fd = mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) return dos_error(errno, temp);
  if (exists && fchown(fd, st.st_uid, st.st_gid) != 0) {
    // Only the owner can be kept where the user may give files away; the mode below is kept either way.
  }
  fchmod(fd, exists ? (st.st_mode & 07777) : new_file_mode());
  *file = new_host_file(fd, true, path, temp);
  return 0;
}

uint16_t host_file_read(pc::HostFile* file, void* buffer, uint32_t count, uint32_t* done) {
  uint32_t total = 0;
  auto* bytes = static_cast<uint8_t*>(buffer);
  while (total < count) {
    ssize_t n = read(file->fd, bytes + total, count - total);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      *done = total;
      return total > 0 ? 0 : dos_error(errno, file->target);
    }
    if (n == 0) break;
    total += static_cast<uint32_t>(n);
  }
  *done = total;
  return 0;
}

uint16_t host_file_write(pc::HostFile* file, const void* buffer, uint32_t count, uint32_t* done) {
  uint32_t total = 0;
  const auto* bytes = static_cast<const uint8_t*>(buffer);
  while (total < count) {
    ssize_t n = write(file->fd, bytes + total, count - total);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // As DOS reports a full disk: fewer bytes written. A replacing file is then thrown away at its close.
      file->failed = true;
      *done = total;
      return (n < 0 && errno != ENOSPC && errno != EFBIG && errno != EDQUOT) ? dos_error(errno, file->target) : 0;
    }
    total += static_cast<uint32_t>(n);
  }
  if (file->replacing) file->flush.wrote(file->fd, total);
  *done = total;
  return 0;
}

uint16_t host_file_seek(pc::HostFile* file, int64_t offset, uint8_t whence, uint64_t* position) {
  static constexpr int kWhence[] = {SEEK_SET, SEEK_CUR, SEEK_END};  // by DOS method 0, 1, 2
  if (whence > 2) return kDosInvalidFunction;
  off_t at = lseek(file->fd, static_cast<off_t>(offset), kWhence[whence]);
  if (at < 0) return kDosSeekError;
  *position = static_cast<uint64_t>(at);
  return 0;
}

uint16_t host_file_close(pc::HostFile* file) {
  uint16_t result = 0;
  if (file->replacing) {
    const bool flushed = file->flush.finish();
    bool ok = !file->failed && flushed && fsync(file->fd) == 0;
    ok = close(file->fd) == 0 && ok;
    if (ok && rename(file->temp.c_str(), file->target.c_str()) != 0) ok = false;
    if (!ok) {
      unlink(file->temp.c_str());
      result = pc::kDosAccessDenied;
    }
  } else if (close(file->fd) != 0) {
    result = pc::kDosAccessDenied;
  }
  delete file;
  return result;
}

void host_file_discard(pc::HostFile* file) {
  file->flush.finish();
  close(file->fd);
  if (file->replacing) unlink(file->temp.c_str());
  delete file;
}

uint16_t host_file_find(const char* dos_name, uint32_t* size) {
  std::string path = resolve_dos_name(dos_name);
  struct stat st;
  if (path.empty()) return pc::kDosNoMoreFiles;
  if (stat(path.c_str(), &st) != 0)
    return dos_error(errno, path) == pc::kDosPathNotFound ? pc::kDosPathNotFound : pc::kDosNoMoreFiles;
  if (!S_ISREG(st.st_mode)) return pc::kDosNoMoreFiles;
  *size = st.st_size > 0xFFFFFFFF ? 0xFFFFFFFFu : static_cast<uint32_t>(st.st_size);
  return 0;
}

}  // namespace host
