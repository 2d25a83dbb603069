// Shows the seller's activity log (also 600 px wide), exports (also a large store's products
// export while it reads), daily product sales with the expenses dialog, the period picker and the
// PDF, the preparation queue, the opening schedules and a grid of report cards over the demo
// service, signed in as the demo seller, with point-of-sale records of this device in a private
// home, in English and Arabic, light and dark, and saves "<outDir>/<name>_<en|ar>_<light|dark>.png".
// Run it under a display: seller_reports_screenshots <outDir>.

#include "screenshot_setup.h"
#include "core/navigation/screen_navigator.h"
#include "core/network/kivo_http_client.h"
#include "core/platform/date_time_picker.h"
#include "core/theme/kivo_role.h"
#include "core/theme/kivo_theme.h"
#include "core/utils/detached_task.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/widget_theme.h"
#include "features/auth/domain/app_user.h"
#include "features/dashboard/data/seller/pos/seller_pos_snapshot_file.h"
#include "features/dashboard/domain/seller/pos/local_pos_json_read.h"
#include "features/dashboard/presentation/screens/seller/insights/seller_activity_log_screen.h"
#include "features/dashboard/presentation/screens/seller/insights/seller_activity_texts.h"
#include "features/dashboard/presentation/screens/seller/insights/seller_daily_product_sales_screen.h"
#include "features/dashboard/presentation/screens/seller/insights/seller_exports_screen.h"
#include "features/dashboard/presentation/screens/seller/orders/seller_prep_queue_screen.h"
#include "features/dashboard/presentation/screens/seller/store/seller_schedules_screen.h"
#include "features/dashboard/presentation/screens/seller/seller_shared_layout.h"
#include "features/dashboard/presentation/screens/seller/insights/seller_shared_reports.h"

#include "support/demo_data.h"
#include "support/demo_signed_in_client.h"
#include "support/fake_service.h"
#include "support/manual_time_source.h"
#include "support/pdf_probe.h"
#include "support/recording_navigator.h"
#include "support/temp_home.h"
#include "support/test_http_client.h"
#include "support/test_timeouts.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QVBoxLayout>

#include <functional>
#include <memory>

