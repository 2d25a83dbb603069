/*
 * Checks the delivery office's members list in two parts: the plain functions that read shifts,
 * balances, roles and phone numbers, and the screen with its dialogs over a fake HTTP service. A
 * screen test sets the reply with serve(), picks the viewer with viewAs() where the manager will
 * not do, then calls open(), which builds a new screen and waits for its list. Rows and cards are
 * found by object name and member id through rowOf(), dialogs among the top-level windows.
 * Outcomes are read from the snack bar, the recorded requests and the launched URLs. Replies meant
 * for a later reload are registered after open() has loaded the first list.
 */
#include "features/dashboard/presentation/screens/delivery_office/members/delivery_office_members_screen.h"

#include "core/navigation/screen_navigator.h"
#include "core/theme/kivo_style.h"
#include "core/theme/kivo_theme.h"
#include "core/widgets/dashboard_empty_state.h"
#include "core/widgets/kivo_snack_bar.h"
#include "features/dashboard/presentation/screens/delivery_office/members/delivery_office_member_dialogs.h"
#include "features/dashboard/presentation/screens/delivery_office/delivery_office_shared_views.h"
#include "support/fake_service.h"
#include "support/manual_time_source.h"
#include "support/qtry.h"
#include "support/reading_probe.h"
#include "support/recording_navigator.h"
#include "support/run_task.h"
#include "support/test_http_client.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimeZone>
#include <QToolButton>

#include <gtest/gtest.h>

