/*
 * Lets an administrator change the quantities, notes and set of lines of one order, and turns the
 * result into JSON for a request. promptOrderItemsEdit opens the dialog, whose constructor copies
 * the order's lines into m_items; the widgets of each line then write into that vector by index.
 * Quantity and note changes work in place, while a removal shifts the indexes and so builds all
 * line widgets again through redraw(). On acceptance the lines and the trimmed reason are copied
 * out of the dialog, and orderItemsEditBody checks the ids when the body is made.
 */
#include "features/dashboard/presentation/screens/admin/orders/admin_order_items_editor.h"

#include "core/errors/state_error.h"
#include "core/theme/kivo_role.h"
#include "core/utils/time_source.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/kivo_snack_bar.h"
#include "core/widgets/widget_theme.h"
#include "features/dashboard/domain/common/admin_json_read.h"
#include "features/dashboard/presentation/screens/admin/orders/admin_order_page_parts.h"
#include "features/dashboard/presentation/screens/admin/orders/admin_order_rules.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace kivo::admin {

namespace {

using namespace std::chrono_literals;

// A multi-line field showing `lines` lines of text.
QPlainTextEdit* itemsEditorField(const QString& value, int lines, QWidget* parent, const char* name) {
  auto* field = new QPlainTextEdit(value, parent);
  field->setObjectName(QString::fromLatin1(name));
  // Tab moves on to the next control instead of typing a tab, so the field can be left by
  // keyboard.
  field->setTabChangesFocus(true);
  const int lineHeight = field->fontMetrics().lineSpacing();
  // The height follows the font: with a line spacing of 16 and 3 lines it is 16 * 3 + 18 = 66
  // pixels.
  field->setFixedHeight(lineHeight * lines + 18);
  return field;
}

QLabel* itemsEditorCaption(const QString& text, QWidget* parent) {
  auto* caption = new QLabel(text, parent);
  setRole(caption, KivoRole::mutedText, std::nullopt, KivoShape{.weight = 700});
  return caption;
}

QToolButton* itemsEditorIconButton(const char* icon, const QString& tip, const KivoColor& color, QWidget* parent,
                                   const char* name) {
  auto* button = new QToolButton(parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setIcon(iconFor(QString::fromLatin1(icon), 20, color));
  button->setToolTip(tip);
  // The button shows only an icon, so the tip also serves as its name for screen readers.
  button->setAccessibleName(tip);
  pressOnEnter(button);
  setRole(button, KivoRole::iconButton);
  return button;
}

}  // namespace

AdminEditableOrderItem AdminEditableOrderItem::fromLine(const AdminOrderLineItemWithImage& line) {
  AdminEditableOrderItem item;
  item.line = line;
  // A loaded quantity of 0 or -2 becomes 1, so the lower bound that the minus button keeps holds
  // from the start.
  item.quantity = line.qty > 0 ? line.qty : 1;
  item.notes = line.notes.value_or(QString());
  return item;
}

Json orderItemsEditBody(const std::vector<AdminEditableOrderItem>& items) {
  Json lines = Json::array();
  for (const AdminEditableOrderItem& item : items) {
    // The id of the line stands in only when no product id is present at all; a product id that is
    // present but 0 is not replaced and fails the check below.
    const std::int64_t productId = item.line.productId ? *item.line.productId : admin_json::parseNumericId(item.line.id);
    // One incomplete line throws away the whole body, so a partial list is never returned. The
    // check also has to come before itemId is read below.
    if (!item.line.itemId || *item.line.itemId < 1 || productId < 1) {
      throw StateError(QStringLiteral("Order item data is incomplete."));
    }
    Json line = Json::object();
    line["item_id"] = *item.line.itemId;
    line["product_id"] = productId;
    line["quantity"] = item.quantity;
    // A note of spaces only leaves the key out instead of sending an empty string.
    if (const QString notes = item.notes.trimmed(); !notes.isEmpty()) line["notes"] = notes.toStdString();
    Json groups = Json::array();
    for (const SelectedProductOptionGroup& group : item.line.selectedOptions) groups.push_back(group.toJson());
    // Written even without options, then as an empty array.
    line["selected_options"] = std::move(groups);
    lines.push_back(std::move(line));
  }
  return lines;
}

AdminOrderItemsDialog::AdminOrderItemsDialog(const AdminOrderDetailsOrder& order, AdminScreenDeps deps, QWidget* context)
    : KivoDialog(context, KivoDialogOptions{.maxWidth = kWidth + 48, .minWidth = 320}), m_deps(std::move(deps)) {
  setObjectName(QStringLiteral("adminOrderItemsDialog"));
  // The dialog edits copies, so cancelling leaves the order as it was.
  for (const AdminOrderLineItemWithImage& line : order.lineItems) m_items.push_back(AdminEditableOrderItem::fromLine(line));
  setTitle(text("Edit order items", "تعديل منتجات الطلب"));
  setCardHeight(520, 760);

  auto* scroll = new QScrollArea(this);
  scroll->setObjectName(QStringLiteral("adminOrderItemsScroll"));
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* content = new QWidget(scroll);
  content->setObjectName(QStringLiteral("adminOrderItemsContent"));
  content->setMaximumWidth(kWidth);
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);
  column->addWidget(itemsEditorCaption(text("Edit reason", "سبب التعديل"), content));
  m_reason = itemsEditorField(QString(), 3, content, "adminOrderItemsReason");
  // The fixed height set both bounds to three lines; this lowers only the minimum. With a line
  // spacing of 16 the field may shrink from 66 to 50 pixels when room is short.
  m_reason->setMinimumHeight(m_reason->fontMetrics().lineSpacing() * 2 + 18);
  column->addWidget(m_reason);
  auto* lines = new QWidget(content);
  // This layout holds nothing but the line blocks, so redraw() can empty it without touching the
  // reason or the total.
  m_lines = new QVBoxLayout(lines);
  m_lines->setContentsMargins(0, 0, 0, 0);
  m_lines->setSpacing(10);
  column->addWidget(lines);
  m_total = new QLabel(content);
  m_total->setObjectName(QStringLiteral("adminOrderItemsTotal"));
  setRole(m_total, KivoRole::strongText, std::nullopt, KivoShape{.weight = 800});
  column->addWidget(m_total);
  column->addStretch(1);
  scroll->setWidget(content);
  scroll->setMinimumWidth(kWidth);
  body()->addWidget(scroll, 1);

