#pragma once

#include "core/navigation/screen_navigator.h"

#include <QFuture>
#include <QList>
#include <QObject>
#include <QPromise>
#include <QStringList>

#include <any>
#include <functional>
#include <memory>

namespace kivo::test {

// A navigator that only records: attach it above a screen with ScreenNavigator::attach and read
// where the screen went. `calls` holds "go <location>" and "push <location>" in order.
class RecordingNavigator final : public QObject, public ScreenNavigator {
public:
  explicit RecordingNavigator(QString current = {}) : current(std::move(current)) {}

  void go(const QString& location, std::any extra = {}) override {
    if (onGo) onGo(location);
    gone << location;
    goExtras << std::move(extra);
    calls << QStringLiteral("go ") + location;
    current = location;
  }
  QFuture<QVariant> push(const QString& location, std::any extra = {}) override {
    pushed << location;
    pushExtras << std::move(extra);
    calls << QStringLiteral("push ") + location;
    if (pushCompletion) return pushCompletion->future();
    return QtFuture::makeReadyFuture(nextPushResult);
  }
  bool canPop() const override { return poppable; }
  void pop(const QVariant& result = {}) override {
    ++pops;
    popResults << result;
  }
  QString currentLocation() const override { return current; }

  QString current;
  bool poppable = false;
  QStringList calls;
  QStringList gone;
  QList<std::any> goExtras;
  QStringList pushed;
  QList<std::any> pushExtras;
  int pops = 0;
  QList<QVariant> popResults;  // what each pop handed back
  QVariant nextPushResult;     // what every push completes with
  // When set, pushes complete only when the test finishes this (the pushed page closing).
  std::shared_ptr<QPromise<QVariant>> pushCompletion;
  std::function<void(const QString& location)> onGo;  // runs before a go is recorded
};

}  // namespace kivo::test
