// prnview's page pictures as PNG files.
#pragma once

#include <string>

#include "core/printout/printout.h"

namespace prnview {

// Writes a 1-bit grey PNG (ink black). False with `error` set when the file cannot be written.
bool write_png(const printout::Bitmap& bitmap, const std::string& path, std::string* error);

}  // namespace prnview
