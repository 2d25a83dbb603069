/*
 * Shows a product as a tile with picture, badges, prices, a cart button and a heart, and carries
 * out what the customer does with it. Texts and badges are derived from the stored product in one
 * rebuild, while the two buttons are also refreshed alone when the cart or favourites store
 * signals a change. Service calls are coroutines: a busy flag goes up, the call is awaited, and
 * the card is touched again only once a guarded pointer shows that it still exists. A product sold
 * by weight first passes through a bottom sheet that hands back the chosen weight.
 */
#include "features/customer/presentation/customer_shared/product_card.h"

#include "core/theme/kivo_role.h"

#include "core/errors/format_app_error.h"
#include "core/navigation/screen_navigator.h"
#include "core/network/public_files.h"
#include "core/theme/kivo_brand_colors.h"
#include "core/theme/kivo_theme.h"
#include "core/utils/fixed_decimals.h"
#include "core/utils/time_source.h"
#include "core/widgets/kivo_bottom_sheet.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/kivo_network_image.h"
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
#include "features/customer/presentation/customer_shared/text_alignment.h"
#include "features/customer/presentation/customer_shared/weight_step.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <charconv>
#include <cmath>
#include <memory>

namespace kivo {

namespace {

using namespace std::chrono_literals;

// Shared by the cart button's paused look and the paused pill on the picture, so both marks of a
// paused store have one colour.
const QColor kProductCardAmber(0xD9, 0x77, 0x06);
const QColor kDiscountRed(0xDC, 0x26, 0x26);

QString tileText(const QWidget* widget, const char* english, const char* arabic) {
  return pickText(widget, QString::fromUtf8(english), QString::fromUtf8(arabic));
}


QLabel* tileLabel(QWidget* parent, int pixelSize, QFont::Weight weight, const QString& name) {
  return setUpStorefrontLabel(new QLabel(parent), pixelSize, weight, name);
}

// A one-line label that cuts its text with an ellipsis at its current width.
class ElidedLabel : public QLabel {
public:
  using QLabel::QLabel;
  // Keeps the whole text apart from the visible one. Cutting an already cut text again would lose
  // characters for good, so a label that grows wider could not show them any more.
  void setFullText(const QString& text) {
    m_full = text;
    setToolTip(QString());
    refit();
  }
  QString fullText() const { return m_full; }

protected:
  void resizeEvent(QResizeEvent* event) override {
    QLabel::resizeEvent(event);
    refit();
  }

private:
  // Goes straight to QLabel::setText so that m_full stays untouched. The width is raised to at
  // least 1 because a label can have no width before its first layout.
  void refit() { QLabel::setText(fontMetrics().elidedText(m_full, Qt::ElideRight, std::max(1, width()))); }
  QString m_full;
};

ElidedLabel* elidedLabel(QWidget* parent, int pixelSize, QFont::Weight weight, const QString& name) {
  auto* label = new ElidedLabel(parent);
  setUpStorefrontLabel(label, pixelSize, weight, name, QSizePolicy::Fixed);
  return label;
}

// QLabel::setText is not virtual: called on an ElidedLabel it would show the text uncut, and the
// next resize would bring back the old full text. The cast finds such labels and sends the text
// through setFullText.
void setElided(QLabel* label, const QString& text) {
  if (auto* elided = dynamic_cast<ElidedLabel*>(label)) elided->setFullText(text);
  else label->setText(text);
}

// A rounded pill with an icon and a text, drawn on a solid colour.
QWidget* markPill(QWidget* parent, const QString& icon, const QString& text, const QColor& background) {
  auto* pill = new QFrame(parent);
  pill->setObjectName(QStringLiteral("product-availability"));
  setRole(pill, KivoRole::tintedBox, KivoColor::fixed(background), {.radius = 12});
  auto* row = new QHBoxLayout(pill);
  row->setContentsMargins(10, 5, 10, 5);
  row->setSpacing(5);
  row->addWidget(new KivoIconLabel(icon, 14, Qt::white, pill));
  auto* label = new QLabel(text, pill);
  label->setObjectName(QStringLiteral("product-availability-text"));
  QFont font = label->font();
  font.setPixelSize(11);
  font.setWeight(QFont::Black);
  label->setFont(font);
  setTextColor(label, Qt::white);
  row->addWidget(label);
  return pill;
}

}  // namespace

// ---- Cart button ---------------------------------------------------------------------------

ProductCartButtonState productCartButtonState(bool productInactive, bool storeBlocked, bool ordersPaused) {
  // The order of the checks is the rule: an inactive product outranks anything about the store,
  // and a pause counts only while the store is blocked. With storeBlocked false and ordersPaused
  // true the button stays active.
  if (productInactive) return ProductCartButtonState::unavailable;
  if (storeBlocked && ordersPaused) return ProductCartButtonState::paused;
  if (storeBlocked) return ProductCartButtonState::closed;
  return ProductCartButtonState::active;
}

ProductCartButton::ProductCartButton(QWidget* parent) : QToolButton(parent) {
  setObjectName(QStringLiteral("product-cart-button"));
  setFixedSize(32, 32);
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::StrongFocus);
  m_spinner = new KivoSpinner(16, 2, Qt::white, this);
  // Centres the 16 px spinner in the 32 px button: (32 - 16) / 2 = 8.
  m_spinner->move(8, 8);
  m_spinner->hide();
  connect(this, &QToolButton::clicked, this, &ProductCartButton::handleClick);
}

// Replaces the whole input and derives tooltip, accessible name, spinner and text from it. state()
// reads m_input, so the move has to come before the switch. A caller that changes one value must
// pass the others again.
void ProductCartButton::setInput(Input input) {
  m_input = std::move(input);
  switch (state()) {
    case ProductCartButtonState::unavailable:
      setToolTip(tileText(this, "Currently unavailable", "غير متاح حالياً"));
      break;
    case ProductCartButtonState::paused:
      setToolTip(tileText(this, "Orders paused", "الطلبات متوقفة مؤقتاً"));
      break;
    case ProductCartButtonState::closed:
      setToolTip(tileText(this, "Store is closed", "المتجر مغلق"));
      break;
    case ProductCartButtonState::active:
      setToolTip(m_input.label);
      break;
  }
  setAccessibleName(toolTip());
  m_spinner->setVisible(state() == ProductCartButtonState::active && m_input.busy);
  // This text is not what appears on screen: paintEvent draws the number itself and does not call
  // the base class. It is empty while blocked, busy or without a quantity.
  setText(state() == ProductCartButtonState::active && !m_input.busy ? quantityText(m_input.quantity) : QString());
  update();
}

