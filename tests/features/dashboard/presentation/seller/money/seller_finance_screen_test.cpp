/*
 * Tests the seller's wallet and invoice screen from its plain rules up to a complete top-up. The
 * first tests call the parsing, filtering, paging and wording functions directly. The rest open
 * the real screen with a scripted HTTP service, image picker and card sheet, and follow a click
 * through the requests to the reload and the message. A test usually registers the finance reply,
 * calls open(), acts, and then calls settle() with the total number of loads expected by then.
 */
#include "core/platform/card_payment_sdk.h"
#include "core/utils/detached_task.h"
#include "features/dashboard/presentation/screens/seller/money/seller_finance_rules.h"
#include "features/dashboard/presentation/screens/seller/money/seller_finance_screen.h"
#include "features/dashboard/presentation/screens/seller/seller_shared.h"
#include "features/dashboard/presentation/seller/seller_desk_test_support.h"
#include "support/scripted_card_sheet.h"
#include "support/scripted_image_picker.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>

namespace kivo {
namespace {

using seller::formatSellerEgp;
using test::FakeResponse;

// Arabic and Persian digits are read like Latin ones. A lone comma before one digit is a decimal
// mark, so "1,5" is 1.5, but "1,250" could mean 1.25 or 1250 and is refused rather than guessed.
// "1,250.50" is clear because the dot settles it, and so is the Arabic thousands sign. Zero,
// negative, empty and mixed input give no amount.
TEST(SellerTopupAmount, ReadsLocalDigitsAndSeparatorsAndRefusesAThousandthOfTheTransfer) {
  struct Case {
    const char* text;
    std::optional<double> amount;
  };
  const Case cases[] = {
      {"٢٥٠٫٥", 250.5},  {"1 000", 1000.0},    {"1,5", 1.5},         {"1250,5", 1250.5},   {"1,250.50", 1250.5},
      {"١٬٢٥٠", 1250.0}, {"۱۲۰", 120.0},       {" 75.25 ", 75.25},  {"1,250", std::nullopt}, {"1.000,5", std::nullopt},
      {"0", std::nullopt}, {"-5", std::nullopt}, {"", std::nullopt}, {"1,250,000", std::nullopt}, {"12a", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(seller::parseTopupAmount(QString::fromUtf8(c.text)), c.amount) << c.text;
  // The typing filter drops letters but keeps digits of all three scripts, separators and blanks;
  // judging the amount is left to the parser. Input is cut at 18 characters.
  EXPECT_EQ(seller::topupAmountInput(QString::fromUtf8("1a٢,۳.٬٫ x")), QString::fromUtf8("1٢,۳.٬٫ "));
  EXPECT_EQ(seller::topupAmountInput(QStringLiteral("12345678901234567890")), QStringLiteral("123456789012345678"));
}

SellerWalletTransaction walletMovement(const char* type, const char* description, const char* status = "completed") {
  SellerWalletTransaction transaction;
  transaction.id = QStringLiteral("7");
  transaction.type = QString::fromLatin1(type);
  transaction.status = QString::fromLatin1(status);
  // A null argument leaves the description unset, which is a different case from an empty one; the
  // rules are tested with both.
  if (description) transaction.description = QString::fromUtf8(description);
  return transaction;
}

TEST(SellerFinanceRules, TheWalletListKeepsSettlementsAndEveryDeduction) {
  struct Case {
    const char* type;
    const char* description;
    bool listed;
  };
  // The same words can count differently by direction: "Refund for order 5" is hidden as a credit
  // and listed as a debit. Cash movements are hidden both ways, a type other than credit or debit
  // is hidden even with top-up wording, and blanks and letter case around the type do not matter.
  const Case cases[] = {
      {"credit", "Wallet top-up via InstaPay", true}, {"credit", "POS sale #12", false},
      {"credit", "", true},                            {"credit", nullptr, true},
      {"credit", "Refund for order 5", false},         {"debit", "", true},
      {"debit", "Commission for order 88", true},      {"debit", "Refund for order 5", true},
      {"debit", "تحصيل كاش", false},                   {"credit", "شحن كاش", false},
      {"adjustment", "Wallet top-up", false},          {" CREDIT ", " Wallet TOPUP ", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(seller::isWalletSettlementTransaction(walletMovement(c.type, c.description)), c.listed)
        << c.type << " / " << (c.description ? c.description : "(none)");
  }
  // The id takes part as received: an id that reads as a kiosk sale hides the movement.
  SellerWalletTransaction kiosk = walletMovement("credit", "Wallet top-up");
  // Only the case of the first letter differs between the two ids, and just the lower-case one
  // hides the movement.
  kiosk.id = QStringLiteral("Kiosk-1");
  EXPECT_TRUE(seller::isWalletSettlementTransaction(kiosk));
  kiosk.id = QStringLiteral("kiosk-1");
  EXPECT_FALSE(seller::isWalletSettlementTransaction(kiosk));
}

TEST(SellerFinanceRules, PagesStatusesLockTextAndLimit) {
  // Pages hold 15 items and there is at least one page even for an empty list. Page 3 of 20 items
  // is pulled back to 2, since 20 items fill two pages.
  EXPECT_EQ(seller::financeTotalPages(0), 1);
  EXPECT_EQ(seller::financeTotalPages(15), 1);
  EXPECT_EQ(seller::financeTotalPages(16), 2);
  EXPECT_EQ(seller::clampFinancePage(3, 20), 2);
  EXPECT_EQ(seller::clampFinancePage(0, 20), 1);

  // Known statuses are matched after trimming and without regard to case. An unknown one is shown
  // as received, and a blank one as N/A.
  EXPECT_EQ(seller::sellerFinanceStatusText(QStringLiteral(" Completed "), false), "Completed");
  EXPECT_EQ(seller::sellerFinanceStatusText(QStringLiteral("pending"), true), "قيد الانتظار");
  EXPECT_EQ(seller::sellerFinanceStatusText(QStringLiteral("on_hold"), false), "on_hold");
  EXPECT_EQ(seller::sellerFinanceStatusText(QStringLiteral("  "), false), "N/A");
  // The sign stands before the currency, and zero counts as positive.
  EXPECT_EQ(seller::formatEgpSigned(-40, false), "-EGP 40");
  EXPECT_EQ(seller::formatEgpSigned(0, false), "+EGP 0");

  SellerFinancePayload payload;
  payload.blockedReason = QStringLiteral("Unpaid dues");
  // A known code, once trimmed, beats the service's own text because it can be translated. Without
  // a code the given text is shown, and a blank text falls back to the general sentence.
  payload.blockedReasonCode = QStringLiteral(" monthly_invoice_unpaid ");
  EXPECT_EQ(seller::billingBlockedReasonText(payload, true), "المتجر متوقف حتى يتم سداد آخر فاتورة شهرية.");
  payload.blockedReasonCode.reset();
  EXPECT_EQ(seller::billingBlockedReasonText(payload, true), "Unpaid dues");
  payload.blockedReason = QStringLiteral(" ");
  EXPECT_EQ(seller::billingBlockedReasonText(payload, false), "Store is locked until outstanding dues are settled.");

  SellerFinanceSummary summary;
  // A balance exactly at the minimum is still allowed; the amount over the limit exists from the
  // first step below it.
  summary.balance = -500;
  summary.minAllowedBalance = -500;
  EXPECT_EQ(seller::walletAmountOverLimit(summary), std::nullopt);
  summary.balance = -500.01;
  ASSERT_TRUE(seller::walletAmountOverLimit(summary).has_value());
  // Compared as formatted text, since -500 minus -500.01 in binary floating point is not exactly
  // 0.01.
  EXPECT_EQ(formatSellerEgp(*seller::walletAmountOverLimit(summary), false), "EGP 0.01");

  // Details come in loose types: text that is no number reads as 0, a number is turned into text,
  // and blank or null values become an empty string.
  const Json details = Json::parse(R"({"subtotal": "abc", "order_number": 88, "invoice_month": "  ", "fee": null})");
  EXPECT_EQ(seller::financeDetailNumber(details, "subtotal"), 0.0);
  EXPECT_EQ(seller::financeDetailValue(details, "order_number"), "88");
  EXPECT_EQ(seller::financeDetailValue(details, "invoice_month"), "");
  EXPECT_EQ(seller::financeDetailValue(details, "fee"), "");
}

using ScriptedTopupSheet = test::ScriptedCardSheet;

Json financeMovement(int id, const char* type, const char* description) {
  return Json{{"id", id}, {"date", "2026-12-01"}, {"type", type}, {"amount", 10}, {"balance", 0}, {"status", "completed"},
              {"description", description}};
}

// Each payload begins with a kiosk sale and a cash collection that the wallet list hides.
// walletPayload(n) therefore shows n cards in wallet mode but carries n + 2 movements.
Json walletPayload(int topups, double balance = 0, double minimum = 0) {
  Json transactions = Json::array();
  transactions.push_back(financeMovement(1, "credit", "POS sale #12"));
  transactions.push_back(financeMovement(2, "debit", "تحصيل كاش"));
  for (int i = 0; i < topups; ++i) transactions.push_back(financeMovement(100 + i, "credit", "Wallet top-up via InstaPay"));
  return Json{{"billing_mode", "wallet"},
              {"summary", {{"balance", balance}, {"min_allowed_balance", minimum}, {"available", 5}}},
              {"transactions", std::move(transactions)}};
}

class SellerFinance : public test::CatalogueScreenTest {
protected:
  SellerFinance() {
    // The picker is set for the whole process, so the destructor has to clear it before m_picker
    // goes away.
    ImagePicker::setCurrent(&m_picker);
    m_service.on("POST", "/api/seller/wallet/topup-request", FakeResponse::json(200, Json{{"message", "ok"}}));
    m_service.on("POST", "/api/seller/wallet/topup-confirm", FakeResponse::json(200, Json{{"message", "ok"}}));
    EXPECT_TRUE(m_pictures.isValid());
    QFile file(m_pictures.filePath("receipt.png"));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    // The bytes reach the disk when file closes at the end of this constructor, before a test
    // uploads them.
    file.write("png-bytes");
  }
  ~SellerFinance() override {
    ImagePicker::setCurrent(nullptr);
    // Open dialogs are rejected while the service, sheet and picker members still exist, since
    // members are destroyed after this body. The window may already be null, as
    // CardTopUpFailuresAreToldAndNothingReloads resets it.
    for (QDialog* dialog : m_window ? m_window->findChildren<QDialog*>() : QList<QDialog*>()) dialog->reject();
  }

  // The reply is registered before the screen is shown, because showing it starts the first load.
  // The settle(1) at the end expects one recorded load in total, so a test that opens twice must
  // clear the requests in between.
  void open(FakeResponse finance, QString fallbackKey = {}) {
    m_service.on("GET", "/api/seller/finance", std::move(finance));
    SellerFinanceScreenDeps deps;
    deps.http = m_http.get();
    deps.time = &m_clock;
    deps.cardPayment = &m_sheet;
    deps.fallbackPublishableKey = std::move(fallbackKey);
    deps.instructions = {QStringLiteral("kivo@instapay"), QStringLiteral("01001234567")};
    m_screen = new SellerFinanceScreen(std::move(deps));
    showScreen(m_screen);
    settle(1);
  }
  // Takes the total number of loads so far. A recorded request alone is not enough: the phase must
  // have left loading, and no top-up may still be running.
  void settle(int loads) {
    QTRY_VERIFY(m_service.requestsTo("GET", "/api/seller/finance").size() == loads &&
                m_screen->phase() != SellerFinanceScreen::Phase::loading && !m_screen->busy());
    // A new title brings a new page frame, shown on the next turn of the event loop.
    QTRY_VERIFY(shown("sellerFinanceBody") != nullptr);
  }
  int cards() const {
    int count = 0;
    for (QWidget* card : m_window->findChildren<QWidget*>("sellerFinanceTransaction")) count += card->isVisible() ? 1 : 0;
    return count;
  }
  seller::SellerTopupDialog* openTopup() {
    shown<QPushButton>("sellerFinanceTopup")->click();
    seller::SellerTopupDialog* dialog = nullptr;
    // The void lambda lets the wait macro leave early although the function returns a pointer; a
    // timeout can hand back null.
    [&] {
      QTRY_VERIFY((dialog = m_window->findChild<seller::SellerTopupDialog*>("sellerTopupDialog")) != nullptr && dialog->isVisible());
    }();
    return dialog;
  }
  // The picture on disk is the same each time; the name is what the picker reports with it, so an
  // empty one tests the upload's fallback.
  void pickReceipt(seller::SellerTopupDialog* dialog, const QString& name = QStringLiteral("receipt.png")) {
    m_picker.next = PickedImage{m_pictures.filePath("receipt.png"), name};
    const int picks = m_picker.picks;
    dialog->findChild<QPushButton*>("sellerTopupChooseImage")->click();
    // The picker holds its answer at a gate. Opening the gate before the pick is waiting there
    // could let the release go by unused, so the test waits first. Counting from picks allows
    // several picks in one test.
    QTRY_VERIFY(m_picker.picks == picks + 1 && m_picker.gate.waiting() == 1);
    m_picker.gate.open();
    QTRY_VERIFY(dialog->findChild<QLabel*>("sellerTopupReceiptName")->isVisibleTo(dialog));
  }
  QString dialogSnack(QWidget* dialog) const {
    KivoSnackBar* bar = KivoSnackBar::current(dialog);
    return bar ? bar->message() : QString();
  }
  // Gives the file name for a file part and the content for any other. "(none)" marks a part that
  // was not sent, which an empty string could not tell apart from one sent empty.
  QByteArray part(const test::RecordedRequest& request, const char* name) const {
    for (const test::MultipartPart& p : request.parts) {
      if (p.name == name) return p.filename.isEmpty() ? p.body : p.filename;
    }
    return "(none)";
  }

  test::ScriptedImagePicker m_picker;
  ScriptedTopupSheet m_sheet;
  QTemporaryDir m_pictures;
  SellerFinanceScreen* m_screen = nullptr;
};

TEST_F(SellerFinance, AFailedReadShowsTheFailureAndNoFigureUntilRetry) {
  open(FakeResponse::json(503, Json{{"message", "Service unavailable"}}));
  ASSERT_EQ(m_screen->phase(), SellerFinanceScreen::Phase::failed);
  EXPECT_NE(shown("sellerFinanceFailed"), nullptr);
  EXPECT_TRUE(test::shownTexts(m_window.get()).contains("Failed to load."));
  EXPECT_EQ(shown("sellerFinanceStats"), nullptr);
  // Without a payload there is no billing mode to go by, so the title is the wallet's.
  EXPECT_EQ(m_screen->title(), "Wallet");

  m_service.on("GET", "/api/seller/finance", FakeResponse::json(200, walletPayload(1)));
  shown<QPushButton>("sellerFinanceRetry")->click();
  settle(2);
  EXPECT_EQ(m_screen->phase(), SellerFinanceScreen::Phase::loaded);
  EXPECT_NE(shown("sellerFinanceStats"), nullptr);
}

TEST_F(SellerFinance, AReplyThatIsNotValidJsonShowsTheFailureNotAZeroBalance) {
  // Cutting 20 bytes off the end leaves broken JSON under a status of 200, so the status alone
  // cannot reveal the failure.
  const QByteArray whole = QByteArray::fromStdString(walletPayload(2, -620).dump());
  open(FakeResponse::text(200, whole.left(whole.size() - 20), "application/json"));
  ASSERT_EQ(m_screen->phase(), SellerFinanceScreen::Phase::failed);
  EXPECT_NE(shown("sellerFinanceFailed"), nullptr);
  EXPECT_EQ(shown("sellerFinanceStats"), nullptr);
  // Reading the broken reply as an empty payload would claim that there are no transactions, which
  // is as misleading as a balance of zero.
  EXPECT_FALSE(test::shownTexts(m_window.get()).contains("No transactions yet."));

  m_service.on("GET", "/api/seller/finance", FakeResponse::json(200, walletPayload(2, -620)));
  shown<QPushButton>("sellerFinanceRetry")->click();
  settle(2);
  EXPECT_EQ(m_screen->phase(), SellerFinanceScreen::Phase::loaded);
}

TEST_F(SellerFinance, SixteenVisibleMovementsMakeTwoPagesWithoutReloading) {
  // Of the 18 movements in the payload 16 are listed, which makes 15 on the first page and one on
  // the second. The pager counts the listed ones.
  open(FakeResponse::json(200, walletPayload(16)));
  EXPECT_EQ(cards(), 15);
  auto* pager = shown<seller::SellerPaginationBar>("sellerFinancePager");
  ASSERT_NE(pager, nullptr);
  EXPECT_EQ(pager->labelText(), "Page 1 of 2 — 16 items");
  pager->nextButton()->click();
  QTRY_COMPARE(m_screen->page(), 2);
  QTRY_COMPARE(cards(), 1);
  // Still the load from open(): turning the page works on the movements already held.
  EXPECT_EQ(m_service.requestsTo("GET", "/api/seller/finance").size(), 1);

  // A refresh that leaves one page brings the page back into range.
  m_service.on("GET", "/api/seller/finance", FakeResponse::json(200, walletPayload(3)));
  runDetached(m_screen->refresh());
  settle(2);
  QTRY_COMPARE(m_screen->page(), 1);
  EXPECT_EQ(cards(), 3);
  EXPECT_EQ(shown("sellerFinancePager"), nullptr);
}

TEST_F(SellerFinance, PointOfSaleAndCashMovementsStayOffTheWalletList) {
  // The payload is not empty, it holds the two hidden movements; the empty state must follow the
  // filtered list.
  open(FakeResponse::json(200, walletPayload(0)));
  EXPECT_EQ(cards(), 0);
  EXPECT_NE(shown("sellerFinanceNoTransactions"), nullptr);
  EXPECT_EQ(shown("sellerFinancePager"), nullptr);
}

TEST_F(SellerFinance, TheOverLimitBannerNamesTheAmountBeyondTheMinimum) {
  open(FakeResponse::json(200, walletPayload(1, -500.01, -500)));
  auto* text = shown<QLabel>("sellerFinanceOverLimitText");
  ASSERT_NE(text, nullptr);
  EXPECT_TRUE(text->text().contains("by EGP 0.01.")) << text->text().toStdString();

  // At exactly the minimum the banner has to disappear.
  m_service.on("GET", "/api/seller/finance", FakeResponse::json(200, walletPayload(1, -500, -500)));
  runDetached(m_screen->refresh());
  settle(2);
  EXPECT_EQ(shown("sellerFinanceOverLimit"), nullptr);
}

TEST_F(SellerFinance, MonthlyInvoiceModeHasNoTopUpAndShowsTheLock) {
  // 25 top-ups plus the two fixed movements make 27, more than the 20 billed items shown.
  Json monthly = walletPayload(25);
  monthly["billing_mode"] = "monthly_invoice";
  monthly["can_operate"] = false;
  // Code and text are both given, and the lock line must come from the code, not from "pay now".
  monthly["blocked_reason_code"] = "monthly_invoice_unpaid";
  monthly["blocked_reason"] = "pay now";
  open(FakeResponse::json(200, monthly));
  EXPECT_EQ(m_screen->title(), "Monthly invoices");
  EXPECT_EQ(shown("sellerFinanceTopup"), nullptr);
  ASSERT_NE(shown<QLabel>("sellerFinanceLockText"), nullptr);
  EXPECT_EQ(shown<QLabel>("sellerFinanceLockText")->text(), "Store is locked until the latest monthly invoice is paid.");
  // Billed items take every movement, point-of-sale ones included, up to 20.
  EXPECT_EQ(m_window->findChildren<QWidget*>("sellerFinanceBilledItem").size(), 20);

  // During a refresh the header falls back to the wallet's.
  m_service.on("GET", "/api/seller/finance", FakeResponse::json(200, monthly).withDelay(std::chrono::seconds(5)));
  // From here the reply's delay runs on the test clock, so the screen stays in its loading state
  // until the clock is moved.
  m_service.setTimeSource(&m_clock);
  runDetached(m_screen->refresh());
  QTRY_VERIFY(shown("sellerFinanceTopup") != nullptr);
  EXPECT_EQ(m_screen->title(), "Wallet");
  // The request has to arrive before the clock moves; advancing earlier would pass before its
  // delay had begun.
  QTRY_COMPARE(m_service.requestsTo("GET", "/api/seller/finance").size(), 2);
  m_clock.advance(std::chrono::seconds(5));
  settle(2);
  EXPECT_EQ(m_screen->title(), "Monthly invoices");
  m_service.setTimeSource(nullptr);
}

// The checks run in order, amount first and receipt second, and each leaves the dialog open so the
// seller can correct it.
TEST_F(SellerFinance, ATransferTopUpNeedsAnAmountAndAReceiptThenReloads) {
  open(FakeResponse::json(200, walletPayload(1)));
  seller::SellerTopupDialog* dialog = openTopup();
  EXPECT_EQ(dialog->method(), "insta");
  EXPECT_TRUE(dialog->findChild<QLabel*>("sellerTopupTransferLine")->text().contains("kivo@instapay"));
  auto* pay = dialog->findChild<QPushButton*>("sellerTopupPay");
  pay->click();
  EXPECT_EQ(dialog->amountError(), "Invalid amount.");
  // One comma with three digits after it is ambiguous, so the form refuses it just as an empty
  // field.
  dialog->findChild<QLineEdit*>("sellerTopupAmount")->setText(QStringLiteral("1,250"));
  pay->click();
  EXPECT_EQ(dialog->amountError(), "Invalid amount.");
  dialog->findChild<QLineEdit*>("sellerTopupAmount")->setText(QStringLiteral("250"));
  pay->click();
  EXPECT_EQ(dialogSnack(dialog), "Receipt image is required for InstaPay.");
  EXPECT_TRUE(dialog->isVisible());

  auto* method = dialog->findChild<QComboBox*>("sellerTopupMethod");
  // Switching the method changes the transfer line to the other account, so the seller pays to the
  // right place.
  method->setCurrentIndex(1);
  QTRY_VERIFY(dialog->findChild<QLabel*>("sellerTopupTransferLine")->text().contains("01001234567"));
  // The picker reports no name here, so the upload is called receipt.jpg below even though the
  // file on disk is receipt.png.
  pickReceipt(dialog, QString());
  dialog->findChild<QLineEdit*>("sellerTopupReference")->setText(QStringLiteral("  REF-1 "));
  dialog->findChild<QPlainTextEdit*>("sellerTopupNote")->setPlainText(QStringLiteral(" "));
  pay->click();
  QTRY_COMPARE(m_service.requestsTo("POST", "/api/seller/wallet/topup-request").size(), 1);
  const test::RecordedRequest request = m_service.requestsTo("POST", "/api/seller/wallet/topup-request").front();
  EXPECT_EQ(part(request, "method"), "wallet");
  EXPECT_EQ(part(request, "amount"), "250.0");
  EXPECT_EQ(part(request, "reference"), "REF-1");
  // A note of blanks is left out of the request instead of being sent empty, while the reference
  // is trimmed.
  EXPECT_EQ(part(request, "note"), "(none)");
  EXPECT_EQ(part(request, "receipt"), "receipt.jpg");
  EXPECT_EQ(m_picker.quality, 85);
  settle(2);
  EXPECT_EQ(snack(), "Top up completed.");

  // The next opening starts fresh.
  dialog = openTopup();
  EXPECT_EQ(dialog->method(), "insta");
  EXPECT_TRUE(dialog->findChild<QLineEdit*>("sellerTopupAmount")->text().isEmpty());
  EXPECT_TRUE(dialog->findChild<QLineEdit*>("sellerTopupReference")->text().isEmpty());
  EXPECT_FALSE(dialog->findChild<QLabel*>("sellerTopupReceiptName")->isVisibleTo(dialog));
}

// Follows the whole card path: the request returns the payment data, the sheet is set up and
// presented with it, and the confirmation names the same payment before the page reloads.
TEST_F(SellerFinance, ACardTopUpSetsTheRepliedKeyPaysAndConfirms) {
  // Replaces the fixture's plain "ok" reply. The key is padded with blanks to show that it is
  // trimmed before it reaches the sheet.
  m_service.on("POST", "/api/seller/wallet/topup-request",
               FakeResponse::json(200, Json{{"stripe", {{"payment_intent_id", "pi_1"}, {"client_secret", "sec_1"}, {"publishable_key", " pk_reply "}}}}));
  open(FakeResponse::json(200, walletPayload(1)));
  seller::SellerTopupDialog* dialog = openTopup();
  dialog->findChild<QLineEdit*>("sellerTopupReference")->setText(QStringLiteral("typed under insta"));
  dialog->findChild<QComboBox*>("sellerTopupMethod")->setCurrentIndex(2);
  // Choosing the card hides the reference field without clearing it, and the text typed earlier
  // still goes out with the request.
  QTRY_VERIFY(!dialog->findChild<QLineEdit*>("sellerTopupReference")->isVisibleTo(dialog));
  dialog->findChild<QLineEdit*>("sellerTopupAmount")->setText(QStringLiteral("٢٥٠٫٥"));
  pickReceipt(dialog);
  dialog->findChild<QPushButton*>("sellerTopupPay")->click();
  QTRY_COMPARE(m_service.requestsTo("POST", "/api/seller/wallet/topup-confirm").size(), 1);
  const test::RecordedRequest request = m_service.requestsTo("POST", "/api/seller/wallet/topup-request").front();
  EXPECT_EQ(part(request, "method"), "card");
  EXPECT_EQ(part(request, "amount"), "250.5");
  EXPECT_EQ(part(request, "reference"), "typed under insta");
  EXPECT_EQ(m_sheet.key, QStringLiteral("pk_reply"));
  // Setting the key is not enough, the sheet also has to be told to apply it, once for this
  // payment.
  EXPECT_EQ(m_sheet.applied, 1);
  ASSERT_EQ(m_sheet.initialised.size(), 1u);
  EXPECT_EQ(m_sheet.initialised.front(), (CardPaymentSheetParams{QStringLiteral("sec_1"), QStringLiteral("Brevant Kivo"), false, false}));
  EXPECT_EQ(m_service.requestsTo("POST", "/api/seller/wallet/topup-confirm").front().json(), Json({{"payment_intent_id", "pi_1"}}));
  settle(2);
  EXPECT_EQ(snack(), "Top up completed.");
}

TEST_F(SellerFinance, CardTopUpFailuresAreToldAndNothingReloads) {
  struct Case {
    FakeResponse reply;
    QString fallbackKey;
    // The outer optional says whether the sheet fails at all, the inner one whether the failure
    // brings a message. A failure without one is told as "Payment failed".
    std::optional<std::optional<QString>> sheetFailure;
    const char* snack;
    int confirms;
  };
  // There is no publishable key in this reply, so the cases that reach the sheet depend on the
  // fallback key from the configuration.
  const Json started{{"stripe", {{"payment_intent_id", "pi_1"}, {"client_secret", "sec_1"}}}};
  const Case cases[] = {
      {FakeResponse::json(200, Json{{"message", "ok"}}), QString(), std::nullopt, "Card payment is not configured.", 0},
      {FakeResponse::json(200, started), QStringLiteral("pk_config"), std::optional<QString>(QStringLiteral("Canceled")), "Canceled", 0},
      {FakeResponse::json(200, started), QStringLiteral("pk_config"), std::optional<QString>(), "Payment failed", 0},
      {FakeResponse::json(422, Json{{"message", "Top-ups are paused."}}), QString(), std::nullopt, "Top-ups are paused.", 0},
  };
  for (const Case& c : cases) {
    m_service.on("POST", "/api/seller/wallet/topup-request", c.reply);
    m_sheet.failure = c.sheetFailure;
    // Each round opens a new screen, and settle(1) inside open() needs the count to start from
    // zero.
    m_service.clearRequests();
    open(FakeResponse::json(200, walletPayload(1)), c.fallbackKey);
    seller::SellerTopupDialog* dialog = openTopup();
    dialog->findChild<QComboBox*>("sellerTopupMethod")->setCurrentIndex(2);
    dialog->findChild<QLineEdit*>("sellerTopupAmount")->setText(QStringLiteral("100"));
    pickReceipt(dialog);
    // The spy is connected before the click, so a top-up that ends quickly is not missed.
    QSignalSpy finished(m_screen, &SellerFinanceScreen::topupFinished);
    dialog->findChild<QPushButton*>("sellerTopupPay")->click();
    // The signal marks the end of the attempt. Checking the confirm and load counts before it
    // could pass simply because nothing had happened yet.
    QTRY_COMPARE(finished.size(), 1);
    EXPECT_EQ(snack(), QString::fromUtf8(c.snack));
    EXPECT_FALSE(m_screen->busy());
    EXPECT_EQ(m_service.requestsTo("POST", "/api/seller/wallet/topup-confirm").size(), c.confirms);
    EXPECT_EQ(m_service.requestsTo("GET", "/api/seller/finance").size(), 1);
    // The rounds without a fallback key fail at the request or for want of payment data, so the
    // sheet must not have come up at all.
    if (c.fallbackKey.isEmpty()) {
      EXPECT_EQ(m_sheet.presented, 0);
    }
    // The screen goes with its window before the sheet is put back to its initial state, so the
    // next round starts with fresh counters and no failure set.
    m_window.reset();
    m_sheet = ScriptedTopupSheet();
  }
}

}  // namespace
}  // namespace kivo
