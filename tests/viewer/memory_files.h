// A FileService over files held in memory, for the viewer's unit tests: the search's memory files
// (search/memory_files.h) and files created and written, kept by name as they were when closed.
#pragma once

#include <map>
#include <string>

#include "pc/pc.h"
#include "search/memory_files.h"
#include "viewer/file_service.h"

namespace viewer_test {

class MemoryFiles : public search_test::MemoryReads<viewer::FileService> {
 public:
  std::map<std::string, std::string> written;  // files created, by name, as closed

  void close(uint16_t handle) override {
    if (open_.at(handle).writing) written[open_.at(handle).name] = pending_[handle];
    pending_.erase(handle);
    MemoryReads::close(handle);
  }
  uint16_t create(const char* name, uint16_t* handle) override {
    if (unopenable.count(name)) return pc::kDosPathNotFound;
    *handle = add_open(name, true);
    pending_[*handle].clear();
    return 0;
  }
  bool write(uint16_t handle, const void* buffer, uint32_t count) override {
    pending_.at(handle).append(static_cast<const char*>(buffer), count);
    return true;
  }

 private:
  std::map<uint16_t, std::string> pending_;
};

}  // namespace viewer_test