ProductCartButtonState ProductCartButton::state() const {
  return productCartButtonState(m_input.productUnavailable, m_input.storeBlocked, m_input.ordersPaused);
}

// Holds the number to three characters so it fits the button: 0 or less gives an empty text, 7
// gives "7", 99 gives "99" and 100 gives "99+".
QString ProductCartButton::quantityText(std::int64_t quantity) {
  if (quantity >= 100) return QStringLiteral("99+");
  if (quantity >= 1) return QString::number(quantity);
  return {};
}

QString ProductCartButton::blockedMessage() const {
  switch (state()) {
    case ProductCartButtonState::unavailable:
      return tileText(this, "This product is currently unavailable", "هذا المنتج غير متاح حالياً");
    case ProductCartButtonState::paused: {
      // A pause message that is absent or only white space counts as none, and the standard
      // sentence takes its place.
      const QString message = m_input.pauseMessage.value_or(QString()).trimmed();
      if (!message.isEmpty()) return message;
      return tileText(this, "Orders are temporarily paused for this store", "استقبال الطلبات متوقف مؤقتاً لهذا المتجر");
    }
    case ProductCartButtonState::closed:
      return tileText(this, "Store is currently closed", "المتجر مغلق الآن ولا يقبل طلبات حالياً");
    case ProductCartButtonState::active:
      return {};
  }
  return {};
}

// The button is not disabled while blocked, so a click can still explain the reason in a snack
// bar. A click during a running request, or without an action, is dropped silently.
void ProductCartButton::handleClick() {
  if (state() != ProductCartButtonState::active) {
    showKivoSnackBar(this, blockedMessage());
    return;
  }
  if (m_input.busy || !m_input.action) return;
  m_input.action();
}

void ProductCartButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const KivoTheme theme = themeFor(this);
  const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
  QString icon;
  QColor fill;
  QColor ink;
  switch (state()) {
    case ProductCartButtonState::unavailable:
    case ProductCartButtonState::closed:
      // Unavailable and closed look the same here; the tooltip and the click message tell them
      // apart.
      fill = withAlpha(Qt::gray, 0.15);
      ink = Qt::gray;
      icon = QStringLiteral("remove_shopping_cart");
      break;
    case ProductCartButtonState::paused:
      fill = withAlpha(kProductCardAmber, 0.15);
      ink = kProductCardAmber;
      icon = QStringLiteral("pause_circle");
      break;
    case ProductCartButtonState::active:
      painter.setPen(Qt::NoPen);
      painter.setBrush(withAlpha(theme.scheme.primary, 0.25));
      // Painted before the box and 1.5 px lower, so the box covers all but a thin lower edge,
      // which reads as a shadow.
      painter.drawRoundedRect(box.translated(0, 1.5), 10, 10);
      fill = theme.scheme.primary;
      ink = Qt::white;
      icon = QStringLiteral("add_shopping_cart");
      break;
  }
  // Sets the pen anew after the switch, since the active case turned it off for its shadow. With
  // keyboard focus it becomes the outline of the box.
  painter.setPen(hasFocus() ? QPen(theme.scheme.onSurface, 1.5) : Qt::NoPen);
  painter.setBrush(fill);
  painter.drawRoundedRect(box, 10, 10);
  // While busy the box stays bare, because the spinner is a child widget that paints itself on top
  // of it.
  if (state() == ProductCartButtonState::active && m_input.busy) return;
  if (state() == ProductCartButtonState::active && m_input.quantity >= 1) {
    QFont font = this->font();
    // From 100 on, three characters ("99+") have to fit where one or two stood, hence the smaller
    // size.
    font.setPixelSize(m_input.quantity >= 100 ? 11 : 13);
    font.setWeight(QFont::Black);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(box, Qt::AlignCenter, quantityText(m_input.quantity));
    return;
  }
  // The glyph is rendered for the screen's pixel ratio but placed by its logical 18 px: (32 - 18)
  // / 2 = 7 from each edge.
  const QPixmap glyph = iconPixmap(icon, 18, ink, devicePixelRatioF());
  painter.drawPixmap(QPointF((width() - 18) / 2.0, (height() - 18) / 2.0), glyph);
}

// ---- Favourite button ------------------------------------------------------------------------

ProductFavoriteButton::ProductFavoriteButton(QWidget* parent) : QToolButton(parent) {
  setObjectName(QStringLiteral("product-favorite-button"));
  setFixedSize(30, 30);
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::StrongFocus);
  m_spinner = new KivoSpinner(14, 2, QColor(), this);
  // Centres the 14 px spinner in the 30 px button: (30 - 14) / 2 = 8.
  m_spinner->move(8, 8);
  m_spinner->hide();
  // The button stays enabled during a request, so the busy check here is what keeps a second click
  // from starting another one.
  connect(this, &QToolButton::clicked, this, [this] {
    if (!m_busy && m_action) m_action();
  });
}

// The button does not switch its heart on a click. It shows what it was last given, so the heart
// changes only when the card calls this again.
void ProductFavoriteButton::setInput(bool favorite, bool busy, std::function<void()> action) {
  m_favorite = favorite;
  m_busy = busy;
  m_action = std::move(action);
  setToolTip(tileText(this, "Favorite", "المفضلة"));
  setAccessibleName(toolTip());
  m_spinner->setVisible(busy);
  update();
}

void ProductFavoriteButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const KivoTheme theme = themeFor(this);
  const bool dark = theme.scheme.dark;
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(0, 0, 0, 28));
  // The same circle as the disc below, 1 px lower and painted first, so only its lower rim shows
  // as a shadow.
  painter.drawEllipse(QRectF(1, 2, 28, 28));
  painter.setBrush(dark ? QColor(0, 0, 0, 153) : QColor(255, 255, 255, 230));
  painter.setPen(hasFocus() ? QPen(theme.scheme.primary, 1.5) : Qt::NoPen);
  painter.drawEllipse(QRectF(1, 1, 28, 28));
  if (m_busy) return;
  const QColor ink = m_favorite ? (dark ? Qt::white : theme.scheme.primary)
                                : (dark ? QColor(255, 255, 255, 178) : QColor(0, 0, 0, 138));
  // The outlined font's "favorite" is a filled heart too: a product that is no favourite shows its border.
  const QPixmap glyph = iconPixmap(m_favorite ? QStringLiteral("favorite") : QStringLiteral("favorite_border"), 16, ink, devicePixelRatioF(),
                                   m_favorite ? KivoIconStyle::filled : KivoIconStyle::outlined);
  painter.drawPixmap(QPointF(7, 7), glyph);
}

