// The administrators' seller, product and ratings pages over the demo service, in English and
// Arabic, light and dark, at 1280 x 720. Saves:
//   sellers_list_<look>.png          /admin/sellers, the table of the first page
//   seller_detail_<look>.png         /admin/sellers/SLR-102 with its documents
//   seller_edit_<look>.png           the same in edit mode
//   seller_application_<look>.png    /admin/pending/seller/SEL-301 with its map
//   products_list_<look>.png         /admin/products with two products ticked
//   product_detail_<look>.png        /admin/product/501: picture, facts and option groups
//   product_editor_<look>.png        its editor
//   ratings_list_<look>.png          /admin/ratings, the rated orders with the 3-star chip
//   ratings_review_<look>.png        the review details of the first rated order
//   captain_ratings_<look>.png       the captain ratings tab
//   ride_sheet_<look>.png            the ride sheet of the complaint
// where <look> is "<en|ar>_<light|dark>". Run it under a display of at least 1280 x 800:
// admin_sellers_screenshots <outDir> [sellers|products|ratings...].

#include "app/kivo_app.h"
#include "app/kivo_app_controller.h"
#include "app/router/app_router.h"
#include "core/config/app_instance.h"
#include "core/settings/kivo_settings_controller.h"
#include "features/auth/data/auth_token_store.h"
#include "features/auth/presentation/auth_controller.h"
#include "support/demo_dashboard.h"
#include "support/demo_data.h"
#include "support/fake_service.h"
#include "support/run_task.h"
#include "support/temp_home.h"
#include "live_tour.h"
#include "screenshot_setup.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

#include <functional>

namespace kivo_shots::admin_sellers_screenshots {

using namespace kivo;

namespace {

using screenshots::settle;

// Returns the first match in the order Qt lists the windows, or null when nothing visible carries
// the name. Visibility is tested on the window and again on the widget, because findChildren also
// returns hidden children. The match is on objectName, so renaming a widget in the app makes this
// return null without a compile error.
template <typename T>
T* visibleNamed(const char* name) {
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (!top->isVisible()) continue;
    for (T* widget : top->findChildren<T*>(QString::fromLatin1(name))) {
      if (widget->isVisible()) return widget;
    }
  }
  return nullptr;
}


template <typename T>
QList<T*> visibleAll(const char* name) {
  QList<T*> found;
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (!top->isVisible()) continue;
    for (T* widget : top->findChildren<T*>(QString::fromLatin1(name))) {
      if (widget->isVisible()) found << widget;
    }
  }
  return found;
}

// Moves the visible dashboard pages to a fraction of their scroll range, 0 being the top and 1 the
// bottom. The product is truncated: a maximum of 1001 at 0.45 gives 450. A page that fits its
// window has a maximum of 0 and stays where it is.
void scrollSellerPagesTo(double fraction) {
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (!top->isVisible()) continue;
    for (QScrollArea* scroll : top->findChildren<QScrollArea*>(QStringLiteral("dashboardPageScroll"))) {
      if (!scroll->isVisible()) continue;
      scroll->verticalScrollBar()->setValue(int(scroll->verticalScrollBar()->maximum() * fraction));
    }
  }
}

// A missing or disabled button is passed over silently, so the tour goes on and the picture shows
// the page as it stands.
void pressSellerButton(const char* name) {
  if (QPushButton* button = visibleNamed<QPushButton>(name); button && button->isEnabled()) button->click();
}

class SellersTour {
public:
  // The members are built before this body runs, so m_home already has its path here. It lives as
  // long as the tour and so serves every run() call.
  SellersTour(QDir out, test::FakeService& service) : m_out(std::move(out)), m_service(service) {
    screenshots::useDemoService(m_home.path(), service.apiBaseUrl());
  }

  QString host() const { return m_service.baseUrl(); }

  // Gives each visit its own controller, login and window. The visit callback runs while the
  // window is alive and must not keep the settings reference, which belongs to this call's
  // controller.
  void run(const QString& location, int width, const std::function<void(KivoSettingsController&)>& visit) {
    AppInstance::resetForTests();
    AuthTokenStore::resetMemoryForTests();
    auto controller = test::runTask(KivoAppController::create());
    test::runTask(controller->auth()->login(QString::fromLatin1(test::kDemoAdminEmail), QStringLiteral("demo1234"), true));
    KivoSettingsController& settings = *controller->settings();
    screenshots::switchLiveLook(settings, screenshots::kLiveLooks[0]);
    {
      // The inner block destroys the window before the logout below, so no page is left on screen
      // to react to the session ending.
      KivoApp app(controller, nullptr, screenshots::tourAppOptions());
      app.setGeometry(0, 0, width, 720);
      app.show();
      settle();
      app.router()->go(location);
      settle(2500);
      visit(settings);
      screenshots::closeVisibleDialogs();
    }
    test::runTask(controller->auth()->logout());
    settle(200);
  }

