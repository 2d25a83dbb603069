#pragma once

#include "features/dashboard/data/seller/pos/local_hub_environment.h"

#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <memory>
#include <stdexcept>

namespace kivo {

class LocalHubRequestHandler;

// The hub server could not listen on its port (taken, refused, or the server library missing).
class LocalHubListenError : public std::runtime_error {
public:
  LocalHubListenError(int port, const std::string& reason) : std::runtime_error(reason), m_port(port) {}
  int port() const { return m_port; }

private:
  int m_port;
};

struct LocalHubServerLimits {
  unsigned connectionLimit = 64;
  std::chrono::seconds connectionTimeout{30};
};

// The hub's HTTP server (libmicrohttpd) on every IPv4 address of the device, driven from the UI
// thread: one socket notifier on the server's event set and a timer for its time-outs. Requests
// are handled one unit at a time in the order their bodies completed; the connection waits
// (suspended) until its unit's reply, so a slow body holds no one up.
class LocalHubServer : public QObject {
  Q_OBJECT
public:
  // Binds and listens; throws LocalHubListenError with the socket error when it cannot.
  LocalHubServer(int port, std::shared_ptr<LocalHubRequestHandler> handler, LocalHubServerLimits limits = {});
  // Ends every open connection, waiting ones too.
  ~LocalHubServer() override;

  int port() const { return m_port; }
  LocalHubRequestHandler& handler() const { return *m_handler; }

  struct Daemon;

private:
  void pump();
  void schedulePump();

  std::shared_ptr<LocalHubRequestHandler> m_handler;
  std::shared_ptr<Daemon> m_daemon;
  int m_port = 0;
};

// The one hub server of the application; it outlives the screens and keeps serving until the
// hub settings leave host mode.
class SellerPosHubManager {
public:
  static SellerPosHubManager& instance();
  explicit SellerPosHubManager(SellerPosHubEnvironment environment = {});
  ~SellerPosHubManager();
  SellerPosHubManager(const SellerPosHubManager&) = delete;
  SellerPosHubManager& operator=(const SellerPosHubManager&) = delete;

  // Serves `sellerId` on `port`. Already serving that seller on that port: only the hub key is
  // read again. Otherwise stops and binds anew; a failed bind leaves it stopped and throws.
  QCoro::Task<void> start(int port, QString sellerId);
  QCoro::Task<void> stop();

  bool isRunning() const { return m_server != nullptr; }
  const QString& sellerId() const { return m_sellerId; }
  int port() const { return m_port; }
  // The port actually listened on (the chosen one when started on port 0); 0 while stopped.
  int boundPort() const;
  // What the running server answers with; null while stopped.
  const LocalHubRequestHandler* handler() const;
  const SellerPosHubEnvironment& environment() const { return m_environment; }

private:
  SellerPosHubEnvironment m_environment;
  std::unique_ptr<LocalHubServer> m_server;
  QString m_sellerId;
  int m_port = 0;
};

}  // namespace kivo
