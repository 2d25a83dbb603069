// The administration kit's failure text, formats, map search and dialogs.

#include "features/dashboard/presentation/screens/admin/kit/admin_shared.h"

#include "core/errors/state_error.h"
#include "core/network/api_exceptions.h"
#include "core/widgets/kivo_snack_bar.h"
#include "support/manual_time_source.h"
#include "support/qtry.h"
#include "support/run_task.h"
#include "support/scripted_date_time_picker.h"
#include "support/test_gate.h"
#include "support/test_timeouts.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace kivo {
namespace {

using namespace std::chrono_literals;

// Checks the administration kit's helpers: failure texts, number and status formats, card fields,
// map search and the dialogs that answer through coroutines. The pure helpers run from tables of
// cases. The dialog tests start a task, wait until the named dialog is visible, press one of its
// buttons and only then read the task's outcome. The widgets and texts hang on a page owned by the
// fixture, whose locale decides the language. Dialogs are found by a search over the whole
// application, so the fixture's destructor rejects top-level ones still open before the next test
// looks.
const QString kTextA = QStringLiteral("جاري العمل على معالجة المشكلة، يرجى المحاولة بعد قليل.");
// Expected for the replies with status 404 and 500, while text A is expected where the wording
// itself looks technical. The two differ only in the middle of the sentence, so a mix-up is easy
// to miss in a failure report.
const QString kTextB = QStringLiteral("جاري العمل على معالجة المشكلة وتحديث البيانات، يرجى المحاولة بعد قليل.");

// Wraps the failed reply in an exception_ptr because that is what formatError takes. Method and
// address are the same for each case, so only the status and the body can change the resulting
// text.
std::exception_ptr reply(int status, const char* body) {
  HttpResponse response;
  response.statusCode = status;
  response.data = Json::parse(body);
  return std::make_exception_ptr(ApiException("POST", QUrl("http://127.0.0.1/api/admin/orders/5/confirm"), response));
}

// Looks through the top-level windows first and then through all widgets, so a dialog embedded in
// a page is found as well. Gives null when none is visible, which lets the tests poll it and also
// check that a dialog is gone.
QDialog* shownDialog(const QString& name) {
  for (QWidget* top : QApplication::topLevelWidgets()) {
    // Visibility counts because a closed dialog may still exist until it is deleted, and would
    // otherwise be taken for an open one.
    if (auto* dialog = qobject_cast<QDialog*>(top); dialog && dialog->isVisible() && dialog->objectName() == name) return dialog;
  }
  for (QWidget* widget : QApplication::allWidgets()) {
    if (auto* dialog = qobject_cast<QDialog*>(widget); dialog && dialog->isVisible() && dialog->objectName() == name) return dialog;
  }
  return nullptr;
}

// The search is recursive, so a test needs the object name but not the nesting. A null parent
// gives null instead of a crash inside findChild.
template <typename T = QWidget>
T* childOf(QWidget* parent, const char* name) {
  return parent ? parent->findChild<T*>(QString::fromLatin1(name)) : nullptr;
}

// Gives each test its own visible page. Google Test builds a new fixture per test, so a locale set
// by arabic() does not leak into the next one.
class AdminKitTest : public ::testing::Test {
protected:
  AdminKitTest() {
    m_page.resize(900, 700);
    // A child widget counts as visible only while its ancestors are shown, and shownDialog relies
    // on visibility.
    m_page.show();
  }
  // Runs while m_page is still alive, since members are destroyed after this body. A rejected
  // dialog can therefore still reach its parent page.
  ~AdminKitTest() override {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      if (auto* dialog = qobject_cast<QDialog*>(widget); dialog && dialog->isVisible()) dialog->reject();
    }
    // Lets work queued by the rejections run before the page goes away.
    QCoreApplication::processEvents();
  }
  void arabic() { m_page.setLocale(QLocale(QLocale::Arabic, QLocale::Egypt)); }
  QWidget m_page;
};

