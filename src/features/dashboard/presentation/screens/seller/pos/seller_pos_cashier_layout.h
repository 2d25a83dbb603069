#pragma once

#include <QColor>
#include "core/utils/bilingual_text.h"
#include <QString>

#include <cstdint>
#include <optional>

namespace kivo {

struct PosLocalProduct;

// How the cashier page arranges its panels below the cashier bar, by the width its body gets.
enum class PosCashierLayout {
  wide,    // vertical category rail | stats strip over the grid | the bill, 370 wide
  medium,  // stats strip, horizontal rail and grid | the bill, 0.38 of the width within 300..360
  narrow,  // one column: bar, stats, rail, then the grid over the bill (55 to 45)
};
PosCashierLayout posCashierLayoutFor(int bodyWidth);
// The width of the current bill beside the grid; the full body width in the narrow layout.
int posBillWidthFor(int bodyWidth);

// Columns of the product grid and the tiles' width-to-height ratio, by the grid's width.
struct PosGridShape {
  int columns = 1;
  double aspect = 1.22;
  bool operator==(const PosGridShape&) const = default;
};
PosGridShape posGridShapeFor(int gridWidth);
inline constexpr int kPosGridColumnGap = 12;
inline constexpr int kPosGridRowGap = 8;
inline constexpr int kPosGridBottomMargin = 12;

// The cashier bar's control widths for the width `a` inside its card. Compact below 860: every
// entry takes the whole width and the two choosers share one line.
struct PosBarWidths {
  bool compact = false;
  int sku = 0;
  int search = 0;
  int phone = 0;
  int orderType = 0;
  int payment = 0;
  int customerName = 0;
  int address = 0;
  int deliveryFee = 0;
  int customerStatus = 0;
  bool operator==(const PosBarWidths&) const = default;
};
PosBarWidths posBarWidthsFor(int innerWidth);

// The display state of one product tile; the order is the one the labels and colours follow.
enum class PosProductVisualState { normal, offlineOnly, lowStock, outOfStock };
PosProductVisualState posProductVisualState(const PosLocalProduct& product);
QString posProductStateLabel(PosProductVisualState state, bool arabic);
QColor posProductStateColor(PosProductVisualState state);
// The tile's accent: red under the pointer, amber with units in the cart, else its state's colour.
QColor posInteractiveTileColor(const PosLocalProduct& product, PosProductVisualState state,
                               const std::optional<QString>& highlightedProductId, std::int64_t cartQty);

// The editing badge of a reopened order: "Editing Order K#7", "Editing Order POS-42" or
// "Editing Order".
QString posEditingOrderBadgeLabel(const std::optional<QString>& editingOrderId,
                                  const std::optional<std::int64_t>& editingQueueNumber, bool arabic);

// The stats strip's total: two decimals and " EGP", in both languages.
QString posStatsTotalText(double total);

}  // namespace kivo
