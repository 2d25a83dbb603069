/*
 * Builds the two cards of the promotion editor: one for choosing the products or categories an
 * offer applies to, one that previews the offer. Neither card changes the form: presses and typed
 * text leave through callbacks, and the resulting state comes back through showView. That call
 * replaces chips, lists, badge and pills with new widgets instead of patching them, while the
 * frame, headings and search fields stay. The product list makes its rows in batches as it is
 * scrolled, and its row count and scroll position are carried over to the list that replaces it.
 */
#include "features/dashboard/presentation/screens/seller/promotions/seller_promotion_cards.h"

#include "core/network/public_files.h"
#include "core/theme/kivo_role.h"
#include "core/widgets/clamped_text_label.h"
#include "core/widgets/glass_card.h"
#include "core/widgets/kivo_flow_layout.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/kivo_network_image.h"
#include "core/widgets/kivo_spinner.h"
#include "core/widgets/widget_theme.h"
#include "features/dashboard/presentation/screens/seller/promotions/seller_promotion_widgets.h"
#include "features/dashboard/presentation/screens/seller/seller_order_rules.h"
#include "features/dashboard/presentation/screens/seller/seller_shared.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QVBoxLayout>

namespace kivo {

using namespace seller;

namespace {

// The literals are decoded as UTF-8 because the Arabic ones hold multi-byte characters.
QString cardsText(const QWidget* context, const char* english, const char* arabic) {
  return pickText(context, QString::fromUtf8(english), QString::fromUtf8(arabic));
}

// One product of the targets list: its first picture, name, price and first three categories, and
// the box that shows whether it is chosen. A press on the row or the box chooses it or lets it go.
class PromotionProductRow final : public QWidget {
public:
  // The chosen and saving states are fixed when the row is made; a change of either shows up
  // through a new row.
  PromotionProductRow(const SellerProductItem& product, bool selected, bool saving, const QString& apiBase,
                      std::function<void()> toggle, QWidget* parent)
      : QWidget(parent), m_saving(saving), m_toggle(std::move(toggle)) {
    setObjectName(QStringLiteral("sellerPromotionProductRow"));
    setProperty("productId", product.id);
    setCursor(saving ? Qt::ArrowCursor : Qt::PointingHandCursor);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(10, 8, 10, 8);
    row->setSpacing(10);
    auto* placeholder = new QWidget;
    setRole(placeholder, KivoRole::tintedBox, softSurfaceTint(), KivoShape{.radius = 10});
    auto* placeholderColumn = new QVBoxLayout(placeholder);
    placeholderColumn->setContentsMargins(0, 0, 0, 0);
    placeholderColumn->addWidget(new KivoIconLabel(QStringLiteral("image"), 20, KivoColor::mutedText(), placeholder), 0, Qt::AlignCenter);
    KivoNetworkImage::Options options;
    options.fit = KivoImageFit::cover;
    options.width = 46;
    options.height = 46;
    // A product without pictures passes no address at all, as opposed to an empty one.
    const std::optional<QString> image =
        product.images.isEmpty() ? std::nullopt : std::optional<QString>(resolvePublicImageUrl(product.images.front(), apiBase));
    auto* picture = new KivoNetworkImage(image, placeholder, options, this);
    picture->setFixedSize(46, 46);
    row->addWidget(picture);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* name = new ClampedTextLabel(product.name, 1, this);
    name->setObjectName(QStringLiteral("sellerPromotionProductName"));
    setRole(name, KivoRole::strongText, std::nullopt, KivoShape{.weight = 800});
    name->setAlignment(readingStart(name));
    texts->addWidget(name);
    auto* price = new QLabel(formatSellerEgp(product.price, prefersArabic(parent)), this);
    setRole(price, KivoRole::mutedText, std::nullopt, KivoShape{.weight = 700});
    price->setAlignment(readingStart(price));
    texts->addWidget(price);
    QStringList categories;
    for (const QString& category : product.categories) {
      // The test runs before the append, so categories A, B, C, D give "A • B • C".
      if (categories.size() == 3) break;
      categories << category;
    }
    if (!categories.isEmpty()) {
      auto* line = new ClampedTextLabel(categories.join(QStringLiteral(" • ")), 1, this);
      setRole(line, KivoRole::mutedText);
      line->setAlignment(readingStart(line));
      texts->addWidget(line);
    }
    row->addLayout(texts, 1);
    m_box = new QCheckBox(this);
    m_box->setObjectName(QStringLiteral("sellerPromotionProductCheck"));
    m_box->setChecked(selected);
    m_box->setEnabled(!saving);
    // The box shows the state the editor keeps; a press asks the editor to change it.
    connect(m_box, &QCheckBox::clicked, this, [this] {
      // Qt has already flipped the box when clicked is emitted, so this flips it back: an
      // unchecked box goes to checked, returns to unchecked, and then the toggle runs. setChecked
      // does not emit clicked, so the handler does not call itself.
      m_box->setChecked(!m_box->isChecked());
      if (!m_saving && m_toggle) m_toggle();
    });
    row->addWidget(m_box);
  }
  bool checked() const { return m_box->isChecked(); }

protected:
  // Accepting the press makes this row receive the matching release; the default handler would
  // ignore it and pass it on to the parent.
  void mousePressEvent(QMouseEvent* event) override { event->accept(); }
  void mouseReleaseEvent(QMouseEvent* event) override {
    // The choice is made on release, and releasing outside the row cancels it. While saving, the
    // row ignores the press just as the disabled box does.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && !m_saving && m_toggle) m_toggle();
  }

private:
  bool m_saving;
  std::function<void()> m_toggle;
  QCheckBox* m_box;
};

// A chosen product or category as a chip; pressing it lets the choice go.
QPushButton* promotionRemovableChip(const QString& label, bool saving, std::function<void()> remove, QWidget* parent) {
  auto* chip = new QPushButton(iconFor(QStringLiteral("close"), 16, KivoColor::onSurface()), label, parent);
  chip->setObjectName(QStringLiteral("sellerPromotionChip"));
  // The button draws its icon at the leading edge, so giving it the direction opposite to its
  // parent's moves the icon to the trailing edge.
  chip->setLayoutDirection(parent->layoutDirection() == Qt::RightToLeft ? Qt::LeftToRight : Qt::RightToLeft);  // the cross at the end
  setRole(chip, KivoRole::chip);
  setSelected(chip, true);
  chip->setEnabled(!saving);
  QObject::connect(chip, &QPushButton::clicked, parent, [remove = std::move(remove)] { remove(); });
  return chip;
}

QLabel* promotionCaption(const QString& text, QWidget* parent) {
  auto* caption = new QLabel(text, parent);
  setRole(caption, KivoRole::mutedText, std::nullopt, KivoShape{.weight = 600});
  return caption;
}

// Retires a widget that is about to be replaced. Deletion is deferred because the rebuild can be
// running inside a signal of that very widget, for example a chip's click; hiding it at once takes
// it out of view and out of the layout's space. The pointer is cleared, so a second call does
// nothing.
void dropWidget(QPointer<QWidget>& widget) {
  if (!widget) return;
  widget->hide();
  widget->deleteLater();
  widget = nullptr;
}

}  // namespace

// ---- The product list ----------------------------------------------------------------------------

PromotionProductList::PromotionProductList(std::vector<SellerProductItem> products, QStringList selected, bool saving,
                                           QString apiBase, std::function<void(const QString&)> toggle, QWidget* parent)
    : QWidget(parent), m_products(std::move(products)), m_selected(std::move(selected)), m_saving(saving),
      m_apiBase(std::move(apiBase)), m_toggle(std::move(toggle)) {
  setObjectName(QStringLiteral("sellerPromotionProductList"));
  auto* frame = new QVBoxLayout(this);
  frame->setContentsMargins(1, 1, 1, 1);
  m_scroll = new QScrollArea(this);
  m_scroll->setFrameShape(QFrame::NoFrame);
  m_scroll->setWidgetResizable(true);
  m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* inner = new QWidget;
  inner->setObjectName(QStringLiteral("sellerPromotionProductRows"));
  m_rows = new QVBoxLayout(inner);
  m_rows->setContentsMargins(0, 0, 0, 0);
  m_rows->setSpacing(0);
  // The stretch stays the last item and keeps a short list at the top. It must be in place before
  // the first batch, because rows are inserted in front of it.
  m_rows->addStretch(1);
  m_scroll->setWidget(inner);
  frame->addWidget(m_scroll);
  buildMore(kBatch);
  // Rows are made as the list nears its end.
  connect(m_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
    // The next batch starts 160 pixels before the end: with a maximum of 1000, from a value of
    // 840. New rows raise the maximum, and once all products have rows the call adds none.
    if (value >= m_scroll->verticalScrollBar()->maximum() - 160) buildMore(kBatch);
  });
}

