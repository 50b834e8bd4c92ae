// Host files for the DOS file services (see host_files.h).
#include "host/host_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "host/background_flush.h"
#include "host/replacing_file.h"
#include "pc/pc.h"

namespace pc {
// A file the host opened for the PC.
struct HostFile {
  int fd = -1;                   // the file read, or the temporary of a created one
  bool replacing = false;        // created: `replacement` takes the old file's place when closed
  bool failed = false;           // a write failed: the close throws the temporary file away
  int write_error = 0;           // why (errno)
  std::string path;              // the host path, for messages
  host::ReplacingFile replacement;
  host::BackgroundFlush flush;   // a created file's data, forced to the disk while it is written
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
// host errno       DOS error
constexpr ErrnoRow kErrnoToDos[] = {
    {ENOENT,          pc::kDosFileNotFound},
    {ENOTDIR,         pc::kDosPathNotFound},
    {ENAMETOOLONG,    pc::kDosPathNotFound},
    {ELOOP,           pc::kDosPathNotFound},
    {EMFILE,          pc::kDosTooManyFiles},
    {ENFILE,          pc::kDosTooManyFiles},
    {EACCES,          pc::kDosAccessDenied},
    {EPERM,           pc::kDosAccessDenied},
    {EISDIR,          pc::kDosAccessDenied},
    {EROFS,           pc::kDosAccessDenied},
    {kNotRegularFile, pc::kDosAccessDenied},
};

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

// Records why `dos_name` failed and returns the DOS error.
uint16_t fail(FileFailure* why, const char* action, const char* dos_name, const std::string& path, int error,
             const std::string& reason) {
  if (why != nullptr) *why = FileFailure{action, dos_name, path, reason.empty() ? file_error_text(error) : reason};
  return dos_error(error, path);
}

std::string ambiguity_text(const ResolvedName& resolved) {
  std::string text = "several files fit this name and none is spelt as it:";
  for (const std::string& c : resolved.candidates) text += " \"" + c + "\"";
  return text;
}

}  // namespace

uint16_t host_file_open(const char* dos_name, uint8_t access, pc::HostFile** file, const HostNames& names,
                        FileFailure* why) {
  static constexpr int kFlags[] = {O_RDONLY, O_WRONLY, O_RDWR};  // by DOS access code 0, 1, 2
  if ((access & 7) > 2) return kDosInvalidAccess;
  const ResolvedName resolved = resolve_dos_name(names, dos_name);
  const std::string& path = resolved.path;
  if (resolved.ambiguous()) return fail(why, "open", dos_name, path, EACCES, ambiguity_text(resolved));
  if (path.empty()) return fail(why, "open", dos_name, path, ENOENT, "");
  // Opened without blocking, so that a FIFO without a writer or a device cannot hold the program; then
  // anything but a regular file is refused.
  const int fd = open(path.c_str(), kFlags[access & 7] | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return fail(why, "open", dos_name, path, errno, "");
  struct stat st {};
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    return fail(why, "open", dos_name, path, S_ISDIR(st.st_mode) ? EISDIR : kNotRegularFile, "");
  }
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  auto* opened = new pc::HostFile;
  opened->fd = fd;
  opened->path = path;
  *file = opened;
  return 0;
}

uint16_t host_file_create(const char* dos_name, pc::HostFile** file, const HostNames& names, FileFailure* why) {
  const ResolvedName resolved = resolve_dos_name(names, dos_name);
  const std::string& path = resolved.path;
  if (resolved.ambiguous()) return fail(why, "create", dos_name, path, EACCES, ambiguity_text(resolved));
  if (path.empty() || path.back() == '/') {
    fail(why, "create", dos_name, path, ENOENT, "");
    return pc::kDosPathNotFound;
  }
  auto* created = new pc::HostFile;
  const int error = created->replacement.open(path);
  if (error != 0) {
    delete created;
    return fail(why, "create", dos_name, path, error, "");
  }
  created->fd = created->replacement.fd();
  created->replacing = true;
  created->path = path;
  *file = created;
  return 0;
}

namespace {

// Reads until `count` bytes or the end of the file: at the file's position, or at `*at` when given (leaving the
// file's position alone).
uint16_t read_all(pc::HostFile* file, const uint64_t* at, void* buffer, uint32_t count, uint32_t* done) {
  uint32_t total = 0;
  auto* bytes = static_cast<uint8_t*>(buffer);
  while (total < count) {
    ssize_t n = at != nullptr ? pread(file->fd, bytes + total, count - total, static_cast<off_t>(*at + total))
                              : read(file->fd, bytes + total, count - total);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      *done = total;
      return total > 0 ? 0 : dos_error(errno, file->path);
    }
    if (n == 0) break;
    total += static_cast<uint32_t>(n);
  }
  *done = total;
  return 0;
}

}  // namespace

uint16_t host_file_read(pc::HostFile* file, void* buffer, uint32_t count, uint32_t* done) {
  return read_all(file, nullptr, buffer, count, done);
}

uint16_t host_file_read_at(pc::HostFile* file, uint64_t position, void* buffer, uint32_t count, uint32_t* done) {
  return read_all(file, &position, buffer, count, done);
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
      file->write_error = n < 0 ? errno : ENOSPC;
      *done = total;
      return (n < 0 && errno != ENOSPC && errno != EFBIG && errno != EDQUOT) ? dos_error(errno, file->path) : 0;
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

uint16_t host_file_close(pc::HostFile* file, FileFailure* why) {
  uint16_t result = 0;
  if (file->replacing) {
    const bool flushed = file->flush.finish();
    int error = file->failed ? file->write_error : flushed ? 0 : EIO;
    if (error != 0) {
      file->replacement.abandon();
    } else {
      error = file->replacement.commit();
    }
    if (error != 0) {
      fail(why, "save", "", file->path, error, "");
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
  if (file->replacing) {
    file->replacement.abandon();
  } else {
    close(file->fd);
  }
  delete file;
}

uint16_t host_file_find(const char* dos_name, uint32_t* size, const HostNames& names) {
  const ResolvedName resolved = resolve_dos_name(names, dos_name);
  const std::string& path = resolved.path;
  struct stat st;
  if (path.empty() || resolved.ambiguous()) return pc::kDosNoMoreFiles;
  if (stat(path.c_str(), &st) != 0)
    return dos_error(errno, path) == pc::kDosPathNotFound ? pc::kDosPathNotFound : pc::kDosNoMoreFiles;
  if (!S_ISREG(st.st_mode)) return pc::kDosNoMoreFiles;
  *size = st.st_size > 0xFFFFFFFF ? 0xFFFFFFFFu : static_cast<uint32_t>(st.st_size);
  return 0;
}

}  // namespace host
