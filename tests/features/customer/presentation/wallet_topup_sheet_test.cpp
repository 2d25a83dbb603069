/*
 * Drives the wallet top-up sheet through its real widgets, opened from a wallet screen in a shown
 * window, with a fake HTTP service answering the requests. The fixture builds the window, the
 * service and a scripted image picker. open() loads the wallet page and starts the sheet's task,
 * and the tests then type, click and compare the form, the recorded requests and the snack bar.
 * The window and the service live for a whole test, so a test that opens several sheets must close
 * each sheet and delete its screen before the next open(). One test stands apart and checks the
 * amount parser without widgets.
 */
#include "features/customer/presentation/account/wallet_topup_sheet.h"

#include "core/theme/kivo_style.h"
#include "core/theme/kivo_theme.h"
#include "core/widgets/kivo_bottom_sheet.h"
#include "core/widgets/kivo_snack_bar.h"
#include "features/customer/presentation/account/customer_wallet_screen.h"
#include "support/fake_service.h"
#include "support/manual_time_source.h"
#include "support/qtry.h"
#include "support/reading_probe.h"
#include "support/recording_navigator.h"
#include "support/run_task.h"
#include "support/scripted_image_picker.h"
#include "support/task_outcome.h"
#include "support/test_http_client.h"
#include "support/test_timeouts.h"

#include <QApplication>
#include <QClipboard>
#include <QFontInfo>
#include <QImage>
#include <QTemporaryDir>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cmath>

namespace kivo {
namespace {

using test::FakeResponse;
using test::RecordedRequest;

class WalletTopupSheetTest : public ::testing::Test {
protected:
  WalletTopupSheetTest() {
    EXPECT_TRUE(m_service.start());
    m_http = test::makeTestHttpClient(m_service);
    ScreenNavigator::attach(&m_window, &m_navigator);
    m_window.resize(900, 1000);
    m_window.show();
    ImagePicker::setCurrent(&m_picker);
    // The picker hands out a path to an image that really exists on disk, so the upload has a file
    // to read.
    const QString receipt = m_files.filePath(QStringLiteral("transfer.png"));
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    EXPECT_TRUE(picture.save(receipt));
    m_picker.next = PickedImage{receipt, QStringLiteral("transfer.png")};
    // The wallet answers, noting whether a confirmation was already showing when the reload came.
    m_service.on("GET", "/api/customer/wallet", [this](const RecordedRequest&) {
      // One entry per wallet request, so the list tells both how many reloads came and whether
      // each came before the confirmation.
      m_snackAtWalletLoad << (KivoSnackBar::current(&m_window) != nullptr);
      return FakeResponse::json(200, Json{{"wallet", {{"balance", 40}}}});
    });
  }
  ~WalletTopupSheetTest() override {
    // The order matters: rejecting the sheet lets its task end, and the task is waited for while
    // the screen and the HTTP client it was given still exist. The picker is unset last because
    // m_picker is a member and dies right after this body.
    if (KivoSnackBar* snack = KivoSnackBar::current(&m_window)) snack->dismiss();
    if (m_sheet && KivoBottomSheet::of(m_sheet)) KivoBottomSheet::of(m_sheet)->reject();
    if (m_outcome) m_outcome->wait();
    delete m_screen;
    ImagePicker::setCurrent(nullptr);
  }

