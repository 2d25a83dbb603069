/*
 * Checks the export of a seller's orders, products and finance movements to CSV, from the rule
 * that picks movements to the exact text saved. A button click starts an export, which reads the
 * pages from the fake service and then asks a save dialog for a path. That dialog is either
 * scripted with a path in a temporary folder or held open by a gate, so that the state in between
 * can be inspected. Exports run asynchronously, so the tests wait on the snack bar or on busy()
 * before they read a file.
 */
#include "features/dashboard/presentation/screens/seller/insights/seller_export_rows.h"
#include "features/dashboard/presentation/screens/seller/insights/seller_exports_screen.h"

#include "core/utils/detached_task.h"
#include "features/dashboard/presentation/seller/catalogue/catalogue_test_support.h"
#include "support/scripted_file_dialogs.h"
#include "support/test_gate.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>

namespace kivo {
namespace {

using test::FakeResponse;

// A null description leaves the field unset instead of turning it into an empty text, so the rule
// can be tried on a movement that has none.
SellerWalletTransaction exportMovement(const char* id, const char* type, const char* description) {
  SellerWalletTransaction transaction;
  transaction.id = QString::fromUtf8(id);
  transaction.type = QString::fromUtf8(type);
  transaction.status = QStringLiteral("completed");
  if (description) transaction.description = QString::fromUtf8(description);
  return transaction;
}

TEST(SellerFinanceExport, KeepsTheWalletMovementsTheSellerDealsWith) {
  struct Case {
    const char* id;
    const char* type;
    const char* description;
    bool exported;
  };
  // Type and text are judged together. Cases 13 and 16 both mention an order, but only the credit
  // is left out, while 17 shows that a debit can be left out for its text too. A credit without a
  // description is kept.
  const Case cases[] = {
      {"11", "credit", "Wallet top-up by admin", true},
      {"12", "credit", "Order payout #7093", false},
      {"13", "debit", "Commission for order 88", true},
      {"14", "adjustment", "Correction of March", true},  // not a credit: exported
      {"15", "credit", nullptr, true},
      {"16", "credit", "Refund for order 5", false},
      {"17", "debit", "تحصيل كاش", false},
      {"kiosk-9", "credit", "Wallet top-up", false},  // the id is part of what is searched
      {"Kiosk-9", "credit", "Wallet top-up", true},   // unchanged: the id is not lower-cased
  };
  for (const Case& c : cases) {
    EXPECT_EQ(seller::isExportedFinanceTransaction(exportMovement(c.id, c.type, c.description)), c.exported) << c.id;
  }
}

// A save dialog that stays open until the test lets it answer.
class HeldSaveDialogs final : public FileDialogs {
public:
  // Becomes the current dialogs on construction and leaves none set on destruction, so create it
  // inside the test, before the click that should reach it.
  HeldSaveDialogs() { FileDialogs::setCurrent(this); }
  ~HeldSaveDialogs() override { FileDialogs::setCurrent(nullptr); }
  QCoro::Task<std::optional<QStringList>> openFiles(QWidget*, FileOpenOptions) override { co_return std::nullopt; }
  // The count goes up before the wait, so a test can see that the dialog is open while the
  // coroutine is suspended. Once the gate opens the answer is nullopt, as from a cancelled dialog,
  // and no file is written.
  QCoro::Task<std::optional<QString>> saveFile(QWidget*, FileSaveOptions) override {
    ++opened;
    co_await gate.wait();
    co_return std::nullopt;
  }
  test::TestGate gate;
  int opened = 0;
};

class SellerExportsTest : public test::CatalogueScreenTest {
protected:
  // The customer names carry what a CSV cell has to survive: a leading "=" that a spreadsheet
  // would take as a formula, and a comma with double quotes. The screen is built in the
  // constructor's body, when the members declared below, the scripted dialogs among them, already
  // exist.
  SellerExportsTest() {
    m_service.on("GET", "/api/seller/orders",
                 FakeResponse::json(200, Json{{"orders", Json::array({Json{{"id", 7},
                                                                          {"customerName", "=2+3"},
                                                                          {"status", "delivered"},
                                                                          {"payment_method", "cash"},
                                                                          {"total", 40},
                                                                          {"created_at_iso", "2026-12-15T09:00:00Z"}},
                                                                     Json{{"id", 8},
                                                                          {"customerName", "Box, \"Large\""},
                                                                          {"status", "pending"},
                                                                          {"payment_method", "card"},
                                                                          {"total", 1250.5},
                                                                          {"created_at_iso", "2026-12-15T10:00:00Z"}}})},
                                                 {"pagination", {{"current_page", 1}, {"last_page", 1}}}}));
    SellerExportsScreenDeps deps;
    deps.http = m_http.get();
    deps.time = &m_clock;
    m_screen = new SellerExportsScreen(std::move(deps));
    showScreen(m_screen);
  }

