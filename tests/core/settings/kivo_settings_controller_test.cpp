/*
 * Drives the settings controller against a real preferences file in a temporary folder, covering
 * loading, changing, failing and restarting. Each setter is a coroutine that the run helpers block
 * on, so a test reads like plain sequential code and sees a failed task as an ordinary exception.
 * A change takes effect in memory, goes to the file and then raises the changed signal; a failed
 * write stops it before the signal. Tests tell memory from disk by opening a second Preferences
 * over the same path.
 */
#include "core/l10n/locale_resolution.h"
#include "core/settings/kivo_settings_controller.h"
#include "core/settings/preferences.h"
#include "core/settings/preferences_error.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace kivo {
namespace {

using Controller = KivoSettingsController;

// QCoro::waitFor never returns when the task throws, so failures are caught inside and rethrown.
template <typename T>
T run(QCoro::Task<T> task) {
  // Both results start empty, and exactly one is filled: the value when the task finishes, the
  // exception when it throws.
  std::exception_ptr error;
  std::optional<T> result;
  // The wrapper writes through references to this function's locals, which is sound because
  // waitFor returns only after the wrapper has ended.
  QCoro::waitFor([](QCoro::Task<T> t, std::optional<T>& out, std::exception_ptr& e) -> QCoro::Task<void> {
    try {
      out.emplace(co_await std::move(t));
    } catch (...) {
      e = std::current_exception();
    }
  }(std::move(task), result, error));
  // The error has to be looked at first: after a throw the optional is empty and must not be
  // dereferenced.
  if (error) std::rethrow_exception(error);
  return std::move(*result);
}

// The void form has no value to carry, so an empty exception pointer alone means success.
void run(QCoro::Task<void> task) {
  std::exception_ptr error;
  QCoro::waitFor([](QCoro::Task<void> t, std::exception_ptr& e) -> QCoro::Task<void> {
    try {
      co_await std::move(t);
    } catch (...) {
      e = std::current_exception();
    }
  }(std::move(task), error));
  if (error) std::rethrow_exception(error);
}

class SettingsControllerTest : public ::testing::Test {
protected:
  QString storePath() const { return m_dir.filePath(QStringLiteral("preferences.ini")); }
  Preferences& store() { return *m_store; }

  std::unique_ptr<Controller> load(const QLocale& platform = QLocale(QLocale::English)) {
    return run(Controller::create(*m_store, platform));
  }

  // What a restart sees: a new store over the same file.
  std::unique_ptr<Controller> reloadFromDisk() {
    // The new store is built before the assignment destroys the old one, so only what the old
    // store has already written can be counted on to be read.
    m_store = std::make_unique<Preferences>(storePath());
    return load();
  }

  // The file's place is taken by a folder, so every later write really fails.
  void breakStoreFile() {
    // The file has to go first, since a folder cannot be made where a file stands. A failed ASSERT
    // here leaves this helper only; the calling test goes on.
    ASSERT_TRUE(!QFile::exists(storePath()) || QFile::remove(storePath()));
    ASSERT_TRUE(QDir().mkpath(storePath()));
  }

