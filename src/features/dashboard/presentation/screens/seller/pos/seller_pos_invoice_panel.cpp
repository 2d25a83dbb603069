/*
 * Shows the current bill of a cart and passes the cashier's presses on. The constructor builds the
 * lasting widgets and ends in refresh, which writes texts, visibility and enabled states from the
 * cart; later the cart's changed signal, a locale change or a caller runs refresh again. Clear and
 * the step buttons change only the cart and rely on that signal for the redraw, while discount and
 * checkout go out through callbacks. Order pills and totals are rebuilt on each refresh, but cart
 * lines only when their signature differs, so an unrelated refresh leaves their buttons and
 * keyboard focus in place.
 */
#include "features/dashboard/presentation/screens/seller/pos/seller_pos_invoice_panel.h"

#include "core/theme/kivo_role.h"

#include "core/theme/kivo_brand_colors.h"
#include "core/widgets/glass_card.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/kivo_spinner.h"
#include "core/widgets/widget_theme.h"
#include "features/dashboard/presentation/screens/seller/pos/pos_cart.h"
#include "features/dashboard/presentation/screens/seller/pos/pos_chips.h"
#include "features/dashboard/presentation/screens/seller/pos/pos_texts.h"
#include "features/dashboard/presentation/screens/seller/pos/seller_pos_cashier_layout.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace kivo {

namespace {

// A rounded box on the brand surface, as the bill's sections and cart lines sit.
class PosBillBox : public QWidget {
public:
  explicit PosBillBox(QWidget* parent = nullptr) : QWidget(parent) {}

protected:
  // The theme is read at each paint, so nothing here has to be updated when it changes. The
  // half-pixel inset centres the 1 pixel outline on whole pixels and keeps it inside the widget: a
  // box 100 wide draws its path from 0.5 to 99.5.
  void paintEvent(QPaintEvent*) override {
    const KivoTheme theme = themeFor(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(withAlpha(theme.brand.border, 0.9), 1));
    painter.setBrush(withAlpha(theme.brand.surface, theme.scheme.dark ? 0.5 : 0.72));
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
  }
};

// The bill's list of cart lines: however short the bill, it holds its first line whole (the rest
// scroll), so no line shows cut under the boxes below it.
class PosCartLinesArea final : public QScrollArea {
public:
  explicit PosCartLinesArea(QWidget* parent) : QScrollArea(parent) {}
  // Raises the usual scroll area minimum to the height of the first cart line. With an empty cart
  // the first layout item is the closing stretch, which has no widget, so the base hint stands.
  QSize minimumSizeHint() const override {
    QSize least = QScrollArea::minimumSizeHint();
    QLayout* lines = widget() ? widget()->layout() : nullptr;
    QWidget* first = lines && lines->count() > 0 ? lines->itemAt(0)->widget() : nullptr;
    // isHidden is true only for a widget that is itself hidden, so a line still counts while the
    // panel around it has not been shown yet.
    if (first && !first->isHidden()) {
      const int width = viewport()->width();
      // Wrapped labels make the height depend on the width. Before the first layout the viewport
      // may have no width, and then the plain size hint serves until resizeEvent asks again.
      const int height = first->hasHeightForWidth() && width > 0 ? first->heightForWidth(width) : first->sizeHint().height();
      least.setHeight(std::max(least.height(), height + 2 * frameWidth()));
    }
    return least;
  }

protected:
  // updateGeometry makes the parent layout ask for minimumSizeHint again and perhaps resize this
  // area. Reacting to the width alone keeps a mere height change from starting another round.
  void resizeEvent(QResizeEvent* event) override {
    QScrollArea::resizeEvent(event);
    // A line's wrapped texts take another height at another width.
    if (event->size().width() != event->oldSize().width()) updateGeometry();
  }
};

// Makes a label owned by its parent, with word wrap on. Texts that must stay on one line, such as
// the quantity and the grand total, turn wrapping off after the call. An empty object name leaves
// the name unset.
QLabel* posBillLabel(const QString& text, int pixelSize, QFont::Weight weight, QWidget* parent,
                     const QString& objectName = QString()) {
  auto* label = new QLabel(text, parent);
  QFont font = label->font();
  font.setPixelSize(pixelSize);
  font.setWeight(weight);
  label->setFont(font);
  label->setWordWrap(true);
  if (!objectName.isEmpty()) label->setObjectName(objectName);
  return label;
}

}  // namespace

