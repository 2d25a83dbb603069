/*
 * Works out what the cart shows and allows from plain cart data: prices, discount labels, store
 * groups, edit rights, and the code, link and text of a group-order room. The functions are free
 * and keep no state; they take the cart and a cache of catalog products as arguments. A price on
 * the cart line takes precedence, and the cached product only fills gaps, so a product not yet
 * cached gives a zero price or no label instead of an error. Totals and discount labels share
 * `effectivePrice`, which keeps them consistent.
 */
#include "features/customer/presentation/cart/cart_rules.h"

#include "core/network/frontend_origin.h"
#include "features/customer/presentation/customer_shared/offer_rules.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace kivo::cart {

namespace {

// Null when the product is not cached. The pointer leads into the cache and must not be kept past
// a change to it.
const CatalogProduct* cachedProduct(const CustomerCartItem& line, const ProductCache& cache) {
  const auto found = cache.constFind(line.productId);
  return found == cache.constEnd() ? nullptr : &found.value();
}

// One text form for every number and flag of the signature; absent values share one placeholder.
const QString kSignatureAbsent = QStringLiteral("~");
// Seventeen significant digits are enough to tell any two doubles apart, so even the smallest
// price change alters the signature.
QString signatureNumber(double value) { return QString::number(value, 'g', 17); }
QString signatureNumber(std::int64_t value) { return QString::number(value); }
QString signatureFlag(bool value) { return value ? QStringLiteral("1") : QStringLiteral("0"); }
QString signatureText(const std::optional<QString>& value) { return value ? *value : kSignatureAbsent; }
QString signatureId(const std::optional<std::int64_t>& value) {
  return value ? signatureNumber(*value) : kSignatureAbsent;
}

}  // namespace

// The line's own price wins if it is above zero, then the cached product's price, then 0. A line
// at 0 with a cached price of 45 costs 45; without a cached product it costs 0.
double effectivePrice(const CustomerCartItem& line, const ProductCache& cache) {
  if (line.price > 0) return line.price;
  const CatalogProduct* product = cachedProduct(line, cache);
  return product && product->price > 0 ? product->price : 0.0;
}

std::optional<double> undiscountedPrice(const CustomerCartItem& line, const ProductCache& cache) {
  if (line.originalPrice) return line.originalPrice;
  const bool absolute = std::any_of(line.selectedOptions.begin(), line.selectedOptions.end(), [](const auto& group) {
    return group.pricingMode == QLatin1String("absolute");
  });
  // With an option group priced as "absolute", the product's original price is no basis for
  // comparison, so no fallback is made. An original price on the line itself is still used, as it
  // was returned above.
  if (absolute) return std::nullopt;
  const CatalogProduct* product = cachedProduct(line, cache);
  return product ? product->originalPrice : std::nullopt;
}

// `original` must be above zero because it is the divisor; `discountLabel` checks that. Shares
// from 5 to 95 percent are shown as a percentage, others as an amount. 75 instead of 100 gives 25
// percent, while 97 instead of 100 would be 3 percent and is shown as the amount 3.
QString discountLabelFor(bool arabic, double effective, double original) {
  const double share = (1.0 - effective / original) * 100.0;
  const double percent = std::clamp(std::round(share), 1.0, 99.0);  // std::round takes halves away from zero
  if (percent < 5 || percent > 95) {
    return formatOfferLabel(arabic, QStringLiteral("fixed"), std::clamp(original - effective, 0.0, original));
  }
  return formatOfferLabel(arabic, QStringLiteral("percentage"), percent);
}

std::optional<QString> discountLabel(bool arabic, const CustomerCartItem& line, const ProductCache& cache) {
  const std::optional<double> original = undiscountedPrice(line, cache);
  const double effective = effectivePrice(line, cache);
  // No label without a real reduction: an unknown or zero original price, or a current price that
  // is equal or higher, gives none.
  if (!original || *original <= 0 || effective >= *original) return std::nullopt;
  return discountLabelFor(arabic, effective, *original);
}

// Joins the chosen options to text such as "Size: L • Extras: Cheese, Olives". Groups without
// values and the internal weight group are left out.
QString selectedOptionsLabel(const CustomerCartItem& line) {
  QStringList groups;
  for (const SelectedProductOptionGroup& group : line.selectedOptions) {
    if (group.values.empty() || group.groupId == QLatin1String("__weight__")) continue;
    QStringList labels;
    for (const SelectedProductOptionValue& value : group.values) labels.append(value.label);
    groups.append(group.groupName + QStringLiteral(": ") + labels.join(QStringLiteral(", ")));
  }
  return groups.join(QStringLiteral(" • "));
}