  // Declared before the store because the store's path comes from it. Members are destroyed in
  // reverse order, so the store ends while its folder still exists.
  QTemporaryDir m_dir;
  std::unique_ptr<Preferences> m_store = std::make_unique<Preferences>(storePath());
};

TEST_F(SettingsControllerTest, FreshInstallationStartsLightSystemWithoutLocationNotLaunched) {
  const auto settings = load();
  EXPECT_EQ(settings->themePreference(), KivoThemePreference::light);
  EXPECT_EQ(settings->localePreference(), KivoLocalePreference::system);
  EXPECT_EQ(settings->palette(), KivoPalettePreference::base);
  EXPECT_EQ(settings->governorate(), std::nullopt);
  EXPECT_EQ(settings->city(), std::nullopt);
  EXPECT_EQ(settings->region(), std::nullopt);
  EXPECT_EQ(settings->lat(), std::nullopt);
  EXPECT_EQ(settings->lng(), std::nullopt);
  EXPECT_FALSE(settings->hasLaunched());
  // With the system preference no locale is forced, hence none here rather than a language.
  EXPECT_EQ(settings->locale(), std::nullopt);
}

// The theme's default, light, is not its first value, system, so the theme column tells the two
// rules apart: -3 gives system, 4 gives light. For the language both rules lead to system.
TEST_F(SettingsControllerTest, StoredIndicesLoadNegativeAsFirstAndUnknownOrOtherKindAsDefault) {
  struct Case {
    std::function<void(Preferences&)> stored;
    KivoThemePreference theme;
    KivoLocalePreference language;
  };
  // By these rows a stored theme of 0 is system, 2 dark and 3 special, and a stored language of 0
  // is system, 1 en and 2 ar. Reordering either enum would change what existing files mean. In the
  // last row a lenient reading of "2" and true would give dark and en, so the defaults prove that
  // the stored kind is checked.
  const Case cases[] = {
      {[](Preferences& p) { p.setInt("kivo.theme", -3); p.setInt("kivo.locale", -1); },
       KivoThemePreference::system, KivoLocalePreference::system},
      {[](Preferences& p) { p.setInt("kivo.theme", 0); p.setInt("kivo.locale", 2); },
       KivoThemePreference::system, KivoLocalePreference::ar},
      {[](Preferences& p) { p.setInt("kivo.theme", 2); p.setInt("kivo.locale", 1); },
       KivoThemePreference::dark, KivoLocalePreference::en},
      {[](Preferences& p) { p.setInt("kivo.theme", 3); p.setInt("kivo.locale", 0); },
       KivoThemePreference::special, KivoLocalePreference::system},
      {[](Preferences& p) { p.setInt("kivo.theme", 4); p.setInt("kivo.locale", 3); },
       KivoThemePreference::light, KivoLocalePreference::system},
      {[](Preferences& p) { p.setString("kivo.theme", "2"); p.setBool("kivo.locale", true); },
       KivoThemePreference::light, KivoLocalePreference::system},
  };
  for (const Case& c : cases) {
    // Each case overwrites both keys in the one store, with another kind of value if need be, so
    // nothing carries over from the case before.
    c.stored(store());
    const auto settings = load();
    EXPECT_EQ(settings->themePreference(), c.theme);
    EXPECT_EQ(settings->localePreference(), c.language);
  }
}

// Texts are trimmed on loading too, not just when set, and a region of spaces counts as none.
// Latitude and longitude load independently: one may be there without the other.
TEST_F(SettingsControllerTest, StoredLocationLoadsTrimmedWithBlankTextsAsNone) {
  store().setString("kivo.location.governorate", "  Giza ");
  store().setString("kivo.location.city", "\t6th of October ");
  store().setString("kivo.location.region", "   ");
  store().setDouble("kivo.location.lat", 29.9285);
  store().setBool("kivo.has_launched", true);
  const auto settings = load();
  EXPECT_EQ(settings->governorate(), QStringLiteral("Giza"));
  EXPECT_EQ(settings->city(), QStringLiteral("6th of October"));
  EXPECT_EQ(settings->region(), std::nullopt);
  EXPECT_EQ(settings->lat(), 29.9285);
  EXPECT_EQ(settings->lng(), std::nullopt);
  EXPECT_TRUE(settings->hasLaunched());
}

TEST_F(SettingsControllerTest, EveryChangeIsStoredUnderItsKeyBeforeListenersHearOfIt) {
  auto settings = load();
  QStringList seen;
  // The listener opens its own store, so it sees the file's content rather than the controller's
  // memory.
  QObject::connect(settings.get(), &Controller::changed, [&] {
    // What a listener reads has already reached the file.
    Preferences onDisk(storePath());
    // One entry reads theme/language/city/launched, with -1 or "-" for a key the file lacks. The
    // first is "3/-1/-/new": the theme was written, the untouched language was not.
    seen << QString::number(onDisk.getInt("kivo.theme").value_or(-1)) + "/" +
                QString::number(onDisk.getInt("kivo.locale").value_or(-1)) + "/" +
                onDisk.getString("kivo.location.city").value_or("-") + "/" +
                (onDisk.getBool("kivo.has_launched").value_or(false) ? "launched" : "new");
  });
  run(settings->setThemePreference(KivoThemePreference::special));
  run(settings->setLocalePreference(KivoLocalePreference::ar));
  // The arguments are city, region, latitude, longitude and governorate, in that order. All five
  // count as one change and give one entry in the list.
  run(settings->setCustomerLocation(QString(" Nasr City "), QString("District 7"), 30.0561,
                                               31.3300, QString("Cairo")));
  run(settings->markLaunched());
  EXPECT_EQ(seen, (QStringList{"3/-1/-/new", "3/2/-/new", "3/2/Nasr City/new", "3/2/Nasr City/launched"}));

  const auto restarted = reloadFromDisk();
  EXPECT_EQ(restarted->themePreference(), KivoThemePreference::special);
  EXPECT_EQ(restarted->localePreference(), KivoLocalePreference::ar);
  EXPECT_EQ(restarted->governorate(), QStringLiteral("Cairo"));
  EXPECT_EQ(restarted->city(), QStringLiteral("Nasr City"));
  EXPECT_EQ(restarted->region(), QStringLiteral("District 7"));
  EXPECT_EQ(restarted->lat(), 30.0561);
  EXPECT_EQ(restarted->lng(), 31.3300);
  EXPECT_TRUE(restarted->hasLaunched());
}

TEST_F(SettingsControllerTest, SettingTheCurrentValueNeitherStoresNorNotifies) {
  auto settings = load();
  // Done before the spy is attached, so this real change is not counted.
  run(settings->setCustomerLocation(QString("Tanta"), std::nullopt, 30.78, 31.0));
  QSignalSpy spy(settings.get(), &Controller::changed);
  store().setWritesFailForTests(true);  // any write would now throw
  EXPECT_NO_THROW(run(settings->setThemePreference(KivoThemePreference::light)));
  EXPECT_NO_THROW(run(settings->setLocalePreference(KivoLocalePreference::system)));
  // Comparison happens after trimming: " Tanta " is the stored "Tanta", while " " and "" both mean
  // none, which region and governorate already are.
  EXPECT_NO_THROW(run(
      settings->setCustomerLocation(QString(" Tanta "), QString(" "), 30.78, 31.0, QString(""))));
  store().setWritesFailForTests(false);
  // The first launch mark is a real change and needs working writes. It is the single signal
  // counted below; marking again does nothing.
  run(settings->markLaunched());
  store().setWritesFailForTests(true);
  EXPECT_NO_THROW(run(settings->markLaunched()));
  EXPECT_EQ(spy.count(), 1);
}

TEST_F(SettingsControllerTest, BlankCityDropsTheRegionAndRemovesBothKeys) {
  auto settings = load();
  run(settings->setCustomerLocation(QString("Mansoura"), QString("Toriel"), 31.04, 31.38,
                                               QString("Dakahlia")));
  QSignalSpy spy(settings.get(), &Controller::changed);
  // A region has no meaning without its city, so "Toriel" is dropped although it is passed. The
  // governorate and the longitude stand on their own and stay.
  run(settings->setCustomerLocation(QString("  "), QString("Toriel"), std::nullopt,
                                               31.38, QString("Dakahlia")));
  // "" and "  " both come down to no city, so this call equals the one before it.
  run(settings->setCustomerLocation(QString(""), QString("Toriel"), std::nullopt, 31.38,
                                               QString("Dakahlia")));
  EXPECT_EQ(spy.count(), 1);  // the repeat changes nothing
  EXPECT_EQ(settings->city(), std::nullopt);
  EXPECT_EQ(settings->region(), std::nullopt);
  EXPECT_EQ(settings->lat(), std::nullopt);
  EXPECT_EQ(settings->lng(), 31.38);

  Preferences onDisk(storePath());
  EXPECT_FALSE(onDisk.contains("kivo.location.city"));
  EXPECT_FALSE(onDisk.contains("kivo.location.region"));
  EXPECT_FALSE(onDisk.contains("kivo.location.lat"));
  EXPECT_EQ(onDisk.getString("kivo.location.governorate"), QStringLiteral("Dakahlia"));
  EXPECT_EQ(onDisk.getDouble("kivo.location.lng"), 31.38);

  // A call replaces the whole location: the governorate left out here is cleared and its key
  // removed, not kept from the call before.
  run(settings->setCustomerLocation(QString("Mansoura"), std::nullopt, std::nullopt,
                                               std::nullopt));
  EXPECT_FALSE(Preferences(storePath()).contains("kivo.location.governorate"));
}

// A failed write does not roll the value back. The session goes on with the new choice, the caller
// learns of the failure from the exception, and listeners hear nothing.
TEST_F(SettingsControllerTest, FailedStoreKeepsTheNewValueThrowsAndDoesNotNotify) {
  struct Case {
    const char* name;
    std::function<QCoro::Task<void>(Controller&)> change;
    std::function<bool(const Controller&)> changedInMemory;
  };
  const Case cases[] = {
      {"theme", [](Controller& s) { return s.setThemePreference(KivoThemePreference::dark); },
       [](const Controller& s) { return s.themePreference() == KivoThemePreference::dark; }},
      {"language", [](Controller& s) { return s.setLocalePreference(KivoLocalePreference::en); },
       [](const Controller& s) { return s.localePreference() == KivoLocalePreference::en; }},
      {"location",
       [](Controller& s) { return s.setCustomerLocation(QString("Aswan"), std::nullopt, 24.09, 32.9); },
       [](const Controller& s) { return s.city() == QStringLiteral("Aswan") && s.lat() == 24.09; }},
      {"launch", [](Controller& s) { return s.markLaunched(); },
       [](const Controller& s) { return s.hasLaunched(); }},
  };
  store().setString("kivo.unrelated", "x");  // the file exists before it is taken away
  // The controller is created while the file is still readable; after the break, create itself
  // would throw.
  auto settings = load();
  breakStoreFile();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh spy for each case, since all cases share one controller. Each case changes a
    // different setting, so earlier ones do not turn a later one into a repeat.
    QSignalSpy spy(settings.get(), &Controller::changed);
    EXPECT_THROW(run(c.change(*settings)), PreferencesError);
    EXPECT_TRUE(c.changedInMemory(*settings));
    EXPECT_EQ(spy.count(), 0);
  }
}