// The cart is held by reference and not owned, so it must outlive the panel: refreshes and button
// presses read it directly.
SellerPosInvoicePanel::SellerPosInvoicePanel(SellerPosCart& cart, QWidget* parent) : QWidget(parent), m_cart(cart) {
  setObjectName(QStringLiteral("posInvoicePanel"));
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  m_card = new GlassCard(GlassCard::Options{QMargins(12, 12, 12, 12), 20}, this);
  outer->addWidget(m_card);
  auto* column = new QVBoxLayout(m_card->content());
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(8);

  auto* header = new QHBoxLayout;
  header->setSpacing(8);
  m_title = posBillLabel(QString(), 16, QFont::Black, m_card->content(), QStringLiteral("posBillTitle"));
  m_clear = new QPushButton(m_card->content());
  m_clear->setObjectName(QStringLiteral("posBillClear"));
  setRole(m_clear, KivoRole::textButton);
  m_clear->setCursor(Qt::PointingHandCursor);
  connect(m_clear, &QPushButton::clicked, this, [this] { m_cart.clear(); });
  header->addWidget(m_title, 1);
  header->addWidget(m_clear);
  column->addLayout(header);

  m_badge = posBillLabel(QString(), 13, QFont::Black, m_card->content(), QStringLiteral("posEditingBadge"));
  setLook(m_badge, KivoLook{.role = KivoRole::tintedBox, .tint = KivoColor::fixed(0xFCE7D6), .ink = KivoColor::fixed(0x9A3412),
                            .side = KivoColor::fixed(0xE58B34), .shape = {.radius = 12, .padding = QMargins(10, 8, 10, 8)}});
  column->addWidget(m_badge);

  m_linesArea = new PosCartLinesArea(m_card->content());
  m_linesArea->setObjectName(QStringLiteral("posCartLines"));
  m_linesArea->setWidgetResizable(true);
  m_linesArea->setFrameShape(QFrame::NoFrame);
  m_linesArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  m_linesArea->viewport()->setAutoFillBackground(false);
  // Created without a parent because setWidget below takes ownership. Its layout is set before
  // that call, as QScrollArea needs in order to size and show the contents.
  m_linesBox = new QWidget;
  m_linesBox->setAutoFillBackground(false);
  m_linesColumn = new QVBoxLayout(m_linesBox);
  m_linesColumn->setContentsMargins(0, 0, 0, 0);
  m_linesColumn->setSpacing(6);
  m_linesArea->setWidget(m_linesBox);
  // Needed a second time because QScrollArea::setWidget turns autoFillBackground on for the widget
  // it receives.
  m_linesBox->setAutoFillBackground(false);  // the card shows through
  m_emptyHint = posBillLabel(QString(), 13, QFont::DemiBold, m_card->content(), QStringLiteral("posCartEmptyHint"));
  m_emptyHint->setAlignment(Qt::AlignCenter);
  // The lines area and the empty hint both have stretch 1, but refresh shows just one of them. A
  // hidden widget takes no room in the layout, so the visible one gets the spare height.
  column->addWidget(m_linesArea, 1);
  column->addWidget(m_emptyHint, 1);

  m_orderBox = new PosBillBox(m_card->content());
  m_orderBox->setObjectName(QStringLiteral("posOrderBox"));
  // refresh fetches this layout back from the box with a static_cast to QVBoxLayout, so the type
  // here and the cast there must change together.
  auto* orderColumn = new QVBoxLayout(m_orderBox);
  orderColumn->setContentsMargins(8, 8, 8, 8);
  orderColumn->setSpacing(6);
  column->addWidget(m_orderBox);

  m_totalsBox = new PosBillBox(m_card->content());
  m_totalsBox->setObjectName(QStringLiteral("posTotalsBox"));
  m_totalsColumn = new QVBoxLayout(m_totalsBox);
  m_totalsColumn->setContentsMargins(12, 10, 12, 10);
  m_totalsColumn->setSpacing(4);
  column->addWidget(m_totalsBox);

  m_discount = new QPushButton(m_card->content());
  m_discount->setObjectName(QStringLiteral("posDiscountButton"));
  setRole(m_discount, KivoRole::outlinedButton);
  m_discount->setCursor(Qt::PointingHandCursor);
  // The callback is looked up at the press, so it may be set after construction; while it is empty
  // the press does nothing.
  connect(m_discount, &QPushButton::clicked, this, [this] {
    if (m_onDiscount) m_onDiscount();
  });
  column->addWidget(m_discount);

  m_blocked = posBillLabel(QString(), 13, QFont::Bold, m_card->content(), QStringLiteral("posBlockedNotice"));
  setLook(m_blocked, KivoLook{.role = KivoRole::tintedBox, .tint = KivoColor::fixed(0xFDECEC), .ink = KivoColor::fixed(0x8E1B1B),
                              .side = KivoColor::fixed(0xF5B5B5), .shape = {.radius = 12, .padding = QMargins(10, 8, 10, 8)}});
  column->addWidget(m_blocked);

  m_save = new QPushButton(m_card->content());
  m_save->setObjectName(QStringLiteral("posSaveButton"));
  m_save->setCursor(Qt::PointingHandCursor);
  m_save->setMinimumHeight(46);
  // The cashier's green in every theme.
  setLook(m_save, KivoLook{.role = KivoRole::filledButton, .tint = KivoColor::fixed(0x004643), .ink = KivoColor::fixed(Qt::white),
                           .disabledFill = KivoColor::fixed(0x004643).at(0.38),
                           .shape = {.radius = 14, .padding = QMargins(14, 10, 14, 10), .weight = 800}});
  m_saveSpinner = new KivoButtonSpinner(m_save, 18, Qt::white);
  connect(m_save, &QPushButton::clicked, this, [this] {
    if (m_onCheckout) m_onCheckout();
  });
  column->addWidget(m_save);

  // Passes the stored checkout state on, so a cart change in the middle of a save does not turn
  // the save button back on.
  connect(&m_cart, &SellerPosCart::changed, this, [this] { refresh(m_checkingOut); });
  refresh(false);
}

