// The form of an input file, settled when it is opened: its encoding (the font encodings by the name's
// extension; else UTF-8 when the file's first block is UTF-8 that holds Tamil; else Romanized) and its line ends
// (LF in a file that holds no CR at all, else CR LF).
#pragma once

#include <string>

#include "core/search/input_format.h"
#include "core/search/input_stream.h"
#include "core/search/paragraph.h"

namespace search {

struct FileForm {
  InputFormat format = InputFormat::kRomanized;
  LineEnds line_ends = LineEnds::kCrLf;
};

// The form of the file `name` just opened on `s` (standing at its start). Only a file whose first block holds
// no CR is read further, up to its first CR or its end; the stream stands at the start again afterwards, its
// first block still buffered.
FileForm settle_form(InputStream& s, const std::string& name);

}  // namespace search
