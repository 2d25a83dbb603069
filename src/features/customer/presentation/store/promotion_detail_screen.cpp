/*
 * Shows one promotion as a page: a bar with back and store buttons over a scrolling body with
 * banner, chips, benefit text and products. The constructor draws whatever promotion it was handed
 * and queues loadPromotion when the id or the products are lacking. loadPromotion changes the
 * loading flag, the error and the promotion, then calls redraw, which throws away the old body and
 * builds a new one from that state; pull-to-refresh and the retry button take the same path. Taps
 * on the store pill, the store chip and the bar button end in openStore. The frame has to exist
 * before the first redraw, because redraw writes to its widgets.
 */
#include "features/customer/presentation/store/promotion_detail_screen.h"

#include "core/theme/kivo_role.h"

#include <QPushButton>  // before the product tile's header, which names it without declaring it

#include "core/navigation/screen_navigator.h"
#include "core/network/public_files.h"
#include "core/theme/kivo_brand_colors.h"
#include "core/theme/kivo_theme.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/kivo_network_image.h"
#include "core/widgets/kivo_pull_to_refresh.h"
#include "core/widgets/kivo_spinner.h"
#include "core/widgets/widget_theme.h"
#include "features/customer/data/catalog_repository.h"
#include "features/customer/presentation/customer_shared/product_card.h"
#include "features/customer/presentation/home/home_rules.h"
#include "features/customer/presentation/store/store_page_labels.h"
#include "features/customer/presentation/store/store_page_rules.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace kivo {

namespace {

const QColor kPromotionGold(0xD4, 0xA1, 0x3A);
const QColor kPromotionTeal(0x00, 0x89, 0x7B);

// Stands in when redraw has no promotion and neither the loading nor the error view applies. Store
// id 0 fails the `> 0` tests, which hides the bar button and the browse button, and the blank name
// leaves out the store pill and chip.
CatalogPromotion emptyPromotion() {
  CatalogPromotion promotion;
  promotion.store.id = 0;
  promotion.store.name = QString();
  return promotion;
}

// The dark diagonal gradient behind a banner without picture, with a faint offer icon.
class PromotionGradient : public QWidget {
public:
  explicit PromotionGradient(QWidget* parent = nullptr) : QWidget(parent) {
    setObjectName(QStringLiteral("promotion-gradient"));
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    QLinearGradient fill(rect().topLeft(), rect().bottomRight());
    fill.setColorAt(0, QColor(0x1E, 0x1E, 0x24));
    fill.setColorAt(0.5, QColor(0x2C, 0x22, 0x14));
    fill.setColorAt(1, QColor(0x4A, 0x38, 0x16));
    painter.fillRect(rect(), fill);
    const QIcon icon = iconFor(QStringLiteral("local_offer"), 96, QColor(255, 255, 255, 28));
    // The icon's square is centred and never taller than the widget: at 640 by 340 the side is 120
    // and the corner lies at (260, 110), while a height of 80 shrinks the side to 80.
    const int side = std::min(height(), 120);
    icon.paint(&painter, QRect(width() / 2 - side / 2, height() / 2 - side / 2, side, side));
  }
};

// The banner: a picture (or the gradient) of a fixed ratio, darkened towards the bottom, with
// the top row and the bottom block laid over it.
class PromotionBanner : public QWidget {
public:
  PromotionBanner(double ratio, QWidget* parent) : QWidget(parent), m_ratio(ratio) {
    setObjectName(QStringLiteral("promotion-banner"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  }
  double ratio() const { return m_ratio; }
  bool hasHeightForWidth() const override { return true; }
  // The ratio is width over height and the result is cut to whole pixels: 360 wide at 1.6 gives
  // 225, and 640 wide at 32/17 gives 340.
  int heightForWidth(int w) const override { return int(w / m_ratio); }
  QSize sizeHint() const override { return {640, heightForWidth(640)}; }
  // The three layers sit in no layout; resizeEvent stretches each over the whole banner. The
  // builder of the banner sets them after construction, and one left null is skipped.
  QWidget* base = nullptr;
  QWidget* shade = nullptr;
  QWidget* overlay = nullptr;

protected:
  void resizeEvent(QResizeEvent*) override {
    // Makes the surrounding layout grant the full height for the new width. The value depends on
    // the width alone, so the height change that follows asks for the same minimum again and the
    // resizing settles.
    setMinimumHeight(heightForWidth(width()));
    for (QWidget* layer : {base, shade, overlay}) {
      if (layer) layer->setGeometry(rect());
    }
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), 22, 22);
    // The mask also clips the child layers, so picture, shade and overlay all get the rounded
    // corners. It is a fixed region in pixels and has to be rebuilt for every new size.
    setMask(QRegion(path.toFillPolygon().toPolygon()));
  }

private:
  double m_ratio;
};

// Darkens the banner's picture so that light text stays readable on it. The black grows from about
// 25% opacity at the top (64 of 255) through 40% to 90% at the bottom (230 of 255), where the
// title and the price lie. It lets mouse events through, as it is there only to be seen.
class PromotionShade : public QWidget {
public:
  explicit PromotionShade(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    QLinearGradient shade(0, 0, 0, height());
    shade.setColorAt(0, QColor(0, 0, 0, 64));
    shade.setColorAt(0.4, QColor(0, 0, 0, 102));
    shade.setColorAt(1, QColor(0, 0, 0, 230));
    painter.fillRect(rect(), shade);
  }
};

// A pill that runs `onTap` on a click or Enter.
class PromotionTapPill : public QFrame {
public:
  // Left empty, the pill ignores clicks and keys, which lets the plain information chips use the
  // same type as the tappable ones. Whoever sets it also has to set a focus policy, or the keys
  // never reach the pill.
  std::function<void()> onTap;
  explicit PromotionTapPill(QWidget* parent) : QFrame(parent) {}

protected:
  void mouseReleaseEvent(QMouseEvent* event) override {
    // Acts on release, and only inside the pill, so a press can be called off by dragging away
    // before letting go.
    if (onTap && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) onTap();
  }
  void keyPressEvent(QKeyEvent* event) override {
    // Return and Enter are separate keys in Qt, the main one and the one on the keypad, so both
    // are tested; Space works too. Other keys, and all keys when there is no action, go on to the
    // base class.
    if (onTap && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space)) {
      onTap();
      return;
    }
    QFrame::keyPressEvent(event);
  }
};

}  // namespace

