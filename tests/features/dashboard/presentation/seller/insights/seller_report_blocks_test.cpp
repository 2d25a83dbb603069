/*
 * Checks the pieces that seller report pages share: CSV text, the card grid, small cards, detail
 * lines and pills, and saving a CSV file. The text and breakpoint rules are called directly and
 * compared with exact values. Layout checks show a real window first and then measure, since sizes
 * are settled by the layout. The file test runs the save task to its end with scripted dialogs and
 * a temporary folder, then looks at the result, the bytes on disk and the message on the screen.
 */
#include "features/dashboard/domain/common/csv_text.h"
#include "features/dashboard/presentation/screens/seller/insights/seller_shared_reports.h"

#include "core/widgets/clamped_text_label.h"
#include "core/widgets/kivo_snack_bar.h"
#include "support/qtry.h"
#include "support/run_task.h"
#include "support/scripted_file_dialogs.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace kivo {
namespace {

using seller::sellerCardGridShape;

// Every cell is quoted and inner quotes are doubled. Text that starts with =, +, -, @, a tab or a
// carriage return gets an apostrophe in front, so a spreadsheet shows it instead of evaluating it.
// Cells marked numeric skip that guard: "-40.00" stays as it is, while the plain text "-1" becomes
// "'-1". A line feed inside a cell is kept within its quotes.
TEST(CsvText, QuotesEveryCellAndGuardsTextThatWouldRunAsAFormula) {
  const std::vector<CsvRow> rows{
      {"id", "customer", "total"},
      {"7", "=2+3", CsvCell::numeric("-40.00")},
      {"8", "Box, \"Large\"", CsvCell::numeric("12.50")},
      {"-1", "+20 100", "@home"},
      {"\tx", "\rline", ""},
      {"9", "two\nlines", "-"},
  };
  EXPECT_EQ(csvText(rows),
            "\"id\",\"customer\",\"total\"\n"
            "\"7\",\"'=2+3\",\"-40.00\"\n"
            "\"8\",\"Box, \"\"Large\"\"\",\"12.50\"\n"
            "\"'-1\",\"'+20 100\",\"'@home\"\n"
            "\"'\tx\",\"'\rline\",\"\"\n"
            "\"9\",\"two\nlines\",\"'-\"");
  EXPECT_EQ(csvText({{"a", "b"}, {"c", "d"}}), "\"a\",\"b\"\n\"c\",\"d\"");
  // No rows give an empty string, not an empty quoted cell.
  EXPECT_EQ(csvText({}), "");
}

TEST(SellerCardGrid, FollowsItsOwnWidth) {
  // The shape holds the column count, then the card height. Both limits belong to the wider
  // layout: 1180 still has three columns and 760 still has two.
  EXPECT_EQ(sellerCardGridShape(1180), (seller::SellerCardGridShape{3, 220}));
  EXPECT_EQ(sellerCardGridShape(1179), (seller::SellerCardGridShape{2, 236}));
  EXPECT_EQ(sellerCardGridShape(760), (seller::SellerCardGridShape{2, 236}));
  EXPECT_EQ(sellerCardGridShape(759), (seller::SellerCardGridShape{1, 212}));

  // Inside a narrow column of a wide window the grid still takes the column's width.
  QWidget window;
  window.resize(1600, 900);
  auto* column = new QVBoxLayout(&window);
  // The right margin takes 800 of the 1600, leaving the grid 800. That means two columns, whereas
  // the window's own width would give three.
  column->setContentsMargins(0, 0, 1600 - 800, 0);
  QWidget* grid = seller::sellerResponsiveCardGrid(&window, [](int) { return new QLabel(QStringLiteral("card")); }, 5);
  column->addWidget(grid);
  column->addStretch(1);
  window.show();
  QTRY_COMPARE(grid->width(), 800);
  const QList<QLabel*> cards = grid->findChildren<QLabel*>();
  ASSERT_EQ(cards.size(), 5);
  for (QLabel* card : cards) {
    EXPECT_EQ(card->height(), 236);
    // Two columns share what the 14 pixel gap leaves: (800 - 14) / 2 = 393. The second card then
    // starts 393 + 14 = 407 to the right, and the next row 236 + 14 = 250 lower.
    EXPECT_EQ(card->width(), (800 - 14) / 2);
  }
  EXPECT_EQ(cards[1]->x() - cards[0]->x(), (800 - 14) / 2 + 14);
  EXPECT_EQ(cards[2]->y() - cards[0]->y(), 236 + 14);
  // Five cards in two columns need three rows, the last one half full: 3 * 236 + 2 * 14 = 736.
  EXPECT_EQ(grid->height(), 3 * 236 + 2 * 14);
}

TEST(SellerCardGrid, NoItemsShowTheEmptyCard) {
  QWidget host;
  // With a count of zero the empty card stands in for the grid, with its default title and
  // message.
  QWidget* empty = seller::sellerResponsiveCardGrid(&host, [](int) -> QWidget* { return nullptr; }, 0, &host);
  EXPECT_EQ(empty->objectName(), "sellerSectionEmptyCard");
  EXPECT_EQ(empty->findChild<QLabel*>("sellerSectionEmptyTitle")->text(), "No records found");
  EXPECT_EQ(empty->findChild<QLabel*>("sellerSectionEmptyMessage")->text(), "There are no items to display right now.");
}

TEST(SellerActivityGridCard, DividesTheFooterOnlyWhenThereIsOne) {
  // The card is built without a parent, so the unique_ptr is its owner. A null footer must leave
  // the divider out as well.
  std::unique_ptr<QWidget> plain(seller::sellerActivityGridCard(KivoColor::primary(), {new QLabel("a")}, nullptr, "groups", "Title"));
  EXPECT_EQ(plain->findChild<QWidget*>("sellerActivityGridCardDivider"), nullptr);
  std::unique_ptr<QWidget> footed(
      seller::sellerActivityGridCard(KivoColor::primary(), {new QLabel("a")}, new QLabel("10:42"), "groups", "Title"));
  EXPECT_NE(footed->findChild<QWidget*>("sellerActivityGridCardDivider"), nullptr);
}

// The label renders markup, so a value such as a name with angle brackets has to be escaped;
// otherwise <b> would turn into bold text and vanish from view.
TEST(SellerDetailLine, ShowsTheLabelAndTheValueAsText) {
  std::unique_ptr<QLabel> line(seller::sellerDetailLine("Driver", "<b>Ali</b> & co"));
  EXPECT_TRUE(line->text().contains("Driver: </span>&lt;b&gt;Ali&lt;/b&gt; &amp; co"));
  EXPECT_TRUE(line->wordWrap());
}

TEST(SaveCsvFile, WritesTheChosenPathAndCancellingWritesNothing) {
  QTemporaryDir folder;
  // Records each dialog request and answers with nextSave. While that is unset, the save counts as
  // cancelled and returns false.
  test::ScriptedFileDialogs dialogs;
  QWidget screen;
  screen.show();
  const QString path = QDir(folder.path()).filePath("orders.csv");
  EXPECT_FALSE(test::runTask(seller::saveCsvFile(&screen, "seller_orders_1.csv", {{"id"}, {"7"}})));
  ASSERT_EQ(dialogs.saved.size(), 1);
  EXPECT_EQ(dialogs.saved[0].title, "Save file");
  EXPECT_EQ(dialogs.saved[0].suggestedName, "seller_orders_1.csv");
  EXPECT_TRUE(QDir(folder.path()).isEmpty());
  EXPECT_EQ(KivoSnackBar::current(&screen), nullptr);

  // The chosen path decides where the file goes; the suggested name differs from it and is just a
  // proposal.
  dialogs.nextSave = path;
  EXPECT_TRUE(test::runTask(seller::saveCsvFile(&screen, "seller_orders_1.csv", {{"id", "name"}, {"7", QString::fromUtf8("منى")}})));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  // UTF-8 without a byte-order mark, no line feed after the last row.
  EXPECT_EQ(file.readAll(), QString::fromUtf8("\"id\",\"name\"\n\"7\",\"منى\"").toUtf8());
  ASSERT_NE(KivoSnackBar::current(&screen), nullptr);
  EXPECT_EQ(KivoSnackBar::current(&screen)->message(), "File saved");

  // The parent folder does not exist, so writing fails. That must surface as an exception, because
  // a false result already means the user cancelled.
  dialogs.nextSave = QDir(folder.path()).filePath("missing/orders.csv");
  EXPECT_ANY_THROW(test::runTask(seller::saveCsvFile(&screen, "seller_orders_1.csv", {{"id"}})));
}

TEST(SellerMetricPill, TakesItsOwnWidthBeforeItWraps) {
  QWidget page;
  page.setLayoutDirection(Qt::RightToLeft);
  page.resize(1200, 400);
  auto* column = new QVBoxLayout(&page);
  auto* shortPill = new seller::SellerMetricPill("payments", QString::fromUtf8("إجمالي المبيعات: 3,721.50 جنيه"), &page);
  auto* longPill = new seller::SellerMetricPill("payments", "Today online total of every branch of the store: EGP 3,110.50", &page);
  // With an alignment set, the layout gives the pill its own preferred width instead of stretching
  // it across the 1200 wide column.
  column->addWidget(shortPill, 0, Qt::AlignRight);
  column->addWidget(longPill, 0, Qt::AlignRight);
  page.show();
  QTRY_VERIFY(shortPill->isVisible());
  const auto* shortLabel = shortPill->findChild<ClampedTextLabel*>();
  const auto* longLabel = longPill->findChild<ClampedTextLabel*>();
  ASSERT_NE(shortLabel, nullptr);
  // One line where it fits: no early break.
  EXPECT_EQ(shortLabel->linesAt(shortLabel->width()).size(), 1);
  EXPECT_LE(shortPill->width(), 280);
  // Beyond 280 it wraps, and what it draws stays inside it.
  EXPECT_EQ(longPill->width(), 280);
  EXPECT_GE(longLabel->linesAt(longLabel->width()).size(), 2);
  EXPECT_FALSE(longLabel->isCutAt(longLabel->width()));
  // The label must be at least as tall as its wrapped text needs at this width, or the last line
  // would be drawn outside it.
  EXPECT_GE(longLabel->height(), longLabel->heightForWidth(longLabel->width()));
}

}  // namespace
}  // namespace kivo