int PromotionProductList::builtRows() const { return m_built; }

// Grows the list to a row count an earlier list had reached. A count beyond the products needs no
// check here, as buildMore stops at the last one: asking for 40 rows with 12 products ends at 12.
void PromotionProductList::buildAtLeast(int rows) {
  if (rows > m_built) buildMore(rows - m_built);
}

void PromotionProductList::restoreScroll(int value) {
  if (value <= 0) return;
  // setValue clamps to the scroll bar's range, which follows the size of the rows widget. Without
  // resizing that widget first, freshly added rows might not count yet and the old position would
  // be cut short.
  m_scroll->widget()->adjustSize();
  m_scroll->verticalScrollBar()->setValue(value);
}

// Makes up to the given number of further rows, continuing at m_built, which is both the number of
// rows made and the index of the next product. Both stay equal because rows are added in order and
// not removed.
void PromotionProductList::buildMore(int count) {
  const QSet<QString> chosen(m_selected.begin(), m_selected.end());
  // With 30 products, 24 rows built and a count of 24, this gives 30, so 6 rows are made.
  const int until = std::min(int(m_products.size()), m_built + count);
  for (; m_built < until; ++m_built) {
    const SellerProductItem& product = m_products[std::size_t(m_built)];
    const QString id = product.id;
    // The row's callback keeps its own copy of the id and goes through the list's m_toggle, which
    // may be empty.
    auto* row = new PromotionProductRow(product, chosen.contains(id), m_saving, m_apiBase, [this, id] {
      if (m_toggle) m_toggle(id);
    }, m_scroll->widget());
    // The last index belongs to the stretch, so the row lands after the earlier rows and before
    // it.
    m_rows->insertWidget(m_rows->count() - 1, row);
    // A child added to a parent that is already visible starts hidden, and a hidden row would be
    // left out of the size hint that fitHeight reads next.
    row->show();
  }
  fitHeight();
}

