/*
 * Drives the settings list, with its update and social cards, against a fake HTTP service and
 * checks what the user sees and what leaves the widgets. The fixture hangs each list under one
 * root widget and records opened addresses, pushed routes and taps on the About row. One service
 * path answers both the update check and the social links request; only the former carries a
 * version query value. Because a new list asks for the social links by itself, a test registers
 * the reply before it makes the list. Two hand-moved clocks keep delayed replies apart from snack
 * bar times.
 */
#include "features/settings/presentation/unified_settings_list.h"

#include "core/l10n/localization_scope.h"
#include "core/navigation/screen_navigator.h"
#include "core/network/kivo_http_client.h"
#include "core/settings/kivo_settings_controller.h"
#include "core/settings/preferences.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/kivo_snack_bar.h"
#include "core/widgets/queued_snack_bar.h"
#include "features/settings/presentation/social_links_card.h"
#include "features/settings/presentation/social_links_config.h"
#include "features/settings/presentation/windows_update_card.h"
#include "core/utils/json_read.h"
#include "support/fake_service.h"
#include "support/manual_time_source.h"
#include "support/qtry.h"
#include "support/run_task.h"
#include "support/temp_home.h"
#include "support/recording_navigator.h"

#include <QLabel>
#include <QNetworkCookieJar>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

namespace kivo {
namespace {

using kivo::test::RecordingNavigator;

using namespace std::chrono_literals;
using test::FakeResponse;

// Declaration order matters, since members are destroyed in reverse: m_root takes its remaining
// lists down while the client, the settings controller and the clocks they point to still exist.
// m_home is built before the constructor body runs, and so before Preferences is reset and read.
class UnifiedSettingsTest : public ::testing::Test {
protected:
  UnifiedSettingsTest() {
    Preferences::resetInstanceForTests();
    // ASSERT_TRUE cannot be used in a constructor, so a failed start is recorded and construction
    // goes on. The service must be started before its addresses are read into the client settings
    // below.
    EXPECT_TRUE(m_service.start());
    m_service.setTimeSource(&m_serviceClock);
    HttpClientSettings settings;
    settings.apiBaseUrl = QUrl(m_service.apiBaseUrl());
    settings.backendBaseUri = QUrl(m_service.baseUrl());
    settings.languageCode = [] { return QStringLiteral("en"); };
    settings.accessToken = [] { return std::nullopt; };
    m_client = std::make_unique<KivoHttpClient>(settings, new QNetworkCookieJar);
    m_settings = test::runTask(KivoSettingsController::create(Preferences::instance(), QLocale("en")));
    ScreenNavigator::attach(&m_root, &m_navigator);
    m_scope = new LocalizationScope(&m_root, QLocale("en"));
    m_root.resize(700, 2400);
  }
  // Detaches the clock while both members are still alive; m_service is then destroyed before
  // m_serviceClock.
  ~UnifiedSettingsTest() override { m_service.setTimeSource(nullptr); }

