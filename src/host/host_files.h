// DOS file services over host files: open, create, read, write, seek, close and the size from find-first, by
// DOS names resolved as dos_names.h says. A created file is written to a temporary file in the same folder and
// replaces the old one only when it is closed without a failed write (rename, keeping the old file's permission
// bits), so a failed save never leaves a half-written file. Results are 0 or a DOS error code.
#pragma once

#include <cstdint>

namespace pc {
struct HostFile;
}

namespace host {

uint16_t host_file_open(const char* dos_name, uint8_t access, pc::HostFile** file);
uint16_t host_file_create(const char* dos_name, pc::HostFile** file);
uint16_t host_file_read(pc::HostFile* file, void* buffer, uint32_t count, uint32_t* done);
uint16_t host_file_write(pc::HostFile* file, const void* buffer, uint32_t count, uint32_t* done);
uint16_t host_file_seek(pc::HostFile* file, int64_t offset, uint8_t whence, uint64_t* position);
uint16_t host_file_close(pc::HostFile* file);  // frees the file whatever the result
void host_file_discard(pc::HostFile* file);    // frees the file; a created one leaves the old file as it was
uint16_t host_file_find(const char* dos_name, uint32_t* size);

}  // namespace host
