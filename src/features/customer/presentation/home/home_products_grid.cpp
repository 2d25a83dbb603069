/*
 * Draws the product area of the home page: a pulsing skeleton, a card grid that builds few cards
 * at a time, and the widget that picks which body to show. A new view goes into
 * HomeProductsGrid::setView, HomeGridView::body turns it into one kind of body, and rebuildBody
 * swaps widgets where the kind or the notice differs from what is on screen. Products then pass to
 * LazyProductGrid, whose relayout sizes the grid to its full height and reconciles the cards with
 * the rows near the viewport. Scrolling, resizing and new products all end in that same relayout.
 */
#include "features/customer/presentation/home/home_products_grid.h"

#include "core/theme/kivo_role.h"

#include "core/navigation/screen_navigator.h"
#include "core/theme/kivo_brand_colors.h"
#include "core/theme/kivo_theme.h"
#include "core/widgets/glass_card.h"
#include "core/widgets/failed_load_view.h"
#include "core/widgets/widget_theme.h"
#include "features/customer/presentation/customer_shared/product_card.h"
#include "features/customer/presentation/customer_shared/unserved_area_view.h"
#include "features/customer/presentation/home/home_rules.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QSet>
#include <QVBoxLayout>

#include <cmath>

namespace kivo {

// ---- Skeleton --------------------------------------------------------------------------------

HomeSkeletonBox::HomeSkeletonBox(int width, int height, int radius, QWidget* parent)
    : QWidget(parent), m_radius(radius), m_pulse(new QVariantAnimation(this)) {
  setObjectName(QStringLiteral("home-skeleton-box"));
  // A width of 0 or less leaves the box free to stretch with its layout, as the picture boxes of
  // the grid skeleton do.
  if (width > 0) setFixedWidth(width);
  setFixedHeight(height);
  m_pulse->setStartValue(0.0);
  m_pulse->setEndValue(1.0);
  m_pulse->setKeyValueAt(0.5, 1.0);
  // The value at step 1.0 replaces the end value set above, so a loop runs 0, 1, 0 and starts
  // again without a jump.
  m_pulse->setKeyValueAt(1.0, 0.0);
  m_pulse->setDuration(1900);
  m_pulse->setLoopCount(-1);
  connect(m_pulse, &QVariantAnimation::valueChanged, this, [this] { update(); });
}

bool HomeSkeletonBox::isPulsing() const { return m_pulse->state() == QAbstractAnimation::Running; }

void HomeSkeletonBox::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Starting again after a stop begins the loop from its first value, so the box reappears at its
  // faintest.
  m_pulse->start();
}

void HomeSkeletonBox::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  m_pulse->stop();
}

void HomeSkeletonBox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const KivoTheme theme = themeFor(this);
  const double t = m_pulse->currentValue().toDouble();
  const double low = theme.scheme.dark ? 0.16 : 0.10;
  const double high = theme.scheme.dark ? 0.28 : 0.18;
  painter.setPen(Qt::NoPen);
  // The opacity is interpolated between the two bounds: halfway up, a light theme gives 0.10 +
  // 0.08 * 0.5 = 0.14.
  painter.setBrush(withAlpha(theme.dividerColor, low + (high - low) * t));
  // The cap at half the height turns an oversized radius into a pill: 999 on a box 12 pixels high
  // becomes 6.
  const double radius = std::min<double>(m_radius, height() / 2.0);
  painter.drawRoundedRect(QRectF(rect()), radius, radius);
}

