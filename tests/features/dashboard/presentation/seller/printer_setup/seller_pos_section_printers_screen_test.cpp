/*
 * Drives the section printers screen as a user would, against a fake HTTP service, a scripted
 * printer list and a manual clock, and checks what it sends, shows and prints. The fixture
 * registers default answers first; a test that needs other answers for the first load must set
 * them before opening the screen. Printer changes are collected for 450 ms on the manual clock and
 * then leave as one PUT, so tests advance that clock and wait for the request to arrive. The store
 * button writes to the same endpoint with a different body, which is why config saves are filtered
 * out of the recorded requests. Checks that nothing was sent first move the clock well past the
 * delay.
 */
#include "features/dashboard/presentation/screens/seller/printer_setup/seller_pos_section_printers_screen.h"

#include "core/network/kivo_http_client.h"
#include "core/settings/preferences.h"
#include "features/dashboard/data/seller/seller_pdf_printing.h"
#include "features/dashboard/data/seller/pos/seller_section_printer_config_store.h"
#include "features/dashboard/presentation/seller/printer_setup/printer_setup_test_support.h"
#include "features/dashboard/presentation/seller/printing/receipt_test_orders.h"
#include "support/manual_time_source.h"
#include "support/qtry.h"
#include "support/run_task.h"
#include "support/temp_home.h"
#include "support/test_http_client.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPdfView>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace kivo {
namespace {

using namespace std::chrono_literals;
using test::FakeResponse;

Json sellerProduct(int id, const char* name, const char* section, Json categories = Json::array()) {
  return Json{{"id", id}, {"name", name}, {"section", section}, {"categories", std::move(categories)}};
}

// The page number in the answer stays 1 whatever page was asked for; tests steer paging through
// last_page alone.
Json productsPage(std::vector<Json> products, int lastPage) {
  return Json{{"products", std::move(products)}, {"pagination", {{"current_page", 1}, {"last_page", lastPage}, {"per_page", 100}}}};
}

// The section printers of seller 42: products, profile and store status from the fake service,
// "Front" (the default) and "Kitchen" listed by the device, the save delay on a manual clock.
class SectionPrintersScreenTest : public ::testing::Test {
protected:
  // The service has to be running before the client is made for it. Answers registered here are
  // defaults that a test replaces by registering the same method and path again.
  SectionPrintersScreenTest() {
    test::useBundledReceiptFont();
    EXPECT_TRUE(m_service.start());
    m_http = test::makeTestHttpClient(m_service);
    m_profile.install(m_service);
    m_printing.printers = {{"Front", "Front desk", true}, {"Kitchen", "Kitchen printer", false}};
    answerProducts({sellerProduct(1, "Burger", "Grill", Json::array({"Mains", " "})), sellerProduct(2, "cola", "Drinks"),
                    sellerProduct(7, "Fries", "")});
    m_service.on("GET", "/api/seller/dashboard", FakeResponse::json(200, Json{{"storeOpen", false}}));
  }

  void answerProducts(std::vector<Json> products, int lastPage = 1) {
    m_service.on("GET", "/api/seller/products", FakeResponse::json(200, productsPage(std::move(products), lastPage)));
  }

