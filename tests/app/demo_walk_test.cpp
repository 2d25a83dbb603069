// Every demo user walks the demo as a newcomer does: signed in over the demo data, the whole
// program opens each entry of the role's navigation and, for a list that opens rows, the first
// row's page. The walk fails on a request the demo answers with 404 or 5xx (unless the demo means
// it), on a page that shows its failure or maintenance view, on a page without the demo's rows, and
// on a painter or layout warning Qt prints while the program draws and lays out what it shows, and
// on a text or a button's icon that a person cannot make out against what is drawn behind it, in
// the light look or in the dark one.

#include "app/kivo_app.h"
#include "app/kivo_app_controller.h"
#include "app/router/app_router.h"
#include "app/router/app_routes.h"
#include "app/router/not_found_screen.h"
#include "app/router/placeholder_page.h"
#include "app/router/router_view.h"
#include "core/settings/kivo_settings_controller.h"
#include "core/widgets/kivo_drawer.h"
#include "core/widgets/kivo_maintenance_card.h"
#include "core/widgets/kivo_snack_bar.h"
#include "features/auth/presentation/auth_controller.h"
#include "features/customer/presentation/customer_drawer.h"
#include "features/customer/presentation/customer_shell.h"
#include "features/dashboard/presentation/dashboard_shell.h"
#include "support/demo_app_bundle.h"
#include "support/demo_dashboard.h"
#include "support/demo_data.h"
#include "support/drawing_warnings.h"
#include "support/fake_service.h"
#include "support/contrast_probe.h"
#include "support/reading_probe.h"
#include "support/run_task.h"
#include "support/temp_home.h"
#include "support/test_timeouts.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSet>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cstdio>

using namespace kivo;