TEST_F(SettingsControllerTest, UnreadableStoreFailsCreate) {
  breakStoreFile();
  // A new store is needed: the fixture's own was built before the folder took the file's place.
  Preferences unreadable(storePath());
  EXPECT_THROW(run(Controller::create(unreadable, QLocale(QLocale::English))),
               PreferencesError);
}

// An explicit preference wins over the platform. Under system, Arabic of whatever listed country
// gives "ar", and French, which is not supported, gives "en".
TEST_F(SettingsControllerTest, RequestLanguageFollowsThePreferenceElseThePlatformAtStartUp) {
  struct Case {
    KivoLocalePreference preference;
    QLocale platform;
    const char* expected;
  };
  const Case cases[] = {
      {KivoLocalePreference::system, QLocale(QLocale::Arabic, QLocale::Egypt), "ar"},
      {KivoLocalePreference::system, QLocale(QLocale::Arabic, QLocale::SaudiArabia), "ar"},
      {KivoLocalePreference::system, QLocale(QLocale::French, QLocale::France), "en"},
      {KivoLocalePreference::system, QLocale(QLocale::English, QLocale::UnitedKingdom), "en"},
      {KivoLocalePreference::en, QLocale(QLocale::Arabic, QLocale::Egypt), "en"},
      {KivoLocalePreference::ar, QLocale(QLocale::French, QLocale::France), "ar"},
  };
  for (const Case& c : cases) {
    store().setInt("kivo.locale", static_cast<int>(c.preference));
    const auto settings = load(c.platform);
    // languageCode is handed the platform locale at the call; requestLanguageCode has to recall
    // the one given to create. Both must agree.
    EXPECT_EQ(settings->languageCode(c.platform), QString::fromLatin1(c.expected));
    EXPECT_EQ(settings->requestLanguageCode(), QString::fromLatin1(c.expected));
  }
}

