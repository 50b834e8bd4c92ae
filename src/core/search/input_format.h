// The input formats of the files a search reads, and the format a file name gives: the encodings module's.
#pragma once

#include "core/encodings/format.h"

namespace search {

using InputFormat = encodings::Format;
using encodings::format_of_name;  // from the end of the upper-cased name

}  // namespace search
