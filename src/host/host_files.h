// DOS file services over host files: open, create, read, write, seek, close and the size from find-first, by
// DOS names resolved as dos_names.h says. Only regular files (or symlinks to them) are files to DOS: a folder,
// device, FIFO or socket is refused, for reading and for writing. A created file is a ReplacingFile
// (replacing_file.h): it replaces the old one only when it is closed without a failed write, keeping the old
// file's permission bits, so a failed save never leaves a half-written file. Results are 0 or a DOS error code;
// the reason of a failed open or create, as the host sees it, goes to `why` for the host's own message.
#pragma once

#include <cstdint>
#include <string>

#include "host/dos_names.h"

namespace pc {
struct HostFile;
}

namespace host {

// Why an open or a create failed: the program's name, the host path it came to and the system's reason.
struct FileFailure {
  std::string action;  // "open" or "create"
  std::string dos_name;
  std::string host_path;
  std::string reason;
};

uint16_t host_file_open(const char* dos_name, uint8_t access, pc::HostFile** file,
                        const HostNames& names = kNoLinkedNames, FileFailure* why = nullptr);
uint16_t host_file_create(const char* dos_name, pc::HostFile** file, const HostNames& names = kNoLinkedNames,
                          FileFailure* why = nullptr);
uint16_t host_file_read(pc::HostFile* file, void* buffer, uint32_t count, uint32_t* done);
uint16_t host_file_read_at(pc::HostFile* file, uint64_t position, void* buffer, uint32_t count, uint32_t* done);
uint16_t host_file_write(pc::HostFile* file, const void* buffer, uint32_t count, uint32_t* done);
uint16_t host_file_seek(pc::HostFile* file, int64_t offset, uint8_t whence, uint64_t* position);
// Frees the file whatever the result; the reason a created file could not take the old one's place goes to `why`.
uint16_t host_file_close(pc::HostFile* file, FileFailure* why = nullptr);
void host_file_discard(pc::HostFile* file);    // frees the file; a created one leaves the old file as it was
uint16_t host_file_find(const char* dos_name, uint32_t* size, const HostNames& names = kNoLinkedNames);

}  // namespace host
