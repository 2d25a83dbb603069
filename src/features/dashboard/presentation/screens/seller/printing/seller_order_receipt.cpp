/*
 * Builds a one-page PDF receipt for a seller order, sized for a narrow paper roll, in Arabic or
 * English. The entry point loads fonts and the product logo, fetches the store's name and logo,
 * and puts everything into one input struct. The layout functions then turn that struct into a
 * tree of nodes without making requests. Page height is estimated from the order before the layout
 * is built, so the estimate and the layout have to change together. A missing product logo fails
 * the receipt, while a failed store lookup only leaves fallback text in its place.
 */
#include "features/dashboard/presentation/screens/seller/printing/seller_order_receipt.h"

#include "core/network/kivo_http_client.h"
#include "core/network/outside_http_client.h"
#include "core/network/public_files.h"
#include "core/printing/receipt_document.h"
#include "features/dashboard/data/seller/seller_profile_repository.h"
#include "features/dashboard/presentation/screens/seller/printing/receipt_texts.h"
#include "features/dashboard/presentation/screens/seller/seller_order_rules.h"

#include <QFile>

#include <algorithm>
#include <stdexcept>

namespace kivo {

namespace order_receipt {
namespace {

const QColor kTitleFill(0xEF, 0xE7, 0xDB);
const QColor kHeadRowFill(0xFC, 0xF8, 0xF4);
const QColor kBadgeFill(0xF6, 0xEE, 0xE6);
const QColor kBadgeBorder(0xE7, 0xD7, 0xC8);
constexpr auto kProductName = "Brevant Kivo";

// Called like a function with both wordings, it returns the one for the receipt's language, so
// each text stands in the layout next to its translation.
struct Words {
  bool arabic = false;
  QString operator()(const char* english, const char* arabicText) const {
    return arabic ? QString::fromUtf8(arabicText) : QString::fromUtf8(english);
  }
  QString missing() const { return (*this)("N/A", "غير متاح"); }
};

bool blank(const QString& text) { return text.trimmed().isEmpty(); }

struct ValueStyle {
  Qt::Alignment align = Qt::AlignLeading;
  bool bold = false;
  double size = 6.6;
};

// An empty value, or one that fixReceiptText leaves empty, prints as the "N/A" wording, so a row
// never shows a label with nothing beside it. Left-to-right direction is set only where
// shouldForceLtr asks for it.
pdf::Node valueText(const Words& words, const QString& value, const ValueStyle& style) {
  QString shown = fixReceiptText(value);
  if (shown.isEmpty()) shown = words.missing();
  pdf::TextStyle text;
  text.size = style.size;
  text.bold = style.bold;
  text.align = style.align;
  if (pdf::shouldForceLtr(shown)) text.direction = pdf::Direction::LeftToRight;
  return pdf::text(shown, text);
}

void divider(std::vector<pdf::Node>& blocks, double vertical = 8) {
  blocks.push_back(pdf::space(vertical));
  blocks.push_back(pdf::rule(0.8, Qt::black));
  blocks.push_back(pdf::space(vertical));
}

// One labelled row with a bottom border. The label is aligned right and the value left, with flex
// weights of 4 and 5 around a fixed gap of 5; emphasize makes only the value bold, as the label is
// bold already.
pdf::Node kv(const Words& words, const QString& label, const QString& value, bool emphasize = false) {
  pdf::Node labelNode = plainText(label, 6.1, true, kAlignRight);
  labelNode->flex = 4;
  pdf::Node valueNode = valueText(words, value, ValueStyle{kAlignLeft, emphasize, 6.2});
  valueNode->flex = 5;
  pdf::BoxStyle style{pdf::Insets::all(1.5), std::nullopt, 0.6, Qt::black, 0, pdf::BorderSides::Bottom};
  return pdf::box(pdf::row({labelNode, pdf::gap(5), valueNode}, true), style);
}

pdf::Node moneyRow(const Words& words, const QString& label, double amount, bool emphasize = false) {
  return kv(words, label, seller::formatSellerEgp(amount, words.arabic), emphasize);
}

pdf::Node sectionTitle(const QString& title) {
  return pdf::box(plainText(title, 6.6, true, kAlignCenter),
                  pdf::BoxStyle{pdf::Insets::all(1.6), kTitleFill, 0.8, Qt::black});
}

pdf::Node logoBadge(const QImage& picture, const QString& fallback, const QString& family) {
  pdf::BoxStyle style{pdf::Insets::all(1.6), kBadgeFill, 0.45, kBadgeBorder, 3};
  style.width = 18;
  style.minHeight = 18;
  // The picture gets what the padding leaves of the 18 wide badge: 18 - 2 * 1.6 = 14.8 on each
  // side.
  const double inner = 18 - 2 * 1.6;
  if (!picture.isNull()) return pdf::box(pdf::image(picture, inner, inner), style);
  pdf::TextStyle text;
  // Longer fallback text is set smaller to suit the narrow badge: "Store" has 5 characters and
  // gets 5.6, while a name of 8 or more gets 4.4.
  text.size = fallback.size() > 7 ? 4.4 : 5.6;
  text.bold = true;
  text.align = kAlignCenter;
  text.family = family;  // empty: the receipt font
  return pdf::box(pdf::text(fallback, text), style);
}

// The add-on price for one unit of the item: each delta times its own quantity, without item.qty.
// Deltas of 5 taken twice and 3 taken once give 13.
double optionUnitTotal(const SellerOrderItem& item) {
  double total = 0;
  for (const SelectedProductOptionGroup& group : item.selectedOptions) {
    for (const SelectedProductOptionValue& value : group.values) total += value.priceDelta * double(value.quantity);
  }
  return total;
}

pdf::Node fixedBox(pdf::Node child, double width) {
  pdf::BoxStyle style;
  style.width = width;
  return pdf::box(std::move(child), style);
}

// One item row: a flexible column with name, add-ons and notes, then fixed columns for quantity
// and total.
pdf::Node itemBlock(const Words& words, const SellerOrderItem& item) {
  std::vector<pdf::Node> details;
  const QString name = fixReceiptText(item.name);
  // An unnamed item shows a dash, since passing the empty name on would make valueText print
  // "N/A".
  details.push_back(valueText(words, name.isEmpty() ? QStringLiteral("-") : name, ValueStyle{Qt::AlignLeading, true, 6.2}));
  const QStringList options = sellerReceiptOptionLines(item, words.arabic);
  if (!options.isEmpty()) {
    details.push_back(pdf::space(1));
    details.push_back(plainText(words("Add-ons:", "الإضافات:"), 5.4, true, Qt::AlignLeading));
    for (const QString& line : options) details.push_back(valueText(words, line, ValueStyle{Qt::AlignLeading, false, 5.2}));
  }
  if (!blank(item.notes)) {
    details.push_back(pdf::space(1));
    details.push_back(plainText(words("Notes", "ملاحظات") + QStringLiteral(": ") + fixReceiptText(item.notes), 5.3, false,
                            Qt::AlignLeading));
  }
  pdf::Node detailColumn = pdf::column(std::move(details));
  detailColumn->flex = 6;
  pdf::Node qty = fixedBox(valueText(words, QString::number(item.qty) + QStringLiteral("x"), ValueStyle{kAlignRight, true, 5.9}), 22);
  // The row total leaves the add-ons out, as they are listed with their own prices. For 2 units at
  // 50 of which 10 are add-ons, it shows 2 * 40 = 80.
  pdf::Node total = fixedBox(valueText(words, seller::formatSellerEgp(double(item.qty) * sellerReceiptBaseUnitPrice(item), words.arabic),
                                       ValueStyle{kAlignLeft, true, 6.0}),
                             45);
  pdf::BoxStyle style{pdf::Insets::all(1.5), std::nullopt, 0.55, Qt::black, 0, pdf::BorderSides::Bottom};
  return pdf::box(pdf::row({detailColumn, pdf::gap(5), qty, pdf::gap(5), total}, true), style);
}

// Gives the local time as hour and minute, then day and month: 5 March at 14:07 becomes "14:07 -
// 05/03". Text that cannot be parsed as an ISO time is printed as it came.
QString formatCreatedAt(const Words& words, const QString& text) {
  const QString fixed = fixReceiptText(text);
  if (fixed.isEmpty()) return words.missing();
  const std::optional<QDateTime> parsed = parseReceiptIsoTime(fixed);
  if (!parsed) return fixed;
  const QDateTime local = parsed->toLocalTime();
  const auto two = [](int value) { return QString::number(value).rightJustified(2, QLatin1Char('0')); };
  return two(local.time().hour()) + QLatin1Char(':') + two(local.time().minute()) + QStringLiteral(" - ") +
         two(local.date().day()) + QLatin1Char('/') + two(local.date().month());
}

QImage loadProductLogo() {
  QFile file(pdf::receiptAssetPath(QStringLiteral("assets/images/brevantkivo_logo.png")));
  if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error("The product logo could not be read.");
  QImage logo = QImage::fromData(file.readAll());
  if (logo.isNull()) throw std::runtime_error("The product logo could not be decoded.");
  return logo;
}

struct StoreIdentity {
  QString name;
  QImage logo;
};

// Finds the store's name and logo without letting a failure stop the receipt. With no API client
// or a failed profile request both stay empty; when only the logo fails, the name is kept.
QCoro::Task<StoreIdentity> fetchStoreIdentity(KivoHttpClient* api) {
  StoreIdentity identity;
  if (!api) co_return identity;
  SellerMeProfilePayload profile;
  try {
    SellerProfileRepository profiles(*api);
    profile = co_await profiles.fetchMeProfile();
  } catch (...) {
    co_return identity;
  }
  identity.name = fixReceiptText(profile.storeName.trimmed());
  identity.logo = co_await fetchSellerStoreLogo(api, profile.profileImage.value_or(QString()));
  co_return identity;
}

// Everything the layout needs, gathered beforehand so that the functions below can run without
// waiting on anything.
struct ReceiptInput {
  Words words;
  SellerOrder order;
  QString title;
  StoreIdentity store;
  QImage productLogo;
  QString productFamily;
};

pdf::Node receiptHeader(const ReceiptInput& in) {
  const Words& words = in.words;
  const SellerOrder& order = in.order;
  std::vector<pdf::Node> middle;
  middle.push_back(valueText(words, in.store.name.isEmpty() ? QString::fromLatin1(kProductName) : in.store.name,
                             ValueStyle{kAlignCenter, true, 7.3}));
  const QString storeNumber = order.storeOrderNumber.value_or(QString()).trimmed();
  if (!storeNumber.isEmpty()) {
    const QString tag = words("Store Order #: #", "رقم أوردر المحل: #") + storeNumber;
    middle.push_back(pdf::box(plainText(tag, 6.8, true, kAlignCenter),
                              pdf::BoxStyle{pdf::Insets::all(1), kTitleFill, 0.5, Qt::black, 2}));
  }
  middle.push_back(valueText(words, in.title, ValueStyle{kAlignCenter, true, 5.8}));
  pdf::Node middleColumn = pdf::column(std::move(middle), pdf::CrossAlign::Stretch);
  middleColumn->flex = 1;
  // The two fallbacks differ: without a store name the middle column shows the product name, while
  // the store's badge shows the word "Store".
  const QString storeFallback = in.store.name.isEmpty() ? words("Store", "المحل") : in.store.name;
  return pdf::row({logoBadge(in.productLogo, QString::fromLatin1(kProductName), in.productFamily), pdf::gap(3), middleColumn,
                   pdf::gap(3), logoBadge(in.store.logo, storeFallback, QString())},
                  true);
}

pdf::Node receiptContent(const ReceiptInput& in) {
  const Words& words = in.words;
  const SellerOrder& order = in.order;
  // An order without item lines is laid out as a delivery to be collected for: its headings,
  // address label and amounts take different wording below.
  const bool hasLines = !order.items.empty();
  const bool pickup = order.fulfillmentType == QLatin1String("pickup");
  std::vector<pdf::Node> blocks;
  blocks.push_back(receiptHeader(in));
  divider(blocks, 2);

  blocks.push_back(sectionTitle(words("Order details", "تفاصيل الطلب")));
  const QString storeNumber = order.storeOrderNumber.value_or(QString()).trimmed();
  if (!storeNumber.isEmpty()) blocks.push_back(kv(words, words("Store Order #", "رقم أوردر المحل"), QStringLiteral("#") + storeNumber, true));
  blocks.push_back(kv(words, words("System Order ID", "رقم الطلب بالسيستم"), in.title));
  // The ISO field is preferred, and the plain createdAt text is used only when that one is blank.
  blocks.push_back(kv(words, words("Order time", "وقت الطلب"),
                      formatCreatedAt(words, blank(order.createdAtIso) ? order.createdAt : order.createdAtIso)));
  const QString payment = fixReceiptText(order.paymentMethod);
  blocks.push_back(kv(words, words("Payment", "الدفع"), payment.isEmpty() ? words.missing() : payment));
  if (hasLines) blocks.push_back(kv(words, words("Items", "العناصر"), QString::number(order.items.size())));
  divider(blocks, 2);

  blocks.push_back(sectionTitle(hasLines ? words("Customer details", "بيانات العميل") : words("Delivery details", "بيانات التوصيل")));
  const QString name = fixReceiptText(order.customerName);
  const QString phone = fixReceiptText(order.phone);
  const QString address = fixReceiptText(order.address);
  // This exact name is treated as no name at all, so the row is left out; pickup orders leave it
  // out too.
  if (!pickup && !name.isEmpty() && name != QLatin1String("Store delivery request")) {
    blocks.push_back(kv(words, words("Name", "الاسم"), name));
  }
  if (!phone.isEmpty()) blocks.push_back(kv(words, words("Phone", "الهاتف"), phone));
  // Pickup is tested first, so a pickup order prints the pickup note even if it carries an
  // address, with or without item lines.
  if (pickup) {
    blocks.push_back(kv(words, words("Pickup", "الاستلام"), words("Customer will pick up from store", "العميل سيستلم الطلب من المحل")));
  } else if (hasLines) {
    blocks.push_back(kv(words, words("Address", "العنوان"), address.isEmpty() ? words.missing() : address));
  } else {
    blocks.push_back(kv(words, words("Destination", "مكان / منطقة التوصيل"), address.isEmpty() ? words.missing() : address, true));
  }
  const QString driver = order.driverName.value_or(QString()).trimmed();
  if (!driver.isEmpty()) {
    blocks.push_back(kv(words, words("Driver", "المندوب / الطيار"), driver));
    const QString driverPhone = order.driverPhone.value_or(QString()).trimmed();
    if (!driverPhone.isEmpty()) blocks.push_back(kv(words, words("Driver phone", "هاتف المندوب"), driverPhone));
  }

  if (hasLines) {
    divider(blocks, 2);
    blocks.push_back(sectionTitle(words("Items", "العناصر")));
    pdf::Node itemHead = plainText(words("Item", "الصنف"), 5.9, true, kAlignCenter);
    itemHead->flex = 6;
    blocks.push_back(pdf::box(pdf::row({itemHead, pdf::gap(5), fixedBox(plainText(words("Qty", "الكمية"), 5.9, true, kAlignRight), 27),
                                        pdf::gap(5), fixedBox(plainText(words("Total", "الإجمالي"), 5.9, true, kAlignLeft), 45)}),
                              pdf::BoxStyle{pdf::Insets::all(2), kHeadRowFill, 0.7, Qt::black}));
    for (const SellerOrderItem& item : order.items) blocks.push_back(itemBlock(words, item));
  }

  blocks.push_back(pdf::space(5));
  blocks.push_back(sectionTitle(words("Summary & Breakdown", "الحساب والمبالغ")));
  if (hasLines) {
    double subtotal = 0;
    // Summed from the item prices, add-ons included, and not taken from order.subtotal. In the
    // example of 2 units at 50 it adds 100, although the item row shows 80.
    for (const SellerOrderItem& item : order.items) subtotal += double(item.qty) * item.price;
    blocks.push_back(moneyRow(words, words("Subtotal", "الإجمالي الفرعي"), subtotal));
    if (order.deliveryFee > 0) blocks.push_back(moneyRow(words, words("Delivery fee", "سعر خدمة التوصيل"), order.deliveryFee));
  } else {
    // Without a stored subtotal the amount is derived from the total: 120 with a fee of 20 gives
    // 100, and 15 with a fee of 20 gives 0 rather than -5. The std::max keeps the upper bound from
    // falling below 0, which std::clamp requires.
    const double amount = order.subtotal > 0 ? order.subtotal
                                             : std::clamp(order.total - order.deliveryFee, 0.0, std::max(order.total, 0.0));
    blocks.push_back(moneyRow(words, words("Order amount", "سعر الأوردر"), amount));
    blocks.push_back(moneyRow(words, words("Delivery fee", "سعر خدمة التوصيل"), order.deliveryFee));
  }
  divider(blocks, 3);
  // Printed as the order states it, not added up from the rows above.
  blocks.push_back(moneyRow(words, hasLines ? words("Total", "الإجمالي") : words("Total to collect", "إجمالي المطلوب تحصيله"),
                            order.total, true));
  if (!hasLines || order.source == QLatin1String("delivery_request")) {
    blocks.push_back(kv(words, words("Driver payment to store", "حساب الطيار للمحل"),
                        order.driverPaidStore ? words("Paid by driver", "تم الاستلام من الطيار (مدفوع)")
                                              : words("Pending (not paid yet)", "معلق (لم يدفع الطيار للمحل بعد)"),
                        true));
  }
  const QString notes = fixReceiptText(order.notes.value_or(QString()));
  if (!notes.isEmpty()) {
    divider(blocks, 8);
    blocks.push_back(sectionTitle(words("Order notes", "ملاحظات الطلب")));
    blocks.push_back(valueText(words, notes, ValueStyle{Qt::AlignLeading, true, 6.0}));
  }
  blocks.push_back(pdf::space(3));
  blocks.push_back(plainText(words("Thanks for preparing the order", "شكرًا لتجهيز الطلب"), 5.8, false, kAlignCenter));

  return pdf::box(pdf::column(std::move(blocks)),
                  pdf::BoxStyle{pdf::Insets{2, 2, 2, 3}, QColor(Qt::white), 0.9, Qt::black, 2});
}

}  // namespace
}  // namespace order_receipt

// Takes and returns points, while the limits are written in millimetres: 55 mm at the least and
// 320 mm at the most.
double resolveSellerReceiptHeight(double heightPt) { return std::clamp(heightPt, pdf::mm(55), pdf::mm(320)); }

// Only widths from 48 to 60 mm, both included, are used as given. An 80 mm roll, an A4 page, an
// invalid size or no size at all gives 58 mm.
double sellerReceiptWidthMm(const std::optional<QPageSize>& pageFormat) {
  if (!pageFormat || !pageFormat->isValid()) return 58.0;
  const double width = pageFormat->size(QPageSize::Millimeter).width();
  return width >= 48.0 && width <= 60.0 ? width : 58.0;
}

QStringList sellerReceiptOptionLines(const SellerOrderItem& item, bool arabic) {
  QStringList lines;
  for (const SelectedProductOptionGroup& group : item.selectedOptions) {
    for (const SelectedProductOptionValue& value : group.values) {
      if (order_receipt::blank(value.label)) continue;
      // A quantity of zero or less counts as one. The printed count covers the whole row, so 2
      // items with 3 of an add-on show "6x", but the price beside it is the delta for a single
      // one.
      const std::int64_t each = value.quantity <= 0 ? 1 : value.quantity;
      lines << QString::number(item.qty * each) + QStringLiteral("x ") + fixReceiptText(value.label) + QStringLiteral(" - ") +
                   seller::formatSellerEgp(value.priceDelta, arabic);
    }
  }
  return lines;
}

// The item price less its add-ons, held between 0 and the price: 50 with 10 of add-ons gives 40,
// and 50 with 60 gives 0. A negative price gives 0, as the upper bound is raised to 0.
double sellerReceiptBaseUnitPrice(const SellerOrderItem& item) {
  return std::clamp(item.price - order_receipt::optionUnitTotal(item), 0.0, std::max(item.price, 0.0));
}

// Estimates the height from the content: one item with two add-ons and a note gives 96 + 13 + 10 +
// 5 = 124 mm. A row added to the layout makes the receipt longer only if it is allowed for here.
double sellerReceiptHeightMm(const SellerOrder& order) {
  double estimate = 96;
  for (const SellerOrderItem& item : order.items) {
    estimate += 13 + 5.0 * double(sellerReceiptOptionLines(item, false).size());
    if (!order_receipt::blank(item.notes)) estimate += 5;
  }
  if (!order_receipt::blank(order.notes.value_or(QString()))) estimate += 8;
  if (order.fulfillmentType == QLatin1String("pickup")) estimate += 4;
  // A short order is raised to 115 mm. Estimates between 320 and 360 pass this clamp but are cut
  // to 320 by resolveSellerReceiptHeight on the next line.
  estimate = std::clamp(estimate, 115.0, 360.0);
  return resolveSellerReceiptHeight(pdf::mm(estimate)) / pdf::kPointsPerMm;
}

// Compares scheme, host and port, with a missing port read as the scheme's default, so an https
// address with and without :443 counts as the same origin. An address without a host never
// matches.
bool isApiOrigin(const QUrl& address, const QUrl& apiBase) {
  const auto port = [](const QUrl& url) { return url.port(url.scheme().toLower() == QLatin1String("https") ? 443 : 80); };
  return !address.host().isEmpty() && address.scheme().toLower() == apiBase.scheme().toLower() &&
         address.host().toLower() == apiBase.host().toLower() && port(address) == port(apiBase);
}

// Returns a null image for a missing client or path, an unusable address, a failed request or data
// that does not decode. Callers need no error handling, because logoBadge falls back to text for a
// null image.
QCoro::Task<QImage> fetchSellerStoreLogo(KivoHttpClient* api, QString profileImagePath) {
  if (!api || order_receipt::blank(profileImagePath)) co_return QImage();
  const QUrl apiBase = api->settings().apiBaseUrl;
  const QUrl address(resolvePublicImageUrl(profileImagePath, apiBase.toString()));
  if (!address.isValid() || address.isRelative()) co_return QImage();
  try {
    QByteArray bytes;
    // Only the API's own origin is requested through the API client; a logo hosted elsewhere goes
    // through a separate client created for this one request.
    if (isApiOrigin(address, apiBase)) {
      const HttpResponse reply = co_await api->get(address.toString(QUrl::FullyEncoded));
      bytes = reply.body;
    } else {
      OutsideClientSettings settings;
      settings.timeSource = api->settings().timeSource;
      OutsideHttpClient outside(settings);
      OutsideRequestOptions options;
      // The body is image data for QImage, so it is not to be decoded as a response document.
      options.decodeBody = false;
      const HttpResponse reply = co_await outside.get(address, std::move(options));
      bytes = reply.body;
    }
    if (bytes.isEmpty()) co_return QImage();
    co_return QImage::fromData(bytes);
  } catch (...) {
    co_return QImage();
  }
}

QCoro::Task<QByteArray> buildPrintableSellerOrderPdf(SellerPrintingContext context, SellerOrder order,
                                                     std::optional<QPageSize> pageFormat) {
  using namespace order_receipt;
  ReceiptInput in;
  in.words = Words{context.arabic};
  // Fonts and the product logo first: a missing asset fails the receipt before any request.
  pdf::receiptFontFamily();
  in.productFamily = pdf::assetFontFamily(QStringLiteral("assets/fonts/inter/Inter-Regular.otf"));
  // The returned family name is not needed here, as the header uses the one from the regular face;
  // the call is made for the bold face itself.
  pdf::assetFontFamily(QStringLiteral("assets/fonts/inter/Inter-Bold.otf"));
  in.productLogo = loadProductLogo();
  // Has to run before the order is moved into the input below, since it reads displayId and id. A
  // blank displayId gives a title such as "Order #" followed by the id.
  in.title = !order_receipt::blank(order.displayId) ? order.displayId : in.words("Order #", "طلب رقم ") + order.id;
  in.order = std::move(order);
  in.store = co_await fetchStoreIdentity(context.api);

  pdf::PageSpec page;
  page.widthMm = sellerReceiptWidthMm(pageFormat);
  // Reads in.order, not the parameter, which has been moved from by now.
  page.heightMm = sellerReceiptHeightMm(in.order);
  page.marginLeftMm = page.marginRightMm = page.marginTopMm = page.marginBottomMm = 2;
  page.rightToLeft = context.arabic;
  page.info = pdf::DocumentInfo{QStringLiteral("Order ") + in.title, QStringLiteral("Brevant Kivo seller dashboard"),
                                QStringLiteral("Brevant Kivo")};
  co_return pdf::buildOnePagePdf(page, receiptContent(in));
}

}  // namespace kivo
