#pragma once

// What every page of the captain dashboard shares: the services a page is built over, the ride
// service's repository, money and failure texts (captain_values.h), the ride-status and
// vehicle-type vocabularies, the narrow-window test, external navigation to a point, and the page
// frame that carries a captain page's title and swaps its body.
//
//   captain::money(12.5, arabic)                 // "12.50 EGP" / "12.50 ج.م" (captain_values.h)
//   captain::rideStatusLabel(status, arabic)     // " COMPLETED " -> "Completed"
//   runDetached(captain::openExternalNavigation(this, lat, lng, m_deps));
//
// The figure card, the star bar and the paused-service banner are in captain_widgets.h.

#include "core/platform/url_launcher.h"
#include "core/theme/kivo_color.h"
#include "core/utils/json.h"
#include "features/auth/domain/app_user.h"
#include "features/dashboard/presentation/screens/captain/captain_values.h"
#include "features/dashboard/presentation/widgets/dashboard_page_host.h"
#include "features/dashboard/presentation/widgets/dashboard_pages.h"
#include "features/rides/data/rides_repository.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <string_view>

class QVBoxLayout;

namespace kivo {

class AlertSoundPlayer;
class Geolocation;
class KivoHttpClient;
class TimeSource;

// The services a captain page works over; every empty one is the application's own.
struct CaptainScreenDeps {
  KivoHttpClient* http = nullptr;
  std::function<std::optional<AppUser>()> currentUser{};
  TimeSource* time = nullptr;          // polls, tickers and snack bars
  Geolocation* geolocation = nullptr;  // the device's position
  AlertSoundPlayer* alerts = nullptr;  // the new-request sound
  std::function<QCoro::Task<bool>(QString)> canLaunchUrl{};
  std::function<QCoro::Task<bool>(QString, UrlLaunchMode)> launchUrl{};
};

namespace captain {

// The deps with every empty service filled with the application's.
CaptainScreenDeps withDefaults(CaptainScreenDeps deps);

// A new repository of the ride service over the page's HTTP client (nothing is cached); a
// failure without one.
RidesRepository captainRepo(KivoHttpClient* http);

// The ride-status vocabulary; the status is trimmed and lower-cased before the comparison. A
// status outside the table is shown exactly as received; none is "Unknown" / "غير محدد".
QString rideStatusLabel(const std::optional<QString>& status, bool arabic);
KivoColor rideStatusColor(const std::optional<QString>& status);

// The vehicle-type vocabulary, trimmed and lower-cased before the comparison. Another text is
// shown as received (blanks stay blanks); only "" is "Vehicle" / "مركبة".
QString vehicleLabel(const QString& type, bool arabic);
QString vehicleIcon(const QString& type);
KivoColor vehicleColor(const QString& type);

// The window of `context` is narrower than 720 logical pixels.
inline constexpr int kNarrowBelow = 720;
bool isNarrow(const QWidget* context);

// Turn-by-turn navigation to a point: the maps application's link when the launcher can open it,
// else the web directions in an external application, else "تعذر فتح تطبيق الخرائط" for 4 s while
// `context` is shown. Never fails.
QCoro::Task<void> openExternalNavigation(QWidget* context, double latitude, double longitude,
                                         CaptainScreenDeps deps);

// The answer of one request of the ride service: its reply, or its failure.
struct CaptainReply {
  std::optional<Json> reply;
  std::exception_ptr failure;
  explicit operator bool() const { return reply.has_value(); }
};
// Sends one request over a new repository of `http` (a failure when there is none); never fails.
using CaptainRequest = std::function<QCoro::Task<Json>(RidesRepository&)>;
QCoro::Task<CaptainReply> sendCaptainRequest(KivoHttpClient* http, CaptainRequest request);

// The online switch of the captain pages. Going online while the service is paused is refused
// with the dashboard's "service_message", else "خدمة المشاوير متوقفة مؤقتاً من قبل الإدارة", on
// `background`; otherwise one high-accuracy position is asked for within `limit` (no permission
// is asked; without a fix the switch goes on without coordinates) and the switch is sent.
void refuseGoingOnline(QWidget* context, const Json& dashboard, const QColor& background, const CaptainScreenDeps& deps);
QCoro::Task<CaptainReply> switchOnline(CaptainScreenDeps deps, std::chrono::milliseconds limit);

// Snack bars of the captain pages: the plain one, the green one and one on a colour of its own,
// each for `duration` on the page's clock.
void showCaptainSnack(QWidget* context, const QString& message, const CaptainScreenDeps& deps,
                      std::chrono::milliseconds duration = std::chrono::seconds(4));
void showCaptainSuccessSnack(QWidget* context, const QString& message, const CaptainScreenDeps& deps,
                             std::chrono::milliseconds duration = std::chrono::seconds(4));
void showCaptainColouredSnack(QWidget* context, const QString& message, const QColor& background,
                              const CaptainScreenDeps& deps, std::chrono::milliseconds duration = std::chrono::seconds(4));

// The frame of a captain page: `title` and `subtitle`, one refresh icon button (`refreshName`,
// `tooltip`) that runs `refresh`, pull-to-refresh (and F5) running `reload`, a width limit of 1160
// and one scrolling body.
DashboardPage::Options captainPageOptions(const QString& title, const QString& subtitle, const QString& tooltip,
                                          const QString& refreshName, QObject* context, std::function<void()> refresh,
                                          std::function<QCoro::Task<void>()> reload);

// The frame of a captain page (its body column named "captainPageBody").
class CaptainPageHost : public DashboardPageHost {
public:
  explicit CaptainPageHost(QWidget* screen) : DashboardPageHost(screen, QStringLiteral("captainPageBody")) {}
};

}  // namespace captain
}  // namespace kivo
