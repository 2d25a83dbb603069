// The CUPS scheduler: documents go to a queue as they are.

#include "core/printing/module/print_service.h"

#include <cups/cups.h>

namespace kivo::print_service {

bool answers() {
  http_t* http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, 5000, nullptr);
  if (!http) return false;
  httpClose(http);
  return true;
}

bool sendPdfDocument(const char* pdf, std::size_t size, const std::string& title, const std::string& queue) {
  // No options: the printer prints the finished pages with its own settings.
  const int jobId = cupsCreateJob(CUPS_HTTP_DEFAULT, queue.c_str(), title.c_str(), 0, nullptr);
  if (jobId <= 0) return false;
  if (cupsStartDocument(CUPS_HTTP_DEFAULT, queue.c_str(), jobId, title.c_str(), CUPS_FORMAT_PDF, 1) !=
      HTTP_STATUS_CONTINUE) {
    return false;
  }
  if (cupsWriteRequestData(CUPS_HTTP_DEFAULT, pdf, size) != HTTP_STATUS_CONTINUE) {
    cupsFinishDocument(CUPS_HTTP_DEFAULT, queue.c_str());
    return false;
  }
  return cupsFinishDocument(CUPS_HTTP_DEFAULT, queue.c_str()) == IPP_STATUS_OK;
}

}  // namespace kivo::print_service
