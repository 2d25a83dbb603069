/*
 * Drives the company page as a user would, against a fake service, a hand-moved clock and a fake
 * link launcher. A test first sets the service's answer, then opens the page, which starts loading
 * by itself, and waits until the profile is shown before it clicks. What the page does is read
 * back from its labels, the current snack bar, the recorded launches, the navigator and the
 * service's request list. Covered are loading and reloading, links, social tiles, developer cards,
 * support tiles, going back and switching language.
 */
#include "features/company/presentation/company_screen.h"

#include "core/l10n/localization_scope.h"
#include "core/widgets/kivo_snack_bar.h"
#include "core/widgets/kivo_spinner.h"
#include "core/widgets/public_page_parts.h"
#include "support/manual_time_source.h"
#include "support/qtry.h"
#include "support/recording_navigator.h"
#include "support/test_http_client.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace kivo {
namespace {

using test::FakeResponse;

class CompanyScreenTest : public ::testing::Test {
protected:
  // contact-info fails by default, so a test that sets company-info alone knows where its profile
  // came from.
  CompanyScreenTest() {
    EXPECT_TRUE(m_service.start());
    m_http = test::makeTestHttpClient(m_service);
    ScreenNavigator::attach(&m_window, &m_navigator);
    m_scope = new LocalizationScope(&m_window, QLocale("en"));
    m_window.resize(900, 1400);
    m_service.on("GET", "/api/app/contact-info", FakeResponse::json(500, Json::object()));
  }
  // m_clock is declared after m_service and so is destroyed before it; the service has to let go
  // of the clock first.
  ~CompanyScreenTest() override { m_service.setTimeSource(nullptr); }