// ---- Products grid ------------------------------------------------------------------------------

PromotionProductsGrid::PromotionProductsGrid(std::vector<CatalogProduct> products, std::int64_t storeId,
                                             StorefrontDeps deps, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("promotion-products"));
  // The widget has two forms. With products it has no layout and place() positions the cards by
  // hand; without them it is a box with a note in an ordinary layout. An empty m_cards is how
  // heightForWidth, sizeHint and place tell the second form from the first.
  if (!products.empty()) {
    for (CatalogProduct& product : products) {
      // The vector is a by-value parameter, so moving the products out of it leaves the caller's
      // list untouched. The cards are children of the grid and are deleted with it.
      auto* card = new ProductCard(std::move(product), deps, this);
      m_cards << card;
    }
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    return;
  }
  const KivoTheme theme = themeFor(this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(16, 20, 16, 20);
  column->setSpacing(12);
  setRole(this, KivoRole::tintedBox, KivoColor::card(), {.radius = 18});
  auto* icon = new KivoIconLabel(QStringLiteral("restaurant_menu"), 30, kPromotionGold, this);
  icon->setAlignment(Qt::AlignCenter);
  // A side of 64 with a radius of 32 turns the tinted box into a circle; change both together.
  icon->setFixedSize(64, 64);
  setRole(icon, KivoRole::tintedBox, KivoColor::fixed(kPromotionGold).at(0.16), KivoShape{.radius = 32});
  column->addWidget(icon, 0, Qt::AlignHCenter);
  auto* note = store::pageLabel(store::pageText(this, "This promotion is automatically applied in store on qualifying orders.",
                                                  "يتم تطبيق هذا العرض تلقائياً داخل المتجر على الطلب."),
                                    14, QFont::DemiBold, this, "promotion-products-note");
  note->setAlignment(Qt::AlignCenter);
  note->setWordWrap(true);
  column->addWidget(note);
  // Without a real store id there is no page to open, so the note stands alone.
  if (storeId > 0) {
    auto* browse = new QPushButton(iconFor(QStringLiteral("storefront"), 18, Qt::white),
                                   store::pageText(this, "Browse Store Menu", "تصفح قائمة المتجر"), this);
    browse->setObjectName(QStringLiteral("promotion-browse-store"));
    setLook(browse, {.role = KivoRole::filledButton,
                     .tint = KivoColor::fixed(kPromotionGold),
                     .ink = KivoColor::fixed(Qt::white),
                     .shape = {.radius = 12, .padding = QMargins(18, 8, 18, 8), .weight = 800}});
    connect(browse, &QPushButton::clicked, this, [this, storeId] {
      // The navigator is looked up at the click rather than at construction, and without one the
      // click does nothing.
      if (ScreenNavigator* navigator = ScreenNavigator::of(this)) {
        navigator->push(QStringLiteral("/customer/store/") + QString::number(storeId));
      }
    });
    column->addWidget(browse, 0, Qt::AlignHCenter);
  }
}

