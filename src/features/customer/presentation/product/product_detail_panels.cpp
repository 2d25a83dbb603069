/*
 * Builds the panels of a product page: the hero card with its pictures and prices, the full-window
 * picture viewer, and the store, specification, offer and related-product cards. The hero card
 * takes one input at a time, derives its gallery from it and rebuilds its text, while a current
 * picture index is shared by pager, dots and viewer. The viewer is laid over the window and
 * follows its size through an event filter. The store, specification and offer cards are made once
 * from the data passed in and do not update themselves; the last two give null when they have
 * nothing to show.
 */
#include "features/customer/presentation/product/product_detail_panels.h"

#include "core/theme/kivo_role.h"

#include "core/navigation/screen_navigator.h"
#include "core/network/public_files.h"
#include "core/theme/kivo_theme.h"
#include "core/utils/fixed_decimals.h"
#include "core/utils/time_source.h"
#include "core/widgets/picture_viewer_bar.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/kivo_network_image.h"
#include "core/widgets/kivo_spinner.h"
#include "core/widgets/widget_theme.h"
#include "core/widgets/zoomable_picture_view.h"
#include "features/customer/presentation/customer_shared/offer_rules.h"
#include "features/customer/presentation/customer_shared/product_card.h"
#include "features/customer/presentation/customer_shared/tap_target.h"
#include "features/customer/presentation/customer_shared/text_alignment.h"
#include "features/customer/presentation/customer_shared/weight_step.h"
#include "features/customer/presentation/home/home_pager.h"
#include "features/customer/presentation/product/product_detail_rules.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

namespace kivo {

namespace {

// Goes into the rating markup as a fixed colour, so the star looks the same in the light and the
// dark theme.
const QColor kRatingAmber(0xF5, 0x9E, 0x0B);

// The literals hold Arabic as UTF-8, so both are converted with fromUtf8. The language is chosen
// at the time of the call, and a label built from the result keeps it until it is built again.
QString panelText(const QWidget* widget, const char* english, const char* arabic) {
  return pickText(widget, QString::fromUtf8(english), QString::fromUtf8(arabic));
}

QLabel* pillLabel(const QString& text, const KivoColor& fore, const KivoColor& back, int weight, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  setLook(label, {.role = KivoRole::tintedBox,
                  .tint = back,
                  .ink = fore,
                  .shape = {.radius = 10, .padding = QMargins(10, 3, 10, 3), .weight = weight, .pixelSize = 11}});
  // Maximum keeps the pill from growing past its text when the row around it has width to spare.
  label->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
  return label;
}

// The box comes back without a parent, so the caller has to put it into a parent or hand it to an
// image view.
QWidget* pictureFallback(const KivoColor& iconColor, const QString& icon, int size) {
  auto* box = new QWidget;
  auto* layout = new QVBoxLayout(box);
  layout->setAlignment(Qt::AlignCenter);
  layout->addWidget(new KivoIconLabel(icon, size, iconColor, box), 0, Qt::AlignCenter);
  return box;
}

// A round-cornered square button over the hero picture.
class HeroOverlayButton : public QToolButton {
public:
  HeroOverlayButton(const QString& icon, std::function<void()> action, QWidget* parent)
      : QToolButton(parent), m_icon(icon), m_action(std::move(action)) {
    setFixedSize(38, 38);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    // An empty action is allowed and makes the click do nothing.
    connect(this, &QToolButton::clicked, this, [this] {
      if (m_action) m_action();
    });
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const KivoTheme theme = themeFor(this);
    const QColor fill = theme.scheme.dark ? QColor(0x1E, 0x29, 0x3B) : withAlpha(Qt::white, 0.88);
    painter.setPen(Qt::NoPen);
    painter.setBrush(withAlpha(Qt::black, 0.12));
    // The shadow comes first so that the face covers most of it. On the 38 px button the shadow
    // spans y 2 to 38 and the face y 0 to 36, which leaves a soft edge along the bottom.
    painter.drawRoundedRect(QRectF(rect()).adjusted(1, 2, -1, 0), 12, 12);
    painter.setBrush(fill);
    painter.drawRoundedRect(QRectF(rect()).adjusted(0, 0, 0, -2), 12, 12);
    if (hasFocus()) {
      painter.setPen(QPen(theme.scheme.primary, 2));
      painter.setBrush(Qt::NoBrush);
      // A 2 px pen is centred on its path, so the ring is drawn 1 px inside the face to stay
      // within it, with the corner radius reduced by the same 1 px.
      painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -3), 11, 11);
    }
    const QPixmap glyph = iconPixmap(m_icon, 19, theme.scheme.onSurface, devicePixelRatioF());
    // Centred on the face rather than on the whole button: the 2 px left for the shadow are taken
    // off the height, which gives x 9.5 and y 8.5.
    painter.drawPixmap(QPointF((width() - 19) / 2.0, (height() - 2 - 19) / 2.0), glyph);
  }

private:
  QString m_icon;
  std::function<void()> m_action;
};

// The shade along the bottom of the hero picture.
class HeroShade : public QWidget {
public:
  using QWidget::QWidget;

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    // The gradient runs over the widget's own height, so the 70 px set in placeOverlays decide how
    // gradually the picture darkens.
    QLinearGradient gradient(0, 0, 0, height());
    gradient.setColorAt(0, withAlpha(Qt::black, 0));
    gradient.setColorAt(1, withAlpha(Qt::black, 0.22));
    painter.fillRect(rect(), gradient);
  }
};

