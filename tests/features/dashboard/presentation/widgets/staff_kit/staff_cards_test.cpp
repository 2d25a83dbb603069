// The label/value pieces the staff pages share, driven offscreen.

#include "features/dashboard/presentation/widgets/staff_kit/staff_cards.h"

#include "core/widgets/copyable_phone_text.h"
#include "features/dashboard/presentation/widget_window_fixture.h"
#include "support/qtry.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace kivo {
namespace {

class StaffCards : public test::WidgetWindowTest {};

TEST_F(StaffCards, AnInfoChipIsAsWideAsItsWindowAllowsAndReadsItsValueInItsOwnDirection) {
  // From 720 on the chip is 280 wide. Below that the cases fit the window width less 68, held
  // between 160 and 480: 500 gives 432, 719 would give 651 and is cut to 480, and 200 would give
  // 132 and is raised to 160.
  EXPECT_EQ(staff::InfoChip::widthForWindow(719), 480);
  EXPECT_EQ(staff::InfoChip::widthForWindow(720), 280);
  EXPECT_EQ(staff::InfoChip::widthForWindow(500), 432);
  EXPECT_EQ(staff::InfoChip::widthForWindow(200), 160);
  auto* chip = place(new staff::InfoChip("Store", "Cairo Market"), 719);
  QTRY_COMPARE(chip->width(), 480);
  // Only the window is resized, so the chip already placed has to follow it across the 720 step.
  m_window->resize(900, 800);
  QTRY_COMPARE(chip->width(), 280);

  // One Arabic word turns a mixed text right to left even when it starts in Latin letters.
  const struct {
    const char* value;
    const char* shown;
    bool phone;
    Qt::LayoutDirection direction;
  } cases[] = {
      {"  ", "N/A", false, Qt::LeftToRight},
      {" Cairo Market ", "Cairo Market", false, Qt::LeftToRight},
      {"Order from متجر", "Order from متجر", false, Qt::RightToLeft},
      {"+20 100 555 0101", "+20 100 555 0101", true, Qt::LeftToRight},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    auto* value = place(new staff::InfoChip("Label", QString::fromUtf8(c.value)));
    EXPECT_EQ(value->shownValue(), QString::fromUtf8(c.shown));
    EXPECT_EQ(qobject_cast<CopyablePhoneText*>(value->valueLabel()) != nullptr, c.phone);
    EXPECT_EQ(value->valueLabel()->layoutDirection(), c.direction);
  }
  // Switched last, because the cases above expect the English N/A.
  arabic();
  EXPECT_EQ(place(new staff::InfoChip("الهاتف", ""))->shownValue(), QStringLiteral("غير متاح"));
}

TEST_F(StaffCards, AKeyValueCardShowsEachValueAsGiven) {
  auto* card = place(new staff::KeyValueCard("Orders overview", {{"Total orders", "12"}, {"Orders today", " "}}));
  ASSERT_EQ(card->valueLabels().size(), 2);
  EXPECT_EQ(card->valueLabels()[0]->text(), "12");
  // Unlike the chip, the card puts no placeholder in place of a blank value.
  EXPECT_EQ(card->valueLabels()[1]->text(), " ");
}

}  // namespace
}  // namespace kivo