// ---- Pricing ---------------------------------------------------------------------------------

ProductCardPricing ProductCardPricing::of(const CatalogProduct& product, bool arabic) {
  ProductCardPricing pricing;
  const double base = product.originalPrice.value_or(product.price);
  std::optional<double> implied;
  // The implied original is used only when the product states none. At a price of 80, an active 20
  // percent offer implies 80 / 0.8 = 100.
  if (const auto best = bestActiveOfferForPrice(product.offers, base)) {
    implied = inferOriginalPriceFromOffer(*best, product.price);
  }
  // A stated original price wins over the implied one even when it is not higher. With price 80
  // and a stated original of 80, nothing is struck through, although an offer might imply 100.
  const std::optional<double> shown = product.originalPrice ? product.originalPrice : implied;
  if (shown && *shown > product.price) pricing.shownOriginalPrice = shown;
  pricing.discountLabel = bestActiveOfferLabel(arabic, product.offers, product.price);
  // Without an offer label, a higher original price still yields one: 75 instead of 100 becomes a
  // 25 percent label. With neither, the label stays empty and the card hides its pill.
  if (!pricing.discountLabel && pricing.shownOriginalPrice) {
    pricing.discountLabel = derivedDiscountLabel(arabic, product.price, *pricing.shownOriginalPrice);
  }
  return pricing;
}

// ---- Product card ----------------------------------------------------------------------------

ProductCard::ProductCard(CatalogProduct product, StorefrontDeps deps, QWidget* parent)
    : QFrame(parent), m_product(std::move(product)), m_deps(std::move(deps)) {
  setObjectName(QStringLiteral("product-card"));
  setFocusPolicy(Qt::StrongFocus);
  setCursor(Qt::PointingHandCursor);
  setAttribute(Qt::WA_Hover);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(1, 1, 1, 6);
  column->setSpacing(2);

  // The picture has no layout because its children overlap. placeOverlays sets their geometry and
  // stacking by hand, so a new overlay must be placed there as well.
  m_picture = new QWidget(this);
  m_picture->setObjectName(QStringLiteral("product-picture"));
  const KivoTheme theme = themeFor(this);
  auto* placeholder = new KivoIconLabel(QStringLiteral("shopping_bag"), 40, KivoColor::mutedText());
  placeholder->setAlignment(Qt::AlignCenter);
  KivoNetworkImage::Options options;
  options.fit = KivoImageFit::cover;
  options.cacheWidth = 360;
  options.filterQuality = Qt::FastTransformation;
  m_image = new KivoNetworkImage(std::nullopt, placeholder, options, m_picture);
  m_shade = new QWidget(m_picture);
  m_shade->setObjectName(QStringLiteral("product-shade"));
  setRole(m_shade, KivoRole::tintedBox, KivoColor::fixed(QColor(0, 0, 0, 115)), {.radius = 0});
  // The shade covers the whole picture, so it lets mouse events through to whatever lies beneath
  // it.
  m_shade->setAttribute(Qt::WA_TransparentForMouseEvents);
  m_discountPill = new QLabel(m_picture);
  m_discountPill->setObjectName(QStringLiteral("product-discount"));
  {
    QFont font = m_discountPill->font();
    font.setPixelSize(11);
    font.setWeight(QFont::Black);
    m_discountPill->setFont(font);
    setLook(m_discountPill, {.role = KivoRole::tintedBox,
                             .tint = KivoColor::fixed(kDiscountRed),
                             .ink = KivoColor::fixed(Qt::white),
                             .shape = {.radius = 6, .padding = QMargins(7, 2, 7, 2)}});
  }
  m_weightBadge = new QFrame(m_picture);
  m_weightBadge->setObjectName(QStringLiteral("product-weight-badge"));
  setRole(m_weightBadge, KivoRole::tintedBox, KivoColor::fixed(QColor(0, 0, 0, 150)), {.radius = 9});
  {
    auto* row = new QHBoxLayout(m_weightBadge);
    row->setContentsMargins(7, 3, 8, 3);
    row->setSpacing(4);
    row->addWidget(new KivoIconLabel(QStringLiteral("scale"), 12, Qt::white, m_weightBadge));
    auto* label = new QLabel(m_weightBadge);
    label->setObjectName(QStringLiteral("product-weight-badge-text"));
    QFont font = label->font();
    font.setPixelSize(10);
    font.setWeight(QFont::Bold);
    label->setFont(font);
    setTextColor(label, Qt::white);
    row->addWidget(label);
  }
  m_favorite = new ProductFavoriteButton(m_picture);
  column->addWidget(m_picture, 1);

  auto* texts = new QVBoxLayout;
  texts->setContentsMargins(10, 2, 10, 0);
  texts->setSpacing(1);
  auto* storeRow = new QHBoxLayout;
  storeRow->setSpacing(4);
  storeRow->addWidget(new KivoIconLabel(QStringLiteral("storefront"), 12, KivoColor::mutedText(), this));
  m_storeName = elidedLabel(this, 11, QFont::DemiBold, QStringLiteral("product-store"));
  setRole(m_storeName, KivoRole::mutedText);
  storeRow->addWidget(m_storeName, 1);
  texts->addLayout(storeRow);
  m_name = elidedLabel(this, 14, QFont::Black, QStringLiteral("product-name"));
  texts->addWidget(m_name);
  m_subtitle = elidedLabel(this, 11, QFont::Normal, QStringLiteral("product-subtitle"));
  setRole(m_subtitle, KivoRole::mutedText);
  texts->addWidget(m_subtitle);
  m_rating = elidedLabel(this, 11, QFont::DemiBold, QStringLiteral("product-rating"));
  texts->addWidget(m_rating);
  auto* priceRow = new QHBoxLayout;
  priceRow->setSpacing(6);
  auto* prices = new QVBoxLayout;
  prices->setSpacing(0);
  m_price = tileLabel(this, 15, QFont::Black, QStringLiteral("product-price"));
  // Rich text lets the weight unit follow the amount in a smaller font. It also means that
  // anything put into this label has to be escaped, as rebuildTexts does.
  m_price->setTextFormat(Qt::RichText);
  m_price->setAlignment(readingStartAlignment(this));
  setRole(m_price, KivoRole::primaryText);
  m_originalPrice = elidedLabel(this, 11, QFont::DemiBold, QStringLiteral("product-original-price"));
  {
    QFont font = m_originalPrice->font();
    font.setStrikeOut(true);
    m_originalPrice->setFont(font);
    setRole(m_originalPrice, KivoRole::mutedText);
  }
  prices->addWidget(m_price);
  prices->addWidget(m_originalPrice);
  priceRow->addLayout(prices, 1);
  m_cart = new ProductCartButton(this);
  priceRow->addWidget(m_cart, 0, Qt::AlignVCenter);
  texts->addLayout(priceRow);
  column->addLayout(texts);

  // These connections bring in changes made outside this card, such as the same product being
  // added from another tile. With the card as receiver they end when it is destroyed.
  connect(&CartStore::instance(), &CartStore::countsChanged, this, &ProductCard::refreshCartButton);
  connect(&FavoritesStore::instance(), &FavoritesStore::idsChanged, this, &ProductCard::refreshFavoriteButton);
  // Has to stay at the end of the constructor, since it fills and places the widgets created
  // above.
  rebuildTexts();
}

