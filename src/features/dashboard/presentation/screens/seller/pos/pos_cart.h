#pragma once

#include "features/dashboard/domain/seller/pos/local_pos_cart_item.h"
#include "features/dashboard/domain/seller/pos/local_pos_customer_record.h"
#include "features/dashboard/domain/seller/pos/local_pos_order.h"
#include "features/dashboard/domain/seller/pos/pos_local_product.h"
#include "features/dashboard/domain/seller/pos/seller_pos_snapshot.h"
#include "features/dashboard/presentation/screens/seller/pos/pos_option_selection.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

class QWidget;

namespace kivo {

// The discount rules of the order being built, apart from any cart so they read as a table.
// 0 for a subtotal not above 0; "percent": the subtotal times the value clamped to 0..100 over
// 100; any other type: the value clamped to 0..subtotal.
double posDiscountAmount(double itemsSubtotal, const QString& discountType, double discountValue);
// A value written with no decimals when whole, else with two ("10", "12.50").
QString formatPosDiscountValue(double value);
// The custom label trimmed when not blank; "percent": formatPosDiscountValue of the value as
// entered (before clamping) and "%"; otherwise the discount amount as money.
QString posDiscountLabel(const QString& customLabel, const QString& discountType, double discountValue,
                         double discountAmount, bool arabic);
// The fee entry trimmed, "," read as ".", as a real; 0 unless finite and not below 0.
double posDeliveryFeeFromText(const QString& text);
// The text of a fee to put back in the fee entry: the shortest exact form ("7.5", "20"), never
// rounded, so saving the order again keeps its fee and total.
QString posDeliveryFeeText(double fee);
// "<product id>::restored::<position>::<stable hash of the summary>", the key of a line loaded
// from a reopened order; the hash is FNV-1a over the summary's UTF-16 code units, the same on
// every run and device.
QString restoredPosLineKey(const QString& productId, int position, const QString& selectedSummary);

// What the cart needs of the screen it serves. Every member may be left empty: no snapshot reads
// as an empty one, no snack is shown, no options chooser adds nothing for a product with options.
struct SellerPosCartHooks {
  // The latest snapshot (products with their local stock, active orders, customers, policy).
  std::function<SellerPosSnapshot()> snapshot;
  // The active language of the screen.
  std::function<bool()> isArabic;
  // A 3-second snack, shown only while the screen is shown.
  std::function<void(const QString&)> showSnack;
  // The options dialog for a product with option groups; none when dismissed. By default the cart
  // opens PosOptionsDialog over `dialogParent`.
  std::function<QCoro::Task<std::optional<ConfiguredPosSelection>>(PosLocalProduct)> chooseOptions;
  // Gives the SKU entry the keyboard focus, ready for the next scan.
  std::function<void()> focusSkuEntry;
  // The window the cart's dialogs open over; the cart stops after a dialog when it is gone.
  QPointer<QWidget> dialogParent;
};

// The order being built at the cashier: the insertion-ordered lines, payment method, order type,
// manual discount, the marks of a reopened order, the customer entries and the remembered customer
// the phone matched. For every product the quantities of its lines stay within its local stock.
// Nothing of it is stored: it lives as long as the screen. Emits changed() after every change,
// including the name and address filled in from a remembered customer (the page's entries mirror
// the texts and set them only when they differ).
class SellerPosCart : public QObject {
  Q_OBJECT
public:
  explicit SellerPosCart(QObject* parent = nullptr);
  ~SellerPosCart() override;

  void setHooks(SellerPosCartHooks hooks);
  const SellerPosCartHooks& hooks() const { return m_hooks; }

  // --- the lines ---
  const std::vector<LocalPosCartItem>& lines() const { return m_lines; }
  const LocalPosCartItem* line(const QString& lineKey) const;
  bool isEmpty() const { return m_lines.empty(); }
  // The sum of the quantities of every line of the product.
  std::int64_t cartQtyFor(const QString& productId) const;
  // "<unit price> x <qty> = <line total> EGP" in the screen's language.
  QString lineSummary(const LocalPosCartItem& line) const;

  // Adds one unit: the options dialog for a product with option groups (every time), else the
  // base line. Below the product's stock, counted over all its lines, the selection's line gets
  // one more unit (a scan also becomes the last scanned product and shows `scannedProduct`);
  // at the stock, `noMoreStock` and nothing changes. A dismissed dialog changes nothing.
  QCoro::Task<void> addToCartFlow(PosLocalProduct product, bool fromScan = false);
  QCoro::Task<std::optional<ConfiguredPosSelection>> resolveConfiguredSelection(PosLocalProduct product);
  // Sets a line's quantity: 0 or less removes it; a quantity that, with the product's other lines,
  // passes the stock shows `stockLimitReached` and changes nothing. Unknown lines and products
  // that left the catalogue are ignored.
  void changeCartQty(const QString& lineKey, std::int64_t qty);
  // The SKU entry's submit (the page empties the entry first): the first product whose trimmed,
  // lower-cased SKU is not blank and equals the trimmed, lower-cased code is added as a scan, else
  // "No matching local SKU found."; the SKU entry takes the focus in every case.
  QCoro::Task<void> handleSkuSubmit(QString text);
  // Puts `lines` in place of the cart's (the product sync's trimmed cart).
  void replaceLines(std::vector<LocalPosCartItem> lines);

