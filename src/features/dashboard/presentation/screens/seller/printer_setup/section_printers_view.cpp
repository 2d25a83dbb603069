// The page of the section printers screen: the store card, the two printer cards and the three
// section cards, rebuilt from the screen's state.
#include "features/dashboard/presentation/screens/seller/printer_setup/seller_pos_section_printers_screen.h"

#include "core/theme/kivo_role.h"

#include "core/theme/kivo_brand_colors.h"
#include "core/utils/bilingual_text.h"
#include "core/utils/detached_task.h"
#include "core/utils/fixed_decimals.h"
#include "core/widgets/glass_card.h"
#include "core/widgets/kivo_flow_layout.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/kivo_spinner.h"
#include "core/widgets/widget_theme.h"
#include "core/navigation/screen_navigator.h"
#include "features/dashboard/presentation/screens/seller/pos/pos_texts.h"
#include "features/dashboard/presentation/screens/seller/printer_setup/printer_sample_documents.h"
#include "features/dashboard/presentation/screens/seller/printer_setup/printer_setup_widgets.h"
#include "features/dashboard/presentation/screens/seller/printer_setup/section_printer_rules.h"
#include "features/dashboard/presentation/screens/seller/seller_shared.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace kivo {

namespace {

QLabel* heavyLabel(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setWordWrap(true);
  QFont font = label->font();
  font.setWeight(QFont::Black);
  label->setFont(font);
  return label;
}

QLabel* centredNote(const QString& text, const QString& objectName, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(objectName);
  label->setWordWrap(true);
  label->setAlignment(Qt::AlignCenter);
  label->setMinimumHeight(48);
  return label;
}

// Blank categories are dropped before joining, so {"Hot", " ", "Tea "} becomes "Hot - Tea" without
// a dangling separator.
QString categoriesLine(const QStringList& categories) {
  QStringList parts;
  for (const QString& category : categories) {
    if (!category.trimmed().isEmpty()) parts << category.trimmed();
  }
  return parts.join(QStringLiteral(" - "));
}

// Runs `work` on the next turn of the event loop while `context` lives, so a press handler never
// destroys the button that is reporting it.
void later(QObject* context, std::function<void()> work) { QTimer::singleShot(0, context, std::move(work)); }

// The header of a section's tile: pressed, or Space / Enter with the focus, it opens or closes.
class SectionTileHeader : public QFrame {
public:
  SectionTileHeader(std::function<void()> onToggle, QWidget* parent) : QFrame(parent), m_onToggle(std::move(onToggle)) {
    // A plain QFrame takes no focus by default; without this the header could not be reached by
    // Tab and keyPressEvent() would not see the keys.
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
  }

protected:
  void mouseReleaseEvent(QMouseEvent* event) override {
    // The toggle waits for the release inside the frame, so dragging away before letting go
    // cancels it, as with a button. The base handler still runs on this header afterwards, so the
    // callback must not destroy it.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_onToggle) m_onToggle();
    QFrame::mouseReleaseEvent(event);
  }
  void keyPressEvent(QKeyEvent* event) override {
    if ((event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && m_onToggle) {
      m_onToggle();
      // Returning without the base handler leaves the event accepted, so the key is not passed on
      // to the parent widgets.
      return;
    }
    QFrame::keyPressEvent(event);
  }

private:
  std::function<void()> m_onToggle;
};

// A section's collapsible list of products: the header toggles it.
class SectionProductsTile : public QFrame {
public:
  // The tile takes over `content` and starts in the state given by `expanded`. That first state is
  // applied without calling `onToggle`, which reports just the later changes made through the
  // header.
  SectionProductsTile(const QString& section, int count, const QString& subtitle, QWidget* content, bool expanded,
                      std::function<void(bool)> onToggle, QWidget* parent)
      : QFrame(parent), m_content(content), m_onToggle(std::move(onToggle)), m_expanded(expanded) {
    // The section is part of the names of the tile and its header, which lets rebuildSections()
    // find the same header again and return the focus to it.
    setObjectName(QStringLiteral("sectionTile_") + section);
    setRole(this, KivoRole::outlinedBox, std::nullopt, KivoShape{.radius = 14});
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 8, 12, 8);
    auto* header = new SectionTileHeader([this] { toggle(); }, this);
    header->setObjectName(QStringLiteral("sectionTileHeader_") + section);
    header->setAccessibleName(section);
    setRole(header, KivoRole::softBox, KivoColor::card().at(0.0), KivoShape{.radius = 10});  // its focus shows as a border
    auto* headerLayout = new QHBoxLayout(header);
    headerLayout->setContentsMargins(6, 4, 6, 4);
    m_arrow = new KivoIconLabel(QStringLiteral("expand_more"), 20, KivoColor::onSurface(), header);
    headerLayout->addWidget(m_arrow);
    auto* texts = new QVBoxLayout;
    texts->addWidget(heavyLabel(section, header));
    auto* sub = printerSetupHint(subtitle, header, true);
    sub->setObjectName(QStringLiteral("sectionTileSubtitle"));
    texts->addWidget(sub);
    headerLayout->addLayout(texts, 1);
    auto* pill = new QLabel(QString::number(count), header);
    pill->setObjectName(QStringLiteral("sectionTileCount"));
    setLook(pill, KivoLook{.role = KivoRole::tintedBox, .tint = KivoColor::primary().at(0.18), .ink = KivoColor::onSurface(),
                           .shape = {.radius = 10, .padding = QMargins(10, 2, 10, 2), .weight = 800}});
    headerLayout->addWidget(pill);
    column->addWidget(header);
    // The content arrives without a parent; from here the tile owns it, and apply() below decides
    // whether it is visible.
    content->setParent(this);
    column->addWidget(content);
    apply();
  }

private:
  void toggle() {
    // The state flips first, then the view follows, then the screen is told. The screen remembers
    // the value, so a tile built anew for this section opens or stays closed as it was.
    m_expanded = !m_expanded;
    apply();
    if (m_onToggle) m_onToggle(m_expanded);
  }
  void apply() {
    m_content->setVisible(m_expanded);
    m_arrow->setIconName(m_expanded ? QStringLiteral("expand_less") : QStringLiteral("expand_more"));
  }

