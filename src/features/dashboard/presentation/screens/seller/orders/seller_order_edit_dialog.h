#pragma once

#include "core/utils/json.h"
#include "features/customer/domain/selected_product_option_group.h"
#include "features/dashboard/domain/seller/seller_order.h"
#include "features/dashboard/domain/common/seller_product_item.h"

#include "core/widgets/kivo_dialog.h"

#include <QDialog>
#include <QString>

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <optional>
#include <vector>

class QComboBox;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;
class QLabel;

namespace kivo::seller {

struct ConfiguredSellerSelection;

// One line of an order while the seller edits it.
struct EditableSellerOrderItem {
  std::optional<std::int64_t> itemId;  // none for a line added in the dialog
  QString productId;
  QString name;
  std::int64_t quantity = 1;
  double unitPrice = 0.0;
  std::vector<SelectedProductOptionGroup> selectedOptions;
  QString notes;

  static EditableSellerOrderItem fromOrderItem(const SellerOrderItem& item);
  static EditableSellerOrderItem fromProduct(const SellerProductItem& product);
  static EditableSellerOrderItem fromConfiguredProduct(const SellerProductItem& product,
                                                       std::vector<SelectedProductOptionGroup> groups, double unitPrice);
  // {"item_id", "product_id", "quantity", "notes", "selected_options"}: no price, the service
  // prices the lines itself.
  Json toJson() const;
};

struct SellerOrderEditPayload {
  QString reason;
  std::vector<EditableSellerOrderItem> items;
};

Json editedOrderItemsJson(const std::vector<EditableSellerOrderItem>& items);

// Changes the lines of an order on a local copy: quantities, removals, added products, notes, and
// the reason the customer is told.
class SellerOrderEditDialog : public KivoDialog {
  Q_OBJECT
public:
  SellerOrderEditDialog(const SellerOrder& order, std::vector<SellerProductItem> products, bool arabic,
                        QWidget* parent = nullptr);

  const std::vector<EditableSellerOrderItem>& items() const { return m_items; }
  const std::optional<SellerOrderEditPayload>& result() const { return m_result; }
  double subtotal() const;
  QString selectedProductId() const { return m_selectedProductId; }
  // Appends a line of the chosen product, through its options when it has any.
  QCoro::Task<void> addSelectedProduct();
  // Closes with the lines and the reason, or shows why it cannot.
  void submit();

private:
  void redraw();
  QWidget* buildLine(int index, QWidget* parent);

  bool m_arabic;
  std::vector<SellerProductItem> m_products;
  std::vector<EditableSellerOrderItem> m_items;
  QString m_selectedProductId;
  std::optional<SellerOrderEditPayload> m_result;
  QVBoxLayout* m_lines = nullptr;
  QLabel* m_total = nullptr;
  QComboBox* m_productChoice = nullptr;
  QPushButton* m_add = nullptr;
  QPlainTextEdit* m_reason = nullptr;
};

// Opens the dialog and waits: the edit to send, or none when it was cancelled.
QCoro::Task<std::optional<SellerOrderEditPayload>> editSellerOrderItems(QWidget* context, SellerOrder order,
                                                                       std::vector<SellerProductItem> products);

}  // namespace kivo::seller
