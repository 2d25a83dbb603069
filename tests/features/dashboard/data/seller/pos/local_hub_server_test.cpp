#include "features/dashboard/data/seller/pos/local_hub_request_handler.h"
#include "features/dashboard/data/seller/pos/local_hub_server.h"

#include "core/platform/fake_secret_keyring.h"
#include "core/platform/protected_store.h"
#include "core/settings/preferences.h"
#include "features/dashboard/data/seller/pos/local_hub_sockets.h"
#include "support/manual_time_source.h"
#include "support/run_task.h"
#include "support/temp_home.h"
#include "support/test_timeouts.h"

#include "features/dashboard/domain/seller/pos/local_hub_commands.h"
#include "features/dashboard/domain/seller/pos/seller_pos_snapshot_codec.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <thread>

#include <gtest/gtest.h>

namespace kivo {
namespace {

using test::hubFetchSucceedsWithin;
using test::idleHubConnections;
using test::rawHubExchange;

const QHostAddress kFloodingTill(QStringLiteral("127.0.0.1"));
const QHostAddress kOtherTill(QStringLiteral("127.0.0.2"));

// A connection from its own loopback address (each address has only two slots here).
std::unique_ptr<QTcpSocket> hubConnectionFrom(int port, int lastByte) {
  auto socket = std::make_unique<QTcpSocket>();
  socket->bind(QHostAddress(QStringLiteral("127.0.0.%1").arg(lastByte)));
  socket->connectToHost(QHostAddress::LocalHost, static_cast<quint16>(port));
  return socket->waitForConnected(5000) ? std::move(socket) : nullptr;
}

// Waits until the hub has ended the connection (or `ms` passed).
bool endedWithin(QTcpSocket& socket, int ms) {
  return kivo::test::waitFor(
      [&] {
        socket.readAll();
        return socket.state() == QAbstractSocket::UnconnectedState;
      },
      ms);
}

// One host's home, clock, keys and settings: what its hub's servers answer from.
class OneHubHost {
protected:
  OneHubHost() {
    ProtectedStoreOptions options;
    options.keyring = test::unreachableKeyring();
    m_protected = std::make_unique<ProtectedStore>(options);
  }
  std::shared_ptr<LocalHubRequestHandler> handler() {
    return std::make_shared<LocalHubRequestHandler>(m_environment, "42", "ABCDE-FGHJK");
  }

  test::TempHome m_home;
  test::ManualTimeSource m_clock;
  std::unique_ptr<ProtectedStore> m_protected;
  Preferences m_preferences{QDir(m_home.path()).filePath("host.ini")};
  SellerPosHubEnvironment m_environment{&m_preferences, &m_clock, m_protected.get(), QDir(m_home.path()).filePath("host")};
};

// One host's server, driven in each of the ways the library can wait on its sockets.
class LocalHubServerTest : public ::testing::TestWithParam<LocalHubPolling>, protected OneHubHost {
protected:

  // A server with few slots: 8 in all, 2 for each address, and `timeout` for idle connections.
  void serve(std::chrono::seconds timeout = std::chrono::seconds(30)) {
    LocalHubServerOptions options;
    options.connectionLimit = 8;
    options.connectionsPerPeer = 2;
    options.connectionTimeout = timeout;
    options.polling = GetParam();
    m_server = std::make_unique<LocalHubServer>(0, handler(), options);
  }
  int port() const { return m_server->port(); }

