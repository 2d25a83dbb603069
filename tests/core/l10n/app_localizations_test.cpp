/*
 * Checks how a locale becomes a set of translated strings and how widgets find theirs. A lookup
 * picks the Arabic or English class by language alone and throws for other languages; the delegate
 * offers the same choice as a task that is finished at once. The start-up rule combines a forced
 * locale with the system's list. A LocalizationScope then ties strings to a widget, and views
 * below it search upwards through their parents for the nearest one.
 */
#include "core/l10n/app_localizations.h"
#include "core/l10n/app_localizations_ar.h"
#include "core/l10n/app_localizations_delegate.h"
#include "core/l10n/app_localizations_en.h"
#include "core/l10n/locale_resolution.h"
#include "core/l10n/localization_error.h"
#include "core/l10n/localization_scope.h"

#include <QLabel>
#include <QWidget>

#include <gtest/gtest.h>

namespace kivo {
namespace {

// The region plays no part: Egypt and Saudi Arabia both give "ar", the US and the UK both give
// "en". The concrete class is checked as well as the name, so a class reporting the wrong name
// would be noticed.
TEST(LocalizationLookupTest, OnlyTheLanguageCountsForArabicAndEnglish) {
  struct Case {
    QLocale locale;
    const char* localeName;
  };
  const Case cases[] = {
      {QLocale(QLocale::Arabic, QLocale::Egypt), "ar"},
      {QLocale(QLocale::Arabic, QLocale::SaudiArabia), "ar"},
      {QLocale(QStringLiteral("ar")), "ar"},
      {QLocale(QLocale::English, QLocale::UnitedStates), "en"},
      {QLocale(QLocale::English, QLocale::UnitedKingdom), "en"},
  };
  for (const Case& c : cases) {
    const auto localizations = lookupAppLocalizations(c.locale);
    EXPECT_EQ(localizations->localeName(), QString::fromLatin1(c.localeName));
    // The string_view makes this a comparison of characters; two plain char pointers would be
    // compared by address.
    EXPECT_EQ(dynamic_cast<const AppLocalizationsEn*>(localizations.get()) != nullptr,
              c.localeName == std::string_view("en"));
    EXPECT_EQ(dynamic_cast<const AppLocalizationsAr*>(localizations.get()) != nullptr,
              c.localeName == std::string_view("ar"));
    EXPECT_TRUE(AppLocalizations::isSupported(c.locale));
  }
}

// An unsupported language is an error and does not fall back to Arabic; falling back is the work
// of resolveAppLocale.
TEST(LocalizationLookupTest, UnsupportedLanguageFailsQuotingTheLocale) {
  struct Case {
    QLocale locale;
    const char* quoted;
  };
  const Case cases[] = {
      {QLocale(QLocale::German, QLocale::Germany), "\"de_DE\""},
      {QLocale(QStringLiteral("iw_IL")), "\"he_IL\""},  // the deprecated code reads as Hebrew
      {QLocale(QLocale::French, QLocale::France), "\"fr_FR\""},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(AppLocalizations::isSupported(c.locale));
    try {
      lookupAppLocalizations(c.locale);
      // Reached only when the lookup returned without throwing. It records the failure and lets
      // the loop go on with the next locale.
      ADD_FAILURE() << "no failure for " << c.quoted;
    } catch (const LocalizationError& error) {
      // Only the beginning is compared, so the message may carry more text after the quoted
      // locale.
      EXPECT_TRUE(error.message().startsWith(
          QStringLiteral("AppLocalizations.delegate failed to load unsupported locale %1.").arg(c.quoted)))
          << error.what();
    }
  }
}

TEST(LocalizationLookupTest, DelegateLoadsAtOnceAndNeverReloads) {
  const AppLocalizationsDelegate& delegate = AppLocalizations::delegate();
  auto task = delegate.load(QLocale(QLocale::Arabic, QLocale::Jordan));
  // Must be asked before the task is moved into waitFor below. It shows that the strings are there
  // without a turn of the event loop.
  EXPECT_TRUE(task.isReady());
  EXPECT_EQ(QCoro::waitFor(std::move(task))->localeName(), QStringLiteral("ar"));
  EXPECT_FALSE(delegate.isSupported(QLocale(QLocale::German)));
  EXPECT_FALSE(delegate.shouldReload(delegate));
}

TEST(LocalizationLookupTest, SupportedLocalesAreArabicThenEnglish) {
  const QList<QLocale> supported = AppLocalizations::supportedLocales();
  // Stops the test on a wrong size, since the indexing below needs two entries.
  ASSERT_EQ(supported.size(), 2);
  EXPECT_EQ(supported[0].language(), QLocale::Arabic);
  EXPECT_EQ(supported[1].language(), QLocale::English);
}

// A forced locale wins over the system list. Otherwise the list is walked in the user's order:
// with French, Canadian English and Egyptian Arabic, French is skipped and English wins, although
// Arabic is also present. An empty list, or one with no match, gives Arabic.
TEST(LocalizationLookupTest, SystemLanguageResolvesToTheFirstSupportedElseArabic) {
  struct Case {
    std::optional<QLocale> forced;
    QList<QLocale> system;
    QLocale::Language expected;
  };
  const QLocale french(QLocale::French, QLocale::France);
  const QLocale canadianEnglish(QLocale::English, QLocale::Canada);
  const QLocale egyptianArabic(QLocale::Arabic, QLocale::Egypt);
  const Case cases[] = {
      {std::nullopt, {french}, QLocale::Arabic},
      {std::nullopt, {canadianEnglish}, QLocale::English},
      {std::nullopt, {french, canadianEnglish, egyptianArabic}, QLocale::English},
      {std::nullopt, {}, QLocale::Arabic},
      {QLocale(QLocale::English), {egyptianArabic}, QLocale::English},
      {QLocale(QLocale::Arabic), {canadianEnglish}, QLocale::Arabic},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(resolveAppLocale(c.forced, c.system).language(), c.expected);
  }
}

TEST(LocalizationLookupTest, LocaleTestsAgreeForBothLanguages) {
  EXPECT_TRUE(AppLocalizations::isArabicLocale(QLocale(QLocale::Arabic, QLocale::Egypt)));
  EXPECT_FALSE(AppLocalizations::isArabicLocale(QLocale(QLocale::English)));
  // The name is matched without regard to case, and a region may follow the language.
  EXPECT_TRUE(AppLocalizations::isArabicLocaleName(QStringLiteral("AR_eg")));
  EXPECT_FALSE(AppLocalizations::isArabicLocaleName(QStringLiteral("en")));
}

// The parents run from label to page to root. A scope on root serves all three until one on page
// comes nearer to the label; root itself keeps its own strings.
TEST(LocalizationScopeTest, ViewsFindTheNearestScopeAndFailOutsideAny) {
  QWidget root;
  auto* scope = new LocalizationScope(&root, QLocale(QLocale::English, QLocale::UnitedStates));
  auto* page = new QWidget(&root);
  auto* label = new QLabel(page);
  QWidget outside;

  EXPECT_EQ(l10n(label).localeName(), QStringLiteral("en"));
  // The scope also sets the Qt locale of its widget, which the children inherit, so number and
  // date formatting follow the strings.
  EXPECT_EQ(label->locale().language(), QLocale::English);

  auto* nested = new LocalizationScope(page, QLocale(QLocale::Arabic));
  EXPECT_EQ(AppLocalizations::of(label).localeName(), QStringLiteral("ar"));
  EXPECT_EQ(AppLocalizations::of(&root).localeName(), QStringLiteral("en"));
  // Removes the nearer scope, so that the checks below read the outer one. Otherwise the label
  // would be Arabic whatever happened to the outer scope.
  delete nested;

  scope->setLocale(QLocale(QLocale::Arabic, QLocale::Egypt));
  EXPECT_NE(dynamic_cast<const AppLocalizationsAr*>(&AppLocalizations::of(label)), nullptr);
  EXPECT_EQ(label->locale().language(), QLocale::Arabic);

  // A refused locale must leave the former one in force: the label still reads "ar" afterwards.
  EXPECT_THROW(scope->setLocale(QLocale(QLocale::German)), LocalizationError);
  EXPECT_EQ(AppLocalizations::of(label).localeName(), QStringLiteral("ar"));

  // With no scope above the widget, or no widget at all, the search throws instead of picking a
  // default language.
  EXPECT_THROW(AppLocalizations::of(&outside), LocalizationError);
  EXPECT_THROW(AppLocalizations::of(nullptr), LocalizationError);
}

}  // namespace
}  // namespace kivo
