// The input formats of the files a search reads, and the format a file name gives.
#pragma once

#include <cstdint>
#include <string>

namespace search {

enum class InputFormat : int8_t { kRomanized = 0, kMylai = 1, kQel = 2, kTty = 3 };

// The input format of a file, from the end of its upper-cased name.
InputFormat format_of_name(const std::string& name);

}  // namespace search
