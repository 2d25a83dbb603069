/*
 * Builds the cashier's input bar, two wrapping rows of labelled entries and choosers above a strip
 * of action chips, and keeps it in step with the cart. What the user types or picks goes to the
 * cart's setters; the cart's changed signal comes back through refresh(), which copies the cart
 * into the entries and rewrites the texts. Scanned codes and search text bypass the cart and go to
 * the callbacks in PosCashierBarActions. The last status given to refresh() is kept, so a cart or
 * locale change can redraw without a new one. Field widths are worked out separately, on resize.
 */
#include "features/dashboard/presentation/screens/seller/pos/seller_pos_cashier_bar.h"

#include "core/theme/kivo_role.h"

#include "core/theme/kivo_brand_colors.h"
#include "core/widgets/glass_card.h"
#include "core/widgets/kivo_flow_layout.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/widget_theme.h"
#include "features/dashboard/presentation/screens/seller/pos/pos_cart.h"
#include "features/dashboard/presentation/screens/seller/pos/pos_chips.h"
#include "features/dashboard/presentation/screens/seller/pos/pos_texts.h"
#include "features/dashboard/presentation/screens/seller/pos/seller_pos_cashier_layout.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace kivo {

namespace {

// Used both as the card's side margins and in applyWidths() to find the room inside it, so the two
// cannot drift apart.
constexpr int kPosBarPadding = 12;
constexpr int kPosChipStripHeight = 34;
constexpr int kPosChipShadowRoom = 8;  // below the chips, where their shadows fall

QLineEdit* posBarEntry(const QString& objectName, QWidget* parent) {
  auto* entry = new QLineEdit(parent);
  entry->setObjectName(objectName);
  entry->setClearButtonEnabled(false);
  return entry;
}

// An unknown value leaves the present choice alone, since findData() gives -1 for it. Setting the
// index from code does not emit activated, the signal that writes to the cart, so mirroring the
// cart causes no echo.
void setPosComboValue(QComboBox* box, const QString& value) {
  const int index = box->findData(value);
  if (index >= 0 && index != box->currentIndex()) box->setCurrentIndex(index);
}

}  // namespace

// ---- Elided label ---------------------------------------------------------------------------

PosElidedLabel::PosElidedLabel(QWidget* parent) : QLabel(parent) {
  setWordWrap(false);
  // Ignored keeps the text's length from asking the layout for width; the label takes what it is
  // given and shortens the text to fit.
  setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

void PosElidedLabel::setFullText(const QString& text) {
  // The whole text is kept apart from the displayed one, because QLabel's own text may be the
  // shortened form. The tooltip shows what was cut off.
  m_full = text;
  setToolTip(text);
  elide();
}

// A zero minimum width lets a layout squeeze the label narrower than its text, while the height
// still fits a line.
QSize PosElidedLabel::minimumSizeHint() const { return {0, QLabel::minimumSizeHint().height()}; }

void PosElidedLabel::resizeEvent(QResizeEvent* event) {
  QLabel::resizeEvent(event);
  // Shortening starts again from the full text at each resize, so words that were cut come back
  // when the label widens.
  elide();
}

void PosElidedLabel::elide() {
  // Margins count against the available width. With margins wider than the label the difference
  // would be negative, hence the floor of zero.
  setText(fontMetrics().elidedText(m_full, Qt::ElideRight, std::max(0, contentsRect().width())));
}

// ---- Field ----------------------------------------------------------------------------------

PosBarField::PosBarField(const QString& icon, QWidget* control, QWidget* parent)
    : QWidget(parent), m_icon(icon), m_label(new QLabel(this)), m_control(control) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(3);
  QFont font = m_label->font();
  font.setPixelSize(11);
  font.setBold(true);
  m_label->setFont(font);
  // The field takes the control over from the parent it was created with, so Qt deletes it
  // together with the field.
  control->setParent(this);
  if (auto* entry = qobject_cast<QLineEdit*>(control)) {
    // Only a line entry has room for a leading icon; a combo box gets none, which is why the
    // choosers pass an empty icon name. The action starts with a blank icon that restyle() fills
    // in.
    m_iconAction = entry->addAction(QIcon(), QLineEdit::LeadingPosition);
    m_label->setBuddy(entry);
  } else if (auto* box = qobject_cast<QComboBox*>(control)) {
    m_label->setBuddy(box);
  }
  column->addWidget(m_label);
  column->addWidget(control);
  restyle();
}

