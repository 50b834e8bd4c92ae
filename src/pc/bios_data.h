// Addresses of the BIOS data area bytes the emulated PC keeps (offsets in segment 0040h), and the layout of the
// keyboard type-ahead buffer. The BIOS state lives in emulated memory at these places, so that what a program
// reads back is always what the BIOS wrote.
#pragma once

#include <cstdint>

namespace pc {

constexpr uint16_t kBiosDataSegment = 0x0040;

constexpr uint16_t kBdaShiftState = 0x17;     // keyboard shift-state byte
constexpr uint16_t kBdaKeyHead = 0x1A;        // word: offset of the next key to take
constexpr uint16_t kBdaKeyTail = 0x1C;        // word: offset where the next key is stored
constexpr uint16_t kBdaKeyBuffer = 0x1E;      // 16 words of (ASCII, scan code)
constexpr uint16_t kBdaKeyBufferEnd = 0x3E;   // one past the buffer
constexpr uint16_t kBdaVideoMode = 0x49;      // current BIOS video mode
constexpr uint16_t kBdaColumns = 0x4A;        // word: text columns (bytes per scan line in graphics modes)
constexpr uint16_t kBdaPageSize = 0x4C;       // word: bytes of one display page
constexpr uint16_t kBdaPageStart = 0x4E;      // word: offset of the active page in video memory
constexpr uint16_t kBdaActivePage = 0x62;     // active display page
constexpr uint16_t kBdaCrtcPort = 0x63;       // word: index port of the CRT Controller in use
constexpr uint16_t kBdaKeyBufferStart = 0x80; // word: the buffer's first offset
constexpr uint16_t kBdaKeyBufferLimit = 0x82; // word: one past the buffer's last offset
constexpr uint16_t kBdaRows = 0x84;           // text rows - 1
constexpr uint16_t kBdaCharHeight = 0x85;     // word: character height in scan lines

}  // namespace pc