// Lists the controls in keyboard order: clear, then minus and plus of each line, then discount and
// save. Two cart lines give 1 + 4 + 2 = 7 widgets. rebuildLines replaces the middle part, so a
// list taken earlier must be fetched again after the lines change.
QList<QWidget*> SellerPosInvoicePanel::focusChain() const {
  QList<QWidget*> chain{m_clear};
  chain += m_lineControls;
  chain << m_discount << m_save;
  return chain;
}

void SellerPosInvoicePanel::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LocaleChange) {
    // An emptied signature matches no cart, so the lines are rebuilt even when the new locale
    // leads to the same "ar" or "en" tag.
    m_linesSignature.clear();
    refresh(m_checkingOut);
  }
}

// Brings the whole panel in line with the cart. The checkout state is remembered for refreshes
// started by the cart or a locale change, so whoever passes true must later pass false to end the
// saving look.
void SellerPosInvoicePanel::refresh(bool checkingOut) {
  m_checkingOut = checkingOut;
  const bool arabic = posIsArabic(this);
  const PosStrings t(arabic);
  const bool empty = m_cart.isEmpty();

  m_title->setText(bilingualText(arabic, "Current Bill", "الفاتورة الحالية"));
  m_clear->setText(bilingualText(arabic, "Clear", "مسح"));
  m_clear->setEnabled(!empty);

  m_badge->setVisible(m_cart.isEditingOrder());
  m_badge->setText(posEditingOrderBadgeLabel(m_cart.editingOrderId(), m_cart.editingQueueNumber(), arabic));

  m_emptyHint->setText(bilingualText(arabic, "Scan SKU or click a product tile.", "اعمل Scan للـ SKU أو اضغط على المنتج."));
  m_emptyHint->setVisible(empty);
  m_linesArea->setVisible(!empty);
  rebuildLines();

  // The order pills.
  auto* pills = static_cast<QVBoxLayout*>(m_orderBox->layout());
  // takeAt hands over the layout item but deleting that item does not delete its widget, so both
  // are deleted here.
  while (QLayoutItem* item = pills->takeAt(0)) {
    delete item->widget();
    delete item;
  }
  const bool phone = m_cart.isPhoneOrder();
  auto* typeChip = makePosMiniInfoChip(bilingualText(arabic, "Order type", "نوع الطلب"),
                                       phone ? bilingualText(arabic, "Phone order", "طلب هاتفي")
                                             : bilingualText(arabic, "Store pickup", "استلام من المحل"),
                                       m_orderBox);
  typeChip->setObjectName(QStringLiteral("posOrderTypePill"));
  pills->addWidget(typeChip, 0, Qt::AlignLeading);
  // An address of blanks alone counts as none. One left on the cart of a pickup order is not shown
  // either, since the pill also needs a phone order.
  const QString address = m_cart.deliveryAddress().trimmed();
  if (phone && !address.isEmpty()) {
    auto* addressChip = makePosMiniInfoChip(bilingualText(arabic, "Delivery address", "عنوان التوصيل"), address, m_orderBox);
    addressChip->setObjectName(QStringLiteral("posAddressPill"));
    pills->addWidget(addressChip, 0, Qt::AlignLeading);
  }

  // The totals, one text a line.
  while (QLayoutItem* item = m_totalsColumn->takeAt(0)) {
    delete item->widget();
    delete item;
  }
  // Decides the rows below and the discount button's caption. A phone order with a discount shows
  // four rows: subtotal, discount, delivery fee and grand total; a pickup order without one shows
  // the grand total alone. The amounts come from the cart and are not added up here.
  const double discount = m_cart.discountAmount();
  const auto addLine = [this](const QString& text, const QString& name, int size, QFont::Weight weight) {
    QLabel* label = posBillLabel(text, size, weight, m_totalsBox, name);
    m_totalsColumn->addWidget(label);
    return label;
  };
  if (phone)
    addLine(bilingualText(arabic, "Items subtotal", "إجمالي المنتجات") + QStringLiteral(": ") + t.egp(m_cart.itemsSubtotal()),
            QStringLiteral("posItemsSubtotal"), 13, QFont::DemiBold);
  if (discount > 0) {
    QLabel* line = addLine(bilingualText(arabic, "Discount", "الخصم") + QStringLiteral(": -") + t.egp(discount),
                           QStringLiteral("posDiscountLine"), 13, QFont::Bold);
    setTextColor(line, QColor(0xB7, 0x79, 0x1F));
  }
  if (phone)
    addLine(bilingualText(arabic, "Delivery fee", "رسوم التوصيل") + QStringLiteral(": ") + t.egp(m_cart.deliveryFee()),
            QStringLiteral("posDeliveryFeeLine"), 13, QFont::DemiBold);
  // The grand total beside its caption, a line of its own less for the cart lines above.
  auto* grandTotal = new QWidget(m_totalsBox);
  grandTotal->setObjectName(QStringLiteral("posGrandTotalRow"));
  auto* grandTotalRow = new QHBoxLayout(grandTotal);
  grandTotalRow->setContentsMargins(0, 0, 0, 0);
  grandTotalRow->setSpacing(8);
  grandTotalRow->addWidget(posBillLabel(bilingualText(arabic, "Grand Total", "الإجمالي النهائي"), 13, QFont::Bold, grandTotal,
                                        QStringLiteral("posGrandTotalLabel")),
                           1, Qt::AlignVCenter);
  QLabel* figure = posBillLabel(t.egp(m_cart.cartTotal()), 24, QFont::Black, grandTotal, QStringLiteral("posGrandTotal"));
  // The amount stays on one line; in a narrow panel the caption beside it wraps instead.
  figure->setWordWrap(false);
  grandTotalRow->addWidget(figure, 0, Qt::AlignVCenter);
  m_totalsColumn->addWidget(grandTotal);

  m_discount->setText(discount > 0 ? bilingualText(arabic, "Edit discount", "تعديل الخصم")
                                   : bilingualText(arabic, "Add discount", "إضافة خصم"));
  m_discount->setIcon(iconFor(QStringLiteral("sell"), 18, KivoColor::primary()));
  m_discount->setEnabled(!empty);

  // A cart that may not operate shows its reason and disables only saving; the discount button
  // depends just on the cart having lines.
  const bool blocked = !m_cart.canOperate();
  m_blocked->setVisible(blocked);
  m_blocked->setText(blocked ? m_cart.posBlockedMessage() : QString());

  m_save->setText(checkingOut ? bilingualText(arabic, "Saving...", "جار الحفظ...")
                              : bilingualText(arabic, "Save Order And Print", "حفظ الأوردر والطباعة"));
  m_saveSpinner->setRunning(checkingOut, iconFor(QStringLiteral("print"), 18, Qt::white));
  // Saving needs a filled cart, no checkout under way and a cart that may operate. Disabling it
  // during a checkout also stops a second press from starting another.
  m_save->setEnabled(!empty && !checkingOut && !blocked);
}

