/*
 * Draws a customer's favourite products as tiles that can be opened, put in the cart or removed.
 * The first showing starts a load; the answer becomes one body state (loading, failed, empty or
 * list), and redraw rebuilds the content from that state. Product details are fetched afterwards,
 * one by one, and refine prices and discount labels as they arrive. Loads carry a generation
 * number so that a late answer cannot replace a newer one. Button state lives in busy sets and the
 * shared cart counts, so it is reapplied without rebuilding tiles. The coroutines recheck a
 * guarded pointer after waiting, because the screen may have been destroyed meanwhile.
 */
#include "features/customer/presentation/favorites/favorite_screen.h"

#include "core/theme/kivo_role.h"

#include "core/errors/format_app_error.h"
#include "core/navigation/screen_navigator.h"
#include "core/network/public_files.h"
#include "core/theme/kivo_theme.h"
#include "core/utils/signal_or_gone.h"
#include "core/utils/time_source.h"
#include "core/widgets/dashboard_empty_state.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/kivo_network_image.h"
#include "core/widgets/kivo_snack_bar.h"
#include "core/widgets/kivo_spinner.h"
#include "core/widgets/widget_theme.h"
#include "features/customer/data/cart_repository.h"
#include "features/customer/data/cart_store.h"
#include "features/customer/data/catalog_repository.h"
#include "features/customer/data/customer_page_refresh.h"
#include "features/customer/data/favorites_signal.h"
#include "features/customer/data/favorites_store.h"
#include "features/customer/presentation/customer_shared/customer_page.h"
#include "features/customer/presentation/customer_shared/offer_rules.h"
#include "features/customer/presentation/customer_shared/product_card.h"
#include "features/customer/presentation/customer_shared/tap_target.h"
#include "features/customer/presentation/customer_shared/text_alignment.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <qcoro/qcorosignal.h>

