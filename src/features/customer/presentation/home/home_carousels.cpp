/*
 * Shows the home page's banners and offers as pages that turn sideways, and takes a tap on one to
 * a screen or an outside address. The slider and the carousel both follow one path: the setter
 * stores the list, builds a widget for each entry, hands these to a HomePager and tells the dots
 * the count and page. After that the pager's pageChanged signal keeps the dots in step, reading
 * the count from the stored list. The pager keeps its index when its pages are replaced, so both
 * setters check for an index past the end of a shorter list. Offer cards fix their texts when
 * built, while their colours and outline are worked out at painting.
 */
#include "features/customer/presentation/home/home_carousels.h"

#include "core/theme/kivo_role.h"

#include "core/navigation/screen_navigator.h"
#include "core/network/public_files.h"
#include "core/platform/engine_binding.h"
#include "core/platform/url_launcher.h"
#include "core/theme/kivo_brand_colors.h"
#include "core/theme/kivo_theme.h"
#include "core/utils/time_source.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/kivo_network_image.h"
#include "core/widgets/kivo_spinner.h"
#include "core/widgets/widget_theme.h"
#include "features/customer/presentation/customer_shared/offer_rules.h"
#include "features/customer/presentation/customer_shared/text_alignment.h"
#include "features/customer/presentation/home/home_pager.h"
#include "features/customer/presentation/home/home_rules.h"
#include "features/customer/presentation/viewmodels/customer_home_cubit.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

namespace kivo {

namespace {

// A picture cropped to fill its box with rounded corners: a packaged picture or a network one.
class BannerPicture : public QWidget {
public:
  // The start of the address decides once and for all which of the two ways of drawing is used.
  // "assets/..." is read here into m_packaged, which paintEvent draws. Anything else becomes a
  // KivoNetworkImage child that draws itself, with the icon as its placeholder.
  BannerPicture(const QString& address, const QString& apiBase, std::function<void()> onTap, QWidget* parent)
      : QWidget(parent), m_onTap(std::move(onTap)) {
    setCursor(Qt::PointingHandCursor);
    if (address.startsWith(QLatin1String("assets/"))) {
      m_packaged = QImage(EngineBinding::assetPath(address));
    } else {
      auto* placeholder = new KivoIconLabel(QStringLiteral("image"), 40, KivoColor::mutedText());
      placeholder->setAlignment(Qt::AlignCenter);
      KivoNetworkImage::Options options;
      options.cacheWidth = 0;
      options.filterQuality = Qt::SmoothTransformation;
      m_network = new KivoNetworkImage(resolvePublicImageUrl(address, apiBase), placeholder, options, this);
    }
  }
  bool isPackaged() const { return m_network == nullptr; }

protected:
  // The network picture is a child widget, so the painter clip in paintEvent can't round its
  // corners; a mask on the child does it. The geometry has to be set first, because the mask is
  // built from the child's new rect, in the child's own coordinates.
  void resizeEvent(QResizeEvent*) override {
    if (m_network) m_network->setGeometry(rect().adjusted(0, 0, 0, -8));
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), 16, 16);
    if (m_network) {
      QPainterPath inner;
      inner.addRoundedRect(QRectF(m_network->rect()), 16, 16);
      m_network->setMask(QRegion(inner.toFillPolygon().toPolygon()));
    }
  }
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The lowest 8 pixels of the widget are kept free for the shadow. The shadow ends 4 pixels
    // below the picture box: 2 from the shift and 2 from the taller rectangle. resizeEvent leaves
    // out the same 8 pixels for the network child, so change both together.
    const QRectF box = QRectF(rect()).adjusted(0, 0, 0, -8);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 18));
    painter.drawRoundedRect(box.translated(0, 2).adjusted(-1, 0, 1, 2), 16, 16);
    // The child covers the box by itself, so only the shadow is painted for a network picture.
    if (m_network) return;
    QPainterPath clip;
    clip.addRoundedRect(box, 16, 16);
    painter.setClipPath(clip);
    // A packaged picture that could not be read leaves a null image; the box is then filled with a
    // plain surface colour.
    if (m_packaged.isNull()) {
      painter.fillRect(box, brandColors(this).softSurface);
      return;
    }
    // Scales until the box is covered and cuts what sticks out. A 1000x500 picture in a 400x186
    // box grows to 400x200, since width needs the larger factor (0.4 against 0.372). Centred, it
    // runs from -7 to 193, and the clip takes 7 pixels off the top and the bottom.
    const QSizeF scaled = QSizeF(m_packaged.size()).scaled(box.size(), Qt::KeepAspectRatioByExpanding);
    const QRectF target(box.center().x() - scaled.width() / 2, box.center().y() - scaled.height() / 2, scaled.width(),
                        scaled.height());
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, m_packaged);
  }
  // HomePager filters the events of its pages and swallows the release that ends a drag, so
  // turning the page by hand does not also open the banner.
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton && m_onTap) m_onTap();
  }