// Prices use the default without decimals; the deposit asks for two.
QString money(const QWidget* widget, double amount, int decimals = 0) { return formatEgp(widget, amount, decimals); }

}  // namespace

// The object name is only a default: a caller may replace it, as the related products count does.
QLabel* makeBadgePill(const QString& text, QWidget* parent) {
  auto* pill = pillLabel(text, KivoColor::primary(), KivoColor::primary().at(0.10), 800, parent);
  pill->setObjectName(QStringLiteral("badgePill"));
  return pill;
}

QLabel* makeSoftChip(const QString& text, QWidget* parent) {
  auto* chip = pillLabel(text, KivoColor::onSurface(), KivoColor::divider().at(0.08), 700, parent);
  chip->setObjectName(QStringLiteral("softChip"));
  return chip;
}

// The text is the caller's, so the same pill also serves for a closed store and an unavailable
// product, not just for missing stock.
QWidget* makeOutOfStockPill(const QString& text, QWidget* parent) {
  auto* pill = new QFrame(parent);
  pill->setObjectName(QStringLiteral("outOfStockPill"));
  setRole(pill, KivoRole::tintedBox, KivoColor::error().at(0.12), KivoShape{.radius = 11});
  auto* row = new QHBoxLayout(pill);
  row->setContentsMargins(8, 3, 10, 3);
  row->setSpacing(4);
  row->addWidget(new KivoIconLabel(QStringLiteral("remove_shopping_cart"), 14, KivoColor::error(), pill));
  auto* label = new QLabel(text, pill);
  label->setObjectName(QStringLiteral("outOfStockText"));
  setRole(label, KivoRole::errorText, std::nullopt, {.weight = 800, .pixelSize = 11});
  row->addWidget(label);
  pill->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
  return pill;
}

// ---- Hero card -------------------------------------------------------------------------------

