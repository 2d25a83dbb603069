/*
 * Drives the accept, pickup, deliver and cancel flows the way a worker would: a test starts a flow
 * as a task, finds the dialog it opens, presses its buttons and waits for the task to end. The
 * fixture connects the actions to a fake HTTP service, a manual clock and a visible page, and
 * records reloads and pushed routes. Results are read from the requests the service received, the
 * snack bar on the page and those records. A delayed answer arrives only when the test moves the
 * clock, and a replaced image picker is global, so it has to be put back.
 */
#include "features/dashboard/presentation/screens/delivery/orders/delivery_order_actions.h"
#include "features/dashboard/presentation/screens/delivery/orders/delivery_order_card.h"

#include "core/platform/image_picker.h"
#include "features/dashboard/presentation/screens/delivery/delivery_shared.h"
#include "core/theme/kivo_style.h"
#include "core/theme/kivo_theme.h"
#include "core/widgets/kivo_dialog.h"
#include "core/widgets/kivo_snack_bar.h"
#include "support/contrast_probe.h"
#include "support/fake_service.h"
#include "support/manual_time_source.h"
#include "support/painted_text.h"
#include "support/qtry.h"
#include "support/scripted_image_picker.h"
#include "support/task_outcome.h"
#include "support/test_http_client.h"
#include "support/test_timeouts.h"
#include "support/text_box_probe.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace kivo::delivery {
namespace {

using namespace std::chrono_literals;
using test::FakeResponse;

// Polls the visible top-level windows for a visible descendant of that name, because a flow opens
// its dialog some time after it starts. Returns null when the time runs out, so callers check
// before they use it. A timeout of 0 suits a call from inside another polling loop. In a window,
// the first widget of that name decides: if it is hidden, a second one there is not tried.
template <typename T>
T* shown(const char* name, int timeoutMs = 3000) {
  T* found = nullptr;
  (void)kivo::test::waitFor(
      [&] {
        found = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets()) {
          if (!top->isVisible()) continue;
          if (T* child = top->findChild<T*>(QString::fromLatin1(name)); child && child->isVisible()) found = child;
        }
        return found != nullptr;
      },
      timeoutMs);
  return found;
}

// Matches the name of the window itself, where shown() looks at the children inside it.
int visibleDialogs(const char* name) {
  int count = 0;
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (top->isVisible() && top->objectName() == QLatin1String(name)) ++count;
  }
  return count;
}

// A camera that hands over one picture file.
class FakeCamera final : public ImagePicker {
public:
  explicit FakeCamera(QString path) : m_path(std::move(path)) {}
  // Picking from files yields nothing here, so a photo in a test with this picker must have come
  // from capturePhoto().
  QCoro::Task<std::optional<PickedImage>> pickImage(QWidget*, ImagePickOptions) override { co_return std::nullopt; }
  QCoro::Task<std::optional<PickedImage>> capturePhoto(QWidget*) override {
    ++captures;
    co_return PickedImage{m_path, QStringLiteral("shot.png")};
  }
  int captures = 0;

private:
  QString m_path;
};

// The picker of one test, the system's again when the test ends.
struct PickerInPlace {
  // Only the address is handed over, so the picker has to be declared before this object and
  // outlive it.
  explicit PickerInPlace(ImagePicker& picker) { ImagePicker::setCurrent(&picker); }
  ~PickerInPlace() { ImagePicker::setCurrent(nullptr); }
  // A copy would reset the picker in its destructor while the first object still counts on it.
  PickerInPlace(const PickerInPlace&) = delete;
  PickerInPlace& operator=(const PickerInPlace&) = delete;
};

// An order waiting for a worker to accept it: id "5" gives the display id "D-5". Requests use the
// id and dialogs show the display id, so a test can change one without the other.
DeliveryOrderRow offered(const char* id) {
  DeliveryOrderRow row;
  row.id = QString::fromLatin1(id);
  row.displayId = QStringLiteral("D-") + row.id;
  row.status = QStringLiteral("assigned_to_delivery");
  return row;
}

