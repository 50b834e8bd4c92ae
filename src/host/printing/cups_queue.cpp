// The CUPS job (see cups_queue.h): create the job, send the PDF as its one document, and check the answer.
#include "host/printing/cups_queue.h"

#include <cups/cups.h>

namespace host {
namespace {

// CUPS's last error, with the server asked, so that a server that is not there is told as such.
std::string last_error() { return std::string(cupsLastErrorString()) + " (CUPS server " + cupsServer() + ")"; }

}  // namespace

CupsJob print_on_cups(const std::string& queue, const std::string& title, const std::vector<uint8_t>& pdf) {
  CupsJob job;
  job.queue = queue;
  if (job.queue.empty()) {
    cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, nullptr, nullptr);
    if (dest == nullptr) {
      job.error = "CUPS has no default printer: " + last_error();
      return job;
    }
    job.queue = dest->name;
    cupsFreeDests(1, dest);
  }
  const int id = cupsCreateJob(CUPS_HTTP_DEFAULT, job.queue.c_str(), title.c_str(), 0, nullptr);
  if (id == 0) {
    job.error = last_error();
    return job;
  }
  if (cupsStartDocument(CUPS_HTTP_DEFAULT, job.queue.c_str(), id, title.c_str(), CUPS_FORMAT_PDF, 1) !=
          HTTP_STATUS_CONTINUE ||
      cupsWriteRequestData(CUPS_HTTP_DEFAULT, reinterpret_cast<const char*>(pdf.data()), pdf.size()) !=
          HTTP_STATUS_CONTINUE) {
    job.error = last_error();
    cupsFinishDocument(CUPS_HTTP_DEFAULT, job.queue.c_str());
    cupsCancelJob2(CUPS_HTTP_DEFAULT, job.queue.c_str(), id, 0);
    return job;
  }
  if (cupsFinishDocument(CUPS_HTTP_DEFAULT, job.queue.c_str()) > IPP_STATUS_OK_CONFLICTING) {
    job.error = last_error();
    return job;
  }
  job.id = id;
  return job;
}

}  // namespace host