void PosBarField::restyle() {
  setRole(m_label, KivoRole::mutedText);
  // The colour is given when the icon is made, so a change of theme shows only after restyle()
  // makes a new one.
  if (m_iconAction) m_iconAction->setIcon(iconFor(m_icon, 18, KivoColor::mutedText()));
}

void PosBarField::setLabel(const QString& label) {
  m_label->setText(label);
  // The visible label also names the control for screen readers, so both change language together.
  m_control->setAccessibleName(label);
}

// ---- Bar ------------------------------------------------------------------------------------

SellerPosCashierBar::SellerPosCashierBar(SellerPosCart& cart, PosCashierBarActions actions, QWidget* parent)
    : QWidget(parent), m_cart(cart), m_actions(std::move(actions)) {
  // The cart is held by reference and must outlive the bar. The widgets are all created before the
  // first refresh(), which uses the entries, the choosers and the chips without null checks.
  setObjectName(QStringLiteral("posCashierBar"));
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  m_card = new GlassCard(GlassCard::Options{QMargins(kPosBarPadding, 10, kPosBarPadding, 10), 20}, this);
  outer->addWidget(m_card);
  QWidget* content = m_card->content();
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(8);

  // Row 1: scanner, search, phone, the two choosers.
  m_sku = posBarEntry(QStringLiteral("posSkuEntry"), content);
  m_sku->setInputMethodHints(Qt::ImhNoPredictiveText);
  m_search = posBarEntry(QStringLiteral("posSearchEntry"), content);
  m_searchClear = m_search->addAction(iconFor(QStringLiteral("close"), 18, KivoColor::mutedText()),
                                      QLineEdit::TrailingPosition);
  m_searchClear->setObjectName(QStringLiteral("posSearchClear"));
  // Hidden until there is something to clear; the textChanged handler below switches it.
  m_searchClear->setVisible(false);
  m_phone = posBarEntry(QStringLiteral("posCustomerPhoneEntry"), content);
  m_phone->setInputMethodHints(Qt::ImhDialableCharactersOnly);
  m_orderType = new QComboBox(content);
  m_orderType->setObjectName(QStringLiteral("posOrderTypeChooser"));
  // The item texts stay empty until applyTexts() fills them by index, so the order of these items
  // must match the indexes used there. The data string is what the cart receives. The same holds
  // for the payment chooser.
  m_orderType->addItem(QString(), QStringLiteral("pickup"));
  m_orderType->addItem(QString(), QStringLiteral("phone"));
  m_payment = new QComboBox(content);
  m_payment->setObjectName(QStringLiteral("posPaymentChooser"));
  m_payment->addItem(QString(), QStringLiteral("cash"));
  m_payment->addItem(QString(), QStringLiteral("card"));

  auto* row1 = new QWidget(content);
  auto* flow1 = new KivoFlowLayout(row1, 8);
  flow1->setCentered(true);
  m_skuField = new PosBarField(QStringLiteral("qr_code_scanner"), m_sku, row1);
  m_searchField = new PosBarField(QStringLiteral("search"), m_search, row1);
  m_phoneField = new PosBarField(QStringLiteral("phone"), m_phone, row1);
  m_orderTypeField = new PosBarField(QString(), m_orderType, row1);
  m_paymentField = new PosBarField(QString(), m_payment, row1);
  // A braced list needs one element type, hence the casts. The order here is the order in which
  // the flow places the fields.
  for (QWidget* field : {static_cast<QWidget*>(m_skuField), static_cast<QWidget*>(m_searchField),
                         static_cast<QWidget*>(m_phoneField), static_cast<QWidget*>(m_orderTypeField),
                         static_cast<QWidget*>(m_paymentField)})
    flow1->addWidget(field);
  column->addWidget(row1);

  // Row 2: name, address of a phone order, fee, customer status.
  m_name = posBarEntry(QStringLiteral("posCustomerNameEntry"), content);
  m_address = posBarEntry(QStringLiteral("posDeliveryAddressEntry"), content);
  m_fee = posBarEntry(QStringLiteral("posDeliveryFeeEntry"), content);
  m_fee->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
  auto* row2 = new QWidget(content);
  auto* flow2 = new KivoFlowLayout(row2, 8);
  flow2->setCentered(true);
  m_nameField = new PosBarField(QStringLiteral("person"), m_name, row2);
  m_addressField = new PosBarField(QStringLiteral("location_on"), m_address, row2);
  m_feeField = new PosBarField(QStringLiteral("local_shipping"), m_fee, row2);
  m_customerStatus = new PosElidedLabel(row2);
  m_customerStatus->setObjectName(QStringLiteral("posCustomerStatus"));
  // The flow lays it out by its width, which applyWidths() fixes.
  m_customerStatus->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  // Level with the entries beside it, under their labels.
  m_customerStatus->setContentsMargins(0, 17, 0, 0);
  m_customerStatus->setAlignment(Qt::AlignVCenter | Qt::AlignLeading);
  // The status has no label above it, so it borrows the height of a whole field to line up with
  // its neighbours in the row.
  m_customerStatus->setMinimumHeight(m_nameField->sizeHint().height());
  setRole(m_customerStatus, KivoRole::mutedText);
  for (QWidget* field : {static_cast<QWidget*>(m_nameField), static_cast<QWidget*>(m_addressField),
                         static_cast<QWidget*>(m_feeField), static_cast<QWidget*>(m_customerStatus)})
    flow2->addWidget(field);
  column->addWidget(row2);

  // Row 3: the chips and the last sync, sideways.
  m_chipStrip = new QScrollArea(content);
  m_chipStrip->setObjectName(QStringLiteral("posChipStrip"));
  m_chipStrip->setFrameShape(QFrame::NoFrame);
  m_chipStrip->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  m_chipStrip->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The strip widens with the viewport when there is room, and scrolls once the chips need more
  // than that.
  m_chipStrip->setWidgetResizable(true);
  m_chipStrip->viewport()->setAutoFillBackground(false);
  auto* strip = new QWidget;
  strip->setAutoFillBackground(false);
  auto* chipRow = new QHBoxLayout(strip);
  chipRow->setContentsMargins(0, 0, 0, kPosChipShadowRoom);
  chipRow->setSpacing(6);
  // Each chip starts without a label; applyTexts() finds it again by object name. A name changed
  // here must be changed there too, because chip() returns null for an unknown name and the result
  // is used unchecked. The order of the calls is also the chips' order in focusChain().
  const auto addChip = [&](const char* name, const char* color, const char* icon, std::function<void()> action) {
    auto* chip = new PosActionChip(QColor(QLatin1String(color)), QLatin1String(icon), QString(), std::move(action), strip);
    chip->setObjectName(QLatin1String(name));
    chipRow->addWidget(chip);
    m_chips << chip;
    return chip;
  };
  // The callback is copied into the chip at this point, so replacing a member of m_actions later
  // would not reach it.
  addChip("posChipSync", "#004643", "sync", m_actions.syncProducts);
  addChip("posChipScanner", "#D4A13A", "qr_code_scanner", [this] { focusSku(); });
  addChip("posChipDiscount", "#B7791F", "sell", m_actions.showDiscountDialog);
  addChip("posChipPrinter", "#6B7280", "print", m_actions.openPrinterSettings);
  addChip("posChipSections", "#8E5A2B", "receipt_long", m_actions.openSectionPrinters);
  addChip("posChipPrep", "#2E7D32", "restaurant", m_actions.openPrepSummary);
  addChip("posChipNetwork", "#1565C0", "lan", m_actions.showHubConfig);
  addChip("posChipActiveOrders", "#6B7280", "list_alt", m_actions.openActiveOrders);
  chipRow->addSpacing(4);  // 10 before the last-sync text
  m_lastSync = new QLabel(strip);
  m_lastSync->setObjectName(QStringLiteral("posLastSync"));
  setRole(m_lastSync, KivoRole::mutedText);
  chipRow->addWidget(m_lastSync);
  chipRow->addStretch(1);
  m_chipStrip->setWidget(strip);
  // QScrollArea::setWidget() turns the background fill on, so it has to be switched off again
  // after that call.
  strip->setAutoFillBackground(false);  // the card shows through
  // Wheel events over the chips arrive at the viewport, and the scroll bar's own show and hide
  // events tell when the strip needs another height. eventFilter() handles both.
  m_chipStrip->viewport()->installEventFilter(this);
  m_chipStrip->horizontalScrollBar()->installEventFilter(this);
  fitChipStrip();
  column->addWidget(m_chipStrip);

  // The entry is emptied before the callback runs, so the next scan starts from nothing whatever
  // the callback does. The text is passed on as typed, untrimmed and possibly empty.
  connect(m_sku, &QLineEdit::returnPressed, this, [this] {
    const QString text = m_sku->text();
    m_sku->clear();
    if (m_actions.skuSubmitted) m_actions.skuSubmitted(text);
  });
  // textChanged, unlike textEdited, also fires for changes made by code, so pressing the clear
  // action reports the empty search as well.
  connect(m_search, &QLineEdit::textChanged, this, [this](const QString& text) {
    m_searchClear->setVisible(!text.isEmpty());
    if (m_actions.searchChanged) m_actions.searchChanged(text);
  });
  connect(m_searchClear, &QAction::triggered, m_search, &QLineEdit::clear);
  // textEdited fires only for the user's own edits. The setText() calls in syncEntriesFromCart()
  // therefore do not write back to the cart, which would otherwise loop through its changed
  // signal. The choosers use activated for the same reason.
  connect(m_phone, &QLineEdit::textEdited, this, [this](const QString& text) { m_cart.setCustomerPhone(text); });
  connect(m_name, &QLineEdit::textEdited, this, [this](const QString& text) { m_cart.setCustomerName(text); });
  connect(m_address, &QLineEdit::textEdited, this, [this](const QString& text) { m_cart.setDeliveryAddress(text); });
  connect(m_fee, &QLineEdit::textEdited, this, [this](const QString& text) { m_cart.setDeliveryFeeText(text); });
  connect(m_orderType, &QComboBox::activated, this,
          [this](int index) { m_cart.setOrderType(m_orderType->itemData(index).toString()); });
  connect(m_payment, &QComboBox::activated, this,
          [this](int index) { m_cart.setPaymentMethod(m_payment->itemData(index).toString()); });
  // A cart change brings no new status, so the last known one is drawn again.
  connect(&m_cart, &SellerPosCart::changed, this, [this] { refresh(m_status); });

  restyle();
  refresh(m_status);
}

