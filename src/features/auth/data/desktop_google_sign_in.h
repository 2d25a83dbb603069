#pragma once

#include "features/auth/data/desktop_oauth_result.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class QTcpServer;
class QTcpSocket;

namespace kivo {

class KivoTimer;
class TimeSource;

// Opens an address in the user's browser: false when it cannot be opened; throwing an exception
// reports a failure with its text.
using BrowserLauncher = std::function<bool(const QUrl&)>;

struct DesktopOAuthOptions {
  BrowserLauncher openBrowser;  // QDesktopServices::openUrl when empty
  TimeSource* timeSource = nullptr;  // the system clock when null
  std::chrono::milliseconds callbackWait{180'000};
  quint16 loopbackPort = 0;  // 0: the operating system picks a free port
};

// Google sign-in through the user's own browser. The service's redirect endpoint does the Google
// part and sends the browser back to a one-attempt HTTP server on 127.0.0.1 (or, when none can
// start, to "kivo://login") with a one-time code; the attempt's random state value must come back
// unchanged. One attempt at a time; a new one cancels the previous.
class DesktopOAuthServiceImpl : public QObject {
  Q_OBJECT
public:
  explicit DesktopOAuthServiceImpl(DesktopOAuthOptions options = {}, QObject* parent = nullptr);
  ~DesktopOAuthServiceImpl() override;

  // Runs one browser attempt; never fails, every end is one of the results.
  QCoro::Task<DesktopOAuthResult> authenticate(QUrl backendBase, QString provider, QString referralCode);
  // Ends the running attempt with the cancelled result and closes the loopback server.
  void cancel();
  // For an attempt that waits for the "kivo://login" link: true when `state` is the attempt's state
  // value. The value is forgotten either way, so it is accepted at most once.
  bool acceptLinkState(const QString& state);

  // The loopback server's port while an attempt listens.
  std::optional<quint16> listeningPort() const;
  bool isWaitingForLink() const;

private:
  struct Attempt;

  void startListening(const std::shared_ptr<Attempt>& attempt);
  void onConnection(const std::shared_ptr<Attempt>& attempt);
  void handleRequest(const std::shared_ptr<Attempt>& attempt, QTcpSocket* socket, const QByteArray& head);
  // Ends `attempt` with `result` when it is still the running one, then cleans up.
  void finish(const std::shared_ptr<Attempt>& attempt, DesktopOAuthResult result);
  void closeServer();

  DesktopOAuthOptions m_options;
  std::shared_ptr<Attempt> m_attempt;
  QPointer<QTcpServer> m_server;
  std::unique_ptr<KivoTimer> m_timer;
};

// The platform's desktop sign-in service, as the auth controller creates it.
std::unique_ptr<DesktopOAuthServiceImpl> createDesktopOAuthPlatformService(DesktopOAuthOptions options = {});

// A fresh state value: 32 bytes from the system's secure generator, URL-safe Base64, no padding.
QString newDesktopOAuthState();

}  // namespace kivo
