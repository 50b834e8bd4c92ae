// The emulated PC as the programs see it: the BIOS and DOS services they call, the I/O ports and the memory
// they read and write. Nothing here knows about Linux; what the PC needs from outside (keys, files, the printer
// destination, the terminal) it asks of a pc::HostPort (host_port.h), which src/host implements and tests fake.
//
// Calling convention: one function per service, named after what it does, with the register values as arguments
// and results. Values keep the widths the PC gives them (8- and 16-bit), except file positions, which are 64-bit
// on the host so that files above 2 GB read correctly.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace pc {

class HostPort;
struct Machine;  // the whole emulated PC; defined in machine.h

// ---- Video BIOS (INT 10h) ----
void video_set_mode(Machine& m, uint8_t mode);      // AH=00h: sets the mode, clears the screen, updates the BIOS data area
struct VideoState {
  uint8_t mode;     // current BIOS mode number
  uint8_t columns;  // text column count (0040:004Ah)
  uint8_t page;     // active display page
};
VideoState video_get_state(Machine& m);              // AH=0Fh
void video_select_page(Machine& m, uint8_t page);    // AH=05h
uint16_t vesa_set_mode(Machine& m, uint16_t mode);   // AX=4F02h; returns AX (004Fh when supported)

// ---- I/O ports and memory (real-mode segment:offset) ----
void port_out(Machine& m, uint16_t port, uint8_t value);
uint8_t port_in(Machine& m, uint16_t port);
uint8_t mem_read(Machine& m, uint16_t segment, uint16_t offset);
void mem_write(Machine& m, uint16_t segment, uint16_t offset, uint8_t value);
// A read of the byte and a write of the value read, as one read-modify-write instruction: the same as
// mem_write(m, segment, offset, mem_read(m, segment, offset)). On the planar adapters this loads the latches
// and writes through the Graphics Controller.
void mem_read_write(Machine& m, uint16_t segment, uint16_t offset);
// mem_read_write of `count` bytes from `offset` upward, one after the other (the offset wraps in the segment).
void mem_read_write_run(Machine& m, uint16_t segment, uint16_t offset, uint16_t count);

// ---- Keyboard BIOS (INT 16h) ----
struct Key {
  uint8_t ascii;  // AL
  uint8_t scan;   // AH
};
bool key_waiting(Machine& m, Key* key);  // AH=01h: true and the next key when one waits; the key stays in the buffer
Key take_key(Machine& m);                // AH=00h: removes and returns the next key (waits for one)
uint8_t shift_state(Machine& m);         // AH=02h
// Service 01h polled in a loop until a key waits or `polls` polls have passed: the loop of a read with a count
// above 0 (10,000 polls make about one second). True with the key (left in the buffer) when one arrived.
// The host types scripted keys, repaints the window and paces the polls here (HostPort::wait_for_key).
bool wait_for_key(Machine& m, uint32_t polls, Key* key);

// ---- Printer BIOS (INT 17h), printer 0 = LPT1 ----
constexpr uint8_t kPrinterTimeOut = 0x01;
constexpr uint8_t kPrinterIoError = 0x08;
constexpr uint8_t kPrinterSelected = 0x10;
constexpr uint8_t kPrinterOutOfPaper = 0x20;
constexpr uint8_t kPrinterNotBusy = 0x80;
uint8_t printer_print_char(Machine& m, uint8_t byte);  // AH=00h: sends one byte, returns the status byte

// ---- DOS (INT 21h) ----
// Results are 0 for success or the DOS error code (2 file not found, 3 path not found, 4 too many open files,
// 5 access denied, 6 invalid handle, 0x12 no more files); names are DOS names as the program formed them.
constexpr uint16_t kDosInvalidFunction = 1;
constexpr uint16_t kDosFileNotFound = 2;
constexpr uint16_t kDosPathNotFound = 3;
constexpr uint16_t kDosTooManyFiles = 4;
constexpr uint16_t kDosAccessDenied = 5;
constexpr uint16_t kDosInvalidHandle = 6;
constexpr uint16_t kDosNoMoreFiles = 0x12;
constexpr uint16_t kStdout = 1;
constexpr uint16_t kStdprn = 4;

