/*
 * Shows one product with its options, weight, store, offers and related products, and lets the
 * customer add it to the cart, mark it as a favourite or share it. The id text is parsed once; the
 * cubit loads the product, and each change it reports runs redraw, which builds the sections anew
 * from its state. Choices go into m_selection, which outlives those redraws, and queue another
 * one. The bottom bar has its own lighter redrawActionBar, also run when the cart counts change.
 * Cart and favourite requests are coroutines that may outlive the page, so they check that it
 * still exists before touching it again.
 */
#include "features/customer/presentation/product/product_detail_screen.h"

#include "core/theme/kivo_role.h"

#include "core/errors/format_app_error.h"
#include "core/navigation/screen_navigator.h"
#include "core/network/frontend_origin.h"
#include "core/platform/share_sheet.h"
#include "core/theme/kivo_theme.h"
#include "core/utils/time_source.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/kivo_snack_bar.h"
#include "core/widgets/kivo_spinner.h"
#include "core/widgets/widget_theme.h"
#include "features/customer/data/cart_repository.h"
#include "features/customer/data/cart_store.h"
#include "features/customer/data/favorites_repository.h"
#include "features/customer/data/favorites_store.h"
#include "features/customer/data/group_order_repository.h"
#include "features/customer/data/group_order_store.h"
#include "features/customer/presentation/customer_shared/offer_rules.h"
#include "features/customer/presentation/customer_shared/storefront_actions.h"
#include "features/customer/presentation/customer_shared/tap_target.h"
#include "features/customer/presentation/customer_shared/text_alignment.h"
#include "features/customer/presentation/customer_shared/weight_step.h"
#include "features/customer/presentation/product/product_detail_panels.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QUrlQuery>
#include <QVBoxLayout>

