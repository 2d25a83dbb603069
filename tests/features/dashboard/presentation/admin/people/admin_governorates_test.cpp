// The governorates screen, the administrator assignment and the governorate administrators over
// the fake service: counters over the whole list, the local search and filter, one switch at a
// time, the added city's body, the assignment's modes and searches, and the block of an
// administrator (never of a row whose state is unknown).

#include "features/dashboard/presentation/screens/admin/people/admin_governorate_admins_screen.h"
#include "features/dashboard/presentation/screens/admin/people/admin_governorate_parts.h"
#include "features/dashboard/presentation/screens/admin/people/admin_governorates_screen.h"

#include "core/network/kivo_http_client.h"
#include "core/navigation/screen_navigator.h"
#include "core/widgets/kivo_snack_bar.h"
#include "support/fake_service.h"
#include "support/manual_time_source.h"
#include "support/qtry.h"
#include "support/recording_navigator.h"
#include "support/task_outcome.h"
#include "support/test_http_client.h"
#include "support/test_timeouts.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace kivo {
namespace {

using namespace std::chrono_literals;
using test::FakeResponse;

// Two governorates chosen so that each total differs from its active count: Cairo is active with
// one active and one inactive city and an administrator, Suez is inactive with one inactive city
// and has no "admins" key at all. Many expected values below derive from these rows, so a change
// here moves them.
Json regionsTestGovernorates() {
  const auto city = [](int id, const char* ar, const char* en, bool active) {
    return Json{{"id", id}, {"name_ar", ar}, {"name_en", en}, {"is_active", active}};
  };
  return Json::array(
      {Json{{"id", 1}, {"name_ar", "القاهرة"}, {"name_en", "Cairo"}, {"code", "CAI"}, {"is_active", true},
            {"cities", Json::array({city(11, "مدينة نصر", "Nasr City", true), city(12, "المعادي", "Maadi", false)})},
            {"admins", Json::array({Json{{"id", 4401}, {"name", "Laila"}, {"email", "laila@demo.kivo"}}})}},
       Json{{"id", 4}, {"name_ar", "السويس"}, {"name_en", "Suez"}, {"code", "SUZ"}, {"is_active", false},
            {"cities", Json::array({city(41, "الأربعين", "Arbaeen", false)})}}});
}

TEST(AdminGovernorateRulesTest, SearchFilterCountsMoneyAndBadges) {
  std::vector<GovernorateItem> list;
  for (const Json& item : regionsTestGovernorates()) list.push_back(GovernorateItem::fromJson(item));
  // Active and total governorates, then active and total cities: Cairo is the 1 of 2, Nasr City
  // the 1 of 3.
  EXPECT_EQ(admin::governorateCounts(list), (admin::GovernorateCounts{1, 2, 1, 3}));
  // The text matches a city's English name inside the governorate, in any letter case.
  EXPECT_TRUE(admin::governorateMatches(list[0], QStringLiteral("nasr CITY"), QStringLiteral("all")));
  // A search of blanks counts as no search, so the state filter alone decides, and Suez is
  // inactive.
  EXPECT_TRUE(admin::governorateMatches(list[1], QStringLiteral("   "), QStringLiteral("inactive")));
  EXPECT_FALSE(admin::governorateMatches(list[0], QString(), QStringLiteral("inactive")));
  // "suz" is not part of "Suez", so this match can come only from the code SUZ.
  EXPECT_TRUE(admin::governorateMatches(list[1], QStringLiteral("suz"), QStringLiteral("all")));
  // Maadi belongs to Cairo, so it must not bring up Suez.
  EXPECT_FALSE(admin::governorateMatches(list[1], QStringLiteral("maadi"), QStringLiteral("all")));
  // Amounts are shown without decimals and with grouped thousands, so 1234567.5 becomes 1,234,568.
  EXPECT_EQ(admin::governorateMoney(1234567.5), QStringLiteral("ج.م 1,234,568"));
  EXPECT_EQ(admin::governorateMoney(0), QStringLiteral("ج.م 0"));

  // Only the name and the code are filled in; the phone and the blocked state keep their defaults,
  // which the two negative checks below depend on.
  GovernorateAdminSummaryItem admin;
  admin.name = QStringLiteral("Laila");
  admin.governorateCode = QStringLiteral("CAI");
  EXPECT_TRUE(admin::governorateAdminMatches(admin, QStringLiteral("cai"), QStringLiteral("all")));
  EXPECT_FALSE(admin::governorateAdminMatches(admin, QStringLiteral("010"), QStringLiteral("all"))) << "no phone, no match";
  EXPECT_FALSE(admin::governorateAdminMatches(admin, QString(), QStringLiteral("blocked")));

  // Builds a user from just the four values the badge cases vary. The cases then run from the
  // strongest claim on a governorate down to none.
  const auto user = [](QStringList roles, std::optional<std::int64_t> governorateId, std::optional<QString> governorate,
                       std::optional<QString> assigned) {
    AdminUserRow row;
    row.roles = std::move(roles);
    row.governorateId = governorateId;
    row.governorate = std::move(governorate);
    row.assignedGovernorateNameAr = std::move(assigned);
    return row;
  };
  using Tone = admin::AssignUserBadge::Tone;
  // Governorate id 1 is the id of list[0], so the user already administers the governorate being
  // assigned.
  EXPECT_EQ(admin::assignUserBadge(user({"governorate_admin"}, 1, std::nullopt, std::nullopt), list[0]),
            (admin::AssignUserBadge{QStringLiteral("مشرف حالي للمحافظة"), Tone::green}));
  // Id 5 is another governorate. The user also has the admin role, yet the existing assignment
  // wins over the general administrator badge of the next case.
  EXPECT_EQ(admin::assignUserBadge(user({"admin"}, 5, std::nullopt, QStringLiteral("المنوفية")), list[0]),
            (admin::AssignUserBadge{QStringLiteral("مسؤول عن المنوفية"), Tone::amber}));
  EXPECT_EQ(admin::assignUserBadge(user({"admin"}, std::nullopt, std::nullopt, std::nullopt), list[0]),
            (admin::AssignUserBadge{QStringLiteral("أدمن عام"), Tone::blue}));
  // Without an administrator role or an assignment, the plain governorate name is what remains to
  // show.
  EXPECT_EQ(admin::assignUserBadge(user({"customer"}, std::nullopt, QStringLiteral("Giza"), std::nullopt), list[0]),
            (admin::AssignUserBadge{QStringLiteral("نطاق: Giza"), Tone::neutral}));
  // Nothing known about the user gives the default badge rather than an invented one.
  EXPECT_EQ(admin::assignUserBadge(user({"customer"}, std::nullopt, std::nullopt, std::nullopt), list[0]), admin::AssignUserBadge{});
}

// Dialogs are windows of their own, so they are looked up among the application's top-level
// widgets and not under the test window. Hidden ones are skipped, so a dialog that has closed but
// still exists counts as gone. The result is null while none is open, which lets callers poll it
// with QTRY_VERIFY.
QDialog* regionsTestDialog(const char* name) {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (auto* dialog = qobject_cast<QDialog*>(widget); dialog && dialog->isVisible() && dialog->objectName() == QLatin1String(name)) {
      return dialog;
    }
  }
  return nullptr;
}

