// A FileService over files held in memory, for the viewer's unit tests. A name absent from the map does not
// open; `unopenable` names are listed (found by find_size) but refuse to open.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <set>
#include <string>

#include "viewer/file_service.h"

namespace viewer_test {

class MemoryFiles : public viewer::FileService {
 public:
  std::map<std::string, std::string> files;   // contents by name
  std::set<std::string> unopenable;
  std::map<std::string, std::string> written;  // files created, by name, as closed
  uint32_t open_count = 0;                     // files open now
  uint32_t most_per_read = UINT32_MAX;         // a read gives at most this many bytes, as a pipe may

  bool open(const char* name, uint16_t* handle) override {
    auto it = files.find(name);
    if (it == files.end() || unopenable.count(name)) return false;
    *handle = next_handle_++;
    open_[*handle] = Open{name, 0, false};
    ++open_count;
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
  uint64_t seek(uint16_t handle, uint64_t position) override { return open_.at(handle).position = position; }
  uint64_t size(uint16_t handle) override { return files.at(open_.at(handle).name).size(); }
  void close(uint16_t handle) override {
    Open& f = open_.at(handle);
    if (f.writing) written[f.name] = pending_[handle];
    pending_.erase(handle);
    open_.erase(handle);
    --open_count;
  }
  uint32_t find_size(const char* name) override {
    auto it = files.find(name);
    return it == files.end() ? 0 : static_cast<uint32_t>(it->second.size());
  }
  bool create(const char* name, uint16_t* handle) override {
    if (unopenable.count(name)) return false;
    *handle = next_handle_++;
    open_[*handle] = Open{name, 0, true};
    pending_[*handle].clear();
    ++open_count;
    return true;
  }
  bool write(uint16_t handle, const void* buffer, uint32_t count) override {
    pending_.at(handle).append(static_cast<const char*>(buffer), count);
    return true;
  }

 private:
  struct Open {
    std::string name;
    uint64_t position;
    bool writing;
  };
  uint16_t next_handle_ = 5;
  std::map<uint16_t, Open> open_;
  std::map<uint16_t, std::string> pending_;
};

}  // namespace viewer_test
