/*
 * Runs the delivery finance screen and its top-up and settlement dialogs against a scripted HTTP
 * service, clock, image picker and card sheet. The fixture registers default answers; a test
 * replaces the ones it cares about, calls open(), presses buttons by object name and then checks
 * the recorded requests, the snack bar and the widgets. Answers and the card sheet have to be set
 * before the step that uses them. Time for the periodic refresh moves only through m_clock, while
 * the QTRY macros let the event loop deliver what follows.
 */
#include "features/dashboard/presentation/screens/delivery/money/delivery_finance_screen.h"

#include "core/platform/card_payment_sdk.h"
#include "core/platform/image_picker.h"
#include "features/dashboard/data/office_settlement_requests.h"
#include "features/dashboard/presentation/seller/catalogue/catalogue_test_support.h"
#include "support/scripted_card_sheet.h"
#include "support/scripted_image_picker.h"
#include "core/widgets/clamped_text_label.h"
#include "support/painted_text.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QTemporaryDir>

#include <cstdlib>

namespace kivo {
namespace {

using namespace std::chrono_literals;
using test::FakeResponse;

// Without a description the key is left out of the object altogether, as opposed to being sent as
// null or empty.
Json financeMove(int id, const char* type, double amount, const char* status, const char* description = nullptr) {
  Json move{{"id", id}, {"date", "2026-12-15 09:00"}, {"type", type}, {"amount", amount}, {"balance", 100}, {"status", status}};
  if (description) move["description"] = description;
  return move;
}

// The available amount follows the balance. A cash limit left at 0 puts the screen's built-in
// limit of 2000 in force.
Json financeBody(double balance, double minimum = 0, double cash = 0, double limit = 0, Json moves = Json::array()) {
  return Json{{"summary",
               {{"balance", balance}, {"available", balance}, {"min_allowed_balance", minimum}, {"cash_on_hand", cash},
                {"cash_on_hand_limit", limit}}},
              {"transactions", std::move(moves)}};
}


// The office context is what sets this user apart from a plain delivery user. Its "paused" value
// does not stop the settlements from loading in the tests below.
AppUser officeDriver() {
  AppUser user;
  user.id = QStringLiteral("3006");
  user.roles = {QStringLiteral("delivery")};
  user.deliveryOfficeContext = DeliveryOfficeContext{QStringLiteral("driver"), QStringLiteral("paused"), 10.0};
  return user;
}

// The figures agree with each other: 1150 gross less 115 commission is 1035 net. Keep that true
// when changing one of them.
Json settlementRow(int id, const char* date, const char* status) {
  return Json{{"id", id}, {"settlement_date", date}, {"status", status}, {"order_count", 6}, {"gross_collected", 1150},
              {"commission_amount", 115}, {"net_amount", 1035}};
}

// Holds the scripted collaborators and the helpers that drive the screen. Each test gets a fresh
// fixture, so answers replaced in one test do not reach the next.
class DeliveryFinanceScreenTest : public test::CatalogueScreenTest {
protected:
  DeliveryFinanceScreenTest() {
    // The picker is installed for the whole process, so the destructor has to take it out again
    // before m_picker is gone.
    ImagePicker::setCurrent(&m_picker);
    m_service.on("GET", "/api/delivery/finance", FakeResponse::json(200, financeBody(150)));
    m_service.on("POST", "/api/delivery/wallet/topup-request", FakeResponse::json(200, Json{{"message", "ok"}}));
    m_service.on("POST", "/api/delivery/wallet/topup-confirm", FakeResponse::json(200, Json{{"message", "ok"}}));
    m_service.on("GET", "/api/delivery-office/settlements",
                 FakeResponse::json(200, Json{{"settlements", Json::array({settlementRow(651, "2026-12-15", "declared")})}}));
    // Both members are active and may receive a settlement. One id is a number and the other a
    // string, and the declaration test expects the number 3003 to go out as a number.
    m_service.on("GET", "/api/delivery-office/members",
                 FakeResponse::json(200, Json{{"members", Json::array({
                                                              Json{{"user_id", 3003}, {"role", "manager"}, {"status", "active"},
                                                                   {"user", {{"name", "Hany Said"}, {"phone", "0100"}}}},
                                                              Json{{"user_id", "S-9"}, {"role", "supervisor"}, {"status", "active"},
                                                                   {"user", {{"name", "Mai"}, {"phone", "0111"}}}},
                                                          })}}));
    m_service.on("POST", "/api/delivery-office/settlements/submit", FakeResponse::json(200, Json{{"message", "ok"}}));
    // EXPECT is used because a fatal ASSERT cannot return from a constructor. The file is closed
    // and flushed when it goes out of scope here, before a test can pick it.
    EXPECT_TRUE(m_pictures.isValid());
    QFile file(m_pictures.filePath("receipt.png"));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("png-bytes");
  }
  ~DeliveryFinanceScreenTest() override {
    ImagePicker::setCurrent(nullptr);
    // A test may end with a dialog still open. Rejecting it here happens while the scripted picker
    // and sheet exist, since the members of this class are destroyed before the base class. The
    // window is null if open() was not called.
    for (QDialog* dialog : m_window ? m_window->findChildren<QDialog*>() : QList<QDialog*>()) dialog->reject();
  }

