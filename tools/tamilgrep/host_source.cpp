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
  for (auto& [name, spool] : spools_) {
    if (spool.fd >= 0 && spool.own_fd) ::close(spool.fd);
  }
}

const HostSource::Spool& HostSource::spool(const std::string& name, int from) {
  auto found = spools_.find(name);
  if (found != spools_.end()) {
    if (from >= 0) ::close(from);
    return found->second;
  }
  Spool& made = spools_[name];
  struct stat st {};
  if (from < 0 && fstat(0, &st) == 0 && S_ISREG(st.st_mode) && lseek(0, 0, SEEK_CUR) == 0) {
    made.fd = 0;  // standard input is a file of its own, read in place
    made.size = static_cast<uint64_t>(st.st_size);
    made.own_fd = false;
    return made;
  }
  const int copy = unnamed_temporary_file();
  if (copy < 0) {
    made.error = "cannot make a temporary file: " + reason(errno);
  } else if (!copy_all(from < 0 ? 0 : from, copy, &made.size)) {
    made.error = reason(errno);
    ::close(copy);
  } else {
    made.fd = copy;
  }
  if (from >= 0) ::close(from);
  return made;
}

bool HostSource::open(const char* name, uint16_t* handle) {
  std::string* error = &open_error;
  int fd = -1;
  uint64_t size = 0;
  bool own_fd = true;
  int opened = -1;
  if (std::strcmp(name, kStandardInput) != 0) {
    opened = ::open(name, O_RDONLY | O_CLOEXEC);
    if (opened < 0) {
      *error = reason(errno);
      return false;
    }
    struct stat st {};
    if (fstat(opened, &st) != 0 || S_ISDIR(st.st_mode)) {
      *error = reason(S_ISDIR(st.st_mode) ? EISDIR : errno);
      ::close(opened);
      return false;
    }
    if (S_ISREG(st.st_mode)) {
      fd = opened;
      size = static_cast<uint64_t>(st.st_size);
    }
  }
  std::lock_guard<std::mutex> lock(mutex_);
  if (fd < 0) {  // standard input, or a file that is not a regular one
    const Spool& s = spool(name, opened);
    if (s.fd < 0) {
      *error = s.error;
      return false;
    }
    fd = s.fd;
    size = s.size;
    own_fd = false;
  }
  if (free_.empty()) {
    if (own_fd) ::close(fd);
    *error = reason(EMFILE);
    return false;
  }
  *handle = free_.back();
  free_.pop_back();
  Slot& s = slots_[*handle];
  s.fd = fd;
  s.own_fd = own_fd;
  s.position = 0;
  s.size = size;
  s.read_errno = 0;
  return true;
}

// Up to `count` bytes at `position`, fewer at the size the file had when opened; the first error is kept.
uint32_t HostSource::read_from(Slot& s, uint64_t position, void* buffer, uint32_t count) {
  uint32_t done = 0;
  while (done < count && position + done < s.size) {
    const ssize_t got =
        pread(s.fd, static_cast<char*>(buffer) + done, count - done, static_cast<off_t>(position + done));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      int expected = 0;
      s.read_errno.compare_exchange_strong(expected, errno);
      break;
    }
    if (got == 0) break;
    done += static_cast<uint32_t>(got);
  }
  return done;
}

uint32_t HostSource::read(uint16_t handle, void* buffer, uint32_t count) {
  Slot& s = slots_[handle];
  const uint32_t done = read_from(s, s.position, buffer, count);
  s.position += done;
  return done;
}

bool HostSource::read_at(uint16_t handle, uint64_t position, void* buffer, uint32_t count, uint32_t* done) {
  *done = read_from(slots_[handle], position, buffer, count);
  return true;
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
  {
    std::lock_guard<std::mutex> lock(mutex_);
    auto found = spools_.find(name);
    if (found != spools_.end()) return static_cast<uint32_t>(std::min<uint64_t>(found->second.size, UINT32_MAX));
  }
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
