/*
 * Runs the notifier core one polling cycle at a time against a fake HTTP service and a hand-moved
 * clock, then checks what it would show, play, save and log. The fixture holds a configuration
 * that a test alters before makeCore() writes it to disk and builds the core around recorded
 * effects. What one cycle knows of the last is checked through the state file, which a test can
 * also write beforehand to skip the seeding cycle. The tests without the fixture check the rules
 * beneath: which orders are new, how answers are read and how configuration values are bounded.
 */
#include "core/notifications/dashboard_notifier_core.h"

#include "support/fake_service.h"
#include "support/manual_time_source.h"
#include "support/qtry.h"
#include "support/run_task.h"
#include "support/temp_home.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <stdexcept>

namespace kivo {
namespace {

using namespace std::chrono_literals;
using test::FakeResponse;

// Records what the notifier would show and play.
class RecordingEffects final : public DashboardNotifierEffects {
public:
  // The toast is recorded even when it reports failure, so a test can see both the attempt and the
  // balloon that takes its place.
  bool showToast(const NotifierToast& toast) override {
    toasts << toast;
    return toastsWork;
  }
  void showBalloon(const QString& title, const QString& body) override { balloons << title + QStringLiteral(" | ") + body; }
  void showOrderAlert(const QString& title, const QString& body, const QString& route) override {
    alerts << title + QStringLiteral(" | ") + body + QStringLiteral(" | ") + route;
  }
  // Throws before recording, so a failed ringer leaves no entry in ringers and only the sound
  // played instead can be seen.
  void startRinger(const QString& soundPath, std::chrono::seconds duration) override {
    if (ringerFails) throw std::runtime_error("no audio");
    ringers << soundPath + QStringLiteral(" ") + QString::number(duration.count());
  }
  // An empty path is recorded too but reported as not played.
  bool playOnce(const QString& soundPath) override {
    plays << soundPath;
    return !soundPath.isEmpty();
  }
  void playFallbackBeeps() override { ++beeps; }
  bool applicationAnnouncesNotifications() override { return appSignedIn; }

  QList<NotifierToast> toasts;
  QStringList balloons, alerts, ringers, plays;
  int beeps = 0;
  bool toastsWork = true;
  bool ringerFails = false;
  // Stands for the application being signed in and announcing notifications itself; the core then
  // keeps quiet about them but still announces orders.
  bool appSignedIn = false;
};

// Unread unless a read time is given, because read_at defaults to null. The url is where the route
// of an expected toast comes from.
Json notification(const char* id, const char* title, const char* message, Json data = Json::object(), Json readAt = nullptr) {
  return Json{{"id", id}, {"title", title}, {"message", message}, {"url", "/seller/notifications"}, {"data", std::move(data)},
              {"read_at", std::move(readAt)}};
}

Json page(Json items) { return Json{{"data", std::move(items)}}; }

Json orders(std::initializer_list<std::pair<const char*, const char*>> rows) {
  Json list = Json::array();
  for (const auto& [id, status] : rows) list.push_back(Json{{"id", id}, {"status", status}});
  return Json{{"orders", list}};
}

// The core is handed plain pointers to effects and clock, so it must not outlive the fixture; the
// tests keep it in a local variable, which is gone before the fixture's members are.
class DashboardNotifierCoreTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(service.start());
    folder = QDir(home.path()).filePath(QStringLiteral("notifier"));
    paths = DashboardNotifierPaths::inSupportFolder(folder);
    config.enabled = true;
    config.orderAlertEnabled = true;
    config.mode = QStringLiteral("seller");
    // The trailing slash is added on purpose: the tests match paths such as /api/notifications, so
    // joining must not double it.
    config.apiBaseUrl = service.apiBaseUrl() + QStringLiteral("/");
    // This is the protected form of the token. The function given in makeCore() turns it into
    // "tok", which is what the requests carry.
    config.authToken = QStringLiteral("sealed");
    config.appUserModelId = QStringLiteral("com.kivo.app");
    config.appName = QStringLiteral("Brevant Kivo");
    config.soundEnabled = true;
    config.soundPath = QStringLiteral("/sounds/notification.wav");
    config.orderSoundPath = QStringLiteral("/sounds/new_order.mp3");
    config.centerOrderAlertEnabled = true;
    config.pollIntervalSeconds = 15;
    config.orderRingerDurationSeconds = 45;
    config.statePath = paths.state;
  }

  void writeConfig() { dashboard_notifier::writeUtf8BomFile(paths.config, QString::fromStdString(config.toJson().dump())); }

