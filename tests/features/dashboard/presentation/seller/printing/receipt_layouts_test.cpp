/*
 * Builds tickets and receipts as PDF bytes from fixed test orders, reads them back through a
 * probe, and checks page count, size in millimetres, document fields and extracted text. Layouts
 * that return a task go through runTask, so each case ends up as plain bytes before probing. Cases
 * that need a store name get it from a local fake HTTP service, and the others pass no client. The
 * last group skips PDFs and checks the text, direction, queue label and time helpers directly.
 */
#include "features/dashboard/presentation/screens/seller/printing/cashier_receipt_layouts.h"
#include "features/dashboard/presentation/screens/seller/printing/receipt_texts.h"
#include "features/dashboard/presentation/screens/seller/printing/section_ticket_layouts.h"

#include "features/dashboard/presentation/seller/printing/receipt_test_orders.h"
#include "support/pdf_probe.h"
#include "support/run_task.h"
#include "support/test_http_client.h"

#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace kivo {
namespace {

using test::probePdf;
using test::runTask;

// Groups the tests that build PDFs, so that each starts with the receipt font folder set. The
// ReceiptTextRules tests below build no page and therefore use plain TEST.
class ReceiptLayoutTest : public ::testing::Test {
protected:
  // Runs before each test body, so the font folder is already set when a case table builds its
  // PDFs during initialisation.
  void SetUp() override { test::useBundledReceiptFont(); }
};

// Checks ticket page sizes against fixed heights. From one to 12 classic lines the page grows by
// 144 mm, but the 13th line adds only 6 mm, so the height is not a constant amount per line. The
// 12 and 13 line cases pin that change of slope.
TEST_F(ReceiptLayoutTest, SectionTicketPagesFollowTheHeightFormulasOnOnePage) {
  using Builder = std::function<QByteArray(const SectionTicketInput&, bool)>;
  // Keeps the builder and its input apart instead of a finished PDF, because the loop builds each
  // case twice, once per language.
  struct Case {
    const char* name;
    Builder build;
    SectionTicketInput input;
    double heightMm;
  };
  // One line with options, a note and a customer name. Together they raise the online ticket from
  // 96 mm to 102 mm, which the last two cases compare.
  SectionTicketInput online = test::ticketInput(1, "Spicy", "Note: no onions");
  online.customerName = "Mona";
  const std::vector<Case> cases{
      {"classic, one line", buildClassicSectionTicketPdf, test::ticketInput(1), 110},
      {"classic, 12 lines", buildClassicSectionTicketPdf, test::ticketInput(12), 254},
      {"classic, 13 lines", buildClassicSectionTicketPdf, test::ticketInput(13), 260},
      {"compact, one line", buildCompactSectionTicketPdf, test::ticketInput(1), 88},
      {"stored, one line", buildStoredLocalSectionTicketPdf, test::ticketInput(1), 129},
      {"online, one plain line", buildPublicSectionTicketPdf, test::ticketInput(1), 96},
      {"online, options, note and customer", buildPublicSectionTicketPdf, online, 102},
  };
  for (const Case& c : cases) {
    // Both languages must give the same height, so translated labels may not change the page
    // length.
    for (const bool arabic : {false, true}) {
      const test::PdfProbe probe = probePdf(c.build(c.input, arabic));
      EXPECT_EQ(probe.pages, 1) << c.name;
      EXPECT_NEAR(probe.widthMm(), 72.0, 0.01) << c.name;
      EXPECT_NEAR(probe.heightMm(), c.heightMm, 0.01) << c.name << (arabic ? " (Arabic)" : "");
    }
  }
}

// Checks receipt heights for the layouts and order kinds. A changed row height or an added row
// shows up here as a difference in millimetres, since the tolerance is only 0.01.
TEST_F(ReceiptLayoutTest, ReceiptPagesFollowTheHeightFormulas) {
  LocalPosOrder withPhone = test::receiptOrder(1);
  withPhone.customerPhone = "0100";
  // Holds finished bytes, unlike the ticket cases, because the receipt builders take different
  // arguments and the classic one returns a task that must be run first.
  struct Case {
    const char* name;
    QByteArray pdf;
    double heightMm;
  };
  const std::vector<Case> cases{
      {"compact phone order", buildCompactReceiptPdf(test::phoneReceiptOrder(3), {}, false, "", false), 119},
      {"compact in-store, one line", buildCompactReceiptPdf(test::receiptOrder(1), {}, false, "", false), 72},
      {"compact in-store with a phone", buildCompactReceiptPdf(withPhone, {}, false, "", true), 75},
      {"ocean pickup, two lines",
       buildPresetReceiptPdf(test::receiptOrder(2), {}, false, sellerReceiptTemplatePreset("ocean"), "", false), 90},
      {"preset, one line", buildPresetReceiptPdf(test::receiptOrder(1), {}, false, sellerReceiptTemplatePreset("ruby"), "", true), 77},
      {"classic pickup, two lines",
       runTask(buildClassicReceiptPdf(test::receiptOrder(2), {}, false, "", CashierReceiptContext{})), 84},
  };
  for (const Case& c : cases) {
    const test::PdfProbe probe = probePdf(c.pdf);
    EXPECT_EQ(probe.pages, 1) << c.name;
    EXPECT_NEAR(probe.heightMm(), c.heightMm, 0.01) << c.name;
  }
}

// An 80-line order must still give a single page. Looking for the grand total and for the last
// item proves that the page grew with the content, since a fixed page would cut off its end or
// spill onto a second one.
TEST_F(ReceiptLayoutTest, LongOrdersMakeTheOnePageTallerInsteadOfLosingLines) {
  const LocalPosOrder order = test::receiptOrder(80);
  const std::vector<std::pair<const char*, QByteArray>> receipts{
      {"compact", buildCompactReceiptPdf(order, {}, false, "", false)},
      {"classic", runTask(buildClassicReceiptPdf(order, {}, false, "", CashierReceiptContext{}))},
      {"mint", buildPresetReceiptPdf(order, {}, false, sellerReceiptTemplatePreset("mint"), "", false)},
  };
  for (const auto& [name, pdf] : receipts) {
    const test::PdfProbe probe = probePdf(pdf);
    EXPECT_EQ(probe.pages, 1) << name;
    EXPECT_GT(probe.heightMm(), 260.0) << name;
    EXPECT_TRUE(probe.text.contains("Grand Total")) << name;
    EXPECT_TRUE(probe.text.contains("Item 80")) << name;
  }
  // The same rule for a ticket: 40 dishes push the page past 260 mm, the height reached at 13
  // lines, so that value is not an upper limit.
  const test::PdfProbe ticket = probePdf(buildClassicSectionTicketPdf(test::ticketInput(40), false));
  EXPECT_GT(ticket.heightMm(), 260.0);
  EXPECT_TRUE(ticket.text.contains("Dish 40"));
  EXPECT_TRUE(ticket.text.contains("Brevant Kivo"));
}

// A printer's own width wins over the general one. The general width is 58 mm and the Kitchen
// entry says 80 mm.
TEST_F(ReceiptLayoutTest, PaperWidthComesFromThePrinterEntry) {
  SellerSectionPrinterConfig config;
  config.paperWidthMm = 58;
  config.printerPaperWidthsMm = {{"Kitchen", 80}};
  SectionTicketInput input = test::ticketInput(2);
  input.config = config;
  // Blanks around the name and a different letter case must still find the Kitchen entry, giving
  // 80 mm.
  input.printerUrl = " kitchen ";
  EXPECT_NEAR(probePdf(buildCompactSectionTicketPdf(input, false)).widthMm(), 80.0, 0.01);
  // Front has no entry in the map, so the receipt falls back to the general 58 mm.
  EXPECT_NEAR(probePdf(buildCompactReceiptPdf(test::receiptOrder(1), config, false, "Front", false)).widthMm(), 58.0, 0.01);
}

// The document fields differ by layout. The classic receipt uses the order id as its title, while
// the online ticket puts the section and a hyphen before the id.
TEST_F(ReceiptLayoutTest, DocumentFieldsAreWrittenWhereTheLayoutSetsThem) {
  const test::PdfProbe receipt = probePdf(runTask(buildClassicReceiptPdf(test::receiptOrder(1), {}, false, "", {})));
  EXPECT_EQ(receipt.author, "Brevant Kivo");
  EXPECT_EQ(receipt.creator, "Brevant Kivo POS");
  EXPECT_EQ(receipt.title, "POS-1741338300000");
  const test::PdfProbe ticket = probePdf(buildPublicSectionTicketPdf(test::ticketInput(1), false));
  EXPECT_EQ(ticket.author, "Brevant Kivo");
  EXPECT_EQ(ticket.creator, "Brevant Kivo Section Ticket");
  EXPECT_EQ(ticket.title, "Grill-POS-1741338300000");
  // The compact ticket leaves the author empty, so a shared default author for all layouts would
  // break this check.
  EXPECT_EQ(probePdf(buildCompactSectionTicketPdf(test::ticketInput(1), false)).author, "");
}

// Each template announces a changed order in its own way: classic puts the banner and the queue
// label together, minimal keeps the banner apart from the label, and modern prints the label with
// no banner.
TEST_F(ReceiptLayoutTest, TicketTemplatesAndUpdateBanners) {
  SectionTicketInput input = test::ticketInput(1);
  input.revision = true;
  // Changes the template on the shared input and builds again. The revision flag stays set
  // throughout, so differences between the texts come from the template alone.
  const auto textFor = [&](const QString& templateName) {
    input.config.sectionReceiptTemplate = templateName;
    return probePdf(buildSectionTicketPdfForTemplate(input, false)).text;
  };
  EXPECT_TRUE(textFor("classic").contains("Order Update K#12"));
  const QString compact = textFor("minimal");
  EXPECT_TRUE(compact.contains("Order Update"));
  EXPECT_FALSE(compact.contains("Order Update K#12"));
  const QString modern = textFor("modern");
  EXPECT_FALSE(modern.contains("Order Update"));
  EXPECT_TRUE(modern.contains("K#12"));
}

// Follows the choice of receipt from the order and the settings to the printed title, including
// the store name fetched from the seller profile.
TEST_F(ReceiptLayoutTest, ReceiptTitlesFollowTheTemplateAndTheStoreName) {
  test::FakeService service;
  ASSERT_TRUE(service.start());
  const auto http = test::makeTestHttpClient(service);
  // The blanks around the store name matter: the title expected further down has a single blank
  // after the hyphen, so the name has to be trimmed.
  service.on("GET", "/api/seller-profiles/me", test::FakeResponse::json(200, {{"store_name", " Omar Bakery "}}));
  // English text plus a client for the fake service. The client is a borrowed pointer, so http has
  // to outlive every receipt built with this context.
  const CashierReceiptContext online{false, http.get()};
  SellerSectionPrinterConfig config;
  config.cashierReceiptTemplate = "ocean";
  // The two settings differ on purpose. The phone order below must get the classic title and the
  // in-store order the ocean one, which shows that the order type picks the setting.
  config.deliveryReceiptTemplate = "classic";
  // Builds through the general entry point, which picks the layout itself, and returns the page
  // text. The settings are passed on each call, so later changes to the template take effect.
  const auto title = [&](const LocalPosOrder& order, const SellerSectionPrinterConfig& chosen, bool revision,
                         CashierReceiptContext context) {
    return probePdf(runTask(buildCashierReceiptPdfForOrder(order, chosen, revision, "", context))).text;
  };
  EXPECT_TRUE(title(test::phoneReceiptOrder(1), config, false, online).contains("Brevant Kivo POS Receipt"));
  EXPECT_TRUE(title(test::phoneReceiptOrder(1), config, false, online).contains("Omar Bakery"));
  EXPECT_TRUE(title(test::receiptOrder(1), config, false, online).contains("Ocean Receipt"));
  config.cashierReceiptTemplate = "minimal";
  EXPECT_TRUE(title(test::receiptOrder(1), config, false, online).contains("Minimal Receipt"));
  config.cashierReceiptTemplate = "modern";
  EXPECT_TRUE(title(test::receiptOrder(1), config, false, online).contains("Cashier Receipt - Omar Bakery"));
  // The same order and template as the line above, with only the revision flag changed: the update
  // title takes the place of the cashier title.
  EXPECT_TRUE(title(test::receiptOrder(1), config, true, online).contains("Order Update Receipt"));
  // From here on the profile request fails. The receipt must still print, with a title that has
  // neither a store name nor a dangling hyphen, so a name fetched by the earlier calls may not be
  // reused.
  service.on("GET", "/api/seller-profiles/me", test::FakeResponse::json(503, {{"message", "down"}}));
  const QString offline = title(test::receiptOrder(1), config, false, online);
  EXPECT_TRUE(offline.contains("Cashier Receipt"));
  EXPECT_FALSE(offline.contains("Cashier Receipt -"));
}

// In-store receipts leave out the subtotal and delivery rows, while phone orders show the
// subtotal. A discount prints under its own label as a negative amount, so 5 becomes -5.00 EGP.
TEST_F(ReceiptLayoutTest, TotalsRowsDependOnTheOrderType) {
  LocalPosOrder pickup = test::receiptOrder(1);
  pickup.discountAmount = 5;
  pickup.discountLabel = "Eid offer";
  const QString inStore = probePdf(buildCompactReceiptPdf(pickup, {}, false, "", false)).text;
  EXPECT_TRUE(inStore.contains("Eid offer"));
  EXPECT_TRUE(inStore.contains("-5.00 EGP"));
  EXPECT_FALSE(inStore.contains("Delivery fee"));
  EXPECT_FALSE(inStore.contains("Items subtotal"));
  LocalPosOrder phone = test::phoneReceiptOrder(1);
  phone.deliveryFee = 0;
  // Stored in lower case, but the receipt prints it in capitals.
  phone.paymentMethod = "cash";
  const QString delivery = probePdf(buildCompactReceiptPdf(phone, {}, false, "", false)).text;
  EXPECT_TRUE(delivery.contains("Items subtotal"));
  EXPECT_TRUE(delivery.contains("0.00 EGP"));
  EXPECT_TRUE(delivery.contains("CASH"));
  EXPECT_TRUE(delivery.contains("Mona Adel"));
}

// The line of the text that holds every one of `words`, or nothing.
QString lineWith(const QString& text, const QStringList& words) {
  for (const QString& line : text.split(QLatin1Char('\n'))) {
    // Matches parts of words, respects case and ignores the order of the words, so callers compare
    // positions themselves. The first matching line wins.
    if (std::all_of(words.begin(), words.end(), [&line](const QString& word) { return line.contains(word); })) return line;
  }
  return {};
}

// The cashier's receipts begin the items table with the item at the start of the reading direction
// and name the customer the cashier typed, whatever the kind of order.
TEST_F(ReceiptLayoutTest, ReceiptsReadInTheirLanguageAndNameTheCustomer) {
  // receiptOrder leaves the customer name empty, so it is set here. The phone order already
  // carries the same name, which lets both kinds share one check.
  LocalPosOrder pickup = test::receiptOrder(1);
  pickup.customerName = "Mona Adel";
  LocalPosOrder phone = test::phoneReceiptOrder(1);
  struct Case {
    const char* name;
    // Gives the three builders one signature, hiding their different arguments and whether they
    // return a task.
    std::function<QByteArray(const LocalPosOrder&)> build;
  };
  const std::vector<Case> cases{
      {"compact", [](const LocalPosOrder& order) { return buildCompactReceiptPdf(order, {}, false, "", false); }},
      {"compact V2", [](const LocalPosOrder& order) { return runTask(buildCompactV2ReceiptPdf(order, {}, false, "", {})); }},
      {"classic", [](const LocalPosOrder& order) { return runTask(buildClassicReceiptPdf(order, {}, false, "", {})); }},
  };
  for (const Case& c : cases) {
    for (const LocalPosOrder& order : {pickup, phone}) {
      SCOPED_TRACE(std::string(c.name) + " " + order.orderType.toStdString());
      const QString text = probePdf(c.build(order)).text;
      // Label and name have to stand on the same line. The name alone elsewhere on the page would
      // not be enough.
      const QString customer = lineWith(text, {"Customer", "Mona Adel"});
      EXPECT_FALSE(customer.isEmpty()) << text.toStdString();
      const QString heading = lineWith(text, {"Item", "Qty", "Price", "Total"});
      // Stops here when no heading is found, because indexOf would give -1 for each word and the
      // comparisons below would say nothing useful.
      ASSERT_FALSE(heading.isEmpty()) << text.toStdString();
      EXPECT_LT(heading.indexOf("Item"), heading.indexOf("Qty")) << heading.toStdString();
      EXPECT_LT(heading.indexOf("Qty"), heading.indexOf("Price")) << heading.toStdString();
      EXPECT_LT(heading.indexOf("Price"), heading.indexOf("Total")) << heading.toStdString();
    }
  }
  // The store's receipt of the counter: in Arabic the item stands at the right edge, where reading starts.
  for (const bool arabic : {false, true}) {
    SCOPED_TRACE(arabic ? "compact V2, Arabic" : "compact V2, English");
    const QString text = probePdf(runTask(buildCompactV2ReceiptPdf(pickup, {}, false, "", {arabic, nullptr}))).text;
    // One line is 2 x 12.50, so its row carries 25.00. Asking for the item name as well keeps the
    // totals rows, which show the same amount, from matching.
    const QString row = lineWith(text, {"Item 1", "25.00"});
    ASSERT_FALSE(row.isEmpty()) << text.toStdString();
    // In English the item comes before the amount in the extracted line, and in Arabic after it,
    // so the comparison has to equal !arabic.
    EXPECT_EQ(row.indexOf("Item 1") < row.indexOf("25.00"), !arabic) << row.toStdString();
  }
  // An English item name starts at the left of its cell, before its centred heading.
  for (const Case& c : cases) {
    // The classic receipt is not held to this alignment rule.
    if (std::string(c.name) == "classic") continue;
    SCOPED_TRACE(c.name);
    const QString text = probePdf(c.build(pickup)).text;
    const QString heading = lineWith(text, {"Item", "Qty", "Price", "Total"});
    const QString row = lineWith(text, {"Item 1", "25.00"});
    // Compares offsets from two different lines, which works only while the probe's text keeps the
    // columns of the page aligned.
    EXPECT_LT(row.indexOf("Item 1"), heading.indexOf("Item")) << heading.toStdString() << "\n" << row.toStdString();
  }
}

// Dates, ids, phone numbers and amounts must come out in their normal order on a right-to-left
// page. A reversed run would no longer match these strings.
TEST_F(ReceiptLayoutTest, ArabicPagesKeepTheirTextReadable) {
  const test::PdfProbe ticket = probePdf(buildCompactSectionTicketPdf(test::ticketInput(1), true));
  EXPECT_TRUE(ticket.text.contains("Dish 1"));
  EXPECT_TRUE(ticket.text.contains("2025-03-07 09:05"));
  EXPECT_TRUE(ticket.text.contains("POS-1741338300000"));
  const test::PdfProbe receipt = probePdf(runTask(buildClassicReceiptPdf(test::phoneReceiptOrder(2), {}, false, "", {true, nullptr})));
  EXPECT_TRUE(receipt.text.contains("+20 100 000 0000"));
  EXPECT_TRUE(receipt.text.contains("12.50"));
}

TEST_F(ReceiptLayoutTest, PagesRenderAtTheirExactWidth) {
  // KIVO_RECEIPT_SHOTS_DIR keeps the pictures for a person to look at.
  QTemporaryDir scratch;
  // An unset or empty variable selects the scratch folder, which is deleted with its pictures when
  // the test ends.
  const QString folder = qEnvironmentVariableIsEmpty("KIVO_RECEIPT_SHOTS_DIR") ? scratch.path()
                                                                                : qEnvironmentVariable("KIVO_RECEIPT_SHOTS_DIR");
  SectionTicketInput ticket = test::ticketInput(2, "Spicy");
  // Mixes Arabic and Latin names, a line with options and one without, so the pictures show both
  // directions on one page.
  ticket.lines.push_back({QString::fromUtf8("كفتة مشوية"), 3, QString::fromUtf8("حار"), {}});
  ticket.lines.push_back({"Cola 330ml", 1, {}, {}});
  ticket.customerName = QString::fromUtf8("منى عادل");
  ticket.otherSections = {"Bar"};
  LocalPosOrder order = test::phoneReceiptOrder(2);
  order.items.push_back(test::receiptLine(QString::fromUtf8("شاورما فراخ"), 1, 55, QString::fromUtf8("الحجم: كبير")));
  LocalPosOrder counter = test::receiptOrder(2);
  counter.customerName = QString::fromUtf8("منى عادل");
  counter.items.push_back(test::receiptLine(QString::fromUtf8("شاورما فراخ"), 1, 55, QString::fromUtf8("الحجم: كبير")));
  const std::vector<std::pair<QString, QByteArray>> pages{
      {"compact-ticket-ar", buildCompactSectionTicketPdf(ticket, true)},
      {"compact-ticket-en", buildCompactSectionTicketPdf(ticket, false)},
      {"classic-receipt-ar", runTask(buildClassicReceiptPdf(order, {}, false, "", {true, nullptr}))},
      {"classic-receipt-en", runTask(buildClassicReceiptPdf(order, {}, false, "", {false, nullptr}))},
      {"counter-receipt-ar", runTask(buildCompactV2ReceiptPdf(counter, {}, false, "", {true, nullptr}))},
      {"counter-receipt-en", runTask(buildCompactV2ReceiptPdf(counter, {}, false, "", {false, nullptr}))},
  };
  for (const auto& [name, pdf] : pages) {
    const QString png = folder + "/" + name + ".png";
    ASSERT_TRUE(test::renderPdfPage(pdf, png, 200)) << name.toStdString();
    // At 200 dots per inch, 72 mm is 72 / 25.4 x 200 = 566.9, which rounds to 567 pixels.
    EXPECT_EQ(QImage(png).width(), qRound(72.0 / 25.4 * 200)) << name.toStdString();
  }
}

// Text whose UTF-8 bytes were read as Latin-1 is turned back, and other text keeps its letters. In
// the second case the byte for Ø is followed by a plain r, which is not valid UTF-8, so the word
// must stay as it is. Outer blanks are removed in either case.
TEST(ReceiptTextRules, RepairsLatinOneReadingsOfUtf8Only) {
  const std::vector<std::pair<QString, QString>> cases{
      {QString::fromUtf8("CafÃ©"), QString::fromUtf8("Café")},
      {QString::fromUtf8("Ørsted"), QString::fromUtf8("Ørsted")},
      {QString::fromUtf8("  plain  "), "plain"},
      // The last letter's second byte reads as U+0085, a blank to a Unicode trim: it must survive.
      {QString::fromLatin1(QString::fromUtf8("مطعم").toUtf8()), QString::fromUtf8("مطعم")},
      {QString::fromLatin1(QString::fromUtf8(" مطعم ").toUtf8()), QString::fromUtf8("مطعم")},
      {"   ", ""},
  };
  for (const auto& [input, expected] : cases) EXPECT_EQ(fixReceiptText(input), expected) << input.toStdString();
}

// Latin letters, digits, blanks and the signs in the first list are forced left to right. One #,
// comma, underscore or Arabic letter is enough to refuse it, and so is a text of blanks alone.
TEST(ReceiptTextRules, LatinOnlyTextsRunLeftToRight) {
  for (const char* ltr : {"2025-03-07 09:05", "POS-1741338300000", "+20 100 000 0000", "12.50 EGP", "Cola 330ml", "(x)"}) {
    EXPECT_TRUE(pdf::shouldForceLtr(QString::fromLatin1(ltr))) << ltr;
  }
  for (const QString& page : {QString("K#12"), QString("1,5"), QString("a_b"), QString::fromUtf8("القسم: Grill"), QString("  ")}) {
    EXPECT_FALSE(pdf::shouldForceLtr(page)) << page.toStdString();
  }
}

// A queue number of 0 counts as none, like nullopt. The label then uses the last six digits of the
// order id, so ...338300000 gives 300000 and A1B2 gives 12. An id without digits is used whole.
TEST(ReceiptTextRules, QueueLabelsAndTimes) {
  EXPECT_EQ(posQueueLabel(12, "POS-1"), "K#12");
  EXPECT_EQ(posQueueLabel(0, "POS-1741338300000"), "K#300000");
  EXPECT_EQ(posQueueLabel(std::nullopt, "A1B2"), "K#12");
  EXPECT_EQ(posQueueLabel(std::nullopt, "ABC"), "K#ABC");
  // Receipts print a UTC time as UTC; tickets convert it to local time (Cairo is UTC+2 in March).
  EXPECT_EQ(formatReceiptWhen(receiptTimeAsHeld("2025-03-07T09:05:00Z")), "2025-03-07 09:05");
  // Holds only when the process runs in a zone two hours ahead of UTC on that date. The test does
  // not set the zone itself.
  EXPECT_EQ(formatReceiptWhen(receiptTimeLocal("2025-03-07T09:05:00Z")), "2025-03-07 11:05");
  // A time with six fraction digits and no zone must also parse. Seconds and fraction are dropped
  // in print.
  EXPECT_EQ(formatReceiptWhen(receiptTimeAsHeld("2025-03-07T09:05:00.123456")), "2025-03-07 09:05");
  EXPECT_FALSE(parseReceiptIsoTime("yesterday"));
  // The online ticket puts two blanks between the date and the time.
  EXPECT_EQ(formatReceiptWhen(receiptTimeLocal("2025-03-07T07:05:00Z"), "  "), "2025-03-07  09:05");
}

}  // namespace
}  // namespace kivo
