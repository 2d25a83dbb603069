/*
 * Checks the captain's finance page against scripted service replies: its figures, the invoice and
 * payout lists, and the sheets for details, payment and payout. A test first registers the
 * replies, then shows the page and waits for its load, since the page asks for its data as soon as
 * it opens. From there it acts through named widgets and checks both the texts on screen and the
 * requests the service recorded. Receipt images come from a scripted picker that holds each pick
 * until its gate is opened, which lets a test decide when a pick ends.
 */
#include "features/dashboard/presentation/captain/captain_test_support.h"
#include "features/dashboard/presentation/screens/captain/captain_finance_screen.h"
#include "features/dashboard/presentation/screens/captain/captain_widgets.h"
#include "core/theme/kivo_style.h"
#include "core/theme/kivo_theme.h"
#include "support/scripted_image_picker.h"
#include "support/temp_home.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QToolButton>

namespace kivo {
namespace {

using namespace std::chrono_literals;
using test::FakeResponse;

// The list paths serve both to script replies and to count requests. The paths of a single invoice
// are built by appending to the first, and requests to those are counted apart from requests for
// the list.
const QString kInvoices = QStringLiteral("/api/captain/rides/invoices");
const QString kPayouts = QStringLiteral("/api/captain/rides/payouts");

// Any visible widget of that name, also inside the sheets.
template <typename T = QWidget>
T* anywhere(const QString& name) {
  // Looks through all windows, as the sheets need not be children of the test window. Hidden
  // widgets are passed over, so a null result also serves as the check that a sheet has closed.
  for (QWidget* widget : QApplication::allWidgets()) {
    if (widget->objectName() == name && widget->isVisible()) {
      if (auto* typed = qobject_cast<T*>(widget)) return typed;
    }
  }
  return nullptr;
}

// Tries a label first and then a button. A missing widget gives an empty string just as a blank
// one does, so tests that care about absence compare anywhere() with null instead.
QString textOf(const QString& name) {
  if (auto* label = anywhere<QLabel>(name)) return label->text();
  if (auto* button = anywhere<QPushButton>(name)) return button->text();
  return QString();
}

// Fixture for the finance page. Tests call serve() and then open(); those needing other replies
// register them after serve() and before the request that should meet them.
class CaptainFinance : public test::CaptainScreenTest {
protected:
  CaptainFinance() { ImagePicker::setCurrent(&m_picker); }
  ~CaptainFinance() override {
    // Order matters here: the gate releases a pick still waiting, the events let it finish while
    // m_picker exists, and only then is the shared pointer cleared. The members are destroyed
    // after this body has run.
    m_picker.gate.open();
    QCoreApplication::processEvents();
    ImagePicker::setCurrent(nullptr);
  }
  // Registers one standing reply for each of the three reads the page makes. The same reply
  // answers every reload, so a payment or payout sent in a test does not change the lists unless
  // the test scripts that itself.
  void serve(Json invoices, Json payouts, Json dashboard = test::approvedDashboard()) {
    m_service.on("GET", kInvoices, FakeResponse::json(200, std::move(invoices)));
    m_service.on("GET", kPayouts, FakeResponse::json(200, std::move(payouts)));
    m_service.on("GET", test::kCaptainDashboard, FakeResponse::json(200, std::move(dashboard)));
  }
  void open() {
    // The fallback leaves the first account empty and gives the second a number, so the payment
    // sheet can be checked for both a missing and a configured value.
    m_screen = new CaptainFinanceScreen(deps(), CaptainCollectionFallback{QString(), QStringLiteral("01000000000")});
    showScreen(m_screen);
    QTRY_VERIFY(!m_screen->loading());
  }
  // Every figure card names its value label alike, so the search starts inside the given card. A
  // "fullText" property wins over the label's text, which keeps the comparison on the whole value
  // whatever the label displays.
  QString kpi(const char* card) const {
    QWidget* found = shown(QString::fromLatin1(card));
    auto* value = found ? found->findChild<QLabel*>(QStringLiteral("captainKpiValue")) : nullptr;
    if (!value) return QString();
    const QVariant full = value->property("fullText");
    return full.isValid() ? full.toString() : value->text();
  }
  // The invoice cards on screen: code, badge, commission and whether it has a Pay button.
  QStringList cards() const {
    // Gives one line for each visible card, such as "#3|Pending|80 EGP|pay", so that a single
    // comparison covers content, order and number of cards.
    QStringList rows;
    for (QWidget* card : m_window->findChildren<QWidget*>(QStringLiteral("captainInvoiceCard"))) {
      if (!card->isVisible()) continue;
      const auto text = [card](const char* name) {
        auto* label = card->findChild<QLabel*>(QString::fromLatin1(name));
        if (!label) return QString();
        const QVariant full = label->property("fullText");
        return full.isValid() ? full.toString() : label->text();
      };
      auto* pay = card->findChild<QPushButton*>(QStringLiteral("captainInvoicePay"));
      // All four values go into one arg() call, which fills the places in a single pass; a percent
      // sign inside a value is not taken for another place.
      rows << QStringLiteral("%1|%2|%3|%4").arg(text("captainInvoiceCode"), text("captainInvoiceBadge"), text("captainInvoiceCommission"),
                                                pay ? QStringLiteral("pay") : QStringLiteral("-"));
    }
    return rows;
  }
  // Buttons are clicked directly and other widgets get a mouse click. The assertion leaves only
  // this helper, not the test that called it. Events are processed once afterwards, which is no
  // wait for a reply: results that depend on the service still need QTRY.
  void click(const QString& name) {
    QWidget* target = anywhere(name);
    ASSERT_NE(target, nullptr) << name.toStdString();
    if (auto* button = qobject_cast<QAbstractButton*>(target)) {
      button->click();
    } else {
      QTest::mouseClick(target, Qt::LeftButton);
    }
    QCoreApplication::processEvents();
  }

