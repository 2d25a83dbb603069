/*
 * Checks the sealing of small secrets and, above all, where the key for it lives: in a system
 * keyring or in a key file under the application support folder. Many tests seal with one store
 * and open with a new one over the same keyring and home folder, which plays the part of a program
 * restart. The fake keyring can be unreachable, refuse writes or hold back its answers, and a
 * manual clock drives the timeout. Stores find their key on first use, so most tests never call
 * prepare() themselves.
 */
#include "core/platform/protected_store.h"

#include "core/platform/app_paths.h"
#include "core/platform/clear_text_scan.h"
#include "core/platform/fake_secret_keyring.h"
#include "support/manual_time_source.h"
#include "support/temp_home.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace kivo {
namespace {

using test::FakeSecretKeyring;

class ProtectedStoreTest : public ::testing::Test {
protected:
  // The keyring is shared so that a test can keep its own pointer, look at the entry and the write
  // count, and pass the same keyring to the next store.
  std::unique_ptr<ProtectedStore> makeStore(std::shared_ptr<SecretKeyring> keyring,
                                            std::chrono::milliseconds timeout = std::chrono::milliseconds(3000)) {
    ProtectedStoreOptions options;
    options.keyring = std::move(keyring);
    options.keyringTimeout = timeout;
    // The store only gets a pointer to the clock, so it must not outlive the fixture.
    options.timeSource = &m_clock;
    return std::make_unique<ProtectedStore>(options);
  }

  QString keyFilePath() const { return QDir(AppPaths::applicationSupportDir()).filePath("protected_store.key"); }

