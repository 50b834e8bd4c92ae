// The PDF document (see pdf_document.h). libharu reports errors through a handler; it keeps the first one, and a
// document with an error takes nothing more.
#include "core/printout/pdf/pdf_document.h"

#include <hpdf.h>

#include <cstdio>

namespace printout {
namespace {

constexpr double kPointsPerInch = 72.0;

void keep_error(HPDF_STATUS error, HPDF_STATUS detail, void* data) {
  auto* message = static_cast<std::string*>(data);
  if (!message->empty()) return;
  char text[96];
  std::snprintf(text, sizeof text, "the PDF library failed (error %04X, detail %u)", static_cast<unsigned>(error),
                static_cast<unsigned>(detail));
  *message = text;
}

}  // namespace

struct PdfDocument::Library {
  HPDF_Doc pdf = nullptr;
};

PdfDocument::PdfDocument(PaperSize paper) : paper_(paper), library_(std::make_unique<Library>()) {
  library_->pdf = HPDF_New(keep_error, &error_);
  if (library_->pdf == nullptr) {
    if (error_.empty()) error_ = "the PDF library could not start";
    return;
  }
  HPDF_SetCompressionMode(library_->pdf, HPDF_COMP_ALL);
  HPDF_SetInfoAttr(library_->pdf, HPDF_INFO_CREATOR, "kirnu and velormi printer output");
}

PdfDocument::~PdfDocument() {
  if (library_->pdf != nullptr) HPDF_Free(library_->pdf);
}

bool PdfDocument::failed(const char* what) {
  if (error_.empty()) error_ = std::string("the PDF library ") + what;
  return false;
}

bool PdfDocument::add_page(const Bitmap& picture) {
  if (library_->pdf == nullptr || !error_.empty()) return false;
  HPDF_Doc pdf = library_->pdf;
  const double width_pt = paper_.width_units * kPointsPerInch / kUnitsPerInch;
  const double height_pt = paper_.height_units * kPointsPerInch / kUnitsPerInch;
  HPDF_Page page = HPDF_AddPage(pdf);
  if (page == nullptr) return failed("could not add a page");
  HPDF_Page_SetWidth(page, static_cast<HPDF_REAL>(width_pt));
  HPDF_Page_SetHeight(page, static_cast<HPDF_REAL>(height_pt));
  // The picture covers the paper from its top-left corner; its last pixels may reach past the paper's edges.
  const double image_w_pt = picture.width_px * kPointsPerInch / picture.resolution.x_dpi;
  const double image_h_pt = picture.height_px * kPointsPerInch / picture.resolution.y_dpi;
  // libharu's flag works the other way round from its name here: HPDF_FALSE makes our 1 bits black.
  HPDF_Image image = HPDF_Image_LoadRaw1BitImageFromMem(
      pdf, picture.bits.data(), static_cast<HPDF_UINT>(picture.width_px), static_cast<HPDF_UINT>(picture.height_px),
      static_cast<HPDF_UINT>(picture.row_bytes), HPDF_FALSE, HPDF_TRUE);
  if (image == nullptr) return failed("could not add a page picture");
  // A stencil in the ink's colour rather than a grey picture: viewers draw a stencil's pixels as they are, where
  // some smooth a picture's even at its own size.
  if (HPDF_Dict_RemoveElement(image, "ColorSpace") != HPDF_OK ||
      HPDF_Dict_AddBoolean(image, "ImageMask", HPDF_TRUE) != HPDF_OK)
    return failed("could not make the page picture a stencil");
  HPDF_Page_DrawImage(page, image, 0, static_cast<HPDF_REAL>(height_pt - image_h_pt),
                      static_cast<HPDF_REAL>(image_w_pt), static_cast<HPDF_REAL>(image_h_pt));
  if (!error_.empty()) return false;
  ++pages_;
  return true;
}

bool PdfDocument::save(std::vector<uint8_t>* bytes) {
  if (library_->pdf == nullptr || !error_.empty()) return false;
  HPDF_Doc pdf = library_->pdf;
  if (HPDF_SaveToStream(pdf) != HPDF_OK) return failed("could not write the document");
  bytes->resize(HPDF_GetStreamSize(pdf));
  HPDF_UINT32 size = static_cast<HPDF_UINT32>(bytes->size());
  if (HPDF_ReadFromStream(pdf, bytes->data(), &size) != HPDF_OK && size != bytes->size())
    return failed("could not read the written document");
  bytes->resize(size);
  return error_.empty();
}

}  // namespace printout
