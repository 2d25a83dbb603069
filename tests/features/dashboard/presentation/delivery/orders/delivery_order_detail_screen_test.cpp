/*
 * Runs the order detail screen against a fake HTTP service and checks what it shows and sends. The
 * fixture's open() registers the reply for order 7, builds the screen and waits until the order
 * has loaded and its body exists, so tests can look up widgets by object name right after it.
 * Tests that accept an order also register the cash figures, then find the confirm dialog among
 * the application's top-level windows. Requests are counted at the service, which shows what was
 * really sent.
 */
#include "features/dashboard/presentation/screens/delivery/orders/delivery_order_detail_screen.h"

#include "core/widgets/kivo_network_image.h"
#include "core/widgets/kivo_snack_bar.h"
#include "core/widgets/queued_snack_bar.h"
#include "features/dashboard/presentation/screens/delivery/delivery_shared.h"
#include "support/isolated_text.h"
#include "support/fake_service.h"
#include "support/manual_time_source.h"
#include "support/painted_text.h"
#include "support/qtry.h"
#include "support/test_http_client.h"
#include "support/theme_switch_probe.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace kivo {
namespace {

using test::FakeResponse;
using Action = DeliveryDetailAction;

TEST(DeliveryDetailActionBar, OffersWhatTheStateAllows) {
  // Case is ignored in the status but blanks are not: "Accepted" still offers cancel, while "
  // accepted" offers nothing. An accepted order with no phase can only be cancelled, and a
  // finished order offers nothing even if a phase is left on it.
  const QList<std::tuple<QString, std::optional<QString>, QList<Action>>> cases = {
      {"pending", std::nullopt, {Action::accept}},
      {"accepted", QStringLiteral("to_store"), {Action::pickup, Action::release}},
      {"accepted", QStringLiteral("to_customer"), {Action::deliver, Action::cancel}},
      {"Accepted", std::nullopt, {Action::cancel}},
      {" accepted", QStringLiteral("to_store"), {}},
      {"delivered", std::nullopt, {}},
      {"cancelled", QStringLiteral("to_store"), {}},
  };
  for (const auto& [status, phase, actions] : cases) {
    EXPECT_EQ(deliveryDetailActions(status, phase), actions) << status.toStdString();
  }
}

class DeliveryOrderDetailScreenTest : public ::testing::Test {
protected:
  DeliveryOrderDetailScreenTest() {
    EXPECT_TRUE(service.start());
    http = test::makeTestHttpClient(service);
  }
  // With `time`, the screen's timers and entrances run on it.
  void open(const Json& order, TimeSource* time = nullptr) {
    // The route must stand before the screen is shown, because the screen loads the order without
    // being asked.
    service.on("GET", "/api/delivery/orders/7", FakeResponse::json(200, Json{{"order", order}}));
    DeliveryScreenDeps deps;
    deps.http = http.get();
    deps.apiBase = service.apiBaseUrl();
    deps.push = [this](const QString& path) { pushed << path; };
    deps.time = time;
    screen = std::make_unique<DeliveryOrderDetailScreen>(QStringLiteral("7"), std::move(deps));
    screen->resize(900, 1200);
    screen->show();
    QTRY_VERIFY(screen->order().has_value() && !screen->isLoading());
    // A loaded order does not mean that its widgets exist yet, so the body is waited for
    // separately.
    QTRY_VERIFY(screen->findChild<QWidget*>("deliveryDetailBody") != nullptr);
  }
  // The order of these members matters. They are destroyed from the last to the first, so the
  // screen goes before the client, the service and the clock it holds pointers to.
  test::ManualTimeSource clock;
  test::FakeService service;
  std::unique_ptr<KivoHttpClient> http;
  std::unique_ptr<DeliveryOrderDetailScreen> screen;
  QStringList pushed;
};

TEST_F(DeliveryOrderDetailScreenTest, AnOrderWithOnlyACancelReasonShowsThatLineAloneInTheProofCard) {
  // With neither a proof note nor an image in the reply, the proof card must still appear for the
  // reason alone. A cancelled order has no actions, so the whole action bar is missing.
  open(Json{{"id", 7}, {"display_id", "D-7"}, {"status", "cancelled"}, {"cancel_reason", "Customer not home"}});
  EXPECT_EQ(screen->title(), "Order D-7");
  QWidget* proof = screen->findChild<QWidget*>("deliveryProofCard");
  ASSERT_NE(proof, nullptr);
  EXPECT_EQ(test::withoutDirectionMarks(proof->findChild<QLabel*>("deliveryProofCancelReason")->text()),
            "Cancellation reason: Customer not home");
  EXPECT_EQ(proof->findChild<QLabel*>("deliveryProofNote"), nullptr);
  EXPECT_EQ(proof->findChild<KivoNetworkImage*>("deliveryProofImage"), nullptr);
  EXPECT_EQ(screen->findChild<QWidget*>("deliveryDetailActions"), nullptr);
}

TEST_F(DeliveryOrderDetailScreenTest, AStoredProofPathLoadsFromTheServicesPublicAddress) {
  open(Json{{"id", 7}, {"display_id", "D-7"}, {"status", "delivered"}, {"proof_image", "proofs/7.jpg"}});
  auto* image = screen->findChild<KivoNetworkImage*>("deliveryProofImage");
  ASSERT_NE(image, nullptr);
  // The path is joined to the service's base address and not to the API base that the screen was
  // given.
  EXPECT_EQ(image->shownUrl(), service.baseUrl() + QStringLiteral("/proofs/7.jpg"));
}

TEST_F(DeliveryOrderDetailScreenTest, ABlankDisplayIdKeepsTheTitleAndShowsADash) {
  // A display id of blanks counts as missing: the title falls back to the bare word and the header
  // to a dash. The order can still be accepted, as accepting goes by the order's own id.
  open(Json{{"id", 7}, {"display_id", "  "}, {"status", "pending"}});
  EXPECT_EQ(screen->title(), "Order");
  EXPECT_EQ(screen->findChild<QLabel*>("deliveryOrderHeaderId")->text(), QStringLiteral("—"));
  EXPECT_NE(screen->findChild<QPushButton*>("deliveryDetailAccept"), nullptr);
}

// A live theme switch reaches the shown order at once: the number, the progress (its lit line and
// its current step), the customer's note, the quantities and the points note show the new theme
// and every text on them reads in both themes.
TEST_F(DeliveryOrderDetailScreenTest, ThemeSwitchesRestyleTheShownOrderAtOnce) {
  const QLocale english(QLocale::English, QLocale::UnitedStates);
  const KivoTheme light = KivoTheme::light(english);
  const KivoTheme dark = KivoTheme::dark(english);
  applyApplicationTheme(light);
  // Each field here brings up a part checked below. The phase "to_customer" makes step 2 the
  // current one and lights the line leading to it, while the notes, the items and the discount
  // bring their own boxes and lines.
  open(Json{{"id", 7},
            {"display_id", "D-7"},
            {"status", "accepted"},
            {"phase", "to_customer"},
            {"customer_name", "Mona"},
            {"notes", "Leave it at the door"},
            {"amount", 120},
            {"reward_discount_amount", 15},
            {"items", Json::array({Json{{"name", "Bread"}, {"qty", 2}}})}},
       &clock);
  // The clock is passed to open(), so the entrance moves only when the test advances it. It has to
  // be over before colours are compared.
  clock.advance(std::chrono::seconds(1));  // the sections' entrance
  QApplication::processEvents();
  const auto part = [this](const char* name) { return screen->findChild<QWidget*>(QString::fromLatin1(name)); };
  QWidget* currentStep = part("deliveryStep2");
  ASSERT_NE(currentStep, nullptr);
  ASSERT_EQ(currentStep->property("state").toString(), "current");
  using Kind = test::ThemedPart::Kind;
  // Parts marked as a fill are judged by their surface, the others by their text. The widgets are
  // looked up once, before the first switch.
  const std::vector<test::ThemedPart> parts{
      {"order number", part("deliveryOrderHeaderId")},
      {"status", part("deliveryOrderHeaderStatus")},
      {"lit progress line", part("deliveryStepConnector2"), Kind::fill},
      {"current step", currentStep->findChild<QLabel*>()},
      {"customer note", part("deliveryCustomerNoteText")},
      {"customer note box", part("deliveryCustomerNote"), Kind::fill},
      {"quantity", part("deliveryOrderItemQty")},
      {"points note", part("deliveryPaymentRewardNote")},
  };
  // Going back to light at the end shows that the dark colours do not stick.
  test::expectPartsFollowThemeSwitches(screen.get(), parts, {light, dark, light});
}

TEST_F(DeliveryOrderDetailScreenTest, AFailedLoadOffersRetry) {
  // open() cannot be used here, since it waits for an order that this reply never brings.
  service.on("GET", "/api/delivery/orders/7", FakeResponse::json(404, Json{{"message", "Not found"}}));
  DeliveryScreenDeps deps;
  deps.http = http.get();
  screen = std::make_unique<DeliveryOrderDetailScreen>(QStringLiteral("7"), std::move(deps));
  screen->show();
  QTRY_VERIFY(screen->hasFailed());
  QTRY_VERIFY(screen->findChild<QPushButton*>("deliveryDetailRetry") != nullptr);
  // The good reply has to replace the 404 before the click, as the retry sends its request to the
  // same path.
  service.on("GET", "/api/delivery/orders/7", FakeResponse::json(200, Json{{"order", {{"id", 7}, {"status", "pending"}}}}));
  screen->findChild<QPushButton*>("deliveryDetailRetry")->click();
  QTRY_VERIFY(!screen->hasFailed() && screen->order().has_value() && !screen->isLoading());
}

// The detail's accept question keeps the service's order id in its own order beside the question
// mark, in both languages: on an Arabic page "#9101" and "9101-2" read as written.
TEST_F(DeliveryOrderDetailScreenTest, TheAcceptQuestionShowsTheOrderIdAsWrittenInBothLanguages) {
  service.on("GET", "/api/delivery/cash/remittances", FakeResponse::json(200, Json{{"cash_on_hand", 0}}));
  // The probe gives the characters as seen from left to right, so an Arabic word has to be turned
  // round before it is compared.
  const QString accept = test::mirroredForSight(QString::fromUtf8("قبول"));
  for (const bool arabic : {true, false}) {
    const QLocale locale(arabic ? QLocale::Arabic : QLocale::English);
    QApplication::setLayoutDirection(locale.textDirection());  // where the program's painters start
    // A shared_ptr runs its deleter even for a null pointer, so the direction is restored on every
    // way out of this block, including an early return from a failed check.
    const std::shared_ptr<void> restore(nullptr, [](void*) { QApplication::setLayoutDirection(Qt::LeftToRight); });
    // "#9101" and "9101-2" hold no letter that sets a direction, so in Arabic text their signs and
    // digits could change places. "D-9101" has a Latin letter.
    for (const char* id : {"D-9101", "#9101", "9101-2"}) {
      SCOPED_TRACE(std::string(id) + (arabic ? " Arabic" : " English"));
      open(Json{{"id", 7}, {"display_id", id}, {"status", "pending"}});
      screen->setLocale(locale);
      screen->setLayoutDirection(locale.textDirection());
      screen->findChild<QPushButton*>("deliveryDetailAccept")->click();
      QLabel* question = nullptr;
      // The visibility check skips dialogs closed in earlier rounds, so the question found belongs
      // to this one.
      QTRY_VERIFY([&] {
        for (QWidget* top : QApplication::topLevelWidgets()) {
          if (top->isVisible() && top->objectName() == QLatin1String("kivoConfirmDialog")) {
            question = top->findChild<QLabel*>("kivoConfirmMessage");
          }
        }
        return question != nullptr;
      }());
      const QString written = QString::fromLatin1(id);
      // An Arabic sentence ends at the left: seen from there, the question mark comes first, then
      // the id as written, then the verb.
      const QString seen = arabic ? QString::fromUtf8("؟") + written + QLatin1Char(' ') + accept : "Accept " + written + "?";
      EXPECT_EQ(test::seenFromLeft(question).toStdString(), seen.toStdString());
      qobject_cast<QDialog*>(question->window())->reject();
      // The next round looks for a visible dialog of the same name, so this one must be gone
      // first.
      QTRY_VERIFY(!question->window()->isVisible());
    }
  }
  // All six questions, three ids in two languages, were turned down, so nothing may have been
  // sent.
  EXPECT_EQ(service.requestsTo("POST", "/api/delivery/orders/7/accept").size(), 0);
}

TEST_F(DeliveryOrderDetailScreenTest, AnAcceptOverTheCashLimitQueuesTheCashNoticeBehindTheSuccess) {
  // 2500 in hand is above the limit of 2000. That does not stop the order from being accepted; it
  // only adds a notice.
  service.on("GET", "/api/delivery/cash/remittances",
             FakeResponse::json(200, Json{{"cash_on_hand", 2500}, {"cash_on_hand_limit", 2000}}));
  service.on("POST", "/api/delivery/orders/7/accept", FakeResponse::json(200, Json::object()));
  open(Json{{"id", 7}, {"display_id", "D-7"}, {"status", "pending"}});
  screen->findChild<QPushButton*>("deliveryDetailAccept")->click();
  screen->findChild<QPushButton*>("deliveryDetailAccept")->click();  // ignored: the first one runs
  QPushButton* ok = nullptr;
  QTRY_VERIFY([&] {
    for (QWidget* top : QApplication::topLevelWidgets()) {
      if (top->isVisible() && top->objectName() == QLatin1String("kivoConfirmDialog")) ok = top->findChild<QPushButton*>("kivoConfirmOk");
    }
    return ok != nullptr;
  }());
  ok->click();
  QTRY_VERIFY(KivoSnackBar::current(screen.get()) != nullptr);
  // The success message is on show while the cash notice still waits in the queue, so neither
  // replaces the other.
  EXPECT_EQ(KivoSnackBar::current(screen.get())->message(), "Order accepted.");
  EXPECT_EQ(queuedSnackBarMessages(screen.get()), QStringList{delivery::cashLimitExceededUiMessage(false)});
  EXPECT_EQ(service.requestsTo("POST", "/api/delivery/orders/7/accept").size(), 1);
  // The order was read again before the notice.
  EXPECT_EQ(service.requestsTo("GET", "/api/delivery/orders/7").size(), 2);
}

}  // namespace
}  // namespace kivo