// A missing weight reads as 1. Whole numbers lose their decimals and others get two: 2.0 gives
// "2", 1.5 gives "1.50".
QString weightText(std::optional<double> weight) {
  if (!weight) return QStringLiteral("1");
  if (*weight == std::floor(*weight)) return QString::number(static_cast<std::int64_t>(*weight));
  return QString::number(*weight, 'f', 2);
}

bool showsWeight(const CustomerCartItem& line) { return line.isWeight || line.weight.has_value(); }

QString weightChipText(const CustomerCartItem& line) {
  const QString unit = line.weightUnit && !line.weightUnit->isEmpty() ? *line.weightUnit : QStringLiteral("كجم");
  return QStringLiteral("الوزن: ") + weightText(line.weight) + QLatin1Char(' ') + unit;
}

// Stores appear in the order of their first line, and lines keep their order within a store.
// Sellers 5, 9, 5 give store 5 with two lines, then store 9 with one. The title comes from the
// store's first line, or from its number if that line has no seller name.
std::vector<CartStoreGroup> groupByStore(bool arabic, const std::vector<CustomerCartItem>& lines) {
  std::vector<CartStoreGroup> groups;
  for (const CustomerCartItem& line : lines) {
    auto found = std::find_if(groups.begin(), groups.end(), [&](const auto& group) { return group.sellerId == line.sellerId; });
    if (found == groups.end()) {
      CartStoreGroup group;
      group.sellerId = line.sellerId;
      group.title = !line.sellerName.isEmpty() ? line.sellerName
                    : arabic                   ? QStringLiteral("متجر #") + QString::number(line.sellerId)
                                               : QStringLiteral("Store #") + QString::number(line.sellerId);
      groups.push_back(std::move(group));
      // `push_back` may move the vector's storage, so the iterator is taken anew.
      found = std::prev(groups.end());
    }
    found->lines.push_back(line);
  }
  return groups;
}

double linesSubtotal(const std::vector<CustomerCartItem>& lines, const ProductCache& cache) {
  double sum = 0;
  for (const CustomerCartItem& line : lines) sum += effectivePrice(line, cache) * static_cast<double>(line.qty);
  return sum;
}

double cartTotal(const CustomerCartPayload& cart, const ProductCache& cache) {
  // A bundle discount larger than the lines cannot make the total negative: 80 less 100 gives 0.
  return std::max(0.0, linesSubtotal(cart.items, cache) - cart.bundleDiscount);
}

// Collects each distinct delivery text once, in line order. Texts are trimmed before they are
// compared, and lines whose product is not cached add nothing.
QStringList storeDeliveryMessages(const std::vector<CustomerCartItem>& lines, const ProductCache& cache) {
  QStringList messages;
  for (const CustomerCartItem& line : lines) {
    const CatalogProduct* product = cachedProduct(line, cache);
    if (!product || !product->delivery) continue;
    const QString text = product->delivery->trimmed();
    if (!text.isEmpty() && !messages.contains(text)) messages.append(text);
  }
  return messages;
}

// Outside a room every line can be edited. In a room that is no longer open nobody can edit, not
// even the host; in an open one the host may edit all lines and a member only their own.
bool lineEditable(const CustomerCartItem& line, const std::optional<GroupOrderInfo>& room) {
  if (!room) return true;
  if (!room->isOpen()) return false;
  return room->isHost || line.isMyItem;
}

// Puts room, members, lines and subtotal into one string, so two states of a cart can be compared
// with a single test. Only the fields listed here count: a change to any other field leaves the
// signature as it is. Order matters too, so the same lines in another order give a different one.
QString groupCartSignature(const CustomerCartPayload& cart) {
  QString roomPart = kSignatureAbsent;
  QStringList members;
  if (cart.groupOrder) {
    const GroupOrderInfo& room = *cart.groupOrder;
    roomPart = QStringList{room.status, room.title, signatureId(room.currentMemberId), signatureFlag(room.isHost),
                           signatureText(room.updatedAt)}
                   .join(QLatin1Char(':'));
    for (const GroupOrderMemberInfo& member : room.members) {
      members.append(QStringList{signatureNumber(member.id), member.displayName, signatureNumber(member.totalAmount),
                                 signatureFlag(member.isHost)}
                         .join(QLatin1Char(':')));
    }
  }
  QStringList lines;
  for (const CustomerCartItem& line : cart.items) {
    lines.append(QStringList{line.id, signatureNumber(line.productId), signatureNumber(line.qty),
                             signatureNumber(line.price), signatureId(line.memberId), signatureText(line.note)}
                     .join(QLatin1Char(':')));
  }
  return QStringList{roomPart, members.join(QLatin1Char(',')), lines.join(QLatin1Char(';')),
                     signatureNumber(cart.subtotal)}
      .join(QLatin1Char('|'));
}