namespace {

// One page of a walk: where it is, and a text of the demo's data that the page shows ("" for a
// page that lists nothing of the demo, a form or a map, say).
struct WalkPage {
  const char* location;
  const char* shows;
};

// A request that the demo answers with 404 or 5xx on purpose, and why.
struct MeantRefusal {
  const char* method;
  const char* path;
  const char* reason;
};

struct DemoUserWalk {
  const char* email;
  QList<WalkPage> pages;
  QList<MeantRefusal> refusals = {};
};

// Every page route of the program by its whole path, for the children of a navigation entry.
void collectRoutes(const RouteTable& routes, const QString& base, QHash<QString, const RouteDef*>& out) {
  for (const RouteDef& route : routes) {
    if (route.kind == RouteDef::Kind::Shell) {
      collectRoutes(route.children, base, out);
      continue;
    }
    if (route.kind == RouteDef::Kind::StatefulShell) {
      for (const RouteBranch& branch : route.branches) collectRoutes(branch.routes, base, out);
      continue;
    }
    const QString path = route.path.startsWith(QLatin1Char('/')) ? route.path : base + QLatin1Char('/') + route.path;
    out.insert(path, &route);
    collectRoutes(route.children, path, out);
  }
}

// The texts a person reads on `page`: labels, buttons, fields and the cells of item views.
QStringList shownTexts(const QWidget* page) {
  QStringList texts;
  const auto visible = [page](const QWidget* widget) { return widget->isVisibleTo(page->window()); };
  for (const QLabel* label : page->findChildren<QLabel*>()) {
    if (visible(label) && !label->text().isEmpty()) texts << label->text();
  }
  for (const QAbstractButton* button : page->findChildren<QAbstractButton*>()) {
    if (visible(button) && !button->text().isEmpty()) texts << button->text();
  }
  for (const QLineEdit* edit : page->findChildren<QLineEdit*>()) {
    if (visible(edit) && !edit->text().isEmpty()) texts << edit->text();
  }
  for (const QTextEdit* edit : page->findChildren<QTextEdit*>()) {
    if (visible(edit)) texts << edit->toPlainText();
  }
  for (const QAbstractItemView* view : page->findChildren<QAbstractItemView*>()) {
    const QAbstractItemModel* model = view->model();
    if (!visible(view) || !model) continue;
    for (int row = 0; row < model->rowCount(); ++row) {
      for (int column = 0; column < model->columnCount(); ++column) {
        texts << model->index(row, column).data(Qt::DisplayRole).toString();
      }
    }
  }
  return texts;
}

// Colour pairs that a design gives for both looks, drawn as given though they read below 4.5 : 1.
struct DesignPair {
  QRgb ink;
  QRgb background;
  const char* what;
};
const DesignPair kDesignPairs[] = {
    {0xDC2626, 0xFEE2E2, "the office's red balance badge and its \"Paused\" pill"},
    {0x16A34A, 0xDCFCE7, "the office's green balance badge"},
    {0xD97706, 0xFEF3C7, "the office's amber balance badge"},
    {0x64748B, 0xF1F5F9, "the office's \"Scheduled\" and \"No schedule\" shift badges"},
    {0xFFFFFF, 0xD97706, "the chosen quick duration of a lucky hour"},
};

bool isDesignPair(const test::UnreadableMark& mark) {
  return std::any_of(std::begin(kDesignPairs), std::end(kDesignPairs), [&](const DesignPair& pair) {
    return test::colorDistance(mark.ink, QColor::fromRgb(pair.ink)) <= 6 &&
           test::colorDistance(mark.background, QColor::fromRgb(pair.background)) <= 6;
  });
}

bool pageShows(const QWidget* page, const QString& text) {
  for (const QString& shown : shownTexts(page)) {
    if (shown.contains(text)) return true;
  }
  return false;
}

// What on `page` tells of a failed load: the maintenance card, a failure or error view, a retry.
QStringList failureViews(const QWidget* page) {
  static const QRegularExpression failureName(QStringLiteral("(Failed|Failure|Maintenance|LoadError|ErrorCard|ErrorBox)$"));
  static const QRegularExpression retryName(QStringLiteral("(Retry|RetryButton)$"));
  static const QRegularExpression errorLine(QStringLiteral("(Error|ErrorText)$"));
  QStringList found;
  const auto visible = [page](const QWidget* widget) { return widget->isVisibleTo(page->window()); };
  for (const QWidget* widget : page->findChildren<QWidget*>()) {
    if (!visible(widget)) continue;
    const QString name = widget->objectName();
    const auto* button = qobject_cast<const QAbstractButton*>(widget);
    if (qobject_cast<const KivoMaintenanceCard*>(widget)) {
      found << QStringLiteral("the maintenance card");
    } else if (button ? retryName.match(name).hasMatch() : failureName.match(name).hasMatch()) {  // a "Failed" chip filters
      found << QStringLiteral("\"%1\"").arg(name);
    } else if (const auto* label = qobject_cast<const QLabel*>(widget); label && errorLine.match(name).hasMatch() &&
                                                                          !label->text().trimmed().isEmpty()) {
      found << QStringLiteral("\"%1\" (%2)").arg(name, label->text());
    }
  }
  found.removeDuplicates();
  return found;
}

QStringList shownSnackBars() {
  QStringList texts;
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (!top->isVisible()) continue;
    for (const KivoSnackBar* bar : top->findChildren<KivoSnackBar*>()) {
      if (!bar->isVisible()) continue;
      QStringList parts;
      for (const QLabel* label : bar->findChildren<QLabel*>()) parts << label->text();
      texts << parts.join(QLatin1Char(' '));
    }
  }
  return texts;
}

class DemoWalk : public ::testing::Test {
protected:
  // A page's loads follow each other within this spell; a page is settled when none came for it.
  static constexpr int kQuietMs = 300;
  // The screens of a page read in each look.
  static constexpr int kScreensRead = 3;

  void SetUp() override {
    // Read as the program draws: in its bundled fonts.
    test::useBundledFonts();
    ASSERT_TRUE(service.start());
    test::installDemoData(service);
    ASSERT_TRUE(test::pointProgramAtService(home.path(), service));
    sinceRequest.start();
    QObject::connect(&service, &test::FakeService::requestReceived, [this] { sinceRequest.restart(); });
    QObject::connect(&service, &test::FakeService::requestAnswered, [this](const test::RecordedRequest& request, int status) {
      if (status != 404 && status < 500) return;
      for (const MeantRefusal& meant : refusals) {
        if (request.method == meant.method && request.path == QLatin1String(meant.path)) return;
      }
      faults << QStringLiteral("%1: %2 %3 answered %4").arg(where, QString::fromLatin1(request.method), request.path).arg(status);
    });
  }
  void TearDown() override { test::closeProgram(app, controller); }

