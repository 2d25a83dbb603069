#pragma once

// The administration's edit of an order's lines: quantities, notes and removals with a reason.
// Lines cannot be added and prices cannot change; each line keeps its product and options.
//
//   auto asking = admin::promptOrderItemsEdit(page, order, deps);
//   std::optional<admin::AdminOrderItemsEdit> edit = co_await std::move(asking);
//   Json items = admin::orderItemsEditBody(edit->items);  // throws StateError when incomplete

#include "core/utils/json.h"
#include "core/widgets/kivo_dialog.h"
#include "features/dashboard/domain/admin/orders/admin_order_details.h"
#include "features/dashboard/presentation/screens/admin/kit/admin_shared.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <optional>
#include <vector>

class QLabel;
class QPlainTextEdit;
class QVBoxLayout;

namespace kivo::admin {

// One line while the dialog is open: the line as loaded, its quantity (the line's when above 0,
// else 1) and its note.
struct AdminEditableOrderItem {
  AdminOrderLineItemWithImage line;
  std::int64_t quantity = 1;
  QString notes;

  static AdminEditableOrderItem fromLine(const AdminOrderLineItemWithImage& line);
  double total() const { return line.price * double(quantity); }
};

struct AdminOrderItemsEdit {
  std::vector<AdminEditableOrderItem> items;
  QString reason;  // trimmed, at least 3 characters
};

// The "items" of the request, in order: item_id, product_id, quantity, notes (when not blank) and
// selected_options. A line without an item id of at least 1 or a product id of at least 1 throws
// StateError("Order item data is incomplete.").
Json orderItemsEditBody(const std::vector<AdminEditableOrderItem>& items);

// The dialog itself: "Edit order items", 560 wide. Accepted only through Confirm with a reason.
class AdminOrderItemsDialog : public KivoDialog {
  Q_OBJECT
public:
  static constexpr int kWidth = 560;
  static constexpr int kMinimumReason = 3;

  AdminOrderItemsDialog(const AdminOrderDetailsOrder& order, AdminScreenDeps deps, QWidget* context);

  const std::vector<AdminEditableOrderItem>& items() const { return m_items; }
  QString reason() const;
  // The sum over the lines left, "EGP " and two decimals.
  double total() const;
  void confirm();

private:
  void redraw();
  void showTotal();
  QWidget* buildLine(std::size_t index, QWidget* parent);
  QString text(const char* english, const char* arabic) const;

  AdminScreenDeps m_deps;
  std::vector<AdminEditableOrderItem> m_items;
  QPlainTextEdit* m_reason = nullptr;
  QVBoxLayout* m_lines = nullptr;
  QLabel* m_total = nullptr;
};

// Opens the dialog; the lines and the reason, or none for Cancel, a press beside it or Escape.
QCoro::Task<std::optional<AdminOrderItemsEdit>> promptOrderItemsEdit(QWidget* context, AdminOrderDetailsOrder order,
                                                                    AdminScreenDeps deps);

}  // namespace kivo::admin