namespace kivo {

namespace {

using namespace std::chrono_literals;

// The language is picked from the widget at call time and the result is a plain string, so text
// already on screen does not follow a later language change; changeEvent has to set it again.
QString favoritesText(const QWidget* widget, const char* english, const char* arabic) {
  return pickText(widget, QString::fromUtf8(english), QString::fromUtf8(arabic));
}

// A small rounded icon button whose label is its tooltip, with an optional count badge.
class FavoriteMiniButton : public QToolButton {
public:
  // The badge is a child of the button and is therefore clipped to its 38 by 34 area. It starts
  // hidden and appears only through setCount.
  explicit FavoriteMiniButton(QWidget* parent) : QToolButton(parent) {
    setFixedSize(38, 34);
    setIconSize(QSize(18, 18));
    setCursor(Qt::PointingHandCursor);
    m_badge = new QLabel(this);
    m_badge->setObjectName(QStringLiteral("favoriteMiniBadge"));
    m_badge->setAlignment(Qt::AlignCenter);
    setLook(m_badge, {.role = KivoRole::badge,
                      .tint = KivoColor::fixed(QColor(0xE1, 0x1D, 0x48)),
                      .ink = KivoColor::fixed(Qt::white),
                      .shape = {.radius = 6, .padding = QMargins(3, 0, 3, 0), .weight = 800, .pixelSize = 9}});
    m_badge->hide();
  }
  // Zero or a negative count hides the badge and leaves its old text alone. Otherwise the size
  // must be settled before the move, since the right edge is computed from the width: a badge 12
  // wide lands at x = 38 - 12 = 26, or at x = 0 in a right-to-left layout.
  void setCount(std::int64_t count) {
    m_badge->setVisible(count > 0);
    if (count <= 0) return;
    m_badge->setText(ProductCartButton::quantityText(count));
    m_badge->adjustSize();
    m_badge->setFixedHeight(14);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    m_badge->move(rtl ? 0 : width() - m_badge->width(), 0);
    m_badge->raise();
  }
  QLabel* badge() const { return m_badge; }

private:
  QLabel* m_badge;
};

}  // namespace

// Details win over the item's own prices when present. The old price is taken from the details,
// then from the item, and only then inferred from the best active offer. With a details price of
// 90, no original price there and 100 on the item, the result is 90 against 100, discounted.
FavoriteTilePricing FavoriteTilePricing::of(const CustomerFavoriteItem& item, const CatalogProduct* details, bool arabic) {
  FavoriteTilePricing pricing;
  pricing.price = details ? details->price : item.price;
  if (details && details->originalPrice) {
    pricing.originalPrice = details->originalPrice;
  } else if (item.originalPrice) {
    pricing.originalPrice = item.originalPrice;
  } else if (details) {
    if (const std::optional<CatalogOffer> offer = bestActiveOfferForPrice(details->offers, pricing.price)) {
      pricing.originalPrice = inferOriginalPriceFromOffer(*offer, pricing.price);
    }
  }
  // An original price equal to or below the current one does not count as a discount, so the tile
  // shows a single price. Code that reads originalPrice must check this flag first, as it also
  // guarantees that the optional is filled.
  pricing.discounted = pricing.originalPrice && pricing.price < *pricing.originalPrice;
  if (details) pricing.label = bestActiveOfferLabel(arabic, details->offers, pricing.price);
  // An offer's own label has priority; a label computed from the two prices is only the fallback,
  // and needs a real discount.
  if (!pricing.label && pricing.discounted) pricing.label = derivedDiscountLabel(arabic, pricing.price, *pricing.originalPrice);
  return pricing;
}

// Only the fixed frame is built here, without any request. m_content and its layout stay for the
// life of the screen, and redraw swaps just what is inside them.
FavoriteScreen::FavoriteScreen(StorefrontDeps deps, QWidget* parent) : QWidget(parent), m_deps(std::move(deps)) {
  setObjectName(QStringLiteral("favoriteScreen"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  m_content = new QWidget;
  m_content->setObjectName(QStringLiteral("favoritesContent"));
  m_contentLayout = new QVBoxLayout(m_content);
  m_contentLayout->setContentsMargins(0, 0, 0, 0);
  m_contentLayout->setSpacing(12);
  CustomerPageOptions options;
  options.title = favoritesText(this, "Favorites", "المفضلة");
  options.content = m_content;
  QPointer<FavoriteScreen> self(this);
  options.refresh = [self]() -> QCoro::Task<void> {
    if (self) co_await self->handlePullToRefresh();
  };
  m_page = new CustomerPage(std::move(options), this);
  column->addWidget(m_page);
  // Cart counts can change from outside this screen, so the buttons follow the store directly; the
  // tiles themselves need no rebuild for that.
  connect(&CartStore::instance(), &CartStore::countsChanged, this, &FavoriteScreen::redrawButtons);
}

FavoriteScreen::~FavoriteScreen() {
  disconnect(m_favoritesListener);
  disconnect(m_refreshListener);
}

TimeSource& FavoriteScreen::time() const { return m_deps.time ? *m_deps.time : TimeSource::system(); }

// Showing the page again, for example after a tab change, neither reloads nor connects a second
// time. Before the first showing the two refresh signals are not connected, so they cause no
// requests for a page nobody has opened.
void FavoriteScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (m_started) return;
  m_started = true;
  m_favoritesListener = connect(&FavoritesSignal::instance(), &FavoritesSignal::changed, this, &FavoriteScreen::refresh);
  m_refreshListener =
      connect(&CustomerPageRefresh::instance(), &CustomerPageRefresh::favoriteChanged, this, &FavoriteScreen::refresh);
  refresh();
}

// The items are kept, so a language change redraws from memory without a new request. The title
// belongs to the page frame, which redraw does not touch, and is set separately.
void FavoriteScreen::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LocaleChange) {
    // The language comes with the parent the router gives the page.
    if (auto* title = m_page->findChild<QLabel*>(QStringLiteral("customerPageTitle"))) {
      title->setText(favoritesText(this, "Favorites", "المفضلة"));
    }
    redraw();
  }
}

// Raising the generation first disowns any load still running. The task is not awaited: the
// coroutine runs on by itself and reports through m_bodyState and loadFinished.
void FavoriteScreen::refresh() {
  const quint64 generation = ++m_generation;
  m_bodyState = BodyState::loading;
  redraw();
  loadFavorites(generation);
}

