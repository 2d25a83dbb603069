/*
 * Exercises a cookie jar that writes its cookies to a protected file in a folder and reads them
 * back when it is opened again. The fixture supplies a temporary home, a keyring and a protection
 * store; a test imitates an app restart by replacing the store and opening another jar on the same
 * folder. The tests cover what survives a restart, which requests get which cookies, deletion,
 * files that cannot be read, and separate folders per app instance. The last one sends cookies
 * over real HTTP through Qt's network manager.
 */
#include "core/network/persistent_cookie_jar.h"

#include "core/config/app_instance.h"
#include "core/platform/app_paths.h"
#include "core/platform/clear_text_scan.h"
#include "core/platform/fake_secret_keyring.h"
#include "core/platform/protected_store.h"
#include "support/fake_service.h"
#include "support/temp_home.h"

#include <QDir>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSaveFile>

#include <qcoro/qcoronetworkreply.h>

#include <gtest/gtest.h>

namespace kivo {
namespace {

// Without a leading dot the domain means that one host; a test that wants subdomains included
// passes one with a dot, such as ".kivo.test".
QNetworkCookie cookie(const QByteArray& name, const QByteArray& value, const QString& domain = "api.kivo.test",
                      const QString& path = "/") {
  QNetworkCookie c(name, value);
  c.setDomain(domain);
  c.setPath(path);
  return c;
}

// Keeps the jar's order, so comparing these lists checks the order of the cookies as well as their
// contents.
QStringList namesOf(const QList<QNetworkCookie>& cookies) {
  QStringList names;
  for (const auto& c : cookies) names << QString::fromLatin1(c.name() + "=" + c.value());
  return names;
}

// The home is declared before the store, so it exists first and is destroyed last. The keyring is
// shared by pointer because it has to outlive the individual stores: a restarted store can read
// the old files only with the same keys.
class PersistentCookieJarTest : public ::testing::Test {
protected:
  PersistentCookieJarTest() {
    restartStore();
    m_folder = QDir(m_home.path()).filePath("support/cookies");
  }

  // A new process: a new protection store over the same key file and keyring.
  void restartStore() {
    ProtectedStoreOptions options;
    options.keyring = m_keyring;
    m_store = std::make_unique<ProtectedStore>(options);
  }

  // The jar is tied to the store that is current at this moment, so after restartStore() a test
  // has to open another jar to read through the new store.
  std::unique_ptr<PersistentCookieJar> openJar() { return std::make_unique<PersistentCookieJar>(m_folder, *m_store); }