  // Settled: no request for a quiet spell since the last one or since the page was opened.
  void settle() {
    test::waitFor([this] { return sinceRequest.elapsed() >= test::waitLimitMs(kQuietMs); }, 20000);
  }

  QWidget* page() const { return view ? view->currentPageWidget() : nullptr; }

  // The entries of the frame shown: the dashboard's navigation (its drawer holds the same), or the
  // customer area's bottom bar and drawer.
  QStringList frameEntries() {
    QStringList entries;
    if (auto* dashboard = qobject_cast<DashboardShell*>(view->currentShellFrame())) {
      for (const DashboardNavItem& item : dashboard->navItems()) entries << item.path;
    } else if (auto* customer = qobject_cast<CustomerShell*>(view->currentShellFrame())) {
      test::waitFor([&] { return customer->isMainPage(); });
      customer->openDrawer();
      auto* drawer = qobject_cast<CustomerDrawer*>(customer->drawer()->content());
      if (drawer) {
        for (const QString& key : drawer->entryKeys()) {
          if (key.startsWith(QLatin1Char('/'))) entries << key;
        }
      }
      customer->drawer()->close();
      for (const char* tab : {"/customer/home", "/customer/favorite", "/customer/cart", "/customer/order", "/customer/profile"}) {
        if (!entries.contains(QLatin1String(tab))) entries << QString::fromLatin1(tab);
      }
    }
    return entries;
  }

  // Opens `location` as a person does: an entry of the frame shown through the frame, any other
  // page (a row's page) pushed over the current one.
  void open(const QString& location) {
    if (auto* dashboard = qobject_cast<DashboardShell*>(view->currentShellFrame())) {
      for (const DashboardNavItem& item : dashboard->navItems()) {
        if (item.path == location) return dashboard->onNavigate(location);
      }
    } else if (auto* customer = qobject_cast<CustomerShell*>(view->currentShellFrame())) {
      if (location.startsWith(QLatin1String("/customer/")) && entries.contains(location)) return customer->navigateFromDrawer(location);
    }
    if (entries.contains(location)) return app->router()->go(location);
    app->router()->push(location);
  }

  // Reads the window in the look in force, then in the other look, which the next page opens in:
  // every page is read in both looks for the price of one switch.
  void readInBothLooks(const QString& location) {
    readShown(location);
    dark = !dark;
    test::runTask(controller->settings()->setThemePreference(dark ? KivoThemePreference::dark : KivoThemePreference::light));
    // Pages finish their own part of the switch over the next turns of the event loop (a palette
    // set on a frame, a body built again); a page that loads again is read once its answers are in.
    QTest::qWait(40);
    settle();
    readShown(location);
  }

  // The scroll bar that carries the page down: that of the largest scroll area shown that scrolls.
  QScrollBar* pageScrollBar() {
    QAbstractScrollArea* largest = nullptr;
    int largestArea = 0;
    for (QAbstractScrollArea* area : page()->findChildren<QAbstractScrollArea*>()) {
      if (!area->isVisibleTo(app.get()) || area->verticalScrollBar()->maximum() <= 0) continue;
      const int size = area->viewport()->width() * area->viewport()->height();
      if (size > largestArea) {
        largest = area;
        largestArea = size;
      }
    }
    return largest ? largest->verticalScrollBar() : nullptr;
  }

  // The texts and icons of the page that a person cannot make out, each once for the walk (the
  // frame's are on every page): the window as it shows, then the page scrolled down most of a
  // screen at a time, for the first few screens (a long list repeats its rows).
  void readShown(const QString& location) {
    // The fading picture of the look before is no part of the page, whose entrances end first.
    if (QWidget* fade = app->findChild<QWidget*>(QStringLiteral("kivoThemeCrossfade"))) fade->hide();
    test::waitFor([this] { return test::fadesEnded(app.get()); }, 2000);
    const QString look = dark ? QStringLiteral("dark") : QStringLiteral("light");
    QPointer<QScrollBar> bar = pageScrollBar();
    const int start = bar ? bar->value() : 0;
    for (int screen = 0; screen < kScreensRead; ++screen) {
      if (screen > 0) {
        if (!bar || bar->value() >= bar->maximum()) break;
        // Screens overlap by a quarter, so that what one cuts at its edge shows whole on another.
        bar->setValue(std::min(bar->maximum(), start + screen * bar->pageStep() * 3 / 4));
      }
      for (const test::UnreadableMark& mark : lastingMarks(app.get())) note(location, look, mark);
    }
    if (bar) bar->setValue(start);
    // A dialog the page opens by itself (a message of the administration) is read too.
    for (QWidget* top : QApplication::topLevelWidgets()) {
      if (top == app.get() || !top->isVisible() || !qobject_cast<QDialog*>(top)) continue;
      for (const test::UnreadableMark& mark : lastingMarks(top)) note(location, look, mark);
    }
  }