class AdminGovernoratesScreenTest : public ::testing::Test {
protected:
  // The service has to run before the client is made from it. It also gets the manual clock, so a
  // delayed answer arrives when a test advances that clock and not after real time. A test may
  // register a route again to replace the answer set here.
  AdminGovernoratesScreenTest() : m_navigator(QStringLiteral("/admin/governorates")) {
    EXPECT_TRUE(m_service.start());
    m_service.setTimeSource(&m_clock);
    m_http = test::makeTestHttpClient(m_service);
    m_service.on("GET", QStringLiteral("/api/admin/governorates"), FakeResponse::json(200, Json{{"governorates", regionsTestGovernorates()}}));
    // The one-second delay keeps a POST in flight until the clock is advanced, which is how a test
    // can look at the screen halfway through a switch. Tests that don't need this register the
    // route again without a delay.
    m_service.on("POST", QStringLiteral("/api/admin/governorates/*"), FakeResponse::json(200, Json{{"message", "OK"}}).withDelay(1s));
    // Any search drops the first row, Omar, so the service's answer to "010" differs from what the
    // local filter shows for the same text. Mona has no phone, so a phone search can't match her
    // locally.
    m_service.on("GET", QStringLiteral("/api/admin/users"), [](const test::RecordedRequest& request) {
      Json rows = Json::array({Json{{"id", 7}, {"name", "Omar Farouk"}, {"email", "omar@demo.kivo"}, {"phone", "01012345678"}, {"roles", {"admin"}}},
                               Json{{"id", 8}, {"name", "Mona Adel"}, {"email", "mona@demo.kivo"}, {"roles", {"customer"}}}});
      if (request.queryValue(QStringLiteral("search"))) rows.erase(rows.begin());
      return FakeResponse::json(200, Json{{"users", rows}, {"pagination", {{"current_page", 1}, {"last_page", 1}}}});
    });
  }
  // Open dialogs are rejected first so that the tasks waiting on them can finish. The window then
  // goes, and the pending events run while the clock, the service and the client still exist,
  // because the screens hold plain pointers to them.
  ~AdminGovernoratesScreenTest() override {
    for (const char* name : {"adminAddCityDialog", "adminAssignDialog", "governorateAdminBlockConfirm"}) {
      if (QDialog* dialog = regionsTestDialog(name)) dialog->reject();
    }
    m_window.reset();
    QCoreApplication::processEvents();
  }
  // Puts the screen into a fresh window, which takes ownership of it; the returned pointer is
  // valid until the next call or the end of the test. The navigator is attached to the window
  // before the screen joins it, so navigation from the screen is recorded.
  template <typename Screen>
  Screen* show(Screen* screen) {
    m_window = std::make_unique<QWidget>();
    ScreenNavigator::attach(m_window.get(), &m_navigator);
    auto* layout = new QVBoxLayout(m_window.get());
    layout->setContentsMargins(0, 0, 0, 0);
    screen->setParent(m_window.get());
    layout->addWidget(screen);
    // Visibility is what the helpers below count, so the window gets a fixed size and is really
    // shown.
    m_window->resize(1280, 900);
    m_window->show();
    return screen;
  }
  // The pointers are borrowed from the fixture, so a screen built from them must be gone before
  // the members are.
  AdminScreenDeps deps() {
    AdminScreenDeps deps;
    deps.http = m_http.get();
    deps.time = &m_clock;
    return deps;
  }
  // Waits up to five seconds for the first load, because callers take governorates().front()
  // straight away and that needs a filled list.
  AdminGovernoratesScreen* openGovernorates() {
    auto* screen = show(new AdminGovernoratesScreen(deps()));
    EXPECT_TRUE(kivo::test::waitFor([&] { return !screen->governorates().empty(); }, 5000));
    return screen;
  }
  // Reads the counters as the user sees them, for example "1 / 2". Hidden cards are left out, and
  // each visible card must contain a figureValue label, since its text is read without a check.
  QStringList figureValues() const {
    QStringList values;
    for (QWidget* card : m_window->findChildren<QWidget*>(QStringLiteral("govStatCard"))) {
      if (card->isVisible()) values << card->findChild<QLabel*>(QStringLiteral("figureValue"))->text();
    }
    return values;
  }
  // Counts the visible widgets with a given object name, so it serves for the empty, failed and
  // switching markers as well as for cards. A widget inside a hidden parent is not visible and
  // does not count.
  int shownCards(const char* name) const {
    int count = 0;
    for (QWidget* card : m_window->findChildren<QWidget*>(QString::fromLatin1(name))) count += card->isVisible() ? 1 : 0;
    return count;
  }
  // Gives an empty text while no snack bar is shown, so tests can poll it without a null check.
  QString snack() const {
    KivoSnackBar* shown = KivoSnackBar::current(m_window.get());
    return shown ? shown->message() : QString();
  }

