// The administrators' store list over the fake service: the delayed search, the views, the
// rights on every store's buttons and what each button sends.

#include "features/dashboard/presentation/screens/admin/stores/admin_store_list_screen.h"

#include "core/network/kivo_http_client.h"
#include "core/theme/kivo_role.h"
#include "core/utils/detached_task.h"
#include "core/widgets/kivo_snack_bar.h"
#include "support/fake_service.h"
#include "support/manual_time_source.h"
#include "support/qtry.h"
#include "support/recording_navigator.h"
#include "support/test_http_client.h"

#include <QApplication>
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

// `active` is Json rather than bool so that a row can carry a value that is not a boolean, such as
// the number 1. The status text is "Active" in every row, so a button that differs between rows
// got its state from `is_active`.
Json storeRowJson(const char* id, const char* name, Json active) {
  return Json{{"id", id}, {"name", name}, {"owner", "Owner"}, {"products", 3}, {"orders", 4}, {"status", "Active"}, {"is_active", active}};
}

// `per_page` and `total` stay 10 and 12 whatever rows are passed, so they need not match the row
// count. A `last` above `page` tells the screen that more pages follow.
Json storesPage(Json rows, int page = 1, int last = 1) {
  return Json{{"stores", std::move(rows)}, {"pagination", {{"current_page", page}, {"last_page", last}, {"per_page", 10}, {"total", 12}}}};
}

AppUser storeAdminWith(QStringList permissions) {
  AppUser user;
  user.id = QStringLiteral("9");
  user.permissions = std::move(permissions);
  return user;
}

// Looks through the whole application, not just the test's window, so nullptr means that no dialog
// is open anywhere.
QDialog* storeListDialog() {
  for (QWidget* widget : QApplication::allWidgets()) {
    if (auto* dialog = qobject_cast<QDialog*>(widget); dialog && dialog->isVisible()) return dialog;
  }
  return nullptr;
}

// Runs the event loop until `done` holds, for at most 5 s; whether it came to hold.
template <typename Done>
bool storeListSettled(Done done) {
  // This waits in real time and leaves the manual clock alone. `done` is asked once more after the
  // loop, so a condition that comes true during the last wait still counts.
  for (int i = 0; i < 500 && !done(); ++i) QTest::qWait(10);
  return done();
}

// Members are destroyed in reverse order, so the clock and the service outlive the HTTP client,
// and the window goes first. The screen holds plain pointers to the client and the clock and a
// callback into the fixture, so keep `m_window` declared last.
class AdminStoreListTest : public ::testing::Test {
protected:
  AdminStoreListTest() : m_navigator(QStringLiteral("/admin/store")) {
    EXPECT_TRUE(m_service.start());
    // Delayed answers run on the manual clock: a reply with a delay of 1 s stays out until a test
    // advances the clock by that much.
    m_service.setTimeSource(&m_clock);
    m_http = test::makeTestHttpClient(m_service);
    // The four rows hold three distinct ids, so three stores are shown: index 0 is S-12, 1 is S-7
    // and 2 is SHOP. The tests address buttons by these positions. The answer stays the same after
    // a write, so the order and labels survive every reload.
    m_service.on("GET", QStringLiteral("/api/admin/stores"),
                 FakeResponse::json(200, storesPage(Json::array({storeRowJson("S-12", "Nile", true), storeRowJson("S-12", "Nile again", true),
                                                                 storeRowJson("S-7", "Delta", Json(1)), storeRowJson("SHOP", "No digits", true)}),
                                                    1, 2)));
    // Default success for every action on a store. Tests that need a failure or a delay register
    // the exact path afterwards.
    m_service.on("*", QStringLiteral("/api/admin/stores/*"), FakeResponse::json(200, Json{{"message", "OK"}}));
    m_user = storeAdminWith({"stores.activate", "stores.deactivate", "stores.delete"});
  }
  ~AdminStoreListTest() override {
    // A dialog left open by a test is rejected while its window still exists. The events run
    // afterwards are handled while the service and the client are still alive.
    if (QDialog* dialog = storeListDialog()) dialog->reject();
    m_window.reset();
    QCoreApplication::processEvents();
  }
  // Expects an empty request record, because it waits for exactly one list request. A test that
  // opens a second window must call `clearRequests()` first. The previous window is destroyed
  // here, and a screen pointer returned earlier dies with it.
  AdminStoresScreen* open(int width = 1280) {
    m_window = std::make_unique<QWidget>();
    ScreenNavigator::attach(m_window.get(), &m_navigator);
    auto* layout = new QVBoxLayout(m_window.get());
    layout->setContentsMargins(0, 0, 0, 0);
    AdminScreenDeps deps;
    deps.http = m_http.get();
    // Reads `m_user` at each call instead of keeping a copy, so the rights have to be set before
    // the window opens to count for the first rows.
    deps.currentUser = [this] { return m_user; };
    deps.time = &m_clock;
    auto* screen = new AdminStoresScreen(deps, m_window.get());
    layout->addWidget(screen);
    m_window->resize(width, 900);
    m_window->show();
    // A recorded request only shows that the question was sent. Waiting for a visible View button
    // as well makes sure that the rows are built before a test indexes them.
    EXPECT_TRUE(storeListSettled([&] { return listRequests() == 1 && !buttons("adminStoreView").isEmpty(); }));
    return screen;
  }
  // Counts since the last `clearRequests()`, whatever the query was. The load made by `open` is
  // number 1, so the first reload in a test makes it 2.
  int listRequests() const { return int(m_service.requestsTo("GET", QStringLiteral("/api/admin/stores")).size()); }
  // Hidden buttons are skipped, so an index counts visible rows. Call this again after a reload
  // instead of keeping the pointers, since the rows may have been built anew.
  QList<QPushButton*> buttons(const char* name) const {
    QList<QPushButton*> found;
    for (QPushButton* button : m_window->findChildren<QPushButton*>(QString::fromLatin1(name))) {
      if (button->isVisible()) found << button;
    }
    return found;
  }
  // Everything but the reads, in the order sent, for example "POST
  // /api/admin/stores/12/deactivate".
  QStringList writes() const {
    QStringList sent;
    for (const test::RecordedRequest& request : m_service.requests()) {
      if (request.method != "GET") sent << QString::fromLatin1(request.method) + QLatin1Char(' ') + request.path;
    }
    return sent;
  }
  QString snack() const {
    KivoSnackBar* shown = KivoSnackBar::current(m_window.get());
    return shown ? shown->findChild<QLabel*>()->text() : QString();
  }