// Replaces the line widgets when something they show has changed, and otherwise returns early. The
// signature joins the language tag with each line's fields; a field newly shown by makeLine must
// be added to it, or a change in that field alone would not appear. The control characters 1 and 2
// keep neighbouring fields and lines apart, and 17 significant digits tell any two different
// prices apart.
void SellerPosInvoicePanel::rebuildLines() {
  const bool arabic = posIsArabic(this);
  QString signature = arabic ? QStringLiteral("ar|") : QStringLiteral("en|");
  for (const LocalPosCartItem& line : m_cart.lines())
    signature += line.lineKey + QChar(1) + QString::number(line.qty) + QChar(1) + line.name + QChar(1) + line.sku +
                 QChar(1) + line.selectionSummary + QChar(1) + QString::number(line.unitPrice, 'g', 17) + QChar(2);
  if (signature == m_linesSignature) return;
  m_linesSignature = signature;

  // Keep the keyboard on the same control of the same line across the rebuild.
  QString focusedKey;
  QString focusedName;
  // Must run before the old lines are hidden, since hiding a focused widget moves the focus away.
  // Focus outside the step buttons leaves the key empty, and the rebuild then does not touch it.
  if (QWidget* focused = QApplication::focusWidget(); focused && m_lineControls.contains(focused)) {
    focusedKey = focused->property("lineKey").toString();
    focusedName = focused->objectName();
  }
  while (QLayoutItem* item = m_linesColumn->takeAt(0)) {
    if (QWidget* widget = item->widget()) {
      // A line's own button may be running this rebuild: let it go on the next turn.
      widget->hide();
      // Detaching takes the old line out of the box at once, so it is no longer among the box's
      // children while its deletion is pending.
      widget->setParent(nullptr);
      widget->deleteLater();
    }
    delete item;
  }
  // Emptied before makeLine appends the new buttons; the old pointers would dangle once the
  // deferred deletions run.
  m_lineControls.clear();
  for (int i = 0; i < static_cast<int>(m_cart.lines().size()); ++i) m_linesColumn->addWidget(makeLine(i));
  // Takes the leftover height so that a few lines stay at the top. It is a layout item without a
  // widget, which is why the removal loop above checks for one.
  m_linesColumn->addStretch(1);
  // The first line may now have another height, so the layout has to ask for minimumSizeHint
  // again.
  m_linesArea->updateGeometry();
  if (!focusedKey.isEmpty()) {
    // Line key and object name together pick one button: focus on the minus of a line returns to
    // the new minus of that line. If the line is gone nothing matches, and focus is not put back.
    for (QWidget* control : m_lineControls)
      if (control->property("lineKey").toString() == focusedKey && control->objectName() == focusedName)
        control->setFocus(Qt::OtherFocusReason);
  }
}

