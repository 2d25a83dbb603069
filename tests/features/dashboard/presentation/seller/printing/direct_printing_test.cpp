/*
 * Prints receipts and section tickets on a private CUPS scheduler and checks the jobs that arrive:
 * their queue, title, order and content. Set-up starts the scheduler and a fake HTTP service, and
 * a test then stores a printer configuration in preferences before it prints. Orders pass through
 * product sections to printers, and the tests also follow what stays behind, namely the archived
 * receipt and the record of each section's last ticket used for reprints. Time is a manual clock,
 * so a pause between tickets ends only when a test advances it.
 */
#include "features/dashboard/data/seller/seller_pdf_printing.h"
#include "features/dashboard/data/seller/pos/seller_pos_local_store.h"
#include "features/dashboard/data/seller/pos/seller_section_printer_config_store.h"
#include "features/dashboard/presentation/screens/seller/printing/cashier_receipt_layouts.h"
#include "features/dashboard/presentation/screens/seller/printing/section_ticket_routing.h"
#include "features/dashboard/presentation/screens/seller/printing/seller_pos_order_printer.h"

#include "core/platform/module_direct_printing.h"
#include "core/settings/preferences.h"
#include "features/dashboard/domain/seller/seller_order.h"
#include "features/dashboard/presentation/seller/printer_setup/printer_setup_test_support.h"
#include "features/dashboard/presentation/seller/printing/receipt_test_orders.h"
#include "support/manual_time_source.h"
#include "support/pdf_probe.h"
#include "support/private_cups_scheduler.h"
#include "support/qtry.h"
#include "support/run_task.h"
#include "support/system_daemons.h"
#include "support/temp_home.h"
#include "support/test_http_client.h"

#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

namespace kivo {
namespace {

using test::FakeResponse;
using test::PrivateCupsScheduler;
using test::runTask;

// Printing on queues of a private scheduler: "Front" is the default, "Kitchen" another queue.
class DirectPrintingTest : public ::testing::Test {
protected:
  // This work is in SetUp and not in a constructor so that ASSERT can be used. After a fatal
  // failure here, GoogleTest does not run the test body.
  void SetUp() override {
    KIVO_REQUIRE_SYSTEM_PROGRAM(PrivateCupsScheduler::available(), "cupsd");
    test::useBundledReceiptFont();
    ASSERT_TRUE(m_cups.start({{"Front", "Front desk", true}, {"Kitchen", "Kitchen printer", false}})) << m_cups.errorLog().toStdString();
    ASSERT_TRUE(m_service.start());
    m_http = test::makeTestHttpClient(m_service);
    // The usual profile answer. Tests that need another configuration or a failing service
    // register their own answer for the same path.
    m_service.on("GET", "/api/seller-profiles/me", FakeResponse::json(200, {{"store_name", "Omar Bakery"}}));
  }

  // Writes the raw JSON under seller 42's key, so it has to run before the print that should see
  // it.
  void storeConfig(const char* text) { Preferences::instance().setString("seller_pos_42.section_printers", text); }

  // Gives "queue title" for each job in the order the scheduler reports them, which lets one
  // comparison check routing, naming and sequence.
  QStringList printedTitles() const {
    QStringList titles;
    for (const auto& job : m_cups.jobs()) titles << job.printer + " " + job.title;
    return titles;
  }

  // The id is "p-" plus the name. An order line takes its section from the product with its
  // productId, so a line with "p-Kofta" goes to whatever section that product is given.
  PosLocalProduct product(const QString& name, const QString& section) {
    PosLocalProduct product;
    product.id = "p-" + name;
    product.name = name;
    product.section = section;
    return product;
  }

