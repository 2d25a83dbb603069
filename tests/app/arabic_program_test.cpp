// The whole program in Arabic over the demo service: texts of Latin script or digits sit at the
// start of an Arabic page and keep their own reading order, and a live switch of the language
// reaches every page that is already shown.

#include "app/kivo_app.h"
#include "app/kivo_app_controller.h"
#include "app/router/app_router.h"
#include "app/router/router_view.h"
#include "core/settings/kivo_settings_controller.h"
#include "features/auth/presentation/auth_controller.h"
#include "support/demo_app_bundle.h"
#include "support/demo_dashboard.h"
#include "support/demo_data.h"
#include "support/fake_service.h"
#include "support/isolated_text.h"
#include "support/run_task.h"
#include "support/temp_home.h"
#include "support/test_timeouts.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextLayout>

#include <gtest/gtest.h>

#include <optional>

using namespace kivo;

namespace {

// The horizontal span that the drawn text of `label` covers, in the label's own coordinates:
// the columns whose pixels differ from the label's corner. None when nothing is drawn.
std::optional<std::pair<int, int>> inkColumns(QLabel* label) {
  const QImage image = label->grab().toImage();
  if (image.isNull()) return std::nullopt;
  const QRgb blank = image.pixel(0, 0);
  std::optional<std::pair<int, int>> span;
  for (int x = 0; x < image.width(); ++x) {
    for (int y = 0; y < image.height(); ++y) {
      if (image.pixel(x, y) == blank) continue;
      if (!span) span = std::pair{x, x};
      span->second = x;
      break;
    }
  }
  if (span) {
    const double ratio = image.devicePixelRatio();
    span = std::pair{int(span->first / ratio), int(span->second / ratio)};
  }
  return span;
}

class ArabicProgram : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(service.start());
    test::installDemoData(service);
    ASSERT_TRUE(test::pointProgramAtService(home.path(), service));
  }
  void TearDown() override { close(); }

  // Closes the program; the language is a stored preference, so the next program (and the next
  // test) starts with the one found before.
  void close() {
    if (controller && controller->settings()) test::runTask(controller->settings()->setLocalePreference(startLanguage));
    test::closeProgram(app, controller);
  }

  void signIn(const char* email, KivoLocalePreference language) {
    if (app) {
      close();
      test::pointProgramAtService(home.path(), service);
    }
    controller = test::runTask(KivoAppController::create());
    startLanguage = controller->settings()->localePreference();
    test::runTask(controller->settings()->setLocalePreference(language));
    test::runTask(controller->auth()->login(QString::fromLatin1(email), QString::fromLatin1(test::kDemoPassword), true));
    app = std::make_unique<KivoApp>(controller, nullptr, test::quietProgramOptions());
    app->resize(1280, 900);
    app->show();
    view = app->findChild<RouterView*>();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(test::waitFor([this] { return view->currentPageWidget() != nullptr; }));
  }

  void switchTo(KivoLocalePreference language) {
    test::runTask(controller->settings()->setLocalePreference(language));
    QApplication::processEvents();
  }

  // The first label of that name shown in the program's window, once it shows a text.
  QLabel* shownLabel(const QString& name, int timeoutMs = 8000) const {
    QLabel* found = nullptr;
    test::waitFor(
        [&] {
          for (QLabel* label : app->findChildren<QLabel*>(name)) {
            if (label->isVisible() && !label->text().isEmpty()) {
              found = label;
              return true;
            }
          }
          return false;
        },
        timeoutMs);
    return found;
  }

  test::TempHome home;
  test::FakeService service;
  std::shared_ptr<KivoAppController> controller;
  std::unique_ptr<KivoApp> app;
  RouterView* view = nullptr;
  KivoLocalePreference startLanguage = KivoLocalePreference::system;
};

struct LatinOnlyText {
  const char* email;
  const char* location;
  const char* label;
  const char* shows;
};