  // --- payment, type, discount ---
  const QString& paymentMethod() const { return m_paymentMethod; }  // "cash" or "card"
  void setPaymentMethod(const QString& method);
  const QString& orderType() const { return m_orderType; }  // "pickup" or "phone"
  void setOrderType(const QString& type);
  bool isPhoneOrder() const { return m_orderType == QLatin1String("phone"); }
  const QString& discountType() const { return m_discountType; }  // "amount" or "percent"
  double discountValue() const { return m_discountValue; }
  const QString& customDiscountLabel() const { return m_customDiscountLabel; }
  // The dialog's "Save": the type ("percent" or "amount"), the value (0 when negative), the label
  // trimmed.
  void setManualDiscount(const QString& type, double value, const QString& label);
  // Type "amount", value 0, no label.
  void resetManualDiscount();
  // The manual discount dialog over the hooks' dialog parent; after "Save" the snack "Discount
  // updated for the current order.", after "Remove" the discount is reset without a snack.
  QCoro::Task<void> showDiscountDialog();

  // --- reopened order ---
  const std::optional<QString>& editingOrderId() const { return m_editingOrderId; }
  const std::optional<std::int64_t>& editingQueueNumber() const { return m_editingQueueNumber; }
  // A non-blank editing id or a queue number of at least 1.
  bool isEditingOrder() const;
  void clearEditingOrderState();
  // Loads a reopened order for editing: its lines under restored keys (no stock limit: the reopen
  // gave the stock back), its id, number, customer, fee (its exact stored form), payment, type
  // and discount (a percent discount's value, any other as its amount; its label as the custom
  // label); then the phone lookup and the snack "Order reopened for editing with the same order
  // number.".
  void applyDraftOrder(const LocalPosOrder& order);

  // --- customer entries (the page's entries mirror these texts) ---
  const QString& customerPhone() const { return m_customerPhone; }
  const QString& customerName() const { return m_customerName; }
  const QString& deliveryAddress() const { return m_deliveryAddress; }
  const QString& deliveryFeeText() const { return m_deliveryFeeText; }  // "0" at first
  // The phone entry changed: the phone lookup runs.
  void setCustomerPhone(const QString& text);
  void setCustomerName(const QString& text);
  void setDeliveryAddress(const QString& text);
  void setDeliveryFeeText(const QString& text);
  // The phone lookup: a remembered customer with the same digits (and "+") fills name and
  // address; losing the match empties them unless the cashier changed them.
  void handleCustomerPhoneChanged(const QString& text);
  const std::optional<LocalPosCustomerRecord>& matchedCustomer() const { return m_matchedCustomer; }
  // The snapshot's customers and the active orders' customers, one per normalised phone (the
  // strictly later order wins), newest first.
  std::vector<LocalPosCustomerRecord> localCustomers() const;
  const std::optional<PosLocalProduct>& lastScannedProduct() const { return m_lastScannedProduct; }

  // --- read-only values ---
  double itemsSubtotal() const;
  double discountAmount() const;
  QString discountLabel() const;
  // The fee entry's value (0 unless a finite number of 0 or more).
  double deliveryFee() const;
  // Items less the discount (not below 0), plus the fee of a phone order only.
  double cartTotal() const;
  // The policy's blocked reason trimmed, else "POS is locked until the outstanding invoice is paid.".
  QString posBlockedMessage() const;
  // False only when the latest snapshot holds a policy that forbids operating.
  bool canOperate() const;

  // --- resets ---
  // The page's clear control: no lines, no discount, no reopened order.
  void clear();
  // After a saved order: the cart, the reopened order, the discount and the customer entries
  // cleared, fee "0", "cash", "pickup", no last scan and no matched customer.
  void resetOrderForm();

signals:
  void changed();

private:
  // Replaces a field and tells the listeners, when the value differs.
  template <typename T>
  void assign(T& field, T value) {
    if (field == value) return;
    field = std::move(value);
    emit changed();
  }
  // No discount and no reopened order, without telling the listeners.
  void clearDiscountAndEditing();
  SellerPosSnapshot latestSnapshot() const;
  bool arabic() const;
  void snack(const QString& text) const;
  void focusSku() const;
  std::vector<PosLocalProduct> currentProducts() const;

  SellerPosCartHooks m_hooks;
  std::vector<LocalPosCartItem> m_lines;
  QString m_paymentMethod = QStringLiteral("cash");
  QString m_orderType = QStringLiteral("pickup");
  QString m_discountType = QStringLiteral("amount");
  double m_discountValue = 0.0;
  QString m_customDiscountLabel;
  std::optional<QString> m_editingOrderId;
  std::optional<std::int64_t> m_editingQueueNumber;
  std::optional<LocalPosCustomerRecord> m_matchedCustomer;
  std::optional<PosLocalProduct> m_lastScannedProduct;
  QString m_customerPhone;
  QString m_customerName;
  QString m_deliveryAddress;
  QString m_deliveryFeeText = QStringLiteral("0");
};

}  // namespace kivo