  // A missing file reads as an empty string, so the comparison with the expected text fails rather
  // than the read.
  QString saved(const QString& name) {
    QFile file(QDir(m_folder.path()).filePath(name));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
  }

  // The folder and the files in it are removed with the fixture.
  QTemporaryDir m_folder;
  test::ScriptedFileDialogs m_dialogs;
  SellerExportsScreen* m_screen = nullptr;
};

TEST_F(SellerExportsTest, OrdersAreSavedWithQuotedAndGuardedCells) {
  m_dialogs.nextSave = QDir(m_folder.path()).filePath("orders.csv");
  shown<QPushButton>("sellerExport_orders")->click();
  QTRY_COMPARE(snack(), QString("File saved"));
  ASSERT_EQ(m_dialogs.saved.size(), 1);
  // The name is stamped from the same clock that the screen was given, so it can be compared
  // exactly.
  EXPECT_EQ(m_dialogs.saved[0].suggestedName, QString("seller_orders_%1.csv").arg(m_clock.nowMs()));
  EXPECT_EQ(m_service.requestsTo("GET", "/api/seller/orders").front().queryValue("scope"), "all");
  // Every cell is quoted, a quote inside is doubled, and "=2+3" gets a leading apostrophe so that
  // spreadsheets keep it as text. Amounts have two decimals: 1250.5 becomes 1250.50. Rows are
  // joined by a newline with none at the end, which the line counts in other tests rely on.
  EXPECT_EQ(saved("orders.csv"),
            "\"id\",\"customer\",\"status\",\"payment_method\",\"total\",\"created_at\"\n"
            "\"7\",\"'=2+3\",\"delivered\",\"cash\",\"40.00\",\"2026-12-15T09:00:00Z\"\n"
            "\"8\",\"Box, \"\"Large\"\"\",\"pending\",\"card\",\"1250.50\",\"2026-12-15T10:00:00Z\"");
}

TEST_F(SellerExportsTest, ProductsJoinTheirCategoriesAndGuardTheirCells) {
  // Both pages return the same product with the page number as its id, so the file must have a
  // header and two rows. Only page 1 is available today, which gives "true" and then "false".
  m_service.on("GET", "/api/seller/products", [](const test::RecordedRequest& request) {
    const int page = request.queryValue("page").value_or("1").toInt();
    Json product{{"id", page},       {"name", "Tea"},  {"price", 12.5}, {"stock", 3}, {"sku", "-SKU"},
                 {"tag", "hot"},     {"availableToday", page == 1},    {"categories", Json::array({"Drinks", "Hot"})}};
    return FakeResponse::json(200, Json{{"products", Json::array({product})},
                                        {"pagination", {{"current_page", page}, {"last_page", 2}, {"per_page", 100}}}});
  });
  m_dialogs.nextSave = QDir(m_folder.path()).filePath("products.csv");
  shown<QPushButton>("sellerExport_products")->click();
  QTRY_COMPARE(snack(), QString("File saved"));
  EXPECT_EQ(m_service.requestsTo("GET", "/api/seller/products").front().queryValue("per_page"), "100");
  const QStringList lines = saved("products.csv").split('\n');
  ASSERT_EQ(lines.size(), 3);
  EXPECT_EQ(lines[0], "\"id\",\"name\",\"category\",\"price\",\"stock\",\"sku\",\"tag\",\"available\"");
  // The categories are joined by a comma inside one quoted cell, so they do not split the column.
  // A leading "-" can also start a formula, so the SKU gets the same apostrophe as "=".
  EXPECT_EQ(lines[1], "\"1\",\"Tea\",\"Drinks,Hot\",\"12.50\",\"3\",\"'-SKU\",\"hot\",\"true\"");
  EXPECT_EQ(lines[2], "\"2\",\"Tea\",\"Drinks,Hot\",\"12.50\",\"3\",\"'-SKU\",\"hot\",\"false\"");
}

// A store of `count` orders or products, served a page of `per_page` at a time; with `paging` each
// reply names its last page.
test::FakeHandler exportStore(const char* listKey, int count, bool paging) {
  // The captures are copies because the handler runs after this function has returned. listKey is
  // copied as a pointer, so it must point to text that lasts, such as a literal.
  return [listKey, count, paging](const test::RecordedRequest& request) {
    const int page = request.queryValue("page").value_or("1").toInt();
    const int perPage = request.queryValue("per_page").value_or("20").toInt();
    Json items = Json::array();
    // Ids run on across the pages: with 250 items at 100 a page, page 3 gives 201 to 250. Past the
    // end the first id is above the limit, and the list stays empty.
    for (int id = (page - 1) * perPage + 1; id <= std::min(count, page * perPage); ++id) {
      // One item carries the fields of both kinds, so the same store can serve products and
      // orders.
      items.push_back(Json{{"id", id}, {"name", "Tea"}, {"customerName", "Mona"}, {"price", 5}, {"total", 5}});
    }
    Json body{{listKey, items}};
    // Rounds up so that a partly filled page counts: (2050 + 99) / 100 = 21. Without this block a
    // reader has only the length of each page to go by.
    if (paging) body["pagination"] = {{"current_page", page}, {"last_page", (count + perPage - 1) / perPage}, {"per_page", perPage}};
    return FakeResponse::json(200, body);
  };
}

// A reported last page ends the reading, so 2500 products take 25 requests and no empty 26th.
// Without one, only a page of fewer than 100 items ends it, so exactly 200 products need a third
// request.
TEST_F(SellerExportsTest, AnExportReadsEveryPageTheServiceReportsOrUpToAShortPage) {
  struct Case {
    const char* kind;
    const char* path;
    int count;
    bool paging;
    int pages;  // asked for
  };
  const Case cases[] = {
      {"products", "/api/seller/products", 2500, true, 25},
      {"products", "/api/seller/products", 250, false, 3},  // the third holds 50
      {"products", "/api/seller/products", 200, false, 3},  // the third is empty
      {"orders", "/api/seller/orders", 2050, true, 21},
      {"orders", "/api/seller/orders", 150, false, 2},
  };
  for (const Case& c : cases) {
    const QString label = QStringLiteral("%1 %2 %3").arg(c.kind).arg(c.count).arg(c.paging ? "paged" : "unpaged");
    // The request count below is per case, so those of the case before have to go first.
    m_service.clearRequests();
    m_service.on("GET", c.path, exportStore(c.kind, c.count, c.paging));
    const QString file = label + QStringLiteral(".csv");
    m_dialogs.nextSave = QDir(m_folder.path()).filePath(file);
    shown<QPushButton>(QStringLiteral("sellerExport_") + c.kind)->click();
    // Busy must already be set when the click returns. Otherwise the wait below could pass before
    // the export had begun.
    EXPECT_TRUE(m_screen->busy()) << label.toStdString();
    QTRY_VERIFY(!m_screen->busy());
    EXPECT_EQ(m_service.requestsTo("GET", c.path).size(), c.pages) << label.toStdString();
    const QStringList lines = saved(file).split('\n');
    // One header and one row per item. Together with the first and last ids checked below, this
    // shows a page that was skipped or read twice.
    ASSERT_EQ(lines.size(), c.count + 1) << label.toStdString();
    EXPECT_TRUE(lines[1].startsWith("\"1\",")) << label.toStdString();
    EXPECT_TRUE(lines.back().startsWith(QStringLiteral("\"%1\",").arg(c.count))) << label.toStdString();
  }
}

TEST(SellerExportTexts, TheCountReadInBothLanguages) {
  // The kind picks the noun, and the number has no thousands separator: 2500, not 2,500.
  EXPECT_EQ(seller::sellerExportProgressText("products", 200, false), "Products read: 200");
  EXPECT_EQ(seller::sellerExportProgressText("orders", 2500, false), "Orders read: 2500");
  EXPECT_EQ(seller::sellerExportProgressText("products", 200, true), QString::fromUtf8("المنتجات المقروءة: 200"));
  EXPECT_EQ(seller::sellerExportProgressText("orders", 100, true), QString::fromUtf8("الطلبات المقروءة: 100"));
}

TEST_F(SellerExportsTest, TheCountReadShowsWhileItReadsAndAFailurePartWayOffersNoFile) {
  // The page delay runs on this clock, which is a local. The guard is declared after it and so
  // runs before it is destroyed, leaving the service without a dangling pointer.
  test::ManualTimeSource serviceClock;
  m_service.setTimeSource(&serviceClock);
  const auto unsetClock = qScopeGuard([this] { m_service.setTimeSource(nullptr); });
  // Captured by reference, so the assignment further down changes the handler that is already
  // installed. 0 matches no page, which lets the first export succeed.
  int failingPage = 0;
  m_service.on("GET", "/api/seller/products", [&failingPage](const test::RecordedRequest& request) {
    const int page = request.queryValue("page").value_or("1").toInt();
    if (page == failingPage) return FakeResponse::json(500, Json{{"message", "Products are unavailable."}});
    FakeResponse response = exportStore("products", 450, true)(request);
    // The third page waits for the test.
    if (page == 3) response.withDelay(std::chrono::seconds(1));
    return response;
  });
  HeldSaveDialogs held;
  // A label that is not shown reads as empty text, which is how the test sees that the count has
  // gone.
  const auto progress = [this]() -> QString {
    auto* label = shown<QLabel>("sellerExportProgress_products");
    return label ? label->text() : QString();
  };
  shown<QPushButton>("sellerExport_products")->click();
  QTRY_COMPARE(progress(), QString("Products read: 200"));
  // The timer must exist before the clock moves: an advance made earlier would not release the
  // page.
  QTRY_VERIFY(serviceClock.pendingTimerCount() > 0);  // the third page is held
  EXPECT_EQ(held.opened, 0);
  serviceClock.advance(std::chrono::seconds(1));
  // With page 3 released the rest arrives, 200 + 100 + 100 + 50 = 450, and only then does the
  // dialog open.
  QTRY_COMPARE(held.opened, 1);
  EXPECT_EQ(progress(), QString("Products read: 450"));
  held.gate.open();
  QTRY_VERIFY(!m_screen->busy());
  EXPECT_EQ(progress(), QString());

  // A page that fails part-way: no save dialog, the failure told, nothing left of the count.
  failingPage = 4;
  // Pages 1 to 3 succeed again and page 4 answers 500. The 300 products read by then are dropped,
  // and held.opened stays at the 1 of the first export.
  shown<QPushButton>("sellerExport_products")->click();
  QTRY_COMPARE(progress(), QString("Products read: 200"));
  QTRY_VERIFY(serviceClock.pendingTimerCount() > 0);
  serviceClock.advance(std::chrono::seconds(1));
  QTRY_VERIFY(!m_screen->busy());
  EXPECT_EQ(snack(), QString("Products are unavailable."));
  EXPECT_EQ(held.opened, 1);
  EXPECT_EQ(progress(), QString());
}

TEST_F(SellerExportsTest, FinanceKeepsTopUpsAndLeavesOutSales) {
  m_service.on("GET", "/api/seller/finance",
               FakeResponse::json(200, Json{{"transactions",
                                             Json::array({Json{{"id", 1}, {"type", "credit"}, {"amount", 250}, {"status", "completed"},
                                                               {"description", "Wallet top-up by admin"}, {"date", "2026-12-14"}},
                                                          Json{{"id", 2}, {"type", "credit"}, {"amount", 90}, {"status", "completed"},
                                                               {"description", "Order payout #7093"}, {"date", "2026-12-14"}},
                                                          Json{{"id", 3}, {"type", "debit"}, {"amount", -40}, {"status", "completed"},
                                                               {"description", "Commission"}, {"date", "2026-12-15"}}})}}));
  m_dialogs.nextSave = QDir(m_folder.path()).filePath("finance.csv");
  shown<QPushButton>("sellerExport_finance")->click();
  QTRY_COMPARE(snack(), QString("File saved"));
  // Movement 2 is missing, as a credit for an order. The negative amount stays a plain "-40.00",
  // unlike the SKU starting with "-" above, which gains an apostrophe. The column created_at is
  // filled from the reply's date.
  EXPECT_EQ(saved("finance.csv"),
            "\"id\",\"type\",\"amount\",\"status\",\"created_at\"\n"
            "\"1\",\"credit\",\"250.00\",\"completed\",\"2026-12-14\"\n"
            "\"3\",\"debit\",\"-40.00\",\"completed\",\"2026-12-15\"");
}

TEST_F(SellerExportsTest, AFailedReadOffersNoFile) {
  m_service.on("GET", "/api/seller/finance", FakeResponse::json(500, Json{{"message", "Finance is unavailable."}}));
  shown<QPushButton>("sellerExport_finance")->click();
  QTRY_COMPARE(snack(), QString("Finance is unavailable."));
  EXPECT_TRUE(m_dialogs.saved.isEmpty());
  // A failure must also end the busy state, or every further export would be refused.
  EXPECT_FALSE(m_screen->busy());
  EXPECT_TRUE(shown<QPushButton>("sellerExport_orders")->isEnabled());
}

TEST_F(SellerExportsTest, OneExportAtATimeWhileItsSaveDialogIsOpen) {
  HeldSaveDialogs held;
  shown<QPushButton>("sellerExport_orders")->click();
  QTRY_COMPARE(held.opened, 1);
  EXPECT_TRUE(m_screen->busy());
  // The lock covers the other kinds as well, not just the one being exported.
  for (const char* kind : {"sellerExport_orders", "sellerExport_products", "sellerExport_finance"}) {
    EXPECT_FALSE(shown<QPushButton>(kind)->isEnabled()) << kind;
  }
  // Calls the method directly, past the disabled buttons, so the refusal has to come from
  // exportKind itself. That no finance request was made shows that it returns before reading
  // anything.
  runDetached(m_screen->exportKind("finance"));
  EXPECT_TRUE(m_service.requestsTo("GET", "/api/seller/finance").isEmpty());
  held.gate.open();
  QTRY_VERIFY(!m_screen->busy());
  // Cancelling ends the export quietly.
  EXPECT_EQ(snack(), QString());
  EXPECT_TRUE(shown<QPushButton>("sellerExport_finance")->isEnabled());
  EXPECT_EQ(held.opened, 1);
}

}  // namespace
}  // namespace kivo
