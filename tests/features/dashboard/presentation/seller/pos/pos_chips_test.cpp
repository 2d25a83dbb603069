/*
 * Drives the till's chips with simulated mouse and key events and checks what they run, show and
 * measure. Action chips are judged by a tap counter and by comparing rendered images, so a chip
 * that cannot act must still look like one that can. Info chips are judged by the labels inside
 * them, found by object name, so those names are part of what the widgets must keep.
 */
#include "features/dashboard/presentation/screens/seller/pos/pos_chips.h"

#include "core/widgets/copyable_phone_text.h"
#include "core/widgets/kivo_flow_layout.h"
#include "support/reading_probe.h"

#include <QImage>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

namespace kivo {
namespace {

// Paints without the window background, so the white fill stays behind the widget and two images
// can be compared with ==. Size the widget first, since the image takes its current size.
QImage renderOf(QWidget& widget) {
  QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
  return image;
}

TEST(PosActionChip, ClickEnterAndSpaceRunTheActionOnlyWhileEnabled) {
  int taps = 0;
  PosActionChip chip(QColor("#004643"), QStringLiteral("sync"), QStringLiteral("Sync Products"), [&taps] { ++taps; });
  chip.show();
  QTest::mouseClick(&chip, Qt::LeftButton);
  QTest::keyClick(&chip, Qt::Key_Return);
  QTest::keyClick(&chip, Qt::Key_Space);
  EXPECT_EQ(taps, 3);
  // A press that leaves the chip before its release is no tap.
  QTest::mousePress(&chip, Qt::LeftButton);
  // Width plus 20 lies past the right edge, so the release lands outside although the press began
  // inside.
  QTest::mouseRelease(&chip, Qt::LeftButton, {}, QPoint(chip.width() + 20, 2));
  EXPECT_EQ(taps, 3);
  chip.setEnabled(false);
  QTest::mouseClick(&chip, Qt::LeftButton);
  // Qt delivers no mouse events to a disabled widget, so the direct call checks that activate()
  // itself holds back too.
  chip.activate();
  EXPECT_EQ(taps, 3);
  EXPECT_EQ(chip.focusPolicy(), Qt::StrongFocus);
}

TEST(PosActionChip, WithoutActionOrDisabledItLooksTheSameAndIgnoresPresses) {
  PosActionChip withAction(QColor("#1565C0"), QStringLiteral("lan"), QStringLiteral("Cashier network"), [] {});
  PosActionChip without(QColor("#1565C0"), QStringLiteral("lan"), QStringLiteral("Cashier network"), nullptr);
  withAction.resize(withAction.sizeHint());
  without.resize(without.sizeHint());
  // The image comparison below needs equal sizes, as images of different sizes never compare
  // equal.
  EXPECT_EQ(withAction.sizeHint(), without.sizeHint());
  EXPECT_FALSE(without.hasAction());
  EXPECT_EQ(without.focusPolicy(), Qt::NoFocus);  // nothing to do: the tab order skips it
  QTest::mouseClick(&without, Qt::LeftButton);     // no action: nothing runs, nothing breaks
  const QImage enabled = renderOf(withAction);
  EXPECT_EQ(renderOf(without), enabled);
  withAction.setEnabled(false);
  EXPECT_EQ(renderOf(withAction), enabled);
  // The label and colour change in place (the sync chip reads "Syncing..." while it runs).
  withAction.setLabel(QStringLiteral("Syncing..."));
  withAction.setColor(QColor("#C62828"));
  EXPECT_EQ(withAction.label(), "Syncing...");
  EXPECT_EQ(withAction.color(), QColor("#C62828"));
  // `without` still carries the old label, so it serves as the measure of the width before the
  // change.
  EXPECT_LT(withAction.sizeHint().width(), without.sizeHint().width());
}

TEST(PosInfoChips, MiniChipReadsLabelColonValue) {
  auto* mini = makePosMiniInfoChip(QStringLiteral("Order type"), QStringLiteral("Phone order"));
  std::unique_ptr<QWidget> owner(mini);
  EXPECT_EQ(qobject_cast<QLabel*>(mini)->text(), "Order type: Phone order");
}

TEST(PosInfoChips, SellerInfoChipCopiesAPhoneValueAndEscapesOtherValues) {
  SellerInfoChip phone(QStringLiteral("Phone"), QStringLiteral("+20 100 123 4567"));
  EXPECT_TRUE(phone.showsPhone());
  ASSERT_NE(phone.findChild<CopyablePhoneText*>("sellerInfoChipPhone"), nullptr);
  EXPECT_TRUE(phone.findChild<CopyablePhoneText*>("sellerInfoChipPhone")->isCopyable());
  EXPECT_EQ(phone.text(), "Phone: +20 100 123 4567");
  EXPECT_LE(phone.maximumWidth(), 280);

  SellerInfoChip note(QStringLiteral("Note"), QStringLiteral("<b>ring twice</b>"));
  EXPECT_FALSE(note.showsPhone());
  EXPECT_EQ(note.findChild<CopyablePhoneText*>(), nullptr);
  auto* text = note.findChild<QLabel*>("sellerInfoChipText");
  ASSERT_NE(text, nullptr);
  // Unescaped, the value could be read as markup by the label and its tags would vanish. Checking
  // with contains() leaves the text around the value open.
  EXPECT_TRUE(text->text().contains("&lt;b&gt;ring twice&lt;/b&gt;"));
  EXPECT_TRUE(text->wordWrap());
}

// A chip of the till's figures stands on one line while its text fits the chip's widest (the
// period total "إجمالي الفترة: 60.00 جنيه" among them), and wraps only a text longer than that.
TEST(PosInfoChips, AnInfoChipStandsOnOneLineWhileItsTextFits) {
  // Text widths depend on the font, so the bundled ones are set up before a chip is measured.
  test::useBundledFonts();
  const struct {
    Qt::LayoutDirection direction;
    QString label;
    QString value;
    bool oneLine;
  } cases[] = {
      {Qt::RightToLeft, QStringLiteral("إجمالي الفترة"), QStringLiteral("60.00 جنيه"), true},
      {Qt::RightToLeft, QStringLiteral("عدد العناصر"), QStringLiteral("3"), true},
      {Qt::LeftToRight, QStringLiteral("Range total"), QStringLiteral("1,250.00 EGP"), true},
      {Qt::LeftToRight, QStringLiteral("Note"), QStringLiteral("Ring twice and leave the bag with the doorman of the second building"), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE((c.label + QStringLiteral(": ") + c.value).toStdString());
    QWidget row;
    row.setLayoutDirection(c.direction);
    // At 900 px the row is far wider than the 280 px a chip may take, so a wrap comes from the
    // chip's own limit.
    row.resize(900, 200);
    auto* flow = new KivoFlowLayout(&row, 8);
    auto* chip = new SellerInfoChip(c.label, c.value, &row);
    flow->addWidget(chip);
    row.show();
    QTest::qWait(10);
    auto* text = chip->findChild<QLabel*>("sellerInfoChipText");
    // Rounding absorbs a few stray pixels: with a spacing of 16, a height of 18 gives 1.125 and
    // counts as one line, while 32 counts as two.
    const int lines = int(std::lround(double(text->height()) / text->fontMetrics().lineSpacing()));
    EXPECT_EQ(lines == 1, c.oneLine) << lines << " lines at " << text->width() << " px";
    EXPECT_LE(chip->width(), 280);
  }
}

}  // namespace
}  // namespace kivo