ProductCard::~ProductCard() = default;

void ProductCard::setProduct(CatalogProduct product) {
  // Passing an equal product costs nothing: the picture's address is not set again and no badge is
  // rebuilt.
  if (product == m_product) return;
  m_product = std::move(product);
  rebuildTexts();
}

// The clock for the timed snack bars: the one handed in with the dependencies, or the system clock
// when there is none.
TimeSource& ProductCard::time() const { return m_deps.time ? *m_deps.time : TimeSource::system(); }

// Derives everything the tile shows from m_product and the current language, so it can be repeated
// at any time. It does not change the product or the busy flags, and it ends by refreshing both
// buttons and placing the overlays.
void ProductCard::rebuildTexts() {
  const bool arabic = prefersArabic(this);
  const CatalogProduct& p = m_product;
  const bool inactive = !p.isActive;
  const bool storeUnavailable = !p.store.isAvailableForOrder;
  const bool paused = p.store.isOrdersPaused;

  // A missing or blank path must become nullopt. Resolving it against apiBase would ask for an
  // address that names no picture.
  const QString raw = p.image.value_or(QString()).trimmed();
  m_image->setUrl(raw.isEmpty() ? std::nullopt : std::optional<QString>(resolvePublicImageUrl(raw, m_deps.apiBase)));

  const ProductCardPricing pricing = ProductCardPricing::of(p, arabic);
  m_discountPill->setVisible(pricing.discountLabel.has_value());
  // The full label is kept beside the pill because placeOverlays cuts the pill's text to the width
  // at hand and needs the whole label again on the next resize.
  m_discountText = pricing.discountLabel.value_or(QString());
  m_discountPill->setText(m_discountText);
  m_discountPill->adjustSize();

  m_weightBadge->setVisible(p.isWeight);
  if (auto* label = m_weightBadge->findChild<QLabel*>(QStringLiteral("product-weight-badge-text"))) {
    label->setText(arabic ? QStringLiteral("بالوزن") : QStringLiteral("By Weight"));
  }
  m_weightBadge->adjustSize();

  // The pill differs in icon, text and colour for each state, so it is rebuilt rather than
  // changed. Clearing the pointer matters: placeOverlays and the shade take a null pointer to mean
  // that the product can be ordered.
  delete m_availability;
  m_availability = nullptr;
  // The checks run in the same order as in productCartButtonState, so the pill and the cart button
  // name the same reason. Change both together.
  if (inactive) {
    m_availability = markPill(m_picture, QStringLiteral("remove_shopping_cart"),
                              tileText(this, "Currently unavailable", "غير متاح حالياً"), QColor(0x1F, 0x29, 0x37));
  } else if (storeUnavailable && paused) {
    m_availability = markPill(m_picture, QStringLiteral("pause_circle"),
                              tileText(this, "Orders paused", "الطلبات متوقفة مؤقتاً"), kProductCardAmber);
  } else if (storeUnavailable) {
    m_availability = markPill(m_picture, QStringLiteral("storefront"),
                              tileText(this, "Store is closed", "المتجر مغلق الآن"), themeFor(this).scheme.error);
  }
  m_shade->setVisible(m_availability != nullptr);
  if (m_availability) {
    m_availability->adjustSize();
    // A child added to a parent that is already visible stays hidden until it is shown explicitly,
    // which is the case on every rebuild after the first display.
    m_availability->show();
  }

  setElided(m_storeName, p.store.name);
  setElided(m_name, p.name);
  // The category stands in when the description is blank; with both blank the line is empty but
  // keeps its place.
  QString subtitle = p.description.trimmed();
  if (subtitle.isEmpty()) subtitle = p.category.trimmed();
  setElided(m_subtitle, subtitle);

  // A product without a rating gets the hollow star and "0.0". A rating of 4.5 from 12 reviews
  // reads "★ 4.5 (12)", and without reviews the brackets are left out.
  const QString star = p.rating > 0 ? QStringLiteral("★") : QStringLiteral("☆");
  QString rating = star + QLatin1Char(' ') + (p.rating > 0 ? formatFixedDecimals(p.rating, 1) : QStringLiteral("0.0"));
  if (p.reviewsCount > 0) rating += QStringLiteral(" (") + QString::number(p.reviewsCount) + QLatin1Char(')');
  setElided(m_rating, rating);
  // Amber (or faded) as far as it still reads on the tile.
  setRole(m_rating, KivoRole::tintedText, p.rating > 0 ? KivoColor::fixed(QColor(0xF5, 0x9E, 0x0B)) : KivoColor::mutedText().at(0.6));

  // Amount and unit are escaped one by one and the span is added around them afterwards; escaping
  // the finished string would print the tags as text.
  QString price = formatEgp(p.price, arabic, 0).toHtmlEscaped();
  if (p.isWeight) {
    price += QStringLiteral("<span style=\"font-size:11px;font-weight:600\"> / ") +
             weightUnitLabel(p.weightUnit, arabic).toHtmlEscaped() + QStringLiteral("</span>");
  }
  m_price->setText(price);
  m_originalPrice->setVisible(pricing.shownOriginalPrice.has_value());
  setElided(m_originalPrice, pricing.shownOriginalPrice ? formatEgp(*pricing.shownOriginalPrice, arabic, 0) : QString());

  setAccessibleName(p.name);
  refreshCartButton();
  refreshFavoriteButton();
  // Runs last because the size hints of the badge and pill depend on the texts set above.
  placeOverlays();
}

