/*
 * Builds map and phone links and hands them to external applications, telling the user in a snack
 * bar when a hand-over fails. The public coroutines make their links with the pure link functions,
 * then go through openExternally, which prefers the caller's launcher over the platform's. They
 * take the opener by value, because the helpers hold only a reference to it while suspended. Pages
 * can close during a wait, so widgets needed afterwards are kept in QPointers and checked again
 * before use.
 */
#include "features/dashboard/presentation/screens/delivery/delivery_navigation.h"

#include "core/config/maps_hosts.h"
#include "core/network/query_params.h"
#include "core/utils/detached_task.h"
#include "core/widgets/kivo_bottom_sheet.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/kivo_snack_bar.h"
#include "features/dashboard/presentation/screens/delivery/delivery_shared.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

namespace kivo::delivery {

namespace {

// Drops all trailing slashes, because the callers append paths that begin with one and would
// otherwise produce a double slash.
QString host(QString base) {
  while (base.endsWith(QLatin1Char('/'))) base.chop(1);
  return base;
}

// Latitude comes first in each link built here; 30.5 and 31 give "30.5,31.0".
QString pair(double lat, double lng) { return formatReal(lat) + QLatin1Char(',') + formatReal(lng); }

QCoro::Task<bool> openExternally(const DeliveryLinkOpener& opener, const QString& url) {
  if (opener.launch) {
    const bool opened = co_await opener.launch(url, UrlLaunchMode::externalApplication);
    co_return opened;
  }
  const bool opened = co_await launchUrl(url, UrlLaunchMode::externalApplication);
  co_return opened;
}

// Asks whether a link has a handler without opening it, using the opener's own check when it is
// set and the platform's otherwise.
QCoro::Task<bool> canOpen(const DeliveryLinkOpener& opener, const QString& url) {
  if (opener.canLaunch) {
    const bool can = co_await opener.canLaunch(url);
    co_return can;
  }
  const bool can = co_await canLaunchUrl(url);
  co_return can;
}

void notice(QWidget* context, const DeliveryLinkOpener& opener, const char* english, const char* arabic) {
  if (!context) return;
  showPlainSnackBar(context, QString::fromUtf8(deliveryArabic(context) ? arabic : english), std::chrono::seconds(3),
                    opener.time ? *opener.time : TimeSource::system());
}

}  // namespace

QString geoLink(double lat, double lng) { return QStringLiteral("geo:") + pair(lat, lng) + QStringLiteral("?q=") + pair(lat, lng); }

QString googleNavigationAppLink(double lat, double lng) {
  return QStringLiteral("google.navigation:q=") + pair(lat, lng) + QStringLiteral("&mode=d");
}

// The travel mode is added only when driving is true; otherwise the link ends with the
// destination.
QString googleDirectionsWebLink(double lat, double lng, bool driving) {
  return host(mapsBaseUrl()) + QStringLiteral("/maps/dir/?api=1&destination=") + pair(lat, lng) +
         (driving ? QStringLiteral("&travelmode=driving") : QString());
}

QString wazeAppLink(double lat, double lng) { return QStringLiteral("waze://?ll=") + pair(lat, lng) + QStringLiteral("&navigate=yes"); }

QString wazeWebLink(double lat, double lng) {
  return host(wazeBaseUrl()) + QStringLiteral("/ul?ll=") + pair(lat, lng) + QStringLiteral("&navigate=yes");
}

QString appleMapsWebLink(double lat, double lng) { return host(appleMapsBaseUrl()) + QStringLiteral("/?q=") + pair(lat, lng); }

// Reduces the text to a dialable number first, so "+1 (23) 4" becomes "tel:+1234". Text without
// digits ends the call silently, with no launch and no notice.
QCoro::Task<void> callPhoneNumber(QWidget* context, QString phone, DeliveryLinkOpener opener) {
  const QString number = dialablePhoneNumber(phone);
  if (number.isEmpty()) co_return;
  QPointer<QWidget> guard = context;
  const QString link = QStringLiteral("tel:") + number;
  const bool opened = co_await openExternally(opener, link);
  if (!opened && guard) notice(guard, opener, "Could not open the phone app.", "تعذر فتح تطبيق الاتصال.");
}

QCoro::Task<void> openNavigationMenu(QWidget* context, QString label, std::optional<double> lat,
                                     std::optional<double> lng, DeliveryLinkOpener opener) {
  // Both coordinates are dereferenced below, so this check has to come first.
  if (!lat || !lng || !context) co_return;
  const bool arabic = deliveryArabic(context);
  auto* sheet = new QWidget;
  sheet->setObjectName(QStringLiteral("deliveryNavigationMenu"));
  // The sheet is created without a parent and inherits no locale, so the page's locale is copied
  // onto it.
  sheet->setLocale(context->locale());
  auto* column = new QVBoxLayout(sheet);
  column->setContentsMargins(20, 12, 20, 20);
  auto* title = new QLabel((arabic ? QStringLiteral("افتح الملاحة إلى ") : QStringLiteral("Open navigation to ")) + label, sheet);
  title->setObjectName(QStringLiteral("deliveryNavigationTitle"));
  title->setWordWrap(true);
  QFont bold = title->font();
  bold.setWeight(QFont::Black);
  title->setFont(bold);
  column->addWidget(title);

  struct Choice {
    const char* name;
    const char* object;
    const char* icon;
    QStringList links;
  };
  const double y = *lat;
  const double x = *lng;
  // Links are tried in list order, so the application link stands before its web fallback. Apple
  // Maps has only a web link. In these calls y is the latitude and x the longitude.
  const QList<Choice> choices = {
      {"Google Maps", "deliveryNavigationGoogle", "map", {geoLink(y, x), googleDirectionsWebLink(y, x, true)}},
      {"Waze", "deliveryNavigationWaze", "fork_right", {wazeAppLink(y, x), wazeWebLink(y, x)}},
      {"Apple Maps", "deliveryNavigationApple", "navigation", {appleMapsWebLink(y, x)}},
  };
  // The button handlers and the tasks they start share one opener, which stays alive for a launch
  // that is still running after this coroutine has ended.
  auto shared = std::make_shared<DeliveryLinkOpener>(opener);
  for (const Choice& choice : choices) {
    auto* button = new QPushButton(iconFor(QString::fromLatin1(choice.icon), 20, KivoColor::onSurface()),
                                   QString::fromLatin1(choice.name), sheet);
    button->setObjectName(QString::fromLatin1(choice.object));
    button->setFlat(true);
    button->setStyleSheet(QStringLiteral("QPushButton { text-align: left; padding: 10px; }"));
    QPointer<QWidget> page = context;
    QObject::connect(button, &QPushButton::clicked, sheet, [sheet, page, shared, links = choice.links] {
      // The coroutine lambda captures nothing and receives everything as parameters. Parameters
      // are copied into the coroutine frame, whereas captures would live in the lambda object,
      // which is gone once the click handler returns.
      const auto run = [](QPointer<QWidget> content, QPointer<QWidget> owner, std::shared_ptr<DeliveryLinkOpener> use,
                          QStringList tried) -> QCoro::Task<void> {
        bool opened = false;
        for (const QString& link : tried) {
          opened = co_await openExternally(*use, link);
          if (opened) break;
        }
        // The sheet may have been dismissed while a link was opening; then there is nothing to
        // close and no notice is shown.
        if (!content) co_return;
        if (opened) {
          if (KivoBottomSheet* holder = KivoBottomSheet::of(content)) holder->accept();
          co_return;
        }
        // The sheet stays for another choice.
        if (owner) notice(owner, *use, "Could not open Maps.", "تعذر فتح الخرائط.");
      };
      QPointer<QWidget> content = sheet;
      runDetached(run(content, page, shared, links));
    });
    column->addWidget(button);
  }
  // Suspends until the sheet is finished. The result is unused because the click handlers have
  // already acted on the choice.
  const int result = co_await KivoBottomSheet::present(context, sheet);
  (void)result;
}

QCoro::Task<void> launchExternalMapNavigation(QWidget* context, double lat, double lng, DeliveryLinkOpener opener) {
  QPointer<QWidget> guard = context;
  const QString app = googleNavigationAppLink(lat, lng);
  const QString web = googleDirectionsWebLink(lat, lng, false);
  // Exceptions from the check or the launch are swallowed so that control reaches the web link.
  // That attempt stands after this block because co_await is not allowed inside a catch handler.
  try {
    const bool appOpens = co_await canOpen(opener, app);
    if (appOpens) {
      // Whatever the application then answers, the web link is not tried.
      (void)co_await openExternally(opener, app);
      co_return;
    }
  } catch (...) {
    // An error on the way leads to the web link.
  }
  try {
    (void)co_await openExternally(opener, web);
  } catch (...) {
    // The page may have closed during either wait, so the guard is tested before the notice uses
    // it.
    if (guard) notice(guard, opener, "Could not open the maps application.", "تعذر فتح تطبيق الخرائط.");
  }
}

}  // namespace kivo::delivery
