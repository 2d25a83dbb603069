#include "core/widgets/widget_theme.h"

#include <QImage>
#include <QLabel>
#include <QWidget>

#include <gtest/gtest.h>

#include <optional>

namespace kivo {
namespace {

// Which side of `label` its drawn text keeps to: the side with the smaller blank margin.
enum class Side { left, right, none };

Side inkSide(QLabel* label) {
  const QImage image = label->grab().toImage();
  const QRgb blank = image.pixel(0, 0);
  std::optional<int> first;
  int last = 0;
  for (int x = 0; x < image.width(); ++x) {
    for (int y = 0; y < image.height(); ++y) {
      if (image.pixel(x, y) == blank) continue;
      if (!first) first = x;
      last = x;
      break;
    }
  }
  if (!first) return Side::none;
  return *first < image.width() - 1 - last ? Side::left : Side::right;
}

// A label of Latin text that follows its page's direction starts at the page's start: on an
// English page at the left, on an Arabic one at the right, also after the page switches and
// when the label comes to a page after it was made.
TEST(ReadingDirection, ALatinLabelStartsWhereItsPageReads) {
  QWidget page;
  page.resize(320, 40);
  auto* label = new QLabel(QStringLiteral("Thank you"), &page);
  label->setGeometry(0, 0, 320, 40);
  followReadingDirection(label);
  const struct {
    Qt::LayoutDirection page;
    Side starts;
  } switches[] = {{Qt::LeftToRight, Side::left}, {Qt::RightToLeft, Side::right}, {Qt::LeftToRight, Side::left}};
  for (const auto& step : switches) {
    page.setLayoutDirection(step.page);
    EXPECT_EQ(inkSide(label), step.starts) << (step.page == Qt::RightToLeft ? "right to left" : "left to right");
  }

  QWidget arabicPage;
  arabicPage.setLayoutDirection(Qt::RightToLeft);
  arabicPage.resize(320, 40);
  auto* later = new QLabel(QStringLiteral("7108"));
  followReadingDirection(later);
  later->setParent(&arabicPage);
  later->setGeometry(0, 0, 320, 40);
  EXPECT_EQ(inkSide(later), Side::right);
  // Asked twice, the label keeps one follower and its vertical alignment.
  later->setAlignment((later->alignment() & ~Qt::AlignVertical_Mask) | Qt::AlignTop);
  followReadingDirection(later);
  EXPECT_EQ(later->findChildren<QObject*>(QString(), Qt::FindDirectChildrenOnly).size(), 1);
  EXPECT_TRUE(later->alignment() & Qt::AlignTop);
}

}  // namespace
}  // namespace kivo