  test::ManualTimeSource m_clock;
  test::FakeService m_service;
  std::unique_ptr<KivoHttpClient> m_http;
  std::optional<AppUser> m_user;
  test::RecordingNavigator m_navigator;
  std::unique_ptr<QWidget> m_window;
};

TEST_F(AdminStoreListTest, TypingSearchesOnceForTheTrimmedTextAfterAQuarterSecondOfQuiet) {
  AdminStoresScreen* screen = open();
  auto* field = m_window->findChild<QLineEdit*>(QStringLiteral("adminStoresSearch"));
  auto* clear = m_window->findChild<QWidget*>(QStringLiteral("adminStoresSearchClear"));
  // Trimmed, the blanks equal the empty search already applied, so even 300 ms of quiet must not
  // cause a request.
  QTest::keyClicks(field, QStringLiteral("   "));
  m_clock.advance(300ms);
  QCoreApplication::processEvents();
  EXPECT_EQ(listRequests(), 1) << "blanks over an empty search send nothing";
  // Five keys with 200 ms after each make a full second of typing. Each key has to restart the
  // wait, because a quarter second counted from the first key would run out during the second
  // pause.
  for (const QChar c : QStringLiteral("nile ")) {
    QTest::keyClicks(field, QString(c));
    m_clock.advance(200ms);
  }
  EXPECT_EQ(listRequests(), 1);
  EXPECT_FALSE(clear->isVisible()) << "typed, not yet applied";
  // With the 200 ms that followed the last key this makes 260 ms of quiet, just past the 250 ms
  // limit.
  m_clock.advance(60ms);
  QTRY_COMPARE(listRequests(), 2);
  const test::RecordedRequest last = m_service.requestsTo("GET", QStringLiteral("/api/admin/stores")).last();
  EXPECT_EQ(last.queryValue(QStringLiteral("search")), QStringLiteral("nile"));
  EXPECT_EQ(last.queryValue(QStringLiteral("page")), QStringLiteral("1"));
  EXPECT_TRUE(clear->isVisible());
  EXPECT_EQ(screen->appliedSearch(), QStringLiteral("nile"));

  // The clock is not advanced here: clearing reloads at once, and the request leaves the search
  // parameter out instead of sending it empty.
  QTest::mouseClick(clear, Qt::LeftButton);
  QTRY_COMPARE(listRequests(), 3);
  EXPECT_EQ(m_service.requestsTo("GET", QStringLiteral("/api/admin/stores")).last().queryValue(QStringLiteral("search")), std::nullopt);
  // A delayed search still pending after the clear would go out within this second and show up as
  // a fourth request.
  m_clock.advance(1s);
  QCoreApplication::processEvents();
  EXPECT_EQ(listRequests(), 3) << "clearing leaves no search behind";

  QTest::mouseClick(m_window->findChild<QPushButton*>(QStringLiteral("adminStoresStatus_inactive")), Qt::LeftButton);
  QTRY_COMPARE(listRequests(), 4);
  EXPECT_EQ(m_service.requestsTo("GET", QStringLiteral("/api/admin/stores")).last().queryValue(QStringLiteral("status")), QStringLiteral("inactive"));
  QTest::mouseClick(m_window->findChild<QPushButton*>(QStringLiteral("adminStoresStatus_inactive")), Qt::LeftButton);
  QCoreApplication::processEvents();
  EXPECT_EQ(listRequests(), 4) << "the selected chip changes nothing";
}

