// The administration's home, reports and kit, in English and Arabic, light and dark. Saves:
//   admin_home_<look>.png            the whole program as the demo administrator on /admin/home
//   admin_home_end_<look>.png        the same, scrolled to the overview cards
//   admin_home_narrow_<look>.png     the home in a window 860 wide (quick cards in rows of two)
//   admin_reports_<look>.png         /admin/reports
//   kit_sections_<look>.png          a paged table on page 4 of 10 and a paged card grid, with the
//                                    view switch, the people tabs and the section switcher
//   kit_states_<look>.png            an empty page, a first page that failed (maintenance card), a
//                                    failed reload over its rows (banner), badges, chips and a
//                                    key/value card
//   kit_confirm_<look>.png, kit_loading_<look>.png, kit_block_<look>.png   the three dialogs
//   kit_gallery_<look>.png           a gallery of documents (one picture missing)
//   kit_viewer_<look>.png            a document in the full-window viewer
// where <look> is "<en|ar>_<light|dark>". The program parts run the real root view over the demo
// service (live switches from English light); the kit runs in a themed window over the same
// service. Run it under a display of 1280 x 800: admin_screenshots <outDir> [home|reports|kit...].

#include "app/kivo_app.h"
#include "app/kivo_app_controller.h"
#include "app/router/app_router.h"
#include "core/config/app_instance.h"
#include "core/navigation/screen_navigator.h"
#include "core/network/kivo_http_client.h"
#include "core/settings/kivo_settings_controller.h"
#include "core/theme/kivo_role.h"
#include "core/utils/detached_task.h"
#include "core/widgets/widget_theme.h"
#include "features/auth/data/auth_token_store.h"
#include "features/auth/presentation/auth_controller.h"
#include "features/dashboard/presentation/screens/admin/kit/admin_image_gallery.h"
#include "features/dashboard/presentation/screens/admin/kit/admin_paged_section.h"
#include "features/dashboard/presentation/screens/admin/kit/admin_shared.h"
#include "features/dashboard/presentation/screens/admin/kit/admin_ui_kit.h"
#include "live_tour.h"
#include "screenshot_setup.h"
#include "support/demo_dashboard.h"
#include "support/demo_data.h"
#include "support/demo_pictures.h"
#include "support/fake_service.h"
#include "support/recording_navigator.h"
#include "support/run_task.h"
#include "support/temp_home.h"
#include "support/test_gate.h"
#include "support/test_http_client.h"
#include "support/test_timeouts.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <functional>

namespace kivo_shots::admin_screenshots {

using namespace kivo;

namespace {

using screenshots::settle;

// Works on each visible page's own range, read at the call: with a maximum of 1000, 0.35 gives
// 350. A page without overflow has a maximum of 0 and does not move.
void scrollPagesTo(double fraction) {
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (!top->isVisible()) continue;
    for (QScrollArea* scroll : top->findChildren<QScrollArea*>(QStringLiteral("dashboardPageScroll"))) {
      if (!scroll->isVisible()) continue;
      QScrollBar* bar = scroll->verticalScrollBar();
      bar->setValue(int(bar->maximum() * fraction));
    }
  }
}

// ---- The program -------------------------------------------------------------------------------

class AdminTour {
public:
  // The home is initialised before this body runs, so its path can be handed on. The service is
  // used only here and is not kept.
  AdminTour(QDir out, test::FakeService& service) : m_out(std::move(out)) {
    screenshots::useDemoService(m_home.path(), service.apiBaseUrl());
  }