namespace kivo::office {
namespace {

using test::FakeResponse;

// Fills in only what the shift functions are tested on; the other fields keep their defaults.
DeliveryOfficeMember shiftMember(const char* role, const char* status, const char* start, const char* end, bool paused = false) {
  DeliveryOfficeMember member;
  member.role = QString::fromLatin1(role);
  member.status = QString::fromLatin1(status);
  member.shiftStart = QString::fromLatin1(start);
  member.shiftEnd = QString::fromLatin1(end);
  member.acceptingOrdersPaused = paused;
  return member;
}

TEST(OfficeMemberShift, ShiftsReadTheirHoursAndCrossMidnight) {
  struct Parse {
    const char* text;
    std::optional<QTime> time;
  };
  // One-digit parts are accepted, so "8:5" is 08:05, and spaces and seconds are dropped, so "
  // 08:30:00 " is 08:30. A missing minute, an hour of 24 or a letter gives no time at all.
  for (const Parse& c : {Parse{"8:5", QTime(8, 5)}, Parse{" 08:30:00 ", QTime(8, 30)}, Parse{"8", std::nullopt}, Parse{"24:00", std::nullopt},
                         Parse{"8:x", std::nullopt}, Parse{"23:59", QTime(23, 59)}}) {
    EXPECT_EQ(officeParseShiftTime(QString::fromLatin1(c.text)), c.time) << c.text;
  }
  struct Within {
    const char* start;
    const char* end;
    QTime now;
    bool within;
  };
  // From 22:00 to 06:00 the shift runs over midnight, so 23:30 and 00:10 are both inside. The end
  // minute still counts: 06:00 is in and 06:01 is out. Equal start and end cover the whole day, as
  // 03:00 is within 09:00 to 09:00, and an unreadable end is never within.
  const Within cases[] = {{"22:00", "06:00", QTime(23, 30), true}, {"22:00", "06:00", QTime(0, 10), true},
                          {"22:00", "06:00", QTime(6, 0), true},   {"22:00", "06:00", QTime(6, 1), false},
                          {"22:00", "06:00", QTime(21, 59), false}, {"09:00", "09:00", QTime(3, 0), true},
                          {"09:00", "17:00", QTime(17, 0), true},  {"09:00", "nine", QTime(10, 0), false}};
  for (const Within& c : cases) {
    EXPECT_EQ(officeMemberWithinShift(shiftMember("driver", "active", c.start, c.end), c.now), c.within) << c.start << c.now.toString().toStdString();
  }
  struct Badge {
    DeliveryOfficeMember member;
    const char* label;
  };
  // 23:30 lies inside 22:00 to 06:00, so where a badge differs from "Working now" the cause is the
  // status, the pause or the hours' text and not the time.
  const QTime now(23, 30);
  const Badge badges[] = {
      {shiftMember("supervisor", "active", "22:00", "06:00"), "Working now"},
      {shiftMember("supervisor", "suspended", "22:00", "06:00"), "Scheduled"},
      {shiftMember("driver", "active", "22:00", "06:00", true), "Off shift"},
      {shiftMember("customer_service", "active", "22:00", "06:00", true), "Working now"},  // only a driver's pause counts
      {shiftMember("driver", "active", "late", "early"), "Off shift"},                     // unreadable still counts as a schedule
      {shiftMember("driver", "active", " ", "06:00"), "No schedule"},
  };
  for (const Badge& b : badges) EXPECT_EQ(officeShiftVisual(b.member, now, false).label, QLatin1String(b.label)) << b.label;
  // The same member and time with the last argument true give the Arabic label.
  EXPECT_EQ(officeShiftVisual(badges[0].member, now, true).label, QStringLiteral("يعمل الآن"));
}

TEST(OfficeMemberShift, BalancesRolesAndPhonesReadAsShown) {
  struct Tone {
    std::optional<double> balance;
    const char* tone;
  };
  // The steps are at 10 and 100, each belonging to the higher tone: 9.99 is red, 10 amber, 99.99
  // amber, 100 green. A missing balance is red like a negative one.
  for (const Tone& c : {Tone{9.99, "red"}, Tone{10, "amber"}, Tone{99.99, "amber"}, Tone{100, "green"}, Tone{-5, "red"}, Tone{std::nullopt, "red"}}) {
    EXPECT_EQ(officeBalanceTone(c.balance).label, QLatin1String(c.tone));
  }
  EXPECT_EQ(officeRolePillLabel(QStringLiteral("manager"), false), QStringLiteral("Manager"));
  EXPECT_EQ(officeRolePillLabel(QStringLiteral("manager"), true), QStringLiteral("مدير"));
  EXPECT_EQ(officeRolePillLabel(QStringLiteral("Driver"), false), QStringLiteral("Driver"));
  EXPECT_EQ(officeRolePillLabel(QStringLiteral("driver"), true), QStringLiteral("عمال توصيل"));
  // The filter label has no entry of its own for a manager and reads "All", whereas the pill above
  // names the role.
  EXPECT_EQ(officeRoleFilterLabel(QStringLiteral("manager"), false), QStringLiteral("All"));
  // A leading plus and the digits stay; spaces, brackets and dashes go.
  EXPECT_EQ(officeDialNumber(QStringLiteral(" +20 (100) 123-4567 ")), QStringLiteral("+201001234567"));
  // A whole rate keeps one decimal, and a missing one leaves the field empty.
  EXPECT_EQ(officeCommissionPrefill(10.0), QStringLiteral("10.0"));
  EXPECT_EQ(officeCommissionPrefill(12.5), QStringLiteral("12.5"));
  EXPECT_EQ(officeCommissionPrefill(std::nullopt), QString());
}

// One member as the list endpoint sends it. Without a name it is called "Member <id>", which the
// removal test looks for in its question, and the shift of 22:00 to 06:00 contains the fixture
// clock's 23:30.
Json memberRow(int id, const char* role, const char* status = "active", double balance = 120.5, const char* name = nullptr) {
  return Json{{"id", id},
              {"user_id", 3000 + id},
              {"role", role},
              {"status", status},
              {"commission_rate", 10},
              {"max_active_orders", 3},
              {"accepting_orders_paused", false},
              {"shift_start", "22:00"},
              {"shift_end", "06:00"},
              {"notes", ""},
              {"wallet_balance", balance},
              {"user", {{"name", name ? name : (std::string("Member ") + std::to_string(id)).c_str()}, {"phone", "+20 100-300 0001"}}}};
}

// findChildren() does not include the widget it is called on, so a dialog that is itself in the
// top-level list is checked separately. Only visible ones count, which keeps a dialog closed
// earlier from being returned again.
QDialog* memberDialog(const char* name) {
  for (QWidget* top : QApplication::topLevelWidgets()) {
    for (QDialog* dialog : top->findChildren<QDialog*>(QLatin1String(name))) {
      if (dialog->isVisible()) return dialog;
    }
    auto* dialog = qobject_cast<QDialog*>(top);
    if (dialog && dialog->isVisible() && dialog->objectName() == QLatin1String(name)) return dialog;
  }
  return nullptr;
}

class OfficeMembersTest : public ::testing::Test {
protected:
  OfficeMembersTest() {
    EXPECT_TRUE(service.start());
    http = test::makeTestHttpClient(service);
    clock.setNow(QDateTime(QDate(2026, 12, 15), QTime(23, 30), QTimeZone("Africa/Cairo")));
    ScreenNavigator::attach(&host, &navigator);
    // Tests run as a manager unless they call viewAs() themselves before open().
    viewAs("manager");
    // Approve, intake, wallet, edit and delete requests on a member are all answered with this one
    // reply, so tests tell them apart by method, path and body.
    service.on("*", "/api/delivery-office/members/*", FakeResponse::json(200, Json{{"message", "ok"}}));
  }
  ~OfficeMembersTest() override {
    for (QDialog* dialog : host.findChildren<QDialog*>()) dialog->reject();
    delete screen;
  }
  void viewAs(const char* role) {
    user.deliveryOfficeContext = DeliveryOfficeContext{QString::fromLatin1(role), QStringLiteral("active"), std::nullopt};
  }
  // Replaces the reply for the list itself. A screen that is already open sees it only when it
  // loads again, through a retry, a reload or an action.
  void serve(const Json& members) {
    service.on("GET", "/api/delivery-office/members", FakeResponse::json(200, Json{{"members", members}}));
  }
  // The width selects the layout under test: the default 1100 and 1000 give the table, 700 gives
  // the cards.
  void open(int width = 1100) {
    OfficeScreenDeps deps;
    deps.http = http.get();
    deps.time = &clock;
    deps.currentUser = [this] { return std::optional<AppUser>(user); };
    // Takes down the URL instead of opening it and reports success, so pressing call never leaves
    // the test program.
    deps.launchUrl = [this](QString url) -> QCoro::Task<bool> {
      launched << url;
      co_return true;
    };
    // The old screen goes before the new one is built, so a filter or page chosen on it does not
    // carry over.
    delete screen;
    host.resize(width, 1500);
    screen = new DeliveryOfficeMembersManageScreen(std::move(deps), &host);
    screen->resize(width, 1500);
    host.show();
    screen->show();
    waitForList();
  }
  // Kept apart from open() because a retry, a filter change or a reload refills the list of the
  // same screen.
  void waitForList() {
    QTRY_VERIFY(screen->shownLoadState() != DeliveryOfficeMembersManageScreen::LoadState::running &&
                shown("officeMembersLoading") == nullptr);
    QTest::qWait(30);  // the new parts show on the next turns
  }
  template <typename T = QWidget>
  T* shown(const char* name, QWidget* within = nullptr) const {
    // The within argument narrows the search to one part of the page, and null means the whole
    // screen. Visibility is still judged against the screen.
    for (T* widget : (within ? within : static_cast<QWidget*>(screen))->findChildren<T*>(QLatin1String(name))) {
      if (widget->isVisibleTo(screen)) return widget;
    }
    return nullptr;
  }
  QWidget* rowOf(const char* name, int memberId) const {
    for (QWidget* widget : screen->findChildren<QWidget*>(QLatin1String(name))) {
      // Rows and cards carry their member's id as a property. It is compared as text, so it does
      // not matter whether the property holds a number or a string. Null means the row is not
      // built yet or not shown, and callers poll on that.
      if (widget->isVisibleTo(screen) && widget->property("memberId").toString() == QString::number(memberId)) return widget;
    }
    return nullptr;
  }
  QString snackText() const {
    KivoSnackBar* bar = KivoSnackBar::current(screen);
    return bar ? bar->message() : QString();
  }
  QDialog* waitForDialog(const char* name) {
    QDialog* dialog = nullptr;
    // The lambda gives QTRY_VERIFY a function without a return value to leave when the time runs
    // out. The dialog returned is then null.
    [&] { QTRY_VERIFY((dialog = memberDialog(name)) != nullptr); }();
    return dialog;
  }
  // The wallet dialog of an active driver with 40 EGP, in the program's own fonts and theme, as it
  // opens.
  OfficeWalletAdjustmentDialog* openWalletInTheProgramsLook() {
    registerBundledFonts(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("data/kivo_assets")));
    // The theme and the fonts are set before the screen and the dialog exist, so both are laid out
    // with the measures they are checked against.
    applyApplicationTheme(KivoTheme::light(QLocale(QLocale::English)));
    serve(Json::array({memberRow(1, "driver", "active", 40)}));
    open();
    [&] { QTRY_VERIFY(rowOf("officeMemberActions", 1) != nullptr); }();
    rowOf("officeMemberActions", 1)->findChild<QToolButton*>("officeMemberWallet")->click();
    // The cast is not checked at run time; it relies on the object name belonging to this dialog
    // class.
    return static_cast<OfficeWalletAdjustmentDialog*>(waitForDialog("officeWalletDialog"));
  }

