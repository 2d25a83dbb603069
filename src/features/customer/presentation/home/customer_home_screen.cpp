/*
 * Builds the customer's scrolling home page and keeps it in step with the state of a cubit. The
 * constructor lays out the parts and draws a first state, while loading waits for the first show.
 * From then on, each change signal from the cubit leads to handleStateChanged, which compares the
 * new state with the last drawn one and passes on only what differs. User input goes the other
 * way: typed text, chosen filters, "Load more" and a pull call the cubit and leave the redraw to
 * its signal. The coroutines recheck the screen and the cubit after a wait before using them
 * again.
 */
#include "features/customer/presentation/home/customer_home_screen.h"

#include "core/errors/format_app_error.h"
#include "core/network/kivo_http_client.h"
#include "core/settings/kivo_settings_controller.h"
#include "core/theme/kivo_theme.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/kivo_pull_to_refresh.h"
#include "core/widgets/kivo_spinner.h"
#include "core/widgets/widget_theme.h"
#include "features/customer/data/customer_page_refresh.h"
#include "features/customer/presentation/customer_shared/filter_sheets.h"
#include "features/customer/presentation/home/home_carousels.h"
#include "features/customer/presentation/home/home_products_grid.h"
#include "features/customer/presentation/home/home_rules.h"
#include "features/customer/presentation/home/home_sections.h"
#include "features/rides/presentation/home_ride_entry_card.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <qcoro/qcorotask.h>

#include <algorithm>