  std::unique_ptr<LocalHubServer> m_server;
};

TEST_P(LocalHubServerTest, NoFloodOfIdleConnectionsLocksTheHubForLonger) {
  serve();
  // One address opens more connections than the hub has slots and sends nothing: another till is
  // served at once, and the flooding address gets no other slot.
  auto flood = idleHubConnections(port(), kFloodingTill, 10);
  EXPECT_TRUE(hubFetchSucceedsWithin(port(), kOtherTill, 1000));
  EXPECT_FALSE(rawHubExchange(port(), test::hubSnapshotFetch(), 1000, kFloodingTill).startsWith("HTTP/1.1 200"));
  // Four more addresses open idle connections: they share the strangers' few slots, and the till
  // the hub knows keeps being served.
  for (int till = 3; till <= 6; ++till) {
    for (auto& socket : idleHubConnections(port(), QHostAddress(QStringLiteral("127.0.0.%1").arg(till)), 2)) {
      flood.push_back(std::move(socket));
    }
  }
  EXPECT_TRUE(hubFetchSucceedsWithin(port(), kOtherTill, 1000));
  // The slots come back as soon as the connections close, to the till that flooded too.
  flood.clear();
  EXPECT_TRUE(hubFetchSucceedsWithin(port(), kFloodingTill, 1000));
  EXPECT_TRUE(hubFetchSucceedsWithin(port(), kOtherTill, 1000));
}

TEST_P(LocalHubServerTest, AConnectionWhoseHeadNeverEndsIsEndedAfterTheTimeOut) {
  serve(std::chrono::seconds(1));
  const auto idle = hubConnectionFrom(port(), 3);
  const auto partial = hubConnectionFrom(port(), 4);
  const auto trickle = hubConnectionFrom(port(), 5);
  ASSERT_TRUE(idle && partial && trickle);
  partial->write("GET /snapshot?seller_id=42 HTTP/1.1\r\nHost: hub\r\n");
  // A byte every tenth of a second: never idle, and its head never ends.
  trickle->write("GET /snapshot?seller_id=42 HTTP/1.1\r\nX-Slow: ");
  bool trickleEnded = false;
  for (int sent = 0; sent < 100 && !trickleEnded; ++sent) {
    trickle->write("a");
    trickleEnded = endedWithin(*trickle, 100);
  }
  EXPECT_TRUE(trickleEnded);
  EXPECT_TRUE(endedWithin(*idle, 10000));
  EXPECT_TRUE(endedWithin(*partial, 10000));
  EXPECT_TRUE(hubFetchSucceedsWithin(port(), kFloodingTill, 1000));
}

// One deadline for the whole request, head and body, from when the connection opened: a sender that
// trickles its head and then its body ends within it, not after a head's time-out and then a
// body's.
TEST_P(LocalHubServerTest, ARequestTrickledHeadThenBodyEndsWithinOneDeadline) {
  serve(std::chrono::seconds(3));
  const auto slow = hubConnectionFrom(port(), 3);
  ASSERT_TRUE(slow);
  QElapsedTimer opened;
  opened.start();
  slow->write("POST /command?seller_id=42 HTTP/1.1\r\nHost: hub\r\nContent-Length: 1000\r\nX-Slow: ");
  bool ended = false;
  // A byte every tenth of a second: the head for some 2.5 s, then the body.
  for (int sent = 0; sent < 100 && !ended; ++sent) {
    slow->write(sent < 25 ? QByteArray("a") : sent == 25 ? QByteArray("\r\n\r\n{") : QByteArray("a"));
    ended = endedWithin(*slow, 100);
  }
  ASSERT_TRUE(ended);
  EXPECT_LT(opened.elapsed(), 4500);
}

// Every connection the hub does not serve is told 503 with when to come back, those whose head
// never ends included: the ones beyond its slots when their heads are late, the strangers that
// give their slot to newer ones, and the last ones served at the deadline.
TEST_P(LocalHubServerTest, EveryConnectionItDoesNotServeIsAnswered503EvenWhenItsHeadNeverEnds) {
  serve(std::chrono::seconds(2));
  std::vector<std::unique_ptr<QTcpSocket>> heads;
  for (int address = 10; address < 22; ++address) {
    for (auto& socket : idleHubConnections(port(), QHostAddress(QStringLiteral("127.0.3.%1").arg(address)), 2)) {
      socket->write("GET /snapshot?seller_id=42 HTTP/1.1\r\nX-Slow: ");
      socket->flush();
      heads.push_back(std::move(socket));
    }
  }
  std::vector<QByteArray> received(heads.size());
  ASSERT_TRUE(kivo::test::waitFor(
      [&] {
        bool allEnded = true;
        for (std::size_t i = 0; i < heads.size(); ++i) {
          received[i] += heads[i]->readAll();
          allEnded = allEnded && heads[i]->state() == QAbstractSocket::UnconnectedState;
        }
        return allEnded;
      },
      20000));
  int told = 0;
  for (const QByteArray& reply : received) {
    if (reply.startsWith("HTTP/1.1 503") && reply.contains("\r\nRetry-After: 2\r\n")) ++told;
  }
  EXPECT_EQ(told, static_cast<int>(heads.size())) << "the first: " << received.front().left(60).toStdString();
  EXPECT_TRUE(hubFetchSucceedsWithin(port(), kOtherTill, 1000));
}

TEST_P(LocalHubServerTest, RepliesBoundTheBodyAndTheStopEndsEveryOpenConnection) {
  serve();
  const QByteArray tooLarge = rawHubExchange(
      port(), "POST /command?seller_id=42 HTTP/1.1\r\nHost: hub\r\nContent-Length: 67108865\r\n\r\n{");
  EXPECT_TRUE(tooLarge.startsWith("HTTP/1.1 413")) << tooLarge.left(40).toStdString();
  const QByteArray unknown = rawHubExchange(port(), "GET /other?seller_id=42 HTTP/1.1\r\nHost: hub\r\n\r\n");
  EXPECT_TRUE(unknown.startsWith("HTTP/1.1 404")) << unknown.left(40).toStdString();

  const auto idle = hubConnectionFrom(port(), 3);
  const auto halfSent = hubConnectionFrom(port(), 4);
  const auto kept = hubConnectionFrom(port(), 5);  // kept open after its reply
  ASSERT_TRUE(idle && halfSent && kept);
  halfSent->write("POST /command?seller_id=42 HTTP/1.1\r\nHost: hub\r\nContent-Length: 100\r\n\r\n{\"comm");
  kept->write("GET /snapshot?seller_id=42 HTTP/1.1\r\nHost: hub\r\n\r\n");
  QByteArray reply;
  ASSERT_TRUE(kivo::test::waitFor([&] { return (reply += kept->readAll()).contains("\r\n\r\n"); }, 10000));
  EXPECT_TRUE(reply.startsWith("HTTP/1.1 200")) << reply.left(40).toStdString();
  EXPECT_EQ(kept->state(), QAbstractSocket::ConnectedState);

  m_server.reset();
  EXPECT_TRUE(endedWithin(*idle, 10000));
  EXPECT_TRUE(endedWithin(*halfSent, 10000));
  EXPECT_TRUE(endedWithin(*kept, 10000));
}

TEST_P(LocalHubServerTest, ABodyThatStopsArrivingIsEndedAfterTheTimeOut) {
  serve(std::chrono::seconds(1));
  const auto slow = hubConnectionFrom(port(), 3);
  ASSERT_TRUE(slow);
  slow->write("POST /command?seller_id=42 HTTP/1.1\r\nHost: hub\r\nContent-Length: 100\r\n\r\n{");
  // A byte every fifth of a second: never idle for the time-out, and never complete.
  bool ended = false;
  for (int sent = 0; sent < 60 && !ended; ++sent) {
    slow->write("a");
    ended = endedWithin(*slow, 200);
  }
  EXPECT_TRUE(ended);
  EXPECT_TRUE(hubFetchSucceedsWithin(port(), kOtherTill, 1000));
}

TEST_P(LocalHubServerTest, ARefusedRequestIsAnsweredAndItsConnectionClosedAtOnce) {
  serve();
  const auto socket = hubConnectionFrom(port(), 3);
  ASSERT_TRUE(socket);
  socket->write("GET /snapshot?seller_id=43 HTTP/1.1\r\nHost: hub\r\n\r\n");
  QByteArray reply;
  ASSERT_TRUE(kivo::test::waitFor([&] { return (reply += socket->readAll()).contains("\r\n\r\n"); }, 5000));
  EXPECT_TRUE(reply.startsWith("HTTP/1.1 404")) << reply.left(40).toStdString();
  EXPECT_TRUE(endedWithin(*socket, 2000));
}

TEST_P(LocalHubServerTest, APathOrIdWithAControlCharacterIsRefused) {
  serve();
  const auto fetch = [this](const char* target) {
    return rawHubExchange(port(), QByteArray("GET ") + target + " HTTP/1.1\r\nHost: hub\r\nConnection: close\r\n\r\n", 5000);
  };
  EXPECT_TRUE(fetch("/snapshot?seller_id=42").startsWith("HTTP/1.1 200"));
  for (const char* target : {"/snapshot%00x?seller_id=42", "/snapshot?seller_id=42%00", "/snapshot?seller_id=42%00x",
                             "/snapshot?seller_id=42&device_id=dev%0Aice", "/snapshot?seller_id=42&device_label=a%7Fb",
                             "/snapshot%09?seller_id=42"}) {
    const QByteArray reply = fetch(target);
    EXPECT_TRUE(reply.startsWith("HTTP/1.1 404")) << target << ": " << reply.left(40).toStdString();
  }
}

std::string hubPollingName(const ::testing::TestParamInfo<LocalHubPolling>& info) {
  switch (info.param) {
    case LocalHubPolling::epoll: return "Epoll";
    case LocalHubPolling::poll: return "Poll";
    case LocalHubPolling::select: return "Select";
    case LocalHubPolling::systemBest: return "SystemBest";
  }
  return "Unknown";
}

INSTANTIATE_TEST_SUITE_P(EveryWait, LocalHubServerTest,
                         ::testing::Values(LocalHubPolling::epoll, LocalHubPolling::poll, LocalHubPolling::select),
                         hubPollingName);

// Servers of one host on their own, bound each way the hub can bind its port.
class LocalHubPortBindTest : public ::testing::TestWithParam<LocalHubPortBind>, protected OneHubHost {
protected:
  std::unique_ptr<LocalHubServer> serve(int port) {
    LocalHubServerOptions options;
    options.portBind = GetParam();
    return std::make_unique<LocalHubServer>(port, handler(), options);
  }
};

// No other server takes the port a hub listens on: the second one fails to start, naming the port
// and the system's refusal, and the first one goes on serving.
TEST_P(LocalHubPortBindTest, ASecondServerOnTheHubsPortFailsToStart) {
  const std::unique_ptr<LocalHubServer> first = serve(0);
  const int port = first->port();
  ASSERT_GT(port, 0);
  try {
    serve(port);
    FAIL() << "a second server listens on the hub's port";
  } catch (const LocalHubListenError& error) {
    EXPECT_EQ(error.port(), port);
    const QString text = QString::fromUtf8(error.what());
    EXPECT_TRUE(text.startsWith(QStringLiteral("Could not listen on port %1: ").arg(port))) << error.what();
    EXPECT_TRUE(text.contains(QStringLiteral("Address already in use"))) << error.what();
  }
  EXPECT_TRUE(hubFetchSucceedsWithin(port, kOtherTill, 5000));
}

// A stop leaves the connections the hub closed lingering on its port for a while. The ordinary bind
// (Linux's) listens on it again at once; the exclusive one (Windows') waits for them there.
TEST_P(LocalHubPortBindTest, AfterAStopTheOrdinaryBindListensAgainAtOnce) {
  std::unique_ptr<LocalHubServer> server = serve(0);
  const int port = server->port();
  // "Connection: close": the hub answers and closes the connection first, so its side lingers.
  QTcpSocket fetch;
  fetch.connectToHost(QHostAddress::LocalHost, static_cast<quint16>(port));
  ASSERT_TRUE(fetch.waitForConnected(5000));
  fetch.write(test::hubSnapshotFetch());
  QByteArray reply;
  ASSERT_TRUE(kivo::test::waitFor(
      [&] {
        reply += fetch.readAll();
        return fetch.state() == QAbstractSocket::UnconnectedState;
      },
      10000));
  ASSERT_TRUE(reply.startsWith("HTTP/1.1 200")) << reply.left(40).toStdString();
  server.reset();
  if (GetParam() == LocalHubPortBind::ordinary) {
    EXPECT_NO_THROW(server = serve(port));
  } else {
    EXPECT_THROW(server = serve(port), LocalHubListenError);
  }
}

std::string hubPortBindName(const ::testing::TestParamInfo<LocalHubPortBind>& info) {
  return info.param == LocalHubPortBind::exclusive ? "Exclusive" : "Ordinary";
}

INSTANTIATE_TEST_SUITE_P(EveryBind, LocalHubPortBindTest,
                         ::testing::Values(LocalHubPortBind::ordinary, LocalHubPortBind::exclusive), hubPortBindName);

// The application's one hub over a host's own home, started on a free port with its own limits:
// 64 slots, 16 for each address.
struct ApplicationHub : OneHubHost {
  ApplicationHub() { test::runTask(manager.start(0, "42")); }
  int port() const { return manager.boundPort(); }
  SellerPosHubManager manager{m_environment};
};

// The application's one hub, with its own limits: 64 slots, 16 for each address.
TEST(LocalHubManagerFloodTest, OneTillsSeventyIdleConnectionsLockNoOtherTillOut) {
  ApplicationHub hub;
  SellerPosHubManager& manager = hub.manager;
  const int port = hub.port();

  auto flood = idleHubConnections(port, kFloodingTill, 70);
  EXPECT_TRUE(hubFetchSucceedsWithin(port, kOtherTill, 1000));
  flood.clear();
  EXPECT_TRUE(hubFetchSucceedsWithin(port, kFloodingTill, 1000));
  test::runTask(manager.stop());
}

// Strangers of the shop's network that open connections and never finish a head take no slot a
// till the hub knows needs, nor hold off a till that comes for the first time.
TEST(LocalHubManagerFloodTest, SixtyFourSlowHeadsFromFourAddressesLockNoTillOut) {
  ApplicationHub hub;
  SellerPosHubManager& manager = hub.manager;
  const int port = hub.port();
  const QHostAddress knownTill(QStringLiteral("127.0.0.9"));
  ASSERT_TRUE(hubFetchSucceedsWithin(port, knownTill, 3000));

  std::vector<std::unique_ptr<QTcpSocket>> slow;
  for (int address = 2; address <= 5; ++address) {
    for (auto& socket : idleHubConnections(port, QHostAddress(QStringLiteral("127.0.0.%1").arg(address)), 16)) {
      socket->write("GET /snapshot?seller_id=42 HTTP/1.1\r\nX-Slow: ");
      slow.push_back(std::move(socket));
    }
  }
  QTest::qWait(200);
  EXPECT_TRUE(hubFetchSucceedsWithin(port, knownTill, 3000));
  EXPECT_TRUE(hubFetchSucceedsWithin(port, QHostAddress(QStringLiteral("127.0.0.7")), 3000));
  slow.clear();
  test::runTask(manager.stop());
}

// Sixty-four connections of tills the hub admitted, from sixteen addresses of its network, each
// sending a head and then a 1 MB body at a byte a second: a till waiting behind them is answered
// within ten seconds, as the slowest of them gives up its slot, not once their time-out has run.
TEST(LocalHubManagerFloodTest, ATillBehindSixtyFourSlowBodiesIsAnsweredWithinTenSeconds) {
  ApplicationHub hub;
  const int port = hub.port();
  const QHostAddress till(QStringLiteral("127.0.0.9"));
  ASSERT_TRUE(hubFetchSucceedsWithin(port, till, 3000));
  std::vector<std::unique_ptr<QTcpSocket>> senders;
  for (int address = 1; address <= 16; ++address) {
    const QHostAddress from(QStringLiteral("127.0.4.%1").arg(address));
    ASSERT_TRUE(hubFetchSucceedsWithin(port, from, 3000));
    for (auto& socket : idleHubConnections(port, from, 4)) {
      socket->write("POST /command?seller_id=42 HTTP/1.1\r\nHost: hub\r\nContent-Length: 1000000\r\n\r\n{");
      socket->flush();
      senders.push_back(std::move(socket));
    }
  }
  QTimer trickle;
  QObject::connect(&trickle, &QTimer::timeout, [&senders] {
    for (const auto& socket : senders) {
      if (socket->state() == QAbstractSocket::ConnectedState) socket->write("a");
    }
  });
  trickle.start(1000);
  // Every slot is taken: the till is told to come back.
  const QByteArray turnedAway = rawHubExchange(port, test::hubSnapshotFetch(), 3000, till);
  EXPECT_TRUE(turnedAway.startsWith("HTTP/1.1 503")) << turnedAway.left(40).toStdString();
  EXPECT_TRUE(hubFetchSucceedsWithin(port, till, 10000));
  trickle.stop();
  senders.clear();
  test::runTask(hub.manager.stop());
}

// Strangers that reconnect the moment the hub ends their connection, from more addresses than the
// hub has slots for strangers, each keeping one connection open with no head: a thread of their own.
class ChurningStrangers {
public:
  ChurningStrangers(int port, int addresses) : m_port(port) {
    m_thread = std::thread([this, addresses] { churn(addresses); });
  }
  ~ChurningStrangers() {
    m_stop = true;
    m_thread.join();
  }
  int connections() const { return m_connections; }

private:
  int open(int address) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in from{};
    from.sin_family = AF_INET;
    from.sin_addr.s_addr = htonl((127u << 24) | (1u << 8) | static_cast<unsigned>(address));
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    to.sin_port = htons(static_cast<quint16>(m_port));
    if (::bind(fd, reinterpret_cast<sockaddr*>(&from), sizeof from) != 0 ||
        ::connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0) {
      ::close(fd);
      return -1;
    }
    ++m_connections;
    return fd;
  }
  void churn(int addresses) {
    std::vector<pollfd> fds(static_cast<std::size_t>(addresses));
    for (int i = 0; i < addresses; ++i) fds[std::size_t(i)] = {open(i + 1), POLLIN, 0};
    while (!m_stop) {
      ::poll(fds.data(), fds.size(), 1);
      for (std::size_t i = 0; i < fds.size(); ++i) {
        char byte = 0;
        const bool ended = fds[i].fd < 0 || ((fds[i].revents & (POLLIN | POLLHUP | POLLERR)) &&
                                             ::recv(fds[i].fd, &byte, 1, MSG_DONTWAIT) <= 0);
        if (!ended) continue;
        if (fds[i].fd >= 0) ::close(fds[i].fd);
        fds[i] = {open(static_cast<int>(i) + 1), POLLIN, 0};
      }
    }
    for (const pollfd& fd : fds) {
      if (fd.fd >= 0) ::close(fd.fd);
    }
  }