  test::ScriptedImagePicker m_picker;
  // Null until open() or the test itself creates the page.
  CaptainFinanceScreen* m_screen = nullptr;
};

TEST_F(CaptainFinance, WithoutSummaryTheDashboardGivesTheFiguresAndRejectedInvoicesAreOnlyUnderAll) {
  // The three invoices differ in what they lack. The first has a code and commission_due, the
  // second only total_commission_due, and the third nothing but its id, which must still give a
  // readable card.
  const Json invoices{{"invoices", Json::array({Json{{"id", 1}, {"invoice_code", "INV-R"}, {"status", "rejected"}, {"commission_due", 30}},
                                                Json{{"id", 3}, {"status", "pending"}, {"total_commission_due", 80}},
                                                Json{{"id", 4}}})}};
  Json dashboard = test::approvedDashboard();
  dashboard["total_commission_due"] = 40;
  dashboard["total_earnings"] = 900;
  dashboard["wallet_balance"] = 12.5;
  serve(invoices, Json{{"payouts", Json::array()}, {"pending_payouts_sum", 0}}, dashboard);
  open();
  EXPECT_EQ(kpi("captainFinanceFares"), "0 EGP");
  // The dashboard's 40 is used, not the 30 + 80 = 110 that the invoices would add up to.
  EXPECT_EQ(kpi("captainFinanceCommission"), "40 EGP");
  EXPECT_EQ(kpi("captainFinanceNet"), "900 EGP");
  // Whole amounts are shown without decimals and others with two, so 12.5 reads 12.50.
  EXPECT_EQ(kpi("captainFinanceBalance"), "12.50 EGP");
  // An invoice without a code is named by its id, and one without a status carries the Pending
  // badge with 0 EGP.
  EXPECT_EQ(cards(), (QStringList{"INV-R|Rejected|30 EGP|pay", "#3|Pending|80 EGP|pay", "#4|Pending|0 EGP|pay"}));
  EXPECT_EQ(textOf("captainInvoiceFilter_all"), "All (3)");
  // The filter counts by the status sent, so only invoice 3 is in it. Invoice 4 wears the badge
  // but has no status, and is found under All like the rejected one.
  EXPECT_EQ(textOf("captainInvoiceFilter_pending"), "Pending (1)");
  EXPECT_EQ(textOf("captainInvoiceFilter_pending_review"), "Review (0)");
  EXPECT_EQ(textOf("captainFinanceInvoicesTabBadge"), "3");
  // An empty list has no badge at all rather than a zero.
  EXPECT_EQ(anywhere("captainFinancePayoutsTabBadge"), nullptr);
  click("captainInvoiceFilter_pending");
  QTRY_COMPARE(cards(), (QStringList{"#3|Pending|80 EGP|pay"}));
  click("captainInvoiceFilter_paid");
  QTRY_VERIFY(shown("captainFinanceNoInvoices") != nullptr);
  // The count covers all invoices and does not follow the filter, which shows none here.
  EXPECT_EQ(label("captainFinanceInvoiceCount"), "3 invoices");
}

// Each tab's count stands inside its own tab, at its end beside the label, as tall as its figure,
// in both reading directions: never between two tabs nor past the switch's edge.
TEST_F(CaptainFinance, EachTabsCountStandsInsideItsTabAtItsEnd) {
  // The real theme is applied first because the checks below measure sizes, which depend on its
  // fonts and style.
  applyApplicationTheme(KivoTheme::light(QLocale(QLocale::English)));
  const Json invoices{{"invoices", Json::array({Json{{"id", 3}, {"status", "pending"}}, Json{{"id", 4}}})}};
  // Each list needs at least one entry, or its tab would have no badge to measure.
  serve(invoices, Json{{"payouts", Json::array({Json{{"id", 9}, {"amount", 50}, {"status", "pending"}}})}, {"pending_payouts_sum", 50}});
  for (const bool arabic : {false, true}) {
    SCOPED_TRACE(arabic ? "Arabic" : "English");
    const QLocale locale = arabic ? QLocale(QLocale::Arabic, QLocale::Egypt) : QLocale(QLocale::English);
    m_screen = new CaptainFinanceScreen(deps(), CaptainCollectionFallback{QString(), QStringLiteral("01000000000")});
    // Language and direction are set before the page is shown, so the first layout is already the
    // one to be measured.
    m_screen->setLocale(locale);
    m_screen->setLayoutDirection(locale.textDirection());
    showScreen(m_screen);
    QTRY_VERIFY(!m_screen->loading());
    // Lets pending layout work finish, since the positions are read straight after.
    QApplication::processEvents();
    QWidget* bar = shown("captainFinanceTabs");
    ASSERT_NE(bar, nullptr);
    for (const char* name : {"captainFinanceInvoicesTab", "captainFinancePayoutsTab"}) {
      SCOPED_TRACE(name);
      auto* tab = shown<QPushButton>(QString::fromLatin1(name));
      QWidget* badge = shown(QString::fromLatin1(name) + QStringLiteral("Badge"));
      ASSERT_NE(tab, nullptr);
      ASSERT_NE(badge, nullptr);
      // Both rectangles are mapped to the switch, their common ancestor, so they can be compared
      // directly.
      const QRect tabArea(tab->mapTo(bar, QPoint(0, 0)), tab->size());
      const QRect badgeArea(badge->mapTo(bar, QPoint(0, 0)), badge->size());
      EXPECT_TRUE(tabArea.contains(badgeArea)) << "the count is outside its tab";
      EXPECT_TRUE(bar->rect().contains(badgeArea)) << "the count is past the switch's edge";
      EXPECT_EQ(badge->height(), badge->sizeHint().height()) << "the count is stretched";
      // The label and its icon stand in the tab's middle; the count keeps clear of them, at the end.
      const int content = tab->fontMetrics().horizontalAdvance(tab->text()) + tab->iconSize().width() + 4;
      // Rebuilds the area the centred label and icon take up: with a content of 100 and the tab's
      // centre at 150, it starts at 100.
      const QRect middle(tabArea.center().x() - content / 2, tabArea.top(), content, tabArea.height());
      EXPECT_FALSE(middle.intersects(badgeArea)) << "the count covers the label";
      // The end is on the right in English and on the left in Arabic, so the comparison must come
      // out true for the first and false for the second.
      EXPECT_EQ(badgeArea.center().x() > tabArea.center().x(), !arabic) << "the count is not at the tab's end";
    }
    // The next round uses the same object names, so this page has to go before they are searched
    // for again.
    delete m_screen;
    m_screen = nullptr;
  }
}

TEST_F(CaptainFinance, AnInvoiceWithOnlyTheTotalCommissionShowsItsAmountWherePaidAndIsPaidWithItsReceipt) {
  // The same invoice answers the list and the details request. Its amount is only in
  // total_commission_due, so the card, the details and the payment sheet must each find it there.
  const Json invoice{{"id", 3}, {"invoice_code", "INV-80"}, {"status", "pending"}, {"total_commission_due", 80}};
  serve(Json{{"invoices", Json::array({invoice})}}, Json{{"payouts", Json::array()}});
  m_service.on("GET", kInvoices + QStringLiteral("/3"), FakeResponse::json(200, Json{{"invoice", invoice}}));
  m_service.on("POST", kInvoices + QStringLiteral("/3/pay"), FakeResponse::json(200, Json{{"message", "ok"}}));
  open();
  EXPECT_EQ(cards(), (QStringList{"INV-80|Pending|80 EGP|pay"}));

  click("captainInvoiceDetails");
  QTRY_VERIFY(anywhere("captainDetailsDue") != nullptr);
  EXPECT_EQ(textOf("captainDetailsDue"), "80 EGP");
  EXPECT_EQ(textOf("captainDetailsStatus"), "Pending");
  EXPECT_EQ(textOf("captainDetailsTrips"), "0 trips");
  EXPECT_NE(anywhere("captainDetailsNoTrips"), nullptr);
  // Opening the details asks once for that single invoice, besides the list.
  EXPECT_EQ(requests("GET", kInvoices + QStringLiteral("/3")), 1);

  click("captainDetailsPay");
  QTRY_VERIFY(anywhere("captainPaymentAmount") != nullptr);
  EXPECT_EQ(textOf("captainPaymentAmount"), "80 EGP");
  // No collection settings: the configured wallet number, and "—" where none is configured.
  EXPECT_EQ(textOf("captainPaymentInstapay"), "—");
  EXPECT_EQ(textOf("captainPaymentWallet"), "01000000000");

  QTemporaryDir folder;
  const QString first = folder.filePath(QStringLiteral("first.jpg"));
  const QString second = folder.filePath(QStringLiteral("second.jpg"));
  for (const QString& path : {first, second}) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The two files differ in content, so the bytes sent prove which pick was used.
    file.write(path == first ? "FIRST" : "SECOND");
  }
  EXPECT_EQ(textOf("captainPaymentAttach"), "Attach Receipt Image");
  m_picker.next = PickedImage{first, QStringLiteral("first.jpg")};
  click("captainPaymentAttach");
  m_picker.gate.open();
  QTRY_COMPARE(textOf("captainPaymentAttach"), QStringLiteral("Receipt Selected ✅"));
  // A later pick replaces it; a cancelled one keeps it.
  m_picker.next = PickedImage{second, QStringLiteral("second.jpg")};
  click("captainPaymentAttach");
  m_picker.gate.open();
  // The button already reads "Receipt Selected ✅" from the first pick, so its text cannot tell
  // when the second has ended. The gate's waiting count can.
  QTRY_COMPARE(m_picker.gate.waiting(), 0);
  // An empty result stands for a cancelled pick.
  m_picker.next.reset();
  click("captainPaymentAttach");
  // Proves the third pick was really asked for; otherwise the unchanged text below would show
  // nothing.
  EXPECT_EQ(m_picker.picks, 3);
  m_picker.gate.open();
  QTRY_COMPARE(m_picker.gate.waiting(), 0);
  EXPECT_EQ(textOf("captainPaymentAttach"), QStringLiteral("Receipt Selected ✅"));

