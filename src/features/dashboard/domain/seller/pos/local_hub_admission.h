#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QString>

namespace kivo {

// The name of the request header that carries the hub key.
inline constexpr const char* kLocalHubKeyHeader = "X-Pos-Hub-Key";

// A new hub key: ten characters from the system's random generator, drawn from letters and
// digits that cannot be taken for one another (no 0/O, 1/I/L), 31 signs: about 50 bits.
QString generateLocalHubKey();
// The key as it is shown and typed: upper case, "XXXXX-XXXXX" when it has ten characters.
QString formatLocalHubKey(const QString& key);
// The key without "-" and blanks, in upper case: the form keys are compared in.
QString normalizeLocalHubKey(const QString& key);
// True when both keys are the same in their compared form. The time taken does not depend on
// where they differ. An empty key never matches.
bool localHubKeysMatch(const QString& sent, const QString& expected);

// A peer of the shop's network: loopback, RFC 1918, link-local or the shared address space.
bool isLocalHubPeerInRange(const QHostAddress& peer);
// Whether a request may be read at all: the peer must be in range, and any peer outside
// 127.0.0.0/8 must send the hub key.
bool admitsLocalHubPeer(const QHostAddress& peer, const QString& sentKey, const QString& hubKey);

}  // namespace kivo