namespace kivo {

// Builds the whole widget tree but starts no load of the cubit; that is left to showEvent. The
// column is filled from top to bottom, so the order of the addWidget calls is the order on the
// page.
CustomerHomeScreen::CustomerHomeScreen(CustomerHomeScreenDeps deps, QWidget* parent)
    : QWidget(parent), m_deps(std::move(deps)) {
  setObjectName(QStringLiteral("customer-home"));
  // The cubit needs both the HTTP client and the settings. Without either one m_cubit stays null,
  // the page draws a default state, and the handlers that use the cubit check for null first.
  if (m_deps.storefront.http && m_deps.settings) {
    CustomerHomeServices services;
    services.geolocation = m_deps.geolocation;
    services.reverseLookup = m_deps.reverseLookup;
    services.time = m_deps.storefront.time;
    m_cubit = std::make_unique<CustomerHomeCubit>(CatalogRepository(*m_deps.storefront.http), *m_deps.settings, services);
  }
  // Has no parent until m_scroll->setWidget(holder) below, which makes the scroll area its owner.
  auto* holder = new QWidget;
  holder->setObjectName(QStringLiteral("home-content"));
  // Filled, so scrolling never leaves old pixels in the margins.
  holder->setAutoFillBackground(true);
  auto* column = new QVBoxLayout(holder);
  column->setContentsMargins(16, 0, 16, 24);
  column->setSpacing(0);

  // 1. The search area.
  m_searchArea = new QWidget(holder);
  m_searchArea->setObjectName(QStringLiteral("home-search-area"));
  auto* searchRow = new QHBoxLayout(m_searchArea);
  // The top margin of 16 is counted again in handleSearchToggle when it works out the open height,
  // so the two must change together.
  searchRow->setContentsMargins(0, 16, 0, 0);
  m_search = new QLineEdit(m_searchArea);
  m_search->setObjectName(QStringLiteral("home-search"));
  m_search->setMinimumHeight(44);
  m_search->addAction(iconFor(QStringLiteral("search"), 18, KivoColor::onSurface()), QLineEdit::LeadingPosition);
  searchRow->addWidget(m_search, 1);
  m_filterButton = new QToolButton(m_searchArea);
  m_filterButton->setObjectName(QStringLiteral("home-filter-button"));
  m_filterButton->setIcon(iconFor(QStringLiteral("tune"), 22, KivoColor::primary()));
  m_filterButton->setIconSize(QSize(22, 22));
  m_filterButton->setFixedSize(44, 44);
  searchRow->addWidget(m_filterButton);
  // The area starts closed in three ways: transparent, zero height and hidden. This matches
  // m_searchVisible being false, and the first opening animates from these values.
  auto* fade = new QGraphicsOpacityEffect(m_searchArea);
  fade->setOpacity(0);
  m_searchArea->setGraphicsEffect(fade);
  m_searchArea->setMaximumHeight(0);
  m_searchArea->hide();
  column->addWidget(m_searchArea);
  connect(m_search, &QLineEdit::textChanged, this, [this](const QString& text) {
    if (m_cubit) m_cubit->setSearchQuery(text);
  });
  connect(m_filterButton, &QToolButton::clicked, this, [this] { openFilters(); });

  // 2 .. 9
  column->addSpacing(10);
  // Guards the callbacks below, which other objects hold and may call when the screen is gone. The
  // place is read from the filter at the moment of the call, so a later change of city or position
  // is picked up.
  QPointer<CustomerHomeScreen> self(this);
  m_sections = new HomeSectionsRow(m_deps.storefront, [self]() -> CatalogPlace {
    if (!self || !self->m_cubit) return {};
    const CatalogFilter& filter = self->m_cubit->state().filter;
    CatalogPlace place;
    place.city = filter.city;
    place.region = filter.region;
    place.lat = filter.lat;
    place.lng = filter.lng;
    return place;
  }, holder);
  column->addWidget(m_sections);
  // The rides card asks for the rides status as it is made: it comes with the first show.
  m_rideCardSlot = new QWidget(holder);
  // The empty slot keeps the card's position between the sections and the banners; showEvent later
  // adds the card to this layout.
  auto* rideSlot = new QVBoxLayout(m_rideCardSlot);
  rideSlot->setContentsMargins(0, 0, 0, 0);
  column->addWidget(m_rideCardSlot);
  column->addSpacing(10);
  m_slider = new HomeHeroSlider(m_deps.storefront, holder);
  column->addWidget(m_slider);
  column->addSpacing(10);
  m_offers = new HomeOffersCarousel(m_deps.storefront, holder);
  column->addWidget(m_offers);
  column->addSpacing(10);

  // Made before the grid because the grid takes it as an argument. The holder is put in only after
  // its column is complete.
  m_scroll = new QScrollArea;
  m_scroll->setObjectName(QStringLiteral("home-scroll"));
  m_scroll->setFrameShape(QFrame::NoFrame);
  m_scroll->setWidgetResizable(true);
  m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  m_scroll->viewport()->setAutoFillBackground(false);
  // The page behind shows through the viewport, so a scroll repaints it whole instead of moving
  // old pixels (which would drag the frame's rounded corner down the margins).
  connect(m_scroll->verticalScrollBar(), &QScrollBar::valueChanged, m_scroll->viewport(), qOverload<>(&QWidget::update));

  // 10. The product grid, 11. the load-more area.
  m_products = new HomeProductsGrid(m_deps.storefront, m_cubit.get(), m_scroll, holder);
  column->addWidget(m_products);
  m_loadMoreArea = new QWidget(holder);
  auto* loadMoreRow = new QHBoxLayout(m_loadMoreArea);
  loadMoreRow->setContentsMargins(0, 14, 0, 0);
  m_loadMore = new QPushButton(m_loadMoreArea);
  m_loadMore->setObjectName(QStringLiteral("home-load-more"));
  m_loadMoreSpinner = new KivoSpinner(24, 2.5, KivoColor::primary(), m_loadMoreArea);
  m_loadMoreSpinner->setObjectName(QStringLiteral("home-load-more-spinner"));
  loadMoreRow->addStretch(1);
  loadMoreRow->addWidget(m_loadMore);
  loadMoreRow->addWidget(m_loadMoreSpinner);
  loadMoreRow->addStretch(1);
  column->addWidget(m_loadMoreArea);
  column->addStretch(1);
  connect(m_loadMore, &QPushButton::clicked, this, [this] {
    if (m_cubit) m_cubit->loadMore();
  });

  m_scroll->setWidget(holder);
  m_pull = new KivoPullToRefresh(m_scroll, [self]() -> QCoro::Task<void> {
    if (self) co_await self->handlePullToRefresh();
  }, 2.5);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(m_pull);

  // The texts come first, then the connection, then one direct call: no signal has announced the
  // initial state, so it has to be drawn by hand.
  retranslate();
  if (m_cubit) connect(m_cubit.get(), &CustomerHomeCubit::changed, this, &CustomerHomeScreen::handleStateChanged);
  handleStateChanged();
}

void CustomerHomeScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Nothing runs before the page is first shown: then its listeners and loads start, once.
  if (m_started) return;
  m_started = true;
  // As this is connected only at the first show, search toggles sent before then have no effect on
  // the page.
  connect(&CustomerPageRefresh::instance(), &CustomerPageRefresh::homeSearchChanged, this,
          &CustomerHomeScreen::handleSearchToggle);
  connect(&CustomerPageRefresh::instance(), &CustomerPageRefresh::homeChanged, this, [this] {
    if (m_cubit) m_cubit->syncLocationFromSettings();
  });
  m_rideCardSlot->layout()->addWidget(new HomeRideEntryCard(m_deps.settings, m_deps.storefront.http, m_rideCardSlot));
  // Comes last, so the listeners are in place before the cubit begins its work.
  if (m_cubit) m_cubit->init();
}

