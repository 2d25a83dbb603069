#pragma once

#include "core/navigation/screen_navigator.h"

#include <QFuture>
#include <QList>
#include <QObject>
#include <QStringList>

#include <any>
#include <functional>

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
  QFuture<QVariant> push(const QString& location, std::any = {}) override {
    pushed << location;
    calls << QStringLiteral("push ") + location;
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
  int pops = 0;
  QList<QVariant> popResults;  // what each pop handed back
  QVariant nextPushResult;     // what every push completes with
  std::function<void(const QString& location)> onGo;  // runs before a go is recorded
};

}  // namespace kivo::test
