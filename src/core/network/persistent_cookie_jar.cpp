/*
 * Holds a network client's cookies in the base class's list and mirrors that list into one
 * protected file. The constructor loads the file; later, the calls that insert, update or delete a
 * cookie edit the list and then save, which turns the whole list into JSON, seals it and replaces
 * the file. The text of the last good write is remembered so that an unchanged list is not written
 * again. After a failed write the cookies stay usable in memory.
 */
#include "core/network/persistent_cookie_jar.h"

#include "core/config/app_instance.h"
#include "core/platform/app_paths.h"
#include "core/platform/protected_store.h"
#include "core/utils/json.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace kivo {

namespace {

constexpr int kFormatVersion = 1;

bool sameIdentity(const QNetworkCookie& a, const QNetworkCookie& b) {
  return a.name() == b.name() && a.domain() == b.domain() && a.path() == b.path();
}

// Cookie names and values are raw bytes, while JSON text must be valid UTF-8, so both travel as
// Base64.
std::string toBase64(const QByteArray& bytes) { return bytes.toBase64().toStdString(); }

std::optional<QByteArray> fromBase64(const Json& value) {
  if (!value.is_string()) return std::nullopt;
  // Without the abort option the decoder would skip illegal characters and return altered bytes;
  // with it, damaged text gives nullopt.
  const auto decoded = QByteArray::fromBase64Encoding(QByteArray::fromStdString(value.get<std::string>()),
                                                      QByteArray::AbortOnBase64DecodingErrors);
  if (!decoded) return std::nullopt;
  return decoded.decoded;
}

QString textOf(const Json& object, const char* key) {
  const auto it = object.find(key);
  if (it == object.end() || !it->is_string()) return {};
  return QString::fromStdString(it->get<std::string>());
}

bool flagOf(const Json& object, const char* key) {
  const auto it = object.find(key);
  return it != object.end() && it->is_boolean() && it->get<bool>();
}

Json cookieToJson(const QNetworkCookie& cookie) {
  Json entry = Json::object();
  entry["name"] = toBase64(cookie.name());
  entry["value"] = toBase64(cookie.value());
  entry["domain"] = cookie.domain().toStdString();
  entry["path"] = cookie.path().toStdString();
  // A session cookie gets no "expires" key, and cookieFromJson then leaves the date unset, which
  // makes it a session cookie again.
  if (!cookie.isSessionCookie()) entry["expires"] = cookie.expirationDate().toMSecsSinceEpoch();
  entry["secure"] = cookie.isSecure();
  entry["httpOnly"] = cookie.isHttpOnly();
  entry["sameSite"] = static_cast<int>(cookie.sameSitePolicy());
  return entry;
}

std::optional<QNetworkCookie> cookieFromJson(const Json& entry) {
  if (!entry.is_object()) return std::nullopt;
  const auto name = fromBase64(entry.value("name", Json()));
  const auto value = fromBase64(entry.value("value", Json()));
  // An empty value is allowed, an empty name is not; load skips such an entry and keeps the
  // others.
  if (!name || !value || name->isEmpty()) return std::nullopt;
  QNetworkCookie cookie(*name, *value);
  cookie.setDomain(textOf(entry, "domain"));
  cookie.setPath(textOf(entry, "path"));
  const auto expires = entry.find("expires");
  if (expires != entry.end() && expires->is_number_integer()) {
    cookie.setExpirationDate(QDateTime::fromMSecsSinceEpoch(expires->get<qint64>(), Qt::UTC));
  }
  cookie.setSecure(flagOf(entry, "secure"));
  cookie.setHttpOnly(flagOf(entry, "httpOnly"));
  const auto sameSite = entry.find("sameSite");
  if (sameSite != entry.end() && sameSite->is_number_integer()) {
    const int policy = sameSite->get<int>();
    if (policy >= static_cast<int>(QNetworkCookie::SameSite::Default) &&
        policy <= static_cast<int>(QNetworkCookie::SameSite::Strict)) {
      cookie.setSameSitePolicy(static_cast<QNetworkCookie::SameSite>(policy));
    }
  }
  return cookie;
}

// The same matching as QNetworkCookieJar, without its expiry check.
bool domainMatches(const QString& host, const QString& cookieDomain) {
  // Without a leading dot only the exact host matches. ".b.c" accepts "a.b.c" and "b.c", but not
  // "xb.c", because the dot is part of the compared ending.
  if (!cookieDomain.startsWith(QLatin1Char('.'))) return host == cookieDomain;
  return host.endsWith(cookieDomain) || host == QStringView(cookieDomain).mid(1);
}

bool pathMatches(const QString& requestPath, const QString& cookiePath) {
  // A bare prefix is not enough; it must end at a segment border. Cookie path "/app" matches
  // "/app" and "/app/x" but not "/apple", where the character after the prefix is "l".
  if ((requestPath.isEmpty() && cookiePath == QLatin1String("/")) || requestPath.startsWith(cookiePath)) {
    if (requestPath.size() == cookiePath.size()) return true;
    if (cookiePath.endsWith(QLatin1Char('/'))) return true;
    if (requestPath.size() > cookiePath.size() && requestPath.at(cookiePath.size()) == QLatin1Char('/')) return true;
  }
  return false;
}

}  // namespace