  test::TempHome m_home;
  PrivateCupsScheduler m_cups;
  test::FakeService m_service;
  std::unique_ptr<KivoHttpClient> m_http;
  test::ManualTimeSource m_clock;
};

TEST_F(DirectPrintingTest, ListsTheQueuesOfTheScheduler) {
  const QList<ListedPrinter> printers = listSellerSectionPrinters();
  ASSERT_EQ(printers.size(), 2);
  QStringList names;
  for (const ListedPrinter& printer : printers) {
    names << printer.url + "|" + printer.name + (printer.isDefault ? "|default" : "");
  }
  // Sorted so that the test does not depend on the order in which the queues are listed.
  names.sort();
  EXPECT_EQ(names, QStringList({"Front|Front desk|default", "Kitchen|Kitchen printer"}));
}

TEST_F(DirectPrintingTest, ChoosesTheExactAddressElseTheDefaultQueue) {
  const QByteArray pdf = buildCompactSectionTicketPdf(test::ticketInput(1), false);
  // Blanks around an address are ignored, but case counts: " Kitchen " finds its queue, while
  // "kitchen" is unknown. An unknown or empty address goes to the default queue and does not fail.
  const std::vector<std::pair<QString, QString>> cases{
      {"Kitchen", "Kitchen"}, {" Kitchen ", "Kitchen"}, {"kitchen", "Front"}, {"", "Front"}, {"Gone", "Front"}};
  int job = 0;
  for (const auto& [address, queue] : cases) {
    const QString name = QString("job-%1.pdf").arg(++job);
    EXPECT_TRUE(runTask(printSellerPdfBytes(pdf, name, address)));
    const auto jobs = m_cups.jobs();
    // Also the number of jobs expected so far, so an address that printed twice or not at all
    // stops the test before back() is read.
    ASSERT_EQ(jobs.size(), job);
    EXPECT_EQ(jobs.back().printer, queue) << address.toStdString();
    EXPECT_EQ(jobs.back().title, name);
    EXPECT_EQ(jobs.back().document, pdf);  // sent as it is, never laid out again
  }
}

// The dark pixels of a PDF's first page at 100 dpi.
int inkOnFirstPage(const QByteArray& pdf, const QString& png) {
  // A page that cannot be rendered gives -1, which no real page can, so the callers' comparisons
  // fail instead of taking it for a blank page.
  if (!test::renderPdfPage(pdf, png, 100)) return -1;
  const QImage image(png);
  int ink = 0;
  for (int y = 0; y < image.height(); ++y) {
    // A pixel counts as ink when its grey value is in the darker half, below 128, which leaves out
    // the faint edges of smoothed text.
    for (int x = 0; x < image.width(); ++x) ink += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
  }
  return ink;
}

// The form Windows prints with, its pages drawn through the print engine, here on the scheduler.
TEST_F(DirectPrintingTest, ThePrintEngineFormPrintsOneCopyOfEachPageUnderTheJobNameOnTheChosenPrinter) {
  // The override sends every print of this test through the engine, though the jobs still land on
  // the private scheduler where they can be inspected.
  PrintEngineDirectPrinting engine;
  DirectPrinting::setSystemOverride(&engine);
  const QByteArray receipt = buildCompactReceiptPdf(test::phoneReceiptOrder(3), {}, false, "", false);
  const test::PdfProbe sent = test::probePdf(receipt);
  ASSERT_GT(sent.pages, 0);
  const std::vector<std::pair<QString, QString>> cases{{"Kitchen", "Kitchen"}, {"kitchen", "Front"}, {"", "Front"}};
  for (const auto& [address, queue] : cases) {
    const QString name = "kivo-pos-cashier-POS-" + queue + ".pdf";
    EXPECT_TRUE(runTask(printSellerPdfBytes(receipt, name, address)));
    const auto job = m_cups.jobs().back();
    EXPECT_EQ(job.printer, queue) << address.toStdString();
    EXPECT_EQ(job.title, name);
    EXPECT_EQ(job.copies, 1);
    // Every page as it is: the receipt's own size, not the paper's.
    const test::PdfProbe printed = test::probePdf(job.document);
    EXPECT_EQ(printed.pages, sent.pages);
    // The engine writes a new document, so the bytes cannot be compared as in the test above. Page
    // count, size within one point and amount of ink stand in for them.
    EXPECT_NEAR(printed.pageSizePoints.width(), sent.pageSizePoints.width(), 1.0);
    EXPECT_NEAR(printed.pageSizePoints.height(), sent.pageSizePoints.height(), 1.0);
    const int sentInk = inkOnFirstPage(receipt, m_home.path() + "/sent.png");
    const int printedInk = inkOnFirstPage(job.document, m_home.path() + "/printed.png");
    EXPECT_GT(sentInk, 0);
    // The tolerance is a quarter of the original: with 4000 dark pixels, 3000 to 5000 pass. A
    // blank page has none and fails.
    EXPECT_NEAR(printedInk, sentInk, sentInk / 4);  // the same drawing, not a blank or cut page
  }
  EXPECT_EQ(m_cups.jobs().size(), 3);

  // Bytes that are no PDF are refused with the fixed words, and nothing reaches the queue.
  const auto refused = test::startTask(printSellerPdfBytes("not a document", "kivo-cashier-test.pdf", "Front"));
  ASSERT_TRUE(refused->wait(15000));
  const auto* failure = refused->errorAs<DirectPrintingError>();
  ASSERT_NE(failure, nullptr);
  EXPECT_STREQ(failure->what(), "Exception: Direct printer job was not accepted by the selected printer.");
  EXPECT_EQ(m_cups.jobs().size(), 3);
  // The override is taken back while the engine, a local object, still exists.
  DirectPrinting::setSystemOverride(nullptr);
}

TEST_F(DirectPrintingTest, WritesTheArchiveCopyUnderASafeNameBeforePrinting) {
  const QByteArray pdf = buildCompactSectionTicketPdf(test::ticketInput(1), false);
  // Blanks at the ends are dropped and each run of unusable characters or blanks becomes one
  // underscore. The backslash after the dots, the ":/" after C, the two blanks and the question
  // mark each give one, which makes ".._C_evil_name_.pdf". With no separator left, the name cannot
  // lead out of the archive folder.
  runTask(printSellerPdfBytes(pdf, "kivo-pos-cashier-x.pdf", "", " ..\\C:/evil  name?.pdf "));
  QFile archived(printedReceiptArchiveFolder() + "/.._C_evil_name_.pdf");
  ASSERT_TRUE(archived.open(QIODevice::ReadOnly));
  EXPECT_EQ(archived.readAll(), pdf);
  EXPECT_TRUE(printedReceiptArchiveFolder().endsWith("seller_pos/printed_receipts"));
  // An archive name of blanks does not stop the print: this is the second job.
  runTask(printSellerPdfBytes(pdf, "blank-archive.pdf", "", "   "));
  EXPECT_EQ(m_cups.jobs().size(), 2);
  EXPECT_EQ(printedReceiptArchiveName(" a<b>c|d*e \t f "), "a_b_c_d_e_f");
}

TEST_F(DirectPrintingTest, AStoppedSchedulerFailsTheRunAfterTheArchiveCopy) {
  m_cups.stop();
  storeConfig(R"({"sectionPrinters": [{"section": "Grill", "printerUrl": "Kitchen"}]})");
  SellerPosOrderPrinter printer({false, m_http.get(), &m_clock}, "42", "42");
  LocalPosOrder order = test::receiptOrder(1);
  // Ties the line to the Grill product, so the order has a section ticket that could be recorded
  // by mistake.
  order.items[0].productId = "p-Kofta";
  printer.setProducts({product("Kofta", "Grill")});
  const auto outcome = test::startTask(printer.printOrder(order));
  ASSERT_TRUE(outcome->wait(15000));
  ASSERT_TRUE(outcome->error);
  const auto* failure = outcome->errorAs<DirectPrintingError>();
  ASSERT_NE(failure, nullptr);
  EXPECT_STREQ(failure->what(), "Exception: No connected printer was available for direct printing.");
  // The receipt is archived under the order id although nothing was printed, which shows that the
  // copy is written before a printer is looked for.
  EXPECT_TRUE(QFile::exists(printedReceiptArchiveFolder() + "/POS-1741338300000.pdf"));
  // A ticket is recorded only once it has printed, otherwise a reprint would offer one that never
  // came out.
  EXPECT_FALSE(runTask(SellerLastSectionTicketStore::find("Grill", "42")));
}

// A print service that answers but lists no printer: a scheduler without a queue, and a service
// that would take any job it is given. A sale's receipt, its kitchen tickets and an online order's
// tickets each fail with the fixed words, and no job is sent anywhere.
TEST_F(DirectPrintingTest, AServiceThatListsNoPrinterFailsReceiptsAndTicketsAndSendsNothing) {
  m_cups.stop();
  ASSERT_TRUE(m_cups.start({})) << m_cups.errorLog().toStdString();
  storeConfig(R"({"cashierPrinterUrl": "Front", "sectionPrintingEnabled": true,
                  "sectionPrinters": [{"section": "Grill", "printerUrl": "Kitchen"}]})");
  SellerPosOrderPrinter printer({false, m_http.get(), &m_clock}, "42", "42");
  printer.setProducts({product("Kofta", "Grill")});
  LocalPosOrder sale = test::receiptOrder(1);
  sale.items[0].productId = "p-Kofta";
  const SellerOrder online = SellerOrder::fromJson(
      {{"id", "77"}, {"customerName", "Mona"}, {"items", {{{"name", "Kofta"}, {"qty", 2}, {"section", "Grill"}}}}});
  const SellerPrintingContext context{false, m_http.get(), &m_clock};
  // Holds a function and not a ready task, because a task can be awaited only once and the table
  // is run against two services.
  struct Print {
    const char* what;
    std::function<QCoro::Task<void>()> run;
  };
  // The captures of a coroutine lambda live in the lambda object and not in the coroutine, so this
  // array has to outlive the tasks it starts. It does, since it lasts until the end of the test.
  const Print prints[] = {
      {"the sale's receipt and tickets", [&]() -> QCoro::Task<void> {
         auto printing = printer.printOrder(sale);
         co_await std::move(printing);
       }},
      {"the sale's kitchen tickets", [&]() -> QCoro::Task<void> {
         auto printing = printer.printOrderSectionsOnly(sale);
         co_await std::move(printing);
       }},
      {"the online order's kitchen tickets", [&]() -> QCoro::Task<void> {
         auto printing = printSellerOrderSectionTickets(context, online, QStringLiteral("42"));
         co_await std::move(printing);
       }},
  };
  // The count is passed as a function so that it is read again after each print. An ASSERT in here
  // leaves only this lambda, not the whole test.
  const auto eachFails = [&](const std::function<int()>& jobsSent) {
    // Pins down the case under test: listing works and returns nothing. Without these checks, a
    // service that cannot list at all could produce the same message.
    ASSERT_TRUE(DirectPrinting::system().canListPrinters());
    ASSERT_TRUE(DirectPrinting::system().listPrinters().isEmpty());
    for (const Print& print : prints) {
      SCOPED_TRACE(print.what);
      const auto outcome = test::startTask(print.run());
      ASSERT_TRUE(outcome->wait(15000));
      ASSERT_TRUE(outcome->error) << "told as printed";
      const auto* failure = outcome->errorAs<DirectPrintingError>();
      ASSERT_NE(failure, nullptr) << "another failure";
      EXPECT_STREQ(failure->what(), "Exception: No connected printer was available for direct printing.");
      EXPECT_EQ(jobsSent(), 0);
    }
  };
  {
    SCOPED_TRACE("a scheduler without a queue");
    eachFails([&] { return int(m_cups.jobs().size()); });
  }
  {
    SCOPED_TRACE("a service that takes any job");
    // This service records the jobs it is given, so a print that skipped the empty listing and
    // sent its job anyway would show up in the count.
    test::ScriptedDirectPrinting service;
    eachFails([&] { return int(service.jobs.size()); });
  }
  EXPECT_FALSE(runTask(SellerLastSectionTicketStore::find("Grill", "42"))) << "no ticket counts as printed";
}

TEST_F(DirectPrintingTest, ASaleWhoseSectionsShareAPrinterWaitsBetweenTheirTickets) {
  // The Bar address is padded with blanks but names the same queue, so the two tickets must still
  // be seen as sharing a printer.
  storeConfig(R"({"cashierPrinterUrl": "Front",
                  "sectionPrinters": [{"section": "Grill", "printerUrl": "Kitchen"}, {"section": "Bar", "printerUrl": " Kitchen "}]})");
  // The service answers with an empty printer configuration. The tickets below still go to
  // Kitchen, so the empty answer does not displace the stored bindings.
  m_service.on("GET", "/api/seller-profiles/me", FakeResponse::json(200, {{"pos", {{"printer_config", Json::object()}}}}));
  SellerPosOrderPrinter printer({false, m_http.get(), &m_clock}, "42", " 42 ");
  printer.setProducts({product("Kofta", "Grill"), product("Lemonade", "Bar")});
  LocalPosOrder order = test::receiptOrder(0);
  order.items = {test::receiptLine("Kofta", 1, 90), test::receiptLine("Lemonade", 2, 20), test::receiptLine("Kebab", 1, 80)};
  // The kebab line borrows the Kofta product and so lands on Grill. The order gives two tickets:
  // Grill with two lines and Bar with one.
  order.items[2].productId = "p-Kofta";
  const auto outcome = test::startTask(printer.printOrder(order));
  // The receipt on Front and the Grill ticket on Kitchen come out without the clock moving, so a
  // change of printer needs no pause.
  QTRY_COMPARE_WITH_TIMEOUT(m_cups.jobs().size(), 2, 15000);
  // The timer must exist before the clock is advanced, or the 899 ms would pass before the pause
  // had begun.
  QTRY_COMPARE(m_clock.pendingTimerCount(), 1);
  EXPECT_EQ(m_cups.jobs().size(), 2);  // the Bar ticket waits for the pause
  // The pause is 900 ms: after 899 nothing may have moved, and one more releases the Bar ticket.
  // The short real wait gives a ticket released too early time to reach the queue.
  m_clock.advance(std::chrono::milliseconds(899));
  QTest::qWait(50);
  EXPECT_EQ(m_cups.jobs().size(), 2);
  m_clock.advance(std::chrono::milliseconds(1));
  ASSERT_TRUE(outcome->wait(15000));
  ASSERT_FALSE(outcome->error);
  EXPECT_EQ(printedTitles(), QStringList({"Front kivo-pos-cashier-POS-1741338300000.pdf",
                                          "Kitchen kivo-pos-section-POS-1741338300000-Grill.pdf",
                                          "Kitchen kivo-pos-section-POS-1741338300000-Bar.pdf"}));
  const auto jobs = m_cups.jobs();
  const test::PdfProbe grill = test::probePdf(jobs[1].document);
  EXPECT_TRUE(grill.text.contains("Kebab"));
  EXPECT_TRUE(grill.text.contains("Other sections: Bar"));
  EXPECT_TRUE(QFile::exists(printedReceiptArchiveFolder() + "/POS-1741338300000.pdf"));
  // The lookup ignores case and outer blanks, and the record is found under "42" although the
  // printer was built with " 42 ".
  const auto remembered = runTask(SellerLastSectionTicketStore::find(" BAR ", "42"));
  ASSERT_TRUE(remembered);
  EXPECT_EQ(remembered->orderId, "POS-1741338300000");
  EXPECT_EQ(remembered->source, "local");
}