  QWidget* m_content;
  KivoIconLabel* m_arrow = nullptr;
  std::function<void(bool)> m_onToggle;
  bool m_expanded;
};

// A section card: its heading and hint over the column the caller fills.
GlassCard* headedSectionCard(QWidget* parent, const QString& objectName, const QString& heading, const QString& hint,
                             QVBoxLayout*& column) {
  // sellerCard() sets `column` through the reference, so the caller can go on adding widgets under
  // the heading and hint without looking up the card's layout.
  GlassCard* card = seller::sellerCard(parent, objectName, column);
  column->addWidget(printerSetupHeading(heading, card));
  column->addWidget(printerSetupHint(hint, card));
  return card;
}

// A product's name in heavy type over its categories.
QVBoxLayout* productTexts(const SellerProductItem& product, QWidget* row) {
  // The layout is returned without a parent and the caller has to add it to the row's layout; the
  // labels in it already belong to `row`.
  auto* texts = new QVBoxLayout;
  texts->addWidget(heavyLabel(product.name, row));
  const QString categories = categoriesLine(product.categories);
  if (!categories.isEmpty()) texts->addWidget(printerSetupHint(categories, row, true));
  return texts;
}

}  // namespace

QList<QPair<QString, QString>> SellerPosSectionPrintersScreen::printerEntries(const QString& emptyText) const {
  // The first entry carries an empty value, and the caller names what that means: the Windows
  // default for the cashier, the cashier printer for deliveries, the main printer for a section.
  QList<QPair<QString, QString>> entries{{QString(), emptyText}};
  for (const ListedPrinter& printer : m_printers) {
    const QString name = printer.name.trimmed();
    // Addresses are trimmed because the printer cards look up trimmed values. A printer without a
    // name shows its address: name " " with address "LPT1 " gives the value "LPT1" and the text
    // "LPT1".
    entries.append({printer.url.trimmed(), name.isEmpty() ? printer.url.trimmed() : name});
  }
  return entries;
}

void SellerPosSectionPrintersScreen::buildBody() {
  // These pointers lead into the body about to be replaced. Clearing them first means that the
  // refresh calls at the end skip whatever this build does not create, which is the case for the
  // cards while loading.
  m_storeButton = nullptr;
  m_disabledNotice = nullptr;
  m_cashierCombo = m_deliveryCombo = nullptr;
  m_cashierWidth = nullptr;
  m_customField = nullptr;
  m_sectionsLayout = nullptr;
  m_sections = nullptr;

  auto* body = new QWidget(bodyParent());
  body->setObjectName(QStringLiteral("sectionPrintersBody"));
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(16);
  // While loading, the body holds just a spinner in an area of fixed height. The card pointers
  // stay null, so refreshStoreCard() and rebuildSections() return at once and
  // refreshPrinterCards() finds nothing to update.
  if (m_loading) {
    auto* area = new QWidget(body);
    area->setFixedHeight(320);
    auto* areaLayout = new QVBoxLayout(area);
    auto* spinner = new KivoSpinner(32, 3, KivoColor::primary(), area);
    spinner->setObjectName(QStringLiteral("sectionPrintersSpinner"));
    areaLayout->addWidget(spinner, 0, Qt::AlignCenter);
    column->addWidget(area);
  } else {
    const bool ar = arabic();
    column->addWidget(buildStoreCard(body));
    QVBoxLayout* noticeColumn = nullptr;
    // The notice is built whether or not section printing is on; refreshPrinterCards() shows or
    // hides it, so a change of that setting needs no new body.
    GlassCard* notice = seller::sellerCard(body, QStringLiteral("sectionPrintersDisabledNotice"), noticeColumn);
    auto* noticeText = new QLabel(bilingualText(ar, "Section printing is currently disabled from printer settings. You can enable it again any time.",
                                                   "طباعة الأقسام متوقفة حاليًا من إعدادات الطابعة. يمكنك إعادة تفعيلها وقت الحاجة."),
                                  notice);
    noticeText->setWordWrap(true);
    noticeColumn->addWidget(noticeText);
    m_disabledNotice = notice;
    column->addWidget(notice);
    column->addWidget(buildCashierCard(body));
    column->addWidget(buildDeliveryCard(body));
    // The three section cards get a container of their own, so rebuildSections() can replace them
    // without touching the store and printer cards above.
    auto* sections = new QWidget(body);
    m_sectionsLayout = new QVBoxLayout(sections);
    m_sectionsLayout->setContentsMargins(0, 0, 0, 0);
    column->addWidget(sections);
  }
  column->addStretch(1);
  m_body = body;
  replaceBody(body);
  // The cards above were created without their changing state. These calls fill it in, and they
  // can be repeated on their own later when only that part of the state has changed.
  refreshStoreCard();
  refreshPrinterCards();
  rebuildSections();
}