  // Members are destroyed in reverse order, so the clock and the service outlive the client and
  // the window that use them. Keep this order when adding one.
  test::ManualTimeSource m_clock;
  test::FakeService m_service;
  std::unique_ptr<KivoHttpClient> m_http;
  test::RecordingNavigator m_navigator;
  std::unique_ptr<QWidget> m_window;
};

TEST_F(AdminGovernoratesScreenTest, TheFilterAndSearchWorkLocallyWhileTheCountersCoverEverything) {
  openGovernorates();
  // The same counts as in the rules test: 1 of 2 governorates and 1 of 3 cities are active.
  QTRY_COMPARE(figureValues(), (QStringList{"1 / 2", "1 / 3"}));
  EXPECT_EQ(shownCards("adminGovernorateCard"), 2);
  QTest::mouseClick(m_window->findChild<QPushButton*>(QStringLiteral("adminGovernoratesFilter_inactive")), Qt::LeftButton);
  QTRY_COMPARE(shownCards("adminGovernorateCard"), 1);
  // One card is left, yet the counters still cover both governorates.
  EXPECT_EQ(figureValues(), (QStringList{"1 / 2", "1 / 3"}));
  // The filter goes back to all first; otherwise the inactive filter would hide Cairo and the
  // search below could not find it.
  QTest::mouseClick(m_window->findChild<QPushButton*>(QStringLiteral("adminGovernoratesFilter_all")), Qt::LeftButton);
  // Maadi is an inactive city of Cairo, so an inactive city still leads to its governorate.
  m_window->findChild<QLineEdit*>(QStringLiteral("adminGovernoratesSearch"))->setText(QStringLiteral("MAADI"));
  QTRY_COMPARE(shownCards("adminGovernorateCard"), 1);
  EXPECT_EQ(m_window->findChild<QWidget*>(QStringLiteral("adminGovernorateCard"))->property("governorateId").toLongLong(), 1);
  m_window->findChild<QLineEdit*>(QStringLiteral("adminGovernoratesSearch"))->setText(QStringLiteral("nowhere"));
  QTRY_COMPARE(shownCards("adminGovernoratesEmpty"), 1);
  // The one request is the initial load; the filter click and both searches worked on the rows
  // already held.
  EXPECT_EQ(m_service.requestsTo("GET", QStringLiteral("/api/admin/governorates")).size(), 1) << "no request for a search";

  QTest::mouseClick(m_window->findChild<QPushButton*>(QStringLiteral("adminGovernoratesOversight")), Qt::LeftButton);
  EXPECT_EQ(m_navigator.currentLocation(), QStringLiteral("/admin/governorate-admins"));
}