namespace kivo {

namespace {

using namespace std::chrono_literals;

// Used for paused orders in both the notice and the main button, so the two read as the same
// state.
const QColor kNoticeAmber(0xD9, 0x77, 0x06);

// The language is settled when the text is made, so a later change of language shows only after
// the text is built again; changeEvent sees to that.
QString pageText(const QWidget* widget, const char* english, const char* arabic) {
  return pickText(widget, QString::fromUtf8(english), QString::fromUtf8(arabic));
}

// Kept in one place because the options card's warning and the message after a refused add have to
// say the same thing.
QString requiredOptionsText(const QWidget* widget) {
  return pageText(widget, "Please complete the required options before adding to cart.",
                  "يرجى استكمال الخيارات المطلوبة قبل الإضافة إلى السلة.");
}

// A choice chip: tinted in the primary colour when chosen, plain otherwise.
void styleChoiceChip(QPushButton* chip, bool chosen) {
  setRole(chip, KivoRole::chip, chosen ? std::optional(KivoColor::primary()) : std::nullopt,
          {.radius = 16, .padding = QMargins(12, 6, 12, 6), .weight = chosen ? 800 : 500});
}

// A small outlined square button of the steppers.
void styleStepButton(QPushButton* button) {
  setLook(button, {.role = KivoRole::outlinedButton,
                   .ink = KivoColor::primaryText(),
                   .side = KivoColor::border(),
                   .shape = {.radius = 8, .padding = QMargins(), .weight = 800, .pixelSize = 16}});
}

QLabel* headingLabel(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setStyleSheet(QStringLiteral("font-weight:800;font-size:16px;"));
  return label;
}

QFrame* panelFrame(QWidget* parent, const char* name) {
  // The caller adds the frame to a layout; until then the parent alone owns it.
  auto* frame = new QFrame(parent);
  frame->setObjectName(QString::fromLatin1(name));
  setRole(frame, KivoRole::card);
  return frame;
}

// A tinted box with an icon and a sentence.
QFrame* tintedBox(QWidget* parent, const char* name, const QString& icon, const KivoColor& tone, const QString& text) {
  auto* box = new QFrame(parent);
  box->setObjectName(QString::fromLatin1(name));
  setLook(box, {.role = KivoRole::tintedBox, .tint = tone.at(0.10), .side = tone.at(0.35), .shape = {.radius = 12}});
  auto* row = new QHBoxLayout(box);
  row->setContentsMargins(12, 10, 12, 10);
  row->addWidget(new KivoIconLabel(icon, 18, tone, box), 0, Qt::AlignTop);
  auto* label = new QLabel(text, box);
  // The label's name derives from the box's: "productNotice" holds "productNoticeText".
  label->setObjectName(QString::fromLatin1(name) + QStringLiteral("Text"));
  label->setWordWrap(true);
  label->setAlignment(readingStartAlignment(box));
  row->addWidget(label, 1);
  return box;
}

}  // namespace

ProductDetailScreen::ProductDetailScreen(QString id, ProductDetailScreenDeps deps, QWidget* parent)
    : QWidget(parent), m_idText(std::move(id)), m_deps(std::move(deps)) {
  setObjectName(QStringLiteral("productDetailScreen"));
  // The id counts only when the whole trimmed text is a base 10 number: " 42 " gives 42, while
  // "42a" and an empty text leave m_id unset and redraw shows the invalid id message.
  bool ok = false;
  const qlonglong parsed = m_idText.trimmed().toLongLong(&ok, 10);
  if (ok) m_id = parsed;
  // The frame comes first, because retint and redraw use the widgets it creates.
  buildFrame();
  retint();
  // Without a valid id or an HTTP client there is no cubit at all. That is why the handlers test
  // m_cubit before they use it.
  if (m_id && m_deps.storefront.http) {
    m_cubit = std::make_unique<ProductDetailCubit>(CatalogRepository(*m_deps.storefront.http));
    // Connected before load, so that a change reported during the call already reaches redraw.
    connect(m_cubit.get(), &ProductDetailCubit::changed, this, &ProductDetailScreen::redraw);
    m_cubit->load(*m_id);
  }
  connect(&CartStore::instance(), &CartStore::countsChanged, this, &ProductDetailScreen::redrawActionBar);
  // Draws the first picture of the page whatever the cubit did, and the only one at this point
  // when there is no cubit.
  redraw();
}

ProductDetailScreen::~ProductDetailScreen() {
  // The child widgets are destroyed by the base class, after this class's members. A range change
  // sent while they go could otherwise still reach onScroll, which reads m_cubit.
  if (m_scroll) disconnect(m_scroll->verticalScrollBar(), nullptr, this, nullptr);
  if (m_cubit) m_cubit->close();
}

// The injected clock wins over the system one; snack bars and offer countdowns both take it from
// here, so they agree on the time.
TimeSource& ProductDetailScreen::time() const {
  return m_deps.storefront.time ? *m_deps.storefront.time : TimeSource::system();
}

QUrl ProductDetailScreen::productShareLink(const QUrl& backendBaseUri, std::int64_t productId) {
  QUrl link = guessFrontendBaseUri(backendBaseUri);
  // Path, query and fragment of the guessed base are all replaced, so nothing of them leaks into
  // the link. Product 42 ends in "/p/42?openApp=1".
  link.setPath(QStringLiteral("/p/") + QString::number(productId));
  QUrlQuery query;
  query.addQueryItem(QStringLiteral("openApp"), QStringLiteral("1"));
  link.setQuery(query);
  link.setFragment(QString());
  return link;
}

// Runs once and creates the widgets that live as long as the page: the top bar, the scroll area
// with the empty sections column, and the action bar. The action bar sits below the scroll area
// and not inside it, so it stays in view while the sections scroll.
void ProductDetailScreen::buildFrame() {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto* bar = new QWidget(this);
  bar->setObjectName(QStringLiteral("productAppBar"));
  auto* barRow = new QHBoxLayout(bar);
  barRow->setContentsMargins(8, 6, 8, 6);
  auto* back = new QToolButton(bar);
  back->setObjectName(QStringLiteral("productBack"));
  back->setAutoRaise(true);
  back->setIconSize(QSize(22, 22));
  m_back = back;
  connect(back, &QToolButton::clicked, this, [this] {
    if (ScreenNavigator* navigator = ScreenNavigator::of(this)) navigator->pop();
  });
  barRow->addWidget(back);
  m_title = new QLabel(bar);
  m_title->setObjectName(QStringLiteral("productTitle"));
  m_title->setAlignment(Qt::AlignCenter);
  m_title->setStyleSheet(QStringLiteral("font-weight:800;font-size:17px;"));
  // With the Ignored policy a long product name does not widen the page; redraw shortens the text
  // to the room the label has.
  m_title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  barRow->addWidget(m_title, 1);
  m_share = new QToolButton(bar);
  m_share->setObjectName(QStringLiteral("productShare"));
  m_share->setAutoRaise(true);
  m_share->setToolTip(QStringLiteral("مشاركة"));
  m_share->setIconSize(QSize(22, 22));

  connect(m_share, &QToolButton::clicked, this, [this] { shareProduct(); });
  barRow->addWidget(m_share);
  column->addWidget(bar);

  m_scroll = new QScrollArea(this);
  m_scroll->setObjectName(QStringLiteral("productList"));
  m_scroll->setWidgetResizable(true);
  m_scroll->setFrameShape(QFrame::NoFrame);
  // Created without a parent because setWidget below hands it to the scroll area, which then owns
  // it.
  auto* inner = new QWidget;
  m_body = new QVBoxLayout(inner);
  m_body->setContentsMargins(16, 8, 16, 16);
  m_body->setSpacing(14);
  m_sections = new QWidget(inner);
  m_sections->setMaximumWidth(kMaxContentWidth);
  auto* sections = new QVBoxLayout(m_sections);
  sections->setContentsMargins(0, 0, 0, 0);
  sections->setSpacing(14);
  // Centred, at most kMaxContentWidth wide.
  auto* centred = new QHBoxLayout;
  // The stretches of 1, 100 and 1 give the sections nearly all the width. Once they reach
  // kMaxContentWidth, the surplus goes to both sides equally and keeps them centred.
  centred->addStretch(1);
  centred->addWidget(m_sections, 100);
  centred->addStretch(1);
  m_body->addLayout(centred);
  m_body->addStretch(1);
  m_scroll->setWidget(inner);
  column->addWidget(m_scroll, 1);
  connect(m_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, &ProductDetailScreen::onScroll);
  // The range is watched as well as the value, because a page short enough to fit never scrolls
  // and would otherwise not ask for more related products.
  connect(m_scroll->verticalScrollBar(), &QScrollBar::rangeChanged, this, &ProductDetailScreen::onScroll);

  m_actionBar = new QFrame(this);
  m_actionBar->setObjectName(QStringLiteral("productActionBar"));
  auto* actionRow = new QHBoxLayout(m_actionBar);
  actionRow->setContentsMargins(16, 10, 16, 12);
  actionRow->setSpacing(10);
  m_favoriteButton = new QToolButton(m_actionBar);
  m_favoriteButton->setObjectName(QStringLiteral("productFavorite"));
  m_favoriteButton->setFixedSize(58, 56);
  m_favoriteButton->setIconSize(QSize(24, 24));
  setLook(m_favoriteButton, {.role = KivoRole::outlinedButton,
                             .side = KivoColor::border(),
                             .shape = {.radius = 16, .padding = QMargins(), .borderWidth = 1.5}});
  // The returned task is dropped and the coroutine runs on by itself. Nothing waits for it or
  // stops it when the page closes, so it has to guard its own use of the page.
  connect(m_favoriteButton, &QToolButton::clicked, this, [this] { toggleFavorite(); });
  actionRow->addWidget(m_favoriteButton);
  m_addButton = new QPushButton(m_actionBar);
  m_addButton->setObjectName(QStringLiteral("productAddToCart"));
  m_addButton->setMinimumHeight(56);
  connect(m_addButton, &QPushButton::clicked, this, [this] { handleAddToCart(); });
  // A child of the button and in no layout, so redrawActionBar places it by hand, also after each
  // resize.
  m_countPill = new QLabel(m_addButton);
  m_countPill->setObjectName(QStringLiteral("productCartCount"));
  // Lets a press on the pill go through to the button below it.
  m_countPill->setAttribute(Qt::WA_TransparentForMouseEvents);
  m_countPill->hide();
  actionRow->addWidget(m_addButton, 1);
  column->addWidget(m_actionBar);
}

void ProductDetailScreen::onScroll() {
  if (!m_cubit) return;
  QScrollBar* bar = m_scroll->verticalScrollBar();
  // The left side is the distance still to scroll: a maximum of 1200 at value 1000 leaves 200.
  // When everything fits both are 0, so the next page is asked for at once.
  if (bar->maximum() - bar->value() <= kLoadMoreWithin) m_cubit->loadMoreRelated();
}

void ProductDetailScreen::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  redrawActionBar();  // the count pill keeps to the button's end
}

void ProductDetailScreen::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // Texts, icon colours and the arrow are fixed when built, so a change of language, direction or
  // palette needs both calls: retint for the top bar, redraw for the rest.
  if (event->type() == QEvent::LocaleChange || event->type() == QEvent::LayoutDirectionChange ||
      event->type() == QEvent::PaletteChange) {
    retint();
    redraw();
  }
}