int PromotionProductsGrid::columns() const { return store::promotionGridColumnsFor(width()).columns; }

int PromotionProductsGrid::heightForWidth(int width) const {
  // The empty form has a layout, so the base class can work out the height from that.
  if (m_cards.isEmpty()) return QWidget::heightForWidth(width);
  const store::StoreGridColumns grid = store::promotionGridColumnsFor(width);
  // The gaps lie only between columns, so two columns share the width less one gap. The division
  // drops the remainder, which leaves a few unused pixels at the end of a row.
  const int cell = (width - kGap * (grid.columns - 1)) / grid.columns;
  // Rounds up so that a partly filled last row counts: 5 cards in 2 columns give (5 + 2 - 1) / 2 =
  // 3 rows, and 4 cards give 5 / 2 = 2.
  const int rows = (int(m_cards.size()) + grid.columns - 1) / grid.columns;
  // Each row's height is cut to whole pixels before multiplying, exactly as place() does it. The
  // two calculations have to stay in step, or the last row would be clipped or followed by a gap.
  return rows * int(cell / grid.aspectRatio) + std::max(0, rows - 1) * kGap;
}

QSize PromotionProductsGrid::sizeHint() const {
  if (m_cards.isEmpty()) return QWidget::sizeHint();
  // Relies on the current width, so the hint is only as good as the last resize; place() sets the
  // minimum height that really holds the space.
  return {width(), heightForWidth(width())};
}

void PromotionProductsGrid::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The column count may change with the width, so every resize lays out all cards again.
  place();
}

void PromotionProductsGrid::place() {
  if (m_cards.isEmpty()) return;
  const store::StoreGridColumns grid = store::promotionGridColumnsFor(width());
  const int cell = (width() - kGap * (grid.columns - 1)) / grid.columns;
  const int cellHeight = int(cell / grid.aspectRatio);
  const bool rtl = layoutDirection() == Qt::RightToLeft;
  for (int i = 0; i < m_cards.size(); ++i) {
    // Cards fill row by row: with 3 columns, index 5 goes to row 1, column 2.
    const int row = i / grid.columns;
    const int col = i % grid.columns;
    const int x = col * (cell + kGap);
    // No layout mirrors these cards, so right-to-left is done here by measuring x from the right
    // edge: in a width of 320 with cells of 150, the first card starts at 320 - 0 - 150 = 170. A
    // change of direction needs no handling in the grid, because the page's redraw builds a new
    // one.
    m_cards[i]->setGeometry(rtl ? width() - x - cell : x, row * (cellHeight + kGap), cell, cellHeight);
  }
  // Keeps the column around the grid from squeezing it below its last row.
  setMinimumHeight(heightForWidth(width()));
}

// ---- Promotion page -----------------------------------------------------------------------------

PromotionDetailScreen::PromotionDetailScreen(std::optional<CatalogPromotion> handed, std::optional<QString> id,
                                             StorefrontDeps deps, QWidget* parent)
    : QWidget(parent), m_routeId(std::move(id)), m_deps(std::move(deps)), m_promotion(std::move(handed)) {
  setObjectName(QStringLiteral("promotionDetailScreen"));
  buildFrame();
  redraw();
  // A promotion handed over without products, or without an id, is still drawn straight away and
  // then completed by the load. The timer has this screen as its context, so the call is dropped
  // if the screen is destroyed first.
  const bool complete = m_promotion && !m_promotion->id.trimmed().isEmpty() && !m_promotion->products.empty();
  if (!complete) {
    // After the first frame, as a queued call.
    QTimer::singleShot(0, this, [this] { loadPromotion(); });
  }
}

PromotionDetailScreen::~PromotionDetailScreen() = default;

// The id from the route wins over the one in the held promotion, and both are trimmed. A route id
// of " 42 " gives "42"; a blank one falls back to the promotion's id. An empty result means there
// is nothing to load.
QString PromotionDetailScreen::effectiveId() const {
  const QString route = m_routeId.value_or(QString()).trimmed();
  if (!route.isEmpty()) return route;
  if (m_promotion) return m_promotion->id.trimmed();
  return QString();
}

QString PromotionDetailScreen::titleText() const {
  if (!m_promotion) return store::pageText(this, "Offers", "العروض");
  return store::cleanPromotionDetailTitle(*m_promotion, prefersArabic(this));
}