ProductHeroCard::ProductHeroCard(QWidget* parent) : QFrame(parent) {
  setObjectName(QStringLiteral("productHeroCard"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);
  // The picture area has no layout. The pager, shade, dots, share button and stock mark are its
  // children and overlap, so placeOverlays has to set their geometry by hand.
  m_picture = new QWidget(this);
  m_picture->setObjectName(QStringLiteral("productHeroPicture"));
  m_pager = new HomePager(1.0, 0, m_picture);
  m_pager->setObjectName(QStringLiteral("productHeroPager"));
  m_shade = new HeroShade(m_picture);
  // The shade lies over the lower part of the pages; without this it would swallow the taps that
  // open the viewer there.
  m_shade->setAttribute(Qt::WA_TransparentForMouseEvents);
  m_dots = new HomePageDots({QSize(16, 6), QSize(6, 6), 3, 0.5}, m_picture);
  m_dots->setObjectName(QStringLiteral("productHeroDots"));
  // The callback is looked up in m_input at the time of the click, so a later setInput takes
  // effect without a new button.
  m_share = new HeroOverlayButton(QStringLiteral("share"), [this] {
    if (m_input.share) m_input.share();
  }, m_picture);
  m_share->setObjectName(QStringLiteral("productHeroShare"));
  column->addWidget(m_picture);
  // Records the page the user turned to, because rebuild restores that page and openViewer starts
  // from it.
  connect(m_pager, &HomePager::pageChanged, this, [this](int index) {
    m_index = index;
    m_dots->setState(int(m_gallery.size()), m_index);
  });
}

void ProductHeroCard::setInput(Input input) {
  m_input = std::move(input);
  m_gallery = buildProductGallery(m_input.product);
  // The shown picture survives an update unless the gallery got too short for it: index 3 with a
  // new gallery of two pictures goes back to 0.
  if (m_index >= m_gallery.size() && !m_gallery.isEmpty()) m_index = 0;
  rebuild();
}

void ProductHeroCard::rebuild() {
  const KivoColor muted = KivoColor::mutedText();
  // Pages and placeholder are made anew only when the list of pictures differs, so an update of
  // price or stock leaves the images on screen alone.
  if (m_gallery != m_shownGallery) {
    m_shownGallery = m_gallery;
    QList<QWidget*> pages;
    for (const QString& entry : m_gallery) {
      auto* page = new TapTarget<QWidget>([this] { openViewer(); });
      // The pages stay out of the focus chain; opening the viewer by key is handled by the card's
      // keyPressEvent.
      page->setFocusPolicy(Qt::NoFocus);
      auto* layout = new QVBoxLayout(page);
      layout->setContentsMargins(0, 0, 0, 0);
      KivoNetworkImage::Options options;
      options.fit = KivoImageFit::cover;
      auto* image = new KivoNetworkImage(resolvePublicImageUrl(entry, m_input.apiBase),
                                         pictureFallback(muted, QStringLiteral("shopping_bag"), 56), options, page);
      // The image fills the page, so it must let the mouse through for the tap to reach the page
      // underneath.
      image->setAttribute(Qt::WA_TransparentForMouseEvents);
      layout->addWidget(image);
      pages.append(page);
    }
    m_pager->setPages(pages);
    // The placeholder exists only while the gallery is empty. It is dropped on each gallery change
    // and, if still needed, created again below.
    delete m_placeholder;
    m_placeholder = nullptr;
    if (m_gallery.isEmpty()) {
      m_placeholder = pictureFallback(muted, QStringLiteral("shopping_bag"), 56);
      m_placeholder->setParent(m_picture);
      m_placeholder->setObjectName(QStringLiteral("productHeroPlaceholder"));
      setRole(m_placeholder, KivoRole::tintedBox, KivoColor::divider().at(0.06), {.radius = 0});
      // A child added to a parent that is already visible stays hidden until it is shown
      // explicitly; the stock mark below needs the same call.
      m_placeholder->show();
    }
  }
  // Done after setPages, so the page to jump to already exists.
  if (m_pager->currentIndex() != m_index) m_pager->jumpTo(m_index);
  m_pager->setVisible(!m_gallery.isEmpty());
  // A single picture needs no dots; they appear from two pictures on.
  m_dots->setVisible(m_gallery.size() >= 2);
  m_dots->setState(int(m_gallery.size()), m_index);

  delete m_outOfStock;
  m_outOfStock = nullptr;
  if (m_input.outOfStock) {
    m_outOfStock = makeOutOfStockPill(m_input.outOfStockText, m_picture);
    // Replaces the name given by makeOutOfStockPill, so this mark on the picture can be told apart
    // from the pills in the text part.
    m_outOfStock->setObjectName(QStringLiteral("productHeroOutOfStock"));
    m_outOfStock->show();
  }

  // The text part below the picture.
  delete m_details;
  // The text part is replaced as a whole on every rebuild. Deleting the old widget also removes
  // its labels and its place in the column, and the new one is added at the end of this method.
  m_details = new QWidget(this);
  m_details->setObjectName(QStringLiteral("productHeroDetails"));
  auto* details = new QVBoxLayout(m_details);
  details->setContentsMargins(4, 0, 4, 0);
  details->setSpacing(10);
  const CatalogProduct& product = m_input.product;
  auto* marks = new QHBoxLayout;
  marks->setSpacing(6);
  // A missing tag and one of blanks only are treated alike: both show "Featured".
  const QString tag = product.tag.value_or(QString()).trimmed();
  marks->addWidget(makeBadgePill(tag.isEmpty() ? panelText(this, "Featured", "مميز") : tag, m_details));
  // An inactive product reads "Currently unavailable" whatever its other flag says; "Store closed"
  // is left for an active product that cannot be ordered. The outOfStock flag of the input plays
  // no part here, so both marks can show at once.
  if (!(product.isActive && product.isAvailableForOrder)) {
    marks->addWidget(makeOutOfStockPill(product.isActive ? panelText(this, "Store closed", "المتجر مغلق الآن")
                                                         : panelText(this, "Currently unavailable", "غير متاح حالياً"),
                                        m_details));
  }
  if (product.freeDelivery) marks->addWidget(makeSoftChip(panelText(this, "Free delivery", "توصيل مجاني"), m_details));
  if (product.arrivesThisWeek) {
    marks->addWidget(makeSoftChip(panelText(this, "Arrives this week", "يصل هذا الأسبوع"), m_details));
  }
  if (product.isWeight) marks->addWidget(makeSoftChip(panelText(this, "Sold by weight", "يباع بالوزن (كجم)"), m_details));
  marks->addStretch(1);
  details->addLayout(marks);

  auto* name = new QLabel(inReadingDirection(this, product.name), m_details);
  name->setObjectName(QStringLiteral("productHeroName"));
  name->setWordWrap(true);
  name->setAlignment(readingStartAlignment(m_details));
  name->setStyleSheet(QStringLiteral("font-size:22px;font-weight:800;"));
  details->addWidget(name);

  auto* prices = new QHBoxLayout;
  prices->setSpacing(8);
  // The current and the original price come from the input, not from the product record, so
  // whoever calls setInput decides which amounts are shown.
  auto* price = new QLabel(money(this, m_input.price), m_details);
  price->setObjectName(QStringLiteral("productHeroPrice"));
  setRole(price, KivoRole::primaryText, std::nullopt, {.weight = 800, .pixelSize = 24});
  prices->addWidget(price, 0, Qt::AlignBottom);
  if (product.isWeight) {
    auto* unit = new QLabel(QStringLiteral("/ ") + weightUnitLabel(product.weightUnit, prefersArabic(this)), m_details);
    setRole(unit, KivoRole::tintedText, muted);
    prices->addWidget(unit, 0, Qt::AlignBottom);
  }
  // A mark is taken to mean that there is an original price, since originalPrice is read below
  // without another check. productDiscountMark must keep to giving none when it is absent.
  if (const std::optional<QString> mark = productDiscountMark(m_input.price, m_input.originalPrice)) {
    auto* struck = new QLabel(money(this, *m_input.originalPrice), m_details);
    struck->setObjectName(QStringLiteral("productHeroOriginalPrice"));
    QFont font = struck->font();
    font.setStrikeOut(true);
    struck->setFont(font);
    setRole(struck, KivoRole::tintedText, muted);
    prices->addWidget(struck, 0, Qt::AlignBottom);
    auto* discount = pillLabel(*mark, KivoColor::fixed(Qt::white), KivoColor::error(), 800, m_details);
    discount->setObjectName(QStringLiteral("productHeroDiscount"));
    prices->addWidget(discount, 0, Qt::AlignBottom);
  }
  prices->addStretch(1);
  auto* rating = new QLabel(m_details);
  rating->setObjectName(QStringLiteral("productHeroRating"));
  // The span makes QLabel treat the text as rich text, which lets the star have its own colour.
  // With 12 reviews the text ends in " (12)"; with none the brackets are left out.
  QString ratingText = QStringLiteral("<span style='color:%1'>★</span> ").arg(kRatingAmber.name()) +
                       oneDecimalRating(product.rating);
  if (product.reviewsCount > 0) ratingText += QStringLiteral(" (") + QString::number(product.reviewsCount) + QLatin1Char(')');
  rating->setText(ratingText);
  setRole(rating, KivoRole::tintedBox, KivoColor::fixed(kRatingAmber).at(0.12),
          {.radius = 10, .padding = QMargins(10, 3, 10, 3), .weight = 700});
  prices->addWidget(rating, 0, Qt::AlignBottom);
  details->addLayout(prices);

  // A required deposit without an amount is still shown, as zero with two decimals.
  if (product.requiresDeposit) {
    auto* deposit = new QLabel(panelText(this, "Deposit amount", "قيمة العربون") + QStringLiteral(": ") +
                                   money(this, product.depositAmount.value_or(0), 2),
                               m_details);
    deposit->setObjectName(QStringLiteral("productHeroDeposit"));
    setRole(deposit, KivoRole::primaryText, std::nullopt, KivoShape{.weight = 700});
    details->addWidget(deposit);
  }
  // A description of blanks only counts as empty and adds neither heading nor text.
  const QString description = product.description.trimmed();
  if (!description.isEmpty()) {
    auto* heading = new QLabel(panelText(this, "Description", "عن المنتج"), m_details);
    heading->setStyleSheet(QStringLiteral("font-weight:800;"));
    details->addWidget(heading);
    auto* body = new QLabel(inReadingDirection(this, description), m_details);
    body->setObjectName(QStringLiteral("productHeroDescription"));
    body->setWordWrap(true);
    body->setAlignment(readingStartAlignment(m_details));
    details->addWidget(body);
  }
  // The cast relies on the constructor having installed a QVBoxLayout on the card. The overlays
  // are placed again afterwards because the stock mark and the placeholder may be new and have no
  // position yet.
  static_cast<QVBoxLayout*>(layout())->addWidget(m_details);
  placeOverlays();
}

// Derives everything from the width, so it has to run after a resize, a rebuild or a change of
// direction. A width of 345 gives a picture 300 px high, with the shade from y 230 to 300. The
// card's own width stands in while the picture area has none.
void ProductHeroCard::placeOverlays() {
  const int width = m_picture->width() > 0 ? m_picture->width() : this->width();
  // The height depends on the width alone, so the new layout pass that this causes arrives at the
  // same height again.
  m_picture->setFixedHeight(int(width / 1.15));
  const QRect area(0, 0, width, int(width / 1.15));
  m_pager->setGeometry(area);
  if (m_placeholder) m_placeholder->setGeometry(area);
  m_shade->setGeometry(0, area.height() - 70, area.width(), 70);
  // Each raise puts its widget above all siblings, so the order of these calls is the stacking
  // order: shade, dots, share button, stock mark. It also lifts them over a placeholder that was
  // created later.
  m_shade->raise();
  const QSize dots = m_dots->sizeHint();
  // The dots get 16 px of extra width and 10 px of extra height and end 12 px above the bottom
  // edge. A hint of 40 by 6 in an area of 345 by 300 gives x 144, y 272 and a size of 56 by 16.
  m_dots->setGeometry((area.width() - dots.width() - 16) / 2, area.height() - dots.height() - 22, dots.width() + 16,
                      dots.height() + 10);
  m_dots->raise();
  const bool rtl = layoutDirection() == Qt::RightToLeft;
  // The share button at the end of the reading direction, the out-of-stock mark at its start.
  m_share->move(rtl ? 12 : area.width() - m_share->width() - 12, 12);
  m_share->raise();
  if (m_outOfStock) {
    // No layout sizes the mark, and its width is needed next to place it from the right edge in a
    // right-to-left page.
    m_outOfStock->adjustSize();
    m_outOfStock->move(rtl ? area.width() - m_outOfStock->width() - 12 : 12, 16);
    m_outOfStock->raise();
  }
}

void ProductHeroCard::resizeEvent(QResizeEvent* event) {
  QFrame::resizeEvent(event);
  placeOverlays();
}

void ProductHeroCard::keyPressEvent(QKeyEvent* event) {
  // Enter or Space on the focused pictures opens the viewer (Left and Right page them).
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) {
    // The key is used up only if a viewer is open afterwards. With an empty gallery it goes on to
    // the base class.
    if (openViewer()) return;
  }
  QFrame::keyPressEvent(event);
}

