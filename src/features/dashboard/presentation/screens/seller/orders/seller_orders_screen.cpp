/*
 * Runs the seller's order board: it loads one page of orders, splits the open ones into three
 * lanes and draws a card with actions for each order in the chosen lane. Opening the board's
 * route, returning to the app, the poll timer and the paging controls all end in load(), which
 * allows one request at a time. A finished load refreshes the waiting times, sounds, alerts and
 * printing before the view is compared and perhaps rebuilt. Widgets are thrown away on a rebuild,
 * so state that must last lives in the screen's members. Polling needs both the active route and a
 * resumed app.
 */
#include "features/dashboard/presentation/screens/seller/orders/seller_orders_screen.h"

#include "core/theme/kivo_role.h"

#include "core/audio/seller_order_alert_sound.h"
#include "core/errors/format_app_error.h"
#include "core/navigation/screen_navigator.h"
#include "core/network/public_files.h"
#include "core/settings/preferences.h"
#include "core/utils/detached_task.h"
#include "core/utils/time_source.h"
#include "core/widgets/clamped_text_label.h"
#include "core/widgets/glass_card.h"
#include "core/widgets/kivo_flow_layout.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/failed_load_view.h"
#include "core/widgets/kivo_network_image.h"
#include "core/widgets/kivo_snack_bar.h"
#include "core/widgets/kivo_spinner.h"
#include "core/widgets/kivo_sync_hint_banner.h"
#include "core/widgets/widget_theme.h"
#include "features/dashboard/data/seller/seller_portal_repository.h"
#include "features/dashboard/presentation/screens/seller/printing/seller_board_auto_print.h"
#include "features/dashboard/presentation/screens/seller/orders/seller_order_route_map.h"
#include "features/dashboard/presentation/screens/seller/orders/seller_orders_dialogs.h"
#include "features/dashboard/presentation/screens/seller/seller_shared.h"
#include "features/dashboard/presentation/screens/seller/seller_shared_layout.h"
#include "features/dashboard/presentation/widgets/dashboard_pages.h"

#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include <qcoro/qcorosignal.h>

#include <algorithm>

namespace kivo {

using namespace seller;

namespace {

// Both texts are read as UTF-8, so the Arabic literals at the call sites depend on the source
// being compiled as UTF-8.
QString boardText(const QWidget* context, const char* english, const char* arabic) {
  return prefersArabic(context) ? QString::fromUtf8(arabic) : QString::fromUtf8(english);
}

// Of maxLines, the value 1 alone has an effect: it turns word wrap off. Any other number, 0
// included, wraps with no limit on the lines.
QLabel* boardLabel(const QString& text, QWidget* parent, int weight = QFont::Normal, int maxLines = 0) {
  auto* label = new QLabel(text, parent);
  label->setWordWrap(maxLines != 1);
  // Names, phones and addresses in Latin script start beside their icons in Arabic too.
  label->setAlignment(readingStart(parent));
  // A normal weight leaves the label's font unset, so it goes on following its parent and the
  // theme.
  if (weight != QFont::Normal) {
    QFont font = label->font();
    font.setWeight(static_cast<QFont::Weight>(weight));
    label->setFont(font);
  }
  return label;
}

// An icon before a text, on one row.
QWidget* boardIconRow(const QString& icon, const QString& text, QWidget* parent, const QString& objectName) {
  auto* row = new QWidget(parent);
  row->setObjectName(objectName);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(6);
  layout->addWidget(new KivoIconLabel(icon, 18, QColor(), row));
  auto* label = boardLabel(text, row);
  // The label is named after its row, so "sellerOrderPhone" holds "sellerOrderPhoneText"; renaming
  // the row renames both.
  label->setObjectName(objectName + QStringLiteral("Text"));
  layout->addWidget(label, 1);
  return row;
}

// A tinted box with a heading over selectable text.
QWidget* boardNoteBox(const QString& heading, const QString& text, const QColor& tint, const QString& icon, QWidget* parent,
                      const QString& objectName) {
  auto* box = new QFrame(parent);
  box->setObjectName(objectName);
  // The one tint colours both parts of the box: 12% of it fills the background and 45% draws the
  // border.
  setLook(box, KivoLook{.role = KivoRole::tintedBox, .tint = KivoColor::fixed(tint).at(0.12),
                        .side = KivoColor::fixed(tint).at(0.45), .shape = {.radius = 12}});
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(10, 8, 10, 8);
  auto* head = new QHBoxLayout;
  if (!icon.isEmpty()) head->addWidget(new KivoIconLabel(icon, 18, tint, box));
  head->addWidget(boardLabel(heading, box, QFont::Bold), 1);
  column->addLayout(head);
  // Blank text leaves a box with a heading and no body, which is how the pickup band on a card is
  // made.
  if (!text.isEmpty()) {
    auto* body = boardLabel(text, box);
    body->setObjectName(objectName + QStringLiteral("Text"));
    body->setTextInteractionFlags(Qt::TextSelectableByMouse);
    column->addWidget(body);
  }
  return box;
}

// The waiting time of one card, redrawn every second by a ticker of its own: a new second repaints
// the pill's digits alone, neither its card nor the pills beside it.
class SellerWaitingTimerPill : public SellerMetricPill {
public:
  // The time source is kept by reference and read on each redraw, so it has to outlive the pill.
  SellerWaitingTimerPill(QDateTime start, QString label, TimeSource& time, QWidget* parent)
      : SellerMetricPill(QStringLiteral("schedule"), Ticking{}, parent), m_start(std::move(start)),
        m_label(std::move(label)), m_time(time) {
    setObjectName(QStringLiteral("sellerWaitingPill"));
    redraw();
    // Ticks when the shown second changes, not a second after the card was made: the pills of a
    // board (whose orders start on whole seconds) change together.
    m_timer = m_time.createTimer(true, [this] { redraw(); });
    // A one-shot timer covers the rest of the current second, then starts the repeating one.
    // m_timer is therefore created first, because this callback starts it.
    m_first = m_time.createTimer(false, [this] {
      redraw();
      m_timer->start(std::chrono::seconds(1));
    });
    // Milliseconds already spent in the current second of waiting. A start 7300 ms ago gives 300,
    // so the first tick comes after 700 ms. For a start 300 ms in the future the remainder in C++
    // is -300; adding 1000 and taking the remainder again gives 700, so the tick comes after 300
    // ms, still on a whole second.
    const qint64 into = ((m_start.msecsTo(m_time.now()) % 1000) + 1000) % 1000;
    m_first->start(std::chrono::milliseconds(1000 - into));
  }

private:
  void redraw() {
    // Counted afresh from the start time instead of adding one per tick, so a late or missed tick
    // doesn't make the shown time drift.
    const auto waited = std::chrono::milliseconds(m_start.msecsTo(m_time.now()));
    setText(m_label + QStringLiteral(": ") + waitingDurationText(waited));
  }
  QDateTime m_start;
  QString m_label;
  TimeSource& m_time;
  std::unique_ptr<KivoTimer> m_timer;
  std::unique_ptr<KivoTimer> m_first;
};

// The cards of a lane: 3 columns from 1280 wide, 2 from 860, else 1, with gaps of 12.
class SellerOrderCardGrid : public QWidget {
public:
  explicit SellerOrderCardGrid(QWidget* parent) : QWidget(parent), m_grid(new QGridLayout(this)) {
    setObjectName(QStringLiteral("sellerOrderGrid"));
    m_grid->setContentsMargins(0, 0, 0, 0);
    m_grid->setSpacing(12);
  }
  void addCard(QWidget* card) {
    m_cards << card;
    // Before the first layout width() is a provisional size, so this placing may use the wrong
    // number of columns; resizeEvent puts it right once the real width is known.
    place(width());
  }
  static int columnsFor(int width) { return width >= 1280 ? 3 : width >= 860 ? 2 : 1; }
  int columns() const { return m_columns; }

protected:
  void resizeEvent(QResizeEvent* event) override {
    QWidget::resizeEvent(event);
    // Cards are laid out again when the column count changes, at 860 and 1280, and not for each
    // pixel of a window drag.
    if (columnsFor(width()) != m_columns) place(width());
  }

private:
  void place(int width) {
    m_columns = columnsFor(width);
    setProperty("columns", m_columns);
    // Taking a card out of the layout doesn't delete it or change its parent. All are taken out
    // before any is put back, so no card stays registered in its old cell.
    for (QWidget* card : m_cards) m_grid->removeWidget(card);
    // Cards fill row by row. With 5 cards at 900 wide there are 2 columns, and the last card (i =
    // 4) lands in row 2, column 0.
    for (int i = 0; i < m_cards.size(); ++i) m_grid->addWidget(m_cards[i], i / m_columns, i % m_columns, Qt::AlignTop);
    // All three columns are set, not just those in use: a column left over from a wider layout
    // would otherwise keep its stretch and hold empty space.
    for (int c = 0; c < 3; ++c) m_grid->setColumnStretch(c, c < m_columns ? 1 : 0);
  }
  QGridLayout* m_grid;
  QList<QWidget*> m_cards;
  int m_columns = 1;
};

// The lane tabs: side by side in equal widths, compact (centred, 13-point) below 860 wide.
class SellerLaneTabs : public QWidget {
public:
  explicit SellerLaneTabs(QWidget* parent) : QWidget(parent), m_row(new QHBoxLayout(this)) {
    setObjectName(QStringLiteral("sellerLaneTabs"));
    m_row->setContentsMargins(0, 0, 0, 0);
    m_row->setSpacing(8);
  }
  void addTab(QPushButton* tab) {
    m_tabs << tab;
    m_row->addWidget(tab, 1);
  }
  bool compact() const { return m_compact; }

protected:
  void resizeEvent(QResizeEvent* event) override {
    QWidget::resizeEvent(event);
    const bool compact = width() < 860;
    // Fonts are touched on crossing 860 and not on other resizes. The starting value is false, so
    // a row that is wide from the start keeps the fonts its tabs were given.
    if (compact == m_compact) return;
    m_compact = compact;
    for (QPushButton* tab : m_tabs) {
      QFont font = tab->font();
      if (compact) font.setPointSize(13);
      tab->setFont(compact ? font : QFont());
      // The property records the mode on the tab itself, where it can be read without asking this
      // row.
      tab->setProperty("compact", compact);
    }
  }

private:
  QHBoxLayout* m_row;
  QList<QPushButton*> m_tabs;
  bool m_compact = false;
};

// A card that opens the order when pressed anywhere outside its buttons.
class SellerOrderCardFrame : public GlassCard {
public:
  SellerOrderCardFrame(std::function<void()> onTap, QWidget* parent)
      : GlassCard(GlassCard::Options{QMargins(14, 14, 14, 14), 20}, parent), m_onTap(std::move(onTap)) {
    setCursor(Qt::PointingHandCursor);
  }

protected:
  void mouseReleaseEvent(QMouseEvent* event) override {
    // The release must be inside the card, so a press that is dragged off it and let go elsewhere
    // opens nothing. The buttons on the card take their own left clicks, which therefore don't
    // arrive here.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_onTap) {
      // Run on the next turn of the event loop, after this handler has returned, because opening a
      // page may take the card away. With the card as context, the call is dropped if the card is
      // deleted first.
      QTimer::singleShot(0, this, m_onTap);
    }
    GlassCard::mouseReleaseEvent(event);
  }

private:
  std::function<void()> m_onTap;
};

const QColor kAmberText(0x7A, 0x5A, 0x00);
const QColor kAmber(0xB0, 0x89, 0x00);
const QColor kDeliveryBlue(0x02, 0x84, 0xC7);

QString laneKey(SellerOrdersLane lane) {
  // No default branch, so a compiler that checks enum switches can point here when a lane is
  // added. The empty key after the switch covers a value outside the enum.
  switch (lane) {
    case SellerOrdersLane::pending:
      return QStringLiteral("pending");
    case SellerOrdersLane::confirmed:
      return QStringLiteral("confirmed");
    case SellerOrdersLane::delivery:
      return QStringLiteral("delivery");
  }
  return {};
}

}  // namespace