TEST_F(AdminStoreListTest, TheViewFollowsTheWindowUntilOneIsPicked) {
  // 899 and 900 are the two sides of the width limit: the first gives cards, the second the table.
  AdminStoresScreen* narrow = open(899);
  EXPECT_EQ(narrow->effectiveViewMode(), admin::AdminCollectionViewMode::cards);
  EXPECT_EQ(buttons("adminStoreDelete").size(), 3) << "one card per store id, a row sent twice shows once";
  // Without this the first window's request would still be counted, and the wait in `open` for
  // exactly one would fail.
  m_service.clearRequests();
  AdminStoresScreen* wide = open(900);
  EXPECT_EQ(wide->effectiveViewMode(), admin::AdminCollectionViewMode::table);
  auto* toggle = m_window->findChild<admin::AdminCollectionViewToggle*>(QStringLiteral("adminStoresViewToggle"));
  QTest::mouseClick(toggle->half(admin::AdminCollectionViewMode::cards), Qt::LeftButton);
  QTRY_COMPARE(listRequests(), 2);
  // At 1400 the width alone would give the table, so cards here prove that the pick wins. The
  // resize itself must not load anything.
  m_window->resize(1400, 900);
  QCoreApplication::processEvents();
  EXPECT_EQ(wide->effectiveViewMode(), admin::AdminCollectionViewMode::cards);
  EXPECT_EQ(listRequests(), 2);
}

// The switch shows the view picked on it, and its other half takes the list back.
TEST_F(AdminStoreListTest, TheSwitchShowsThePickedViewAndItsOtherHalfTurnsBack) {
  AdminStoresScreen* screen = open(1280);
  // Looked up afresh at each use, and only among visible switches, because a reload may replace
  // the switch that was clicked.
  const auto shown = [&]() -> admin::AdminCollectionViewToggle* {
    for (auto* toggle : m_window->findChildren<admin::AdminCollectionViewToggle*>(QStringLiteral("adminStoresViewToggle"))) {
      if (toggle->isVisible()) return toggle;
    }
    return nullptr;
  };
  // Also false when no switch is visible. That is why the tests first wait for the picked half to
  // be true and only then expect the other to be false.
  const auto picked = [&](admin::AdminCollectionViewMode mode) {
    admin::AdminCollectionViewToggle* toggle = shown();
    return toggle && toggle->half(mode)->property("adminSelected").toBool();
  };
  // An assertion, because the next line uses the result of `shown()` without checking it for null.
  ASSERT_TRUE(picked(admin::AdminCollectionViewMode::table));
  QTest::mouseClick(shown()->half(admin::AdminCollectionViewMode::cards), Qt::LeftButton);
  QTRY_COMPARE(listRequests(), 2);
  EXPECT_EQ(screen->effectiveViewMode(), admin::AdminCollectionViewMode::cards);
  QTRY_VERIFY(picked(admin::AdminCollectionViewMode::cards));
  EXPECT_FALSE(picked(admin::AdminCollectionViewMode::table));
  QTest::mouseClick(shown()->half(admin::AdminCollectionViewMode::table), Qt::LeftButton);
  QTRY_COMPARE(listRequests(), 3);
  EXPECT_EQ(screen->effectiveViewMode(), admin::AdminCollectionViewMode::table);
  QTRY_VERIFY(picked(admin::AdminCollectionViewMode::table));
}