  // Each call is a complete session: cleared state, login, window, visit, logout. The window is
  // 800 high, the same height that eachLook() crops for narrow windows.
  void run(const QString& location, int width, const std::function<void(KivoSettingsController&)>& visit) {
    // Both hold state outside the controller, so they are cleared before the next one is created.
    AppInstance::resetForTests();
    AuthTokenStore::resetMemoryForTests();
    auto controller = test::runTask(KivoAppController::create());
    // Signing in before the window is built lets the program start with a session, which the
    // administrator's pages need.
    test::runTask(controller->auth()->login(QString::fromLatin1(test::kDemoAdminEmail), QStringLiteral("demo1234"), true));
    KivoSettingsController& settings = *controller->settings();
    screenshots::switchLiveLook(settings, screenshots::kLiveLooks[0]);
    {
      // The inner block destroys the window before the logout, so the open page does not see its
      // session end. The controller, and with it the settings reference, lives on to the end of
      // the call.
      KivoApp app(controller, nullptr, screenshots::tourAppOptions());
      app.setGeometry(0, 0, width, 800);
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

  // The first wait lets the new look arrive before the step runs, since a scroll step reads the
  // page's current range. The second lets the result be painted. Dialogs are not closed between
  // looks, so a step that opens one would have to close it too.
  void eachLook(KivoSettingsController& settings, const QString& name, const std::function<void()>& before = {}, int width = 1280) {
    for (const screenshots::LiveLook& look : screenshots::kLiveLooks) {
      screenshots::switchLiveLook(settings, look);
      settle(2000);
      if (before) before();
      settle(500);
      // A full-width window is saved as the whole screen. A narrower one is cut out from the
      // corner where run() placed it, so the width here must equal the one given to run().
      if (width >= 1280) {
        screenshots::saveWholeScreen(m_out, name + look.suffix());
      } else {
        const QString path = m_out.filePath(name + look.suffix() + QStringLiteral(".png"));
        QGuiApplication::primaryScreen()->grabWindow(0).copy(0, 0, width, 800).save(path);
        std::printf("%s\n", qPrintable(path));
      }
    }
    // Every series ends in the first look, which is also the look run() starts with, so the next
    // series begins from the same state.
    screenshots::switchLiveLook(settings, screenshots::kLiveLooks[0]);
    settle(600);
  }

private:
  QDir m_out;
  test::TempHome m_home;
};

// ---- The kit -----------------------------------------------------------------------------------

struct KitOrder {
  QString id;
  QString customer;
  // Empty for some rows on purpose, to show how the table and the cards present a missing value.
  QString phone;
  // The service's own key, such as out_for_delivery. It is turned into a label and a colour only
  // when a row is drawn.
  QString status;
  double total = 0;
};

// A page of made-up orders under /api/kit/orders; "/api/kit/empty" answers pages without rows and
// "/api/kit/failing" fails.
void installKitRoutes(test::FakeService& service) {
  // Builds the answer for one page. Names and statuses are picked by page and row, so the same
  // page always gives the same rows and the pictures stay comparable between runs.
  const auto page = [](int number, int rows) {
    static const char* const customers[] = {"Mona Adel", "Omar Fathy", "منى عادل", "Youssef Ali", "نور الهدى", "Karim Samir"};
    static const char* const statuses[] = {"pending", "preparing", "assigned_to_delivery", "out_for_delivery", "delivered", "cancelled"};
    Json orders = Json::array();
    for (int i = 0; i < rows; ++i) {
      // Page 4, row 2 gives 8100 + 40 + 2 = 8142. With six rows a page the row never reaches 10,
      // so ids do not repeat across pages. The same row takes customer and status (4 + 2) % 6 = 0,
      // has no phone because 2 % 3 is 2, and totals 145.5 + 74 = 219.5.
      const int id = 8100 + number * 10 + i;
      orders.push_back(Json{{"id", QStringLiteral("ORD-%1").arg(id).toStdString()},
                            {"customer", customers[(number + i) % 6]},
                            {"phone", i % 3 == 2 ? "" : QStringLiteral("+20 100 555 %1").arg(1000 + id % 1000).toStdString()},
                            {"status", statuses[(number + i) % 6]},
                            {"total", 145.5 + 37 * i}});
    }
    // The figures agree with each other: 57 orders at 6 a page fill 9 pages and leave 3 for a
    // tenth.
    return Json{{"orders", orders}, {"pagination", {{"current_page", number}, {"last_page", 10}, {"per_page", 6}, {"total", 57}}}};
  };
  // The handler is called long after this function has returned, so it keeps its own copy of the
  // page builder. A request without a page number gets page 1.
  service.on("GET", QStringLiteral("/api/kit/orders"), [page](const test::RecordedRequest& request) {
    return test::FakeResponse::json(200, page(request.queryValue("page").value_or("1").toInt(), 6));
  });
  // A successful answer whose list is empty, which a section must tell apart from a failed load.
  service.on("GET", QStringLiteral("/api/kit/empty"), [page](const test::RecordedRequest&) {
    return test::FakeResponse::json(200, page(1, 0));
  });
  service.on("GET", QStringLiteral("/api/kit/failing"), test::FakeResponse::json(500, Json{{"message", "Server Error"}}));
}

// "/api/kit/flaky" answers one page of three rows, then fails.
void resetFlakyKitRoute(test::FakeService& service) {
  // The rows repeat what the page builder makes for page 2, with totals rounded up: 145.5 becomes
  // 146 and 182.5 becomes 183. The order of the two answers matters, because the failure has to
  // arrive when rows are already shown. The sequence is used up by one look, so it is set again
  // for each.
  service.onSequence("GET", QStringLiteral("/api/kit/flaky"),
                     {test::FakeResponse::json(200, Json{{"orders", Json::array({Json{{"id", "ORD-8120"}, {"customer", "منى عادل"},
                                                                                      {"phone", "+20 100 555 1120"}, {"status", "assigned_to_delivery"},
                                                                                      {"total", 146}},
                                                                                 Json{{"id", "ORD-8121"}, {"customer", "Youssef Ali"},
                                                                                      {"phone", "+20 100 555 1121"}, {"status", "out_for_delivery"},
                                                                                      {"total", 183}},
                                                                                 Json{{"id", "ORD-8122"}, {"customer", "نور الهدى"},
                                                                                      {"phone", ""}, {"status", "delivered"}, {"total", 220}}})},
                                                         {"pagination", {{"current_page", 2}, {"last_page", 10}, {"per_page", 6}, {"total", 57}}}}),
                      test::FakeResponse::json(503, Json::object())});
}

// Makes the function a section calls for each page it needs. The client is held as a plain pointer
// and must outlive the section. The captures live in the function object and not in the coroutine,
// so that object must also outlast a request in flight.
admin::PageLoader<KitOrder> kitLoader(KivoHttpClient* http, const QString& path) {
  return [http, path](int page) -> QCoro::Task<PagedResponse<std::vector<KitOrder>>> {
    RequestOptions options;
    options.query.add(QStringLiteral("page"), page);
    const HttpResponse reply = co_await http->get(path, options);
    // A key that is absent becomes an empty text or 0 instead of an error. Whole-number totals, as
    // in the flaky answer, are converted to double.
    co_return readPagedList<KitOrder>(reply.data, "orders", [](const Json& item) {
      return KitOrder{QString::fromStdString(item.value("id", std::string())), QString::fromStdString(item.value("customer", std::string())),
                      QString::fromStdString(item.value("phone", std::string())),
                      QString::fromStdString(item.value("status", std::string())), item.value("total", 0.0)};
    });
  };
}

// Compares the service's keys, not the translated labels, so the colour is the same in both
// languages. Any status not named here, such as preparing, is blue.
KivoColor kitStatusColor(const QString& status) {
  if (status == QLatin1String("delivered")) return KivoColor::fixed(QColor(0x2E, 0x7D, 0x32));
  if (status == QLatin1String("cancelled")) return KivoColor::fixed(QColor(0xC6, 0x28, 0x28));
  if (status == QLatin1String("pending")) return KivoColor::fixed(QColor(0xE0, 0xA1, 0x1B));
  return KivoColor::fixed(QColor(0x25, 0x63, 0xEB));
}

// The sheet is used only to find the language, which is read once here. The builders keep that
// answer by value, so they do not depend on the sheet afterwards.
admin::PagedTableOptions<KitOrder> kitTable(QWidget* sheet, KivoHttpClient* http, const QString& path, const QString& key) {
  const bool arabic = prefersArabic(sheet);
  const auto t = [arabic](const char* english, const char* arabicText) { return QString::fromUtf8(arabic ? arabicText : english); };
  admin::PagedTableOptions<KitOrder> options;
  options.key = key;
  options.title = t("Orders", "الطلبات");
  options.subtitle = t("All lanes, newest first", "كل المسارات، الأحدث أولاً");
  // The row builder below must return its cells in this order and number, six in all, or values
  // would stand under the wrong heading.
  options.columns = {t("Order", "الطلب"), t("Customer", "العميل"), t("Phone", "الهاتف"), t("Status", "الحالة"), t("Total", "الإجمالي"),
                     t("Actions", "الإجراءات")};
  options.loadPage = kitLoader(http, path);
  options.rowBuilder = [arabic, t](const KitOrder& order, admin::SectionRefresh) {
    QList<QWidget*> cells;
    cells << new admin::AdminTextCell(order.id, 110, {.ltr = true, .bold = true});
    cells << new admin::AdminTextCell(order.customer, 150);
    cells << new admin::AdminTextCell(order.phone, 150);
    // Background and foreground of the badge come from this one colour, so a status keeps a
    // matching pair when its colour is changed.
    const KivoColor colour = kitStatusColor(order.status);
    cells << new admin::AdminBadge(admin::orderStatusLabel(arabic, order.status, std::nullopt, true),
                                   {.background = colour.at(0.12), .foreground = colour});
    cells << new admin::AdminTextCell(latinRun(admin::formatEgpCompact(order.total)), 110, {.fontWeight = 800});
    // The two buttons are there to be seen and have no handler, so the table can be photographed
    // without an order being changed.
    auto* view = new QPushButton(t("View", "عرض"));
    setRole(view, KivoRole::outlinedButton);
    auto* cancel = new QPushButton(t("Cancel", "إلغاء"));
    setRole(cancel, KivoRole::tonalButton, KivoColor::error());
    cells << new admin::AdminActionBar({view, cancel}, 160);
    return cells;
  };
  // The switch shows table mode and has an empty callback: it is part of the picture and does not
  // swap the table for cards.
  options.headerActionBuilder = [](admin::SectionRefresh) {
    return new admin::AdminCollectionViewToggle(admin::AdminCollectionViewMode::table, {});
  };
  return options;
}

// Loads the same orders as the table through a loader of its own, so turning the table's page
// leaves the cards on theirs.
admin::PagedCardsOptions<KitOrder> kitCards(QWidget* sheet, KivoHttpClient* http) {
  const bool arabic = prefersArabic(sheet);
  const auto t = [arabic](const char* english, const char* arabicText) { return QString::fromUtf8(arabic ? arabicText : english); };
  admin::PagedCardsOptions<KitOrder> options;
  options.key = QStringLiteral("kit-cards");
  options.title = t("Orders as cards", "الطلبات ككروت");
  options.loadPage = kitLoader(http, QStringLiteral("/kit/orders"));
  // The six orders of a page make two full rows of three when the section is wide.
  options.wideColumnCount = 3;
  options.itemBuilder = [arabic, t](QWidget* parent, const KitOrder& order, admin::SectionRefresh) -> QWidget* {
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    auto* top = new QHBoxLayout;
    auto* id = new QLabel(latinRun(order.id));
    setRole(id, KivoRole::strongText, std::nullopt, KivoShape{.weight = 900, .pixelSize = 15});
    // The number takes the spare width, which pushes the badge to the far edge; in Arabic the
    // layout direction mirrors this.
    top->addWidget(id, 1);
    const KivoColor colour = kitStatusColor(order.status);
    top->addWidget(new admin::AdminBadge(admin::orderStatusLabel(arabic, order.status, std::nullopt, true),
                                         {.background = colour.at(0.12), .foreground = colour, .icon = QStringLiteral("schedule")}));
    column->addLayout(top);
    auto* fields = new QHBoxLayout;
    fields->addWidget(admin::adminCardField(parent, t("Customer", "العميل"), order.customer), 1);
    fields->addWidget(admin::adminCardField(parent, t("Phone", "الهاتف"), order.phone), 1);
    fields->addWidget(admin::adminCardField(parent, t("Total", "الإجمالي"), admin::formatEgpCompact(order.total), true), 1);
    column->addLayout(fields);
    // The card gets the same status colour as its badge, so the two cannot disagree.
    return new admin::AdminItemCard(body, colour, parent);
  };
  return options;
}

// A themed window of the look with a scrolling sheet in it.
struct KitWindow {
  // Theme, locale and navigator are put on the window before it has content, so the sheet and all
  // that is added later find them in place. A locale set on a widget passes down to its children.
  // Callers fill the column and then show the window.
  explicit KitWindow(const screenshots::Look& look, int height) : navigator(QStringLiteral("/admin/customer")) {
    applyTheme(&window, look.theme, look.locale);
    window.setLocale(look.locale);
    window.resize(1280, height);
    ScreenNavigator::attach(&window, &navigator);
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    sheet = new QWidget;
    sheet->setObjectName(QStringLiteral("kitSheet"));
    setRole(sheet, KivoRole::page);
    column = new QVBoxLayout(sheet);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(16);
    layout->addWidget(sheet);
  }
  // Renders the window itself and not the screen, so it may be taller than the display, as the
  // 1720 of the sections is. A dialog with its own window is not included, which is why dialogs
  // are grabbed separately. Returns false if nothing was rendered or the file could not be
  // written.
  bool save(const QString& path) {
    const QPixmap picture = window.grab();
    return !picture.isNull() && picture.save(path);
  }
  // Declared before the window so that it is destroyed after it: the window has this navigator
  // attached for its whole life.
  test::RecordingNavigator navigator;
  QWidget window;
  // Belongs to the window through its layout, as the column belongs to the sheet; neither is
  // deleted by hand.
  QWidget* sheet;
  QVBoxLayout* column;
};

// The outcome of the wait is dropped, so if the condition does not come true in time the shot is
// still taken and shows the state reached.
void waitFor(const std::function<bool()>& ready, int settleMs = 1200) {
  (void)kivo::test::waitFor(ready, 10000);
  // Runs the event loop for the extra time, so that late layout, painting and animations are done
  // before the grab.
  QTest::qWait(settleMs);
}

// Builds four windows one after another for each look: sections, states, dialogs and gallery. A
// failed picture does not stop the rest; it only makes the final result false.
bool shootKit(const QDir& out, test::FakeService& service) {
  bool ok = true;
  for (const bool arabic : {false, true}) for (const bool dark : {false, true}) {
    // The look is applied first, because the texts, the window and the file names below are all
    // taken from it.
    const screenshots::Look look = screenshots::applyLook(arabic, dark);
    const auto t = [arabic](const char* english, const char* arabicText) { return QString::fromUtf8(arabic ? arabicText : english); };
    // Declared outside the blocks, so it outlives every section that loads through it; each
    // section goes with the window of its block.
    const std::unique_ptr<KivoHttpClient> http = test::makeTestHttpClient(service);
    // Joins the name and the look, as in kit_sections_en_light.png.
    const auto file = [&](const char* name) { return out.filePath(QStringLiteral("%1_%2.png").arg(QLatin1String(name), look.suffix)); };

    {  // Sections: the table on page 4, the cards, the switches.
      KitWindow kit(look, 1720);
      auto* switches = new QHBoxLayout;
      switches->setSpacing(16);
      switches->addWidget(new admin::AdminCollectionViewToggle(admin::AdminCollectionViewMode::cards, {}));
      switches->addWidget(new admin::AdminPeopleTabs(QStringLiteral("/admin/customer/55"), {}), 1);
      kit.column->addLayout(switches);
      kit.column->addWidget(new admin::AdminTopSectionSwitcher({.firstLabel = t("Orders", "الطلبات"),
                                                                .firstIcon = QStringLiteral("receipt_long"),
                                                                .firstSelected = true,
                                                                .onFirstTap = [] {},
                                                                .secondLabel = t("Pending", "المعلقة"),
                                                                .secondIcon = QStringLiteral("hourglass_top"),
                                                                .onSecondTap = [] {},
                                                                .thirdLabel = t("Captain Rides 🚖", "مشاوير الكباتن 🚖"),
                                                                .onThirdTap = [] {}}));
      auto* table = new admin::PagedTableSection<KitOrder>(kitTable(kit.sheet, http.get(), QStringLiteral("/kit/orders"), "kit-table"),
                                                           TimeSource::system(), kit.sheet);
      kit.column->addWidget(table);
      auto* cards = new admin::PagedCardsSection<KitOrder>(kitCards(kit.sheet, http.get()), TimeSource::system(), kit.sheet);
      kit.column->addWidget(cards);
      kit.column->addStretch(1);
      kit.window.show();
      // The first page must have arrived before another is asked for, so that the move to page 4
      // does not overlap the first load.
      waitFor([table] { return table->lastData().has_value(); }, 200);
      table->goTo(4);
      // Stored data alone would prove nothing here, since page 1 is already stored. The page
      // number and the end of loading together show that page 4 has arrived. The cards stay on
      // page 1 and need only their first data.
      waitFor([table, cards] { return table->state().currentPage() == 4 && !table->state().loading() && cards->lastData().has_value(); });
      // The save stands on the left of the && so that it runs even after an earlier failure; the
      // other way round, one failure would skip all later pictures.
      ok = kit.save(file("kit_sections")) && ok;
    }

    {  // States: empty, maintenance, banner; badges, chips, a key/value card.
      // Has to come before the window is shown and the section loads: the previous look left the
      // route at its failing answer, and a first load that fails would leave no rows for the
      // banner to stand over.
      resetFlakyKitRoute(service);
      KitWindow kit(look, 1500);
      auto* empty = new admin::PagedTableSection<KitOrder>(kitTable(kit.sheet, http.get(), QStringLiteral("/kit/empty"), "kit-empty"),
                                                           TimeSource::system(), kit.sheet);
      auto* failing = new admin::PagedTableSection<KitOrder>(
          kitTable(kit.sheet, http.get(), QStringLiteral("/kit/failing"), "kit-failing"), TimeSource::system(), kit.sheet);
      // Its first load takes the successful answer of the sequence; the refresh below takes the
      // failing one.
      auto* flaky = new admin::PagedTableSection<KitOrder>(kitTable(kit.sheet, http.get(), QStringLiteral("/kit/flaky"), "kit-flaky"),
                                                           TimeSource::system(), kit.sheet);
      auto* row = new QHBoxLayout;
      row->setSpacing(16);
      row->addWidget(empty, 1);
      row->addWidget(failing, 1);
      kit.column->addLayout(row);
      kit.column->addWidget(flaky);
      auto* chips = new QHBoxLayout;
      chips->setSpacing(10);
      chips->addWidget(new admin::InfoChip(t("Phone", "الهاتف"), QStringLiteral("+20 100 555 0101")));
      chips->addWidget(new admin::InfoChip(t("Area", "المنطقة"), QStringLiteral("المعادي، القاهرة")));
      // The value is nothing but blanks, to show what the chip makes of a field that is filled in
      // without content.
      chips->addWidget(new admin::InfoChip(t("Notes", "ملاحظات"), QStringLiteral("  ")));
      chips->addStretch(1);
      kit.column->addLayout(chips);
      auto* badges = new QHBoxLayout;
      badges->setSpacing(8);
      badges->addWidget(new admin::AdminBadge(t("Cash", "كاش")));
      badges->addWidget(new admin::AdminBadge(t("Paid", "مدفوع"), {.background = KivoColor::fixed(QColor(0x2E, 0x7D, 0x32)).at(0.12),
                                                                  .foreground = KivoColor::fixed(QColor(0x2E, 0x7D, 0x32)),
                                                                  .icon = QStringLiteral("check_circle")}));
      badges->addWidget(new admin::AdminBadge(t("Delivery", "توصيل"), {.outlined = true, .icon = QStringLiteral("local_shipping")}));
      badges->addStretch(1);
      kit.column->addLayout(badges);
      kit.column->addWidget(new admin::KeyValueCard(t("Payments breakdown", "تفصيل المدفوعات"),
                                                    {{t("Paid", "مدفوع"), latinRun(QStringLiteral("11,698"))},
                                                     {t("Refunded", "مسترجع"), latinRun(QStringLiteral("96"))},
                                                     {t("Change this month", "التغير هذا الشهر"), latinRun(QStringLiteral("-3%"))}}));
      kit.column->addStretch(1);
      kit.window.show();
      // The rows must be there before the refresh, since this section is to show a failed reload
      // and not a failed first page.
      waitFor([flaky] { return flaky->lastData().has_value(); }, 200);
      // Started without being awaited; the wait below follows its progress through the section's
      // state.
      runDetached(flaky->refresh());
      // All three sections must have reached their final state: flaky failed and no longer
      // loading, failing failed, and empty answered. The empty one counts as having data, because
      // a page without rows is still a successful answer.
      waitFor([flaky, failing, empty] {
        return flaky->state().failed() && !flaky->state().loading() && failing->state().failed() && empty->lastData().has_value();
      });
      ok = kit.save(file("kit_states")) && ok;
    }

    {  // Dialogs over a sheet.
      KitWindow kit(look, 800);
      kit.column->addWidget(new admin::KeyValueCard(t("Orders overview", "نظرة عامة على الطلبات"),
                                                    {{t("Total orders", "إجمالي الطلبات"), QStringLiteral("12,486")}}));
      kit.column->addStretch(1);
      kit.window.show();
      // Gives the sheet time to appear before a dialog is opened over it.
      QTest::qWait(300);
      // Looks for a visible top-level window of the given object name and saves it alone, without
      // the sheet behind it. If the dialog never appeared, no file is written and the whole kit
      // run counts as failed.
      const auto shootDialog = [&](const char* name, const char* path) {
        for (QWidget* top : QApplication::topLevelWidgets()) {
          if (top->isVisible() && top->objectName() == QLatin1String(name)) {
            QTest::qWait(500);
            const QPixmap picture = top->grab();
            ok = !picture.isNull() && picture.save(file(path)) && ok;
            return;
          }
        }
        ok = false;
      };
      // Started and not awaited, because the question ends only when it is answered or closed, and
      // the picture has to be taken while it is open. The task is kept and waited for at the end
      // of the block.
      auto asked = test::startTask(admin::confirm(kit.sheet, t("Delete order", "حذف الطلب"),
                                                  arabic ? QStringLiteral("حذف الطلب %1؟ لا يمكن التراجع.").arg(admin::bidiLtr("ORD-8142"))
                                                         : QStringLiteral("Delete order ORD-8142? This cannot be undone."),
                                                  t("Delete", "حذف")));
      QTest::qWait(300);
      shootDialog("kivoConfirmDialog", "kit_confirm");
      screenshots::closeVisibleDialogs();
      // Holds the work back, so the loading dialog stays up as long as the picture needs. The work
      // refers to the gate by reference, so the gate must live until the task has ended.
      test::TestGate gate;
      auto loading = test::startTask(admin::runWithLoadingDialog<void>(kit.sheet, [&]() -> QCoro::Task<void> { co_await gate.wait(); }));
      QTest::qWait(300);
      shootDialog("adminLoadingDialog", "kit_loading");
      // Lets the work finish and the dialog with it. The task is waited for before the next dialog
      // opens, so the two are never up together.
      gate.open();
      (void)loading->wait();
      auto blocked = test::startTask(admin::promptBlockOptions(kit.sheet, QStringLiteral("Nile Bakery")));
      QTest::qWait(300);
      shootDialog("adminBlockDialog", "kit_block");
      // Closing the dialog lets its question end. Both questions are then waited for while the
      // sheet they were opened over still exists, because the window is destroyed at the end of
      // this block.
      screenshots::closeVisibleDialogs();
      (void)asked->wait(1000);
      (void)blocked->wait(1000);
    }

    {  // The gallery and the viewer.
      KitWindow kit(look, 900);
      // The paths are relative and are resolved by the gallery against the service address passed
      // below. The last one points to no picture, so the card also shows how it presents a
      // document that fails to load.
      QList<admin::GalleryImage> images{
          {t("National ID (front)", "البطاقة (وجه)"), QStringLiteral("storage/demo/stores/301-logo.svg")},
          {t("National ID (back)", "البطاقة (ظهر)"), QStringLiteral("storage/demo/stores/302-logo.svg")},
          {t("Commercial register", "السجل التجاري"), QStringLiteral("storage/demo/stores/305-cover.svg")},
          {t("Tax card", "البطاقة الضريبية"), QStringLiteral("storage/demo/orders/deposit-7102.svg")},
          {t("Shop front", "واجهة المحل"), QStringLiteral("storage/demo/missing.png")},
      };
      auto* gallery = new admin::ImageGalleryCard(t("Documents", "المستندات"), images, service.apiBaseUrl());
      kit.column->addWidget(gallery);
      kit.column->addStretch(1);
      kit.window.show();
      // A fixed wait, as there is no condition to test here: one of the five pictures is never
      // going to load.
      QTest::qWait(2500);
      ok = kit.save(file("kit_gallery")) && ok;
      // Index 2 is used for both the label and the address, so the viewer shows the commercial
      // register under its own name. The resolved addresses must therefore keep the order of the
      // images.
      auto* viewer = admin::ImageViewerScreen::open(kit.sheet, images[2].label, gallery->resolvedUrls()[2]);
      QTest::qWait(2000);
      // The viewer opens inside the window and not as one of its own, so grabbing the window
      // includes it.
      ok = kit.save(file("kit_viewer")) && ok;
      // The viewer is dismissed while the window it covers still exists.
      viewer->dismiss();
    }
  }
  return ok;
}

}  // namespace

// Returns 2 for a command line that cannot be used, and 1 if the service does not start or a kit
// picture could not be made. The service is started and filled before any part runs, since all of
// them load from it.
int run(int argc, char** argv) {
  QApplication application(argc, argv);
  const auto line = screenshots::readTourCommandLine(argc, argv, "home|reports|kit");
  if (!line) return 2;
  screenshots::startTourAssets();
  test::FakeService service;
  if (!service.start()) return 1;
  test::installDemoData(service);
  // The kit's routes sit under their own /api/kit prefix, beside the demo data and not in place of
  // it.
  installKitRoutes(service);

  // The tour, with its temporary home, is made only when a program part is wanted. It is gone
  // again before the kit runs, which needs only the service.
  if (line->wanted("home") || line->wanted("reports")) {
    AdminTour tour(line->out, service);
    if (line->wanted("home")) {
      tour.run(QStringLiteral("/admin/home"), 1280, [&](KivoSettingsController& settings) {
        tour.eachLook(settings, QStringLiteral("admin_home_"), [] { scrollPagesTo(0); });
        tour.eachLook(settings, QStringLiteral("admin_home_end_"), [] { scrollPagesTo(1); });
      });
      tour.run(QStringLiteral("/admin/home"), 860, [&](KivoSettingsController& settings) {
        // Both calls get 860: one sizes the window, the other crops the picture. The scroll of
        // 0.35 stops about a third of the way down.
        tour.eachLook(settings, QStringLiteral("admin_home_narrow_"), [] { scrollPagesTo(0.35); }, 860);
      });
    }
    if (line->wanted("reports")) {
      tour.run(QStringLiteral("/admin/reports"), 1280, [&](KivoSettingsController& settings) {
        tour.eachLook(settings, QStringLiteral("admin_reports_"), [] { scrollPagesTo(0); });
      });
    }
  }
  bool ok = true;
  if (line->wanted("kit")) ok = shootKit(line->out, service);
  return ok ? 0 : 1;
}

}  // namespace kivo_shots::admin_screenshots
