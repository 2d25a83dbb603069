#pragma once

#include <QFuture>
#include <QString>
#include <QVariant>

#include <any>

class QWidget;

namespace kivo {

class AppRouter;

// Pushes `location` unless the same location was pushed less than 650 ms ago (a double click);
// a dropped push returns an already completed none.
QFuture<QVariant> pushThrottled(AppRouter& router, const QString& location, std::any extra = {});
// The same on the router of the view's RouterView; with no router it pushes nothing.
QFuture<QVariant> pushThrottled(const QWidget* context, const QString& location, std::any extra = {});

}  // namespace kivo
