/*
 * Drives the inventory alerts screen against the fake service: a row can restock a product, switch
 * its availability or open it, and the tests compare the requests sent with the texts shown.
 * Answers are set up before the screen is opened, since its first load follows from that. Loading
 * is asynchronous, so a test waits for the page data or a row before it presses anything. Row
 * helpers find a visible card by its product id, and prompt helpers wait for the restock dialog.
 * The quantity rules are checked first on their own, without a screen.
 */
#include "core/utils/detached_task.h"
#include "features/dashboard/presentation/screens/seller/catalogue/seller_inventory_alerts_screen.h"
#include "features/dashboard/presentation/screens/seller/seller_shared.h"
#include "features/dashboard/presentation/seller/catalogue/catalogue_test_support.h"
#include "core/widgets/kivo_icon.h"
#include "core/theme/kivo_style.h"
#include "core/theme/kivo_theme.h"
#include "support/painted_text.h"
#include "support/reading_probe.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPainter>
#include <QToolButton>

#include <limits>

namespace kivo {
namespace {

using test::FakeResponse;

TEST(RestockQuantity, TheFieldRefusesInTurnBlankNonNumbersNonPositiveAndSumsBeyondSixtyFourBits) {
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  struct Case {
    const char* text;
    std::int64_t stock;
    const char* english;  // none: accepted
    const char* arabic;
  };
  // 9223372036854775808 is one past the largest 64-bit value, so it fails even on a stock of 0.
  // The 10 is a good number by itself, but on a stock ending in 800 it would reach 810, beyond the
  // limit at 807. 7 on kMax - 7 lands exactly on the limit and passes, and a negative stock is no
  // obstacle: -2 + 7 = 5.
  const Case cases[] = {
      {"", 3, "Required.", "مطلوب."},
      {"   ", 3, "Required.", "مطلوب."},
      {"0", 3, "Quantity must be greater than 0.", "يجب أن تكون الكمية أكبر من 0."},
      {"-4", 3, "Quantity must be greater than 0.", "يجب أن تكون الكمية أكبر من 0."},
      {"12345678901234567890", 3, "Invalid number.", "رقم غير صالح."},  // twenty digits
      {"9223372036854775808", 0, "Invalid number.", "رقم غير صالح."},
      {"3.5", 3, "Invalid number.", "رقم غير صالح."},
      {"10", 9223372036854775800, "Invalid number.", "رقم غير صالح."},
      {"7", 3, nullptr, nullptr},
      {" 7 ", -2, nullptr, nullptr},
      {"7", kMax - 7, nullptr, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::optional<QString> english = restockQuantityError(QString::fromUtf8(c.text), c.stock, false);
    const std::optional<QString> arabic = restockQuantityError(QString::fromUtf8(c.text), c.stock, true);
    if (c.english) {
      EXPECT_EQ(english, QString::fromUtf8(c.english));
      EXPECT_EQ(arabic, QString::fromUtf8(c.arabic));
    } else {
      EXPECT_EQ(english, std::nullopt);
      EXPECT_EQ(arabic, std::nullopt);
    }
  }
  EXPECT_EQ(restockedStock(3, 7), 10);
  EXPECT_EQ(restockedStock(kMax - 7, 7), kMax);
  // One past either end of the range gives no value instead of wrapping round, which would save a
  // wildly wrong stock.
  EXPECT_EQ(restockedStock(kMax - 7, 8), std::nullopt);
  EXPECT_EQ(restockedStock(std::numeric_limits<std::int64_t>::min(), -1), std::nullopt);
}

// The id goes out as a JSON string, so a test can use one that is not a number, such as a/b. Stock
// is 64 bits wide to hold the values near the limit.
Json alert(const QString& id, const char* name, std::int64_t stock, std::int64_t min, bool available) {
  return Json{{"id", id.toStdString()}, {"name", name}, {"stock", stock}, {"min", min}, {"availableToday", available}};
}

// The total stays 12 whatever the items are; the tests steer paging through current and last
// alone.
Json alertsPage(Json items, int current = 1, int last = 1) {
  return Json{{"items", std::move(items)},
              {"pagination", {{"current_page", current}, {"last_page", last}, {"per_page", 10}, {"total", 12}}}};
}

class SellerInventoryAlerts : public test::CatalogueScreenTest {
protected:
  void open(int width = 1280) {
    SellerInventoryAlertsScreenDeps deps;
    deps.http = m_http.get();
    deps.time = &m_clock;
    m_screen = new SellerInventoryAlertsScreen(std::move(deps));
    showScreen(m_screen, width);
  }
  // A hidden card counts as absent, so null means that the product has no card on show, whether it
  // left the list or the rows are hidden.
  QWidget* row(const QString& id) const {
    for (QWidget* card : m_window->findChildren<QWidget*>("sellerInventoryAlertRow")) {
      if (card->isVisible() && card->property("productId").toString() == id) return card;
    }
    return nullptr;
  }
  // Looks the row up again on each call, so a widget from before a reload is not kept. Without the
  // row it gives null, so wait for the row before using the result directly.
  template <typename T = QPushButton>
  T* in(const QString& id, const char* name) const {
    QWidget* card = row(id);
    return card ? card->findChild<T*>(QString::fromLatin1(name)) : nullptr;
  }
  // Takes only labels on show that have text, so a hidden or blank label cannot satisfy a check.
  QStringList rowTexts(const QString& id) const {
    QStringList texts;
    if (QWidget* card = row(id)) {
      for (QLabel* label : card->findChildren<QLabel*>()) {
        if (!label->text().isEmpty() && label->isVisible()) texts << label->text();
      }
    }
    return texts;
  }
  // Waits for the dialog on each call. The lambda takes the macro's bare return, as this function
  // returns a pointer, which can be null after a timeout.
  QDialog* prompt() const {
    QDialog* dialog = nullptr;
    [&] { QTRY_VERIFY((dialog = m_window->findChild<QDialog*>("kivoPromptDialog")) != nullptr && dialog->isVisible()); }();
    return dialog;
  }
  QLineEdit* promptField() const { return prompt()->findChild<QLineEdit*>("kivoPromptField"); }
  // Empty both when no error was raised and when an earlier one was hidden again.
  QString promptError() const {
    auto* error = prompt()->findChild<QLabel*>("kivoPromptError");
    return error && error->isVisible() ? error->text() : QString();
  }
  // Real key presses pass through the field's input filter and emit textEdited, which setText does
  // not, so errors clear as they would for a user.
  void type(const QString& text) {
    QLineEdit* field = promptField();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, text);
  }
  void confirmPrompt() { prompt()->findChild<QPushButton*>("kivoPromptSave")->click(); }

  // Not owned here: showScreen gives the screen to the window, so the pointer is good only until
  // that window is replaced or destroyed.
  SellerInventoryAlertsScreen* m_screen = nullptr;
};

TEST_F(SellerInventoryAlerts, ARestockSendsTheShownStockPlusTheQuantityWithTheProductAvailable) {
  // Two answers in turn: the first load lists both products, the reload only 72. That makes the
  // missing row 71 proof that the second answer was used.
  m_service.onSequence("GET", "/api/seller/inventory-alerts",
                       {FakeResponse::json(200, alertsPage(Json::array({alert("71", "Whole milk 1L", 3, 5, true),
                                                                        alert("72", "Brown bread", 1, 4, false)}))),
                        FakeResponse::json(200, alertsPage(Json::array({alert("72", "Brown bread", 1, 4, false)})))});
  m_service.on("PUT", "/api/seller/products/71", FakeResponse::json(200, Json{{"product", Json{{"id", 71}, {"stock", 10}}}}));
  open();
  QTRY_VERIFY(m_screen->pageData().has_value());
  const auto first = m_service.requestsTo("GET", "/api/seller/inventory-alerts");
  ASSERT_EQ(first.size(), 1);
  EXPECT_EQ(first[0].queryValue("page"), "1");
  EXPECT_EQ(first[0].queryValue("per_page"), "10");
  EXPECT_EQ(first[0].queryValue("threshold"), "5");
  EXPECT_TRUE(rowTexts("71").contains("Stock: 3"));
  EXPECT_TRUE(rowTexts("71").contains("Min: 5"));
  EXPECT_TRUE(rowTexts("71").contains("Available"));
  EXPECT_TRUE(rowTexts("72").contains("Unavailable"));

  in("71", "sellerInventoryRowRestock")->click();
  EXPECT_EQ(prompt()->findChild<QLabel*>("kivoDialogTitle")->text(), "Mark restocked");
  EXPECT_EQ(promptField()->placeholderText(), "Enter received quantity (added to current stock).");
  EXPECT_EQ(prompt()->findChild<QPushButton*>("kivoPromptSave")->text(), "Restock");
  // Letters are kept out, typed or pasted.
  QTest::keyClicks(promptField(), "a0b");
  EXPECT_EQ(promptField()->text(), "0");
  confirmPrompt();
  EXPECT_EQ(promptError(), "Quantity must be greater than 0.");
  QApplication::clipboard()->setText(QStringLiteral("x7y"));
  promptField()->selectAll();
  promptField()->paste();
  EXPECT_EQ(promptField()->text(), "7");
  EXPECT_EQ(promptError(), QString());  // editing cleared it
  // All twenty characters are digits, so the field lets them in and only confirming refuses them.
  // The dialog stays open for another try.
  type("12345678901234567890");
  confirmPrompt();
  EXPECT_EQ(promptError(), "Invalid number.");
  type("7");
  // Return confirms the prompt just as its button does.
  QTest::keyClick(promptField(), Qt::Key_Return);

  QTRY_COMPARE(snack(), QStringLiteral("Restocked."));
  const auto puts = m_service.requestsTo("PUT", "/api/seller/products/71");
  // A single request also shows that the two refused tries, 0 and the twenty digits, sent nothing.
  ASSERT_EQ(puts.size(), 1);
  // The body holds the new stock, 3 shown + 7 typed = 10, not the received quantity.
  EXPECT_EQ(puts[0].json(), (Json{{"stock", 10}, {"availableToday", true}}));
  // The list reloads, and the restocked product has left it.
  QTRY_COMPARE(m_service.requestsTo("GET", "/api/seller/inventory-alerts").size(), 2);
  // Rows are off screen while a load runs, so without this wait 71 would be missing whatever the
  // second answer held.
  QTRY_VERIFY(m_screen->pageData().has_value());
  EXPECT_EQ(row("71"), nullptr);
  EXPECT_NE(row("72"), nullptr);
  EXPECT_TRUE(m_screen->busyProducts().isEmpty());
}

// The restock field is as wide as its hint asks, up to 420 px: the hint reads whole, in the
// program's fonts, in English and in Arabic.
TEST_F(SellerInventoryAlerts, TheRestockHintReadsWholeInItsField) {
  // The width of the hint depends on the font, so the program's fonts and theme are set before a
  // screen is built.
  test::useBundledFonts();
  applyApplicationTheme(KivoTheme::light(QLocale(QLocale::English)));
  m_service.on("GET", "/api/seller/inventory-alerts", FakeResponse::json(200, alertsPage(Json::array({alert("71", "Whole milk 1L", 3, 5, true)}))));
  for (const bool arabic : {false, true}) {
    SCOPED_TRACE(arabic ? "Arabic" : "English");
    // Built by hand instead of through open, because locale and direction have to be set before
    // the screen is shown.
    SellerInventoryAlertsScreenDeps deps;
    deps.http = m_http.get();
    deps.time = &m_clock;
    m_screen = new SellerInventoryAlertsScreen(std::move(deps));
    m_screen->setLocale(arabic ? QLocale(QLocale::Arabic, QLocale::Egypt) : QLocale(QLocale::English));
    m_screen->setLayoutDirection(arabic ? Qt::RightToLeft : Qt::LeftToRight);
    showScreen(m_screen);
    QTRY_VERIFY(m_screen->pageData().has_value());
    in("71", "sellerInventoryRowRestock")->click();
    QLineEdit* field = promptField();
    // Lets pending layout work finish, so that the field is measured and painted at its settled
    // width.
    QApplication::processEvents();
    const QString hint = arabic ? QString::fromUtf8("اكتب كمية التزويد (ستُضاف إلى المخزون الحالي).")
                                : QStringLiteral("Enter received quantity (added to current stock).");
    ASSERT_EQ(field->placeholderText(), hint);
    EXPECT_LE(field->width(), 420);
    // What the field draws of its hint: the whole of it, not a part cut with an ellipsis.
    test::PaintedTextRecorder recorder(field->size());
    {
      // The inner block ends the painter before the recorded runs are read. DrawChildren alone
      // leaves out the window background.
      QPainter painter(&recorder);
      field->render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
    }
    QString drawn;
    // The text may be drawn in several pieces, so they are joined before comparing.
    for (const auto& run : recorder.runs()) drawn += run.text;
    // Takes out the invisible right-to-left and left-to-right marks, which are not part of the
    // expected hint.
    drawn.remove(QChar(0x200F)).remove(QChar(0x200E));
    EXPECT_EQ(drawn, hint) << "the field is " << field->width() << " px wide";
    prompt()->findChild<QPushButton*>("kivoPromptCancel")->click();
    // Waits until the dialog is gone, not merely hidden, before the next round replaces the window
    // that holds it.
    QTRY_VERIFY(m_window->findChild<QDialog*>("kivoPromptDialog") == nullptr);
  }
}

TEST_F(SellerInventoryAlerts, ASumBeyondSixtyFourBitsIsRefusedWithoutARequest) {
  m_service.on("GET", "/api/seller/inventory-alerts",
               FakeResponse::json(200, alertsPage(Json::array({alert("9", "Salt", 9223372036854775800, 5, true)}))));
  open();
  QTRY_VERIFY(m_screen->pageData().has_value());
  in("9", "sellerInventoryRowRestock")->click();
  type("10");
  confirmPrompt();
  EXPECT_EQ(promptError(), "Invalid number.");
  prompt()->findChild<QPushButton*>("kivoPromptCancel")->click();
  // Nothing signals a request that is not made, so one gets 50 ms to turn up before the list is
  // taken as empty.
  QTest::qWait(50);
  EXPECT_TRUE(m_service.requestsTo("PUT", "/api/seller/products/9").isEmpty());
  EXPECT_TRUE(m_screen->busyProducts().isEmpty());
}

TEST_F(SellerInventoryAlerts, TheSwitchSendsTheOppositeAvailabilityAndOneProductsCallLeavesTheOthersFree) {
  m_service.on("GET", "/api/seller/inventory-alerts",
               FakeResponse::json(200, alertsPage(Json::array({alert("1", "Rice", 2, 5, false), alert("2", "Tea", 0, 3, true)}))));
  // The long delay keeps product 1 busy while product 2's call is sent, fails and is reported.
  m_service.on("PUT", "/api/seller/products/1",
               FakeResponse::json(200, Json{{"product", Json{{"id", 1}}}}).withDelay(std::chrono::milliseconds(1500)));
  m_service.on("PUT", "/api/seller/products/2", FakeResponse::json(500, Json{{"message", "Server Error"}}));
  open();
  QTRY_VERIFY(m_screen->pageData().has_value());
  in("1", "sellerInventoryRowToggle")->click();
  QTRY_VERIFY(m_screen->busyProducts().contains("1"));
  // While product 1 is busy its controls rest, product 2's do not.
  EXPECT_FALSE(in("1", "sellerInventoryRowToggle")->isEnabled());
  EXPECT_FALSE(in("1", "sellerInventoryRowRestock")->isEnabled());
  EXPECT_FALSE(in<QAbstractButton>("1", "sellerInventoryRowActions")->isEnabled());
  EXPECT_NE(in<QWidget>("1", "sellerInventoryRowBusy"), nullptr);
  // The button is disabled by now, so the press goes straight to toggle. The single PUT counted
  // below shows that toggle itself turns away a busy product.
  runDetached(m_screen->toggle(m_screen->pageData()->data[0]));  // a second press does nothing
  ASSERT_TRUE(in("2", "sellerInventoryRowToggle")->isEnabled());
  in("2", "sellerInventoryRowToggle")->click();
  // Product 2's failure is reported first, as product 1's answer is still held back, and it frees
  // product 2 at once.
  QTRY_COMPARE(snack(), QStringLiteral("Server Error"));
  EXPECT_FALSE(m_screen->busyProducts().contains("2"));
  QTRY_COMPARE(snack(), QStringLiteral("Updated."));
  const auto first = m_service.requestsTo("PUT", "/api/seller/products/1");
  ASSERT_EQ(first.size(), 1);
  // Rice was unavailable and Tea available, so true and false are sent. Unlike a restock, the body
  // leaves the stock out.
  EXPECT_EQ(first[0].json(), (Json{{"availableToday", true}}));
  EXPECT_EQ(m_service.requestsTo("PUT", "/api/seller/products/2")[0].json(), (Json{{"availableToday", false}}));
  // Only the success reloads.
  QTRY_COMPARE(m_service.requestsTo("GET", "/api/seller/inventory-alerts").size(), 2);
}

TEST_F(SellerInventoryAlerts, TheActionsDialogViewsSwitchesOrRestocksAndDismissingDoesNothing) {
  m_service.on("GET", "/api/seller/inventory-alerts",
               FakeResponse::json(200, alertsPage(Json::array({alert("a/b", "Sugar", 2, 6, true)}))));
  open();
  QTRY_VERIFY(m_screen->pageData().has_value());
  const auto actionsDialog = [this] {
    QDialog* dialog = nullptr;
    [&] { QTRY_VERIFY((dialog = m_window->findChild<QDialog*>("sellerInventoryActionsDialog")) != nullptr && dialog->isVisible()); }();
    return dialog;
  };
  in<QAbstractButton>("a/b", "sellerInventoryRowActions")->click();
  QStringList lines;
  for (QLabel* label : actionsDialog()->findChildren<QLabel*>("sellerInventoryActionsLine")) lines << label->text();
  EXPECT_EQ(lines, (QStringList{"Stock: 2", "Min: 6", "Active: Yes"}));
  QTest::keyClick(actionsDialog(), Qt::Key_Escape);
  // Time for a late navigation or prompt to appear, so that the two checks below mean something.
  QTest::qWait(50);
  EXPECT_TRUE(m_navigator.calls.isEmpty());
  EXPECT_EQ(m_window->findChild<QDialog*>("kivoPromptDialog"), nullptr);

  in<QAbstractButton>("a/b", "sellerInventoryRowActions")->click();
  actionsDialog()->findChild<QPushButton*>("sellerInventoryActionsView")->click();
  // The id goes as one segment of the product route.
  QTRY_COMPARE(m_navigator.calls, QStringList{"push /seller/products/a%2Fb"});
  in("a/b", "sellerInventoryRowView")->click();
  // Read without a wait, so the row's own button has to navigate before click() returns.
  EXPECT_EQ(m_navigator.calls.size(), 2);

  in<QAbstractButton>("a/b", "sellerInventoryRowActions")->click();
  actionsDialog()->findChild<QPushButton*>("sellerInventoryActionsRestock")->click();
  EXPECT_EQ(prompt()->findChild<QLabel*>("kivoDialogTitle")->text(), "Mark restocked");
  prompt()->findChild<QPushButton*>("kivoPromptCancel")->click();
  QTest::qWait(50);
  EXPECT_TRUE(m_service.requestsTo("PUT", "/api/seller/products/a/b").isEmpty());
  // The list does not reload when the product screen closes.
  EXPECT_EQ(m_service.requestsTo("GET", "/api/seller/inventory-alerts").size(), 1);
}

TEST_F(SellerInventoryAlerts, AnEmptyLaterPageKeepsItsPageBarAndRefreshesShowTheSpinnerNotTheOldRows) {
  // Four answers in turn: page 1 of 2, an empty second page held back 200 ms so that the spinner
  // can be seen, a failure for the step back, and page 1 again for Retry.
  m_service.onSequence("GET", "/api/seller/inventory-alerts",
                       {FakeResponse::json(200, alertsPage(Json::array({alert("1", "Rice", 2, 5, true)}), 1, 2)),
                        FakeResponse::json(200, alertsPage(Json::array(), 2, 1)).withDelay(std::chrono::milliseconds(200)),
                        FakeResponse::json(500, Json{{"message", "Server Error"}}),
                        FakeResponse::json(200, alertsPage(Json::array({alert("1", "Rice", 2, 5, true)}), 1, 2))});
  open();
  QTRY_VERIFY(m_screen->pageData().has_value());
  EXPECT_FALSE(shown<QToolButton>("sellerPaginationPrev")->isEnabled());
  shown<QToolButton>("sellerPaginationNext")->click();
  QTRY_VERIFY(shown("sellerInventoryAlertsLoading") != nullptr);
  EXPECT_EQ(row("1"), nullptr);
  QTRY_VERIFY(m_screen->pageData().has_value());
  // The screen keeps the page it asked for, although the answer gives 1 as the last page.
  EXPECT_EQ(m_screen->page(), 2);
  EXPECT_EQ(shown<QLabel>("sellerSectionEmptyMessage")->text(), "No results.");
  // The service answered page 2 of 1: Prev is there and steps from the screen's page.
  ASSERT_NE(shown<QToolButton>("sellerPaginationPrev"), nullptr);
  EXPECT_TRUE(shown<QToolButton>("sellerPaginationPrev")->isEnabled());
  // Page 2 is already past the last page, 1, so there is nothing further to step to.
  EXPECT_FALSE(shown<QToolButton>("sellerPaginationNext")->isEnabled());
  shown<QToolButton>("sellerPaginationPrev")->click();
  QTRY_VERIFY(shown("sellerInventoryAlertsFailed") != nullptr);
  // The step back counts even though its load failed; otherwise Retry would ask for page 2 again.
  EXPECT_EQ(m_screen->page(), 1);
  shown<QPushButton>("sellerInventoryAlertsRetry")->click();
  QTRY_VERIFY(row("1") != nullptr);
  const auto loads = m_service.requestsTo("GET", "/api/seller/inventory-alerts");
  ASSERT_EQ(loads.size(), 4);
  EXPECT_EQ(loads[1].queryValue("page"), "2");
  EXPECT_EQ(loads[2].queryValue("page"), "1");
  EXPECT_EQ(loads[3].queryValue("page"), "1");  // Retry asks for the same page
}

TEST_F(SellerInventoryAlerts, TheButtonsStandInARowFromFiveHundredTwentyAndStackBelow) {
  m_service.on("GET", "/api/seller/inventory-alerts",
               FakeResponse::json(200, alertsPage(Json::array({alert("1", "Rice", 2, 5, true)}))));
  // One width on each side of the 520 limit. Each round opens a new screen in a new window, so the
  // widgets are looked up afresh.
  for (const int width : {1000, 480}) {
    SCOPED_TRACE(width);
    open(width);
    QTRY_VERIFY(row("1") != nullptr);
    QPushButton* view = in("1", "sellerInventoryRowView");
    QPushButton* restock = in("1", "sellerInventoryRowRestock");
    QWidget* card = row("1");
    // Wait for the card to take the window's width.
    QTRY_VERIFY(card->width() > width - 200);
    // Positions are polled because the change between row and stack may come a moment after the
    // card's resize; widths are read once that has settled.
    if (width >= 1000) {
      QTRY_COMPARE(view->y(), restock->y());
      EXPECT_LT(view->width(), 400);
    } else {
      QTRY_VERIFY(restock->y() > view->y());
      EXPECT_EQ(view->width(), restock->width());
    }
  }
}

TEST_F(SellerInventoryAlerts, ArabicTextsAndTheChevronPointToTheEndOfTheReadingDirection) {
  m_service.on("GET", "/api/seller/inventory-alerts",
               FakeResponse::json(200, alertsPage(Json::array({alert("1", "أرز", 2, 5, false)}))));
  SellerInventoryAlertsScreenDeps deps;
  deps.http = m_http.get();
  deps.time = &m_clock;
  m_screen = new SellerInventoryAlertsScreen(std::move(deps));
  // Only the locale is set, not the layout direction, so the left-pointing chevron expected below
  // has to follow from the locale.
  m_screen->setLocale(QLocale(QLocale::Arabic, QLocale::Egypt));
  showScreen(m_screen);
  QTRY_VERIFY(row("1") != nullptr);
  EXPECT_TRUE(rowTexts("1").contains("المخزون: 2"));
  EXPECT_TRUE(rowTexts("1").contains("الحد الأدنى: 5"));
  EXPECT_TRUE(rowTexts("1").contains("غير متاح"));
  EXPECT_EQ(in("1", "sellerInventoryRowRestock")->text(), "إعادة تزويد");
  auto* chevron = in<KivoIconLabel>("1", "sellerInventoryRowActionsChevron");
  ASSERT_NE(chevron, nullptr);
  EXPECT_EQ(chevron->iconName(), "chevron_left");
}

}  // namespace
}  // namespace kivo