  // What does not read on `window` and still does not a moment later: a page may show one frame
  // of the look before while it finishes its own part of a switch.
  static QList<test::UnreadableMark> lastingMarks(QWidget* window) {
    const QList<test::UnreadableMark> first = test::unreadableMarks(window);
    if (first.isEmpty()) return first;
    QTest::qWait(250);
    QList<test::UnreadableMark> lasting;
    for (const test::UnreadableMark& mark : test::unreadableMarks(window)) {
      const bool seenBefore = std::any_of(first.begin(), first.end(), [&](const test::UnreadableMark& earlier) {
        return earlier.widget == mark.widget && earlier.text == mark.text;
      });
      if (seenBefore) lasting << mark;
    }
    return lasting;
  }

  void note(const QString& location, const QString& look, const test::UnreadableMark& mark) {
    if (isDesignPair(mark)) return;
    const QString line = mark.describe();
    if (readMarks.contains(look + line)) return;
    readMarks.insert(look + line);
    faults << QStringLiteral("%1 (%2): %3").arg(location, look, line);
  }

  void walk(const DemoUserWalk& plan) {
    refusals = plan.refusals;
    controller = test::runTask(KivoAppController::create());
    test::runTask(controller->auth()->login(QString::fromLatin1(plan.email), QString::fromLatin1(test::kDemoPassword), true));
    test::runTask(controller->settings()->setThemePreference(KivoThemePreference::light));
    app = std::make_unique<KivoApp>(controller, nullptr, test::quietProgramOptions());
    app->resize(1280, 900);
    app->show();
    view = app->findChild<RouterView*>();
    ASSERT_NE(view, nullptr);
    where = QStringLiteral("signing in");
    drawing.setPlace(where);
    ASSERT_TRUE(test::waitFor([this] { return page() != nullptr && view->currentShellFrame() != nullptr; }));
    sinceRequest.restart();
    settle();
    entries = frameEntries();
    ASSERT_FALSE(entries.isEmpty()) << "no navigation in the frame of " << plan.email;

    // The table walks every entry, and the first row of each list whose route opens rows.
    const RouteTable table = appRouteTable();
    QHash<QString, const RouteDef*> routes;
    collectRoutes(table, QString(), routes);
    for (const QString& entry : entries) {
      const bool walked = std::any_of(plan.pages.begin(), plan.pages.end(), [&](const WalkPage& p) { return entry == QLatin1String(p.location); });
      EXPECT_TRUE(walked) << plan.email << " has the entry " << entry.toStdString() << ", which the walk leaves out";
      const RouteDef* route = routes.value(entry);
      if (!route) continue;
      const bool opensRows = std::any_of(route->children.begin(), route->children.end(), [](const RouteDef& child) {
        return child.path.startsWith(QLatin1Char(':'));
      });
      if (!opensRows) continue;
      const bool rowWalked = std::any_of(plan.pages.begin(), plan.pages.end(), [&](const WalkPage& p) {
        const QString location = QString::fromLatin1(p.location);
        return location.startsWith(entry + QLatin1Char('/')) && !entries.contains(location);
      });
      EXPECT_TRUE(rowWalked) << entry.toStdString() << " opens rows, and the walk opens none of them";
    }

    QElapsedTimer took;
    took.start();
    for (const WalkPage& step : plan.pages) {
      const QString location = QString::fromLatin1(step.location);
      where = location;
      drawing.setPlace(where);
      open(location);
      sinceRequest.restart();
      settle();
      QWidget* shown = page();
      if (!shown || qobject_cast<PlaceholderPage*>(shown) || qobject_cast<NotFoundScreen*>(shown)) {
        faults << QStringLiteral("%1: no screen stands at %2").arg(location, app->router()->currentLocation());
        continue;
      }
      const QString expected = QString::fromUtf8(step.shows);
      if (!expected.isEmpty() && !test::waitFor([&] { return pageShows(page(), expected); }, 3000)) {
        faults << QStringLiteral("%1: shows none of the demo's rows (no \"%2\")").arg(location, expected);
      }
      for (const QString& failure : failureViews(page())) faults << QStringLiteral("%1: shows %2").arg(location, failure);
      for (const QString& message : shownSnackBars()) faults << QStringLiteral("%1: says \"%2\"").arg(location, message);
      readInBothLooks(location);
    }
    std::printf("%s walked %d pages in %.1f s\n", plan.email, int(plan.pages.size()), double(took.elapsed()) / 1000);
    // Parts of a page that a painter could not draw, or whose layout Qt refused, look blank.
    for (const QString& warning : drawing.summary()) faults << QStringLiteral("Qt warned: ") + warning;
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
  }

