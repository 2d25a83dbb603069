/*
 * Follows a seller receipt from the choice of printer to the job that arrives in a print queue.
 * The first tests need no printer: they compare printer names and drive the settling delay with a
 * manual clock. The fixture adds a private CUPS scheduler, a fake service for the store profile
 * and the global API source that printing reads. Its tests compare jobs by queue, title and bytes,
 * for direct printing, for a recorded dialog and for the real Qt dialog. Jobs arrive
 * asynchronously, so they are polled for.
 */
#include "features/dashboard/presentation/screens/seller/printing/seller_receipt_printing.h"

#include "core/platform/print_dialog.h"
#include "core/settings/preferences.h"
#include "features/dashboard/data/seller/seller_pdf_printing.h"
#include "features/dashboard/presentation/screens/seller/printing/seller_order_receipt.h"
#include "features/dashboard/presentation/seller/printing/receipt_test_orders.h"
#include "support/fake_service.h"
#include "support/manual_time_source.h"
#include "support/pdf_probe.h"
#include "support/private_cups_scheduler.h"
#include "support/qtry.h"
#include "support/recording_print_dialog.h"
#include "support/run_task.h"
#include "support/system_daemons.h"
#include "support/task_outcome.h"
#include "support/temp_home.h"
#include "support/test_http_client.h"

#include <QApplication>
#include <QPrintDialog>
#include <QWidget>

#include <gtest/gtest.h>

namespace kivo {
namespace {

using test::FakeResponse;
using test::PrivateCupsScheduler;
using test::runTask;

// The id and the display id differ on purpose: the job title expected below is
// "kivo-order-77.pdf", without the "ORD-" of the display id.
SellerOrder printedOrder() {
  SellerOrder order;
  order.id = QStringLiteral("77");
  order.displayId = QStringLiteral("ORD-77");
  SellerOrderItem line;
  line.name = QStringLiteral("Koshary");
  line.qty = 2;
  line.price = 40;
  order.items = {line};
  order.total = 80;
  return order;
}

TEST(SellerPrinterRouteTest, SameRouteAndPrinterChoice) {
  // Two routes are the same when they match after trimming and without regard to case, so " Front
  // " equals "front". Blank names never match, not even each other, because no printer is chosen
  // there.
  const std::vector<std::tuple<QString, QString, bool>> routes{
      {" Front ", "front", true}, {"Front", "Kitchen", false}, {"", "Front", false}, {"", "", false}, {"  ", " ", false}};
  for (const auto& [a, b, same] : routes) EXPECT_EQ(usesSameSellerPrinterRoute(a, b), same) << a.toStdString() << "|" << b.toStdString();

  const QList<ListedPrinter> withDefault{{"Bar", "Bar", false}, {"Front", "Front", true}, {"Kitchen", "Kitchen", false}};
  const QList<ListedPrinter> noDefault{{"Bar", "Bar", false}, {"Kitchen", "Kitchen", false}};
  // Choosing is stricter than comparing routes: the preference is trimmed but its case counts, so
  // "kitchen" misses "Kitchen" and falls back to the default, "Front". When the list marks no
  // default, the first entry, "Bar", is taken.
  const std::vector<std::tuple<QList<ListedPrinter>, QString, QString>> choices{
      {withDefault, " Kitchen ", "Kitchen"}, {withDefault, "kitchen", "Front"}, {withDefault, "Gone", "Front"},
      {withDefault, "", "Front"},           {noDefault, "Gone", "Bar"},        {noDefault, "Kitchen", "Kitchen"}};
  for (const auto& [printers, preferred, chosen] : choices) {
    const std::optional<ListedPrinter> printer = chooseListedPrinter(printers, preferred);
    ASSERT_TRUE(printer) << preferred.toStdString();
    EXPECT_EQ(printer->url, chosen) << preferred.toStdString();
  }
  // An empty list is the one case without a result, so callers have to check the optional before
  // using it.
  EXPECT_FALSE(chooseListedPrinter({}, "Front"));
}

TEST(SellerPrinterRouteTest, SettlingWaits900Milliseconds) {
  test::ManualTimeSource clock;
  const auto outcome = test::startTask(settleSellerPrinterQueue(&clock));
  // The wait has to be registered before the clock moves, or the 899 ms would not be measured from
  // its start. One more millisecond then has to complete it.
  QTRY_COMPARE(clock.pendingTimerCount(), 1);
  clock.advance(std::chrono::milliseconds(899));
  // Gives a continuation that was released too early the chance to run, so the check below can
  // catch it.
  QCoreApplication::processEvents();
  EXPECT_FALSE(outcome->done);
  clock.advance(std::chrono::milliseconds(1));
  QTRY_VERIFY(outcome->done);
}

// Receipts on the queues of a private scheduler: "Front" is the default, "Kitchen" another.
class SellerReceiptPrintingTest : public ::testing::Test {
protected:
  void SetUp() override {
    KIVO_REQUIRE_SYSTEM_PROGRAM(PrivateCupsScheduler::available(), "cupsd");
    test::useBundledReceiptFont();
    ASSERT_TRUE(m_service.start());
    m_http = test::makeTestHttpClient(m_service);
    m_service.on("GET", "/api/seller-profiles/me", FakeResponse::json(200, {{"store_name", "Omar Bakery"}}));
    KivoHttpClient* http = m_http.get();
    // The source is global and hands out a raw pointer to this fixture's client. TearDown clears
    // it before the client is destroyed, so that no later caller receives a dangling pointer.
    setSellerPrintingApiSource([http] { return http; });
  }
  void TearDown() override { setSellerPrintingApiSource({}); }