  // Stands in for an earlier successful cycle, so that the next one announces instead of seeding.
  // The fingerprint is taken of the unprotected token "tok", not of "sealed", and the mode is
  // "seller": a test that configures another mode gets a fresh seeding despite this file.
  void writeSeededState(const QString& lastNotificationId, QStringList seen = {}) {
    DashboardNotifierState state;
    state.baselineSeeded = true;
    state.tokenFingerprint = dashboard_notifier::tokenFingerprint(QStringLiteral("tok"));
    state.mode = QStringLiteral("seller");
    state.seenIds = std::move(seen);
    state.lastNotificationId = lastNotificationId;
    dashboard_notifier::writeFileAtomically(paths.state, QByteArray::fromStdString(state.toJson().dump()));
  }

  // Reads the file anew on each call, so tests compare what was really saved and not what the core
  // holds in memory. Gives nothing when there is no readable state.
  std::optional<DashboardNotifierState> state() const {
    const auto json = dashboard_notifier::readJsonFile(paths.state);
    if (!json) return std::nullopt;
    return DashboardNotifierState::fromJson(*json);
  }

  // Writes the configuration first, so a change to config made after this call reaches the disk
  // only through another call.
  std::unique_ptr<DashboardNotifierCore> makeCore() {
    writeConfig();
    DashboardNotifierCoreOptions options;
    options.configPath = paths.config;
    options.effects = &effects;
    options.timeSource = &clock;
    // Any token but "sealed" fails to open, which is how a test plays a configuration whose token
    // belongs to somebody else.
    options.unprotectToken = [](const QString& sealed) -> std::optional<QString> {
      if (sealed == QLatin1String("sealed")) return QStringLiteral("tok");
      return std::nullopt;
    };
    return std::make_unique<DashboardNotifierCore>(std::move(options));
  }

  QString logText() const {
    QFile file(paths.log);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
  }

  test::TempHome home;
  test::FakeService service;
  test::ManualTimeSource clock;
  QString folder;
  DashboardNotifierPaths paths;
  DashboardNotifierConfig config;
  RecordingEffects effects;
};

// The notification is announced before the order request fails, so its id must be saved although
// the cycle as a whole failed. With n1 saved beforehand, the first cycle announces n2 and saves
// it; the second and third find n2 already handled. Were the id saved only after a full success,
// the alarm would ring again every cycle.
TEST_F(DashboardNotifierCoreTest, AFailingOrderRequestDoesNotBringTheSameNotificationBackEveryCycle) {
  service.on("GET", "/api/notifications",
             FakeResponse::json(200, page(Json::array({notification("n2", "New order", "Order 5 placed", {{"entity", "order"}})}))));
  service.on("GET", "/api/seller/orders", FakeResponse::json(403, {{"message", "Forbidden"}}));
  writeSeededState(QStringLiteral("n1"), {QStringLiteral("#4")});
  auto core = makeCore();
  for (int cycle = 0; cycle < 3; ++cycle) test::runTask(core->runCycle());

  ASSERT_EQ(effects.toasts.size(), 1);
  EXPECT_EQ(effects.toasts.at(0), (NotifierToast{"New order", "Order 5 placed", "/seller/notifications", "alarm",
                                                 "com.kivo.app", ""}));
  EXPECT_EQ(effects.alerts.size(), 1);
  EXPECT_EQ(effects.ringers, QStringList{"/sounds/new_order.mp3 45"});
  const auto kept = state();
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->lastNotificationId, "n2");
  // The failed request brought no orders, so the seen ones stay exactly as they were.
  EXPECT_EQ(kept->seenIds, QStringList{"#4"});
  EXPECT_EQ(kept->lastCheckedAt, "2026-12-15T08:00:00.000Z");
  // All three cycles failed, yet n2 was detected in just the first of them.
  EXPECT_EQ(logText().count(QStringLiteral("poll failed: ")), 3);
  EXPECT_EQ(logText().count(QStringLiteral("Unread order notification detected: n2")), 1);
  // Every request carried the token and the two headers, and no cookie.
  const auto sent = service.requestsTo("GET", "/api/notifications");
  ASSERT_EQ(sent.size(), 3);
  EXPECT_EQ(sent.at(0).header("Authorization"), "Bearer tok");
  EXPECT_EQ(sent.at(0).header("Accept"), "application/json");
  EXPECT_EQ(sent.at(0).header("X-Requested-With"), "XMLHttpRequest");
  EXPECT_FALSE(sent.at(0).hasHeader("Cookie"));
  EXPECT_EQ(sent.at(0).queryValue("per_page"), QString("10"));
}

