/*
 * Lets captain screens run without a real network, clock, position or platform. The fixture's
 * constructor starts the service before it makes the client and the routing settings from it, and
 * replaces two process-wide settings that the destructor puts back. A test scripts the answers,
 * gives its screen deps(), shows it with showScreen and reads what is visible by object name. The
 * dependencies point into the fixture, so the window with the screen is destroyed before the fakes
 * are.
 */
#pragma once

// What the captain screen tests share: a fixture with the fake ride service, the API client, the
// manual clock, a scripted position, a recording alert sound and URL launcher, a recording
// navigator and the screen under test in a window of its own; and the dashboard documents the
// service answers with.

#include "core/audio/alert_sound_player.h"
#include "core/network/kivo_map_tile_layer.h"
#include "core/network/road_route_service.h"
#include "core/widgets/kivo_snack_bar.h"
#include "features/dashboard/presentation/screens/captain/captain_shared.h"
#include "support/fake_service.h"
#include "support/manual_time_source.h"
#include "support/qtry.h"
#include "support/recording_navigator.h"
#include "support/scripted_geolocation.h"
#include "support/test_http_client.h"
#include "support/test_timeouts.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace kivo::test {

// Counts the platform alert sounds a screen asks for.
class RecordingAlerts final : public AlertSoundPlayer {
public:
  QCoro::Task<std::shared_ptr<AlertPlayback>> startLoop(QString, std::chrono::milliseconds) override { co_return silence(); }
  QCoro::Task<std::shared_ptr<AlertPlayback>> startOnce(QString) override { co_return silence(); }
  QCoro::Task<std::shared_ptr<AlertPlayback>> startBeepLoop(std::chrono::milliseconds) override { co_return silence(); }
  // A null playback: code that starts a sound with this player must cope with having nothing to
  // stop.
  static std::shared_ptr<AlertPlayback> silence() { return {}; }
  void playSystemAlert() override { ++systemAlerts; }
  int systemAlerts = 0;
};

// Inline, so all test sources that include this header share one object for each path. The same
// constant can serve for scripting an answer and for counting requests.
inline const QString kCaptainDashboard = QStringLiteral("/api/captain/rides/dashboard");
inline const QString kCaptainAvailable = QStringLiteral("/api/captain/rides/available");
inline const QString kCaptainToggle = QStringLiteral("/api/captain/rides/toggle-online");
inline const QString kCaptainIdleLocation = QStringLiteral("/api/captain/rides/location");

// An approved captain's dashboard, online or not, with the day's figures.
inline Json approvedDashboard(bool online = true) {
  // homeFaceFor needs both the boolean true and this exact status to choose the dashboard. The
  // null ride means that none is active; dashboardWithRide overwrites it.
  return Json{{"is_captain", true},
              {"status", "approved"},
              {"captain", {{"rating_avg", 4.5}, {"rating_count", 12}}},
              {"is_online", online},
              {"is_service_enabled", true},
              {"active_ride", nullptr},
              {"license_alerts", Json::array()},
              {"today_earnings", 120},
              {"today_trips_count", 3},
              {"total_completed_trips", 57},
              {"total_commission_due", 12.5}};
}

// The id is a Json and not an integer, so a test can also send a text or a fraction.
inline Json rideRequest(Json id, const char* pickup, double fare) {
  return Json{{"id", std::move(id)},   {"estimated_fare", fare},      {"pickup_address", pickup},
              {"dropoff_address", "Zamalek"}, {"vehicle_type", "private_car"}, {"distance_km", 4.2}};
}

inline Json activeRide(const char* status, Json extra = Json::object()) {
  Json ride{{"id", 7},
            {"status", status},
            {"customer_info", {{"name", "Mona Adel"}, {"phone", "+20 100 555 0101"}}},
            {"pickup_lat", 30.0444},
            {"pickup_lng", 31.2357},
            {"pickup_address", "Tahrir Square"},
            {"dropoff_lat", 30.0626},
            {"dropoff_lng", 31.2197},
            {"dropoff_address", "Zamalek, 26th of July St"},
            {"estimated_fare", 45},
            {"payment_method", "cash"}};
  // Entries of extra replace defaults of the same name and add new ones, so {"payment_method",
  // "wallet"} turns the cash ride into a wallet ride. A null entry sets the field to null; it does
  // not remove it.
  for (auto it = extra.begin(); it != extra.end(); ++it) ride[it.key()] = it.value();
  return ride;
}

inline Json dashboardWithRide(Json ride) {
  Json dashboard = approvedDashboard(true);
  dashboard["active_ride"] = std::move(ride);
  return dashboard;
}

class CaptainScreenTest : public ::testing::Test {
protected:
  CaptainScreenTest() {
    // EXPECT and not ASSERT, because a fatal assertion returns from the function, which a
    // constructor does not allow. The set-up therefore goes on after a failed start.
    EXPECT_TRUE(m_service.start());
    // The service and the screens share one clock, so advancing it moves both.
    m_service.setTimeSource(&m_clock);
    m_http = makeTestHttpClient(m_service);
    m_geolocation.position = GeoPosition{30.05, 31.24};
    // The old value must be read before it is replaced, or the destructor would have nothing to
    // restore.
    m_previousTiles = mapTileServer();
    // Tiles are not part of these tests: an unused loopback port refuses them at once.
    setMapTileServer({QStringLiteral("http://127.0.0.1:9/{z}/{x}/{y}.png"), QStringLiteral("http://127.0.0.1:9/{z}/{x}/{y}.png")});
    m_previousRouting = RoadRouteService::defaultSettings();
    RoadRouteSettings routing;
    routing.baseUrl = m_service.baseUrl();
    RoadRouteService::setDefaultSettings(routing);
    // Road routes fail unless a test scripts its own answer, so a screen that asks for one takes
    // its failure path and stays within the fake service.
    m_service.on("GET", QStringLiteral("/route/v1/driving/*"), FakeResponse::json(500, Json::object()));
  }
  ~CaptainScreenTest() override {
    // The order matters: the screen goes first, then events already queued are run while the fakes
    // they may use still exist.
    m_window.reset();
    QCoreApplication::processEvents();
    // These settings outlive the fixture; left in place, the next test in the process would ask a
    // service that is gone.
    setMapTileServer(m_previousTiles);
    RoadRouteService::setDefaultSettings(m_previousRouting);
  }