// Builds the widget for one cart line, owned by the lines box; the caller places it in the column.
// The index must lie within the cart's current lines. Its two step buttons are added to
// m_lineControls on the way.
QWidget* SellerPosInvoicePanel::makeLine(int index) {
  const LocalPosCartItem line = m_cart.lines().at(static_cast<std::size_t>(index));
  const bool arabic = posIsArabic(this);
  auto* box = new PosBillBox(m_linesBox);
  box->setObjectName(QStringLiteral("posCartLine"));
  box->setProperty("lineKey", line.lineKey);
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(10, 8, 10, 8);
  column->setSpacing(3);
  auto* row = new QHBoxLayout;
  row->setSpacing(6);
  row->addWidget(posBillLabel(line.name, 13, QFont::Bold, box, QStringLiteral("posCartLineName")), 1);
  const QString key = line.lineKey;
  // The target quantity is fixed when the button is made: a line of 3 gets a minus that asks for 2
  // and a plus that asks for 4. This stays right because the quantity is part of the signature, so
  // a change builds new buttons. A line of 1 asks for 0 and leaves the outcome to the cart.
  const auto makeStep = [&](const QString& icon, const QString& name, const QString& tip, std::int64_t qty) {
    auto* button = new QToolButton(box);
    button->setObjectName(name);
    button->setProperty("lineKey", key);
    button->setIcon(iconFor(icon, 18, KivoColor::onSurface()));
    button->setIconSize(QSize(18, 18));
    button->setToolTip(tip);
    button->setAccessibleName(tip);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::StrongFocus);
    button->setCursor(Qt::PointingHandCursor);
    setRole(button, KivoRole::iconButton, std::nullopt, KivoShape{.radius = 8, .padding = QMargins(4, 4, 4, 4)});
    QPointer<SellerPosInvoicePanel> guard(this);
    // The cart change can come back through refresh into rebuildLines and remove this very button
    // before the call returns, which is why old lines are deleted later. Key and quantity are
    // captured by value and do not depend on the line.
    connect(button, &QToolButton::clicked, this, [guard, key, qty] {
      if (guard) guard->m_cart.changeCartQty(key, qty);
    });
    // The order of the makeStep calls becomes the keyboard order, minus before plus.
    m_lineControls << button;
    return button;
  };
  row->addWidget(makeStep(QStringLiteral("remove"), QStringLiteral("posCartLineMinus"),
                          bilingualText(arabic, "Less", "أقل"), line.qty - 1));
  auto* qty = posBillLabel(QString::number(line.qty), 14, QFont::Black, box, QStringLiteral("posCartLineQty"));
  qty->setWordWrap(false);
  qty->setAlignment(Qt::AlignCenter);
  // A minimum width keeps the plus button from shifting when a short number grows, as from 9 to
  // 10.
  qty->setMinimumWidth(22);
  row->addWidget(qty);
  row->addWidget(makeStep(QStringLiteral("add"), QStringLiteral("posCartLinePlus"), bilingualText(arabic, "More", "أكثر"),
                          line.qty + 1));
  column->addLayout(row);
  QLabel* sku = posBillLabel(QStringLiteral("SKU ") + (line.sku.isEmpty() ? QStringLiteral("-") : line.sku), 12,
                             QFont::Medium, box, QStringLiteral("posCartLineSku"));
  setRole(sku, KivoRole::mutedText);
  column->addWidget(sku);
  // A line without options, or with blanks only, gets no row for them, while a missing SKU above
  // still shows as a dash.
  if (!line.selectionSummary.trimmed().isEmpty()) {
    QLabel* summary = posBillLabel(line.selectionSummary, 12, QFont::Medium, box, QStringLiteral("posCartLineOptions"));
    setRole(summary, KivoRole::mutedText);
    column->addWidget(summary);
  }
  column->addWidget(posBillLabel(m_cart.lineSummary(line), 12, QFont::Bold, box, QStringLiteral("posCartLineSummary")));
  return box;
}

}  // namespace kivo
