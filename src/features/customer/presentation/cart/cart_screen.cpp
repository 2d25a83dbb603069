/*
 * Draws the cart tab and carries out what is tapped in it, for a personal cart as well as for a
 * shared room. Loads and room polls put their reply in m_cart, and rebuild() then throws the drawn
 * cards away and draws new ones from m_cart, the product cache and the busy sets. Whether a
 * request goes to the room or to the personal cart is mostly decided by asking GroupOrderStore for
 * an active room. The requests are coroutines that start at once and may outlive the screen, so
 * they hold a QPointer and test it after a wait before touching members. Loading begins with the
 * first show, not in the constructor.
 */
#include "features/customer/presentation/cart/cart_screen.h"

#include "core/theme/kivo_role.h"

#include "core/errors/format_app_error.h"
#include "core/errors/state_error.h"
#include "core/navigation/screen_navigator.h"
#include "core/network/cancel_token.h"
#include "core/network/public_files.h"
#include "core/platform/geolocation.h"
#include "core/platform/share_sheet.h"
#include "core/settings/kivo_settings_controller.h"
#include "core/theme/kivo_theme.h"
#include "core/utils/time_source.h"
#include "core/widgets/dashboard_empty_state.h"
#include "core/widgets/glass_card.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/kivo_network_image.h"
#include "core/widgets/kivo_snack_bar.h"
#include "core/widgets/kivo_spinner.h"
#include "core/widgets/widget_theme.h"
#include "features/customer/data/address_repository.h"
#include "features/customer/data/cart_repository.h"
#include "features/customer/data/cart_store.h"
#include "features/customer/data/catalog_repository.h"
#include "features/customer/data/customer_page_refresh.h"
#include "features/customer/data/group_order_repository.h"
#include "features/customer/data/group_order_store.h"
#include "features/customer/presentation/cart/cart_dialog.h"
#include "features/customer/presentation/cart/cart_labels.h"
#include "features/customer/presentation/customer_shared/customer_page.h"
#include "features/customer/presentation/customer_shared/offer_rules.h"
#include "features/customer/presentation/customer_shared/tap_target.h"
#include "features/customer/presentation/customer_shared/text_alignment.h"

#include <QClipboard>
#include <QEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <qcoro/qcorofuture.h>
#include <qcoro/qcorosignal.h>

#include <algorithm>

namespace kivo {

namespace {

using namespace std::chrono_literals;

// Colours that stand for a meaning on this screen: green for savings and an open room, red for
// discounts and for removing or leaving, amber for a locked room, waiting and hosts.
const QColor kCartGreen(0x14, 0x8A, 0x3B);
const QColor kCartRed(0xDC, 0x26, 0x26);
const QColor kCartAmber(0xF5, 0x9E, 0x0B);

// Builds a small rounded label filled with a faint shade of its tint. The Maximum width policy
// keeps it as narrow as its text, so a layout with spare room does not stretch it into a bar.
QLabel* cartPill(const QString& text, const KivoColor& tint, QWidget* parent, const char* name) {
  auto* pill = new QLabel(text, parent);
  pill->setObjectName(QString::fromLatin1(name));
  pill->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
  setLook(pill, KivoLook{.role = KivoRole::tintedBox, .tint = tint.at(0.14), .ink = KivoColor::onSurface(),
                         .shape = {.radius = 10, .padding = QMargins(10, 2, 10, 2), .weight = 700}});
  return pill;
}

// A pill that leads with an icon: the weight of a line with its scale.
QWidget* cartIconPill(const QString& icon, const QString& text, const KivoColor& tint, QWidget* parent, const char* name) {
  auto* pill = new QFrame(parent);
  pill->setObjectName(QString::fromLatin1(name));
  pill->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
  setRole(pill, KivoRole::tintedBox, tint.at(0.14), KivoShape{.radius = 10});
  auto* row = new QHBoxLayout(pill);
  row->setContentsMargins(8, 2, 10, 2);
  row->setSpacing(4);
  row->addWidget(new KivoIconLabel(icon, 14, tint, pill), 0, Qt::AlignVCenter);
  auto* label = new QLabel(text, pill);
  // The inner label's name is the pill's name plus "Text", so "cartWeightChip" holds
  // "cartWeightChipText" and both can be looked up separately.
  label->setObjectName(QString::fromLatin1(name) + QStringLiteral("Text"));
  label->setTextFormat(Qt::PlainText);
  setLook(label, KivoLook{.role = KivoRole::bodyText, .ink = KivoColor::onSurface(), .shape = {.weight = 700}});
  row->addWidget(label);
  return pill;
}

// A summary row: a label at the start, the amount at the end.
QWidget* cartAmountRow(const QString& label, const QString& amount, QWidget* parent, const char* name,
                       std::optional<QColor> colour = std::nullopt, bool strong = false) {
  // Label and amount get the same look; `strong` makes both heavier and larger, as the grand total
  // uses it. Without a colour the ink stays unset and the role decides. The amount label is named
  // "amount" in each of these rows, so it has to be looked up inside its row, whose own name
  // differs.
  auto* row = new QWidget(parent);
  row->setObjectName(QString::fromLatin1(name));
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 2, 0, 2);
  const KivoShape shape = strong ? KivoShape{.weight = 800, .pixelSize = 15} : KivoShape{};
  auto* left = new QLabel(label, row);
  auto* right = new QLabel(amount, row);
  right->setObjectName(QStringLiteral("amount"));
  for (QLabel* part : {left, right}) {
    setLook(part, KivoLook{.role = KivoRole::bodyText,
                           .ink = colour ? std::optional(KivoColor::fixed(*colour)) : std::nullopt, .shape = shape});
  }
  layout->addWidget(left, 1);
  layout->addWidget(right);
  return row;
}

// Without a colour the button keeps the default push button look; with one, its text, tint and
// border all take that colour. The parent may be null, as for the retry button, when the receiving
// widget adopts it afterwards.
QPushButton* cartButton(const QString& text, QWidget* parent, const char* name, std::optional<QColor> colour = std::nullopt) {
  auto* button = new QPushButton(text, parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setCursor(Qt::PointingHandCursor);
  button->setAutoDefault(true);  // Enter presses the focused button
  if (colour) {
    setLook(button, KivoLook{.role = KivoRole::outlinedButton, .tint = KivoColor::fixed(*colour), .ink = KivoColor::fixed(*colour),
                             .side = KivoColor::fixed(*colour), .shape = {.radius = 10, .padding = QMargins(12, 6, 12, 6)}});
  }
  return button;
}

// A button that shows a small spinner in place of its label while busy.
void setButtonBusy(QPushButton* button, bool busy, const KivoColor& colour) {
  // Meant to be called once, with true, on a freshly built button. The busy state ends when
  // rebuild() replaces the button by a new one; with false this just enables the button and
  // returns.
  button->setEnabled(!busy);
  if (!busy) return;
  button->setProperty("busyLabel", button->text());
  button->setText(QString());
  auto* spinner = new KivoSpinner(16, 2, colour, button);
  spinner->setObjectName(QStringLiteral("buttonSpinner"));
  spinner->move(0, 0);
  // A widget can hold one layout, so a second busy call on the same button would not get its
  // spinner centred.
  auto* layout = new QHBoxLayout(button);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(spinner, 0, Qt::AlignCenter);
}

// Builds a square of fixed size that shows the network image, or an icon tile when the address is
// missing or blank. No layout is used inside: the shown widget is placed by hand, which lets
// callers lay a badge over it with move(). A badge created later as a child of the picture is
// painted above the image.
QWidget* cartPicture(const std::optional<QString>& image, const QString& apiBase, int size, const char* fallbackIcon,
                     QWidget* parent) {
  auto* picture = new QWidget(parent);
  picture->setFixedSize(size, size);
  auto iconTile = [&](const char* icon) {
    auto* box = new QWidget;
    setRole(box, KivoRole::softBox, KivoColor::divider().at(0.10), KivoShape{.radius = 12});
    auto* layout = new QVBoxLayout(box);
    // The icon takes a third of the square in whole pixels: 21 for the 64 pixel line picture, 18
    // for 56 and 42 for 126.
    layout->addWidget(new KivoIconLabel(QString::fromLatin1(icon), size / 3, KivoColor::mutedText(), box), 0, Qt::AlignCenter);
    return box;
  };
  const QString trimmed = image ? image->trimmed() : QString();
  QWidget* shown = nullptr;
  if (!trimmed.isEmpty()) {
    // A product line tells "has no picture" (the bag) from "picture did not load" (the broken
    // image icon). With another fallback icon both cases look the same.
    const char* broken = qstrcmp(fallbackIcon, "shopping_bag") == 0 ? "image_not_supported" : fallbackIcon;
    shown = new KivoNetworkImage(resolvePublicImageUrl(trimmed, apiBase), iconTile(broken), KivoNetworkImage::Options{},
                                 picture);
  } else {
    shown = iconTile(fallbackIcon);
    shown->setParent(picture);
  }
  shown->setGeometry(0, 0, size, size);
  // The image lets the mouse through to the plain widget beneath it, which leaves the press
  // unhandled so that it travels on to the parent. That way a tap on a picture counts as a tap on
  // its tile.
  shown->setAttribute(Qt::WA_TransparentForMouseEvents);
  return picture;
}

// The sideways row of "Frequently Ordered Together" tiles, as tall as its tallest tile and the bar
// under it when the tiles are wider than the row: a tile shows whole, and with nothing to scroll
// up and down the wheel over the row scrolls the page.
class CartTogetherStrip final : public QScrollArea {
public:
  explicit CartTogetherStrip(QWidget* parent) : QScrollArea(parent) {
    setObjectName(QStringLiteral("cartTogetherStrip"));
    setFrameShape(QFrame::NoFrame);
    // Lets the tiles grow to the width of the strip when there is room; they never shrink below
    // their minimum width, and then the horizontal bar appears.
    setWidgetResizable(true);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  }
  void setTiles(QWidget* tiles) {
    // Hand over the tiles once they are filled. Before that fittedHeight() is 0, and
    // updateGeometry() makes the surrounding layout ask for the height again.
    setWidget(tiles);
    updateGeometry();
  }
  // Both hints give the fitted height, and the vertical policy is Fixed, so the layout gives the
  // strip exactly that height. The width stays with QScrollArea.
  QSize sizeHint() const override { return QSize(QScrollArea::sizeHint().width(), fittedHeight()); }
  QSize minimumSizeHint() const override { return QSize(QScrollArea::minimumSizeHint().width(), fittedHeight()); }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // QScrollArea::setWidget installs the area as an event filter on its widget, which is why
    // layout changes of the tiles arrive here. A tile that grows, for instance through a longer
    // name, makes the strip's height be computed anew.
    if (watched == widget() && event->type() == QEvent::LayoutRequest) updateGeometry();
    return QScrollArea::eventFilter(watched, event);
  }
  void resizeEvent(QResizeEvent* event) override {
    QScrollArea::resizeEvent(event);
    // A new width may bring the bar in or take it away.
    if (height() != fittedHeight()) updateGeometry();
  }

private:
  // Computes the height the strip needs at its present width. The tiles are measured at the width
  // they will really get, the larger of the room and their own minimum. With tiles that need 470
  // pixels in a room of 360 they are measured at 470 and the bar's height is added; in a room of
  // 600 they are measured at 600 and no bar is counted.
  int fittedHeight() const {
    const QWidget* tiles = widget();
    if (!tiles) return 0;
    const int room = width() - 2 * frameWidth();
    const int across = std::max(room, tiles->minimumSizeHint().width());
    int height = tiles->hasHeightForWidth() ? tiles->heightForWidth(across) : tiles->sizeHint().height();
    if (tiles->minimumSizeHint().width() > room) height += horizontalScrollBar()->sizeHint().height();
    return height + 2 * frameWidth();
  }
};

// A catalogue call whose whole run is bounded: the request is aborted once the deadline passes.
template <typename Result>
QCoro::Task<std::optional<Result>> withCartDeadline(TimeSource& time, std::chrono::milliseconds deadline,
                                                    std::function<QCoro::Task<Result>(CancelToken)> call) {
  // The callable is taken by value on purpose: the calls passed in are lambda coroutines that read
  // their captures from the closure, so the closure must stay alive until they end, and here it
  // lives in this coroutine's frame. The token is copied to the timer and to the call, which
  // relies on the copies sharing one cancelled state.
  CancelToken token;
  std::unique_ptr<KivoTimer> timer = time.createTimer(false, [token]() mutable { token.cancel(); });
  timer->start(deadline);
  std::optional<Result> result;
  try {
    result = co_await call(token);
  } catch (...) {
    result.reset();  // a failure or the deadline: the line keeps its own prices
  }
  // Reached on success as well as on failure, so a finished call cannot be cancelled later by its
  // own timer.
  timer->stop();
  // A result that arrives although the deadline has already fired is dropped too, so callers see a
  // timeout and a failure alike as an empty optional.
  if (token.isCancelled()) result.reset();
  co_return result;
}

}  // namespace