TEST_F(AdminGovernoratesScreenTest, ASecondSwitchWhileTheFirstRunsIsIgnoredAndTheMessageFollowsTheStateBefore) {
  AdminGovernoratesScreen* screen = openGovernorates();
  // A copy, because the reload after the switch may replace the list it came from.
  const GovernorateItem cairo = screen->governorates().front();
  runDetached(screen->toggleGovernorate(cairo));
  // Starts while the first call is still waiting for its delayed answer, so it must end without a
  // request of its own.
  runDetached(screen->toggleGovernorate(cairo));
  QTRY_COMPARE(m_service.requestsTo("POST", QStringLiteral("/api/admin/governorates/1/toggle")).size(), 1);
  EXPECT_EQ(shownCards("adminGovernorateSwitching"), 1);
  // Releases the delayed answer; until here the card stays marked as switching.
  m_clock.advance(1s);
  // The service only says "OK", so the wording has to come from the state before the switch: Cairo
  // was active, hence the message about deactivation.
  QTRY_COMPARE(snack(), QStringLiteral("تم إلغاء تفعيل محافظة القاهرة"));
  // The second GET is the reload that follows a successful switch.
  QTRY_COMPARE(m_service.requestsTo("GET", QStringLiteral("/api/admin/governorates")).size(), 2);
  QTRY_COMPARE(shownCards("adminGovernorateSwitching"), 0);
  // Checked again after everything has settled, in case the second call was merely postponed.
  EXPECT_EQ(m_service.requestsTo("POST", QStringLiteral("/api/admin/governorates/1/toggle")).size(), 1);
}

