// The printing module's one export (printing_module.h): PDF pages (printer_document.h) and CUPS jobs
// (cups_queue.h) behind the Printing interface.
#include "host/printing/cups_queue.h"
#include "host/printing/printer_document.h"
#include "host/printing_module.h"

namespace host {
namespace {

class ModulePrinting final : public Printing {
 public:
  PageDocument* new_document(bool a4) override { return new PrinterDocument(a4 ? printout::kA4 : printout::kLetter); }
  CupsJob print_on_cups(const std::string& queue, const std::string& title,
                        const std::vector<uint8_t>& pdf) override {
    return host::print_on_cups(queue, title, pdf);
  }
};

}  // namespace
}  // namespace host

extern "C" __attribute__((visibility("default"))) host::Printing* kv_printing() {
  static host::ModulePrinting printing;
  return &printing;
}
