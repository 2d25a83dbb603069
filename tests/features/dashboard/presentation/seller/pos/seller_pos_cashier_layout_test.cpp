/*
 * Checks the sizing, colour and label rules of the cashier page as plain functions, without
 * opening a window. Most cases sit on both sides of a limit, so moving a breakpoint by one pixel
 * or one unit of stock fails here. The page tests rely on the same limits with real widgets.
 */
#include "features/dashboard/presentation/screens/seller/pos/seller_pos_cashier_layout.h"

#include "features/dashboard/domain/seller/pos/pos_local_product.h"

#include <gtest/gtest.h>

namespace kivo {
namespace {

TEST(PosCashierLayoutRules, BodyWidthPicksTheArrangementAndTheBillWidth) {
  struct Case {
    int width;
    PosCashierLayout layout;
    int bill;
  };
  // Limits lie at 1050 and 680. In the medium layout the bill grows with the body but stays within
  // 300 to 360: 900 gives 342, while 1000 is held at 360 and 700 is raised to 300. Narrow gives
  // the bill the whole width.
  for (const Case& c : {Case{1400, PosCashierLayout::wide, 370}, Case{1050, PosCashierLayout::wide, 370},
                        Case{1049, PosCashierLayout::medium, 360}, Case{1000, PosCashierLayout::medium, 360},
                        Case{900, PosCashierLayout::medium, 342}, Case{700, PosCashierLayout::medium, 300},
                        Case{680, PosCashierLayout::medium, 300}, Case{679, PosCashierLayout::narrow, 679},
                        Case{320, PosCashierLayout::narrow, 320}}) {
    EXPECT_EQ(posCashierLayoutFor(c.width), c.layout) << c.width;
    EXPECT_EQ(posBillWidthFor(c.width), c.bill) << c.width;
  }
}

TEST(PosCashierLayoutRules, GridWidthPicksColumnsAndTileRatio) {
  struct Case {
    int width;
    PosGridShape shape;
  };
  // A limit belongs to the larger shape: 1180 has four columns and 1179 three. Width 0 still
  // yields one column, so a grid not yet laid out never gets zero columns.
  for (const Case& c : {Case{1500, {4, 1.18}}, Case{1180, {4, 1.18}}, Case{1179, {3, 1.1}}, Case{820, {3, 1.1}},
                        Case{819, {2, 1.04}}, Case{520, {2, 1.04}}, Case{519, {1, 1.22}}, Case{0, {1, 1.22}}}) {
    EXPECT_EQ(posGridShapeFor(c.width), c.shape) << c.width;
  }
}

TEST(PosCashierLayoutRules, BarIsCompactBelow860AndSharesTheChoosersLine) {
  const PosBarWidths compact = posBarWidthsFor(859);
  EXPECT_TRUE(compact.compact);
  EXPECT_EQ(compact.sku, 859);
  EXPECT_EQ(compact.customerStatus, 859);
  // Two choosers of 425 take 850 of the 859, leaving 9 for the gap between them and rounding.
  EXPECT_EQ(compact.orderType, 425);
  EXPECT_EQ(compact.payment, 425);

  const PosBarWidths atLimit = posBarWidthsFor(860);
  EXPECT_FALSE(atLimit.compact);
  EXPECT_EQ(atLimit, (PosBarWidths{false, 174, 210, 174, 132, 118, 190, 275, 122, 240}));
  // At 2000 the growing widths have reached their upper bounds, while 132, 118 and 122 are the
  // same as at 860.
  const PosBarWidths wide = posBarWidthsFor(2000);
  EXPECT_EQ(wide, (PosBarWidths{false, 360, 460, 360, 132, 118, 260, 420, 122, 480}));
}

TEST(PosProductTileState, StateLabelAndAccentFollowStockThresholdAndCart) {
  struct Case {
    std::int64_t stock;
    std::int64_t threshold;
    bool online;
    PosProductVisualState state;
    const char* label;
    const char* colour;
  };
  // The rows also fix which state wins. Stock of zero or less beats being offline (-2, offline),
  // and offline beats low stock (2 of 5, offline). The threshold itself counts as low: 5 of 5 is
  // low, 6 of 5 is not.
  for (const Case& c : {Case{3, 5, true, PosProductVisualState::lowStock, "Low stock", "#2e7d32"},
                        Case{5, 5, true, PosProductVisualState::lowStock, "Low stock", "#2e7d32"},
                        Case{3, 0, true, PosProductVisualState::normal, "", "#2e7d32"},
                        Case{6, 5, true, PosProductVisualState::normal, "", "#2e7d32"},
                        Case{0, 5, true, PosProductVisualState::outOfStock, "Out of stock", "#8d8d8d"},
                        Case{-2, 0, false, PosProductVisualState::outOfStock, "Out of stock", "#8d8d8d"},
                        Case{10, 0, false, PosProductVisualState::offlineOnly, "Offline-only", "#c62828"},
                        Case{2, 5, false, PosProductVisualState::offlineOnly, "Offline-only", "#c62828"}}) {
    PosLocalProduct product;
    product.id = QStringLiteral("p1");
    product.stock = c.stock;
    product.alertThreshold = c.threshold;
    product.availableToday = c.online;
    const PosProductVisualState state = posProductVisualState(product);
    EXPECT_EQ(state, c.state) << c.stock << "/" << c.threshold;
    EXPECT_EQ(posProductStateLabel(state, false), QString::fromLatin1(c.label));
    // Low stock keeps the green of a normal tile, so its label is the only difference checked
    // here.
    EXPECT_EQ(posInteractiveTileColor(product, state, std::nullopt, 0).name(), c.colour);
    // Units in the cart turn any tile amber, the pointer turns it red whatever else holds.
    EXPECT_EQ(posInteractiveTileColor(product, state, std::nullopt, 1).name(), "#e0a800");
    EXPECT_EQ(posInteractiveTileColor(product, state, QStringLiteral("p1"), 1).name(), "#c62828");
    // The pointer over another product must leave this tile's colour alone.
    EXPECT_EQ(posInteractiveTileColor(product, state, QStringLiteral("p2"), 0).name(), c.colour);
  }
  EXPECT_EQ(posProductStateLabel(PosProductVisualState::offlineOnly, true), "غير متاح أونلاين");
  EXPECT_EQ(posProductStateLabel(PosProductVisualState::lowStock, true), "قرب على النفاد");
}

TEST(PosEditingBadge, QueueNumberFirstThenIdThenPlain) {
  // A queue number replaces the order id, but 0 counts as no number: " POS-9 " with 0 falls back
  // to the trimmed id. A blank id is treated like a missing one.
  EXPECT_EQ(posEditingOrderBadgeLabel(QStringLiteral("POS-42"), std::nullopt, false), "Editing Order POS-42");
  EXPECT_EQ(posEditingOrderBadgeLabel(QStringLiteral("POS-42"), 7, false), "Editing Order K#7");
  EXPECT_EQ(posEditingOrderBadgeLabel(QStringLiteral("  "), 0, false), "Editing Order");
  EXPECT_EQ(posEditingOrderBadgeLabel(std::nullopt, std::nullopt, true), "تعديل أوردر");
  EXPECT_EQ(posEditingOrderBadgeLabel(QStringLiteral(" POS-9 "), 0, true), "تعديل أوردر POS-9");
  EXPECT_EQ(posStatsTotalText(12.5), "12.50 EGP");
}

}  // namespace
}  // namespace kivo
