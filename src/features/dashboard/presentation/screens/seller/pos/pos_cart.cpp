/*
 * Holds the order being rung up at the till: its lines, discount, customer entries, payment and
 * order type, and the link to a reopened order. Products, customers and settings are read afresh
 * from the hooks' snapshot, while subtotal, discount and total are computed from the lines on
 * request, so no sum can go stale. A scanned SKU is matched to a product, passes through the
 * option choice and the stock check, and then becomes a line or raises one. Flows that wait for a
 * dialog check afterwards that the cart still exists before touching it. Listeners learn of
 * changes through changed() and read the new values back.
 */
#include "features/dashboard/presentation/screens/seller/pos/pos_cart.h"

#include "core/network/outside_http_client.h"
#include "core/utils/bilingual_text.h"
#include "core/utils/fixed_decimals.h"
#include "features/dashboard/presentation/screens/seller/pos/pos_discount_dialog.h"
#include "features/dashboard/presentation/screens/seller/pos/pos_options_dialog.h"
#include "features/dashboard/presentation/screens/seller/pos/pos_texts.h"

#include <QSignalBlocker>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

namespace kivo {

namespace {

// 32-bit FNV-1a over the UTF-16 code units: the same value for the same text on every run.
std::uint32_t posSummaryHash(const QString& text) {
  // Unsigned arithmetic wraps at 32 bits, which the hash relies on. The xor must come before the
  // multiplication, or the values would differ from FNV-1a.
  std::uint32_t hash = 2166136261u;
  for (const QChar unit : text) {
    hash ^= unit.unicode();
    hash *= 16777619u;
  }
  return hash;
}

// The time of the last order is left out on purpose of the comparison: a customer who merely
// ordered again still counts as the same record, so handleCustomerPhoneChanged does not overwrite
// the entries.
bool samePosCustomerRecord(const std::optional<LocalPosCustomerRecord>& a,
                           const std::optional<LocalPosCustomerRecord>& b) {
  if (!a && !b) return true;
  if (!a || !b) return false;
  return a->normalizedPhone == b->normalizedPhone && a->name == b->name && a->address == b->address;
}

// The text trimmed with every character but the digits and "+" removed.
QString normalizePosPhone(const QString& text) { return normalizedLocalPosPhone(text.trimmed()); }

}  // namespace

// The result stays between zero and the subtotal. With a subtotal of 200, 15 percent gives 30 and
// an amount of 250 is cut to 200. A type other than exactly "percent" is read as an amount. The
// early return also keeps the upper bound of the last clamp from falling below its lower one.
double posDiscountAmount(double itemsSubtotal, const QString& discountType, double discountValue) {
  if (itemsSubtotal <= 0) return 0.0;
  if (discountType == QLatin1String("percent")) return itemsSubtotal * std::clamp(discountValue, 0.0, 100.0) / 100.0;
  return std::clamp(discountValue, 0.0, itemsSubtotal);
}

QString formatPosDiscountValue(double value) { return formatWholeOrTwoDecimals(value); }

// The seller's own label wins; otherwise a percent discount shows its rate and an amount shows the
// money taken off.
QString posDiscountLabel(const QString& customLabel, const QString& discountType, double discountValue,
                         double discountAmount, bool arabic) {
  const QString custom = customLabel.trimmed();
  if (!custom.isEmpty()) return custom;
  if (discountType == QLatin1String("percent")) return formatPosDiscountValue(discountValue) + QLatin1Char('%');
  return PosStrings(arabic).egp(discountAmount);
}

double posDeliveryFeeFromText(const QString& text) {
  bool ok = false;
  const double fee = text.trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
  return ok && std::isfinite(fee) && fee >= 0 ? fee : 0.0;
}

QString posDeliveryFeeText(double fee) { return std::isfinite(fee) ? shortestDecimal(fee) : QStringLiteral("0"); }

// The position keeps two restored lines apart even when product and options are the same: product
// "p1" yields "p1::restored::0::" and "p1::restored::1::", each followed by the hash of its
// summary.
QString restoredPosLineKey(const QString& productId, int position, const QString& selectedSummary) {
  return productId + QStringLiteral("::restored::") + QString::number(position) + QStringLiteral("::") +
         QString::number(posSummaryHash(selectedSummary));
}

SellerPosCart::SellerPosCart(QObject* parent) : QObject(parent) {}

SellerPosCart::~SellerPosCart() = default;

void SellerPosCart::setHooks(SellerPosCartHooks hooks) { m_hooks = std::move(hooks); }

// Without a snapshot hook the cart sees an empty snapshot, so callers need no null check of their
// own.
SellerPosSnapshot SellerPosCart::latestSnapshot() const {
  return m_hooks.snapshot ? m_hooks.snapshot() : SellerPosSnapshot{};
}

std::vector<PosLocalProduct> SellerPosCart::currentProducts() const { return latestSnapshot().products; }

bool SellerPosCart::arabic() const { return m_hooks.isArabic && m_hooks.isArabic(); }

void SellerPosCart::snack(const QString& text) const {
  if (m_hooks.showSnack) m_hooks.showSnack(text);
}

void SellerPosCart::focusSku() const {
  if (m_hooks.focusSkuEntry) m_hooks.focusSkuEntry();
}

// ---- Lines ----------------------------------------------------------------------------------

const LocalPosCartItem* SellerPosCart::line(const QString& lineKey) const {
  // The pointer leads into m_lines, so it must not be kept across a change of the lines.
  const auto found =
      std::find_if(m_lines.begin(), m_lines.end(), [&](const LocalPosCartItem& l) { return l.lineKey == lineKey; });
  return found == m_lines.end() ? nullptr : &*found;
}

// One product can fill several lines with different options, while stock is counted per product;
// the stock checks therefore need this sum and not a single line's quantity.
std::int64_t SellerPosCart::cartQtyFor(const QString& productId) const {
  std::int64_t sum = 0;
  for (const LocalPosCartItem& l : m_lines) {
    if (l.productId == productId) sum += l.qty;
  }
  return sum;
}

QString SellerPosCart::lineSummary(const LocalPosCartItem& item) const {
  return PosStrings(arabic()).lineSummary(static_cast<int>(item.qty), item.unitPrice,
                                          item.unitPrice * static_cast<double>(item.qty));
}

// A product without option groups is answered at once with no dialog. Otherwise the hook chooses
// if one is set, and the built-in dialog if not. An empty result means nothing was chosen, and
// addToCartFlow then adds nothing. The product is taken by value because the coroutine may outlive
// the caller's object.
QCoro::Task<std::optional<ConfiguredPosSelection>> SellerPosCart::resolveConfiguredSelection(PosLocalProduct product) {
  if (product.optionGroups.empty()) co_return basePosSelection(product);
  if (m_hooks.chooseOptions) {
    std::optional<ConfiguredPosSelection> chosen = co_await m_hooks.chooseOptions(std::move(product));
    co_return chosen;
  }
  QWidget* parent = m_hooks.dialogParent.data();
  std::optional<ConfiguredPosSelection> chosen = co_await choosePosOptions(parent, std::move(product), PosStrings(arabic()));
  co_return chosen;
}

QCoro::Task<void> SellerPosCart::addToCartFlow(PosLocalProduct product, bool fromScan) {
  QPointer<SellerPosCart> self(this);
  // A cart may run with no dialog parent at all. Only a parent that existed before the wait and is
  // gone after it means that the page was closed.
  const bool hadParent = !m_hooks.dialogParent.isNull();
  std::optional<ConfiguredPosSelection> selection = co_await resolveConfiguredSelection(product);
  // The cart's own pointer is tested first, because reading m_hooks on a destroyed cart would be
  // invalid.
  if (!self || (hadParent && m_hooks.dialogParent.isNull()) || !selection) co_return;
  // The stock as it is now: another page may have sold or restored units while the dialog was open.
  std::int64_t stock = product.stock;
  // If the product is no longer in the snapshot, the stock of the passed copy stands.
  for (const PosLocalProduct& latest : currentProducts()) {
    if (latest.id == product.id) stock = latest.stock;
  }
  // With a stock of 3 and lines of 2 and 1 for this product, 3 >= 3 refuses another unit,
  // whichever options were chosen.
  if (cartQtyFor(product.id) >= stock) {
    snack(PosStrings(arabic()).noMoreStock(product.name));
    co_return;
  }
  // The line is looked up only after the wait, since the lines may have changed while the dialog
  // was open.
  auto found = std::find_if(m_lines.begin(), m_lines.end(),
                            [&](const LocalPosCartItem& l) { return l.lineKey == selection->lineKey; });
  if (found == m_lines.end()) {
    LocalPosCartItem fresh;
    fresh.lineKey = selection->lineKey;
    m_lines.push_back(std::move(fresh));
    found = std::prev(m_lines.end());
  }
  // An existing line is refreshed too, so its new price holds for all its units: 2 at 50 plus one
  // at 55 becomes 3 at 55.
  found->productId = product.id;
  found->name = product.name;
  found->sku = product.sku;
  found->unitPrice = selection->unitPrice;
  found->selectedOptions = selection->selectedOptions;
  found->selectionSummary = selection->selectedSummary;
  found->qty += 1;
  // Set before changed() so that listeners already see the scanned product.
  if (fromScan) m_lastScannedProduct = product;
  emit changed();
  if (fromScan) snack(PosStrings(arabic()).scannedProduct(product.name, selection->unitPrice));
}

// The quantity is the line's new total, not a step. Zero or less removes the line; too much leaves
// it unchanged with a message.
void SellerPosCart::changeCartQty(const QString& lineKey, std::int64_t qty) {
  const auto found =
      std::find_if(m_lines.begin(), m_lines.end(), [&](const LocalPosCartItem& l) { return l.lineKey == lineKey; });
  if (found == m_lines.end()) return;
  const std::vector<PosLocalProduct> products = currentProducts();
  const auto product = std::find_if(products.begin(), products.end(),
                                    [&](const PosLocalProduct& p) { return p.id == found->productId; });
  if (product == products.end()) return;
  if (qty <= 0) {
    m_lines.erase(found);
    emit changed();
    return;
  }
  // The line's old quantity is taken out before the new one is checked. With a stock of 5, another
  // line holding 2 and this one 1, asking for 3 passes (2 + 3 = 5) while 4 is refused.
  const std::int64_t others = cartQtyFor(found->productId) - found->qty;
  if (product->stock < others + qty) {
    snack(PosStrings(arabic()).stockLimitReached(product->name));
    return;
  }
  found->qty = qty;
  emit changed();
}

// Codes are compared trimmed and without regard to case, and the first matching product wins.
QCoro::Task<void> SellerPosCart::handleSkuSubmit(QString text) {
  QPointer<SellerPosCart> self(this);
  const QString code = text.trimmed().toLower();
  if (!code.isEmpty()) {
    std::optional<PosLocalProduct> match;
    for (const PosLocalProduct& product : currentProducts()) {
      const QString sku = product.sku.trimmed().toLower();
      if (!sku.isEmpty() && sku == code) {
        // Copied out because the list being looped over is a temporary that ends with the loop,
        // before the coroutine waits.
        match = product;
        break;
      }
    }
    if (match) {
      co_await addToCartFlow(std::move(*match), true);
      // The cart may have been destroyed during the option dialog, and focusSku would then read a
      // dead object.
      if (!self) co_return;
    } else {
      snack(bilingualText(arabic(), "No matching local SKU found.", "لم يتم العثور على SKU محلي مطابق."));
    }
  }
  // Reached after a match, a miss or an empty entry alike, so the next code can be entered
  // straight away.
  focusSku();
}

void SellerPosCart::replaceLines(std::vector<LocalPosCartItem> lines) { assign(m_lines, std::move(lines)); }

// ---- Payment, type, discount ----------------------------------------------------------------

void SellerPosCart::setPaymentMethod(const QString& method) { assign(m_paymentMethod, method); }

void SellerPosCart::setOrderType(const QString& type) { assign(m_orderType, type); }

// Types other than "percent" become "amount", and a value that is negative or not finite becomes
// 0, meaning no discount. A percent above 100 is stored as given and capped when posDiscountAmount
// computes it.
void SellerPosCart::setManualDiscount(const QString& type, double value, const QString& label) {
  m_discountType = type == QLatin1String("percent") ? QStringLiteral("percent") : QStringLiteral("amount");
  m_discountValue = std::isfinite(value) && value > 0 ? value : 0.0;
  m_customDiscountLabel = label.trimmed();
  emit changed();
}

void SellerPosCart::resetManualDiscount() {
  m_discountType = QStringLiteral("amount");
  m_discountValue = 0.0;
  m_customDiscountLabel.clear();
  emit changed();
}

void SellerPosCart::clearDiscountAndEditing() {
  // resetManualDiscount emits changed(), which would show listeners a half-reset cart. The signals
  // stay blocked until this method returns, so the caller must emit once its own changes are done.
  const QSignalBlocker quiet(this);
  resetManualDiscount();
  m_editingOrderId.reset();
  m_editingQueueNumber.reset();
}

QCoro::Task<void> SellerPosCart::showDiscountDialog() {
  QPointer<SellerPosCart> self(this);
  const bool hadParent = !m_hooks.dialogParent.isNull();
  PosDiscountDialogInput input;
  input.discountType = m_discountType;
  // Without a discount the field starts empty instead of showing a zero.
  input.valueText = m_discountValue > 0 ? formatPosDiscountValue(m_discountValue) : QString();
  input.label = m_customDiscountLabel;
  input.canRemove = discountAmount() > 0;
  input.arabic = arabic();
  const PosDiscountDialogResult result = co_await runPosDiscountDialog(m_hooks.dialogParent.data(), input);
  // The same test as in addToCartFlow: the dialog's result is dropped if the cart or its page went
  // away meanwhile.
  if (!self || (hadParent && m_hooks.dialogParent.isNull())) co_return;
  switch (result.action) {
    case PosDiscountDialogResult::Action::cancel:
      co_return;
    case PosDiscountDialogResult::Action::remove:
      resetManualDiscount();
      co_return;
    case PosDiscountDialogResult::Action::save:
      setManualDiscount(result.discountType, result.value, result.label);
      snack(bilingualText(arabic(), "Discount updated for the current order.", "تم تحديث الخصم على الأوردر الحالي."));
      co_return;
  }
}

// ---- Reopened order -------------------------------------------------------------------------

bool SellerPosCart::isEditingOrder() const {
  // Either mark is enough: an id that is not blank, or a queue number from 1 up.
  return (m_editingOrderId && !m_editingOrderId->trimmed().isEmpty()) ||
         (m_editingQueueNumber && *m_editingQueueNumber >= 1);
}

// Drops only the link to the reopened order; lines, discount and customer entries stay.
void SellerPosCart::clearEditingOrderState() {
  m_editingOrderId.reset();
  m_editingQueueNumber.reset();
  emit changed();
}

// Replaces the whole cart with the order's content, keeping its id and queue number so that
// isEditingOrder can recognise it. The quantities are taken over as saved, with no stock check.
void SellerPosCart::applyDraftOrder(const LocalPosOrder& order) {
  std::vector<LocalPosCartItem> lines;
  int position = 0;
  for (const LocalPosOrderItem& item : order.items) {
    LocalPosCartItem restored;
    restored.lineKey = restoredPosLineKey(item.productId, position++, item.selectedSummary);
    restored.productId = item.productId;
    restored.name = item.name;
    restored.sku = item.sku;
    restored.unitPrice = item.unitPrice;
    restored.qty = item.qty;
    restored.selectedOptions = item.selectedOptions;
    restored.selectionSummary = item.selectedSummary;
    lines.push_back(std::move(restored));
  }
  m_lines = std::move(lines);
  m_editingOrderId = order.id;
  m_editingQueueNumber = order.queueNumber;
  m_customerPhone = order.customerPhone;
  m_customerName = order.customerName;
  m_deliveryAddress = order.deliveryAddress;
  m_deliveryFeeText = posDeliveryFeeText(order.deliveryFee);
  m_paymentMethod = order.paymentMethod;
  m_orderType = order.orderType;
  m_discountType = order.discountType.trimmed().isEmpty() ? QStringLiteral("amount") : order.discountType;
  // An amount discount comes back as the money taken off, a percent one as its rate, so the
  // percent follows later edits: 10 percent on 200 is 20, and on 300 it is 30.
  m_discountValue = order.discountType.trimmed().toLower() == QLatin1String("percent") ? order.discountValue
                                                                                        : order.discountAmount;
  m_customDiscountLabel = order.discountLabel;
  m_lastScannedProduct.reset();
  // The former match must go before the phone is handled below. Otherwise an order without a known
  // customer could lose a name or address that happens to equal the former customer's.
  m_matchedCustomer.reset();
  emit changed();
  handleCustomerPhoneChanged(order.customerPhone);
  snack(bilingualText(arabic(), "Order reopened for editing with the same order number.",
                    "تمت إعادة فتح الأوردر للتعديل."));
}

// ---- Customer entries -----------------------------------------------------------------------

void SellerPosCart::setCustomerPhone(const QString& text) {
  assign(m_customerPhone, text);
  handleCustomerPhoneChanged(text);
}

void SellerPosCart::setCustomerName(const QString& text) { assign(m_customerName, text); }

void SellerPosCart::setDeliveryAddress(const QString& text) { assign(m_deliveryAddress, text); }

void SellerPosCart::setDeliveryFeeText(const QString& text) { assign(m_deliveryFeeText, text); }

// Links the phone to a known customer. A newly matched record fills in name and address; the same
// record found again leaves the cashier's edits alone. An emptied phone drops the match but keeps
// both entries.
void SellerPosCart::handleCustomerPhoneChanged(const QString& text) {
  const QString phone = normalizePosPhone(text);
  const std::optional<LocalPosCustomerRecord> previous = m_matchedCustomer;
  if (phone.isEmpty()) {
    if (previous) {
      m_matchedCustomer.reset();
      emit changed();
    }
    return;
  }
  std::optional<LocalPosCustomerRecord> found;
  for (const LocalPosCustomerRecord& record : localCustomers()) {
    if (record.normalizedPhone.trimmed() == phone) {
      found = record;
      break;
    }
  }
  if (found && !samePosCustomerRecord(found, previous)) {
    m_customerName = found->name;
    m_deliveryAddress = found->address;
  } else if (!found && previous) {
    // When the match is lost, only entries still equal to the former customer's are cleared. If
    // the name was filled in and the address then retyped, the name goes and the retyped address
    // stays.
    if (m_customerName.trimmed() == previous->name.trimmed()) m_customerName.clear();
    if (m_deliveryAddress.trimmed() == previous->address.trimmed()) m_deliveryAddress.clear();
  }
  m_matchedCustomer = found;
  emit changed();
}

// Merges the saved customers with those derived from orders into one record per phone, the most
// recent order first.
std::vector<LocalPosCustomerRecord> SellerPosCart::localCustomers() const {
  const SellerPosSnapshot snapshot = latestSnapshot();
  std::vector<LocalPosCustomerRecord> byPhone;
  const auto keep = [&byPhone](LocalPosCustomerRecord record, const QString& phone) {
    const auto found = std::find_if(byPhone.begin(), byPhone.end(), [&](const LocalPosCustomerRecord& r) {
      return r.normalizedPhone.trimmed() == phone;
    });
    if (found == byPhone.end()) {
      byPhone.push_back(std::move(record));
    } else if (record.lastOrderAt > found->lastOrderAt) {
      *found = std::move(record);
    }
  };
  for (const LocalPosCustomerRecord& record : snapshot.customerRecords) {
    const QString phone = record.normalizedPhone.trimmed();
    if (!phone.isEmpty()) keep(record, phone);
  }
  for (const LocalPosOrder& order : snapshot.orders) {
    if (std::optional<LocalPosCustomerRecord> record = LocalPosCustomerRecord::fromOrder(order)) {
      // The phone is copied before the record is moved into keep, which needs it for the lookup.
      const QString phone = record->normalizedPhone.trimmed();
      keep(std::move(*record), phone);
    }
  }
  // The stable sort leaves customers with equal times in the order in which they were gathered.
  std::stable_sort(byPhone.begin(), byPhone.end(), [](const LocalPosCustomerRecord& a, const LocalPosCustomerRecord& b) {
    return a.lastOrderAt > b.lastOrderAt;
  });
  return byPhone;
}

// ---- Read-only values -----------------------------------------------------------------------

double SellerPosCart::itemsSubtotal() const {
  double sum = 0.0;
  for (const LocalPosCartItem& l : m_lines) sum += l.unitPrice * static_cast<double>(l.qty);
  return sum;
}

double SellerPosCart::discountAmount() const { return posDiscountAmount(itemsSubtotal(), m_discountType, m_discountValue); }

QString SellerPosCart::discountLabel() const {
  return posDiscountLabel(m_customDiscountLabel, m_discountType, m_discountValue, discountAmount(), arabic());
}

double SellerPosCart::deliveryFee() const { return posDeliveryFeeFromText(m_deliveryFeeText); }

double SellerPosCart::cartTotal() const {
  // The discount touches the items only; the fee is added afterwards, and only for phone orders.
  // Items of 200, a discount of 30 and a fee of 25 give 195, or 170 without delivery by phone
  // order.
  const double net = itemsSubtotal() - discountAmount();
  return (net > 0 ? net : 0.0) + (isPhoneOrder() ? deliveryFee() : 0.0);
}

QString SellerPosCart::posBlockedMessage() const {
  const std::optional<SellerPosSettings> settings = latestSnapshot().posSettings;
  // A reason given in the settings is shown as it is; a missing or blank one falls back to the
  // general text.
  if (settings && settings->blockedReason && !settings->blockedReason->trimmed().isEmpty()) {
    return settings->blockedReason->trimmed();
  }
  return bilingualText(arabic(), "POS is locked until the outstanding invoice is paid.",
                     "تم إيقاف الكاشير حتى يتم سداد الفاتورة المستحقة.");
}

bool SellerPosCart::canOperate() const {
  const std::optional<SellerPosSettings> settings = latestSnapshot().posSettings;
  // Settings that are absent from the snapshot do not lock the till.
  return !settings || settings->canOperate;
}

// ---- Resets ---------------------------------------------------------------------------------

void SellerPosCart::clear() {
  // Empties the lines, discount and reopened order, but keeps the customer entries, payment method
  // and order type, unlike resetOrderForm.
  m_lines.clear();
  clearDiscountAndEditing();
  emit changed();
}

// Returns the form to its starting values for the next order: cash, pickup and a fee of "0".
// Fields are set directly and changed() comes last, so listeners see one finished reset.
void SellerPosCart::resetOrderForm() {
  m_lines.clear();
  clearDiscountAndEditing();
  m_customerPhone.clear();
  m_customerName.clear();
  m_deliveryAddress.clear();
  m_deliveryFeeText = QStringLiteral("0");
  m_paymentMethod = QStringLiteral("cash");
  m_orderType = QStringLiteral("pickup");
  m_lastScannedProduct.reset();
  m_matchedCustomer.reset();
  emit changed();
}

}  // namespace kivo
