// The desktop's forms of what a program hands the host: the window title made of the program's name and the
// title the program set.
#pragma once

#include <string>

namespace host {

// "kirnu" alone, or "kirnu — NOTES.TXT *" when the program set "NOTES.TXT *"; bytes of the program's title that
// are not printable ASCII show as "?".
std::string window_title_text(const std::string& program_name, const char* program_title);

}  // namespace host