namespace kivo_shots::seller_reports_screenshots {

using namespace kivo;

namespace {

// Builds each seller page in a window of its own, waits for that page's ready condition and grabs
// the window into a PNG. run() first makes a temporary home, writes the device's point-of-sale
// file and starts the demo service, then goes through two languages and two themes. ReportsWindow
// shows and saves a page, and shootDialog() saves a dialog opened over a page that is still shown.
// The user id returned here is the one writeReportsDeviceFile() builds its path from, so the two
// must change together. A failed picture turns the exit code to 1 but does not stop the rest.
AppUser reportsOwner() {
  AppUser user;
  user.id = QStringLiteral("2001");
  user.roles = {QStringLiteral("seller")};
  user.isSellerActive = true;
  user.sellerContext = SellerContext{true, {}};
  return user;
}

// This device's counter sales, open orders and expenses of the last hours, as the point of sale
// keeps them.
void writeReportsDeviceFile() {
  const QDateTime now = QDateTime::currentDateTime();
  // Times are counted back from the one `now`, so the gaps between records stay fixed: at(35) is
  // 2100 seconds before it.
  const auto at = [&now](int minutesAgo) { return pos_json::isoText(now.addSecs(-60 * minutesAgo)).toStdString(); };
  const auto sale = [&](const char* id, int minutesAgo, std::vector<std::tuple<const char*, int, double>> lines, const char* type,
                        const char* cash, std::optional<int> queue) {
    Json items = Json::array();
    double total = 0;
    // The total is summed from the lines, so it cannot disagree with them: POS-1781 gives 3 x 95 +
    // 2 x 35 = 355. A line of one piece gets an empty option summary, as the falafel in POS-1783
    // does.
    for (const auto& [name, qty, price] : lines) {
      items.push_back(Json{{"name", name}, {"qty", qty}, {"unitPrice", price}, {"selectedSummary", qty > 1 ? "Large • Extra sauce" : ""}});
      total += qty * price;
    }
    // type[0] is the terminating zero when the type is empty, so only the phone orders get a
    // customer name.
    Json order{{"id", id}, {"createdAtIso", at(minutesAgo)}, {"customerName", type[0] ? "Hany Samir" : ""}, {"paymentMethod", "cash"},
               {"orderType", type}, {"cashStatus", cash}, {"total", total}, {"items", items}};
    // Without a number the key is left out altogether rather than written as null or 0; POS-1782
    // is the one such order.
    if (queue) order["queueNumber"] = *queue;
    return order;
  };
  Json sales = Json::array({sale("POS-1781", 35, {{"Chicken shawarma", 3, 95}, {"Fresh lemon mint", 2, 35}}, "", "", 41),
                            sale("POS-1780", 80, {{"Falafel sandwich", 4, 19}}, "phone", "paid", 40),
                            sale("POS-1779", 150, {{"Koshari large", 2, 60}, {"Rice pudding", 2, 30}}, "", "", 39)});
  Json open = Json::array({sale("POS-1783", 4, {{"Chicken shawarma", 2, 95}, {"Falafel sandwich", 1, 19}}, "", "", 43),
                           sale("POS-1782", 11, {{"Koshari large", 1, 60}}, "phone", "pending", std::nullopt)});
  // One expense has a payee and no note, the other a note and no payee, so both empty cases are in
  // the data. Together they come to 165.
  Json expenses = Json::array({Json{{"id", "expense-2"}, {"createdAtIso", at(20)}, {"title", "Gas cylinder"}, {"amount", 120},
                                    {"payee", "Abu Youssef"}, {"note", ""}},
                               Json{{"id", "expense-1"}, {"createdAtIso", at(95)}, {"title", "Ice bags"}, {"amount", 45},
                                    {"payee", ""}, {"note", "Morning delivery"}}});
  const QString path = sellerPosSnapshotPath(QStringLiteral("2001"));
  // QFile does not create missing folders, so the folder has to be made before the file is opened.
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile file(path);
  if (file.open(QIODevice::WriteOnly)) {
    file.write(QByteArray::fromStdString(Json{{"orders", open}, {"salesOrders", sales}, {"expenses", expenses}}.dump()));
  }
}

// Keeps one page's window alive after its picture, so that dialogs can be opened over it and saved
// too. run() makes a new one for each page, and leaving the block destroys the page with it.
struct ReportsWindow {
  std::unique_ptr<QWidget> window;
  test::RecordingNavigator navigator{QStringLiteral("/seller/home")};