namespace {

// Builds two rows of placeholder cards. The column count is read from the parent's width once, at
// creation, and does not follow later resizes.
QWidget* newGridSkeleton(QWidget* parent) {
  auto* host = new QWidget(parent);
  host->setObjectName(QStringLiteral("home-grid-skeleton"));
  auto* grid = new QGridLayout(host);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setSpacing(10);
  const int width = parent ? parent->width() : 0;
  const int columns = width >= 900 ? 4 : width >= 650 ? 3 : 2;
  for (int i = 0; i < columns * 2; ++i) {
    auto* card = new QWidget(host);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(0, 8, 0, 8);
    column->setSpacing(0);
    column->addWidget(new HomeSkeletonBox(0, 160, 22, card));
    column->addSpacing(10);
    column->addWidget(new HomeSkeletonBox(110, 12, 999, card));
    column->addSpacing(8);
    column->addWidget(new HomeSkeletonBox(76, 10, 999, card));
    column->addStretch(1);
    // Cards fill row by row: with 3 columns, card 5 lands in row 1, column 2.
    grid->addWidget(card, i / columns, i % columns);
  }
  return host;
}

}  // namespace

// ---- Lazy grid -------------------------------------------------------------------------------

LazyProductGrid::LazyProductGrid(StorefrontDeps deps, QAbstractScrollArea* scroll, QWidget* parent)
    : QWidget(parent), m_deps(std::move(deps)), m_scroll(scroll) {
  setObjectName(QStringLiteral("home-products-grid"));
  if (m_scroll) {
    // Scrolling moves the visible range without resizing the grid, so the cards have to be worked
    // out again here.
    connect(m_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, &LazyProductGrid::relayout);
    m_scroll->viewport()->installEventFilter(this);
  }
  // The column rule reads the window's width, so a window resize can change the columns even when
  // the grid's own width stays the same.
  if (QWidget* top = window()) top->installEventFilter(this);
}

int LazyProductGrid::columns() const {
  const QWidget* top = window();
  // Uses the same rule and width as relayout, so the answer agrees with the cards it places.
  return m_columnsRule(top ? top->width() : width()).columns;
}

void LazyProductGrid::setProducts(std::vector<CatalogProduct> products) {
  m_products = std::move(products);
  relayout();
}

void LazyProductGrid::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  relayout();
}

bool LazyProductGrid::eventFilter(QObject* watched, QEvent* event) {
  // A filter sees the resize before the watched widget has handled it. Queuing the relayout lets
  // that handling finish first, so that the sizes read are not the old ones.
  if (event->type() == QEvent::Resize) QMetaObject::invokeMethod(this, &LazyProductGrid::relayout, Qt::QueuedConnection);
  return QWidget::eventFilter(watched, event);
}