PosActionChip* SellerPosCashierBar::chip(const QString& objectName) const {
  for (PosActionChip* chip : m_chips)
    if (chip->objectName() == objectName) return chip;
  return nullptr;
}

QString SellerPosCashierBar::lastSyncText() const { return m_lastSync->text(); }
// The full text is returned, not the shortened one that may be on screen.
QString SellerPosCashierBar::customerStatusText() const { return m_customerStatus->fullText(); }

QList<QWidget*> SellerPosCashierBar::focusChain() const {
  // Follows the visual order, row by row. The address and fee entries are listed even while a
  // pickup order has them hidden or disabled; only the chips are filtered, by focus policy.
  QList<QWidget*> chain{m_sku, m_search, m_phone, m_orderType, m_payment, m_name, m_address, m_fee};
  for (PosActionChip* chip : m_chips)
    if (chip->focusPolicy() != Qt::NoFocus) chain << chip;
  return chain;
}

bool SellerPosCashierBar::eventFilter(QObject* watched, QEvent* event) {
  // An ordinary wheel scrolls the chip line sideways.
  if (watched == m_chipStrip->viewport() && event->type() == QEvent::Wheel) {
    auto* wheel = static_cast<QWheelEvent*>(event);
    // A sideways movement wins over a vertical one. One ordinary notch of 120 moves the line by 60
    // pixels, and the subtraction makes a turn away from the user scroll back towards the start.
    // The bar itself limits the value to its range.
    const int delta = wheel->angleDelta().x() != 0 ? wheel->angleDelta().x() : wheel->angleDelta().y();
    QScrollBar* bar = m_chipStrip->horizontalScrollBar();
    bar->setValue(bar->value() - delta / 2);
    // The event is consumed, so nothing behind the strip scrolls along with it.
    return true;
  }
  if (watched == m_chipStrip->horizontalScrollBar() && (event->type() == QEvent::Show || event->type() == QEvent::Hide))
    fitChipStrip();
  return QWidget::eventFilter(watched, event);
}