PersistentCookieJar::PersistentCookieJar(const QString& folderPath, QObject* parent)
    : PersistentCookieJar(folderPath, ProtectedStore::instance(), parent) {}

// The store is kept as a pointer, so it must outlive the jar.
PersistentCookieJar::PersistentCookieJar(const QString& folderPath, ProtectedStore& store, QObject* parent)
    : QNetworkCookieJar(parent), m_folderPath(folderPath), m_store(&store) {
  load();
}

PersistentCookieJar::~PersistentCookieJar() = default;

QString PersistentCookieJar::defaultFolderPath() {
  return QDir(AppPaths::applicationSupportDir()).filePath(QStringLiteral("cookies") + AppInstance::suffix());
}

QString PersistentCookieJar::storeFileName() { return QStringLiteral("cookies.protected"); }

QString PersistentCookieJar::folderPath() const { return m_folderPath; }

QString PersistentCookieJar::storeFilePath() const { return QDir(m_folderPath).filePath(storeFileName()); }

QList<QNetworkCookie> PersistentCookieJar::cookies() const { return allCookies(); }

bool PersistentCookieJar::lastSaveSucceeded() const { return m_lastSaveSucceeded; }

QList<QNetworkCookie> PersistentCookieJar::cookiesForUrl(const QUrl& url) const {
  const bool encrypted = url.scheme() == QLatin1String("https") || url.scheme() == QLatin1String("wss");
  const QString host = url.host();
  const QString path = url.path();
  QList<QNetworkCookie> result;
  for (const QNetworkCookie& cookie : allCookies()) {
    if (!domainMatches(host, cookie.domain()) || !pathMatches(path, cookie.path())) continue;
    if (cookie.isSecure() && !encrypted) continue;
    // Longer paths first, as RFC 6265 orders the cookie header.
    auto at = result.begin();
    while (at != result.end() && at->path().size() >= cookie.path().size()) ++at;
    // Equal path lengths keep the order received, since the search steps past them: paths "/",
    // "/a", "/b" come out as "/a", "/b", "/".
    result.insert(at, cookie);
  }
  return result;
}

bool PersistentCookieJar::setCookiesFromUrl(const QList<QNetworkCookie>& cookieList, const QUrl& url) {
  bool added = false;
  for (QNetworkCookie cookie : cookieList) {
    // Fills in a missing domain or path from the address, so it must come before the check and
    // before putCookie compares identities.
    cookie.normalize(url);
    if (!validateCookie(cookie, url)) continue;
    putCookie(cookie);
    added = true;
  }
  if (added) save();
  return added;
}

// Takes the cookie without a check against an address. The result is true even when the write
// fails, which lastSaveSucceeded tells.
bool PersistentCookieJar::insertCookie(const QNetworkCookie& cookie) {
  putCookie(cookie);
  save();
  return true;
}

bool PersistentCookieJar::updateCookie(const QNetworkCookie& cookie) {
  // The base version is called because the override below would write the file once without the
  // cookie. False means that no such cookie was held, and nothing changes.
  if (!QNetworkCookieJar::deleteCookie(cookie)) return false;
  putCookie(cookie);
  save();
  return true;
}