SellerOrdersScreen::SellerOrdersScreen(SellerOrdersScreenDeps deps, QWidget* parent)
    : QWidget(parent), m_deps(std::move(deps)) {
  setObjectName(QStringLiteral("sellerOrdersScreen"));
  // Without an HTTP client there is no repository; load() then returns at once and the board stays
  // as it was drawn.
  if (m_deps.http) m_repository = std::make_unique<SellerPortalRepository>(*m_deps.http);
  // The automatic printing gets the same client, preferences, clock and sound as the board, so a
  // clock or preferences handed in for the board apply to both.
  SellerBoardPrintingDeps printing;
  printing.http = m_deps.http;
  printing.preferences = m_deps.preferences;
  printing.time = m_deps.time;
  printing.sellerId = m_deps.sellerId;
  printing.printReceipt = m_deps.printReceipt;
  printing.playNewOrderAlert = m_deps.playNewOrderAlert;
  printing.notifications = m_deps.notifications;
  m_autoPrint = new SellerBoardAutoPrint(this, std::move(printing));
  // Read once here because stateChanged reports later changes, not the state the app is already
  // in.
  m_appResumed = AppLifecycle::instance().isResumed();
  connect(&AppLifecycle::instance(), &AppLifecycle::stateChanged, this, &SellerOrdersScreen::onLifecycleChanged);

  m_bodyLayout = startSellerScreenBody(this);
  m_container = m_bodyLayout->parentWidget();
  buildPage();

  addSellerRefreshKey(this, [this] { runDetached(load(false)); });

  // Draws the body before any request, so the frame isn't empty while the route is being worked
  // out.
  rebuild();
  // The router is reachable once the page sits in the router's view.
  QTimer::singleShot(0, this, [this] {
    if (!m_deps.currentPath) {
      // The navigator is found as an interface, so its "changed()" signal is looked up at run time
      // and connected by name. Checking that the signal exists first avoids a failed connect on a
      // navigator without it. When the path comes from m_deps.currentPath, no connection is made
      // here.
      if (auto* object = dynamic_cast<QObject*>(ScreenNavigator::of(this));
          object && object->metaObject()->indexOfSignal("changed()") >= 0) {
        connect(object, SIGNAL(changed()), this, SLOT(handleRouteChangedSlot()));
      }
    }
    // Called once by hand, since the route may already be this one and no change would be
    // signalled. This is what starts the first load and the polling.
    handleRouteChanged();
    // After the first frame: the automatic printing's switch, record and store setting.
    runDetached(m_autoPrint->restore());
  });
}

