// Opening a file the user named as input (a key script, a tool's input) with a clear answer when it cannot be
// read: a folder, a device or a socket is refused, as is a file that cannot be opened; a FIFO is read, since the
// shell's <(...) gives one. The error is one line: the path and the system's reason.
#pragma once

#include <cstdio>
#include <string>

namespace host {

// The open file, or nullptr with `*error` set ("PATH: reason").
std::FILE* open_input_file(const std::string& path, std::string* error);

// The whole file in `*bytes`; false with `*error` set when it cannot be opened or read.
bool read_input_file(const std::string& path, std::string* bytes, std::string* error);

}  // namespace host