  // Serves `profile` and opens the page on it.
  CompanyScreen* open(const Json& profile) {
    // The answer is registered before the page exists, because opening the page starts the
    // request.
    m_service.on("GET", "/api/app/company-info", FakeResponse::json(200, profile));
    return openPage();
  }
  CompanyScreen* openPage() {
    CompanyScreenDeps deps;
    deps.http = m_http.get();
    deps.time = &m_clock;
    // Opens nothing: it notes the mode and address as one line, such as "external tel:123", and
    // answers with the flag for that mode. Setting a flag to false plays a system that could not
    // open the link.
    deps.launch = [this](QString address, UrlLaunchMode mode) -> QCoro::Task<bool> {
      m_launched << QStringLiteral("%1 %2").arg(mode == UrlLaunchMode::externalApplication ? "external" : "default", address);
      co_return mode == UrlLaunchMode::externalApplication ? m_externalAnswer : m_defaultAnswer;
    };
    // The window owns the page and deletes it.
    auto* screen = new CompanyScreen(std::move(deps), &m_window);
    screen->resize(m_window.size());
    m_window.show();
    return screen;
  }
  // Deferred deletions are sent by hand because processEvents alone can leave them pending; rounds
  // are repeated since a rebuild may post more events.
  static void settle() {
    for (int i = 0; i < 3; ++i) {
      QCoreApplication::processEvents();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
  }
  // Both halves are needed: during a reload the old profile is still shown, so a profile alone
  // does not mean that loading has ended.
  static bool loaded(CompanyScreen* screen) { return screen->shownProfile().has_value() && !screen->isLoading(); }
  // Empty when no snack bar is up, which lets tests assert that nothing was said.
  QString notice() const {
    const KivoSnackBar* bar = KivoSnackBar::current(&m_window);
    return bar ? bar->message() : QString();
  }
  template <typename T>
  static QList<T*> parts(const QWidget* screen, const char* name) {
    return screen->findChildren<T*>(QString::fromLatin1(name));
  }
  // Texts in the order findChildren gives them, without direction marks, so they compare equal to
  // plain strings.
  static QStringList labels(const QWidget* root, const char* name) {
    QStringList out;
    for (const QLabel* label : root->findChildren<QLabel*>(QString::fromLatin1(name))) out << withoutDirectionMarks(label->text());
    return out;
  }

  test::FakeService m_service;
  std::unique_ptr<KivoHttpClient> m_http;
  // Given to each page as its time source, and in the first test also to the service, so long
  // presses and delayed answers pass without real waiting.
  test::ManualTimeSource m_clock;
  QWidget m_window;
  test::RecordingNavigator m_navigator{QStringLiteral("/company")};
  LocalizationScope* m_scope = nullptr;
  QStringList m_launched;
  bool m_externalAnswer = true;
  bool m_defaultAnswer = true;
};

TEST_F(CompanyScreenTest, ASpinnerShowsOnlyUntilTheFirstProfileAndAReloadKeepsTheContentInPlace) {
  // With the manual clock in the service, the one-second delay ends when the test advances the
  // clock, so the loading state can be examined at leisure.
  m_service.setTimeSource(&m_clock);
  m_service.on("GET", "/api/app/company-info",
               FakeResponse::json(200, Json{{"company_name_en", "First"}}).withDelay(std::chrono::seconds(1)));
  CompanyScreen* screen = openPage();
  // Waits until the request has reached the service before the clock is moved, so that the delay
  // is already running.
  QTRY_COMPARE(m_service.requestsTo("GET", "/api/app/company-info").size(), 1);
  auto* spinner = screen->findChild<KivoSpinner*>("companySpinner");
  EXPECT_TRUE(spinner->isVisible());
  EXPECT_EQ(screen->findChild<QWidget*>("companyContent"), nullptr);
  m_clock.advance(std::chrono::seconds(1));
  QTRY_VERIFY(loaded(screen));
  settle();
  EXPECT_FALSE(spinner->isVisible());
  EXPECT_EQ(labels(screen, "companyName"), QStringList{"First"});

  m_service.on("GET", "/api/app/company-info",
               FakeResponse::json(200, Json{{"company_name_en", "Second"}}).withDelay(std::chrono::seconds(1)));
  // On a reload the spinner stays hidden and "First" remains on show until the second answer is
  // in.
  screen->findChild<QToolButton*>("companyRefresh")->click();
  QTRY_COMPARE(m_service.requestsTo("GET", "/api/app/company-info").size(), 2);
  EXPECT_TRUE(screen->isLoading());
  EXPECT_FALSE(spinner->isVisible());
  EXPECT_EQ(labels(screen, "companyName"), QStringList{"First"});
  m_clock.advance(std::chrono::seconds(1));
  QTRY_VERIFY(loaded(screen));
  settle();
  EXPECT_EQ(labels(screen, "companyName"), QStringList{"Second"});
  EXPECT_TRUE(notice().isEmpty());
}

TEST_F(CompanyScreenTest, BothSourcesDownShowTheBuiltInProfileWithoutAMessage) {
  m_service.on("GET", "/api/app/company-info", FakeResponse::json(500, Json::object()));
  CompanyScreen* screen = openPage();
  QTRY_VERIFY(loaded(screen));
  EXPECT_EQ(*screen->shownProfile(), CompanyInfoModel::builtIn());
  // One request shows that the second source was really tried before the built-in profile was
  // used.
  EXPECT_EQ(m_service.requestsTo("GET", "/api/app/contact-info").size(), 1);
  settle();
  EXPECT_EQ(labels(screen, "companyName"), QStringList{"OSKEL_"});
  EXPECT_TRUE(notice().isEmpty());
}

TEST_F(CompanyScreenTest, LinksOpenOutsideWithTheirSchemeOrSecureWebAndSayWhenNothingOpened) {
  CompanyScreen* screen = open(Json::object());
  QTRY_VERIFY(loaded(screen));
  const struct {
    const char* link;
    bool external;
    bool fallback;
    QStringList launched;
    const char* notice;
  } cases[] = {
      {"  oskel.example/work ", true, true, {"external https://oskel.example/work"}, ""},
      {"tel:+201001234567", true, true, {"external tel:+201001234567"}, ""},
      {"mailto:team@oskel.example", true, true, {"external mailto:team@oskel.example"}, ""},
      {"https://oskel.example", false, true, {"external https://oskel.example", "default https://oskel.example"}, ""},
      {"http://oskel.example", false, false, {"external http://oskel.example", "default http://oskel.example"}, "Unable to open link."},
      {"http://exa mple.com", true, true, {}, ""},
      {"   ", true, true, {}, "Link will be live soon 🚀"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.link);
    // Removes the previous case's message, which would otherwise be read as this one's.
    if (KivoSnackBar* bar = KivoSnackBar::current(&m_window)) bar->dismiss();
    settle();
    m_launched.clear();
    m_externalAnswer = c.external;
    m_defaultAnswer = c.fallback;
    // Runs the coroutine to its end, so both attempts are recorded before the comparison.
    test::runTask(screen->openUrl(QString::fromUtf8(c.link)));
    EXPECT_EQ(m_launched, c.launched);
    EXPECT_EQ(notice(), QString::fromUtf8(c.notice));
  }
}

TEST_F(CompanyScreenTest, WhatsAppOpensTheChatOfTheDigitsOrSaysItIsComingSoon) {
  // Keeps the digits alone: the plus, spaces and hyphen go, leaving 201001234567. Without a digit
  // the address is empty, which the page treats as "no number yet".
  EXPECT_EQ(CompanyScreen::whatsAppChatAddress("+20 100-123 4567"), "https://wa.me/201001234567");
  EXPECT_EQ(CompanyScreen::whatsAppChatAddress("no number"), "");
  CompanyScreen* screen = open(Json{{"support", {{"whatsapp", "+20 100-123 4567"}}}});
  QTRY_VERIFY(loaded(screen));
  settle();
  QTest::mouseClick(screen->findChild<QWidget*>("companySupportWhatsApp"), Qt::LeftButton);
  // The click starts a coroutine, so the launch is waited for instead of being checked at once.
  QTRY_COMPARE(m_launched, QStringList{"external https://wa.me/201001234567"});

  // A text of signs without digits counts as no number, just like the empty one below.
  screen->openWhatsapp("+ ()");
  EXPECT_EQ(notice(), "WhatsApp link will be live soon 🚀");
  m_scope->setLocale(QLocale("ar"));
  settle();
  screen->openWhatsapp("");
  EXPECT_EQ(notice(), "سيتم تدشين رابط الواتساب قريباً جداً 🚀");
}

TEST_F(CompanyScreenTest, SocialTilesShowTikTokAndGitHubOnlyWhenSetAndAnEmptyChannelSaysSoon) {
  // linkedin is left out altogether, facebook is empty and github is blank, so missing, empty and
  // whitespace-only links are all tried.
  CompanyScreen* screen = open(Json{{"social_links", {{"facebook", ""}, {"instagram", "https://instagram.example/o"}, {"tiktok", ""},
                                                      {"github", "  "}, {"website", "oskel.example"}}}});
  QTRY_VERIFY(loaded(screen));
  settle();
  QStringList channels;
  QStringList statuses;
  for (QWidget* tile : parts<QWidget>(screen, "companySocialTile")) {
    channels << tile->property("channel").toString();
    statuses << withoutDirectionMarks(tile->findChild<QLabel*>("companySocialStatus")->text());
  }
  // TikTok and GitHub vanish without a link; Facebook and LinkedIn keep their tiles and read
  // "Soon".
  EXPECT_EQ(channels, (QStringList{"facebook", "instagram", "linkedin", "website"}));
  EXPECT_EQ(statuses, (QStringList{"Soon", "Active", "Soon", "Active"}));
  QTest::mouseClick(parts<QWidget>(screen, "companySocialTile")[0], Qt::LeftButton);
  EXPECT_EQ(notice(), "Facebook Page link will be live soon 🚀");
  EXPECT_TRUE(m_launched.isEmpty());
  QTest::mouseClick(parts<QWidget>(screen, "companySocialTile")[3], Qt::LeftButton);
  QTRY_COMPARE(m_launched, QStringList{"external https://oskel.example"});
}

TEST_F(CompanyScreenTest, DeveloperCardsShowTheSetActionsOnlyAndALongPressCopiesInsteadOfCalling) {
  CompanyScreen* screen = open(Json{{"developers", Json::array({
      Json{{"name", ""}, {"role", "Designer"}},
      Json{{"name", "ölaf"}, {"github_url", "https://github.example/o"}},
      Json{{"name", "Mona"}, {"phone", " 0100 123 "}, {"email", "m@oskel.example"}, {"bio", "Builds apps."}}})}});
  QTRY_VERIFY(loaded(screen));
  settle();
  const auto cards = parts<QWidget>(screen, "companyDeveloper");
  ASSERT_EQ(cards.size(), 3);
  const auto actions = [](QWidget* card) {
    QStringList names;
    for (QPushButton* button : card->findChildren<QPushButton*>()) names << button->objectName();
    return names;
  };
  // With an empty name the initial comes from the role, "Designer" giving "D". The next card shows
  // that upper-casing works beyond ASCII: "ölaf" gives "Ö".
  EXPECT_EQ(cards[0]->findChild<QWidget*>("companyDeveloperAvatar")->accessibleName(), "D");
  // The divider belongs to the action row: a card without actions has neither.
  EXPECT_EQ(cards[0]->findChild<QWidget*>("companyDeveloperDivider"), nullptr);
  EXPECT_TRUE(actions(cards[0]).isEmpty());
  EXPECT_EQ(cards[1]->findChild<QWidget*>("companyDeveloperAvatar")->accessibleName(), "Ö");
  EXPECT_NE(cards[1]->findChild<QWidget*>("companyDeveloperDivider"), nullptr);
  EXPECT_EQ(actions(cards[1]), QStringList{"companyDevGitHub"});
  EXPECT_EQ(actions(cards[2]), (QStringList{"companyDevCall", "companyDevEmail"}));
  EXPECT_EQ(labels(cards[2], "companyDeveloperBio"), QStringList{"Builds apps."});

  auto* call = cards[2]->findChild<QPushButton*>("companyDevCall");
  QTest::mousePress(call, Qt::LeftButton);
  // The press is held by moving the page's clock by kLongPress, between a real press and a real
  // release.
  m_clock.advance(CompanyScreen::kLongPress);
  QTest::mouseRelease(call, Qt::LeftButton);
  settle();
  EXPECT_EQ(QApplication::clipboard()->text(), "0100 123");
  EXPECT_EQ(notice(), "Copied Phone: 0100 123");
  // The release that ends a long press must not also count as a click and start a call.
  EXPECT_TRUE(m_launched.isEmpty());
  QTest::mouseClick(call, Qt::LeftButton);
  // The number was trimmed at both ends when read, but its inner space is kept in the address.
  QTRY_COMPARE(m_launched, QStringList{"external tel:0100 123"});
}

TEST_F(CompanyScreenTest, WithoutDevelopersOrSupportPhoneTheCardsSaySoAndTheSupportTilesAskForPatience) {
  CompanyScreen* screen = open(Json{{"support", {{"phone", ""}, {"email", ""}}}});
  QTRY_VERIFY(loaded(screen));
  settle();
  EXPECT_NE(screen->findChild<QWidget*>("companyEmptyTeam"), nullptr);
  EXPECT_TRUE(parts<QWidget>(screen, "companyDeveloper").isEmpty());
  // The two support channels differ when empty: the call tile is left out, while the email tile
  // stays and answers a click with the "soon" message.
  EXPECT_EQ(screen->findChild<QWidget*>("companySupportCall"), nullptr);
  QTest::mouseClick(screen->findChild<QWidget*>("companySupportEmail"), Qt::LeftButton);
  EXPECT_EQ(notice(), "Support Email link will be live soon 🚀");
}

TEST_F(CompanyScreenTest, BackGoesBackAPageElseToTheCustomerHomeAndTheSystemBackDoesTheSame) {
  CompanyScreen* screen = open(Json::object());
  // Goes back straight after opening, without waiting for the profile, so leaving does not depend
  // on the load.
  m_navigator.poppable = true;
  screen->findChild<QToolButton*>("companyBack")->click();
  EXPECT_EQ(m_navigator.pops, 1);
  m_navigator.poppable = false;
  EXPECT_TRUE(screen->handleSystemBack());
  // The list holds the home path alone, so the first back popped a page and did not navigate as
  // well.
  EXPECT_EQ(m_navigator.gone, QStringList{"/customer/home"});
}

TEST_F(CompanyScreenTest, ALanguageSwitchLoadsAgainAndArabicShowsThePrimaryName) {
  CompanyScreen* screen = open(Json{{"company_name", "أوسكل"}, {"company_name_en", "OSKEL Studio"}});
  QTRY_VERIFY(loaded(screen));
  settle();
  EXPECT_EQ(labels(screen, "companyName"), QStringList{"OSKEL Studio"});
  // Taken before the switch as the reference for the pixel comparison at the end.
  const QImage englishMark = screen->findChild<QWidget*>("companyLogoTile")->grab().toImage();
  m_window.setLayoutDirection(Qt::RightToLeft);  // as the application turns for Arabic
  m_scope->setLocale(QLocale("ar"));
  // The locale change by itself triggers a second load; nothing here presses refresh.
  QTRY_COMPARE(m_service.requestsTo("GET", "/api/app/company-info").size(), 2);
  QTRY_VERIFY(loaded(screen));
  settle();
  EXPECT_EQ(labels(screen, "companyName"), QStringList{"أوسكل"});
  // The monogram is a Latin mark: the underscore stays after the letter in Arabic.
  EXPECT_EQ(screen->findChild<QWidget*>("companyLogoTile")->grab().toImage(), englishMark);
  EXPECT_EQ(withoutDirectionMarks(screen->findChild<QLabel*>("companyAppBarTitle")->text()), "تواصل معنا وفريق العمل");
}

}  // namespace
}  // namespace kivo