// The poll callback holds a bare `this`, so the timer has to go before the members it would use.
SellerOrdersScreen::~SellerOrdersScreen() { stopPolling(); }

void SellerOrdersScreen::buildPage() {
  // The frame carries the title in the screen's language: it is made again when that changes,
  // around the same body.
  DashboardPage::Options options;
  options.title = boardText(this, "Orders", "الطلبات");
  options.path = kRoutePath;
  options.maxWidth = 1160;
  // The frame keeps this callback, so it holds a guarded pointer and does nothing once the screen
  // is gone.
  QPointer<SellerOrdersScreen> self(this);
  options.onRefresh = [self]() -> QCoro::Task<void> {
    if (self) co_await self->load(false);
  };
  m_frame = seller::replacePageFrame(this, m_frame, m_container, std::move(options));
  // Remembers the language the frame was titled in; changeEvent compares against it to decide
  // whether the frame must be made again.
  m_frameArabic = arabic();
}

TimeSource& SellerOrdersScreen::time() const { return m_deps.time ? *m_deps.time : TimeSource::system(); }

Preferences& SellerOrdersScreen::preferences() const {
  return m_deps.preferences ? *m_deps.preferences : Preferences::instance();
}

bool SellerOrdersScreen::arabic() const { return prefersArabic(this); }

QString SellerOrdersScreen::currentPath() const { return seller::sellerCurrentRoutePath(this, m_deps.currentPath); }

void SellerOrdersScreen::handleRouteChangedSlot() { handleRouteChanged(); }

void SellerOrdersScreen::handleRouteChanged() {
  const bool active = currentPath() == kRoutePath;
  // Route signals also arrive for moves that don't concern this board. Acting on real changes
  // alone keeps them from restarting the poll interval or loading again.
  if (active == m_routeActive) return;
  m_routeActive = active;
  if (active) {
    // With a page already in hand the load is silent and the old cards stay until the answer
    // comes; without one it is a visible load with a spinner.
    runDetached(load(m_response.has_value()));
    startPolling();
  } else {
    stopPolling();
  }
}

void SellerOrdersScreen::onLifecycleChanged(AppLifecycle::State state) {
  if (state == AppLifecycle::State::resumed) {
    m_appResumed = true;
    // Loaded at once, since the orders may have changed while polling was stopped; startPolling
    // alone would wait a whole interval first.
    runDetached(load(true));
    startPolling();
  } else {
    m_appResumed = false;
    stopPolling();
  }
}

// The timer exists only while polling, so a null pointer means stopped.
bool SellerOrdersScreen::isPolling() const { return m_pollTimer && m_pollTimer->isActive(); }

void SellerOrdersScreen::startPolling() {
  // Any earlier timer is dropped first, so there is at most one and a new start counts a full
  // interval from now.
  stopPolling();
  // Both callers set their own flag and then come here, so this one test holds back polling when
  // the app is resumed on another route, or the route opens while the app is not resumed.
  if (!m_appResumed || !m_routeActive) return;
  m_pollTimer = time().createTimer(true, [this] { runDetached(load(true)); });
  m_pollTimer->start(kPollInterval);
}

// Stops further polls; a load already under way runs to its end.
void SellerOrdersScreen::stopPolling() { m_pollTimer.reset(); }

// ---- Load ------------------------------------------------------------------------------------

QCoro::Task<void> SellerOrdersScreen::load(bool silent) {
  // At most one orders request runs at a time. A caller that joins sends nothing itself, and its
  // `silent` has no effect on the load already running.
  if (m_loadFlight) {
    // A second caller joins the load in flight. It waits on that load's own state, which the
    // load fires when it ends, also after the board has closed.
    const CancelToken flight = *m_loadFlight;
    if (!flight.isCancelled()) co_await qCoro(flight.signal(), &CancelSignal::cancelled);
    co_return;
  }
  if (!m_repository) co_return;
  CancelToken flight;
  // The member holds a copy of the token that shares its state with the local one, which stays
  // usable in this coroutine if the screen is deleted while waiting.
  m_loadFlight = flight;
  // A visible load shows itself before the request goes out: the old error is cleared and the
  // spinner appears if there is no page yet. A silent one leaves the view alone until the answer
  // is here.
  if (!silent) {
    m_loading = true;
    m_error.clear();
    m_refused = false;
    rebuild();
  }
  // The screen can be deleted during any co_await. The guard turns null then, and members must not
  // be touched after a wait until it has been checked.
  QPointer<SellerOrdersScreen> guard(this);
  co_await loadBody(silent);
  // "Cancelled" means "ended" here: it wakes the callers that joined. It comes before the guard
  // check so that they are also released when the screen has gone in the meantime.
  flight.cancel();
  if (!guard) co_return;
  m_loadFlight.reset();
  emit loadFinished();
}

QCoro::Task<void> SellerOrdersScreen::loadBody(bool silent) {
  QPointer<SellerOrdersScreen> guard(this);
  std::exception_ptr failure;
  try {
    // The answer stays in a local until the drivers have been tried, so the cards are built from
    // the new orders and the new driver list together.
    PagedResponse<std::vector<SellerOrder>> response = co_await m_repository->fetchOrders(m_page, m_perPage);
    if (!guard) co_return;
    if (shouldRefreshDrivers(silent, m_appResumed, !m_drivers.empty(), m_driversFetchedAt, time().now())) {
      try {
        std::vector<SellerInternalDriver> drivers = co_await m_repository->fetchDeliveryDrivers();
        if (!guard) co_return;
        // Replaced only after a successful answer, along with the time it was fetched; a failure
        // leaves both as they were, and the next load decides again from the old time.
        m_drivers = std::move(drivers);
        m_driversFetchedAt = time().now();
      } catch (...) {
        // A failed driver list keeps the one in hand; the board still loads.
      }
      if (!guard) co_return;
    }
    const ApiPagination& paging = response.pagination;
    // A last page of 0, as an empty list may report, counts as 1, so the range for the clamp below
    // stays valid.
    const std::int64_t last = std::max<std::int64_t>(1, paging.lastPage);
    // The page follows the answer. If it reports page 7 of 3, for instance, m_page becomes 3 and
    // the next poll asks for page 3.
    m_page = static_cast<int>(std::clamp<std::int64_t>(paging.currentPage, 1, last));
    // A size of 0 means none was given, so the chosen size stays.
    if (paging.perPage != 0) m_perPage = static_cast<int>(paging.perPage);
    m_response = std::move(response);
    m_error.clear();
    m_refused = false;
    m_loading = false;
    // Must come before the comparison below: it updates the first-seen and waiting times, which
    // the cards show and rebuildIfChanged compares.
    afterLoad(m_response->data);
    // A poll every 15 s mostly brings the page back as it was: then no card is built again.
    rebuildIfChanged();
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure && guard) {
    // m_response is left as it is, so after a failed load the last orders stay on the board under
    // a banner. The full failure view appears only if no page was ever loaded.
    m_error = formatSellerError(failure, arabic());
    m_refused = isRefusal(failure);
    m_loading = false;
    rebuildIfChanged();
  }
}

