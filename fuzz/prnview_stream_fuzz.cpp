// prnview reads printer streams captured from anywhere, and the host reads the programs' printer output as it
// comes: any bytes, in each printer language, on either paper, must give pages whose dots lie on the paper,
// the same pages however the stream is split into pieces, and pictures of them, without a crash.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <vector>

#include "core/printout/printout.h"

namespace {

struct Collect : printout::PageSink {
  std::vector<printout::Page> pages{printout::Page{}};
  void page_begin(printout::Resolution) override {}
  void dot(const printout::Dot& d) override { pages.back().dots.push_back(d); }
  void page_end() override { pages.push_back(printout::Page{}); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const size_t piece = 1 + data[0] % 64;  // the first byte chooses how the rest is split
  const printout::PaperSize paper = data[0] & 0x80 ? printout::kA4 : printout::kLetter;
  ++data;
  --size;
  for (printout::Dialect d : {printout::Dialect::kAuto, printout::Dialect::kEpson, printout::Dialect::kPcl}) {
    std::ostringstream warnings;
    const auto pages = printout::read_stream(data, size, d, warnings, paper);
    for (const printout::Page& page : pages) {
      for (const printout::Dot& dot : page.dots) {
        if (dot.x < 0 || dot.y < 0 || int64_t{dot.x} + dot.w > paper.width_units ||
            int64_t{dot.y} + dot.h > paper.height_units) {
          std::abort();
        }
      }
    }
    Collect split;
    std::ostringstream split_warnings;
    printout::StreamReader reader(d, paper, split, split_warnings);
    for (size_t at = 0; at < size; at += piece) reader.feed(data + at, std::min(piece, size - at));
    reader.finish();
    split.pages.pop_back();  // the page that was never begun
    if (split.pages.size() != pages.size() || split_warnings.str() != warnings.str()) std::abort();
    for (size_t i = 0; i < pages.size(); ++i) {
      if (!(split.pages[i].dots == pages[i].dots)) std::abort();
    }
    if (!pages.empty()) printout::rasterize(pages.back(), printout::Resolution{30, 30}, paper);
  }
  return 0;
}