  // Call it once per test, after replacing the answers the first load should get, because the wait
  // expects exactly one finance request. Pass false for waitForLoad when that load fails or is
  // held back: the body would not appear and the wait would time out.
  void open(std::optional<AppUser> user = std::nullopt, bool waitForLoad = true) {
    DeliveryFinanceScreenDeps deps;
    deps.screen.http = m_http.get();
    deps.screen.time = &m_clock;
    // The user is captured by value because the screen keeps the callback after this function has
    // returned.
    deps.currentUser = [user] { return user; };
    deps.office = officeSettlementRequests(m_http.get());
    deps.topupDetails = {QStringLiteral("riders@instapay"), QStringLiteral("01112223334")};
    deps.cardPayment = m_screenSheet;
    // The spaces are deliberate: the card test expects the sheet to receive the trimmed
    // "pk_fallback".
    deps.fallbackPublishableKey = QStringLiteral(" pk_fallback ");
    m_screen = new DeliveryFinanceScreen(std::move(deps));
    showScreen(m_screen, 1100, 1400);
    if (waitForLoad) QTRY_VERIFY(finances() == 1 && !m_screen->isLoadRunning() && shown("deliveryFinanceBody") != nullptr);
  }
  // Counts every finance request so far, answered or failed, so a test can tell a reload from no
  // reload. The cast gives QTRY_COMPARE the same type as its int literals.
  int finances() const { return int(m_service.requestsTo("GET", "/api/delivery/finance").size()); }
  // The button is looked up again on each try, so one that appears only after a rebuild or a load
  // is still found.
  void pressWhenShown(const QString& name) {
    QPushButton* button = nullptr;
    QTRY_VERIFY((button = shown<QPushButton>(name)) != nullptr);
    button->click();
  }
  WalletTopupDialog* openTopup() {
    pressWhenShown(QStringLiteral("deliveryFinanceHeaderTopup"));
    WalletTopupDialog* dialog = nullptr;
    // QTRY_VERIFY leaves the enclosing function with a plain return, which a function returning a
    // pointer does not allow, so it runs inside a void lambda. If the wait times out, the result
    // can be null.
    [&] { QTRY_VERIFY((dialog = m_window->findChild<WalletTopupDialog*>("deliveryTopupDialog")) != nullptr && dialog->isVisible()); }();
    return dialog;
  }
  // Index 0 is InstaPay, 1 a transfer to the second configured number and 2 the card. The method
  // is set first because changing it clears a receipt already picked.
  void fillTopup(WalletTopupDialog* dialog, int methodIndex, const QString& amount) {
    dialog->findChild<QComboBox*>("deliveryTopupMethod")->setCurrentIndex(methodIndex);
    dialog->findChild<QLineEdit*>("deliveryTopupAmount")->setText(amount);
    m_picker.next = PickedImage{m_pictures.filePath("receipt.png"), QString()};
    // The picker holds its answer behind a gate. Remembering the earlier count proves that this
    // click asked for a picture, and only then is the gate opened and the receipt awaited.
    const int picks = m_picker.picks;
    dialog->findChild<QPushButton*>("deliveryTopupChooseImage")->click();
    QTRY_VERIFY(m_picker.picks == picks + 1 && m_picker.gate.waiting() == 1);
    m_picker.gate.open();
    QTRY_VERIFY(dialog->hasReceipt());
  }
  // Hidden labels are skipped, so the index counts the amounts on view. Beyond the last one the
  // result is null.
  QLabel* transactionAmount(int index) const {
    QList<QLabel*> shownAmounts;
    for (QLabel* label : m_window->findChildren<QLabel*>("deliveryFinanceTransactionAmount")) {
      if (label->isVisible()) shownAmounts << label;
    }
    return index < shownAmounts.size() ? shownAmounts[index] : nullptr;
  }