void SellerOrdersScreen::afterLoad(const std::vector<SellerOrder>& orders) {
  const QDateTime now = time().now();
  QSet<QString> onPage;
  for (const SellerOrder& order : orders) {
    onPage.insert(order.id);
    // An order without a readable creation time counts from the moment it was first seen. The
    // entry isn't overwritten by later loads, otherwise its waiting time would start again at each
    // poll.
    if (!m_firstSeenAt.contains(order.id)) m_firstSeenAt.insert(order.id, parseBestOrderCreatedAt(order, now).value_or(now));
    hydrateWaitingStart(order);
  }
  // Forgets orders that have left the page, so the map doesn't grow over a long day. erase()
  // returns the next iterator; advancing the erased one would be invalid.
  for (auto it = m_firstSeenAt.begin(); it != m_firstSeenAt.end();) it = onPage.contains(it.key()) ? std::next(it) : m_firstSeenAt.erase(it);
  for (auto it = m_waitingStarts.begin(); it != m_waitingStarts.end();) {
    it = onPage.contains(it.key()) ? std::next(it) : m_waitingStarts.erase(it);
  }
  // These run on their own, so a sound, an open dialog or a print job doesn't hold up the load or
  // the drawing.
  runDetached(syncNewOrderAlertFeed(orders));
  runDetached(showFirstOrderAlertIfNeeded(orders));
  if (m_autoPrint->enabled()) runDetached(m_autoPrint->syncFeed(orders));
}

void SellerOrdersScreen::hydrateWaitingStart(const SellerOrder& order) {
  const QString id = order.id.trimmed();
  // Nothing to do when the start is known or already being asked for; without the second test a
  // slow answer would bring another request for the same order at the next poll.
  if (id.isEmpty() || m_waitingStarts.contains(id) || m_waitingLookups.contains(id)) return;
  // The time in the list itself is used when it can be read. Only orders without one cost a
  // request of their own.
  if (auto start = parseBestOrderCreatedAt(order, time().now())) {
    m_waitingStarts.insert(id, *start);
    return;
  }
  m_waitingLookups.insert(id);
  runDetached(lookUpWaitingStart(id, order));
}

QCoro::Task<void> SellerOrdersScreen::lookUpWaitingStart(QString id, SellerOrder listed) {
  QPointer<SellerOrdersScreen> guard(this);
  std::optional<SellerOrder> detail;
  try {
    SellerOrder fetched = co_await m_repository->fetchOrder(id);
    detail = std::move(fetched);
  } catch (...) {
    // The next load tries again.
  }
  if (!guard) co_return;
  // Removed on success and failure alike; an id left in the set would block later tries.
  m_waitingLookups.remove(id);
  if (!detail) co_return;
  const QDateTime now = time().now();
  // The sources in order of preference: the order's detail, the listed order, then the moment it
  // was first seen.
  std::optional<QDateTime> start = parseBestOrderCreatedAt(*detail, now);
  if (!start) start = parseBestOrderCreatedAt(listed, now);
  if (!start && m_firstSeenAt.contains(id)) start = m_firstSeenAt.value(id);
  if (!start) co_return;
  m_waitingStarts.insert(id, *start);
  // The start was just added, so the comparison in rebuildIfChanged would find a difference
  // anyway.
  rebuild();
}

// Used while a card is built, so it stores nothing and sends nothing. With no time from any of the
// three sources the card gets no waiting pill.
std::optional<QDateTime> SellerOrdersScreen::waitingStart(const SellerOrder& order) const {
  const QString id = order.id.trimmed();
  if (m_waitingStarts.contains(id)) return m_waitingStarts.value(id);
  if (auto parsed = parseBestOrderCreatedAt(order, time().now())) return parsed;
  if (m_firstSeenAt.contains(id)) return m_firstSeenAt.value(id);
  return std::nullopt;
}

// The orders come by value: the coroutine may wait while a later load replaces m_response, and a
// reference into it would then dangle.
QCoro::Task<void> SellerOrdersScreen::syncNewOrderAlertFeed(std::vector<SellerOrder> orders) {
  const QStringList ids = pendingSellerOrderIds(orders);
  const QSet<QString> current(ids.begin(), ids.end());
  // The first load just records what is pending, so opening the board doesn't sound an alert for
  // orders that were already there.
  if (!m_pendingFeedSeeded) {
    m_knownPendingIds = current;
    m_pendingFeedSeeded = true;
    co_return;
  }
  // Compares with the ids of the load before. From {A, B} to {B, C} the alert sounds for C; from
  // {A, B} to {B} nothing is new and it stays silent.
  const bool anyNew = !(current - m_knownPendingIds).isEmpty();
  // Updated before the sound setting is read, so orders that arrive while the sound is off don't
  // set it off later.
  m_knownPendingIds = current;
  if (!anyNew || !preferences().getBool(kSoundEnabledKey).value_or(true)) co_return;
  if (m_deps.playNewOrderAlert) {
    co_await m_deps.playNewOrderAlert();
  } else {
    co_await SellerOrderAlertSound::instance().playNewOrderAlert();
  }
}

QCoro::Task<void> SellerOrdersScreen::showFirstOrderAlertIfNeeded(std::vector<SellerOrder> orders) {
  // An alert doesn't open over another page. The order isn't marked as shown here, so a later load
  // with the board in front can still bring it up.
  if (!m_routeActive) co_return;
  QPointer<SellerOrdersScreen> guard(this);
  for (const SellerOrder& order : orders) {
    if (!isOpenSellerOrder(order)) continue;
    const QString message = order.storeOrderAlertMessage.trimmed();
    if (message.isEmpty()) continue;
    // The key is made from the order and the text, so a changed message on the same order counts
    // as a new one.
    const QString key = orderAlertAckKey(order.id, message);
    if (m_shownAlertKeys.contains(key)) continue;
    // Marked before the dialog opens: polling goes on while it is up, and the next load would
    // otherwise open a second one for the same message.
    m_shownAlertKeys.insert(key);
    if (preferences().getBool(key).value_or(false)) continue;
    if (!m_routeActive) co_return;
    co_await showStoreAlertDialog(this, message);
    if (!guard) co_return;
    // Stored after the dialog is closed, so a message still open when the program ends is shown
    // again the next time. The set in memory covers this run, the preference later ones.
    preferences().setBool(key, true);
    // One message per load; messages on other orders wait for the following loads, so dialogs from
    // one pass don't pile up.
    co_return;
  }
}

// ---- Actions ---------------------------------------------------------------------------------

void SellerOrdersScreen::showSnack(const QString& text) { showPlainSnackBar(this, text, std::chrono::seconds(3), time()); }

void SellerOrdersScreen::runOrderAction(const QString& orderId, std::function<QCoro::Task<void>()> action) {
  // One press, one request: the card's buttons wait for the answer.
  if (m_busyOrders.contains(orderId)) return;
  // Marked first and drawn at once, so the buttons that change the order are already disabled
  // while the action waits for a dialog or the service.
  m_busyOrders.insert(orderId);
  rebuild();
  QPointer<SellerOrdersScreen> guard(this);
  runDetached([guard, orderId, action = std::move(action)]() -> QCoro::Task<void> {
    QCoro::Task<void> task = action();
    co_await std::move(task);
    if (!guard) co_return;
    // Taken off after the action has finished, whether it went through, failed with a notice or
    // was dismissed in its dialog; the rebuild enables the buttons again.
    guard->m_busyOrders.remove(orderId);
    guard->rebuild();
  });
}