QCoro::Task<void> PromotionDetailScreen::loadPromotion() {
  const QString id = effectiveId();
  // Leaves before any state changes, so without an id or an HTTP client the page stays as it was
  // drawn, including an error already on show.
  if (id.isEmpty() || !m_deps.http) co_return;
  m_loading = true;
  m_error.reset();
  // Drawn before the wait so that the loading view appears at once. If a usable promotion is held,
  // redraw keeps showing that one, and a refresh does not blank the page.
  redraw();
  // The screen may be closed while the request runs. This guard lives in the coroutine's own
  // frame, so it can still be asked after the wait, when the members may be gone.
  QPointer<PromotionDetailScreen> self(this);
  CatalogRepository repository(*m_deps.http);
  std::optional<CatalogPromotion> found;
  bool failed = false;
  try {
    found = co_await repository.fetchPromotionDetails(id);
  } catch (...) {
    // Only notes the failure. Handling it here would touch members before the check that the
    // screen still exists.
    failed = true;
  }
  if (!self) co_return;
  m_loading = false;
  // A failed or empty answer never removes a usable promotion: the old one stays and no error is
  // set. The message is stored only when there is nothing to show in its place. A found promotion
  // replaces the held one whole.
  if (failed) {
    if (!holdsUsable()) {
      m_error = store::pageText(this, "Error loading offer. Please try again.", "حدث خطأ أثناء تحميل العرض. يرجى المحاولة مرة أخرى.");
    }
  } else if (found) {
    m_promotion = std::move(found);
  } else if (!holdsUsable()) {
    m_error = store::pageText(this, "Offer details could not be found at this time.", "تعذر العثور على تفاصيل هذا العرض حالياً.");
  }
  redraw();
}

// Runs once. Icons, tooltip and title are left to redraw because they depend on theme, language
// and direction, which can change while the page is open.
void PromotionDetailScreen::buildFrame() {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto* bar = new QWidget(this);
  bar->setObjectName(QStringLiteral("promotionAppBar"));
  auto* barRow = new QHBoxLayout(bar);
  barRow->setContentsMargins(8, 6, 8, 6);
  m_back = store::pageBarButton(bar, "promotionBack");
  connect(m_back, &QToolButton::clicked, this, [this] {
    ScreenNavigator* navigator = ScreenNavigator::of(this);
    if (!navigator) return;
    // With nothing beneath this page, as when its route was opened directly, going back leads to
    // the customer's home instead.
    if (navigator->canPop()) navigator->pop();
    else navigator->go(QStringLiteral("/customer/home"));
  });
  barRow->addWidget(m_back);
  m_title = store::pageLabel(QString(), 18, QFont::Black, bar, "promotionTitle");
  // An ignored width hint keeps a long title from forcing the page wider; the stretch below gives
  // it whatever the two buttons leave.
  m_title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  barRow->addWidget(m_title, 1);
  m_visitStore = store::pageBarButton(bar, "promotionVisitStore");
  connect(m_visitStore, &QToolButton::clicked, this, [this] {
    // Reads the promotion at the click, since a load may have filled or replaced it after the
    // button was made.
    if (m_promotion) openStore(m_promotion->store.id);
  });
  barRow->addWidget(m_visitStore);
  column->addWidget(bar);

  m_scroll = new QScrollArea;
  m_scroll->setObjectName(QStringLiteral("promotionList"));
  // The content follows the viewport's width, which the grid and the banner need to work out their
  // heights, and with which the labels wrap instead of scrolling sideways.
  m_scroll->setWidgetResizable(true);
  m_scroll->setFrameShape(QFrame::NoFrame);
  m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* inner = new QWidget;
  m_body = new QVBoxLayout(inner);
  m_body->setContentsMargins(0, 0, 0, 0);
  m_scroll->setWidget(inner);
  // The callback awaits the load, so its task ends when the load does. The capture belongs to the
  // lambda object and not to the coroutine's frame, so the guard must be read only before the
  // wait, as here.
  m_pull = new KivoPullToRefresh(m_scroll, [guard = QPointer<PromotionDetailScreen>(this)]() -> QCoro::Task<void> {
    if (guard) co_await guard->loadPromotion();
  });
  column->addWidget(m_pull, 1);
}

void PromotionDetailScreen::openStore(std::int64_t storeId) {
  // Callers may pass any id; those below 1 are dropped here. Id 12 opens "/customer/store/12".
  if (storeId < 1) return;
  if (ScreenNavigator* navigator = ScreenNavigator::of(this)) {
    navigator->push(QStringLiteral("/customer/store/") + QString::number(storeId));
  }
}

