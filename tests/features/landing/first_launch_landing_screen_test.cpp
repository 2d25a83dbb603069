/*
 * Drives the first-launch landing page with real settings and auth controllers, a fake service
 * behind the login and a navigator that records routes. The fixture attaches the navigator and a
 * localization scope to one root widget, and each screen is created as a child of that root. A
 * changed language preference is passed on to the scope, which is how a click on the language
 * button reaches the page texts. The tests build a screen, click it or show the root, and then
 * read child widgets by object name, the recorded routes or the stored settings.
 */
#include "features/landing/presentation/first_launch_landing_screen.h"

#include "app/router/home_location.h"
#include "core/l10n/localization_scope.h"
#include "core/navigation/screen_navigator.h"
#include "core/settings/kivo_settings_controller.h"
#include "core/widgets/brand_background.h"
#include "core/widgets/kivo_icon.h"
#include "features/auth/data/auth_service_fixture.h"
#include "features/auth/presentation/auth_controller.h"
#include "core/widgets/language_switch_button.h"
#include "support/run_task.h"
#include "support/recording_navigator.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace kivo {
namespace {

using kivo::test::RecordingNavigator;

using test::FakeResponse;

class LandingTest : public test::AuthServiceFixture {
protected:
  // English is given to both the settings and the scope, so the texts do not depend on the locale
  // of the machine. When the preference holds no locale, the change handler falls back to English
  // too.
  LandingTest() {
    m_settings = test::runTask(KivoSettingsController::create(Preferences::instance(), QLocale("en")));
    AuthControllerOptions options;
    options.backendBase = QUrl(m_service.baseUrl());
    m_auth = std::make_unique<AuthController>(*m_repository, std::move(options));
    ScreenNavigator::attach(&m_root, &m_navigator);
    m_scope = new LocalizationScope(&m_root, QLocale("en"));
    // What the application frame does when the language preference changes.
    QObject::connect(m_settings.get(), &KivoSettingsController::changed, &m_root,
                     [this] { m_scope->setLocale(m_settings->locale().value_or(QLocale("en"))); });
    m_root.resize(700, 900);
  }