// Sets the height from the rows made so far. As long as some products have no row yet, the list
// takes the full kMaxHeight, since its final height is unknown and it needs room to scroll. When
// all are made it shrinks to fit: rows 100 high give 102, the 2 being the frame's top and bottom
// margins, capped at kMaxHeight. An empty list keeps a strip of 12.
void PromotionProductList::fitHeight() {
  const int rows = m_rows->parentWidget()->sizeHint().height();
  const int wanted = m_built == 0 ? 12 : std::min(kMaxHeight, rows + 2);
  setFixedHeight(m_built < int(m_products.size()) ? kMaxHeight : wanted);
}

void PromotionProductList::paintEvent(QPaintEvent*) {
  const KivoTheme theme = themeFor(this);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(withAlpha(theme.scheme.primary, 0.35), 1));
  // A one-pixel pen is centred on its path, so the half-pixel inset keeps the whole stroke inside
  // the widget. The layout's margin of 1 keeps the scroll area off this line.
  painter.setBrush(Qt::NoBrush);
  painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
}

// ---- Targets -------------------------------------------------------------------------------------

PromotionTargetsCard::PromotionTargetsCard(PromotionTargetsActions actions, QWidget* parent)
    : QWidget(parent), m_actions(std::move(actions)) {
  setObjectName(QStringLiteral("sellerPromotionTargets"));
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  QVBoxLayout* column = nullptr;
  // The call sets the column pointer through its third argument, so the column can be used from
  // here on.
  GlassCard* card = sellerCard(this, QStringLiteral("sellerPromotionTargetsCard"), column, 24);
  outer->addWidget(card);
  column->setSpacing(10);
  QWidget* content = card->content();
  m_heading = new QLabel(content);
  setRole(m_heading, KivoRole::strongText, std::nullopt, KivoShape{.weight = 800});
  column->addWidget(m_heading);
  m_progress = new QProgressBar(content);
  m_progress->setObjectName(QStringLiteral("sellerPromotionTargetsLoading"));
  // An empty range turns the bar into a busy indicator without a percentage.
  m_progress->setRange(0, 0);
  m_progress->setTextVisible(false);
  m_progress->setFixedHeight(3);
  column->addWidget(m_progress);
  m_error = new QLabel(content);
  m_error->setObjectName(QStringLiteral("sellerPromotionTargetsError"));
  m_error->setWordWrap(true);
  setRole(m_error, KivoRole::errorText);
  column->addWidget(m_error);
  m_retry = new QPushButton(iconFor(QStringLiteral("refresh"), 18, KivoColor::onPrimaryFill()), QString(), content);
  m_retry->setObjectName(QStringLiteral("sellerPromotionTargetsRetry"));
  connect(m_retry, &QPushButton::clicked, this, [this] {
    if (m_actions.retry) m_actions.retry();
  });
  column->addWidget(m_retry, 0, Qt::AlignLeading);
  m_all = new QLabel(content);
  m_all->setObjectName(QStringLiteral("sellerPromotionTargetsAll"));
  m_all->setWordWrap(true);
  column->addWidget(m_all);

  // The fields start as children of the card's content, but adding them to a part's layout
  // reparents them, so they are hidden and shown with that part.
  const auto searchField = [content](const char* name) {
    auto* field = new QLineEdit(content);
    field->setObjectName(QString::fromLatin1(name));
    field->addAction(iconFor(QStringLiteral("search"), 18, KivoColor::mutedText()), QLineEdit::LeadingPosition);
    return field;
  };
  m_productPart = new QWidget(content);
  m_productLayout = new QVBoxLayout(m_productPart);
  m_productLayout->setContentsMargins(0, 0, 0, 0);
  m_productLayout->setSpacing(10);
  m_productSearch = searchField("sellerPromotionProductSearch");
  // textEdited reports typing and not setText, so writing the form's text back in showView does
  // not trigger another search callback.
  connect(m_productSearch, &QLineEdit::textEdited, this, [this](const QString& value) {
    if (m_actions.productSearchChanged) m_actions.productSearchChanged(value);
  });
  m_productCaption = promotionCaption(QString(), m_productPart);
  m_productLayout->addWidget(m_productCaption);
  m_productLayout->addWidget(m_productSearch);
  m_productCount = new QLabel(m_productPart);
  m_productCount->setObjectName(QStringLiteral("sellerPromotionProductCount"));
  setRole(m_productCount, KivoRole::mutedText, std::nullopt, KivoShape{.weight = 700});
  m_productLayout->addWidget(m_productCount);
  column->addWidget(m_productPart);

  m_categoryPart = new QWidget(content);
  m_categoryLayout = new QVBoxLayout(m_categoryPart);
  m_categoryLayout->setContentsMargins(0, 0, 0, 0);
  m_categoryLayout->setSpacing(10);
  m_categorySearch = searchField("sellerPromotionCategorySearch");
  connect(m_categorySearch, &QLineEdit::textEdited, this, [this](const QString& value) {
    if (m_actions.categorySearchChanged) m_actions.categorySearchChanged(value);
  });
  m_categoryCaption = promotionCaption(QString(), m_categoryPart);
  m_categoryLayout->addWidget(m_categoryCaption);
  m_categoryLayout->addWidget(m_categorySearch);
  m_categoryCount = new QLabel(m_categoryPart);
  m_categoryCount->setObjectName(QStringLiteral("sellerPromotionCategoryCount"));
  setRole(m_categoryCount, KivoRole::mutedText, std::nullopt, KivoShape{.weight = 700});
  m_categoryLayout->addWidget(m_categoryCount);
  column->addWidget(m_categoryPart);
  // This comes last because it writes to labels and fields created above. It also stores the
  // language that showView compares with.
  retranslate();
}