QCoro::Task<void> FavoriteScreen::handlePullToRefresh() {
  refresh();
  QPointer<FavoriteScreen> self(this);
  const quint64 generation = m_generation;
  // The state is tested before waiting because a load that finished at once has already emitted
  // its signal. If a newer refresh starts meanwhile, only that one emits loadFinished, so the pull
  // ends together with the newer load, on the generation test.
  while (self && self->m_generation == generation && self->m_bodyState == BodyState::loading) {
    co_await untilSignalOrGone(self.data(), &FavoriteScreen::loadFinished);
  }
}

QCoro::Task<void> FavoriteScreen::loadFavorites(quint64 generation) {
  QPointer<FavoriteScreen> self(this);
  if (!m_deps.http) co_return;
  KivoHttpClient* http = m_deps.http;
  std::vector<CustomerFavoriteItem> items;
  bool failed = false;
  try {
    FavoritesRepository repository(*http);
    items = co_await repository.fetchFavorites();
  } catch (...) {
    failed = true;
  }
  // Nothing that belongs to the screen may be touched above this check, which is why the catch
  // block only sets a flag.
  if (!self) co_return;
  if (!failed) {
    QList<QPair<std::int64_t, QString>> map;
    for (const CustomerFavoriteItem& item : items) map.append({item.productId, item.id});
    FavoritesStore::setAllWithMap(map);
    // The coroutine takes its own copy of the list. It runs on after this function returns, and
    // the local list is moved away a few lines below.
    prefetchProductDetails(items);
  }
  if (generation != m_generation) co_return;  // a newer load owns the body
  m_items = failed ? std::vector<CustomerFavoriteItem>{} : std::move(items);
  // Reads m_items after the assignment above, so the order of the two lines matters. Failure is
  // tested first because a failed load also leaves the list empty.
  m_bodyState = failed ? BodyState::failed : m_items.empty() ? BodyState::empty : BodyState::list;
  redraw();
  emit loadFinished();
}

// Fetches one product at a time and redraws after each success. For product ids 5, 7, 5 the second
// 5 is skipped once the first has been stored; had the first failed, it would be tried again, as
// failures are not remembered. Stored details are reused by later refreshes.
QCoro::Task<void> FavoriteScreen::prefetchProductDetails(std::vector<CustomerFavoriteItem> items) {
  QPointer<FavoriteScreen> self(this);
  KivoHttpClient* http = m_deps.http;
  for (const CustomerFavoriteItem& item : items) {
    if (!self) co_return;
    const std::int64_t id = item.productId;
    if (m_details.contains(id) || m_fetching.contains(id)) continue;
    // Marked before the wait, so that a second run started by another refresh skips a product
    // whose answer is still pending.
    m_fetching.insert(id);
    std::optional<CatalogProduct> product;
    try {
      CatalogRepository catalog(*http);
      product = co_await catalog.fetchProduct(id);
    } catch (...) {
      product.reset();  // the tile keeps the item's own prices
    }
    if (!self) co_return;
    m_fetching.remove(id);
    if (product) {
      m_details.insert(id, *product);
      redraw();
    }
  }
}

QWidget* FavoriteScreen::tileFor(std::int64_t productId) const { return m_tiles.value(productId); }

// Finds the button by the object name that buildTile gives it, so the two names must stay equal.
// Null when the product has no tile, as in the loading, failed and empty states.
QToolButton* FavoriteScreen::addButtonFor(std::int64_t productId) const {
  QWidget* tile = m_tiles.value(productId);
  return tile ? tile->findChild<QToolButton*>(QStringLiteral("favoriteAddToCart")) : nullptr;
}

QToolButton* FavoriteScreen::removeButtonFor(std::int64_t productId) const {
  QWidget* tile = m_tiles.value(productId);
  return tile ? tile->findChild<QToolButton*>(QStringLiteral("favoriteRemove")) : nullptr;
}

