// The Windows print spooler.

#include "core/printing/module/print_service.h"

#include <windows.h>

#include <winspool.h>

namespace kivo::print_service {

bool answers() {
  // Only the size of the list is asked for: a spooler that runs answers with the size (or with an
  // empty list), a stopped one with an RPC failure.
  DWORD needed = 0;
  DWORD returned = 0;
  if (EnumPrintersW(PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS, nullptr, 4, nullptr, 0, &needed, &returned)) {
    return true;
  }
  return GetLastError() == ERROR_INSUFFICIENT_BUFFER;
}

bool sendPdfDocument(const char*, std::size_t, const std::string&, const std::string&) {
  // Printer drivers take drawn pages, not PDF documents: direct jobs go through the print engine.
  return false;
}

}  // namespace kivo::print_service