void PromotionDetailScreen::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // Texts, arrow and icon colours are fixed when the widgets are built, so a change of language,
  // direction or palette needs a full redraw. The test of m_back skips events that come before the
  // frame is built.
  if (m_back && (event->type() == QEvent::LocaleChange || event->type() == QEvent::LayoutDirectionChange ||
                 event->type() == QEvent::PaletteChange)) {
    redraw();
  }
}

void PromotionDetailScreen::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const bool compact = width() < kCompactBelow;
  // Rebuilds only when the width crosses the limit, not at each step of a resize.
  if (compact != m_compact) {
    m_compact = compact;
    redraw();
  }
}

// Chooses one of three bodies: loading, error or the promotion. The first two need holdsUsable()
// to be false, so a usable promotion outranks both.
void PromotionDetailScreen::redraw() {
  const KivoTheme theme = themeFor(this);
  const bool rtl = layoutDirection() == Qt::RightToLeft;
  m_back->setIcon(iconFor(rtl ? QStringLiteral("arrow_forward") : QStringLiteral("arrow_back"), 22, KivoColor::onSurface()));
  m_title->setText(titleText());
  m_visitStore->setIcon(iconFor(QStringLiteral("storefront"), 22, KivoColor::onSurface()));
  m_visitStore->setToolTip(store::pageText(this, "Visit store", "زيارة المتجر"));
  m_visitStore->setVisible(m_promotion && m_promotion->store.id > 0);

  // The old grid goes away with the old content, and the loading and error bodies return without
  // making a new one. Clearing the pointer first keeps it from dangling in those cases.
  m_grid = nullptr;
  if (m_content) {
    m_body->removeWidget(m_content);
    // Deletion is deferred because redraw can run inside a click on a child of this content: the
    // retry button calls loadPromotion, which redraws before its first wait. Deleting at once
    // would destroy the button while it is still sending its signal.
    m_content->deleteLater();
  }
  m_content = new QWidget(m_scroll->widget());
  m_body->addWidget(m_content);
  auto* column = new QVBoxLayout(m_content);
  const int side = m_compact ? 12 : 16;
  column->setContentsMargins(side, 8, side, 16);
  column->setSpacing(14);
  if (m_loading && !holdsUsable()) {
    // Equal stretches above and below keep the spinner and its text in the middle of the body.
    column->addStretch(1);
    auto* spinner = new KivoSpinner(32, 3, kPromotionGold, m_content);
    spinner->setObjectName(QStringLiteral("promotion-loading"));
    column->addWidget(spinner, 0, Qt::AlignHCenter);
    auto* text = store::pageLabel(store::pageText(this, "Loading offer...", "جاري تحميل تفاصيل العرض..."), 14,
                                      QFont::DemiBold, m_content, "promotion-loading-text");
    text->setAlignment(Qt::AlignCenter);
    column->addWidget(text);
    column->addStretch(1);
    return;
  }
  if (m_error && !holdsUsable()) {
    column->addStretch(1);
    const QColor red(0xDC, 0x26, 0x26);
    auto* icon = new KivoIconLabel(QStringLiteral("local_offer"), 30, red, m_content);
    icon->setAlignment(Qt::AlignCenter);
    icon->setFixedSize(64, 64);
    setRole(icon, KivoRole::tintedBox, KivoColor::fixed(red).at(0.12), KivoShape{.radius = 32});
    column->addWidget(icon, 0, Qt::AlignHCenter);
    auto* text = store::pageLabel(*m_error, 14, QFont::DemiBold, m_content, "promotion-error");
    text->setAlignment(Qt::AlignCenter);
    text->setWordWrap(true);
    column->addWidget(text);
    auto* retry = new QPushButton(iconFor(QStringLiteral("refresh"), 18, KivoColor::onPrimaryFill()),
                                  store::pageText(this, "Retry", "إعادة المحاولة"), m_content);
    retry->setObjectName(QStringLiteral("promotion-retry"));
    // The returned task is dropped. A QCoro task starts at once and runs to its end without being
    // held, so the load still completes.
    connect(retry, &QPushButton::clicked, this, [this] { loadPromotion(); });
    column->addWidget(retry, 0, Qt::AlignHCenter);
    column->addStretch(1);
    return;
  }
  // A local copy that ends with this call. The builders take it by reference, so their tap
  // handlers must capture values such as the store id and never the promotion itself.
  const CatalogPromotion shown = m_promotion.value_or(emptyPromotion());
  column->addWidget(buildHeroBanner(shown, m_compact, m_content));
  column->addWidget(buildOfferMetadataBar(shown, m_content));
  if (!shown.bundleBenefit.trimmed().isEmpty()) column->addWidget(buildBenefitCard(shown.bundleBenefit.trimmed(), m_content));
  column->addWidget(buildProductsHeader(shown, m_content));
  m_grid = new PromotionProductsGrid(shown.products, shown.store.id, m_deps, m_content);
  column->addWidget(m_grid);
  column->addStretch(1);
}

