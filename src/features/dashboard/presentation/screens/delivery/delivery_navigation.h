#pragma once

// Handing the worker over to the machine's own applications: the phone handler for a call, a
// choice of navigation services for one destination, and direct turn-by-turn navigation. Links
// open in an external application; a failure shows a plain 3 s snack bar while the page lives.

#include "core/platform/url_launcher.h"
#include "core/utils/time_source.h"

#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace kivo::delivery {

// The URL launcher the hand-overs use; empty ones are the platform's.
struct DeliveryLinkOpener {
  std::function<QCoro::Task<bool>(QString)> canLaunch;
  std::function<QCoro::Task<bool>(QString, UrlLaunchMode)> launch;
  TimeSource* time = nullptr;
};

// The links, for a destination at `lat`, `lng` (numbers in their shortest form, 31 -> "31.0").
QString geoLink(double lat, double lng);
QString googleNavigationAppLink(double lat, double lng);
QString googleDirectionsWebLink(double lat, double lng, bool driving = false);
QString wazeAppLink(double lat, double lng);
QString wazeWebLink(double lat, double lng);
QString appleMapsWebLink(double lat, double lng);

QCoro::Task<void> callPhoneNumber(QWidget* context, QString phone, DeliveryLinkOpener opener = DeliveryLinkOpener());
// The bottom sheet "Open navigation to <label>" with Google Maps, Waze and Apple Maps; nothing
// without both coordinates.
QCoro::Task<void> openNavigationMenu(QWidget* context, QString label, std::optional<double> lat,
                                     std::optional<double> lng, DeliveryLinkOpener opener = DeliveryLinkOpener());
// The Google Maps application when the launcher can open its link, else the web directions.
QCoro::Task<void> launchExternalMapNavigation(QWidget* context, double lat, double lng,
                                              DeliveryLinkOpener opener = DeliveryLinkOpener());

}  // namespace kivo::delivery
