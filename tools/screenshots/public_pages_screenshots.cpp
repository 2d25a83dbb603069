// Runs the whole program (the real root view and composition root) against the demo service with
// nobody signed in and shows the public pages as a visitor reaches them: the landing page's "Read
// the blog", a post, then about, the developer company (the demo profile) and contact. Saves, for
// each look "<en|ar>_<light|dark>" (switched live from English light) and each window width
// <w> of 1280 and 800:
//   public_<page>_<w>_<look>.png       the window as a person sees it
//   public_<page>_<w>_<look>_full.png  the whole scrolling page, footer included
//   public_<page>_<w>_<look>_end.png   the window scrolled to the page's end (frame pages)
// with <page> one of blog, post, about, company, contact. Run it under a display:
// public_pages_screenshots <outDir> [page...].

#include "app/kivo_app.h"
#include "app/kivo_app_controller.h"
#include "app/router/app_router.h"
#include "core/config/app_instance.h"
#include "core/config/runtime_config.h"
#include "core/platform/engine_binding.h"
#include "core/settings/kivo_settings_controller.h"
#include "core/theme/kivo_theme.h"
#include "features/auth/data/auth_token_store.h"
#include "support/demo_data.h"
#include "support/fake_service.h"
#include "support/run_task.h"
#include "support/temp_home.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <algorithm>
#include <cstdio>

namespace kivo_shots::public_pages_screenshots {

using namespace kivo;

namespace {

struct PublicLook {
  bool arabic;
  bool dark;
  QString suffix() const { return QStringLiteral("%1_%2").arg(arabic ? "ar" : "en", dark ? "dark" : "light"); }
};

const PublicLook kPublicLooks[] = {{false, false}, {false, true}, {true, true}, {true, false}};

void settlePublic(int ms) { QTest::qWait(ms); }

void savePublic(const QDir& out, const QString& name, const QPixmap& picture) {
  const QString path = out.filePath(name + QStringLiteral(".png"));
  picture.save(path);
  std::printf("%s\n", qPrintable(path));
}

// The whole page: the window made as tall as its scrolling list, then put back.
QPixmap fullPage(QWidget* root) {
  for (const char* name : {"publicScroll", "companyList"}) {
    for (auto* scroll : root->findChildren<QScrollArea*>(QString::fromLatin1(name))) {
      if (!scroll->isVisible() || !scroll->widget()) continue;
      const QRect shown = root->geometry();
      const int extra = scroll->widget()->height() - scroll->viewport()->height();
      if (extra <= 0) return root->grab();
      root->resize(shown.width(), std::min(shown.height() + extra, 8000));
      settlePublic(500);
      const QPixmap picture = root->grab();
      root->setGeometry(shown);
      settlePublic(300);
      return picture;
    }
  }
  return {};
}

// The window with the page's list scrolled to its end, as a person sees the footer.
QPixmap scrolledToEnd(QWidget* root) {
  for (auto* scroll : root->findChildren<QScrollArea*>(QStringLiteral("publicScroll"))) {
    if (!scroll->isVisible()) continue;
    scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
    settlePublic(400);
    const QPixmap picture = root->grab();
    scroll->verticalScrollBar()->setValue(0);
    return picture;
  }
  return {};
}

bool clickShown(QWidget* root, const QString& name, const std::function<bool(QAbstractButton*)>& accept = {}) {
  for (auto* button : root->findChildren<QAbstractButton*>(name)) {
    if (button->isVisible() && (!accept || accept(button))) {
      button->click();
      return true;
    }
  }
  return false;
}

}  // namespace

int run(int argc, char** argv) {
  QApplication application(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s <outDir> [blog|post|about|company|contact...]\n", argv[0]);
    return 2;
  }
  const QDir out(QString::fromLocal8Bit(argv[1]));
  QDir().mkpath(out.path());
  QStringList pages;
  for (int i = 2; i < argc; ++i) pages << QString::fromLocal8Bit(argv[i]);
  const auto wanted = [&pages](const char* page) { return pages.isEmpty() || pages.contains(QLatin1String(page)); };

  const QString assets = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("data/kivo_assets"));
  registerBundledFonts(assets);
  EngineBinding::initForTests(nullptr, assets);

