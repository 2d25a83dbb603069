/*
 * Checks three shared seller building blocks on live widgets: the button wrap around its two width
 * limits, the text prompt with a digits filter, and the label and value rows. The wrap test builds
 * a fresh window for each width and reads the resulting geometry. The prompt test starts the
 * prompt as a task, works its dialog like a user and then waits on the task for the answer. The
 * row test asks for heights by width, so it shows no window.
 */
#include "features/dashboard/presentation/screens/seller/seller_shared_layout.h"

#include "support/qtry.h"
#include "support/task_outcome.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace kivo {
namespace {

using namespace seller;

// The phone grid starts below 600 and the desktop viewport at 1000, each at its own pixel.
TEST(SellerResponsiveActions, ATwoColumnGridBelow600AndAWrappingRowFrom600) {
  struct Case {
    int width;
    bool phone;
    bool desktop;
  };
  for (const Case& c : {Case{599, true, false}, Case{600, false, false}, Case{999, false, false}, Case{1000, false, true}}) {
    SCOPED_TRACE(c.width);
    QWidget window;
    auto* column = new QVBoxLayout(&window);
    QList<QWidget*> buttons;
    for (const char* text : {"Save", "Cancel", "Print"}) buttons << new QPushButton(QString::fromLatin1(text));
    auto* wrap = new SellerResponsiveActionWrap(buttons);
    column->addWidget(wrap);
    column->addStretch(1);
    window.resize(c.width, 400);
    window.show();
    QTRY_VERIFY(buttons[2]->width() > 0);
    // A window that came out at another width would test the wrong side of a limit, so the whole
    // test ends here.
    ASSERT_EQ(window.width(), c.width);
    EXPECT_EQ(isSellerPhoneViewport(&window), c.phone);
    EXPECT_EQ(isSellerDesktopViewport(&window), c.desktop);
    EXPECT_EQ(wrap->wrapLayout()->inGrid(), c.phone);
    if (c.phone) {
      // Two equal cells a row, at least 46 high; the third starts the next row.
      EXPECT_EQ(buttons[0]->width(), buttons[1]->width());
      EXPECT_GE(buttons[0]->height(), 46);
      EXPECT_EQ(buttons[0]->y(), buttons[1]->y());
      EXPECT_GT(buttons[2]->y(), buttons[0]->y());
      // Two cells and the gap of 8 fill the row. The tolerance covers halving an odd width: 581
      // gives cells of 286, and 286 * 2 + 8 is 580.
      EXPECT_NEAR(buttons[0]->width() * 2 + 8, wrap->width(), 2);
    } else {
      EXPECT_EQ(buttons[0]->y(), buttons[2]->y());
      EXPECT_EQ(buttons[0]->width(), buttons[0]->sizeHint().width());
    }
  }
  SellerResponsiveActionWrap empty({});
  EXPECT_EQ(empty.height(), 0);
}

TEST(SellerPrompt, TheDigitsFilterKeepsDigitsTypedOrPasted) {
  QWidget window;
  window.show();
  KivoPromptOptions options;
  options.title = QStringLiteral("Stock");
  options.hint = QStringLiteral("Quantity");
  options.keyboardType = Qt::ImhDigitsOnly;
  options.inputFilter = &sellerDigitsOnly;
  auto answer = test::startTask(kivoPromptText(&window, options));
  QDialog* dialog = nullptr;
  // The lookup is repeated on every try because the dialog appears at some point after the task
  // has started.
  QTRY_VERIFY((dialog = window.findChild<QDialog*>("kivoPromptDialog")) != nullptr && dialog->isVisible());
  auto* field = dialog->findChild<QLineEdit*>("kivoPromptField");
  EXPECT_EQ(field->inputMethodHints(), Qt::ImhDigitsOnly);
  QTest::keyClicks(field, "1a2");
  EXPECT_EQ(field->text(), "12");
  // The paste goes in after "12" and passes the same filter, which leaves 3, 4 and 5 of it.
  QApplication::clipboard()->setText(QStringLiteral(" 3-4x5 "));
  field->paste();
  EXPECT_EQ(field->text(), "12345");
  dialog->findChild<QPushButton*>("kivoPromptSave")->click();
  ASSERT_TRUE(answer->wait(5000));
  EXPECT_EQ(*answer->value, QStringLiteral("12345"));
}

TEST(SellerCardInfoRow, ShowsTheLabelAndValueAndGrowsUpToItsLines) {
  SellerCardInfoRow row(QStringLiteral("Address"), QStringLiteral("12 Nile Street, Zamalek, Cairo, next to the big bakery"), 2);
  EXPECT_EQ(row.text(), "Address: 12 Nile Street, Zamalek, Cairo, next to the big bakery");
  // At 4000 pixels the text fits on one line, which gives the height to compare with.
  const int oneLine = row.heightForWidth(4000);
  EXPECT_GT(row.heightForWidth(120), oneLine);
  EXPECT_EQ(row.heightForWidth(20), row.heightForWidth(60));  // at most two lines
  SellerKeyValueCard card(QStringLiteral("Totals"), {{QStringLiteral("Orders"), QStringLiteral("12")}});
  ASSERT_EQ(card.valueLabels().size(), 1);
  EXPECT_EQ(card.valueLabels().front()->text(), "12");
}

}  // namespace
}  // namespace kivo