  // Loads the wallet page, then starts the sheet and returns it once visible, or null if it does
  // not appear in time. The task stays in m_outcome, which a test waits on to know that the
  // sheet's flow has ended.
  WalletTopupSheet* open(WalletCollectionSettings settings, bool arabic = false, const QString& areaFamily = QString()) {
    m_sheet = nullptr;
    // Set before the screen is built, because child widgets take their locale from the parent.
    m_window.setLocale(QLocale(arabic ? QLocale::Arabic : QLocale::English));
    CustomerWalletScreenDeps deps;
    deps.http = m_http.get();
    m_screen = new CustomerWalletScreen(std::move(deps), &m_window);
    // The area the page stands in may draw itself in a family of its own (the customer area's Cairo).
    if (!areaFamily.isEmpty()) setTextFamily(m_screen, areaFamily);
    // Requests pile up over several opens in one test, so the wait is for one more than before:
    // the second open waits for 2, not 1.
    const int loads = m_service.requestsTo("GET", "/api/customer/wallet").size();
    m_screen->show();  // the first load
    (void)kivo::test::waitFor([&] {
      return m_service.requestsTo("GET", "/api/customer/wallet").size() == loads + 1 &&
             m_screen->bodyState() == CustomerWalletScreen::BodyState::shown;
    });
    // Forgets the page's first load, so whatever is noted from here on is a reload caused by the
    // sheet.
    m_snackAtWalletLoad.clear();
    m_outcome = test::startTask(WalletTopupSheet::open(m_screen, m_http.get(), std::move(settings), &m_clock));
    (void)kivo::test::waitFor([&] {
      // A sheet from an earlier open may still be a child of the window, so only a visible one is
      // taken.
      for (WalletTopupSheet* sheet : m_window.findChildren<WalletTopupSheet*>()) {
        if (sheet->isVisible()) m_sheet = sheet;
      }
      return m_sheet && m_sheet->isVisible();
    });
    return m_sheet;
  }
  template <typename T = QPushButton>
  T* control(const char* name) const {
    // Searches by object name and type at any depth. A wrong name or type gives null, which
    // callers dereference unchecked.
    return m_sheet->findChild<T*>(name);
  }
  // The click starts the pick and the gate then lets it finish, so the receipt arrives later and
  // has to be waited for.
  void attachReceipt() {
    control("topupReceipt")->click();
    m_picker.gate.open();
    QTRY_VERIFY(m_sheet->receipt().has_value());
  }
  // m_sheet turns null by itself when the sheet is destroyed, so this can be asked after closing
  // too.
  bool sheetOpen() const { return m_sheet && KivoBottomSheet::of(m_sheet) && KivoBottomSheet::of(m_sheet)->isVisible(); }

