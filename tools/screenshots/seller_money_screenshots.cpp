// Shows the seller's finance (with the top-up dialog), staff and store profile over the demo
// service, signed in as the demo seller, in English and Arabic, light and dark, and saves
// "<outDir>/<finance|topup|staff|profile>_<en|ar>_<light|dark>.png".
// Run it under a display: seller_money_screenshots <outDir>.

#include "screenshot_setup.h"
#include "core/navigation/screen_navigator.h"
#include "core/network/kivo_http_client.h"
#include "core/theme/kivo_theme.h"
#include "core/utils/detached_task.h"
#include "features/auth/domain/app_user.h"
#include "features/dashboard/presentation/screens/seller/money/seller_finance_screen.h"
#include "features/dashboard/presentation/screens/seller/store/seller_profile_screen.h"
#include "features/dashboard/presentation/screens/seller/store/seller_staff_screen.h"

#include "support/demo_data.h"
#include "support/fake_service.h"
#include "support/recording_navigator.h"
#include "support/run_task.h"
#include "support/test_http_client.h"
#include "support/test_timeouts.h"

#include <QApplication>
#include <QDialog>
#include <QNetworkCookieJar>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <functional>
#include <memory>

namespace kivo_shots::seller_money_screenshots {

using namespace kivo;

namespace {

// The demo seller's API client, signed in with the token of its sign-in.
std::unique_ptr<KivoHttpClient> moneySellerClient(const test::FakeService& service, bool arabic) {
  // The token has to come from a real sign-in call, made by a throwaway client that has none. The
  // second client built below sends requests with it.
  auto anonymous = test::makeTestHttpClient(service);
  Json login{{"email", test::kDemoSellerEmail}, {"password", test::kDemoPassword}};
  const HttpResponse reply = test::runTask(anonymous->post(QStringLiteral("/auth/login"), login));
  const QString token = QString::fromStdString(reply.data["data"]["token"].get<std::string>());
  HttpClientSettings settings;
  settings.apiBaseUrl = QUrl(service.apiBaseUrl());
  settings.backendBaseUri = QUrl(service.baseUrl());
  // The callbacks hold copies of the language flag and the token, so they do not depend on this
  // function's locals once it has returned.
  settings.languageCode = [arabic] { return arabic ? QStringLiteral("ar") : QStringLiteral("en"); };
  settings.accessToken = [token] { return std::optional<QString>(token); };
  return std::make_unique<KivoHttpClient>(settings, new QNetworkCookieJar);
}

// A hand-made active seller for the staff screen, which gets its user from a callback and not from
// the sign-in reply.
AppUser moneyOwner() {
  AppUser user;
  user.id = QStringLiteral("3");
  user.roles = {QStringLiteral("seller")};
  user.isSellerActive = true;
  user.sellerContext = SellerContext{true, {}};
  return user;
}

// Held by the caller and not inside shootMoney, because the top-up dialog is opened from the
// finance screen after its picture has been taken.
struct MoneyWindow {
  std::unique_ptr<QWidget> window;
  test::RecordingNavigator navigator{QStringLiteral("/seller/home")};
};

// Shows `screen` in a themed window of the locale until `ready`, then saves the window.
bool shootMoney(MoneyWindow& desk, QWidget* screen, const screenshots::Look& look, QSize size, const std::function<bool()>& ready,
               const QString& path) {
  // Each shot starts with a new window, and the theme and locale are put on it before the screen
  // is added.
  desk.window = std::make_unique<QWidget>();
  applyTheme(desk.window.get(), look.theme, look.locale);
  desk.window->setLocale(look.locale);
  ScreenNavigator::attach(desk.window.get(), &desk.navigator);
  desk.window->resize(size);
  auto* layout = new QVBoxLayout(desk.window.get());
  layout->setContentsMargins(0, 0, 0, 0);
  // Hands the screen over to the window, which deletes it along with itself; the caller's pointer
  // is good only while the window lives.
  screen->setParent(desk.window.get());
  layout->addWidget(screen);
  desk.window->show();
  (void)kivo::test::waitFor(ready, 10000);
  // Reached when the screen is ready or 10000 ms have passed. The pause gives pictures and layout
  // time to settle before the grab.
  QTest::qWait(500);
  const QPixmap picture = desk.window->grab();
  // An empty grab and a file that cannot be written both count as failure.
  return !picture.isNull() && picture.save(path);
}

}  // namespace

// Ends with 2 when no output folder is given, 1 when the service does not start or a picture could
// not be saved, and 0 otherwise.
int run(int argc, char** argv) {
  QApplication app(argc, argv);
  const std::optional<QDir> outFolder = screenshots::outputFolder(argc, argv);
  if (!outFolder) return 2;
  const QDir& out = *outFolder;
  screenshots::loadAssets();
  test::FakeService service;
  if (!service.start()) return 1;
  test::installDemoData(service);

  // Stays true only while each saved picture succeeds. The shots are called before it is tested,
  // so one failure does not stop the rest.
  bool ok = true;
  for (const bool arabic : {false, true}) {
    // Made once per language because the language is fixed in the client. It outlives the screens
    // below, which keep only a raw pointer to it.
    const std::unique_ptr<KivoHttpClient> http = moneySellerClient(service, arabic);
    for (const bool dark : {false, true}) {
      // Sets the palette, default locale and writing direction for the whole application, so it
      // has to come before the screens are created.
      const screenshots::Look look = screenshots::applyLook(arabic, dark);
      const QString suffix = look.suffix + QStringLiteral(".png");
      {
        MoneyWindow desk;
        SellerFinanceScreenDeps deps;
        deps.http = http.get();
        // The transfer details are demo values passed in directly, so the screen does not depend
        // on outside settings for them.
        deps.instructions = {QStringLiteral("kivo.demo@instapay"), QStringLiteral("01000000000")};
        auto* finance = new SellerFinanceScreen(std::move(deps));
        ok = shootMoney(desk, finance, look, QSize(1440, 1500),
                        [finance] { return finance->phase() == SellerFinanceScreen::Phase::loaded; },
                        out.filePath(QStringLiteral("finance_") + suffix)) &&
             ok;
        // Left running on its own, so the code below can wait for the dialog, photograph it and
        // reject it. The dialog is searched for under the finance screen's window, which must
        // still be open.
        runDetached(finance->requestTopup());
        QDialog* dialog = nullptr;
        (void)kivo::test::waitFor([&] { return (dialog = desk.window->findChild<QDialog*>("sellerTopupDialog")) && dialog->isVisible(); },
                              5000);
        if (dialog) {
          QTest::qWait(400);
          ok = dialog->grab().save(out.filePath(QStringLiteral("topup_") + suffix)) && ok;
          dialog->reject();
          // Lets the detached request see the rejected dialog and end before the window closes
          // with this block.
          QTest::qWait(100);
        }
      }
      {
        MoneyWindow desk;
        SellerStaffScreenDeps deps;
        deps.http = http.get();
        // Builds a new user on each call, so the screen never refers to an object that has gone
        // away.
        deps.currentUser = [] { return std::optional<AppUser>(moneyOwner()); };
        auto* staff = new SellerStaffScreen(std::move(deps));
        ok = shootMoney(desk, staff, look, QSize(1280, 1900), [staff] { return staff->phase() == SellerStaffScreen::Phase::loaded; },
                        out.filePath(QStringLiteral("staff_") + suffix)) &&
             ok;
      }
      {
        MoneyWindow desk;
        SellerProfileScreenDeps deps;
        deps.http = http.get();
        deps.apiBase = service.apiBaseUrl();
        auto* profile = new SellerProfileScreen(std::move(deps));
        // This screen is judged by its data: a profile must be present and loading must be over.
        // The height of 2600 leaves room for a long form in a single picture.
        ok = shootMoney(desk, profile, look, QSize(1280, 2600), [profile] { return profile->profile().has_value() && !profile->loading(); },
                        out.filePath(QStringLiteral("profile_") + suffix)) &&
             ok;
      }
    }
  }
  return ok ? 0 : 1;
}

}  // namespace kivo_shots::seller_money_screenshots
