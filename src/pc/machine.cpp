// Building the emulated PC, and the two buses every access goes through: the I/O ports (the EGA/VGA board and,
// on a monochrome system, the Hercules card) and the memory map (low memory, the planes at A000h, the Hercules
// memory at B000h, the colour text and CGA memory at B800h). Unmapped addresses read FFh and ignore writes.
#include "pc/machine.h"

#include "pc/bios_data.h"
#include "pc/video_bios.h"

namespace pc {
namespace {

constexpr uint32_t kPlanesBase = 0xA0000;
constexpr uint32_t kMonoBase = 0xB0000;
constexpr uint32_t kColourBase = 0xB8000;
constexpr uint32_t kWindowEnd = 0xC0000;

uint32_t linear(uint16_t segment, uint16_t offset) {
  return ((static_cast<uint32_t>(segment) << 4) + offset) & 0xFFFFF;
}

bool is_hercules_port(uint16_t port) { return port >= 0x3B4 && port <= 0x3BF; }

// The byte behind a linear address outside the planes, or nullptr when nothing answers there.
uint8_t* plain_byte(Machine& m, uint32_t address) {
  if (address < kLowMemoryBytes) return &m.low_memory[address];
  if (address >= kMonoBase && address < kColourBase) {
    return m.monochrome ? &m.hercules.memory[address - kMonoBase] : nullptr;
  }
  if (address >= kColourBase && address < kWindowEnd) {
    if (m.monochrome && (m.hercules.config & kHercConfigPage1)) {
      return &m.hercules.memory[kHerculesPageBytes + (address - kColourBase)];
    }
    return &m.colour_text[address - kColourBase];
  }
  return nullptr;
}

bool in_planes(const Machine& m, uint32_t address) {
  return address >= kPlanesBase && address < kMonoBase && vga_maps_a000(m.vga);
}

void destroy_machine(Machine* m) {
  for (HostFile*& file : m->files) {
    if (file) m->host->file_close(file);
    file = nullptr;
  }
  delete m;
}

}  // namespace

uint8_t bda_byte(const Machine& m, uint16_t offset) { return m.low_memory[0x400 + offset]; }
uint16_t bda_word(const Machine& m, uint16_t offset) {
  return static_cast<uint16_t>(m.low_memory[0x400 + offset] | (m.low_memory[0x401 + offset] << 8));
}
void set_bda_byte(Machine& m, uint16_t offset, uint8_t value) { m.low_memory[0x400 + offset] = value; }
void set_bda_word(Machine& m, uint16_t offset, uint16_t value) {
  m.low_memory[0x400 + offset] = static_cast<uint8_t>(value);
  m.low_memory[0x401 + offset] = static_cast<uint8_t>(value >> 8);
}

void port_out(Machine& m, uint16_t port, uint8_t value) {
  if (is_hercules_port(port)) {
    // Leaving graphics shows a new picture: let the host keep the old one first.
    if (m.monochrome && port == kPortHercMode && hercules_graphics(m.hercules)) m.host->mode_changing(m);
    if (m.monochrome && hercules_port_out(m.hercules, port, value)) m.host->mode_changed(m);
    return;
  }
  vga_port_out(m.vga, port, value);
}

uint8_t port_in(Machine& m, uint16_t port) {
  uint8_t value = 0xFF;
  if (is_hercules_port(port)) {
    if (m.monochrome) hercules_port_in(m.hercules, port, &value);
    return value;
  }
  vga_port_in(m.vga, port, &value);
  return value;
}

uint8_t mem_read(Machine& m, uint16_t segment, uint16_t offset) {
  const uint32_t address = linear(segment, offset);
  if (in_planes(m, address)) return vga_read(m.vga, static_cast<uint16_t>(address - kPlanesBase));
  const uint8_t* byte = plain_byte(m, address);
  return byte ? *byte : 0xFF;
}

void mem_write(Machine& m, uint16_t segment, uint16_t offset, uint8_t value) {
  const uint32_t address = linear(segment, offset);
  if (in_planes(m, address)) {
    vga_write(m.vga, static_cast<uint16_t>(address - kPlanesBase), value);
    return;
  }
  if (uint8_t* byte = plain_byte(m, address)) *byte = value;
}

void mem_read_write(Machine& m, uint16_t segment, uint16_t offset) {
  const uint32_t address = linear(segment, offset);
  if (in_planes(m, address)) {
    vga_read_write(m.vga, static_cast<uint16_t>(address - kPlanesBase));
    return;
  }
  if (uint8_t* byte = plain_byte(m, address)) *byte = *byte;
}

void mem_read_write_run(Machine& m, uint16_t segment, uint16_t offset, uint16_t count) {
  // The planes' window is the whole of segment A000h, so there a wrapping offset stays in the planes.
  if (segment == kPlanesBase >> 4 && vga_maps_a000(m.vga)) {
    vga_read_write_run(m.vga, offset, count);
    return;
  }
  for (uint16_t k = 0; k < count; ++k) mem_read_write(m, segment, static_cast<uint16_t>(offset + k));
}

std::unique_ptr<Machine, void (*)(Machine*)> make_machine(HostPort& host, bool monochrome) {
  std::unique_ptr<Machine, void (*)(Machine*)> m(new Machine, destroy_machine);
  m->host = &host;
  m->monochrome = monochrome;
  vga_reset(m->vga);
  set_bda_word(*m, kBdaKeyBufferStart, kBdaKeyBuffer);
  set_bda_word(*m, kBdaKeyBufferLimit, kBdaKeyBufferEnd);
  set_bda_word(*m, kBdaKeyHead, kBdaKeyBuffer);
  set_bda_word(*m, kBdaKeyTail, kBdaKeyBuffer);
  set_video_mode(*m, monochrome ? 0x07 : 0x03, false);
  return m;
}

}  // namespace pc