// Builds the fixed frame: a page with a title and a content column that rebuild() fills later. No
// request is sent here; that waits for showEvent(). The listener for room codes is connected at
// once, so a room may start the timer before the first show, but pollGroupOrderLive() ignores
// ticks until then.
CartScreen::CartScreen(CartScreenDeps deps, std::optional<QString> groupCode, QWidget* parent)
    : QWidget(parent), m_deps(std::move(deps)), m_groupCode(std::move(groupCode)) {
  setObjectName(QStringLiteral("cartScreen"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  m_content = new QWidget;
  m_content->setObjectName(QStringLiteral("cartContent"));
  m_contentLayout = new QVBoxLayout(m_content);
  m_contentLayout->setContentsMargins(0, 0, 0, 0);
  m_contentLayout->setSpacing(12);
  CustomerPageOptions options;
  options.title = text("Cart", "السلة");
  options.content = m_content;
  // The page may call refresh at a moment when the screen is already being torn down, so the
  // callback holds a QPointer instead of a bare `this`.
  QPointer<CartScreen> self(this);
  options.refresh = [self]() -> QCoro::Task<void> {
    if (self) co_await self->handlePullToRefresh();
  };
  m_page = new CustomerPage(std::move(options), this);
  column->addWidget(m_page);
  m_groupCodeListener = connect(&GroupOrderStore::instance(), &GroupOrderStore::activeCodeChanged, this,
                                &CartScreen::handleGroupCodeChanged);
}

// The timer goes first so that no further tick can start. The note editors need deleting by hand
// because those not shown in a card have no parent; one that sits in a card takes itself out of it
// when deleted, so the base class destructor does not delete it again.
CartScreen::~CartScreen() {
  m_groupOrderLiveTimer.reset();
  disconnect(m_groupCodeListener);
  disconnect(m_refreshListener);
  for (QPlainTextEdit* editor : std::as_const(m_storeNoteCtrls)) delete editor;
  m_storeNoteCtrls.clear();
}

// Both texts are given as UTF-8 literals, and the language is read from this widget at the time of
// the call. Texts set earlier do not follow a language change by themselves; changeEvent() renews
// the title and rebuilds the content.
QString CartScreen::text(const char* english, const char* arabic) const {
  return pickText(this, QString::fromUtf8(english), QString::fromUtf8(arabic));
}

// An injected clock replaces the system one for the deadlines, the room poll and the messages,
// which lets time be controlled from outside.
TimeSource& CartScreen::time() const { return m_deps.storefront.time ? *m_deps.storefront.time : TimeSource::system(); }

// A cart once loaded wins over a later error: when a refresh fails, the old cart stays on display.
// The failed state needs no cart, a stored error and no load under way; without a cart, other
// combinations count as loading, including the moment before the first load.
CartScreen::ViewState CartScreen::viewState() const {
  if (!m_cart) return m_loadError && !m_loading ? ViewState::failed : ViewState::loading;
  return m_cart->items.empty() ? ViewState::empty : ViewState::filled;
}

bool CartScreen::roomPollRunning() const { return m_groupOrderLiveTimer && m_groupOrderLiveTimer->isActive(); }

// Null when the store is not on display. The pointer holds only until the next rebuild(), which
// clears the map and deletes the card.
QWidget* CartScreen::storeCard(std::int64_t sellerId) const { return m_storeCards.value(sellerId); }
QWidget* CartScreen::lineRow(const QString& lineId) const { return m_lineRows.value(lineId); }

// Reads the editors as they stand now, so unfinished typing is included. Each store with an editor
// has an entry, with an empty text where nothing was written.
QMap<std::int64_t, QString> CartScreen::storeNotes() const {
  QMap<std::int64_t, QString> notes;
  for (auto it = m_storeNoteCtrls.constBegin(); it != m_storeNoteCtrls.constEnd(); ++it) {
    notes.insert(it.key(), it.value()->toPlainText());
  }
  return notes;
}

void CartScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Coming back to the tab neither loads again nor redraws; the first show alone starts the work.
  if (m_shownOnce) return;
  // The language comes with the parent the router gives the page, after creation.
  if (auto* title = m_page->findChild<QLabel*>(QStringLiteral("customerPageTitle"))) title->setText(text("Cart", "السلة"));
  m_shownOnce = true;
  dependenciesResolved();
}

void CartScreen::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() != QEvent::LocaleChange && event->type() != QEvent::PaletteChange) return;
  if (auto* title = m_page->findChild<QLabel*>(QStringLiteral("customerPageTitle"))) title->setText(text("Cart", "السلة"));
  // Before the first show there is nothing drawn and nothing should be requested, so just the
  // title changes. Afterwards the cards are rebuilt, since their texts and colours were fixed when
  // they were made.
  if (m_shownOnce) {
    dependenciesResolved();
    rebuild();
  }
}

// Runs at the first show and again after each language or palette change, so its steps must bear
// repetition: a code is asked about once, a load starts only without a cart, the listener is
// connected once, and a running poll is left alone.
void CartScreen::dependenciesResolved() {
  checkInitialGroupCode();
  if (!m_cart) fetchCartData(true);
  if (!m_refreshListener) {
    m_refreshListener = connect(&CustomerPageRefresh::instance(), &CustomerPageRefresh::cartChanged, this, [this] {
      // A change signalled while the tab is hidden starts no request. A visible tab reloads
      // without the spinner, keeping the old cart on screen until the reply comes.
      if (isVisible()) fetchCartData(false);
    });
  }
  if (GroupOrderStore::hasActiveGroupOrder()) startGroupOrderLivePolling();
}

// Only a code that is present and differs from the current one triggers a join; clearing the code
// just stores the absence.
void CartScreen::setGroupCode(std::optional<QString> groupCode) {
  const bool changed = groupCode && groupCode != m_groupCode;
  m_groupCode = std::move(groupCode);
  if (changed) checkInitialGroupCode();
}

void CartScreen::checkInitialGroupCode() {
  const QString code = m_groupCode ? m_groupCode->trimmed() : QString();
  // The last code offered is remembered so that repeated calls do not open the dialog again.
  // Setting code A, then none, then A again therefore asks once, while A followed by B asks twice.
  if (code.isEmpty() || code == m_lastInitialGroupCode) return;
  m_lastInitialGroupCode = code;
  QPointer<CartScreen> self(this);
  // The dialog is opened from the event loop, because this can run inside showEvent() or
  // changeEvent(), where the widget is still in the middle of handling that event.
  QTimer::singleShot(0, this, [self, code] {
    if (self) self->handleJoinGroupOrder(code);
  });
}

void CartScreen::handleGroupCodeChanged() {
  if (GroupOrderStore::hasActiveGroupOrder()) {
    startGroupOrderLivePolling();
  } else {
    stopGroupOrderLivePolling();
  }
}

void CartScreen::startGroupOrderLivePolling() {
  // Starting is harmless when the poll already runs: the running interval is not restarted, so
  // frequent calls from loads do not push the next tick further away.
  if (roomPollRunning()) return;
  if (!m_groupOrderLiveTimer) {
    QPointer<CartScreen> self(this);
    m_groupOrderLiveTimer = time().createTimer(true, [self] {
      if (self) self->pollGroupOrderLive();
    });
  }
  m_groupOrderLiveTimer->start(m_deps.roomPollInterval);
}

void CartScreen::stopGroupOrderLivePolling() {
  // Stopped, not destroyed: a tick may be the one that stops it.
  if (m_groupOrderLiveTimer) m_groupOrderLiveTimer->stop();
  // Forgetting the signature matters when another room follows: its first reply must not be
  // compared with the old room's. Clearing the in-flight flag lets a later poll begin even if a
  // reply of the old one is still due.
  m_lastGroupCartSignature.reset();
  m_groupOrderPollInFlight = false;
}

// Shows the spinner only when there is no cart yet. The load runs on after this returns, and
// loadFinished tells when it is over.
void CartScreen::refresh() { fetchCartData(!m_cart.has_value()); }

QCoro::Task<void> CartScreen::handlePullToRefresh() { co_await fetchCartData(false); }

// Does one load from start to redraw. Exceptions are kept as a pointer because co_await is not
// allowed in a catch block and the screen must be checked before members are written. On failure
// m_cart is left as it was, so viewState() shows the error only if no cart was ever loaded.
QCoro::Task<void> CartScreen::fetchCartData(bool showLoading) {
  QPointer<CartScreen> self(this);
  if (showLoading && !m_cart) {
    m_loading = true;
    m_loadError = nullptr;
    rebuild();
  }
  std::optional<CustomerCartPayload> loaded;
  std::exception_ptr failure;
  try {
    loaded = co_await loadCart();
  } catch (...) {
    failure = std::current_exception();
  }
  if (!self) co_return;
  m_loading = false;
  if (loaded) {
    m_cart = std::move(loaded);
    m_loadError = nullptr;
  } else {
    m_loadError = failure;
  }
  rebuild();
  // Sent after a failure as well as after a success, once the new state is drawn.
  emit loadFinished();
}