  // Kept out of SetUp because one test first needs a moment without any scheduler. "Front" is
  // marked as the default queue.
  bool startQueues() {
    return m_cups.start({{"Front", "Front desk", true}, {"Kitchen", "Kitchen printer", false}});
  }

  test::TempHome m_home;
  PrivateCupsScheduler m_cups;
  test::FakeService m_service;
  std::unique_ptr<KivoHttpClient> m_http;
  QWidget m_screen;
};

TEST_F(SellerReceiptPrintingTest, PrintsDirectlyOnThePreferredPrinterByExactAddress) {
  ASSERT_TRUE(startQueues()) << m_cups.errorLog().toStdString();
  test::RecordingPrintDialog dialog;
  // The case without a preference must stay first, since a stored value is still there in the next
  // round. "KITCHEN" goes to the default queue because the match respects case.
  const std::vector<std::pair<std::optional<QString>, QString>> cases{
      {std::nullopt, "Front"}, {" Kitchen ", "Kitchen"}, {"KITCHEN", "Front"}, {"Gone", "Front"}};
  int printed = 0;
  for (const auto& [preference, queue] : cases) {
    if (preference) Preferences::instance().setString(kSellerPreferredPrinterKey, *preference);
    runTask(printSellerOrderReceipt(&m_screen, printedOrder()));
    ++printed;
    // The printing task can finish before the scheduler lists the job. Waiting for the running
    // count also ensures that last() below is the job of this round.
    QTRY_COMPARE_WITH_TIMEOUT(m_cups.jobs().size(), printed, 15000);
    const PrivateCupsScheduler::Job job = m_cups.jobs().last();
    EXPECT_EQ(job.printer, queue) << preference.value_or("none").toStdString();
    EXPECT_EQ(job.title, QStringLiteral("kivo-order-77.pdf"));
  }
  // The first job is the one printed with no preference stored; it has the standard receipt width
  // of 58 mm.
  const test::PdfProbe probe = test::probePdf(m_cups.jobs().first().document);
  EXPECT_NEAR(probe.widthMm(), 58, 0.05);
  EXPECT_TRUE(probe.text.contains(QStringLiteral("Omar Bakery")));
  EXPECT_TRUE(dialog.openings.isEmpty());
}

TEST_F(SellerReceiptPrintingTest, WithoutPrintersTheDialogDecidesAndTheChosenQueueGetsItsBytes) {
  test::RecordingPrintDialog dialog;
  // No scheduler: nothing is listed, so the dialog opens; the user cancels.
  runTask(printSellerOrderReceipt(&m_screen, printedOrder()));
  ASSERT_EQ(dialog.openings.size(), 1);
  EXPECT_EQ(dialog.openings.front().jobName, QStringLiteral("kivo-order-77.pdf"));

  // A user who prints from the dialog: its page is taken only between 48 and 60 mm.
  ASSERT_TRUE(startQueues()) << m_cups.errorLog().toStdString();
  dialog.chosenQueue = QStringLiteral("Kitchen");
  dialog.chosenPage = QPageSize(QSizeF(50, 100), QPageSize::Millimeter);
  runTask(dialog.printWithDialog(&m_screen, QStringLiteral("kivo-order-77.pdf"),
                                 [this](std::optional<QPageSize> page) -> QCoro::Task<QByteArray> {
                                   return buildPrintableSellerOrderPdf(sellerPrintingContextFor(&m_screen), printedOrder(),
                                                                       std::move(page));
                                 }));
  QTRY_COMPARE_WITH_TIMEOUT(m_cups.jobs().size(), 1, 15000);
  EXPECT_EQ(m_cups.jobs().front().printer, QStringLiteral("Kitchen"));
  EXPECT_EQ(m_cups.jobs().front().document, dialog.openings.last().pdf);
  EXPECT_NEAR(test::probePdf(m_cups.jobs().front().document).widthMm(), 50, 0.05);
}

TEST_F(SellerReceiptPrintingTest, SystemDialogOpensWithoutBlockingAndSendsTheSameBytesToTheChosenQueue) {
  ASSERT_TRUE(startQueues()) << m_cups.errorLog().toStdString();
  // The ticket is built once beforehand, so the job can be compared with it byte by byte at the
  // end.
  const QByteArray laidOut = buildCompactSectionTicketPdf(test::ticketInput(1), false);
  const auto layouts = std::make_shared<int>(0);
  const PdfPageLayout layout = [laidOut, layouts](std::optional<QPageSize>) -> QCoro::Task<QByteArray> {
    ++*layouts;
    // The bytes are passed as a parameter because a coroutine copies its parameters into its frame
    // but not its captures. This inner lambda is a temporary, and a capture would be gone if the
    // task resumed after it.
    return [](QByteArray bytes) -> QCoro::Task<QByteArray> { co_return bytes; }(laidOut);
  };
  // Cancelling comes first: it must return false, and by the end neither a layout nor a job may
  // have come from it. Accepting then returns true and adds the single layout and the single job.
  for (const bool print : {false, true}) {
    const auto outcome =
        test::startTask(PrintDialogService::current().printWithDialog(&m_screen, QStringLiteral("kivo-order-77.pdf"), layout));
    QPrintDialog* shown = nullptr;
    // The dialog is searched for among the top-level windows because the service does not hand it
    // out. The visibility check skips a closed dialog from the previous round that may still
    // exist.
    QTRY_VERIFY((shown = [] {
      for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* dialog = qobject_cast<QPrintDialog*>(widget); dialog && dialog->isVisible()) return dialog;
      }
      // The cast gives both return statements the same type, which the deduced return type of the
      // lambda requires.
      return static_cast<QPrintDialog*>(nullptr);
    }()) != nullptr);
    EXPECT_FALSE(outcome->done);  // the event loop runs while it is open
    if (print) {
      shown->accept();
    } else {
      shown->reject();
    }
    QTRY_VERIFY(outcome->done);
    EXPECT_FALSE(outcome->error);
    EXPECT_EQ(outcome->value, std::optional<bool>(print));
  }
  EXPECT_EQ(*layouts, 1);  // laid out only for the print
  QTRY_COMPARE_WITH_TIMEOUT(m_cups.jobs().size(), 1, 15000);
  // The dialog is accepted unchanged, so the job goes to the default queue.
  EXPECT_EQ(m_cups.jobs().front().printer, QStringLiteral("Front"));
  EXPECT_EQ(m_cups.jobs().front().document, laidOut);
}

}  // namespace
}  // namespace kivo