QCoro::Task<void> SellerOrdersScreen::advance(SellerOrder order) {
  const QString next = nextSellerStatusCode(order);
  const QString current = seller::sellerOrderStatusCode(order.status);
  // Ends quietly when there is no next status or it is the one the order already has, so no empty
  // change is sent.
  if (next.isEmpty() || next == current) co_return;
  QPointer<SellerOrdersScreen> guard(this);
  SellerStatusChangeOptions options;
  // Confirming is the one step that needs a preparation time. Dismissing the chooser ends the
  // action here, before anything has been sent.
  if (next == QLatin1String("confirmed")) {
    const std::optional<int> minutes = co_await promptBoardPreparationMinutes(this);
    if (!guard || !minutes) co_return;
    options.prepMinutes = *minutes;
  }
  std::exception_ptr failure;
  try {
    SellerOrder updated = co_await m_repository->updateOrderStatus(order.id, next, options);
    if (!guard) co_return;
    // Comes after the status change has succeeded and gives back the newest copy of the order,
    // which is the one passed on for printing.
    SellerOrder settled = co_await autoConfirmSellerManagedCashIfNeeded(next, order, updated);
    if (!guard) co_return;
    // Printing runs on its own, so the notice and the reload don't wait for it.
    if (next == QLatin1String("confirmed")) runDetached(m_autoPrint->printConfirmedOrder(settled));
    showSnack(boardText(this, "Status updated.", "تم تحديث الحالة."));
    // A silent reload brings the order's new status and lane from the service; the order returned
    // above isn't written into the page in hand.
    runDetached(load(true));
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure && guard) showSnack(formatSellerError(failure, arabic()));
}

QCoro::Task<SellerOrder> SellerOrdersScreen::autoConfirmSellerManagedCashIfNeeded(QString target, SellerOrder before,
                                                                                  SellerOrder after) {
  // Decides from the order before and after the change and the target status. Without a match the
  // updated order is handed back unchanged, so the caller can use the result in either case.
  if (!shouldAutoConfirmSellerManagedCash(before, after, target)) co_return after;
  try {
    SellerOrder confirmed = co_await m_repository->confirmCashReceived(after.id);
    co_return confirmed;
  } catch (...) {
    // The status change counts as done; the cash stays for the order detail.
  }
  co_return after;
}

QCoro::Task<void> SellerOrdersScreen::chooseStoreDriver(SellerOrder order) {
  const QString next = nextSellerStatusCode(order);
  // The order must be one step from being assigned to delivery; for any other step nothing
  // happens.
  if (next != QLatin1String("assigned_to_delivery") || next == seller::sellerOrderStatusCode(order.status)) co_return;
  std::vector<SellerInternalDriver> candidates;
  for (const SellerInternalDriver& driver : m_drivers) {
    // Inactive drivers are left out. If that leaves nobody, the order goes the way of a platform
    // driver instead of opening an empty chooser.
    if (driver.isActive) candidates.push_back(driver);
  }
  if (candidates.empty()) {
    co_await requestPlatformDriver(order);
    co_return;
  }
  QPointer<SellerOrdersScreen> guard(this);
  const std::optional<QString> driverId = co_await chooseStoreDriverDialog(this, candidates);
  if (!guard || !driverId) co_return;
  std::exception_ptr failure;
  try {
    SellerStatusChangeOptions options;
    // The mode is what tells the two ways apart: "seller_managed" for a store driver here,
    // "platform" in requestPlatformDriver, both with the same target status.
    options.deliveryManagementMode = QStringLiteral("seller_managed");
    co_await m_repository->updateOrderStatus(order.id, QStringLiteral("assigned_to_delivery"), options);
    co_await m_repository->assignDeliveryDriver(order.id, *driverId);
    if (!guard) co_return;
    showSnack(boardText(this, "The order was assigned to a store driver.", "تم إسناد الطلب لسائق المحل."));
    runDetached(load(true));
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure && guard) showSnack(formatSellerError(failure, arabic()));
}

QCoro::Task<void> SellerOrdersScreen::requestPlatformDriver(SellerOrder order) {
  const QString next = nextSellerStatusCode(order);
  // Checked again although buildOrderCard has its own conditions, because chooseStoreDriver also
  // calls this directly.
  if (next != QLatin1String("assigned_to_delivery") || next == seller::sellerOrderStatusCode(order.status)) co_return;
  QPointer<SellerOrdersScreen> guard(this);
  std::exception_ptr failure;
  try {
    SellerStatusChangeOptions options;
    options.deliveryManagementMode = QStringLiteral("platform");
    co_await m_repository->updateOrderStatus(order.id, QStringLiteral("assigned_to_delivery"), options);
    co_await m_repository->requestNearbyDrivers(order.id);
    if (!guard) co_return;
    showSnack(boardText(this, "A delivery driver was requested for this order.", "تم طلب عامل توصيل لهذا الطلب."));
    runDetached(load(true));
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure && guard) showSnack(formatSellerError(failure, arabic()));
}

void SellerOrdersScreen::openDetail(const QString& orderId) {
  // The detail page lies below the board's own path, so order 57 opens kRoutePath followed by
  // "/57". Without a navigator above the screen nothing happens.
  if (ScreenNavigator* navigator = ScreenNavigator::of(this)) navigator->push(kRoutePath + QLatin1Char('/') + orderId);
}

void SellerOrdersScreen::openInMaps(const SellerOrder& order) {
  // A blank address gives the map nothing to show, so no dialog opens.
  if (order.address.trimmed().isEmpty()) return;
  runDetached(showOrderRouteMapDialog(this, order, m_deps.launchUrl));
}

void SellerOrdersScreen::openDepositReceiptPreview(const QString& address, const QString& title) {
  runDetached(showDepositReceiptPreview(this, resolvePublicImageUrl(address, m_deps.apiBase), title));
}

// ---- Paging and lanes ------------------------------------------------------------------------

void SellerOrdersScreen::setLane(SellerOrdersLane lane) {
  // Lanes are a filter over the page in hand, so changing one redraws without a request. Pressing
  // the current lane again ends here.
  if (lane == m_lane) return;
  m_lane = lane;
  m_page = 1;
  rebuild();
}

void SellerOrdersScreen::changePerPage(int size) {
  m_perPage = size;
  // Back to the first page, because a page number stands for other orders once the size changes:
  // page 3 starts at order 21 with 10 per page, but at order 101 with 50.
  m_page = 1;
  runDetached(load(false));
}

void SellerOrdersScreen::goToPage(int page) {
  m_page = page;
  runDetached(load(false));
}

void SellerOrdersScreen::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LocaleChange) {
    // A locale change may keep the language, and then the frame stays; the body is drawn again
    // either way.
    if (arabic() != m_frameArabic) buildPage();
    rebuild();
  }
}

// ---- View ------------------------------------------------------------------------------------

SellerOrdersScreen::BoardInputs SellerOrdersScreen::boardInputs() const {
  // Copies the state the body is drawn from. A member that buildBody or the cards start to read
  // has to be added here and to the comparison in rebuildIfChanged, or a poll that changes it
  // alone would leave old cards on the screen.
  return BoardInputs{m_response, m_error,       m_refused,       m_loading,    m_lane,       m_page,
                     m_perPage,  m_drivers,     m_firstSeenAt,   m_waitingStarts, m_busyOrders, arabic()};
}