QCoro::Task<CustomerCartPayload> CartScreen::loadCart() {
  QPointer<CartScreen> self(this);
  // Without a client the load fails like any other: the exception reaches fetchCartData() and ends
  // in the failed state or leaves the old cart standing.
  if (!http()) throw std::runtime_error("No connection");
  // The pointer is taken before the first wait and used after it, so the client has to live at
  // least as long as the requests.
  KivoHttpClient* client = http();
  if (GroupOrderStore::hasActiveGroupOrder()) {
    bool roomLoaded = false;
    CustomerCartPayload room;
    try {
      GroupOrderRepository rooms(*client);
      // Safe to dereference because the active room was checked just above, with no wait in
      // between in which it could have been cleared.
      const QString code = *GroupOrderStore::activeCode();
      room = co_await rooms.fetchGroupOrder(code);
      if (!self) co_return room;
      GroupOrderStore::setActive(room.groupOrder);
      CartStore::setAllFromItems(room.items);
      // Recorded before the poll starts, so the first tick can already tell whether the room
      // changed since this load. Without it, that tick would merely note a signature and draw
      // nothing.
      m_lastGroupCartSignature = cart::groupCartSignature(room);
      startGroupOrderLivePolling();
      std::vector<std::int64_t> ids;
      for (const CustomerCartItem& line : room.items) ids.push_back(line.productId);
      // Awaited before the cart is returned, so that the first drawing already knows the catalogue
      // prices and discounts that could be had.
      co_await fetchMissingProducts(std::move(ids));
      // A reply without room details counts as not loaded, just like an exception, and leads to
      // the personal cart.
      roomLoaded = room.groupOrder.has_value();
    } catch (...) {
      roomLoaded = false;
    }
    if (!self) co_return room;
    if (roomLoaded) co_return room;
    // A room that cannot be shown is left on this device; the personal cart takes its place.
    GroupOrderStore::clear();
    // Without stopping here, the timer would go on ticking for a room that this device has just
    // dropped.
    stopGroupOrderLivePolling();
  }
  CartRepository carts(*client);
  CustomerCartPayload personal = co_await carts.fetchCart();
  if (!self) co_return personal;
  // Passes the loaded lines to the shared cart store as well, replacing what a room may have put
  // there before.
  CartStore::setAllFromItems(personal.items);
  std::vector<std::int64_t> ids;
  for (const CustomerCartItem& line : personal.items) ids.push_back(line.productId);
  co_await fetchMissingProducts(std::move(ids));
  co_return personal;
}

// Fills the product cache in two steps: first one call for the offers of the customer's city, then
// single calls for what is still missing. A product that cannot be had is left out without an
// error, and its line is drawn with its own prices. The vector is taken by value because the
// caller's may be gone after the first wait.
QCoro::Task<void> CartScreen::fetchMissingProducts(std::vector<std::int64_t> productIds) {
  QPointer<CartScreen> self(this);
  std::vector<std::int64_t> missing;
  for (std::int64_t id : productIds) {
    // Skips what is cached or already being fetched by another run, then drops repeats: lines with
    // the products 7, 7 and 9 ask for 7 and 9 once each.
    if (m_productCache.contains(id) || m_fetchingProductIds.contains(id)) continue;
    if (std::find(missing.begin(), missing.end(), id) == missing.end()) missing.push_back(id);
  }
  if (missing.empty() || !http()) co_return;
  // Marked before the first wait, so a second call that runs meanwhile, such as
  // prefetchProductDetails(), does not fetch the same products. Each mark is taken back at the
  // end, also for failed products, which makes a later load try them again.
  for (std::int64_t id : missing) m_fetchingProductIds.insert(id);
  KivoHttpClient* client = http();
  TimeSource& clock = time();
  const std::chrono::milliseconds deadline = m_deps.catalogDeadline;
  // A missing or blank city skips the offers step, and each product is then fetched singly. A
  // blank region is passed on as none.
  const QString city = m_deps.settings && m_deps.settings->city() ? m_deps.settings->city()->trimmed() : QString();
  std::optional<QString> region;
  if (m_deps.settings && m_deps.settings->region() && !m_deps.settings->region()->trimmed().isEmpty()) {
    region = m_deps.settings->region()->trimmed();
  }
  if (!city.isEmpty()) {
    std::function<QCoro::Task<std::vector<CatalogProduct>>(CancelToken)> call =
        [client, city, region](CancelToken token) -> QCoro::Task<std::vector<CatalogProduct>> {
      CatalogRepository catalog(*client);
      CatalogOffersRequest request;
      request.cancelToken = token;
      co_return co_await catalog.fetchOffers(city, 200, region, request);
    };
    const std::optional<std::vector<CatalogProduct>> offers = co_await withCartDeadline(clock, deadline, call);
    if (!self) co_return;
    if (offers) {
      for (const CatalogProduct& product : *offers) {
        // The offers may hold many products that are not in the cart; just the wanted ones enter
        // the cache.
        if (std::find(missing.begin(), missing.end(), product.id) != missing.end()) m_productCache.insert(product.id, product);
      }
    }
  }
  std::vector<QCoro::Task<std::optional<CatalogProduct>>> calls;
  for (std::int64_t id : missing) {
    if (m_productCache.contains(id)) continue;
    std::function<QCoro::Task<CatalogProduct>(CancelToken)> call = [client, id](CancelToken token) -> QCoro::Task<CatalogProduct> {
      CatalogRepository catalog(*client);
      co_return co_await catalog.fetchProduct(id, token);
    };
    // The tasks start running as they are created, so these requests run side by side and their
    // deadlines run together. Waiting for them one after the other below then takes about as long
    // as the slowest, not the sum.
    calls.push_back(withCartDeadline(clock, deadline, call));
  }
  std::vector<std::optional<CatalogProduct>> products;
  for (auto& call : calls) products.push_back(co_await std::move(call));
  if (!self) co_return;
  for (const std::optional<CatalogProduct>& product : products) {
    if (product) m_productCache.insert(product->id, *product);
  }
  for (std::int64_t id : missing) m_fetchingProductIds.remove(id);
}

// Fetches the missing details one line after another and redraws after each that arrives, so
// prices fill in while the cart is already visible. Callers do not wait for it. It takes the lines
// by value, since m_cart may be replaced during the loop.
QCoro::Task<void> CartScreen::prefetchProductDetails(std::vector<CustomerCartItem> lines) {
  QPointer<CartScreen> self(this);
  KivoHttpClient* client = http();
  if (!client) co_return;
  for (const CustomerCartItem& line : lines) {
    if (!self) co_return;
    const std::int64_t id = line.productId;
    // Checked anew for each line, because an earlier turn or another fetch may have brought the
    // product in the meantime. That also covers several lines with the same product.
    if (m_productCache.contains(id) || m_fetchingProductIds.contains(id)) continue;
    m_fetchingProductIds.insert(id);
    std::optional<CatalogProduct> product;
    try {
      CatalogRepository catalog(*client);
      product = co_await catalog.fetchProduct(id);
    } catch (...) {
      product.reset();
    }
    if (!self) co_return;
    m_fetchingProductIds.remove(id);
    if (product) {
      m_productCache.insert(id, *product);
      rebuild();
    }
  }
}

// The common end of the actions that receive a whole cart in reply: keep it, tell the shared
// store, draw it, then fetch details still missing. It draws first and does not wait for the
// details.
void CartScreen::storeCart(const CustomerCartPayload& cart) {
  m_cart = cart;
  // Noting the signature of this device's own change keeps the next poll from taking it for news
  // and redrawing. The name before "::" is looked up among namespaces and types, so the parameter
  // called `cart` does not get in the way.
  if (cart.groupOrder) m_lastGroupCartSignature = cart::groupCartSignature(cart);
  CartStore::setAllFromItems(cart.items);
  rebuild();
  prefetchProductDetails(cart.items);
}

// Sets the quantity to the given value, not by a difference; 0 or less removes the line. The line
// is taken by value, as the rebuild below deletes the button and the card it came from. A second
// tap on the same line is ignored until the reply is in, while other lines can still be changed.
QCoro::Task<void> CartScreen::setQty(CustomerCartItem line, std::int64_t quantity) {
  if (m_updatingItemIds.contains(line.id) || !http()) co_return;
  QPointer<CartScreen> self(this);
  KivoHttpClient* client = http();
  m_updatingItemIds.insert(line.id);
  rebuild();
  std::optional<CustomerCartPayload> updated;
  std::exception_ptr failure;
  try {
    // The steppers count in 64 bits and the requests take an int, so the value is brought into
    // range first: 3000000000 becomes 2147483647, and -1 becomes 0. Which request is sent depends
    // on the unclamped value being above 0.
    const int count = static_cast<int>(std::clamp<std::int64_t>(quantity, 0, std::numeric_limits<int>::max()));
    if (GroupOrderStore::hasActiveGroupOrder()) {
      GroupOrderRepository rooms(*client);
      const QString code = *GroupOrderStore::activeCode();
      if (quantity > 0) {
        updated = co_await rooms.updateItem(code, line.id, count);
      } else {
        updated = co_await rooms.deleteItem(code, line.id);
      }
    } else {
      CartRepository carts(*client);
      if (quantity > 0) {
        updated = co_await carts.updateCartItem(line.id, count);
      } else {
        updated = co_await carts.removeCartItem(line.id);
      }
    }
  } catch (...) {
    failure = std::current_exception();
  }
  if (!self) co_return;  // a reply after the tab is gone is dropped
  // This draws the new cart while the line still counts as busy. The second rebuild at the end,
  // after the mark is removed, is what enables the stepper again; after a failure it brings back
  // the old quantity's buttons.
  if (updated) storeCart(*updated);
  if (failure) showError(failure);
  m_updatingItemIds.remove(line.id);
  rebuild();
}