TEST_F(DirectPrintingTest, TwoTicketsForTheDefaultPrinterGetNoPause) {
  storeConfig(R"({"sectionPrintingEnabled": true})");
  // The profile request fails, and the tickets must print all the same.
  m_service.on("GET", "/api/seller-profiles/me", FakeResponse(500));
  SellerPosOrderPrinter printer({true, m_http.get(), &m_clock}, "42", "42");
  printer.setProducts({product("Kofta", "Grill"), product("Lemonade", "Bar")});
  LocalPosOrder order = test::receiptOrder(0);
  order.items = {test::receiptLine("Kofta", 1, 90), test::receiptLine("Lemonade", 2, 20)};
  // The manual clock is never advanced here, so a pause between the tickets would keep this task
  // from finishing. Sections without a printer of their own share the default queue but do not
  // count as sharing a chosen one.
  runTask(printer.printOrderSectionsOnly(order));
  EXPECT_EQ(printedTitles(), QStringList({"Front kivo-pos-section-POS-1741338300000-Grill.pdf",
                                          "Front kivo-pos-section-POS-1741338300000-Bar.pdf"}));
}

TEST_F(DirectPrintingTest, OnlineOrderTicketsAndTheirReprint) {
  // Only Grill has a printer, so the Bar ticket shows the fallback to the default queue within the
  // same order.
  storeConfig(R"({"sectionPrinters": [{"section": "Grill", "printerUrl": "Kitchen"}]})");
  const Json orderJson = {{"id", "77"}, {"customerName", "Mona"}, {"created_at", "2025-03-07T09:05:00Z"},
                          {"items", {{{"name", "Kofta"}, {"qty", 2}, {"section", "Grill"}, {"notes", "no onions"}},
                                     {{"name", "Tea"}, {"qty", 1}, {"section", "Bar"}}}}};
  // A reprint has just the stored order id to go by, so the order is served again here for it to
  // load.
  m_service.on("GET", "/api/seller/orders/77", FakeResponse::json(200, {{"order", orderJson}}));
  const SellerPrintingContext context{false, m_http.get(), &m_clock};
  runTask(printSellerOrderSectionTickets(context, SellerOrder::fromJson(orderJson), "42"));
  EXPECT_EQ(printedTitles(), QStringList({"Kitchen kivo-order-section-77-Grill.pdf", "Front kivo-order-section-77-Bar.pdf"}));
  const test::PdfProbe grill = test::probePdf(m_cups.jobs()[0].document);
  EXPECT_TRUE(grill.text.contains("K#77"));
  EXPECT_TRUE(grill.text.contains("no onions"));
  // The order was created at 09:05 UTC, and 11:05 is that moment in a zone two hours ahead.
  EXPECT_TRUE(grill.text.contains("11:05"));  // local time
  EXPECT_EQ(runTask(SellerLastSectionTicketStore::find("grill", "42"))->source, "remote");

  // Of the two sections in the order only Bar is printed again, which makes three jobs in all,
  // under the same title as the first time.
  EXPECT_TRUE(runTask(reprintLastSectionTicketForSeller(context, " BAR ", "42")));
  EXPECT_EQ(printedTitles().last(), "Front kivo-order-section-77-Bar.pdf");
  EXPECT_EQ(m_cups.jobs().size(), 3);
  // No ticket was ever recorded for this section, so the answer is false and not an error.
  EXPECT_FALSE(runTask(reprintLastSectionTicketForSeller(context, "Bakery", "42")));
}

