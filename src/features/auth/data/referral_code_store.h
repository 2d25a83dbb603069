#pragma once

#include <QString>
#include <QUrl>

namespace kivo {

// The referral code of an invitation link, kept in the preferences ("kivo.pending_referral_code")
// until a registration or sign-in sends it. Stateless: every call reads or writes the store.
// Writes fail with PreferencesError when the store cannot persist them.
class ReferralCodeStore {
public:
  static constexpr const char* preferenceKey = "kivo.pending_referral_code";

  // Trimmed, upper-cased, everything but A-Z and 0-9 removed.
  static QString normalize(const QString& code);

  // The code a link carries ("" when none): the query keys "ref", "referral", "referral_code",
  // "invite", "code" (the first present decides), then a path marker segment ("/invite/AB12"),
  // then a "kivo://ref/AB12" style link.
  static QString codeFromUri(const QUrl& uri);

  // True for links of the sign-in flows (sign-in, browser return, password reset, verification),
  // whose "code" query value is a one-time code, never a referral code.
  static bool isSignInFlowLink(const QUrl& uri);

  // Keeps a normalised code; an empty one removes the entry.
  void save(const QString& code) const;
  // Keeps the code an incoming link carries; a link without one, and every sign-in flow link,
  // leaves the stored code untouched.
  void saveFromUri(const QUrl& uri) const;
  // The stored code normalised; "" when none.
  QString read() const;
  void clear() const;
};

}  // namespace kivo
