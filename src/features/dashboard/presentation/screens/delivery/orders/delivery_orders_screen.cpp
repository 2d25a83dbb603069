/*
 * Keeps a delivery worker's order list current and redraws it from scratch whenever its state
 * changes. Loads start after the first show, on a timer, when the app resumes, on refresh, after
 * order actions and on a view switch; one runs at a time, and later callers wait for it. An answer
 * replaces the kept orders and wallet summary together, then may trigger a separate map fetch for
 * rows without coordinates. Those fields, the page, the view and the device position feed
 * rebuild(), which handlers reach through scheduleRebuild() so that no control is replaced while
 * its own signal is running. Each coroutine holds a QPointer and checks it after a wait before
 * touching members.
 */
#include "features/dashboard/presentation/screens/delivery/orders/delivery_orders_screen.h"

#include "core/errors/format_app_error.h"
#include "core/navigation/screen_navigator.h"
#include "core/platform/app_lifecycle.h"
#include "core/platform/geolocation.h"
#include "core/theme/kivo_role.h"
#include "core/utils/detached_task.h"
#include "core/utils/signal_or_gone.h"
#include "core/widgets/dashboard_empty_state.h"
#include "core/widgets/glass_card.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/failed_load_view.h"
#include "core/widgets/kivo_spinner.h"
#include "core/widgets/kivo_sync_hint_banner.h"
#include "core/widgets/widget_theme.h"
#include "features/dashboard/data/delivery/delivery_repository.h"
#include "features/dashboard/presentation/screens/delivery/delivery_dialogs.h"
#include "features/dashboard/presentation/screens/delivery/orders/delivery_order_actions.h"
#include "features/dashboard/presentation/screens/delivery/delivery_shared.h"
#include "features/dashboard/presentation/screens/delivery/delivery_widgets.h"
#include "features/dashboard/presentation/widgets/dashboard_header_actions.h"
#include "features/dashboard/presentation/widgets/dashboard_pages.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <qcoro/qcorosignal.h>

#include <algorithm>

namespace kivo {

using namespace delivery;

namespace {

const QColor kOrdersRed(0xEF, 0x44, 0x44);
const QColor kOrdersGreen(0x16, 0xA3, 0x4A);

// A warning card with a button: the wallet alerts.
QWidget* walletAlertCard(QWidget* parent, const QString& name, const QString& message, const QString& buttonText,
                         std::function<void()> onPress) {
  auto* card = new GlassCard(
      GlassCard::Options{.padding = QMargins(14, 12, 14, 12), .borderRadius = 18, .borderTint = KivoColor::error().at(0.45)},
      parent);
  card->setObjectName(name);
  auto* row = new QHBoxLayout(card->content());
  row->setContentsMargins(0, 0, 0, 0);
  row->addWidget(new KivoIconLabel(QStringLiteral("warning_amber"), 22, KivoColor::error(), card->content()), 0, Qt::AlignTop);
  auto* text = new QLabel(message, card->content());
  text->setObjectName(name + QStringLiteral("Text"));
  text->setWordWrap(true);
  // Plain text keeps Qt from reading a message that happens to contain tags as rich text.
  text->setTextFormat(Qt::PlainText);
  row->addWidget(text, 1);
  auto* button = new QPushButton(buttonText, card->content());
  button->setObjectName(name + QStringLiteral("Button"));
  setRole(button, KivoRole::filledButton, KivoColor::error());
  // The card is the connection's context, so the handler and the captures in its copy of onPress
  // go when the card is destroyed.
  QObject::connect(button, &QPushButton::clicked, card, [onPress] {
    if (onPress) onPress();
  });
  row->addWidget(button, 0, Qt::AlignVCenter);
  return card;
}

// A chip that opens a page when tapped.
class TapChip : public QLabel {
public:
  TapChip(const QString& text, std::function<void()> onTap, QWidget* parent) : QLabel(text, parent), m_onTap(std::move(onTap)) {
    setCursor(Qt::PointingHandCursor);
  }

protected:
  void mouseReleaseEvent(QMouseEvent* event) override {
    // The label handles the release first, because the tap function may navigate away from this
    // page.
    QLabel::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && m_onTap) m_onTap();
  }

private:
  std::function<void()> m_onTap;
};

}  // namespace