  // Made first and gone last, it hears every warning of the program's life.
  test::DrawingWarnings drawing;
  test::TempHome home;
  test::FakeService service;
  std::shared_ptr<KivoAppController> controller;
  std::unique_ptr<KivoApp> app;
  RouterView* view = nullptr;
  QElapsedTimer sinceRequest;
  QStringList entries;
  QString where;
  QStringList faults;
  QList<MeantRefusal> refusals;
  bool dark = false;
  QSet<QString> readMarks;
};

}  // namespace

TEST_F(DemoWalk, Administrator) {
  walk({test::kDemoAdminEmail,
        {
            {"/admin/home", "EGP 443,111"},
            {"/admin/order", "Mona Hassan"},
            {"/admin/order/1042", "Mona Hassan"},
            {"/admin/ratings", "Nile Fresh Market"},
            {"/admin/pending", "SEL-301"},
            {"/admin/pending/seller/SEL-301", "abushakra@demo.kivo"},
            {"/admin/pending/delivery/DLV-401", "محمود سعيد"},
            {"/admin/rides", "RD-9012"},
            {"/admin/rides/captains", "Sara Mostafa"},
            {"/admin/rides/invoices", "INV-2026-W50-501"},
            {"/admin/rides/pricing", ""},
            {"/admin/customer", "mona.abdallah@mail.test"},
            {"/admin/customer/5001", "mona.abdallah@mail.test"},
            {"/admin/store", "ST-101"},
            {"/admin/store/ST-101", "Nile Fresh Market"},
            {"/admin/products", "Fresh milk 1 L"},
            {"/admin/product/501", "Fresh milk 1 L"},
            // A seller beyond the fourteen stores of the office pages, so the list is the sellers'.
            {"/admin/sellers", "Laila Farouk"},
            {"/admin/sellers/SLR-101", "karim.adel@demo.kivo"},
            {"/admin/delivery", "DLV-0011"},
            {"/admin/delivery/DLV-0011", "01100087109"},
            {"/admin/delivery-offices", "Cairo Express"},
            {"/admin/delivery-offices/7", "Fresh Bakery"},
            {"/admin/delivery-office-settlements", "Ahmed Samir"},
            {"/admin/revenue", "443,111"},
            {"/admin/finance", "#612"},
            {"/admin/delivery-pricing", "ساعة الحظ المسائية"},
            {"/admin/rewards-settings", ""},
            {"/admin/users", "customer@demo.kivo"},
            {"/admin/roles", "staff_manager"},
            {"/admin/contact", "#309"},
            {"/admin/broadcast", "KIVO20"},
            {"/admin/audit-logs", "notification broadcast 41"},
            {"/admin/reports", "53"},
            {"/admin/governorates", "Menoufia"},
            {"/admin/governorate-admins", "hossam.nabil@demo.kivo"},
            {"/admin/governorate-admins/3101", "gov.cairo@demo.kivo"},
            // An administrator of the list beside the first, each with a record of their own.
            {"/admin/governorate-admins/4402", "hossam.nabil@demo.kivo"},
        }});
}