  test::ScriptedImagePicker m_picker;
  test::ScriptedCardSheet m_sheet;
  // open() copies this pointer into the screen's dependencies, so a test that wants no sheet has
  // to clear it before that call.
  CardPaymentSdk* m_screenSheet = &m_sheet;  // none: the process's own sheet
  QTemporaryDir m_pictures;
  DeliveryFinanceScreen* m_screen = nullptr;
};

TEST_F(DeliveryFinanceScreenTest, TicksLoadNothingWhileTheTopupIsChosenOrSentAndTheTopupReloadsAtOnce) {
  open();
  m_clock.advance(DeliveryFinanceScreen::kRefreshEvery);
  QTRY_COMPARE(finances(), 2);  // the silent refresh
  WalletTopupDialog* dialog = openTopup();
  EXPECT_TRUE(m_screen->topupDialogOpen());
  // Three periods pass with the dialog open. The short real wait gives a wrongly started request
  // time to reach the service before the count is read.
  m_clock.advance(DeliveryFinanceScreen::kRefreshEvery * 3);
  QTest::qWait(30);
  EXPECT_EQ(finances(), 2);

  // From here the service measures its delays on the test clock, so the answer arrives only when
  // the test moves time.
  m_service.setTimeSource(&m_clock);
  // The delay has to be longer than one refresh period, so that the tick below finds the request
  // still running, and at most 5 s longer, so that the last advance brings the answer.
  m_service.on("POST", "/api/delivery/wallet/topup-request", FakeResponse::json(200, Json{{"message", "ok"}}).withDelay(15s));
  fillTopup(dialog, 0, QStringLiteral("١٥٠"));
  dialog->findChild<QPushButton*>("deliveryTopupPay")->click();
  QTRY_VERIFY(m_screen->topupInProgress() && m_service.requestsTo("POST", "/api/delivery/wallet/topup-request").size() == 1);
  QTRY_VERIFY(!shown<QPushButton>("deliveryFinanceHeaderTopup")->isEnabled());
  m_clock.advance(DeliveryFinanceScreen::kRefreshEvery);  // a tick while the request runs
  QTest::qWait(30);
  EXPECT_EQ(finances(), 2);
  m_clock.advance(5s);  // the answer, then the top-up's own reload
  QTRY_VERIFY(!m_screen->topupInProgress());
  // Read without waiting: the reload has to be requested before topupInProgress() turns false.
  EXPECT_EQ(finances(), 3);
  EXPECT_EQ(snack(), "Top up completed.");
  const test::RecordedRequest sent = m_service.requestsTo("POST", "/api/delivery/wallet/topup-request").first();
  QStringList names;
  // A file part is listed by its filename and a plain field by its body, which lets one list check
  // both kinds. The Arabic "١٥٠" is expected as 150.0.
  for (const test::MultipartPart& part : sent.parts) names << QString::fromUtf8(part.name) + "=" + QString::fromUtf8(part.filename.isEmpty() ? part.body : part.filename);
  EXPECT_TRUE(names.contains("amount=150.0")) << names.join(", ").toStdString();
  EXPECT_TRUE(names.contains("method=insta"));
  EXPECT_TRUE(names.contains("receipt=receipt.jpg"));  // an unnamed pick goes as "receipt.jpg"
  m_service.setTimeSource(nullptr);
}

// The picked receipt's name stands beside "Choose image" on one line, cut with an ellipsis when
// it is long, in either reading direction.
TEST_F(DeliveryFinanceScreenTest, ThePickedReceiptsNameStandsBesideTheButtonOnOneLine) {
  const QString longName =
      QStringLiteral("transfer_receipt_from_my_bank_app_on_the_twenty_eighth_of_december_for_the_wallet_top_up_of_this_week.png");
  QFile file(m_pictures.filePath(longName));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("png-bytes");
  file.close();
  open();
  for (const bool arabic : {false, true}) {
    SCOPED_TRACE(arabic ? "Arabic" : "English");
    // Locale and direction are set on the window before the dialog opens, so that the dialog is
    // built with them.
    m_window->setLocale(arabic ? QLocale(QLocale::Arabic, QLocale::Egypt) : QLocale(QLocale::English));
    m_window->setLayoutDirection(arabic ? Qt::RightToLeft : Qt::LeftToRight);
    WalletTopupDialog* dialog = openTopup();
    m_picker.next = PickedImage{m_pictures.filePath(longName), longName};
    QPushButton* choose = dialog->findChild<QPushButton*>("deliveryTopupChooseImage");
    QApplication::processEvents();
    EXPECT_EQ(choose->width(), choose->sizeHint().width()) << "the button alone spans the row";
    choose->click();
    QTRY_COMPARE(m_picker.gate.waiting(), 1);
    m_picker.gate.open();
    QTRY_VERIFY(dialog->hasReceipt());
    QApplication::processEvents();
    auto* name = dialog->findChild<ClampedTextLabel*>("deliveryTopupReceiptName");
    ASSERT_NE(name, nullptr);
    ASSERT_TRUE(name->isVisibleTo(dialog));
    EXPECT_EQ(name->text(), longName);
    // Both rectangles are mapped to the dialog, since widget positions are relative to their
    // parents and could not be compared otherwise.
    const QRect button(choose->mapTo(dialog, QPoint(0, 0)), choose->size());
    const QRect label(name->mapTo(dialog, QPoint(0, 0)), name->size());
    // Its letters stand on the line of the button's label, after the button.
    const auto baselineOf = [dialog](const QString& start) -> std::optional<double> {
      // Painting into a recorder yields the text runs with their positions, so the check is on
      // where letters are drawn and not on widget frames. No run with that start gives an empty
      // result.
      test::PaintedTextRecorder recorder(dialog->size());
      QPainter painter(&recorder);
      dialog->render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
      for (const auto& run : recorder.runs()) {
        if (run.text.startsWith(start)) return run.at.y();
      }
      return std::nullopt;
    };
    // Only the first 12 characters are searched for, because the painted name is cut and its full
    // text never appears in a run.
    const std::optional<double> nameLine = baselineOf(longName.left(12));
    const std::optional<double> buttonLine = baselineOf(choose->text());
    ASSERT_TRUE(nameLine && buttonLine);
    EXPECT_LE(std::abs(*nameLine - *buttonLine), 2.5) << "the name's line at " << *nameLine << ", the button's at " << *buttonLine;
    // In Arabic the row is mirrored: the button comes first from the right and the name lies to
    // its left.
    if (arabic) {
      EXPECT_LT(label.right(), button.left());
    } else {
      EXPECT_GT(label.left(), button.right());
    }
    EXPECT_EQ(name->linesAt(name->width()).size(), 1);
    EXPECT_EQ(choose->width(), choose->sizeHint().width());
    EXPECT_TRUE(name->isCutAt(name->width()));
    EXPECT_TRUE(QRect(QPoint(0, 0), dialog->size()).contains(label));
    dialog->reject();
    // The next pass finds its dialog by the same object name, so the old one has to be gone first.
    QTRY_VERIFY(m_window->findChild<WalletTopupDialog*>("deliveryTopupDialog") == nullptr);
  }
}

// A debit of -30 is negated to "+EGP 30.00" yet stays red, because the colour follows the type and
// not the sign. Pressing an active status chip clears it, while pressing an active type chip
// changes nothing.
TEST_F(DeliveryFinanceScreenTest, ADebitReadsItsNegatedAmountInRedAndStatusChipsToggleBackToAll) {
  Json moves = Json::array({financeMove(1, "debit", -30, "pending", "Refund of a fine"), financeMove(2, "credit", 40, "completed"),
                            financeMove(3, "debit", 10, "failed")});
  // Nine credits, 4 to 12, join credit 2, which gives the 10 matches expected below; row 1 is the
  // only pending one.
  for (int i = 4; i <= 12; ++i) moves.push_back(financeMove(i, "credit", i, "completed"));
  m_service.on("GET", "/api/delivery/finance", FakeResponse::json(200, financeBody(150, 0, 0, 0, moves)));
  open();
  QLabel* first = transactionAmount(0);
  ASSERT_NE(first, nullptr);
  // U+2066 and U+2069 are invisible marks that isolate the text's direction. They are removed so
  // that the visible characters can be compared.
  EXPECT_EQ(first->text().remove(QChar(0x2066)).remove(QChar(0x2069)), "+EGP 30.00");
  EXPECT_EQ(first->property("amountColour").value<QColor>(), QColor(0xDC, 0x26, 0x26));

  m_screen->goToPage(2, 3);
  pressWhenShown(QStringLiteral("deliveryFinanceStatusPending"));
  QTRY_COMPARE(m_screen->statusFilter(), QStringLiteral("pending"));
  // Changing a filter returns to page 1, since the former page may not exist in the shorter list.
  EXPECT_EQ(m_screen->page(), 1);
  QTRY_COMPARE(shown<QLabel>("deliveryFinanceMatchCount")->text(), QStringLiteral("1"));
  pressWhenShown(QStringLiteral("deliveryFinanceStatusPending"));
  QTRY_COMPARE(m_screen->statusFilter(), QStringLiteral("all"));
  pressWhenShown(QStringLiteral("deliveryFinanceTypeCredit"));
  QTRY_COMPARE(m_screen->typeFilter(), QStringLiteral("credit"));
  pressWhenShown(QStringLiteral("deliveryFinanceTypeCredit"));
  QTest::qWait(30);
  EXPECT_EQ(m_screen->typeFilter(), "credit");
  QTRY_COMPARE(shown<QLabel>("deliveryFinanceMatchCount")->text(), QStringLiteral("10"));

  // A reload with fewer matching transactions keeps the page within the pages left.
  m_screen->setFilters(std::nullopt, QStringLiteral("all"));
  m_screen->goToPage(3, 3);
  QTRY_COMPARE(m_screen->page(), 3);
  // A single transaction is left, so page 3 has to fall back to page 1 when the silent refresh
  // arrives.
  m_service.on("GET", "/api/delivery/finance", FakeResponse::json(200, financeBody(150, 0, 0, 0, Json::array({financeMove(1, "credit", 5, "completed")}))));
  m_clock.advance(DeliveryFinanceScreen::kRefreshEvery);
  QTRY_VERIFY(finances() == 2 && !m_screen->isLoadRunning());
  EXPECT_EQ(m_screen->page(), 1);
}

TEST_F(DeliveryFinanceScreenTest, TheBannerAndTheWalletCardDisagreeBelowAZeroMinimumAndTheCashCardShowsTheExcess) {
  // A balance of -3 against a minimum of 0 raises the banner, but the wallet card still tolerates
  // it. The cash limit of 0 counts as 2000, so 2000.01 is 0.01 over.
  m_service.on("GET", "/api/delivery/finance", FakeResponse::json(200, financeBody(-3, 0, 2000.01, 0)));
  open();
  QTRY_VERIFY(shown("deliveryFinanceOverLimitBanner") != nullptr);
  EXPECT_TRUE(shown<QLabel>("deliveryFinanceOverLimitText")->text().contains("EGP 3.00"));
  EXPECT_EQ(shown<QLabel>("deliveryFinanceWalletStateText")->text(), "Active & ready");
  ASSERT_NE(shown("deliveryFinanceCashLimitCard"), nullptr);
  EXPECT_TRUE(shown<QLabel>("deliveryFinanceCashLimitText")->text().contains("EGP 0.01"));
  shown<QPushButton>("deliveryFinanceCashLimitButton")->click();
  EXPECT_EQ(m_navigator.pushed.last(), "/delivery/cash-remittances");
}

TEST_F(DeliveryFinanceScreenTest, AnOfficeDriverReadsSettlementsAfterTheWalletAndEitherFailureKeepsBoth) {
  m_service.on("GET", "/api/delivery/finance", FakeResponse::json(200, financeBody(150, 0, 99999, 0)));
  open(officeDriver());
  EXPECT_EQ(m_service.requestsTo("GET", "/api/delivery-office/settlements").size(), 1);
  QTRY_VERIFY(shown("officeSettlementCard") != nullptr);
  EXPECT_EQ(shown("deliveryFinanceCashLimitCard"), nullptr);  // an office driver's cash goes to the office
  EXPECT_EQ(shown<QPushButton>("deliveryFinanceHeaderCash")->text(), "Settlements");
  shown<QPushButton>("deliveryFinanceWalletCash")->click();
  EXPECT_EQ(m_navigator.pushed.last(), "/delivery-office/settlements");

  // The wallet request now succeeds with 999 while the settlements fail. The balance has to stay
  // at 150, since new wallet data is not shown next to settlements from an older load.
  m_service.on("GET", "/api/delivery/finance", FakeResponse::json(200, financeBody(999)));
  m_service.on("GET", "/api/delivery-office/settlements", FakeResponse::json(500, Json{{"message", "Office service down"}}));
  m_clock.advance(DeliveryFinanceScreen::kRefreshEvery);
  QTRY_COMPARE(m_screen->errorText(), QStringLiteral("Office service down"));
  EXPECT_EQ(m_screen->payload()->summary.balance, 150);
  EXPECT_EQ(m_screen->settlements().size(), 1u);
  QTRY_VERIFY(shown("deliveryFinanceError") != nullptr && shown("officeSettlementCard") != nullptr);
}

TEST_F(DeliveryFinanceScreenTest, TheDeclarationReadsArabicDigitsAndRefusesAGroupedAmountWithoutSending) {
  open(officeDriver());
  pressWhenShown(QStringLiteral("officeSettlementSubmit"));
  // The second press must not start another load: one members request and one dialog are expected.
  pressWhenShown(QStringLiteral("officeSettlementSubmit"));  // a second press while the members load
  OfficeDeclarationDialog* dialog = nullptr;
  QTRY_VERIFY((dialog = m_window->findChild<OfficeDeclarationDialog*>("officeDeclarationDialog")) != nullptr && dialog->isVisible());
  EXPECT_EQ(m_service.requestsTo("GET", "/api/delivery-office/members").size(), 1);
  // The declaration refuses a comma, unlike the top-up, where a lone comma is read as the decimal
  // mark and "1,150" would become 1.15.
  dialog->findChild<QLineEdit*>("officeDeclarationAmount")->setText(QStringLiteral("1,150"));
  dialog->findChild<QPushButton*>("officeDeclarationDeclare")->click();
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_EQ(dialog->amountError(), "Invalid amount.");
  QTest::qWait(30);
  EXPECT_TRUE(m_service.requestsTo("POST", "/api/delivery-office/settlements/submit").isEmpty());

  dialog->findChild<QLineEdit*>("officeDeclarationAmount")->setText(QStringLiteral("١١٥٠"));
  dialog->findChild<QPushButton*>("officeDeclarationDeclare")->click();
  QTRY_COMPARE(m_service.requestsTo("POST", "/api/delivery-office/settlements/submit").size(), 1);
  const std::optional<Json> body = m_service.requestsTo("POST", "/api/delivery-office/settlements/submit").first().json();
  ASSERT_TRUE(body.has_value());
  EXPECT_EQ((*body)["actual_amount"], Json(1150.0));
  // No receiver is chosen in the test, so the first eligible member, the manager, is the one sent.
  EXPECT_EQ((*body)["receiver_user_id"], Json(3003));
  EXPECT_EQ((*body)["settlement_date"], Json("2026-12-15"));
  EXPECT_FALSE(body->contains("delivery_id"));
  QTRY_COMPARE(snack(), QStringLiteral("Daily settlement submitted."));
  // Read as soon as the notice shows, without a wait, so the reload has to come before it.
  EXPECT_EQ(finances(), 2);  // the silent reload before the notice
  QTRY_VERIFY(!m_screen->settlementSubmitting() && shown<QPushButton>("officeSettlementSubmit")->isEnabled());
}

// Receiving needs both an active status and the role of manager or supervisor. The first member
// lacks the status and the second the role, so a notice takes the place of the dialog.
TEST_F(DeliveryFinanceScreenTest, WithoutAnActiveReceiverNoDialogOpens) {
  m_service.on("GET", "/api/delivery-office/members",
               FakeResponse::json(200, Json{{"members", Json::array({Json{{"user_id", 1}, {"role", "manager"}, {"status", "pending"}},
                                                                     Json{{"user_id", 2}, {"role", "driver"}, {"status", "active"}}})}}));
  open(officeDriver());
  pressWhenShown(QStringLiteral("officeSettlementSubmit"));
  QTRY_COMPARE(snack(), QStringLiteral("No manager or supervisor is available to receive this settlement."));
  EXPECT_EQ(m_window->findChild<OfficeDeclarationDialog*>("officeDeclarationDialog"), nullptr);
}

TEST_F(DeliveryFinanceScreenTest, APaidCardWhoseConfirmationFailsSaysItWasChargedAndRetryConfirmsTheSameIntentOnce) {
  m_service.on("POST", "/api/delivery/wallet/topup-request",
               FakeResponse::json(200, Json{{"stripe", {{"payment_intent_id", "pi_7"}, {"client_secret", "pi_7_secret"}, {"publishable_key", "pk_live_x"}}}}));
  m_service.on("POST", "/api/delivery/wallet/topup-confirm", FakeResponse::json(503, Json{{"message", "Service unavailable"}}));
  // The sheet already holds the key from the reply apart from the spaces. Keys are compared
  // trimmed, so nothing is applied again.
  m_sheet.key = QStringLiteral(" pk_live_x ");
  open();
  WalletTopupDialog* dialog = openTopup();
  fillTopup(dialog, 2, QStringLiteral("200"));
  dialog->findChild<QPushButton*>("deliveryTopupPay")->click();
  QTRY_VERIFY(!m_screen->topupInProgress() && m_service.requestsTo("POST", "/api/delivery/wallet/topup-confirm").size() == 1);
  EXPECT_EQ(m_sheet.applied, 0);  // the sheet held the key already
  ASSERT_EQ(m_sheet.initialised.size(), 1u);
  EXPECT_EQ(m_sheet.initialised[0].paymentIntentClientSecret, "pi_7_secret");
  EXPECT_EQ(m_sheet.initialised[0].merchantDisplayName, "Brevant Kivo");
  EXPECT_EQ(finances(), 2);  // the page reloads so a confirmation by the service shows
  EXPECT_EQ(snack(), "Your card was charged. The top-up will show once it is confirmed.\nService unavailable");
  KivoSnackBar* notice = KivoSnackBar::current(m_window.get());
  ASSERT_TRUE(notice && notice->actionButton());
  EXPECT_EQ(notice->actionButton()->text(), "Retry");

  // The good answer has to be in place before Retry is pressed, because the press sends the
  // confirmation at once.
  m_service.on("POST", "/api/delivery/wallet/topup-confirm", FakeResponse::json(200, Json{{"message", "ok"}}));
  notice->actionButton()->click();
  QTRY_COMPARE(snack(), QStringLiteral("Top up completed."));
  const auto confirms = m_service.requestsTo("POST", "/api/delivery/wallet/topup-confirm");
  ASSERT_EQ(confirms.size(), 2);
  EXPECT_EQ(confirms[1].json().value_or(Json())["payment_intent_id"], Json("pi_7"));
  QTRY_COMPARE(finances(), 3);
  // Retry repeats the confirmation for pi_7 and does not start a new top-up, which would create a
  // second payment for money already taken.
  EXPECT_EQ(m_service.requestsTo("POST", "/api/delivery/wallet/topup-request").size(), 1);
}

TEST_F(DeliveryFinanceScreenTest, CardOutcomesEndInTheirOwnTexts) {
  struct Case {
    const char* name;
    Json reply;
    // The outer optional says whether the sheet fails and the inner one whether it gives a reason:
    // empty means paid, a text means declined with that text, and an engaged but empty inner value
    // means cancelled.
    std::optional<std::optional<QString>> sheetFailure;
    const char* text;
  };
  const Json started{{"stripe", {{"payment_intent_id", "pi_1"}, {"client_secret", "pi_1_secret"}}}};
  const Case cases[] = {
      {"paid", started, std::nullopt, "Top up completed."},
      {"declined", started, std::optional<QString>(QStringLiteral("Your card was declined.")), "Your card was declined."},
      {"cancelled", started, std::optional<QString>(), "Payment failed"},
      {"no intent", Json{{"message", "ok"}}, std::nullopt, "Card payment is not configured."},
  };
  open();
  for (const Case& c : cases) {
    m_service.on("POST", "/api/delivery/wallet/topup-request", FakeResponse::json(200, c.reply));
    m_sheet.failure = c.sheetFailure;
    // All cases share one screen and one sheet, so the key from the previous case is cleared.
    // Otherwise the sheet would already hold the fallback key and the applied count would not
    // grow.
    m_sheet.key.reset();
    const int applied = m_sheet.applied;
    WalletTopupDialog* dialog = openTopup();
    fillTopup(dialog, 2, QStringLiteral("50"));
    dialog->findChild<QPushButton*>("deliveryTopupPay")->click();
    QTRY_VERIFY(!m_screen->topupInProgress() && !snack().isEmpty());
    EXPECT_EQ(snack(), c.text) << c.name;
    // The case without an intent ends before the sheet is set up, so there is no key to check.
    if (c.reply.contains("stripe")) {
      // Without a key in the reply, the configuration's key is set on the sheet and applied.
      EXPECT_EQ(m_sheet.key, std::optional<QString>("pk_fallback")) << c.name;
      EXPECT_EQ(m_sheet.applied, applied + 1) << c.name;
    }
    // The wait above accepts any snack bar text, so the notice of this case has to go before the
    // next one starts.
    KivoSnackBar::current(m_window.get())->dismiss();
  }
  EXPECT_EQ(m_service.requestsTo("POST", "/api/delivery/wallet/topup-confirm").size(), 1);  // the paid one only
}

TEST_F(DeliveryFinanceScreenTest, WithoutACardPluginTheCardEndsInTheGenericText) {
  m_service.on("POST", "/api/delivery/wallet/topup-request",
               FakeResponse::json(200, Json{{"stripe", {{"payment_intent_id", "pi_1"}, {"client_secret", "pi_1_secret"}}}}));
  // With no sheet passed in, the screen turns to the process's own, and none is set up here. The
  // top-up request is answered, but nothing is confirmed and the page does not reload.
  m_screenSheet = nullptr;
  open();
  WalletTopupDialog* dialog = openTopup();
  fillTopup(dialog, 2, QStringLiteral("50"));
  dialog->findChild<QPushButton*>("deliveryTopupPay")->click();
  QTRY_COMPARE(snack(), QStringLiteral("Unexpected error"));
  EXPECT_TRUE(m_service.requestsTo("POST", "/api/delivery/wallet/topup-confirm").isEmpty());
  EXPECT_EQ(finances(), 1);
}

TEST_F(DeliveryFinanceScreenTest, AReceiptPickedUnderInstapayGoesWithAnotherMethodAndIsAskedForAgain) {
  open();
  WalletTopupDialog* dialog = openTopup();
  fillTopup(dialog, 0, QStringLiteral("100"));
  EXPECT_TRUE(dialog->findChild<QLabel*>("deliveryTopupTransferLine")->text().contains("riders@instapay"));
  dialog->findChild<QComboBox*>("deliveryTopupMethod")->setCurrentIndex(1);
  // The transfer line changes with the method, and a receipt made out for one destination is not
  // carried over to another. Switching back does not restore it either, so paying asks for it
  // again.
  EXPECT_FALSE(dialog->hasReceipt());
  QTRY_VERIFY(dialog->findChild<QLabel*>("deliveryTopupTransferLine")->text().contains("01112223334"));
  dialog->findChild<QComboBox*>("deliveryTopupMethod")->setCurrentIndex(0);
  EXPECT_FALSE(dialog->hasReceipt());
  dialog->findChild<QPushButton*>("deliveryTopupPay")->click();
  // The notice is looked up on the dialog, not on the window, because the dialog stays open for
  // the receipt to be added.
  KivoSnackBar* bar = KivoSnackBar::current(dialog);
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->message(), "Receipt image is required for InstaPay.");
  EXPECT_TRUE(dialog->isVisible());
  dialog->reject();
  QTRY_VERIFY(!m_screen->topupDialogOpen());
  EXPECT_TRUE(m_service.requestsTo("POST", "/api/delivery/wallet/topup-request").isEmpty());
}

TEST_F(DeliveryFinanceScreenTest, AFirstLoadThatFailsShowsTheErrorAndRetryShowsProgressUntilTheAnswer) {
  m_service.on("GET", "/api/delivery/finance", FakeResponse::json(503, Json{{"message", "Maintenance"}}));
  // The load fails, so the body that open() normally waits for does not appear.
  open(std::nullopt, false);
  QTRY_VERIFY(shown("deliveryFinanceFailed") != nullptr);
  EXPECT_EQ(shown<QLabel>("deliveryFinanceErrorText")->text(), "Maintenance");
  // Holding the answer on the test clock keeps the loading state in place until the advance below.
  // Without it the reply could arrive before the progress is seen.
  m_service.setTimeSource(&m_clock);
  m_service.on("GET", "/api/delivery/finance", FakeResponse::json(200, financeBody(10)).withDelay(2s));
  shown<QPushButton>("deliveryFinanceRetry")->click();
  QTRY_VERIFY(shown("deliveryFinanceLoading") != nullptr && finances() == 2);
  // The old error has to disappear as soon as the retry starts, not when its answer comes.
  EXPECT_EQ(shown("deliveryFinanceError"), nullptr);
  m_clock.advance(2s);
  QTRY_VERIFY(shown("deliveryFinanceBody") != nullptr);
  m_service.setTimeSource(nullptr);
}

}  // namespace
}  // namespace kivo