void SellerOrdersScreen::rebuildIfChanged() {
  // Compared member by member: a copy of the page in hand would cost as much as the comparison.
  if (m_body && m_builtFrom) {
    const BoardInputs& built = *m_builtFrom;
    if (built.response == m_response && built.error == m_error && built.refused == m_refused && built.loading == m_loading &&
        built.lane == m_lane && built.page == m_page && built.perPage == m_perPage && built.drivers == m_drivers &&
        built.firstSeenAt == m_firstSeenAt && built.waitingStarts == m_waitingStarts &&
        built.busyOrders == m_busyOrders && built.arabic == arabic()) {
      return;
    }
  }
  rebuild();
}

void SellerOrdersScreen::rebuild() {
  if (!m_bodyLayout) return;
  // Recorded on each rebuild, also those that skip the comparison, so the next poll compares with
  // what is really on the screen.
  m_builtFrom = boardInputs();
  if (m_body) {
    m_bodyLayout->removeWidget(m_body);
    // Hidden at once because deleteLater works only after control is back in the event loop; a
    // direct delete could destroy a widget whose signal handler is still running.
    m_body->hide();
    m_body->deleteLater();
  }
  m_body = buildBody();
  m_bodyLayout->addWidget(m_body);
  m_body->show();  // at once, not on the next turn of the event loop
  emit rebuilt();
}

QWidget* SellerOrdersScreen::buildBody() {
  auto* body = new QWidget;
  body->setObjectName(QStringLiteral("sellerOrdersBody"));
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);
  // Without a page there are three cases: a spinner while loading, the failure view after an
  // error, and just empty space before the first load.
  if (!m_response) {
    if (m_loading) {
      auto* spinner = new KivoSpinner(32, 3, KivoColor::primary(), body);
      spinner->setObjectName(QStringLiteral("sellerOrdersSpinner"));
      column->addWidget(spinner, 0, Qt::AlignCenter);
    } else if (!m_error.isEmpty()) {
      QPointer<SellerOrdersScreen> self(this);
      const KivoRetryAction retry = [self]() -> QCoro::Task<void> {
        if (self) co_await self->load(false);
      };
      column->addWidget(failedLoadView(m_refused, retry, time(), QStringLiteral("sellerOrdersMaintenance"), body));
    }
    column->addStretch(1);
    return body;
  }
  const bool ar = arabic();
  // An error together with a page in hand means the last refresh failed: the banner goes above the
  // older orders, which stay usable.
  if (!m_error.isEmpty()) {
    QPointer<SellerOrdersScreen> self(this);
    auto* banner = new KivoSyncHintBanner(
        [self]() -> QCoro::Task<void> {
          if (self) co_await self->load(false);
        },
        ar ? QStringLiteral("تنبيه: تعذر تحديث بيانات الطلبات من السيرفر مؤقتاً")
           : QStringLiteral("Notice: Server connection interrupted"),
        ar ? QStringLiteral("الطلبات الحالية معروضة وجاهزة للتحضير والتسليم، وجاري محاولة إعادة الاتصال تلقائياً.")
           : QStringLiteral("Current orders remain visible for kitchen preparation and dispatch. Reconnecting automatically..."),
        m_loading, body);
    banner->setObjectName(QStringLiteral("sellerOrdersBanner"));
    column->addWidget(banner);
  }
  // The lane counts and the cards both come from this list of open orders, so closed orders on the
  // page appear in neither.
  std::vector<SellerOrder> open;
  for (const SellerOrder& order : m_response->data) {
    if (isOpenSellerOrder(order)) open.push_back(order);
  }
  column->addWidget(buildLanesPanel(open, body));
  // The pointers lead into `open`, which isn't changed after this and lives until the cards are
  // built. The cards' callbacks copy what they need and don't keep these pointers.
  std::vector<const SellerOrder*> visible;
  for (const SellerOrder& order : open) {
    if (orderMatchesLane(order, m_lane)) visible.push_back(&order);
  }
  if (visible.empty()) {
    auto* empty = sellerSectionEmptyCard(boardText(this, "No results.", "لا توجد نتائج."), sellerLaneLabel(m_lane, ar), 40, body);
    column->addWidget(empty);
  } else {
    auto* grid = new SellerOrderCardGrid(body);
    for (const SellerOrder* order : visible) grid->addCard(buildOrderCard(*order, grid));
    column->addWidget(grid);
  }
  // Depends on the total over all pages, not on the lane, so paging stays within reach when the
  // chosen lane is empty on this page.
  if (m_response->pagination.total > 0) column->addWidget(buildPaginationBar(body));
  column->addStretch(1);
  return body;
}

QWidget* SellerOrdersScreen::buildLanesPanel(const std::vector<SellerOrder>& open, QWidget* parent) {
  const bool ar = arabic();
  auto* card = new GlassCard(GlassCard::Options{QMargins(14, 14, 14, 14), 20}, parent);
  card->setObjectName(QStringLiteral("sellerLanesPanel"));
  auto* column = new QVBoxLayout(card->content());
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(10);
  auto* head = new QHBoxLayout;
  head->addWidget(boardLabel(boardText(this, "Order lanes", "تقسيم الطلبات"), card, QFont::Black), 1);
  int visible = 0;
  int counts[3] = {0, 0, 0};
  for (const SellerOrder& order : open) {
    for (const SellerOrdersLane lane : {SellerOrdersLane::pending, SellerOrdersLane::confirmed, SellerOrdersLane::delivery}) {
      // The lane's enum value is the index into counts, so the three lanes have to be numbered 0
      // to 2; a further lane needs a larger array.
      if (orderMatchesLane(order, lane)) ++counts[static_cast<int>(lane)];
    }
    if (orderMatchesLane(order, m_lane)) ++visible;
  }
  // Orders in the chosen lane over open orders on this page: 4 of 11 reads "Total: 4/11". Orders
  // on other pages aren't counted.
  auto* total = new SellerMetricPill(QStringLiteral("receipt_long"),
                                     boardText(this, "Total", "الإجمالي") + QStringLiteral(": ") + QString::number(visible) +
                                         QLatin1Char('/') + QString::number(open.size()),
                                     card);
  total->setObjectName(QStringLiteral("sellerLanesTotal"));
  head->addWidget(total);
  column->addLayout(head);

  auto* tabs = new SellerLaneTabs(card);
  struct LaneTab {
    SellerOrdersLane lane;
    const char* icon;
  };
  for (const LaneTab& entry : {LaneTab{SellerOrdersLane::pending, "hourglass_top"}, LaneTab{SellerOrdersLane::confirmed, "verified"},
                               LaneTab{SellerOrdersLane::delivery, "delivery_dining"}}) {
    const bool selected = entry.lane == m_lane;
    auto* tab = new QPushButton(sellerLaneLabel(entry.lane, ar) + QStringLiteral("  ") + QString::number(counts[static_cast<int>(entry.lane)]),
                                tabs);
    tab->setObjectName(QStringLiteral("sellerLane_") + laneKey(entry.lane));
    tab->setIcon(iconFor(QString::fromLatin1(entry.icon), 20, selected ? KivoColor::onPrimaryFill() : KivoColor::onSurface()));
    tab->setCheckable(true);
    tab->setChecked(selected);
    tab->setMinimumHeight(44);
    setRole(tab, KivoRole::tab);
    QFont tabFont;
    tabFont.setWeight(selected ? QFont::ExtraBold : QFont::Bold);
    tab->setFont(tabFont);
    connect(tab, &QPushButton::clicked, this, [this, lane = entry.lane, tab] {
      // A click on a checkable button flips it by itself. This sets it back to the lane in force,
      // so pressing the selected tab doesn't switch it off, and another tab lights up only when
      // the rebuild draws it.
      tab->setChecked(lane == m_lane);
      // Deferred because setLane rebuilds the body, and this tab with it, while its click is still
      // being handled.
      QTimer::singleShot(0, this, [this, lane] { setLane(lane); });
    });
    tabs->addTab(tab);
  }
  column->addWidget(tabs);
  return card;
}