void SellerPosCashierBar::fitChipStrip() {
  // The chips and their shadows keep their whole line; the scroll bar, while the line scrolls,
  // comes below it rather than over the chips.
  const QScrollBar* bar = m_chipStrip->horizontalScrollBar();
  // isVisibleTo() asks whether the bar would show inside the strip, so the answer also holds while
  // the window is still hidden, as during construction.
  const int barHeight = bar->isVisibleTo(m_chipStrip) ? bar->sizeHint().height() : 0;
  // Without a scroll bar this is 34 + 8 = 42 pixels; a bar 14 pixels high makes it 56.
  m_chipStrip->setFixedHeight(kPosChipStripHeight + kPosChipShadowRoom + barHeight);
}

void SellerPosCashierBar::restyle() {
  for (PosBarField* field : {m_skuField, m_searchField, m_phoneField, m_orderTypeField, m_paymentField, m_nameField,
                             m_addressField, m_feeField})
    field->restyle();
  setRole(m_customerStatus, KivoRole::mutedText);
  setRole(m_lastSync, KivoRole::mutedText);
  m_searchClear->setIcon(iconFor(QStringLiteral("close"), 18, KivoColor::mutedText()));
}

void SellerPosCashierBar::focusSku() { m_sku->setFocus(Qt::OtherFocusReason); }

