/*
 * Stateless helpers behind the cashier page: some turn an available width into panel, grid and
 * control sizes, others turn a product or a reopened order into its label and colour.
 * posBillWidthFor takes its breakpoints from posCashierLayoutFor, so the two cannot disagree about
 * the layout. A product first gets its state, and the label and colour functions then work from
 * that state.
 */
#include "features/dashboard/presentation/screens/seller/pos/seller_pos_cashier_layout.h"

#include "core/utils/fixed_decimals.h"
#include "features/dashboard/domain/seller/pos/pos_local_product.h"

#include <algorithm>
#include <cmath>

namespace kivo {

PosCashierLayout posCashierLayoutFor(int bodyWidth) {
  if (bodyWidth >= 1050) return PosCashierLayout::wide;
  if (bodyWidth >= 680) return PosCashierLayout::medium;
  return PosCashierLayout::narrow;
}

int posBillWidthFor(int bodyWidth) {
  switch (posCashierLayoutFor(bodyWidth)) {
    case PosCashierLayout::wide:
      return 370;
    case PosCashierLayout::medium:
      // Rounded down, then held within the limits: a body of 680 gives 258, raised to 300; 901
      // gives 342; 1049 gives 398, cut to 360.
      return std::clamp(static_cast<int>(std::floor(0.38 * bodyWidth)), 300, 360);
    case PosCashierLayout::narrow:
      break;
  }
  return std::max(0, bodyWidth);
}

PosGridShape posGridShapeFor(int gridWidth) {
  if (gridWidth >= 1180) return {4, 1.18};
  if (gridWidth >= 820) return {3, 1.1};
  if (gridWidth >= 520) return {2, 1.04};
  return {1, 1.22};
}

PosBarWidths posBarWidthsFor(int innerWidth) {
  const int a = std::max(0, innerWidth);
  PosBarWidths widths;
  if (a < 860) {
    widths.compact = true;
    widths.sku = widths.search = widths.phone = widths.customerName = widths.address = widths.deliveryFee =
        widths.customerStatus = a;
    // The 8 is kept free between the two choosers on their shared line: an inner width of 400
    // gives each 196. Below 8 nothing is left and both get 0.
    widths.orderType = widths.payment = std::max(0, (a - 8) / 2);
    return widths;
  }
  const auto share = [a](double fraction) { return static_cast<int>(std::floor(fraction * a)); };
  // The fixed minimum wins on narrower bars: at 860 the share is 154, so 174 is used, while at
  // 1010 the share of 181 applies.
  widths.sku = std::max(share(0.18), 174);
  widths.search = std::max(share(0.23), 210);
  widths.phone = std::max(share(0.18), 174);
  widths.orderType = 132;
  widths.payment = 118;
  widths.customerName = std::clamp(share(0.2), 190, 260);
  widths.address = std::clamp(share(0.32), 260, 420);
  widths.deliveryFee = 122;
  widths.customerStatus = std::max(share(0.24), 240);
  return widths;
}

// The first match wins, so the order of the checks ranks the states. A product with stock 3,
// threshold 5 and no availability today is offlineOnly, not lowStock.
PosProductVisualState posProductVisualState(const PosLocalProduct& product) {
  if (product.stock <= 0) return PosProductVisualState::outOfStock;
  if (!product.availableToday) return PosProductVisualState::offlineOnly;
  // A threshold below 1 switches the low stock state off. The threshold itself still counts as
  // low: stock 5 with threshold 5 is lowStock.
  if (product.alertThreshold >= 1 && product.stock <= product.alertThreshold) return PosProductVisualState::lowStock;
  return PosProductVisualState::normal;
}

QString posProductStateLabel(PosProductVisualState state, bool arabic) {
  switch (state) {
    case PosProductVisualState::normal:
      return {};
    case PosProductVisualState::offlineOnly:
      return arabic ? QStringLiteral("غير متاح أونلاين") : QStringLiteral("Offline-only");
    case PosProductVisualState::lowStock:
      return arabic ? QStringLiteral("قرب على النفاد") : QStringLiteral("Low stock");
    case PosProductVisualState::outOfStock:
      return arabic ? QStringLiteral("نفد المخزون") : QStringLiteral("Out of stock");
  }
  return {};
}

QColor posProductStateColor(PosProductVisualState state) {
  switch (state) {
    case PosProductVisualState::offlineOnly:
      return QColor(0xC6, 0x28, 0x28);
    case PosProductVisualState::outOfStock:
      return QColor(0x8D, 0x8D, 0x8D);
    case PosProductVisualState::normal:
    // Low stock shares the green of the normal state, so only the label tells the two apart.
    case PosProductVisualState::lowStock:
      break;
  }
  return QColor(0x2E, 0x7D, 0x32);
}

QColor posInteractiveTileColor(const PosLocalProduct& product, PosProductVisualState state,
                               const std::optional<QString>& highlightedProductId, std::int64_t cartQty) {
  // The highlight outranks the cart, and the cart outranks the state: a highlighted product with
  // units in the cart is red.
  if (highlightedProductId && *highlightedProductId == product.id) return QColor(0xC6, 0x28, 0x28);
  if (cartQty > 0) return QColor(0xE0, 0xA8, 0x00);
  return posProductStateColor(state);
}

QString posEditingOrderBadgeLabel(const std::optional<QString>& editingOrderId,
                                  const std::optional<std::int64_t>& editingQueueNumber, bool arabic) {
  const QString id = editingOrderId ? editingOrderId->trimmed() : QString();
  // The queue number wins over the id. A number below 1 counts as absent, and an id of blanks is
  // empty after trimming, so both lead to the plain label.
  if (editingQueueNumber && *editingQueueNumber >= 1)
    return (arabic ? QStringLiteral("تعديل أوردر K#") : QStringLiteral("Editing Order K#")) +
           QString::number(*editingQueueNumber);
  if (!id.isEmpty()) return (arabic ? QStringLiteral("تعديل أوردر ") : QStringLiteral("Editing Order ")) + id;
  return arabic ? QStringLiteral("تعديل أوردر") : QStringLiteral("Editing Order");
}

QString posStatsTotalText(double total) { return formatFixedDecimals(total, 2) + QStringLiteral(" EGP"); }

}  // namespace kivo