TEST_F(AdminGovernoratesScreenTest, ACityWithOnlyALatitudeGoesOutWithoutCoordinatesAndAnUnreadableRadiusIsFifteen) {
  // Replaces the delayed answer, so the dialog can finish without the clock being moved.
  m_service.on("POST", QStringLiteral("/api/admin/governorates/*"), FakeResponse::json(200, Json{{"message", "OK"}}));
  AdminGovernoratesScreen* screen = openGovernorates();
  runDetached(screen->showAddCityDialog(screen->governorates().front()));
  QTRY_VERIFY(regionsTestDialog("adminAddCityDialog"));
  QDialog* dialog = regionsTestDialog("adminAddCityDialog");
  QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("adminAddCityAdd")), Qt::LeftButton);
  EXPECT_TRUE(dialog->isVisible()) << "a blank Arabic name keeps the dialog";
  dialog->findChild<QLineEdit*>(QStringLiteral("adminAddCityNameAr"))->setText(QStringLiteral(" حي الجامعة "));
  // An English name of blanks counts as not given, and its key is missing from the body below.
  dialog->findChild<QLineEdit*>(QStringLiteral("adminAddCityNameEn"))->setText(QStringLiteral("   "));
  // The longitude stays empty. Half a position is of no use, so neither coordinate may be sent.
  dialog->findChild<QLineEdit*>(QStringLiteral("adminAddCityLat"))->setText(QStringLiteral("30.05"));
  dialog->findChild<QLineEdit*>(QStringLiteral("adminAddCityRadius"))->setText(QStringLiteral("wide"));
  QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("adminAddCityAdd")), Qt::LeftButton);
  QTRY_COMPARE(m_service.requestsTo("POST", QStringLiteral("/api/admin/governorates/1/cities")).size(), 1);
  // The comparison covers the whole body, so it also proves that name_en and both coordinates are
  // absent, that the Arabic name is trimmed and that "wide" became 15.0.
  EXPECT_EQ(m_service.requestsTo("POST", QStringLiteral("/api/admin/governorates/1/cities")).first().json().value(),
            (Json{{"name_ar", "حي الجامعة"}, {"radius_km", 15.0}, {"is_active", true}}));
  QTRY_COMPARE(snack(), QStringLiteral("تمت إضافة المدينة بنجاح."));
}

