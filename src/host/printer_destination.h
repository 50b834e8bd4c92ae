// Where the emulated PC's printer output goes, as the host options chose it: a file appended to, "|command", a
// PDF file (a name ending in .pdf) or a CUPS queue. Bytes for a file or a command go on at once through the byte
// channel (printer_channel.h); for a PDF or a queue they are laid out on pages as they come (the printer's own
// page rules), and the document is written at the end, for a queue then handed to CUPS as one job. Pages, PDF and
// CUPS are the printing module's (printing_module.h), loaded at the first byte for a PDF or a queue; a module
// that cannot be loaded is a destination that cannot be opened.
// At the end the destination says where the output went and how much of it, and why it failed if it did.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "host/printer_channel.h"

namespace host {

struct PrinterSetup {
  std::string lpt1 = "lpt1.prn";  // a file, "|command" or FILE.pdf
  bool to_queue = false;          // --printer: a CUPS queue instead of lpt1
  std::string queue;              // the queue's name, "" for the default queue
  bool a4 = false;                // --paper=a4: PDF pages on A4 paper instead of Letter
  std::string title = "printer output";  // the CUPS job's title
};

// The end of a run's printing.
struct PrinterReport {
  std::string where;    // one line: where the output went and how much, "" when nothing was printed
  std::string failure;  // why the destination failed, "" when it did not
};

class PageDocument;
class Printing;

class PrinterDestination {
 public:
  explicit PrinterDestination(const PrinterSetup& setup);
  ~PrinterDestination();
  PrinterDestination(const PrinterDestination&) = delete;
  PrinterDestination& operator=(const PrinterDestination&) = delete;

  // Sends one byte; returns the BIOS printer status byte.
  uint8_t send(uint8_t byte);
  // Closes the destination (writes the document, submits the job). Told once: later calls report nothing.
  PrinterReport finish();

 private:
  PrinterSetup setup_;
  std::unique_ptr<PrinterChannel> channel_;    // a file or a command
  bool to_document_ = false;                // a PDF file or a CUPS queue
  Printing* printing_ = nullptr;            // the printing module's, once loaded
  std::unique_ptr<PageDocument> document_;  // made at the first byte
  std::string no_module_;                   // why the printing module could not be loaded, "" when it was
  uint64_t document_bytes_ = 0;             // bytes laid out on the document
  bool finished_ = false;
};

// True when the destination names a PDF file: its name ends in ".pdf", in any case.
bool names_pdf_file(const std::string& destination);

}  // namespace host
