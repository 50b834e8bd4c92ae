// Replacing host files safely (see replacing_file.h).
#include "host/replacing_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "host/ending_signals.h"

namespace host {
namespace {

constexpr const char* kTempMark = "~kv";  // between the target's name and our PID
constexpr size_t kTempRandomChars = 6;    // the XXXXXX that mkostemp fills
constexpr size_t kCopyBlock = 1 << 16;

std::string base_of(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string temp_pattern(const std::string& folder, const std::string& base) {
  return folder + "/." + base + kTempMark + std::to_string(getpid()) + "." + std::string(kTempRandomChars, 'X');
}

std::string temporary_folder() {
  const char* tmp = std::getenv("TMPDIR");
  return tmp != nullptr && tmp[0] == '/' ? tmp : "/tmp";
}

// The PID in one of our temporary names, or 0 when the name is not one of ours.
pid_t pid_in_temp_name(const std::string& name) {
  if (name.size() < 2 + kTempRandomChars || name[0] != '.') return 0;
  const size_t mark = name.rfind(kTempMark);
  const size_t dot = name.size() - kTempRandomChars - 1;
  if (mark == std::string::npos || mark + 3 >= dot || name[dot] != '.') return 0;
  pid_t pid = 0;
  for (size_t i = mark + 3; i < dot; ++i) {
    if (name[i] < '0' || name[i] > '9' || pid > 99999999) return 0;
    pid = pid * 10 + (name[i] - '0');
  }
  return pid;
}

bool process_gone(pid_t pid) { return pid > 0 && kill(pid, 0) != 0 && errno == ESRCH; }

// Copies `from` (from its start) over `to` (from its start); false with errno on failure.
bool copy_over(int from, int to) {
  char block[kCopyBlock];
  off_t at = 0;
  for (;;) {
    const ssize_t n = pread(from, block, sizeof block, at);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) return true;
    ssize_t put = 0;
    while (put < n) {
      const ssize_t w = pwrite(to, block + put, static_cast<size_t>(n - put), at + put);
      if (w < 0 && errno == EINTR) continue;
      if (w <= 0) {
        if (w == 0) errno = ENOSPC;
        return false;
      }
      put += w;
    }
    at += n;
  }
}

// Makes `to` hold exactly the bytes of `from`, on the disk; 0 or errno.
int copy_whole(int from, int to, off_t size) {
  if (!copy_over(from, to) || ftruncate(to, size) != 0 || fsync(to) != 0) return errno != 0 ? errno : EIO;
  return 0;
}

off_t size_of(int fd) {
  struct stat st;
  return fstat(fd, &st) == 0 ? st.st_size : 0;
}

void sync_folder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

// An open temporary from `pattern` (filled in); -1 with errno.
int make_temporary(std::string* pattern, int* slot) {
  EndingSignalsBlocked blocked;  // a signal between the two steps would leave the file unknown to the handler
  const int fd = mkostemp(pattern->data(), O_CLOEXEC);
  if (fd >= 0) *slot = remember_temporary(pattern->c_str());
  return fd;
}

mode_t new_file_mode() {
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

bool folder_refuses(int error) { return error == EACCES || error == EPERM; }

}  // namespace

std::string file_error_text(int error) {
  if (error == kNotRegularFile) return "not a regular file (a device, FIFO or socket)";
  return std::strerror(error);
}

std::string folder_of(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

void remove_stale_temporaries(const std::string& folder) {
  const std::string at = folder.empty() ? "." : folder;
  DIR* dir = opendir(at.c_str());
  if (dir == nullptr) return;
  while (dirent* e = readdir(dir)) {
    const pid_t pid = pid_in_temp_name(e->d_name);
    if (pid == 0 || pid == getpid() || !process_gone(pid)) continue;
    struct stat st;
    if (fstatat(dirfd(dir), e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode) ||
        st.st_uid != geteuid())
      continue;
    unlinkat(dirfd(dir), e->d_name, 0);
  }
  closedir(dir);
}

int ReplacingFile::open(const std::string& path) {
  abandon();
  if (path.empty() || path.back() == '/') return ENOENT;
  struct stat st;
  const bool exists = stat(path.c_str(), &st) == 0;
  if (!exists && errno != ENOENT) return errno;
  struct stat link;
  if (!exists && lstat(path.c_str(), &link) == 0) return ENOENT;  // a link to nothing: where it points is unclear
  target_ = path;
  if (exists) {
    if (S_ISDIR(st.st_mode)) return EISDIR;
    if (!S_ISREG(st.st_mode)) return kNotRegularFile;
    char real[PATH_MAX];
    if (realpath(path.c_str(), real) == nullptr) return errno;
    target_ = real;
    if ((st.st_mode & S_IWUSR) == 0 || access(target_.c_str(), W_OK) != 0) return EACCES;
  }
  const std::string folder = folder_of(target_);
  remove_stale_temporaries(folder);
  temp_ = temp_pattern(folder, base_of(target_));
  fd_ = make_temporary(&temp_, &signal_slot_);
  if (fd_ < 0 && exists && folder_refuses(errno)) {
    // The folder takes no new file, but the file may be written: written over in place at commit.
    temp_ = temp_pattern(temporary_folder(), base_of(target_));
    fd_ = make_temporary(&temp_, &signal_slot_);
    in_place_ = fd_ >= 0;
  }
  if (fd_ < 0) {
    const int error = errno;
    temp_.clear();
    return error;
  }
  if (exists && fchown(fd_, st.st_uid, st.st_gid) != 0) {
    // Only the owner can be kept where the user may give files away; the mode below is kept either way.
  }
  fchmod(fd_, exists ? (st.st_mode & 07777) : new_file_mode());
  return 0;
}

int ReplacingFile::commit() {
  if (fd_ < 0) return EBADF;
  int error = fsync(fd_) == 0 ? 0 : errno;
  if (close(fd_) != 0 && error == 0) error = errno;
  fd_ = -1;
  if (error == 0 && !in_place_) {
    if (rename(temp_.c_str(), target_.c_str()) == 0) {
      forget_temporary(signal_slot_);
      signal_slot_ = -1;
      temp_.clear();
      sync_folder(folder_of(target_));
      return 0;
    }
    error = errno;
    // A sticky folder lets us make our file but not put it in the place of someone else's.
    if (folder_refuses(error) && access(target_.c_str(), W_OK) == 0) error = overwrite_in_place();
  } else if (error == 0) {
    error = overwrite_in_place();
  }
  drop_temporary();
  return error;
}

// Writes the temporary over the target: first a copy of the old file in the temporary folder, then the new
// bytes, the length and a sync; a failure puts the old bytes back. Ending signals wait until it is done.
int ReplacingFile::overwrite_in_place() {
  EndingSignalsBlocked blocked;
  const int data = ::open(temp_.c_str(), O_RDONLY | O_CLOEXEC);
  const int target = ::open(target_.c_str(), O_RDWR | O_CLOEXEC | O_NONBLOCK);
  // Named so that no clean-up takes it for a stale temporary: after a crash here it may be the only old copy.
  std::string backup = temporary_folder() + "/." + base_of(target_) + "~kvold" + std::to_string(getpid()) + ".XXXXXX";
  int backup_slot = -1;
  const int copy = data >= 0 && target >= 0 ? make_temporary(&backup, &backup_slot) : -1;
  int error = data < 0 || target < 0 || copy < 0 ? errno : 0;
  struct stat st;
  if (error == 0 && (fstat(target, &st) != 0 || !S_ISREG(st.st_mode))) error = kNotRegularFile;
  if (error == 0) error = copy_whole(target, copy, st.st_size);
  bool keep_backup = false;
  if (error == 0) {
    error = copy_whole(data, target, size_of(data));
    // The old bytes go back; if even that fails, the copy stays in the temporary folder for the user.
    if (error != 0) keep_backup = copy_whole(copy, target, st.st_size) != 0;
  }
  for (int fd : {data, target, copy})
    if (fd >= 0) close(fd);
  forget_temporary(backup_slot);
  if (copy >= 0 && !keep_backup) unlink(backup.c_str());
  return error;
}

bool replace_file_with(const std::string& path, const std::function<bool(std::FILE*)>& write, std::string* why) {
  ReplacingFile file;
  int error = file.open(path);
  if (error == 0) {
    const int fd = dup(file.fd());
    std::FILE* out = fd >= 0 ? fdopen(fd, "wb") : nullptr;
    if (out == nullptr) {
      error = errno;
      if (fd >= 0) close(fd);
    } else {
      errno = 0;
      bool ok = write(out);
      ok = std::fflush(out) == 0 && !std::ferror(out) && ok;
      error = ok ? 0 : errno != 0 ? errno : EIO;
      if (std::fclose(out) != 0 && error == 0) error = errno;
    }
  }
  if (error == 0) error = file.commit();
  if (error == 0) return true;
  file.abandon();
  *why = file_error_text(error);
  return false;
}

bool replace_file_contents(const std::string& path, const void* bytes, size_t count, std::string* why) {
  return replace_file_with(path, [&](std::FILE* out) { return std::fwrite(bytes, 1, count, out) == count; }, why);
}

void ReplacingFile::drop_temporary() {
  if (!temp_.empty()) unlink(temp_.c_str());
  forget_temporary(signal_slot_);
  signal_slot_ = -1;
  temp_.clear();
}

void ReplacingFile::abandon() {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
  drop_temporary();
  in_place_ = false;
}

}  // namespace host