// No state exists yet, so this cycle only seeds and even the unread n2 stays silent. Saving a
// baseline without the orders would mark it as seeded with nothing seen, and the next good answer
// would announce every order already standing. Leaving no file makes the next cycle seed again.
TEST_F(DashboardNotifierCoreTest, AFailingSeedingCycleWritesNoState) {
  service.on("GET", "/api/notifications",
             FakeResponse::json(200, page(Json::array({notification("n2", "New order", "Order 5 placed", {{"entity", "order"}})}))));
  service.on("GET", "/api/seller/orders", FakeResponse::json(403, {{"message", "Forbidden"}}));
  auto core = makeCore();
  test::runTask(core->runCycle());
  EXPECT_FALSE(QFile::exists(paths.state));
  EXPECT_TRUE(effects.toasts.isEmpty());
}

TEST_F(DashboardNotifierCoreTest, TheFirstCycleSeedsAndLaterOrdersAreAnnouncedOnce) {
  // The seeding answer leaves #1 alone, since 2 is delivered. In the next answer "#1" is the same
  // order as "1", 4 is cancelled and "Pending" counts in any letter case, so #3 is the one new
  // order.
  service.onSequence("GET", "/api/seller/orders",
                     {FakeResponse::json(200, orders({{"1", "pending"}, {"2", "delivered"}})),
                      FakeResponse::json(200, orders({{"#1", "preparing"}, {"2", "delivered"}, {"3", "Pending"}, {"4", "cancelled"}}))});
  service.on("GET", "/api/notifications", FakeResponse::json(200, page(Json::array())));
  auto core = makeCore();
  test::runTask(core->runCycle());
  EXPECT_TRUE(effects.toasts.isEmpty());
  ASSERT_TRUE(state());
  EXPECT_EQ(state()->seenIds, QStringList{"#1"});
  EXPECT_TRUE(state()->baselineSeeded);

  test::runTask(core->runCycle());
  // A further cycle after the announcement must add neither a toast nor a ring.
  test::runTask(core->runCycle());
  const QString title = DashboardNotifierCore::sellerNewOrderTitle();
  ASSERT_EQ(effects.toasts.size(), 1);
  // The route carries the bare number, while the text and the saved ids carry it with "#".
  EXPECT_EQ(effects.toasts.at(0).route, "/seller/orders/3");
  EXPECT_EQ(effects.toasts.at(0).title, title);
  EXPECT_EQ(effects.toasts.at(0).body, title + ": #3");
  EXPECT_EQ(effects.alerts, QStringList{title + " | " + title + ": #3 | /seller/orders/3"});
  EXPECT_EQ(effects.ringers, QStringList{"/sounds/new_order.mp3 45"});
  EXPECT_EQ(state()->seenIds, (QStringList{"#1", "#3"}));
  EXPECT_TRUE(logText().contains(QStringLiteral("New active order ids detected: #3")));
}

// The mode is compared trimmed and without regard to letter case, so " Admin " selects the
// administrators' endpoint. The saved state belongs to the seller mode, so the first cycle seeds
// anew and order 8 is recorded silently.
TEST_F(DashboardNotifierCoreTest, AdministratorsGetTheirEndpointTitleAndOneSoundAndAChangeOfModeReseeds) {
  config.mode = QStringLiteral(" Admin ");
  writeSeededState(QStringLiteral("n1"));  // seeded for the seller mode
  // The list may stand under "data" or, as in the next answer, under "items". The blank status
  // counts as active: order 8 is seeded here and therefore not announced when it returns without
  // any status.
  service.on("GET", "/api/admin/orders", FakeResponse::json(200, Json{{"data", Json::array({Json{{"id", 8}, {"status", ""}}})}}));
  service.on("GET", "/api/notifications", FakeResponse::json(200, page(Json::array())));
  auto core = makeCore();
  test::runTask(core->runCycle());
  EXPECT_TRUE(effects.toasts.isEmpty());
  service.on("GET", "/api/admin/orders",
             FakeResponse::json(200, Json{{"items", Json::array({Json{{"id", 8}}, Json{{"id", " 9 "}, {"status_label", "New"}}})}}));
  test::runTask(core->runCycle());
  ASSERT_EQ(effects.toasts.size(), 1);
  EXPECT_EQ(effects.toasts.at(0).route, "/admin/order/9");
  EXPECT_EQ(effects.toasts.at(0).scenario, "default");
  EXPECT_EQ(effects.toasts.at(0).title, DashboardNotifierCore::adminNewOrderTitle());
  // Administrators hear the notification sound once; the long order ringer is for sellers.
  EXPECT_TRUE(effects.ringers.isEmpty());
  EXPECT_EQ(effects.plays, QStringList{"/sounds/notification.wav"});
  EXPECT_EQ(service.requestsTo("GET", "/api/admin/orders").at(0).queryValue("status_group"), QString("active"));
}