  anywhere<QLineEdit>(QStringLiteral("captainPaymentReference"))->setText(QStringLiteral("  IPN-1  "));
  click("captainPaymentSubmit");
  QTRY_COMPARE(requests("POST", kInvoices + QStringLiteral("/3/pay")), 1);
  const test::RecordedRequest sent = m_service.requestsTo("POST", kInvoices + QStringLiteral("/3/pay")).first();
  QStringList parts;
  for (const test::MultipartPart& part : sent.parts) {
    // A plain field becomes name=value and a file name=filename:content, which makes the whole
    // form comparable as a list.
    parts << QString::fromLatin1(part.name + "=" + (part.filename.isEmpty() ? part.body : part.filename + ":" + part.body));
  }
  // The reference loses its surrounding spaces, the method is the one preselected, and the receipt
  // is the second file, untouched by the cancelled pick.
  EXPECT_EQ(parts, (QStringList{"payment_method=instapay", "payment_reference=IPN-1", "receipt=second.jpg:SECOND"}));
  QTRY_COMPARE(snack(), QStringLiteral("تم إرسال إشعار السداد للإدارة بنجاح!"));
  // The second read is the reload that follows a successful payment.
  QTRY_COMPARE(requests("GET", kInvoices), 2);
  QTRY_VERIFY(anywhere("captainPaymentSheet") == nullptr);
}

TEST_F(CaptainFinance, AFailedPaymentKeepsTheSheetAndItsInputs) {
  const Json invoice{{"id", 5}, {"status", "rejected"}, {"amount", 10}};
  serve(Json{{"invoices", Json::array({invoice})}}, Json{{"payouts", Json::array()}});
  m_service.on("POST", kInvoices + QStringLiteral("/5/pay"), FakeResponse::json(500, Json{{"message", "Server down"}}));
  open();
  click("captainInvoicePay");
  QTRY_VERIFY(anywhere<QLineEdit>(QStringLiteral("captainPaymentReference")) != nullptr);
  anywhere<QLineEdit>(QStringLiteral("captainPaymentReference"))->setText(QStringLiteral("R-9"));
  click("captainPaymentSubmit");
  QTRY_COMPARE(requests("POST", kInvoices + QStringLiteral("/5/pay")), 1);
  // The button being enabled again marks the end of the failed attempt. Its existence is tested
  // first, as the second half dereferences it.
  QTRY_VERIFY(anywhere<QPushButton>(QStringLiteral("captainPaymentSubmit")) &&
              anywhere<QPushButton>(QStringLiteral("captainPaymentSubmit"))->isEnabled());
  EXPECT_EQ(anywhere<QLineEdit>(QStringLiteral("captainPaymentReference"))->text(), "R-9");
  // A failure does not reload the list, so only the opening read is counted.
  EXPECT_EQ(requests("GET", kInvoices), 1);
}

TEST_F(CaptainFinance, PayCommissionWithoutAPendingInvoiceSendsNothing) {
  // The total owed comes from the summary while the only invoice is rejected, so there is an
  // amount to show but no pending invoice to pay.
  serve(Json{{"summary", {{"total_commission_due", 55.5}}}, {"invoices", Json::array({Json{{"id", 1}, {"status", "rejected"}}})}},
        Json{{"payouts", Json::array()}});
  open();
  click("captainFinancePayCommission");
  QTRY_VERIFY(anywhere("captainPaymentAmount") != nullptr);
  EXPECT_EQ(textOf("captainPaymentAmount"), "55.50 EGP");
  click("captainPaymentSubmit");
  QCoreApplication::processEvents();
  EXPECT_TRUE(anywhere<QPushButton>(QStringLiteral("captainPaymentSubmit"))->isEnabled());
  // The rejected invoice must not be paid in place of a pending one.
  EXPECT_EQ(int(m_service.requestsTo("POST", QStringLiteral("/api/captain/rides/invoices/1/pay")).size()), 0);
}

TEST_F(CaptainFinance, TheNewestLoadWinsAndAFailedRefreshKeepsTheData) {
  serve(Json{{"invoices", Json::array({Json{{"id", 1}, {"invoice_code", "A"}}})}}, Json{{"payouts", Json::array()}});
  // Replaces the standing payouts reply with failure, success, failure, while invoices and
  // dashboard keep succeeding. One failed read out of the three is enough to fail a load.
  m_service.onSequence("GET", kPayouts, {FakeResponse::json(500, Json{{"message", "down"}}), FakeResponse::json(200, Json{{"payouts", Json::array()}}),
                                          FakeResponse::json(500, Json{{"message", "down"}})});
  m_screen = new CaptainFinanceScreen(deps());
  showScreen(m_screen);
  QTRY_VERIFY(!m_screen->loading());
  // The first load failed: its text alone.
  ASSERT_TRUE(m_screen->error().has_value());
  EXPECT_FALSE(label("captainFinanceError").isEmpty());
  // With no earlier data to fall back on, the error stands alone.
  EXPECT_EQ(shown("captainFinanceContent"), nullptr);
  click("captainFinanceRefresh");
  QTRY_VERIFY(shown("captainFinanceContent") != nullptr);
  EXPECT_FALSE(m_screen->error().has_value());
  click("captainFinanceRefresh");
  QTRY_VERIFY(!m_screen->loading());
  EXPECT_TRUE(m_screen->error().has_value());
  // The third load fails as the first did, but now the data of the second is kept and stays on
  // screen beside the error.
  EXPECT_NE(shown("captainFinanceContent"), nullptr);
  EXPECT_EQ(cards().size(), 1);
}

TEST_F(CaptainFinance, TheFullBalanceIsSentAsItIsAndRefusalsAreExplained) {
  serve(Json{{"invoices", Json::array()}},
        Json{{"payouts", {{"data", Json::array({Json{{"amount", 20}, {"status", "pending"}}, Json{{"amount", 50}, {"status", "paid"}, {"admin_notes", "Done"}}})}}},
             {"credit_available", 120.46},
             {"pending_payouts_sum", 20}});
  // Three answers for three sent requests. The submit stopped by the page's own check uses none of
  // them.
  m_service.onSequence("POST", kPayouts, {FakeResponse(422), FakeResponse(403), FakeResponse::json(201, Json{{"message", "ok"}})});
  open();
  click("captainFinanceRequestPayout");
  QTRY_VERIFY(anywhere("captainPayoutQuickFull") != nullptr);
  EXPECT_EQ(textOf("captainPayoutQuickFull"), "Full (120.46)");
  EXPECT_NE(anywhere("captainPayoutQuick_100"), nullptr);
  // A quick amount is offered only up to the balance: 100 fits into 120.46 and 200 does not.
  EXPECT_EQ(anywhere("captainPayoutQuick_200"), nullptr);
  EXPECT_EQ(textOf("captainPayoutPending"), "20 EGP");
  click("captainPayoutQuickFull");
  // The balance keeps its fraction; rounding up would ask for more than there is.
  EXPECT_EQ(anywhere<QLineEdit>(QStringLiteral("captainPayoutAmountField"))->text(), "120.46");
  // The checks come first, one message at a time.
  click("captainPayoutSubmit");
  EXPECT_EQ(textOf("captainPayoutError"), "Please enter destination account details");
  click("captainPayoutMethod_vodafone_cash");
  EXPECT_EQ(textOf("captainPayoutDestinationLabel"), "Mobile Wallet Number");
  anywhere<QLineEdit>(QStringLiteral("captainPayoutDestinationField"))->setText(QStringLiteral(" 01012345678 "));
  anywhere<QLineEdit>(QStringLiteral("captainPayoutNotesField"))->setText(QStringLiteral("   "));
  click("captainPayoutSubmit");
  // The 422 has no text of its own, so the page supplies the explanation. The sheet stays open
  // with its inputs, which is why the next submits need no typing.
  QTRY_COMPARE(textOf("captainPayoutError"), QStringLiteral("Requested amount is not available in your wallet."));
  click("captainPayoutSubmit");
  QTRY_COMPARE(textOf("captainPayoutError"), QStringLiteral("Unauthorized."));
  click("captainPayoutSubmit");
  QTRY_COMPARE(requests("POST", kPayouts), 3);
  const std::optional<Json> body = m_service.requestsTo("POST", kPayouts).last().json();
  ASSERT_TRUE(body.has_value());
  // The destination is sent without its spaces, and notes made only of spaces are left out of the
  // body altogether.
  EXPECT_EQ(*body, (Json{{"amount", 120.46}, {"payout_method", "vodafone_cash"}, {"payout_destination", "01012345678"}}));
  QTRY_COMPARE(snack(), QStringLiteral("تم تقديم طلب سحب الأرباح بنجاح وسيتم التحويل من قبل الإدارة قريباً! ✓"));
  EXPECT_EQ(m_screen->activeTab(), "payouts");
  QTRY_VERIFY(anywhere("captainPayoutSheet") == nullptr);
  QTRY_COMPARE(requests("GET", kPayouts), 2);
  QTRY_VERIFY(!m_screen->loading());
  // The reload gets the same scripted list, so the counts are those of its two payouts and do not
  // include the new request.
  EXPECT_EQ(textOf("captainPayoutFilter_pending"), "Pending (1)");
  EXPECT_EQ(textOf("captainPayoutFilter_paid"), "Paid (1)");
  EXPECT_EQ(textOf("captainPayoutAdminNote"), "Transfer details: Done");
}

}  // namespace
}  // namespace kivo