  test::ManualTimeSource clock;
  test::FakeService service;
  std::unique_ptr<KivoHttpClient> http;
  test::RecordingNavigator navigator{QStringLiteral("/delivery-office/members")};
  QWidget host;
  DeliveryOfficeMembersManageScreen* screen = nullptr;
  AppUser user;
  // Filled by the launchUrl lambda and not emptied by open(), so URLs add up over a whole test.
  QStringList launched;
};

TEST_F(OfficeMembersTest, AFailedListShowsItsFailureAlsoAfterAnActionsReload) {
  service.on("GET", "/api/delivery-office/members", FakeResponse::json(503, Json{{"message", "Members are offline."}}));
  open();
  auto* failed = shown<DashboardEmptyState>("officeMembersFailed");
  ASSERT_NE(failed, nullptr);
  EXPECT_EQ(failed->title(), QStringLiteral("Could not load members"));
  EXPECT_EQ(failed->message(), QStringLiteral("Members are offline."));
  // A list that failed to load must not pass for an office without members.
  EXPECT_EQ(shown("officeMembersEmpty"), nullptr);

  // The new reply has to be in place before retry is pressed, since the press starts the request.
  serve(Json::array());
  shown<QPushButton>("officeMembersRetry")->click();
  waitForList();
  EXPECT_EQ(shown<DashboardEmptyState>("officeMembersEmpty")->title(), QStringLiteral("No members"));

  Json pending = memberRow(5, "driver", "pending");
  serve(Json::array({pending}));
  open();
  // Registered once the pending driver is loaded, so the failure hits the reload that follows the
  // approval. The approval itself is still answered by the fixture's wildcard.
  service.on("GET", "/api/delivery-office/members", FakeResponse::json(500, Json{{"message", "Reload failed."}}));
  QTRY_VERIFY(rowOf("officeMemberActions", 5) != nullptr);
  QAction* approve = rowOf("officeMemberActions", 5)->findChild<QAction*>("officeMemberApprove");
  ASSERT_NE(approve, nullptr);
  approve->trigger();
  // The reload's message is the one left showing, while the single POST below proves that the
  // approval went out.
  QTRY_COMPARE(snackText(), QStringLiteral("Reload failed."));
  EXPECT_EQ(service.requestsTo("POST", "/api/delivery-office/members/5/approve").size(), 1);
  QTRY_VERIFY(shown("officeMembersFailed") != nullptr);
}

TEST_F(OfficeMembersTest, TheTableFrom800TheCardsBelowAndReloadsKeepTheFilterAndThePage) {
  Json members = Json::array({memberRow(1, "supervisor"), memberRow(2, "customer_service"), memberRow(3, "manager")});
  // Drivers get the ids 10 to 30. These 21 are one too many for the first page, and with the three
  // others they make the 24 on the "All" chip.
  for (int i = 0; i < 21; ++i) members.push_back(memberRow(10 + i, "driver", "active", i == 0 ? 10.0 : 100.0));
  serve(members);
  open(1000);
  QTRY_VERIFY(screen->showsTable() && shown("officeMembersTable") != nullptr);
  EXPECT_EQ(shown<QPushButton>("officeMembersChip_driver")->text(), QStringLiteral("Drivers (21)"));
  EXPECT_EQ(shown<QPushButton>("officeMembersChip_all")->text(), QStringLiteral("All (24)"));

  shown<QPushButton>("officeMembersChip_driver")->click();
  QTRY_COMPARE(screen->roleFilter(), QStringLiteral("driver"));
  waitForList();
  QTRY_VERIFY(shown<OfficePaginationBar>("officeMembersPager") != nullptr);
  auto* pager = shown<OfficePaginationBar>("officeMembersPager");
  pager->nextButton()->click();
  QTRY_COMPARE(screen->page(), 2);
  // The last driver is on page 2 and the first one is not, so the page really changed and not just
  // its number.
  QTRY_VERIFY(rowOf("officeMemberCell", 30) != nullptr && rowOf("officeMemberCell", 10) == nullptr);

  // A reload with fewer drivers keeps the filter and shows the last page there is.
  members.erase(members.end() - 2, members.end());
  // The two rows erased are drivers 29 and 30. The 19 left fit on one page, which is why the pager
  // is gone below.
  serve(members);
  test::runTask(screen->reload());
  waitForList();
  EXPECT_EQ(screen->roleFilter(), QStringLiteral("driver"));
  // page() still gives the page that was asked for, 2, while shownPage() gives the one that
  // exists, 1.
  EXPECT_EQ(screen->page(), 2);
  EXPECT_EQ(screen->shownPage(), 1);
  EXPECT_EQ(shown("officeMembersPager"), nullptr);
  EXPECT_NE(rowOf("officeMemberCell", 10), nullptr);

  shown<QPushButton>("officeMembersChip_customer_service")->click();
  QTRY_VERIFY(rowOf("officeMemberCell", 2) != nullptr);
  // The new screen starts without the customer service filter chosen above, so the supervisor's
  // card shows again.
  open(700);
  QTRY_VERIFY(!screen->showsTable() && rowOf("officeMemberCard", 1) != nullptr);
  EXPECT_EQ(shown("officeMembersTable"), nullptr);
  EXPECT_NE(rowOf("officeMemberCard", 1), nullptr);
  // The viewer is a manager, who has an edit button in the table's rows, but the card does not
  // carry it.
  EXPECT_EQ(rowOf("officeMemberCard", 1)->findChild<QToolButton*>("officeMemberEdit"), nullptr);
}

TEST_F(OfficeMembersTest, RowButtonsFollowTheViewersRoleAndTheMember) {
  Json paused = memberRow(2, "driver");
  paused["accepting_orders_paused"] = true;
  // Four kinds of member: a working driver, a paused one, a pending one and a supervisor.
  serve(Json::array({memberRow(1, "driver"), paused, memberRow(3, "driver", "pending"), memberRow(4, "supervisor")}));
  struct Case {
    const char* viewer;
    int member;
    bool edit, intake, wallet, menu;
  };
  // A manager edits and has the menu for everyone here, has the wallet for drivers, pending ones
  // too, and intake only for the active driver. A supervisor gets intake alone, and only for an
  // active driver. Customer service gets none of the four.
  const Case cases[] = {{"manager", 1, true, true, true, true},     {"manager", 3, true, false, true, true},
                        {"manager", 4, true, false, false, true},   {"supervisor", 2, false, true, false, false},
                        {"supervisor", 3, false, false, false, false}, {"customer_service", 1, false, false, false, false}};
  for (const Case& c : cases) {
    viewAs(c.viewer);
    open();
    QTRY_VERIFY(rowOf("officeMemberActions", c.member) != nullptr);
    QWidget* actions = rowOf("officeMemberActions", c.member);
    ASSERT_NE(actions, nullptr) << c.viewer << c.member;
    // Details is the one button expected in every case.
    EXPECT_NE(actions->findChild<QToolButton*>("officeMemberDetails"), nullptr);
    EXPECT_EQ(actions->findChild<QToolButton*>("officeMemberEdit") != nullptr, c.edit) << c.viewer << c.member;
    EXPECT_EQ(actions->findChild<QToolButton*>("officeMemberIntake") != nullptr, c.intake) << c.viewer << c.member;
    EXPECT_EQ(actions->findChild<QToolButton*>("officeMemberWallet") != nullptr, c.wallet) << c.viewer << c.member;
    EXPECT_EQ(actions->findChild<QToolButton*>("officeMemberMenu") != nullptr, c.menu) << c.viewer << c.member;
  }
  // The screen is still the one opened for customer service in the last case, so the paused driver
  // has no intake button either.
  EXPECT_EQ(rowOf("officeMemberActions", 2)->findChild<QToolButton*>("officeMemberIntake") != nullptr, false);
  viewAs("supervisor");
  open(700);
  QTRY_VERIFY(rowOf("officeMemberCard", 3) != nullptr);
  // A pending driver may be paused from the card.
  EXPECT_NE(rowOf("officeMemberCard", 3)->findChild<QPushButton*>("officeMemberCardIntake"), nullptr);
  // Member 2 is already paused, so the button offers the opposite action.
  EXPECT_EQ(rowOf("officeMemberCard", 2)->findChild<QPushButton*>("officeMemberCardIntake")->text(), QStringLiteral("Resume"));
  rowOf("officeMemberCard", 1)->findChild<QToolButton*>("officeMemberCall")->click();
  // The stored "+20 100-300 0001" is launched without its spaces and dash.
  QTRY_COMPARE(launched, QStringList({QStringLiteral("tel:+201003000001")}));
}

TEST_F(OfficeMembersTest, APauseSendsOnceWhilePressedTwiceAndTheEditSendsStoredChoicesBack) {
  Json odd = memberRow(1, "driver");
  // This status is not among the edit dialog's choices. The dialog must show no selection for it
  // and still send it back unchanged.
  odd["status"] = "on_leave";
  serve(Json::array({odd}));
  open();
  // Each press on the button the row shows at that moment: the first may have built the row again.
  const auto intake = [this]() -> QToolButton* {
    QWidget* row = rowOf("officeMemberActions", 1);
    return row ? row->findChild<QToolButton*>("officeMemberIntake") : nullptr;
  };
  QTRY_VERIFY(intake() != nullptr);
  intake()->click();
  // The row may be missing for a moment while it is built again, in which case there is nothing to
  // press a second time.
  if (QToolButton* again = intake()) again->click();
  QTRY_COMPARE(snackText(), QStringLiteral("Order intake paused."));
  // An assertion that stops the test, because the next line reads the first request and needs one
  // to exist.
  ASSERT_EQ(service.requestsTo("POST", "/api/delivery-office/members/1/order-intake").size(), 1);
  EXPECT_EQ(service.requestsTo("POST", "/api/delivery-office/members/1/order-intake").front().json(), std::optional<Json>(Json{{"paused", true}}));

  QTRY_VERIFY(rowOf("officeMemberActions", 1) != nullptr);
  rowOf("officeMemberActions", 1)->findChild<QToolButton*>("officeMemberEdit")->click();
  QDialog* dialog = waitForDialog("officeEditMemberDialog");
  EXPECT_EQ(dialog->findChild<QLineEdit*>("officeEditMemberCommission")->text(), QStringLiteral("10.0"));
  // An index of -1 means nothing is selected; picking the first choice instead would change the
  // member's status on save.
  EXPECT_EQ(dialog->findChild<QComboBox*>("officeEditMemberStatus")->currentIndex(), -1);
  dialog->findChild<QLineEdit*>("officeEditMemberShiftEnd")->clear();
  dialog->findChild<QLineEdit*>("officeEditMemberCommission")->setText(QStringLiteral("12,5"));
  dialog->findChild<QPushButton*>("officeEditMemberSave")->click();
  QTRY_COMPARE(snackText(), QStringLiteral("Member updated."));
  // The whole body is compared. The cleared shift end is left out, the blank notes are sent as
  // null, and the commission goes as the text typed, comma included.
  EXPECT_EQ(service.requestsTo("PUT", "/api/delivery-office/members/1").front().json(),
            std::optional<Json>(Json{{"role", "driver"}, {"status", "on_leave"}, {"shift_start", "22:00"}, {"commission_rate", "12,5"},
                                     {"max_active_orders", 3}, {"notes", nullptr}}));
}

// The balance after the adjustment shows in room the dialog holds from the start: typing an amount
// neither grows the dialog nor moves its confirm button from under the pointer, in either action.
TEST_F(OfficeMembersTest, TypingAnAmountLeavesTheWalletDialogAndItsConfirmButtonInPlace) {
  OfficeWalletAdjustmentDialog* dialog = openWalletInTheProgramsLook();
  auto* amount = dialog->findChild<QLineEdit*>("officeWalletAmount");
  auto* confirm = dialog->findChild<QPushButton*>("officeWalletConfirm");
  // Handles the waiting layout requests before measuring; otherwise the old geometry would be read
  // and a move would go unnoticed. The button's place is taken relative to the dialog, next to the
  // card's own rectangle.
  const auto placeOf = [&] {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCoreApplication::processEvents();
    return std::make_pair(dialog->cardGeometry(), QRect(confirm->mapTo(dialog, QPoint(0, 0)), confirm->size()));
  };
  for (const char* action : {"topup", "deduct"}) {
    SCOPED_TRACE(action);
    dialog->setAction(QString::fromLatin1(action));
    amount->clear();
    // Measured anew for each action with the field empty, since the two forms may differ in
    // height.
    const auto before = placeOf();
    // The amounts go from valid to zero to empty and back to valid, so the preview has to come and
    // go while the places are compared.
    for (const char* typed : {"5", "50", "0", "", "12,5"}) {
      amount->setText(QString::fromLatin1(typed));
      EXPECT_EQ(placeOf(), before) << "after typing \"" << typed << "\"";
    }
    // The last amount typed is valid, so a preview must show. Without this check the loop would
    // also pass if no preview ever appeared.
    EXPECT_FALSE(dialog->previewText().isEmpty());
  }
  dialog->reject();
}

// Pressing "Deduct (-)" and then "Top Up (+)" changes the form (the deduction's longer list of
// reasons) under a dialog that stays where it was: both halves and the amount field keep their
// place under the pointer.
TEST_F(OfficeMembersTest, SwitchingTheWalletActionLeavesTheDialogWhereItWas) {
  OfficeWalletAdjustmentDialog* dialog = openWalletInTheProgramsLook();
  // The layout passes still waiting, run by count rather than for a time, so the card is measured
  // where it settles however loaded the machine is.
  const auto settled = [&] {
    // One layout pass can post another, so a single round may stop before the card has its final
    // size.
    for (int pass = 0; pass < 16; ++pass) {
      QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
      QCoreApplication::processEvents();
    }
    return dialog->cardGeometry();
  };
  const auto placeOf = [&](const char* name) { return dialog->findChild<QWidget*>(name)->mapTo(dialog, QPoint(0, 0)); };
  // The height and the three places are taken as the dialog opens, before either half is pressed.
  const int height = settled().height();
  const QPoint deduct = placeOf("officeWalletDeductHalf");
  const QPoint topup = placeOf("officeWalletTopupHalf");
  const QPoint amount = placeOf("officeWalletAmount");
  // Covers the switch in both directions and ends on deduction, which the height check after the
  // loop depends on.
  for (const char* half : {"officeWalletDeductHalf", "officeWalletTopupHalf", "officeWalletDeductHalf"}) {
    SCOPED_TRACE(half);
    QTest::mouseClick(dialog->findChild<QPushButton*>(half), Qt::LeftButton);
    // Read before any event is processed. If the card resized only on a later turn, the settled
    // geometry would differ from this one.
    const QRect atOnce = dialog->cardGeometry();
    EXPECT_EQ(settled(), atOnce) << "the card fits the other form as the action switches, not some turns later";
    EXPECT_EQ(placeOf("officeWalletDeductHalf"), deduct);
    EXPECT_EQ(placeOf("officeWalletTopupHalf"), topup);
    EXPECT_EQ(placeOf("officeWalletAmount"), amount);
  }
  EXPECT_GT(dialog->cardGeometry().height(), height) << "the deduction's form is the taller one";
  dialog->reject();
}

// In a window of 720 with the taller Arabic forms, switching from top up to deduction leaves the
// card's top where it stood: the deduction's form scrolls within the room below it instead.
TEST_F(OfficeMembersTest, InAShortArabicWindowTheDeductionFormKeepsTheCardsTop) {
  registerBundledFonts(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("data/kivo_assets")));
  const QLocale arabic(QLocale::Arabic, QLocale::Egypt);
  applyApplicationTheme(KivoTheme::dark(arabic));
  serve(Json::array({memberRow(1, "driver", "active", 40)}));
  // Set on the host before open(), because the screen is created as its child and takes over both
  // the language and the direction.
  host.setLocale(arabic);
  host.setLayoutDirection(Qt::RightToLeft);
  open(1280);
  // open() makes the host 1500 high, so the short window is set afterwards, and before the dialog
  // is opened in it.
  host.resize(1280, 720);
  screen->resize(1280, 720);
  QTRY_VERIFY(rowOf("officeMemberActions", 1) != nullptr);
  rowOf("officeMemberActions", 1)->findChild<QToolButton*>("officeMemberWallet")->click();
  auto* dialog = static_cast<OfficeWalletAdjustmentDialog*>(waitForDialog("officeWalletDialog"));
  const auto settle = [] {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCoreApplication::processEvents();
  };
  settle();
  // Pressing top up first fixes the starting form, whichever action the dialog opened with.
  QTest::mouseClick(dialog->findChild<QPushButton*>("officeWalletTopupHalf"), Qt::LeftButton);
  settle();
  const QRect topUp = dialog->cardGeometry();
  const auto placeOf = [&](const char* name) { return dialog->findChild<QWidget*>(name)->mapTo(dialog, QPoint(0, 0)); };
  const QPoint halves = placeOf("officeWalletDeductHalf");
  QTest::mouseClick(dialog->findChild<QPushButton*>("officeWalletDeductHalf"), Qt::LeftButton);
  settle();
  EXPECT_EQ(dialog->cardGeometry().top(), topUp.top()) << "the card's top moved";
  EXPECT_EQ(placeOf("officeWalletDeductHalf").y(), halves.y());
  EXPECT_EQ(dialog->cardGeometry().width(), topUp.width());
  // QRect::bottom() is the last row inside the rectangle, not the one after it: a dialog 720 high
  // ends at row 719.
  EXPECT_LE(dialog->cardGeometry().bottom(), dialog->height() - 1) << "the card runs past the window";
  EXPECT_TRUE(dialog->findChild<QWidget*>("officeWalletConfirm")->isVisible());
  dialog->reject();
}