  int m_port;
  std::atomic<bool> m_stop{false};
  std::atomic<int> m_connections{0};
  std::thread m_thread;
};

// Sixty-one addresses the hub does not know keep its strangers' slots full, reconnecting without
// pause: a new till still pairs at its first try, as it sends its head at once while the oldest
// unfinished stranger gives up its slot.
TEST(LocalHubManagerFloodTest, ANewTillPairsAtOnceWhileStrangersChurn) {
  ApplicationHub hub;
  SellerPosHubManager& manager = hub.manager;
  const int port = hub.port();
  int paired = 0;
  {
    const ChurningStrangers strangers(port, 61);
    ASSERT_TRUE(kivo::test::waitFor([&strangers] { return strangers.connections() > 200; }, 10000));
    for (int till = 101; till <= 120; ++till) {
      const QByteArray reply = rawHubExchange(port, test::hubSnapshotFetch(), 3000,
                                              QHostAddress(QStringLiteral("127.0.0.%1").arg(till)));
      if (reply.startsWith("HTTP/1.1 200")) ++paired;
    }
  }
  EXPECT_EQ(paired, 20);
  test::runTask(manager.stop());
}

// `count` connections from 127.0.0.1 opened at once, each sending a snapshot fetch, on a thread of
// their own (the hub answers on the test's): what each received, up to its close.
class HubConnectionBurst {
public:
  HubConnectionBurst(int port, int count) : m_replies(static_cast<std::size_t>(count)) {
    m_thread = std::thread([this, port, count] { run(port, count); });
  }
  ~HubConnectionBurst() { m_thread.join(); }
  bool done() const { return m_done; }
  const std::vector<QByteArray>& replies() const { return m_replies; }

private:
  void run(int port, int count) {
    std::vector<pollfd> fds;
    const QByteArray fetch = test::hubSnapshotFetch();
    for (int i = 0; i < count; ++i) {
      const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
      sockaddr_in to{};
      to.sin_family = AF_INET;
      to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
      to.sin_port = htons(static_cast<quint16>(port));
      const bool sent = fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to) == 0 &&
                        ::send(fd, fetch.constData(), static_cast<std::size_t>(fetch.size()), MSG_NOSIGNAL) == fetch.size();
      fds.push_back({sent ? fd : -1, POLLIN, 0});
      if (!sent && fd >= 0) ::close(fd);
    }
    // Until every connection has ended, or a minute has passed.
    for (int waited = 0; waited < 60000;) {
      int open = 0;
      for (const pollfd& fd : fds) open += fd.fd >= 0 ? 1 : 0;
      if (open == 0) break;
      ::poll(fds.data(), fds.size(), 10);
      waited += 10;
      for (std::size_t i = 0; i < fds.size(); ++i) {
        if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
        char buffer[4096];
        const ssize_t got = ::recv(fds[i].fd, buffer, sizeof buffer, MSG_DONTWAIT);
        if (got > 0) {
          m_replies[i].append(buffer, static_cast<qsizetype>(got));
        } else if (got == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) {
          ::close(fds[i].fd);
          fds[i].fd = -1;
        }
      }
    }
    for (const pollfd& fd : fds) {
      if (fd.fd >= 0) ::close(fd.fd);
    }
    m_done = true;
  }