void SellerPosCashierBar::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  applyWidths();
}

void SellerPosCashierBar::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // The language is read from the widget's locale, so a locale change needs only new texts; the
  // entries keep their content and the cart is not touched.
  if (event->type() == QEvent::LocaleChange) applyTexts();
}

void SellerPosCashierBar::applyWidths() {
  // The room inside the card: a bar 1000 pixels wide leaves 1000 - 2 * 12 = 976.
  const int inner = width() - 2 * kPosBarPadding;
  // New field widths can alter the rows' height and so resize the bar again. With the width
  // unchanged that second call stops here.
  if (inner == m_appliedWidth) return;
  m_appliedWidth = inner;
  const PosBarWidths widths = posBarWidthsFor(inner);
  m_compact = widths.compact;
  m_skuField->setFixedWidth(widths.sku);
  m_searchField->setFixedWidth(widths.search);
  m_phoneField->setFixedWidth(widths.phone);
  m_orderTypeField->setFixedWidth(widths.orderType);
  m_paymentField->setFixedWidth(widths.payment);
  m_nameField->setFixedWidth(widths.customerName);
  m_addressField->setFixedWidth(widths.address);
  m_feeField->setFixedWidth(widths.deliveryFee);
  m_customerStatus->setFixedWidth(widths.customerStatus);
  // The two rows are reached through their first fields. Dropping the flow's cached layout and
  // announcing the new geometry lets the column give a row more height when its fields wrap onto
  // another line.
  for (QWidget* row : {m_skuField->parentWidget(), m_nameField->parentWidget()}) {
    row->layout()->invalidate();
    row->updateGeometry();
  }
}

void SellerPosCashierBar::refresh(const PosCashierBarStatus& status) {
  // Stored first because applyTexts() reads the member, not the parameter. Internal callers pass
  // m_status itself, which makes this a self-assignment.
  m_status = status;
  syncEntriesFromCart();
  applyTexts();
}

void SellerPosCashierBar::syncEntriesFromCart() {
  // The entries mirror the cart; a text is set only when it differs, so typing keeps its cursor.
  const auto mirror = [](QLineEdit* entry, const QString& text) {
    if (entry->text() != text) entry->setText(text);
  };
  mirror(m_phone, m_cart.customerPhone());
  mirror(m_name, m_cart.customerName());
  mirror(m_address, m_cart.deliveryAddress());
  mirror(m_fee, m_cart.deliveryFeeText());
  setPosComboValue(m_orderType, m_cart.orderType());
  setPosComboValue(m_payment, m_cart.paymentMethod());
  // A pickup order hides the address altogether, while the fee stays in view but cannot be edited.
  const bool phone = m_cart.isPhoneOrder();
  m_addressField->setVisible(phone);
  m_fee->setEnabled(phone);
}