void ProductDetailScreen::retint() {
  // The theme and the reading direction come with the parent the router gives the page.
  const KivoColor ink = KivoColor::onSurface();
  // The arrow points to where reading starts, so right-to-left pages take the forward glyph.
  m_back->setIcon(iconFor(layoutDirection() == Qt::RightToLeft ? QStringLiteral("arrow_forward") : QStringLiteral("arrow_back"),
                          22, ink));
  m_back->setToolTip(pageText(this, "Back", "رجوع"));
  m_share->setIcon(iconFor(QStringLiteral("share"), 22, ink));
}

QString ProductDetailScreen::storeClosedText(const CatalogProduct& product) const {
  if (product.store.isOrdersPaused) {
    // The store's own pause message wins, unless it is absent or only blanks; then the general
    // sentence is used.
    const QString message = product.store.ordersPauseMessage.value_or(QString()).trimmed();
    if (!message.isEmpty()) return message;
    return pageText(this, "Orders are temporarily paused for this store. You can still browse products, but ordering is paused.",
                    "استقبال الطلبات متوقف مؤقتاً لهذا المتجر. يمكنك تصفح المنتجات ولكن لا يمكن إضافتها للسلة حالياً.");
  }
  // Reached for a store that is not paused. The notice and the refused add both show this text.
  return pageText(this, "This store is currently closed. You can still browse, but you cannot add this product to the cart right now.",
                  "المتجر مغلق الآن. يمكنك التصفح، لكن لا يمكن إضافة المنتج إلى السلة حالياً.");
}

// Rebuilds the page from the cubit's present state: the title and bars first, then the cleared
// column is filled with the invalid id message, a loading or failure box, or the full set of
// sections. It can run at any time after buildFrame, and it keeps the choices because they live in
// m_selection and m_expanded.
void ProductDetailScreen::redraw() {
  // A copy, so the product reference below holds for the whole redraw even if the cubit's state
  // changes.
  const ProductDetailState state = m_cubit ? m_cubit->state() : ProductDetailState{};
  const std::optional<CatalogProduct>& product = state.product;
  const QString fallbackTitle = pageText(this, "Product #", "المنتج #") + m_idText;
  const QString title = product ? product->name : fallbackTitle;
  // Before the first layout the label may have no useful width yet, so at least 120 pixels are
  // assumed; the tooltip keeps the full name.
  m_title->setText(m_title->fontMetrics().elidedText(title, Qt::ElideRight, std::max(120, m_title->width())));
  m_title->setToolTip(title);
  m_share->setVisible(product.has_value());
  m_actionBar->setVisible(product.has_value());
  m_body->setContentsMargins(16, 8, 16, product ? 100 : 16);

  auto* layout = static_cast<QVBoxLayout*>(m_sections->layout());
  // The hero and the related grid keep their state across redraws; the rest is rebuilt.
  if (m_hero) layout->removeWidget(m_hero);
  if (m_related) layout->removeWidget(m_related);
  // Whatever is still in the layout is deleted on the spot. A control inside a section must
  // therefore not redraw straight from its own handler; setWeight and setOptionValueCount queue
  // the redraw for that reason.
  while (QLayoutItem* item = layout->takeAt(0)) {
    if (QWidget* widget = item->widget()) delete widget;
    delete item;
  }

  if (!m_id) {
    auto* invalid = new QLabel(pageText(this, "Invalid product id", "معرّف المنتج غير صالح"), m_sections);
    invalid->setObjectName(QStringLiteral("productInvalidId"));
    invalid->setAlignment(Qt::AlignCenter);
    invalid->setMinimumHeight(300);
    layout->addWidget(invalid);
    return;
  }
  // The product is tested before the status, so once there is one the sections are drawn even
  // while the status says loading or failure.
  if (!product) {
    if (state.status == LoadStatus::loading) {
      auto* box = new QWidget(m_sections);
      box->setObjectName(QStringLiteral("productLoading"));
      auto* boxLayout = new QVBoxLayout(box);
      boxLayout->addWidget(new KivoSpinner(32, 3, KivoColor::primary(), box), 0, Qt::AlignCenter);
      box->setMinimumHeight(300);
      layout->addWidget(box);
    } else if (state.status == LoadStatus::failure) {
      auto* box = new QWidget(m_sections);
      box->setObjectName(QStringLiteral("productFailed"));
      auto* boxLayout = new QVBoxLayout(box);
      boxLayout->setAlignment(Qt::AlignCenter);
      boxLayout->addWidget(new KivoIconLabel(QStringLiteral("error_outline"), 40, KivoColor::error(), box), 0,
                           Qt::AlignCenter);
      // A failure without an error object still gets a sentence.
      auto* message = new QLabel(state.error ? formatAppError(this, state.error) : pageText(this, "Failed to load.", "تعذر التحميل."), box);
      message->setObjectName(QStringLiteral("productFailedText"));
      message->setWordWrap(true);
      message->setAlignment(Qt::AlignCenter);
      boxLayout->addWidget(message);
      auto* retry = new QPushButton(pageText(this, "Retry", "إعادة المحاولة"), box);
      retry->setObjectName(QStringLiteral("productRetry"));
      const std::int64_t id = *m_id;
      connect(retry, &QPushButton::clicked, this, [this, id] { m_cubit->load(id); });
      boxLayout->addWidget(retry, 0, Qt::AlignCenter);
      box->setMinimumHeight(300);
      layout->addWidget(box);
    }
    return;
  }

  // Has to come before the first price is worked out, since the defaults it fills in change the
  // price. For the same product it leaves the choices alone.
  m_selection.ensureFor(*product);
  if (!m_favorite && FavoritesStore::contains(product->id)) {
    // After the frame, while the page is open; never cleared this way.
    QTimer::singleShot(0, this, [this] {
      // The flag is looked at again because it may have been set between queueing and running. The
      // timer is bound to the page and does nothing once the page is destroyed.
      if (m_favorite) return;
      m_favorite = true;
      redrawActionBar();
    });
  }
  const double price = m_selection.displayPrice(*product);

  // Added first so that it stands above the hero card. Both flags are tested because an inactive
  // product may belong to a store that takes orders.
  if (!product->isAvailableForOrder || !product->isActive) layout->addWidget(buildNotice(*product));
  // Created at the first redraw with a product and reused after that, which is what lets the
  // gallery stay on its picture.
  if (!m_hero) m_hero = new ProductHeroCard(m_sections);
  ProductHeroCard::Input hero;
  hero.product = *product;
  hero.apiBase = m_deps.storefront.apiBase;
  hero.outOfStock = product->stockQuantity < 1;
  hero.outOfStockText = pageText(this, "Out of stock", "نفد من المخزون");
  // The card gets finished prices and does no option arithmetic itself, so price and struck price
  // must come from the same selection state.
  hero.price = price;
  hero.originalPrice = m_selection.displayOriginalPrice(*product);
  hero.share = [this] { shareProduct(); };
  m_hero->setInput(std::move(hero));
  layout->addWidget(m_hero);
  if (product->isWeight) layout->addWidget(buildWeightCard(*product));
  layout->addWidget(makeProductStoreCard(*product, m_deps.storefront.apiBase, m_sections));
  // The order of the addWidget calls is the order on the page, with weight above the store row and
  // options below it.
  if (product->hasOptions()) layout->addWidget(buildOptionsCard(*product));
  if (QWidget* specs = makeProductSpecsCard(*product, m_sections)) layout->addWidget(specs);
  if (QWidget* offers = makeProductOffersCard(product->offers, time(), m_sections)) layout->addWidget(offers);
  if (!state.related.empty()) {
    if (!m_related) m_related = new RelatedProductsCard(m_deps.storefront, m_sections);
    m_related->setProducts(state.related, state.isLoadingMoreRelated);
    layout->addWidget(m_related);
  } else if (m_related) {
    // The card was taken out of the layout above but is still a child of the sections widget; left
    // visible, it would stay painted at its old place.
    m_related->hide();
  }
  // A widget hidden explicitly stays hidden when it is added to a layout again, so it has to be
  // shown after an earlier empty list.
  if (m_related && !state.related.empty()) m_related->show();
  redrawActionBar();
}

