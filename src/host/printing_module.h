// The printing module's interface: printing.so, linked against libharu and libcups, lays printer output out as
// PDF pages and hands a PDF to a CUPS queue. It exports one extern "C" factory giving its Printing object; the
// printer destination loads it only when output goes to a PDF file or a CUPS queue.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace host {

inline constexpr char kPrintingModuleFile[] = "printing.so";
inline constexpr char kPrintingModuleFactory[] = "kv_printing";

// A CUPS job's outcome.
struct CupsJob {
  std::string queue;  // the queue the job went to (the default queue's name when none was named)
  int id = 0;         // the job's number, 0 when it was not accepted
  std::string error;  // why not, "" when it was
};

// Printer output laid out as pages while it is printed (printing/printer_document.h).
class PageDocument {
 public:
  virtual ~PageDocument() = default;
  virtual void send(uint8_t byte) = 0;
  // Reads what is left and writes the document into `pdf`; false with error() set when the PDF library failed.
  virtual bool finish(std::vector<uint8_t>* pdf) = 0;
  virtual int pages() const = 0;
  virtual const std::string& error() const = 0;
};

// What the module gives: one object for the whole run, owned by the module.
class Printing {
 public:
  // A new document on Letter or A4 paper; the caller owns it.
  virtual PageDocument* new_document(bool a4) = 0;
  // The PDF as one job on the named queue, or on the default queue when the name is empty (cups_queue.h).
  virtual CupsJob print_on_cups(const std::string& queue, const std::string& title,
                                const std::vector<uint8_t>& pdf) = 0;

 protected:
  ~Printing() = default;
};

using PrintingModuleFactory = Printing* (*)();

}  // namespace host

extern "C" host::Printing* kv_printing();