// The order of the rules matters more than the wording: a 404 or 500 hides even a readable message
// such as "Please retry", a technical message is replaced by text A, and a blank message gives way
// to the field errors. The 502 in the last case stands only in the text of a plain exception, not
// in a reply's status, so it gives text A and not B.
TEST_F(AdminKitTest, FailuresReadAsTheServiceMeantThemAndInternalErrorsAsTheFixedTexts) {
  const struct {
    const char* rule;
    std::exception_ptr error;
    QString expected;
  } cases[] = {
      {"a service message stays, even with 1500 in it", reply(422, R"({"message":"Minimum order is 1500 EGP"})"),
       "Minimum order is 1500 EGP"},
      {"a missing page", reply(404, R"({"message":"Order cancelled already"})"), kTextB},
      {"a failing page", reply(500, R"({"message":"Please retry"})"), kTextB},
      {"an SQL error in any case", reply(400, R"({"message":"SqlState[42S22]: Column not found"})"), kTextA},
      {"the first field error", reply(422, R"({"message":"  ","errors":{"phone":["The phone is taken."," x "]}})"),
       "The phone is taken."},
      {"a technical field error gives way to the next plain one",
       reply(422, R"({"errors":{"a":["Internal Server Error"],"b":["Choose a store first."]}})"), "Choose a store first."},
      {"a field error that is a plain text", reply(422, R"({"errors":{"note":"Too long."}})"), "Too long."},
      {"a reply without a usable message falls back to the application's text", reply(403, R"({"errors":"none"})"),
       "You are not allowed to perform this action."},
      {"a plain failure", std::make_exception_ptr(StateError("Choose a delivery partner first")),
       "Choose a delivery partner first"},
      {"a failure whose text mentions a status code",
       std::make_exception_ptr(std::runtime_error("Request failed with status code 502")), kTextA},
  };
  for (const auto& c : cases) {
    // Names the failing row, as the comparison below sits on the same line for all of them.
    SCOPED_TRACE(c.rule);
    EXPECT_EQ(admin::formatError(&m_page, c.error), c.expected);
  }
  // Text B is Arabic in every language; the service's own text follows the page.
  arabic();
  // An empty object carries no message, so the 403 below has to fall back to the application's own
  // text, which is translated.
  EXPECT_EQ(admin::formatError(&m_page, reply(404, "{}")), kTextB);
  EXPECT_EQ(admin::formatError(&m_page, reply(403, "{}")), QStringLiteral("ليس لديك صلاحية لتنفيذ هذا الإجراء."));
}