QWidget* ProductDetailScreen::buildNotice(const CatalogProduct& product) {
  const KivoTheme theme = themeFor(this);
  // Paused counts only for an active product. An inactive product in a paused store gets the error
  // tone, the cart icon and the unavailable text.
  const bool paused = product.isActive && product.store.isOrdersPaused;
  const KivoColor tone = paused ? KivoColor::fixed(kNoticeAmber) : KivoColor::error();
  const QString icon = !product.isActive ? QStringLiteral("remove_shopping_cart")
                       : paused          ? QStringLiteral("pause_circle")
                                         : QStringLiteral("store");
  const QString text = product.isActive
                           ? storeClosedText(product)
                           : pageText(this, "This product is currently unavailable and cannot be added to your cart.",
                                      "هذا المنتج غير متاح حالياً. يمكنك تصفح تفاصيله ولكن لا يمكن إضافته للسلة.");
  return tintedBox(m_sections, "productNotice", icon, tone, text);
}

// Builds the card for the weight held in the selection. Each button carries the weight it will
// set, worked out now; a press stores that weight and queues a redraw, which replaces the card
// with one built for the new value.
QWidget* ProductDetailScreen::buildWeightCard(const CatalogProduct& product) {
  const KivoTheme theme = themeFor(this);
  const bool arabic = prefersArabic(this);
  const ProductWeightLimits limits = ProductWeightLimits::of(product);
  const double weight = m_selection.presentWeight(product);
  // The display price counts as the price of one kilogram, with the chosen options and offers
  // already in it.
  const double unitPrice = m_selection.displayPrice(product);
  const QString unit = weightUnitLabel(product.weightUnit, arabic);
  QFrame* card = panelFrame(m_sections, "productWeightCard");
  auto* column = new QVBoxLayout(card);
  column->setContentsMargins(14, 14, 14, 14);
  column->setSpacing(10);
  column->addWidget(headingLabel(pageText(this, "Select Item Weight", "حدد وزن القطعة المطلوبة"), card));
  auto* perKg = new QLabel(pageText(this, "Price per kg: ", "سعر الكيلو: ") + formatEgp(unitPrice, arabic), card);
  setRole(perKg, KivoRole::mutedText);
  column->addWidget(perKg);

  auto* stepper = new QHBoxLayout;
  auto stepButton = [&](const char* name, const char* glyph, int direction) {
    auto* button = new QPushButton(QString::fromUtf8(glyph), card);
    button->setObjectName(QString::fromLatin1(name));
    button->setFixedSize(44, 44);
    styleStepButton(button);
    // The limits are enforced here by disabling the button, as setWeight itself stores whatever it
    // is given.
    button->setEnabled(canStepWeight(weight, limits.step, limits.minimum, limits.maximum, direction));
    // The target is fixed at build time, so two presses before the redraw set the same weight and
    // do not step twice.
    const double next = steppedWeight(weight, limits.step, direction);
    connect(button, &QPushButton::clicked, this, [this, next] { setWeight(next); });
    return button;
  };
  stepper->addWidget(stepButton("productWeightMinus", "−", -1));
  auto* middle = new QVBoxLayout;
  auto* shown = new QLabel(weightAmountText(weight) + QLatin1Char(' ') + unit, card);
  shown->setObjectName(QStringLiteral("productWeightValue"));
  shown->setAlignment(Qt::AlignCenter);
  shown->setStyleSheet(QStringLiteral("font-weight:800;font-size:18px;"));
  middle->addWidget(shown);
  auto* caption = new QLabel(pageText(this, "Approximate piece weight", "الوزن التقريبي للقطعة"), card);
  caption->setAlignment(Qt::AlignCenter);
  setRole(caption, KivoRole::mutedText, std::nullopt, KivoShape{.pixelSize = 12});
  middle->addWidget(caption);
  stepper->addLayout(middle, 1);
  stepper->addWidget(stepButton("productWeightPlus", "+", 1));
  column->addLayout(stepper);

  const std::vector<double> choices = productWeightQuickChoices(limits);
  // Narrow limits can leave no quick weight, for example 0.2 to 0.8; the strip is then left out
  // instead of standing empty.
  if (!choices.empty()) {
    // Scrolls sideways when the chips are wider than the card; the fixed height keeps the strip to
    // one row.
    auto* strip = new QScrollArea(card);
    strip->setObjectName(QStringLiteral("productWeightChoices"));
    strip->setFrameShape(QFrame::NoFrame);
    strip->setWidgetResizable(true);
    strip->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    strip->setFixedHeight(46);
    auto* chips = new QWidget;
    auto* chipRow = new QHBoxLayout(chips);
    chipRow->setContentsMargins(0, 0, 0, 0);
    chipRow->setSpacing(8);
    for (double choice : choices) {
      auto* chip = new QPushButton(shortestWeightText(choice, false) + QLatin1Char(' ') + unit, chips);
      chip->setObjectName(QStringLiteral("productWeightChip"));
      chip->setCheckable(true);
      // Compared with a small tolerance, so that rounding in the stepped weight does not leave a
      // chip unmarked. A weight of 1.75 marks none, as the nearest choices are 0.25 away.
      chip->setChecked(std::abs(choice - weight) < 0.01);
      styleChoiceChip(chip, chip->isChecked());
      connect(chip, &QPushButton::clicked, this, [this, choice] { setWeight(choice); });
      chipRow->addWidget(chip);
    }
    chipRow->addStretch(1);
    strip->setWidget(chips);
    column->addWidget(strip);
  }
  // Weight times price per kilogram: 1.5 at 80 gives 120. redrawActionBar does the same
  // multiplication for the button, so change both together.
  auto* piece = new QLabel(pageText(this, "Piece Price:", "سعر هذه القطعة:") + QLatin1Char(' ') +
                               formatEgp(weight * unitPrice, arabic, 2),
                           card);
  piece->setObjectName(QStringLiteral("productPiecePrice"));
  setRole(piece, KivoRole::primaryText, std::nullopt, {.weight = 800});
  column->addWidget(piece);
  auto* tip = new QLabel(arabic ? QStringLiteral("💡 يمكنك إضافة هذا الصنف عدة مرات بأوزان مختلفة (مثال: فرخة 2 كجم وفرخة ثانية 3.5 كجم) "
                                                 "بالضغط على \"إضافة للسلة\" بعد اختيار كل وزن.")
                                : QStringLiteral("Tip: You can add this product multiple times with different weights by "
                                                 "choosing each weight and tapping \"Add to cart\"."),
                         card);
  tip->setWordWrap(true);
  setRole(tip, KivoRole::mutedText, std::nullopt, KivoShape{.pixelSize = 12});
  column->addWidget(tip);
  return card;
}