// Rebuilds the whole body. The tile map is emptied first, since the old widgets live on until the
// event loop deletes them and must not be found any more. Deleting them later also lets a widget
// finish the event it is handling. Taking an item out of the layout hands it over, hence the
// explicit delete.
void FavoriteScreen::redraw() {
  m_tiles.clear();
  while (QLayoutItem* item = m_contentLayout->takeAt(0)) {
    if (QWidget* widget = item->widget()) widget->deleteLater();
    delete item;
  }
  switch (m_bodyState) {
    case BodyState::loading: {
      auto* box = new QWidget(m_content);
      box->setObjectName(QStringLiteral("favoritesLoading"));
      box->setMinimumHeight(240);
      auto* layout = new QVBoxLayout(box);
      layout->addWidget(new KivoSpinner(32, 3, KivoColor::primary(), box), 0, Qt::AlignCenter);
      m_contentLayout->addWidget(box);
      break;
    }
    case BodyState::failed: {
      auto* retry = new QPushButton(favoritesText(this, "Retry", "إعادة المحاولة"));
      retry->setObjectName(QStringLiteral("favoritesRetry"));
      // Refreshing discards this very button, so it is put off until the click has been fully
      // handled.
      connect(retry, &QPushButton::clicked, this, [this] { QTimer::singleShot(0, this, &FavoriteScreen::refresh); });
      DashboardEmptyState::Options options;
      options.title = favoritesText(this, "Failed", "فشل");
      options.message = favoritesText(this, "Failed to load favorites.", "تعذر تحميل المفضلة.");
      options.action = retry;
      auto* state = new DashboardEmptyState(options, m_content);
      state->setObjectName(QStringLiteral("favoritesFailed"));
      m_contentLayout->addWidget(state);
      break;
    }
    case BodyState::empty: {
      DashboardEmptyState::Options options;
      options.title = favoritesText(this, "No results.", "لا توجد نتائج.");
      options.message = favoritesText(this, "No favorites yet.", "لا توجد مفضلات بعد.");
      auto* state = new DashboardEmptyState(options, m_content);
      state->setObjectName(QStringLiteral("favoritesEmpty"));
      m_contentLayout->addWidget(state);
      break;
    }
    case BodyState::list:
      for (const CustomerFavoriteItem& item : m_items) {
        QWidget* tile = buildTile(item);
        m_tiles.insert(item.productId, tile);
        m_contentLayout->addWidget(tile);
      }
      // Must come after the loop: the buttons are looked up through m_tiles, and the add button
      // has no icon until this call.
      redrawButtons();
      break;
  }
  m_contentLayout->addStretch(1);
}

