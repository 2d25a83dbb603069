/*
 * Drives the seller's POS billing screen against a local fake HTTP service and checks the texts it
 * puts up. A test registers JSON answers for the invoice list and the seller profile, opens the
 * screen, waits for its loadFinished signal and then looks widgets up by object name. Answers have
 * to be registered before open() or refresh(), which is when they are fetched. The tests cover the
 * parallel start of both requests, the Arabic texts, and what is shown when one request fails, the
 * list is empty or a lock has no reason.
 */
#include "core/network/kivo_http_client.h"
#include "features/dashboard/presentation/screens/seller/pos/pos_chips.h"
#include "features/dashboard/presentation/screens/seller/money/seller_pos_billing_screen.h"
#include "support/fake_service.h"
#include "support/manual_time_source.h"
#include "support/qtry.h"
#include "support/run_task.h"
#include "support/test_http_client.h"

#include "core/widgets/dashboard_empty_state.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace kivo {
namespace {

using test::FakeResponse;

Json billingProfile(Json pos) { return Json{{"id", 7}, {"store_name", "Corner"}, {"pos", std::move(pos)}}; }

// Commissions are fractions, so 0.025 comes out as 2.50% on the screen. due and paid default to
// JSON null; an empty string is the other way to give no date, and either one leaves the matching
// label out.
Json billingInvoice(const char* month, double gross, double commission, double amount, const char* status,
                    Json due = nullptr, Json paid = nullptr) {
  return Json{{"month", month},   {"gross_sales", gross}, {"sales_count", 12}, {"commission_percent", commission},
              {"invoice_amount", amount}, {"status", status}, {"due_at", due}, {"paid_at", paid}};
}

class SellerPosBilling : public ::testing::Test {
protected:
  SellerPosBilling() {
    EXPECT_TRUE(m_service.start());
    m_http = test::makeTestHttpClient(m_service);
  }
  // The load counter is connected before the screen is shown, so a test can wait for m_loads to
  // reach 1 instead of sleeping.
  void open(bool arabic = false) {
    m_screen = std::make_unique<SellerPosBillingScreen>(SellerPosBillingScreenDeps{m_http.get()});
    if (arabic) m_screen->setLocale(QLocale(QLocale::Arabic, QLocale::Egypt));
    QObject::connect(m_screen.get(), &SellerPosBillingScreen::loadFinished, [this] { ++m_loads; });
    m_screen->resize(1000, 900);
    m_screen->show();
  }
  // Gives the first visible widget of that name, or null. Hidden widgets are skipped, so null
  // means "not on show" even if the widget still exists, which is what the absence checks need.
  template <typename T = QWidget>
  T* shown(const QString& name) const {
    for (T* widget : m_screen->findChildren<T*>(name)) {
      if (widget->isVisible()) return widget;
    }
    return nullptr;
  }
  // Both text helpers expect the widget to be on show; absence is tested through shown() instead.
  QString chip(const char* name) const { return shown<SellerInfoChip>(QString::fromLatin1(name))->text(); }
  QString line(const char* name) const { return shown<QLabel>(QString::fromLatin1(name))->text(); }