// Sets the height for all rows, then creates, updates, places or drops cards so that m_cards holds
// just the wanted rows. It can be called repeatedly: cards still wanted are reused.
void LazyProductGrid::relayout() {
  const QWidget* top = window();
  const home::GridColumns layout = m_columnsRule(top ? top->width() : width());
  const int cols = layout.columns;
  // Columns come from the window but card width from the grid itself. A grid 370 wide in a 390
  // window has 2 columns, so (370 - 10) / 2 = 180 wide and, at ratio 0.68, 265 high.
  const double cardWidth = std::max(1.0, (width() - (cols - 1) * kGap) / double(cols));
  const int cardHeight = int(std::round(cardWidth / layout.aspectRatio));
  // Rounds up, so a partly filled last row counts: 5 products in 2 columns need 3 rows, which at
  // 265 pixels each make 3 * 265 + 2 * 10 = 815.
  const int rows = int((m_products.size() + std::size_t(cols) - 1) / std::size_t(cols));
  const int height = rows == 0 ? 0 : rows * cardHeight + (rows - 1) * kGap;
  // Setting the height can resize the grid and so re-enter relayout. The comparison ends that,
  // since the nested call finds the height already set. The full height also keeps the scroll
  // range right while most rows have no cards.
  if (minimumHeight() != height) setFixedHeight(height);

  // The rows near the visible part of the scroll area.
  int firstRow = 0;
  int lastRow = rows - 1;
  if (m_scroll && m_scroll->viewport() && isVisible()) {
    // mapTo needs the viewport to be an ancestor of the grid. The origin turns negative as the
    // grid scrolls up past the viewport's top.
    const QPoint origin = mapTo(m_scroll->viewport(), QPoint(0, 0));
    const int visibleTop = -origin.y() - kBuildAhead;
    const int visibleBottom = -origin.y() + m_scroll->viewport()->height() + kBuildAhead;
    // With the grid scrolled 1000 pixels past the top, a viewport 700 high and rows 275 apart, the
    // range is 650 to 2050, which gives rows 2 to 7.
    firstRow = std::max(0, visibleTop / (cardHeight + kGap));
    lastRow = std::min(rows - 1, visibleBottom / (cardHeight + kGap));
  } else if (m_scroll) {
    // While the grid is hidden its place in the viewport is not used; the first four rows at most
    // are built, so there is something to show at once.
    lastRow = std::min(rows - 1, 3);
  }
  const bool rtl = layoutDirection() == Qt::RightToLeft;
  QSet<std::int64_t> wanted;
  for (int row = firstRow; row <= lastRow; ++row) {
    for (int col = 0; col < cols; ++col) {
      const std::size_t index = std::size_t(row * cols + col);
      if (index >= m_products.size()) break;
      const CatalogProduct& product = m_products[index];
      // Cards are keyed by product id rather than position, so a reordered list moves cards
      // instead of rebuilding them. This counts on ids being unique within the list.
      wanted.insert(product.id);
      ProductCard* card = m_cards.value(product.id);
      if (!card) {
        card = new ProductCard(product, m_deps, this);
        card->setObjectName(QStringLiteral("home-product-") + QString::number(product.id));
        m_cards.insert(product.id, card);
        // A child added to a parent that is already visible stays hidden until it is shown
        // explicitly.
        card->show();
      } else {
        card->setProduct(product);
      }
      const int x = int(std::round(col * (cardWidth + kGap)));
      // Mirrors the column: in a grid 370 wide with cards of 180, column 0 goes to x = 190 and
      // column 1 to x = 0.
      const int placedX = rtl ? width() - x - int(cardWidth) : x;
      card->setGeometry(placedX, row * (cardHeight + kGap), int(cardWidth), cardHeight);
    }
  }
  for (auto it = m_cards.begin(); it != m_cards.end();) {
    if (!wanted.contains(it.key())) {
      // deleteLater waits for the event loop, so the card is hidden first or it could still be
      // drawn in its old place.
      it.value()->hide();
      it.value()->deleteLater();
      it = m_cards.erase(it);
    } else {
      ++it;
    }
  }
}

// ---- Grid view choice ------------------------------------------------------------------------

HomeGridView::Body HomeGridView::body() const {
  if (status == LoadStatus::loading && unfilteredEmpty) return Body::skeleton;
  if (status == LoadStatus::failure && unfilteredEmpty) return Body::maintenance;
  if (outsideServiceArea && shown.empty()) return Body::unserved;
  if (!shown.empty()) return Body::grid;
  return Body::empty;
}

// ---- Products area ---------------------------------------------------------------------------

HomeProductsGrid::HomeProductsGrid(StorefrontDeps deps, CustomerHomeCubit* cubit, QAbstractScrollArea* scroll, QWidget* parent)
    : QWidget(parent), m_deps(std::move(deps)), m_cubit(cubit), m_scroll(scroll) {
  setObjectName(QStringLiteral("home-products"));
  m_column = new QVBoxLayout(this);
  m_column->setContentsMargins(0, 0, 0, 0);
  m_column->setSpacing(10);
  // The default view is idle and empty, so the area starts with the "No products found" text until
  // setView brings another state.
  rebuildBody();
}

void HomeProductsGrid::setView(HomeGridView view) {
  // An equal view is dropped, which spares a rebuild and a relayout.
  if (m_shownBody && view == m_view) return;
  m_view = std::move(view);
  rebuildBody();
}