QWidget* FavoriteScreen::buildTile(const CustomerFavoriteItem& item) {
  const KivoTheme theme = themeFor(this);
  const bool arabic = prefersArabic(this);
  // The contains test comes first because operator[] would insert an empty product for an unknown
  // id. The pointer is used only while the tile is being built; the handlers below capture values
  // instead.
  const CatalogProduct* details = m_details.contains(item.productId) ? &m_details[item.productId] : nullptr;
  const FavoriteTilePricing pricing = FavoriteTilePricing::of(item, details, arabic);
  const std::int64_t productId = item.productId;
  auto* tile = new TapTarget<QFrame>(
      [this, productId] {
        if (ScreenNavigator* navigator = ScreenNavigator::of(this)) {
          navigator->push(QStringLiteral("/customer/product/") + QString::number(productId));
        }
      },
      m_content);
  tile->setObjectName(QStringLiteral("favoriteTile"));
  setRole(tile, KivoRole::card);
  auto* row = new QHBoxLayout(tile);
  row->setContentsMargins(10, 10, 10, 10);
  row->setSpacing(12);

  auto* picture = new QWidget(tile);
  picture->setFixedSize(74, 74);
  auto iconTile = [&](const char* icon) {
    auto* box = new QWidget;
    setRole(box, KivoRole::tintedBox, KivoColor::divider().at(0.10), KivoShape{.radius = 12});
    auto* layout = new QVBoxLayout(box);
    layout->addWidget(new KivoIconLabel(QString::fromLatin1(icon), 26, KivoColor::mutedText(), box), 0, Qt::AlignCenter);
    return box;
  };
  QWidget* image = nullptr;
  if (item.image) {
    image = new KivoNetworkImage(resolvePublicImageUrl(*item.image, m_deps.apiBase), iconTile("broken_image"),
                                 KivoNetworkImage::Options{}, picture);
  } else {
    image = iconTile("image");
    // iconTile makes a box without a parent; without this line the placeholder would be a window
    // of its own instead of part of the picture.
    image->setParent(picture);
  }
  image->setGeometry(0, 0, 74, 74);
  // Lets a press on the picture pass through to the tile, which opens the product.
  image->setAttribute(Qt::WA_TransparentForMouseEvents);
  if (pricing.label) {
    auto* pill = new QLabel(*pricing.label, picture);
    pill->setObjectName(QStringLiteral("favoriteDiscount"));
    setLook(pill, {.role = KivoRole::tintedBox,
                   .tint = KivoColor::fixed(QColor(15, 23, 42, 220)),
                   .ink = KivoColor::fixed(Qt::white),
                   .shape = {.radius = 8, .padding = QMargins(6, 1, 6, 1), .weight = 800, .pixelSize = 10}});
    pill->adjustSize();
    // Keeps a gap of 4 from the leading edge: a pill 40 wide sits at x = 4, or at 74 - 40 - 4 = 30
    // from right to left. The width is valid only after adjustSize.
    pill->move(layoutDirection() == Qt::RightToLeft ? 74 - pill->width() - 4 : 4, 4);
  }
  row->addWidget(picture, 0, Qt::AlignTop);

  auto* texts = new QVBoxLayout;
  texts->setSpacing(4);
  auto* name = new QLabel(inReadingDirection(this, item.name), tile);
  name->setObjectName(QStringLiteral("favoriteName"));
  name->setWordWrap(true);
  name->setAlignment(readingStartAlignment(tile, Qt::AlignTop));
  // Limits long names to about two lines; with a line spacing of 16 that is 16 * 2 + 6 = 38
  // pixels.
  name->setMaximumHeight(name->fontMetrics().lineSpacing() * 2 + 6);
  name->setStyleSheet(QStringLiteral("font-weight:800;"));
  texts->addWidget(name);
  auto* price = new QLabel(tile);
  price->setObjectName(QStringLiteral("favoritePrice"));
  price->setAlignment(readingStartAlignment(tile));
  if (pricing.discounted) {
    price->setText(QStringLiteral("<b>%1</b>&nbsp;&nbsp;<s style='color:%2'>%3</s>")
                       .arg(formatEgp(pricing.price, arabic), withAlpha(theme.brand.mutedText, 0.7).name(QColor::HexArgb),
                            formatEgp(*pricing.originalPrice, arabic)));
  } else {
    price->setText(formatEgp(pricing.price, arabic));
  }
  texts->addWidget(price);
  if (item.tag && !item.tag->isEmpty()) {
    auto* tag = new QLabel(*item.tag, tile);
    tag->setObjectName(QStringLiteral("favoriteTag"));
    tag->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    setRole(tag, KivoRole::tintedBox, KivoColor::primary().at(0.10), {.radius = 8, .padding = QMargins(8, 2, 8, 2), .pixelSize = 11});
    texts->addWidget(tag);
  }
  texts->addStretch(1);
  row->addLayout(texts, 1);

  auto* buttons = new QVBoxLayout;
  buttons->setSpacing(6);
  auto* add = new FavoriteMiniButton(tile);
  add->setObjectName(QStringLiteral("favoriteAddToCart"));
  add->setToolTip(favoritesText(this, "Add to cart", "إضافة للسلة"));
  // The handlers keep their own copy because m_items is replaced by the next load while an old
  // tile may still exist.
  const CustomerFavoriteItem copy = item;
  connect(add, &QToolButton::clicked, this, [this, copy] { moveToCart(copy); });
  buttons->addWidget(add);
  auto* remove = new FavoriteMiniButton(tile);
  remove->setObjectName(QStringLiteral("favoriteRemove"));
  remove->setToolTip(favoritesText(this, "Remove", "إزالة"));
  remove->setIcon(iconFor(QStringLiteral("delete"), 18, QColor(0xDC, 0x26, 0x26)));
  // The explicit this-> is needed, as the local button named remove hides the method of the same
  // name.
  connect(remove, &QToolButton::clicked, this, [this, copy] { this->remove(copy); });
  buttons->addWidget(remove);
  buttons->addStretch(1);
  row->addLayout(buttons);
  tile->setProperty("favoriteId", item.id);
  return tile;
}