class DeliveryOrderActionsTest : public ::testing::Test {
protected:
  DeliveryOrderActionsTest() {
    // EXPECT rather than ASSERT, because gtest's fatal assertions return from the function and
    // cannot be used in a constructor.
    EXPECT_TRUE(service.start());
    // The delays given with withDelay() now run on the manual clock, so a held answer stays held
    // until a test advances it.
    service.setTimeSource(&clock);
    http = test::makeTestHttpClient(service);
    page.resize(900, 700);
    page.show();
    DeliveryOrderActionsDeps deps;
    deps.http = http.get();
    // Read through a callback at the time of the accept, so a test may set the summary after the
    // fixture is built. Left empty, it does not block an accept.
    deps.financeSummary = [this] { return summary; };
    deps.reload = [this]() -> QCoro::Task<void> {
      ++reloads;
      co_return;
    };
    deps.push = [this](const QString& path) { pushed << path; };
    deps.time = &clock;
    actions = new DeliveryOrderActions(&page, std::move(deps));
    // Default answers for the common path. A test that registers the same method and path again
    // replaces them. Cash of 100 is far below the limit of 2000, so a plain accept shows no cash
    // warning.
    service.on("POST", "/api/delivery/orders/5/accept", FakeResponse::json(200, Json{{"ok", true}}));
    service.on("GET", "/api/delivery/cash/remittances",
               FakeResponse::json(200, Json{{"cash_on_hand", 100}, {"cash_on_hand_limit", 2000}}));
  }
  ~DeliveryOrderActionsTest() override { service.setTimeSource(nullptr); }

  // ASSERT_NE leaves just this helper, not the test that called it: without a dialog the failure
  // is recorded and the test carries on to its own wait.
  void confirmShown() {
    QPushButton* ok = shown<QPushButton>("kivoConfirmOk");
    ASSERT_NE(ok, nullptr);
    ok->click();
  }

  // The order of these members matters. They are destroyed from the last to the first, so the page
  // goes before the HTTP client, the service and the clock that its actions work with.
  test::ManualTimeSource clock;
  test::FakeService service;
  std::unique_ptr<KivoHttpClient> http;
  QWidget page;
  DeliveryOrderActions* actions = nullptr;
  std::optional<DeliveryFinanceSummary> summary;
  int reloads = 0;
  QStringList pushed;
};

TEST(DeliveryAcceptWalletGate, BlocksOnlyANegativeBalanceBelowTheFloorByMoreThanTheMargin) {
  struct Case {
    double balance;
    double minimum;
    bool blocks;
  };
  // A minimum of 0 stands for a floor of -5, so -1 passes and -5.002 is blocked. A negative
  // minimum is the floor itself, as -50 and -0.2 show. The margin lies between the 0.0005 that
  // passes and the 0.002 that blocks. A balance of zero or more is not blocked, even under a
  // minimum of 100.
  const QList<Case> cases = {
      {-5.002, 0, true}, {-5.0005, 0, false}, {-50.002, -50, true}, {-50.0005, -50, false},
      {0, 10, false},    {25, 100, false},    {-1, 0, false},       {-0.5, -0.2, true},
  };
  for (const Case& c : cases) {
    DeliveryFinanceSummary summary;
    summary.balance = c.balance;
    summary.minAllowedBalance = c.minimum;
    EXPECT_EQ(walletBlocksAccept(summary), c.blocks) << c.balance << " / " << c.minimum;
  }
  // Figures that have not been loaded must not keep a worker from accepting.
  EXPECT_FALSE(walletBlocksAccept(std::nullopt));
  // Zero, negative and NaN limits fall back to 2000, and a positive limit is kept.
  const QList<QPair<double, double>> limits = {{0, 2000}, {-1, 2000}, {1500, 1500}, {std::nan(""), 2000}};
  for (const auto& [limit, expected] : limits) EXPECT_EQ(effectiveCashLimit(limit), expected);
}