void ProductHeroCard::changeEvent(QEvent* event) {
  QFrame::changeEvent(event);
  // The share button and the stock mark swap sides with the reading direction, while the size
  // stays the same and so brings no resize event.
  if (event->type() == QEvent::LayoutDirectionChange) placeOverlays();
}

// Gives null for an empty gallery and the existing viewer if one is already up, so repeated taps
// do not stack viewers. The new viewer belongs to the window, not to the card, and works on its
// own copy of the gallery.
ProductGalleryViewer* ProductHeroCard::openViewer() {
  if (m_gallery.isEmpty() || !window()) return nullptr;
  if (m_viewer) return m_viewer;
  m_viewer = new ProductGalleryViewer(m_gallery, m_input.apiBase, m_index, m_input.product.name, window());
  return m_viewer;
}

// ---- Gallery viewer --------------------------------------------------------------------------

ProductGalleryViewer::ProductGalleryViewer(QStringList gallery, QString apiBase, int initialIndex, QString productName,
                                           QWidget* window)
    : QWidget(window), m_gallery(std::move(gallery)), m_index(initialIndex) {
  setObjectName(QStringLiteral("productGalleryViewer"));
  setAttribute(Qt::WA_DeleteOnClose);
  // paintEvent fills the whole area itself, so the automatic background is not needed.
  setAutoFillBackground(false);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  // The back arrow points against the reading direction, so it points right in a right-to-left
  // window.
  const bool rtl = window && window->layoutDirection() == Qt::RightToLeft;
  const PictureViewerBar top = makePictureViewerBar(
      this, rtl ? QStringLiteral("arrow_forward") : QStringLiteral("arrow_back"), QStringLiteral("productGalleryBack"));
  QWidget* bar = top.bar;
  QHBoxLayout* barRow = top.row;
  connect(top.button, &QToolButton::clicked, this, &ProductGalleryViewer::close);
  auto* title = new QLabel(bar);
  title->setObjectName(QStringLiteral("productGalleryTitle"));
  setLook(title, {.role = KivoRole::tintedBox,
                  .tint = KivoColor::fixed(Qt::black),
                  .ink = KivoColor::fixed(Qt::white),
                  .shape = {.radius = 0, .weight = 700, .pixelSize = 16}});
  // The name is cut to 600 px once, here; a later resize does not measure it again.
  title->setText(title->fontMetrics().elidedText(productName, Qt::ElideRight, 600));
  barRow->addWidget(title, 1);
  column->addWidget(bar);

  m_pager = new HomePager(1.0, 0, this);
  m_pager->setObjectName(QStringLiteral("productGalleryPager"));
  QList<QWidget*> pages;
  for (const QString& entry : m_gallery) {
    KivoNetworkImage::Options options;
    options.fit = KivoImageFit::contain;
    options.cacheWidth = 0;  // full resolution
    auto* spinner = new QWidget;
    auto* spinnerLayout = new QVBoxLayout(spinner);
    spinnerLayout->setAlignment(Qt::AlignCenter);
    spinnerLayout->addWidget(new KivoSpinner(32, 3, Qt::white, spinner), 0, Qt::AlignCenter);
    auto* image = new KivoNetworkImage(resolvePublicImageUrl(entry, apiBase), spinner, options);
    auto* zoom = new ZoomablePictureView(image);
    zoom->setObjectName(QStringLiteral("productGalleryZoom"));
    pages.append(zoom);
  }
  m_pager->setPages(pages);
  // Installed after the pager's own filter, so it runs first: drags of a zoomed picture pan it
  // instead of turning the page.
  for (QWidget* page : pages) page->installEventFilter(this);
  // Jumps before pageChanged is connected: the handler calls refreshCounter, which needs
  // m_counter, and that is created only further down.
  m_pager->jumpTo(m_index);
  column->addWidget(m_pager, 1);
  connect(m_pager, &HomePager::pageChanged, this, [this](int index) {
    // m_index still names the page being left, so its zoom has to be reset before the index is
    // overwritten. Coming back to that picture then starts at normal size.
    if (auto* previous = qobject_cast<ZoomablePictureView*>(m_pager->page(m_index))) previous->resetZoom();
    m_index = index;
    refreshCounter();
  });

  m_counter = new QLabel(this);
  m_counter->setObjectName(QStringLiteral("productGalleryCounter"));
  setLook(m_counter, {.role = KivoRole::tintedBox,
                      .tint = KivoColor::fixed(QColor(0, 0, 0, 140)),
                      .ink = KivoColor::fixed(Qt::white),
                      .side = KivoColor::fixed(QColor(255, 255, 255, 90)),
                      .shape = {.radius = 12, .padding = QMargins(12, 4, 12, 4), .weight = 800}});
  m_counter->setVisible(m_gallery.size() >= 2);
  refreshCounter();

  if (window) {
    setGeometry(window->rect());
    // Lets the viewer follow the window's size, as no layout of the window manages it. close
    // removes the filter again.
    window->installEventFilter(this);
  }
  // A child created while its window is visible must be shown by hand. raise puts it above the
  // page, and the focus brings Escape and the zoom keys to keyPressEvent.
  show();
  raise();
  setFocus();
}

