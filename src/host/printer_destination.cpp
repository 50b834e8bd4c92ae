// The printer destination (see printer_destination.h).
#include "host/printer_destination.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "host/host_module.h"
#include "host/printing_module.h"

namespace host {
namespace {

std::string count_of(uint64_t n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

// Writes the whole file anew; "" or the system's reason.
std::string write_whole_file(const std::string& path, const std::vector<uint8_t>& bytes) {
  // An existing file is emptied at once, unlike in the byte channel, which appends.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return std::strerror(errno);
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // The reason is taken before close, which may change errno; a write of 0 bytes sets no
      // errno, so it counts as an I/O error.
      const std::string why = std::strerror(n < 0 ? errno : EIO);
      close(fd);
      return why;
    }
    // A write may take only part of the bytes; the next one goes on from there.
    done += static_cast<size_t>(n);
  }
  // Some file systems report a failed write only at close, so its result counts too.
  return close(fd) == 0 ? "" : std::strerror(errno);
}

}  // namespace

bool names_pdf_file(const std::string& destination) {
  // A command such as "|cat > out.pdf" ends in .pdf but is still a command; the length check keeps
  // the substr below in range.
  if (destination.empty() || destination[0] == '|' || destination.size() < 4) return false;
  std::string end = destination.substr(destination.size() - 4);
  for (char& c : end) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
  return end == ".pdf";
}

PrinterDestination::PrinterDestination(const PrinterSetup& setup) : setup_(setup) {
  // A queue wins over whatever lpt1 names. From here on a null channel_ means the output goes to a
  // document, which is what send and finish test.
  to_document_ = setup_.to_queue || names_pdf_file(setup_.lpt1);
  if (!to_document_) channel_ = std::make_unique<PrinterChannel>(setup_.lpt1);
}

// The report is lost here, so a caller who wants it must call finish() first.
PrinterDestination::~PrinterDestination() { finish(); }

uint8_t PrinterDestination::send(uint8_t byte) {
  if (channel_ != nullptr) return channel_->send(byte);
  if (document_ == nullptr) {
    // The module is looked for afresh at each byte until it loads, as a file that could not be opened is.
    void* module = load_host_module(kPrintingModuleFile, &no_module_);
    void* factory =
        module ? host_module_symbol(module, kPrintingModuleFile, kPrintingModuleFactory, &no_module_) : nullptr;
    // The refused byte is not counted, and no_module_ keeps the reason for finish().
    if (factory == nullptr) return kPrinterFault;
    // An earlier failed try no longer matters once the module is there.
    no_module_.clear();
    printing_ = reinterpret_cast<PrintingModuleFactory>(factory)();
    document_.reset(printing_->new_document(setup_.a4));
  }
  ++document_bytes_;
  // The document gives no answer for a byte, so a page or PDF error shows up only in finish().
  document_->send(byte);
  return kPrinterReady;
}

PrinterReport PrinterDestination::finish() {
  PrinterReport report;
  if (finished_) return report;
  // Set before the work, so that the destructor's call cannot write the file or submit the job a
  // second time.
  finished_ = true;
  if (channel_ != nullptr) {
    report.failure = channel_->finish();
    const uint64_t n = channel_->bytes_taken();
    // A failure is still reported without any bytes taken; with some taken, the report may hold
    // both where they went and why it failed.
    if (n == 0) return report;
    report.where = "printer output: " + count_of(n, "byte", "bytes") +
                   (channel_->is_command() ? " fed to the command \"" + setup_.lpt1.substr(1) + "\""
                                           : " appended to \"" + setup_.lpt1 + "\"");
    return report;
  }
  if (document_ == nullptr) {
    // Without a document, either no byte came, which is no failure, or the module could not be
    // loaded.
    if (!no_module_.empty()) {
      report.failure = std::string(setup_.to_queue ? "nothing could be sent to CUPS: " : "no PDF could be made: ") +
                       no_module_;
    }
    return report;
  }
  if (document_bytes_ == 0) return report;
  std::vector<uint8_t> pdf;
  const bool laid_out = document_->finish(&pdf);
  // Asked after finish(), which feeds the reader its last bytes and may so add pages.
  const int pages = document_->pages();
  const std::string what = "printer output: " + count_of(static_cast<uint64_t>(pages), "page", "pages");
  if (!laid_out) {
    report.failure = "the printer output could not be made into a PDF: " + document_->error();
  } else if (pages == 0) {
    // With no page, nothing is written or submitted, and an existing PDF stays as it was.
    report.where = "printer output: " + count_of(document_bytes_, "byte", "bytes") + " that printed no page";
  } else if (!setup_.to_queue) {
    const std::string why = write_whole_file(setup_.lpt1, pdf);
    if (why.empty()) {
      report.where = what + " written to \"" + setup_.lpt1 + "\"";
    } else {
      report.failure = "the PDF \"" + setup_.lpt1 + "\" could not be written (" + why + ")";
    }
  } else {
    const CupsJob job = printing_->print_on_cups(setup_.queue, setup_.title, pdf);
    // The name is still empty when no queue was named and CUPS had no default to offer.
    const std::string queue = job.queue.empty() ? std::string("default queue") : "queue \"" + job.queue + "\"";
    if (job.id != 0) {
      report.where = what + " sent to the CUPS " + queue + " as job " + std::to_string(job.id);
    } else {
      report.failure = "CUPS did not take the print job for the " + queue + ": " + job.error;
    }
  }
  return report;
}

}  // namespace host
