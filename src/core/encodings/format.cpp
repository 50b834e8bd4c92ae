// The formats by file name extension.
#include "core/encodings/format.h"

namespace encodings {
namespace {

// Compares a name's last four characters with each table row, so every extension here must be four
// characters long, dot included.
struct FormatByExtension {
  const char* extension;
  Format format;
};
// extension   format
constexpr FormatByExtension kFormats[] = {
    {".MYL",     Format::kMylai},
    {".QEL",     Format::kQel},
    {".TTY",     Format::kTty},
};

}  // namespace

Format format_of_name(const std::string& upper_name) {
  // For a shorter name the subtraction below would wrap and substr would throw.
  if (upper_name.size() < 4) return Format::kRomanized;
  const std::string tail = upper_name.substr(upper_name.size() - 4);
  for (const FormatByExtension& entry : kFormats) {
    // The comparison is case-sensitive: "A.MYL" gives kMylai, "a.myl" falls through to kRomanized.
    if (tail == entry.extension) return entry.format;
  }
  return Format::kRomanized;
}

}  // namespace encodings