  QTemporaryDir m_files;
  test::FakeService m_service;
  std::unique_ptr<KivoHttpClient> m_http;
  test::ManualTimeSource m_clock;
  test::RecordingNavigator m_navigator{QStringLiteral("/customer/wallet")};
  test::ScriptedImagePicker m_picker;
  // Declared after the navigator attached to it, so the window is destroyed first.
  QWidget m_window;
  // Tests delete the screen themselves between rounds. The pointer is then null and the
  // destructor's delete does nothing.
  QPointer<CustomerWalletScreen> m_screen;
  QPointer<WalletTopupSheet> m_sheet;
  std::shared_ptr<test::TaskOutcome<void>> m_outcome;
  QList<bool> m_snackAtWalletLoad;
};

TEST(WalletTopupAmountTest, OnlyAFiniteDecimalCountsAndEverythingElseIsZero) {
  // "1e400" is past the largest double (about 1.8e308), and "10,5" shows that a comma is not taken
  // as a decimal point. Blanks around a number are allowed.
  const std::pair<const char*, double> cases[] = {
      {"9.99", 9.99}, {"10", 10.0}, {" 250.5 ", 250.5}, {"1e3", 1000.0}, {"", 0.0},      {"abc", 0.0},
      {"10,5", 0.0},  {"nan", 0.0}, {"NaN", 0.0},       {"inf", 0.0},    {"-inf", 0.0}, {"infinity", 0.0},
      {"1e400", 0.0},
  };
  for (const auto& [text, expected] : cases) {
    const double amount = topupAmountFromText(QString::fromLatin1(text));
    EXPECT_TRUE(std::isfinite(amount)) << text;
    EXPECT_DOUBLE_EQ(amount, expected) << text;
  }
}

TEST_F(WalletTopupSheetTest, StartsOnTheMethodTheInstantAccountDecidesAndShowsOnlyAFilledAccount) {
  struct Case {
    const char* insta;
    const char* wallet;
    const char* method;
    bool boxShown;
    const char* label;
  };
  // An empty instant account selects the wallet, while one of three blanks still selects "insta"
  // but has nothing to show, so the box stays hidden.
  const Case cases[] = {
      {"kivo@instapay", "01012345678", "insta", true, "InstaPay Account"},
      {"", "01012345678", "wallet", true, "E-Wallet Number"},
      {"   ", "", "insta", false, ""},  // blanks still select the instant transfer
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.insta);
    open(WalletCollectionSettings{QString::fromLatin1(c.insta), QString::fromLatin1(c.wallet)});
    ASSERT_NE(m_sheet, nullptr);
    EXPECT_EQ(m_sheet->method(), QString::fromLatin1(c.method));
    EXPECT_EQ(control<QFrame>("topupAccountBox")->isVisible(), c.boxShown);
    if (c.boxShown) { EXPECT_EQ(control<QLabel>("topupAccountLabel")->text(), QString::fromLatin1(c.label)); }
    // The amount is prefilled, which later tests rely on when they send without typing one.
    EXPECT_EQ(control<QLineEdit>("topupAmount")->text(), "100");
    // The task must have ended before its screen is deleted, since the next open() replaces both
    // pointers.
    KivoBottomSheet::of(m_sheet)->reject();
    ASSERT_TRUE(m_outcome->wait());
    delete m_screen;
  }
  // Only an e-wallet number: switching to the instant transfer hides the box.
  open(WalletCollectionSettings{QString(), QStringLiteral("01012345678")});
  EXPECT_EQ(control<QLabel>("topupAccountValue")->text(), "01012345678");
  control("topupMethodInsta")->click();
  EXPECT_EQ(m_sheet->method(), "insta");
  EXPECT_FALSE(control<QFrame>("topupAccountBox")->isVisible());
}

// The sheet opens from a page of the customer area, drawn in Cairo in every language: it is drawn
// in Cairo too.
TEST_F(WalletTopupSheetTest, OpenedFromTheCustomerAreaItIsDrawnInItsFamily) {
  // The family has to be available to the application, or the font would resolve to a substitute.
  test::useBundledFonts();
  applyApplicationTheme(KivoTheme::light(QLocale(QLocale::English)));
  ASSERT_NE(open(WalletCollectionSettings{QStringLiteral("kivo@instapay"), QString()}, false, QStringLiteral("Cairo")), nullptr);
  // QFontInfo gives the family actually used for drawing, whereas QFont would only repeat the one
  // requested.
  EXPECT_EQ(QFontInfo(control("topupReceipt")->font()).family(), QStringLiteral("Cairo"));
  EXPECT_EQ(QFontInfo(control<QLineEdit>("topupAmount")->font()).family(), QStringLiteral("Cairo"));
}

TEST_F(WalletTopupSheetTest, ChecksTheAmountFirstThenTheReceiptAndSendsNothingUntilBothPass) {
  open(WalletCollectionSettings{QStringLiteral("kivo@instapay"), QString()});
  auto* amount = control<QLineEdit>("topupAmount");
  auto* error = control<QLabel>("topupError");
  // Both the amount and the receipt are missing now, so the message shown reveals which is checked
  // first.
  amount->clear();
  control("topupSend")->click();
  EXPECT_EQ(error->text(), "Minimum top-up amount is 10 EGP.");  // the amount, not the receipt
  amount->setText("100");
  control("topupSend")->click();
  EXPECT_EQ(error->text(), "Please attach the transfer receipt image.");
  attachReceipt();
  EXPECT_EQ(m_picker.quality, 85);
  EXPECT_FALSE(m_picker.maxSize.has_value());
  EXPECT_FALSE(error->isVisible());  // a picked receipt clears the error
  EXPECT_EQ(control("topupReceipt")->text(), "Receipt attached: transfer.png");
  // The receipt is attached by now, so the amount alone can cause the refusal. 9.99 lies just
  // under the minimum of 10, and the others are not finite numbers.
  for (const char* refused : {"9.99", "nan", "inf", "-inf", "ten"}) {
    amount->setText(QString::fromLatin1(refused));
    control("topupSend")->click();
    EXPECT_EQ(error->text(), "Minimum top-up amount is 10 EGP.") << refused;
  }
  // Gives a request started by one of the clicks a chance to go out before none is expected.
  QApplication::processEvents();
  EXPECT_TRUE(m_service.requestsTo("POST", "/api/customer/wallet/topup-request").isEmpty());
}

TEST_F(WalletTopupSheetTest, ASentRequestClosesReloadsTheWalletAndThenConfirms) {
  struct Case {
    bool arabic;
    Json reply;
    const char* message;
    const char* action;  // none: the confirmation closes by itself
  };
  // The action depends on the ticket id: 57 and the string "3" both offer it, 0 does not. A
  // message in the reply replaces the built-in text.
  const Case cases[] = {
      {false, Json{{"ticket_id", 57}}, "Top-up request submitted.", "Track"},
      {false, Json{{"message", "Request received."}, {"ticket_id", 0}}, "Request received.", nullptr},
      {true, Json{{"ticket_id", "3"}}, "تم إرسال طلب الشحن بنجاح.", "متابعة الطلب"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    // Drops the previous round's requests, so that exactly one POST can be expected below.
    m_service.clearRequests();
    m_service.on("POST", "/api/customer/wallet/topup-request", FakeResponse::json(200, c.reply));
    open(WalletCollectionSettings{QStringLiteral("kivo@instapay"), QStringLiteral("01012345678")}, c.arabic);
    control<QLineEdit>("topupAmount")->setText(" 250.5 ");
    control<QLineEdit>("topupReference")->setText("  TX-1 ");
    control<QPlainTextEdit>("topupNote")->setPlainText("   ");
    attachReceipt();
    control("topupSend")->click();
    // No events run between the click and these checks, so the reply cannot have been handled yet.
    EXPECT_TRUE(m_sheet->isSending());
    EXPECT_FALSE(control("topupSend")->isEnabled());
    EXPECT_FALSE(control<QToolButton>("topupClose")->isEnabled());
    ASSERT_TRUE(m_outcome->wait());
    // Waited for separately, as the confirmation may come after the sheet's task has ended.
    QTRY_VERIFY(KivoSnackBar::current(&m_window) != nullptr);
    // The reload was asked for before the confirmation showed.
    EXPECT_EQ(m_snackAtWalletLoad, QList<bool>{false});
    KivoSnackBar* snack = KivoSnackBar::current(&m_window);
    EXPECT_EQ(snack->message(), QString::fromUtf8(c.message));
    EXPECT_EQ(snack->hasTimeout(), c.action == nullptr);
    if (c.action) {
      ASSERT_NE(snack->actionButton(), nullptr);
      EXPECT_EQ(snack->actionButton()->text(), QString::fromUtf8(c.action));
    }

    const auto sent = m_service.requestsTo("POST", "/api/customer/wallet/topup-request");
    ASSERT_EQ(sent.size(), 1);
    QStringList fields;
    for (const test::MultipartPart& part : sent[0].parts) {
      // A file part is listed by its name instead of its image bytes. The list comparison also
      // fixes the order of the parts, and " 250.5 " must arrive as "250.50".
      fields << QString::fromUtf8(part.name + "=" + (part.filename.isEmpty() ? part.body : part.filename));
    }
    // The note of blanks is left out; the reference goes trimmed.
    EXPECT_EQ(fields, QStringList({"amount=250.50", "method=insta", "reference=TX-1", "receipt=transfer.png"}));
    // The snack bar belongs to the window, which outlives the round. Left showing, it would
    // satisfy the next round's wait at once.
    snack->dismiss();
    delete m_screen;
  }
}

TEST_F(WalletTopupSheetTest, TrackOpensTheTicketOnTopOfTheWallet) {
  m_service.on("POST", "/api/customer/wallet/topup-request", FakeResponse::json(200, Json{{"ticket_id", 57}}));
  open(WalletCollectionSettings{QString(), QStringLiteral("01012345678")});
  attachReceipt();
  control("topupSend")->click();
  ASSERT_TRUE(m_outcome->wait());
  QTRY_VERIFY(KivoSnackBar::current(&m_window) != nullptr);
  // The id 57 from the reply ends up in the pushed route.
  KivoSnackBar::current(&m_window)->actionButton()->click();
  EXPECT_EQ(m_navigator.pushed, QStringList{"/customer/tickets/57"});
  const auto sent = m_service.requestsTo("POST", "/api/customer/wallet/topup-request");
  ASSERT_EQ(sent.size(), 1);
  // Part 1 is the method, right after the amount. value() yields an empty part if there are fewer,
  // so the comparison fails instead of reading out of range.
  EXPECT_EQ(sent[0].parts.value(1).body, "wallet");
}

TEST_F(WalletTopupSheetTest, AFailedRequestKeepsEveryInputAndShowsWhyInTheSheet) {
  m_service.on("POST", "/api/customer/wallet/topup-request",
               FakeResponse::json(422, Json{{"message", "The receipt must be an image."}}));
  open(WalletCollectionSettings{QStringLiteral("kivo@instapay"), QString()});
  control<QLineEdit>("topupAmount")->setText("150");
  control<QLineEdit>("topupReference")->setText("REF-9");
  attachReceipt();
  control("topupSend")->click();
  // Waits on the sending state and not on m_outcome, because the sheet stays open after a failure
  // and its task goes on.
  QTRY_VERIFY(!m_sheet->isSending());
  EXPECT_TRUE(sheetOpen());
  EXPECT_EQ(m_sheet->errorText(), "The receipt must be an image.");
  EXPECT_TRUE(control<QLabel>("topupError")->isVisible());
  EXPECT_EQ(control<QLineEdit>("topupAmount")->text(), "150");
  EXPECT_EQ(control<QLineEdit>("topupReference")->text(), "REF-9");
  EXPECT_TRUE(m_sheet->receipt().has_value());
  EXPECT_TRUE(control("topupSend")->isEnabled());
  // open() cleared the list, so an empty one means no wallet request came after the sheet was
  // started.
  EXPECT_TRUE(m_snackAtWalletLoad.isEmpty());  // no reload
}

TEST_F(WalletTopupSheetTest, ARequestOutlivingADismissedSheetReportsOnTheWalletPage) {
  m_service.on("POST", "/api/customer/wallet/topup-request",
               FakeResponse::json(422, Json{{"message", "The receipt must be an image."}}));
  open(WalletCollectionSettings{QStringLiteral("kivo@instapay"), QString()});
  attachReceipt();
  control("topupSend")->click();
  // Comes straight after the click with no events in between, so the reply is still outstanding
  // when the sheet closes.
  KivoBottomSheet::of(m_sheet)->reject();  // a press outside, while the request runs
  ASSERT_TRUE(m_outcome->wait());
  // The sheet can no longer show the error, so it is looked for on the window that holds the
  // wallet page.
  QTRY_VERIFY(KivoSnackBar::current(&m_window) != nullptr);
  EXPECT_EQ(KivoSnackBar::current(&m_window)->message(), "The receipt must be an image.");
}

TEST_F(WalletTopupSheetTest, CopyingPutsTheTrimmedAccountOnTheClipboardAndSaysSo) {
  open(WalletCollectionSettings{QStringLiteral(" kivo@instapay "), QString()});
  control<QToolButton>("topupCopy")->click();
  EXPECT_EQ(QApplication::clipboard()->text(), "kivo@instapay");
  ASSERT_NE(KivoSnackBar::current(&m_window), nullptr);
  // The message quotes the account as configured, blanks included: one of the two spaces after the
  // colon is the account's own. Only the clipboard text is trimmed.
  EXPECT_EQ(KivoSnackBar::current(&m_window)->message(), "Copied InstaPay Account:  kivo@instapay ");
}

}  // namespace
}  // namespace kivo