// Sets the texts that do not depend on the form. The error, the chips and the selection counts are
// written by showView itself.
void PromotionTargetsCard::retranslate() {
  m_arabic = prefersArabic(this);
  m_heading->setText(cardsText(this, "Target", "الهدف"));
  m_retry->setText(cardsText(this, "Retry", "إعادة المحاولة"));
  m_all->setText(cardsText(this, "Applies to all products.", "ينطبق على كل المنتجات."));
  m_productCaption->setText(cardsText(this, "Select products", "اختر المنتجات"));
  m_categoryCaption->setText(cardsText(this, "Select categories", "اختر التصنيفات"));
  m_productSearch->setPlaceholderText(cardsText(this, "Search...", "ابحث..."));
  m_categorySearch->setPlaceholderText(cardsText(this, "Search...", "ابحث..."));
}

// Brings the card in line with the view. The form pointer must be set; the products and categories
// are dereferenced when their part is the one on show. Loading takes precedence over an error, and
// the targets appear when neither applies. The view is not kept after the call.
void PromotionTargetsCard::showView(const PromotionCardsView& view) {
  if (prefersArabic(this) != m_arabic) retranslate();
  const PromotionForm& form = *view.form;
  const bool loading = view.loadingTargets;
  // An error is held back during loading, so a retry shows the progress bar and not the previous
  // message.
  const bool failed = !loading && view.loadError.has_value();
  const QString target = form.targetType;
  m_heading->setVisible(loading || failed);
  m_progress->setVisible(loading);
  m_error->setVisible(failed);
  m_retry->setVisible(failed);
  if (failed) m_error->setText(*view.loadError);
  const bool settled = !loading && !failed;
  // The target is compared exactly, letter case included; a value other than these three shows
  // none of the parts.
  m_all->setVisible(settled && target == QLatin1String("All"));
  m_productPart->setVisible(settled && target == QLatin1String("Product"));
  m_categoryPart->setVisible(settled && target == QLatin1String("Category"));
  m_productSearch->setEnabled(!view.saving);
  m_categorySearch->setEnabled(!view.saving);
  // Setting the text moves the cursor to the end, so an equal text is left alone; otherwise typing
  // in the middle of a word would lose its place on each redraw.
  if (m_productSearch->text() != form.productSearch) m_productSearch->setText(form.productSearch);
  if (m_categorySearch->text() != form.categorySearch) m_categorySearch->setText(form.categorySearch);

  const QString selectedWord = cardsText(this, " selected", " محدد");
  // isVisibleTo ignores whether the card itself is on screen, so the part is also filled before
  // the card is first shown. A hidden part is skipped and gets rebuilt when it is chosen again.
  if (m_productPart->isVisibleTo(this)) {
    dropWidget(m_productChips);
    int scrolled = 0;
    int built = 0;
    // The old list's position and row count have to be read before it is dropped, as that clears
    // the pointer. On the first call there is no list and both stay 0.
    if (auto* previous = qobject_cast<PromotionProductList*>(m_productList.data())) {
      scrolled = previous->scrollArea()->verticalScrollBar()->value();
      built = previous->builtRows();
    }
    dropWidget(m_productList);
    const QSet<QString> chosen(form.selectedProducts.begin(), form.selectedProducts.end());
    auto* chips = new QWidget(m_productPart);
    chips->setObjectName(QStringLiteral("sellerPromotionProductChips"));
    auto* flow = new KivoFlowLayout(chips, 8);
    flow->setContentsMargins(0, 0, 0, 0);
    int shownChips = 0;
    for (const SellerProductItem& product : *view.products) {
      // Chips follow the order of the products, not the order of choosing, and stop at
      // kProductChips. A chosen id without a product in the view gets no chip, though it still
      // counts in the number below.
      if (shownChips == kProductChips) break;
      if (!chosen.contains(product.id)) continue;
      const QString id = product.id;
      flow->addWidget(promotionRemovableChip(product.name, view.saving, [this, id] {
        if (m_actions.toggleProduct) m_actions.toggleProduct(id);
      }, chips));
      ++shownChips;
    }
    m_productChips = chips;
    m_productLayout->insertWidget(0, chips);
    // A container without chips is hidden so that the layout leaves no gap for it.
    chips->setVisible(shownChips > 0);
    // The search narrows this list alone; the chips and the count cover the selection whatever is
    // typed.
    std::vector<SellerProductItem> listed = orderedPromotionProducts(filteredPromotionProducts(*view.products, form.productSearch),
                                                                     form.selectedProducts);
    auto* list = new PromotionProductList(std::move(listed), form.selectedProducts, view.saving, view.apiBase,
                                          [this](const QString& id) {
                                            if (m_actions.toggleProduct) m_actions.toggleProduct(id);
                                          },
                                          m_productPart);
    m_productList = list;
    // The position is looked up because the chips inserted at 0 have moved everything down; the
    // list goes directly above the count.
    m_productLayout->insertWidget(m_productLayout->indexOf(m_productCount), list);
    list->show();
    // Keep the place in the list across the redraw.
    list->buildAtLeast(built);
    list->restoreScroll(scrolled);
    m_productCount->setText(QString::number(form.selectedProducts.size()) + selectedWord);
  }
  if (m_categoryPart->isVisibleTo(this)) {
    dropWidget(m_categoryChips);
    dropWidget(m_categoryFilters);
    auto* chips = new QWidget(m_categoryPart);
    chips->setObjectName(QStringLiteral("sellerPromotionCategoryChips"));
    auto* flow = new KivoFlowLayout(chips, 8);
    flow->setContentsMargins(0, 0, 0, 0);
    // The type is spelled out because std::min needs both arguments to have one type. Category
    // chips appear in the order of the form's selection, up to kCategoryChips.
    for (int at = 0; at < std::min<qsizetype>(kCategoryChips, form.selectedCategories.size()); ++at) {
      const QString name = form.selectedCategories[at];
      flow->addWidget(promotionRemovableChip(name, view.saving, [this, name] {
        if (m_actions.toggleCategory) m_actions.toggleCategory(name);
      }, chips));
    }
    m_categoryChips = chips;
    m_categoryLayout->insertWidget(0, chips);
    chips->setVisible(!form.selectedCategories.isEmpty());
    auto* filters = new QWidget(m_categoryPart);
    filters->setObjectName(QStringLiteral("sellerPromotionCategoryFilters"));
    auto* filterFlow = new KivoFlowLayout(filters, 8);
    filterFlow->setContentsMargins(0, 0, 0, 0);
    // These chips offer every category that passes the search, chosen ones marked. They call the
    // same toggle as the removable chips above, so pressing a marked one reports its name again.
    for (const QString& name : filteredPromotionCategories(*view.categories, form.categorySearch)) {
      auto* chip = new QPushButton(name, filters);
      chip->setObjectName(QStringLiteral("sellerPromotionCategoryFilter"));
      setRole(chip, KivoRole::chip);
      setSelected(chip, form.selectedCategories.contains(name));
      chip->setEnabled(!view.saving);
      // The name is captured by copy, since the loop's reference does not outlive the loop.
      connect(chip, &QPushButton::clicked, this, [this, name] {
        if (m_actions.toggleCategory) m_actions.toggleCategory(name);
      });
      filterFlow->addWidget(chip);
    }
    m_categoryFilters = filters;
    m_categoryLayout->insertWidget(m_categoryLayout->indexOf(m_categoryCount), filters);
    filters->show();
    m_categoryCount->setText(QString::number(form.selectedCategories.size()) + selectedWord);
  }
}

