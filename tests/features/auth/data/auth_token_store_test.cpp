/*
 * Checks how the auth token moves between process memory, its preferences entry and the protected
 * store that turns it into unreadable text. Saving fills memory and the entry, loading brings the
 * entry back into memory, and reading the token looks at memory alone. The tests simulate a
 * program restart by dropping the singletons while the temporary home stays, so whatever survives
 * must have come from disk. Later tests hold back the keyring's answer to catch a save halfway.
 */
#include "features/auth/data/auth_token_store.h"

#include "core/config/app_instance.h"
#include "core/platform/app_paths.h"
#include "core/platform/clear_text_scan.h"
#include "core/platform/fake_secret_keyring.h"
#include "core/platform/protected_store.h"
#include "support/run_task.h"
#include "core/settings/preferences.h"
#include "support/temp_home.h"

#include <QCoreApplication>
#include <QDir>

#include <gtest/gtest.h>

namespace kivo {
namespace {

class AuthTokenStoreTest : public ::testing::Test {
protected:
  AuthTokenStoreTest() {
    // The instance comes first because the preference key depends on it; a suffix left by another
    // test would point at a different entry.
    AppInstance::resetForTests();
    restartProcess();
  }
  ~AuthTokenStoreTest() override {
    AuthTokenStore::resetMemoryForTests();
    ProtectedStore::setInstanceForTests(nullptr);
    AppInstance::resetForTests();
  }

  // What a new run of the program starts with: nothing in memory, stores reopened from disk.
  void restartProcess() {
    // The new store takes whatever m_keyring holds at this moment, so a test that swaps the
    // keyring must call this again before the swap has an effect.
    AuthTokenStore::resetMemoryForTests();
    Preferences::resetInstanceForTests();
    ProtectedStoreOptions options;
    options.keyring = m_keyring;
    ProtectedStore::setInstanceForTests(std::make_unique<ProtectedStore>(options));
  }

  static std::optional<QString> storedValue() { return Preferences::instance().getString(AuthTokenStore::preferenceKey()); }