  // Runs `before` once per look, since dialogs opened for one look are closed ahead of the next.
  // It must therefore bring the page to the wanted state again even when an earlier look has
  // already changed it.
  void eachLook(KivoSettingsController& settings, const QString& name, const std::function<void()>& before = {}, int width = 1280) {
    for (const screenshots::LiveLook& look : screenshots::kLiveLooks) {
      screenshots::closeVisibleDialogs();
      screenshots::switchLiveLook(settings, look);
      settle(2000);
      // The default is an empty std::function, and calling that would throw.
      if (before) before();
      settle(900);
      const QString path = m_out.filePath(name + look.suffix() + QStringLiteral(".png"));
      // Grabbing the whole screen also catches dialogs that are windows of their own. The crop
      // starts at 0,0, where run() places the window, so `width` has to equal the width given to
      // run().
      QGuiApplication::primaryScreen()->grabWindow(0).copy(0, 0, width, 720).save(path);
      std::printf("%s\n", qPrintable(path));
    }
    screenshots::closeVisibleDialogs();
    // Going back to the first look gives the next eachLook() of the same visit a known start.
    screenshots::switchLiveLook(settings, screenshots::kLiveLooks[0]);
    settle(600);
  }

private:
  QDir m_out;
  test::FakeService& m_service;
  test::TempHome m_home;
};

}  // namespace

int run(int argc, char** argv) {
  QApplication application(argc, argv);
  const auto line = screenshots::readTourCommandLine(argc, argv, "sellers|products|ratings");
  if (!line) return 2;
  screenshots::startTourAssets();
  test::FakeService service;
  if (!service.start()) return 1;
  test::installDemoData(service);
  // Declared after the service, so it is destroyed first and its reference stays valid.
  SellersTour tour(line->out, service);
  if (line->wanted("sellers")) {
    tour.run(QStringLiteral("/admin/sellers"), 1280, [&](KivoSettingsController& settings) {
      tour.eachLook(settings, QStringLiteral("sellers_list_"), [] { scrollSellerPagesTo(0.2); });
    });
    tour.run(QStringLiteral("/admin/sellers/SLR-102"), 1280, [&](KivoSettingsController& settings) {
      tour.eachLook(settings, QStringLiteral("seller_detail_"), [] { scrollSellerPagesTo(0); });
      // Comes after the plain detail pictures because both share one window, and edit mode may
      // outlast the look that entered it.
      tour.eachLook(settings, QStringLiteral("seller_edit_"), [] {
        pressSellerButton("adminSellerEdit");
        scrollSellerPagesTo(0);
      });
    });
    tour.run(QStringLiteral("/admin/pending/seller/SEL-301"), 1280, [&](KivoSettingsController& settings) {
      tour.eachLook(settings, QStringLiteral("seller_application_"), [] { scrollSellerPagesTo(0.45); });
    });
  }
  if (line->wanted("products")) {
    tour.run(QStringLiteral("/admin/products"), 1280, [&](KivoSettingsController& settings) {
      tour.eachLook(settings, QStringLiteral("products_list_"), [] {
        const QList<QCheckBox*> boxes = visibleAll<QCheckBox>("adminProductSelect");
        // The limit counts positions, not clicks. Boxes still ticked from the previous look are
        // left alone, as a second click would untick them.
        for (int i = 0; i < boxes.size() && i < 2; ++i) {
          if (!boxes[i]->isChecked()) boxes[i]->click();
        }
        scrollSellerPagesTo(0.1);
      });
    });
    tour.run(QStringLiteral("/admin/product/501"), 1280, [&](KivoSettingsController& settings) {
      tour.eachLook(settings, QStringLiteral("product_detail_"), [] { scrollSellerPagesTo(1); });
      tour.eachLook(settings, QStringLiteral("product_editor_"), [] { pressSellerButton("adminProductEdit"); });
    });
  }
  if (line->wanted("ratings")) {
    tour.run(QStringLiteral("/admin/ratings"), 1280, [&](KivoSettingsController& settings) {
      tour.eachLook(settings, QStringLiteral("ratings_list_"), [] {
        pressSellerButton("adminRatingsStars3");
        scrollSellerPagesTo(0.1);
      });
      tour.eachLook(settings, QStringLiteral("ratings_review_"), [] {
        // The previous pictures left the 3-star chip pressed. The wait lets the full list appear
        // before its review button is looked up.
        pressSellerButton("adminRatingsStarsAll");
        settle(900);
        pressSellerButton("adminRatingViewReview");
      });
      tour.eachLook(settings, QStringLiteral("captain_ratings_"), [] {
        pressSellerButton("adminTopSectionTab_2");
      });
      // Relies on the captain tab still being open from the pictures before it.
      tour.eachLook(settings, QStringLiteral("ride_sheet_"), [] {
        // Works on a list collected beforehand and stops after one click, so a single sheet opens;
        // an empty list clicks nothing.
        for (QPushButton* button : visibleAll<QPushButton>("adminCaptainReviewDetails")) {
          button->click();
          break;
        }
      });
    });
  }
  return 0;
}

}  // namespace kivo_shots::admin_sellers_screenshots