// The cubit can outlive the screen, because closeAfterWarmUp takes it over. The disconnect has to
// come before the move: afterwards m_cubit is null, and a change signal could still reach a screen
// that is being destroyed.
CustomerHomeScreen::~CustomerHomeScreen() {
  if (m_cubit) {
    disconnect(m_cubit.get(), nullptr, this, nullptr);
    CustomerHomeCubit::closeAfterWarmUp(std::move(m_cubit));
  }
}

void CustomerHomeScreen::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // The language comes with the parent the router gives the page.
  if (event->type() == QEvent::LocaleChange) retranslate();
}

// Sets the texts in the current language. It can run again at any time, since it only overwrites
// them. The filter button shows just an icon, so its tooltip also serves as its accessible name.
void CustomerHomeScreen::retranslate() {
  const bool arabic = prefersArabic(this);
  m_search->setPlaceholderText(arabic ? QStringLiteral("ابحث عن منتجات أو متاجر") : QStringLiteral("Search products, stores"));
  m_filterButton->setToolTip(arabic ? QStringLiteral("الفلاتر") : QStringLiteral("Filters"));
  m_filterButton->setAccessibleName(m_filterButton->toolTip());
  m_loadMore->setText(arabic ? QStringLiteral("تحميل المزيد") : QStringLiteral("Load more"));
}

// Compares the cubit's state with m_drawn, the state of the previous call, and updates only the
// parts whose inputs differ. On the first call m_drawn is empty and all parts are drawn.
void CustomerHomeScreen::handleStateChanged() {
  const CustomerHomeState state = m_cubit ? m_cubit->state() : CustomerHomeState{};
  const std::optional<CustomerHomeState>& old = m_drawn;
  const bool first = !old.has_value();
  if (first || old->homeContent != state.homeContent || old->homeContentStatus != state.homeContentStatus) {
    m_sections->setSections(state.homeContent.sections);
    m_slider->setBanners(state.homeContent.banners);
  }
  // The search text is applied here to offers already loaded, so a change of q alone must refresh
  // the carousel.
  if (first || old->offers != state.offers || old->offersStatus != state.offersStatus || old->filter.q != state.filter.q) {
    // True only when there is nothing to show yet: a reload with 3 offers in hand gives false, a
    // first load with none gives true.
    const bool loadingEmpty = state.offersStatus == LoadStatus::loading && state.offers.empty();
    m_offers->setOffers(home::filterPromotions(state.offers, state.filter.q), loadingEmpty);
  }
  if (first || old->products != state.products || old->productsStatus != state.productsStatus ||
      old->filter.q != state.filter.q || old->outsideServiceArea != state.outsideServiceArea ||
      old->filter.city != state.filter.city || old->filter.region != state.filter.region) {
    HomeGridView view;
    view.shown = home::filterProducts(state.products, state.filter.q);
    // Tells an empty catalogue from a search without matches: with 12 products loaded and none
    // matching q, shown is empty but this is false.
    view.unfilteredEmpty = state.products.empty();
    view.status = state.productsStatus;
    view.refused = state.productsStatus == LoadStatus::failure && isRefusal(state.productsError);
    view.outsideServiceArea = state.outsideServiceArea;
    view.city = state.filter.city;
    view.region = state.filter.region;
    m_products->setView(std::move(view));
  }
  // Worked out before m_drawn is overwritten, because old refers to m_drawn itself and would then
  // equal the new state.
  const bool loadMoreChanged = first || old->loadingMore != state.loadingMore || old->currentPage != state.currentPage ||
                               old->lastPage != state.lastPage;
  m_drawn = state;
  if (loadMoreChanged) redrawLoadMore();
}

// Reads m_drawn, so it may run only after handleStateChanged has stored a state. On page 2 of 5
// the button shows, during a load the spinner replaces it, and on page 5 of 5 the whole area
// disappears.
void CustomerHomeScreen::redrawLoadMore() {
  const CustomerHomeState& state = *m_drawn;
  m_loadMoreSpinner->setVisible(state.loadingMore);
  m_loadMore->setVisible(!state.loadingMore && state.currentPage < state.lastPage);
  m_loadMoreArea->setVisible(state.loadingMore || state.currentPage < state.lastPage);
}