DeliveryOrdersScreen::DeliveryOrdersScreen(DeliveryScreenDeps deps, QWidget* parent) : QWidget(parent), m_deps(std::move(deps)) {
  setObjectName(QStringLiteral("DeliveryOrdersScreen"));
  DeliveryOrderActionsDeps actionDeps;
  actionDeps.http = m_deps.http;
  // Reads m_summary at the moment of the call, so an action judges the wallet by the latest load
  // and not by the one in force when the screen was made.
  actionDeps.financeSummary = [this] { return m_summary; };
  // Reloading silently after an action leaves m_loading and the current error text as they are
  // until the answer arrives.
  actionDeps.reload = [this]() { return load(true); };
  actionDeps.push = [this](const QString& path) { open(path); };
  actionDeps.time = m_deps.time;
  m_actions = new DeliveryOrderActions(this, std::move(actionDeps));
  connect(m_actions, &DeliveryOrderActions::changed, this, &DeliveryOrdersScreen::scheduleRebuild);
  connect(&AppLifecycle::instance(), &AppLifecycle::stateChanged, this, [this](AppLifecycle::State state) {
    // A resume before the first show is ignored, since showEvent starts the first load itself.
    if (state == AppLifecycle::State::resumed && m_started) runDetached(load(true));
  });

  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  // Made without a parent: rebuildFrame hands it to the page as its body, and takes it back
  // whenever that page is replaced.
  m_frame = new QWidget;
  m_column = new QVBoxLayout(m_frame);
  m_column->setContentsMargins(0, 0, 0, 0);
  m_column->setSpacing(12);
  // Needs the outer layout and m_frame to exist already, because it adds the page to layout() and
  // places m_frame inside it.
  rebuildFrame();
  rebuild();
}

void DeliveryOrdersScreen::rebuildFrame() {
  // The frame carries the title in the page's language: made again when the language changes.
  m_frame->setParent(nullptr);
  if (m_pageFrame) {
    // deleteLater() acts only when control returns to the event loop, so the old page is hidden
    // now to avoid showing beside the new one.
    m_pageFrame->hide();
    m_pageFrame->deleteLater();
  }
  DashboardPage::Options options;
  options.title = deliveryArabic(this) ? QStringLiteral("الطلبات") : QStringLiteral("Orders");
  options.onRefresh = [this]() { return refresh(); };
  options.body = m_frame;
  options.maxWidth = 1160;
  m_pageFrame = new DashboardPage(std::move(options), this);
  layout()->addWidget(m_pageFrame);
}

// The timer and the stream end here, while the members are still alive. Their callbacks test a
// QPointer, which Qt clears only in the base class destructor, after this class's own members are
// gone, so the test alone would not cover that gap.
DeliveryOrdersScreen::~DeliveryOrdersScreen() {
  m_reloadTimer.reset();
  m_positionStream.reset();
}

// Timers, timestamps and animations here take their time from this one source; without an injected
// one the system clock serves.
TimeSource& DeliveryOrdersScreen::time() const { return m_deps.time ? *m_deps.time : TimeSource::system(); }

// Rounds up, so kPageSize orders fill one page and kPageSize + 1 need two. An empty list still
// counts as one page, which keeps the lower bound of every page clamp at 1.
int DeliveryOrdersScreen::totalPages(qsizetype count) {
  if (count <= 0) return 1;
  return int(std::clamp<qsizetype>((count + kPageSize - 1) / kPageSize, 1, 999999));
}

// Either source is enough to block: the flag sent with the orders, or the rule applied to the
// finance summary. A payload that says "not blocked" does not overrule the summary.
bool DeliveryOrdersScreen::walletBlocked() const {
  if (m_payload && m_payload->walletBlocked) return true;
  return walletBlocksAccept(m_summary);
}