// Shows the running summary, then one section per group in the product's order, then a warning
// while the choice breaks a group's minimum or maximum.
QWidget* ProductDetailScreen::buildOptionsCard(const CatalogProduct& product) {
  const KivoTheme theme = themeFor(this);
  QFrame* card = panelFrame(m_sections, "productOptionsCard");
  auto* column = new QVBoxLayout(card);
  column->setContentsMargins(14, 14, 14, 14);
  column->setSpacing(6);
  column->addWidget(headingLabel(pageText(this, "Product options", "خيارات المنتج"), card));
  auto* line = new QLabel(pageText(this, "Choose options or add-ons", "اختَر الإضافات أو المقاسات المناسبة"), card);
  setRole(line, KivoRole::mutedText);
  column->addWidget(line);
  const QString summary = m_selection.summary(product);
  if (!summary.isEmpty()) {
    column->addWidget(tintedBox(card, "productOptionsSummary", QStringLiteral("check_circle"), KivoColor::primary(), summary));
  }
  for (const ProductOptionGroup& group : product.optionGroups) {
    column->addWidget(buildOptionGroup(group));
    column->addSpacing(14);
  }
  // The add button stays enabled in this state; handleAddToCart makes the same check and refuses
  // with the same sentence.
  if (!m_selection.isValid(product)) {
    column->addWidget(tintedBox(card, "productOptionsWarning", QStringLiteral("info"), KivoColor::error(), requiredOptionsText(this)));
  }
  return card;
}