TEST_F(AdminGovernoratesScreenTest, TheAssignmentSearchesOnceAtTheFirstSwitchAndSendsOnlyTheModesKeys) {
  m_service.on("POST", QStringLiteral("/api/admin/governorates/*"), FakeResponse::json(200, Json{{"message", "OK"}}));
  AdminGovernoratesScreen* screen = openGovernorates();
  runDetached(screen->showAssignAdminDialog(screen->governorates().front()));
  QTRY_VERIFY(regionsTestDialog("adminAssignDialog"));
  QDialog* dialog = regionsTestDialog("adminAssignDialog");
  auto* form = dialog->findChild<admin::GovernorateAssignForm*>();
  auto* confirm = dialog->findChild<QPushButton*>(QStringLiteral("adminAssignConfirm"));
  dialog->findChild<QLineEdit*>(QStringLiteral("adminAssignName"))->setText(QStringLiteral("Samy"));
  dialog->findChild<QLineEdit*>(QStringLiteral("adminAssignEmail"))->setText(QStringLiteral("samy@demo.kivo"));
  // Nine characters as typed but seven once trimmed, so the length check must work on the trimmed
  // password.
  dialog->findChild<QLineEdit*>(QStringLiteral("adminAssignPassword"))->setText(QStringLiteral(" 1234567 "));
  QTest::mouseClick(confirm, Qt::LeftButton);
  EXPECT_TRUE(dialog->isVisible()) << "seven characters inside spaces are not enough";

  auto users = [this] { return m_service.requestsTo("GET", QStringLiteral("/api/admin/users")); };
  // Opening the existing-user mode for the first time starts the search by itself; the user has
  // typed nothing yet.
  QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("adminAssignModeExisting")), Qt::LeftButton);
  QTRY_COMPARE(users().size(), 1);
  EXPECT_EQ(users().first().queryValue(QStringLiteral("per_page")), QStringLiteral("50"));
  // The first search leaves the key out altogether instead of sending it empty.
  EXPECT_EQ(users().first().queryValue(QStringLiteral("search")), std::nullopt);
  QTRY_COMPARE(form->results().size(), std::size_t(2));
  // Goes to the other mode and back, which must reuse the two results already there.
  QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("adminAssignModeNew")), Qt::LeftButton);
  QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("adminAssignModeExisting")), Qt::LeftButton);
  QCoreApplication::processEvents();
  EXPECT_EQ(users().size(), 1) << "results present: no second search";

  auto* search = dialog->findChild<QLineEdit*>(QStringLiteral("adminAssignSearch"));
  QTest::keyClicks(search, QStringLiteral("010"));
  // Counted with no wait and before the clock moves, so the single row, Omar with 01012345678,
  // comes from the local filter and not from the service.
  int shownRows = 0;
  for (QPushButton* row : dialog->findChildren<QPushButton*>(QStringLiteral("adminAssignUser"))) shownRows += row->isVisible() ? 1 : 0;
  EXPECT_EQ(shownRows, 1) << "the local filter follows every key";
  // Typing is held back for 300 ms before the service is asked: at 299 ms there is still one
  // request, and one more millisecond sends the second. The three keys together cause a single
  // request.
  m_clock.advance(299ms);
  QCoreApplication::processEvents();
  EXPECT_EQ(users().size(), 1);
  m_clock.advance(1ms);
  QTRY_COMPARE(users().size(), 2);
  EXPECT_EQ(users().last().queryValue(QStringLiteral("search")), QStringLiteral("010"));

  QTest::mouseClick(confirm, Qt::LeftButton);
  EXPECT_TRUE(dialog->isVisible()) << "nobody chosen yet";
  // Omar is missing from the service's answer to "010", so the search is cleared to get his row
  // back.
  search->clear();
  QTRY_VERIFY(!dialog->findChildren<QPushButton*>(QStringLiteral("adminAssignUser")).isEmpty());
  QPushButton* omar = nullptr;
  // Rows may be rebuilt while the lists change, so the button is looked up afresh on each try, and
  // only a visible row of user 7 is taken.
  QTRY_VERIFY([&] {
    for (QPushButton* row : dialog->findChildren<QPushButton*>(QStringLiteral("adminAssignUser"))) {
      if (row->isVisible() && row->property("userId").toLongLong() == 7) omar = row;
    }
    return omar != nullptr;
  }());
  QTest::mouseClick(omar, Qt::LeftButton);
  QTest::mouseClick(confirm, Qt::LeftButton);
  QTRY_COMPARE(m_service.requestsTo("POST", QStringLiteral("/api/admin/governorates/1/assign-admin")).size(), 1);
  // The name, email and password typed earlier in the new-user mode must not go out with an
  // existing user.
  EXPECT_EQ(m_service.requestsTo("POST", QStringLiteral("/api/admin/governorates/1/assign-admin")).first().json().value(), (Json{{"user_id", 7}}));
  QTRY_COMPARE(snack(), QStringLiteral("تم تعيين المشرف لمحافظة القاهرة بنجاح ✅"));
}

TEST_F(AdminGovernoratesScreenTest, WithTheAdministratorsListFailingEveryFallbackRowsBlockButtonIsDisabled) {
  m_service.on("GET", QStringLiteral("/api/admin/governorate-admins"), FakeResponse::json(500, Json{{"message", "down"}}));
  auto* screen = show(new AdminGovernorateAdminsScreen(deps()));
  // With the main list failing, the rows are built from the governorates instead. Laila is the
  // only administrator in that data, so there is one row.
  QTRY_COMPARE(screen->admins().size(), std::size_t(1));
  EXPECT_TRUE(screen->admins().front().fromFallback);
  QTRY_COMPARE(shownCards("adminGovernorateAdminCard"), 1);
  for (QPushButton* block : m_window->findChildren<QPushButton*>(QStringLiteral("adminGovernorateAdminBlock"))) {
    EXPECT_FALSE(block->isEnabled());
  }
  // Calls the action directly, past the disabled button, to show that it refuses such a row by
  // itself and opens no confirmation.
  runDetached(screen->toggleAdminBlock(screen->admins().front()));
  QCoreApplication::processEvents();
  EXPECT_EQ(regionsTestDialog("governorateAdminBlockConfirm"), nullptr);
}

