/*
 * Finds a referral code in a link, reduces it to plain letters and digits, and keeps it under one
 * preferences key. Saving from a link first turns away sign-in flow links, then extracts, then
 * stores. Extraction alone does not make that check, so a direct caller must do it first or may
 * take a one-time code for a referral code.
 */
#include "features/auth/data/referral_code_store.h"

#include "core/settings/preferences.h"
#include "core/settings/preferences_error.h"

#include <QUrlQuery>

#include <array>

namespace kivo {

namespace {

const QString kKey = QString::fromLatin1(ReferralCodeStore::preferenceKey);

bool isMarker(const QString& text) {
  const QString t = text.toLower();
  return t == QLatin1String("ref") || t == QLatin1String("invite") || t == QLatin1String("referral");
}

QStringList pathSegments(const QUrl& uri) {
  return uri.path(QUrl::FullyDecoded).split(QLatin1Char('/'), Qt::SkipEmptyParts);
}

bool isSignInFlowName(const QString& text) {
  static const std::array<QLatin1String, 7> names{
      QLatin1String("login"),          QLatin1String("login-phone"),    QLatin1String("auth"),
      QLatin1String("oauth"),          QLatin1String("forgot-password"), QLatin1String("reset-password"),
      QLatin1String("verify-email")};
  const QString t = text.trimmed().toLower();
  for (const auto& name : names)
    if (t == name) return true;
  return false;
}

}  // namespace

QString ReferralCodeStore::normalize(const QString& code) {
  const QString upper = code.trimmed().toUpper();
  QString out;
  out.reserve(upper.size());
  for (const QChar c : upper) {
    const char16_t u = c.unicode();
    if ((u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9')) out += c;
  }
  return out;
}

QString ReferralCodeStore::codeFromUri(const QUrl& uri) {
  const QUrlQuery query(uri);
  // With "?ref=&code=X1" the empty "ref" ends the search, "code" is not looked at, and the path is
  // tried next.
  for (const char* key : {"ref", "referral", "referral_code", "invite", "code"}) {
    const QString name = QString::fromLatin1(key);
    if (!query.hasQueryItem(name)) continue;
    const QString value = query.queryItemValue(name, QUrl::FullyDecoded).trimmed();
    if (!value.isEmpty()) return normalize(value);
    break;  // the first key present decides among the query keys, even when empty
  }

  const QStringList segments = pathSegments(uri);
  // Stops one short of the end because a marker needs a following segment: "/invite/ab-12" gives
  // "AB12", while "/invite" gives nothing here.
  for (qsizetype i = 0; i + 1 < segments.size(); ++i) {
    if (isMarker(segments[i])) return normalize(segments[i + 1]);
  }

  if (uri.scheme().compare(QLatin1String("kivo"), Qt::CaseInsensitive) == 0 && isMarker(uri.host())) {
    return segments.isEmpty() ? QString() : normalize(segments.front());
  }
  return {};
}

// Names must match a whole host or path segment, so "/login-help" does not count, while the mere
// presence of "state" does, even when empty.
bool ReferralCodeStore::isSignInFlowLink(const QUrl& uri) {
  const QUrlQuery query(uri);
  if (query.hasQueryItem(QStringLiteral("oauth")) || query.hasQueryItem(QStringLiteral("state"))) return true;
  if (isSignInFlowName(uri.host())) return true;
  for (const QString& segment : pathSegments(uri))
    if (isSignInFlowName(segment)) return true;
  return false;
}

void ReferralCodeStore::save(const QString& code) const {
  const QString normalized = normalize(code);
  Preferences& preferences = Preferences::instance();
  const bool ok = normalized.isEmpty() ? preferences.remove(kKey) : preferences.setString(kKey, normalized);
  if (!ok) throw PreferencesError(QStringLiteral("Could not store the referral code"));
}

void ReferralCodeStore::saveFromUri(const QUrl& uri) const {
  if (isSignInFlowLink(uri)) return;
  const QString code = codeFromUri(uri);
  // Without this test an ordinary link would erase the stored code, since saving an empty one
  // removes the entry.
  if (!code.isEmpty()) save(code);
}

QString ReferralCodeStore::read() const {
  Preferences& preferences = Preferences::instance();
  // Checked first so that a store that failed to load is not mistaken for one without a code.
  if (preferences.loadFailed()) throw PreferencesError(QStringLiteral("Could not read the referral code"));
  return normalize(preferences.getString(kKey).value_or(QString()));
}

void ReferralCodeStore::clear() const {
  if (!Preferences::instance().remove(kKey)) throw PreferencesError(QStringLiteral("Could not remove the referral code"));
}

}  // namespace kivo