// Builds one group in one of two forms: a row of chips, or for "expandable_list" a header that
// opens a list with a row per value. Both read the counts from m_selection and write through
// setOptionValueCount.
QWidget* ProductDetailScreen::buildOptionGroup(const ProductOptionGroup& group) {
  const KivoTheme theme = themeFor(this);
  const bool arabic = prefersArabic(this);
  const bool multiple = group.selectionType == QLatin1String("multiple");
  const bool expandable = group.displayStyle == QLatin1String("expandable_list");
  // Starts without a parent; the options card's layout adopts it when the caller adds it.
  auto* section = new QFrame;
  section->setObjectName(QStringLiteral("productOptionGroup"));
  section->setProperty("groupId", group.id);
  auto* column = new QVBoxLayout(section);
  column->setContentsMargins(expandable ? 12 : 0, expandable ? 10 : 4, expandable ? 12 : 0, expandable ? 10 : 4);
  column->setSpacing(8);
  if (expandable) {
    setRole(section, KivoRole::outlinedBox, KivoColor::border(), KivoShape{.radius = 14});
  }

  const QString rule = multiple ? pageText(this, "Up to ", "اختر حتى ") + QString::number(optionGroupEffectiveMaximum(group))
                                : pageText(this, "Choose 1", "اختيار واحد");
  // The open state is kept by group id on the page, as this widget does not survive a redraw.
  // Groups start closed.
  const bool open = m_expanded.value(group.id, false);
  // Copied for the handlers, because group refers into the state that redraw holds only while it
  // runs.
  const QString groupId = group.id;
  QWidget* header = expandable ? static_cast<QWidget*>(new TapTarget<QWidget>([this, groupId] {
    m_expanded[groupId] = !m_expanded.value(groupId, false);
    // Queued because the redraw deletes the header whose tap is still being handled.
    QTimer::singleShot(0, this, &ProductDetailScreen::redraw);
  }))
                               : new QWidget;
  header->setObjectName(QStringLiteral("productOptionGroupHeader"));
  auto* headerRow = new QHBoxLayout(header);
  headerRow->setContentsMargins(0, 0, 0, 0);
  auto* name = new QLabel(group.name, header);
  name->setStyleSheet(QStringLiteral("font-weight:800;"));
  headerRow->addWidget(name);
  if (group.required) headerRow->addWidget(makeBadgePill(pageText(this, "Required", "مطلوب"), header));
  headerRow->addStretch(1);
  // The rule is followed by the units chosen so far: "Up to 3 • 2" means two of three are taken.
  auto* ruleLabel = new QLabel(rule + QStringLiteral(" • ") + QString::number(m_selection.groupTotal(group.id)), header);
  ruleLabel->setObjectName(QStringLiteral("productOptionRule"));
  setRole(ruleLabel, KivoRole::mutedText, std::nullopt, KivoShape{.pixelSize = 12});
  headerRow->addWidget(ruleLabel);
  if (expandable) {
    headerRow->addWidget(new KivoIconLabel(open ? QStringLiteral("expand_less") : QStringLiteral("expand_more"), 20,
                                           KivoColor::mutedText(), header));
  }
  column->addWidget(header);
  // A closed group ends after its header, and the units shown there are the only sign of what is
  // chosen.
  if (expandable && !open) return section;

  auto priceColour = [&](bool chosen) { return chosen ? KivoColor::primary() : KivoColor::mutedText(); };
  if (!expandable) {
    auto* chips = new QWidget(section);
    auto* flow = new QHBoxLayout(chips);
    flow->setContentsMargins(0, 0, 0, 0);
    flow->setSpacing(8);
    for (const ProductOptionValue& value : group.values) {
      const int units = m_selection.count(group.id, value.id);
      const bool chosen = units > 0;
      QString text = (chosen ? QStringLiteral("● ") : QStringLiteral("○ ")) + value.label;
      if (multiple && units > 1) text += QStringLiteral("  x") + QString::number(units);
      const QString price = optionValuePriceText(group, value, arabic);
      if (!price.isEmpty()) text += QStringLiteral("  ") + price;
      auto* chip = new QPushButton(text, chips);
      chip->setObjectName(QStringLiteral("productOptionChip"));
      chip->setProperty("valueId", value.id);
      chip->setCheckable(true);
      // A press flips the chip at once, before the selection has decided. If the group is already
      // full, setCount gives the value no units and the queued redraw shows the chip unmarked
      // again.
      chip->setChecked(chosen);
      chip->setCursor(Qt::PointingHandCursor);
      styleChoiceChip(chip, chosen);
      const QString valueId = value.id;
      connect(chip, &QPushButton::clicked, this, [this, groupId, valueId, chosen] {
        // A chosen chip clears all units of its value, an unchosen one asks for one. In a single
        // group setCount then drops the former choice.
        setOptionValueCount(groupId, valueId, chosen ? 0 : 1);
      });
      flow->addWidget(chip);
    }
    flow->addStretch(1);
    column->addWidget(chips);
    return section;
  }

  auto* divider = new QFrame(section);
  divider->setFixedHeight(1);
  setRole(divider, KivoRole::divider, KivoColor::border());
  column->addWidget(divider);
  for (const ProductOptionValue& value : group.values) {
    const int units = m_selection.count(group.id, value.id);
    const bool chosen = units > 0;
    auto* tile = new QWidget(section);
    tile->setObjectName(QStringLiteral("productOptionTile"));
    tile->setProperty("valueId", value.id);
    auto* row = new QHBoxLayout(tile);
    row->setContentsMargins(0, 4, 0, 4);
    auto* texts = new QVBoxLayout;
    auto* label = new QLabel(value.label, tile);
    label->setStyleSheet(QStringLiteral("font-weight:%1;").arg(chosen ? 800 : 500));
    texts->addWidget(label);
    const QString price = optionValuePriceText(group, value, arabic);
    if (!price.isEmpty()) {
      auto* priceLabel = new QLabel(price, tile);
      setRole(priceLabel, KivoRole::tintedText, priceColour(chosen), {.pixelSize = 12});
      texts->addWidget(priceLabel);
    }
    row->addLayout(texts, 1);
    const QString valueId = value.id;
    if (multiple) {
      auto* minus = new QPushButton(QStringLiteral("−"), tile);
      minus->setObjectName(QStringLiteral("productOptionMinus"));
      minus->setFixedSize(28, 28);
      styleStepButton(minus);
      // At zero units there is nothing to take away, so the next value sent from here is never
      // negative.
      minus->setEnabled(units >= 1);
      connect(minus, &QPushButton::clicked, this, [this, groupId, valueId, units] { setOptionValueCount(groupId, valueId, units - 1); });
      row->addWidget(minus);
      auto* count = new QLabel(QString::number(units), tile);
      count->setObjectName(QStringLiteral("productOptionCount"));
      count->setMinimumWidth(22);
      count->setAlignment(Qt::AlignCenter);
      row->addWidget(count);
      auto* plus = new QPushButton(QStringLiteral("+"), tile);
      plus->setObjectName(QStringLiteral("productOptionPlus"));
      plus->setFixedSize(28, 28);
      styleStepButton(plus);
      // No upper test is made here because setCount cuts the wanted number to the group's maximum.
      // With A twice and B once at a maximum of 3, another A still leaves two of A.
      connect(plus, &QPushButton::clicked, this, [this, groupId, valueId, units] { setOptionValueCount(groupId, valueId, units + 1); });
      row->addWidget(plus);
    } else {
      auto* check = new QPushButton(chosen ? QStringLiteral("●") : QStringLiteral("○"), tile);
      check->setObjectName(QStringLiteral("productOptionCheck"));
      check->setFixedSize(28, 28);
      styleStepButton(check);
      // A second press clears the choice even in a required group; the warning in the options card
      // then appears.
      connect(check, &QPushButton::clicked, this, [this, groupId, valueId, chosen] { setOptionValueCount(groupId, valueId, chosen ? 0 : 1); });
      row->addWidget(check);
    }
    column->addWidget(tile);
  }
  return section;
}

// The controls pass ids and not references, and the group and value are looked up in the cubit's
// present product. Ids it does not have change nothing and cause no redraw.
void ProductDetailScreen::setOptionValueCount(const QString& groupId, const QString& valueId, int wanted) {
  if (!m_cubit || !m_cubit->state().product) return;
  const CatalogProduct& product = *m_cubit->state().product;
  for (const ProductOptionGroup& group : product.optionGroups) {
    if (group.id != groupId) continue;
    for (const ProductOptionValue& value : group.values) {
      if (value.id == valueId) {
        m_selection.setCount(group, value, wanted);
        QTimer::singleShot(0, this, &ProductDetailScreen::redraw);  // the pressed control goes with the redraw
        return;
      }
    }
  }
}

void ProductDetailScreen::setWeight(double weight) {
  m_selection.setWeight(weight);
  // Delayed to the next turn of the event loop, since the pressed weight button is deleted by the
  // redraw.
  QTimer::singleShot(0, this, &ProductDetailScreen::redraw);
}