TEST_F(DeliveryOrderActionsTest, ALowWalletWarnsWithTopUpAndSendsNothing) {
  summary = DeliveryFinanceSummary{};
  // The default minimum means the floor of -5, so -20 is short by the 15.00 of the message.
  summary->balance = -20;
  auto flow = test::startTask(actions->accept(offered("5")));
  ASSERT_TRUE(flow->wait());
  KivoSnackBar* notice = KivoSnackBar::current(&page);
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(notice->tone(), KivoSnackBarTone::warning);
  EXPECT_EQ(notice->message(),
            "Your balance is below the minimum by EGP 15.00. Top up first before receiving more orders.");
  notice->actionButton()->click();
  EXPECT_EQ(pushed, QStringList{"/delivery/finance"});
  // Not even the cash figures are requested, so the wallet check has to come before the first
  // request of the flow.
  EXPECT_EQ(service.requestCount(), 0);
}

TEST_F(DeliveryOrderActionsTest, OverTheCashLimitTheConfirmationSaysByHowMuchAndTheWarningFollowsTheAccept) {
  // A limit of 0 falls back to 2000, so the excess is 2500 - 2000 = 500, the amount the question
  // asks to remit.
  service.on("GET", "/api/delivery/cash/remittances",
             FakeResponse::json(200, Json{{"cash_on_hand", 2500}, {"cash_on_hand_limit", 0}}));
  auto flow = test::startTask(actions->accept(offered("5")));
  QPushButton* ok = shown<QPushButton>("kivoConfirmOk");
  ASSERT_NE(ok, nullptr);
  bool found = false;
  // The whole question sits in one label, so the text is compared in full, line breaks included.
  for (QLabel* label : ok->window()->findChildren<QLabel*>()) {
    if (label->text() == "Accept D-5?\n\nCash on hand EGP 2500.00 exceeded the limit EGP 2000.00.\nPlease remit at least EGP 500.00.") {
      found = true;
    }
  }
  EXPECT_TRUE(found);
  ok->click();
  ASSERT_TRUE(flow->wait());
  EXPECT_EQ(service.requestsTo("POST", "/api/delivery/orders/5/accept").size(), 1);
  // Without a fee to send, the body is still an empty JSON object.
  EXPECT_EQ(service.requestsTo("POST", "/api/delivery/orders/5/accept")[0].json(), Json::object());
  EXPECT_EQ(reloads, 1);
  KivoSnackBar* notice = KivoSnackBar::current(&page);
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(notice->tone(), KivoSnackBarTone::warning);
  // Being over the limit does not stop the accept. It replaces the usual success message with this
  // warning, whose button leads to the remittances.
  EXPECT_EQ(notice->message(), cashLimitExceededUiMessage(false));
  notice->actionButton()->click();
  EXPECT_EQ(pushed, QStringList{"/delivery/cash-remittances"});
  EXPECT_FALSE(actions->isBusy("5"));
}

// The accept question keeps the service's order id in its own order beside the question mark, in
// both languages: on an Arabic page "#9101" and "9101-2" read as written, not "9101#" or "2-9101".
TEST_F(DeliveryOrderActionsTest, TheAcceptQuestionShowsTheOrderIdAsWrittenInBothLanguages) {
  const QString accept = test::mirroredForSight(QString::fromUtf8("قبول"));
  for (const bool arabic : {true, false}) {
    const QLocale locale(arabic ? QLocale::Arabic : QLocale::English);
    page.setLocale(locale);
    page.setLayoutDirection(locale.textDirection());
    QApplication::setLayoutDirection(locale.textDirection());  // where the program's painters start
    // A shared_ptr built with a deleter calls it even for a null pointer, so this acts as a scope
    // guard: the direction is reset after each language, also when an ASSERT returns early.
    const std::shared_ptr<void> restore(nullptr, [](void*) { QApplication::setLayoutDirection(Qt::LeftToRight); });
    for (const char* id : {"D-9101", "#9101", "9101-2"}) {
      SCOPED_TRACE(std::string(id) + (arabic ? " Arabic" : " English"));
      DeliveryOrderRow row = offered("5");
      // The display id alone changes. The order is still "5", so an accept sent by mistake would
      // hit the route counted at the end.
      row.displayId = QString::fromLatin1(id);
      auto flow = test::startTask(actions->accept(row));
      auto* question = shown<QLabel>("kivoConfirmMessage");
      ASSERT_NE(question, nullptr);
      const QString written = QString::fromLatin1(id);
      // Written as the eye meets it from the left. An Arabic line ends on the left, so its
      // question mark comes first and the mirrored word last, while the id between them keeps its
      // own order.
      const QString seen = arabic ? QString::fromUtf8("؟") + written + QLatin1Char(' ') + accept : "Accept " + written + "?";
      EXPECT_EQ(test::seenFromLeft(question).toStdString(), seen.toStdString());
      QPushButton* cancel = shown<QPushButton>("kivoConfirmCancel");
      ASSERT_NE(cancel, nullptr);
      // Cancelling ends the flow without a request, so the next round can ask about the same order
      // again.
      cancel->click();
      ASSERT_TRUE(flow->wait());
    }
  }
  EXPECT_EQ(service.requestsTo("POST", "/api/delivery/orders/5/accept").size(), 0);
}