QWidget* PromotionDetailScreen::buildHeroBanner(const CatalogPromotion& promotion, bool compact, QWidget* parent) {
  const bool arabic = prefersArabic(parent);
  // The compact banner is taller for its width, which leaves more room for the text laid over it.
  auto* banner = new PromotionBanner(compact ? 1.6 : 32.0 / 17.0, parent);
  const QString picture = store::promotionHeroImage(promotion);
  if (!picture.trimmed().isEmpty()) {
    KivoNetworkImage::Options options;
    options.cacheWidth = 800;
    options.filterQuality = Qt::SmoothTransformation;
    auto* image = new KivoNetworkImage(resolvePublicImageUrl(picture, m_deps.apiBase), new PromotionGradient, options, banner);
    image->setObjectName(QStringLiteral("promotion-picture"));
    banner->base = image;
  } else {
    banner->base = new PromotionGradient(banner);
  }
  // Siblings stack in the order they are created, so the base has to be made first, then the
  // shade, then the overlay. Another order would cover the text or leave the picture undarkened.
  banner->shade = new PromotionShade(banner);
  auto* overlay = new QWidget(banner);
  banner->overlay = overlay;
  auto* column = new QVBoxLayout(overlay);
  column->setContentsMargins(14, 14, 14, 14);
  auto* top = new QHBoxLayout;
  const QString storeName = promotion.store.name.trimmed();
  if (!storeName.isEmpty()) {
    auto* pill = new PromotionTapPill(overlay);
    pill->setObjectName(QStringLiteral("promotion-store-pill"));
    setRole(pill, KivoRole::tintedBox, KivoColor::fixed(Qt::white), {.radius = 14});
    auto* row = new QHBoxLayout(pill);
    row->setContentsMargins(8, 4, 10, 4);
    row->setSpacing(4);
    row->addWidget(new KivoIconLabel(QStringLiteral("storefront"), 14, kPromotionGold, pill));
    auto* name = store::pageLabel(storeName, 12, QFont::Bold, pill, "promotion-store-name");
    setTextColor(name, QColor(0x1F, 0x29, 0x37));
    row->addWidget(name);
    // The pill becomes a link only with a real store id: the chevron, the hand cursor, the
    // keyboard focus and the action come together. Otherwise it is a plain name tag.
    if (promotion.store.id > 0) {
      row->addWidget(new KivoIconLabel(arabic ? QStringLiteral("chevron_left") : QStringLiteral("chevron_right"), 14,
                                       QColor(0x1F, 0x29, 0x37), pill));
      pill->setCursor(Qt::PointingHandCursor);
      pill->setFocusPolicy(Qt::StrongFocus);
      pill->onTap = [this, id = promotion.store.id] { openStore(id); };
    }
    top->addWidget(pill);
  }
  top->addStretch(1);
  const QString label = store::promotionDetailLabel(promotion, arabic);
  // This label only decides whether the badge appears; the words in it come from
  // promotionHeroPill.
  if (!label.isEmpty()) {
    auto* badge = new QFrame(overlay);
    badge->setObjectName(QStringLiteral("promotion-badge-box"));
    setLook(badge, {.role = KivoRole::tintedBox,
                    .tint = KivoColor::fixed(QColor(0xE5, 0x39, 0x35)),
                    .shape = {.radius = 14},
                    .fillTo = KivoColor::fixed(QColor(0xFF, 0x6F, 0x00))});
    auto* row = new QHBoxLayout(badge);
    row->setContentsMargins(8, 4, 10, 4);
    row->setSpacing(4);
    row->addWidget(new KivoIconLabel(QStringLiteral("local_fire_department"), 14, Qt::white, badge));
    auto* text = store::pageLabel(store::promotionHeroPill(promotion, arabic), 12, QFont::Black, badge, "promotion-badge");
    setTextColor(text, Qt::white);
    row->addWidget(text);
    top->addWidget(badge);
  }
  column->addLayout(top);
  column->addStretch(1);
  auto* title = store::pageLabel(store::cleanPromotionDetailTitle(promotion, arabic), compact ? 20 : 26, QFont::Black,
                                     overlay, "promotion-title");
  setTextColor(title, Qt::white);
  title->setWordWrap(true);
  // Room for two lines and 2 spare pixels: a line spacing of 30 gives 62. A longer title is cut
  // off rather than pushing the price row out of the banner.
  title->setMaximumHeight(title->fontMetrics().lineSpacing() * 2 + 2);
  column->addWidget(title);
  auto* bottom = new QHBoxLayout;
  bottom->setSpacing(8);
  const QColor amber(0xFF, 0xC1, 0x07);
  // An offer on the whole menu shows its own badge and no price, even if it lists products.
  // Otherwise the price is that of the first product only, and with no products neither is shown.
  if (home::isAllMenuOffer(promotion)) {
    auto* badge = new QFrame(overlay);
    badge->setObjectName(QStringLiteral("promotion-all-menu"));
    setRole(badge, KivoRole::tintedBox, KivoColor::fixed(amber), {.radius = 12});
    auto* row = new QHBoxLayout(badge);
    row->setContentsMargins(8, 3, 10, 3);
    row->addWidget(new KivoIconLabel(QStringLiteral("star"), 14, QColor(0x1F, 0x29, 0x37), badge));
    row->addWidget(store::pageLabel(store::pageText(this, "Instant discount on entire order", "خصم فوري على كامل سلة طلبك"), 12,
                                        QFont::Black, badge, "promotion-all-menu-text"));
    bottom->addWidget(badge);
  } else if (!promotion.products.empty()) {
    const CatalogProduct& first = promotion.products.front();
    auto* price = store::pageLabel(store::promotionPriceText(first.price, arabic), compact ? 20 : 24, QFont::Black, overlay,
                                       "promotion-price");
    setTextColor(price, amber);
    bottom->addWidget(price);
    // The old price is struck through only when it is really higher: 100 beside a price of 80 is
    // shown, while 80 beside 80 is not.
    if (first.originalPrice && *first.originalPrice > first.price) {
      auto* original = store::pageLabel(store::promotionPriceText(*first.originalPrice, arabic), 14, QFont::DemiBold, overlay,
                                            "promotion-original-price");
      QFont font = original->font();
      font.setStrikeOut(true);
      original->setFont(font);
      setTextColor(original, QColor(255, 255, 255, 180));
      bottom->addWidget(original);
    }
  }
  bottom->addStretch(1);
  // Shown for an empty list too, as 0, unlike the count in the products header.
  auto* count = store::pageLabel(QString::number(promotion.products.size()) +
                                         (arabic ? QStringLiteral(" منتج مشمول") : QStringLiteral(" products")),
                                     12, QFont::Bold, overlay, "promotion-count");
  setLook(count, {.role = KivoRole::tintedBox,
                  .tint = KivoColor::fixed(QColor(255, 255, 255, 46)),
                  .ink = KivoColor::fixed(Qt::white),
                  .shape = {.radius = 12, .padding = QMargins(10, 3, 10, 3)}});
  bottom->addWidget(count);
  column->addLayout(bottom);
  return banner;
}