// Brings the main button, the count pill and the heart in line with the product, the cart and the
// two busy flags. It only changes widgets that live as long as the page, so unlike redraw it can
// run straight from their handlers. Without a product it leaves the bar as it is.
void ProductDetailScreen::redrawActionBar() {
  if (!m_cubit || !m_cubit->state().product) return;
  const CatalogProduct& product = *m_cubit->state().product;
  const KivoTheme theme = themeFor(this);
  const bool arabic = prefersArabic(this);
  ProductActionInput input;
  input.adding = m_adding;
  // The same test as for the hero card's mark, so the picture and the button agree on what is out
  // of stock.
  input.outOfStock = product.stockQuantity < 1;
  input.storeClosed = !product.store.isAvailableForOrder;
  input.ordersPaused = product.store.isOrdersPaused;
  input.productInactive = !product.isActive;
  input.cartQuantity = CartStore::counts().value(product.id, 0);
  input.soldByWeight = product.isWeight;
  // Set for weighed products only, so their first add shows an amount and other products get the
  // plain text.
  if (product.isWeight) input.weightTotal = m_selection.displayPrice(product) * m_selection.presentWeight(product);
  const ProductActionCase which = productActionCase(input);
  m_addButton->setText(productActionText(which, input, arabic));
  // productActionCase returns these two cases only for a cart quantity of at least 1, so the pill
  // never shows 0.
  const bool inCart = which == ProductActionCase::inCart || which == ProductActionCase::addAnotherWeighed;
  m_countPill->setVisible(inCart);
  if (inCart) {
    m_countPill->setText(productCartPillText(input.cartQuantity));
    setRole(m_countPill, KivoRole::badge, KivoColor::primary(), {.radius = 10, .padding = QMargins(8, 1, 8, 1), .weight = 800});
    // The pill needs its final size first, because the position below is worked out from its width
    // and height.
    m_countPill->adjustSize();
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // Keeps 14 pixels from the button's end: a button of 300 with a pill of 30 puts it at 256, and
    // right-to-left at 14.
    m_countPill->move(rtl ? 14 : m_addButton->width() - m_countPill->width() - 14, (m_addButton->height() - m_countPill->height()) / 2);
  }
  m_addButton->setEnabled(productActionEnabled(which));
  m_addButton->setProperty("actionCase", int(which));
  QString icon = QStringLiteral("shopping_bag");
  const KivoShape shape{.radius = 16, .padding = QMargins(16, 0, 16, 0), .weight = 800, .pixelSize = 15};
  KivoColor fore = KivoColor::onPrimaryFill();
  KivoLook look{.role = KivoRole::filledButton, .shape = shape};
  const auto toned = [&](const KivoColor& tone, double opacity) {
    fore = tone;
    // The blocked cases that use this are disabled buttons, so the tint is given for the disabled
    // fill as well.
    look = {.role = KivoRole::filledButton, .tint = tone.at(opacity), .ink = tone, .disabledFill = tone.at(opacity), .shape = shape};
  };
  switch (which) {
    case ProductActionCase::inactive:
    case ProductActionCase::outOfStock: icon = QStringLiteral("remove_shopping_cart"); [[fallthrough]];
    case ProductActionCase::storeClosed:
      // This label is also reached from the two cases above, so the store icon must be set only
      // when the store is the reason.
      if (which == ProductActionCase::storeClosed) icon = QStringLiteral("store");
      toned(KivoColor::error(), 0.12);
      break;
    case ProductActionCase::ordersPaused:
      icon = QStringLiteral("pause_circle");
      toned(KivoColor::fixed(kNoticeAmber), 0.14);
      break;
    // Keeps the filled look and changes only the icon; the button is disabled until the request
    // ends.
    case ProductActionCase::adding: icon = QStringLiteral("hourglass_top"); break;
    case ProductActionCase::addAnotherWeighed:
    case ProductActionCase::inCart:
      icon = which == ProductActionCase::inCart ? QStringLiteral("check") : QStringLiteral("add");
      fore = KivoColor::primaryText();
      look = {.role = KivoRole::outlinedButton, .ink = fore, .side = KivoColor::primary(), .shape = shape};
      look.shape.borderWidth = 2;
      break;
    // The two plain add cases keep the bag icon and filled look set before the switch.
    default: break;
  }
  m_addButton->setIcon(iconFor(icon, 20, fore));
  setLook(m_addButton, look);
  m_favoriteButton->setEnabled(!m_favoriteBusy);
  // While a request runs the hourglass replaces the heart, so neither state is claimed before the
  // answer.
  m_favoriteButton->setIcon(m_favoriteBusy ? iconFor(QStringLiteral("hourglass_top"), 22, KivoColor::mutedText())
                                           : iconFor(m_favorite ? QStringLiteral("favorite") : QStringLiteral("favorite_border"), 24,
                                                     m_favorite ? QColor(0xE1, 0x1D, 0x48) : theme.brand.mutedText,
                                                     m_favorite ? KivoIconStyle::filled : KivoIconStyle::outlined));
  m_favoriteButton->setToolTip(m_favorite ? pageText(this, "Remove from favorites", "إزالة من المفضلة")
                                          : pageText(this, "Add to favorites", "إضافة إلى المفضلة"));
}

bool ProductDetailScreen::ensureSignedIn() {
  // A missing signedIn callback counts as signed out.
  if (m_deps.storefront.signedIn && m_deps.storefront.signedIn()) return true;
  // The message can still be up when the page has closed, so its action holds a guarded pointer
  // and does nothing once the page is gone.
  QPointer<ProductDetailScreen> self(this);
  showKivoSnackBar(
      this, QStringLiteral("Please sign in to use this feature."), pageText(this, "Login", "تسجيل الدخول"),
      [self] {
        if (!self) return;
        if (ScreenNavigator* navigator = ScreenNavigator::of(self)) navigator->push(QStringLiteral("/login"));
      },
      3s, KivoSnackBarTone::error, time());
  return false;
}

