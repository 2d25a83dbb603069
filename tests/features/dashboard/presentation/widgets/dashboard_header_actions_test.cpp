/*
 * Pins the width at which a window counts as narrow and the styling of the header action buttons.
 * Narrowness is checked on plain numbers and then through a child widget; the styles are checked
 * as values and then on two real buttons in a row.
 */
#include "features/dashboard/presentation/widgets/dashboard_header_actions.h"

#include "core/theme/kivo_role.h"
#include "support/qtry.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QWidget>

#include <gtest/gtest.h>

namespace kivo {
namespace {

TEST(NarrowWindows, BelowSevenHundredIsNarrowAndSevenHundredIsWide) {
  struct Case {
    double width;
    bool narrow;
  };
  // 699.5 shows that a fractional width isn't rounded up to 700 before it is compared.
  for (const Case& c : {Case{320, true}, Case{699, true}, Case{699.5, true}, Case{700, false}, Case{1280, false}}) {
    EXPECT_EQ(isNarrowWidth(c.width), c.narrow) << c.width;
  }
  // With no widget to ask, the answer is not narrow.
  EXPECT_FALSE(isNarrow(nullptr));
  for (const int width : {699, 700}) {
    QWidget window;
    auto* child = new QWidget(&window);
    window.resize(width, 300);
    // The window counts, not the widget asking.
    child->resize(200, 100);
    EXPECT_EQ(isNarrow(child), width < 700) << width;
  }
}

TEST(HeaderActionStyles, ThePrimaryIsATallerTwinOfTheSecondaryAndNeitherStretches) {
  EXPECT_EQ(deliveryHeaderPrimaryActionStyle(), (HeaderActionStyle{QMargins(14, 11, 14, 11), QSize(106, 42)}));
  // Both styles share the least width of 106; only the least height differs, 40 here against 42.
  EXPECT_EQ(deliveryHeaderSecondaryActionStyle().minimumSize, QSize(106, 40));

  QWidget row;
  auto* layout = new QHBoxLayout(&row);
  auto* primary = new QPushButton(QStringLiteral("New"));
  auto* secondary = new QPushButton(QStringLiteral("Go"));
  applyHeaderActionStyle(primary, deliveryHeaderPrimaryActionStyle());
  applyHeaderActionStyle(secondary, deliveryHeaderSecondaryActionStyle());
  layout->addWidget(primary);
  layout->addWidget(secondary);
  row.resize(900, 120);
  row.show();
  QTRY_VERIFY(primary->width() > 0);
  EXPECT_EQ(roleOf(primary), KivoRole::filledButton);
  EXPECT_EQ(lookOf(primary).shape.padding, QMargins(14, 11, 14, 11));
  // These are lower bounds, not exact sizes, because the font and platform style can make a button
  // larger than its minimum.
  EXPECT_GE(primary->width(), 106);
  EXPECT_GE(primary->height(), 42);
  EXPECT_GE(secondary->height(), 40);
  // Short labels keep the least width instead of sharing the row's 900.
  EXPECT_LT(primary->width() + secondary->width(), 500);
  applyHeaderActionStyle(nullptr, deliveryHeaderPrimaryActionStyle());  // nothing to style
}

}  // namespace
}  // namespace kivo