// A governorate administrator runs the administration of their governorate, the super
// administrator's own pages (users, roles, governorates) aside.
TEST_F(DemoWalk, GovernorateAdministrator) {
  walk({"gov.cairo@demo.kivo",
        {
            {"/admin/home", "EGP 238"},
            {"/admin/order", "Mona Hassan"},
            {"/admin/order/1042", "Mona Hassan"},
            {"/admin/ratings", "Kivo Demo Market"},
            {"/admin/pending", "SEL-301"},
            {"/admin/rides", "RD-9012"},
            {"/admin/rides/captains", "Sara Mostafa"},
            {"/admin/rides/invoices", "INV-2026-W50-501"},
            {"/admin/rides/pricing", ""},
            {"/admin/customer", "mona.abdallah@mail.test"},
            {"/admin/customer/5001", "mona.abdallah@mail.test"},
            {"/admin/store", "ST-105"},
            {"/admin/store/ST-105", "Cairo Spice House"},
            {"/admin/products", "Cumin 100 g"},
            {"/admin/sellers", "Laila Farouk"},
            {"/admin/sellers/SLR-101", "karim.adel@demo.kivo"},
            {"/admin/delivery", "DLV-0011"},
            {"/admin/delivery/DLV-0011", "01100087109"},
            {"/admin/delivery-offices", "Cairo Express"},
            {"/admin/delivery-offices/7", "Fresh Bakery"},
            {"/admin/delivery-office-settlements", "Ahmed Samir"},
            {"/admin/revenue", "443,111"},
            {"/admin/finance", "#612"},
            {"/admin/delivery-pricing", "ساعة الحظ المسائية"},
            {"/admin/rewards-settings", ""},
            {"/admin/contact", "#309"},
            {"/admin/broadcast", "KIVO20"},
            {"/admin/audit-logs", "notification broadcast 41"},
            {"/admin/reports", "20"},
        }});
}

TEST_F(DemoWalk, Customer) {
  walk({test::kDemoCustomerEmail,
        {
            {"/customer/home", "سوق كيفو"},
            {"/customer/cart", "بيتزا مارجريتا"},
            {"/customer/favorite", "تورتة شوكولاتة"},
            {"/customer/order", "EGP 136.00"},
            {"/customer/order/2112", "سوق كيفو"},
            {"/customer/wallet", "1250.50"},
            {"/customer/rewards", "Points earned on order #2107"},
            {"/customer/tickets", "Forgotten bag in the car"},
            {"/customer/tickets/5025", "2104"},
            {"/customer/register-store", ""},
            {"/customer/register-delivery", ""},
            {"/customer/register-captain", ""},
            {"/customer/profile", "Order #2112"},
            {"/customer/settings", ""},
            {"/about-us", ""},
            {"/contact-us", ""},
            {"/company", ""},
        },
        {{"GET", "/api/catalog/products/1999", "a favourite whose product the catalogue no longer has"}}});
}

TEST_F(DemoWalk, Seller) {
  walk({test::kDemoSellerEmail,
        {
            {"/seller/home", "7108"},
            {"/customer/home", "سوق كيفو"},
            {"/seller/orders", "ORD-7101"},
            {"/seller/orders/20001", "Demo customer 1"},
            {"/seller/delivery-requests", "DR-5001"},
            {"/seller/products", "Chicken shawarma"},
            {"/seller/products/1101", "Chicken shawarma"},
            // The cashier's desks show what this device has synced and sold: nothing yet.
            {"/seller/pos", ""},
            {"/seller/delivery-ops", "SO-7101"},
            {"/seller/finance", "SO-7108"},
            {"/seller/inventory-alerts", "Baklava box"},
            {"/seller/stock-history", "Koshari Large"},
            {"/seller/pos/delivery-desk", ""},
            {"/seller/pos/cash-desk", ""},
            {"/seller/pos/active-orders", ""},
            {"/seller/pos/printer-settings", ""},
            {"/seller/pos/device-settings", ""},
            {"/seller/pos/section-printers", "Kitchen"},
            {"/seller/prep-queue", "Falafel sandwich"},
            {"/seller/daily-product-sales", "Falafel sandwich"},
            {"/seller/returns-refunds", "Ahmed Ragab"},
            {"/seller/promotions", "Weekend 15% off"},
            {"/seller/promotion-analytics", "Weekend 15% off"},
            {"/seller/customer-insights", "Omar Khaled"},
            {"/seller/customer-insights/301", "mona.adel@example.com"},
            {"/seller/driver-performance", "Sayed Ali"},
            {"/seller/delivery-settings", "University district"},
            {"/seller/schedules", "Revolution Day"},
            {"/seller/ratings", "Hot food and a very polite driver"},
            {"/seller/saved-replies", "Late order"},
            {"/seller/activity-log", "Sara Hamed"},
            {"/seller/staff", "sara@demo.kivo"},
            {"/seller/staff-activity", "Shift started"},
            {"/seller/exports", ""},
            {"/seller/profile", "2001"},
        }});
}