// Counts from one: index 2 of five pictures reads "3 / 5". The width changes with the text, so the
// label is sized and centred again each time, 28 px above the bottom edge.
void ProductGalleryViewer::refreshCounter() {
  m_counter->setText(QString::number(m_index + 1) + QStringLiteral(" / ") + QString::number(m_gallery.size()));
  m_counter->adjustSize();
  m_counter->move((width() - m_counter->width()) / 2, height() - m_counter->height() - 28);
  m_counter->raise();
}

// A back step is always used up by closing the viewer, so the return value is true in every case.
bool ProductGalleryViewer::handleSystemBack() {
  close();
  return true;
}

// Hides QWidget::close with its own sequence. The filter goes first so that the window sends
// nothing more here, and closed is emitted while the object still exists. Deletion is deferred
// because this runs from the viewer's own button and key handlers, which still have to return.
void ProductGalleryViewer::close() {
  if (parentWidget()) parentWidget()->removeEventFilter(this);
  hide();
  emit closed();
  deleteLater();
}

// Serves two kinds of watched objects: the window, for its size, and the picture pages, for drags
// while zoomed. What is not handled goes on to its receiver.
bool ProductGalleryViewer::eventFilter(QObject* watched, QEvent* event) {
  // The resize is only observed, not swallowed, so the window still handles it itself.
  if (watched == parentWidget() && event->type() == QEvent::Resize) {
    setGeometry(parentWidget()->rect());
    refreshCounter();
  }
  auto* zoom = qobject_cast<ZoomablePictureView*>(watched);
  // At normal scale the mouse events pass through untouched, which leaves drags to the pager for
  // turning pages.
  if (zoom && zoom->scale() > 1.0) {
    auto* mouse = dynamic_cast<QMouseEvent*>(event);
    if (mouse && event->type() == QEvent::MouseButtonPress) {
      m_dragFrom = mouse->globalPosition();
      return true;
    }
    if (mouse && event->type() == QEvent::MouseMove && m_dragFrom) {
      // Pans by the step since the last event and then moves the starting point along: from (100,
      // 80) to (112, 75) pans by (12, -5). Without that update each event would add the whole
      // distance again.
      zoom->panBy(mouse->globalPosition() - *m_dragFrom);
      m_dragFrom = mouse->globalPosition();
      return true;
    }
    if (mouse && event->type() == QEvent::MouseButtonRelease) {
      // Ends the drag, so that a later move without a press does not pan.
      m_dragFrom.reset();
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void ProductGalleryViewer::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape || isSystemBackEvent(event)) {
    close();
    return;
  }
  if (auto* zoom = qobject_cast<ZoomablePictureView*>(m_pager->page(m_index))) {
    const QString text = event->text();
    // The text test catches the typographic minus sign, which does not have to arrive as
    // Key_Minus. The keys are passed on by hand because the focus is set on the viewer and not on
    // the picture.
    if (event->key() == Qt::Key_Plus || event->key() == Qt::Key_Minus || text == QStringLiteral("−")) {
      QCoreApplication::sendEvent(zoom, event);
      return;
    }
  }
  QWidget::keyPressEvent(event);
}

void ProductGalleryViewer::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::black);
}