TEST_F(AdminGovernoratesScreenTest, ALoadThatFailsIsShownAsSuchAndItsRetryLoadsAgain) {
  // The administrators' list and both governorate sources fail.
  m_service.on("GET", QStringLiteral("/api/admin/governorate-admins"), FakeResponse::json(500, Json{{"message", "down"}}));
  m_service.on("GET", QStringLiteral("/api/admin/governorates"), FakeResponse::json(500, Json{{"message", "down"}}));
  m_service.on("GET", QStringLiteral("/api/catalog/all-governorates"), FakeResponse::json(500, Json{{"message", "down"}}));
  auto* screen = show(new AdminGovernorateAdminsScreen(deps()));
  QTRY_VERIFY(screen->failed());
  QTRY_COMPARE(shownCards("adminGovernorateAdminsFailed"), 1);
  EXPECT_EQ(shownCards("adminGovernorateAdminsEmpty"), 0) << "a failure is not an empty list";

  // Only the governorates recover; the administrators' list still fails, so the retry succeeds
  // through the fallback rows.
  m_service.on("GET", QStringLiteral("/api/admin/governorates"), FakeResponse::json(200, Json{{"governorates", regionsTestGovernorates()}}));
  auto* retry = m_window->findChild<QPushButton*>(QStringLiteral("adminGovernorateAdminsRetry"));
  // Stops the test here if the button is missing, because the click needs a real widget.
  ASSERT_NE(retry, nullptr);
  QTest::mouseClick(retry, Qt::LeftButton);
  QTRY_VERIFY(!screen->failed() && !screen->admins().empty());
  QTRY_COMPARE(shownCards("adminGovernorateAdminsFailed"), 0);
  EXPECT_EQ(shownCards("adminGovernorateAdminCard"), int(screen->admins().size()));
}

TEST_F(AdminGovernoratesScreenTest, TheBlockSnackFollowsTheServicesAnswerAndTheTilesCountEveryone) {
  // Rows differ only in the values under test: the id, the name, the blocked state and the
  // revenue.
  const auto row = [](int id, const char* name, bool blocked, double revenue) {
    return Json{{"id", id}, {"name", name}, {"email", "a@demo.kivo"}, {"is_blocked", blocked}, {"governorate_name", "القاهرة"},
                {"governorate_code", "CAI"}, {"total_collected_revenue", revenue}, {"total_orders", 10}, {"delivered_orders", 9}};
  };
  m_service.on("GET", QStringLiteral("/api/admin/governorate-admins"),
               FakeResponse::json(200, Json{{"admins", Json::array({row(1, "Laila", false, 1500.4), row(2, "Rania", true, 2000)})}}));
  // The service answers "still blocked" to an unblock.
  m_service.on("POST", QStringLiteral("/api/admin/governorate-admins/*"), FakeResponse::json(200, Json{{"is_blocked", true}}));
  auto* screen = show(new AdminGovernorateAdminsScreen(deps()));
  QTRY_COMPARE(shownCards("adminGovernorateAdminCard"), 2);
  QStringList tiles;
  for (QWidget* tile : m_window->findChildren<QWidget*>(QStringLiteral("adminStatTile"))) {
    if (tile->isVisible()) tiles << tile->findChild<QLabel*>(QStringLiteral("figureValue"))->text();
  }
  // One of the two is not blocked, and 1500.4 + 2000 = 3500.4 is shown as 3,500. The blocked
  // administrator's revenue is part of the sum.
  EXPECT_EQ(tiles.mid(0, 2), (QStringList{"1 نشط / 2 إجمالي", "ج.م 3,500"}));
  QTest::mouseClick(m_window->findChild<QPushButton*>(QStringLiteral("adminGovernorateAdminsFilter_blocked")), Qt::LeftButton);
  QTRY_COMPARE(shownCards("adminGovernorateAdminCard"), 1);

  // admins() keeps the whole list under the blocked filter, so index 1 is still Rania. She is
  // blocked, which makes this call an unblock.
  runDetached(screen->toggleAdminBlock(screen->admins()[1]));
  QTRY_VERIFY(regionsTestDialog("governorateAdminBlockConfirm"));
  regionsTestDialog("governorateAdminBlockConfirm")->findChild<QPushButton*>(QStringLiteral("governorateAdminBlockConfirmOk"))->click();
  // The text says she was blocked although an unblock was asked for, because it follows the
  // is_blocked value in the answer.
  QTRY_COMPARE(snack(), QStringLiteral("تم حظر حساب أدمن المحافظة \"Rania\" بنجاح"));
  QTRY_COMPARE(m_service.requestsTo("GET", QStringLiteral("/api/admin/governorate-admins")).size(), 2);
}

}  // namespace
}  // namespace kivo