TEST_F(DirectPrintingTest, ALocalReprintLooksOnlyAtTheOpenOrders) {
  m_service.on("GET", "/api/seller-profiles/me", FakeResponse(500));
  SellerPosLocalStore store = runTask(SellerPosLocalStore::open("42"));
  LocalPosOrder open = test::receiptOrder(0);
  open.items = {test::receiptLine("Kofta", 1, 90, "Spicy")};
  SellerPosSnapshotWrite write;
  write.products = {product("Kofta", "Grill")};
  write.orders = {open};
  runTask(store.writeSnapshot(write));
  runTask(SellerLastSectionTicketStore::remember(open.id, "Grill", "42", "local"));
  // This id is not among the orders in the snapshot, so the Bar reprint below finds a record but
  // no order and returns false without printing.
  runTask(SellerLastSectionTicketStore::remember("POS-gone", "Bar", "42", "local"));
  // Taken after both records are written, so the comparison at the end covers the two reprints
  // alone.
  const QString before = Preferences::instance().getString(SellerLastSectionTicketStore::preferenceKey("42")).value_or("");
  const SellerPrintingContext context{false, m_http.get(), &m_clock};
  EXPECT_TRUE(runTask(reprintLastSectionTicketForSeller(context, "grill", "42")));
  EXPECT_FALSE(runTask(reprintLastSectionTicketForSeller(context, "Bar", "42")));
  // A single job, for Grill. Unlike the online reprint above, a local one carries "-reprint" in
  // its title, and it goes to the default queue as no printer is configured.
  EXPECT_EQ(printedTitles(), QStringList({"Front kivo-pos-section-POS-1741338300000-Grill-reprint.pdf"}));
  EXPECT_TRUE(test::probePdf(m_cups.jobs()[0].document).text.contains("Spicy"));
  // A local reprint remembers nothing.
  EXPECT_EQ(Preferences::instance().getString(SellerLastSectionTicketStore::preferenceKey("42")).value_or(""), before);
}

}  // namespace
}  // namespace kivo
