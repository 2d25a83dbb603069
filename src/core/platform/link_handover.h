#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>
#include <optional>

class QLocalServer;
class QLocalSocket;

namespace kivo {

class TimeSource;

// Links that open the program while a copy of it already runs for this user are handed to that
// copy over a local socket only this user can open, instead of starting a second copy. Every
// running copy serves one socket named after the user and its instance slot; one message per
// connection, one line of JSON, one answer.
namespace link_handover {

// The longest message a peer may send, newline included; anything longer is refused.
inline constexpr int kMaxMessageBytes = 8192;
// How long a launch waits for one running copy to answer before it counts it as gone.
inline constexpr std::chrono::milliseconds kDefaultAnswerTimeout{1500};
// A peer that says nothing for this long is dropped.
inline constexpr std::chrono::milliseconds kIdleTimeout{10'000};

// The per-user socket name of an instance slot; `scope` separates test runs ("" in the program).
QString serverName(int slot, const QString& scope = {});

// A link a launch or a peer may hand over: trimmed, parses strictly as an absolute address whose
// scheme has at least two letters (so "C:\file" is no link). The trimmed text, else none.
std::optional<QString> acceptableLink(const QString& text);

// The link of the entry arguments: the first that is an acceptable link.
std::optional<QString> launchLinkFromArguments(const QStringList& arguments);

// A browser sign-in's return: scheme "kivo", host "login".
bool isLoginReturnLink(const QString& link);

// Reads one request of a peer. A state question gives `askState`; a link gives `link`; anything
// else (not one JSON object, other or extra keys, a link that does not parse) gives neither.
struct Request {
  bool askState = false;
  std::optional<QString> link;
};
Request parseRequest(const QByteArray& line);

}  // namespace link_handover

// The socket of one running instance: answers who it is (its slot, whether it waits for a browser
// sign-in to come back) and takes links, which it hands on through linkReceived().
class LinkHandoverServer : public QObject {
  Q_OBJECT
public:
  LinkHandoverServer(int slot, QString scope = {}, TimeSource* timeSource = nullptr, QObject* parent = nullptr);
  ~LinkHandoverServer() override;

  // Starts serving. A socket file left behind by a copy that ended is replaced; a name another
  // live copy serves is left to it (false).
  bool listen();
  bool isListening() const;
  int slot() const { return m_slot; }
  QString serverName() const;

  // Asked at every state question; false when none is set.
  void setAwaitingBrowserSignIn(std::function<bool()> probe);

  // The server of this process, once the start has made one.
  static LinkHandoverServer* current();
  static void setCurrent(LinkHandoverServer* server);

signals:
  void linkReceived(const QString& link);

private:
  void onConnection();
  void onReadable(QLocalSocket* socket);
  void answer(QLocalSocket* socket, const QByteArray& reply);

  int m_slot;
  QString m_scope;
  TimeSource* m_timeSource;
  QLocalServer* m_server;
  std::function<bool()> m_awaiting;
};

// The launch's side: asks the running instances of this user and hands `link` to the right one:
// a "kivo://login" return to the one waiting for a browser sign-in (else the lowest slot), any
// other link to the one holding the lowest slot; when the chosen one does not take it, the next
// running one is tried. True when an instance took the link (the launch then ends); false when
// none runs or none took it (the launch starts as usual). Never throws.
struct LinkHandoverOptions {
  QString scope;
  int slotCount = 10;
  std::chrono::milliseconds answerTimeout = link_handover::kDefaultAnswerTimeout;
};
QCoro::Task<bool> handOverLinkToRunningInstance(QString link, LinkHandoverOptions options = LinkHandoverOptions());

}  // namespace kivo
