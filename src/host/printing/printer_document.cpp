// The printer's PDF pages (see printer_document.h).
#include "host/printing/printer_document.h"

namespace host {
namespace {

constexpr size_t kPieceBytes = 4096;  // bytes gathered before the reader looks at them

}  // namespace

PrinterDocument::PrinterDocument(printout::PaperSize paper)
    : document_(paper),
      raster_(paper, printout::PictureResolution{true, {}},
              [this](const printout::Bitmap& page) {
                if (!document_.add_page(page) && error_.empty()) error_ = document_.error();
              }),
      reader_(printout::Dialect::kAuto, paper, raster_, warnings_) {
  pending_.reserve(kPieceBytes);
}

void PrinterDocument::feed_pending() {
  reader_.feed(pending_.data(), pending_.size());
  pending_.clear();
  warnings_.str("");  // kept small: what a printer skips is not the user's concern
}

void PrinterDocument::send(uint8_t byte) {
  pending_.push_back(byte);
  if (pending_.size() == kPieceBytes) feed_pending();
}

bool PrinterDocument::finish(std::vector<uint8_t>* pdf) {
  feed_pending();
  reader_.finish();
  if (!error_.empty()) return false;
  if (!document_.save(pdf)) {
    error_ = document_.error();
    return false;
  }
  return true;
}

}  // namespace host
