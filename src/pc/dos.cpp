// The DOS services the programs use. Handles 0 to 4 are the standard devices (0-2 the console, which is the
// host's standard output, 3 AUX, which swallows what is written, 4 PRN, the printer on LPT1); handles 5 and up
// are host files. The exit closes every open file first, as DOS does, so a file being written is committed.
#include "pc/machine.h"

namespace pc {
namespace {

constexpr uint16_t kFirstFileHandle = 5;
constexpr uint16_t kStdaux = 3;
constexpr uint8_t kPrinterFault = kPrinterTimeOut | kPrinterIoError | kPrinterOutOfPaper;

HostFile* file_of(Machine& m, uint16_t handle) {
  return handle >= kFirstFileHandle && handle < kDosHandles ? m.files[handle] : nullptr;
}

// The lowest free handle, or 0 when the table is full.
uint16_t free_handle(const Machine& m) {
  for (uint16_t h = kFirstFileHandle; h < kDosHandles; ++h) {
    if (!m.files[h]) return h;
  }
  return 0;
}

uint16_t write_printer(Machine& m, const uint8_t* bytes, uint32_t count, uint32_t* done) {
  for (uint32_t i = 0; i < count; ++i) {
    if (printer_print_char(m, bytes[i]) & kPrinterFault) return kDosAccessDenied;
    *done = i + 1;
  }
  return 0;
}

template <typename OpenFn>
uint16_t open_with(Machine& m, uint16_t* handle, OpenFn open) {
  const uint16_t h = free_handle(m);
  if (h == 0) return kDosTooManyFiles;
  HostFile* file = nullptr;
  const uint16_t error = open(&file);
  if (error != 0) return error;
  m.files[h] = file;
  *handle = h;
  return 0;
}

}  // namespace

uint16_t dos_create(Machine& m, const char* name, uint16_t* handle) {
  return open_with(m, handle, [&](HostFile** file) { return m.host->file_create(name, file); });
}

uint16_t dos_open(Machine& m, const char* name, uint8_t access, uint16_t* handle) {
  return open_with(m, handle, [&](HostFile** file) { return m.host->file_open(name, access, file); });
}

uint16_t dos_close(Machine& m, uint16_t handle) {
  if (handle < kFirstFileHandle) return 0;  // the standard devices stay open
  HostFile* file = file_of(m, handle);
  if (!file) return kDosInvalidHandle;
  m.files[handle] = nullptr;
  return m.host->file_close(file);
}

uint16_t dos_read(Machine& m, uint16_t handle, void* buffer, uint32_t count, uint32_t* done) {
  *done = 0;
  if (handle < kFirstFileHandle) return handle == 0 ? 0 : kDosAccessDenied;  // no console input: end of file
  HostFile* file = file_of(m, handle);
  if (!file) return kDosInvalidHandle;
  return m.host->file_read(file, buffer, count, done);
}

uint16_t dos_read_at(Machine& m, uint16_t handle, uint64_t position, void* buffer, uint32_t count, uint32_t* done) {
  *done = 0;
  if (handle < kFirstFileHandle) return kDosInvalidFunction;
  HostFile* file = file_of(m, handle);
  if (!file) return kDosInvalidHandle;
  return m.host->file_read_at(file, position, buffer, count, done);
}

uint16_t dos_write(Machine& m, uint16_t handle, const void* buffer, uint32_t count, uint32_t* done) {
  *done = 0;
  if (handle < kStdaux) {
    m.host->write_stdout(buffer, count);
    *done = count;
    return 0;
  }
  if (handle == kStdaux) {
    *done = count;
    return 0;
  }
  if (handle == kStdprn) return write_printer(m, static_cast<const uint8_t*>(buffer), count, done);
  HostFile* file = file_of(m, handle);
  if (!file) return kDosInvalidHandle;
  return m.host->file_write(file, buffer, count, done);
}

uint16_t dos_seek(Machine& m, uint16_t handle, int64_t offset, uint8_t whence, uint64_t* position) {
  *position = 0;
  if (handle < kFirstFileHandle) return 0;
  HostFile* file = file_of(m, handle);
  if (!file) return kDosInvalidHandle;
  return m.host->file_seek(file, offset, whence, position);
}

uint16_t dos_find_first(Machine& m, const char* name, uint8_t /*attributes*/, FoundFile* found) {
  uint32_t size = 0;
  const uint16_t error = m.host->file_find(name, &size);
  if (error == 0) found->size = size;
  return error;
}

void dos_exit(Machine& m, uint8_t code) {
  for (uint16_t h = kFirstFileHandle; h < kDosHandles; ++h) dos_close(m, h);
  throw ProgramExit{code};
}

}  // namespace pc
