// The administrators' revenue report over the fake service: the period it asks for, the loading
// and failure panels, the orders it opens, and its CSV and workbook exports read back.

#include "features/dashboard/presentation/screens/admin/money/admin_revenue_export.h"
#include "features/dashboard/presentation/screens/admin/money/admin_revenue_screen.h"

#include "core/network/kivo_http_client.h"
#include "core/widgets/kivo_snack_bar.h"
#include "features/dashboard/data/common/product_import_workbook.h"
#include "support/demo_dashboard.h"
#include "support/demo_data.h"
#include "support/demo_signed_in_client.h"
#include "support/fake_service.h"
#include "support/isolated_text.h"
#include "support/manual_time_source.h"
#include "support/qtry.h"
#include "support/recording_navigator.h"
#include "support/scripted_file_dialogs.h"
#include "support/test_http_client.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace kivo {
namespace {

using admin::AdminRevenuePeriod;
using test::FakeResponse;

// The keys mix camelCase and snake_case, so parsing has to accept both spellings. Texts that start
// with =, +, @ or - feed the CSV guard, the quoted name feeds the quote doubling, and the order id
// "walk-in" has no digits to open a page with. The combined total is 0, so the screen has to fall
// back to the total revenue.
Json revenueTestReport(const char* seller = "=SUM(A1)") {
  return Json{{"summary",
               {{"totalRevenue", 1500.5},
                {"current_month_revenue", 400},
                {"lastMonthRevenue", 412.4},
                {"revenue_change", -3},
                {"sellerFeesRevenue", 1000},
                {"deliveryFeesRevenue", 500.5},
                {"completedOrders", 12},
                {"avgRevenuePerOrder", 125.04},
                {"ridesCommissionRevenue", 0},
                {"officeSettlementsNet", 0},
                {"combinedTotalRevenue", 0}}},
              {"monthly", Json::array({Json{{"label", "2026-12"}, {"total_revenue", 400}, {"orders", 4}}})},
              {"daily", Json::array({Json{{"label", "+12/17"}, {"total_revenue", 40}, {"orders", 1}}})},
              {"topSellers", Json::array({Json{{"name", seller}, {"orders", 3}, {"revenue", 90}}})},
              {"top_drivers", Json::array({Json{{"name", "Karim \"K\" Adel"}, {"orders", 2}, {"revenue", 20}}})},
              {"recentOrders", Json::array({Json{{"id", "ORD-1008"},
                                                 {"seller", "Nile"},
                                                 {"customer", "@mona"},
                                                 {"status", "-delivered"},
                                                 {"total", 150},
                                                 {"platformRevenue", 18.5},
                                                 {"createdAt", "2026-12-17 09:40"}},
                                            Json{{"id", "walk-in"},
                                                 {"seller", "Nile"},
                                                 {"customer", "Sara"},
                                                 {"status", "completed"},
                                                 {"total", 10},
                                                 {"platformRevenue", 1},
                                                 {"createdAt", "2026-12-17 08:00"}}})}};
}

// Covers the small pure rules behind the screen and its exports, with no service or widgets
// involved.
TEST(AdminRevenueExportRules, NamesChangesAndTheCombinedTotal) {
  // The file name spells the week as 7days while the request below spells it 7d, so the two
  // spellings must not be shared. The stamp is the caller's millisecond time, written unchanged.
  EXPECT_EQ(admin::revenueExportFileName(AdminRevenuePeriod::week, 1765962000123, QStringLiteral(".csv")),
            QStringLiteral("admin_revenue_7days_1765962000123.csv"));
  EXPECT_EQ(admin::revenueExportFileName(AdminRevenuePeriod::today, 5, QStringLiteral(".xlsx")), QStringLiteral("admin_revenue_today_5.xlsx"));
  const struct {
    AdminRevenuePeriod period;
    const char* query;
  } periods[] = {{AdminRevenuePeriod::today, "today"}, {AdminRevenuePeriod::week, "7d"}, {AdminRevenuePeriod::month, "month"},
                 {AdminRevenuePeriod::all, "all"}};
  for (const auto& row : periods) EXPECT_EQ(admin::revenuePeriodQuery(row.period), QString::fromLatin1(row.query));
  // One decimal is kept and a negative value keeps its minus, while a positive one gets no plus
  // sign. 12.34 becomes 12.3% and 0.05 rounds up to 0.1%.
  const struct {
    double percent;
    const char* text;
  } changes[] = {{-3, "-3.0%"}, {12.34, "12.3%"}, {0, "0.0%"}, {0.05, "0.1%"}};
  for (const auto& row : changes) EXPECT_EQ(admin::formatRevenueChange(row.percent), QString::fromLatin1(row.text)) << row.percent;

  AdminRevenueSummary summary;
  summary.totalRevenue = 80;
  summary.combinedTotalRevenue = -5;
  EXPECT_EQ(admin::revenueCombinedTotal(summary), 80) << "a combined total of 0 or less falls back";
  summary.combinedTotalRevenue = 95;
  EXPECT_EQ(admin::revenueCombinedTotal(summary), 95);
}

// Both exports come from the same sections. The apostrophe guard belongs to the CSV writer alone,
// so the workbook has to return the cell values exactly as the sections hold them.
TEST(AdminRevenueExportRules, TheCsvGuardsServiceTextsAndTheWorkbookKeepsThemAsTheyStand) {
  const AdminRevenueDetails details = AdminRevenueDetails::fromJson(revenueTestReport());
  const std::vector<admin::RevenueExportSection> sections = admin::revenueExportSections(details, AdminRevenuePeriod::week, false);
  // The last argument, false, selects the English labels compared below. The summary comes first,
  // the top sellers fourth and the recent orders last, and the checks by position rely on that
  // order.
  ASSERT_EQ(sections.size(), 6u);

  const QString csv = admin::revenueCsvText(sections);
  // Amounts are rounded to whole pounds and grouped by thousands: 1500.5 is written as EGP 1,501,
  // and the 18.5 of the first order as EGP 19.
  EXPECT_TRUE(csv.startsWith(QStringLiteral("\"Metric\",\"Value\"\n\"Period\",\"7 days\"\n\"Total platform revenue\",\"EGP 1,501\"\n")))
      << csv.toStdString();
  // Both this cell and "-delivered" start with a minus, yet only the service's text gets an
  // apostrophe. The guard therefore depends on where a cell comes from and not just on its first
  // character.
  EXPECT_TRUE(csv.contains(QStringLiteral("\n\"Monthly change\",\"-3.0%\"\n"))) << "our own figure is not guarded";
  EXPECT_TRUE(csv.contains(QStringLiteral("\n\n\"Period\",\"Revenue\",\"Orders\"\n\"2026-12\",\"EGP 400\",\"4\"\n\n")))
      << "an empty line between sections";
  EXPECT_TRUE(csv.contains(QStringLiteral("\"'+12/17\",\"EGP 40\",\"1\"")));
  // The leading apostrophe makes a spreadsheet read the cell as text instead of running it as a
  // formula.
  EXPECT_TRUE(csv.contains(QStringLiteral("\n\"'=SUM(A1)\",\"3\",\"EGP 90\"\n")));
  // Quotes inside a quoted cell are doubled, as CSV requires, or the name would end at Karim and
  // shift the columns after it.
  EXPECT_TRUE(csv.contains(QStringLiteral("\n\"Karim \"\"K\"\" Adel\",\"2\",\"EGP 20\"\n")));
  EXPECT_TRUE(csv.endsWith(QStringLiteral("\n\"ORD-1008\",\"Nile\",\"'@mona\",\"'-delivered\",\"EGP 150\",\"EGP 19\"\n"
                                          "\"walk-in\",\"Nile\",\"Sara\",\"completed\",\"EGP 10\",\"EGP 1\"")))
      << "no line feed after the last row";
  EXPECT_FALSE(csv.contains(QLatin1Char('\r')));

  // The workbook is read back with the product import reader, so this also checks that the
  // application's own writer and reader agree.
  const QByteArray workbook = encodeXlsxTextWorkbook(admin::revenueWorkbookSheets(sections));
  const std::vector<WorkbookSheet> read = readProductImportWorkbook(workbook);
  ASSERT_EQ(read.size(), 7u) << "an empty Sheet1, then the six sections";
  // An empty first sheet may be read as no rows at all or as one row whose first cell has no
  // value, and both count as empty.
  EXPECT_TRUE(read[0].empty() || (read[0].size() == 1 && !read[0][0].front().has_value()));
  // Section 0 is found in sheet 1, because the empty sheet takes index 0. The same shift applies
  // to every section.
  for (std::size_t at = 0; at < sections.size(); ++at) {
    SCOPED_TRACE(sections[at].sheet.toStdString());
    std::vector<QStringList> expected;
    for (const CsvRow& row : sections[at].rows) {
      QStringList cells;
      for (const CsvCell& cell : row) cells << cell.value;
      expected.push_back(cells);
    }
    // Trailing empty cells are dropped from the read rows but not from the expected ones, so a
    // section row that ended in an empty cell would fail this comparison.
    std::vector<QStringList> got;
    for (const WorkbookRow& row : read[at + 1]) {
      QStringList cells;
      for (const WorkbookCell& cell : row) cells << product_workbook::cellText(cell);
      while (!cells.isEmpty() && cells.last().isEmpty()) cells.removeLast();
      got.push_back(cells);
    }
    EXPECT_EQ(got, expected);
  }
  // Sheet 4 is the fourth section, the top sellers, after the empty sheet. Row 1 follows the
  // header and cell 0 is the name.
  EXPECT_EQ(product_workbook::cellText(read[4][1][0]), QStringLiteral("=SUM(A1)")) << "a workbook cell is text, unguarded";
}

// Runs the real screen against a fake service on a clock that moves only when a test advances it,
// so loading panels and messages stay put until then.
class AdminRevenueTest : public ::testing::Test {
protected:
  AdminRevenueTest() : m_navigator(QStringLiteral("/admin/revenue")) {
    EXPECT_TRUE(m_service.start());
    // The service shares the screen's clock, so a delayed reply is released by m_clock.advance()
    // and not by real waiting.
    m_service.setTimeSource(&m_clock);
    m_http = test::makeTestHttpClient(m_service);
    // This is the default answer. A test that registers the same route again replaces it for the
    // requests that follow.
    m_service.on("GET", QStringLiteral("/api/admin/revenue"), FakeResponse::json(200, revenueTestReport()));
  }
  // The window goes first, while the client, clock and navigator its screen points to still exist.
  // The remaining events are then handled before the members are destroyed.
  ~AdminRevenueTest() override {
    m_window.reset();
    QCoreApplication::processEvents();
  }
  // Builds and shows the screen. Routes and m_http must be in place before the call, since the
  // screen takes the raw client pointer here and starts its first load without further prompting.
  AdminRevenueScreen* open(bool arabic = false) {
    m_window = std::make_unique<QWidget>();
    if (arabic) {
      // Locale and direction are set on the window before the screen is created, because child
      // widgets inherit both from their parent.
      m_window->setLocale(QLocale(QLocale::Arabic, QLocale::Egypt));
      m_window->setLayoutDirection(Qt::RightToLeft);
    }
    ScreenNavigator::attach(m_window.get(), &m_navigator);
    auto* layout = new QVBoxLayout(m_window.get());
    layout->setContentsMargins(0, 0, 0, 0);
    AdminScreenDeps deps;
    deps.http = m_http.get();
    deps.time = &m_clock;
    // The window owns the screen, so m_screen must not be used once m_window has been reset or
    // replaced.
    m_screen = new AdminRevenueScreen(deps, m_window.get());
    layout->addWidget(m_screen);
    m_window->resize(1280, 900);
    // The lookups below accept visible widgets only, and a child is not visible until its window
    // has been shown.
    m_window->show();
    return m_screen;
  }
  // Returns the first visible widget of that name, or null. Tests that use the result directly
  // first wait for the state that shows it.
  template <typename T = QWidget>
  T* shown(const char* name) const {
    for (T* widget : m_window->findChildren<T*>(QString::fromLatin1(name))) {
      if (widget->isVisible()) return widget;
    }
    return nullptr;
  }
  QStringList periodsAsked() const {
    QStringList periods;
    for (const test::RecordedRequest& request : m_service.requestsTo("GET", QStringLiteral("/api/admin/revenue"))) {
      periods << request.queryValue(QStringLiteral("period")).value_or(QStringLiteral("<none>"));
    }
    return periods;
  }
  // Gives an empty text when no message is showing, which lets tests wait both for a message and
  // for its end.
  QString snack() const {
    KivoSnackBar* bar = KivoSnackBar::current(m_window.get());
    return bar ? bar->findChild<QLabel*>()->text() : QString();
  }
  QString path(const char* name) const { return QDir(m_folder.path()).filePath(QString::fromLatin1(name)); }