// A name, an id or a figure of Latin script on an Arabic page begins at the page's start, the
// right edge, under its Arabic caption and beside the Arabic texts around it.
TEST_F(ArabicProgram, LatinOnlyTextsStartAtTheRightOfTheirPage) {
  const LatinOnlyText cases[] = {
      {test::kDemoSellerEmail, "/seller/returns-refunds", "sellerReturnHeading", "#7066 • Ahmed Ragab"},
      {test::kDemoSellerEmail, "/seller/home", "sellerHomeOrderId", "7108"},
      {test::kDemoSellerEmail, "/seller/saved-replies", "sellerSavedReplyTitle", "Thank you"},
      {test::kDemoSellerEmail, "/seller/pos", "dashboardPageTitle", "POS"},
      {test::kDemoCustomerEmail, "/customer/profile", "profileStatOrders", nullptr},
      {test::kDemoCustomerEmail, "/customer/profile", "profileStatLoyalty", "Silver"},
      {test::kDemoCustomerEmail, "/customer/profile", "profileRewardsPoints", nullptr},
      {test::kDemoDeliveryEmail, "/delivery/orders/9104", "deliveryTimelineEvent", nullptr},
      {test::kDemoDeliveryEmail, "/delivery/orders/9104", "deliveryProofNote", "Ring the bell twice."},
  };
  const char* signedIn = nullptr;
  for (const LatinOnlyText& c : cases) {
    SCOPED_TRACE(std::string(c.location) + " " + c.label);
    if (!signedIn || std::string(signedIn) != c.email) {
      signIn(c.email, KivoLocalePreference::ar);
      signedIn = c.email;
    }
    app->router()->go(QString::fromLatin1(c.location));
    QLabel* label = shownLabel(QString::fromLatin1(c.label));
    ASSERT_NE(label, nullptr);
    if (c.shows) {
      EXPECT_EQ(test::withoutIsolates(label->text()), QString::fromUtf8(c.shows));
    }
    EXPECT_FALSE(label->text().isRightToLeft()) << "a Latin text: " << label->text().toStdString();
    QApplication::processEvents();
    const std::optional<std::pair<int, int>> ink = inkColumns(label);
    ASSERT_TRUE(ink.has_value());
    const int before = ink->first;
    const int after = label->width() - 1 - ink->second;
    EXPECT_LT(after, before) << "drawn over columns " << ink->first << " to " << ink->second << " of " << label->width();
  }
}

// The office code chip of the administration's offices list is one left-to-right run: "Code: NLX"
// reads as written on an Arabic page, not "NLX :Code".
TEST_F(ArabicProgram, TheOfficeCodeChipReadsInItsOwnOrder) {
  signIn(test::kDemoAdminEmail, KivoLocalePreference::ar);
  app->router()->go(QStringLiteral("/admin/delivery-offices"));
  QLabel* chip = nullptr;
  ASSERT_TRUE(test::waitFor(
      [&] {
        for (QLabel* label : app->findChildren<QLabel*>()) {
          if (label->isVisible() && test::withoutIsolates(label->text()) == QLatin1String("Code: NLX")) chip = label;
        }
        return chip != nullptr;
      },
      8000));
  // Where the bidirectional rules put each character in the chip's own direction.
  const QString text = chip->text();
  QTextLayout layout(text, chip->font());
  QTextOption option;
  option.setTextDirection(chip->layoutDirection());
  layout.setTextOption(option);
  layout.beginLayout();
  const QTextLine line = layout.createLine();
  layout.endLayout();
  const int code = int(text.indexOf(QLatin1String("Code")));
  const int nlx = int(text.indexOf(QLatin1String("NLX")));
  EXPECT_LT(line.cursorToX(code + 1), line.cursorToX(nlx + 1)) << "\"Code\" stands right of \"NLX\"";
}

