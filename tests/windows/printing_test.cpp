// The print service as direct printing reaches it on Windows: the print spooler.

#include "core/printing/module/print_service.h"
#include "tests/windows/check.h"
#include "tests/windows/wine_support.h"

#include <winspool.h>

using namespace kivo;
using namespace kivo::wintest;

KIVO_WIN_CASE(printSpoolerAnswersAndTakesNoPdfDocument) {
  // This prefix's spooler runs and lists no printer: printers can be asked for, and there are none,
  // which direct printing turns into "No connected printer was available for direct printing.".
  CHECK(print_service::answers());
  DWORD needed = 0;
  DWORD returned = 0;
  EnumPrintersW(PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS, nullptr, 4, nullptr, 0, &needed, &returned);
  CHECK_EQ(returned, 0UL);
  // A PDF document is refused for any queue, one that does not exist included: the jobs go through
  // drawn pages instead.
  const std::string pdf = "%PDF-1.4\n%receipt\n";
  for (const char* queue : {"No Such Printer", ""}) {
    Row row(queue);
    CHECK(!print_service::sendPdfDocument(pdf.data(), pdf.size(), "Receipt 1001", queue));
  }
  HANDLE printer = nullptr;
  CHECK(!OpenPrinterW(const_cast<LPWSTR>(L"No Such Printer"), &printer, nullptr));
  wineCannot("a spooler with printers, and one that is stopped: Wine's printers are CUPS's (none here), and its "
             "list needs no spooler service");
}
