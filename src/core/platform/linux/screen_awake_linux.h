#pragma once

#include "core/platform/screen_awake.h"

#include <QDBusConnection>
#include <QObject>

#include <functional>
#include <optional>

namespace kivo {

// The display kept on through the freedesktop screen saver on the session bus
// (org.freedesktop.ScreenSaver: Inhibit, which answers a cookie, and UnInhibit with it). The calls
// are asynchronous, so a slow or missing service never holds up the window; without a session bus,
// or when the service refuses, nothing happens.
class FreedesktopScreenAwake final : public QObject, public ScreenAwake {
  Q_OBJECT
public:
  using BusConnector = std::function<QDBusConnection()>;

  // `connectBus` is asked at the first request; the session bus when empty.
  explicit FreedesktopScreenAwake(BusConnector connectBus = {}, QObject* parent = nullptr);
  ~FreedesktopScreenAwake() override;

  void setAwake(bool on) override;
  bool isAwake() const override { return m_wanted; }

  // The service's cookie of the inhibition in force; none while the display may sleep.
  std::optional<uint> cookie() const { return m_cookie; }

signals:
  // The service answered an Inhibit (with a cookie or a refusal).
  void inhibitAnswered();

private:
  QDBusConnection& bus();
  void sendInhibit();
  void sendUnInhibit(uint cookie);

  BusConnector m_connectBus;
  std::optional<QDBusConnection> m_bus;
  bool m_wanted = false;
  bool m_inhibiting = false;  // an Inhibit is on its way
  std::optional<uint> m_cookie;
};

}  // namespace kivo