// The board lists the newest active orders first, a page of them: an older order that moves up into
// the page when one ahead of it is cancelled was placed before what was seen, and is no new order.
TEST_F(DashboardNotifierCoreTest, AnOlderOrderMovingUpIntoThePageIsNoNewOrder) {
  config.mode = QStringLiteral("admin");
  const auto board = [](std::initializer_list<const char*> ids) {
    Json list = Json::array();
    for (const char* id : ids) list.push_back(Json{{"id", id}, {"status", "pending"}});
    return FakeResponse::json(200, Json{{"orders", list}});
  };
  // The first board seeds 1019 to 1022. In the second, 1023 is above the highest seen number and
  // is announced, while 1018 is unseen but lower, so it is only recorded.
  service.onSequence("GET", "/api/admin/orders",
                     {board({"1022", "1021", "1020", "1019"}), board({"1023", "1022", "1020", "1019", "1018"}),
                      board({"KV-C", "KV-B", "KV-A"}), board({"KV-D", "KV-C", "KV-A", "KV-0"})});
  service.on("GET", "/api/notifications", FakeResponse::json(200, page(Json::array())));
  auto core = makeCore();
  test::runTask(core->runCycle());
  test::runTask(core->runCycle());
  ASSERT_EQ(effects.toasts.size(), 1);
  EXPECT_EQ(effects.toasts.at(0).route, "/admin/order/1023");
  EXPECT_TRUE(state()->seenIds.contains("#1018")) << "seen now, so never announced later";

  // Ids that are no numbers are told newer by standing ahead of what was seen.
  test::runTask(core->runCycle());
  // The third board held no seen id, so all three of its orders counted as new, each with its own
  // toast in the order listed. In the fourth, KV-D stands ahead of the seen KV-C and is new, while
  // KV-0 stands behind it and is not.
  test::runTask(core->runCycle());
  QStringList routes;
  for (const NotifierToast& toast : effects.toasts) routes << toast.route;
  EXPECT_EQ(routes, (QStringList{"/admin/order/1023", "/admin/order/KV-C", "/admin/order/KV-B", "/admin/order/KV-A",
                                 "/admin/order/KV-D"}));
}

// The notification is passed over but its id is still saved, so it does not come up late once the
// application has signed out.
TEST_F(DashboardNotifierCoreTest, WhileTheApplicationIsSignedInOnlyOrdersAreAnnounced) {
  effects.appSignedIn = true;
  writeSeededState(QStringLiteral("n1"));
  service.on("GET", "/api/notifications", FakeResponse::json(200, page(Json::array({notification("n2", "Hi", "Body")}))));
  service.on("GET", "/api/seller/orders", FakeResponse::json(200, orders({{"6", "pending"}})));
  auto core = makeCore();
  test::runTask(core->runCycle());
  ASSERT_EQ(effects.toasts.size(), 1);
  EXPECT_EQ(effects.toasts.at(0).route, "/seller/orders/6");
  EXPECT_EQ(state()->lastNotificationId, "n2");
}

