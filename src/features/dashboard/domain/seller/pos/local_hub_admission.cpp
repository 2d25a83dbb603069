/*
 * Decides which network peers may talk to the hub, and makes and compares the key they send. Keys
 * pass through normalizeLocalHubKey before they are formatted or compared, so dashes, blanks and
 * case do not matter. Admission tests the address first, then lets loopback through, and compares
 * keys last.
 */
#include "features/dashboard/domain/seller/pos/local_hub_admission.h"

#include <QRandomGenerator>

namespace kivo {

namespace {

constexpr char kLocalHubKeyAlphabet[] = "ABCDEFGHJKMNPQRSTUVWXYZ23456789";
constexpr int kLocalHubKeyLength = 10;

bool inHubIpv4Block(quint32 address, quint32 block, int prefix) {
  const quint32 mask = prefix == 0 ? 0 : ~quint32(0) << (32 - prefix);
  return (address & mask) == (block & mask);
}

bool isHubLoopbackPeer(const QHostAddress& peer) {
  bool isV4 = false;
  const quint32 v4 = peer.toIPv4Address(&isV4);  // also the IPv4 inside a mapped IPv6 address
  if (isV4) return inHubIpv4Block(v4, 0x7F000000u, 8);
  return peer == QHostAddress(QHostAddress::LocalHostIPv6);
}

}  // namespace

QString generateLocalHubKey() {
  // sizeof counts the closing null character, so 32 - 1 leaves 31 signs; bounded() then yields 0
  // to 30.
  const int alphabetSize = static_cast<int>(sizeof kLocalHubKeyAlphabet) - 1;
  QString key;
  for (int i = 0; i < kLocalHubKeyLength; ++i) {
    key += QLatin1Char(kLocalHubKeyAlphabet[QRandomGenerator::system()->bounded(alphabetSize)]);
  }
  return formatLocalHubKey(key);
}

QString normalizeLocalHubKey(const QString& key) {
  QString compact;
  for (const QChar c : key) {
    if (c == QLatin1Char('-') || c.isSpace()) continue;
    compact += c.toUpper();
  }
  return compact;
}

QString formatLocalHubKey(const QString& key) {
  const QString compact = normalizeLocalHubKey(key);
  // A key of another length comes back ungrouped, not cut or padded.
  if (compact.size() != kLocalHubKeyLength) return compact;
  return compact.left(5) + QLatin1Char('-') + compact.mid(5);
}

bool localHubKeysMatch(const QString& sent, const QString& expected) {
  const QByteArray a = normalizeLocalHubKey(sent).toUtf8();
  const QByteArray b = normalizeLocalHubKey(expected).toUtf8();
  // Without this, a hub with no key set would accept a peer that sends none.
  if (b.isEmpty()) return false;
  // Every byte of the longer key is visited whatever the contents.
  const qsizetype length = std::max(a.size(), b.size());
  // Starting from the lengths makes unequal sizes differ even where the padding below matches: 10
  // and 8 give 2.
  unsigned difference = static_cast<unsigned>(a.size() ^ b.size());
  for (qsizetype i = 0; i < length; ++i) {
    const unsigned char x = i < a.size() ? static_cast<unsigned char>(a[i]) : 0;
    const unsigned char y = i < b.size() ? static_cast<unsigned char>(b[i]) : 0;
    difference |= static_cast<unsigned>(x ^ y);
  }
  return difference == 0;
}

bool isLocalHubPeerInRange(const QHostAddress& peer) {
  // Tested first because ::1 has no IPv4 form and would be refused below, as other IPv6 peers are.
  if (isHubLoopbackPeer(peer)) return true;
  bool isV4 = false;
  const quint32 v4 = peer.toIPv4Address(&isV4);
  if (!isV4) return false;
  return inHubIpv4Block(v4, 0x0A000000u, 8)         // 10.0.0.0/8
         || inHubIpv4Block(v4, 0xAC100000u, 12)     // 172.16.0.0/12
         || inHubIpv4Block(v4, 0xC0A80000u, 16)     // 192.168.0.0/16
         || inHubIpv4Block(v4, 0xA9FE0000u, 16)     // 169.254.0.0/16
         || inHubIpv4Block(v4, 0x64400000u, 10);    // 100.64.0.0/10
}

bool admitsLocalHubPeer(const QHostAddress& peer, const QString& sentKey, const QString& hubKey) {
  if (!isLocalHubPeerInRange(peer)) return false;
  // Loopback peers, ::1 included, need no key.
  if (isHubLoopbackPeer(peer)) return true;
  return localHubKeysMatch(sentKey, hubKey);
}

}  // namespace kivo