// The first button depends on permission: a user who may open and close the store gets the toggle,
// others get a button that reloads the store's status. Both are kept in m_storeButton, and
// refreshStoreCard() tells them apart by object name.
QWidget* SellerPosSectionPrintersScreen::buildStoreCard(QWidget* parent) {
  const bool ar = arabic();
  QVBoxLayout* column = nullptr;
  GlassCard* card = seller::sellerCard(parent, QStringLiteral("sectionPrintersStoreCard"), column);
  auto* buttons = new KivoFlowLayout(nullptr, 10);
  // An unset callback counts as no permission, so calling an empty std::function is avoided.
  const bool mayToggle = m_deps.canOpenClose && m_deps.canOpenClose();
  if (mayToggle) {
    // The toggle starts with no text, since its wording depends on whether the store is open;
    // refreshStoreCard() supplies it.
    m_storeButton = printerSetupButton(QString(), QStringLiteral("storefront"), true, card, QStringLiteral("sectionPrintersStoreToggle"));
    connect(m_storeButton, &QPushButton::clicked, this, [this] { later(this, [this] { runDetached(toggleStore()); }); });
  } else {
    m_storeButton = printerSetupButton(bilingualText(ar, "Refresh store status", "تحديث حالة المحل"), QStringLiteral("refresh"), false,
                                       card, QStringLiteral("sectionPrintersStoreRefresh"));
    connect(m_storeButton, &QPushButton::clicked, this, [this] { later(this, [this] { runDetached(loadStoreOpen()); }); });
  }
  buttons->addWidget(m_storeButton);
  auto* archive = printerSetupButton(bilingualText(ar, "Orders archive", "أرشيف الطلبات"), QStringLiteral("history"), false, card,
                                     QStringLiteral("sectionPrintersOrdersArchive"));
  connect(archive, &QPushButton::clicked, this, [this] {
    // Without a navigator around the screen the press does nothing.
    if (ScreenNavigator* navigator = ScreenNavigator::of(this)) navigator->push(QStringLiteral("/seller/orders/archive"));
  });
  buttons->addWidget(archive);
  column->addLayout(buttons);
  return card;
}

void SellerPosSectionPrintersScreen::refreshStoreCard() {
  if (!m_storeButton) return;
  const bool ar = arabic();
  // The object name given in buildStoreCard() is the only mark of which button was built, so the
  // name must stay the same in both places.
  if (m_storeButton->objectName() == QLatin1String("sectionPrintersStoreToggle")) {
    // A store state that is not known yet is shown as closed, so the button then offers "Open
    // store".
    const bool open = m_storeOpen.value_or(false);
    m_storeButton->setText(open ? bilingualText(ar, "Close store", "إغلاق المحل") : bilingualText(ar, "Open store", "فتح المحل"));
    m_storeButton->setIcon(iconFor(open ? QStringLiteral("visibility_off") : QStringLiteral("storefront"), 18,
                                   KivoColor::onPrimaryFill()));
    // The button is locked while a toggle is running, so a second press cannot start another one.
    m_storeButton->setEnabled(!m_storeToggling);
  } else {
    m_storeButton->setEnabled(!m_storeStatusLoading);
  }
}

QWidget* SellerPosSectionPrintersScreen::buildCashierCard(QWidget* parent) {
  const bool ar = arabic();
  QVBoxLayout* column = nullptr;
  GlassCard* card = seller::sellerCard(parent, QStringLiteral("sectionPrintersCashierCard"), column);
  column->addWidget(printerSetupHeading(bilingualText(ar, "Cashier printer", "طابعة الكاشير"), card));
  column->addWidget(printerSetupHint(bilingualText(ar, "This printer handles the combined cashier receipt: price, address, delivery, and customer data.",
                                                      "دي الطابعة اللي هتطبع الفاتورة المجمعه: السعر، العنوان، التوصيل، وبيانات العميل."),
                                     card));
  // The drop-down is filled here but not set to the configured printer; refreshPrinterCards() does
  // that, so building and later updating share one path.
  const LabelledCombo combo = printerSetupCombo(bilingualText(ar, "Main printer", "الطابعة الرئيسية"),
                                                printerEntries(bilingualText(ar, "Windows default", "الافتراضية في ويندوز")), card,
                                                QStringLiteral("sectionPrintersCashierPrinter"));
  m_cashierCombo = combo.combo;
  // activated() fires for a user's choice and not for an index set by code, so
  // refreshPrinterCards() can select the stored printer without calling setCashierPrinter() again.
  // The box lies outside the part that rebuildSections() replaces.
  connect(m_cashierCombo, &QComboBox::activated, this,
          [this](int index) { setCashierPrinter(m_cashierCombo->itemData(index).toString()); });
  column->addWidget(combo.box);
  // The label stays empty until refreshPrinterCards() writes the width of the configured cashier
  // printer into it.
  m_cashierWidth = new QLabel(card);
  m_cashierWidth->setObjectName(QStringLiteral("sectionPrintersCashierWidth"));
  column->addWidget(m_cashierWidth);
  auto* buttons = new KivoFlowLayout(nullptr, 10);
  auto* preview = printerSetupButton(bilingualText(ar, "Preview receipt", "معاينة الفاتورة"), QStringLiteral("visibility"), false, card,
                                     QStringLiteral("sectionPrintersCashierPreview"));
  connect(preview, &QPushButton::clicked, this, [this] { later(this, [this] { previewCashierReceipt(); }); });
  buttons->addWidget(preview);
  auto* test = printerSetupButton(bilingualText(ar, "Test printer", "تست للطابعة"), QStringLiteral("science"), false, card,
                                  QStringLiteral("sectionPrintersCashierTest"));
  // Unlike the preview, the test is a task, so it is started with runDetached() and the click
  // handler does not wait for its result.
  connect(test, &QPushButton::clicked, this, [this] { later(this, [this] { runDetached(testCashierPrinter()); }); });
  buttons->addWidget(test);
  column->addLayout(buttons);
  return card;
}