// Both halves of the wallet's action switch read, the current one and the flat grey other one, in
// the light look and the dark one; so does everything else the dialog shows.
TEST_F(OfficeMembersTest, TheWalletDialogReadsInBothLooks) {
  test::useBundledFonts();
  serve(Json::array({memberRow(1, "driver", "active", 40)}));
  for (const KivoTheme& theme : {KivoTheme::light(QLocale(QLocale::English)), KivoTheme::dark(QLocale(QLocale::English))}) {
    SCOPED_TRACE(theme.scheme.dark ? "dark" : "light");
    // Applied before open(), so that the screen and the dialog of this round are built under the
    // theme being checked.
    applyApplicationTheme(theme);
    open();
    QTRY_VERIFY(rowOf("officeMemberActions", 1) != nullptr);
    rowOf("officeMemberActions", 1)->findChild<QToolButton*>("officeMemberWallet")->click();
    auto* dialog = static_cast<OfficeWalletAdjustmentDialog*>(waitForDialog("officeWalletDialog"));
    for (const char* action : {"topup", "deduct"}) {
      dialog->setAction(QString::fromLatin1(action));
      QApplication::processEvents();
      // Each mark is reported as its own failure and the loop goes on, so one run lists everything
      // unreadable in both actions and both looks.
      for (const test::UnreadableMark& mark : test::unreadableMarks(dialog)) ADD_FAILURE() << action << ": " << mark.describe().toStdString();
    }
    // The dialog must be closed before the next look, or waitForDialog() could return this one
    // again.
    dialog->reject();
  }
}