private:
  std::function<void()> m_onTap;
  QImage m_packaged;
  // Null exactly when the address was a packaged one; painting and resizing both choose their way
  // by it.
  KivoNetworkImage* m_network = nullptr;
};

QLabel* offerText(const QString& text, int pixelSize, QFont::Weight weight, QWidget* parent, const QString& name) {
  return setUpStorefrontLabel(new QLabel(text, parent), pixelSize, weight, name);
}

// The promotion's own picture wins; a blank one counts as missing, because it is trimmed before
// the test. After that only the first product is asked, even if a later one has a picture. An
// empty result makes the card show its tag icon.
QString firstPicture(const CatalogPromotion& promotion) {
  const QString own = promotion.imageUrl.value_or(QString()).trimmed();
  if (!own.isEmpty()) return own;
  if (!promotion.products.empty()) return promotion.products.front().image.value_or(QString()).trimmed();
  return {};
}

}  // namespace

// ---- Banner slider ---------------------------------------------------------------------------

HomeHeroSlider::HomeHeroSlider(StorefrontDeps deps, QWidget* parent)
    : QWidget(parent), m_deps(std::move(deps)), m_launcher([](QString url) -> QCoro::Task<bool> {
        const bool opened = co_await launchUrl(url, UrlLaunchMode::externalApplication);
        co_return opened;
      }) {
  setObjectName(QStringLiteral("home-hero-slider"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(10);
  m_pager = new HomePager(1.0, 8, this);
  m_pager->setObjectName(QStringLiteral("home-banner-pager"));
  // 186 pixels of picture plus the 8 that BannerPicture leaves free below it for the shadow.
  m_pager->setFixedHeight(186 + 8);
  column->addWidget(m_pager);
  m_dots = new HomePageDots({QSize(16, 6), QSize(6, 6), 4, 0.4}, this);
  m_dots->setObjectName(QStringLiteral("home-banner-dots"));
  column->addWidget(m_dots, 0, Qt::AlignHCenter);
  connect(m_pager, &HomePager::pageChanged, this, [this](int index) { m_dots->setState(int(m_banners.size()), index); });
}

void HomeHeroSlider::setBanners(const std::vector<CatalogHomeBanner>& banners) {
  // m_banners takes the built-in content for an empty list, so banners() and the dots report what
  // is really on screen, not what was passed in.
  m_banners = banners.empty() ? CustomerHomeCubit::defaultHomeContent().banners : banners;
  QList<QWidget*> pages;
  for (const CatalogHomeBanner& banner : m_banners) {
    QPointer<HomeHeroSlider> self(this);
    // The banner is captured by value: a later setBanners replaces m_banners, while an old page
    // lives on until its deleteLater is carried out.
    auto* page = new BannerPicture(banner.imageUrl, m_deps.apiBase, [self, banner] {
      if (self) self->handleTap(banner);
    }, m_pager);
    page->setObjectName(QStringLiteral("home-banner-") + banner.id);
    page->setToolTip(banner.title);
    pages << page;
  }
  m_pager->setPages(pages);
  m_dots->setVisible(m_banners.size() > 1);
  // setPages sends no pageChanged, so the dots must be told about the new count here.
  m_dots->setState(int(m_banners.size()), m_pager->currentIndex());
  if (m_pager->currentIndex() >= int(m_banners.size())) {
    // The list shrank under the page on screen: back to the first after this frame.
    QPointer<HomeHeroSlider> self(this);
    QTimer::singleShot(0, this, [self] {
      if (!self) return;
      self->m_pager->jumpTo(0);
      self->m_dots->setState(int(self->m_banners.size()), 0);
    });
  }
}

// Takes the banner by value because this is a coroutine: the copy lives in its frame and doesn't
// depend on the page that was tapped. The checks run from the inside out: a route in the
// application first, then links to drop, and last an outside address.
QCoro::Task<void> HomeHeroSlider::handleTap(CatalogHomeBanner banner) {
  const QString link = banner.linkUrl.trimmed();
  if (link.isEmpty()) co_return;
  if (const std::optional<QString> route = home::normalizeBannerInternalPath(link)) {
    // Once a route is recognized the tap ends here, even if no navigator is found; the link is
    // never tried as an outside address as well.
    if (ScreenNavigator* navigator = ScreenNavigator::of(this)) navigator->push(*route);
    co_return;
  }
  // Comes after the route check, so it catches in-app links that gave no route. They are dropped
  // before the outside launch is considered.
  if (home::isSchemelessInAppLink(link)) co_return;
  const QUrl url(link, QUrl::StrictMode);
  // Strict parsing turns a malformed address into an invalid QUrl, and the scheme check then
  // limits what may leave the application.
  if (!url.isValid() || !home::isLaunchableBannerScheme(url.scheme())) co_return;
  try {
    // The copy keeps the callable and its captures alive while the launch is awaited, even if
    // setLauncher replaces m_launcher or the slider is destroyed meanwhile. Nothing after the
    // await touches a member.
    const BannerLauncher launcher = m_launcher;
    co_await launcher(url.toString(QUrl::FullyEncoded));
  } catch (...) {
    // A failed launch shows nothing.
  }
}

// ---- Offer card ------------------------------------------------------------------------------

HomeOfferCard::HomeOfferCard(CatalogPromotion promotion, StorefrontDeps deps, QWidget* parent, SubtitleRule subtitle)
    : QWidget(parent), m_promotion(std::move(promotion)), m_deps(std::move(deps)) {
  // Lays out a column of texts beside a picture: store and badge, title, optional subtitle, a
  // price or info line, then the action line. All the wording is chosen here from the promotion
  // and the language, so a change of either needs a new card.
  setObjectName(QStringLiteral("home-offer-") + m_promotion.id);
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::StrongFocus);
  const bool arabic = prefersArabic(this);
  const bool allMenu = home::isAllMenuOffer(m_promotion);
  const int n = int(m_promotion.products.size());
  const KivoTheme theme = themeFor(this);
  const KivoColor strong = KivoColor::strongText();

  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(12, 12, 12, 12);
  row->setSpacing(12);
  auto* column = new QVBoxLayout;
  column->setSpacing(4);

  auto* top = new QHBoxLayout;
  top->setSpacing(6);
  auto* storeChip = new QFrame(this);
  storeChip->setObjectName(QStringLiteral("offer-store-chip"));
  setRole(storeChip, KivoRole::tintedBox, KivoColor::card().at(0.85), {.radius = 10});
  auto* storeRow = new QHBoxLayout(storeChip);
  storeRow->setContentsMargins(6, 2, 8, 2);
  storeRow->setSpacing(4);
  storeRow->addWidget(new KivoIconLabel(QStringLiteral("storefront"), 12, QColor(0xF5, 0x9E, 0x0B), storeChip));
  auto* storeName = offerText(m_promotion.store.name, 11, QFont::Bold, storeChip, QStringLiteral("offer-store"));
  storeName->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  storeRow->addWidget(storeName);
  top->addWidget(storeChip, 0);
  auto* badge = new QFrame(this);
  badge->setObjectName(QStringLiteral("offer-badge-box"));
  // Red to a burnt orange: the white text reads all along it (on a bright orange it would not).
  setLook(badge, {.role = KivoRole::tintedBox,
                  .tint = KivoColor::fixed(QColor(0xB9, 0x1C, 0x1C)),
                  .shape = {.radius = 10},
                  .fillTo = KivoColor::fixed(QColor(0xC2, 0x41, 0x0C))});
  auto* badgeRow = new QHBoxLayout(badge);
  badgeRow->setContentsMargins(6, 2, 8, 2);
  badgeRow->setSpacing(3);
  badgeRow->addWidget(new KivoIconLabel(QStringLiteral("local_fire_department"), 12, Qt::white, badge));
  auto* badgeText = offerText(home::offerBadgeText(m_promotion, arabic), 11, QFont::Black, badge, QStringLiteral("offer-badge"));
  setTextColor(badgeText, Qt::white);
  badgeText->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  badgeRow->addWidget(badgeText);
  top->addWidget(badge, 0);
  top->addStretch(1);
  column->addLayout(top);

  auto* title = offerText(home::cleanPromotionTitle(m_promotion, arabic), 15, QFont::Black, this, QStringLiteral("offer-title"));
  setRole(title, KivoRole::tintedText, strong);
  column->addWidget(title);
  // The caller's rule is called here, before the block below declares a label of the same name
  // that hides it. An empty answer leaves out the label altogether instead of keeping a blank
  // line.
  const QString subtitleText = subtitle(m_promotion, arabic);
  if (!subtitleText.isEmpty()) {
    auto* subtitle = offerText(subtitleText, 11, QFont::DemiBold, this, QStringLiteral("offer-subtitle"));
    setRole(subtitle, KivoRole::mutedText);
    column->addWidget(subtitle);
  }
  column->addStretch(1);

  // The order of the cases matters. An all-menu offer gets the general line whether or not it
  // lists products, and the last branch may take front() only because n == 0 has been dealt with
  // before it.
  if (allMenu) {
    auto* info = new QHBoxLayout;
    info->setSpacing(4);
    info->addWidget(new KivoIconLabel(QStringLiteral("star"), 14, QColor(0xF5, 0x9E, 0x0B), this));
    info->addWidget(offerText(arabic ? QStringLiteral("خصم فوري يطبق على كامل سلة طلبك")
                                     : QStringLiteral("Instant discount on your entire order"),
                              11, QFont::Bold, this, QStringLiteral("offer-info")),
                    1);
    column->addLayout(info);
  } else if (n == 0) {
    column->addWidget(offerText(QString::number(n) + (arabic ? QStringLiteral(" منتجات داخل العرض") : QStringLiteral(" products included")),
                                12, QFont::Bold, this, QStringLiteral("offer-info")));
  } else {
    const CatalogProduct& first = m_promotion.products.front();
    auto* info = new QHBoxLayout;
    info->setSpacing(6);
    auto* price = offerText(formatEgp(first.price, arabic, 0), 17, QFont::Black, this, QStringLiteral("offer-price"));
    price->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    setRole(price, KivoRole::primaryText);
    info->addWidget(price);
    // The old price and the saving appear only for a real reduction: 80 now and 100 before shows
    // 100 struck out and a saving of 20. An original price that is missing, equal or lower leaves
    // the current price alone.
    if (first.originalPrice && *first.originalPrice > first.price) {
      auto* original = offerText(formatEgp(*first.originalPrice, arabic, 0), 11, QFont::DemiBold, this, QStringLiteral("offer-original"));
      QFont font = original->font();
      font.setStrikeOut(true);
      original->setFont(font);
      original->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
      info->addWidget(original);
      auto* save = offerText((arabic ? QStringLiteral("وفر ") : QStringLiteral("Save ")) +
                                 formatEgp(*first.originalPrice - first.price, arabic, 0),
                             10, QFont::Black, this, QStringLiteral("offer-save"));
      save->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
      setLook(save, {.role = KivoRole::tintedBox,
                     .tint = KivoColor::fixed(QColor(0xDC, 0xFC, 0xE7)),
                     .ink = KivoColor::fixed(QColor(0x15, 0x80, 0x3D)),
                     .shape = {.radius = 8, .padding = QMargins(6, 1, 6, 1)}});
      info->addWidget(save);
    }
    info->addStretch(1);
    column->addLayout(info);
  }

  auto* bottom = new QHBoxLayout;
  bottom->setSpacing(8);
  const QString arrow = arabic ? QStringLiteral(" ←") : QStringLiteral(" →");
  auto* pill = offerText((allMenu ? (arabic ? QStringLiteral("تصفح كل المنيو") : QStringLiteral("Browse Menu"))
                                  : (arabic ? QStringLiteral("اطلب الآن") : QStringLiteral("Shop Now"))) +
                             arrow,
                         12, QFont::Black, this, QStringLiteral("offer-action"));
  pill->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  // The pill only looks like a button. Mouse events pass through it to the card, whose release
  // handler opens the offer.
  pill->setAttribute(Qt::WA_TransparentForMouseEvents);
  setLook(pill, {.role = KivoRole::tintedBox,
                 .tint = KivoColor::primary(),
                 .ink = KivoColor::onPrimaryFill(),
                 .shape = {.radius = 12, .padding = QMargins(12, 4, 12, 4)},
                 .fillTo = KivoColor::primary().at(0.85)});
  bottom->addWidget(pill);
  QString more;
  // An all-menu offer counts all its products: 12 gives "12 items available". Other offers leave
  // out the one already priced above: 3 gives "+2 more", and 1 gives nothing, so a stretch fills
  // the line instead.
  if (allMenu && n > 0) more = QString::number(n) + (arabic ? QStringLiteral(" صنف متاح") : QStringLiteral(" items available"));
  else if (n > 1) more = latinRun(QLatin1Char('+') + QString::number(n - 1)) + (arabic ? QStringLiteral(" منتجات أخرى") : QStringLiteral(" more"));
  if (!more.isEmpty()) bottom->addWidget(offerText(more, 11, QFont::Bold, this, QStringLiteral("offer-more")), 1);
  else bottom->addStretch(1);
  column->addLayout(bottom);
  row->addLayout(column, 1);

  const QString picture = firstPicture(m_promotion);
  if (picture.isEmpty()) {
    auto* tag = new KivoIconLabel(QStringLiteral("local_offer"), 36, KivoColor::primary(), this);
    // The name differs from "offer-picture" on purpose of the test in resizeEvent: this icon keeps
    // its fixed width of 100 and gets no mask.
    tag->setObjectName(QStringLiteral("offer-picture-none"));
    tag->setAlignment(Qt::AlignCenter);
    tag->setFixedWidth(100);
    setRole(tag, KivoRole::tintedBox, KivoColor::primary().at(0.1), KivoShape{.radius = 16});
    m_picture = tag;
  } else {
    auto* spinner = new KivoSpinner(22, 2, KivoColor::primary());
    KivoNetworkImage::Options options;
    options.cacheWidth = 400;
    options.filterQuality = Qt::SmoothTransformation;
    auto* image = new KivoNetworkImage(resolvePublicImageUrl(picture, m_deps.apiBase), spinner, options, this);
    // resizeEvent recognizes a real picture by this name; renaming it would stop the width steps
    // and the rounded corners.
    image->setObjectName(QStringLiteral("offer-picture"));
    m_picture = image;
  }
  row->addWidget(m_picture);
}

void HomeOfferCard::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (m_picture->objectName() == QLatin1String("offer-picture")) {
    // The limits are strict: a card 551 wide gives the picture 170, 550 gives 140, and 380 gives
    // 120.
    const int w = width() > 550 ? 170 : width() > 380 ? 140 : 120;
    m_picture->setFixedWidth(w);
    QPainterPath path;
    // The 24 are the row's top and bottom margins of 12 each, so the mask is as high as the
    // picture: 171 in a card 195 high. A change of the margins has to be made here too.
    path.addRoundedRect(QRectF(0, 0, w, height() - 24), 16, 16);
    m_picture->setMask(QRegion(path.toFillPolygon().toPolygon()));
  }
}