// A switch of the language while a page is shown speaks the new language on that page: the
// dashboards' Settings page (opened in Arabic and switched both ways) and the customer home's offers.
TEST_F(ArabicProgram, ALiveSwitchReachesTheShownPage) {
  signIn(test::kDemoCaptainEmail, KivoLocalePreference::ar);
  app->router()->go(QStringLiteral("/captain/settings"));
  const struct {
    KivoLocalePreference language;
    const char* title;
  } settings[] = {{KivoLocalePreference::ar, "الإعدادات"}, {KivoLocalePreference::en, "Settings"}, {KivoLocalePreference::ar, "الإعدادات"}};
  for (const auto& step : settings) {
    switchTo(step.language);
    QLabel* title = shownLabel(QStringLiteral("dashboardPageTitle"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text().toStdString(), step.title);
  }

  signIn(test::kDemoCustomerEmail, KivoLocalePreference::en);
  app->router()->go(QStringLiteral("/customer/home"));
  ASSERT_NE(shownLabel(QStringLiteral("offer-action")), nullptr);
  const QRegularExpression productCard(QStringLiteral("^home-product-\\d+$"));
  ASSERT_TRUE(test::waitFor([&] { return !app->findChildren<QWidget*>(productCard).isEmpty(); }));
  switchTo(KivoLocalePreference::ar);
  // Cards that were replaced are gone.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  // Every text of the offer cards that has a word to say says it in Arabic.
  const struct {
    const char* label;
    const char* englishWord;
  } texts[] = {{"offer-action", "Shop Now"}, {"offer-action", "Browse Menu"}, {"offer-more", "more"},
               {"offer-more", "items available"}, {"offer-info", "products included"}, {"offer-info", "Instant discount"}};
  QStringList stillEnglish;
  for (const auto& text : texts) {
    for (const QLabel* label : app->findChildren<QLabel*>(QString::fromLatin1(text.label))) {
      if (label->text().contains(QLatin1String(text.englishWord))) stillEnglish << label->objectName() + ": " + label->text();
    }
  }
  // The product cards' prices and marks too.
  for (const QWidget* card : app->findChildren<QWidget*>(productCard)) {
    for (const QLabel* label : card->findChildren<QLabel*>()) {
      for (const char* word : {"EGP", "By Weight", "Currently unavailable", "Store is closed", "Orders paused"}) {
        if (label->text().contains(QLatin1String(word))) stillEnglish << QStringLiteral("product card: ") + label->text();
      }
    }
  }
  stillEnglish.removeDuplicates();
  EXPECT_EQ(stillEnglish.join(QLatin1Char('\n')).toStdString(), "");
  EXPECT_NE(shownLabel(QStringLiteral("offer-action")), nullptr);
}

// The till opens inside the program's first window, 1280 x 720, in both languages: the cashier page
// was first laid out for no width at all (one tall column), and the window grew to that column's
// least height and kept it, so the bill's "Save Order And Print" fell below a 720-high screen.
TEST_F(ArabicProgram, TheTillOpensInsideTheFirstWindowWithTheBillsSaveButtonShown) {
  for (const KivoLocalePreference language : {KivoLocalePreference::en, KivoLocalePreference::ar}) {
    SCOPED_TRACE(language == KivoLocalePreference::ar ? "ar" : "en");
    signIn(test::kDemoSellerEmail, language);
    app->resize(1280, 720);
    QApplication::processEvents();
    app->router()->go(QStringLiteral("/seller/pos"));
    QPushButton* save = nullptr;
    ASSERT_TRUE(test::waitFor([&] {
      save = app->findChild<QPushButton*>(QStringLiteral("posSaveButton"));
      return save && save->isVisible();
    }));
    QApplication::processEvents();
    EXPECT_EQ(app->height(), 720);
    const QRect shown(save->mapTo(app.get(), QPoint()), save->size());
    EXPECT_TRUE(app->rect().contains(shown)) << "the save button at " << shown.top() << ".." << shown.bottom() << " of "
                                             << app->height();
  }
}

}  // namespace