// ---- Store, specifications and offers --------------------------------------------------------

QWidget* makeProductStoreCard(const CatalogProduct& product, const QString& apiBase, QWidget* parent) {
  // Copied out because the tap comes long after this function has returned, when the product
  // reference may no longer be valid.
  const std::int64_t storeId = product.store.id;
  auto* card = new TapTarget<QFrame>(
      [storeId, parent] {
        // The navigator is looked up at the time of the tap; if there is none, the tap does
        // nothing.
        if (ScreenNavigator* navigator = ScreenNavigator::of(parent)) {
          navigator->push(QStringLiteral("/customer/store/") + QString::number(storeId));
        }
      },
      parent);
  card->setObjectName(QStringLiteral("productStoreCard"));
  const KivoTheme theme = themeFor(parent);
  const KivoColor muted = KivoColor::mutedText();
  setRole(card, KivoRole::card);
  auto* row = new QHBoxLayout(card);
  row->setContentsMargins(12, 12, 12, 12);
  row->setSpacing(12);
  auto fallback = [&] {
    auto* tile = pictureFallback(muted, QStringLiteral("storefront"), 22);
    setRole(tile, KivoRole::tintedBox, KivoColor::divider().at(0.12), KivoShape{.radius = 10});
    return tile;
  };
  const QString logo = product.store.logo.value_or(QString()).trimmed();
  QWidget* logoView = nullptr;
  if (!logo.isEmpty()) {
    logoView = new KivoNetworkImage(resolvePublicImageUrl(logo, apiBase), fallback(), KivoNetworkImage::Options{}, card);
  } else {
    logoView = fallback();
  }
  logoView->setFixedSize(46, 46);
  row->addWidget(logoView);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(2);
  auto* caption = new QLabel(panelText(parent, "Store", "المتجر"), card);
  setRole(caption, KivoRole::tintedText, muted, KivoShape{.pixelSize = 11});
  texts->addWidget(caption);
  auto* name = new QLabel(card);
  name->setObjectName(QStringLiteral("productStoreName"));
  name->setAlignment(readingStartAlignment(card));
  name->setStyleSheet(QStringLiteral("font-weight:800;"));
  name->setText(name->fontMetrics().elidedText(product.store.name, Qt::ElideRight, 360));
  texts->addWidget(name);
  auto* rating = new QLabel(card);
  rating->setObjectName(QStringLiteral("productStoreRating"));
  QString ratingText = QStringLiteral("<span style='color:%1'>★</span> ").arg(kRatingAmber.name()) +
                       oneDecimalRating(product.store.rating);
  if (product.store.ratingCount > 0) {
    ratingText += QStringLiteral(" (") + QString::number(product.store.ratingCount) + QLatin1Char(')');
  }
  if (!product.store.isAvailableForOrder) {
    // The error colour is written into the markup as a fixed value, taken from the theme at the
    // time the card is built.
    ratingText += QStringLiteral(" <span style='color:%1'>%2</span>")
                      .arg(theme.scheme.error.name(), panelText(parent, "• Closed", "• مغلق"));
  }
  rating->setText(ratingText);
  texts->addWidget(rating);
  row->addLayout(texts, 1);
  // The arrow points to the end of the reading direction; without a parent the card is treated as
  // left-to-right.
  const bool rtl = parent && parent->layoutDirection() == Qt::RightToLeft;
  auto* visit = new QLabel(panelText(parent, "Visit", "زيارة المتجر") + (rtl ? QStringLiteral("  ‹") : QStringLiteral("  ›")),
                           card);
  visit->setObjectName(QStringLiteral("productStoreVisit"));
  setLook(visit, {.role = KivoRole::tintedBox,
                  .tint = KivoColor::primary().at(0.10),
                  .ink = KivoColor::primaryText(),
                  .shape = {.radius = 12, .padding = QMargins(12, 5, 12, 5), .weight = 700}});
  row->addWidget(visit);
  return card;
}