// Builds the look of a chip but no behaviour: isInteractive merely adds the trailing icon, and the
// caller has to set the action, cursor and focus. The concrete type is always PromotionTapPill,
// which the cast in buildOfferMetadataBar depends on.
QWidget* PromotionDetailScreen::buildInfoChip(const QColor& color, const QString& icon, const QString& text, QWidget* parent,
                                              bool isInteractive) {
  auto* chip = new PromotionTapPill(parent);
  // One counter serves all chips of all screens and keeps growing with each redraw, so the object
  // names are unique but not stable. To find a certain chip, use the chipRole property that the
  // caller sets.
  static int chipNumber = 0;
  const QString name = QStringLiteral("promotion-chip-%1").arg(++chipNumber);
  chip->setObjectName(name);
  setLook(chip, {.role = KivoRole::tintedBox,
                 .tint = KivoColor::fixed(color).at(0.10),
                 .side = KivoColor::fixed(color).at(0.28),
                 .shape = {.radius = 14}});
  auto* row = new QHBoxLayout(chip);
  row->setContentsMargins(10, 5, 10, 5);
  row->setSpacing(5);
  row->addWidget(new KivoIconLabel(icon, 15, color, chip));
  auto* label = store::pageLabel(text, 12, QFont::Bold, chip, "promotion-chip-text");
  setTextColor(label, color);
  row->addWidget(label);
  if (isInteractive) row->addWidget(new KivoIconLabel(QStringLiteral("open_in_new"), 13, color, chip));
  return chip;
}

