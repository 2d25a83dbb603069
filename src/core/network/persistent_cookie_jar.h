#pragma once

#include <QByteArray>
#include <QList>
#include <QNetworkCookie>
#include <QNetworkCookieJar>
#include <QString>
#include <QUrl>

namespace kivo {

class ProtectedStore;

// The API client's cookie jar. It keeps every cookie, session cookies included, across restarts
// and ignores expiry dates, so a cookie lasts until the service replaces it or the session is
// cleared. The cookies live in one protected file inside a per-instance folder: loaded on
// construction, written atomically after every change.
class PersistentCookieJar : public QNetworkCookieJar {
  Q_OBJECT

public:
  // Uses the process-wide ProtectedStore.
  explicit PersistentCookieJar(const QString& folderPath, QObject* parent = nullptr);
  PersistentCookieJar(const QString& folderPath, ProtectedStore& store, QObject* parent = nullptr);
  ~PersistentCookieJar() override;

  // Application-support folder + "/cookies" + the instance suffix.
  static QString defaultFolderPath();
  // Name of the protected file inside the folder.
  static QString storeFileName();

  QString folderPath() const;
  QString storeFilePath() const;

  // Forgets every cookie and removes the stored file (and the folder once it is empty).
  // Returns false when a file could not be removed; the cookies are forgotten in any case.
  bool deleteAll();

  // Every cookie held, in the order received.
  QList<QNetworkCookie> cookies() const;

  // False when the last write of the file failed (the cookies are still held in memory).
  bool lastSaveSucceeded() const;

  // Cookies that match the address's host and path, expired ones included.
  QList<QNetworkCookie> cookiesForUrl(const QUrl& url) const override;
  bool setCookiesFromUrl(const QList<QNetworkCookie>& cookieList, const QUrl& url) override;
  bool insertCookie(const QNetworkCookie& cookie) override;
  bool updateCookie(const QNetworkCookie& cookie) override;
  bool deleteCookie(const QNetworkCookie& cookie) override;

private:
  void load();
  void save();
  // Replaces a cookie of the same name, domain and path; expiry is not looked at.
  void putCookie(const QNetworkCookie& cookie);

  QString m_folderPath;
  ProtectedStore* m_store;
  QByteArray m_lastSaved;
  bool m_lastSaveSucceeded = true;
};

}  // namespace kivo