  std::vector<QByteArray> m_replies;
  std::atomic<bool> m_done{false};
  std::thread m_thread;
};

// More connections at once than the hub serves (a till gone wild, a burst of retries) are each
// answered 503 with the time to come back after; not one is closed without a status, and the
// tills are served as before once the burst has passed.
TEST(LocalHubManagerFloodTest, ConnectionsBeyondWhatTheHubServesAreAnswered503WithRetryAfter) {
  ApplicationHub hub;
  const int port = hub.port();
  ASSERT_TRUE(hubFetchSucceedsWithin(port, kFloodingTill, 3000));  // a till the hub knows
  int served = 0;
  int busy = 0;
  std::vector<QByteArray> unanswered;
  {
    const HubConnectionBurst burst(port, 500);
    ASSERT_TRUE(kivo::test::waitFor([&burst] { return burst.done(); }, 90000));
    for (const QByteArray& reply : burst.replies()) {
      if (reply.startsWith("HTTP/1.1 200")) {
        ++served;
      } else if (reply.startsWith("HTTP/1.1 503") && reply.contains("\r\nRetry-After: ")) {
        ++busy;
      } else {
        unanswered.push_back(reply.left(60));
      }
    }
  }
  EXPECT_TRUE(unanswered.empty()) << unanswered.size() << " of 500 got no status, the first: \""
                                  << (unanswered.empty() ? std::string() : unanswered.front().toStdString()) << "\"";
  EXPECT_GE(served, 16);
  EXPECT_EQ(served + busy + static_cast<int>(unanswered.size()), 500);
  EXPECT_TRUE(hubFetchSucceedsWithin(port, kFloodingTill, 3000));
  EXPECT_TRUE(hubFetchSucceedsWithin(port, kOtherTill, 3000));
  test::runTask(hub.manager.stop());
}