  void open(bool mayOpenAndClose = true) {
    SellerPosSectionPrintersScreenDeps deps;
    deps.http = m_http.get();
    deps.sellerId = [] { return QStringLiteral("42"); };
    deps.canOpenClose = [mayOpenAndClose] { return mayOpenAndClose; };
    deps.time = &m_clock;
    m_screen = std::make_unique<SellerPosSectionPrintersScreen>(std::move(deps));
    m_screen->resize(1300, 1000);
    m_screen->show();
    // Loading also ends when the products fail, so this works for failed loads too. The status
    // request is awaited separately, since a finished load does not by itself show that the status
    // was asked for.
    QTRY_VERIFY(!m_screen->loading() && m_service.requestsTo("GET", "/api/seller/dashboard").size() >= 1);
    QCoreApplication::processEvents();
  }
  template <typename T>
  T* find(const QString& name) const {
    return m_screen->findChild<T*>(name);
  }
  // The value is matched against the item data, such as the printer URL, not the visible text.
  // Setting the index from code does not emit activated, which Qt keeps for user choices, so it is
  // emitted by hand.
  void choose(const QString& comboName, const QString& value) {
    QComboBox* combo = find<QComboBox>(comboName);
    ASSERT_NE(combo, nullptr) << comboName.toStdString();
    const int index = combo->findData(value);
    ASSERT_GE(index, 0) << value.toStdString();
    combo->setCurrentIndex(index);
    emit combo->activated(index);
    QCoreApplication::processEvents();
  }
  // Store toggles go to the same path with just is_store_open in the body, so requests without a
  // printer config are skipped.
  QList<Json> sentConfigs() const {
    QList<Json> configs;
    for (const auto& request : m_service.requestsTo("PUT", "/api/seller-profiles/me")) {
      const Json body = request.json().value_or(Json::object());
      if (body.contains("pos_printer_config")) configs << body["pos_printer_config"];
    }
    return configs;
  }
  QStringList messages() const { return test::snackMessages(m_screen.get()); }