  addButton(text("Cancel", "إلغاء"), KivoDialog::Reject, QStringLiteral("adminOrderItemsCancel"));
  QPushButton* ok = addButton(text("Confirm", "تأكيد"), KivoDialog::Neutral, QStringLiteral("adminOrderItemsConfirm"));
  setRole(ok, KivoRole::filledButton);
  // The press goes through confirm(), which accepts only after checking the reason.
  connect(ok, &QPushButton::clicked, this, &AdminOrderItemsDialog::confirm);
  // Has to follow the creation of m_lines and m_total, since it fills both.
  redraw();
  m_reason->setFocus();
}

QString AdminOrderItemsDialog::text(const char* english, const char* arabic) const {
  return pickText(parentWidget(), QString::fromUtf8(english), QString::fromUtf8(arabic));
}

QString AdminOrderItemsDialog::reason() const { return m_reason->toPlainText().trimmed(); }

// Added up from m_items at each call, not kept as a field: 2 at 45.50 and 1 at 20.00 give 111.00.
double AdminOrderItemsDialog::total() const {
  double sum = 0;
  for (const AdminEditableOrderItem& item : m_items) sum += item.total();
  return sum;
}

// The length is taken after trimming, so "  ab  " counts as 2 and is refused, while "abc" passes.
// A refusal leaves the dialog open with all edits in place.
void AdminOrderItemsDialog::confirm() {
  if (reason().size() >= kMinimumReason) {
    accept();
    return;
  }
  showPlainSnackBar(this, text("Enter an edit reason.", "اكتب سبب التعديل."), 4s, m_deps.time ? *m_deps.time : TimeSource::system());
}

void AdminOrderItemsDialog::redraw() {
  // takeAt() hands over the layout item but not its widget, which stays a child of the container.
  // The widget is therefore hidden at once and deleted later, and the item is deleted here.
  while (QLayoutItem* item = m_lines->takeAt(0)) {
    if (QWidget* widget = item->widget()) {
      widget->hide();
      widget->deleteLater();
    }
    delete item;
  }
  for (std::size_t i = 0; i < m_items.size(); ++i) m_lines->addWidget(buildLine(i, m_lines->parentWidget()));
  showTotal();
}

void AdminOrderItemsDialog::showTotal() {
  m_total->setText(text("Total", "الإجمالي") + QStringLiteral(": ") + orderMoney(total()));
}

