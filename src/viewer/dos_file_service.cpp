// Files through DOS: open 3Dh, read 3Fh, seek 42h, close 3Eh, find-first 4Eh, create 3Ch, write 40h.
#include "viewer/dos_file_service.h"

#include "pc/pc.h"

namespace viewer {
namespace {

constexpr uint8_t kReadAccess = 0;
constexpr uint8_t kFromStart = 0;
constexpr uint8_t kFromEnd = 2;
constexpr uint8_t kFindAttributes = 0x23;  // read-only, hidden and archive files

}  // namespace

bool DosFileService::open(const char* name, uint16_t* handle) {
  return pc::dos_open(m_, name, kReadAccess, handle) == 0;
}

uint32_t DosFileService::read(uint16_t handle, void* buffer, uint32_t count) {
  uint32_t done = 0;
  if (pc::dos_read(m_, handle, buffer, count, &done) != 0) return 0;
  return done;
}

bool DosFileService::read_at(uint16_t handle, uint64_t position, void* buffer, uint32_t count, uint32_t* done) {
  // An error reads as the end of the file, as with read.
  return pc::dos_read_at(m_, handle, position, buffer, count, done) != pc::kDosInvalidFunction;
}

uint64_t DosFileService::seek(uint16_t handle, uint64_t position) {
  uint64_t at = 0;
  pc::dos_seek(m_, handle, static_cast<int64_t>(position), kFromStart, &at);
  return at;
}

uint64_t DosFileService::size(uint16_t handle) {
  uint64_t end = 0;
  pc::dos_seek(m_, handle, 0, kFromEnd, &end);
  return end;
}

void DosFileService::close(uint16_t handle) { pc::dos_close(m_, handle); }

uint32_t DosFileService::find_size(const char* name) {
  pc::FoundFile found{};
  if (pc::dos_find_first(m_, name, kFindAttributes, &found) != 0) return 0;
  return found.size;
}

uint16_t DosFileService::create(const char* name, uint16_t* handle) { return pc::dos_create(m_, name, handle); }

bool DosFileService::write(uint16_t handle, const void* buffer, uint32_t count) {
  uint32_t done = 0;
  return pc::dos_write(m_, handle, buffer, count, &done) == 0 && done == count;
}

}  // namespace viewer