QWidget* SellerPosSectionPrintersScreen::buildDeliveryCard(QWidget* parent) {
  const bool ar = arabic();
  QVBoxLayout* column = nullptr;
  GlassCard* card = seller::sellerCard(parent, QStringLiteral("sectionPrintersDeliveryCard"), column);
  column->addWidget(printerSetupHeading(bilingualText(ar, "Delivery receipt printer", "طابعة فاتورة التوصيل"), card));
  column->addWidget(printerSetupHint(
      bilingualText(ar, "Optional. When selected, delivery orders print the combined receipt on this printer instead of the cashier printer.",
                       "اختياري. عند تحديدها، أي أوردر توصيل سيطبع نسخة الفاتورة المجمعة على هذه الطابعة بدل طابعة الكاشير."),
      card));
  // Choosing the first entry passes an empty address to setDeliveryPrinter(), which is how "Use
  // cashier printer" is expressed.
  const LabelledCombo combo = printerSetupCombo(bilingualText(ar, "Delivery orders printer", "طابعة أوردرات التوصيل"),
                                                printerEntries(bilingualText(ar, "Use cashier printer", "استخدم طابعة الكاشير")), card,
                                                QStringLiteral("sectionPrintersDeliveryPrinter"));
  m_deliveryCombo = combo.combo;
  connect(m_deliveryCombo, &QComboBox::activated, this,
          [this](int index) { setDeliveryPrinter(m_deliveryCombo->itemData(index).toString()); });
  column->addWidget(combo.box);
  return card;
}

// Brings the notice, both drop-downs and the width label in line with m_working. Each widget is
// tested for null, so the call is harmless while the spinner is shown.
void SellerPosSectionPrintersScreen::refreshPrinterCards() {
  const bool ar = arabic();
  if (m_disabledNotice) m_disabledNotice->setVisible(!m_working.sectionPrintingEnabled);
  // A stored address that is not among the listed printers leaves the box without a selection,
  // which does not change the stored address itself.
  if (m_cashierCombo) selectComboValue(m_cashierCombo, m_working.cashierPrinterUrl.trimmed());
  if (m_deliveryCombo) selectComboValue(m_deliveryCombo, m_working.deliveryCashierPrinterUrl.trimmed());
  if (m_cashierWidth) {
    const QString width = formatFixedDecimals(m_working.resolvePaperWidthMmForPrinter(m_working.cashierPrinterUrl), 1);
    m_cashierWidth->setText(ar ? QStringLiteral("عرض رول الكاشير الحالي: ") + width + QStringLiteral(" مم")
                               : QStringLiteral("Current cashier roll width: ") + width + QStringLiteral(" mm"));
  }
}

// Replaces the three section cards as a whole instead of patching rows, so counts, tiles and
// drop-downs come from the same state. What must outlast the old widgets is kept in the screen:
// the typed section name, the open tiles and the chosen sections.
void SellerPosSectionPrintersScreen::rebuildSections() {
  if (!m_sectionsLayout) return;
  // Keyboard focus survives the rebuild on the control of the same name.
  QString focused;
  // The focused name has to be read before the old cards are hidden, because hiding a widget takes
  // the focus away from it. Focus elsewhere in the window is left alone.
  if (QWidget* focus = QApplication::focusWidget(); focus && m_sections && m_sections->isAncestorOf(focus)) {
    focused = focus->objectName();
  }
  if (m_sections) {
    m_sectionsLayout->removeWidget(m_sections);
    // deleteLater() keeps the old cards alive until control returns to the event loop, so they are
    // hidden now to keep them from showing beside the new ones.
    m_sections->hide();
    m_sections->deleteLater();
  }
  m_customField = nullptr;
  auto* sections = new QWidget(m_sectionsLayout->parentWidget());
  sections->setObjectName(QStringLiteral("sectionPrintersSections"));
  auto* column = new QVBoxLayout(sections);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(16);
  column->addWidget(buildSectionsTableCard(sections));
  column->addWidget(buildProductsInSectionsCard(sections));
  column->addWidget(buildProductsWithoutSectionCard(sections));
  m_sections = sections;
  m_sectionsLayout->addWidget(sections);
  sections->show();
  if (!focused.isEmpty()) {
    // The search covers the new cards alone, so the old control of the same name, still waiting
    // for deletion, cannot be picked. If the control is gone, for example after its section was
    // removed, no focus is set.
    if (auto* again = sections->findChild<QWidget*>(focused)) again->setFocus(Qt::OtherFocusReason);
  }
}