TEST_F(DeliveryOrderActionsTest, ASecondTapWhileTheCashFiguresLoadOpensNoSecondDialogAndSendsOneAccept) {
  // The held answer keeps the first flow between its start and its dialog, the gap in which a
  // second tap could slip through.
  service.on("GET", "/api/delivery/cash/remittances",
             FakeResponse::json(200, Json{{"cash_on_hand", 0}}).withDelay(5s));
  auto first = test::startTask(actions->accept(offered("5")));
  ASSERT_TRUE(service.waitForRequests(1));
  // Two separate states: an order is in flow from the tap until the flow ends, but busy only while
  // its own request is under way.
  EXPECT_TRUE(actions->isInFlow("5"));
  EXPECT_FALSE(actions->isBusy("5"));  // nothing is sent before the worker confirms
  auto second = test::startTask(actions->accept(offered("5")));
  // The second flow ends by itself while the first still waits for its figures, so it is turned
  // away and not queued.
  ASSERT_TRUE(second->wait());
  // Each round moves the clock by one second and looks once without waiting, until the 5 s delay
  // has passed and the dialog opens.
  ASSERT_TRUE(kivo::test::waitFor([&] {
    clock.advance(1s);
    return shown<QPushButton>("kivoConfirmOk", 0) != nullptr;
  }));
  EXPECT_EQ(visibleDialogs("kivoConfirmDialog"), 1);
  confirmShown();
  ASSERT_TRUE(first->wait());
  // A single request for the figures shows that the second tap stopped before loading anything.
  EXPECT_EQ(service.requestsTo("GET", "/api/delivery/cash/remittances").size(), 1);
  EXPECT_EQ(service.requestsTo("POST", "/api/delivery/orders/5/accept").size(), 1);
  ASSERT_NE(KivoSnackBar::current(&page), nullptr);
  EXPECT_EQ(KivoSnackBar::current(&page)->message(), "Order accepted.");
  EXPECT_FALSE(actions->isInFlow("5"));
}

TEST_F(DeliveryOrderActionsTest, ASellerRequestWithoutAFeeAsksForOneAndSendsIt) {
  // Failing cash figures must not hold up the accept: the flow goes on to the fee dialog without
  // them.
  service.on("GET", "/api/delivery/cash/remittances", FakeResponse::json(500, Json{{"message", "down"}}));
  DeliveryOrderRow row = offered("5");
  // The spaces around the source must not keep it from being recognised.
  row.orderSource = QStringLiteral(" seller_delivery_request ");
  row.deliveryFeeKnown = false;
  auto flow = test::startTask(actions->accept(row));
  auto* field = shown<QLineEdit>("deliveryAcceptFeeField");
  ASSERT_NE(field, nullptr);
  // A comma is accepted as the decimal mark: "30,5" is sent as the number 30.5.
  field->setText(QStringLiteral("30,5"));
  field->window()->findChild<QPushButton*>("deliveryAcceptFeeConfirm")->click();
  // The fee dialog also serves as the confirmation, so no second question has to be answered
  // before the flow ends.
  ASSERT_TRUE(flow->wait());
  const auto sent = service.requestsTo("POST", "/api/delivery/orders/5/accept");
  ASSERT_EQ(sent.size(), 1);
  EXPECT_EQ(sent[0].json(), (Json{{"delivery_fee", 30.5}}));
}

