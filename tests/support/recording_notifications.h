/*
 * Answers the notification interface without touching the desktop: show() appends to a list the
 * test reads, and the other calls finish at once with fixed results.
 */
#pragma once

#include "core/notifications/local_notification_service.h"

#include <QList>
#include <QString>

namespace kivo::test {

// Desktop notifications that are only recorded: every toast shown, in order.
class RecordingNotifications final : public LocalNotificationService {
public:
  struct Shown {
    int id = 0;
    QString title;
    QString body;
    QString payload;
  };
  QList<Shown> shown;

  // The tap handler is dropped, so no tap is ever reported back.
  QCoro::Task<bool> initialize(LocalNotificationSettings, TapHandler) override { co_return true; }
  QCoro::Task<std::optional<QString>> launchPayload() override { co_return std::nullopt; }
  QCoro::Task<void> show(int id, QString title, QString body, QString payload, LocalToastDetails) override {
    shown.append({id, title, body, payload});
    co_return;
  }
  // A cancelled toast stays in the record.
  QCoro::Task<void> cancel(int) override { co_return; }
};

}  // namespace kivo::test