// Builds the field for a new section, the counts and a grid with one row for each shown section.
// When there are no sections, a note takes the place of the grid, but the field and its button
// remain so that a first section can be added.
QWidget* SellerPosSectionPrintersScreen::buildSectionsTableCard(QWidget* parent) {
  const bool ar = arabic();
  const QStringList shown = shownSections();
  const int withoutSection = int(productsWithoutSection(m_products).size());
  QVBoxLayout* column = nullptr;
  GlassCard* card = seller::sellerCard(parent, QStringLiteral("sectionPrintersTableCard"), column);
  auto* top = new QHBoxLayout;
  top->addWidget(printerSetupHeading(bilingualText(ar, "Sections table", "جدول الأقسام"), card), 1);
  m_customField = new QLineEdit(card);
  m_customField->setObjectName(QStringLiteral("sectionPrintersCustomSection"));
  m_customField->setFixedWidth(240);
  m_customField->setPlaceholderText(bilingualText(ar, "Add custom section", "إضافة قسم يدوي"));
  m_customField->setAccessibleName(m_customField->placeholderText());
  // The half-typed name returns from m_customText after a rebuild. It is set before textChanged is
  // connected, so restoring it does not report a change.
  m_customField->setText(m_customText);
  connect(m_customField, &QLineEdit::textChanged, this, [this](const QString& text) { m_customText = text; });
  // Enter in the field does the same as the Add button: both call addCustomSection() on the next
  // turn of the event loop.
  connect(m_customField, &QLineEdit::returnPressed, this, [this] { later(this, [this] { addCustomSection(); }); });
  top->addWidget(m_customField);
  auto* add = printerSetupButton(bilingualText(ar, "Add", "إضافة"), QStringLiteral("add"), true, card,
                                 QStringLiteral("sectionPrintersAddSection"));
  connect(add, &QPushButton::clicked, this, [this] { later(this, [this] { addCustomSection(); }); });
  top->addWidget(add);
  column->addLayout(top);
  auto* counts = new QLabel(ar ? QStringLiteral("عدد الأقسام: %1 | منتجات بدون قسم: %2").arg(shown.size()).arg(withoutSection)
                               : QStringLiteral("Sections: %1 | Products without section: %2").arg(shown.size()).arg(withoutSection),
                            card);
  counts->setObjectName(QStringLiteral("sectionPrintersCounts"));
  column->addWidget(counts);
  if (shown.isEmpty()) {
    column->addWidget(centredNote(bilingualText(ar, "No sections yet. Add one manually or assign a product to a section below.",
                                                   "لا توجد أقسام بعد. أضف قسمًا يدويًا أو اربط منتجًا بقسم من القائمة بالأسفل."),
                                  QStringLiteral("sectionPrintersNoSections"), card));
    return card;
  }
  auto* scroll = new QScrollArea(card);
  scroll->setObjectName(QStringLiteral("sectionPrintersTableScroll"));
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* table = new QWidget(scroll);
  table->setObjectName(QStringLiteral("sectionPrintersTable"));
  auto* grid = new QGridLayout(table);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setHorizontalSpacing(16);
  grid->setVerticalSpacing(0);
  // The order of the headers is the order of the grid columns filled in below: name 0, count 1,
  // printer 2, reprint 3, delete 4. A new column needs changes here, in the loop's bound, in the
  // divider's span and in the rows.
  const char* headers[][2] = {{"Section", "القسم"}, {"Products", "عدد المنتجات"}, {"Printer", "الطابعة"},
                              {"Last ticket", "آخر تذكرة"}, {"Delete", "حذف"}};
  for (int c = 0; c < 5; ++c) {
    auto* header = new QLabel(bilingualText(ar, headers[c][0], headers[c][1]), table);
    QFont bold = header->font();
    bold.setBold(true);
    header->setFont(bold);
    header->setMinimumHeight(36);
    // The product counts are centred, so their header is as well. The other headers use the
    // leading edge, which is the right-hand side in a right-to-left layout.
    grid->addWidget(header, 0, c, c == 1 ? Qt::AlignCenter : Qt::AlignLeading | Qt::AlignVCenter);
  }
  // The printer cell asks for 42 percent of the card's width less 32 pixels, but at least 320. A
  // width of 900 gives 868 * 0.42, cut to 364; a width of 700 gives 280, which is raised to 320.
  const int cellWidth = std::max(320, int(0.42 * std::max(0, card->width() - 32)));
  int row = 1;
  for (const QString& section : shown) {
    auto* rule = new QFrame(table);
    rule->setFixedHeight(1);
    setRole(rule, KivoRole::divider, KivoColor::border());
    // A section uses two grid rows, a divider across the five columns and then its content. With
    // the headers in row 0, the first section takes rows 1 and 2 and the second takes rows 3 and
    // 4.
    grid->addWidget(rule, row++, 0, 1, 5);
    auto* name = heavyLabel(section, table);
    name->setObjectName(QStringLiteral("sectionRowName_") + section);
    grid->addWidget(name, row, 0);
    // This count is exact in letter case, so "Bar" and "bar", listed as two rows, count their own
    // products. The tiles in the card below count both spellings together.
    auto* count = new QLabel(QString::number(exactSectionProductCount(m_products, section)), table);
    count->setObjectName(QStringLiteral("sectionRowCount_") + section);
    grid->addWidget(count, row, 1, Qt::AlignCenter);
    QWidget* cell = buildPrinterCell(section, table);
    cell->setMinimumWidth(cellWidth);
    cell->setMinimumHeight(150);
    cell->setMaximumHeight(220);
    grid->addWidget(cell, row, 2);
    auto* reprint = new QToolButton(table);
    reprint->setObjectName(QStringLiteral("sectionRowReprint_") + section);
    reprint->setIcon(iconFor(QStringLiteral("print"), 20, KivoColor::primary()));
    reprint->setToolTip(bilingualText(ar, "Reprint last ticket", "إعادة طباعة آخر طلب"));
    reprint->setAccessibleName(reprint->toolTip());
    // The section is captured by value in both lambdas, because the inner one runs after the click
    // handler has returned and must not refer to a loop variable.
    connect(reprint, &QToolButton::clicked, this, [this, section] { later(this, [this, section] { runDetached(reprintLastSection(section)); }); });
    grid->addWidget(reprint, row, 3, Qt::AlignLeading | Qt::AlignVCenter);
    // The delete cell stays empty for a section that is listed only because a product, a binding
    // or the fallback names it, as there is no custom entry to remove.
    if (isCustomSection(m_working, section)) {
      auto* remove = new QToolButton(table);
      remove->setObjectName(QStringLiteral("sectionRowRemove_") + section);
      remove->setIcon(iconFor(QStringLiteral("delete"), 20, KivoColor::error()));
      remove->setToolTip(bilingualText(ar, "Remove section", "حذف القسم"));
      remove->setAccessibleName(remove->toolTip());
      connect(remove, &QToolButton::clicked, this, [this, section] { later(this, [this, section] { removeCustomSection(section); }); });
      grid->addWidget(remove, row, 4, Qt::AlignLeading | Qt::AlignVCenter);
    }
    ++row;
  }
  // Spare width goes to the printer column, which holds the drop-down and the buttons, while the
  // other columns keep to their content.
  grid->setColumnStretch(2, 1);
  // The table is handed over after its layout is filled, as QScrollArea requires the layout to
  // exist before setWidget(). The size hint read next then covers the finished rows.
  scroll->setWidget(table);
  // The area is at least as tall as the table plus 20 pixels, up to 900: a hint of 400 gives 420,
  // and a hint of 1000 gives 900.
  scroll->setMinimumHeight(std::min(table->sizeHint().height() + 20, 900));
  column->addWidget(scroll);
  return card;
}