TEST_F(AdminStoreListTest, ButtonsFollowTheRightsAndSendTheRowsDigits) {
  const struct {
    const char* rule;
    QStringList permissions;
    int width;
    std::vector<bool> toggles;  // Nile (active: Hide), Delta (1 is not true: Show), No digits
    // Without the delete right the table keeps its three buttons but disables them, while the
    // cards leave them out, hence 3 in the second case and 0 in the third.
    int deletes;                // shown delete buttons
    bool deletesEnabled;
  } cases[] = {
      {"every right, table", {"stores.activate", "stores.deactivate", "stores.delete"}, 1280, {true, true, true}, 3, true},
      {"hide only, table", {"stores.deactivate"}, 1280, {true, false, true}, 3, false},
      {"show only, cards", {"stores.activate"}, 800, {false, true, false}, 0, false},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.rule);
    // The toggle needs the right for what it would do. With only "stores.deactivate", Nile and No
    // digits can be hidden, but Delta, which offers Show, is disabled.
    m_user = storeAdminWith(row.permissions);
    m_service.clearRequests();
    open(row.width);
    const QList<QPushButton*> toggles = buttons("adminStoreToggle");
    // Stops the test before the indexing below could run past the end of a shorter list.
    ASSERT_EQ(toggles.size(), 3);
    EXPECT_EQ(toggles[1]->text(), QStringLiteral("Show"));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(toggles[i]->isEnabled(), row.toggles[std::size_t(i)]) << i;
    const QList<QPushButton*> deletes = buttons("adminStoreDelete");
    ASSERT_EQ(deletes.size(), row.deletes);
    for (QPushButton* button : deletes) EXPECT_EQ(button->isEnabled(), row.deletesEnabled);
  }

  m_user = storeAdminWith({"stores.activate", "stores.deactivate", "stores.delete"});
  m_service.clearRequests();
  open();
  // View opens the page under the full id, S-12, whereas the write requests below carry just its
  // digits, 12.
  QTest::mouseClick(buttons("adminStoreView")[0], Qt::LeftButton);
  EXPECT_EQ(m_navigator.pushed, QStringList{"/admin/store/S-12"});
  QTest::mouseClick(buttons("adminStoreToggle")[0], Qt::LeftButton);
  QTRY_COMPARE(writes(), QStringList{"POST /api/admin/stores/12/deactivate"});
  QTRY_COMPARE(listRequests(), 2);
  EXPECT_EQ(m_service.requestsTo("GET", QStringLiteral("/api/admin/stores")).last().queryValue(QStringLiteral("page")), QStringLiteral("1"));
  // The reload may take the rows away for a moment, so the next click waits until there are
  // buttons again.
  QTRY_VERIFY(!buttons("adminStoreToggle").isEmpty());
  QTest::mouseClick(buttons("adminStoreToggle")[1], Qt::LeftButton);
  QTRY_COMPARE(writes().size(), 2);
  EXPECT_EQ(writes().last(), QStringLiteral("POST /api/admin/stores/7/activate"));

  // An id without digits would reach store 0: nothing is sent, the administrator is told.
  QTRY_VERIFY(buttons("adminStoreToggle").size() == 3);
  // All rights are granted, so both buttons are enabled and the clicks reach their handlers. The
  // missing dialog shows that the id is checked before the administrator is asked to confirm.
  QTest::mouseClick(buttons("adminStoreToggle")[2], Qt::LeftButton);
  QTest::mouseClick(buttons("adminStoreDelete")[2], Qt::LeftButton);
  QCoreApplication::processEvents();
  EXPECT_EQ(writes().size(), 2);
  EXPECT_EQ(storeListDialog(), nullptr);
  EXPECT_EQ(snack(), QStringLiteral("Unexpected error"));
}