  // The new list belongs to m_root unless a test deletes it first. Its callbacks capture this
  // fixture, so it must not outlive it. The default version is the one that replies are compared
  // with: a latest version of 1.1.45 is nothing newer, while 9.0.0 is.
  UnifiedSettingsList* makeList(PackageInfo package = {"1.1.45", "Brevant Kivo"}) {
    UnifiedSettingsDeps deps;
    deps.settings = m_settings.get();
    deps.httpClient = m_client.get();
    deps.websiteUrl = QStringLiteral("https://kivo.example/download");
    // Records the address before answering, so an attempt that fails still counts as one opened
    // page. Setting m_updateOpens to false plays a system that cannot open it.
    deps.updateOptions.openUrl = [this](const QUrl& url) {
      m_updateOpened << url;
      return m_updateOpens;
    };
    // Without installer support a newer version leads to the website address, which the callback
    // above can observe, whatever platform the test runs on.
    AppUpdatePlatform noInstaller;
    noInstaller.installerSupported = false;
    deps.updateOptions.platform = noInstaller;
    deps.openUrl = [this](const QUrl& url) {
      m_linkOpened << url;
      return true;
    };
    deps.packageInfo = std::move(package);
    deps.time = &m_time;
    UnifiedSettingsOptions options;
    options.onAbout = [this] { m_aboutTaps++; };
    auto* list = new UnifiedSettingsList(std::move(deps), std::move(options), &m_root);
    list->resize(m_root.size());
    m_root.show();
    return list;
  }
  // A delay is counted on m_serviceClock, so a delayed reply is held until the test advances that
  // clock. The reply serves the social links request as well.
  void answerVersionCheck(const Json& reply, std::chrono::milliseconds delay = 0ms) {
    m_service.on("GET", "/api/app/version-check", FakeResponse::json(200, reply).withDelay(delay));
  }
  // Counts only requests with a version value. The social links request goes to the same path with
  // an empty query, so counting by path alone would give one too many for each list.
  int updateChecks() const {
    int n = 0;
    for (const auto& r : m_service.requestsTo("GET", "/api/app/version-check")) n += r.queryValue("version").has_value() ? 1 : 0;
    return n;
  }
  // Searches all descendants by object name and gives null when nothing matches. Where several
  // lists are alive, pass the list or card meant and not the root, as the names repeat in each
  // list.
  template <typename T = QLabel>
  static T* part(QWidget* in, const QString& name) {
    return in->findChild<T*>(name);
  }
  // No bar reads as an empty string, which lets the case tables write "" where no message is
  // expected.
  static QString snackText(QWidget* w) {
    const KivoSnackBar* bar = KivoSnackBar::current(w);
    return bar ? bar->message() : QString();
  }