// The two fallbacks differ on purpose: with a French system and no forced language the app
// resolves to Arabic while the request language is "en". Merging them into one rule would break
// one of these checks.
TEST_F(SettingsControllerTest, ForcedLocaleFollowsThePreferenceAndSystemFallsBackToArabic) {
  auto settings = load(QLocale(QLocale::French));
  const QList<QLocale> french{QLocale(QLocale::French, QLocale::France)};
  // Shown in Arabic (no supported system language), while requests ask for English.
  EXPECT_EQ(resolveAppLocale(settings->locale(), french).language(), QLocale::Arabic);
  EXPECT_EQ(settings->requestLanguageCode(), QStringLiteral("en"));
  EXPECT_EQ(resolveAppLocale(settings->locale(), {QLocale(QLocale::English, QLocale::Canada)}).language(),
            QLocale::English);

  run(settings->setLocalePreference(KivoLocalePreference::en));
  // With an explicit preference locale() holds a value, so it can be dereferenced; under system it
  // is empty.
  EXPECT_EQ(settings->locale()->language(), QLocale::English);
  EXPECT_EQ(resolveAppLocale(settings->locale(), french).language(), QLocale::English);
  run(settings->setLocalePreference(KivoLocalePreference::ar));
  EXPECT_EQ(settings->locale()->language(), QLocale::Arabic);
}

}  // namespace
}  // namespace kivo