  // The screen belongs to m_root, so a test may delete it early or leave it to the root. It copies
  // the root's size once, which means the root has to be resized before this call.
  FirstLaunchLandingScreen* makeScreen() {
    auto* screen = new FirstLaunchLandingScreen(
        FirstLaunchLandingDeps{m_settings.get(), m_auth.get(), &homeLocationFor}, &m_root);
    screen->resize(m_root.size());
    return screen;
  }
  // Handling one event can post others, such as layout and repaint, hence several passes. Plain
  // processEvents() calls outside a running event loop do not carry out deleteLater(), so the
  // deferred deletions are sent explicitly; without that, a replaced page would linger among the
  // children.
  void settle() {
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  template <typename T = QLabel>
  static T* part(QWidget* screen, const char* name) {
    // The newest build of a part: a language switch rebuilds the page.
    const auto found = screen->findChildren<T*>(QString::fromLatin1(name));
    // Until a replaced page is really deleted, its parts still match the name. Children are listed
    // in the order they were added, so the last match belongs to the new page. The result is null
    // when nothing matches.
    return found.isEmpty() ? nullptr : found.last();
  }
  // A missing card adds an empty string, so the list keeps four slots and a mismatch shows which
  // one failed.
  static QStringList featureTitles(QWidget* screen) {
    QStringList titles;
    for (int i = 0; i < 4; ++i) {
      auto* card = screen->findChild<QWidget*>(QStringLiteral("landingFeature%1").arg(i));
      titles << (card ? card->findChild<QLabel*>("landingFeatureTitle")->text() : QString());
    }
    return titles;
  }

  // Keeps the same slots as featureTitles(), and a card without an icon label also yields an empty
  // name.
  static QStringList featureIcons(QWidget* screen) {
    QStringList names;
    for (int i = 0; i < 4; ++i) {
      auto* card = screen->findChild<QWidget*>(QStringLiteral("landingFeature%1").arg(i));
      auto* icon = card ? card->findChild<KivoIconLabel*>("landingFeatureIcon") : nullptr;
      names << (icon ? icon->iconName() : QString());
    }
    return names;
  }

  // Declared first and so destroyed last: a screen still parented here is deleted after the auth
  // and settings controllers are gone.
  QWidget m_root;
  RecordingNavigator m_navigator{QStringLiteral("/onboarding")};
  LocalizationScope* m_scope = nullptr;
  std::unique_ptr<KivoSettingsController> m_settings;
  std::unique_ptr<AuthController> m_auth;
};

TEST_F(LandingTest, ShowsTheMarketingContentInTheActiveLanguage) {
  const struct {
    const char* language;
    Qt::LayoutDirection direction;
    const char* headline;
    const char* signIn;
    const char* blog;
    const char* close;
    const char* badge;
    QStringList features;
  } cases[] = {
      {"en", Qt::LeftToRight, "Run your store operations with confidence", "Sign in", "Read the blog", "Close",
       "Fast delivery", {"Catalog & products", "Orders end-to-end", "Delivery operations", "Customer support"}},
      {"ar", Qt::RightToLeft, "شغّل عمليات متجرك بثقة", "تسجيل الدخول", "اقرأ المدونة", "إغلاق", "توصيل سريع",
       {"الكتالوج والمنتجات", "إدارة الطلبات بالكامل", "عمليات التوصيل", "دعم العملاء"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.language);
    // The scope is switched directly, without touching the saved preference, and before the screen
    // exists. This covers a page built in the language, while the switch on a live page has its
    // own test.
    m_scope->setLocale(QLocale(c.language));
    auto* screen = makeScreen();
    EXPECT_EQ(screen->layoutDirection(), c.direction);
    EXPECT_TRUE(screen->findChild<BrandBackground*>());
    EXPECT_EQ(part(screen, "landingProductName")->text(), "Brevant Kivo");
    EXPECT_EQ(part(screen, "landingHeadline")->text(), QString::fromUtf8(c.headline));
    EXPECT_EQ(part<QPushButton>(screen, "landingSignInButton")->text(), QString::fromUtf8(c.signIn));
    EXPECT_EQ(part<QPushButton>(screen, "landingBlogButton")->text(), QString::fromUtf8(c.blog));
    EXPECT_EQ(part<QPushButton>(screen, "landingCloseButton")->text(), QString::fromUtf8(c.close));
    EXPECT_EQ(part(screen, "landingBadgeLabel")->text(), QString::fromUtf8(c.badge));
    EXPECT_EQ(featureTitles(screen), c.features);
    EXPECT_EQ(featureIcons(screen),
              QStringList({"inventory_2", "receipt_long", "local_shipping", "support_agent"}));
    auto* swap = part<KivoIconLabel>(screen, "languageSwitchSwap");
    // Style sheets are applied when a widget is polished, normally on its first show. This screen
    // is never shown, so without the call the contents size would be measured before the style
    // could change it.
    swap->ensurePolished();
    EXPECT_EQ(swap->iconName(), "swap_horiz");
    EXPECT_EQ(swap->contentsRect().size(), QSize(18, 18));  // nothing of the button's style pads it away
    EXPECT_FALSE(part<QPushButton>(screen, "landingCloseButton")->icon().isNull());
    delete screen;
  }
}

// Word-wrapped texts inside the cards get the height they need at every page width: no title over
// its icon tile, no description cut short.
TEST_F(LandingTest, FeatureCardsAreTallEnoughForTheirWrappedTexts) {
  // The two narrow widths leave less than the 560 cap, the two wide ones reach it. A body of 360
  // gives 360 - 32 = 328 of content, while 700 would give 668 and is cut to 560.
  for (const int width : {360, 480, 700, 1280}) {
    SCOPED_TRACE(width);
    m_root.resize(width, 800);
    auto* screen = makeScreen();
    m_root.show();
    screen->show();
    // Positions and wrapped heights are only final once the layout events have run.
    settle();
    // The content takes the body's width up to 560 and sits centred in it.
    auto* content = part<QWidget>(screen, "landingScreen");
    const int bodyWidth = content->parentWidget()->width();
    EXPECT_EQ(content->width(), std::min(560, bodyWidth - 32));
    // QRect::right() is x + width - 1, so the extra 1 turns the expression into the true gap on
    // the right. With a body of 700 and content of 560 at x 70, right() is 629 and both gaps are
    // 70. An odd remainder cannot be split evenly, hence the tolerance of 1.
    EXPECT_LE(std::abs(content->x() - (bodyWidth - content->geometry().right() - 1)), 1);
    for (int i = 0; i < 4; ++i) {
      SCOPED_TRACE(i);
      auto* card = part<QWidget>(screen, QStringLiteral("landingFeature%1").arg(i).toLatin1().constData());
      ASSERT_TRUE(card);
      auto* icon = card->findChild<KivoIconLabel*>("landingFeatureIcon");
      auto* title = card->findChild<QLabel*>("landingFeatureTitle");
      auto* description = card->findChild<QLabel*>("landingFeatureDescription");
      ASSERT_TRUE(icon && title && description);
      // bottom() is the last row inside the tile, so adding 1 gives the first row below it.
      const int tileBottom = icon->parentWidget()->geometry().bottom() + 1;
      EXPECT_GE(title->y(), tileBottom + 10);
      // heightForWidth() tells how tall the wrapped text is at the width the label really got; a
      // smaller label would cut off its last lines.
      EXPECT_GE(title->height(), title->heightForWidth(title->width()));
      EXPECT_GE(description->height(), description->heightForWidth(description->width()));
      // At least 14 pixels must stay free below the description.
      EXPECT_GE(card->height() - 14, description->geometry().bottom() + 1);
    }
    delete screen;
  }
}

TEST_F(LandingTest, ButtonsLeadToTheirPages) {
  const struct {
    const char* name;
    bool seller;
    const char* button;
    const char* target;
  } cases[] = {
      // Signed out first: the cases only ever sign in.
      {"sign in, nobody signed in", false, "landingSignInButton", "/customer/home"},
      {"blog", false, "landingBlogButton", "/blog"},
      {"close, nobody signed in", false, "landingCloseButton", "/customer/home"},
      {"sign in leads to the storefront also when signed in", true, "landingSignInButton", "/customer/home"},
      {"close, signed-in seller", true, "landingCloseButton", "/seller/home"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Emptied for each case, so the comparison below also proves that one click navigates exactly
    // once.
    m_navigator.gone.clear();
    // The login happens only once, as the second seller case finds the user still signed in. Both
    // replies have to be registered before login() runs.
    if (c.seller && !m_auth->user()) {
      m_service.on("POST", "/api/auth/*", tokenReply("41|session"));
      m_service.on("GET", "/api/user",
                   FakeResponse::json(200, Json{{"id", "3"}, {"email", "s@example.com"}, {"roles", Json::array({"seller"})},
                                                {"seller_profile", {{"is_active", true}}}}));
      test::runTask(m_auth->login("s@example.com", "pw", true));
      ASSERT_TRUE(m_auth->user());
    }
    // Stops a signed-out case that was placed after a seller case, which would otherwise run with
    // a user present.
    ASSERT_EQ(m_auth->user().has_value(), c.seller);
    auto* screen = makeScreen();
    QTest::mouseClick(part<QPushButton>(screen, c.button), Qt::LeftButton);
    EXPECT_EQ(m_navigator.gone, QStringList{QString::fromLatin1(c.target)});
    delete screen;
  }
}

TEST_F(LandingTest, BeingDrawnOnceRecordsTheFirstLaunchEvenWhenLeftAtOnce) {
  auto* screen = makeScreen();
  // Events are processed while the root is still hidden, so the check below shows that merely
  // building the screen records nothing.
  settle();
  EXPECT_FALSE(m_settings->hasLaunched()) << "not before it is shown";
  // Showing the root also shows its child screen, which was never hidden explicitly.
  m_root.show();
  settle();
  EXPECT_TRUE(m_settings->hasLaunched());
  delete screen;
  // A second controller reads the same Preferences, which proves that the flag was stored and not
  // just held by m_settings.
  auto reloaded = test::runTask(KivoSettingsController::create(Preferences::instance(), QLocale("en")));
  EXPECT_TRUE(reloaded->hasLaunched());
}

TEST_F(LandingTest, TheLanguageSwitchTogglesAndShowsTheActiveLanguageFirst) {
  auto* screen = makeScreen();
  // The button is looked up on each call, because the switch rebuilds the page and a pointer kept
  // from before could dangle.
  const auto codes = [&] {
    auto* button = part<LanguageSwitchButton>(screen, "landingLanguageButton");
    return button->activeCode() + "|" + button->otherCode();
  };
  EXPECT_EQ(codes(), "EN|AR");
  QTest::mouseClick(part<LanguageSwitchButton>(screen, "landingLanguageButton"), Qt::LeftButton);
  settle();
  EXPECT_EQ(m_settings->localePreference(), KivoLocalePreference::ar);
  EXPECT_EQ(codes(), "AR|EN");
  EXPECT_EQ(part(screen, "landingHeadline")->text(), QStringLiteral("شغّل عمليات متجرك بثقة"));
  EXPECT_EQ(screen->layoutDirection(), Qt::RightToLeft);
  // The second click has to come from the rebuilt button, so it also proves that the new page is
  // wired up.
  QTest::mouseClick(part<LanguageSwitchButton>(screen, "landingLanguageButton"), Qt::LeftButton);
  settle();
  EXPECT_EQ(m_settings->localePreference(), KivoLocalePreference::en);
  EXPECT_EQ(codes(), "EN|AR");
  EXPECT_EQ(part(screen, "landingHeadline")->text(), QStringLiteral("Run your store operations with confidence"));
}

}  // namespace
}  // namespace kivo
