// Host files for the search (see host_source.h).
#include "host_source.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace tamilgrep {
namespace {

constexpr size_t kHandles = 1024;  // files open at the same time at most: one per searching thread and a few

std::string reason(int error) { return std::strerror(error); }

thread_local std::string open_error;  // of the calling thread's last open that failed

// An unnamed file in the temporary folder, removed by the system when it is closed.
int unnamed_temporary_file() {
  const char* folder = std::getenv("TMPDIR");
  if (folder == nullptr || *folder == 0) folder = "/tmp";
#ifdef O_TMPFILE
  const int fd = ::open(folder, O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  if (fd >= 0) return fd;
#endif
  std::string path = std::string(folder) + "/tamilgrep-XXXXXX";
  const int made = mkstemp(path.data());
  if (made >= 0) unlink(path.c_str());
  return made;
}

// Copies all of `from` into `to`; false (errno set) on a failed read or write.
bool copy_all(int from, int to, uint64_t* copied) {
  std::vector<char> block(1 << 20);
  *copied = 0;
  for (;;) {
    const ssize_t got = ::read(from, block.data(), block.size());
    if (got == 0) return true;
    if (got < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    for (ssize_t done = 0; done < got;) {
      const ssize_t put = ::write(to, block.data() + done, static_cast<size_t>(got - done));
      if (put < 0) {
        if (errno == EINTR) continue;
        return false;
      }
      done += put;
    }
    *copied += static_cast<uint64_t>(got);
  }
}

}  // namespace

HostSource::HostSource() : slots_(kHandles) {
  for (size_t h = kHandles; h-- > 1;) free_.push_back(static_cast<uint16_t>(h));  // handle 0 is never given
}

HostSource::~HostSource() {
  for (Slot& s : slots_) {
    if (s.fd >= 0 && s.own_fd) ::close(s.fd);
  }
  if (stdin_fd_ >= 0 && stdin_fd_ != 0) ::close(stdin_fd_);
}

// Standard input as a seekable file: itself when it is a regular file, else its bytes copied to a temporary
// file, once, at the first open.
bool HostSource::open_standard_input(std::string* error) {
  if (stdin_fd_ >= 0) return true;
  if (!stdin_error_.empty()) {
    *error = stdin_error_;
    return false;
  }
  struct stat st {};
  if (fstat(0, &st) == 0 && S_ISREG(st.st_mode) && lseek(0, 0, SEEK_CUR) == 0) {
    stdin_fd_ = 0;
    stdin_size_ = static_cast<uint64_t>(st.st_size);
    return true;
  }
  const int spool = unnamed_temporary_file();
  if (spool < 0) {
    stdin_error_ = "cannot make a temporary file: " + reason(errno);
  } else if (!copy_all(0, spool, &stdin_size_)) {
    stdin_error_ = reason(errno);
    ::close(spool);
  } else {
    stdin_fd_ = spool;
    return true;
  }
  *error = stdin_error_;
  return false;
}

bool HostSource::open(const char* name, uint16_t* handle) {
  std::string* error = &open_error;
  const bool standard_input = std::strcmp(name, kStandardInput) == 0;
  int fd = -1;
  uint64_t size = 0;
  if (standard_input) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!open_standard_input(error)) return false;
    fd = stdin_fd_;
    size = stdin_size_;
  } else {
    fd = ::open(name, O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
      *error = reason(errno);
      return false;
    }
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
      *error = S_ISDIR(st.st_mode) ? reason(EISDIR) : "not a regular file";
      ::close(fd);
      return false;
    }
    size = static_cast<uint64_t>(st.st_size);
  }
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (free_.empty()) {
      if (!standard_input) ::close(fd);
      *error = reason(EMFILE);
      return false;
    }
    *handle = free_.back();
    free_.pop_back();
  }
  Slot& s = slots_[*handle];
  s.fd = fd;
  s.own_fd = !standard_input;
  s.position = 0;
  s.size = size;
  s.read_errno = 0;
  return true;
}

uint32_t HostSource::read(uint16_t handle, void* buffer, uint32_t count) {
  Slot& s = slots_[handle];
  uint32_t done = 0;
  while (done < count && s.position < s.size) {  // at the size it had when opened, a short read is the end
    const ssize_t got = pread(s.fd, static_cast<char*>(buffer) + done, count - done, static_cast<off_t>(s.position));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      int expected = 0;
      s.read_errno.compare_exchange_strong(expected, errno);
      break;
    }
    if (got == 0) break;
    done += static_cast<uint32_t>(got);
    s.position += static_cast<uint64_t>(got);
  }
  return done;
}

uint64_t HostSource::seek(uint16_t handle, uint64_t position) { return slots_[handle].position = position; }

uint64_t HostSource::size(uint16_t handle) { return slots_[handle].size; }

void HostSource::close(uint16_t handle) {
  Slot& s = slots_[handle];
  if (s.own_fd) ::close(s.fd);
  s.fd = -1;
  std::lock_guard<std::mutex> lock(mutex_);
  free_.push_back(handle);
}

uint32_t HostSource::find_size(const char* name) {
  if (std::strcmp(name, kStandardInput) == 0) return static_cast<uint32_t>(std::min<uint64_t>(stdin_size_, UINT32_MAX));
  struct stat st {};
  if (stat(name, &st) != 0) return 0;
  return static_cast<uint32_t>(std::min<uint64_t>(static_cast<uint64_t>(st.st_size), UINT32_MAX));
}

std::string HostSource::last_open_error() { return open_error; }

std::string HostSource::read_error(uint16_t handle) const {
  const int error = slots_[handle].read_errno;
  return error == 0 ? std::string() : reason(error);
}

}  // namespace tamilgrep
