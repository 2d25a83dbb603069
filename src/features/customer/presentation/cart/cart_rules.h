#pragma once

#include "core/platform/share_sheet.h"
#include "features/customer/domain/catalog_product.h"
#include "features/customer/domain/customer_cart_payload.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <cstdint>
#include <optional>
#include <vector>

// The sums, labels and room texts of the cart tab, computed on the device from the cart on
// display and the catalogue details of its products.
namespace kivo::cart {

using ProductCache = QMap<std::int64_t, CatalogProduct>;

// The line's own price when above 0, else the cached catalogue price when above 0, else 0.
double effectivePrice(const CustomerCartItem& line, const ProductCache& cache);
// The line's "original_price"; without it the cached product's, except when any chosen group is
// priced "absolute" or the product is not cached.
std::optional<double> undiscountedPrice(const CustomerCartItem& line, const ProductCache& cache);
// The discount pill of a line, none unless the effective price lies below the undiscounted one.
std::optional<QString> discountLabel(bool arabic, const CustomerCartItem& line, const ProductCache& cache);
// The label of a discount from `original` down to `effective` (original above 0).
QString discountLabelFor(bool arabic, double effective, double original);

// "Size: Large • Extras: Cheese, Olives"; empty groups and the weight group are left out.
QString selectedOptionsLabel(const CustomerCartItem& line);
// "1" without a weight, "2" for a whole weight, "1.50" otherwise.
QString weightText(std::optional<double> weight);
// "الوزن: 1.50 كجم" (the same Arabic text in both languages).
QString weightChipText(const CustomerCartItem& line);
bool showsWeight(const CustomerCartItem& line);

// The lines of one store, in the cart's order.
struct CartStoreGroup {
  std::int64_t sellerId = 0;
  QString title;
  std::vector<CustomerCartItem> lines;
};
// Stores in the order in which each first occurs; a store without a name is "Store #<id>".
std::vector<CartStoreGroup> groupByStore(bool arabic, const std::vector<CustomerCartItem>& lines);

double linesSubtotal(const std::vector<CustomerCartItem>& lines, const ProductCache& cache);
// Subtotal minus the bundle discount, never below 0; applied deals are not subtracted.
double cartTotal(const CustomerCartPayload& cart, const ProductCache& cache);
// The trimmed delivery texts of the lines' cached products, without blanks and repeats.
QStringList storeDeliveryMessages(const std::vector<CustomerCartItem>& lines, const ProductCache& cache);

// Every line of a personal cart; in a room only while it is open, and for a guest only their own.
bool lineEditable(const CustomerCartItem& line, const std::optional<GroupOrderInfo>& room);

// What the room poll compares: the room, its members, the lines and the subtotal.
QString groupCartSignature(const CustomerCartPayload& cart);

// The room code in a typed text or a pasted room link: upper-cased, the last path segment of a
// link (query, fragment and trailing "/" dropped). None when nothing is left.
std::optional<QString> joinCodeFromText(const QString& text);

// The room's share link, or the web origin's "/group-order/<code>"; a link on the API host
// points to the web host.
QString roomLink(const GroupOrderInfo& room, const QUrl& backendBaseUri);
ShareContent roomShareContent(bool arabic, const QString& code, const QString& link);

// A refused add that asks for a choice on the product page.
bool refusalNeedsProductPage(const QString& errorText);

}  // namespace kivo::cart