// False until the first orders answer, so the cards' actions need a loaded payload, an active
// worker and an unblocked wallet together.
bool DeliveryOrdersScreen::actionsAllowed() const { return m_payload && m_payload->isActive && !walletBlocked(); }

void DeliveryOrdersScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Qt sends a show event each time the page reappears; without this flag each return would start
  // another stream, load and timer.
  if (m_started) return;
  m_started = true;
  // After the first frame: the position, the first load and the periodic silent reload.
  QPointer<DeliveryOrdersScreen> self(this);
  QTimer::singleShot(0, this, [self] {
    if (!self) return;
    runDetached(self->startPositionStream());
    runDetached(self->load(false));
    // A tick that falls into a running load starts no second request, since load() then only waits
    // for the first.
    self->m_reloadTimer = self->time().createTimer(true, [self] {
      if (self) runDetached(self->load(true));
    });
    self->m_reloadTimer->start(kReloadEvery);
  });
}

void DeliveryOrdersScreen::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // The frame is replaced at once but keeps its old content, which the queued rebuild then
  // translates. A change of direction alone leaves the title text valid, so it needs only the
  // rebuild.
  if (event->type() == QEvent::LocaleChange) rebuildFrame();
  if (event->type() == QEvent::LocaleChange || event->type() == QEvent::LayoutDirectionChange) scheduleRebuild();
}

// Fetches orders and finance as one unit: both must succeed before either is stored, so the list
// and the wallet figures come from the same load. A failure keeps the previous data and records
// only the error. A silent load differs only at its start, where it neither shows the loading
// state nor clears the error.
QCoro::Task<void> DeliveryOrdersScreen::load(bool silent) {
  QPointer<DeliveryOrdersScreen> self(this);
  // A second caller shares the running load and returns when that ends, without a request of its
  // own. Code that needs an answer for a newly chosen view must therefore go through
  // loadAfterRunning().
  if (m_inFlight) {
    co_await untilSignalOrGone(this, &DeliveryOrdersScreen::loadFinished);
    co_return;
  }
  if (!m_deps.http) co_return;
  // Set before the first co_await, so a call arriving while this one is suspended already sees it.
  // Nothing returns between here and the reset except when the screen is gone.
  m_inFlight = true;
  // Remembers which view the request is for, because setView may change m_view while the answer is
  // on its way.
  const View view = m_view;
  if (!silent) {
    m_loading = true;
    m_error.clear();
    scheduleRebuild();
  }
  std::optional<DeliveryOrdersPayload> orders;
  std::optional<DeliveryFinancePayload> finance;
  std::exception_ptr failure;
  try {
    DeliveryRepository repository(*m_deps.http);
    const std::optional<QString> mode =
        view == View::completed ? std::optional<QString>(QStringLiteral("completed")) : std::nullopt;
    orders = co_await repository.fetchOrders(mode);
    finance = co_await repository.fetchFinance();
  } catch (...) {
    // The exception is kept and handled after the block, so the check that the screen still exists
    // comes first for success and failure alike.
    failure = std::current_exception();
  }
  if (!self) co_return;
  // Cleared even for an answer that will be dropped, and before loadFinished is emitted; a waiter
  // that woke with the flag still set would go back to waiting instead of loading.
  m_inFlight = false;
  m_loading = false;
  // An answer for a view that is no longer shown is dropped; the new view's load follows.
  if (view == m_view) {
    if (failure) {
      m_error = formatError(failure, deliveryArabic(this));
      m_refused = isRefusal(failure);
    } else {
      m_payload = std::move(orders);
      m_summary = finance->summary;
      m_error.clear();
      m_refused = false;
      // The list may have shrunk: a worker on page 3 whose orders now fill two pages is moved to
      // page 2.
      m_page = std::clamp(m_page, 1, totalPages(qsizetype(m_payload->orders.size())));
    }
  }
  scheduleRebuild();
  // Emitted after success, failure and a dropped answer alike, since waiting coroutines depend on
  // it to continue.
  emit loadFinished();
  if (!failure && view == m_view && m_payload) {
    // A copy, because another load may replace m_payload while the map request is suspended.
    const DeliveryOrdersPayload kept = *m_payload;
    co_await refreshMapIfNeeded(kept);
  }
}

