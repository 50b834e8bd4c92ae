// The file operations the viewer uses: the search's reading (core/search/byte_source.h) and the creating and
// writing of selections files. The program serves them from the DOS file services of the emulated PC
// (dos_file_service.cpp); tests serve them from memory.
#pragma once

#include <cstdint>

#include "core/search/byte_source.h"

namespace viewer {

class FileService : public search::ByteSource {
 public:
  // Creates (or truncates) a file for binary writing; 0, or the DOS error code when it cannot be created.
  virtual uint16_t create(const char* name, uint16_t* handle) = 0;
  // Writes all `count` bytes; false when they could not all be written.
  virtual bool write(uint16_t handle, const void* buffer, uint32_t count) = 0;
};

}  // namespace viewer