  test::TempHome m_home;
  std::shared_ptr<test::FakeSecretKeyring> m_keyring = test::unreachableKeyring();
};

TEST_F(AuthTokenStoreTest, SavedTokenIsReadBackByANewProcessAndNeverStoredInTheClear) {
  const QString token = "41|Zq8yLkTokenValueThatMustStayHidden";
  test::runTask(AuthTokenStore::save(token));
  EXPECT_EQ(AuthTokenStore::token(), token);
  ASSERT_TRUE(storedValue().has_value());
  EXPECT_TRUE(storedValue()->startsWith("kivo-protected:v1:"));
  EXPECT_EQ(test::filesContaining(m_home.path(), token.toUtf8()), QStringList());
  // Searching for the tail alone also catches a file that holds only part of the token, for
  // example without the "41|" in front.
  EXPECT_EQ(test::filesContaining(m_home.path(), "TokenValueThatMustStayHidden"), QStringList());

  restartProcess();
  // Still empty although the entry is on disk: token() does not load by itself, so load() has to
  // run first.
  EXPECT_EQ(AuthTokenStore::token(), std::nullopt);
  test::runTask(AuthTokenStore::load());
  EXPECT_EQ(AuthTokenStore::token(), token);
}

TEST_F(AuthTokenStoreTest, TokenStoredInTheClearByAnEarlierVersionIsTakenAndProtected) {
  // Written straight to preferences, past AuthTokenStore, so the entry is plain text with spaces
  // around it. Loading must trim it and also rewrite the entry in protected form.
  ASSERT_TRUE(Preferences::instance().setString("kivo.auth_token", "  legacy-plain-token  "));
  test::runTask(AuthTokenStore::load());
  EXPECT_EQ(AuthTokenStore::token(), "legacy-plain-token");
  ASSERT_TRUE(storedValue().has_value());
  EXPECT_TRUE(ProtectedStore::isProtectedText(*storedValue()));
  EXPECT_EQ(test::filesContaining(m_home.path(), "legacy-plain-token"), QStringList());

  // The second load starts from the rewritten entry, which proves that the conversion left
  // something readable.
  restartProcess();
  test::runTask(AuthTokenStore::load());
  EXPECT_EQ(AuthTokenStore::token(), "legacy-plain-token");
}

TEST_F(AuthTokenStoreTest, BlankTokensRemoveTheEntry) {
  for (const QString& blank : {QString(""), QString("   "), QString("\t\n ")}) {
    // A real token goes in first on each round, so the blank save has an entry to remove and
    // cannot pass by doing nothing.
    test::runTask(AuthTokenStore::save("real-token"));
    ASSERT_TRUE(storedValue().has_value());
    test::runTask(AuthTokenStore::save(blank));
    EXPECT_EQ(AuthTokenStore::token(), std::nullopt);
    EXPECT_FALSE(Preferences::instance().contains(AuthTokenStore::preferenceKey()));
  }
  // A blank value left by an earlier version is no token either.
  ASSERT_TRUE(Preferences::instance().setString("kivo.auth_token", "   "));
  test::runTask(AuthTokenStore::load());
  EXPECT_EQ(AuthTokenStore::token(), std::nullopt);
  EXPECT_FALSE(Preferences::instance().contains("kivo.auth_token"));
}

TEST_F(AuthTokenStoreTest, TokenIsTrimmedWhenSaved) {
  test::runTask(AuthTokenStore::save("  abc.def  \n"));
  EXPECT_EQ(AuthTokenStore::token(), "abc.def");
  restartProcess();
  test::runTask(AuthTokenStore::load());
  EXPECT_EQ(AuthTokenStore::token(), "abc.def");
}

TEST_F(AuthTokenStoreTest, ProtectedValueThatCannotBeUnprotectedIsRemoved) {
  // Protected for another user (another key), damaged, or not even base64.
  QString foreign;
  {
    // The inner scope gives the other store a home of its own, and both are gone before "mine" is
    // saved under this test's home.
    test::TempHome otherUser;
    ProtectedStore otherStore(ProtectedStoreOptions{test::unreachableKeyring(), {}, std::chrono::milliseconds(3000), nullptr});
    foreign = otherStore.protectToText("someone-elses-token");
  }
  test::runTask(AuthTokenStore::save("mine"));
  QString damaged = *storedValue();
  const qsizetype middle = damaged.size() / 2;
  // Swaps one character for a different one that is still valid base64: A becomes B, anything else
  // becomes A. The text therefore always changes, yet it fails on its content and not on its
  // alphabet. The middle lies in the payload as long as the text has at least 36 characters, twice
  // the 18 of the prefix.
  damaged[middle] = damaged.at(middle) == QLatin1Char('A') ? QLatin1Char('B') : QLatin1Char('A');

  for (const QString& value : {foreign, damaged, QString("kivo-protected:v1:%%%"), QString("kivo-protected:v1:")}) {
    ASSERT_TRUE(Preferences::instance().setString("kivo.auth_token", value));
    restartProcess();
    test::runTask(AuthTokenStore::load());
    EXPECT_EQ(AuthTokenStore::token(), std::nullopt) << value.toStdString();
    EXPECT_FALSE(Preferences::instance().contains("kivo.auth_token")) << value.toStdString();
  }
}

TEST_F(AuthTokenStoreTest, ClearForgetsTheTokenAndRemovesTheEntry) {
  test::runTask(AuthTokenStore::save("t1"));
  test::runTask(AuthTokenStore::clear());
  EXPECT_EQ(AuthTokenStore::token(), std::nullopt);
  EXPECT_FALSE(Preferences::instance().contains("kivo.auth_token"));
  restartProcess();
  test::runTask(AuthTokenStore::load());
  EXPECT_EQ(AuthTokenStore::token(), std::nullopt);
}

TEST_F(AuthTokenStoreTest, EntryCarriesTheInstanceSuffixAndInstancesStayApart) {
  EXPECT_EQ(AuthTokenStore::preferenceKey(), "kivo.auth_token");
  test::runTask(AuthTokenStore::save("slot-one-token"));

  // The key is worked out from the current instance: "3" turns kivo.auth_token into
  // kivo.auth_token_3. The clear below may therefore remove only the suffixed entry, and slot
  // one's token must still load afterwards.
  AppInstance::initWith("3", m_home.tempDir());
  EXPECT_EQ(AuthTokenStore::preferenceKey(), "kivo.auth_token_3");
  restartProcess();
  test::runTask(AuthTokenStore::load());
  EXPECT_EQ(AuthTokenStore::token(), std::nullopt);
  test::runTask(AuthTokenStore::save("slot-three-token"));
  test::runTask(AuthTokenStore::clear());

  AppInstance::resetForTests();
  restartProcess();
  test::runTask(AuthTokenStore::load());
  EXPECT_EQ(AuthTokenStore::token(), "slot-one-token");
}

TEST_F(AuthTokenStoreTest, NewTokenIsInMemoryBeforeTheWriteCompletes) {
  m_keyring = std::make_shared<test::FakeSecretKeyring>();
  // Answers must be held before restartProcess() builds the store, so that its first question to
  // the keyring stays open and the save stops there.
  m_keyring->holdAnswers = true;
  restartProcess();

  bool written = false;
  // Starts the save without waiting for it. It runs as far as the held keyring answer, by which
  // point the token is already in memory but nothing has been written.
  QCoro::connect(AuthTokenStore::save("fresh-token"), QCoreApplication::instance(), [&] { written = true; });
  EXPECT_EQ(AuthTokenStore::token(), "fresh-token");
  EXPECT_FALSE(written);
  EXPECT_FALSE(storedValue().has_value());

  m_keyring->release();
  // The passes are limited to five, so a save that does not finish fails the test instead of
  // hanging it.
  for (int i = 0; i < 5 && !written; ++i) QCoreApplication::processEvents();
  EXPECT_TRUE(written);
  EXPECT_TRUE(storedValue().has_value());
}

TEST_F(AuthTokenStoreTest, ClearDuringAPendingSaveWins) {
  m_keyring = std::make_shared<test::FakeSecretKeyring>();
  m_keyring->holdAnswers = true;
  restartProcess();

  bool saved = false;
  QCoro::connect(AuthTokenStore::save("about-to-be-cleared"), QCoreApplication::instance(), [&] { saved = true; });
  // The clear completes while the save is still waiting. When the keyring answers, the save
  // resumes with an outdated token and must finish without writing it or putting it back in
  // memory.
  test::runTask(AuthTokenStore::clear());
  m_keyring->release();
  for (int i = 0; i < 5 && !saved; ++i) QCoreApplication::processEvents();
  ASSERT_TRUE(saved);
  EXPECT_EQ(AuthTokenStore::token(), std::nullopt);
  EXPECT_FALSE(storedValue().has_value()) << "the cleared token must not come back";
}

TEST_F(AuthTokenStoreTest, FailingPreferencesStoreMakesSaveAndClearFail) {
  // A folder where the preferences file should be: nothing can be written there.
  Preferences::resetInstanceForTests();
  QDir().mkpath(QDir(AppPaths::applicationSupportDir()).filePath("preferences.ini"));
  EXPECT_THROW(test::runTask(AuthTokenStore::save("t")), AuthTokenStoreError);
  EXPECT_THROW(test::runTask(AuthTokenStore::clear()), AuthTokenStoreError);
  Preferences::resetInstanceForTests();
}

}  // namespace
}  // namespace kivo