// Flips the search area between open and closed, animating height and opacity together. A toggle
// during a running animation starts from the height and opacity reached so far, so the area
// doesn't jump.
void CustomerHomeScreen::handleSearchToggle() {
  m_searchVisible = !m_searchVisible;
  // The fade lives only while the area animates: a resting effect draws the field off its place
  // inside the scroll area.
  auto* fade = qobject_cast<QGraphicsOpacityEffect*>(m_searchArea->graphicsEffect());
  // A finished opening removes the effect, so the next closing makes a new one at 1.0. A finished
  // closing leaves it in place at 0 for the next opening.
  if (!fade) {
    fade = new QGraphicsOpacityEffect(m_searchArea);
    fade->setOpacity(m_searchVisible ? 0.0 : 1.0);
    m_searchArea->setGraphicsEffect(fade);
  }
  // m_searchAnimation is the height half of a running pair; its parent is the group, so deleting
  // that removes both halves.
  if (m_searchAnimation) m_searchAnimation->parent()->deleteLater();
  auto* group = new QParallelAnimationGroup(this);
  auto* height = new QPropertyAnimation(m_searchArea, "maximumHeight", group);
  height->setDuration(kSearchAnimationMs);
  height->setStartValue(m_searchArea->isVisible() ? m_searchArea->height() : 0);
  // The field's own height and the gap above it (a collapsed area reports no useful hint).
  const int shownHeight = 16 + std::max({44, m_search->sizeHint().height(), m_filterButton->height()});
  // With a field hint of 30 the open height is 16 + 44 = 60; with a hint of 48 it is 16 + 48 = 64.
  height->setEndValue(m_searchVisible ? shownHeight : 0);
  auto* opacity = new QPropertyAnimation(fade, "opacity", group);
  opacity->setDuration(kSearchAnimationMs);
  opacity->setStartValue(fade->opacity());
  opacity->setEndValue(m_searchVisible ? 1.0 : 0.0);
  group->addAnimation(height);
  group->addAnimation(opacity);
  m_searchAnimation = height;
  QPointer<CustomerHomeScreen> self(this);
  // Copied, because m_searchVisible may have flipped again by the time this group finishes.
  const bool shown = m_searchVisible;
  connect(group, &QAbstractAnimation::finished, this, [self, shown, group] {
    if (!self) return;
    if (!shown) self->m_searchArea->hide();
    else {
      // Lifts the animated height limit, so the layout alone sizes the open area from here on.
      self->m_searchArea->setMaximumHeight(QWIDGETSIZE_MAX);
      self->m_searchArea->setGraphicsEffect(nullptr);
    }
    // Clears the pointer only if it still belongs to this group; a newer toggle may have put its
    // own animation there.
    if (self->m_searchAnimation && self->m_searchAnimation->parent() == group) self->m_searchAnimation = nullptr;
    group->deleteLater();
  });
  if (m_searchVisible) {
    // Shown before the animation starts, since a hidden widget gets no room in the layout and its
    // growth would not be seen.
    m_searchArea->show();
    // Focus after the next frame, when the field is on screen.
    QTimer::singleShot(0, this, [self] {
      // The area may have been closed again before this runs, and a closing field must not take
      // the focus.
      if (self && self->m_searchVisible) self->m_search->setFocus(Qt::OtherFocusReason);
    });
  } else {
    m_search->clearFocus();
  }
  group->start();
}

// Loads the categories, lets the customer choose in the sheet and applies the result. A sheet that
// returns no filter leaves the field and the cubit as they were.
QCoro::Task<void> CustomerHomeScreen::openFilters() {
  if (!m_cubit) co_return;
  QPointer<CustomerHomeScreen> self(this);
  const QStringList categories = co_await m_cubit->getAvailableCategories();
  // The screen may be destroyed during the wait, so self is tested before the member m_cubit is
  // read.
  if (!self || !m_cubit) co_return;
  const CustomerHomeState state = m_cubit->state();
  const std::optional<CatalogFilter> chosen =
      co_await CatalogFilterSheet::show(this, state.storeActivities, categories, state.filter, state.locations);
  if (!self || !chosen || !m_cubit) co_return;
  {
    // Without the blocker, setText would fire textChanged and send the query to the cubit
    // separately, ahead of the full filter. A filter without q empties the field.
    const QSignalBlocker quiet(m_search);
    m_search->setText(chosen->q.value_or(QString()));
  }
  m_cubit->applyFilter(*chosen);
}

// Finishes when all three loads are done, whichever ends last, and so decides how long the pull
// lasts.
QCoro::Task<void> CustomerHomeScreen::handlePullToRefresh() {
  if (!m_cubit) co_return;
  QPointer<CustomerHomeCubit> cubit = m_cubit.get();
  // The three loads are started before the first wait, so they overlap: loads of 1, 3 and 2
  // seconds take about 3 seconds, not 6. After this point no member of the screen is used.
  auto content = cubit->loadHomeContent();
  auto offers = cubit->loadOffers();
  auto products = cubit->loadProducts(true);
  co_await std::move(content);
  co_await std::move(offers);
  co_await std::move(products);
}

}  // namespace kivo