TEST_F(DeliveryOrderActionsTest, ARefusalIsShownAndACashRefusalBecomesTheCashWarningWithoutAReload) {
  struct Case {
    const char* message;
    KivoSnackBarTone tone;
    QString shownText;
  };
  // The first refusal is shown word for word. The second is recognised by its text as a cash
  // refusal and gives way to the app's own message in the warning tone.
  const QList<Case> cases = {
      {"Order is already assigned or not ready for delivery.", KivoSnackBarTone::error,
       "Order is already assigned or not ready for delivery."},
      {"Cash limit exceeded (2100 EGP)", KivoSnackBarTone::warning, cashLimitExceededUiMessage(false)},
  };
  for (const Case& c : cases) {
    // Registering the route again replaces the answer of the previous case. Both cases share one
    // order, so the busy state must be cleared after a refusal for the next round to run.
    service.on("POST", "/api/delivery/orders/5/accept", FakeResponse::json(422, Json{{"message", c.message}}));
    auto flow = test::startTask(actions->accept(offered("5")));
    confirmShown();
    ASSERT_TRUE(flow->wait());
    KivoSnackBar* notice = KivoSnackBar::current(&page);
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->tone(), c.tone) << c.message;
    EXPECT_EQ(notice->message(), c.shownText);
    EXPECT_FALSE(actions->isBusy("5"));
  }
  EXPECT_EQ(reloads, 0);
}

TEST_F(DeliveryOrderActionsTest, PickupIsSentOnlyAfterTheConfirmationAndMarksTheOrderBusyMeanwhile) {
  // The delay keeps the request open long enough to see the order marked busy.
  service.on("POST", "/api/delivery/orders/7/pickup", FakeResponse::json(200, Json::object()).withDelay(2s));
  auto flow = test::startTask(actions->pickup("7"));
  QPushButton* cancel = shown<QPushButton>("kivoConfirmCancel");
  ASSERT_NE(cancel, nullptr);
  cancel->click();
  ASSERT_TRUE(flow->wait());
  // Zero requests of any kind: a pickup asks nothing of the service before the worker confirms.
  EXPECT_EQ(service.requestCount(), 0);

  flow = test::startTask(actions->pickup("7"));
  confirmShown();
  ASSERT_TRUE(service.waitForRequests(1));
  EXPECT_TRUE(actions->isBusy("7"));
  // The service holds its answer for 2 s of the manual clock.
  ASSERT_TRUE(kivo::test::waitFor([&] {
    clock.advance(500ms);
    return flow->done;
  }));
  EXPECT_FALSE(actions->isBusy("7"));
  EXPECT_EQ(KivoSnackBar::current(&page)->message(), "Marked as picked up.");
  EXPECT_EQ(reloads, 1);
}

