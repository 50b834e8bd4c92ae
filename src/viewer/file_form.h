// The form of an input file, settled when it is opened: its encoding (the font encodings by the name's
// extension, everything else Romanized) and its line ends (LF in a file that holds no CR at all, else CR LF).
#pragma once

#include <string>

#include "viewer/file_table.h"
#include "viewer/search_names.h"

namespace viewer {

struct FileForm {
  InputFormat format = InputFormat::kRomanized;
  LineEnds line_ends = LineEnds::kCrLf;
};

// The form of the file `name` just opened on `s` (standing at its start). Only a file whose first block holds
// no CR is read further, up to its first CR or its end; the stream stands at the start again afterwards, its
// first block still buffered.
FileForm settle_form(InputStream& s, const std::string& name);

}  // namespace viewer
