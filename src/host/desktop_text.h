// The desktop's forms of what a program hands the host: the window title made of the program's name and the
// title the program set, and the clipboard's text. The programs' text is Romanized Tamil with CR LF line ends,
// as it is stored; the desktop's is UTF-8 Unicode with LF line ends. The conversions are the encodings module's
// whole-text ones, so a copy pasted back gives the same text.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace host {

// "kirnu" alone, or "kirnu — NOTES.TXT *" when the program set "NOTES.TXT *"; bytes of the program's title that
// are not printable ASCII show as "?".
std::string window_title_text(const std::string& program_name, const char* program_title);

// A program's text for the desktop clipboard: Unicode Tamil in UTF-8 (Roman passages as their Latin text), LF
// line ends.
std::string clipboard_to_desktop(const uint8_t* text, uint32_t size);

// The desktop clipboard's UTF-8 text for a program: Romanized Tamil (Latin and other text as Roman passages),
// CR LF line ends. Bytes that are not UTF-8 end the text at the line they are on.
std::vector<uint8_t> clipboard_from_desktop(const std::string& utf8);

}  // namespace host
