/*
 * Checks how a referral code is found in a link, normalised and kept in preferences. Normalising
 * uppercases the text and drops everything but plain letters and digits, both on saving and on
 * reading. A code taken from a link passes through the same steps, but a link without one leaves
 * the stored code alone, and one-time codes of sign-in links must not be mistaken for referrals.
 */
#include "features/auth/data/referral_code_store.h"

#include "core/settings/preferences.h"
#include "core/settings/preferences_error.h"
#include "support/temp_home.h"

#include <gtest/gtest.h>

namespace kivo {
namespace {

class ReferralCodeStoreTest : public ::testing::Test {
protected:
  ReferralCodeStoreTest() { Preferences::resetInstanceForTests(); }
  // Write failures are switched on in the shared Preferences instance, so they are switched off
  // here even if a test stops early.
  ~ReferralCodeStoreTest() override { Preferences::instance().setWritesFailForTests(false); }

  static std::optional<QString> stored() {
    return Preferences::instance().getString(QString::fromLatin1(ReferralCodeStore::preferenceKey));
  }

  test::TempHome m_home;
  ReferralCodeStore m_store;
};

TEST(ReferralCodeFromUri, FollowsQueryThenPathThenKivoHost) {
  const struct {
    const char* link;
    const char* code;
  } cases[] = {
      {"https://kivo.example/register?ref=ab-12", "AB12"},
      {"https://kivo.example/invite/xy9", "XY9"},
      {"kivo://referral/q7", "Q7"},
      {"kivo://ref", ""},
      {"https://kivo.example/shop?ref=", ""},
      {"https://kivo.example/shop?ref=&code=zz1", ""},  // a present "ref" decides among the query keys
      {"https://kivo.example/Invite/mm5?ref=", "MM5"},  // ... and the path still may
      {"https://kivo.example/p?referral=r1&ref=r2", "R2"},
      {"https://kivo.example/p?invite=%20c%C3%A9-3%20", "C3"},
      {"https://kivo.example/p?code=g4", "G4"},
      {"https://kivo.example/REF/", ""},  // a marker must not be the last segment
      {"KIVO://INVITE/k8/extra", "K8"},
      {"https://kivo.example/products/12", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ReferralCodeStore::codeFromUri(QUrl(QString::fromLatin1(c.link))), QString::fromLatin1(c.code)) << c.link;
  }
}

TEST_F(ReferralCodeStoreTest, SavesNormalisedCodesAndABlankOneRemovesTheEntry) {
  m_store.save(" ab-12 ");
  EXPECT_EQ(stored(), QString("AB12"));
  EXPECT_EQ(m_store.read(), QString("AB12"));
  // Nothing is left of " -- " after normalising, so it counts as blank and removes the entry.
  m_store.save(" -- ");
  EXPECT_EQ(stored(), std::nullopt);
  EXPECT_EQ(m_store.read(), QString());

  // Bypasses save() to show that read() normalises too: "x-y 1" gives XY1.
  Preferences::instance().setString(QString::fromLatin1(ReferralCodeStore::preferenceKey), "x-y 1");
  EXPECT_EQ(m_store.read(), QString("XY1"));
  m_store.clear();
  EXPECT_EQ(stored(), std::nullopt);
}

TEST_F(ReferralCodeStoreTest, IncomingLinksKeepInvitationCodesOnly) {
  m_store.saveFromUri(QUrl("https://kivo.example/invite/first1"));
  EXPECT_EQ(m_store.read(), QString("FIRST1"));
  // Finding no code must not act like saving a blank one, which would remove FIRST1.
  m_store.saveFromUri(QUrl("https://kivo.example/products/12"));
  EXPECT_EQ(m_store.read(), QString("FIRST1"));

  // One-time codes of sign-in links are never taken for referral codes.
  for (const char* link : {"kivo://login?oauth=success&provider=google&code=ONE1TIME&state=s",
                           "kivo://login?code=ONE1TIME", "https://kivo.example/login?code=abc",
                           "https://kivo.example/reset-password?code=abc&email=a@b.c", "kivo://reset-password?code=abc",
                           "https://kivo.example/verify-email?code=123456", "https://kivo.example/forgot-password?code=9",
                           "https://kivo.example/auth/callback?code=abc", "https://kivo.example/any?state=x&code=abc",
                           "https://kivo.example/any?oauth=error&code=abc"}) {
    // A code key alone can be a referral, as code=g4 shows above; here the page, or a state or
    // oauth key beside it, marks it as something else.
    m_store.saveFromUri(QUrl(QString::fromLatin1(link)));
    EXPECT_EQ(m_store.read(), QString("FIRST1")) << link;
  }

  m_store.saveFromUri(QUrl("kivo://referral/second2"));
  EXPECT_EQ(m_store.read(), QString("SECOND2"));
  m_store.saveFromUri(QUrl("https://kivo.example/register?ref=third3"));
  EXPECT_EQ(m_store.read(), QString("THIRD3"));
}

TEST_F(ReferralCodeStoreTest, AFailingStoreMakesWritesFail) {
  // Clearing must throw as well, even though nothing has been stored.
  Preferences::instance().setWritesFailForTests(true);
  EXPECT_THROW(m_store.save("AB12"), PreferencesError);
  EXPECT_THROW(m_store.saveFromUri(QUrl("kivo://ref/AB12")), PreferencesError);
  EXPECT_THROW(m_store.clear(), PreferencesError);
}

}  // namespace
}  // namespace kivo