void HomeOfferCard::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const KivoTheme theme = themeFor(this);
  // The inset leaves room inside the widget for what reaches past the box: the 2 pixel focus
  // outline goes 1 pixel beyond its edge, and the shadow lies 2 pixels lower.
  const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -3);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(0, 0, 0, 16));
  painter.drawRoundedRect(box.translated(0, 2), 22, 22);
  QLinearGradient fill(box.topLeft(), box.bottomRight());
  if (theme.scheme.dark) {
    fill.setColorAt(0, QColor(0x2A, 0x22, 0x1C));
    fill.setColorAt(1, QColor(0x1E, 0x1B, 0x22));
  } else {
    fill.setColorAt(0, QColor(0xFF, 0xF7, 0xED));
    fill.setColorAt(1, QColor(0xFF, 0xED, 0xE0));
  }
  painter.setBrush(fill);
  painter.setPen(QPen(hasFocus() ? theme.scheme.primary : withAlpha(theme.dividerColor, 0.5), hasFocus() ? 2 : 1));
  painter.drawRoundedRect(box, 22, 22);
  const bool rtl = layoutDirection() == Qt::RightToLeft;
  // The glow is centred 40 pixels in from the side where the picture stands, which is the left one
  // in a right-to-left layout. It fades out over one box height, and the clip below keeps the
  // rectangular fill inside the rounded corners.
  QRadialGradient glow(rtl ? box.left() + 40 : box.right() - 40, box.center().y(), box.height());
  glow.setColorAt(0, withAlpha(theme.scheme.primary, 0.12));
  glow.setColorAt(1, withAlpha(theme.scheme.primary, 0));
  QPainterPath clip;
  clip.addRoundedRect(box, 22, 22);
  painter.setClipPath(clip);
  painter.fillRect(box, glow);
}

