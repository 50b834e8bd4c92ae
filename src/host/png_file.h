// Screenshots: a picture of the emulated PC's screen written as an 8-bit RGB PNG file.
#pragma once

#include <string>

#include "pc/pc.h"

namespace host {

// Writes the picture as a ReplacingFile (replacing_file.h): the path is replaced only by a whole picture, and a
// failure removes nothing but our own temporary. False when it cannot be written or the picture is empty, with
// the reason in `why` when given.
bool write_png(const std::string& path, const pc::Picture& picture, std::string* why = nullptr);

// Reads an 8-bit RGB PNG file as written by write_png (for tests and tools); false when it cannot.
bool read_png(const std::string& path, pc::Picture* picture);

}  // namespace host