// The index is baked into the handlers below and is right only until a line is removed; redraw()
// then replaces every block with one holding its new index.
QWidget* AdminOrderItemsDialog::buildLine(std::size_t index, QWidget* parent) {
  const AdminEditableOrderItem& item = m_items[index];
  auto* block = new QFrame(parent);
  block->setObjectName(QStringLiteral("adminOrderItemsLine"));
  setRole(block, KivoRole::outlinedBox, std::nullopt, KivoShape{.radius = 12});
  auto* column = new QVBoxLayout(block);
  column->setContentsMargins(12, 10, 12, 10);
  column->setSpacing(8);

  auto* head = new QHBoxLayout;
  auto* name = new QLabel(item.line.name, block);
  name->setObjectName(QStringLiteral("adminOrderItemsLineName"));
  // Keeps a name with markup characters as written; a QLabel would otherwise detect rich text by
  // itself.
  name->setTextFormat(Qt::PlainText);
  name->setWordWrap(true);
  name->setAlignment(readingStart(parent));
  setRole(name, KivoRole::strongText, std::nullopt, KivoShape{.weight = 800});
  head->addWidget(name, 1);
  QToolButton* remove = itemsEditorIconButton("delete", text("Remove", "حذف"), KivoColor::error(), block, "adminOrderItemsRemove");
  // The last line cannot be removed, so an edit never ends with an empty order.
  remove->setEnabled(m_items.size() > 1);
  head->addWidget(remove, 0, Qt::AlignTop);
  column->addLayout(head);

  auto* row = new QHBoxLayout;
  row->setSpacing(6);
  QToolButton* minus = itemsEditorIconButton("remove", text("Decrease", "تقليل"), KivoColor::primaryText(), block, "adminOrderItemsDecrease");
  minus->setEnabled(item.quantity > 1);
  auto* quantity = new QLabel(QString::number(item.quantity), block);
  quantity->setObjectName(QStringLiteral("adminOrderItemsQuantity"));
  quantity->setAlignment(Qt::AlignCenter);
  quantity->setMinimumWidth(32);
  setRole(quantity, KivoRole::strongText, std::nullopt, KivoShape{.weight = 800});
  QToolButton* plus = itemsEditorIconButton("add", text("Increase", "زيادة"), KivoColor::primaryText(), block, "adminOrderItemsIncrease");
  auto* lineTotal = new QLabel(orderMoney(item.total()), block);
  lineTotal->setObjectName(QStringLiteral("adminOrderItemsLineTotal"));
  setRole(lineTotal, KivoRole::primaryText, std::nullopt, KivoShape{.weight = 800});
  row->addWidget(minus);
  row->addWidget(quantity);
  row->addWidget(plus);
  row->addStretch(1);
  row->addWidget(lineTotal);
  column->addLayout(row);

  column->addWidget(itemsEditorCaption(text("Notes", "ملاحظات"), block));
  QPlainTextEdit* notes = itemsEditorField(item.notes, 2, block, "adminOrderItemsNotes");
  column->addWidget(notes);

  QPointer<AdminOrderItemsDialog> self(this);
  // Quantities change in place, so the pressed button keeps the focus.
  const auto change = [self, index, minus, quantity, lineTotal](std::int64_t by) {
    if (!self || index >= self->m_items.size()) return;
    AdminEditableOrderItem& line = self->m_items[index];
    // At quantity 1 a step of -1 would give 0 and is ignored, even if the button were still
    // enabled.
    if (line.quantity + by < 1) return;
    line.quantity += by;
    quantity->setText(QString::number(line.quantity));
    lineTotal->setText(orderMoney(line.total()));
    minus->setEnabled(line.quantity > 1);
    self->showTotal();
  };
  connect(minus, &QToolButton::clicked, this, [change] { change(-1); });
  connect(plus, &QToolButton::clicked, this, [change] { change(1); });
  connect(notes, &QPlainTextEdit::textChanged, this, [self, index, notes] {
    // Stored on every change and untrimmed, so a redraw after a removal shows the note exactly as
    // typed; trimming waits for orderItemsEditBody.
    if (self && index < self->m_items.size()) self->m_items[index].notes = notes->toPlainText();
  });
  connect(remove, &QToolButton::clicked, this, [self, index] {
    // After the press has finished with its button.
    QTimer::singleShot(0, self, [self, index] {
      // Checked again because the list may have changed since the press. With two lines and a
      // press on both, the first removal leaves one and the second stops here.
      if (!self || self->m_items.size() <= 1 || index >= self->m_items.size()) return;
      // With lines A, B and C, index 1 removes B and moves C from 2 to 1, so the old blocks must
      // not outlive this step.
      self->m_items.erase(self->m_items.begin() + std::ptrdiff_t(index));
      self->redraw();
    });
  });
  return block;
}

QCoro::Task<std::optional<AdminOrderItemsEdit>> promptOrderItemsEdit(QWidget* context, AdminOrderDetailsOrder order,
                                                                    AdminScreenDeps deps) {
  QPointer<AdminOrderItemsDialog> dialog = new AdminOrderItemsDialog(order, std::move(deps), context);
  auto edit = std::make_shared<std::optional<AdminOrderItemsEdit>>();
  // The choice is copied out while the dialog is being accepted, so nothing has to be read from it
  // after the wait. The shared pointer keeps the result alive for both the handler and the
  // coroutine.
  QObject::connect(dialog, &QDialog::accepted, dialog, [edit, dialog = dialog.data()] {
    AdminOrderItemsEdit chosen;
    chosen.items = dialog->items();
    chosen.reason = dialog->reason();
    *edit = std::move(chosen);
  });
  const int result = co_await KivoDialog::present(dialog);
  if (result != QDialog::Accepted) co_return std::nullopt;
  co_return *edit;
}

}  // namespace kivo::admin