QWidget* SellerOrdersScreen::buildOrderCard(const SellerOrder& order, QWidget* parent) {
  const bool ar = arabic();
  // Copied out because the callbacks outlive this call and the order they came from may be
  // replaced by the next load.
  const QString id = order.id;
  auto* card = new SellerOrderCardFrame([this, id] { openDetail(id); }, parent);
  card->setObjectName(QStringLiteral("sellerOrderCard_") + id);
  auto* column = new QVBoxLayout(card->content());
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(8);

  // Heading: title, fulfilment badge, note chip, status badge, receipt badge.
  auto* heading = new KivoFlowLayout(nullptr, 6);
  // Without a display number the title falls back to the id, so order 57 reads "Order #57".
  const QString title = order.displayId.trimmed().isEmpty() ? boardText(this, "Order #", "طلب رقم ") + id : order.displayId.trimmed();
  auto* titleLabel = boardLabel(title, card, QFont::Black, 1);
  titleLabel->setObjectName(QStringLiteral("sellerOrderTitle"));
  heading->addWidget(titleLabel);
  const bool pickup = isPickupOrder(order);
  heading->addWidget(pickup ? statusBadge(KivoColor::fixed(kAmber).at(0.16), KivoColor::fixed(kAmberText),
                                          boardText(this, "Store pickup", "استلام من المحل"), card)
                            : statusBadge(KivoColor::primary().at(0.14), KivoColor::primaryText(),
                                          boardText(this, "Delivery", "توصيل"), card));
  const QString notes = order.notes.value_or(QString()).trimmed();
  if (!notes.isEmpty()) {
    auto* chip = statusBadge(KivoColor::fixed(kAmber).at(0.16), KivoColor::fixed(kAmberText),
                             QStringLiteral("✎ ") + boardText(this, "Note", "ملحوظة"), card);
    chip->setObjectName(QStringLiteral("sellerOrderNoteChip"));
    heading->addWidget(chip);
  }
  const StatusBadgeColors colours = sellerOrderStatusBadgeColors(order.status);
  auto* status = statusBadge(colours.background, colours.foreground, boardDisplayStatusText(order, ar), card);
  status->setObjectName(QStringLiteral("sellerOrderStatus"));
  heading->addWidget(status);
  const QString receipt = order.manualDepositReceiptUrl.value_or(QString()).trimmed();
  // Both are needed: a receipt address on an order that requires no deposit is ignored. The badge
  // in the heading and the preview box below share this answer.
  const bool hasReceipt = order.manualDepositRequired && !receipt.isEmpty();
  if (hasReceipt) {
    heading->addWidget(statusBadge(KivoColor::secondary(), KivoColor::onSecondary(),
                                   boardText(this, "Receipt uploaded", "تم رفع الإيصال"), card));
  }
  column->addLayout(heading);

  column->addWidget(boardIconRow(QStringLiteral("person"), order.customerName, card, QStringLiteral("sellerOrderCustomer")));
  column->addWidget(boardIconRow(QStringLiteral("call"), order.phone, card, QStringLiteral("sellerOrderPhone")));
  if (pickup) {
    auto* band = boardNoteBox(boardText(this, "Customer will pick up from store", "العميل هيستلم الطلب من المحل"), QString(), kAmber,
                              QStringLiteral("storefront"), card, QStringLiteral("sellerOrderPickupBand"));
    column->addWidget(band);
  }
  if (!order.address.trimmed().isEmpty()) {
    column->addWidget(boardIconRow(QStringLiteral("place"), order.address, card, QStringLiteral("sellerOrderAddress")));
  }
  if (!order.items.empty()) {
    auto* lines = new QFrame(card);
    lines->setObjectName(QStringLiteral("sellerOrderLines"));
    setRole(lines, KivoRole::outlinedBox, KivoColor::divider().at(0.6), KivoShape{.radius = 12});
    auto* list = new QVBoxLayout(lines);
    list->setContentsMargins(10, 8, 10, 8);
    for (const SellerOrderItem& item : order.items) {
      auto* row = new QHBoxLayout;
      // A nameless item still gets its line, with "-" in place of the name, so its quantity isn't
      // lost.
      const QString name = item.name.trimmed().isEmpty() ? QStringLiteral("-") : item.name.trimmed();
      row->addWidget(boardLabel(name, lines, QFont::Bold), 1);
      row->addWidget(boardLabel(QStringLiteral("x") + QString::number(item.qty), lines, QFont::Bold));
      list->addLayout(row);
      const QString summary = sellerOrderCardItemSummary(item);
      if (!summary.isEmpty()) list->addWidget(boardLabel(summary, lines));
      if (!item.notes.trimmed().isEmpty()) {
        list->addWidget(boardLabel(boardText(this, "Note", "ملاحظة") + QStringLiteral(": ") + dataRun(item.notes.trimmed()), lines));
      }
    }
    column->addWidget(lines);
  }
  if (!notes.isEmpty()) {
    column->addWidget(boardNoteBox(boardText(this, "Order note:", "ملحوظة على الأوردر:"), notes, kAmber, QStringLiteral("sticky_note_2"),
                                   card, QStringLiteral("sellerOrderNotes")));
  }
  const QString deliveryNote = order.deliveryNote.value_or(QString()).trimmed();
  if (!deliveryNote.isEmpty()) {
    column->addWidget(boardNoteBox(boardText(this, "Delivery note:", "ملحوظة التوصيل:"), deliveryNote, kDeliveryBlue,
                                   QStringLiteral("delivery_dining"), card, QStringLiteral("sellerOrderDeliveryNote")));
  }
  if (hasReceipt) {
    const QString receiptTitle = boardText(this, "Deposit receipt", "إيصال العربون");
    auto* box = new QFrame(card);
    box->setObjectName(QStringLiteral("sellerOrderDeposit"));
    auto* boxColumn = new QVBoxLayout(box);
    boxColumn->setContentsMargins(0, 0, 0, 0);
    boxColumn->addWidget(boardLabel(receiptTitle, box, QFont::Bold));
    KivoNetworkImage::Options imageOptions;
    imageOptions.height = 140;
    auto* thumb = new KivoNetworkImage(resolvePublicImageUrl(receipt, m_deps.apiBase),
                                       new KivoIconLabel(QStringLiteral("receipt_long"), 36), imageOptions, box);
    thumb->setFixedHeight(140);
    boxColumn->addWidget(thumb);
    auto* view = new QPushButton(boardText(this, "View receipt", "عرض الإيصال"), box);
    view->setObjectName(QStringLiteral("sellerOrderViewReceipt"));
    connect(view, &QPushButton::clicked, this, [this, receipt, receiptTitle] { openDepositReceiptPreview(receipt, receiptTitle); });
    boxColumn->addWidget(view, 0, Qt::AlignLeading);
    column->addWidget(box);
  }

  auto* pills = new KivoFlowLayout(nullptr, 8);
  const QString code = seller::sellerOrderStatusCode(order.status);
  // A delivered order is no longer waiting, so it gets no pill even when its start is known.
  if (const std::optional<QDateTime> start = waitingStart(order); start && code != QLatin1String("delivered")) {
    pills->addWidget(new SellerWaitingTimerPill(*start, boardText(this, "Waiting", "وقت الانتظار"), time(), card));
  }
  auto* totalPill = new SellerMetricPill(QStringLiteral("payments"),
                                         boardText(this, "Total", "الإجمالي") + QStringLiteral(": ") + formatSellerEgp(order.total, ar), card);
  totalPill->setObjectName(QStringLiteral("sellerOrderTotal"));
  pills->addWidget(totalPill);
  column->addLayout(pills);

  // Actions: the shared responsive row (a grid of equal cells on a phone-sized window).
  QList<QWidget*> actions;
  const bool busy = m_busyOrders.contains(id);
  const auto addAction = [&](const QString& objectName, const QString& text, bool filled, std::function<void()> onPress) {
    auto* button = new QPushButton(text, card);
    button->setObjectName(objectName);
    // While an action runs on this order the filled button is disabled; outlined ones, such as
    // viewing or printing, change nothing in its status and stay usable.
    button->setEnabled(!busy || !filled);
    if (filled) {
      setRole(button, KivoRole::filledButton, std::nullopt,
              KivoShape{.radius = 12, .padding = QMargins(14, 8, 14, 8), .weight = 800});
    } else {
      setRole(button, KivoRole::outlinedButton, std::nullopt, KivoShape{.radius = 12, .padding = QMargins(13, 7, 13, 7)});
    }
    // Run after the click has been handled, because most presses lead to a rebuild or another page
    // and the button may go with it. The screen is the context here, not the button, so the action
    // survives its card.
    connect(button, &QPushButton::clicked, this, [this, onPress = std::move(onPress)] { QTimer::singleShot(0, this, onPress); });
    actions << button;
    return button;
  };
  addAction(QStringLiteral("sellerOrderView"), boardText(this, "View", "عرض"), false, [this, id] { openDetail(id); });
  // The order is captured as a copy, so what is printed is the order as this card showed it, also
  // when a poll has replaced the page since.
  addAction(QStringLiteral("sellerOrderPrintSections"), boardText(this, "Print sections", "طباعة الأقسام"), false, [this, order] {
    QPointer<SellerOrdersScreen> guard(this);
    runDetached([guard, order]() -> QCoro::Task<void> {
      if (!guard) co_return;
      const QString outcome = co_await guard->m_autoPrint->printSectionsOnly(order);
      if (guard && !outcome.isEmpty()) guard->showSnack(outcome);
    });
  });
  // The route map is offered while the order is on its way to the customer, and in no other
  // status.
  if (code == QLatin1String("out_for_delivery")) {
    addAction(QStringLiteral("sellerOrderMaps"), boardText(this, "Open in Maps", "فتح في الخرائط"), false,
              [this, order] { openInMaps(order); });
  }
  if (canAdvanceSellerOrder(order)) {
    const bool chooseDriver = shouldChooseStoreDriver(order, m_drivers);
    const bool requestDriver = shouldRequestPlatformDriver(order, m_drivers);
    if (chooseDriver) {
      auto* request = addAction(QStringLiteral("sellerOrderRequestDriver"), boardText(this, "Request app driver", "طلب عامل توصيل"),
                                false, [this, order] {
                                  runOrderAction(order.id, [this, order] { return requestPlatformDriver(order); });
                                });
      // Outlined, but it changes the order, so it is switched off by hand while an action runs;
      // addAction leaves outlined buttons enabled.
      request->setEnabled(!busy);
    }
    QString label;
    if (chooseDriver) {
      label = boardText(this, "Assign to store driver", "إسناد لسائق المحل");
    } else if (requestDriver) {
      label = boardText(this, "Request delivery driver", "طلب عامل توصيل");
    } else {
      // The arrow points the way the line reads: to the left in Arabic.
      label = (ar ? QStringLiteral("← ") : QStringLiteral("→ ")) +
              sellerOrderDisplayStatusText(nextSellerStatusCode(order), ar, order.fulfillmentType);
    }
    // The flags are captured as they were when the card was built, so a driver list that changes
    // later has no effect on this button until the card is built again.
    addAction(QStringLiteral("sellerOrderAdvance"), label, true, [this, order, chooseDriver, requestDriver] {
      // This lambda isn't a coroutine itself: it hands back the task of the action it picks, and
      // runOrderAction waits for that one.
      runOrderAction(order.id, [this, order, chooseDriver, requestDriver]() -> QCoro::Task<void> {
        if (requestDriver) return requestPlatformDriver(order);
        if (chooseDriver) return chooseStoreDriver(order);
        return advance(order);
      });
    });
  }
  column->addWidget(new seller::SellerResponsiveActionWrap(actions, {}, card));
  return card;
}

