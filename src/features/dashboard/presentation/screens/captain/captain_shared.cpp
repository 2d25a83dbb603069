/*
 * Gathers the helpers that the captain screens share. Status and vehicle codes become labels,
 * icons and colours through the same key folding, requests to the service come back as a value
 * holding either a reply or a failure, and the snack bars and page options give the screens a
 * common look. Dependencies travel in CaptainScreenDeps, whose gaps withDefaults fills with the
 * platform's own services.
 */
#include "features/dashboard/presentation/screens/captain/captain_shared.h"

#include "core/audio/qt_alert_sound_player.h"
#include "core/errors/state_error.h"
#include "core/network/outside_http_client.h"
#include "core/platform/geolocation.h"
#include "core/utils/time_source.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/kivo_snack_bar.h"
#include "features/dashboard/presentation/screens/captain/captain_widgets.h"
#include "features/rides/presentation/widgets/ride_route_navigation.h"

#include <QToolButton>

namespace kivo::captain {

namespace {

// Makes lookups ignore case and outer spaces, so " Arrived " matches "arrived". Keys compared with
// the result must therefore be written in lower case.
QString foldedKey(const QString& text) { return text.trimmed().toLower(); }

// Asks the launcher whether it can open `link` and opens it in `mode` when it can; false when it
// cannot or when asking or opening fails. What the opening itself reports does not matter.
QCoro::Task<bool> launchWhenPossible(CaptainScreenDeps deps, QString link, UrlLaunchMode mode) {
  // The parameters are taken by value, so the coroutine keeps its own copies while it is
  // suspended.
  try {
    auto asking = deps.canLaunchUrl(link);
    const bool canOpen = co_await std::move(asking);
    if (!canOpen) co_return false;
    auto opening = deps.launchUrl(link, mode);
    // The result is dropped, but the wait is still needed: a failure while opening is thrown here
    // and turns into false.
    co_await std::move(opening);
    co_return true;
  } catch (...) {
    co_return false;
  }
}

// The platform's alert sound, made on first use.
AlertSoundPlayer& platformAlerts() {
  // One player is shared by all callers that bring no alerts of their own, and it lives until the
  // program ends.
  static QtAlertSoundPlayer player(&TimeSource::system());
  return player;
}

}  // namespace

// Fills only what is unset, so passing the result through again changes nothing. The http client
// gets no default: it may stay null, and captainRepo then throws.
CaptainScreenDeps withDefaults(CaptainScreenDeps deps) {
  if (!deps.time) deps.time = &TimeSource::system();
  if (!deps.geolocation) deps.geolocation = &Geolocation::instance();
  if (!deps.alerts) deps.alerts = &platformAlerts();
  if (!deps.canLaunchUrl) deps.canLaunchUrl = [](QString url) { return kivo::canLaunchUrl(std::move(url)); };
  if (!deps.launchUrl) {
    deps.launchUrl = [](QString url, UrlLaunchMode mode) { return kivo::launchUrl(std::move(url), mode); };
  }
  return deps;
}

RidesRepository captainRepo(KivoHttpClient* http) {
  // Inside sendCaptainRequest this throw is caught and becomes the reply's failure; a direct
  // caller has to handle it.
  if (!http) throw StateError(QStringLiteral("Exception: no connection to the service"));
  return RidesRepository(*http);
}

// No status gives "Unknown", a listed one its label, and an unlisted one comes back exactly as
// received, with its case and spaces kept.
QString rideStatusLabel(const std::optional<QString>& status, bool arabic) {
  if (!status) return arabic ? QStringLiteral("غير محدد") : QStringLiteral("Unknown");
  struct Row {
    const char* key;
    const char* english;
    const char* arabicText;
  };
  static constexpr Row rows[] = {
      {"requested", "Requested", "طلب جديد"},          {"accepted", "Accepted", "تم القبول"},
      {"arriving", "Arriving", "الكابتن في الطريق"},   {"arrived", "Arrived", "وصل الكابتن"},
      {"in_progress", "In Progress", "المشوار جاري"},  {"completed", "Completed", "مكتمل بنجاح"},
      {"cancelled", "Cancelled", "ملغي"},
  };
  const QString key = foldedKey(*status);
  for (const Row& row : rows) {
    if (key == QLatin1String(row.key)) return QString::fromUtf8(arabic ? row.arabicText : row.english);
  }
  return *status;
}

KivoColor rideStatusColor(const std::optional<QString>& status) {
  // A missing status becomes an empty key, matches nothing below and ends in the same grey as an
  // unlisted one.
  const QString key = status ? foldedKey(*status) : QString();
  if (key == QLatin1String("requested")) return KivoColor::fixed(QColor(0xFFC107));
  if (key == QLatin1String("accepted") || key == QLatin1String("arriving")) return KivoColor::fixed(QColor(0x2196F3));
  if (key == QLatin1String("arrived")) return KivoColor::fixed(QColor(0x673AB7));
  if (key == QLatin1String("in_progress")) return KivoColor::fixed(QColor(0x009688));
  if (key == QLatin1String("completed")) return KivoColor::fixed(QColor(0x4CAF50));
  if (key == QLatin1String("cancelled")) return KivoColor::fixed(QColor(0xF44336));
  return KivoColor::fixed(QColor(0x9E9E9E));
}

// An unlisted type is shown as it came, and an empty one gets the general word for a vehicle so
// that the label is not blank.
QString vehicleLabel(const QString& type, bool arabic) {
  const QString key = foldedKey(type);
  const auto pick = [arabic](const char* english, const char* arabicText) {
    return QString::fromUtf8(arabic ? arabicText : english);
  };
  if (key == QLatin1String("private_car")) return pick("Sedan Car", "ملاكي (سيدان)");
  if (key == QLatin1String("luxury")) return pick("Comfort", "مميز (كومفورت)");
  if (key == QLatin1String("scooter")) return pick("Scooter", "سكوتر");
  if (key == QLatin1String("van")) return pick("Van", "فان");
  if (key == QLatin1String("freight_truck")) return pick("Freight Truck", "شحن ونقل");
  if (type.isEmpty()) return pick("Vehicle", "مركبة");
  return type;
}

QString vehicleIcon(const QString& type) {
  const QString key = foldedKey(type);
  if (key == QLatin1String("scooter")) return QStringLiteral("two_wheeler");
  if (key == QLatin1String("van")) return QStringLiteral("airport_shuttle");
  if (key == QLatin1String("freight_truck")) return QStringLiteral("local_shipping");
  // Private cars, luxury cars and unlisted types share the car icon. vehicleColor groups the types
  // in the same way, so a new type with its own look needs a case in both.
  return QStringLiteral("directions_car");
}

KivoColor vehicleColor(const QString& type) {
  const QString key = foldedKey(type);
  if (key == QLatin1String("scooter")) return KivoColor::fixed(QColor(0x009688));
  if (key == QLatin1String("van")) return KivoColor::fixed(QColor(0x3F51B5));
  if (key == QLatin1String("freight_truck")) return KivoColor::fixed(QColor(0x673AB7));
  return KivoColor::fixed(QColor(0xD4AF37));
}

bool isNarrow(const QWidget* context) {
  // The width of the whole window decides, not that of the widget, so all widgets in one window
  // agree. Without a context the answer is false.
  const QWidget* window = context ? context->window() : nullptr;
  return window && window->width() < kNarrowBelow;
}

QCoro::Task<void> openExternalNavigation(QWidget* context, double latitude, double longitude, CaptainScreenDeps deps) {
  // The widget may be deleted while the launcher is being awaited; the guard then turns null
  // instead of dangling.
  QPointer<QWidget> guard(context);
  deps = withDefaults(std::move(deps));
  auto appLink = launchWhenPossible(deps, ride_route::googleNavigationAppLink(latitude, longitude), UrlLaunchMode::platformDefault);
  // The web link and the message are tried in turn, each only when the step before it failed.
  if (co_await std::move(appLink)) co_return;
  // Latitude comes first, then a comma and the longitude, as map directions expect.
  const QString destination = shortestDecimal(latitude) + QLatin1Char(',') + shortestDecimal(longitude);
  auto webLink = launchWhenPossible(deps, ride_route::googleMapsDirectionsUrl(destination).toString(QUrl::FullyEncoded),
                                    UrlLaunchMode::externalApplication);
  // The order matters: the guard is tested after the wait, so a widget deleted meanwhile is
  // noticed and no message is shown on it.
  if (co_await std::move(webLink) || !guard) co_return;
  showCaptainSnack(guard, QStringLiteral("تعذر فتح تطبيق الخرائط"), deps);
}

// Never lets a failure escape as an exception: the answer carries either the reply or the caught
// exception. The request is held by value and the repository is a local, so both stay alive until
// the awaited call ends.
QCoro::Task<CaptainReply> sendCaptainRequest(KivoHttpClient* http, CaptainRequest request) {
  CaptainReply answer;
  try {
    RidesRepository repository = captainRepo(http);
    auto sending = request(repository);
    Json read = co_await std::move(sending);
    answer.reply = std::move(read);
  } catch (...) {
    answer.failure = std::current_exception();
  }
  co_return answer;
}

void refuseGoingOnline(QWidget* context, const Json& dashboard, const QColor& background, const CaptainScreenDeps& deps) {
  // The service's own message is preferred; the fixed Arabic text is used when the dashboard holds
  // none.
  const QString refusal =
      jsonText(dashboard, "service_message").value_or(QStringLiteral("خدمة المشاوير متوقفة مؤقتاً من قبل الإدارة"));
  showCaptainColouredSnack(context, refusal, background, deps);
}

// Going online does not depend on a position: if the fix fails, the request is still sent, without
// coordinates. The limit covers only the wait for the fix. The geolocation pointer is used as it
// is, so pass dependencies that withDefaults has filled.
QCoro::Task<CaptainReply> switchOnline(CaptainScreenDeps deps, std::chrono::milliseconds limit) {
  std::optional<double> latitude;
  std::optional<double> longitude;
  try {
    auto asking = deps.geolocation->currentPosition(LocationAccuracy::high, limit);
    const GeoPosition fix = co_await std::move(asking);
    // Both values are set after the wait has succeeded, so the request gets a full pair or none,
    // not half a position.
    latitude = fix.latitude;
    longitude = fix.longitude;
  } catch (...) {
    // No permission, location off or no fix in time: no coordinates.
  }
  auto sending = sendCaptainRequest(deps.http, [latitude, longitude](RidesRepository& rides) {
    return rides.toggleCaptainOnline(latitude, longitude);
  });
  CaptainReply answer = co_await std::move(sending);
  co_return answer;
}

DashboardPage::Options captainPageOptions(const QString& title, const QString& subtitle, const QString& tooltip,
                                          const QString& refreshName, QObject* context, std::function<void()> refresh,
                                          std::function<QCoro::Task<void>()> reload) {
  DashboardPage::Options options;
  options.title = title;
  options.subtitle = subtitle;
  QToolButton* button = captainIconButton(QStringLiteral("refresh"), 22, KivoColor::onSurface(), tooltip, refreshName, nullptr);
  // The context bounds the connection: once it is destroyed, a click no longer runs the callback,
  // which may refer to it.
  QObject::connect(button, &QToolButton::clicked, context, std::move(refresh));
  options.actions = {button};
  // There are two ways to reload: the button runs a plain callback, while this one returns a task
  // whose end can be awaited.
  options.onRefresh = std::move(reload);
  options.maxWidth = 1160;
  options.scrollable = true;
  return options;
}

void showCaptainSnack(QWidget* context, const QString& message, const CaptainScreenDeps& deps,
                      std::chrono::milliseconds duration) {
  // The clock falls back to the system one, so the snack helpers also work with dependencies that
  // withDefaults has not filled.
  showPlainSnackBar(context, message, duration, deps.time ? *deps.time : TimeSource::system());
}

void showCaptainSuccessSnack(QWidget* context, const QString& message, const CaptainScreenDeps& deps,
                             std::chrono::milliseconds duration) {
  showKivoSnackBar(context, message, std::nullopt, {}, duration, KivoSnackBarTone::success,
                   deps.time ? *deps.time : TimeSource::system());
}

void showCaptainColouredSnack(QWidget* context, const QString& message, const QColor& background,
                              const CaptainScreenDeps& deps, std::chrono::milliseconds duration) {
  if (!context) return;
  // The bar already showing is dismissed first, so the new message replaces it.
  if (KivoSnackBar* shown = KivoSnackBar::current(context)) shown->dismiss();
  new KivoSnackBar(context->window(), message, KivoSnackBar::Style{background, std::nullopt}, std::nullopt, {}, duration,
                   deps.time ? *deps.time : TimeSource::system());
}

}  // namespace kivo::captain