QCoro::Task<void> CartScreen::pollGroupOrderLive() {
  if (!m_shownOnce) co_return;
  if (!GroupOrderStore::hasActiveGroupOrder()) {
    stopGroupOrderLivePolling();
    co_return;
  }
  // A tick is skipped while a reply is still due or the user's own change is under way, because an
  // older room state could otherwise be drawn over the newer one. Skipping costs one interval at
  // most per tick, as the timer keeps running.
  if (m_groupOrderPollInFlight || m_groupActionBusy || m_checkingOut || !m_updatingItemIds.isEmpty()) co_return;
  const QString code = GroupOrderStore::activeCode()->trimmed();
  if (code.isEmpty() || !http()) co_return;
  QPointer<CartScreen> self(this);
  KivoHttpClient* client = http();
  m_groupOrderPollInFlight = true;
  try {
    GroupOrderRepository rooms(*client);
    const CustomerCartPayload reply = co_await rooms.fetchGroupOrder(code);
    if (!self) co_return;
    // The room has ended: the poll stops and the code is cleared before refresh(), so that the
    // load finds no active room and goes straight to the personal cart.
    if (!reply.groupOrder || reply.groupOrder->isCancelled()) {
      stopGroupOrderLivePolling();
      GroupOrderStore::clear();
      refresh();
      m_groupOrderPollInFlight = false;
      co_return;
    }
    const QString signature = cart::groupCartSignature(reply);
    // With nothing to compare against, the reply serves as the starting point and is not drawn;
    // redraws begin with the next difference.
    if (!m_lastGroupCartSignature) {
      m_lastGroupCartSignature = signature;
    } else if (*m_lastGroupCartSignature != signature) {
      // A changed room passes through the stores, the note editors and the product details first,
      // and m_cart is set last. An unchanged reply causes no redraw, which leaves scrolling and
      // typing in peace between ticks.
      m_lastGroupCartSignature = signature;
      GroupOrderStore::setActive(reply.groupOrder);
      CartStore::setAllFromItems(reply.items);
      syncStoreNoteControllers(reply.items);
      prefetchProductDetails(reply.items);
      std::vector<std::int64_t> ids;
      for (const CustomerCartItem& line : reply.items) ids.push_back(line.productId);
      // prefetchProductDetails() has already marked its first missing product as being fetched, so
      // this call skips that one and gets the rest. The one left out redraws the screen by itself
      // when it arrives.
      co_await fetchMissingProducts(std::move(ids));
      if (!self) co_return;
      m_cart = reply;
      rebuild();
    }
  } catch (...) {
    if (!self) co_return;  // a failed tick is silent; the next one tries again
  }
  m_groupOrderPollInFlight = false;
}

// Keeps one note editor for each store in the cart. Going from the stores 5 and 9 to 9 and 12
// deletes the editor of 5 with its text, leaves that of 9 and its text alone, and makes an empty
// one for 12.
void CartScreen::syncStoreNoteControllers(const std::vector<CustomerCartItem>& lines) {
  QSet<std::int64_t> stores;
  for (const CustomerCartItem& line : lines) stores.insert(line.sellerId);
  for (auto it = m_storeNoteCtrls.begin(); it != m_storeNoteCtrls.end();) {
    if (stores.contains(it.key())) {
      ++it;
      continue;
    }
    delete it.value();
    // erase() returns the next position, so the loop advances here itself; advancing in the loop
    // head would skip an entry.
    it = m_storeNoteCtrls.erase(it);
  }
  for (std::int64_t store : stores) {
    if (m_storeNoteCtrls.contains(store)) continue;
    // Created without a parent: buildStoreCard() places the editor in a card, and m_storeNoteCtrls
    // stays its owner.
    auto* editor = new QPlainTextEdit;
    editor->setObjectName(QStringLiteral("cartStoreNote"));
    // Tab moves on to the next control instead of writing a tab into the note.
    editor->setTabChangesFocus(true);
    m_storeNoteCtrls.insert(store, editor);
  }
}

void CartScreen::showError(std::exception_ptr failure) {
  // The text is worked out from the exception with this widget as context, and the message is
  // timed by the screen's own clock.
  showKivoSnackBar(this, formatAppError(this, failure), std::nullopt, {}, 3s, KivoSnackBarTone::error, time());
}

void CartScreen::showSuccess(const QString& message, std::chrono::milliseconds duration) {
  showKivoSnackBar(this, message, std::nullopt, {}, duration, KivoSnackBarTone::success, time());
}

// ---- Room actions ----------------------------------------------------------------------------

QCoro::Task<bool> CartScreen::runRoomRequest(
    std::function<QCoro::Task<std::optional<GroupOrderInfo>>()> request, bool leaveRoom) {
  // Runs one room action with the room buttons disabled. The request is kept by value in this
  // frame, because its lambda coroutine reads its captures from the closure until it ends. The
  // result tells whether the request succeeded, even if the screen is gone, so callers test their
  // own QPointer before showing anything.
  QPointer<CartScreen> self(this);
  m_groupActionBusy = true;
  rebuild();
  std::exception_ptr failure;
  std::optional<GroupOrderInfo> room;
  try {
    room = co_await request();
  } catch (...) {
    failure = std::current_exception();
  }
  if (!self) co_return !failure;
  if (!failure) {
    // After leaving or cancelling there is no room to keep, whatever the request returned.
    // Otherwise the returned room becomes the active one, and refresh() then loads its cart.
    if (leaveRoom) {
      GroupOrderStore::clear();
    } else {
      GroupOrderStore::setActive(room);
    }
    // Starts the load without waiting for it, so the buttons are enabled again below while the
    // cart may still be on its way. The store has to be set before this, as loadCart() picks room
    // or personal cart from it.
    refresh();
  } else {
    showError(failure);
  }
  m_groupActionBusy = false;
  rebuild();
  co_return !failure;
}

// Asks for a code and a name, then joins. It serves the header's button, with an empty field, and
// a code given to the screen from outside, which is filled in but still needs the user's yes.
QCoro::Task<void> CartScreen::handleJoinGroupOrder(std::optional<QString> initialCode) {
  QPointer<CartScreen> self(this);
  CartDialog dialog(text("Join Group Order 🔗", "الانضمام لغرفة طلب جماعي 🔗"), this);
  QLineEdit* codeField = dialog.addField(QStringLiteral("joinCode"), text("Room Code (e.g. GRP-78X2)", "كود الغرفة (مثال: GRP-78X2)"),
                                         initialCode.value_or(QString()));
  // textEdited comes from typing or pasting, not from setText(), so setting the upper-cased text
  // does not call this again. setText() moves the cursor to the end, hence putting it back:
  // otherwise a letter typed in the middle would throw the cursor out of place.
  connect(codeField, &QLineEdit::textEdited, codeField, [codeField](const QString& typed) {
    const int cursor = codeField->cursorPosition();
    codeField->setText(typed.toUpper());
    codeField->setCursorPosition(cursor);
  });
  QLineEdit* nameField = dialog.addField(QStringLiteral("joinName"), text("Your display name", "اسمك ليظهر للمجموعة"),
                                         m_deps.customerName ? m_deps.customerName() : QString());
  dialog.setButtons(text("Cancel", "إلغاء"), text("Join", "انضمام"));
  // Asks merely for some visible text, so that a whole link can be pasted. joinCodeFromText()
  // takes the code out afterwards and may still come back with none, which ends the join quietly.
  dialog.setAcceptGuard([codeField] { return !codeField->text().trimmed().isEmpty(); });
  const bool yes = co_await dialog.ask();
  if (!self || !yes) co_return;
  const std::optional<QString> code = cart::joinCodeFromText(codeField->text());
  if (!code || !http()) co_return;  // nothing is left to join with
  const QString name = nameField->text().trimmed();
  KivoHttpClient* client = http();
  std::function<QCoro::Task<std::optional<GroupOrderInfo>>()> request =
      [client, code = *code, name]() -> QCoro::Task<std::optional<GroupOrderInfo>> {
    GroupOrderRepository rooms(*client);
    // A blank name is sent as no name rather than as an empty one.
    const std::optional<QString> displayName = name.isEmpty() ? std::nullopt : std::optional<QString>(name);
    const CustomerCartPayload joined = co_await rooms.joinGroupOrder(code, displayName);
    co_return joined.groupOrder;
  };
  const bool joined = co_await runRoomRequest(request, false);
  if (self && joined) showSuccess(text("Joined group order successfully!", "تم الانضمام للغرفة بنجاح!"), 3s);
}

QCoro::Task<void> CartScreen::handleStartGroupOrder() {
  QPointer<CartScreen> self(this);
  CartDialog dialog(text("Start Group Order 👥", "بدء طلب جماعي 👥"), this);
  dialog.addText(text("You will be the host of this room, and can share the link with friends to add items to this shared cart.",
                      "ستصبح أنت المضيف للغرفة، ويمكنك مشاركة الرابط مع أي شخص ليضيف منتجاته للسلة المشتركة."));
  QLineEdit* nameField =
      dialog.addField(QStringLiteral("roomName"), text("Room Name (optional)", "اسم الغرفة (اختياري)"), QStringLiteral("طلب جماعي"));
  dialog.setButtons(text("Cancel", "إلغاء"), text("Create Room", "إنشاء الغرفة"));
  const bool yes = co_await dialog.ask();
  if (!self || !yes || !http()) co_return;
  const QString title = nameField->text().trimmed();
  KivoHttpClient* client = http();
  // runRoomRequest() reports just success or failure, so the new room's code comes back through
  // this shared string. Both the request and this coroutine hold it, which keeps it valid
  // whichever ends first.
  auto code = std::make_shared<QString>();
  std::function<QCoro::Task<std::optional<GroupOrderInfo>>()> request =
      [client, title, code]() -> QCoro::Task<std::optional<GroupOrderInfo>> {
    GroupOrderRepository rooms(*client);
    const CustomerCartPayload created = co_await rooms.createGroupOrder(title);
    if (created.groupOrder) *code = created.groupOrder->code;
    co_return created.groupOrder;
  };
  const bool joined = co_await runRoomRequest(request, false);
  if (self && joined) {
    showSuccess(pickText(this, QStringLiteral("Room created successfully! Share code (") + *code + QStringLiteral(") with friends."),
                         QStringLiteral("تم إنشاء الغرفة بنجاح! شارك الكود (") + *code + QStringLiteral(") مع أصحابك.")),
                3s);
  }
}

// Sends one toggle for both directions; the reply's room state decides what the header shows next.
// No dialog is asked first, unlike leaving or cancelling.
QCoro::Task<void> CartScreen::handleToggleLock(GroupOrderInfo room) {
  if (!http()) co_return;
  KivoHttpClient* client = http();
  std::function<QCoro::Task<std::optional<GroupOrderInfo>>()> request =
      [client, code = room.code]() -> QCoro::Task<std::optional<GroupOrderInfo>> {
    GroupOrderRepository rooms(*client);
    const CustomerCartPayload toggled = co_await rooms.toggleLock(code);
    co_return toggled.groupOrder;
  };
  co_await runRoomRequest(request, false);
}

QCoro::Task<void> CartScreen::handleLeaveGroupOrder(GroupOrderInfo room) {
  QPointer<CartScreen> self(this);
  CartDialog dialog(text("Leave Room", "مغادرة الغرفة"), this);
  dialog.addText(text("Are you sure you want to leave this group order? Any items you added will be removed.",
                      "هل أنت متأكد من مغادرة غرفة الطلب الجماعي؟ سيتم حذف المنتجات التي أضفتها."));
  dialog.setButtons(text("Cancel", "إلغاء"), text("Leave", "مغادرة"), KivoColor::fixed(kCartRed));
  const bool yes = co_await dialog.ask();
  if (!self || !yes || !http()) co_return;
  KivoHttpClient* client = http();
  std::function<QCoro::Task<std::optional<GroupOrderInfo>>()> request =
      [client, code = room.code, member = room.currentMemberId]() -> QCoro::Task<std::optional<GroupOrderInfo>> {
    GroupOrderRepository rooms(*client);
    co_await rooms.leaveGroupOrder(code, member);
    // Nothing comes back to keep as the active room; the true passed below makes runRoomRequest()
    // clear it.
    co_return std::nullopt;
  };
  co_await runRoomRequest(request, true);
}