bool PersistentCookieJar::deleteCookie(const QNetworkCookie& cookie) {
  if (!QNetworkCookieJar::deleteCookie(cookie)) return false;
  save();
  return true;
}

// Works on a copy of the list and stores it back without saving, so the caller must call save. A
// replaced cookie moves to the end of the list.
void PersistentCookieJar::putCookie(const QNetworkCookie& cookie) {
  QList<QNetworkCookie> all = allCookies();
  all.removeIf([&](const QNetworkCookie& held) { return sameIdentity(held, cookie); });
  all.append(cookie);
  setAllCookies(all);
}

bool PersistentCookieJar::deleteAll() {
  setAllCookies({});
  m_lastSaved.clear();
  bool removed = true;
  QFile file(storeFilePath());
  if (file.exists() && !file.remove()) removed = false;
  // The folder is ours alone; it goes once nothing is left in it.
  QDir folder(m_folderPath);
  if (folder.exists() && folder.isEmpty()) QDir().rmdir(m_folderPath);
  return removed;
}

void PersistentCookieJar::load() {
  QFile file(storeFilePath());
  if (!file.exists()) return;
  if (!file.open(QIODevice::ReadOnly)) {
    qWarning("kivo: the cookie file cannot be read; starting without cookies");
    return;
  }
  const QByteArray sealed = file.readAll();
  file.close();

  std::optional<QByteArray> plain;
  try {
    // Two failures differ here: an exception means no key is available and the file stays, while
    // an empty result means it cannot be opened and leads to its removal below.
    plain = m_store->unprotect(sealed);
  } catch (const ProtectedStoreError&) {
    // No key now: keep the file, it may open on a later run.
    qWarning("kivo: no protection key; the stored cookies are not loaded");
    return;
  }
  QList<QNetworkCookie> loaded;
  bool readable = plain.has_value();
  if (readable) {
    const Json document = json::parseBoundedOrDiscarded(plain->constBegin(), plain->constEnd());
    readable = document.is_object() && document.value("version", 0) == kFormatVersion &&
               document.contains("cookies") && document["cookies"].is_array();
    if (readable) {
      for (const Json& entry : document["cookies"]) {
        if (auto cookie = cookieFromJson(entry)) loaded.append(*cookie);
      }
      m_lastSaved = *plain;
    }
  }
  if (!readable) {
    // Stored by another user or key, or damaged: it can never be read, so it goes.
    qWarning("kivo: the cookie file cannot be unprotected and is removed");
    QFile::remove(storeFilePath());
    return;
  }
  setAllCookies(loaded);
}

void PersistentCookieJar::save() {
  Json list = Json::array();
  for (const QNetworkCookie& cookie : allCookies()) list.push_back(cookieToJson(cookie));
  Json document = Json::object();
  document["version"] = kFormatVersion;
  document["cookies"] = std::move(list);
  const QByteArray plain = QByteArray::fromStdString(document.dump());
  // Repeating the newest cookie unchanged gives the same text and skips the write; repeating an
  // earlier one moves it to the end and writes. A file deleted meanwhile is written anew.
  if (plain == m_lastSaved && QFile::exists(storeFilePath())) {
    m_lastSaveSucceeded = true;
    return;
  }

  QByteArray sealed;
  try {
    sealed = m_store->protect(plain);
  } catch (const ProtectedStoreError&) {
    qWarning("kivo: no protection key; cookies are kept in memory only");
    m_lastSaveSucceeded = false;
    return;
  }
  QDir().mkpath(m_folderPath);
  QSaveFile file(storeFilePath());
  // QSaveFile replaces the old file only on commit, so a failure at one of these steps leaves the
  // earlier file whole. Owner-only permissions are set before the first byte is written.
  m_lastSaveSucceeded = file.open(QIODevice::WriteOnly) &&
                        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) &&
                        file.write(sealed) == sealed.size() && file.commit();
  // Set only after a commit, so a failed write is tried again at the next change.
  if (m_lastSaveSucceeded) m_lastSaved = plain;
  else qWarning("kivo: the cookie file could not be written");
}

}  // namespace kivo
