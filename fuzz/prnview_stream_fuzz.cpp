// prnview reads printer streams captured from anywhere: any bytes, in each printer language, must give pages whose
// dots lie on the page, and pictures of them, without a crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>

#include "core/printout/printout.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  for (printout::Dialect d : {printout::Dialect::kAuto, printout::Dialect::kEpson, printout::Dialect::kPcl}) {
    std::ostringstream warnings;
    const auto pages = printout::read_stream(data, size, d, warnings);
    for (const printout::Page& page : pages) {
      for (const printout::Dot& dot : page.dots) {
        if (dot.x < 0 || dot.y < 0 || dot.x + dot.w > printout::kLetter.width_units ||
            dot.y + dot.h > printout::kLetter.height_units) {
          std::abort();
        }
      }
    }
    if (!pages.empty()) printout::rasterize(pages.back(), printout::Resolution{30, 30});
  }
  return 0;
}