// Accepts a bare code or a pasted link and returns the code in upper case, or none if nothing is
// left. The text "/group-order/ab12/?x=1" loses its query, then its last slash, then all but the
// last segment, and becomes "AB12".
std::optional<QString> joinCodeFromText(const QString& text) {
  QString code = text.trimmed();
  if (code.contains(QLatin1Char('/'))) {
    // A pasted link: its query and fragment go, then trailing slashes, then all but the last segment.
    const qsizetype cut = code.indexOf(QRegularExpression(QStringLiteral("[?#]")));
    // This cut comes first because a slash inside the query would otherwise be taken for the last
    // path separator.
    if (cut >= 0) code.truncate(cut);
    // A whole address names its room in its path: its host is no room.
    const qsizetype scheme = code.indexOf(QStringLiteral("://"));
    // The search starts after the three characters of "://", so it finds the slash where the path
    // begins. An address without a path becomes empty and yields no code.
    if (scheme >= 0) code = code.indexOf(QLatin1Char('/'), scheme + 3) >= 0 ? code.mid(code.indexOf(QLatin1Char('/'), scheme + 3)) : QString();
    while (code.endsWith(QLatin1Char('/'))) code.chop(1);
    code = code.mid(code.lastIndexOf(QLatin1Char('/')) + 1).trimmed();
  }
  code = code.toUpper();
  if (code.isEmpty()) return std::nullopt;
  return code;
}

// Uses the room's own share link if it has one, and otherwise builds one from the web origin and
// the room code.
QString roomLink(const GroupOrderInfo& room, const QUrl& backendBaseUri) {
  const QUrl web = guessFrontendBaseUri(backendBaseUri);
  QString link = room.shareUrl.trimmed();
  if (link.isEmpty()) {
    QUrl origin = web;
    origin.setPath(QString());
    origin.setQuery(QString());
    origin.setFragment(QString());
    link = origin.toString(QUrl::StripTrailingSlash) + QStringLiteral("/group-order/") + room.code;
  }
  const QString host = web.host();
  if (!host.isEmpty()) {
    const QString apiHost = QStringLiteral("://api.") + host;
    // A link to the "api." host in front of the web host is turned to the web host itself, so that
    // it opens the site's page. Other links stay unchanged.
    const qsizetype at = link.indexOf(apiHost);
    if (at >= 0) link.replace(at, apiHost.size(), QStringLiteral("://") + host);
  }
  return link;
}

// Message and subject both carry the code, so a person can join by typing it as well as through
// the link.
ShareContent roomShareContent(bool arabic, const QString& code, const QString& link) {
  ShareContent content;
  if (arabic) {
    content.text = QStringLiteral("🛒 طلب جماعي على كيفو!\n\nضيف طلبك معايا في نفس الأوردر ووفّر مصاريف التوصيل 🛵\n\n"
                                  "🔑 كود الغرفة: ") +
                   code + QStringLiteral("\n\n🔗 رابط الانضمام المباشر:\n") + link;
    content.subject = QStringLiteral("طلب جماعي على كيفو (") + code + QLatin1Char(')');
  } else {
    content.text = QStringLiteral("🛒 Group Order on Kivo!\n\nAdd your items to my order and let's save on delivery fees 🛵\n\n"
                                  "🔑 Room Code: ") +
                   code + QStringLiteral("\n\n🔗 Direct Join Link:\n") + link;
    content.subject = QStringLiteral("Group Order on Kivo (") + code + QLatin1Char(')');
  }
  return content;
}

// Looks for the words anywhere in the error text, ignoring case, so "Options are required"
// matches. It depends on the wording of the message, which has to be kept in mind when that text
// changes.
bool refusalNeedsProductPage(const QString& errorText) {
  const QString text = errorText.toLower();
  return text.contains(QLatin1String("option")) || text.contains(QLatin1String("weight")) ||
         text.contains(QLatin1String("422"));
}

}  // namespace kivo::cart
