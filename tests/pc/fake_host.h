// A HostPort for tests: keys typed when the PC waits (`typed`) or seen by the next look (`ahead`), standard
// output and printer bytes collected in strings, files kept in memory by DOS name, and counts of what was asked.
#pragma once

#include <cstring>
#include <deque>
#include <map>
#include <string>

#include "pc/host_port.h"
#include "pc/pc.h"

namespace pc {

// One open file. It works on its own copy of the contents, so other open files and the host's map
// do not see its changes before it is closed.
struct HostFile {
  std::string name;
  std::string data;
  uint64_t position = 0;
  bool writable = false;
};

class FakeHost : public HostPort {
 public:
  std::deque<Key> typed;            // pushed one per wait, as a person answers the screen
  std::deque<Key> ahead;            // pushed at the next look
  uint32_t waits = 0;
  uint32_t looks = 0;
  uint32_t last_wait_polls = 0;
  uint32_t mode_changes = 0;
  std::string stdout_text;
  std::string printed;
  // No fault bit is set, so printing works until a test changes this.
  uint8_t printer_status = kPrinterNotBusy | kPrinterSelected;
  std::map<std::string, std::string> files;  // committed contents by DOS name
  int open_files = 0;

  // Gives at most one key per call and returns at once when none is left, so a test never really
  // waits. The call is counted either way.
  void wait_for_key(Machine& m, uint32_t polls) override {
    ++waits;
    last_wait_polls = polls;
    if (!typed.empty()) {
      push_key(m, typed.front());
      typed.pop_front();
    }
  }
  void look_for_key(Machine& m) override {
    ++looks;
    if (!ahead.empty()) {
      push_key(m, ahead.front());
      ahead.pop_front();
    }
  }
  uint8_t printer_byte(uint8_t byte) override {
    // Any one of the three fault bits keeps the byte out of printed. The status goes back to the
    // caller unchanged, so a fault lasts until the test clears it.
    if ((printer_status & (kPrinterTimeOut | kPrinterIoError | kPrinterOutOfPaper)) == 0) {
      printed.push_back(static_cast<char>(byte));
    }
    return printer_status;
  }
  void write_stdout(const void* data, size_t count) override {
    stdout_text.append(static_cast<const char*>(data), count);
  }
  // Access 0 opens for reading only, and any other value also allows writing. The caller holds the
  // new file until file_close deletes it, and open_files counts those not yet closed.
  uint16_t file_open(const char* dos_name, uint8_t access, HostFile** file) override {
    auto it = files.find(dos_name);
    if (it == files.end()) return kDosFileNotFound;
    *file = new HostFile{dos_name, it->second, 0, access != 0};
    ++open_files;
    return 0;
  }
  // Contents already stored under this name stay in the map until the new file is closed and
  // replaces them.
  uint16_t file_create(const char* dos_name, HostFile** file) override {
    *file = new HostFile{dos_name, "", 0, true};
    ++open_files;
    return 0;
  }
  uint16_t file_read(HostFile* file, void* buffer, uint32_t count, uint32_t* done) override {
    // A position past the end gives 0 rather than a wrapped unsigned difference. With 6 bytes of
    // data, position 2 and a count of 16, 4 bytes are read. Reading at the end succeeds with 0
    // bytes.
    const uint64_t left = file->data.size() > file->position ? file->data.size() - file->position : 0;
    *done = static_cast<uint32_t>(count < left ? count : left);
    std::memcpy(buffer, file->data.data() + file->position, *done);
    file->position += *done;
    return 0;
  }
  uint16_t file_write(HostFile* file, const void* buffer, uint32_t count, uint32_t* done) override {
    if (!file->writable) return kDosAccessDenied;
    file->data.resize(file->position);
    file->data.append(static_cast<const char*>(buffer), count);
    file->position += count;
    *done = count;
    return 0;
  }
  uint16_t file_seek(HostFile* file, int64_t offset, uint8_t whence, uint64_t* position) override {
    // Whence 0 counts from the start and 1 from the current position. Any other value counts from
    // the end.
    const int64_t base = whence == 0 ? 0 : whence == 1 ? static_cast<int64_t>(file->position)
                                                       : static_cast<int64_t>(file->data.size());
    // A target before the start is refused and the position stays as it was. A target beyond the
    // end is accepted.
    if (base + offset < 0) return 0x19;
    file->position = static_cast<uint64_t>(base + offset);
    *position = file->position;
    return 0;
  }
  uint16_t file_close(HostFile* file) override {
    // This is the point where written data reaches the map. If two writable files share a name,
    // the one closed last wins.
    if (file->writable) files[file->name] = file->data;
    delete file;
    --open_files;
    return 0;
  }
  // Looks up the exact name, without wildcards, and only among stored contents: a newly created
  // file is not found until it is closed.
  uint16_t file_find(const char* dos_name, uint32_t* size) override {
    auto it = files.find(dos_name);
    if (it == files.end()) return kDosNoMoreFiles;
    *size = static_cast<uint32_t>(it->second.size());
    return 0;
  }
  void mode_changed(Machine&) override { ++mode_changes; }
};

}  // namespace pc