  test::TempHome m_home;
  // Given to the lists and to the snack bars shown directly by a test. Moving it does not release
  // delayed replies; that takes m_serviceClock.
  test::ManualTimeSource m_time;
  test::ManualTimeSource m_serviceClock;
  test::FakeService m_service;
  std::unique_ptr<KivoHttpClient> m_client;
  std::unique_ptr<KivoSettingsController> m_settings;
  QWidget m_root;
  RecordingNavigator m_navigator{QStringLiteral("/customer/settings")};
  // Kept so that a test can switch the language before it makes a list.
  LocalizationScope* m_scope = nullptr;
  QList<QUrl> m_updateOpened;
  bool m_updateOpens = true;
  QList<QUrl> m_linkOpened;
  int m_aboutTaps = 0;
};

// The number in a radio button's name is its row, from 0 for system upwards, while the tables
// visit the rows in another order. The theme cases end on light, so setting dark through the
// controller at the end is a real change that the list has to follow.
TEST_F(UnifiedSettingsTest, ThemeAndLanguageRowsReachTheSettingsController) {
  UnifiedSettingsList* list = makeList();
  const struct {
    const char* radio;
    KivoThemePreference theme;
  } themes[] = {{"settingsTheme_2", KivoThemePreference::dark},
                {"settingsTheme_3", KivoThemePreference::special},
                {"settingsTheme_0", KivoThemePreference::system},
                {"settingsTheme_1", KivoThemePreference::light}};
  for (const auto& c : themes) {
    // A radio button takes clicks only on its indicator and text. In a wide row the centre, where
    // QTest clicks by default, may lie beyond them, so the click goes near the left edge.
    QTest::mouseClick(part<QRadioButton>(list, c.radio), Qt::LeftButton, {}, QPoint(6, 6));
    EXPECT_EQ(m_settings->themePreference(), c.theme) << c.radio;
    EXPECT_TRUE(part<QRadioButton>(list, c.radio)->isChecked());
  }
  const struct {
    const char* radio;
    KivoLocalePreference locale;
  } locales[] = {{"settingsLocale_2", KivoLocalePreference::ar},
                 {"settingsLocale_1", KivoLocalePreference::en},
                 {"settingsLocale_0", KivoLocalePreference::system}};
  for (const auto& c : locales) {
    QTest::mouseClick(part<QRadioButton>(list, c.radio), Qt::LeftButton, {}, QPoint(6, 6));
    EXPECT_EQ(m_settings->localePreference(), c.locale) << c.radio;
  }
  // A change made elsewhere shows in the list.
  test::runTask(m_settings->setThemePreference(KivoThemePreference::dark));
  EXPECT_TRUE(part<QRadioButton>(list, "settingsTheme_2")->isChecked());
}

// Finds cards and rows by object names, which stay the same in both languages, and compares their
// texts in the order expected on screen. It also covers what mirrors with the language: the layout
// direction and the chevrons.
TEST_F(UnifiedSettingsTest, CardsInOrderInEitherLanguage) {
  const struct {
    const char* language;
    Qt::LayoutDirection direction;
    QStringList titles;
    QStringList themeRows;
    QStringList localeRows;
    const char* chevron;
    const char* companyRow;
  } cases[] = {
      {"en", Qt::LeftToRight,
       {"Theme", "Language", "About us", "Brevant Kivo", "Version", "App Update", "Follow Us On Social Media"},
       {"System", "Light", "Dark", "Special"}, {"System", "English", "العربية"}, "chevron_right",
       "Contact Us & Dev Team (Brevant Kivo)"},
      {"ar", Qt::RightToLeft,
       {"المظهر", "اللغة", "من نحن", "بريفانت كيفو", "الإصدار", "تحديث التطبيق", "تابعنا على السوشيال"},
       {"النظام", "فاتح", "داكن", "مميز"}, {"النظام", "الإنجليزية", "العربية"}, "chevron_left",
       "تواصل معنا وفريق العمل (بريفانت كيفو)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.language);
    // Set before the list is made, so that the list is built in this language from the start.
    m_scope->setLocale(QLocale(c.language));
    UnifiedSettingsList* list = makeList();
    EXPECT_EQ(list->layoutDirection(), c.direction);
    QStringList titles;
    for (const char* card : {"settingsThemeCard", "settingsLanguageCard", "settingsAboutCard", "settingsCompanyCard",
                             "settingsVersionCard", "settingsUpdateCard", "settingsSocialCard"}) {
      titles << part<SettingsCard>(list, card)->title();
    }
    EXPECT_EQ(titles, c.titles);
    QStringList themeRows, localeRows;
    for (int i = 0; i < 4; ++i) themeRows << part<QRadioButton>(list, QStringLiteral("settingsTheme_%1").arg(i))->text();
    for (int i = 0; i < 3; ++i) localeRows << part<QRadioButton>(list, QStringLiteral("settingsLocale_%1").arg(i))->text();
    EXPECT_EQ(themeRows, c.themeRows);
    EXPECT_EQ(localeRows, c.localeRows);
    EXPECT_EQ(part<KivoIconLabel>(list, "settingsAboutChevron")->iconName(), QString::fromUtf8(c.chevron));
    EXPECT_EQ(part<KivoIconLabel>(list, "settingsCompanyChevron")->iconName(), QString::fromUtf8(c.chevron));
    // The package name is "Brevant Kivo" in both cases, so the Arabic company name in this row has
    // to come from the translations and not from the package.
    EXPECT_EQ(part(list, "settingsCompanyTitle")->text(), QString::fromUtf8(c.companyRow));
    EXPECT_EQ(part<SettingsCard>(list, "settingsAboutCard")->subtitle(), QString());
    delete list;
  }
}

TEST_F(UnifiedSettingsTest, AboutRunsTheHostActionAndCompanyOpensOnTop) {
  UnifiedSettingsList* list = makeList();
  QTest::mouseClick(part<QWidget>(list, "settingsAboutRow"), Qt::LeftButton);
  EXPECT_EQ(m_aboutTaps, 1);
  QTest::mouseClick(part<QWidget>(list, "settingsCompanyRow"), Qt::LeftButton);
  // The whole record is compared, so this also shows that the tap on the About row ran the host's
  // callback without navigating.
  EXPECT_EQ(m_navigator.calls, QStringList{"push /company"});
}

TEST_F(UnifiedSettingsTest, VersionShowsThePackageOrDotsUntilKnown) {
  UnifiedSettingsList* known = makeList({"2.3.4", "Brevant Kivo"});
  EXPECT_EQ(part(known, "settingsVersionText")->text(), "2.3.4");
  EXPECT_EQ(part(known, "settingsAppName")->text(), "Brevant Kivo");
  UnifiedSettingsList* unknown = makeList({"", ""});
  EXPECT_EQ(part(unknown, "settingsVersionText")->text(), "...");
  // isHidden reads the label's own flag, so the result does not depend on whether the list around
  // it is visible.
  EXPECT_TRUE(part(unknown, "settingsAppName")->isHidden());
}

// Each case runs a full check: idle, updating, then idle again with the outcome. For example,
// 9.0.0 against the installed 1.1.45 changes the subtitle and opens one page. If that page fails
// to open, the subtitle still names 9.0.0 and a message is added. A failed or malformed reply
// leaves the idle subtitle.
TEST_F(UnifiedSettingsTest, UpdateCardStatesAndMessages) {
  const QString idleSubtitle = QStringLiteral("Download and launch the latest release from inside the app.");
  const struct {
    const char* name;
    FakeResponse reply;
    bool opens;
    const char* message;  // "" for none
    const char* subtitle;
    int pagesOpened;
  } cases[] = {
      {"nothing newer", FakeResponse::json(200, Json{{"latest_version", "1.1.45"}}), true,
       "You already have the latest version.", "", 0},
      {"a newer version opens its page", FakeResponse::json(200, Json{{"latest_version", "9.0.0"}}), true, "",
       "Latest available version: 9.0.0", 1},
      {"the page cannot be opened", FakeResponse::json(200, Json{{"latest_version", "9.0.0"}}), false,
       "Unable to start update.", "Latest available version: 9.0.0", 1},
      {"the check fails", FakeResponse::json(500, Json{{"message", "down"}}), true, "Unable to start update.", "", 0},
      {"the check answers no object", FakeResponse::text(200, "[1]", "application/json"), true,
       "Unable to start update.", "", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    m_updateOpened.clear();
    m_updateOpens = c.opens;
    FakeResponse reply = c.reply;
    // The held reply keeps the card in its updating state for as long as the checks below need;
    // without the delay the answer could arrive while they run.
    m_service.on("GET", "/api/app/version-check", reply.withDelay(100ms));
    // Must come before makeList, whose own social links request is one of the two awaited further
    // down.
    m_service.clearRequests();
    UnifiedSettingsList* list = makeList();
    WindowsUpdateCard* card = list->updateCard();
    auto* button = part<QPushButton>(card, "settingsUpdateButton");
    EXPECT_EQ(button->text(), "Check for Updates");
    EXPECT_TRUE(part<QProgressBar>(card, "settingsUpdateProgress")->isHidden());

    QTest::mouseClick(button, Qt::LeftButton);
    QTest::mouseClick(button, Qt::LeftButton);  // a second press while updating is ignored
    // A direct call does not pass through the disabled button, so it tests the card's own guard.
    // With the two presses this makes three attempts, and updateChecks must still be 1.
    card->checkAndUpdate();
    EXPECT_TRUE(card->isUpdating());
    EXPECT_EQ(button->text(), "Updating...");
    EXPECT_FALSE(button->isEnabled());
    EXPECT_FALSE(part<QProgressBar>(card, "settingsUpdateProgress")->isHidden());
    EXPECT_EQ(part<QProgressBar>(card, "settingsUpdateProgress")->maximum(), 0) << "moves without a value";

    // Both requests have to be in before the clock moves. The delay of one arriving after the
    // advance would still be running, with nothing left to move the clock on.
    QTRY_VERIFY(m_service.requestCount() >= 2);  // the update check and the social links
    m_serviceClock.advance(100ms);
    QTRY_VERIFY(!card->isUpdating());
    EXPECT_EQ(updateChecks(), 1);
    EXPECT_EQ(button->text(), "Check for Updates");
    EXPECT_TRUE(button->isEnabled());
    // An empty subtitle in the table stands for the unchanged idle text.
    EXPECT_EQ(card->subtitle(), *c.subtitle ? QString::fromUtf8(c.subtitle) : idleSubtitle);
    EXPECT_EQ(m_updateOpened.size(), c.pagesOpened);
    if (c.pagesOpened) {
      EXPECT_EQ(m_updateOpened.first(), QUrl("https://kivo.example/download"));
    }
    EXPECT_EQ(snackText(list), QString::fromUtf8(c.message));
    // A bar left showing would be read as the next case's message, or make that message wait in
    // the queue.
    if (KivoSnackBar* bar = KivoSnackBar::current(list)) bar->dismiss();
    // Runs any pending deleteLater at once, so that nothing scheduled this way carries over into
    // the next case.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    delete list;
  }
}

// Two lists check at the same time and one is deleted while both replies are held. The second list
// proves that the replies did go out, so the missing message from the first is not just a late
// one.
TEST_F(UnifiedSettingsTest, ACardClosedDuringTheCheckShowsNothing) {
  answerVersionCheck(Json{{"latest_version", "1.1.45"}}, 100ms);
  UnifiedSettingsList* closed = makeList();
  UnifiedSettingsList* staying = makeList();
  closed->updateCard()->checkAndUpdate();
  staying->updateCard()->checkAndUpdate();
  // Each list sends an update check and a social links request, which makes four. Deleting before
  // they have all arrived would not test a card closed in the middle of a check.
  QTRY_VERIFY(m_service.requestCount() >= 4);
  delete closed;
  m_serviceClock.advance(100ms);
  QTRY_VERIFY(!staying->updateCard()->isUpdating());
  QTRY_VERIFY(staying->socialCard()->isLoaded());
  EXPECT_EQ(snackText(&m_root), "You already have the latest version.");
  // Had both cards reported, one message would be showing and the other waiting here, so the text
  // of the current bar alone could not tell the difference.
  EXPECT_TRUE(queuedSnackBarMessages(&m_root).isEmpty()) << "only the card still shown reports";
}

// Reading and filling gaps are two steps: fromJson reads the addresses, then mergeFallback puts
// the built-in one wherever none was given. Null, blank and a value that is no object count as
// gaps, whereas a field of the wrong type throws. The aggregates list facebook, instagram, tiktok,
// linkedin; merged is not read in the rows that throw.
TEST(SocialLinksConfig, ReadsTheServiceAddressesAndFillsGaps) {
  const SocialLinksConfig builtIn = SocialLinksConfig::defaults();
  const struct {
    const char* name;
    Json social;
    bool throws;
    SocialLinksConfig merged;
  } cases[] = {
      {"only instagram", Json{{"instagram_url", "  https://instagram.com/kivo.eg  "}}, false,
       {builtIn.facebookUrl, "https://instagram.com/kivo.eg", builtIn.tiktokUrl, builtIn.linkedinUrl}},
      {"not an object", Json::array({1, 2}), false, builtIn},
      {"nulls and blanks", Json{{"facebook_url", nullptr}, {"tiktok_url", "   "}}, false, builtIn},
      {"all four", Json{{"facebook_url", "a"}, {"instagram_url", "b"}, {"tiktok_url", "c"}, {"linkedin_url", "d"}}, false,
       {"a", "b", "c", "d"}},
      {"a number", Json{{"facebook_url", 12}}, true, builtIn},
      {"an object", Json{{"linkedin_url", Json::object()}}, true, builtIn},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.throws) {
      EXPECT_THROW(SocialLinksConfig::fromJson(c.social), json::JsonReadError);
      continue;
    }
    EXPECT_EQ(SocialLinksConfig::fromJson(c.social).mergeFallback(), c.merged);
  }
}

TEST(SocialLinksConfig, AddressesOpenWithASchemeOrNotAtAll) {
  const struct {
    const char* address;
    std::optional<QUrl> target;
  } cases[] = {
      {"facebook.com/kivo", QUrl("https://facebook.com/kivo")},
      {"  www.tiktok.com/@kivo ", QUrl("https://www.tiktok.com/@kivo")},
      {"http://example.com/x", QUrl("http://example.com/x")},
      {"https://example.com/y", QUrl("https://example.com/y")},
      {"   ", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(socialLinkTarget(QString::fromUtf8(c.address)), c.target) << c.address;
}

// One bad field costs the whole block: with facebook_url 5 and a valid instagram_url, reading
// throws and the card shows all four defaults. A missing field costs only itself, as the first
// case shows.
TEST_F(UnifiedSettingsTest, SocialLinksLoadOnceAndFallBackOnFailure) {
  const struct {
    const char* name;
    FakeResponse reply;
    SocialLinksConfig expected;
  } cases[] = {
      {"instagram only", FakeResponse::json(200, Json{{"social", {{"instagram_url", "instagram.com/kivo.eg"}}}}),
       {SocialLinksConfig::defaults().facebookUrl, "instagram.com/kivo.eg", SocialLinksConfig::defaults().tiktokUrl,
        SocialLinksConfig::defaults().linkedinUrl}},
      {"social not an object", FakeResponse::json(200, Json{{"social", "x"}}), SocialLinksConfig::defaults()},
      {"a number makes all defaults",
       FakeResponse::json(200, Json{{"social", {{"facebook_url", 5}, {"instagram_url", "i.example"}}}}),
       SocialLinksConfig::defaults()},
      {"server failure", FakeResponse::json(500, Json{{"message", "down"}}), SocialLinksConfig::defaults()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    m_service.on("GET", "/api/app/version-check", c.reply);
    m_service.clearRequests();
    m_linkOpened.clear();
    UnifiedSettingsList* list = makeList();
    SocialLinksCard* card = list->socialCard();
    // Holds because no events have run since makeList, so the answer cannot have been taken in
    // yet.
    EXPECT_EQ(card->config(), SocialLinksConfig::defaults()) << "the built-in links until the answer";
    QTRY_VERIFY(card->isLoaded());
    EXPECT_EQ(card->config(), c.expected);
    const auto requests = m_service.requestsTo("GET", "/api/app/version-check");
    // Has to stop the test on failure, because the next line indexes the first request.
    ASSERT_EQ(requests.size(), 1);
    EXPECT_TRUE(requests[0].query.isEmpty());

    // Each row opens its own address, with "https://" in front where it has no scheme.
    QStringList rows;
    // Clicks follow the order of this list, with linkedin before tiktok, unlike the field order of
    // SocialLinksConfig. The expected titles and addresses below use the same order.
    for (const char* key : {"facebook", "instagram", "linkedin", "tiktok"}) {
      auto* row = card->findChild<QWidget*>(QStringLiteral("settingsSocial_%1").arg(key));
      ASSERT_TRUE(row) << key;
      rows << row->findChild<QLabel*>("settingsSocialTitle")->text();
      QTest::mouseClick(row, Qt::LeftButton);
    }
    EXPECT_EQ(rows, (QStringList{"Open our Facebook page", "Open our Instagram", "Open our LinkedIn", "Open our TikTok"}));
    const SocialLinksConfig& e = c.expected;
    // Dereferencing needs every expected address to be non-blank, since socialLinkTarget gives no
    // value for a blank one.
    EXPECT_EQ(m_linkOpened, (QList<QUrl>{*socialLinkTarget(e.facebookUrl), *socialLinkTarget(e.instagramUrl),
                                         *socialLinkTarget(e.linkedinUrl), *socialLinkTarget(e.tiktokUrl)}));
    delete list;
  }
}

// On m_time, "Saved." shows from 0 to 3 s, then "first" takes over. "Other." replaces it at once
// and lasts until 5 s, and "second" follows until 9 s. The two queued messages keep their order
// and stay out of the queue once shown.
TEST_F(UnifiedSettingsTest, AMessageWaitsForTheSnackBarAlreadyShowing) {
  m_root.show();
  showKivoSnackBar(&m_root, "Saved.", std::nullopt, {}, 3s, KivoSnackBarTone::success, m_time);
  showQueuedPlainSnackBar(&m_root, "first", 4s, m_time);
  showQueuedPlainSnackBar(&m_root, "second", 4s, m_time);
  EXPECT_EQ(snackText(&m_root), "Saved.");
  EXPECT_EQ(queuedSnackBarMessages(&m_root), (QStringList{"first", "second"}));

  m_time.advance(2999ms);
  QCoreApplication::processEvents();
  EXPECT_EQ(snackText(&m_root), "Saved.");
  m_time.advance(1ms);
  QCoreApplication::processEvents();
  EXPECT_EQ(snackText(&m_root), "first");
  EXPECT_EQ(KivoSnackBar::current(&m_root)->tone(), std::nullopt) << "a plain snack bar";

  // A bar shown by someone else meanwhile is waited for too.
  showKivoSnackBar(&m_root, "Other.", std::nullopt, {}, 2s, KivoSnackBarTone::error, m_time);
  QCoreApplication::processEvents();
  EXPECT_EQ(snackText(&m_root), "Other.");
  // "first" had 4 s but was replaced right after it appeared. It does not come back: the queue
  // goes on with "second".
  m_time.advance(2s);
  QCoreApplication::processEvents();
  EXPECT_EQ(snackText(&m_root), "second");
  EXPECT_TRUE(queuedSnackBarMessages(&m_root).isEmpty());
  m_time.advance(4s);
  QCoreApplication::processEvents();
  EXPECT_EQ(KivoSnackBar::current(&m_root), nullptr);
}

}  // namespace
}  // namespace kivo
