// prnview reads printer streams captured from anywhere: any bytes, in each printer language, must give pages whose
// dots lie on the page, and pictures of them, without a crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>

#include "prnview.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  for (prnview::Dialect d : {prnview::Dialect::kAuto, prnview::Dialect::kEpson, prnview::Dialect::kPcl}) {
    std::ostringstream warnings;
    const auto pages = prnview::read_stream(data, size, d, warnings);
    for (const prnview::Page& page : pages) {
      for (const prnview::Dot& dot : page.dots) {
        if (dot.x < 0 || dot.y < 0 || dot.x + dot.w > prnview::kPageWidthUnits ||
            dot.y + dot.h > prnview::kPageHeightUnits) {
          std::abort();
        }
      }
    }
    if (!pages.empty()) prnview::rasterize(pages.back(), 30);
  }
  return 0;
}