uint16_t dos_create(Machine& m, const char* name, uint16_t* handle);                 // 3Ch: truncates an existing file
uint16_t dos_open(Machine& m, const char* name, uint8_t access, uint16_t* handle);   // 3Dh: access 0 read, 1 write, 2 both
uint16_t dos_close(Machine& m, uint16_t handle);                                     // 3Eh
uint16_t dos_read(Machine& m, uint16_t handle, void* buffer, uint32_t count, uint32_t* done);          // 3Fh
uint16_t dos_write(Machine& m, uint16_t handle, const void* buffer, uint32_t count, uint32_t* done);   // 40h
// Not a DOS service: a read at `position` for the program's own threads, which leaves the handle's position
// alone (the host's file_read_at); several threads may read one file so at once while no handle is opened or
// closed.
uint16_t dos_read_at(Machine& m, uint16_t handle, uint64_t position, void* buffer, uint32_t count, uint32_t* done);
uint16_t dos_seek(Machine& m, uint16_t handle, int64_t offset, uint8_t whence, uint64_t* position);    // 42h
struct FoundFile {
  uint32_t size;  // the size field of the directory entry
};
uint16_t dos_find_first(Machine& m, const char* name, uint8_t attributes, FoundFile* found);  // 4Eh
// Handles 1 (standard output) and 4 (PRN) are open from the start; dos_write on them reaches the host's terminal
// and the printer destination.

// 4Ch: ends the program with its exit code. It unwinds to the host's main by throwing ProgramExit, so that a
// test can run a program in-process and look at the machine afterwards.
struct ProgramExit {
  uint8_t code;
};
[[noreturn]] void dos_exit(Machine& m, uint8_t code);

// ---- The desktop around the PC (INT 2Fh), as a DOS box in a desktop window offered it ----
// The title of the window the PC is shown in (AX=168Eh, DX=0000h: the application's part of it).
void set_window_title(Machine& m, const char* title);
// The window's close button (AX=168Fh). A program that enables it learns of a press by asking, acknowledges it
// and runs its own way out, or cancels it; the host meanwhile answers its waits with Esc, so that any prompt
// gives way. While it is disabled (a question that must be answered is on the screen) a press waits until it is
// enabled again. A program that never enables it gets Esc for every wait after a press, until it ends.
constexpr uint16_t kCloseSelected = 0x0000;      // pressed, not yet acknowledged
constexpr uint16_t kCloseAcknowledged = 0x0001;  // pressed and acknowledged: the program is on its way out
constexpr uint16_t kCloseNotSelected = 0x168F;
void enable_close(Machine& m, bool enable);      // DH=00h, DL=1 enable, 0 disable
uint16_t query_close(Machine& m);                // DH=01h
void acknowledge_close(Machine& m);              // DH=02h
void cancel_close(Machine& m);                   // DH=03h
// The desktop's clipboard in the program's own text form (AX=1701h open, 1702h empty, 1703h set, 1704h size,
// 1705h get, 1708h close, with the OEM text format): the program's characters with CR LF line ends; the host
// turns them into the desktop's text and back. Setting returns false when there is no clipboard; getting
// copies at most `capacity` bytes and returns the whole text's size (0 for none).
bool clipboard_set_text(Machine& m, const uint8_t* text, uint32_t size);
uint32_t clipboard_get_text(Machine& m, uint8_t* buffer, uint32_t capacity, uint32_t* copied);

// ---- The machine as the host builds and sees it ----
std::unique_ptr<Machine, void (*)(Machine*)> make_machine(HostPort& host, bool monochrome);  // monochrome: mode 7 and a Hercules card, else mode 3
void push_key(Machine& m, Key key);             // the keyboard interrupt: a key into the type-ahead buffer (dropped when full)
bool key_buffer_empty(const Machine& m);        // no key in the type-ahead buffer (asks nothing of the host)
void set_shift_state(Machine& m, uint8_t bits); // the shift-state byte (0040:0017h)
bool in_graphics_mode(const Machine& m);        // false in text modes 3 and 7
struct Picture {
  uint16_t width_px = 0;
  uint16_t height_px = 0;
  std::vector<uint8_t> rgb;  // width*height*3, row after row
};
Picture screen_picture(const Machine& m);       // the current mode's screen as RGB (standard 16-colour palette or monochrome)
// The close button pressed (see enable_close): false when the program never enabled it, so the host types Esc
// for it instead; true when the press was taken.
bool press_close(Machine& m);
bool close_awaits_acknowledgement(const Machine& m);  // pressed while enabled, and not yet acknowledged

}  // namespace pc