  test::TempHome home;
  test::FakeService service;
  service.start();
  test::installDemoData(service);
  const QString bundle = home.path() + QStringLiteral("/bundle");
  QDir().mkpath(bundle + QStringLiteral("/assets"));
  QFile config(bundle + QStringLiteral("/assets/config.json"));
  if (config.open(QIODevice::WriteOnly)) config.write(QStringLiteral("{\"apiBaseUrl\": \"%1\"}").arg(service.apiBaseUrl()).toUtf8());
  config.close();
  RuntimeConfig::setAssetFolder(bundle);
  AppInstance::resetForTests();
  AuthTokenStore::resetMemoryForTests();

  auto controller = test::runTask(KivoAppController::create());
  KivoSettingsController& settings = *controller->settings();
  KivoAppOptions options;
  options.registerUrlScheme = []() -> QCoro::Task<void> { co_return; };
  options.playNewOrderAlert = []() -> QCoro::Task<void> { co_return; };
  options.stopNewOrderAlert = []() -> QCoro::Task<void> { co_return; };
  options.startPushService = false;
  options.startLinkHandling = false;
  KivoApp app(controller, nullptr, std::move(options));
  app.setGeometry(0, 0, 1280, 800);
  app.show();
  settlePublic(800);

  // How a visitor reaches each page: the landing page's blog button, a post card, then the bar
  // and the footer.
  const auto visit = [&](const QString& page) {
    AppRouter* router = app.router();
    if (page == QLatin1String("blog")) {
      router->go(QStringLiteral("/onboarding"));
      settlePublic(900);
      if (!clickShown(&app, QStringLiteral("landingBlogButton"))) router->go(QStringLiteral("/blog"));
    } else if (page == QLatin1String("post")) {
      router->go(QStringLiteral("/blog"));
      settlePublic(600);
      for (QWidget* card : app.findChildren<QWidget*>(QStringLiteral("blogPostCard"))) {
        if (card->isVisible()) {
          QTest::mouseClick(card, Qt::LeftButton, {}, QPoint(20, 20));
          break;
        }
      }
    } else if (page == QLatin1String("about")) {
      if (!clickShown(&app, QStringLiteral("publicNavLink"),
                      [](QAbstractButton* b) { return b->property("route") == QLatin1String("/about-us"); })) {
        router->go(QStringLiteral("/about-us"));
      }
    } else if (page == QLatin1String("company")) {
      if (!clickShown(&app, QStringLiteral("publicFooterLink"),
                      [](QAbstractButton* b) { return b->property("location") == QLatin1String("/company"); })) {
        router->go(QStringLiteral("/company"));
      }
    } else if (page == QLatin1String("contact")) {
      router->go(QStringLiteral("/blog"));
      settlePublic(500);
      if (!clickShown(&app, QStringLiteral("publicFooterLink"),
                      [](QAbstractButton* b) { return b->property("location") == QLatin1String("/contact-us"); })) {
        router->go(QStringLiteral("/contact-us"));
      }
    }
    settlePublic(1200);
  };

  for (const PublicLook& look : kPublicLooks) {
    test::runTask(settings.setLocalePreference(look.arabic ? KivoLocalePreference::ar : KivoLocalePreference::en));
    test::runTask(settings.setThemePreference(look.dark ? KivoThemePreference::dark : KivoThemePreference::light));
    settlePublic(900);
    for (const int width : {1280, 800}) {
      app.setGeometry(0, 0, width, 800);
      settlePublic(400);
      for (const char* page : {"blog", "post", "about", "company", "contact"}) {
        if (!wanted(page)) continue;
        visit(QString::fromLatin1(page));
        const QString name = QStringLiteral("public_%1_%2_%3").arg(QString::fromLatin1(page)).arg(width).arg(look.suffix());
        savePublic(out, name, app.grab());
        const QPixmap full = fullPage(&app);
        if (!full.isNull()) savePublic(out, name + QStringLiteral("_full"), full);
        if (QPixmap end = scrolledToEnd(&app); !end.isNull()) savePublic(out, name + QStringLiteral("_end"), end);
      }
    }
  }
  return 0;
}

}  // namespace kivo_shots::public_pages_screenshots