void HomeProductsGrid::rebuildBody() {
  const HomeGridView::Body body = m_view.body();
  const bool notice = m_view.showsNotice();
  const bool arabic = prefersArabic(this);
  // The notice and the body are tracked apart, so one can come or go without rebuilding the other.
  if (notice != m_shownNotice || !m_shownBody) {
    delete m_notice;
    m_notice = nullptr;
    if (notice) {
      GlassCard::Options options;
      options.borderRadius = 24;
      auto* card = new GlassCard(options, this);
      card->setObjectName(QStringLiteral("home-unserved-notice"));
      auto* row = new QHBoxLayout(card->content());
      row->setContentsMargins(0, 0, 0, 0);
      auto* text = new QLabel(arabic ? QStringLiteral("لا نخدم منطقتك بعد.") : QStringLiteral("We don't serve your area yet."), card);
      text->setWordWrap(true);
      setRole(text, KivoRole::mutedText);
      row->addWidget(text, 1);
      row->addSpacing(10);
      auto* contact = new QPushButton(arabic ? QStringLiteral("تواصل معنا") : QStringLiteral("Contact us"), card);
      contact->setObjectName(QStringLiteral("home-contact-us"));
      contact->setDefault(true);
      QPointer<HomeProductsGrid> self(this);
      connect(contact, &QPushButton::clicked, this, [self] {
        if (!self) return;
        if (ScreenNavigator* navigator = ScreenNavigator::of(self)) navigator->push(QStringLiteral("/contact-us"));
      });
      row->addWidget(contact);
      // Index 0 keeps the notice above whatever body is already in the column.
      m_column->insertWidget(0, card);
      m_notice = card;
    }
    m_shownNotice = notice;
  }
  // A body of the same kind is kept, so the grid holds on to its cards while its products change.
  // Deleting a widget also takes it out of the layout.
  if (m_shownBody != body) {
    delete m_body;
    m_body = nullptr;
    // m_grid points to the same widget as m_body when the grid is shown, so both are cleared
    // together.
    m_grid = nullptr;
    switch (body) {
      case HomeGridView::Body::skeleton:
        m_body = newGridSkeleton(this);
        break;
      case HomeGridView::Body::maintenance: {
        QPointer<CustomerHomeCubit> cubit = m_cubit;
        const KivoRetryAction retry = [cubit]() -> QCoro::Task<void> {
          // The retry holds a guarded pointer and does nothing if the cubit is already gone.
          if (cubit) co_await cubit->loadProducts();
        };
        m_body = failedLoadView(m_view.refused, retry, m_deps.time ? *m_deps.time : TimeSource::system(),
                                QStringLiteral("home-products-maintenance"), this);
        break;
      }
      case HomeGridView::Body::unserved:
        if (m_deps.http) {
          m_body = new UnservedAreaView(m_view.city, m_view.region, *m_deps.http, m_cubit, this);
          m_body->setObjectName(QStringLiteral("home-unserved-view"));
        } else {
          // Without an HTTP client the view cannot be built; a blank widget stands in so that
          // m_body is set for the layout below.
          m_body = new QWidget(this);
        }
        break;
      case HomeGridView::Body::grid:
        m_grid = new LazyProductGrid(m_deps, m_scroll, this);
        m_body = m_grid;
        break;
      case HomeGridView::Body::empty: {
        auto* label = new QLabel(arabic ? QStringLiteral("لا توجد منتجات") : QStringLiteral("No products found"), this);
        label->setObjectName(QStringLiteral("home-products-empty"));
        label->setAlignment(Qt::AlignCenter);
        label->setMinimumHeight(80);
        setRole(label, KivoRole::mutedText);
        m_body = label;
        break;
      }
    }
    m_column->addWidget(m_body);
    m_shownBody = body;
  }
  // Runs for a kept grid as well as a new one, which is how changed search results reach the
  // cards.
  if (m_grid) m_grid->setProducts(m_view.shown);
}

}  // namespace kivo