// A large body that keeps coming is not a stalled one: past the time-out it is allowed a second
// for every 64 KiB it brought, so a push over a slow network is taken.
TEST(LocalHubSlowBodyTest, ABodyThatKeepsComingPastTheTimeOutIsTaken) {
  struct Host : OneHubHost {
    using OneHubHost::handler;
  } host;
  LocalHubServerOptions options;
  options.connectionTimeout = std::chrono::seconds(1);
  LocalHubServer server(0, host.handler(), options);
  Json device = Json::object();
  device["device"] = LocalHubDevice{"device-backup", "Backup", "pos", "host"}.toJson();
  device["pad"] = std::string(400 * 1024, 'x');
  const QByteArray body = encodeSellerPosSnapshot(SellerPosSnapshot{}, device);
  QTcpSocket socket;
  socket.connectToHost(QHostAddress::LocalHost, static_cast<quint16>(server.port()));
  ASSERT_TRUE(socket.waitForConnected(5000));
  socket.write("POST /snapshot?seller_id=42 HTTP/1.1\r\nHost: hub\r\nConnection: close\r\nContent-Length: " +
               QByteArray::number(body.size()) + "\r\n\r\n");
  // 16 KiB every tenth of a second: some 2.6 s in all, well past the time-out.
  QByteArray reply;
  for (qsizetype at = 0; at < body.size(); at += 16 * 1024) {
    ASSERT_EQ(socket.state(), QAbstractSocket::ConnectedState) << "ended after " << at << " bytes";
    socket.write(body.mid(at, 16 * 1024));
    socket.flush();
    QTest::qWait(100);
    reply += socket.readAll();
  }
  ASSERT_TRUE(kivo::test::waitFor([&] { return (reply += socket.readAll()).contains("\r\n\r\n"); }, 10000));
  EXPECT_TRUE(reply.startsWith("HTTP/1.1 200")) << reply.left(200).toStdString();
}

}  // namespace
}  // namespace kivo