QCoro::Task<void> CartScreen::handleCancelGroupOrder(GroupOrderInfo room) {
  QPointer<CartScreen> self(this);
  CartDialog dialog(text("Cancel Room", "إلغاء الغرفة"), this);
  dialog.addText(text("Are you sure you want to cancel this group order for all members?",
                      "هل أنت متأكد من إلغاء غرفة الطلب الجماعي لجميع الأعضاء؟"));
  dialog.setButtons(text("No", "تراجع"), text("Cancel Room", "إلغاء الغرفة"), KivoColor::fixed(kCartRed));
  const bool yes = co_await dialog.ask();
  if (!self || !yes || !http()) co_return;
  KivoHttpClient* client = http();
  std::function<QCoro::Task<std::optional<GroupOrderInfo>>()> request =
      [client, code = room.code]() -> QCoro::Task<std::optional<GroupOrderInfo>> {
    GroupOrderRepository rooms(*client);
    co_await rooms.cancelGroupOrder(code);
    co_return std::nullopt;
  };
  co_await runRoomRequest(request, true);
}

// Sends no leave request: the room is merely dropped on this device, and the following load finds
// no active room and brings the personal cart.
void CartScreen::handleSwitchToPersonalCart() {
  GroupOrderStore::clear();
  refresh();
}

// Text and link are put together before the share sheet opens, so nothing of the screen is needed
// once the wait begins.
QCoro::Task<void> CartScreen::shareRoom(GroupOrderInfo room) {
  const ShareContent content =
      cart::roomShareContent(prefersArabic(this), room.code, cart::roomLink(room, m_deps.backendBaseUri));
  co_await ShareSheet::current().share(this, content);
}

void CartScreen::copyRoomLink(const GroupOrderInfo& room) {
  QGuiApplication::clipboard()->setText(cart::roomLink(room, m_deps.backendBaseUri));
  showSuccess(text("Room link copied to clipboard!", "تم نسخ رابط الغرفة بنجاح!"), 2s);
}

// ---- Suggestions -----------------------------------------------------------------------------

QCoro::Task<void> CartScreen::openProductAndReload(std::int64_t productId) {
  QPointer<CartScreen> self(this);
  ScreenNavigator* navigator = ScreenNavigator::of(this);
  if (!navigator) co_return;
  // The future completes when the product page hands back its result. The cart is loaded again
  // then, because the visit may have changed it.
  QFuture<QVariant> back = navigator->push(QStringLiteral("/customer/product/") + QString::number(productId));
  co_await back;
  if (self) self->refresh();
}

// Adds the suggested product and shows the cart from the reply. The mark for this suggestion
// blocks a second tap and puts the spinner on its button; it is removed after success and failure
// alike, followed by a redraw to bring the button back.
QCoro::Task<void> CartScreen::addUpsellSuggestion(CustomerCartUpsellSuggestion suggestion) {
  if (m_addingUpsellIds.contains(suggestion.id) || !http()) co_return;
  QPointer<CartScreen> self(this);
  KivoHttpClient* client = http();
  m_addingUpsellIds.insert(suggestion.id);
  rebuild();
  std::optional<CustomerCartPayload> updated;
  std::exception_ptr failure;
  try {
    CartRepository carts(*client);
    updated = co_await carts.addToCart(suggestion.productId);
  } catch (...) {
    failure = std::current_exception();
  }
  if (!self) co_return;
  if (updated) {
    storeCart(*updated);
    showSuccess(pickText(this, suggestion.productName + QStringLiteral(" added and deal activated!"),
                         QStringLiteral("تمت إضافة ") + suggestion.productName + QStringLiteral(" وتفعيل العرض بنجاح!")),
                2s);
  } else {
    showError(failure);
  }
  m_addingUpsellIds.remove(suggestion.id);
  rebuild();
}

QCoro::Task<void> CartScreen::addProductSuggestion(CustomerCartProductSuggestion suggestion) {
  if (m_addingSuggestionIds.contains(suggestion.id) || !http()) co_return;
  QPointer<CartScreen> self(this);
  // A product with options or sold by weight needs a choice that a single tap cannot make, so its
  // page opens instead. No busy mark is set on this path.
  if (suggestion.hasOptions || suggestion.isWeight) {
    co_await openProductAndReload(suggestion.productId);
    co_return;
  }
  KivoHttpClient* client = http();
  m_addingSuggestionIds.insert(suggestion.id);
  rebuild();
  std::optional<CustomerCartPayload> updated;
  std::exception_ptr failure;
  try {
    // With a room active the suggestion joins the room's cart, as an add from a product tile does.
    if (GroupOrderStore::hasActiveGroupOrder()) {
      GroupOrderRepository rooms(*client);
      const QString code = *GroupOrderStore::activeCode();
      updated = co_await rooms.addItem(code, suggestion.productId);
    } else {
      CartRepository carts(*client);
      updated = co_await carts.addToCart(suggestion.productId);
    }
  } catch (...) {
    failure = std::current_exception();
  }
  if (!self) co_return;
  if (updated) {
    storeCart(*updated);
    showSuccess(pickText(this, suggestion.name + QStringLiteral(" added to cart successfully!"),
                         QStringLiteral("تمت إضافة ") + suggestion.name + QStringLiteral(" إلى السلة بنجاح!")),
                2s);
  } else if (cart::refusalNeedsProductPage(formatAppError(this, failure))) {
    // The refusal was about a missing choice, so the product page opens in place of an error. The
    // suggestion stays marked as busy until the user is back and the reload has been started.
    co_await openProductAndReload(suggestion.productId);
    if (!self) co_return;
  } else {
    showError(failure);
  }
  m_addingSuggestionIds.remove(suggestion.id);
  rebuild();
}

// ---- Layout ----------------------------------------------------------------------------------

void CartScreen::rebuild() {
  // Draws the whole content anew from the present state. These maps go first because the widgets
  // they point to are about to be deleted; the building methods fill them again.
  m_storeCards.clear();
  m_lineRows.clear();
  // The note editors outlive the cards that show them.
  for (QPlainTextEdit* editor : std::as_const(m_storeNoteCtrls)) {
    editor->hide();
    // Taking the editors out of their cards must come before the cards are deleted, otherwise a
    // card would delete its editor, the typed note would be lost and the map would keep a dangling
    // pointer.
    editor->setParent(nullptr);
  }
  // Takes out each item, including the stretch at the end, which has no widget and needs just the
  // item itself deleted.
  while (QLayoutItem* item = m_contentLayout->takeAt(0)) {
    if (QWidget* widget = item->widget()) {
      widget->hide();
      // Not deleted at once, because rebuild() often runs inside the click signal of a button in
      // one of these cards. Hiding it first keeps the old card from showing next to the new one
      // until the event loop deletes it.
      widget->deleteLater();
    }
    delete item;
  }
  switch (viewState()) {
    case ViewState::loading: {
      auto* box = new QWidget(m_content);
      box->setObjectName(QStringLiteral("cartLoading"));
      box->setMinimumHeight(240);
      auto* layout = new QVBoxLayout(box);
      layout->addWidget(new KivoSpinner(32, 3, KivoColor::primary(), box), 0, Qt::AlignCenter);
      m_contentLayout->addWidget(box);
      break;
    }
    case ViewState::failed: {
      auto* retry = cartButton(text("Retry", "إعادة المحاولة"), nullptr, "cartRetry");
      // Started from the event loop, so the button's click has been fully handled before the
      // reload draws the screen anew.
      connect(retry, &QPushButton::clicked, this, [this] { QTimer::singleShot(0, this, &CartScreen::refresh); });
      DashboardEmptyState::Options options;
      options.title = text("Failed", "فشل");
      options.message = text("Failed to load cart.", "تعذر تحميل السلة.");
      options.action = retry;
      auto* state = new DashboardEmptyState(options, m_content);
      state->setObjectName(QStringLiteral("cartFailed"));
      m_contentLayout->addWidget(state);
      break;
    }
    case ViewState::empty: {
      // The header stays above an empty cart, as it holds the only buttons here for starting,
      // joining or leaving a room.
      m_contentLayout->addWidget(buildHeaderCard());
      DashboardEmptyState::Options options;
      options.title = text("No items.", "لا توجد عناصر.");
      options.message = m_cart->groupOrder ? text("No items added to the room yet. Browse stores and add items!",
                                                  "لم يقم أحد بإضافة منتجات للغرفة بعد. اختر من المتاجر وأضف ما تريده للسلة المشتركة!")
                                           : text("Your cart is empty.", "سلتك فارغة.");
      auto* state = new DashboardEmptyState(options, m_content);
      state->setObjectName(QStringLiteral("cartEmpty"));
      m_contentLayout->addWidget(state);
      break;
    }
    case ViewState::filled:
      // Has to run before the cards are built, since buildStoreCard() looks up its store's editor
      // and leaves the note out if there is none.
      syncStoreNoteControllers(m_cart->items);
      m_contentLayout->addWidget(buildFilled(*m_cart));
      break;
  }
  // Takes up spare height below the cards, so that they keep their own heights and stand at the
  // top.
  m_contentLayout->addStretch(1);
  emit rebuilt();
}