// The proof's note is two lines high and the release details three, each growing with what is
// typed to four and five; the first lines typed neither shrink the box nor move the dialog.
TEST_F(DeliveryOrderActionsTest, TheProofNoteAndTheReleaseDetailsGrowFromTheirLinesWithoutMovingTheDialog) {
  // The box starts with room for "lines" lines and stops growing at "most".
  struct Case {
    const char* box;
    int lines;
    int most;
  };
  for (const bool arabic : {false, true}) {
    const QLocale locale(arabic ? QLocale::Arabic : QLocale::English);
    applyApplicationTheme(KivoTheme::light(locale));
    page.setLocale(locale);
    page.setLayoutDirection(arabic ? Qt::RightToLeft : Qt::LeftToRight);
    for (const Case& c : {Case{"deliveryProofNote", 2, 4}, Case{"deliveryCancelDetails", 3, 5}}) {
      SCOPED_TRACE(std::string(c.box) + (arabic ? " Arabic" : " English"));
      const bool proof = QLatin1String(c.box) == QLatin1String("deliveryProofNote");
      // One variable for the task of either prompt, so the end of the round can wait for both in
      // the same way.
      std::shared_ptr<test::TaskEnding> asking;
      if (proof) {
        asking = test::startTask(promptDeliverProof(&page));
      } else {
        asking = test::startTask(promptCancellationPayload(&page));
      }
      auto* box = shown<QPlainTextEdit>(c.box);
      ASSERT_NE(box, nullptr);
      auto* dialog = qobject_cast<KivoDialog*>(box->window());
      ASSERT_NE(dialog, nullptr);
      // Waits for the layout to settle, since the card geometry taken next is what later steps are
      // compared with.
      QTRY_COMPARE(test::textBoxRoom(box), c.lines);
      const QRect card = dialog->cardGeometry();
      box->setFocus();
      const QString word = arabic ? QStringLiteral("تفاصيل") : QStringLiteral("details");
      for (int typed = 1; typed <= c.most + 2; ++typed) {
        if (typed > 1) QTest::keyClick(box, Qt::Key_Return);
        box->insertPlainText(word + QString::number(typed));  // as typed, where the caret stands
        const int room = std::clamp(typed, c.lines, c.most);
        QTRY_COMPARE(test::textBoxRoom(box), room);
        QTRY_COMPARE(test::textBoxLinesInView(box), std::min(typed, c.most));
        // The card has to stay put just as long as the text fits the starting lines. After that
        // the box grows, and the dialog may grow with it.
        if (typed <= c.lines) {
          EXPECT_EQ(dialog->cardGeometry(), card) << typed << " lines";
        }
      }
      // Closes the prompt and waits for its task, so shown() cannot find this dialog in the next
      // round.
      dialog->reject();
      ASSERT_TRUE(asking->wait());
    }
  }
}

TEST_F(DeliveryOrderActionsTest, WithoutACameraADeliveryGoesWithTheNoteAlone) {
  test::ScriptedImagePicker files;  // no camera; the worker closes the file picker without a photo
  const PickerInPlace inPlace(files);
  service.on("POST", "/api/delivery/orders/7/deliver", FakeResponse::json(200, Json::object()));
  auto flow = test::startTask(actions->deliver("7"));
  auto* note = shown<QPlainTextEdit>("deliveryProofNote");
  ASSERT_NE(note, nullptr);
  auto* capture = note->window()->findChild<QPushButton*>("deliveryCapturePhoto");
  capture->click();
  files.gate.open();
  // The capture button turned to the file picker because there is no camera. The count proves the
  // picker was asked, so the unchanged button text below is not just a click without effect.
  QTRY_COMPARE(files.picks, 1);
  EXPECT_EQ(capture->text(), "Capture photo");  // no photo came back: nothing changes
  note->setPlainText(QStringLiteral("  Left with the doorman  "));
  note->window()->findChild<QPushButton*>("deliveryProofConfirm")->click();
  // A delivery takes two steps: the proof dialog, then a confirmation of its own.
  confirmShown();
  ASSERT_TRUE(flow->wait());
  const auto sent = service.requestsTo("POST", "/api/delivery/orders/7/deliver");
  ASSERT_EQ(sent.size(), 1);
  // The note is trimmed, and without a photo the body is plain JSON with no image field.
  EXPECT_EQ(sent[0].json(), (Json{{"delivery_note", "Left with the doorman"}}));
  EXPECT_EQ(KivoSnackBar::current(&page)->message(), "Order delivered.");
}