TEST_F(OfficeMembersTest, TheWalletPreviewsReadsCommasAndTheScreenSendsAndReports) {
  Json driver = memberRow(1, "driver", "active", 40);
  serve(Json::array({driver}));
  open();
  QTRY_VERIFY(rowOf("officeMemberActions", 1) != nullptr);
  rowOf("officeMemberActions", 1)->findChild<QToolButton*>("officeMemberWallet")->click();
  auto* dialog = static_cast<OfficeWalletAdjustmentDialog*>(waitForDialog("officeWalletDialog"));
  auto* amount = dialog->findChild<QLineEdit*>("officeWalletAmount");
  // An empty amount gives no preview.
  EXPECT_EQ(dialog->previewText(), QString());
  amount->setText(QStringLiteral("12,5"));
  // The balance of 40 plus 12.5, with the comma read as a decimal point.
  EXPECT_EQ(dialog->previewText(), QStringLiteral("52.50 EGP"));
  amount->setText(QStringLiteral("12.5005"));  // within 0.001: the preview stays
  // 12.5005 is only 0.0005 away from 12.5, so the amount behind the preview remains 12.5.
  EXPECT_DOUBLE_EQ(dialog->previewAmount(), 12.5);
  dialog->setAction(QStringLiteral("deduct"));
  amount->setText(QStringLiteral("150"));
  // 40 less 150 is -110: the preview goes below zero and does not stop there.
  EXPECT_EQ(dialog->previewText(), QStringLiteral("-110.00 EGP"));
  // A note of spaces alone counts as no reason.
  dialog->findChild<QLineEdit*>("officeWalletNote")->setText(QStringLiteral("   "));
  dialog->submit();
  EXPECT_EQ(dialog->errorText(), QStringLiteral("Please enter the reason for deduction."));
  // The note is still blank here, yet the error is about the amount, so the amount is checked
  // first.
  amount->setText(QStringLiteral("0"));
  dialog->submit();
  EXPECT_EQ(dialog->errorText(), QStringLiteral("Please enter a valid amount greater than 0."));
  // The comma is a decimal point here as well and not a thousands mark: "1,000" is read as 1, and
  // the snack bar and the request below both say 1.
  amount->setText(QStringLiteral("1,000"));
  dialog->findChild<QLineEdit*>("officeWalletNote")->setText(QStringLiteral(" late "));
  dialog->findChild<QPushButton*>("officeWalletConfirm")->click();
  QTRY_COMPARE(snackText(), QStringLiteral("Deducted 1.00 EGP from member wallet."));
  // The note is trimmed and sent twice, as notes and as reason.
  EXPECT_EQ(service.requestsTo("POST", "/api/delivery-office/members/1/topup-wallet").front().json(),
            std::optional<Json>(Json{{"amount", 1.0}, {"action", "deduct"}, {"notes", "late"}, {"reason", "late"}}));
  // Text without a number gives no value rather than zero.
  EXPECT_EQ(readOfficeWalletAmount(QStringLiteral("abc")), std::nullopt);

  // Removing asks first; cancelling sends nothing.
  QTRY_VERIFY(rowOf("officeMemberActions", 1) != nullptr);
  QAction* removeAction = rowOf("officeMemberActions", 1)->findChild<QAction*>("officeMemberRemove");
  ASSERT_NE(removeAction, nullptr);
  removeAction->trigger();
  QDialog* confirm = waitForDialog("officeRemoveMemberDialog");
  EXPECT_TRUE(confirm->findChild<QLabel*>("officeRemoveMemberMessage")->text().startsWith(QStringLiteral("Remove Member 1 from")));
  confirm->findChild<QPushButton*>("officeRemoveMemberCancel")->click();
  // Gives a request that cancelling might have started time to reach the service; checked at once,
  // the empty list would prove little.
  QTest::qWait(20);
  EXPECT_TRUE(service.requestsTo("DELETE", "/api/delivery-office/members/1").isEmpty());
}

}  // namespace
}  // namespace kivo::office