// Checks everything again before sending, in the order sign-in, availability, stock, options, and
// stops at the first that fails with a message. Then it marks the page as adding, sends the
// request, and reports the result only if the page still exists.
QCoro::Task<void> ProductDetailScreen::handleAddToCart() {
  if (!m_cubit || !m_cubit->state().product) co_return;
  // A copy kept in the coroutine, because the cubit may replace its product while the request is
  // waiting.
  const CatalogProduct product = *m_cubit->state().product;
  if (!ensureSignedIn()) co_return;
  if (!product.isActive || !product.isAvailableForOrder) {
    showKivoSnackBar(this, product.isActive ? storeClosedText(product)
                                            : pageText(this, "This product is currently unavailable", "هذا المنتج غير متاح حالياً"),
                     std::nullopt, {}, 3s, KivoSnackBarTone::error, time());
    co_return;
  }
  if (product.stockQuantity <= 0) {
    showKivoSnackBar(this, pageText(this, "Out of stock", "نفد من المخزون"), std::nullopt, {}, 3s, KivoSnackBarTone::error, time());
    co_return;
  }
  if (!m_selection.isValid(product)) {
    showKivoSnackBar(this, requiredOptionsText(this), std::nullopt, {}, 3s, KivoSnackBarTone::error, time());
    co_return;
  }
  // A second call while one is running ends here without a message, so the page sends one add at a
  // time.
  if (m_adding || !m_deps.storefront.http) co_return;
  m_adding = true;
  redrawActionBar();
  const std::optional<double> weight =
      product.isWeight ? std::optional<double>(m_selection.presentWeight(product)) : std::nullopt;
  // Weight and choices are taken before the wait, so what the customer changes meanwhile affects
  // neither the request nor the message about it.
  std::vector<CartSelectionInput> selections = m_selection.payload();
  QPointer<ProductDetailScreen> self(this);
  // Read into a local before the wait, since m_deps goes with the page.
  KivoHttpClient* http = m_deps.storefront.http;
  std::exception_ptr failure;
  try {
    // Every badge follows the answer, also when this page has gone meanwhile.
    co_await addToActiveCart(http, product.id, selections, weight);
  } catch (...) {
    // The error is kept rather than handled here, so that success and failure both pass the test
    // for the page first.
    failure = std::current_exception();
  }
  // Nothing above this line after the wait may use a member; the page may have been deleted
  // meanwhile.
  if (!self) co_return;
  // Cleared before the outcome is looked at, so the button comes back after a failure too.
  m_adding = false;
  redrawActionBar();
  if (failure) {
    showKivoSnackBar(this, formatAppError(this, failure), std::nullopt, {}, 3s, KivoSnackBarTone::error, time());
    co_return;
  }
  const bool arabic = prefersArabic(this);
  QString message;
  // A group order takes precedence over the weight text, so a weighed product added to one gets
  // the group message.
  if (GroupOrderStore::hasActiveGroupOrder()) {
    message = addedToGroupOrderText(product.name, GroupOrderStore::activeCode().value_or(QString()), arabic);
  } else if (!weight) {
    message = arabic ? QStringLiteral("تمت الإضافة إلى السلة.") : QStringLiteral("Added to cart.");
  } else {
    message = productAddedWithWeightText(product.name, *weight, arabic);
  }
  KivoSnackBar* snack = showKivoSnackBar(
      this, message, arabic ? QStringLiteral("عرض") : QStringLiteral("View"),
      [self] {
        if (!self) return;
        if (ScreenNavigator* navigator = ScreenNavigator::of(self)) navigator->push(QStringLiteral("/customer/cart"));
      },
      3s, KivoSnackBarTone::success, time());
  // An action keeps a snack bar up: this one leaves after 3 s, also when the page was closed first.
  if (snack) snack->leaveAfter(3s, time());
}

QCoro::Task<void> ProductDetailScreen::toggleFavorite() {
  if (!m_cubit || !m_cubit->state().product) co_return;
  const CatalogProduct product = *m_cubit->state().product;
  // Either source is enough: the store may already know the favourite while the page's own flag is
  // not set yet.
  if (m_favorite || FavoritesStore::contains(product.id)) {
    co_await removeFavorite(product);
  } else {
    co_await addFavorite(product);
  }
}

// The product is taken by value so that it lives in the coroutine across the wait.
QCoro::Task<void> ProductDetailScreen::addFavorite(CatalogProduct product) {
  if (!ensureSignedIn()) co_return;
  // Stops a second request while one runs, and an add for a product this page already shows as a
  // favourite.
  if (m_favoriteBusy || m_favorite || !m_deps.storefront.http) co_return;
  m_favoriteBusy = true;
  redrawActionBar();
  QPointer<ProductDetailScreen> self(this);
  KivoHttpClient* http = m_deps.storefront.http;
  std::exception_ptr failure;
  try {
    FavoritesRepository favorites(*http);
    co_await favorites.addFavorite(product.id);
  } catch (...) {
    failure = std::current_exception();
  }
  if (!self) co_return;
  // Both outcomes end the busy state; each then redraws once its flags are final.
  m_favoriteBusy = false;
  if (failure) {
    redrawActionBar();
    showKivoSnackBar(this, formatAppError(this, failure), std::nullopt, {}, 3s, KivoSnackBarTone::error, time());
    co_return;
  }
  // The heart fills only after the service has agreed, so a failure needs nothing undone. The
  // store is told as well, so other users of it see the product.
  m_favorite = true;
  FavoritesStore::add(product.id);
  redrawActionBar();
  showKivoSnackBar(this, pageText(this, "Added to favorites.", "تمت الإضافة إلى المفضلة."), std::nullopt, {}, 3s,
                   KivoSnackBarTone::success, time());
}

QCoro::Task<void> ProductDetailScreen::removeFavorite(CatalogProduct product) {
  if (!ensureSignedIn()) co_return;
  // The store may know the favourite before the flag is set after the frame.
  if (m_favoriteBusy || !(m_favorite || FavoritesStore::contains(product.id)) || !m_deps.storefront.http) co_return;
  m_favoriteBusy = true;
  redrawActionBar();
  QPointer<ProductDetailScreen> self(this);
  KivoHttpClient* http = m_deps.storefront.http;
  std::exception_ptr failure;
  try {
    co_await removeFavoriteOnService(http, product.id);
  } catch (...) {
    failure = std::current_exception();
  }
  if (!self) co_return;
  // As in addFavorite, the busy flag is dropped for both outcomes, and m_favorite keeps its value
  // when the request failed.
  m_favoriteBusy = false;
  if (failure) {
    redrawActionBar();
    showKivoSnackBar(this, formatAppError(this, failure), std::nullopt, {}, 3s, KivoSnackBarTone::error, time());
    co_return;
  }
  // Cleared only after success and before the redraw, which reads it for the icon and the tooltip.
  m_favorite = false;
  redrawActionBar();
  showKivoSnackBar(this, pageText(this, "Removed from favorites.", "تمت الإزالة من المفضلة."), std::nullopt, {}, 3s,
                   KivoSnackBarTone::success, time());
}

// Serves both the button in the top bar and the one on the hero card, and does nothing until a
// product is loaded.
QCoro::Task<void> ProductDetailScreen::shareProduct() {
  if (!m_cubit || !m_cubit->state().product) co_return;
  // A reference is enough here, as the product is not read again after the wait begins.
  const CatalogProduct& product = *m_cubit->state().product;
  const QUrl link = productShareLink(m_deps.backendBaseUri, product.id);
  ShareContent content;
  // The name and the link stand on separate lines, and the link is fully encoded so that it holds
  // no raw spaces.
  content.text = product.name + QLatin1Char('\n') + link.toString(QUrl::FullyEncoded);
  content.subject = product.name;
  co_await ShareSheet::current().share(this, content);
}

}  // namespace kivo
