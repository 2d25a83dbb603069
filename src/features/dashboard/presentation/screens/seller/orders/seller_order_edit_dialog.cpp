/*
 * Lets a seller change an order's lines on a copy and hands the edit back only when it is saved.
 * editSellerOrderItems opens the dialog, whose constructor turns the order's items into editable
 * lines in m_items. Removing, adding or recounting a line changes m_items and then calls redraw,
 * which builds the rows anew, so the index held by a row matches its line. Note fields write to
 * their line without a redraw. submit checks the lines and the reason, stores the payload and
 * accepts, and the accepted signal passes that payload to the waiting coroutine.
 */
#include "features/dashboard/presentation/screens/seller/orders/seller_order_edit_dialog.h"

#include "core/theme/kivo_role.h"

#include "core/utils/bilingual_text.h"
#include "core/utils/json_read.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/kivo_snack_bar.h"
#include "core/widgets/widget_theme.h"
#include "features/dashboard/presentation/screens/seller/seller_order_rules.h"
#include "features/dashboard/presentation/screens/seller/orders/seller_product_options_dialog.h"
#include "features/dashboard/presentation/screens/seller/seller_shared.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/utils/detached_task.h"

namespace kivo::seller {

EditableSellerOrderItem EditableSellerOrderItem::fromOrderItem(const SellerOrderItem& item) {
  EditableSellerOrderItem line;
  // An id below 1 counts as no id, so the line is later sent with a null "item_id", just like a
  // line added in the dialog.
  if (item.id >= 1) line.itemId = item.id;
  line.productId = item.productId.value_or(QString()).trimmed();
  line.name = item.name;
  line.quantity = item.qty;
  line.unitPrice = item.price;
  line.selectedOptions = item.selectedOptions;
  line.notes = item.notes;
  return line;
}

// Leaves itemId empty and quantity at its default of 1, which marks the line as new and starts it
// at one piece.
EditableSellerOrderItem EditableSellerOrderItem::fromProduct(const SellerProductItem& product) {
  EditableSellerOrderItem line;
  line.productId = product.id;
  line.name = product.name;
  line.unitPrice = product.price;
  return line;
}

EditableSellerOrderItem EditableSellerOrderItem::fromConfiguredProduct(const SellerProductItem& product,
                                                                       std::vector<SelectedProductOptionGroup> groups,
                                                                       double unitPrice) {
  EditableSellerOrderItem line = fromProduct(product);
  // The configured price replaces the base price that fromProduct copied, so the totals in the
  // dialog count the chosen options.
  line.unitPrice = unitPrice;
  line.selectedOptions = std::move(groups);
  return line;
}

Json EditableSellerOrderItem::toJson() const {
  Json line = Json::object();
  line["item_id"] = itemId ? Json(*itemId) : Json(nullptr);
  // The product id is held as text here but sent as an integer; text that does not parse as one is
  // sent as 0.
  line["product_id"] = json::parseDecimalInteger(productId).value_or(0);
  line["quantity"] = quantity;
  // Blank notes and empty selections are left out of the object instead of being sent as empty
  // values, so a reader must accept both keys as absent.
  if (!notes.trimmed().isEmpty()) line["notes"] = notes.trimmed().toStdString();
  if (!selectedOptions.empty()) {
    Json groups = Json::array();
    for (const SelectedProductOptionGroup& group : selectedOptions) groups.push_back(group.toJson());
    line["selected_options"] = std::move(groups);
  }
  return line;
}

// Keeps the order of the lines; an empty list gives an empty array, not null.
Json editedOrderItemsJson(const std::vector<EditableSellerOrderItem>& items) {
  Json lines = Json::array();
  for (const EditableSellerOrderItem& item : items) lines.push_back(item.toJson());
  return lines;
}

SellerOrderEditDialog::SellerOrderEditDialog(const SellerOrder& order, std::vector<SellerProductItem> products, bool arabic,
                                             QWidget* parent)
    : KivoDialog(parent), m_arabic(arabic), m_products(std::move(products)) {
  setObjectName(QStringLiteral("sellerOrderEditDialog"));
  // The lines are copied out of the order, so cancelling the dialog leaves the caller's order as
  // it was.
  for (const SellerOrderItem& item : order.items) m_items.push_back(EditableSellerOrderItem::fromOrderItem(item));
  // Must agree with the combo box, which starts on index 0 below. Setting that index from code
  // does not emit activated, so the id would stay empty if it were not set here.
  if (!m_products.empty()) m_selectedProductId = m_products.front().id;
  const QString title = bilingualText(arabic, "Edit order", "تعديل الطلب");
  setWindowTitle(title);
  setLayoutDirection(arabic ? Qt::RightToLeft : Qt::LeftToRight);
  setCardWidth(560, 760);
  setCardHeight(560, 720);

  auto* column = new QVBoxLayout(this);
  addKivoDialogHeading(column, title, this);

  auto* scroll = new QScrollArea(this);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  auto* inner = new QWidget(scroll);
  auto* innerColumn = new QVBoxLayout(inner);
  innerColumn->setContentsMargins(0, 0, 0, 0);
  auto* lines = new QWidget(inner);
  m_lines = new QVBoxLayout(lines);
  m_lines->setContentsMargins(0, 0, 0, 0);
  innerColumn->addWidget(lines);

  auto* addRow = new QHBoxLayout;
  m_productChoice = new QComboBox(inner);
  m_productChoice->setObjectName(QStringLiteral("sellerEditProductChoice"));
  m_productChoice->setPlaceholderText(bilingualText(arabic, "Add product", "إضافة منتج"));
  // Sizes the box by a minimum of 18 characters rather than by its longest entry, so a long
  // product name cannot stretch the dialog.
  m_productChoice->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  m_productChoice->setMinimumContentsLength(18);
  for (const SellerProductItem& product : m_products) m_productChoice->addItem(product.name, product.id);
  // Index -1 selects nothing, which lets the placeholder show when there are no products.
  m_productChoice->setCurrentIndex(m_products.empty() ? -1 : 0);
  connect(m_productChoice, &QComboBox::activated, this, [this](int index) {
    m_selectedProductId = m_productChoice->itemData(index).toString();
    m_add->setEnabled(!m_selectedProductId.trimmed().isEmpty());
  });
  addRow->addWidget(m_productChoice, 1);
  m_add = new QPushButton(iconFor(QStringLiteral("add"), 18, KivoColor::onPrimaryFill()), bilingualText(arabic, "Add", "إضافة"), inner);
  m_add->setObjectName(QStringLiteral("sellerEditAdd"));
  // Push buttons in a dialog are auto-default unless told otherwise, and Enter could then press
  // one of them by accident.
  m_add->setAutoDefault(false);
  setRole(m_add, KivoRole::filledButton, std::nullopt, KivoShape{.radius = 10, .padding = QMargins(14, 6, 14, 6), .weight = 700});
  m_add->setEnabled(!m_selectedProductId.trimmed().isEmpty());
  connect(m_add, &QPushButton::clicked, this, [this] {
    QPointer<SellerOrderEditDialog> self(this);
    // Waits one turn of the event loop so the click handler has returned before the coroutine
    // changes rows or opens another dialog. The timer is bound to this dialog and does not fire
    // once it is destroyed.
    QTimer::singleShot(0, this, [self] {
      if (self) runDetached(self->addSelectedProduct());
    });
  });
  addRow->addWidget(m_add);
  innerColumn->addLayout(addRow);

  innerColumn->addWidget(new QLabel(bilingualText(arabic, "Update reason", "سبب التعديل"), inner));
  m_reason = new QPlainTextEdit(inner);
  m_reason->setObjectName(QStringLiteral("sellerEditReason"));
  m_reason->setPlaceholderText(bilingualText(arabic, "Enter the reason for updating this order", "اكتب سبب تعديل الطلب"));
  const int lineHeight = m_reason->fontMetrics().lineSpacing();
  // Keeps the field between three and five text lines, with 16 pixels for its frame and margins: a
  // line spacing of 20 gives 76 to 116 pixels.
  m_reason->setMinimumHeight(lineHeight * 3 + 16);
  m_reason->setMaximumHeight(lineHeight * 5 + 16);
  innerColumn->addWidget(m_reason);

  auto* totalRow = new QHBoxLayout;
  totalRow->addWidget(new QLabel(bilingualText(arabic, "New total", "الإجمالي الجديد"), inner), 1);
  m_total = new QLabel(inner);
  m_total->setObjectName(QStringLiteral("sellerEditTotal"));
  setRole(m_total, KivoRole::primaryText);
  QFont totalFont = m_total->font();
  totalFont.setBold(true);
  m_total->setFont(totalFont);
  totalRow->addWidget(m_total);
  innerColumn->addLayout(totalRow);
  innerColumn->addStretch(1);
  scroll->setWidget(inner);
  column->addWidget(scroll, 1);

  auto* buttons = new QHBoxLayout;
  auto* cancel = new QPushButton(bilingualText(arabic, "Cancel", "إلغاء"), this);
  cancel->setObjectName(QStringLiteral("sellerEditCancel"));
  cancel->setAutoDefault(false);
  auto* save = new QPushButton(bilingualText(arabic, "Save changes", "حفظ التعديل"), this);
  save->setObjectName(QStringLiteral("sellerEditSave"));
  save->setAutoDefault(false);
  buttons->addWidget(cancel, 1);
  buttons->addWidget(save, 1);
  column->addLayout(buttons);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(save, &QPushButton::clicked, this, &SellerOrderEditDialog::submit);
  // The first draw has to wait until here, because redraw uses both m_lines and m_total.
  redraw();
}

// Sums unit price times quantity without rounding: two pieces at 30 and one at 15.5 give 75.5. The
// result is for display, as the lines are sent without prices.
double SellerOrderEditDialog::subtotal() const {
  double sum = 0.0;
  for (const EditableSellerOrderItem& item : m_items) sum += item.unitPrice * static_cast<double>(item.quantity);
  return sum;
}

// Looks the chosen id up in m_products and does nothing when no product has it. A product without
// options is added at once; one with options is added only after its options dialog returns a
// selection.
QCoro::Task<void> SellerOrderEditDialog::addSelectedProduct() {
  const auto found = std::find_if(m_products.begin(), m_products.end(),
                                  [this](const SellerProductItem& product) { return product.id == m_selectedProductId; });
  if (found == m_products.end()) co_return;
  // Copied into the coroutine so that the product outlives the wait below even if the dialog and
  // its m_products are destroyed meanwhile.
  const SellerProductItem product = *found;
  if (product.optionGroups.empty()) {
    // Lines are not merged: adding the same product twice gives two lines, each with its own
    // quantity and note.
    m_items.push_back(EditableSellerOrderItem::fromProduct(product));
    redraw();
    co_return;
  }
  QPointer<SellerOrderEditDialog> guard(this);
  const std::optional<ConfiguredSellerSelection> configured = co_await chooseSellerProductOptions(this, product);
  // The guard is tested first, since the dialog may have been destroyed during the wait and its
  // members must not be touched then. An empty selection means nothing was chosen, so no line is
  // added.
  if (!guard || !configured) co_return;
  m_items.push_back(EditableSellerOrderItem::fromConfiguredProduct(product, configured->selectedOptions, configured->unitPrice));
  redraw();
}

void SellerOrderEditDialog::submit() {
  // The empty order is reported before the reason is looked at, so the seller sees one message at
  // a time and the dialog stays open.
  if (m_items.empty()) {
    showPlainSnackBar(this, bilingualText(m_arabic, "Order must include at least one item.", "لا يمكن حفظ طلب بدون منتجات."),
                      std::chrono::seconds(3));
    return;
  }
  const QString reason = m_reason->toPlainText().trimmed();
  // The length is taken after trimming, so "  ok  " counts as 2 and is refused, while "out" passes
  // with 3.
  if (reason.size() < 3) {
    showPlainSnackBar(this,
                      bilingualText(m_arabic, "Enter an update reason with at least 3 characters.", "اكتب سبب التعديل بحد أدنى 3 أحرف."),
                      std::chrono::seconds(3));
    return;
  }
  // Must be stored before accept, because the handler of the accepted signal reads it straight
  // away.
  m_result = SellerOrderEditPayload{reason, m_items};
  accept();
}

// Throws the rows away and builds them again from m_items, then updates the total. Call it after
// each change to the number, order or quantity of the lines, or the indexes held by the rows no
// longer fit.
void SellerOrderEditDialog::redraw() {
  while (QLayoutItem* item = m_lines->takeAt(0)) {
    if (QWidget* widget = item->widget()) {
      // deleteLater removes the widget only when control returns to the event loop, so it is
      // hidden now to keep the old row from showing beside the new ones.
      widget->hide();
      widget->deleteLater();
    }
    // takeAt hands over the layout item, which is separate from the widget it held and has to be
    // deleted here.
    delete item;
  }
  for (int i = 0; i < static_cast<int>(m_items.size()); ++i) m_lines->addWidget(buildLine(i, m_lines->parentWidget()));
  m_total->setText(formatSellerEgp(subtotal(), m_arabic));
}

QWidget* SellerOrderEditDialog::buildLine(int index, QWidget* parent) {
  // This reference is used only while the row is built. The handlers below capture the index
  // instead, because adding or erasing a line can move the vector's elements.
  EditableSellerOrderItem& item = m_items[static_cast<std::size_t>(index)];
  auto* card = new QFrame(parent);
  card->setObjectName(QStringLiteral("sellerEditLine"));
  setRole(card, KivoRole::outlinedBox, KivoColor::divider(), KivoShape{.radius = 12});
  auto* column = new QVBoxLayout(card);
  column->setContentsMargins(10, 8, 10, 8);
  auto* head = new QHBoxLayout;
  auto* name = new QLabel(item.name, card);
  name->setObjectName(QStringLiteral("sellerEditLineName"));
  QFont bold = name->font();
  bold.setBold(true);
  name->setFont(bold);
  name->setWordWrap(true);
  head->addWidget(name, 1);
  auto* remove = new QToolButton(card);
  remove->setObjectName(QStringLiteral("sellerEditLineRemove"));
  remove->setIcon(iconFor(QStringLiteral("delete"), 20, KivoColor::error()));
  remove->setToolTip(bilingualText(m_arabic, "Remove", "حذف"));
  connect(remove, &QToolButton::clicked, this, [this, index] {
    // Runs after the click has been handled, since redraw discards the very button that sent it.
    // The range check covers a list that has become shorter in the meantime.
    QTimer::singleShot(0, this, [this, index] {
      if (index < static_cast<int>(m_items.size())) m_items.erase(m_items.begin() + index);
      redraw();
    });
  });
  head->addWidget(remove);
  column->addLayout(head);

  auto* quantityRow = new QHBoxLayout;
  auto* minus = new QToolButton(card);
  minus->setObjectName(QStringLiteral("sellerEditLineMinus"));
  minus->setText(QStringLiteral("−"));
  // Minus works from 2 upwards, so a quantity stops at 1; taking a line out altogether is left to
  // the remove button.
  minus->setEnabled(item.quantity >= 2);
  auto* quantity = new QLabel(QString::number(item.quantity), card);
  quantity->setObjectName(QStringLiteral("sellerEditLineQuantity"));
  quantity->setAlignment(Qt::AlignCenter);
  quantity->setMinimumWidth(28);
  auto* plus = new QToolButton(card);
  plus->setObjectName(QStringLiteral("sellerEditLinePlus"));
  plus->setText(QStringLiteral("+"));
  // Shared by both buttons and deferred for the same reason as the removal. Index and limit are
  // checked again when the timer fires, as several clicks may be queued: at quantity 1 a step of
  // -1 would give 0 and is dropped.
  const auto change = [this, index](std::int64_t by) {
    QTimer::singleShot(0, this, [this, index, by] {
      if (index >= static_cast<int>(m_items.size())) return;
      EditableSellerOrderItem& line = m_items[static_cast<std::size_t>(index)];
      if (line.quantity + by < 1) return;
      line.quantity += by;
      redraw();
    });
  };
  connect(minus, &QToolButton::clicked, this, [change] { change(-1); });
  connect(plus, &QToolButton::clicked, this, [change] { change(1); });
  quantityRow->addWidget(minus);
  quantityRow->addWidget(quantity);
  quantityRow->addWidget(plus);
  quantityRow->addStretch(1);
  auto* lineTotal = new QLabel(formatSellerEgp(item.unitPrice * static_cast<double>(item.quantity), m_arabic), card);
  lineTotal->setObjectName(QStringLiteral("sellerEditLineTotal"));
  quantityRow->addWidget(lineTotal);
  column->addLayout(quantityRow);

  auto* note = new QPlainTextEdit(item.notes, card);
  note->setObjectName(QStringLiteral("sellerEditLineNote"));
  note->setPlaceholderText(bilingualText(m_arabic, "Item note", "ملاحظة المنتج"));
  const int lineHeight = note->fontMetrics().lineSpacing();
  note->setFixedHeight(lineHeight * 2 + 14);
  // Writes each keystroke to the line but does not redraw, which would replace the field being
  // typed in and lose its cursor. As the text is kept in m_items, it survives redraws caused by
  // other controls.
  connect(note, &QPlainTextEdit::textChanged, this, [this, index, note] {
    if (index < static_cast<int>(m_items.size())) m_items[static_cast<std::size_t>(index)].notes = note->toPlainText();
  });
  column->addWidget(note);
  // The options are shown as text only; they cannot be changed on an existing line here.
  if (!item.selectedOptions.empty()) {
    auto* options = new QLabel(sellerItemSelectionSummaryForGroups(item.selectedOptions), card);
    options->setObjectName(QStringLiteral("sellerEditLineOptions"));
    options->setWordWrap(true);
    setRole(options, KivoRole::tintedText, KivoColor::onSurface().at(0.7));
    column->addWidget(options);
  }
  return card;
}

QCoro::Task<std::optional<SellerOrderEditPayload>> editSellerOrderItems(QWidget* context, SellerOrder order,
                                                                       std::vector<SellerProductItem> products) {
  QPointer<SellerOrderEditDialog> dialog = new SellerOrderEditDialog(order, std::move(products), sellerArabic(context), context);
  // Held by a shared pointer so that the result stays readable after the dialog is gone. It stays
  // empty unless the dialog is accepted, which is how a cancel comes back as none.
  auto result = std::make_shared<std::optional<SellerOrderEditPayload>>();
  QObject::connect(dialog, &QDialog::accepted, dialog, [result, dialog = dialog.data()] { *result = dialog->result(); });
  co_await openKivoDialog(dialog);
  co_return *result;
}

}  // namespace kivo::seller