// Covers the fallbacks together: an empty title becomes the new-order title, a blank url in the
// data gives way to the outer one, a failed toast becomes a balloon and a failed ringer a single
// play. The second item, n4, gets no toast of its own in this cycle.
TEST_F(DashboardNotifierCoreTest, AnOrderNotificationWithTheAppNameGetsTheNewOrderTitleAndTheRestFallsBack) {
  effects.toastsWork = false;
  effects.ringerFails = true;
  config.orderAlertEnabled = false;
  writeSeededState(QStringLiteral("n1"));
  // A byte order mark and stray text precede the JSON, and the answer must still be read.
  service.on("GET", "/api/notifications",
             FakeResponse::text(200, QByteArray("\xEF\xBB\xBF  junk ") +
                                         QByteArray::fromStdString(page(Json::array({notification("n3", "", "Body", {{"type", "seller_order"}, {"url", ""}}),
                                                                                      notification("n4", "x", "y")})).dump())));
  auto core = makeCore();
  test::runTask(core->runCycle());
  const QString title = DashboardNotifierCore::sellerNewOrderTitle();
  ASSERT_EQ(effects.toasts.size(), 1);
  EXPECT_EQ(effects.toasts.at(0).title, title);
  EXPECT_EQ(effects.toasts.at(0).route, "/seller/notifications");
  EXPECT_EQ(effects.balloons, QStringList{title + " | Body"});
  // The ringer failed: one play of the order sound instead.
  EXPECT_EQ(effects.plays, QStringList{"/sounds/new_order.mp3"});
  EXPECT_TRUE(logText().contains(QStringLiteral("order ringer failed: no audio")));
  // Switching order alerts off stops the order request, but an order notification still gets the
  // order sound.
  EXPECT_TRUE(service.requestsTo("GET", "/api/seller/orders").isEmpty());
}

// The token cannot be opened in the first half and the notifier is disabled in the second; neither
// sends a request, yet both return a wait so that a changed configuration can be picked up. An
// interval of 2 is raised to 5, while 0 counts as not set and gives 15.
TEST_F(DashboardNotifierCoreTest, ADisabledOrTokenlessConfigurationIdlesAndAShortIntervalIsRaisedToFive) {
  config.pollIntervalSeconds = 2;
  config.authToken = QStringLiteral("from another user");
  auto core = makeCore();
  EXPECT_EQ(test::runTask(core->runCycle()), 5s);
  config.enabled = false;
  config.authToken = QStringLiteral("sealed");
  config.pollIntervalSeconds = 0;
  core = makeCore();
  EXPECT_EQ(test::runTask(core->runCycle()), 15s);
  EXPECT_EQ(service.requestCount(), 0);
}

TEST_F(DashboardNotifierCoreTest, CyclesFollowEachOtherAfterTheInterval) {
  config.pollIntervalSeconds = 2;
  // With orders off a cycle sends a single request, so counting requests counts cycles.
  config.orderAlertEnabled = false;
  service.on("GET", "/api/notifications", FakeResponse::json(200, page(Json::array())));
  auto core = makeCore();
  core->start();
  // The next cycle waits on the clock once this one has written its state.
  QTRY_VERIFY(QFile::exists(paths.state) && clock.pendingTimerCount() == 1);
  // The interval of 2 is raised to 5, so after 4 seconds nothing may be sent and the fifth second
  // starts the second cycle. Events are processed in between, so that a timer firing too early
  // would show in the count.
  clock.advance(4s);
  QCoreApplication::processEvents();
  EXPECT_EQ(service.requestCount(), 1);
  clock.advance(1s);
  ASSERT_TRUE(service.waitForRequests(2));
}

// The rule of new orders that the Windows notifier script follows too (its Select-NewOrderIds).
TEST(NotifierReading, AnOrderIsNewWhenUnseenAndNewerThanWhatWasSeen) {
  // Both lists are in order, and the order of listed matters: it is that of the board, newest
  // first.
  struct Case {
    const char* rule;
    QStringList known;
    QStringList listed;
    bool seeding;
    QStringList fresh;
  };
  // In the mixed case the highest seen number is 10, so #11 is new and #9 is not; #KV-X is no
  // number and no seen id stands ahead of it, so it is new as well.
  const Case cases[] = {
      {"a seeding cycle announces nothing", {}, {"#3", "#2"}, true, {}},
      {"a higher number is newer; an older one moving up is not", {"#1020", "#1019"}, {"#1023", "#1022", "#1020", "#1018"}, false,
       {"#1023", "#1022"}},
      {"ids that are no numbers are newer ahead of the first seen one", {"#KV-B"}, {"#KV-C", "#KV-B", "#KV-A"}, false, {"#KV-C"}},
      {"with no number seen, numbers go by place too", {"#KV-A"}, {"#5", "#KV-A", "#4"}, false, {"#5"}},
      {"an id seen in another letter case is seen", {"#kv-a"}, {"#KV-A"}, false, {}},
      {"numbers and names side by side", {"#10", "#KV"}, {"#KV-X", "#11", "#9"}, false, {"#KV-X", "#11"}},
      {"an id listed twice is new once", {"#1"}, {"#2", "#2", "#3"}, false, {"#2", "#3"}},
  };
  for (const Case& c : cases) {
    // newOrderIds adds to the list it is given, hence the copy. Every listed id must end up known,
    // even one that was not announced, or it could be announced by a later cycle.
    QStringList known = c.known;
    EXPECT_EQ(dashboard_notifier::newOrderIds(known, c.listed, c.seeding), c.fresh) << c.rule;
    for (const QString& id : c.listed) EXPECT_TRUE(known.contains(id, Qt::CaseInsensitive)) << c.rule << ": " << id.toStdString();
  }
}