// ---- "Customer view" -----------------------------------------------------------------------------

PromotionSummaryCard::PromotionSummaryCard(QWidget* parent) : QWidget(parent) {
  // The constructor makes the heading and the name row, which are kept for the card's lifetime.
  // Image, badge and pills are absent until the first showView.
  setObjectName(QStringLiteral("sellerPromotionSummary"));
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  QVBoxLayout* column = nullptr;
  GlassCard* card = sellerCard(this, QStringLiteral("sellerPromotionSummaryCard"), column, 24);
  outer->addWidget(card);
  column->setSpacing(12);
  m_heading = new QLabel(card->content());
  setRole(m_heading, KivoRole::strongText, std::nullopt, KivoShape{.weight = 800});
  column->addWidget(m_heading);
  auto* inner = new GlassCard(GlassCard::Options{QMargins(12, 12, 12, 12), 20}, card->content());
  m_inner = new QVBoxLayout(inner->content());
  m_inner->setContentsMargins(0, 0, 0, 0);
  m_inner->setSpacing(12);
  m_nameRow = new QWidget(inner->content());
  auto* nameRow = new QHBoxLayout(m_nameRow);
  nameRow->setContentsMargins(0, 0, 0, 0);
  nameRow->setSpacing(10);
  m_name = new ClampedTextLabel(QString(), 1, m_nameRow);
  m_name->setObjectName(QStringLiteral("sellerPromotionSummaryName"));
  setRole(m_name, KivoRole::strongText, std::nullopt, KivoShape{.weight = 900, .pixelSize = 16});
  nameRow->addWidget(m_name, 1);
  m_inner->addWidget(m_nameRow);
  column->addWidget(inner);
}