// Shows which printer the section's tickets go to and its roll width, above a drop-down to change
// it and buttons to preview and test it. The printer comes from m_working, so the cell reflects
// the configuration as it is being edited.
QWidget* SellerPosSectionPrintersScreen::buildPrinterCell(const QString& section, QWidget* parent) {
  const bool ar = arabic();
  const QString address = m_working.resolvePrinterUrlForSection(section);
  auto* cell = new QWidget(parent);
  cell->setObjectName(QStringLiteral("sectionPrinterCell_") + section);
  auto* column = new QVBoxLayout(cell);
  column->setContentsMargins(0, 8, 0, 8);
  column->setSpacing(6);
  QString name;
  for (const ListedPrinter& printer : m_printers) {
    // Both addresses are trimmed for the comparison, and the first listed match supplies the name.
    if (printer.url.trimmed() == address.trimmed()) {
      name = printer.name.trimmed();
      break;
    }
  }
  // With no name found, the label falls back to the wording for the main printer; an empty address
  // ends up here unless a listed printer has an empty address too.
  if (name.isEmpty()) name = bilingualText(ar, "Main printer", "الرئيسية");
  auto* current = new QLabel((ar ? QStringLiteral("الطابعة الحالية: ") : QStringLiteral("Current: ")) + name, cell);
  current->setObjectName(QStringLiteral("sectionPrinterCurrent"));
  QFont small = current->font();
  small.setBold(true);
  small.setPointSizeF(small.pointSizeF() * 0.9);
  current->setFont(small);
  column->addWidget(current);
  // An empty address stands for the main printer, so the width is then looked up for the cashier
  // printer's address.
  const QString widthAddress = address.trimmed().isEmpty() ? m_working.cashierPrinterUrl : address;
  const QString width = formatFixedDecimals(m_working.resolvePaperWidthMmForPrinter(widthAddress), 1);
  auto* roll = new QLabel(ar ? QStringLiteral("عرض الرول: ") + width + QStringLiteral(" مم")
                             : QStringLiteral("Roll width: ") + width + QStringLiteral(" mm"),
                          cell);
  roll->setObjectName(QStringLiteral("sectionPrinterWidth"));
  column->addWidget(roll);
  const LabelledCombo combo = printerSetupCombo(bilingualText(ar, "Printer", "اختيار الطابعة"),
                                                printerEntries(bilingualText(ar, "Use main printer", "استخدم الرئيسية")), cell,
                                                QStringLiteral("sectionPrinterChoice_") + section);
  selectComboValue(combo.combo, address);
  QComboBox* box = combo.combo;
  connect(box, &QComboBox::activated, this, [this, box, section](int index) {
    // The value is read now and passed on as a copy, because the box may already have been
    // replaced by a rebuild when the deferred call runs.
    const QString value = box->itemData(index).toString();
    later(this, [this, section, value] { setPrinterForSection(section, value); });
  });
  column->addWidget(combo.box);
  auto* buttons = new KivoFlowLayout(nullptr, 8);
  auto* preview = printerSetupButton(bilingualText(ar, "Preview", "معاينة"), QStringLiteral("visibility"), false, cell,
                                     QStringLiteral("sectionPrinterPreview_") + section);
  connect(preview, &QPushButton::clicked, this, [this, section] { later(this, [this, section] { previewSectionReceipt(section); }); });
  buttons->addWidget(preview);
  auto* test = printerSetupButton(bilingualText(ar, "Test printer", "تست للطابعة"), QStringLiteral("science"), false, cell,
                                  QStringLiteral("sectionPrinterTest_") + section);
  connect(test, &QPushButton::clicked, this, [this, section] { later(this, [this, section] { runDetached(testSectionPrinter(section)); }); });
  buttons->addWidget(test);
  column->addLayout(buttons);
  return cell;
}