// Builds the button's input afresh from three sources: the product's flags, this card's m_cartBusy
// and the quantity held by CartStore, with 0 for a product that is not in the cart. Call it after
// a change to any of them; CartStore's own changes arrive through its signal.
void ProductCard::refreshCartButton() {
  ProductCartButton::Input input;
  const bool inactive = !m_product.isActive;
  input.label = inactive ? tileText(this, "Currently unavailable", "غير متاح حالياً") : tileText(this, "Add to cart", "إضافة للسلة");
  input.storeBlocked = !m_product.store.isAvailableForOrder;
  input.ordersPaused = m_product.store.isOrdersPaused;
  input.pauseMessage = m_product.store.ordersPauseMessage;
  input.productUnavailable = inactive;
  input.busy = m_cartBusy;
  input.quantity = CartStore::counts().value(m_product.id, 0);
  // No action is given while ordering is blocked; ProductCartButton then answers a click with its
  // message. The returned task is dropped on purpose-neutral terms: a QCoro task starts at once
  // and runs on without its handle.
  if (!input.storeBlocked && !inactive) {
    QPointer<ProductCard> self(this);
    input.action = [self] {
      if (self) self->addToCart();
    };
  }
  m_cart->setInput(std::move(input));
}

void ProductCard::refreshFavoriteButton() {
  const bool favorite = FavoritesStore::contains(m_product.id);
  QPointer<ProductCard> self(this);
  // The action is bound to the heart as shown: a filled one removes, a bordered one adds. Both
  // coroutines ask the store again before sending, so an action that has gone stale does nothing.
  m_favorite->setInput(favorite, m_favoriteBusy, [self, favorite] {
    if (!self) return;
    if (favorite) self->removeFavorite();
    else self->addFavorite();
  });
}

// Works from the picture's current size and the reading direction, and can be repeated. It is
// needed after a resize and after a change of texts, as both alter the sizes used here.
void ProductCard::placeOverlays() {
  const QRect area = m_picture->rect();
  m_image->setGeometry(area);
  m_shade->setGeometry(area);
  const bool rtl = layoutDirection() == Qt::RightToLeft;
  // Places a widget 8 px from the edge where reading starts. In a picture 200 px wide, a 60 px
  // widget gets x = 8 from left to right and 200 - 60 - 8 = 132 from right to left.
  auto atStart = [&](QWidget* w, int top) {
    const QSize size = w->sizeHint();
    const int x = rtl ? area.width() - size.width() - 8 : 8;
    w->setGeometry(x, top, size.width(), size.height());
  };
  // Leaves room for the 30 px heart and three gaps of 8 px: a 200 px picture allows a pill of 146
  // px, which ends at 154, while the heart starts at 162. Very narrow pictures still get 20.
  const int maxPill = std::max(20, area.width() - 30 - 24);
  // Cuts from the full label each time, so a wider picture brings the text back. The 14 px taken
  // off are the pill's padding, 7 on each side.
  m_discountPill->setText(m_discountPill->fontMetrics().elidedText(m_discountText, Qt::ElideRight, maxPill - 14));
  {
    // The 18 px are the 14 of padding and 4 to spare: a text of 60 px gives a pill of 78, unless
    // maxPill is smaller.
    const int pillWidth = std::min(maxPill, m_discountPill->fontMetrics().horizontalAdvance(m_discountPill->text()) + 18);
    const int pillHeight = m_discountPill->fontMetrics().height() + 6;
    m_discountPill->setGeometry(rtl ? area.width() - pillWidth - 8 : 8, 8, pillWidth, pillHeight);
    m_discountPill->setAlignment(Qt::AlignCenter);
  }
  atStart(m_weightBadge, area.height() - m_weightBadge->sizeHint().height() - 8);
  m_favorite->move(rtl ? 8 : area.width() - m_favorite->width() - 8, 8);
  if (m_availability) {
    // Held to 6 px from each side and to a height of 40, so the centred pill does not run over the
    // picture's edge.
    const QSize size = m_availability->sizeHint().boundedTo(QSize(area.width() - 12, 40));
    m_availability->setGeometry((area.width() - size.width()) / 2, (area.height() - size.height()) / 2, size.width(),
                                size.height());
  }
  // Each raise puts its widget on top, so the order counts. The shade ends above the image, the
  // discount pill and the weight badge, the availability pill above the shade, and the heart on
  // top, where it stays clear and clickable even for a product that cannot be ordered.
  m_shade->raise();
  if (m_availability) m_availability->raise();
  m_favorite->raise();
}

// The picture's height follows from the card's width less the layout's 1 px margins on both sides:
// a card of 182 px gets (182 - 2) / 1.2 = 150. The overlays are placed only after that height is
// set.
void ProductCard::resizeEvent(QResizeEvent* event) {
  QFrame::resizeEvent(event);
  // The picture keeps width : height = 1.2 : 1.
  m_picture->setFixedHeight(std::max(40, int(std::round((width() - 2) / 1.2))));
  placeOverlays();
}

void ProductCard::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const KivoTheme theme = themeFor(this);
  // The half-pixel inset puts the middle of a 1 px pen on pixel centres, which keeps the straight
  // edges sharp and inside the widget.
  const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  painter.setPen(QPen(hasFocus() ? theme.scheme.primary : brandColors(this).border, hasFocus() ? 2 : 1));
  painter.setBrush(theme.cardColor);
  painter.drawRoundedRect(box, 18, 18);
}

void ProductCard::changeEvent(QEvent* event) {
  QFrame::changeEvent(event);
  // A switch of language brings the direction first and the locale after it; the texts follow both.
  if (event->type() == QEvent::LanguageChange || event->type() == QEvent::LocaleChange ||
      event->type() == QEvent::LayoutDirectionChange) {
    rebuildTexts();
  }
}

void ProductCard::mouseReleaseEvent(QMouseEvent* event) {
  // Opens on release, and only inside the card, so a press can be cancelled by dragging away. The
  // cart button and the heart take their own clicks, which do not arrive here.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) openProduct();
  QFrame::mouseReleaseEvent(event);
}

void ProductCard::keyPressEvent(QKeyEvent* event) {
  // Makes the focused card usable by keyboard like a button. Other keys go to the base class, so
  // they can travel on to the parent.
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) {
    openProduct();
    return;
  }
  QFrame::keyPressEvent(event);
}

void ProductCard::openProduct() {
  if (ScreenNavigator* navigator = ScreenNavigator::of(this)) {
    navigator->push(QStringLiteral("/customer/product/") + QString::number(m_product.id));
  }
}