// Collects the rows first and gives null if none has a value, before any widget is made, so no
// empty panel is left in the parent. The caller has to check for null and place the panel in its
// layout.
QWidget* makeProductSpecsCard(const CatalogProduct& product, QWidget* parent) {
  struct Row {
    // A plain pointer is enough here because the icons are string literals, which live as long as
    // the program.
    const char* icon;
    QString label;
    QString value;
  };
  std::vector<Row> rows;
  if (!product.category.trimmed().isEmpty()) rows.push_back({"category", panelText(parent, "Category", "القسم"), product.category.trimmed()});
  const QString sku = product.sku.value_or(QString()).trimmed();
  if (!sku.isEmpty()) rows.push_back({"qr_code", QStringLiteral("SKU"), sku});
  const QString delivery = product.delivery.value_or(QString()).trimmed();
  if (!delivery.isEmpty()) rows.push_back({"local_shipping", panelText(parent, "Delivery", "التوصيل"), delivery});
  if (rows.empty()) return nullptr;
  auto* panel = new QWidget(parent);
  panel->setObjectName(QStringLiteral("productSpecsCard"));
  auto* column = new QVBoxLayout(panel);
  column->setContentsMargins(0, 0, 0, 0);
  auto* heading = new QLabel(panelText(parent, "Specifications", "المواصفات"), panel);
  heading->setStyleSheet(QStringLiteral("font-weight:800;font-size:16px;"));
  column->addWidget(heading);
  auto* box = new QFrame(panel);
  box->setObjectName(QStringLiteral("productSpecsBox"));
  setRole(box, KivoRole::outlinedBox, KivoColor::border(), KivoShape{.radius = 14});
  auto* boxColumn = new QVBoxLayout(box);
  boxColumn->setContentsMargins(12, 4, 12, 4);
  boxColumn->setSpacing(0);
  for (size_t i = 0; i < rows.size(); ++i) {
    auto* line = new QWidget(box);
    line->setObjectName(QStringLiteral("productSpecRow"));
    auto* lineRow = new QHBoxLayout(line);
    lineRow->setContentsMargins(0, 10, 0, 10);
    lineRow->addWidget(new KivoIconLabel(QString::fromLatin1(rows[i].icon), 18, KivoColor::mutedText(), line));
    lineRow->addWidget(new QLabel(rows[i].label, line));
    lineRow->addStretch(1);
    auto* value = new QLabel(inReadingDirection(parent, rows[i].value), line);
    value->setStyleSheet(QStringLiteral("font-weight:700;"));
    lineRow->addWidget(value);
    boxColumn->addWidget(line);
    // Dividers go between rows only: three rows get two, and a single row gets none.
    if (i + 1 < rows.size()) {
      auto* divider = new QFrame(box);
      divider->setFixedHeight(1);
      setRole(divider, KivoRole::divider, KivoColor::border());
      boxColumn->addWidget(divider);
    }
  }
  column->addWidget(box);
  return panel;
}

QWidget* makeProductOffersCard(const std::vector<CatalogOffer>& offers, TimeSource& time, QWidget* parent) {
  if (offers.empty()) return nullptr;
  const KivoTheme theme = themeFor(parent);
  const bool arabic = prefersArabic(parent);
  auto* panel = new QWidget(parent);
  panel->setObjectName(QStringLiteral("productOffersCard"));
  auto* column = new QVBoxLayout(panel);
  column->setContentsMargins(0, 0, 0, 0);
  auto* heading = new QLabel(panelText(parent, "Available Offers", "العروض المتاحة"), panel);
  heading->setStyleSheet(QStringLiteral("font-weight:800;font-size:16px;"));
  column->addWidget(heading);
  // Read once, so that all rows count down from the same instant. The texts are not refreshed
  // afterwards; newer ones need a new card.
  const QDateTime now = time.now();
  for (const CatalogOffer& offer : offers) {
    auto* line = new QFrame(panel);
    line->setObjectName(QStringLiteral("productOfferRow"));
    setRole(line, KivoRole::outlinedBox, KivoColor::border(), KivoShape{.radius = 14});
    auto* row = new QHBoxLayout(line);
    row->setContentsMargins(12, 10, 12, 10);
    row->addWidget(new KivoIconLabel(QStringLiteral("local_offer"), 20, KivoColor::primary(), line));
    auto* texts = new QVBoxLayout;
    auto* label = new QLabel(formatOfferLabel(arabic, offer.discountType, offer.discountValue), line);
    label->setObjectName(QStringLiteral("productOfferLabel"));
    label->setStyleSheet(QStringLiteral("font-weight:800;"));
    texts->addWidget(label);
    // An offer without a countdown text gets no second line.
    if (const std::optional<QString> countdown = offerCountdownText(offer, now, arabic)) {
      auto* when = new QLabel(*countdown, line);
      when->setObjectName(QStringLiteral("productOfferCountdown"));
      setRole(when, KivoRole::primaryText);
      texts->addWidget(when);
    }
    row->addLayout(texts, 1);
    row->addWidget(makeBadgePill(offer.isActive ? panelText(parent, "Active", "نشط") : panelText(parent, "Inactive", "غير نشط"), line));
    column->addWidget(line);
  }
  return panel;
}