void SellerPosCashierBar::applyTexts() {
  const bool arabic = posIsArabic(this);
  const PosStrings t(arabic);
  m_skuField->setLabel(bilingualText(arabic, "SKU Scanner", "ماسح SKU"));
  m_sku->setPlaceholderText(bilingualText(arabic, "Scan SKU and press Enter", "اعمل Scan للـ SKU ثم اضغط Enter"));
  m_searchField->setLabel(bilingualText(arabic, "Search", "بحث"));
  m_search->setPlaceholderText(bilingualText(arabic, "Name or description", "الاسم أو الوصف"));
  m_phoneField->setLabel(bilingualText(arabic, "Customer phone", "رقم العميل"));
  m_phone->setPlaceholderText(bilingualText(arabic, "Local search", "بحث محلي"));
  m_orderTypeField->setLabel(bilingualText(arabic, "Order type", "نوع الطلب"));
  m_orderType->setItemText(0, bilingualText(arabic, "Store pickup", "استلام من المحل"));
  m_orderType->setItemText(1, bilingualText(arabic, "Phone order", "طلب هاتفي"));
  m_paymentField->setLabel(bilingualText(arabic, "Payment", "الدفع"));
  m_payment->setItemText(0, bilingualText(arabic, "Cash", "كاش"));
  m_payment->setItemText(1, bilingualText(arabic, "Card", "كارت"));
  m_nameField->setLabel(bilingualText(arabic, "Customer name", "اسم العميل"));
  m_name->setPlaceholderText(bilingualText(arabic, "Optional name", "اسم اختياري"));
  m_addressField->setLabel(bilingualText(arabic, "Delivery address", "عنوان التوصيل"));
  m_address->setPlaceholderText(bilingualText(arabic, "Enter address or location details", "اكتب العنوان أو وصف المكان"));
  m_feeField->setLabel(bilingualText(arabic, "Delivery fee", "رسوم التوصيل"));

  // Without a match the line announces a new customer. With one it shows the saved address, or "No
  // address" when that is blank; trimming serves only this test, and the address is shown as
  // stored.
  const std::optional<LocalPosCustomerRecord>& matched = m_cart.matchedCustomer();
  if (!matched) {
    m_customerStatus->setFullText(bilingualText(arabic, "New customer will be saved locally.", "عميل جديد سيتم حفظه محليًا."));
  } else {
    const QString address = matched->address.trimmed();
    m_customerStatus->setFullText(bilingualText(arabic, "Saved customer", "عميل محفوظ") + QStringLiteral(": ") +
                                  (address.isEmpty() ? bilingualText(arabic, "No address", "بدون عنوان") : matched->address));
  }

  PosActionChip* sync = chip(QStringLiteral("posChipSync"));
  sync->setLabel(m_status.syncingProducts ? bilingualText(arabic, "Syncing...", "جار المزامنة...")
                                          : bilingualText(arabic, "Sync Products", "مزامنة المنتجات"));
  // Disabled while a sync runs, so the chip cannot start a second one.
  sync->setEnabled(!m_status.syncingProducts);
  chip(QStringLiteral("posChipScanner"))->setLabel(bilingualText(arabic, "Focus Scanner", "تركيز الماسح"));
  const double discount = m_cart.discountAmount();
  PosActionChip* discountChip = chip(QStringLiteral("posChipDiscount"));
  // The amount appears only above zero: 5 gives "Discount 5.00 EGP", no discount just "Discount".
  // With an empty cart the chip is disabled.
  discountChip->setLabel(bilingualText(arabic, "Discount", "خصم") +
                         (discount > 0 ? QStringLiteral(" ") + t.egp(discount) : QString()));
  discountChip->setEnabled(!m_cart.isEmpty());
  chip(QStringLiteral("posChipPrinter"))->setLabel(bilingualText(arabic, "Printer settings", "إعدادات الطابعة"));
  chip(QStringLiteral("posChipSections"))->setLabel(bilingualText(arabic, "Section printers", "طباعة الأقسام"));
  chip(QStringLiteral("posChipPrep"))->setLabel(bilingualText(arabic, "Prep summary", "مجمع التحضير"));
  chip(QStringLiteral("posChipNetwork"))->setLabel(bilingualText(arabic, "Cashier network", "شبكة الكاشير"));
  PosActionChip* orders = chip(QStringLiteral("posChipActiveOrders"));
  orders->setLabel(t.activeOrdersChip(m_status.activeOrders));
  // Red as soon as one order is active, otherwise the same grey the chip was created with.
  orders->setColor(m_status.activeOrders > 0 ? QColor(0xC6, 0x28, 0x28) : QColor(0x6B, 0x72, 0x80));

  // A missing time means no sync has been recorded and gets its own wording; a present one is
  // shown in local time.
  m_lastSync->setText(m_status.lastSyncedAt ? t.lastSync(formatPosWhen(*m_status.lastSyncedAt))
                                            : bilingualText(arabic, "Last sync: never", "آخر مزامنة: لا يوجد"));
}

}  // namespace kivo
