// The input format by file name extension.
#include "core/search/input_format.h"

namespace search {
namespace {

// A name's last four characters are compared, case and all, with a small table; a name that
// matches no entry, "a.myl" for one, counts as Romanized.
struct FormatByExtension {
  const char* extension;
  InputFormat format;
};
// extension   format
constexpr FormatByExtension kFormats[] = {
    {".MYL",     InputFormat::kMylai},
    {".QEL",     InputFormat::kQel},
    {".TTY",     InputFormat::kTty},
};

}  // namespace

InputFormat format_of_name(const std::string& name) {
  // Keeps the subtraction below from wrapping around.
  if (name.size() < 4) return InputFormat::kRomanized;
  std::string tail = name.substr(name.size() - 4);
  for (const auto& entry : kFormats) {
    if (tail == entry.extension) return entry.format;
  }
  return InputFormat::kRomanized;
}

}  // namespace search