void HomeOfferCard::mouseReleaseEvent(QMouseEvent* event) {
  // The pressed widget also gets a release that happens elsewhere, so a pointer moved off the card
  // before letting go opens nothing.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) open();
}

void HomeOfferCard::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) {
    open();
    return;
  }
  // The base class ignores the key, which lets it travel on to the parent; this is how the arrow
  // keys still turn the pager while a card has the focus.
  QWidget::keyPressEvent(event);
}

void HomeOfferCard::open() {
  if (ScreenNavigator* navigator = ScreenNavigator::of(this)) {
    // Encoding keeps the id a single path segment: "a/b" becomes "a%2Fb" and can't be read as two.
    // The result is plain ASCII, so fromLatin1 loses nothing.
    navigator->push(QStringLiteral("/customer/promotion/") +
                        QString::fromLatin1(QUrl::toPercentEncoding(m_promotion.id.trimmed())),
                    m_promotion);
  }
}

// ---- Offers carousel -------------------------------------------------------------------------

HomeOffersCarousel::HomeOffersCarousel(StorefrontDeps deps, QWidget* parent) : QWidget(parent), m_deps(std::move(deps)) {
  setObjectName(QStringLiteral("home-offers"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  m_spinner = new KivoSpinner(26, 2, KivoColor::primary(), this);
  m_spinner->setObjectName(QStringLiteral("home-offers-spinner"));
  auto* spinnerBox = new QWidget(this);
  spinnerBox->setObjectName(QStringLiteral("home-offers-loading"));
  spinnerBox->setFixedHeight(195);
  auto* spinnerLayout = new QVBoxLayout(spinnerBox);
  spinnerLayout->addWidget(m_spinner, 0, Qt::AlignCenter);
  column->addWidget(spinnerBox);
  m_body = new QWidget(this);
  auto* body = new QVBoxLayout(m_body);
  body->setContentsMargins(0, 0, 0, 0);
  body->setSpacing(8);
  m_pager = new HomePager(0.96, 8, m_body);
  m_pager->setObjectName(QStringLiteral("home-offers-pager"));
  m_pager->setFixedHeight(195);
  body->addWidget(m_pager);
  m_dots = new HomePageDots({QSize(18, 5), QSize(6, 5), 3, 0.35}, m_body);
  body->addWidget(m_dots, 0, Qt::AlignHCenter);
  column->addWidget(m_body);
  connect(m_pager, &HomePager::pageChanged, this, [this](int index) { m_dots->setState(int(m_shown.size()), index); });
  // The loading box and the body take turns in the same column. Both stay hidden until setOffers
  // picks one.
  spinnerBox->hide();
  m_body->hide();
}

// Defined here because the header only declares KivoTimer, and destroying the unique_ptr needs the
// complete type.
HomeOffersCarousel::~HomeOffersCarousel() = default;

int HomeOffersCarousel::currentIndex() const { return m_pager->currentIndex(); }

bool HomeOffersCarousel::isTimerRunning() const { return m_timer && m_timer->isActive(); }

void HomeOffersCarousel::setOffers(const std::vector<CatalogPromotion>& shown, bool loadingEmpty) {
  // The box is not kept in a field but reached as the spinner's parent, so the spinner must stay a
  // direct child of it.
  QWidget* spinnerBox = m_spinner->parentWidget();
  // Loading takes precedence over whatever is in the list. The cards, m_shown and the timer stay
  // as they are; tick does nothing while the pager is hidden.
  if (loadingEmpty) {
    spinnerBox->show();
    m_body->hide();
    return;
  }
  spinnerBox->hide();
  if (shown.empty()) {
    updateTimer(0);
    m_shown.clear();
    m_pager->setPages({});
    m_body->hide();
    return;
  }
  // Compared before m_shown is overwritten. An equal list in the same language keeps its cards, so
  // a repeated call neither builds them again nor loads their pictures anew.
  const bool same = shown == m_shown;
  m_shown = shown;
  updateTimer(int(m_shown.size()));
  if (!same || m_pagesArabic != prefersArabic(this)) buildPages();
  m_dots->setVisible(m_shown.size() > 1);
  m_dots->setState(int(m_shown.size()), m_pager->currentIndex());
  m_body->show();
  // With page 4 on screen and only 2 offers left, the pager would show an empty place. The jump to
  // 0 sends pageChanged, which also corrects the dots.
  if (m_pager->currentIndex() >= int(m_shown.size())) {
    QPointer<HomeOffersCarousel> self(this);
    QTimer::singleShot(0, this, [self] {
      if (!self) return;
      self->m_pager->jumpTo(0);
    });
  }
}

void HomeOffersCarousel::buildPages() {
  // Remembers the language these cards were built in; setOffers and changeEvent compare against it
  // to see whether the texts are out of date.
  m_pagesArabic = prefersArabic(this);
  QList<QWidget*> pages;
  for (const CatalogPromotion& promotion : m_shown) pages << new HomeOfferCard(promotion, m_deps, m_pager);
  m_pager->setPages(pages);
}

void HomeOffersCarousel::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // The cards hold their texts: a switch of the language draws them again, on the same page.
  if (event->type() == QEvent::LocaleChange && !m_shown.empty() && m_pagesArabic != prefersArabic(this)) buildPages();
}

void HomeOffersCarousel::updateTimer(int count) {
  // An unchanged count leaves the running timer alone, so refreshed offers of the same number do
  // not put off the next turn. Zero or one offer ends with no timer at all.
  if (count == m_timerCount) return;
  m_timerCount = count;
  m_timer.reset();
  if (count > 1) {
    TimeSource& time = m_deps.time ? *m_deps.time : TimeSource::system();
    QPointer<HomeOffersCarousel> self(this);
    m_timer = time.createTimer(true, [self] {
      if (self) self->tick();
    });
    m_timer->start(kAdvanceInterval);
  }
}

void HomeOffersCarousel::tick() {
  // The timer runs on while the carousel is hidden; its ticks are simply dropped, and turning goes
  // on with the first tick after it is shown again.
  if (!isVisible() || !m_pager->isVisible() || m_timerCount < 2) return;
  // Wraps round at the end: with 3 offers, page 2 leads to (2 + 1) % 3 = 0. The pager sets its
  // index when a turn starts, so currentIndex already names the target if a tick comes during a
  // turn.
  m_pager->animateTo((m_pager->currentIndex() + 1) % m_timerCount, kAdvanceMs);
}

}  // namespace kivo