bool ProductCard::ensureSignedIn() {
  // A missing signedIn callback counts as signed out. The caller must stop on false: the customer
  // has been offered the login by then, and the action is not resumed afterwards.
  if (m_deps.signedIn && m_deps.signedIn()) return true;
  QPointer<ProductCard> self(this);
  const QWidget* anchor = this;
  showKivoSnackBar(this, tileText(anchor, "Please sign in to add items to your cart.", "يرجى تسجيل الدخول أولاً لإضافة المنتجات للسلة"),
                   tileText(anchor, "Login", "تسجيل الدخول"), [self] {
                     if (!self) return;
                     if (ScreenNavigator* navigator = ScreenNavigator::of(self)) navigator->push(QStringLiteral("/login"));
                   });
  return false;
}

// Picks options for a product added straight from the tile, where nobody is asked. A group's
// marked defaults are used; a "single" group with defaults a and b sends only a. A group that
// needs a choice but marks none sends its first value, and an optional one without defaults is
// left out.
std::vector<CartSelectionInput> ProductCard::defaultSelections(const CatalogProduct& product) {
  std::vector<CartSelectionInput> selections;
  for (const ProductOptionGroup& group : product.optionGroups) {
    QStringList defaults;
    for (const ProductOptionValue& value : group.values) {
      if (value.isDefault) defaults << value.id;
    }
    if (!defaults.isEmpty()) {
      if (group.selectionType == QLatin1String("single")) defaults = QStringList{defaults.first()};
      selections.push_back(CartSelectionInput{group.id, defaults});
    } else if ((group.required || group.minSelect > 0) && !group.values.empty()) {
      selections.push_back(CartSelectionInput{group.id, QStringList{group.values.front().id}});
    }
  }
  return selections;
}

// Both ends are included: a range of 1.5 to 3 gives 1.5, 2, 2.5 and 3. Whole and half numbers are
// exact in a double, so a limit equal to a preset does match. A range that holds none gives an
// empty list, and the sheet then has no strip.
std::vector<double> ProductCard::weightPresets(double minimum, double maximum) {
  std::vector<double> fitting;
  for (double preset : {1.0, 1.5, 2.0, 2.5, 3.0, 3.5, 4.0}) {
    if (preset >= minimum && preset <= maximum) fitting.push_back(preset);
  }
  return fitting;
}

QString ProductCard::addedWithWeightText(const QString& name, double weight, bool arabic) {
  const QString quoted = QLatin1Char('"') + name + QLatin1Char('"');
  if (arabic) {
    return QStringLiteral("تمت إضافة ") + quoted + QStringLiteral(" وزن (") + shortestWeightText(weight, false) +
           QStringLiteral(" كجم) للسلة");
  }
  return QStringLiteral("Added ") + quoted + QStringLiteral(" (") + shortestWeightText(weight, true) +
         QStringLiteral(" kg) to cart");
}

QCoro::Task<void> ProductCard::addToCart() {
  // Signing in is checked before anything else, so a signed-out customer sees the login offer
  // rather than the weight sheet.
  if (!ensureSignedIn()) co_return;
  // The cart button judges the store's availability, this line the product's own flag, so even a
  // button that looks active can end in the message below.
  if (m_product.isActive && m_product.isAvailableForOrder) {
    if (m_product.isWeight) co_await showWeightPickerSheet();
    else co_await submitAddToCart();
    co_return;
  }
  QString message;
  if (!m_product.store.isOrdersPaused) {
    message = tileText(this, "Store is closed", "المتجر مغلق الآن ولا يقبل طلبات حالياً");
  } else {
    message = m_product.store.ordersPauseMessage.value_or(QString()).trimmed();
    if (message.isEmpty()) {
      message = tileText(this, "Orders are temporarily paused for this store", "استقبال الطلبات متوقف مؤقتاً لهذا المتجر");
    }
  }
  // Set last so that it replaces the store's reason: an inactive product outranks the store here
  // as it does on the button.
  if (!m_product.isActive) message = tileText(this, "This product is currently unavailable", "هذا المنتج غير متاح حالياً");
  showKivoSnackBar(this, message);
}

QCoro::Task<void> ProductCard::showWeightPickerSheet() {
  QPointer<ProductCard> self(this);
  // This copy lives in the coroutine's frame. pick takes a reference and waits for the customer,
  // and meanwhile the card may receive another product or be destroyed.
  const CatalogProduct product = m_product;
  const std::optional<double> weight = co_await ProductWeightPickerSheet::pick(this, product);
  // An empty weight means the sheet was closed without a choice, so nothing is sent. The pointer
  // is tested first because the card may have gone while the sheet was open.
  if (!self || !weight) co_return;
  co_await self->submitAddToCart(*weight);
}

QCoro::Task<void> ProductCard::submitAddToCart(std::optional<double> weight) {
  if (m_cartBusy || !m_deps.http) co_return;
  // Raised before the first suspension, so a second click during the request leaves at the guard
  // above. Every way out after the request passes the line that lowers it, except when the card
  // itself is gone.
  m_cartBusy = true;
  refreshCartButton();
  QPointer<ProductCard> self(this);
  const CatalogProduct product = m_product;
  // What the request needs is copied into locals, since members may not be read once the card is
  // destroyed. The client is a plain pointer without such a guard and must outlive the request.
  KivoHttpClient* http = m_deps.http;
  std::vector<CartSelectionInput> selections = defaultSelections(product);
  // A weight of 0 or less is not sent; the request then goes out as for a product without a
  // weight.
  const std::optional<double> sentWeight = weight && *weight > 0 ? weight : std::nullopt;
  // The exception is stored instead of being handled in the catch block, so success and failure
  // share one way out: test that the card exists, lower the busy flag, then report.
  std::exception_ptr failure;
  try {
    co_await addToActiveCart(http, product.id, selections, sentWeight);
  } catch (...) {
    failure = std::current_exception();
  }
  if (!self) co_return;
  m_cartBusy = false;
  refreshCartButton();
  if (failure) {
    showKivoSnackBar(this, formatAppError(this, failure));
    co_return;
  }
  const bool arabic = prefersArabic(this);
  QString message;
  // A running group order decides the wording first, with or without a weight, because the item is
  // then confirmed for that order and not for the customer's own cart.
  if (GroupOrderStore::hasActiveGroupOrder()) {
    message = addedToGroupOrderText(product.name, GroupOrderStore::activeCode().value_or(QString()), arabic);
  } else if (!weight) {
    message = arabic ? QStringLiteral("تمت الإضافة إلى السلة.") : QStringLiteral("Added to cart.");
  } else {
    message = addedWithWeightText(product.name, *weight, arabic);
  }
  KivoSnackBar* snack = showKivoSnackBar(
      this, message, arabic ? QStringLiteral("عرض") : QStringLiteral("View"),
      [self] {
        if (!self) return;
        if (ScreenNavigator* navigator = ScreenNavigator::of(self)) navigator->push(QStringLiteral("/customer/cart"));
      },
      3s, KivoSnackBarTone::success, time());
  // The confirmation leaves after 3 s, also when the tile went with its grid meanwhile.
  if (snack) snack->leaveAfter(3s, time());
}