// Stacks the filled cart from top to bottom: header, a notice about several stores, one card per
// store, applied deals, suggestions, the sums and the checkout area. Parts without content are
// left out instead of being drawn empty.
QWidget* CartScreen::buildFilled(const CustomerCartPayload& cartShown) {
  const bool arabic = prefersArabic(this);
  auto* column = new QWidget(m_content);
  column->setObjectName(QStringLiteral("cartColumn"));
  auto* layout = new QVBoxLayout(column);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(12);
  layout->addWidget(buildHeaderCard());
  const std::vector<cart::CartStoreGroup> stores = cart::groupByStore(arabic, cartShown.items);
  // From the second store on, the banner appears and each store card gains a row about its own
  // delivery fee.
  const bool multiStore = stores.size() >= 2;
  if (multiStore) {
    auto* banner = new QFrame(column);
    banner->setObjectName(QStringLiteral("cartMultiStoreBanner"));
    setRole(banner, KivoRole::tintedBox, KivoColor::primary().at(0.10), KivoShape{.radius = 14});
    auto* row = new QHBoxLayout(banner);
    row->addWidget(new KivoIconLabel(QStringLiteral("local_shipping"), 22, KivoColor::primary(), banner), 0, Qt::AlignTop);
    const QString n = QString::number(stores.size());
    row->addWidget(cartLabel(
                       pickText(this,
                                QStringLiteral("Your cart has items from %1 stores. Delivery may arrive with multiple drivers to avoid "
                                               "delays, or with one driver when available.")
                                    .arg(n),
                                QStringLiteral("السلة فيها طلبات من %1 محلات. ممكن الطلب يوصل مع أكتر من مندوب لتقليل التأخير، "
                                               "أو يوصلك مع مندوب واحد حسب توفر التوصيل.")
                                    .arg(n)),
                       banner, {}, "cartMultiStoreText"),
                   1);
    layout->addWidget(banner);
  }
  for (const cart::CartStoreGroup& store : stores) layout->addWidget(buildStoreCard(store, multiStore));
  for (const CustomerCartAppliedDeal& deal : cartShown.appliedDeals) {
    auto* row = new QFrame(column);
    row->setObjectName(QStringLiteral("cartAppliedDeal"));
    setRole(row, KivoRole::tintedBox, KivoColor::fixed(kCartGreen).at(0.12), KivoShape{.radius = 12});
    auto* line = new QHBoxLayout(row);
    line->addWidget(new KivoIconLabel(QStringLiteral("celebration"), 20, kCartGreen, row), 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    QLabel* dealLabel = cartLabel(deal.label, row);
    setLook(dealLabel, KivoLook{.role = KivoRole::bodyText, .ink = KivoColor::fixed(kCartGreen), .shape = {.weight = 800}});
    texts->addWidget(dealLabel);
    if (!deal.promotionName.isEmpty()) texts->addWidget(cartLabel(deal.promotionName, row));
    line->addLayout(texts, 1);
    // The minus sign is joined to the formatted amount before moneyRun(), so that both are handled
    // as one run of text.
    QLabel* dealAmount = cartLabel(moneyRun(QStringLiteral("-") + formatEgp(deal.discountAmount, arabic), arabic), row, {}, "cartDealAmount");
    setLook(dealAmount, KivoLook{.role = KivoRole::bodyText, .ink = KivoColor::fixed(kCartGreen), .shape = {.weight = 800}});
    line->addWidget(dealAmount);
    layout->addWidget(row);
  }
  if (!cartShown.upsellSuggestions.empty()) layout->addWidget(buildUpsellCard(cartShown.upsellSuggestions));
  if (!cartShown.frequentlyBoughtTogether.empty()) layout->addWidget(buildTogetherCard(cartShown.frequentlyBoughtTogether));

  auto* summary = new GlassCard(column);
  summary->setObjectName(QStringLiteral("cartSummary"));
  auto* sums = new QVBoxLayout(summary->content());
  const double subtotal = cart::linesSubtotal(cartShown.items, m_productCache);
  // Subtotal and discount are shown only when there is a discount to explain. With items for 200
  // and a bundle discount of 30 the rows read 200, -30 and 170; without a discount the total of
  // 200 stands alone, as a subtotal would repeat it.
  if (cartShown.bundleDiscount > 0) {
    sums->addWidget(cartAmountRow(text("Subtotal", "الإجمالي الفرعي"), formatEgp(subtotal, arabic), summary, "cartSubtotalRow"));
    sums->addWidget(cartAmountRow(text("Bundle Deals Discount", "خصومات العروض الخاصة"),
                                  moneyRun(QStringLiteral("-") + formatEgp(cartShown.bundleDiscount, arabic), arabic), summary, "cartBundleRow",
                                  kCartGreen));
    auto* divider = new QFrame(summary);
    divider->setFixedHeight(1);
    setRole(divider, KivoRole::divider);
    sums->addWidget(divider);
  }
  sums->addWidget(cartAmountRow(text("Total", "الإجمالي"), formatEgp(cart::cartTotal(cartShown, m_productCache), arabic), summary,
                                "cartTotalRow", std::nullopt, true));
  layout->addWidget(summary);
  layout->addWidget(buildCheckoutArea(cartShown));
  return column;
}

// Draws one store: its title and pills, its lines, delivery texts, the note editor and the
// subtotal. The card is entered in m_storeCards, so storeCard() finds it by the seller's id.
QWidget* CartScreen::buildStoreCard(const cart::CartStoreGroup& store, bool multiStore) {
  const bool arabic = prefersArabic(this);
  auto* card = new GlassCard(m_content);
  card->setObjectName(QStringLiteral("store_group_") + QString::number(store.sellerId));
  m_storeCards.insert(store.sellerId, card);
  auto* layout = new QVBoxLayout(card->content());
  layout->setSpacing(10);
  const double subtotal = cart::linesSubtotal(store.lines, m_productCache);
  auto* header = new QHBoxLayout;
  header->addWidget(new KivoIconLabel(QStringLiteral("storefront"), 20, KivoColor::primary(), card));
  header->addWidget(cartLabel(store.title, card, QStringLiteral("font-weight:800;font-size:15px;"), "cartStoreTitle"), 1);
  header->addWidget(cartPill(formatEgp(subtotal, arabic), KivoColor::primary(), card, "cartStoreSubtotalPill"));
  // Counts lines, not pieces: one line with quantity 3 shows as 1.
  header->addWidget(cartPill(QString::number(store.lines.size()), KivoColor::primary(), card, "cartStoreCountPill"));
  layout->addLayout(header);
  for (const CustomerCartItem& line : store.lines) layout->addWidget(buildLine(line));
  const QStringList messages = cart::storeDeliveryMessages(store.lines, m_productCache);
  if (!messages.isEmpty()) {
    auto* box = cartLabel(messages.join(QLatin1Char('\n')), card, {}, "cartStoreDelivery");
    setRole(box, KivoRole::tintedBox, KivoColor::primary().at(0.08), KivoShape{.radius = 10, .padding = QMargins(8, 8, 8, 8)});
    layout->addWidget(box);
  }
  if (QPlainTextEdit* editor = m_storeNoteCtrls.value(store.sellerId)) {
    // Gives the kept editor its place in the new card, along with the text and cursor it already
    // had. The placeholder is set each time, since the language or the store's title may have
    // changed.
    editor->setParent(card->content());
    editor->setPlaceholderText(arabic ? QStringLiteral("اكتب ملاحظة لهذا المحل")
                                      : QStringLiteral("Write a note for ") + store.title);
    // Lets the note be between two and four text lines high plus a fixed margin. With a line
    // spacing of 16 that makes 46 to 78 pixels.
    const int lineHeight = editor->fontMetrics().lineSpacing();
    editor->setMinimumHeight(lineHeight * 2 + 14);
    editor->setMaximumHeight(lineHeight * 4 + 14);
    layout->addWidget(editor);
    // Needed because rebuild() hid the editor explicitly, and a widget hidden that way does not
    // appear just because its new parent is shown.
    editor->show();
  }
  layout->addWidget(cartAmountRow(text("Subtotal", "الإجمالي الفرعي"), formatEgp(subtotal, arabic), card, "cartStoreSubtotalRow"));
  if (multiStore) {
    layout->addWidget(cartAmountRow(text("This store delivery fee", "رسوم توصيل هذا المحل"),
                                    text("Shown after address selection", "تظهر بعد اختيار العنوان"), card, "cartStoreFeeRow"));
  }
  return card;
}

// Draws one cart line: picture, texts and, at the end, either the stepper or a plain quantity.
// Prices come from the cart rules and the product cache, so the same line can gain a discount on a
// later rebuild once its product has arrived.
QWidget* CartScreen::buildLine(const CustomerCartItem& line) {
  const bool arabic = prefersArabic(this);
  auto* row = new QWidget(m_content);
  row->setObjectName(QStringLiteral("cart_item_") + line.id);
  m_lineRows.insert(line.id, row);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(10);

  QWidget* picture = cartPicture(line.image, m_deps.storefront.apiBase, 64, "shopping_bag", row);
  const double effective = cart::effectivePrice(line, m_productCache);
  const std::optional<double> original = cart::undiscountedPrice(line, m_productCache);
  const std::optional<QString> discount = cart::discountLabel(arabic, line, m_productCache);
  if (discount) {
    auto* pill = new QLabel(*discount, picture);
    pill->setObjectName(QStringLiteral("cartDiscountPill"));
    setLook(pill, KivoLook{.role = KivoRole::badge, .tint = KivoColor::fixed(kCartRed), .ink = KivoColor::fixed(Qt::white),
                           .shape = {.radius = 7, .padding = QMargins(5, 1, 5, 1), .weight = 800, .pixelSize = 9}});
    pill->adjustSize();
    // The pill sits in the picture's leading corner. It is placed by hand, so right-to-left needs
    // its own sum: a pill 30 wide in the 64 pixel picture starts at 34. adjustSize() must come
    // first, or the width would not yet match the text.
    pill->move(layoutDirection() == Qt::RightToLeft ? 64 - pill->width() : 0, 0);
  }
  layout->addWidget(picture, 0, Qt::AlignTop);

  auto* texts = new QVBoxLayout;
  texts->setSpacing(3);
  texts->addWidget(cartLabel(inReadingDirection(this, line.name), row, QStringLiteral("font-weight:700;"), "cartLineName"));
  if (line.memberName && !line.memberName->isEmpty()) {
    const QString chip = line.isMyItem ? pickText(this, QStringLiteral("Your item (%1)"), QStringLiteral("طلبك أنت (%1)")).arg(*line.memberName)
                                       : pickText(this, QStringLiteral("Item by: %1"), QStringLiteral("طلب: %1")).arg(*line.memberName);
    auto* member = cartPill(chip, line.isMyItem ? KivoColor::primary() : KivoColor::mutedText(), row, "cartMemberChip");
    member->setWordWrap(false);
    texts->addWidget(member);
  }
  if (line.note && !line.note->isEmpty()) {
    texts->addWidget(cartLabel(QStringLiteral("📝 ") + *line.note, row, QStringLiteral("font-style:italic;"), "cartLineNote"));
  }
  if (cart::showsWeight(line)) {
    texts->addWidget(cartIconPill(QStringLiteral("scale"), cart::weightChipText(line), KivoColor::primary(), row, "cartWeightChip"));
  }
  const QString options = cart::selectedOptionsLabel(line);
  if (!options.isEmpty()) {
    QLabel* optionsLabel = cartLabel(options, row, {}, "cartLineOptions");
    setRole(optionsLabel, KivoRole::mutedText);
    texts->addWidget(optionsLabel);
  }
  auto* price = cartLabel(formatEgp(effective, arabic), row, QStringLiteral("font-weight:800;"), "cartLinePrice");
  texts->addWidget(price);
  // The struck price goes with the discount pill: without a discount, the original price is not
  // shown even if it is known.
  if (discount && original) {
    auto* struck = cartLabel(formatEgp(*original, arabic), row, {}, "cartLineOriginalPrice");
    setRole(struck, KivoRole::mutedText);
    QFont font = struck->font();
    font.setStrikeOut(true);
    struck->setFont(font);
    texts->addWidget(struck);
  }
  layout->addLayout(texts, 1);

  // Mixing the room with nullopt makes the conditional produce a temporary copy, and binding it to
  // this const reference keeps that copy alive until the method returns.
  const std::optional<GroupOrderInfo>& room = m_cart ? m_cart->groupOrder : std::nullopt;
  // A line that may not be changed gets its quantity as text, such as "x2", and no buttons that
  // could send a request.
  if (!cart::lineEditable(line, room)) {
    layout->addWidget(cartLabel(QStringLiteral("x") + QString::number(line.qty), row, QStringLiteral("font-weight:800;"),
                                "cartLineQuantityText"),
                      0, Qt::AlignVCenter);
    return row;
  }
  // The stepper: decrease, the quantity, increase, remove.
  const bool busy = m_updatingItemIds.contains(line.id);
  auto* stepper = new QWidget(row);
  stepper->setObjectName(QStringLiteral("cartQtyStepper"));
  auto* steps = new QHBoxLayout(stepper);
  steps->setContentsMargins(0, 0, 0, 0);
  steps->setSpacing(4);
  auto stepButton = [&](const char* icon, const char* name, const char* tipEn, const char* tipAr, std::int64_t quantity,
                        const KivoColor& colour) {
    auto* button = new QToolButton(stepper);
    button->setObjectName(QString::fromLatin1(name));
    button->setIcon(iconFor(QString::fromLatin1(icon), 18, colour));
    button->setToolTip(text(tipEn, tipAr));
    button->setCursor(Qt::PointingHandCursor);
    button->setFocusPolicy(Qt::StrongFocus);
    button->setEnabled(!busy);
    // Copied for the click handler, because `line` refers to a vector that is gone once the cart
    // has been drawn.
    const CustomerCartItem copy = line;
    connect(button, &QToolButton::clicked, this, [this, copy, quantity] { setQty(copy, quantity); });
    steps->addWidget(button);
    return button;
  };
  // The target quantity is fixed when the button is drawn. At a quantity of 1, decrease asks for 0
  // and so removes the line, just as the remove button does.
  stepButton("remove", "cartQtyDecrease", "Decrease", "تقليل", line.qty - 1, KivoColor::onSurface());
  steps->addWidget(cartLabel(QString::number(line.qty), stepper, QStringLiteral("font-weight:800;padding:0 4px;"), "cartQtyValue"));
  stepButton("add", "cartQtyIncrease", "Increase", "زيادة", line.qty + 1, KivoColor::onSurface());
  stepButton("delete", "cartQtyRemove", "Remove", "إزالة", 0, KivoColor::fixed(kCartRed));
  layout->addWidget(stepper, 0, Qt::AlignVCenter);
  return row;
}

// A guest in a room gets a notice naming the host and no button at all. The host and the owner of
// a personal cart get the checkout button; the host's label also names the number of members.
QWidget* CartScreen::buildCheckoutArea(const CustomerCartPayload& cartShown) {
  const std::optional<GroupOrderInfo>& room = cartShown.groupOrder;
  if (room && !room->isHost) {
    auto* banner = new QFrame(m_content);
    banner->setObjectName(QStringLiteral("cartWaitingForHost"));
    setRole(banner, KivoRole::tintedBox, KivoColor::fixed(kCartAmber).at(0.15), KivoShape{.radius = 14});
    auto* row = new QHBoxLayout(banner);
    row->addWidget(new KivoIconLabel(QStringLiteral("hourglass_top"), 20, kCartAmber, banner));
    row->addWidget(cartLabel(pickText(this, QStringLiteral("Waiting for host (%1) to place the order ⏳"),
                                      QStringLiteral("بانتظار المضيف (%1) لإتمام ودفع الطلب للجميع ⏳"))
                                 .arg(room->hostName),
                             banner, {}, "cartWaitingText"),
                   1);
    return banner;
  }
  const QString label = room ? pickText(this, QStringLiteral("Place Order for Group (%1 members)"),
                                        QStringLiteral("إتمام الطلب للجميع (%1 أعضاء)"))
                                   .arg(room->members.size())
                             : text("Checkout", "إتمام الشراء");
  auto* button = cartButton(label, m_content, "cartCheckout");
  button->setMinimumHeight(46);
  setLook(button, KivoLook{.role = KivoRole::filledButton, .disabledFill = KivoColor::primary().at(0.45),
                           .shape = {.radius = 14, .weight = 800}});
  // Comes after the label and the look are set, since it takes the text off the button and
  // disables it. The button then cannot be clicked while the checkout is under way.
  if (m_checkingOut) setButtonBusy(button, true, KivoColor::onPrimaryFill());
  // Captures a copy of the drawn cart, because a poll or a load may replace m_cart while this
  // button is still on screen.
  connect(button, &QPushButton::clicked, this, [this, cartShown] { checkout(cartShown); });
  return button;
}

QWidget* CartScreen::buildHeaderCard() {
  auto* card = new GlassCard(m_content);
  card->setObjectName(QStringLiteral("groupOrderHeaderCard"));
  auto* layout = new QVBoxLayout(card->content());
  layout->setSpacing(8);
  // Without a loaded cart or a room, the card invites the user to start or join one. Otherwise it
  // shows the room with its code, its members and the actions for a host or a guest.
  const std::optional<GroupOrderInfo> room = m_cart ? m_cart->groupOrder : std::nullopt;
  // Disables the buttons that send a room request while another is running. Copy, share and the
  // way back to the personal cart send none through runRoomRequest() and stay usable.
  const bool busy = m_groupActionBusy;
  if (!room) {
    layout->addWidget(cartLabel(text("Group Order with Friends 👥", "طلب جماعي مع أصحابك 👥"), card,
                                QStringLiteral("font-weight:800;font-size:15px;"), "groupOrderHeading"));
    layout->addWidget(cartLabel(text("Order together in one delivery, save fees, and let everyone pick their items!",
                                     "اطلبوا سوا في أوردر واحد، وفروا مصاريف التوصيل وكل واحد يختار طلبه وسلته!"),
                                card));
    auto* buttons = new QHBoxLayout;
    auto* start = cartButton(text("Start Group Order", "بدء طلب جماعي"), card, "groupOrderStart");
    auto* join = cartButton(text("Join Room", "انضمام لغرفة"), card, "groupOrderJoin");
    start->setEnabled(!busy);
    join->setEnabled(!busy);
    connect(start, &QPushButton::clicked, this, [this] { handleStartGroupOrder(); });
    connect(join, &QPushButton::clicked, this, [this] { handleJoinGroupOrder(std::nullopt); });
    buttons->addWidget(start, 1);
    buttons->addWidget(join, 1);
    layout->addLayout(buttons);
    return card;
  }
  auto* top = new QHBoxLayout;
  auto* names = new QVBoxLayout;
  names->addWidget(cartLabel(room->title, card, QStringLiteral("font-weight:800;font-size:15px;"), "groupOrderTitle"));
  names->addWidget(cartLabel(room->isHost ? text("You are the Host", "أنت صاحب الغرفة (المضيف)")
                                          : text("Host: ", "المضيف: ") + dataRun(room->hostName),
                             card, {}, "groupOrderHostLine"));
  top->addLayout(names, 1);
  auto* badge = room->isOpen() ? cartPill(text("● Open • Live", "● مفتوحة • لايف"), KivoColor::fixed(kCartGreen), card, "groupOrderStatus")
                               : cartPill(text("🔒 Locked", "🔒 مقفولة"), KivoColor::fixed(kCartAmber), card, "groupOrderStatus");
  top->addWidget(badge, 0, Qt::AlignTop);
  layout->addLayout(top);

  auto* codeRow = new QHBoxLayout;
  codeRow->addWidget(cartLabel(text("Room Code: ", "كود الغرفة: ") + room->code, card, QStringLiteral("font-weight:700;"),
                               "groupOrderCode"),
                     1);
  auto* copy = cartButton(text("Copy", "نسخ"), card, "groupOrderCopy");
  auto* share = cartButton(text("Share", "مشاركة"), card, "groupOrderShare");
  // The room is copied into the handlers here and below, as the local `room` ends with this method
  // and m_cart may change before the click.
  connect(copy, &QPushButton::clicked, this, [this, info = *room] { copyRoomLink(info); });
  connect(share, &QPushButton::clicked, this, [this, info = *room] { shareRoom(info); });
  codeRow->addWidget(copy);
  codeRow->addWidget(share);
  layout->addLayout(codeRow);

  if (!room->members.empty()) {
    layout->addWidget(cartLabel(pickText(this, QStringLiteral("Joined Members (%1):"), QStringLiteral("الأعضاء المشتركون (%1):"))
                                    .arg(room->members.size()),
                                card, {}, "groupOrderMembersHeading"));
    auto* chips = new QHBoxLayout;
    for (const GroupOrderMemberInfo& member : room->members) {
      auto* chip = new QWidget(card);
      chip->setObjectName(QStringLiteral("groupOrderMember"));
      auto* chipRow = new QHBoxLayout(chip);
      chipRow->setContentsMargins(6, 2, 6, 2);
      chipRow->addWidget(new KivoIconLabel(member.isHost ? QStringLiteral("star") : QStringLiteral("person"), 16,
                                           member.isHost ? KivoColor::fixed(kCartAmber) : KivoColor::mutedText(), chip));
      QString label = member.displayName;
      if (member.isMe) label += text(" (You)", " (أنت)");
      // The member's sum is rounded to whole units to keep the chip short: 45.6 is shown as 46. A
      // member with nothing chosen yet gets the name alone.
      if (member.totalAmount > 0) label += QStringLiteral(" • ") + QString::number(std::llround(member.totalAmount)) + QStringLiteral(" ج.م");
      auto* name = new QLabel(label, chip);
      name->setObjectName(QStringLiteral("groupOrderMemberText"));
      if (member.isMe) setRole(name, KivoRole::primaryText, std::nullopt, KivoShape{.weight = 700});
      chipRow->addWidget(name);
      chips->addWidget(chip);
    }
    chips->addStretch(1);
    layout->addLayout(chips);
  }

  auto* actions = new QHBoxLayout;
  // The host may lock, unlock or cancel the room for everybody; a guest may only leave it.
  if (room->isHost) {
    auto* lock = cartButton(room->isOpen() ? text("Lock Room", "قفل الغرفة") : text("Unlock Room", "فتح الغرفة"), card, "groupOrderLock");
    lock->setEnabled(!busy);
    connect(lock, &QPushButton::clicked, this, [this, info = *room] { handleToggleLock(info); });
    actions->addWidget(lock);
    auto* cancel = new QToolButton(card);
    cancel->setObjectName(QStringLiteral("groupOrderCancel"));
    cancel->setIcon(iconFor(QStringLiteral("delete"), 18, kCartRed));
    cancel->setToolTip(text("Cancel Room", "إلغاء الغرفة"));
    setLook(cancel, KivoLook{.role = KivoRole::iconButton, .tint = KivoColor::fixed(kCartRed), .side = KivoColor::fixed(kCartRed),
                             .shape = {.radius = 10, .padding = QMargins(5, 5, 5, 5)}});
    cancel->setFocusPolicy(Qt::StrongFocus);
    cancel->setEnabled(!busy);
    connect(cancel, &QToolButton::clicked, this, [this, info = *room] { handleCancelGroupOrder(info); });
    actions->addWidget(cancel);
  } else {
    auto* leave = cartButton(text("Leave Room", "مغادرة الغرفة"), card, "groupOrderLeave", kCartRed);
    leave->setEnabled(!busy);
    connect(leave, &QPushButton::clicked, this, [this, info = *room] { handleLeaveGroupOrder(info); });
    actions->addWidget(leave);
  }
  actions->addStretch(1);
  auto* mine = cartButton(text("My Cart", "سلتي العادية"), card, "groupOrderMyCart");
  connect(mine, &QPushButton::clicked, this, &CartScreen::handleSwitchToPersonalCart);
  actions->addWidget(mine);
  layout->addLayout(actions);
  return card;
}

// Draws one row for each deal suggestion, with its picture, name, message, prices and an add
// button. The caller leaves the card out when there are no suggestions.
QWidget* CartScreen::buildUpsellCard(const std::vector<CustomerCartUpsellSuggestion>& suggestions) {
  const bool arabic = prefersArabic(this);
  auto* card = new GlassCard(m_content);
  card->setObjectName(QStringLiteral("cartUpsellCard"));
  auto* layout = new QVBoxLayout(card->content());
  auto* header = new QHBoxLayout;
  header->addWidget(new KivoIconLabel(QStringLiteral("auto_awesome"), 20, kCartAmber, card), 0, Qt::AlignTop);
  auto* titles = new QVBoxLayout;
  titles->addWidget(cartLabel(text("Special Cart Deals", "عروض وتوفير إضافي لسلتك"), card, QStringLiteral("font-weight:800;")));
  titles->addWidget(cartLabel(text("Complete the promotion and save with these suggestions",
                                   "أكمل العرض ووفر أكثر مع هذه المنتجات المقترحة"),
                              card));
  header->addLayout(titles, 1);
  header->addWidget(cartPill(QString::number(suggestions.size()), KivoColor::fixed(kCartAmber), card, "cartUpsellCount"), 0, Qt::AlignTop);
  layout->addLayout(header);
  for (const CustomerCartUpsellSuggestion& suggestion : suggestions) {
    auto* row = new QWidget(card);
    row->setObjectName(QStringLiteral("cartUpsellRow"));
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->addWidget(cartPicture(suggestion.productImage, m_deps.storefront.apiBase, 56, "fastfood", row), 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    auto* nameRow = new QHBoxLayout;
    if (!suggestion.badge.isEmpty()) nameRow->addWidget(cartPill(suggestion.badge, KivoColor::fixed(kCartGreen), row, "cartUpsellBadge"));
    auto* name = new QLabel(suggestion.productName, row);
    name->setObjectName(QStringLiteral("cartUpsellName"));
    // The product's name is data from outside, so it is shown as it stands and never read as
    // markup.
    name->setTextFormat(Qt::PlainText);
    QFont nameFont;
    nameFont.setWeight(QFont::Bold);
    name->setFont(nameFont);
    // Right after its badge whatever the script of the name: an Arabic name on an English page
    // would otherwise stand at the far end of the row.
    followReadingDirection(name);
    nameRow->addWidget(name, 1);
    texts->addLayout(nameRow);
    auto* message = cartLabel(suggestion.message, row, {}, "cartUpsellMessage");
    // Limits the message to about two text lines: with a line spacing of 17 the limit is 38
    // pixels, and longer texts are cut off below.
    message->setMaximumHeight(message->fontMetrics().lineSpacing() * 2 + 4);
    texts->addWidget(message);
    // A deal price of exactly 0 is worded as free; other prices are formatted as money.
    const QString dealPrice = suggestion.dealPrice == 0 ? text("FREE", "مجاناً") : formatEgp(suggestion.dealPrice, arabic);
    texts->addWidget(cartLabel(QStringLiteral("<b>%1</b>&nbsp;&nbsp;<s>%2</s>").arg(dealPrice, formatEgp(suggestion.price, arabic)), row,
                               {}, "cartUpsellPrice"));
    line->addLayout(texts, 1);
    auto* add = cartButton(text("Add", "أضف"), row, "cartUpsellAdd");
    if (m_addingUpsellIds.contains(suggestion.id)) setButtonBusy(add, true, KivoColor::onPrimaryFill());
    // The suggestion is copied, since the list belongs to the cart that the add itself will
    // replace.
    connect(add, &QPushButton::clicked, this, [this, suggestion] { addUpsellSuggestion(suggestion); });
    line->addWidget(add, 0, Qt::AlignVCenter);
    layout->addWidget(row);
  }
  return card;
}

// Draws the tiles in a row that scrolls sideways. A tap on a tile opens the product page, while
// its add button tries to put the product straight into the cart. The fixed tile width makes the
// row scroll instead of squeezing the tiles.
QWidget* CartScreen::buildTogetherCard(const std::vector<CustomerCartProductSuggestion>& suggestions) {
  const bool arabic = prefersArabic(this);
  auto* card = new GlassCard(m_content);
  card->setObjectName(QStringLiteral("cartTogetherCard"));
  auto* layout = new QVBoxLayout(card->content());
  auto* header = new QHBoxLayout;
  header->addWidget(new KivoIconLabel(QStringLiteral("auto_awesome"), 20, KivoColor::primary(), card), 0, Qt::AlignTop);
  auto* titles = new QVBoxLayout;
  titles->addWidget(cartLabel(text("Frequently Ordered Together", "غالباً ما يُطلب معاً"), card, QStringLiteral("font-weight:800;")));
  titles->addWidget(cartLabel(text("Customers frequently order these with your items", "زبائن طلبوا هذه المنتجات مع محتويات سلتك"), card));
  header->addLayout(titles, 1);
  header->addWidget(cartPill(QStringLiteral("↗ ") + QString::number(suggestions.size()), KivoColor::primary(), card, "cartTogetherCount"),
                    0, Qt::AlignTop);
  layout->addLayout(header);
  auto* scroll = new CartTogetherStrip(card);
  auto* strip = new QWidget;
  auto* tiles = new QHBoxLayout(strip);
  tiles->setContentsMargins(0, 0, 0, 0);
  for (const CustomerCartProductSuggestion& suggestion : suggestions) {
    const std::int64_t productId = suggestion.productId;
    auto* tile = new TapTarget<QFrame>([this, productId] { openProductAndReload(productId); }, strip);
    tile->setObjectName(QStringLiteral("cartTogetherTile"));
    tile->setFixedWidth(150);
    setRole(tile, KivoRole::outlinedBox, KivoColor::border(), KivoShape{.radius = 14});
    auto* column = new QVBoxLayout(tile);
    QWidget* picture = cartPicture(suggestion.imageUrl, m_deps.storefront.apiBase, 126, "fastfood", tile);
    auto* badge = new QLabel(arabic ? suggestion.badge : suggestion.badgeEn, picture);
    badge->setObjectName(QStringLiteral("cartTogetherBadge"));
    setLook(badge, KivoLook{.role = KivoRole::badge, .tint = KivoColor::fixed(QColor(15, 23, 42, 220)), .ink = KivoColor::fixed(Qt::white),
                            .shape = {.radius = 7, .padding = QMargins(6, 1, 6, 1), .pixelSize = 10}});
    badge->adjustSize();
    // The badge is placed by hand in the picture's leading corner; in right-to-left its left edge
    // is 126 minus its width, so a badge 40 wide starts at 86.
    badge->move(layoutDirection() == Qt::RightToLeft ? 126 - badge->width() : 0, 0);
    column->addWidget(picture, 0, Qt::AlignHCenter);
    auto* name = cartLabel(suggestion.name, tile, QStringLiteral("font-weight:700;"), "cartTogetherName");
    name->setMaximumHeight(name->fontMetrics().lineSpacing() * 2 + 4);
    column->addWidget(name);
    column->addWidget(cartLabel(formatEgp(suggestion.price, arabic), tile, QStringLiteral("font-weight:800;"), "cartTogetherPrice"));
    // An original price that is missing, equal or lower is not shown, so a struck price always
    // stands for a real reduction.
    if (suggestion.originalPrice && *suggestion.originalPrice > suggestion.price) {
      auto* struck = cartLabel(formatEgp(*suggestion.originalPrice, arabic), tile, {}, "cartTogetherOriginalPrice");
      QFont font = struck->font();
      font.setStrikeOut(true);
      struck->setFont(font);
      column->addWidget(struck);
    }
    auto* add = cartButton(QStringLiteral("+ ") + text("Add", "أضف"), tile, "cartTogetherAdd");
    if (m_addingSuggestionIds.contains(suggestion.id)) setButtonBusy(add, true, KivoColor::onPrimaryFill());
    connect(add, &QPushButton::clicked, this, [this, suggestion] { addProductSuggestion(suggestion); });
    column->addWidget(add);
    tiles->addWidget(tile);
  }
  // Keeps a few tiles together at the start when they do not fill the strip's width.
  tiles->addStretch(1);
  // Given over after the last tile, so that the strip measures its height with the complete row.
  scroll->setTiles(strip);
  layout->addWidget(scroll);
  return card;
}

// Shows the address sheet and returns the address it created, or none. The sheet gets its work as
// callbacks: one finds the position through the screen, the other saves the draft through the
// client.
QCoro::Task<std::optional<CustomerAddress>> CartScreen::createAddress() {
  QPointer<CartScreen> self(this);
  KivoHttpClient* client = http();
  CreateAddressSheetDeps deps;
  deps.time = m_deps.storefront.time;
  deps.onLocate = [self]() -> QCoro::Task<LocateResult> {
    // The sheet may ask for a position when the screen is gone; it then gets a failed result
    // instead of a call on a deleted object.
    if (!self) co_return LocateResult::failed();
    co_return co_await self->getCurrentPosition();
  };
  // Holds the client and not the screen, so saving does not depend on the screen still being
  // there. Without a client it throws, which leaves the handling of the failure to the sheet.
  deps.onSubmit = [client](AddressDraft draft) -> QCoro::Task<CustomerAddress> {
    if (!client) throw StateError(QStringLiteral("No API client"));
    NewCustomerAddress address;
    address.label = draft.label;
    address.line1 = draft.line1;
    address.line2 = draft.line2;
    address.city = draft.city;
    address.region = draft.region;
    address.country = draft.country;
    address.latitude = draft.latitude;
    address.longitude = draft.longitude;
    address.locationSource = draft.locationSource;
    AddressRepository addresses(*client);
    co_return co_await addresses.createAddress(std::move(address));
  };
  std::optional<CustomerAddress> created = co_await CreateAddressSheet::show(this, std::move(deps));
  // An address created after the screen has gone is not returned, because the caller has no screen
  // left to use it with.
  if (!self) co_return std::nullopt;
  co_return created;
}

QCoro::Task<LocateResult> CartScreen::getCurrentPosition() {
  // Nothing of the screen is touched after the wait: it may be gone by then.
  Geolocation& geolocation = Geolocation::instance();
  co_return co_await locateDeviceForAddress(geolocation);
}

}  // namespace kivo
