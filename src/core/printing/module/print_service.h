#pragma once

// The system's print service as the printing module reaches it, without Qt: the CUPS scheduler on
// Linux (linux/), the print spooler on Windows (windows/). Texts are UTF-8.

#include <cstddef>
#include <string>

namespace kivo::print_service {

// Whether the service answers, so that printers can be listed at all.
bool answers();

// Hands finished PDF bytes to `queue` as one document under `title`, without options, so that the
// printer prints them with its own settings; true when the queue accepted it. Always false where
// the service takes no PDF documents (the Windows spooler): direct printing draws the pages
// through the print engine there.
bool sendPdfDocument(const char* pdf, std::size_t size, const std::string& title, const std::string& queue);

}  // namespace kivo::print_service