  // Declared before the service and the client, so it is destroyed after them, as both may still
  // refer to it.
  test::ManualTimeSource m_clock;
  test::FakeService m_service;
  std::unique_ptr<KivoHttpClient> m_http;
  test::RecordingNavigator m_navigator;
  // nextSave is the path the next dialog answers with, or nothing for a cancel. saved records each
  // dialog that was opened, cancelled ones included.
  test::ScriptedFileDialogs m_dialogs;
  QTemporaryDir m_folder;
  std::unique_ptr<QWidget> m_window;
  AdminRevenueScreen* m_screen = nullptr;
};

// Follows one screen through its first load, a slow change of period, a failure and a retry, and
// checks which period each request named.
TEST_F(AdminRevenueTest, APeriodReplacesTheReportWithTheLoadingPanelAndAsksForItsOwnName) {
  open();
  QTRY_COMPARE(m_screen->load(), AdminRevenueScreen::Load::ready);
  EXPECT_EQ(periodsAsked(), QStringList{"all"});
  QStringList values;
  // Direction isolates are stripped from the labels first, or the comparison with plain text would
  // fail on invisible characters.
  for (QLabel* label : m_window->findChildren<QLabel*>(QStringLiteral("dashboardStatValue"))) values << test::withoutIsolates(label->text());
  EXPECT_TRUE(values.contains(QStringLiteral("-3.0%"))) << values.join(QLatin1Char('|')).toStdString();
  EXPECT_TRUE(values.contains(admin::formatEgpCompact(1500.5))) << "the combined total of 0 falls back to the total";

  // The reply is held for 1000 ms of manual time, so the loading panel stays up to be inspected.
  // The new seller name tells this report from the first one.
  FakeResponse slow = FakeResponse::json(200, revenueTestReport("Cairo Grill"));
  slow.delay = std::chrono::milliseconds(1000);
  m_service.on("GET", QStringLiteral("/api/admin/revenue"), slow);
  shown<QPushButton>("adminRevenuePeriod_7d")->click();
  QTRY_VERIFY(shown("adminRevenueLoading"));
  EXPECT_FALSE(m_screen->details()) << "the previous report is not kept";
  EXPECT_FALSE(shown("adminRevenueFigures"));
  m_screen->selectPeriod(AdminRevenuePeriod::week);  // the selected period changes nothing
  // The request has to be recorded before the clock moves, so that its delay is already running
  // when the 1000 ms pass.
  QTRY_COMPARE(periodsAsked().size(), 2);
  m_clock.advance(std::chrono::milliseconds(1000));
  QTRY_COMPARE(m_screen->load(), AdminRevenueScreen::Load::ready);
  // The full list is compared after the reply as well, so a late extra request from selecting the
  // same period again would show up here.
  EXPECT_EQ(periodsAsked(), (QStringList{"all", "7d"}));
  EXPECT_EQ(shown<QLabel>("adminRevenueActorName")->text(), QStringLiteral("Cairo Grill"));

  m_service.on("GET", QStringLiteral("/api/admin/revenue"), FakeResponse::json(500, Json{{"message", "Server Error"}}));
  shown<QPushButton>("adminRevenuePeriod_month")->click();
  QTRY_VERIFY(shown("adminRevenueFailed"));
  // The good answer is registered before the retry is pressed. The retry must ask for month, the
  // period that failed, and not return to the initial one.
  m_service.on("GET", QStringLiteral("/api/admin/revenue"), FakeResponse::json(200, revenueTestReport()));
  shown<QPushButton>("adminRevenueRetry")->click();
  QTRY_COMPARE(m_screen->load(), AdminRevenueScreen::Load::ready);
  EXPECT_EQ(periodsAsked().last(), QStringLiteral("month"));
}

// The tile for "ORD-1008" opens /admin/order/1008, built from the digits of the id, while
// "walk-in" has none and leaves the navigator untouched.
TEST_F(AdminRevenueTest, ARecentOrderWithDigitsOpensItsPageByMouseAndKeyboard) {
  open(true);
  QTRY_COMPARE(m_screen->load(), AdminRevenueScreen::Load::ready);
  const QList<QWidget*> tiles = m_window->findChildren<QWidget*>(QStringLiteral("adminRevenueOrder"));
  ASSERT_EQ(tiles.size(), 2);
  QTest::mouseClick(tiles[0], Qt::LeftButton, {}, QPoint(10, 10));
  tiles[1]->setFocus();
  QTest::mouseClick(tiles[1], Qt::LeftButton, {}, QPoint(10, 10));
  EXPECT_EQ(m_navigator.pushed, QStringList{"/admin/order/1008"}) << "an id without digits opens nothing";
  // Return on the focused tile must push the page just as a click does, which brings the count
  // from 1 to 2.
  tiles[0]->setFocus();
  QTest::keyClick(tiles[0], Qt::Key_Return);
  EXPECT_EQ(m_navigator.pushed.size(), 2);
}

// Runs four exports in a row: CSV, workbook, a cancelled dialog and a path that cannot be written.
TEST_F(AdminRevenueTest, ExportsAreSavedThroughTheDialogAndAFailedWriteSaysSo) {
  open();
  QTRY_COMPARE(m_screen->load(), AdminRevenueScreen::Load::ready);
  // The time is read after the clock has moved and before the click. It stands still in between,
  // so the suggested name must carry exactly this value.
  m_clock.advance(std::chrono::milliseconds(1234));
  const std::int64_t now = m_clock.nowMs();

  m_dialogs.nextSave = path("report.csv");
  shown<QPushButton>("adminRevenueCsv")->click();
  // The message appears once the write is done, so the file is read only after it.
  QTRY_COMPARE(snack(), QStringLiteral("File saved"));
  ASSERT_EQ(m_dialogs.saved.size(), 1);
  EXPECT_EQ(m_dialogs.saved[0].suggestedName, QStringLiteral("admin_revenue_all_%1.csv").arg(now));
  QFile csv(path("report.csv"));
  ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
  const QByteArray bytes = csv.readAll();
  EXPECT_FALSE(bytes.startsWith("\xEF\xBB\xBF")) << "no byte order mark";
  EXPECT_TRUE(bytes.contains("\"'=SUM(A1)\",\"3\",\"EGP 90\""));
  // The first message has to expire, or its "File saved" would satisfy the wait for the next
  // export at once.
  m_clock.advance(AdminRevenueScreen::kSnack);
  QTRY_VERIFY(snack().isEmpty());

  m_dialogs.nextSave = path("report.xlsx");
  shown<QPushButton>("adminRevenueExcel")->click();
  QTRY_COMPARE(snack(), QStringLiteral("File saved"));
  // The clock has moved by kSnack since the first export, so the stamp is read again instead of
  // reusing now.
  EXPECT_EQ(m_dialogs.saved.last().suggestedName, QStringLiteral("admin_revenue_all_%1.xlsx").arg(m_clock.nowMs()));
  QFile workbook(path("report.xlsx"));
  ASSERT_TRUE(workbook.open(QIODevice::ReadOnly));
  EXPECT_EQ(readProductImportWorkbook(workbook.readAll()).size(), 7u);
  m_clock.advance(AdminRevenueScreen::kSnack);
  QTRY_VERIFY(snack().isEmpty());

  m_dialogs.nextSave.reset();  // cancelled: nothing written, nothing said
  shown<QPushButton>("adminRevenueCsv")->click();
  // Three dialogs in all: CSV, workbook and this cancelled one. The events handled next give a
  // wrongly queued message the chance to appear before the check.
  QTRY_COMPARE(m_dialogs.saved.size(), 3);
  QCoreApplication::processEvents();
  EXPECT_TRUE(snack().isEmpty());

  // The parent folders do not exist, so opening the file for writing fails and the screen has to
  // report it.
  m_dialogs.nextSave = QDir(m_folder.path()).filePath(QStringLiteral("missing/folder/report.csv"));
  shown<QPushButton>("adminRevenueCsv")->click();
  QTRY_COMPARE(snack(), QStringLiteral("Could not save the file."));
  EXPECT_FALSE(QFile::exists(*m_dialogs.nextSave));
}

// Uses the demo routes and a signed-in client in place of the fixture's canned report, with the
// screen in Arabic.
TEST_F(AdminRevenueTest, TheDemoAdministratorSavesTheWeeksReportAsCsv) {
  auto state = std::make_shared<test::DemoState>();
  test::addDemoStaffAccounts(*state);
  test::installDemoSessionRoutes(m_service, state);
  test::installDemoAuthRoutes(m_service, state);
  test::installDemoAdminFinanceRoutes(m_service, state);
  // The client is replaced before open(), because the screen keeps the raw pointer it is given
  // there.
  m_http = test::makeDemoSignedInClient(m_service, test::kDemoAdminEmail);
  open(true);
  QTRY_COMPARE(m_screen->load(), AdminRevenueScreen::Load::ready);
  shown<QPushButton>("adminRevenuePeriod_7d")->click();
  // Waiting for loading first matters: the screen is already ready from the first load, and
  // waiting for ready alone would pass before the week's report arrived.
  QTRY_COMPARE(m_screen->load(), AdminRevenueScreen::Load::loading);
  QTRY_COMPARE(m_screen->load(), AdminRevenueScreen::Load::ready);
  m_dialogs.nextSave = path("week.csv");
  shown<QPushButton>("adminRevenueCsv")->click();
  QTRY_COMPARE(snack(), QStringLiteral("تم حفظ الملف"));
  EXPECT_TRUE(m_dialogs.saved[0].suggestedName.startsWith(QStringLiteral("admin_revenue_7days_")));
  QFile csv(path("week.csv"));
  ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
  const QString text = QString::fromUtf8(csv.readAll());
  // Headings, period names and the number of days follow the Arabic locale, while the CSV
  // structure stays the same.
  EXPECT_TRUE(text.startsWith(QStringLiteral("\"البند\",\"القيمة\"\n\"الفترة\",\"7 أيام\"\n"))) << text.left(80).toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("\"'=SUM(A1) Sweets\"")));
}

}  // namespace
}  // namespace kivo