// Fetches the map data only to fill gaps: in the current view, and only when at least one row
// lacks a pickup or dropoff coordinate. The orders are already scheduled for display by then, so a
// slow or failed map request does not hold them back.
QCoro::Task<void> DeliveryOrdersScreen::refreshMapIfNeeded(DeliveryOrdersPayload payload) {
  // m_mapFetching is needed beside m_inFlight, which load() has already cleared by now; the next
  // periodic load could otherwise start a second map request.
  if (m_view != View::current || m_mapFetching || payload.orders.empty() || !m_deps.http) co_return;
  const bool missing = std::any_of(payload.orders.begin(), payload.orders.end(), [](const DeliveryOrderRow& row) {
    return !row.pickupLat || !row.pickupLng || !row.dropoffLat || !row.dropoffLng;
  });
  if (!missing) co_return;
  const qint64 now = time().nowMs();
  // The interval counts from the last successful fetch. A failure leaves m_mapFetchedAt unchanged,
  // so it does not delay the next attempt.
  if (m_mapFetchedAt && now - *m_mapFetchedAt < std::chrono::milliseconds(kMapFeedEvery).count()) co_return;
  QPointer<DeliveryOrdersScreen> self(this);
  m_mapFetching = true;
  std::optional<DeliveryMapPayload> map;
  try {
    DeliveryRepository repository(*m_deps.http);
    map = co_await repository.fetchMap();
  } catch (...) {
    map.reset();  // the next load tries again
  }
  if (!self) co_return;
  m_mapFetching = false;
  if (map) {
    m_map = std::move(map);
    m_mapFetchedAt = time().nowMs();
    scheduleRebuild();
  }
}

// Goes step by step from the location service to the permission to the stream and ends quietly at
// the first obstacle. The orders load does not wait for it, so a permission prompt left open does
// not hold up the list.
QCoro::Task<void> DeliveryOrdersScreen::startPositionStream() {
  QPointer<DeliveryOrdersScreen> self(this);
  Geolocation& geolocation = m_deps.geolocation ? *m_deps.geolocation : Geolocation::instance();
  try {
    const bool enabled = co_await geolocation.isLocationServiceEnabled();
    if (!self || !enabled) co_return;
    LocationPermission permission = co_await geolocation.checkPermission();
    if (!self) co_return;
    // Only a plain denial leads to a prompt; deniedForever skips it and ends at the check below,
    // as does a prompt answered with a refusal.
    if (permission == LocationPermission::denied) {
      permission = co_await geolocation.requestPermission();
      if (!self) co_return;
    }
    if (permission == LocationPermission::denied || permission == LocationPermission::deniedForever) co_return;
    m_positionStream.reset();
    // The returned handle is kept in m_positionStream, so its lifetime is tied to the screen.
    // Errors reported by the stream are ignored, and the last known position stays in use.
    m_positionStream = geolocation.positionStream(
        10,
        [self](const GeoPosition& position) {
          if (!self) return;
          self->m_position = DevicePosition{position.latitude, position.longitude};
          self->scheduleRebuild();
        },
        [](const QString&) {});
  } catch (...) {
    // Without a position the cards show the distance to the store as unknown.
  }
}

void DeliveryOrdersScreen::setView(View view) {
  if (view == m_view) return;
  m_view = view;
  // The page number belonged to the other view's list. Changing m_view also makes load() discard
  // an answer still under way for the old view.
  m_page = 1;
  scheduleRebuild();
  runDetached(loadAfterRunning());
}

// Waits out a running load and then starts its own, where load() alone would only join the old
// one. If two quick switches leave two waiters, the first to continue starts the load and the
// other joins it.
QCoro::Task<void> DeliveryOrdersScreen::loadAfterRunning() {
  QPointer<DeliveryOrdersScreen> self(this);
  if (m_inFlight) {
    co_await untilSignalOrGone(this, &DeliveryOrdersScreen::loadFinished);
    if (!self) co_return;
  }
  co_await load(false);
}