QCoro::Task<void> ProductCard::addFavorite() {
  if (!ensureSignedIn()) co_return;
  // The store is asked again because the product may have become a favourite since the button was
  // last refreshed; the request would then be pointless.
  if (m_favoriteBusy || FavoritesStore::contains(m_product.id) || !m_deps.http) co_return;
  m_favoriteBusy = true;
  refreshFavoriteButton();
  QPointer<ProductCard> self(this);
  const std::int64_t productId = m_product.id;
  KivoHttpClient* http = m_deps.http;
  std::exception_ptr failure;
  try {
    FavoritesRepository favorites(*http);
    co_await favorites.addFavorite(productId);
    // Updates the store before the card is tested, so a favourite the service accepted is recorded
    // even if this tile is gone. A failed call throws past this line and leaves the store as it
    // was.
    FavoritesStore::add(productId);
  } catch (...) {
    failure = std::current_exception();
  }
  if (!self) co_return;
  m_favoriteBusy = false;
  refreshFavoriteButton();
  if (failure) {
    showKivoSnackBar(this, formatAppError(this, failure));
    co_return;
  }
  showKivoSnackBar(
      this, tileText(this, "Added to favorites.", "تمت الإضافة إلى المفضلة."), tileText(this, "View", "عرض"),
      [self] {
        if (!self) return;
        if (ScreenNavigator* navigator = ScreenNavigator::of(self)) navigator->push(QStringLiteral("/customer/favorite"));
      },
      3s, KivoSnackBarTone::success, time());
}

// Runs like addFavorite with the store check reversed. It does not change FavoritesStore itself;
// after the call the heart shows whatever the store then holds.
QCoro::Task<void> ProductCard::removeFavorite() {
  if (!ensureSignedIn()) co_return;
  if (m_favoriteBusy || !FavoritesStore::contains(m_product.id) || !m_deps.http) co_return;
  m_favoriteBusy = true;
  refreshFavoriteButton();
  QPointer<ProductCard> self(this);
  const std::int64_t productId = m_product.id;
  KivoHttpClient* http = m_deps.http;
  std::exception_ptr failure;
  try {
    co_await removeFavoriteOnService(http, productId);
  } catch (...) {
    failure = std::current_exception();
  }
  if (!self) co_return;
  m_favoriteBusy = false;
  refreshFavoriteButton();
  if (failure) {
    showKivoSnackBar(this, formatAppError(this, failure));
    co_return;
  }
  showKivoSnackBar(this, tileText(this, "Removed from favorites.", "تمت الإزالة من المفضلة."), std::nullopt, {}, 3s,
                   KivoSnackBarTone::success, time());
}

// ---- Weight picker ---------------------------------------------------------------------------