  // Shows `screen` in a themed window of the locale until `ready`, then saves the window.
  bool shoot(QWidget* screen, const screenshots::Look& look, QSize size, const std::function<bool()>& ready, const QString& path) {
    window = std::make_unique<QWidget>();
    // Theme, locale, navigator and size are in place before the page joins the window, so the page
    // is first shown with all of them.
    applyTheme(window.get(), look.theme, look.locale);
    window->setLocale(look.locale);
    ScreenNavigator::attach(window.get(), &navigator);
    window->resize(size);
    auto* layout = new QVBoxLayout(window.get());
    layout->setContentsMargins(0, 0, 0, 0);
    // The page arrives without a parent. From here the window owns and deletes it, so the caller's
    // pointer is valid only while the window lives.
    screen->setParent(window.get());
    layout->addWidget(screen);
    window->show();
    (void)kivo::test::waitFor(ready, 10000);
    // The result of the wait is dropped: when `ready` stays false for ten seconds the picture is
    // taken all the same, and the return value tells only whether grabbing and saving worked. The
    // half second lets pending events and late painting run before the grab.
    QTest::qWait(500);
    return save(path);
  }
  bool save(const QString& path) const {
    const QPixmap picture = window->grab();
    return !picture.isNull() && picture.save(path);
  }
};

// The dialog named `name` once it is shown, saved whole (the dimmed page and its card).
bool shootDialog(QWidget* window, const char* name, const QString& path) {
  // The pointer is filled in by the wait's own condition, which searches again on each try because
  // the dialog may not exist yet. The search covers the window's children at any depth, so the
  // dialog must belong to that window.
  QDialog* dialog = nullptr;
  (void)kivo::test::waitFor([&] { return (dialog = window->findChild<QDialog*>(QString::fromLatin1(name))) && dialog->isVisible(); }, 5000);
  if (!dialog) return false;
  QTest::qWait(400);
  const bool saved = dialog->grab().save(path);
  // The dialog is closed only after its picture is taken. The short run of the event loop that
  // follows lets the code awaiting the dialog go on before the next dialog opens or the window is
  // destroyed.
  dialog->reject();
  QTest::qWait(150);
  return saved;
}

// Three report cards of the staff activity kind in the grid that follows its width.
QWidget* reportBlocksPage(bool arabic) {
  auto* page = new QWidget;
  page->setObjectName(QStringLiteral("reportBlocksPage"));
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(24, 24, 24, 24);
  // Raw log values, in English for both languages; the key and action go to the activity text
  // helpers together with the language flag.
  struct Entry {
    const char* key;
    const char* action;
    const char* actor;
    const char* detail;
    const char* time;
  };
  static const Entry entries[] = {
      {"staff", "Staff added", "Store owner", "Mahmoud Tarek was added to store staff by Store owner.", "2026-12-16 10:42"},
      {"status", "Order status updated", "Sara Hamed", "Order #7104 changed from pending to confirmed.", "2026-12-16 10:31"},
      {"cash", "Cash remittance confirmed", "Store owner", "..Confirmed cash remittance for driver #71", "2026-12-16 10:05"},
      {"catalog", "Bulk product update", "Mahmoud Tarek", "Updated 14 products in bulk.", "2026-12-15 20:40"},
      {"status", "Promotion status", "Store owner", "Family Friday -> enabled", "2026-12-15 19:12"},
  };
  const auto lang = [arabic](const char* english, const char* arabicText) {
    return arabic ? QString::fromUtf8(arabicText) : QString::fromUtf8(english);
  };
  // The builder indexes the entries directly, so the count passed after it must stay equal to
  // their number; a larger one would read past the array.
  column->addWidget(seller::sellerResponsiveCardGrid(
      page,
      [&](int i) -> QWidget* {
        const Entry& entry = entries[i];
        auto* footer = new QWidget;
        auto* row = new QHBoxLayout(footer);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(6);
        row->addWidget(new KivoIconLabel(QStringLiteral("schedule"), 16, KivoColor::mutedText(), footer));
        auto* time = new QLabel(latinRun(QString::fromUtf8(entry.time)), footer);
        time->setAlignment(readingStart(page));
        setRole(time, KivoRole::mutedText, std::nullopt, KivoShape{.pixelSize = 12});
        row->addWidget(time, 1);
        QWidget* card = seller::sellerActivityGridCard(
            KivoColor::primary(),
            {new seller::SellerCardInfoRow(lang("Actor", "المنفذ"), QString::fromUtf8(entry.actor), 2),
             new seller::SellerCardInfoRow(lang("Details", "التفاصيل"),
                                           seller::sellerActivityDetailText(arabic, entry.key, entry.action, entry.detail), 3)},
            footer, QStringLiteral("groups"), seller::sellerActivityActionText(arabic, entry.key, entry.action));
        // Only the first card is made tappable, with an action that does nothing, so the tappable
        // and the plain form stand in one picture.
        return i == 0 ? seller::sellerTapGridCard(card, [] {}) : card;
      },
      5, page));
  column->addWidget(seller::sellerDetailLine(lang("Assigned orders", "الطلبات المسندة"), QStringLiteral("18"), page));
  column->addStretch(1);
  return page;
}

}  // namespace

// Returns 2 without an output folder, 1 when a service does not start or a picture fails, and 0
// otherwise. A full run saves 11 pictures for each of the four looks and one PDF page for each
// language: 4 x 11 + 2 = 46.
int run(int argc, char** argv) {
  QApplication app(argc, argv);
  const std::optional<QDir> outFolder = screenshots::outputFolder(argc, argv);
  if (!outFolder) return 2;
  const QDir& out = *outFolder;
  screenshots::loadAssets();
  // Must exist before the device file is written, since that file belongs in this home, and it
  // lives until run() ends so that the pages can still read the file.
  test::TempHome home;
  writeReportsDeviceFile();
  test::FakeService service;
  if (!service.start()) return 1;
  test::installDemoData(service);

  bool ok = true;
  for (const bool arabic : {false, true}) {
    // The language is given to the client when it is made, so there is one for each language,
    // shared by the light and dark pages. It is declared outside the windows' blocks and so
    // outlives the pages that hold its raw pointer.
    const std::unique_ptr<KivoHttpClient> http =
        test::makeDemoSignedInClient(service, test::kDemoSellerEmail, arabic ? QStringLiteral("ar") : QStringLiteral("en"));
    for (const bool dark : {false, true}) {
      const screenshots::Look look = screenshots::applyLook(arabic, dark);
      const QString suffix = look.suffix + QStringLiteral(".png");
      const auto owner = [] { return std::optional<AppUser>(reportsOwner()); };
      for (const int width : {1280, 600}) {
        ReportsWindow desk;
        auto* activity = new SellerActivityLogScreen(SellerActivityLogScreenDeps{http.get()});
        // `ok` stands last in these expressions, because && would otherwise skip the shot once an
        // earlier one had failed.
        ok = desk.shoot(activity, look, QSize(width, 1500), [activity] { return activity->phase() == SellerActivityLogScreen::Phase::loaded; },
                        out.filePath((width == 600 ? QStringLiteral("activity_narrow_") : QStringLiteral("activity_")) + suffix)) &&
             ok;
      }
      {
        ReportsWindow desk;
        auto* exports = new SellerExportsScreen(SellerExportsScreenDeps{http.get(), nullptr});
        // The condition is true at once, so this page gets only the fixed half second in shoot().
        ok = desk.shoot(exports, look, QSize(1280, 520), [] { return true; }, out.filePath(QStringLiteral("exports_") + suffix)) && ok;
      }
      {
        // A products export of a large store caught while it reads: its fourth page never comes.
        test::FakeService largeStore;
        // The service's delays follow this clock and nothing here moves it forward, so the
        // one-hour delay of page 4 does not end during the shot.
        test::ManualTimeSource heldClock;
        largeStore.setTimeSource(&heldClock);
        if (!largeStore.start()) return 1;
        largeStore.on("GET", QStringLiteral("/api/seller/products"), [](const test::RecordedRequest& request) {
          const int page = request.queryValue(QStringLiteral("page")).value_or(QStringLiteral("1")).toInt();
          Json items = Json::array();
          // Page n holds the ids from (n - 1) x 100 + 1 to n x 100, so page 3 is 201 to 300, and
          // 25 such pages make up the stated total of 2500.
          for (int id = (page - 1) * 100 + 1; id <= page * 100; ++id) items.push_back(Json{{"id", id}, {"name", "Tea"}, {"price", 12}});
          test::FakeResponse response = test::FakeResponse::json(
              200, Json{{"products", items}, {"pagination", {{"current_page", page}, {"last_page", 25}, {"per_page", 100}, {"total", 2500}}}});
          if (page == 4) response.withDelay(std::chrono::hours(1));
          return response;
        });
        const std::unique_ptr<KivoHttpClient> storeHttp = test::makeTestHttpClient(largeStore);
        ReportsWindow desk;
        auto* exports = new SellerExportsScreen(SellerExportsScreenDeps{storeHttp.get(), nullptr});
        // Started before the window is shown and not awaited, since it cannot finish while page 4
        // is held back; it moves on while shoot() runs the event loop.
        runDetached(exports->exportKind(QStringLiteral("products")));
        ok = desk.shoot(exports, look, QSize(1280, 520),
                        [exports] {
                          auto* progress = exports->findChild<QLabel*>(QStringLiteral("sellerExportProgress_products"));
                          // Three answered pages of 100 make 300, the highest count the export can
                          // reach here, so waiting for it gives the same picture each time. The
                          // check works in both languages only while the count stands at the end
                          // of the text in Latin digits.
                          return progress && progress->isVisible() && progress->text().endsWith(QStringLiteral("300"));
                        },
                        out.filePath(QStringLiteral("exports_reading_") + suffix)) &&
             ok;
        // The page goes first, while its client and service are still there, because its export is
        // waiting on a request. The clock is then detached by hand once the service has stopped:
        // heldClock is declared after largeStore and so is destroyed before it.
        desk.window.reset();
        largeStore.stop();
        largeStore.setTimeSource(nullptr);
      }
      {
        ReportsWindow desk;
        SellerDailyProductSalesScreenDeps deps;
        deps.http = http.get();
        deps.currentUser = owner;
        auto* sales = new SellerDailyProductSalesScreen(std::move(deps));
        ok = desk.shoot(sales, look, QSize(1280, 1500), [sales] { return sales->phase() == SellerDailyProductSalesScreen::Phase::loaded; },
                        out.filePath(QStringLiteral("daily_sales_") + suffix)) &&
             ok;
        // Started without awaiting it, because closing the dialog is left to shootDialog() on the
        // next line.
        runDetached(sales->showExpensesDialog());
        ok = shootDialog(desk.window.get(), "sellerExpensesDialog", out.filePath(QStringLiteral("expenses_") + suffix)) && ok;
        const QDate today = QDate::currentDate();
        // The lambda captures nothing and takes its values as parameters, since those are copied
        // into the coroutine's frame. Captures would belong to the temporary lambda, which is gone
        // at the end of this statement while the picker is still open.
        runDetached([](QWidget* context, QDate first, QDate last) -> QCoro::Task<void> {
          QCoro::Task<std::optional<DateRange>> picking = pickDateRange(context, first, last, DateRange{first.addDays(20), first.addDays(26)});
          co_await std::move(picking);
        }(sales, QDate(today.year(), today.month(), 1), today));
        ok = shootDialog(desk.window.get(), "dateRangePickerDialog", out.filePath(QStringLiteral("sales_range_") + suffix)) && ok;
        // The PDF depends on the report, the range and the language but not on the theme, so it is
        // made only in the light round. Without a report it is skipped and `ok` stays as it was.
        if (!dark && sales->report()) {
          const QByteArray pdf = seller::buildProductSalesPdf(*sales->report(), sales->effectiveRange(), arabic);
          ok = test::renderPdfPage(pdf, out.filePath(QStringLiteral("sales_pdf_") + (arabic ? "ar" : "en") + QStringLiteral(".png")), 90) && ok;
        }
      }
      {
        ReportsWindow desk;
        SellerPrepQueueScreenDeps deps;
        deps.http = http.get();
        deps.currentUser = owner;
        auto* queue = new SellerPrepQueueScreen(std::move(deps));
        ok = desk.shoot(queue, look, QSize(1280, 1500), [queue] { return queue->phase() == SellerPrepQueueScreen::Phase::loaded; },
                        out.filePath(QStringLiteral("prep_queue_") + suffix)) &&
             ok;
      }
      for (const int width : {1280, 600}) {
        ReportsWindow desk;
        auto* schedules = new SellerSchedulesScreen(SellerSchedulesScreenDeps{http.get(), nullptr});
        // Both conditions are needed, so that a page which has loaded once but is loading again is
        // not taken.
        ok = desk.shoot(schedules, look, QSize(width, 1900), [schedules] { return schedules->hasLoaded() && !schedules->loading(); },
                        out.filePath((width == 600 ? QStringLiteral("schedules_narrow_") : QStringLiteral("schedules_")) + suffix)) &&
             ok;
      }
      {
        ReportsWindow desk;
        // Needs no service and is ready at once. It is built anew for each look, because its texts
        // are fixed in one language while it is built.
        QWidget* blocks = reportBlocksPage(arabic);
        ok = desk.shoot(blocks, look, QSize(1280, 820), [] { return true; }, out.filePath(QStringLiteral("report_blocks_") + suffix)) && ok;
      }
    }
  }
  return ok ? 0 : 1;
}

}  // namespace kivo_shots::seller_reports_screenshots
