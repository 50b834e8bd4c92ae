// Files held in memory for the unit tests: reading through any file interface built on search::ByteSource
// (MemorySource for the search itself; the viewer's tests add writing). A name absent from the map does not
// open; `unopenable` names are listed (found by find_size) but refuse to open.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <map>
#include <set>
#include <string>

#include "core/search/byte_source.h"

namespace search_test {

template <class Files>
class MemoryReads : public Files {
 public:
  std::map<std::string, std::string> files;   // contents by name
  std::set<std::string> unopenable;
  uint32_t open_count = 0;                     // files open now
  uint32_t most_per_read = UINT32_MAX;         // a read gives at most this many bytes, as a pipe may
  bool positioned_reads = true;                // read_at works (else the read-ahead reads in turn)
  std::atomic<uint32_t> reads_at{0};           // calls of read_at

  bool open(const char* name, uint16_t* handle) override {
    auto it = files.find(name);
    if (it == files.end() || unopenable.count(name)) return false;
    *handle = add_open(name, false);
    return true;
  }
  uint32_t read(uint16_t handle, void* buffer, uint32_t count) override {
    Open& f = open_.at(handle);
    const std::string& data = files.at(f.name);
    if (f.position >= data.size()) return 0;
    uint32_t n = static_cast<uint32_t>(std::min<uint64_t>(std::min(count, most_per_read), data.size() - f.position));
    std::memcpy(buffer, data.data() + f.position, n);
    f.position += n;
    return n;
  }
  bool read_at(uint16_t handle, uint64_t position, void* buffer, uint32_t count, uint32_t* done) override {
    ++reads_at;
    *done = 0;
    if (!positioned_reads) return false;
    const std::string& data = files.at(open_.at(handle).name);
    *done = position >= data.size() ? 0 : static_cast<uint32_t>(std::min<uint64_t>(count, data.size() - position));
    if (*done > 0) std::memcpy(buffer, data.data() + position, *done);
    return true;
  }
  uint64_t seek(uint16_t handle, uint64_t position) override { return open_.at(handle).position = position; }
  uint64_t size(uint16_t handle) override { return files.at(open_.at(handle).name).size(); }
  void close(uint16_t handle) override {
    open_.erase(handle);
    --open_count;
  }
  uint32_t find_size(const char* name) override {
    auto it = files.find(name);
    return it == files.end() ? 0 : static_cast<uint32_t>(it->second.size());
  }

 protected:
  struct Open {
    std::string name;
    uint64_t position;
    bool writing;
  };
  uint16_t add_open(const char* name, bool writing) {
    const uint16_t handle = next_handle_++;
    open_[handle] = Open{name, 0, writing};
    ++open_count;
    return handle;
  }
  std::map<uint16_t, Open> open_;

 private:
  uint16_t next_handle_ = 5;
};

using MemorySource = MemoryReads<search::ByteSource>;

}  // namespace search_test