void DeliveryOrdersScreen::goToPage(int page, int pages) {
  // With three pages, a request for page 9 lands on 3 and one for 0 on 1. The inner max keeps the
  // range valid when pages is zero, as std::clamp requires its lower bound not to exceed the
  // upper.
  const int clamped = std::clamp(page, 1, std::max(1, pages));
  if (clamped == m_page) return;
  m_page = clamped;
  scheduleRebuild();
}

// An injected push takes precedence over the navigator; with neither present the call does
// nothing.
void DeliveryOrdersScreen::open(const QString& path) {
  if (m_deps.push) {
    m_deps.push(path);
    return;
  }
  if (ScreenNavigator* navigator = ScreenNavigator::of(this)) navigator->push(path);
}

void DeliveryOrdersScreen::scheduleRebuild() {
  // Several changes in one pass of the event loop share one rebuild. The flag is cleared before
  // rebuild() runs, so a change made during it, for example by a slot on rebuilt(), queues a fresh
  // one.
  if (m_rebuildQueued) return;
  m_rebuildQueued = true;
  // Later, never inside the handler of a control that the rebuild replaces.
  QTimer::singleShot(0, this, [this] {
    m_rebuildQueued = false;
    rebuild();
  });
}

// Clears the column and builds it anew from the members, so nothing stored only in a child widget
// survives. State that must outlast a reload belongs in the screen or in m_actions.
void DeliveryOrdersScreen::rebuild() {
  const bool arabic = deliveryArabic(this);
  // takeAt() hands over the layout item but not its widget, so both are released separately. The
  // widget is hidden and deleted later; the closing stretch has no widget and only its item is
  // deleted.
  while (QLayoutItem* item = m_column->takeAt(0)) {
    if (QWidget* widget = item->widget()) {
      widget->hide();
      widget->deleteLater();
    }
    delete item;
  }
  const std::function<void()> toFinance = [this] { open(QStringLiteral("/delivery/finance")); };

  // 1. The status line.
  if (m_summary) {
    // The banner appears in both views as soon as a summary exists, and uses the combined wallet
    // rule, so an orders payload that reports a block turns it red whatever the balance says.
    const bool low = walletBlocked();
    auto* banner = new GlassCard(
        GlassCard::Options{.padding = QMargins(14, 10, 14, 10),
                           .borderRadius = 18,
                           .borderTint = low ? std::optional<KivoColor>(KivoColor::error().at(0.5)) : std::nullopt},
        m_frame);
    banner->setObjectName(QStringLiteral("deliveryDriverStatusBanner"));
    auto* row = new QHBoxLayout(banner->content());
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new PulseDot(low ? kOrdersRed : kOrdersGreen, 9, false, time(), banner->content()));
    auto* status = new QLabel(low ? deliveryLang(arabic, "Low balance for orders", "الرصيد غير كافٍ لاستقبال طلبات")
                                  : deliveryLang(arabic, "Online & ready for orders", "متصل ومستعد لاستقبال الطلبات"),
                              banner->content());
    status->setObjectName(QStringLiteral("deliveryDriverStatusText"));
    QFont bold = status->font();
    bold.setWeight(QFont::Bold);
    status->setFont(bold);
    setRole(status, low ? KivoRole::errorText : KivoRole::bodyText);
    row->addWidget(status, 1);
    auto* chip = new TapChip(formatEgp(m_summary->balance), toFinance, banner->content());
    chip->setObjectName(QStringLiteral("deliveryBalanceChip"));
    chip->setFont(bold);
    setRole(chip, KivoRole::pill, low ? KivoColor::error() : KivoColor::primaryText(),
            KivoShape{.radius = 12, .padding = QMargins(10, 4, 10, 4), .weight = 700});
    row->addWidget(chip);
    m_column->addWidget(banner);
  }

  // 2. The header row with the view control.
  auto* header = new QHBoxLayout;
  header->addWidget(new KivoIconLabel(QStringLiteral("two_wheeler"), 24, KivoColor::primaryText(), m_frame));
  auto* title = new QLabel(m_view == View::current ? deliveryLang(arabic, "Available Orders", "الطلبات المتاحة")
                                                   : deliveryLang(arabic, "Completed Orders", "الطلبات المكتملة"),
                           m_frame);
  title->setObjectName(QStringLiteral("deliveryOrdersTitle"));
  QFont heavy = title->font();
  heavy.setWeight(QFont::Black);
  heavy.setPixelSize(18);
  title->setFont(heavy);
  header->addWidget(title);
  if (m_payload) {
    auto* count = new QLabel(QString::number(m_payload->orders.size()), m_frame);
    count->setObjectName(QStringLiteral("deliveryOrdersCount"));
    // A neutral tag: the text colour's faint fill of each theme.
    setRole(count, KivoRole::pill, KivoColor::onSurface(), KivoShape{.radius = 10, .padding = QMargins(8, 2, 8, 2)});
    header->addWidget(count);
  }
  header->addStretch(1);
  auto* switcher = new QPushButton(
      iconFor(m_view == View::current ? QStringLiteral("history") : QStringLiteral("bolt"), 18, KivoColor::onSurface()),
      m_view == View::current ? deliveryLang(arabic, "Completed", "سجل المكتملة") : deliveryLang(arabic, "Available", "المتاحة"),
      m_frame);
  switcher->setObjectName(QStringLiteral("deliveryOrdersViewSwitch"));
  setRole(switcher, KivoRole::outlinedButton);
  connect(switcher, &QPushButton::clicked, this,
          [this] { setView(m_view == View::current ? View::completed : View::current); });
  header->addWidget(switcher);
  // The row is wrapped in a widget because the clearing loop removes widgets, not nested layouts;
  // the labels and the button then go together with their parent.
  auto* headerRow = new QWidget(m_frame);
  headerRow->setLayout(header);
  m_column->addWidget(headerRow);

  // 3. The wallet alert of the current view.
  const bool blocked = walletBlocked();
  // With an empty list this alert is left out, since buildBody() then explains the block in place
  // of the orders.
  if (m_view == View::current && m_payload && !m_payload->orders.empty() && blocked) {
    m_column->addWidget(walletAlertCard(
        m_frame, QStringLiteral("deliveryWalletAlert"),
        deliveryLang(arabic, "Alert: Your wallet balance has run out. New orders will not appear until you top up.",
                     "تنبيه: رصيد محفظتك نفد. لن تظهر لك طلبات جديدة حتى تشحن رصيدك."),
        deliveryLang(arabic, "Top up", "شحن"), toFinance));
  }

  // 4. The notice over kept data after a failed load.
  if (!m_error.isEmpty() && m_payload) {
    // Shown only over kept orders; with none, the failure view below takes its place. The reload
    // timer does the reconnecting, and the first success clears m_error and with it this notice.
    auto* notice = new KivoSyncHintBanner(
        [this]() { return refresh(); },
        deliveryLang(arabic, "Notice: Server connection interrupted", "تنبيه: تعذر تحديث بيانات الطلبات من الخادم"),
        deliveryLang(arabic,
                     "Your active delivery orders remain visible so you can proceed with deliveries. Reconnecting "
                     "automatically...",
                     "طلبات التوصيل الحالية معروضة أمامك لتمكينك من متابعة العناوين والعملاء، ويجري إعادة الاتصال تلقائياً."),
        m_loading, m_frame);
    notice->setObjectName(QStringLiteral("deliveryOrdersSyncHint"));
    m_column->addWidget(notice);
  }

  // 5. The body.
  if (!m_payload && m_loading) {
    auto* spinner = new KivoSpinner(36, 3, KivoColor::primaryText(), m_frame);
    spinner->setObjectName(QStringLiteral("deliveryOrdersLoading"));
    m_column->addWidget(spinner, 0, Qt::AlignHCenter);
  } else if (!m_payload) {
    m_column->addWidget(failedLoadView(m_refused && !m_error.isEmpty(), [this]() { return refresh(); }, time(),
                                       QStringLiteral("deliveryOrdersMaintenance"), m_frame));
  } else {
    // Page 2 of 37 orders gives a key ending in "/2/37". The entrance animation runs only when the
    // view, page or count changes; otherwise each periodic reload and position update would replay
    // it.
    const QString key = QStringLiteral("%1/%2/%3").arg(int(m_view)).arg(m_page).arg(m_payload->orders.size());
    const bool animate = key != m_bodyKey;
    m_bodyKey = key;
    m_column->addWidget(buildBody(animate));
  }
  m_column->addStretch(1);
  emit rebuilt();
}

