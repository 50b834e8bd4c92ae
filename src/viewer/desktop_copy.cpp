// Copying the paragraph on show (see desktop_copy.h). Its phonetic codes are what every encoding reads into,
// so the Romanized text is written from them, line ends included.
#include "viewer/desktop_copy.h"

#include <string>

#include "core/encodings/romanize.h"
#include "pc/pc.h"

namespace viewer {

void copy_paragraph_to_desktop(Viewer& v) {
  std::string romanized;
  encodings::append_romanized(v.codes.data(), v.code_count, romanized);
  pc::clipboard_set_text(*v.m, reinterpret_cast<const uint8_t*>(romanized.data()),
                         static_cast<uint32_t>(romanized.size()));
}

}  // namespace viewer