ProductWeightPickerSheet::ProductWeightPickerSheet(const CatalogProduct& product, QWidget* parent)
    : QWidget(parent),
      m_product(product),
      m_min(product.minWeight.value_or(kDefaultMinimum)),
      m_max(product.maxWeight.value_or(kDefaultMaximum)),
      m_step(product.weightStep.value_or(kDefaultStep)),
      m_weight(m_min) {
  // The sheet opens at the minimum weight; minimum, maximum and step fall back to the class
  // defaults where the product gives none.
  setObjectName(QStringLiteral("weight-picker"));
  const bool arabic = prefersArabic(parent ? parent : this);
  // Language, direction and theme are taken from the parent here because pick detaches the sheet
  // right after construction, and a widget without a parent no longer inherits them.
  if (parent) setLayoutDirection(parent->layoutDirection());
  const KivoTheme theme = themeFor(parent ? parent : this);
  const QString unit = weightUnitLabel(product.weightUnit, arabic);
  m_presets = ProductCard::weightPresets(m_min, m_max);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(20, 6, 20, 20);
  column->setSpacing(12);

  auto* header = new QHBoxLayout;
  header->addWidget(new KivoIconLabel(QStringLiteral("scale"), 26, KivoColor::primary(), this));
  auto* headerTexts = new QVBoxLayout;
  auto* name = elidedLabel(this, 16, QFont::Black, QStringLiteral("weight-product-name"));
  name->setFullText(product.name);
  headerTexts->addWidget(name);
  auto* perKg = tileLabel(this, 12, QFont::DemiBold, QStringLiteral("weight-price-per-kg"));
  perKg->setText((arabic ? QStringLiteral("سعر الكيلو") : QStringLiteral("Price per kg")) + QStringLiteral(": ") +
                 formatEgp(product.price, arabic, 0));
  headerTexts->addWidget(perKg);
  header->addLayout(headerTexts, 1);
  column->addLayout(header);

  auto* prompt = tileLabel(this, 13, QFont::Bold, QStringLiteral("weight-prompt"));
  prompt->setText(arabic ? QStringLiteral("اختر وزن القطعة المطلوبة:") : QStringLiteral("Select piece weight:"));
  column->addWidget(prompt);

  auto* stepper = new QHBoxLayout;
  m_minus = new QPushButton(QStringLiteral("−"), this);
  m_minus->setObjectName(QStringLiteral("weight-minus"));
  m_plus = new QPushButton(QStringLiteral("+"), this);
  m_plus->setObjectName(QStringLiteral("weight-plus"));
  for (QPushButton* button : {m_minus, m_plus}) {
    button->setFixedSize(44, 44);
    QFont font = button->font();
    font.setPixelSize(20);
    font.setWeight(QFont::Black);
    button->setFont(font);
  }
  auto* center = new QVBoxLayout;
  m_weightText = tileLabel(this, 22, QFont::Black, QStringLiteral("weight-value"));
  m_weightText->setAlignment(Qt::AlignCenter);
  auto* caption = tileLabel(this, 11, QFont::DemiBold, QStringLiteral("weight-caption"));
  caption->setAlignment(Qt::AlignCenter);
  caption->setText(arabic ? QStringLiteral("الوزن التقريبي") : QStringLiteral("Approx weight"));
  center->addWidget(m_weightText);
  center->addWidget(caption);
  stepper->addWidget(m_minus);
  stepper->addLayout(center, 1);
  stepper->addWidget(m_plus);
  column->addLayout(stepper);
  // refresh disables a button at its limit, and the handlers test the limit once more, since
  // setWeight itself takes any value.
  connect(m_minus, &QPushButton::clicked, this, [this] {
    if (canStepWeight(m_weight, m_step, m_min, m_max, -1)) setWeight(steppedWeight(m_weight, m_step, -1));
  });
  connect(m_plus, &QPushButton::clicked, this, [this] {
    if (canStepWeight(m_weight, m_step, m_min, m_max, +1)) setWeight(steppedWeight(m_weight, m_step, +1));
  });

  if (!m_presets.empty()) {
    auto* strip = new QWidget(this);
    auto* row = new QHBoxLayout(strip);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    for (double preset : m_presets) {
      // Whole presets are printed without decimals and halves with one: "2" and "2.5", each
      // followed by the unit.
      auto* chip = new QPushButton(formatFixedDecimals(preset, preset == std::floor(preset) ? 0 : 1) + QLatin1Char(' ') + unit, strip);
      chip->setObjectName(QStringLiteral("weight-preset"));
      chip->setCheckable(true);
      // A checkable button flips its own mark on a click, so clicking the chosen chip would clear
      // it. setWeight leads to refresh, which sets the marks again from the weight.
      connect(chip, &QPushButton::clicked, this, [this, preset] { setWeight(preset); });
      row->addWidget(chip);
      // Chips are appended in the order of m_presets, because refresh pairs the two lists by
      // index.
      m_chips << chip;
    }
    row->addStretch(1);
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("weight-presets"));
    scroll->setWidget(strip);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The strip scrolls sideways only: its height is fixed to that of the chips plus 6 px, and the
    // vertical bar is off.
    scroll->setFixedHeight(strip->sizeHint().height() + 6);
    column->addWidget(scroll);
  }

  auto* totalBox = new QFrame(this);
  totalBox->setObjectName(QStringLiteral("weight-total-box"));
  setRole(totalBox, KivoRole::tintedBox, KivoColor::primary().at(0.08), {.radius = 14});
  auto* totalRow = new QHBoxLayout(totalBox);
  totalRow->setContentsMargins(14, 10, 14, 10);
  auto* totalCaption = tileLabel(totalBox, 13, QFont::Bold, QStringLiteral("weight-total-caption"));
  totalCaption->setText(arabic ? QStringLiteral("إجمالي هذه القطعة:") : QStringLiteral("Piece total:"));
  m_total = tileLabel(totalBox, 15, QFont::Black, QStringLiteral("weight-total"));
  m_total->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  totalRow->addWidget(totalCaption);
  totalRow->addWidget(m_total, 1);
  column->addWidget(totalBox);

  auto* tip = tileLabel(this, 11, QFont::Normal, QStringLiteral("weight-tip"));
  tip->setWordWrap(true);
  tip->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  tip->setText(arabic ? QStringLiteral("💡 نصيحة: يمكنك إضافة نفس المنتج عدة مرات بأوزان مختلفة (مثلاً فرخة 2 كجم وفرخة ثانية 3 كجم).")
                      : QStringLiteral("Tip: You can add this item multiple times with different weights."));
  column->addWidget(tip);

  m_add = new QPushButton(this);
  m_add->setObjectName(QStringLiteral("weight-add"));
  m_add->setDefault(true);
  m_add->setMinimumHeight(46);
  setRole(m_add, KivoRole::filledButton, std::nullopt, {.radius = 14, .weight = 900});
  // Reads m_weight at the moment of the click, so the signal carries the amount last shown and not
  // the one from construction.
  connect(m_add, &QPushButton::clicked, this, [this] { emit chosen(m_weight); });
  column->addWidget(m_add);
  refresh();
}

// Does no range check. Callers keep the weight within m_min and m_max: the steppers ask
// canStepWeight first, and the presets were filtered to that range.
void ProductWeightPickerSheet::setWeight(double weight) {
  m_weight = weight;
  refresh();
}

// Brings every display that depends on the weight up to date, so a change to m_weight has to be
// followed by this call.
void ProductWeightPickerSheet::refresh() {
  const bool arabic = prefersArabic(parentWidget() ? parentWidget() : this);
  const QString unit = weightUnitLabel(m_product.weightUnit, arabic);
  m_weightText->setText(weightAmountText(m_weight) + QLatin1Char(' ') + unit);
  m_minus->setEnabled(canStepWeight(m_weight, m_step, m_min, m_max, -1));
  m_plus->setEnabled(canStepWeight(m_weight, m_step, m_min, m_max, +1));
  // The tolerance absorbs small floating-point differences left by stepping: 1.999 still marks the
  // chip for 2. A weight between presets leaves all chips unmarked.
  for (int i = 0; i < m_chips.size(); ++i) m_chips[i]->setChecked(std::fabs(m_presets[std::size_t(i)] - m_weight) <= 0.01);
  // The box shows the total with two decimals and the button rounds it to whole pounds: 1.5 at a
  // price of 33 gives 49.50 in the box and 50 on the button.
  const double total = m_weight * m_product.price;
  m_total->setText(formatEgp(total, arabic, 2));
  m_add->setText((arabic ? QStringLiteral("إضافة للسلة (") : QStringLiteral("Add to Cart (")) + formatEgp(total, arabic, 0) +
                 QLatin1Char(')'));
}

QCoro::Task<std::optional<double>> ProductWeightPickerSheet::pick(QWidget* context, const CatalogProduct& product) {
  // Shared between this coroutine and the signal handler, so the value stays valid whichever of
  // the two is released first.
  auto chosen = std::make_shared<std::optional<double>>();
  auto* sheet = new ProductWeightPickerSheet(product, context);
  // The context served as parent only so that the constructor could read its language, direction
  // and theme; the sheet is detached before the bottom sheet receives it.
  sheet->setParent(nullptr);
  // The weight is stored before accept, because accepting ends the wait below and the result is
  // read right after it.
  QObject::connect(sheet, &ProductWeightPickerSheet::chosen, sheet, [sheet, chosen](double weight) {
    *chosen = weight;
    if (KivoBottomSheet* bottom = KivoBottomSheet::of(sheet)) bottom->accept();
  });
  KivoBottomSheetOptions options;
  options.heightFraction = 1.0;
  co_await KivoBottomSheet::present(context, sheet, options);
  // Still empty when the sheet was dismissed without the add button, which callers take as a
  // cancelled choice.
  co_return *chosen;
}

}  // namespace kivo