  // Members are destroyed in reverse order. The screen is given plain pointers to the HTTP client
  // and the clock, so it must stay declared after both in order to go first.
  test::TempHome m_home;
  test::ManualTimeSource m_clock;
  test::FakeService m_service;
  test::ScriptedSellerProfile m_profile;
  test::ScriptedDirectPrinting m_printing;
  std::unique_ptr<KivoHttpClient> m_http;
  std::unique_ptr<SellerPosSectionPrintersScreen> m_screen;
};

TEST_F(SectionPrintersScreenTest, APrinterChosenJustBeforeTheScreenClosesStillGoesOutInOnePut) {
  open();
  choose("sectionPrintersCashierPrinter", "Kitchen");
  // 100 ms is well inside the 450 ms delay, so the change is still waiting when the screen is
  // destroyed, and destroying it has to send the change at once.
  m_clock.advance(100ms);
  EXPECT_TRUE(sentConfigs().isEmpty());
  m_screen.reset();
  QTRY_COMPARE(sentConfigs().size(), 1);
  EXPECT_EQ(sentConfigs().first()["cashierPrinterUrl"], "Kitchen");
  EXPECT_EQ(sentConfigs().first()["cashierPrinterName"], "Kitchen printer");
  // The service's answer reaches the device copy although the screen is gone.
  QTRY_COMPARE(test::runTask(SellerSectionPrinterConfigStore::load("42")).cashierPrinterUrl, QStringLiteral("Kitchen"));
  // Moves past the point where the original delay would have ended, to show that the flushed
  // change is not sent a second time.
  m_clock.advance(1000ms);
  QCoreApplication::processEvents();
  EXPECT_EQ(sentConfigs().size(), 1);
}

TEST_F(SectionPrintersScreenTest, ABurstOfChangesIsOneSaveAfterTheLastAndAChangeDuringASaveGoesWithTheNext) {
  open();
  choose("sectionPrintersCashierPrinter", "Kitchen");
  m_clock.advance(300ms);
  choose("sectionPrintersDeliveryPrinter", "Front");
  // The second choice at 300 ms restarts the delay: the save is due at 750 ms, not 450. This step
  // reaches 749 ms, where nothing may have gone out, and the single millisecond below triggers it.
  m_clock.advance(449ms);
  QCoreApplication::processEvents();
  EXPECT_TRUE(sentConfigs().isEmpty());
  // Set before the save is triggered, because the handler reads the delay when it answers. It
  // holds the answer back long enough for the test to act while the save is running.
  m_profile.putDelay = 400ms;
  m_clock.advance(1ms);
  QTRY_COMPARE(sentConfigs().size(), 1);
  EXPECT_EQ(sentConfigs()[0]["cashierPrinterUrl"], "Kitchen");
  EXPECT_EQ(sentConfigs()[0]["deliveryCashierPrinterUrl"], "Front");
  ASSERT_TRUE(m_screen->saving());
  // While that save runs, a section is bound; its save is asked for meanwhile and follows once.
  m_profile.putDelay = 0ms;
  m_screen->setPrinterForSection("Grill", "Kitchen");
  // The second delay runs out while the first answer is still held back, so this save must wait
  // for the running one instead of overlapping it or getting lost.
  m_clock.advance(450ms);
  QTRY_COMPARE(sentConfigs().size(), 2);
  QTRY_VERIFY(!m_screen->saving());
  const Json second = sentConfigs()[1];
  // The second body carries the whole config, so the earlier cashier choice is in it beside the
  // new binding; the first answer must not wipe the change made meanwhile.
  EXPECT_EQ(second["cashierPrinterUrl"], "Kitchen");
  ASSERT_EQ(second["sectionPrinters"].size(), 1u);
  EXPECT_EQ(second["sectionPrinters"][0]["printerUrl"], "Kitchen");
  EXPECT_EQ(m_screen->workingConfig().resolvePrinterUrlForSection("Grill"), "Kitchen");
  m_clock.advance(1000ms);
  QCoreApplication::processEvents();
  EXPECT_EQ(sentConfigs().size(), 2);
}

TEST_F(SectionPrintersScreenTest, ScrollingThePageOverADropDownChangesNoPrinter) {
  open();
  QComboBox* cashier = find<QComboBox>("sectionPrintersCashierPrinter");
  const int before = cashier->currentIndex();
  // An angle delta of -120 is one wheel notch down, which a plain QComboBox takes as a step to the
  // next item.
  QWheelEvent wheel(QPointF(10, 10), cashier->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
  QApplication::sendEvent(cashier, &wheel);
  EXPECT_EQ(cashier->currentIndex(), before);
  m_clock.advance(1000ms);
  QCoreApplication::processEvents();
  EXPECT_TRUE(sentConfigs().isEmpty());
}

TEST_F(SectionPrintersScreenTest, AfterAFailedFirstLoadAChangeSendsNothing) {
  m_service.on("GET", "/api/seller/products", FakeResponse::json(500, Json{{"message", "Server error"}}));
  open();
  EXPECT_FALSE(m_screen->loadedOnce());
  EXPECT_FALSE(messages().isEmpty());
  // The setters are called directly, and then both ways of saving are tried: the delay running out
  // and the screen closing. Neither may send, since a config that was never loaded would replace
  // the stored one.
  m_screen->setCashierPrinter("Kitchen");
  m_screen->setPrinterForSection("Grill", "Kitchen");
  m_clock.advance(2000ms);
  QCoreApplication::processEvents();
  m_screen.reset();
  QCoreApplication::processEvents();
  EXPECT_TRUE(m_service.requestsTo("PUT", "/api/seller-profiles/me").isEmpty());
}

TEST_F(SectionPrintersScreenTest, TheStoreButtonReadsAnUnknownStatusThenFlipsAtOnceAndBackOnARefusal) {
  // The first answer is used up by opening the screen, which leaves the status unknown; the second
  // one serves the click.
  m_service.onSequence("GET", "/api/seller/dashboard",
                       {FakeResponse::json(500, Json{{"message", "busy"}}), FakeResponse::json(200, Json{{"storeOpen", false}})});
  open();
  QPushButton* store = find<QPushButton>("sectionPrintersStoreToggle");
  ASSERT_NE(store, nullptr);
  EXPECT_FALSE(m_screen->storeOpen().has_value());
  EXPECT_EQ(store->text(), "Open store");
  m_service.clearRequests();
  store->click();
  QTRY_VERIFY(m_screen->storeOpen().has_value());
  QStringList sent;
  for (const auto& request : m_service.requests()) sent << QString::fromLatin1(request.method) + " " + request.path;
  // The full request list is compared, so the click on an unknown status is shown to read it and
  // write nothing. The next click, with the status known to be closed, sends the change.
  EXPECT_EQ(sent, QStringList{"GET /api/seller/dashboard"});

  store->click();
  QTRY_COMPARE(m_service.requestsTo("PUT", "/api/seller-profiles/me").size(), 1);
  // Comparing the whole body also proves that toggling the store sends no printer config along.
  EXPECT_EQ(*m_service.requestsTo("PUT", "/api/seller-profiles/me").first().json(), (Json{{"is_store_open", true}}));
  QTRY_VERIFY(store->isEnabled());
  EXPECT_EQ(store->text(), "Close store");
  EXPECT_TRUE(messages().contains("Updated."));

  m_profile.putFailure = FakeResponse::json(422, Json{{"message", "The store cannot close now."}});
  // The delay keeps the refusal away long enough to see the label change first; with an immediate
  // answer the flip could be undone before it is checked.
  m_profile.putFailure->delay = 200ms;
  store->click();
  QTRY_COMPARE(store->text(), QStringLiteral("Open store"));  // flipped before the answer
  QTRY_VERIFY(store->isEnabled());
  EXPECT_EQ(store->text(), "Close store");
  EXPECT_EQ(m_screen->storeOpen(), true);
  EXPECT_GE(messages().size(), 2);
  EXPECT_NE(messages().last(), "Updated.");
}

TEST_F(SectionPrintersScreenTest, AUserWhoMayNotOpenTheStoreOnlyRefreshesItsStatus) {
  // Without the permission the toggle is not built at all, rather than shown disabled, and a
  // refresh button is there instead.
  open(false);
  EXPECT_EQ(find<QPushButton>("sectionPrintersStoreToggle"), nullptr);
  QPushButton* refresh = find<QPushButton>("sectionPrintersStoreRefresh");
  ASSERT_NE(refresh, nullptr);
  EXPECT_EQ(refresh->text(), "Refresh store status");
}

TEST_F(SectionPrintersScreenTest, ProductsComeAHundredAPageUntilTheLastPage) {
  // A last_page of 3 gives requests for pages 1, 2 and 3, while a last_page of 0 still needs one
  // request, because the count is known after the first answer.
  for (const auto& [lastPage, pages] : std::vector<std::pair<int, int>>{{3, 3}, {0, 1}}) {
    answerProducts({sellerProduct(1, "Burger", "Grill")}, lastPage);
    // Must come before opening: the second round would otherwise count the first round's product
    // requests too, and its wait would be met by an old status request.
    m_service.clearRequests();
    open();
    const auto requests = m_service.requestsTo("GET", "/api/seller/products");
    ASSERT_EQ(requests.size(), pages) << lastPage;
    for (int i = 0; i < pages; ++i) {
      EXPECT_EQ(requests[i].queryValue("page"), QString::number(i + 1));
      EXPECT_EQ(requests[i].queryValue("per_page"), "100");
    }
  }
}

TEST_F(SectionPrintersScreenTest, AnAssignmentAnswered404LoadsAgainAndShowsTheServicesText) {
  m_service.on("PUT", "/api/seller/products/7", FakeResponse::json(404, Json{{"message", "Product not found."}}));
  open();
  EXPECT_EQ(find<QComboBox>("unassignedSection_7")->currentText(), "Drinks");  // the first shown section
  m_service.clearRequests();
  find<QPushButton>("unassignedAssign_7")->click();
  // The counter was cleared after the first load and the product list has one page, so a single
  // GET here is exactly one reload caused by the 404.
  QTRY_COMPARE(m_service.requestsTo("GET", "/api/seller/products").size(), 1);
  const Json sent = *m_service.requestsTo("PUT", "/api/seller/products/7").first().json();
  // The chosen section is sent under both keys.
  EXPECT_EQ(sent, (Json{{"section", "Drinks"}, {"kitchen", "Drinks"}}));
  QTRY_VERIFY(!m_screen->loading());
  EXPECT_TRUE(messages().contains("Product not found."));
  // The busy mark has to be lifted after a failure as well, or the product could not be assigned
  // again.
  EXPECT_FALSE(m_screen->productBusy("7"));
}

TEST_F(SectionPrintersScreenTest, AMoveToNoSectionIsARemovalAndARefusedMoveDoesNotReload) {
  m_service.on("PATCH", "/api/seller/products/move-section", [](const test::RecordedRequest& request) {
    const Json body = *request.json();
    if (body["section"] == "Gone") return FakeResponse::json(404, Json{{"message", "Section missing."}});
    return FakeResponse::json(200, Json{{"products", Json::array({sellerProduct(1, "Burger", "")})}});
  });
  open();
  m_service.clearRequests();
  const SellerProductItem burger = m_screen->products().front();
  ASSERT_EQ(burger.name, "Burger");
  // The blank target is trimmed to an empty section, and the message speaks of a removal instead
  // of a move.
  test::runTask(m_screen->moveProductToSection(burger, " "));
  EXPECT_EQ(*m_service.requestsTo("PATCH", "/api/seller/products/move-section").first().json(),
            (Json{{"product_ids", Json::array({1})}, {"section", ""}}));
  EXPECT_TRUE(messages().contains("Burger was removed from its section."));
  // The product now appears among the unassigned ones from the PATCH answer alone; the last check
  // of this test shows that no product list was fetched.
  EXPECT_NE(find<QWidget>("unassignedProduct_1"), nullptr);
  // The emptied section keeps its row, now counting nothing.
  EXPECT_EQ(find<QLabel>("sectionRowCount_Grill")->text(), "0");

  test::runTask(m_screen->moveProductToSection(m_screen->products().front(), "Gone"));
  EXPECT_TRUE(messages().contains("Section missing."));
  // Covers both moves. Unlike the 404 on an assignment, a 404 on a move shows the service's text
  // without loading the products again.
  EXPECT_TRUE(m_service.requestsTo("GET", "/api/seller/products").isEmpty());
}

TEST_F(SectionPrintersScreenTest, CustomSectionsAreAnExactSetAndUseMainPrinterKeepsAnEmptyBinding) {
  open();
  QLineEdit* field = find<QLineEdit>("sectionPrintersCustomSection");
  field->setFocus();
  QTest::keyClicks(field, "  grill ");
  QTest::keyClick(field, Qt::Key_Return);
  QTRY_VERIFY(m_screen->workingConfig().customSections.contains("grill"));
  // The typed name is trimmed to "grill" and kept beside the "Grill" that comes from the products.
  // Counts compare exactly, so Burger belongs to "Grill" and the new row shows 0.
  EXPECT_EQ(m_screen->shownSections(), (QStringList{"Drinks", "Grill", "grill"}));
  EXPECT_EQ(find<QLabel>("sectionRowCount_Grill")->text(), "1");
  EXPECT_EQ(find<QLabel>("sectionRowCount_grill")->text(), "0");
  EXPECT_EQ(find<QLabel>("sectionPrintersCounts")->text(), "Sections: 3 | Products without section: 1");
  EXPECT_NE(find<QToolButton>("sectionRowRemove_Grill"), nullptr);  // a case-blind custom marker
  EXPECT_EQ(find<QToolButton>("sectionRowRemove_Drinks"), nullptr);
  // The field is looked up again by name instead of through the earlier pointer, so the check
  // holds even if adding a section builds the widgets anew.
  EXPECT_TRUE(find<QLineEdit>("sectionPrintersCustomSection")->text().isEmpty());
  EXPECT_TRUE(find<QLineEdit>("sectionPrintersCustomSection")->hasFocus());

  choose("sectionPrinterChoice_Drinks", "Kitchen");
  // Both choices fall within one delay, so one PUT carries the final state. Going back to the main
  // printer leaves a binding with empty values rather than deleting the entry.
  choose("sectionPrinterChoice_Drinks", "");
  m_clock.advance(450ms);
  QTRY_COMPARE(sentConfigs().size(), 1);
  const Json sent = sentConfigs().first();
  EXPECT_EQ(sent["customSections"], Json::array({"grill"}));
  ASSERT_EQ(sent["sectionPrinters"].size(), 1u);
  EXPECT_EQ(sent["sectionPrinters"][0], (Json{{"section", "Drinks"}, {"printerUrl", ""}, {"printerName", ""}}));
  QTRY_VERIFY(!m_screen->saving());
  EXPECT_EQ(find<QWidget>("sectionPrinterCell_Drinks")->findChild<QLabel*>("sectionPrinterCurrent")->text(), "Current: Main printer");

  // Adding tells letter case apart but removing does not, so "GRILL" takes out the custom "grill".
  m_screen->removeCustomSection("GRILL");
  EXPECT_TRUE(m_screen->workingConfig().customSections.isEmpty());
  EXPECT_EQ(m_screen->shownSections(), (QStringList{"Drinks", "Grill", "grill"}));  // known until the next load
}

TEST_F(SectionPrintersScreenTest, ASectionTileOpensByKeyboardAndStaysOpenWhenTheListChanges) {
  open();
  QWidget* header = find<QWidget>("sectionTileHeader_Grill");
  ASSERT_NE(header, nullptr);
  // The product widget exists while the tile is closed and is merely hidden, so the test checks
  // visibility and not presence.
  EXPECT_FALSE(find<QWidget>("sectionProduct_1")->isVisible());
  header->setFocus();
  QTest::keyClick(header, Qt::Key_Space);
  EXPECT_TRUE(find<QWidget>("sectionProduct_1")->isVisible());
  QToolButton* move = find<QToolButton>("productMove_1");
  ASSERT_NE(move, nullptr);
  QStringList entries;
  for (QAction* action : move->menu()->actions()) entries << (action->isSeparator() ? QStringLiteral("|") : action->text());
  // Burger's own section, Grill, is left out of the move menu; the choice of no section follows a
  // separator.
  EXPECT_EQ(entries, (QStringList{"Drinks", "|", "No section"}));
  m_screen->setPrinterForSection("Drinks", "Kitchen");  // the cards are built again
  // Both lookups go by name again because the widgets found earlier may have been replaced by the
  // rebuild.
  QTRY_VERIFY(find<QWidget>("sectionProduct_1") && find<QWidget>("sectionProduct_1")->isVisible());
  EXPECT_EQ(find<QWidget>("sectionTile_Drinks")->findChild<QLabel*>("sectionTileSubtitle")->text(), "Printer: Kitchen printer");
}

TEST_F(SectionPrintersScreenTest, ASectionTestPrintsTheSampleTicketOnTheCashierPrinterWithoutAnArchive) {
  // Has to be set before opening, since the profile answer is read during the load. Drinks has no
  // binding, so its test goes to this cashier printer, although the device's default is "Front".
  m_profile.printerConfig = Json{{"cashierPrinterUrl", "Kitchen"}};
  open();
  test::runTask(m_screen->testSectionPrinter(QStringLiteral("Drinks")));
  ASSERT_EQ(m_printing.jobs.size(), 1);
  EXPECT_EQ(m_printing.jobs[0].name, "kivo-section-test-Drinks.pdf");
  EXPECT_EQ(m_printing.jobs[0].printer, "Kitchen");
  EXPECT_TRUE(messages().contains("Test ticket for Drinks was sent to Kitchen printer."));
  EXPECT_FALSE(QDir(printedReceiptArchiveFolder()).exists());
}

TEST_F(SectionPrintersScreenTest, ThePreviewOpensTheSampleInAFixedAreaWithoutAPrintAction) {
  open();
  QString title;
  QSize size;
  // Starts as true so that the test fails if the timer finds no dialog; the empty title and size
  // do the same.
  bool printAction = true;
  // Queued before the preview opens, because the preview call does not return until its dialog
  // closes. The callback runs inside the dialog's own event loop, records what it needs and closes
  // it, which lets the call below finish.
  QTimer::singleShot(0, [&] {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      if (widget->objectName() != "pdfPreviewDialog" || !widget->isVisible()) continue;
      title = widget->windowTitle();
      size = widget->size();
      printAction = widget->findChild<QPushButton*>("pdfPreviewPrint") != nullptr;
      widget->close();
    }
  });
  m_screen->previewSectionReceipt(QStringLiteral("  "));
  // The file name takes the section as given, with its two blanks untrimmed.
  EXPECT_EQ(title, "kivo-section-preview-  .pdf");
  EXPECT_EQ(size, QSize(760, 860));
  EXPECT_FALSE(printAction);
}

}  // namespace
}  // namespace kivo