TEST(NotifierReading, AnswersOrderNotificationsAndActiveOrders) {
  QStringList errors;
  auto convert = [&errors](const QByteArray& body) {
    return dashboard_notifier::convertApiResponse(body, [&errors](const QString& e) { errors << e; });
  };
  // A leading byte order mark is dropped, also when it was taken for Latin-1 and encoded a second
  // time, and so is text ahead of the first bracket.
  EXPECT_EQ(convert("\xEF\xBB\xBF{\"a\":1}"), Json::parse(R"({"a":1})"));
  EXPECT_EQ(convert("\xC3\xAF\xC2\xBB\xC2\xBF[1]"), Json::parse("[1]"));
  EXPECT_EQ(convert("Warning: x\n{\"a\":[2]}"), Json::parse(R"({"a":[2]})"));
  // A blank body gives nothing without counting as an error, while broken JSON is reported once.
  EXPECT_EQ(convert("  "), std::nullopt);
  EXPECT_TRUE(errors.isEmpty());
  EXPECT_EQ(convert("{oops"), std::nullopt);
  EXPECT_EQ(errors.size(), 1);

  // An order is recognised by its entity, type or url, with a blank entity in the data giving way
  // to the outer one. A finished state such as "Delivered" or "cancelled" overrules that, since
  // there is nothing left to ring for.
  const std::pair<Json, bool> cases[] = {
      {Json{{"data", {{"entity", "order"}}}}, true},
      {Json{{"type", "seller_order"}, {"data", {{"status", "Delivered"}}}}, false},
      {Json{{"url", "/admin/order/5"}}, true},
      {Json{{"data", {{"entity", " "}}}, {"entity", "delivery"}}, true},
      {Json{{"data", {{"action", "cancelled"}}}, {"type", "order"}}, false},
      {Json{{"type", "ticket"}}, false},
      {Json::object(), false},
  };
  for (const auto& [item, expected] : cases) EXPECT_EQ(dashboard_notifier::isOrderNotification(item), expected) << item.dump();

  // Repeated "#" signs shrink to one and a blank id is dropped. Orders 8 and 9 are finished, each
  // told by a differently spelled status key, and 10 has no status and so counts as active.
  EXPECT_EQ(dashboard_notifier::activeOrderIds(Json::parse(
                R"({"orders":[{"id":"##7","status":"awaiting_payment"},{"id":" "},{"id":8,"status_code":"COMPLETED"},{"id":9,"statusLabel":"failed"},{"id":10}]})")),
            (QStringList{"#7", "#10"}));
  // The fingerprint is the SHA-256 of the token in lowercase hex, so the state file need not hold
  // the token itself. A blank token has none.
  EXPECT_EQ(dashboard_notifier::tokenFingerprint(QStringLiteral("abc")),
            "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  EXPECT_EQ(dashboard_notifier::tokenFingerprint(QStringLiteral(" ")), "");
}

TEST(NotifierConfiguration, WritesSixteenKeysInOrderAndReadsMissingKeysAsTheirDefaults) {
  DashboardNotifierConfig config;
  config.pollIntervalSeconds = 15;
  EXPECT_EQ(config.toJson().size(), 16u);
  EXPECT_EQ(config.toJson().begin().key(), "enabled");
  // The text "true" is not accepted as a boolean, but the text "7" is accepted as a number. A
  // duration of 2.5 is not whole and falls back to 45, whereas 3 is a valid number below the
  // minimum and is raised to 5.
  const DashboardNotifierConfig read = DashboardNotifierConfig::fromJson(Json::parse(R"({"enabled":"true","pollIntervalSeconds":"7","orderRingerDurationSeconds":2.5})"));
  EXPECT_FALSE(read.enabled);
  EXPECT_EQ(read.pollInterval(), 7s);
  EXPECT_EQ(read.ringerDuration(), 45s);
  EXPECT_EQ(DashboardNotifierConfig::fromJson(Json::parse(R"({"orderRingerDurationSeconds":3})")).ringerDuration(), 5s);
}

}  // namespace
}  // namespace kivo
