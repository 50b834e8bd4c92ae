// How tamilgrep writes what it found: each match as grep writes a line (FILE:N: and the paragraph), as a JSON
// object, or a count or a name per file. A Report appends to a caller's string, so that files searched on
// several threads are written in their order by one writer.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/search/input_format.h"
#include "settings.h"

namespace tamilgrep {

struct Found {
  uint64_t number = 0;            // the paragraph's number in its file, from 1
  uint64_t offset = 0;            // of its first byte in the file
  const uint8_t* text = nullptr;  // the bytes it shows
  uint32_t length = 0;
};

// One report for each thread: it keeps buffers of its own for the conversions.
class Report {
 public:
  explicit Report(const Settings& settings);

  // A matching paragraph of the file `name` (as shown) in `format`.
  void match(const std::string& name, search::InputFormat format, const Found& found, std::string& out);
  // After the last paragraph of a file: its count (-c) or its name (-l, with at least one match).
  void file_done(const std::string& name, uint64_t matches, std::string& out);
  // Whether the search of a file may stop at its first match (-l, -q).
  bool first_match_enough() const;

 private:
  void append_form(search::InputFormat format, const Found& found, TextForm form, std::string& out);
  void append_unicode(search::InputFormat format, const Found& found, std::string& out);

  const Settings& settings_;
  std::vector<uint8_t> codes_;
  std::string scratch_;
};

// The name a file is shown by: as given, standard input as "(standard input)".
std::string shown_name(const std::string& input);

}  // namespace tamilgrep
