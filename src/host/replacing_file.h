// Writing a host file that replaces another, or is new, without ever harming what is there. The data goes to a
// temporary file of ours beside the target (".NAME~kvPID.XXXXXX", PID our process) and takes the target's place
// only when it is complete and on the disk (rename); a failure, or a signal that ends the process, removes the
// temporary and leaves the old file as it was. Only a regular file, or a symlink to one (the target is written
// and the link kept), is ever replaced: a folder, device, FIFO or socket is refused, and so is a file without
// write permission.
//
// Where the folder refuses a temporary (no write permission on it) or the rename (a sticky folder, the file
// someone else's) but the file itself may be written, the new data is written to a temporary in the temporary
// folder ($TMPDIR, else /tmp) and then over the old file in place, with a copy of the old file kept there until
// the new one is complete and on the disk; if writing it over fails, the copy is put back.
//
// A temporary left by a process that was killed outright (SIGKILL, a crash) is recognised by its name, our
// user as its owner and its PID no longer running, and removed by the next save into that folder.
#pragma once

#include <cstdio>
#include <functional>
#include <string>

namespace host {

// A reason of our own beside the errno values: the path names something that is not a regular file.
constexpr int kNotRegularFile = -1;
// A short text for an errno value or kNotRegularFile.
std::string file_error_text(int error);

class ReplacingFile {
 public:
  ReplacingFile() = default;
  ~ReplacingFile() { abandon(); }
  ReplacingFile(const ReplacingFile&) = delete;
  ReplacingFile& operator=(const ReplacingFile&) = delete;

  // Makes the temporary for `path` (a new file gets the usual mode, 0666 less the umask; an old one keeps its
  // mode and, where allowed, its owner). Returns 0 or the reason (an errno value or kNotRegularFile).
  int open(const std::string& path);
  int fd() const { return fd_; }
  const std::string& target() const { return target_; }

  // Puts the data in the target's place once it is on the disk. Returns 0 or the reason; the temporary is
  // gone either way and, on failure, the old file is as it was.
  int commit();
  // Throws the data away; the old file stays as it was.
  void abandon();

 private:
  int overwrite_in_place();
  void drop_temporary();

  int fd_ = -1;
  std::string target_;      // the file replaced (a link's target)
  std::string temp_;        // our temporary, beside the target or in the temporary folder
  int signal_slot_ = -1;    // the temporary's place among those a signal removes
  bool in_place_ = false;   // the folder refused a temporary: the target is written over at commit
};

// Writes a whole new file at `path` through a ReplacingFile: `write` gets a stdio stream on the temporary, and
// the path is replaced only when it returned true and everything reached the disk. False with the reason in
// `*why` otherwise (the old file, if any, as it was).
bool replace_file_with(const std::string& path, const std::function<bool(std::FILE*)>& write, std::string* why);

// The same for bytes in memory.
bool replace_file_contents(const std::string& path, const void* bytes, size_t count, std::string* why);

// Removes our temporaries in `folder` that a killed process left (see above). `folder` "" is the current one.
void remove_stale_temporaries(const std::string& folder);

// The folder part of a host path ("." for a bare name, "/" for a name in the root folder).
std::string folder_of(const std::string& path);

}  // namespace host
