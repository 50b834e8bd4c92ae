// Screenshots: a picture of the emulated PC's screen written as an 8-bit RGB PNG file.
#pragma once

#include <string>

#include "pc/pc.h"

namespace host {

// Writes the picture; false (and the file removed) when it cannot be written or the picture is empty.
bool write_png(const std::string& path, const pc::Picture& picture);

// Reads an 8-bit RGB PNG file as written by write_png (for tests and tools); false when it cannot.
bool read_png(const std::string& path, pc::Picture* picture);

}  // namespace host