TEST_F(DemoWalk, DeliveryWorker) {
  walk({test::kDemoDeliveryEmail,
        {
            {"/delivery/orders", "D-9101"},
            {"/delivery/orders/9101", "Fresh Bakery"},
            {"/delivery/home", "D-9101"},
            {"/delivery/notifications", "Payout sent"},
            {"/delivery/finance", "D-9090"},
            {"/delivery/cash-remittances", "Fresh Bakery"},
            {"/delivery/map", "D-9101"},
            {"/delivery/performance", "81.8%"},
            {"/delivery/profile", "3002"},
            {"/delivery/settings", ""},
        }});
}

TEST_F(DemoWalk, DeliveryOfficeManager) {
  walk({test::kDemoOfficeEmail,
        {
            {"/delivery-office/home", "7 orders are waiting for driver assignment"},
            {"/delivery/settings", ""},
            {"/delivery-office/settings", "Cairo Express"},
            {"/delivery/profile", "3003"},
            {"/delivery-office/members", "Mostafa Kamal"},
            {"/delivery-office/members/71", "Hany Said"},
            {"/delivery-office/orders", "ORD-5101"},
            {"/delivery-office/orders/5101", "Fresh Bakery"},
            {"/delivery-office/tickets", "Late delivery"},
            {"/delivery-office/tickets/9101", "Late delivery"},
            {"/delivery-office/stores", "Fresh Bakery"},
            {"/delivery-office/stores/501", "Fresh Bakery"},
            {"/delivery-office/stores/501/remittance", "Fresh Bakery"},
            {"/delivery-office/reviews", "Karim Nabil"},
            {"/delivery-office/settlements", "Karim Mostafa"},
            {"/delivery-office/deductions-review", "SR-5092"},
            {"/delivery-office/audit-logs", "Settlement #812"},
        }});
}

TEST_F(DemoWalk, RideCaptain) {
  walk({test::kDemoCaptainEmail,
        {
            // The captain starts offline: the trip centre asks to go online.
            {"/captain/orders", ""},
            {"/captain/home", "229.95 EGP"},
            {"/captain/history", "RD-8120"},
            {"/captain/finance", "5480.50"},
            {"/captain/feedbacks", "Took a longer route"},
            {"/captain/profile", "Hyundai Elantra"},
            {"/captain/notifications", "A ride is waiting near you"},
            {"/captain/settings", ""},
        }});
}

TEST_F(DemoWalk, CustomerService) {
  walk({test::kDemoSupportEmail,
        {
            {"/customer-service/home", "Ticket #6001"},
            {"/customer-service/tickets", "Wallet top up via InstaPay"},
            {"/customer-service/tickets/6001", "Youssef Kamal"},
            {"/customer-service/customers", "mona@demo.kivo"},
            {"/customer-service/customers/2001", "mona@demo.kivo"},
            {"/customer-service/orders", "KV-8101"},
            {"/customer-service/orders/8101", "Kivo Market"},
        }});
}

TEST_F(DemoWalk, OfficeDriver) {
  walk({test::kDemoDriverEmail,
        {
            {"/delivery/orders", "D-9101"},
            {"/delivery/orders/9101", "Fresh Bakery"},
            {"/delivery/home", "D-9101"},
            {"/delivery/notifications", "Cairo Express"},
            {"/delivery/finance", "Delivery office settlement"},
            {"/delivery-office/settlements", "Karim Mostafa"},
            {"/delivery/map", "D-9101"},
            {"/delivery/performance", "Acceptance rate"},
            {"/delivery/profile", "driver@demo.kivo"},
            {"/delivery/settings", ""},
        }});
}