  // A missing key file also gives an empty result, so a test that compares two contents should
  // first make sure that the file exists or is not empty.
  QByteArray keyFileContent() const {
    QFile file(keyFilePath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }

  test::TempHome m_home;
  test::ManualTimeSource m_clock;
};

TEST_F(ProtectedStoreTest, ProtectedBytesOpenAgainAndHideThePlainText) {
  auto store = makeStore(test::unreachableKeyring());
  const QByteArray secret = "bearer-secret-0123456789";
  const QByteArray sealed = store->protect(secret);
  EXPECT_FALSE(sealed.contains(secret));
  EXPECT_NE(store->protect(secret), sealed) << "each sealing uses a fresh nonce";
  EXPECT_EQ(store->unprotect(sealed), secret);
  // Sealed empty bytes open as an empty value, which is not the same as the std::nullopt returned
  // for data that does not open.
  EXPECT_EQ(store->unprotect(store->protect(QByteArray())), QByteArray());
}

TEST_F(ProtectedStoreTest, DamagedOrForeignDataDoesNotOpen) {
  auto store = makeStore(test::unreachableKeyring());
  // This has to come before the second home is set up: sealing makes the store settle on its key
  // while the first home is still in place.
  const QByteArray sealed = store->protect("token-value");

  // Another user's (or another key's) data: sealed under a key this store never had.
  test::TempHome otherUser;
  // The new store looks in the second home, finds no key there and makes its own, so the same
  // plain text is sealed under a different key.
  const QByteArray foreign = makeStore(test::unreachableKeyring())->protect("token-value");

  QByteArray flippedBody = sealed;
  // A single changed bit in the middle must be enough to stop the data from opening.
  flippedBody[flippedBody.size() / 2] = static_cast<char>(flippedBody.at(flippedBody.size() / 2) ^ 0x01);
  QByteArray flippedTag = sealed;
  flippedTag[flippedTag.size() - 1] = static_cast<char>(flippedTag.back() ^ 0x80);

  const struct {
    const char* what;
    QByteArray data;
  } cases[] = {
      {"empty", QByteArray()},
      {"plain text", QByteArray("token-value")},
      {"truncated", sealed.left(sealed.size() - 1)},
      {"header only", sealed.left(24)},
      {"body changed", flippedBody},
      {"tag changed", flippedTag},
      {"other key", foreign},
  };
  // Bad data is an ordinary result, std::nullopt, and not an exception; exceptions are kept for
  // the case where no key can be had.
  for (const auto& c : cases) EXPECT_EQ(store->unprotect(c.data), std::nullopt) << c.what;
}

TEST_F(ProtectedStoreTest, TextFormCarriesThePrefixAndRejectsOtherText) {
  auto store = makeStore(test::unreachableKeyring());
  const QString text = store->protectToText("abc");
  EXPECT_TRUE(text.startsWith("kivo-protected:v1:"));
  EXPECT_TRUE(ProtectedStore::isProtectedText(text));
  EXPECT_EQ(store->unprotectText(text), QByteArray("abc"));

  // The samples fail at different stages: no prefix, nothing after the prefix, text that is not
  // base64, and valid base64 whose decoded bytes are no sealed data.
  for (const QString& other : {QString("abc"), QString("kivo-protected:v1:"), QString("kivo-protected:v1:@@not base64@@"),
                               QString("kivo-protected:v1:") + QString::fromLatin1(QByteArray("junk").toBase64())}) {
    EXPECT_EQ(store->unprotectText(other), std::nullopt) << other.toStdString();
  }
}

TEST_F(ProtectedStoreTest, EmptyKeyringReceivesTheNewKeyAndAFreshStoreReadsWithIt) {
  auto keyring = std::make_shared<FakeSecretKeyring>();
  // The store is a temporary and is gone after this line; only the keyring and the sealed bytes
  // carry over to the next one.
  const QByteArray sealed = makeStore(keyring)->protect("kept");
  EXPECT_EQ(keyring->writes, 1);
  ASSERT_TRUE(keyring->entry.has_value());
  EXPECT_FALSE(QFile::exists(keyFilePath())) << "the key went to the keyring, not to a file";

  auto restarted = makeStore(keyring);
  EXPECT_EQ(restarted->unprotect(sealed), QByteArray("kept"));
  EXPECT_EQ(keyring->writes, 1) << "an existing key is never replaced";
}

TEST_F(ProtectedStoreTest, WithoutKeyringTheKeyFileIsCreatedForTheOwnerAloneAndReused) {
  const QByteArray sealed = makeStore(test::unreachableKeyring())->protect("kept");
  ASSERT_TRUE(QFile::exists(keyFilePath()));
  // Qt reports the rights of the current user in separate User bits, which repeat the owner's
  // here, so they are masked out. What is left must be exactly owner read and write; any group,
  // other or execute bit fails the comparison.
  EXPECT_EQ(QFile(keyFilePath()).permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
            QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  const QByteArray key = keyFileContent();

  EXPECT_EQ(makeStore(test::unreachableKeyring())->unprotect(sealed), QByteArray("kept"));
  EXPECT_EQ(keyFileContent(), key);
}

TEST_F(ProtectedStoreTest, KeyringThatRefusesTheNewKeyLeavesItInTheKeyFile) {
  auto keyring = std::make_shared<FakeSecretKeyring>();
  keyring->acceptsWrites = false;
  const QByteArray sealed = makeStore(keyring)->protect("kept");
  // The refused attempt is counted too, which shows that the keyring was tried before the file.
  EXPECT_EQ(keyring->writes, 1);
  EXPECT_TRUE(QFile::exists(keyFilePath()));
  // The keyring still holds no entry, so this store can only have found the key in the file.
  EXPECT_EQ(makeStore(keyring)->unprotect(sealed), QByteArray("kept"));
}

TEST_F(ProtectedStoreTest, ExistingKeyFileIsUsedWhenTheKeyringIsEmpty) {
  const QByteArray sealed = makeStore(test::unreachableKeyring())->protect("kept");
  auto keyring = std::make_shared<FakeSecretKeyring>();  // answers now, but holds nothing
  auto store = makeStore(keyring);
  EXPECT_EQ(store->unprotect(sealed), QByteArray("kept"));
  EXPECT_EQ(keyring->writes, 0) << "no second key is made while the file holds one";
}

TEST_F(ProtectedStoreTest, DifferentKeysInKeyringAndFileAreBothKeptAndBothOpen) {
  auto keyring = std::make_shared<FakeSecretKeyring>();
  const QByteArray underKeyring = makeStore(keyring)->protect("from the keyring run");
  const QByteArray keyringEntry = *keyring->entry;

  // A run where the keyring did not answer made a key file of its own.
  keyring->reachable = false;
  // With the keyring out of reach and no key file yet, this store cannot know of the first key and
  // makes a second one.
  const QByteArray underFile = makeStore(keyring)->protect("from the file run");
  const QByteArray fileKey = keyFileContent();
  ASSERT_FALSE(fileKey.isEmpty());

  keyring->reachable = true;
  auto store = makeStore(keyring);
  // Data sealed under either key must open, so the store has to try both and not just the one it
  // seals with.
  EXPECT_EQ(store->unprotect(underKeyring), QByteArray("from the keyring run"));
  EXPECT_EQ(store->unprotect(underFile), QByteArray("from the file run"));
  const QByteArray fresh = store->protect("new");

  EXPECT_EQ(*keyring->entry, keyringEntry);
  EXPECT_EQ(keyFileContent(), fileKey);
  // New data goes under the file's key: the one every later run can read, keyring or not.
  keyring->reachable = false;
  EXPECT_EQ(makeStore(keyring)->unprotect(fresh), QByteArray("new"));
}

TEST_F(ProtectedStoreTest, UnreadableKeyringEntryIsNotOverwritten) {
  auto keyring = std::make_shared<FakeSecretKeyring>();
  // An entry that exists but is no usable key is not the same as an empty keyring: it is left
  // alone, and the new key goes to the file.
  keyring->entry = QByteArray("not a key");
  const QByteArray sealed = makeStore(keyring)->protect("kept");
  EXPECT_EQ(keyring->writes, 0);
  EXPECT_EQ(*keyring->entry, QByteArray("not a key"));
  EXPECT_EQ(makeStore(keyring)->unprotect(sealed), QByteArray("kept"));
}

TEST_F(ProtectedStoreTest, KeyringThatNeverAnswersFallsBackToTheKeyFileAfterTheTimeOut) {
  auto keyring = std::make_shared<FakeSecretKeyring>();
  keyring->holdAnswers = true;
  auto store = makeStore(keyring, std::chrono::milliseconds(3000));

  bool finished = false;
  // Connecting to the task lets the test go on while the preparation is still waiting, so the
  // clock can be moved by hand.
  QCoro::connect(store->prepare(), QCoreApplication::instance(), [&] { finished = true; });
  // One millisecond short of the 3000 allowed, so the store must still be waiting.
  m_clock.advance(std::chrono::milliseconds(2999));
  QCoreApplication::processEvents();
  EXPECT_FALSE(finished);
  EXPECT_FALSE(store->isPrepared());

  // 2999 + 1 = 3000 reaches the timeout; the waiting task then continues from the event loop.
  m_clock.advance(std::chrono::milliseconds(1));
  QCoreApplication::processEvents();
  EXPECT_TRUE(finished);
  EXPECT_TRUE(store->isPrepared());
  EXPECT_TRUE(QFile::exists(keyFilePath()));
  EXPECT_EQ(store->unprotect(store->protect("x")), QByteArray("x"));

  // The late answer changes nothing.
  keyring->release();
  QCoreApplication::processEvents();
  // The released answer reports an empty keyring, which would normally lead to a write; by now the
  // store has settled on the file key and must not store another.
  EXPECT_FALSE(keyring->entry.has_value());
}

TEST_F(ProtectedStoreTest, ConcurrentPreparationsShareOneKeyringLookup) {
  auto keyring = std::make_shared<FakeSecretKeyring>();
  keyring->holdAnswers = true;
  auto store = makeStore(keyring);
  int finished = 0;
  QCoro::connect(store->prepare(), QCoreApplication::instance(), [&] { ++finished; });
  QCoro::connect(store->prepare(), QCoreApplication::instance(), [&] { ++finished; });
  // Both preparations have started by now, so the second one joined the lookup of the first.
  EXPECT_EQ(keyring->reads, 1);
  keyring->release();  // the keyring is empty, so the new key is written next
  // Two passes leave room for the answer to the read and then for the answer to the write that
  // follows it.
  QCoreApplication::processEvents();
  QCoreApplication::processEvents();
  EXPECT_EQ(finished, 2);
  EXPECT_EQ(keyring->reads, 1);
  EXPECT_EQ(keyring->writes, 1);
  EXPECT_TRUE(keyring->entry.has_value());
}

TEST_F(ProtectedStoreTest, SystemKeyringWithoutSessionBusFallsBackAtOnce) {
  if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) GTEST_SKIP() << "a session bus is present";
  // No keyring is set here, so the store uses the system's own instead of a fake.
  ProtectedStoreOptions options;
  options.timeSource = &m_clock;  // the clock never moves: only an immediate answer lets this pass
  ProtectedStore store(options);
  EXPECT_EQ(store.unprotect(store.protect("x")), QByteArray("x"));
  EXPECT_TRUE(QFile::exists(keyFilePath()));
}

TEST_F(ProtectedStoreTest, NoKeyAnywhereIsAnErrorNotAnEmptyResult) {
  // The key file's place is taken by a folder and the keyring is unreachable: no key can be had.
  QDir().mkpath(keyFilePath());
  auto store = makeStore(test::unreachableKeyring());
  EXPECT_THROW(store->protect("x"), ProtectedStoreError);
  // With a key, these bytes would give std::nullopt. Throwing lets a caller tell a missing key
  // from damaged data and keeps it from discarding data that may still be good.
  EXPECT_THROW(store->unprotect("anything"), ProtectedStoreError);
}

}  // namespace
}  // namespace kivo
