#pragma once

#include "features/dashboard/data/seller/pos/local_hub_environment.h"

#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <memory>
#include <stdexcept>

class QTimer;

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

// How the server's own thread waits on its sockets. Each of them runs on Linux, so each is tested
// there; Windows has no epoll.
enum class LocalHubPolling { epoll, poll, select, systemBest };

// How the server binds its port. Windows lets another program bind a port already listened on
// unless the first asked for it alone (the exclusive bind); Linux refuses a second listener by
// itself, and its ordinary bind is kept there because it also lets the hub listen again at once
// on a port whose last connections still linger after a stop.
enum class LocalHubPortBind { ordinary, exclusive };

// The one place the platform chooses: epoll and the ordinary bind on Linux, elsewhere the best of
// poll and select that the system's library offers and the exclusive bind.
#if defined(__linux__)
inline constexpr LocalHubPolling kLocalHubPlatformPolling = LocalHubPolling::epoll;
inline constexpr LocalHubPortBind kLocalHubPlatformPortBind = LocalHubPortBind::ordinary;
#else
inline constexpr LocalHubPolling kLocalHubPlatformPolling = LocalHubPolling::systemBest;
inline constexpr LocalHubPortBind kLocalHubPlatformPortBind = LocalHubPortBind::exclusive;
#endif

struct LocalHubServerOptions {
  // Of these, the connections of addresses that have sent no admitted head yet (strangers, until
  // their head shows the key) share a quarter whose heads are still out, a quarter of that for one
  // address; the rest stay for the tills the hub knows.
  unsigned connectionLimit = 64;
  // Open connections of one peer address: a quarter of the slots, so that no single device can take
  // them all.
  unsigned connectionsPerPeer = 16;
  // Connections beyond those served, each answered 503 with "Retry-After" when its head arrives (or
  // when it has not come two seconds after it opened); more still wait to be taken.
  unsigned busyConnections = 128;
  // Each request has one deadline for its head and body together, from when its connection opened
  // or gave its last reply: this long, plus a second for every 64 KiB of the body it announces (of
  // the body it brought, for one sent in chunks). A sender that trickles a byte at a time cannot
  // move it. A connection is idle after a reply no longer than this either.
  std::chrono::seconds connectionTimeout{30};
  // When every slot (or the address's share) is taken, the request furthest behind gives its slot
  // to a newcomer: one whose head has not come this long after its connection opened (or its last
  // reply), or whose body, this long after its head, has come slower than 64 KiB a second.
  std::chrono::milliseconds slowRequestGrace{2000};
  LocalHubPolling polling = kLocalHubPlatformPolling;
  LocalHubPortBind portBind = kLocalHubPlatformPortBind;
};

// The hub's HTTP server (libmicrohttpd) on every IPv4 address of the device. The library's own
// thread reads and writes the sockets, admits or refuses each request from its head (a path or
// query value with a control character is refused; a connection beyond the limits above is
// answered 503 with "Retry-After", as is every connection the hub ends before it answered it) and
// decodes its body once complete; a request that may be handled is then handed to the UI thread. Requests are handled
// there one unit at a time in the order their bodies completed, while the connection waits
// (suspended) for its unit's reply, so a slow body holds no one up.
class LocalHubServer : public QObject {
  Q_OBJECT
public:
  // Binds and listens; throws LocalHubListenError with the socket error when it cannot.
  LocalHubServer(int port, std::shared_ptr<LocalHubRequestHandler> handler, LocalHubServerOptions options = {});
  // Ends every open connection, waiting ones too.
  ~LocalHubServer() override;

  int port() const { return m_port; }
  LocalHubRequestHandler& handler() const { return *m_handler; }

  struct Daemon;

private:
  // Runs on the UI thread: the head timer is set for the earliest connection whose head is due.
  void armHeadTimer();
  void endLateHeads();

  std::shared_ptr<LocalHubRequestHandler> m_handler;
  std::shared_ptr<Daemon> m_daemon;
  QTimer* m_headTimer = nullptr;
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