QWidget* SellerOrdersScreen::buildPaginationBar(QWidget* parent) {
  const ApiPagination& paging = m_response->pagination;
  // Page numbers below 1 count as 1, so an answer that reports 0 of 0 is shown as page 1 of 1.
  const int current = static_cast<int>(std::max<std::int64_t>(1, paging.currentPage));
  const int last = static_cast<int>(std::max<std::int64_t>(1, paging.lastPage));
  SellerPaginationOptions options;
  options.currentPage = current;
  options.pageCount = last;
  options.totalItems = paging.total;
  // Each arrow gets its callback only when there is a page on that side: on page 1 of 4 there is a
  // next and no previous, on 4 of 4 the reverse. The moves are deferred because a visible load may
  // rebuild the board, this bar included.
  if (current < last) options.onNext = [this, current] { QTimer::singleShot(0, this, [this, current] { goToPage(current + 1); }); };
  if (current > 1) options.onPrev = [this, current] { QTimer::singleShot(0, this, [this, current] { goToPage(current - 1); }); };
  options.onPageSelected = [this](int page) { QTimer::singleShot(0, this, [this, page] { goToPage(page); }); };

  auto* chooser = new QWidget;
  auto* row = new QHBoxLayout(chooser);
  row->setContentsMargins(0, 0, 0, 0);
  row->addWidget(new QLabel(boardText(this, "Per page", "لكل صفحة"), chooser));
  auto* sizes = new QComboBox(chooser);
  sizes->setObjectName(QStringLiteral("sellerOrdersPerPage"));
  QList<int> choices{5, 10, 25, 50};
  // A size the service answered outside the usual ones joins them, so the chooser shows it.
  if (!choices.contains(m_perPage)) {
    // A size of 15 gives 5, 10, 15, 25, 50. Without it indexOf below would return -1 and the
    // drop-down would show no choice.
    choices << m_perPage;
    std::sort(choices.begin(), choices.end());
  }
  for (const int size : choices) sizes->addItem(QString::number(size), size);
  sizes->setCurrentIndex(static_cast<int>(choices.indexOf(m_perPage)));
  // activated comes from the user's choice and not from setCurrentIndex above, so building the bar
  // doesn't start a load. It also fires when the same entry is picked again, hence the comparison
  // with the current size.
  connect(sizes, &QComboBox::activated, this, [this, sizes](int index) {
    const int size = sizes->itemData(index).toInt();
    if (size != m_perPage) QTimer::singleShot(0, this, [this, size] { changePerPage(size); });
  });
  row->addWidget(sizes);
  options.trailing = chooser;
  return new SellerPaginationBar(std::move(options), parent);
}

}  // namespace kivo
