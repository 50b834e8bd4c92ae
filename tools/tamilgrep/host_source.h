// tamilgrep's files: the search's ByteSource over host files by their own paths, and standard input under the
// name "-". Reads are positioned (pread), so a file open on one thread can be read on another while other
// threads open and close files of their own. Standard input is used in place when it is a regular file; it and
// any other file that is not a regular file (a pipe such as /dev/fd/N, a device) are copied, once, at their
// first open, into an unnamed temporary file, since the paragraph reader seeks back and a file may be opened
// twice.
#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "core/search/byte_source.h"

namespace tamilgrep {

constexpr const char* kStandardInput = "-";

class HostSource : public search::ByteSource {
 public:
  HostSource();
  ~HostSource() override;
  HostSource(const HostSource&) = delete;
  HostSource& operator=(const HostSource&) = delete;

  // Opens a file for reading (a folder is refused); on failure last_open_error says why.
  bool open(const char* name, uint16_t* handle) override;
  uint32_t read(uint16_t handle, void* buffer, uint32_t count) override;
  bool read_at(uint16_t handle, uint64_t position, void* buffer, uint32_t count, uint32_t* done) override;
  uint64_t seek(uint16_t handle, uint64_t position) override;
  uint64_t size(uint16_t handle) override;
  void close(uint16_t handle) override;
  uint32_t find_size(const char* name) override;

  // The reason of the first read that failed on this handle since it was opened, empty when none did.
  std::string read_error(uint16_t handle) const;

  // Why the last open on the calling thread failed, as strerror says it.
  static std::string last_open_error();

 private:
  struct Slot {
    int fd = -1;
    bool own_fd = true;                // closed with the slot (not standard input's spool)
    uint64_t position = 0;
    uint64_t size = 0;
    std::atomic<int> read_errno{0};
  };
  // A file read once into a temporary file: its bytes, or why they could not be had.
  struct Spool {
    int fd = -1;
    uint64_t size = 0;
    bool own_fd = true;
    std::string error;
  };
  static uint32_t read_from(Slot& s, uint64_t position, void* buffer, uint32_t count);
  // The spool of `name`, made from `from` (closed afterwards; -1 for standard input) at the first call.
  const Spool& spool(const std::string& name, int from);

  std::vector<Slot> slots_;            // by handle; a slot is used by one thread at a time (read_at by several)
  std::vector<uint16_t> free_;         // handles not in use
  std::mutex mutex_;                   // guards free_ and spools_
  std::map<std::string, Spool> spools_;
};

}  // namespace tamilgrep