// Requires m_payload to be set, which rebuild() checks before calling. An empty list returns early
// with an explanation; otherwise one page of cards and the pagination bar are built.
QWidget* DeliveryOrdersScreen::buildBody(bool animate) {
  const bool arabic = deliveryArabic(this);
  auto* body = new QWidget(m_frame);
  body->setObjectName(QStringLiteral("deliveryOrdersBody"));
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);
  const std::function<void()> toFinance = [this] { open(QStringLiteral("/delivery/finance")); };
  const bool blocked = walletBlocked();
  const std::vector<DeliveryOrderRow>& orders = m_payload->orders;

  if (orders.empty()) {
    DashboardEmptyState::Options empty;
    if (blocked) {
      // A positive count is named in the message, so 3 hidden orders read "There are 3 available
      // orders" in English. With a count of zero the Arabic text falls back to the trimmed reason
      // if there is one, then to a general sentence.
      const qint64 hidden = m_payload->hiddenOrdersCount;
      const QString reason = m_payload->walletBlockReason.value_or(QString()).trimmed();
      empty.icon = QStringLiteral("account_balance_wallet");
      empty.iconColor = QColor(0xE6, 0x51, 0x00);
      empty.title = deliveryLang(arabic, "Orders Hidden Due to Depleted Balance", "الطلبات غير ظاهرة لانتهاء الرصيد");
      if (!arabic) {
        empty.message = hidden > 0 ? QStringLiteral("There are ") + QString::number(hidden) +
                                         QStringLiteral(" available orders, but they are hidden because your wallet balance "
                                                        "has run out. Top up your wallet to view and accept orders.")
                                   : QStringLiteral("Your wallet balance has run out or is below the minimum limit. Please "
                                                    "top up your wallet to view and accept new orders.");
      } else if (hidden > 0) {
        empty.message = QStringLiteral("توجد طلبات متاحة حالياً (") + QString::number(hidden) +
                        QStringLiteral(" طلب)، لكنها لا تظهر لأن رصيد محفظتك نفد أو أقل من الحد المسموح به. اشحن محفظتك لتتمكن "
                                       "من رؤية واستقبال الطلبات.");
      } else if (!reason.isEmpty()) {
        empty.message = reason + QStringLiteral(" اشحن رصيد المحفظة لتفعيل استقبال وإظهار الطلبات المتاحة.");
      } else {
        empty.message = QStringLiteral("رصيد محفظتك نفد أو أقل من الحد المسموح به لاستقبال أوردرات جديدة. يرجى شحن المحفظة "
                                       "لإظهار الطلبات المتاحة.");
      }
      auto* topUp = new QPushButton(iconFor(QStringLiteral("add_card"), 18, KivoColor::onPrimaryFill()),
                                    deliveryLang(arabic, "Top Up Wallet", "شحن المحفظة الآن"));
      topUp->setObjectName(QStringLiteral("deliveryEmptyTopUp"));
      setRole(topUp, KivoRole::filledButton);
      connect(topUp, &QPushButton::clicked, this, toFinance);
      empty.action = topUp;
    } else {
      empty.title = deliveryLang(arabic, "No orders", "لا توجد طلبات");
      empty.message = deliveryLang(arabic, "No assigned or available delivery orders.", "لا توجد طلبات توصيل مسندة أو متاحة حالياً.");
    }
    auto* state = new DashboardEmptyState(empty, body);
    state->setObjectName(QStringLiteral("deliveryOrdersEmpty"));
    column->addWidget(state);
    return body;
  }

  const int pages = totalPages(qsizetype(orders.size()));
  // Clamped again locally, so the slice below stays inside the list whatever m_page holds.
  const int page = std::clamp(m_page, 1, pages);
  const std::size_t from = std::size_t(page - 1) * kPageSize;
  // The end is exclusive and cut to the list. If kPageSize were 10, page 3 of 23 orders would run
  // from index 20 up to, but not including, 23.
  const std::size_t to = std::min(orders.size(), std::size_t(page) * kPageSize);

  // Reached when the wallet is blocked but orders are still listed. Without a finance summary both
  // amounts in the message are given as 0.
  if (blocked) {
    column->addWidget(walletAlertCard(body, QStringLiteral("deliveryWalletLimitCard"),
                                      walletBelowLimitUiMessage(m_summary ? m_summary->balance : 0,
                                                                m_summary ? m_summary->minAllowedBalance : 0, arabic),
                                      deliveryLang(arabic, "Top up", "شحن"), toFinance));
  }

  OrderCardActions callbacks;
  // The callbacks are handed to the cards and capture a QPointer, so a call that outlives the
  // screen does nothing.
  QPointer<DeliveryOrdersScreen> self(this);
  callbacks.accept = [self](const DeliveryOrderRow& row) {
    if (self) runDetached(self->m_actions->accept(row));
  };
  callbacks.pickup = [self](const QString& id) {
    if (self) runDetached(self->m_actions->pickup(id));
  };
  callbacks.deliver = [self](const QString& id) {
    if (self) runDetached(self->m_actions->deliver(id));
  };
  callbacks.cancel = [self](const QString& id) {
    if (self) runDetached(self->m_actions->cancel(id));
  };
  callbacks.openMap = [self](const QString& id) {
    if (self) self->open(QStringLiteral("/delivery/map?order=") + id);
  };
  callbacks.openDetails = [self](const QString& id) {
    if (self) self->open(QStringLiteral("/delivery/orders/") + id);
  };
  // Worked out once for the whole page, so its cards agree on whether actions are allowed; only
  // the busy state is asked for each order.
  const bool allowed = actionsAllowed();
  const bool twoColumns = !isNarrow(this) && width() >= 840;
  auto* grid = new QHBoxLayout;
  grid->setSpacing(12);
  auto* left = new QVBoxLayout;
  auto* right = new QVBoxLayout;
  left->setSpacing(12);
  right->setSpacing(12);
  for (std::size_t i = from; i < to; ++i) {
    // Counts from 0 on each page, not through the whole list. In two columns five cards go 0, 2, 4
    // to the left and 1, 3 to the right, so the order reads across the rows.
    const int position = int(i - from);
    const DeliveryOrderRow& row = orders[i];
    const OrderCardFigures figures = orderCardFigures(row, m_map, m_position, position);
    auto* card = new DeliveryOrderCard(row, m_actions->isBusy(row.id), allowed, figures, callbacks, time(), body);
    // The wrapper exists only for the entrance; without animation the card goes into the column
    // directly.
    QWidget* placed = animate ? static_cast<QWidget*>(deliveryFadeSlide(card, figures.entranceDelayMs, body, time()))
                              : static_cast<QWidget*>(card);
    (twoColumns && position % 2 == 1 ? right : left)->addWidget(placed);
  }
  // The stretch takes up spare height, so cards stay at the top when one column is shorter than
  // the other.
  left->addStretch(1);
  right->addStretch(1);
  grid->addLayout(left, 1);
  if (twoColumns) grid->addLayout(right, 1);
  column->addLayout(grid);

  std::function<void()> next;
  std::function<void()> previous;
  // Left empty on the last page, as previous is on the first, so the bar receives a function only
  // for a direction that has a page. goToPage() clamps the target once more.
  if (page < pages) next = [self, page, pages] { if (self) self->goToPage(page + 1, pages); };
  if (page > 1) previous = [self, page, pages] { if (self) self->goToPage(page - 1, pages); };
  column->addWidget(new DeliveryPaginationBar(page, pages, next, previous, qint64(orders.size()), body));
  return body;
}

}  // namespace kivo
