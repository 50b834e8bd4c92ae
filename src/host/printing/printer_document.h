// Printer output laid out as pages while it is printed, for a PDF file or a CUPS queue: the bytes go through the
// page reader (core/printout) as they come, each finished page is drawn at the printer's own resolution (the
// Epson's 120 x 216 grid, the LaserJet's 150 dots per inch) and added to a PDF, and the last page is closed at
// the end. The pages are those prnview draws of the same stream.
#pragma once

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "core/printout/pdf/pdf_document.h"
#include "core/printout/printout.h"
#include "host/printing_module.h"

namespace host {

class PrinterDocument : public PageDocument {
 public:
  explicit PrinterDocument(printout::PaperSize paper);

  void send(uint8_t byte) override;
  // Reads what is left and writes the document into `pdf`; false with error() set when the PDF library failed.
  bool finish(std::vector<uint8_t>* pdf) override;
  int pages() const override { return document_.pages(); }
  const std::string& error() const override { return error_; }

 private:
  void feed_pending();

  printout::PdfDocument document_;
  printout::PageRaster raster_;
  std::ostringstream warnings_;  // what the reader skipped: our own drivers' streams give none
  printout::StreamReader reader_;
  std::vector<uint8_t> pending_;  // bytes gathered for the next piece fed to the reader
  std::string error_;
};

}  // namespace host