TEST_F(AdminStoreListTest, DeleteAsksFirstAndOnePressSendsOneRequest) {
  open();
  QTest::mouseClick(buttons("adminStoreDelete")[1], Qt::LeftButton);
  QTRY_VERIFY(storeListDialog() != nullptr);
  storeListDialog()->reject();
  QCoreApplication::processEvents();
  EXPECT_TRUE(writes().isEmpty()) << "cancelled";

  // The delay holds the answer back until the clock moves, which keeps the row busy long enough to
  // examine it.
  m_service.on("DELETE", QStringLiteral("/api/admin/stores/7"), FakeResponse::json(200, Json::object()).withDelay(1s));
  QTest::mouseClick(buttons("adminStoreDelete")[1], Qt::LeftButton);
  QTRY_VERIFY(storeListDialog() != nullptr);
  QTest::mouseClick(storeListDialog()->findChild<QPushButton*>(QStringLiteral("kivoConfirmOk")), Qt::LeftButton);
  QTRY_COMPARE(writes(), QStringList{"DELETE /api/admin/stores/7"});
  EXPECT_FALSE(buttons("adminStoreDelete")[1]->isEnabled()) << "busy until the answer";
  EXPECT_FALSE(buttons("adminStoreToggle")[1]->isEnabled());
  // A press on the busy row must not add a request: the count of writes stays at the one DELETE.
  QTest::mouseClick(buttons("adminStoreToggle")[1], Qt::LeftButton);
  QCoreApplication::processEvents();
  EXPECT_EQ(writes().size(), 1);
  // Releases the answer to the DELETE. Its success reloads the list, which makes the second list
  // request.
  m_clock.advance(1s);
  QTRY_COMPARE(listRequests(), 2);

  m_service.on("POST", QStringLiteral("/api/admin/stores/12/deactivate"), FakeResponse::json(422, Json{{"message", "Store has open orders"}}));
  QTRY_VERIFY(buttons("adminStoreToggle").size() == 3);
  QTest::mouseClick(buttons("adminStoreToggle")[0], Qt::LeftButton);
  QTRY_COMPARE(snack(), QStringLiteral("Store has open orders"));
  EXPECT_EQ(listRequests(), 2) << "a failure reloads nothing";
  EXPECT_TRUE(buttons("adminStoreToggle")[0]->isEnabled());
}

// "View" sends nothing and is always enabled: while a store action runs and after it failed.
TEST_F(AdminStoreListTest, ViewStaysEnabledWhileAnActionRunsAndAfterItFailed) {
  open();
  m_service.on("POST", QStringLiteral("/api/admin/stores/12/deactivate"),
               FakeResponse::json(422, Json{{"message", "Store has open orders"}}).withDelay(1s));
  QTest::mouseClick(buttons("adminStoreToggle")[0], Qt::LeftButton);
  // Waiting for the recorded request makes sure that the action is running before the button
  // states are read.
  QTRY_COMPARE(writes(), QStringList{"POST /api/admin/stores/12/deactivate"});
  EXPECT_FALSE(buttons("adminStoreToggle")[0]->isEnabled()) << "busy until the answer";
  EXPECT_FALSE(buttons("adminStoreDelete")[0]->isEnabled());
  EXPECT_TRUE(buttons("adminStoreView")[0]->isEnabled());
  EXPECT_TRUE(buttons("adminStoreToggle")[1]->isEnabled()) << "another store stays free";
  m_clock.advance(1s);
  QTRY_COMPARE(snack(), QStringLiteral("Store has open orders"));
  EXPECT_EQ(listRequests(), 1);
  EXPECT_TRUE(buttons("adminStoreView")[0]->isEnabled());
  EXPECT_TRUE(buttons("adminStoreToggle")[0]->isEnabled());
  EXPECT_TRUE(buttons("adminStoreDelete")[0]->isEnabled());
  QTest::mouseClick(buttons("adminStoreView")[0], Qt::LeftButton);
  EXPECT_EQ(m_navigator.pushed, QStringList{"/admin/store/S-12"});
}

TEST_F(AdminStoreListTest, PullToRefreshStartsAtPageOneAndEndsWithItsPageOrAfterTwoSeconds) {
  AdminStoresScreen* screen = open();
  bool ended = false;
  // The coroutine reaches `screen` and `ended` through the lambda's captures, so the lambda and
  // both variables must stay alive until each detached run has finished.
  const auto pull = [&]() -> QCoro::Task<void> {
    co_await screen->handleRefresh();
    ended = true;
  };
  runDetached(pull());
  QTRY_COMPARE(listRequests(), 2);
  QTRY_VERIFY(ended);
  EXPECT_EQ(screen->refreshCount(), 1);

  // The list now answers only after 10 s, so the end of this refresh can come only from the
  // two-second limit.
  m_service.on("GET", QStringLiteral("/api/admin/stores"), FakeResponse::json(200, storesPage(Json::array())).withDelay(10s));
  ended = false;
  runDetached(pull());
  QTRY_COMPARE(listRequests(), 3);
  // 1900 ms is just short of the limit, and the 100 ms further down complete the 2 s, with the
  // answer still 8 s away.
  m_clock.advance(1900ms);
  QCoreApplication::processEvents();
  EXPECT_FALSE(ended);
  m_clock.advance(100ms);
  QTRY_VERIFY(ended);
}

}  // namespace
}  // namespace kivo
