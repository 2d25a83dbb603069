// The link hand-over socket, fed arbitrary bytes as a peer on this user's machine could send them:
// a real LinkHandoverServer in this process takes one connection per input. Whatever arrives, the
// server answers at most one line of JSON of a known shape, hands on only acceptable links, and
// never hangs; the request and link readers are also run on the input directly.

#include "fuzz_support.h"

#include "core/platform/link_handover.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QLocalSocket>

#include <csignal>
#include <memory>

using namespace kivo;
using kivo::fuzz::require;

namespace {

struct Peer {
  std::unique_ptr<QCoreApplication> app;
  std::unique_ptr<LinkHandoverServer> server;
  QStringList received;
};

// Never destroyed: tearing the application down in the exit handlers, after Qt's own globals,
// would crash the process once the run is over.
Peer& peer() {
  static Peer* instance = new Peer;
  return *instance;
}

// Runs the event loop until `done` holds; false when it took longer than a peer ever may.
template <typename Done>
bool waitUntil(Done&& done) {
  const QDeadlineTimer deadline(5000);
  while (!done()) {
    if (deadline.hasExpired()) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  }
  return true;
}

void checkAnswer(const QByteArray& answer, const QByteArray& request) {
  require(answer.endsWith('\n') && answer.count('\n') == 1, "the answer is one line");
  const Json reply = Json::parse(answer.chopped(1).toStdString(), nullptr, false);
  require(reply.is_object(), "the answer is a JSON object");
  if (reply.contains("slot")) {
    require(reply.at("slot") == 1 && reply.at("awaitingBrowserSignIn").is_boolean(), "a state answer names the slot");
    require(link_handover::parseRequest(request).askState, "only a state question gets the state");
  } else {
    require(reply.at("accepted").is_boolean(), "a link answer says whether it was taken");
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  // A peer that hangs up while this side still writes must not end the process.
  std::signal(SIGPIPE, SIG_IGN);
  Peer& p = peer();
  p.app = std::make_unique<QCoreApplication>(*argc, *argv);
  p.server = std::make_unique<LinkHandoverServer>(1, QStringLiteral("fuzz%1").arg(QCoreApplication::applicationPid()));
  require(p.server->listen(), "the hand-over socket listens");
  QObject::connect(p.server.get(), &LinkHandoverServer::linkReceived,
                   [](const QString& link) { peer().received.append(link); });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  for (const QByteArray& line : bytes.split('\n')) {
    const link_handover::Request request = link_handover::parseRequest(line);
    require(!(request.askState && request.link), "a request is a question or a link, not both");
    if (request.link) require(link_handover::acceptableLink(*request.link) == request.link, "a taken link is acceptable");
  }
  const QString text = kivo::fuzz::textOf(data, size);
  link_handover::isLoginReturnLink(text);
  if (const auto link = link_handover::launchLinkFromArguments(text.split(QChar(0)))) {
    require(link_handover::acceptableLink(*link) == link, "a launch link is acceptable");
  }

  Peer& p = peer();
  p.received.clear();
  QLocalSocket socket;
  socket.connectToServer(p.server->serverName());
  require(waitUntil([&] { return socket.state() == QLocalSocket::ConnectedState; }), "the socket connects");
  socket.write(bytes);
  // A line, or enough bytes to be refused as too long, is answered; anything else waits for more.
  const qsizetype newline = bytes.indexOf('\n');
  const bool answered = newline >= 0 || bytes.size() >= link_handover::kMaxMessageBytes;
  QByteArray answer;
  if (answered) {
    require(waitUntil([&] {
              answer += socket.readAll();
              return socket.state() == QLocalSocket::UnconnectedState;
            }),
            "the server answers without hanging");
    answer += socket.readAll();
    checkAnswer(answer, bytes.left(newline));
  } else {
    require(waitUntil([&] { return socket.bytesToWrite() == 0; }), "the request is sent");
    socket.disconnectFromServer();
  }
  // The server's side of the connection is gone before the next input.
  QCoreApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  require(p.received.size() <= 1, "at most one link per connection");
  for (const QString& link : p.received) {
    require(link_handover::acceptableLink(link) == link, "a handed-on link is acceptable");
    require(answer.contains("\"accepted\":true"), "a handed-on link was answered as taken");
  }
  return 0;
}