  CaptainScreenDeps deps() {
    CaptainScreenDeps deps;
    deps.http = m_http.get();
    // Reads m_user at each call, so a test can change the user after the screen was built.
    deps.currentUser = [this] { return m_user; };
    deps.time = &m_clock;
    deps.geolocation = &m_geolocation;
    deps.alerts = &m_alerts;
    deps.canLaunchUrl = [this](QString url) -> QCoro::Task<bool> {
      m_launches << QStringLiteral("canLaunch ") + url;
      // Any link but the app link can be opened; that one only when m_appLinkOpens is set, and the
      // flag is read at the moment of the call.
      co_return !url.startsWith(QLatin1String("google.navigation:")) || m_appLinkOpens;
    };
    deps.launchUrl = [this](QString url, UrlLaunchMode mode) -> QCoro::Task<bool> {
      // Both texts go into one arg call, which fills the places in a single pass, so the %2C
      // inside a web link is not taken for a place marker.
      m_launches << QStringLiteral("launch %1 %2").arg(mode == UrlLaunchMode::externalApplication ? "external" : "default", url);
      co_return true;
    };
    return deps;
  }

  // Shows `screen` in a window `width` wide with the navigator above it.
  void showScreen(QWidget* screen, int width = 1280, int height = 900) {
    // A second call destroys the former window together with its screen, so pointers into it
    // become invalid.
    m_window = std::make_unique<QWidget>();
    ScreenNavigator::attach(m_window.get(), &m_navigator);
    // setParent hides a widget, which is why the screen is shown explicitly below. The navigator
    // is attached before that, so the screen finds it above itself from the start.
    screen->setParent(m_window.get());
    m_window->resize(width, height);
    screen->resize(width, height);
    m_window->show();
    screen->show();
    m_window->activateWindow();
  }

  template <typename T = QWidget>
  T* shown(const QString& name) const {
    // Skips hidden widgets of the same name, such as those on a page not shown now. It needs
    // showScreen to have run, as the window is used unchecked.
    for (T* widget : m_window->findChildren<T*>(name)) {
      if (widget->isVisible()) return widget;
    }
    return nullptr;
  }
  // The whole text of a label (one-line labels keep it when they show it cut).
  QString label(const QString& name) const {
    auto* found = shown<QLabel>(name);
    if (!found) return QString();
    const QVariant full = found->property("fullText");
    return full.isValid() ? full.toString() : found->text();
  }
  // One entry for each visible label, repeated texts included, so the length of the list is also
  // the number of rows shown.
  QStringList labels(const QString& name) const {
    QStringList texts;
    for (QLabel* found : m_window->findChildren<QLabel*>(name)) {
      if (!found->isVisible()) continue;
      const QVariant full = found->property("fullText");
      texts << (full.isValid() ? full.toString() : found->text());
    }
    return texts;
  }
  QString snack() const {
    // May be called before a window exists. An empty result means no bar, or a bar with an empty
    // message.
    KivoSnackBar* bar = m_window ? KivoSnackBar::current(m_window.get()) : nullptr;
    return bar ? bar->message() : QString();
  }
  QColor snackColour() const {
    KivoSnackBar* bar = m_window ? KivoSnackBar::current(m_window.get()) : nullptr;
    return bar ? bar->backgroundColor() : QColor();
  }
  // The dialog named `name` shown now, or none.
  static QDialog* visibleDialog(const QString& name) {
    // A dialog may be a window of its own or a child inside one, so both are searched, over the
    // whole application and not just m_window.
    for (QWidget* top : QApplication::topLevelWidgets()) {
      if (auto* found = qobject_cast<QDialog*>(top); found && found->objectName() == name && found->isVisible()) return found;
      for (auto* child : top->findChildren<QDialog*>(name)) {
        if (child->isVisible()) return child;
      }
    }
    return nullptr;
  }
  // The dialog named `name` once it is open.
  static QDialog* openDialog(const QString& name) {
    (void)kivo::test::waitFor([&] { return visibleDialog(name) != nullptr; }, 5000);
    // Searches again after the wait; when the 5 seconds passed without the dialog this is null, so
    // the caller has to check it.
    return visibleDialog(name);
  }
  int requests(const char* method, const QString& path) const { return int(m_service.requestsTo(method, path).size()); }

  // Members are destroyed in reverse order: the service is declared before the client made from it
  // and so outlives it.
  FakeService m_service;
  ManualTimeSource m_clock;
  std::unique_ptr<KivoHttpClient> m_http;
  ScriptedGeolocation m_geolocation;
  RecordingAlerts m_alerts;
  QStringList m_launches;
  bool m_appLinkOpens = false;
  std::optional<AppUser> m_user;
  RecordingNavigator m_navigator{QStringLiteral("/captain/home")};
  std::unique_ptr<QWidget> m_window;
  MapTileServerSettings m_previousTiles;
  RoadRouteSettings m_previousRouting;
};

}  // namespace kivo::test
