// What the emulated PC asks of the world outside it. src/host implements it for Linux (window or headless, key
// scripts, host files, the printer destination, the terminal); tests implement it with fakes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace pc {

struct Machine;
struct HostFile;  // a file the host opened for the PC; only the host looks inside

class HostPort {
 public:
  virtual ~HostPort() = default;

  // Keyboard. The program waits for a key for at most `polls` polls (10,000 make about a second): the host puts
  // keys into the type-ahead buffer with push_key and returns when one is there or the time is up.
  virtual void wait_for_key(Machine& m, uint32_t polls) = 0;
  // A look without waiting (services 01h and 02h outside a wait): a key typed ahead may arrive, the window may
  // be repainted.
  virtual void look_for_key(Machine& m) = 0;

  // The printer on LPT1: one byte; returns the BIOS status byte (kPrinter* bits of pc.h).
  virtual uint8_t printer_byte(uint8_t byte) = 0;

  // Standard output of the program (DOS handle 1).
  virtual void write_stdout(const void* data, size_t count) = 0;

  // Files by DOS name. Results are 0 or a DOS error code. A created file replaces any old one only when it is
  // closed, atomically, so a failed save never leaves a half-written file.
  virtual uint16_t file_open(const char* dos_name, uint8_t access, HostFile** file) = 0;
  virtual uint16_t file_create(const char* dos_name, HostFile** file) = 0;
  virtual uint16_t file_read(HostFile* file, void* buffer, uint32_t count, uint32_t* done) = 0;
  // A read at `position` that leaves the file's own position alone, so that other threads of the program may
  // read other parts of the file at the same time; kDosInvalidFunction from a host that has none.
  virtual uint16_t file_read_at(HostFile* file, uint64_t position, void* buffer, uint32_t count, uint32_t* done) {
    (void)file;
    (void)position;
    (void)buffer;
    (void)count;
    *done = 0;
    return 1;  // kDosInvalidFunction
  }
  virtual uint16_t file_write(HostFile* file, const void* buffer, uint32_t count, uint32_t* done) = 0;
  virtual uint16_t file_seek(HostFile* file, int64_t offset, uint8_t whence, uint64_t* position) = 0;
  virtual uint16_t file_close(HostFile* file) = 0;
  virtual uint16_t file_find(const char* dos_name, uint32_t* size) = 0;

  // The desktop around the PC's window: its title, and the clipboard in the program's own text form (see the
  // desktop services of pc.h). A host without a desktop keeps no title and has no clipboard.
  virtual void window_title(const char* title) { (void)title; }
  virtual bool clipboard_put(const uint8_t* text, uint32_t size) {
    (void)text;
    (void)size;
    return false;
  }
  // The clipboard's text, or false when it holds none.
  virtual bool clipboard_take(std::vector<uint8_t>* text) {
    (void)text;
    return false;
  }

  // The video mode is about to change: the screen still shows the old mode's picture (the host keeps it for
  // the screenshot of the last graphics screen).
  virtual void mode_changing(Machine& m) { (void)m; }
  // The video mode changed (the host switches between the terminal and the window).
  virtual void mode_changed(Machine& m) = 0;
};

}  // namespace pc