// A desktop without a camera takes the proof photo from a file, as the customer's deposit receipt
// is picked, so an accepted order can still be released.
TEST_F(DeliveryOrderActionsTest, WithoutACameraTheProofPhotoIsPickedFromAFileAndTheReleaseGoesThrough) {
  QTemporaryDir folder;
  const QString picture = folder.filePath(QStringLiteral("doorstep.png"));
  // Wider than the 1600 allowed, so the picture has to be scaled before it can be sent.
  QImage(2400, 1200, QImage::Format_RGB32).save(picture);
  test::ScriptedImagePicker files;
  files.next = PickedImage{picture, QStringLiteral("doorstep.png")};
  const PickerInPlace inPlace(files);
  service.on("POST", "/api/delivery/orders/7/cancel", FakeResponse::json(200, Json::object()));

  auto flow = test::startTask(actions->cancel("7"));
  auto* details = shown<QPlainTextEdit>("deliveryCancelDetails");
  ASSERT_NE(details, nullptr);
  QWidget* dialog = details->window();
  details->setPlainText(QStringLiteral("Scooter broke down"));
  auto* confirmButton = dialog->findChild<QPushButton*>("deliveryCancelConfirm");
  // The details are long enough by now, so the missing photo alone keeps the button disabled.
  EXPECT_FALSE(confirmButton->isEnabled());
  dialog->findChild<QPushButton*>("deliveryCapturePhoto")->click();
  files.gate.open();
  // Picking and scaling finish some time after the click, so the state is polled.
  QTRY_VERIFY(confirmButton->isEnabled());
  EXPECT_EQ(files.picks, 1);
  EXPECT_EQ(dialog->findChild<QPushButton*>("deliveryCapturePhoto")->text(), "doorstep.jpg");  // within 1600 x 1600
  confirmButton->click();
  confirmShown();
  ASSERT_TRUE(flow->wait());
  const auto sent = service.requestsTo("POST", "/api/delivery/orders/7/cancel");
  ASSERT_EQ(sent.size(), 1);
  // With a photo the body is more than JSON, so it is searched for the field and the file name
  // instead of being parsed.
  EXPECT_TRUE(sent[0].body.contains("proof_image"));
  EXPECT_TRUE(sent[0].body.contains("doorstep.jpg"));
}

TEST_F(DeliveryOrderActionsTest, AReleaseNeedsThreeCharactersOfDetailsAndAPhotoThenSendsTheCode) {
  QTemporaryDir folder;
  const QString picture = folder.filePath(QStringLiteral("shot.png"));
  QImage(3200, 1600, QImage::Format_RGB32).save(picture);
  FakeCamera camera(picture);
  // The camera stays in place until the flow has ended, as the photo is taken in the middle of it.
  ImagePicker::setCurrent(&camera);
  service.on("POST", "/api/delivery/orders/7/cancel", FakeResponse::json(200, Json::object()));

  auto flow = test::startTask(actions->cancel("7"));
  auto* details = shown<QPlainTextEdit>("deliveryCancelDetails");
  ASSERT_NE(details, nullptr);
  QWidget* dialog = details->window();
  auto* confirmButton = dialog->findChild<QPushButton*>("deliveryCancelConfirm");
  auto* reason = dialog->findChild<QComboBox*>("deliveryCancelReason");
  ASSERT_EQ(reason->count(), 7);
  // The first reason is chosen from the start, so the reason never holds the button back here, and
  // a later change shows that the chosen code is what gets sent.
  EXPECT_EQ(reason->currentData().toString(), "customer_refused");
  EXPECT_FALSE(confirmButton->isEnabled());
  // Four characters, but two once trimmed, which is below the three needed.
  details->setPlainText(QStringLiteral(" no "));
  auto* capture = dialog->findChild<QPushButton*>("deliveryCapturePhoto");
  capture->click();
  // Waiting for the photo first means that the next check fails or passes on the details alone.
  QTRY_COMPARE(capture->text(), QStringLiteral("shot.jpg"));  // scaled into 1600 x 1600 as a JPEG
  EXPECT_FALSE(confirmButton->isEnabled());
  details->setPlainText(QStringLiteral(" not home "));
  EXPECT_TRUE(confirmButton->isEnabled());
  // The third reason replaces the preset one, and its code, not its label, is looked for in the
  // body.
  reason->setCurrentIndex(2);
  confirmButton->click();
  confirmShown();
  ASSERT_TRUE(flow->wait());
  ImagePicker::setCurrent(nullptr);
  const auto sent = service.requestsTo("POST", "/api/delivery/orders/7/cancel");
  ASSERT_EQ(sent.size(), 1);
  const QByteArray body = sent[0].body;
  EXPECT_TRUE(body.contains("customer_unreachable"));
  EXPECT_TRUE(body.contains("not home"));
  EXPECT_TRUE(body.contains("proof_image"));
  EXPECT_EQ(KivoSnackBar::current(&page)->message(), "Order was released and re-dispatched to available drivers.");
}

