/*
 * Side-effect-free helpers that turn catalogue values into the labels, delays, grid shapes and
 * lists used by seller screens. None of them touches a widget, and the static locals are constants
 * built on first use, so a result depends on the arguments alone. Some rest on others: the list
 * label and the card line go through the single category lookup, and the search delay goes through
 * the scanner test. The list helpers leave their input unchanged and return a new list, which the
 * caller has to store.
 */
#include "features/dashboard/presentation/screens/seller/catalogue/seller_catalogue_rules.h"

#include "core/utils/fixed_decimals.h"
#include "core/utils/json_read.h"
#include "features/dashboard/presentation/screens/seller/seller_order_rules.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>

namespace kivo::seller {

QString localizedSellerCategoryLabel(const QString& text, bool arabic) {
  const QString trimmed = text.trimmed();
  if (trimmed.isEmpty() || !arabic) return trimmed;
  // Keys must be written in lower case, because the lookup lower-cases the text first. " Dairy "
  // is looked up as "dairy" and found, while "Frozen Food" misses and comes back with its
  // capitals.
  static const QHash<QString, QString> labels{
      {QStringLiteral("chicken"), QStringLiteral("دجاج")},
      {QStringLiteral("grill"), QStringLiteral("مشويات")},
      {QStringLiteral("poultry"), QStringLiteral("طيور")},
      {QStringLiteral("seafood"), QStringLiteral("مأكولات بحرية")},
      {QStringLiteral("bakery"), QStringLiteral("مخبوزات")},
      {QStringLiteral("dairy"), QStringLiteral("ألبان")},
      {QStringLiteral("snacks"), QStringLiteral("سناكس")},
      {QStringLiteral("beverages"), QStringLiteral("مشروبات")},
      {QStringLiteral("pantry"), QStringLiteral("بقالة")},
      {QStringLiteral("fruits"), QStringLiteral("فواكه")},
      {QStringLiteral("vegetables"), QStringLiteral("خضروات")},
      {QStringLiteral("painkillers"), QStringLiteral("مسكنات")},
      {QStringLiteral("vitamins"), QStringLiteral("فيتامينات")},
      {QStringLiteral("personal care"), QStringLiteral("عناية شخصية")},
      {QStringLiteral("baby"), QStringLiteral("أطفال")},
      {QStringLiteral("medical supplies"), QStringLiteral("مستلزمات طبية")},
  };
  return labels.value(trimmed.toLower(), trimmed);
}

QString localizedSellerCategoryList(const QStringList& categories, bool arabic) {
  QStringList labels;
  for (const QString& category : categories) {
    const QString label = localizedSellerCategoryLabel(category, arabic);
    if (!label.isEmpty()) labels << label;
  }
  return labels.join(QStringLiteral(", "));
}

bool supportsSuggestedProductsActivity(const QString& activity) {
  const QString code = activity.trimmed().toLower();
  return code == QLatin1String("pharmacy") || code == QLatin1String("grocery");
}

bool looksLikeScannerOrSku(const QString& text) {
  // Plain words pass as well: "milk" has four allowed characters and gets the short delay, while
  // "red milk" fails on its space and Arabic text on its letters.
  static const QRegularExpression pattern(QStringLiteral("^[A-Za-z0-9._\\-/]+$"));
  const QString trimmed = text.trimmed();
  return trimmed.size() >= 4 && pattern.match(trimmed).hasMatch();
}

std::chrono::milliseconds sellerProductSearchDelay(const QString& text) {
  return looksLikeScannerOrSku(text) ? std::chrono::milliseconds(120) : std::chrono::milliseconds(350);
}

// The first product of an id wins and later ones are dropped even if their other fields differ. An
// empty id counts as an id too, so just one product without an id remains.
std::vector<SellerProductItem> uniqueSellerProducts(const std::vector<SellerProductItem>& products) {
  std::vector<SellerProductItem> unique;
  QSet<QString> seen;
  for (const SellerProductItem& product : products) {
    if (seen.contains(product.id)) continue;
    seen.insert(product.id);
    unique.push_back(product);
  }
  return unique;
}

SellerProductItem withAvailability(SellerProductItem product, bool availableToday) {
  product.availableToday = availableToday;
  return product;
}

// Pages count from 1 and rows from 0: page 3, row 0 with 10 per page gives 2 * 10 + 0 + 1 = 21.
int sellerProductRowNumber(int page, int rowIndex, int perPage) { return (page - 1) * perPage + rowIndex + 1; }

QString sellerProductTablePrice(double price) { return QStringLiteral("EGP ") + formatFixedDecimals(price, 0); }

// The name changes with the page, the search and both filters. The availability goes in exactly as
// given; the search and the category are trimmed.
QString sellerProductsTableName(const ApiPagination& pagination, const QString& search, const QString& availability,
                                const QString& category) {
  return QStringLiteral("seller_products_table_") + QString::number(pagination.currentPage) + QLatin1Char('_') +
         search.trimmed() + QLatin1Char('_') + availability + QLatin1Char('_') + category.trimmed();
}

// The limits are inclusive: 1260 gives three columns, 1259 gives two and 859 gives one.
int sellerProductCardColumns(int panelWidth) { return panelWidth >= 1260 ? 3 : panelWidth >= 860 ? 2 : 1; }

double sellerProductCardAspect(int columns) { return columns >= 3 ? 1.26 : columns == 2 ? 1.55 : 2.65; }

// A wide card outside a desktop window stops at two columns, and three never occurs, which is why
// the aspect function below has cases for 4, 2 and the rest.
int sellerQuickActionColumns(bool desktopWindow, int cardWidth) {
  if (desktopWindow && cardWidth >= 1180) return 4;
  return cardWidth >= 720 ? 2 : 1;
}

double sellerQuickActionAspect(int columns) { return columns >= 4 ? 2.05 : columns == 2 ? 2.6 : 3.4; }

QString sellerProductCardMeta(const SellerProductItem& product, bool arabic) {
  QStringList parts;
  // Just the first category is considered; when it is blank, later ones are not tried in its
  // place.
  if (!product.categories.isEmpty() && !product.categories.front().trimmed().isEmpty()) {
    parts << localizedSellerCategoryLabel(product.categories.front(), arabic);
  }
  if (!product.sku.trimmed().isEmpty()) parts << product.sku.trimmed();
  return parts.join(QStringLiteral(" • "));
}

QString sellerProductCompactFacts(const SellerProductItem& product, bool arabic) {
  QStringList parts{(arabic ? QStringLiteral("المخزون") : QStringLiteral("Stock")) + QStringLiteral(": ") +
                        QString::number(product.stock),
                    (arabic ? QStringLiteral("السعر") : QStringLiteral("Price")) + QStringLiteral(": ") +
                        formatSellerEgp(product.price, arabic)};
  // A rating of 0 adds no star part, so the line then ends with the price.
  if (product.rating > 0) parts << QStringLiteral("★ ") + formatFixedDecimals(product.rating, 1);
  return parts.join(QStringLiteral("  •  "));
}

std::optional<double> parseSellerDecimalInput(const QString& text) {
  QString normalized = text.trimmed();
  // A comma is a decimal mark here, not a thousands mark: "12,5" becomes "12.5" and "1,234"
  // becomes "1.234".
  normalized.replace(QLatin1Char(','), QLatin1Char('.'));
  return json::parseDecimalNumber(normalized);
}

// The caller cannot tell unreadable text from a typed number equal to the fallback, so a form that
// must report bad input needs its own check.
std::int64_t parseSellerWholeInput(const QString& text, std::int64_t fallback) {
  return json::parseDecimalInteger(text.trimmed()).value_or(fallback);
}

QStringList withCustomCategory(const QStringList& categories, const QString& name) {
  QStringList next = categories;
  // The comparison is exact, with case and spaces counted, so "Dairy" is added beside "dairy". The
  // whole list is sorted even when nothing was added.
  if (!next.contains(name)) next << name;
  std::sort(next.begin(), next.end());  // QString compares UTF-16 code units
  return next;
}

QStringList appendUploadedImages(const QStringList& images, const QStringList& uploaded) {
  QStringList next;
  for (const QString& address : images + uploaded) {
    if (!address.trimmed().isEmpty()) next << address;
  }
  return next;
}

QStringList withSkuImageFirst(const QStringList& images, const QString& path) {
  QStringList next;
  // Putting the path in front before removing repeats moves a known picture to the top: images a,
  // b with path b give b, a. A blank path is skipped and the others keep their order.
  for (const QString& address : QStringList{path} + images) {
    if (!address.trimmed().isEmpty() && !next.contains(address)) next << address;
  }
  return next;
}

QString skuImageFoundMessage(const QString& sourceName, const QString& sourceUrl, bool arabic) {
  // A name made of spaces counts as missing and the address takes its place; when both are blank,
  // the message without a source is used.
  const QString source = (sourceName.trimmed().isEmpty() ? sourceUrl : sourceName).trimmed();
  if (source.isEmpty()) {
    return arabic ? QStringLiteral("تمت إضافة صورة مقترحة من SKU.") : QStringLiteral("Suggested image added from SKU lookup.");
  }
  return arabic ? QStringLiteral("تمت إضافة صورة مقترحة من ") + source + QLatin1Char('.')
                : QStringLiteral("Suggested image added from ") + source + QLatin1Char('.');
}

}  // namespace kivo::seller
