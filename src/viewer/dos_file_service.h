// The viewer's file service over the DOS file services of the emulated PC.
#pragma once

#include "viewer/file_service.h"

namespace pc {
// Gives the viewer and its search one object for file work, tied to the emulated machine it was
// built with, so callers pass only names, handles and buffers.
struct Machine;
}

namespace viewer {

class DosFileService : public FileService {
 public:
  explicit DosFileService(pc::Machine& m) : m_(m) {}
  bool open(const char* name, uint16_t* handle) override;
  uint32_t read(uint16_t handle, void* buffer, uint32_t count) override;
  bool read_at(uint16_t handle, uint64_t position, void* buffer, uint32_t count, uint32_t* done) override;
  uint64_t seek(uint16_t handle, uint64_t position) override;
  uint64_t size(uint16_t handle) override;
  void close(uint16_t handle) override;
  uint32_t find_size(const char* name) override;
  uint16_t create(const char* name, uint16_t* handle) override;
  bool write(uint16_t handle, const void* buffer, uint32_t count) override;

 private:
  // Held by reference and not owned, so the machine must outlive this service.
  pc::Machine& m_;
};

}  // namespace viewer