// ---- Related products ------------------------------------------------------------------------

RelatedProductsCard::RelatedProductsCard(StorefrontDeps deps, QWidget* parent) : QWidget(parent), m_deps(std::move(deps)) {
  setObjectName(QStringLiteral("relatedProductsCard"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);
  auto* heading = new QHBoxLayout;
  auto* title = new QLabel(panelText(this, "More from this store", "المزيد من هذا المتجر"), this);
  title->setStyleSheet(QStringLiteral("font-weight:800;font-size:16px;"));
  heading->addWidget(title);
  // Created empty; setProducts fills in the number.
  m_count = makeBadgePill(QString(), this);
  m_count->setObjectName(QStringLiteral("relatedProductsCount"));
  heading->addWidget(m_count);
  heading->addStretch(1);
  column->addLayout(heading);
  m_grid = new QWidget(this);
  m_gridLayout = new QGridLayout(m_grid);
  m_gridLayout->setContentsMargins(0, 0, 0, 0);
  m_gridLayout->setSpacing(12);
  column->addWidget(m_grid);
  m_loading = new QWidget(this);
  m_loading->setObjectName(QStringLiteral("relatedProductsLoading"));
  auto* loadingRow = new QHBoxLayout(m_loading);
  loadingRow->addStretch(1);
  loadingRow->addWidget(new KivoSpinner(16, 2, KivoColor::primary(), m_loading));
  loadingRow->addWidget(new QLabel(panelText(this, "Loading more...", "جاري تحميل المزيد..."), m_loading));
  loadingRow->addStretch(1);
  column->addWidget(m_loading);
  m_loading->hide();
}

// The tiles are made anew only when the ids or their order change, so a call that just switches
// the loading row keeps them. Going from ids 1, 2 to 1, 2, 3 replaces all tiles, not only the
// added one.
void RelatedProductsCard::setProducts(const std::vector<CatalogProduct>& products, bool loadingMore) {
  std::vector<std::int64_t> ids;
  for (const CatalogProduct& product : products) ids.push_back(product.id);
  if (ids != m_ids) {
    m_ids = ids;
    for (ProductCard* tile : m_tiles) delete tile;
    m_tiles.clear();
    for (const CatalogProduct& product : products) m_tiles.push_back(new ProductCard(product, m_deps, m_grid));
    // Zero differs from any real column count, so arrange does not return early and the new tiles
    // do get into the grid, even if the number of columns is the same as before.
    m_columns = 0;
    arrange();
  }
  // Counts the products passed in so far, so the number grows as more are loaded.
  m_count->setText(QString::number(products.size()));
  m_loading->setVisible(loadingMore);
}

void RelatedProductsCard::arrange() {
  // Before the first layout there may be no width; 600 is then used until resizeEvent brings the
  // real one.
  const int available = width() > 0 ? width() : 600;
  const int columns = relatedGridColumns(available);
  // The 12 must match the spacing set on the grid layout. With 600 px and three columns the two
  // gaps take 24, which leaves 192 px for each tile. The column count is a divisor here, so
  // relatedGridColumns must not give 0.
  const int tileWidth = (available - 12 * (columns - 1)) / columns;
  const int tileHeight = int(tileWidth / relatedGridAspect(available));
  // Comes before the early return because the tile height changes with the width even when the
  // number of columns does not.
  for (ProductCard* tile : m_tiles) tile->setFixedHeight(tileHeight);
  if (columns == m_columns) return;
  m_columns = columns;
  // All tiles are taken out before being added again, since each one may move to another cell. In
  // three columns the tile with index 4 lands in row 1, column 1.
  for (ProductCard* tile : m_tiles) m_gridLayout->removeWidget(tile);
  for (size_t i = 0; i < m_tiles.size(); ++i) m_gridLayout->addWidget(m_tiles[i], int(i) / columns, int(i) % columns);
  // Columns no longer in use go back to stretch 0; otherwise a change from three to two would
  // leave an empty third column taking its share of the width. The loop covers up to four columns,
  // so a larger count needs a higher bound.
  for (int c = 0; c < 4; ++c) m_gridLayout->setColumnStretch(c, c < columns ? 1 : 0);
}

void RelatedProductsCard::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  arrange();
}

}  // namespace kivo