  // Destroyed in reverse order: the screen goes first, then the client it points to, then the
  // service.
  test::FakeService m_service;
  std::unique_ptr<KivoHttpClient> m_http;
  std::unique_ptr<SellerPosBillingScreen> m_screen;
  int m_loads = 0;
};

TEST_F(SellerPosBilling, AsksForProfileAndInvoicesAtOnceAndShowsTheFigures) {
  test::ManualTimeSource clock;
  m_service.setTimeSource(&clock);
  // The invoice answer is held for 1000 ms on the manual clock, so it stays open until advance()
  // is called. If the profile were asked for only after the invoices, the second request would not
  // come and waitForRequests(2) would fail.
  m_service.on("GET", "/api/seller/pos/invoices",
               FakeResponse::json(200, Json{{"invoices", Json::array({billingInvoice("2026-11", 1250.5, 0.025, 31.26, "unpaid",
                                                                                      "2026-12-10", ""),
                                                                       billingInvoice("2026-10", 800, 0.1, 80, "paid",
                                                                                      nullptr, "2026-11-03")})}})
                   .withDelay(std::chrono::milliseconds(1000)));
  m_service.on("GET", "/api/seller-profiles/me",
               FakeResponse::json(200, billingProfile(Json{{"can_operate", false}, {"effective_commission_percent", 0.1},
                                                           {"payment_grace_days", 5}, {"requires_paid_invoice", true},
                                                           {"blocked_reason", "Invoice 2026-11 is overdue."}})));
  open();
  // The profile is asked while the invoices are still unanswered.
  ASSERT_TRUE(m_service.waitForRequests(2));
  EXPECT_TRUE(m_screen->loading());
  EXPECT_NE(shown<DashboardEmptyState>("posBillingLoading"), nullptr);
  EXPECT_EQ(m_service.requestsTo("GET", "/api/seller/pos/invoices").front().queryValue("limit"), "24");
  clock.advance(std::chrono::milliseconds(1000));
  QTRY_COMPARE(m_loads, 1);

  EXPECT_EQ(chip("posBillingAccess"), "Access: Locked");
  EXPECT_EQ(chip("posBillingCommission"), "Effective commission: 10.00%");
  EXPECT_EQ(chip("posBillingGraceDays"), "Grace days: 5");
  EXPECT_EQ(chip("posBillingInvoiceRequired"), "Invoice required: Yes");
  EXPECT_EQ(line("posBillingLockReason"), "Invoice 2026-11 is overdue.");
  // The label names repeat from invoice to invoice, so each label is looked up inside its own
  // month's card.
  QWidget* november = shown("posBillingInvoice_2026-11");
  ASSERT_NE(november, nullptr);
  EXPECT_EQ(november->findChild<QLabel*>("posBillingGross")->text(), "Gross sales: 1250.50 EGP");
  EXPECT_EQ(november->findChild<QLabel*>("posBillingInvoiceCommission")->text(), "Commission: 2.50%");
  EXPECT_EQ(november->findChild<QLabel*>("posBillingInvoiceAmount")->text(), "Invoice: 31.26 EGP");
  EXPECT_EQ(november->findChild<QLabel*>("posBillingSalesCount")->text(), "Sales count: 12");
  EXPECT_EQ(november->findChild<QLabel*>("posBillingDue")->text(), "Due: 2026-12-10");
  EXPECT_EQ(november->findChild<QLabel*>("posBillingPaid"), nullptr);  // blank
  QWidget* october = shown("posBillingInvoice_2026-10");
  ASSERT_NE(october, nullptr);
  EXPECT_EQ(october->findChild<QLabel*>("posBillingDue"), nullptr);
  EXPECT_EQ(october->findChild<QLabel*>("posBillingPaid")->text(), "Paid: 2026-11-03");
  // clock is local to this test and m_service outlives it, so the pointer is taken back before
  // clock goes.
  m_service.setTimeSource(nullptr);
}

TEST_F(SellerPosBilling, ArabicKeepsEgpAndOpenStoresShowNoLock) {
  m_service.on("GET", "/api/seller/pos/invoices",
               FakeResponse::json(200, Json{{"invoices", Json::array({billingInvoice("2026-11", 99.5, 0.02, 1.99, "unpaid")})}}));
  // effective_commission_percent and requires_paid_invoice are left out and read as 0.00% and No.
  // blocked_reason is present but must stay hidden, since can_operate is true.
  m_service.on("GET", "/api/seller-profiles/me",
               FakeResponse::json(200, billingProfile(Json{{"can_operate", true}, {"blocked_reason", "ignored"}})));
  open(true);
  QTRY_COMPARE(m_loads, 1);
  EXPECT_EQ(chip("posBillingAccess"), "التشغيل: مفتوح");
  EXPECT_EQ(chip("posBillingCommission"), "العمولة الفعلية: \u20660.00%\u2069");  // kept left to right
  EXPECT_EQ(chip("posBillingInvoiceRequired"), "الدفع مطلوب للتشغيل: لا");
  EXPECT_EQ(shown("posBillingLock"), nullptr);
  EXPECT_EQ(shown<QLabel>("posBillingGross")->text(), "المبيعات: \u206699.50 EGP\u2069");
  EXPECT_EQ(shown<QLabel>("posBillingInvoiceAmount")->text(), "الفاتورة: \u20661.99 EGP\u2069");
}

TEST_F(SellerPosBilling, EitherFailureShowsFailedAndALockWithoutReasonHasTheDefaultSentence) {
  m_service.on("GET", "/api/seller/pos/invoices", FakeResponse::json(200, Json{{"invoices", Json::array()}}));
  m_service.on("GET", "/api/seller-profiles/me", FakeResponse::json(500, Json{{"message", "down"}}));
  open();
  QTRY_COMPARE(m_loads, 1);
  EXPECT_TRUE(m_screen->failed());
  EXPECT_NE(shown<DashboardEmptyState>("posBillingFailed"), nullptr);

  // Only the profile answer changes; the invoices still come back as an empty list. A reason of
  // two spaces counts as none, so the default sentence appears.
  m_service.on("GET", "/api/seller-profiles/me",
               FakeResponse::json(200, billingProfile(Json{{"can_operate", false}, {"blocked_reason", "  "}})));
  test::runTask(m_screen->refresh());
  EXPECT_FALSE(m_screen->failed());
  EXPECT_EQ(line("posBillingLockReason"), "POS is locked until the invoice is settled.");
  EXPECT_NE(shown<DashboardEmptyState>("posBillingEmpty"), nullptr);  // under the status and lock cards
  EXPECT_NE(shown("posBillingStatus"), nullptr);

  // The roles are swapped: the profile still answers 200 and the invoices fail, after a load that
  // had filled the screen.
  m_service.on("GET", "/api/seller/pos/invoices", FakeResponse::json(503, Json{{"message", "busy"}}));
  test::runTask(m_screen->refresh());
  EXPECT_TRUE(m_screen->failed());
  EXPECT_EQ(shown("posBillingStatus"), nullptr);  // nothing older is kept
}

}  // namespace
}  // namespace kivo