// The number needs two things to count: it stands alone, and the text around it speaks of a
// server, a status or an error. "status 5000" fails the first and "You saved 500 EGP" the second.
// The later rows hold no 500 at all and are judged by their phrases.
TEST_F(AdminKitTest, FiveHundredIsTechnicalOnlyAsAStatus) {
  const struct {
    const char* text;
    bool technical;
  } cases[] = {
      {"Minimum order is 1500 EGP", false},
      {"Server answered 500", true},
      {"HTTP 500", true},
      {"Error code: 500", true},
      {"Error code: 500.", false},          // touching a point: not a status of its own
      {"You saved 500 EGP", false},         // a number, but nothing says error
      {"Error: total 1,500 EGP", false},    // touching a comma
      {"Error: limit is 500.5", false},     // touching a point
      {"status 5000", false},
      {"ApiException: Unexpected", true},
      {"[json.exception.parse_error.101] parse error", true},
      {"Bad Response from upstream", true},
      {"Syntax Error near line 3", true},
      {"The phone is taken.", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(admin::isTechnicalErrorMessage(QString::fromUtf8(c.text)), c.technical);
  }
}

// The halves tell the rounding rule apart from rounding to even, which would turn 12.5 into 12 and
// -2.5 into -2.
TEST_F(AdminKitTest, FormatsUseLatinDigitsAndRoundHalvesAwayFromZero) {
  EXPECT_EQ(admin::formatEgpCompact(1234.5), "EGP 1,235");
  // Grouping comes after rounding: 999.5 first becomes 1000 and only then gains its comma.
  EXPECT_EQ(admin::formatEgpCompact(999.5), "EGP 1,000");
  EXPECT_EQ(admin::formatEgpCompact(1234567.8), "EGP 1,234,568");
  EXPECT_EQ(admin::formatEgpCompact(-20), "EGP -20");
  // Rounding -0.4 in floating point gives minus zero, and its sign must not show.
  EXPECT_EQ(admin::formatEgpCompact(-0.4), "EGP 0");
  EXPECT_EQ(admin::formatCompactInt(1234567), "1,234,567");
  EXPECT_EQ(admin::formatCompactInt(-1500), "-1,500");
  EXPECT_EQ(admin::formatCompactInt(999), "999");
  EXPECT_EQ(admin::formatWholePercent(12.5), "13%");
  EXPECT_EQ(admin::formatWholePercent(-2.5), "-3%");
  EXPECT_EQ(admin::formatWholePercent(0.4), "0%");
  // U+2066 and U+2069 open and close a left-to-right isolate, which keeps the "#" in front of the
  // number inside Arabic text.
  EXPECT_EQ(admin::bidiLtr("#5002"), QChar(0x2066) + QStringLiteral("#5002") + QChar(0x2069));
}

// For assigned_to_delivery the fulfilment decides before the driver: " Pickup " gives "Ready for
// pickup" although hasDriver is true. Status and fulfilment are compared without regard to case or
// outer spaces, but an unknown status comes back exactly as it was given, with its leading space.
TEST_F(AdminKitTest, OrderStatusLabelsTestPickupFirst) {
  const struct {
    const char* status;
    std::optional<QString> fulfilment;
    // Has three meanings: no value reads "Waiting delivery", while false reads "Not accepted yet"
    // and true "Waiting for driver".
    std::optional<bool> hasDriver;
    const char* english;
    const char* arabic;
  } cases[] = {
      {"assigned_to_delivery", QStringLiteral(" Pickup "), true, "Ready for pickup", "جاهز للاستلام"},
      {"assigned_to_delivery", QStringLiteral("delivery"), false, "Not accepted yet", "لم يقبل بعد"},
      {"assigned_to_delivery", std::nullopt, true, "Waiting for driver", "في انتظار المندوب"},
      {"assigned_to_delivery", std::nullopt, std::nullopt, "Waiting delivery", "انتظار عامل التوصيل"},
      {" Delivered ", std::nullopt, std::nullopt, "Delivered", "تم التسليم"},
      {"completed", std::nullopt, std::nullopt, "Delivered", "تم التسليم"},
      {"out_for_delivery", std::nullopt, std::nullopt, "Out for delivery", "مع المندوب"},
      {"AWAITING_PAYMENT", std::nullopt, std::nullopt, "Awaiting payment", "بانتظار تأكيد الدفع"},
      {"deleted", std::nullopt, std::nullopt, "Deleted", "محذوف"},
      {" on_hold", std::nullopt, std::nullopt, " on_hold", " on_hold"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.status);
    // Both languages run on the same input, so a branch translated in one language only shows up
    // here.
    EXPECT_EQ(admin::orderStatusLabel(false, QString::fromUtf8(c.status), c.fulfilment, c.hasDriver), QString::fromUtf8(c.english));
    EXPECT_EQ(admin::orderStatusLabel(true, QString::fromUtf8(c.status), c.fulfilment, c.hasDriver), QString::fromUtf8(c.arabic));
  }
}

TEST_F(AdminKitTest, ACardFieldShowsNotAvailableForBlanksAndCopiesPhones) {
  QWidget* blank = admin::adminCardField(&m_page, "Phone", "  ");
  EXPECT_EQ(childOf<QLabel>(blank, "adminCardFieldValue")->text(), "N/A");
  QWidget* phone = admin::adminCardField(&m_page, "Phone", " +20 100 555 0101 ");
  EXPECT_EQ(childOf<QLabel>(phone, "adminCardFieldValue")->text(), "+20 100 555 0101");
  // Left-to-right is set on the label itself, so the plus sign stays in front of the number
  // whatever the page's direction.
  EXPECT_EQ(childOf<QLabel>(phone, "adminCardFieldValue")->layoutDirection(), Qt::LeftToRight);
  EXPECT_EQ(childOf<QLabel>(phone, "adminCardFieldValue")->toolTip(), "Copy");
  arabic();
  // This field is built after the locale switch, so its placeholder is chosen in Arabic.
  EXPECT_EQ(childOf<QLabel>(admin::adminCardField(&m_page, "الهاتف", ""), "adminCardFieldValue")->text(), "غير متاح");
}

// A point at 0, 0 counts as no point, as does one with a missing or NaN coordinate. The trimmed
// text is used then, and without any text there is no address at all.
TEST_F(AdminKitTest, AMapSearchLooksForThePointOrElseTheTextAndSaysWhenItCouldNotOpen) {
  // Full encoding makes the escapes visible: the comma between the coordinates has to arrive as
  // %2C.
  EXPECT_EQ(admin::adminMapSearchUrl(30.0444, 31.2357, "Tahrir")->toString(QUrl::FullyEncoded),
            "https://www.google.com/maps/search/?api=1&query=30.0444%2C31.2357");
  EXPECT_EQ(admin::adminMapSearchUrl(0.0, 0.0, " Maadi, Cairo ")->toString(QUrl::FullyEncoded),
            "https://www.google.com/maps/search/?api=1&query=Maadi%2C%20Cairo");
  // One unusable coordinate drops the pair, so the valid 31.2 does not appear in the query.
  EXPECT_EQ(admin::adminMapSearchUrl(std::numeric_limits<double>::quiet_NaN(), 31.2, "Zamalek")->toString(QUrl::FullyEncoded),
            "https://www.google.com/maps/search/?api=1&query=Zamalek");
  EXPECT_FALSE(admin::adminMapSearchUrl(0.0, 0.0, "  ").has_value());
  EXPECT_FALSE(admin::adminMapSearchUrl(std::nullopt, 31.2, QString()).has_value());

  // Declared before the dependencies because they keep a pointer to it and must not outlive it.
  test::ManualTimeSource clock;
  QStringList opened;
  bool answer = false;
  bool fails = false;
  AdminScreenDeps deps;
  deps.time = &clock;
  // Records the address before it fails or answers, so a failed attempt is in the list too. As
  // this is a coroutine, the exception is kept in the task and surfaces when the task is awaited,
  // not at the call.
  deps.launchUrl = [&](QString url) -> QCoro::Task<bool> {
    opened << url;
    if (fails) throw std::runtime_error("no handler");
    co_return answer;
  };
  // Gives an empty text when no snack bar is up, so a missing one fails as a plain text
  // difference.
  const auto snack = [this] {
    KivoSnackBar* shown = KivoSnackBar::current(&m_page);
    return shown ? shown->findChild<QLabel*>()->text() : QString();
  };
  test::runTask(admin::openAdminMapUrl(&m_page, 0.0, 0.0, QString(), deps));
  EXPECT_TRUE(opened.isEmpty());
  // The launcher answers false here without throwing, which leads to the notice that has no
  // detail. The page was not switched to Arabic, yet the notice is expected in Arabic.
  test::runTask(admin::openAdminMapUrl(&m_page, 30.5, 31.25, QString(), deps));
  EXPECT_EQ(opened, QStringList{"https://www.google.com/maps/search/?api=1&query=30.5%2C31.25"});
  EXPECT_EQ(snack(), QStringLiteral("تعذر فتح تطبيق الخرائط."));
  // The launcher captured this flag by reference, so the next call throws, and the exception's
  // text ends up behind the notice.
  fails = true;
  test::runTask(admin::openAdminMapUrl(&m_page, std::nullopt, std::nullopt, QStringLiteral("Maadi"), deps));
  EXPECT_EQ(snack(), QStringLiteral("تعذر فتح الخريطة: no handler"));
}

TEST_F(AdminKitTest, TheConfirmationAnswersTrueOnlyForItsButton) {
  // Started and not run to its end, because the answer depends on a button the test presses while
  // the task is pending.
  const auto ask = [this] { return test::startTask(admin::confirm(&m_page, "Delete order", "Delete <b>Nile</b>?", "Delete")); };
  auto pressed = ask();
  // Retried, since the dialog may need a turn of the event loop to appear.
  QTRY_VERIFY(shownDialog("kivoConfirmDialog"));
  // A service name is shown as written, never as markup.
  EXPECT_EQ(childOf<QLabel>(shownDialog("kivoConfirmDialog"), "kivoConfirmMessage")->textFormat(), Qt::PlainText);
  EXPECT_EQ(childOf<QPushButton>(shownDialog("kivoConfirmDialog"), "kivoConfirmCancel")->text(), "Cancel");
  childOf<QPushButton>(shownDialog("kivoConfirmDialog"), "kivoConfirmOk")->click();
  // The outcome is read only after the task has ended, so a timeout stops the test here.
  ASSERT_TRUE(pressed->wait());
  EXPECT_EQ(pressed->value, true);

  auto cancelled = ask();
  QTRY_VERIFY(shownDialog("kivoConfirmDialog"));
  childOf<QPushButton>(shownDialog("kivoConfirmDialog"), "kivoConfirmCancel")->click();
  ASSERT_TRUE(cancelled->wait());
  EXPECT_EQ(cancelled->value, false);

  auto escaped = ask();
  QTRY_VERIFY(shownDialog("kivoConfirmDialog"));
  // Escape takes the way of QDialog's reject and has to answer false, the same as the Cancel
  // button, rather than leave the task waiting.
  QTest::keyClick(shownDialog("kivoConfirmDialog"), Qt::Key_Escape);
  ASSERT_TRUE(escaped->wait());
  EXPECT_EQ(escaped->value, false);
}

TEST_F(AdminKitTest, TheLoadingDialogClosesItselfAndOnlyItself) {
  // Holds the action in the middle of its work, so the test decides how long the loading dialog
  // stays up.
  test::TestGate gate;
  auto action = test::startTask(admin::runWithLoadingDialog<int>(&m_page, [&]() -> QCoro::Task<int> {
    co_await gate.wait();
    co_return 5;
  }));
  QTRY_VERIFY(shownDialog("adminLoadingDialog"));
  EXPECT_EQ(childOf<QLabel>(shownDialog("adminLoadingDialog"), "adminLoadingDialogText")->text(), "Loading");
  // The action asks a question of its own over the loading dialog.
  auto question = test::startTask(admin::confirm(&m_page, "Also notify?", "Notify the customer?", "Notify"));
  QTRY_VERIFY(shownDialog("kivoConfirmDialog"));
  // The action ends while the question lies on top. Closing whichever dialog is uppermost would
  // take the wrong one, so the loading dialog has to close itself by identity.
  gate.open();
  ASSERT_TRUE(action->wait());
  EXPECT_EQ(action->value, 5);
  QTRY_VERIFY(!shownDialog("adminLoadingDialog"));
  EXPECT_NE(shownDialog("kivoConfirmDialog"), nullptr);
  EXPECT_FALSE(question->done);

  // A failing action: the dialog closes and the failure passes on unchanged.
  auto failing = test::startTask(admin::runWithLoadingDialog<void>(&m_page, [&]() -> QCoro::Task<void> {
    co_await gate.wait();
    throw StateError("Refund refused");
  }));
  QTRY_VERIFY(shownDialog("adminLoadingDialog"));
  gate.open();
  ASSERT_TRUE(failing->wait());
  // The type has to survive the way through the dialog, not only the text. Stopping here also
  // protects the next line from a null pointer.
  ASSERT_NE(failing->errorAs<StateError>(), nullptr);
  EXPECT_EQ(failing->errorAs<StateError>()->message(), "Refund refused");
  QTRY_VERIFY(!shownDialog("adminLoadingDialog"));
}

TEST_F(AdminKitTest, TheLoadingDialogLeavesNothingBehindWhenItsPageClosedFirst) {
  test::TestGate gate;
  QWidget other;
  other.resize(600, 400);
  other.show();
  // On the heap because the test deletes it while the action is still waiting.
  auto* page = new QWidget;
  page->resize(600, 400);
  page->show();
  auto action = test::startTask(admin::runWithLoadingDialog<int>(page, [&]() -> QCoro::Task<int> {
    co_await gate.wait();
    co_return 9;
  }));
  QTRY_VERIFY(shownDialog("adminLoadingDialog"));
  // From here the action's parent is gone. When the gate opens, the runner must still deliver 9
  // without using the page or closing another dialog in place of its own.
  delete page;
  // Another page's question stays up when the action ends.
  auto question = test::startTask(admin::confirm(&other, "Keep?", "Keep this?", "Keep"));
  QTRY_VERIFY(shownDialog("kivoConfirmDialog"));
  gate.open();
  ASSERT_TRUE(action->wait());
  EXPECT_EQ(action->value, 9);
  EXPECT_EQ(shownDialog("adminLoadingDialog"), nullptr);
  EXPECT_NE(shownDialog("kivoConfirmDialog"), nullptr);
}

// Drives the block dialog with a fixed clock and a picker that gives prepared answers, so the
// offered dates and times can be compared exactly.
class AdminBlockDialog : public AdminKitTest {
protected:
  // The 30 seconds are there on purpose: they reveal whether the time offered later is cut to the
  // full minute.
  AdminBlockDialog() : m_override(m_clock) { m_clock.setNow(QDateTime(QDate(2026, 12, 15), QTime(10, 0, 30))); }
  // Returns once the dialog is up. It uses EXPECT because Google Test allows its ASSERT macros
  // only in functions that return void. The outcome holds an optional within an optional: the
  // outer one tells that the task gave a result, the inner one that the block was confirmed.
  std::shared_ptr<test::TaskOutcome<std::optional<admin::BlockOptions>>> ask() {
    auto outcome = test::startTask(admin::promptBlockOptions(&m_page, QStringLiteral("Nile Bakery")));
    EXPECT_TRUE(kivo::test::waitFor([] { return shownDialog("adminBlockDialog") != nullptr; }));
    return outcome;
  }
  QDialog* dialog() const { return shownDialog("adminBlockDialog"); }
  // The end button's text as shown ("&&" draws one "&").
  QString endText() const { return part<QPushButton>("adminBlockPickUntil")->text().replace(QStringLiteral("&&"), QStringLiteral("&")); }
  // Looks in the dialog shown at the moment of the call, so it also serves a second dialog opened
  // later in the same test.
  template <typename T = QWidget>
  T* part(const char* name) const {
    return childOf<T>(dialog(), name);
  }
  // Must stay above the override, which is built from it and has to be destroyed first.
  test::ManualTimeSource m_clock;
  test::ScopedSystemTimeOverride m_override;
  // Hands out the answers placed in dates and times, and records what the dialog asked for in
  // dateRanges and timeInitials.
  test::ScriptedDateTimePicker m_picker;
};

TEST_F(AdminBlockDialog, APickedEndRunsFromTodayToFiveYearsOnWithoutSeconds) {
  auto outcome = ask();
  EXPECT_EQ(part<QLabel>("kivoDialogTitle")->text(), "Block Nile Bakery");
  EXPECT_EQ(part<QLabel>("kivoDialogTitle")->textFormat(), Qt::PlainText);
  EXPECT_EQ(endText(), "Pick date & time");
  EXPECT_FALSE(part<QPushButton>("adminBlockClearUntil")->isEnabled());
  m_picker.dates = {QDate(2027, 1, 20)};
  m_picker.times = {QTime(9, 45)};
  part<QPushButton>("adminBlockPickUntil")->click();
  QTRY_COMPARE(endText(), QString("Wednesday, January 20, 2027 9:45 AM"));
  ASSERT_EQ(m_picker.dateRanges.size(), 1);
  // The last day is the first of January of year 2026 + 5 = 2031, not five full years from today.
  // The picker opens on tomorrow, 16 December.
  EXPECT_EQ(m_picker.dateRanges[0], (DatePickerRange{QDate(2026, 12, 15), QDate(2031, 1, 1), QDate(2026, 12, 16)}));
  // The clock says 10:00:30 and the offer is 10:00.
  EXPECT_EQ(m_picker.timeInitials, QList<QTime>{QTime(10, 0)});
  EXPECT_TRUE(part<QPushButton>("adminBlockClearUntil")->isEnabled());

  // Picking again opens at the chosen end; cancelling the time keeps it.
  m_picker.dates = {QDate(2027, 2, 1)};
  // No value stands for a cancelled time picker. The date answered just before, 1 February, is
  // then dropped as well.
  m_picker.times = {std::nullopt};
  part<QPushButton>("adminBlockPickUntil")->click();
  // Waits for the second recorded request, because the button's text is meant to stay the same and
  // gives nothing to wait for.
  QTRY_COMPARE(m_picker.timeInitials.size(), 2);
  EXPECT_EQ(m_picker.dateRanges[1].initial, QDate(2027, 1, 20));
  EXPECT_EQ(m_picker.timeInitials[1], QTime(9, 45));
  EXPECT_EQ(endText(), "Wednesday, January 20, 2027 9:45 AM");

  part<QLineEdit>("adminBlockReason")->setText("  late payments  ");
  // The counter takes the text as typed: 13 characters plus 4 outer spaces make 17. The spaces are
  // cut only in the confirmed result.
  EXPECT_EQ(part<QLabel>("adminBlockReasonCounter")->text(), "17/255");
  part<QPushButton>("adminBlockConfirm")->click();
  ASSERT_TRUE(outcome->wait());
  ASSERT_TRUE(outcome->value && *outcome->value);
  EXPECT_EQ(**outcome->value, (admin::BlockOptions{false, QDateTime(QDate(2027, 1, 20), QTime(9, 45)), QStringLiteral("late payments")}));
}

TEST_F(AdminBlockDialog, APermanentBlockClearsTheEndAndABlankReasonIsLeftOut) {
  auto outcome = ask();
  m_picker.dates = {QDate(2027, 1, 20)};
  m_picker.times = {QTime(9, 45)};
  part<QPushButton>("adminBlockPickUntil")->click();
  // The end must have arrived before the box is ticked, or the test would not show that ticking
  // clears it.
  QTRY_VERIFY(part<QPushButton>("adminBlockClearUntil")->isEnabled());
  part<QCheckBox>("adminBlockPermanent")->click();
  EXPECT_FALSE(part<QPushButton>("adminBlockPickUntil")->isEnabled());
  EXPECT_FALSE(part<QPushButton>("adminBlockClearUntil")->isEnabled());
  EXPECT_EQ(endText(), "Pick date & time");
  part<QLineEdit>("adminBlockReason")->setText("   ");
  part<QPushButton>("adminBlockConfirm")->click();
  ASSERT_TRUE(outcome->wait());
  ASSERT_TRUE(outcome->value && *outcome->value);
  // A reason of spaces becomes no value and not an empty text, so the caller can tell that none
  // was given.
  EXPECT_EQ(**outcome->value, (admin::BlockOptions{true, std::nullopt, std::nullopt}));
}

TEST_F(AdminBlockDialog, CancellingOrPressingBesideItGivesNoAnswer) {
  auto cancelled = ask();
  part<QPushButton>("adminBlockCancel")->click();
  ASSERT_TRUE(cancelled->wait());
  // The task did finish with a value, and that value is an empty choice. This separates dismissing
  // the dialog from a failed task.
  ASSERT_TRUE(cancelled->value.has_value());
  EXPECT_FALSE(cancelled->value->has_value());

  auto beside = ask();
  // The point is in the dialog's own coordinates, near its corner, where its area is not covered
  // by the panel.
  QTest::mouseClick(dialog(), Qt::LeftButton, {}, QPoint(2, 2));
  ASSERT_TRUE(beside->wait());
  EXPECT_FALSE(beside->value->has_value());
}

TEST_F(AdminBlockDialog, TheEndReadsInArabicInAnArabicPage) {
  arabic();
  auto outcome = ask();
  EXPECT_EQ(part<QLabel>("kivoDialogTitle")->text(), QStringLiteral("حظر Nile Bakery"));
  m_picker.dates = {QDate(2027, 1, 20)};
  // 21:05 has to read 9:05 with the Arabic evening mark, and the digits stay Latin although the
  // page's locale is Egyptian Arabic.
  m_picker.times = {QTime(21, 5)};
  part<QPushButton>("adminBlockPickUntil")->click();
  QTRY_COMPARE(endText(), QStringLiteral("الأربعاء، 20 يناير 2027 9:05 م"));
  part<QPushButton>("adminBlockCancel")->click();
  ASSERT_TRUE(outcome->wait());
}

}  // namespace
}  // namespace kivo