QWidget* PromotionDetailScreen::buildOfferMetadataBar(const CatalogPromotion& promotion, QWidget* parent) {
  const bool arabic = prefersArabic(parent);
  const store::PageChipStrip strip = store::pageChipStrip(parent, "promotion-metadata", 40);
  QScrollArea* scroll = strip.scroll;
  QWidget* row = strip.row;
  QHBoxLayout* layout = strip.layout;
  QWidget* discount = buildInfoChip(kPromotionGold, QStringLiteral("percent"), store::promotionDetailLabel(promotion, arabic), row);
  discount->setProperty("chipRole", QStringLiteral("discount"));
  layout->addWidget(discount);
  QWidget* kind = buildInfoChip(themeFor(parent).scheme.primary, QStringLiteral("category"), store::promotionTypeLabel(promotion, arabic), row);
  kind->setProperty("chipRole", QStringLiteral("kind"));
  layout->addWidget(kind);
  if (!promotion.store.name.trimmed().isEmpty()) {
    // The cast is unchecked and holds only as long as buildInfoChip creates a PromotionTapPill.
    auto* storeChip = static_cast<PromotionTapPill*>(buildInfoChip(
        kPromotionTeal, QStringLiteral("store"), (arabic ? QStringLiteral("متجر") : QStringLiteral("Store")) + QStringLiteral(": ") + dataRun(promotion.store.name),
        row, true));
    storeChip->setProperty("chipRole", QStringLiteral("store"));
    storeChip->setCursor(Qt::PointingHandCursor);
    storeChip->setFocusPolicy(Qt::StrongFocus);
    // The id is not tested here, unlike in the banner's pill; openStore ignores one below 1. It is
    // captured by value because the promotion does not outlive the redraw.
    storeChip->onTap = [this, id = promotion.store.id] { openStore(id); };
    layout->addWidget(storeChip);
  }
  layout->addStretch(1);
  // The row is handed over once its chips and the closing stretch are in place, and from then on
  // the scroll area owns it.
  scroll->setWidget(row);
  return scroll;
}

// Expects text that is already trimmed and not blank; redraw tests for that and leaves the card
// out otherwise.
QWidget* PromotionDetailScreen::buildBenefitCard(const QString& benefit, QWidget* parent) {
  auto* card = new QFrame(parent);
  card->setObjectName(QStringLiteral("promotion-benefit"));
  setLook(card, {.role = KivoRole::tintedBox,
                 .tint = KivoColor::fixed(kPromotionGold).at(0.10),
                 .side = KivoColor::fixed(kPromotionGold).at(0.35),
                 .shape = {.radius = 16}});
  auto* row = new QHBoxLayout(card);
  row->setContentsMargins(12, 12, 12, 12);
  row->setSpacing(12);
  auto* icon = new KivoIconLabel(QStringLiteral("card_giftcard"), 22, Qt::white, card);
  icon->setAlignment(Qt::AlignCenter);
  icon->setFixedSize(40, 40);
  setRole(icon, KivoRole::tintedBox, KivoColor::fixed(kPromotionGold), KivoShape{.radius = 20});
  // Aligned to the top so that the icon stays beside the heading when the text wraps over several
  // lines.
  row->addWidget(icon, 0, Qt::AlignTop);
  auto* column = new QVBoxLayout;
  column->addWidget(store::pageLabel(store::pageText(parent, "Offer Details:", "تفاصيل وميزة العرض:"), 14, QFont::Black, card,
                                         "promotion-benefit-heading"));
  auto* text = store::pageLabel(benefit, 13, QFont::Normal, card, "promotion-benefit-text");
  text->setWordWrap(true);
  column->addWidget(text);
  row->addLayout(column, 1);
  return card;
}

QWidget* PromotionDetailScreen::buildProductsHeader(const CatalogPromotion& promotion, QWidget* parent) {
  auto* header = new QWidget(parent);
  header->setObjectName(QStringLiteral("promotion-products-header"));
  auto* row = new QHBoxLayout(header);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(8);
  auto* accent = new QFrame(header);
  accent->setFixedSize(4, 20);
  setRole(accent, KivoRole::tintedBox, KivoColor::fixed(kPromotionGold), KivoShape{.radius = 2});
  row->addWidget(accent);
  row->addWidget(store::pageLabel(store::pageText(parent, "Products in this offer", "المنتجات المشمولة في العرض"), 16,
                                      QFont::Black, header, "promotion-products-heading"));
  row->addStretch(1);
  // With no products the heading stands without a count, and the grid below shows its note
  // instead.
  if (!promotion.products.empty()) {
    auto* count = store::pageLabel(QString::number(promotion.products.size()) +
                                           (prefersArabic(parent) ? QStringLiteral(" منتج") : QStringLiteral(" items")),
                                       12, QFont::DemiBold, header, "promotion-products-count");
    setRole(count, KivoRole::mutedText);
    row->addWidget(count);
  }
  return header;
}

}  // namespace kivo