void FavoriteScreen::redrawButtons() {
  const KivoTheme theme = themeFor(this);
  for (const CustomerFavoriteItem& item : m_items) {
    // The cast holds because buildTile gives this object name only to a FavoriteMiniButton. During
    // a reload m_items still has the previous list while m_tiles is empty, so both lookups give
    // null and the item is skipped.
    auto* add = static_cast<FavoriteMiniButton*>(addButtonFor(item.productId));
    auto* remove = removeButtonFor(item.productId);
    if (!add || !remove) continue;
    const std::int64_t quantity = CartStore::counts().value(item.productId, 0);
    const bool adding = m_busyAdds.contains(item.id);
    // With quantity 2 the button shows a check and the badge and is disabled. With 0 it shows an
    // hourglass while the request runs, also disabled, and otherwise the cart icon, enabled.
    if (quantity > 0) {
      add->setIcon(iconFor(QStringLiteral("check"), 18, theme.scheme.dark ? QColor(Qt::white) : theme.scheme.primary));
    } else {
      add->setIcon(iconFor(adding ? QStringLiteral("hourglass_top") : QStringLiteral("add_shopping_cart"), 18,
                           KivoColor::onSurface()));
    }
    add->setCount(quantity);
    // One press, one request: the pressed action stays busy until its answer.
    add->setEnabled(quantity == 0 && !adding);
    remove->setEnabled(!m_busyRemoves.contains(item.id));
  }
}

// Adds the product to the cart; the favourite itself stays in the list. The item is taken by value
// because the coroutine outlives the click that started it.
QCoro::Task<void> FavoriteScreen::moveToCart(CustomerFavoriteItem item) {
  if (m_busyAdds.contains(item.id) || !m_deps.http) co_return;
  m_busyAdds.insert(item.id);
  redrawButtons();
  QPointer<FavoriteScreen> self(this);
  KivoHttpClient* http = m_deps.http;
  std::vector<CartSelectionInput> options;
  // Default choices are known only once the product's details have been fetched; until then the
  // request goes out with no selections.
  if (m_details.contains(item.productId)) options = ProductCard::defaultSelections(m_details[item.productId]);
  std::exception_ptr failure;
  try {
    CartRepository cart(*http);
    const CustomerCartPayload payload = co_await cart.addToCart(item.productId, options);
    // The whole cart from the answer goes into the shared store, before the check on the screen,
    // so the counts are right even if the user has left the page.
    CartStore::setAllFromItems(payload.items);
  } catch (...) {
    failure = std::current_exception();
  }
  if (!self) co_return;
  m_busyAdds.remove(item.id);
  redrawButtons();
  if (failure) {
    showKivoSnackBar(this, formatAppError(this, failure), std::nullopt, {}, 3s, KivoSnackBarTone::error, time());
    co_return;
  }
  m_addedSnack = showKivoSnackBar(this, favoritesText(this, "Added to cart.", "تمت الإضافة إلى السلة."), std::nullopt, {},
                                  2s, KivoSnackBarTone::success, time());
  // Either the screen or the message may be gone when the two seconds are over, so the callback
  // checks both.
  m_snackClose = time().createTimer(false, [self] {
    if (self && self->m_addedSnack) self->m_addedSnack->dismiss();
  });
  m_snackClose->start(2s);
}

// The tile stays, with its remove button disabled, until the server has answered. The request
// names the favourite's id, while the shared store is updated by product id.
QCoro::Task<void> FavoriteScreen::remove(CustomerFavoriteItem item) {
  if (m_busyRemoves.contains(item.id) || !m_deps.http) co_return;
  m_busyRemoves.insert(item.id);
  redrawButtons();
  QPointer<FavoriteScreen> self(this);
  KivoHttpClient* http = m_deps.http;
  std::exception_ptr failure;
  try {
    FavoritesRepository repository(*http);
    co_await repository.removeFavorite(item.id);
  } catch (...) {
    failure = std::current_exception();
  }
  if (!self) co_return;
  m_busyRemoves.remove(item.id);
  if (failure) {
    // Needed only on failure, to enable the button again; on success the refresh below rebuilds
    // every tile.
    redrawButtons();
    showKivoSnackBar(this, formatAppError(this, failure), std::nullopt, {}, 3s, KivoSnackBarTone::error, time());
    co_return;
  }
  FavoritesStore::remove(item.productId);
  refresh();
  showKivoSnackBar(this, favoritesText(this, "Removed from favorites.", "تمت الإزالة من المفضلة."), std::nullopt, {}, 3s,
                   KivoSnackBarTone::success, time());
}

}  // namespace kivo