// Redraws the preview from the form, which must be set. Badge and pills are replaced on each call,
// the image just when it has to change.
void PromotionSummaryCard::showView(const PromotionCardsView& view) {
  const PromotionForm& form = *view.form;
  const bool arabic = prefersArabic(this);
  m_heading->setText(cardsText(this, "Customer view", "شكل العرض للعميل"));
  // A missing address and one made of spaces are treated alike: both lead to the empty frame.
  const QString trimmedUrl = form.imageUrl.value_or(QString()).trimmed();
  const std::optional<QString> url =
      trimmedUrl.isEmpty() ? std::nullopt : std::optional<QString>(resolvePublicImageUrl(trimmedUrl, view.apiBase));
  // Keeping an unchanged image avoids loading it again whenever another field of the form changes.
  // The language counts because the empty frame carries a text. The m_imageShown flag forces the
  // first build, when having no address would otherwise look like no change.
  if (!m_imageShown || url != m_imageUrl || m_imageArabic != arabic) {
    if (m_image) {
      m_image->hide();
      m_image->deleteLater();
    }
    QWidget* placeholder = nullptr;
    // With an address the frame's placeholder is a spinner; without one it is an icon and a
    // sentence saying that the image will appear here.
    if (url) {
      auto* loading = new QWidget;
      setRole(loading, KivoRole::tintedBox, softSurfaceTint());
      auto* spin = new QVBoxLayout(loading);
      spin->addWidget(new KivoSpinner(24, 3, KivoColor::primary(), loading), 0, Qt::AlignCenter);
      placeholder = loading;
    } else {
      auto* empty = new QWidget;
      setRole(empty, KivoRole::tintedBox, softSurfaceTint());
      auto* emptyColumn = new QVBoxLayout(empty);
      emptyColumn->addStretch(1);
      emptyColumn->addWidget(new KivoIconLabel(QStringLiteral("local_offer"), 36, KivoColor::mutedText(), empty), 0, Qt::AlignHCenter);
      auto* words = new QLabel(cardsText(this, "Offer image will appear here", "صورة العرض ستظهر هنا"), empty);
      words->setAlignment(Qt::AlignCenter);
      words->setWordWrap(true);
      setRole(words, KivoRole::mutedText, std::nullopt, KivoShape{.weight = 700});
      emptyColumn->addWidget(words);
      emptyColumn->addStretch(1);
      placeholder = empty;
    }
    // The name row's parent is the widget that m_inner lays out, so the image becomes a sibling of
    // the name row, and index 0 puts it on top.
    m_image = new PromotionImageFrame(url, placeholder, 16, m_nameRow->parentWidget());
    m_image->setObjectName(QStringLiteral("sellerPromotionSummaryImage"));
    m_inner->insertWidget(0, m_image);
    m_image->show();
    m_imageUrl = url;
    m_imageShown = true;
    m_imageArabic = arabic;
  }
  m_name->setText(promotionPreviewName(form, arabic));
  m_name->setAlignment(readingStart(m_name));
  // The badge is made anew because its colours are passed in at creation and differ between yes
  // and no.
  if (m_badge) {
    m_badge->hide();
    m_badge->deleteLater();
  }
  m_badge = form.autoApply ? statusBadge(KivoColor::secondary(), KivoColor::onSecondary(), cardsText(this, "Yes", "نعم"), m_nameRow)
                           : statusBadge(KivoColor::error(), KivoColor::onError(), cardsText(this, "No", "لا"), m_nameRow);
  m_badge->setObjectName(QStringLiteral("sellerPromotionSummaryBadge"));
  // The name has the row's stretch, so the badge added after it is pushed to the trailing end.
  m_nameRow->layout()->addWidget(m_badge);
  m_badge->show();
  if (m_pills) {
    m_pills->hide();
    m_pills->deleteLater();
  }
  auto* pills = new QWidget(m_nameRow->parentWidget());
  pills->setObjectName(QStringLiteral("sellerPromotionSummaryPills"));
  auto* flow = new KivoFlowLayout(pills, 8);
  flow->setContentsMargins(0, 0, 0, 0);
  for (const PromotionPreviewPill& pill : promotionPreviewPills(form, arabic)) flow->addWidget(new SellerMetricPill(pill.icon, pill.text, pills));
  m_pills = pills;
  // Appending keeps the order image, name row, pills.
  m_inner->addWidget(pills);
  pills->show();
}

// Reads the texts from the current pills container, so pills of a replaced container that still
// awaits deletion are not included. The list is empty before the first showView.
QStringList PromotionSummaryCard::pillTexts() const {
  QStringList texts;
  if (!m_pills) return texts;
  for (SellerMetricPill* pill : m_pills->findChildren<SellerMetricPill*>()) texts << pill->text();
  return texts;
}

QString PromotionSummaryCard::nameText() const { return m_name->text(); }

// Empty until the first showView has made a badge.
QString PromotionSummaryCard::badgeText() const { return m_badge ? m_badge->text() : QString(); }

}  // namespace kivo