// The preparation countdown of the page under the release dialog ticks as the clock does, whatever
// is open: the dimmed page the dialog shows is the page as it stands, also while a modal window of
// its own (the file dialog of the proof photo) runs its loop over it.
TEST_F(DeliveryOrderActionsTest, TheCountdownUnderTheReleaseDialogTicksAsTheClockDoes) {
  // 339 s is 5 min 39 s. The pill counts on the manual clock, so its text changes only when the
  // test advances that clock.
  auto* pill = new PreparationCountdownPill(clock.now().addSecs(339).toString(Qt::ISODate), clock, &page);
  pill->move(24, 24);
  pill->show();
  ASSERT_EQ(pill->text(), "Prep left: 5:39");
  auto flow = test::startTask(actions->cancel("7"));
  auto* details = shown<QPlainTextEdit>("deliveryCancelDetails");
  ASSERT_NE(details, nullptr);
  auto* dialog = qobject_cast<KivoDialog*>(details->window());
  ASSERT_NE(dialog, nullptr);
  // The pill's place on the page, made 40 pixels wider so that a longer text would still fall
  // inside. The same rectangle is cut from the dialog's picture and from the page's.
  const QRect place(pill->mapTo(&page, QPoint()), pill->sizeHint().expandedTo(pill->size()) + QSize(40, 0));
  // What the dialog shows where the pill stands, and the page there as it stands now, dimmed alike.
  const auto shownThere = [&] { return dialog->grab().toImage().convertToFormat(QImage::Format_RGB32).copy(place); };
  // Paints a fresh grab of the page through the same backdrop function, so the two pictures should
  // differ by small rounding at most. RGB32 on both sides keeps their channels comparable.
  const auto pageThere = [&] {
    QImage expected(dialog->size(), QImage::Format_RGB32);
    QPainter painter(&expected);
    paintModalBackdrop(painter, expected.rect(), grabBackdrop(&page), dialog);
    painter.end();
    return expected.copy(place);
  };
  const auto showsThePage = [&] { return test::largestChannelDifference(shownThere(), pageThere()) <= 8; };
  ASSERT_TRUE(test::waitFor(showsThePage)) << "as the dialog opens";
  // Kept for the last check. Without it, a dialog and a page that both stood still would also
  // match each other.
  const QImage atOpening = shownThere();

  // 339 - 42 = 297 s, which is 4:57. The next 42 s leave 255 s, which is 4:15.
  clock.advance(42s);
  EXPECT_EQ(pill->text(), "Prep left: 4:57");
  EXPECT_TRUE(test::waitFor(showsThePage)) << "with the dialog open, 42 s later";

  // A window of its own over the dialog, with its own loop, as the file dialog of the proof photo.
  auto* files = new QDialog(dialog);
  files->setModal(true);
  bool followed = false;
  // Queued before exec(), which blocks here, so it runs inside the modal window's own loop. The
  // result goes into a flag because an ASSERT would leave the lambda before accept(), and exec()
  // would not return.
  QTimer::singleShot(0, files, [&] {
    clock.advance(42s);
    followed = pill->text() == QLatin1String("Prep left: 4:15") && test::waitFor(showsThePage);
    files->accept();
  });
  files->exec();
  delete files;
  EXPECT_TRUE(followed) << "while a modal window of its own ran its loop: " << pill->text().toStdString();
  EXPECT_GT(test::largestChannelDifference(shownThere(), atOpening), 8) << "the countdown shows as it opened";
  dialog->reject();
  ASSERT_TRUE(flow->wait());
}

}  // namespace
}  // namespace kivo::delivery