// Returns the control that moves a product out of a tile: a button with a menu of the other
// sections, or a spinner while the product is busy. The caller places either one in the same spot
// of the row.
QWidget* SellerPosSectionPrintersScreen::buildMoveMenu(const SellerProductItem& product, const QString& tileSection, QWidget* parent) {
  const bool ar = arabic();
  // A busy product has no menu at all, so a second move cannot be started from this row before the
  // first has ended.
  if (m_busy.contains(product.id)) {
    auto* spinner = new KivoSpinner(18, 2, KivoColor::primary(), parent);
    spinner->setObjectName(QStringLiteral("productMoveBusy_") + product.id);
    return spinner;
  }
  auto* button = new QToolButton(parent);
  button->setObjectName(QStringLiteral("productMove_") + product.id);
  button->setIcon(iconFor(QStringLiteral("swap_horiz"), 20, KivoColor::primary()));
  button->setToolTip(bilingualText(ar, "Move product", "نقل المنتج"));
  button->setAccessibleName(button->toolTip());
  // The button has no action of its own; InstantPopup opens the menu on the press, without the
  // delay of a held button.
  button->setPopupMode(QToolButton::InstantPopup);
  auto* menu = new QMenu(button);
  menu->setObjectName(QStringLiteral("productMoveMenu_") + product.id);
  const QString own = tileSection.trimmed().toLower();
  for (const QString& section : shownSections()) {
    // The tile's own section is left out in any letter case, because productsInSection() gathers
    // products that way: from the tile "Bar", neither "Bar" nor "bar" is offered.
    if (section.trimmed().toLower() == own) continue;
    QAction* action = menu->addAction(section);
    // The target is read from the action's data and not its text, in which Qt treats "&" as the
    // mark of a shortcut letter.
    action->setData(section);
  }
  menu->addSeparator();
  QAction* none = menu->addAction(bilingualText(ar, "No section", "بدون قسم"));
  // "No section" carries an empty string, which reaches moveProductToSection() as the target and
  // so differs from any listed section, none of which is blank.
  none->setData(QString());
  // One connection on the menu serves every entry. The product is captured as a copy, so the move
  // does not depend on m_products staying unchanged until it runs.
  connect(menu, &QMenu::triggered, this, [this, product](QAction* action) {
    const QString target = action->data().toString();
    later(this, [this, product, target] { runDetached(moveProductToSection(product, target)); });
  });
  button->setMenu(menu);
  return button;
}

QWidget* SellerPosSectionPrintersScreen::buildProductsInSectionsCard(QWidget* parent) {
  const bool ar = arabic();
  const QStringList shown = shownSections();
  QVBoxLayout* column = nullptr;
  GlassCard* card = headedSectionCard(parent, QStringLiteral("sectionPrintersProductsInSections"),
                                      bilingualText(ar, "Products inside sections", "المنتجات داخل الأقسام"),
                                      bilingualText(ar, "Expand any section to view and move products between sections.",
                                                       "افتح أي قسم وشوف المنتجات اللي جواه وانقلها لقسم تاني مباشرة."),
                                      column);
  if (shown.isEmpty()) {
    column->addWidget(centredNote(bilingualText(ar, "No sections yet.", "لا توجد أقسام بعد."), QStringLiteral("sectionTilesEmpty"), card));
    return card;
  }
  for (const QString& section : shown) {
    // Products are matched in any letter case here. If both "Bar" and "bar" are listed, each has
    // its own tile and both tiles show the products of either spelling.
    const std::vector<SellerProductItem> inside = productsInSection(m_products, section);
    // The content is created without a parent and is handed to the SectionProductsTile below,
    // which becomes its owner.
    auto* content = new QWidget;
    auto* list = new QVBoxLayout(content);
    list->setContentsMargins(4, 4, 4, 4);
    // An empty section still gets its tile, with a hint inside, so its printer and its count of 0
    // can be seen.
    if (inside.empty()) {
      list->addWidget(printerSetupHint(bilingualText(ar, "No products in this section.", "لا توجد منتجات داخل هذا القسم."), content));
    }
    for (const SellerProductItem& product : inside) {
      auto* row = new QWidget(content);
      row->setObjectName(QStringLiteral("sectionProduct_") + product.id);
      auto* rowLayout = new QHBoxLayout(row);
      rowLayout->setContentsMargins(0, 4, 0, 4);
      rowLayout->addLayout(productTexts(product, row), 1);
      rowLayout->addWidget(buildMoveMenu(product, section, row));
      list->addWidget(row);
    }
    const QString subtitle = (ar ? QStringLiteral("الطابعة: ") : QStringLiteral("Printer: ")) +
                             selectedPrinterName(m_working.resolvePrinterUrlForSection(section));
    column->addWidget(new SectionProductsTile(section, int(inside.size()), subtitle, content, m_expandedSections.contains(section),
                                              [this, section](bool on) {
                                                // The handler records the state and does not
                                                // rebuild, since the tile has already updated
                                                // itself. A rebuild from any other cause passes the
                                                // recorded state back as `expanded`.
                                                if (on) m_expandedSections.insert(section);
                                                else m_expandedSections.remove(section);
                                              },
                                              card));
  }
  return card;
}