  test::TempHome m_home;
  std::shared_ptr<test::FakeSecretKeyring> m_keyring = test::unreachableKeyring();
  std::unique_ptr<ProtectedStore> m_store;
  QString m_folder;
};

TEST_F(PersistentCookieJarTest, CookiesSurviveARestartAndNoValueLiesInTheClear) {
  const QUrl url("https://api.kivo.test/api/auth/login");
  {
    // The inner scope destroys this jar before the folder is opened again, so the cookies found
    // later come from the file and not from memory.
    auto jar = openJar();
    QNetworkCookie session("kivo_session", "session-secret-value-42");  // no expiry: a session cookie
    session.setHttpOnly(true);
    QNetworkCookie xsrf("XSRF-TOKEN", "xsrf%3Dsecret-value-77");
    xsrf.setExpirationDate(QDateTime::currentDateTimeUtc().addSecs(7200));
    xsrf.setSecure(true);
    EXPECT_TRUE(jar->setCookiesFromUrl({session, xsrf}, url));
    EXPECT_TRUE(jar->lastSaveSucceeded());
  }
  EXPECT_TRUE(QFile::exists(QDir(m_folder).filePath(PersistentCookieJar::storeFileName())));
  // The search covers the whole home, not just the cookie folder, so a value copied in the clear
  // to another place under it would be found too.
  for (const QByteArray& secret : {QByteArray("session-secret-value-42"), QByteArray("xsrf%3Dsecret-value-77")}) {
    EXPECT_EQ(test::filesContaining(m_home.path(), secret), QStringList()) << secret.constData();
  }

  restartStore();
  auto jar = openJar();
  const auto sent = jar->cookiesForUrl(url);
  ASSERT_EQ(sent.size(), 2);
  EXPECT_EQ(namesOf(sent), QStringList({"kivo_session=session-secret-value-42", "XSRF-TOKEN=xsrf%3Dsecret-value-77"}));
  EXPECT_TRUE(sent.at(0).isSessionCookie());
  EXPECT_TRUE(sent.at(0).isHttpOnly());
  EXPECT_TRUE(sent.at(1).isSecure());
  // The test set no domain on this cookie; it was taken from the host of the url when the cookie
  // was stored, and was saved with it.
  EXPECT_EQ(sent.at(0).domain(), "api.kivo.test");
}

// Qt's stock jar takes a past expiry date as an order to delete the cookie. This jar must keep and
// send such a cookie, here one that expired three days ago, also after a restart.
TEST_F(PersistentCookieJarTest, ExpiryDatesAreIgnoredUntilTheServiceReplacesTheCookie) {
  const QUrl url("http://api.kivo.test/api/user");
  auto jar = openJar();
  QNetworkCookie stale("kivo_session", "old");
  stale.setExpirationDate(QDateTime::currentDateTimeUtc().addDays(-3));
  EXPECT_TRUE(jar->setCookiesFromUrl({stale}, url));
  EXPECT_EQ(namesOf(jar->cookiesForUrl(url)), QStringList({"kivo_session=old"}));

  restartStore();
  jar = openJar();
  EXPECT_EQ(namesOf(jar->cookiesForUrl(url)), QStringList({"kivo_session=old"})) << "kept across a restart";

  QNetworkCookie replacement("kivo_session", "new");
  replacement.setExpirationDate(QDateTime::currentDateTimeUtc().addDays(-1));
  jar->setCookiesFromUrl({replacement}, url);
  EXPECT_EQ(namesOf(jar->cookiesForUrl(url)), QStringList({"kivo_session=new"}));
  // Name, domain and path are the same, so the new cookie takes the place of the old one instead
  // of standing beside it, although its own date has passed as well.
  EXPECT_EQ(jar->cookies().size(), 1);
}

// Cookies with a longer path come first, and those with equal paths keep the order of insertion:
// for /api/orders the "api" cookie leads although it was inserted third.
TEST_F(PersistentCookieJarTest, RequestsGetTheCookiesOfTheirHostAndPath) {
  auto jar = openJar();
  QNetworkCookie secure = cookie("secure", "1");
  secure.setSecure(true);
  for (const auto& c : {cookie("host", "1"), cookie("domain", "1", ".kivo.test"), cookie("api", "1", "api.kivo.test", "/api"),
                        cookie("other", "1", "other.test"), secure}) {
    jar->insertCookie(c);
  }
  // The near misses matter most here. /apix does not fall under the path /api, evilkivo.test
  // merely ends in the same letters as .kivo.test, and the secure cookie is left out of plain http
  // requests.
  const struct {
    const char* url;
    QStringList expected;
  } cases[] = {
      {"http://api.kivo.test/api/orders", {"api=1", "host=1", "domain=1"}},
      {"https://api.kivo.test/", {"host=1", "domain=1", "secure=1"}},
      {"http://api.kivo.test/apix", {"host=1", "domain=1"}},
      {"http://kivo.test/", {"domain=1"}},
      {"http://www.kivo.test/api", {"domain=1"}},
      {"http://evilkivo.test/", {}},
      {"http://other.test/x", {"other=1"}},
  };
  for (const auto& c : cases) EXPECT_EQ(namesOf(jar->cookiesForUrl(QUrl(c.url))), c.expected) << c.url;
}

TEST_F(PersistentCookieJarTest, CookiesForAnotherSiteAreRefused) {
  auto jar = openJar();
  EXPECT_FALSE(jar->setCookiesFromUrl({cookie("x", "1", "evil.test")}, QUrl("http://api.kivo.test/")));
  EXPECT_TRUE(jar->cookies().isEmpty());
  // A refused cookie must not cause a save either, so no file appears.
  EXPECT_FALSE(QFile::exists(jar->storeFilePath()));
}

TEST_F(PersistentCookieJarTest, DeleteAllForgetsTheCookiesAndRemovesTheStoredFiles) {
  auto jar = openJar();
  jar->insertCookie(cookie("kivo_session", "v"));
  // insertCookie has to write at once. Without this check the test for the missing file below
  // would also pass for a jar that had saved nothing.
  ASSERT_TRUE(QFile::exists(jar->storeFilePath()));
  EXPECT_TRUE(jar->deleteAll());
  EXPECT_TRUE(jar->cookies().isEmpty());
  EXPECT_FALSE(QFile::exists(jar->storeFilePath()));
  EXPECT_FALSE(QDir(m_folder).exists());

  restartStore();
  EXPECT_TRUE(openJar()->cookies().isEmpty());
}

TEST_F(PersistentCookieJarTest, DeletingOneCookieIsSaved) {
  auto jar = openJar();
  jar->insertCookie(cookie("a", "1"));
  jar->insertCookie(cookie("b", "2"));
  // No save is requested after the deletion; the reopened jar shows that deleteCookie wrote the
  // change itself.
  EXPECT_TRUE(jar->deleteCookie(cookie("a", "1")));
  restartStore();
  EXPECT_EQ(namesOf(openJar()->cookies()), QStringList({"b=2"}));
}

TEST_F(PersistentCookieJarTest, UnreadableFileIsRemovedAndTheJarStartsEmpty) {
  // Written under another key (another user), damaged, or in an unknown form.
  ProtectedStoreOptions otherUser;
  // Another keyring means other keys, so the first content below is well formed but cannot be
  // opened with m_store.
  otherUser.keyring = std::make_shared<test::FakeSecretKeyring>();
  ProtectedStore foreignStore(otherUser);
  // The contents fail at successive stages: the wrong key, no protection at all, protected text
  // that is not JSON, and valid JSON with an unknown version.
  const QByteArray contents[] = {
      foreignStore.protect(R"({"version":1,"cookies":[]})"),
      QByteArray("name=value; plain text"),
      m_store->protect("not json"),
      m_store->protect(R"({"version":99,"cookies":[]})"),
  };
  for (const QByteArray& content : contents) {
    // QSaveFile does not create missing folders, so the folder is ensured again on each round,
    // after the previous jar has removed its file.
    QDir().mkpath(m_folder);
    QSaveFile file(QDir(m_folder).filePath(PersistentCookieJar::storeFileName()));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
    ASSERT_TRUE(file.commit());

    auto jar = openJar();
    EXPECT_TRUE(jar->cookies().isEmpty());
    EXPECT_FALSE(QFile::exists(jar->storeFilePath()));
  }
}

TEST_F(PersistentCookieJarTest, EachInstanceHasItsOwnFolder) {
  // The instance is global state and decides the default folder, so it is cleared before the first
  // path is read and again as soon as the second one is known.
  AppInstance::resetForTests();
  const QString first = PersistentCookieJar::defaultFolderPath();
  EXPECT_EQ(first, QDir(AppPaths::applicationSupportDir()).filePath("cookies"));

  const QString locks = QDir(m_home.tempDir()).filePath("locks");
  QDir().mkpath(locks);
  AppInstance::initWith("2", locks);
  const QString second = PersistentCookieJar::defaultFolderPath();
  AppInstance::resetForTests();
  EXPECT_EQ(second, QDir(AppPaths::applicationSupportDir()).filePath("cookies_2"));

  PersistentCookieJar one(first, *m_store);
  PersistentCookieJar two(second, *m_store);
  one.insertCookie(cookie("kivo_session", "first"));
  two.insertCookie(cookie("kivo_session", "second"));
  // Both jars share one store but not a folder; deleting all of the second must leave the first
  // one's cookie to be read after the restart.
  EXPECT_TRUE(two.deleteAll());
  EXPECT_FALSE(QDir(second).exists());

  restartStore();
  EXPECT_EQ(namesOf(PersistentCookieJar(first, *m_store).cookies()), QStringList({"kivo_session=first"}));
}

TEST_F(PersistentCookieJarTest, CookiesSetByTheServiceGoBackToIt) {
  test::FakeService service;
  ASSERT_TRUE(service.start());
  // Path=/ is what lets cookies set under /sanctum go out with /api/user. The 1970 date would make
  // an ordinary client drop the token.
  service.on("GET", "/sanctum/csrf-cookie",
             test::FakeResponse(204)
                 .withCookie("XSRF-TOKEN", "abc%3D", "Path=/; Expires=Thu, 01 Jan 1970 00:00:00 GMT")
                 .withCookie("kivo_session", "s1", "Path=/; HttpOnly"));
  service.on("GET", "/api/user", test::FakeResponse::json(200, Json::object()));

  QNetworkAccessManager network;
  auto* jar = new PersistentCookieJar(m_folder, *m_store);
  // The network manager takes ownership of the jar, hence the plain new without a matching delete.
  network.setCookieJar(jar);
  // Waits until the reply has finished, so that the cookies of the first answer are in the jar
  // before the second request is built.
  auto get = [&](const QString& path) {
    QNetworkReply* reply = network.get(QNetworkRequest(QUrl(service.baseUrl() + path)));
    QCoro::waitFor(qCoro(reply).waitForFinished());
    reply->deleteLater();
  };
  get("/sanctum/csrf-cookie");
  get("/api/user");
  ASSERT_EQ(service.requestsTo("GET", "/api/user").size(), 1);
  const auto sent = service.requestsTo("GET", "/api/user").first();
  EXPECT_EQ(sent.cookie("XSRF-TOKEN"), QByteArray("abc%3D"));
  EXPECT_EQ(sent.cookie("kivo_session"), QByteArray("s1"));

  restartStore();
  PersistentCookieJar reopened(m_folder, *m_store);
  EXPECT_EQ(reopened.cookiesForUrl(QUrl(service.baseUrl() + "/api/user")).size(), 2);
}

}  // namespace
}  // namespace kivo
