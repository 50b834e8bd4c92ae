// Printed pages as a PDF document, written with libharu: each page one 1-bit stencil in black (CCITT-compressed)
// that covers the paper from its top-left corner, its pixels those of the page picture, so that a viewer drawing
// the PDF at the picture's resolution gives the picture back pixel for pixel. The paper size is the document's; pages are kept compressed until the end.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/printout/printout.h"

namespace printout {

class PdfDocument {
 public:
  explicit PdfDocument(PaperSize paper);
  ~PdfDocument();
  PdfDocument(const PdfDocument&) = delete;
  PdfDocument& operator=(const PdfDocument&) = delete;

  // Adds a page; false (and error() says why) when the library could not.
  bool add_page(const Bitmap& page);
  // The finished document's bytes; false when the library could not write it.
  bool save(std::vector<uint8_t>* bytes);
  int pages() const { return pages_; }
  const std::string& error() const { return error_; }

  struct Library;  // libharu's document and its error state

 private:
  bool failed(const char* what);  // keeps `what` as the error unless one is kept already; false

  PaperSize paper_;
  std::unique_ptr<Library> library_;
  int pages_ = 0;
  std::string error_;
};

}  // namespace printout