// Lists the products with a blank section, each with a drop-down of the shown sections and a
// button that assigns it. Choices not yet assigned live in m_chosenSections by product id, so they
// survive a rebuild.
QWidget* SellerPosSectionPrintersScreen::buildProductsWithoutSectionCard(QWidget* parent) {
  const bool ar = arabic();
  const QStringList shown = shownSections();
  QVBoxLayout* column = nullptr;
  GlassCard* card = headedSectionCard(parent, QStringLiteral("sectionPrintersProductsWithoutSection"),
                                      bilingualText(ar, "Products without section", "المنتجات غير المسجلة في الأقسام"),
                                      bilingualText(ar, "Choose an existing section and press + to assign the product.",
                                                       "اختر قسمًا موجودًا ثم اضغط + لربط المنتج به مباشرة."),
                                      column);
  const std::vector<SellerProductItem> without = productsWithoutSection(m_products);
  if (without.empty()) {
    column->addWidget(centredNote(bilingualText(ar, "All products already have sections.", "كل المنتجات مسجلة داخل أقسام."),
                                  QStringLiteral("sectionPrintersAllAssigned"), card));
    return card;
  }
  QList<QPair<QString, QString>> entries;
  // Value and text are the same here, as a section is identified by its name.
  for (const QString& section : shown) entries.append({section, section});
  for (const SellerProductItem& product : without) {
    auto* row = new QWidget(card);
    row->setObjectName(QStringLiteral("unassignedProduct_") + product.id);
    auto* rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(0, 4, 0, 4);
    rowLayout->addLayout(productTexts(product, row), 1);
    // A remembered choice wins; otherwise the first section in sorted order is preselected, so a
    // product can be assigned with one press. With no sections at all the choice is empty.
    const QString chosen = m_chosenSections.contains(product.id) ? m_chosenSections.value(product.id)
                                                                 : (shown.isEmpty() ? QString() : shown.first());
    const LabelledCombo combo =
        printerSetupCombo(bilingualText(ar, "Section", "القسم"), entries, row, QStringLiteral("unassignedSection_") + product.id);
    // Without sections there is nothing to choose, so the box is disabled, and a product with no
    // remembered choice has its button disabled below.
    combo.combo->setEnabled(!shown.isEmpty());
    selectComboValue(combo.combo, chosen);
    combo.box->setFixedWidth(220);
    QComboBox* box = combo.combo;
    const QString id = product.id;
    connect(box, &QComboBox::activated, this, [this, box, id](int index) {
      const QString value = box->itemData(index).toString().trimmed();
      later(this, [this, id, value] {
        m_chosenSections.insert(id, value);
        // The assign button captured the previous choice when it was built. Rebuilding the cards
        // gives it the new one and also updates whether it is enabled.
        rebuildSections();
      });
    });
    rowLayout->addWidget(combo.box);
    const bool busy = m_busy.contains(product.id);
    auto* assign = printerSetupButton(QString(), QStringLiteral("add"), true, row, QStringLiteral("unassignedAssign_") + product.id);
    // The button shows an icon and no text, so screen readers need this name to announce it.
    assign->setAccessibleName(bilingualText(ar, "Assign", "ربط"));
    // Both conditions are fixed when the row is built, so a change in m_busy shows here after the
    // next rebuildSections().
    assign->setEnabled(!busy && !chosen.trimmed().isEmpty());
    // While the product is busy, the plus sign is removed and the spinner added below stands
    // beside the disabled button.
    if (busy) assign->setIcon(QIcon());
    connect(assign, &QPushButton::clicked, this, [this, product, chosen] {
      // The product and the section are copied into the deferred call, so the assignment uses what
      // the row showed at the press even if the row has been replaced since.
      later(this, [this, product, chosen] { runDetached(assignProductToSection(product, chosen)); });
    });
    rowLayout->addWidget(assign);
    if (busy) {
      auto* spinner = new KivoSpinner(18, 2, KivoColor::primary(), row);
      spinner->setObjectName(QStringLiteral("unassignedBusy_") + product.id);
      rowLayout->addWidget(spinner);
    }
    column->addWidget(row);
  }
  return card;
}

}  // namespace kivo
