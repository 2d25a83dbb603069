/*
 * Shows a seller what has to be prepared, by merging the item lines of online orders and
 * point-of-sale orders into one group per item name. The first show, the refresh actions, the
 * retry button and a 15-second timer lead to reload(), which reads both sources, stores the orders
 * with a phase, and calls render(). render() builds a new body from that phase: a spinner, a
 * failure state, or groups made by buildPrepQueue(). A load counter ties the asynchronous reads to
 * the display, so a result is stored only if no newer load has started. Tapping a line navigates
 * to the online order or to the point-of-sale history.
 */
#include "features/dashboard/presentation/screens/seller/orders/seller_prep_queue_screen.h"

#include "core/navigation/screen_navigator.h"
#include "core/theme/kivo_role.h"
#include "core/utils/detached_task.h"
#include "core/utils/time_source.h"
#include "core/widgets/dashboard_empty_state.h"
#include "core/widgets/glass_card.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/kivo_spinner.h"
#include "core/widgets/widget_theme.h"
#include "features/dashboard/data/seller/pos/seller_pos_device_store.h"
#include "features/dashboard/data/seller/seller_portal_repository.h"
#include "features/dashboard/domain/seller/pos/local_pos_json_read.h"
#include "features/dashboard/presentation/screens/seller/seller_order_rules.h"
#include "features/dashboard/presentation/screens/seller/seller_shared.h"
#include "features/dashboard/presentation/screens/seller/seller_status_pills.h"
#include "features/dashboard/presentation/widgets/dashboard_pages.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>
#include <map>

namespace kivo {

using namespace seller;

namespace seller {

namespace {

// The letter of the point of sale's queue label "K#".
constexpr char kPrepQueueLetter[] = "K";

// Names that differ only in surrounding spaces share a group, and blank names are gathered under
// "-". The comparison stays case-sensitive, so "Tea" and "tea" are two groups.
QString prepQueueKey(const QString& name) {
  const QString trimmed = name.trimmed();
  return trimmed.isEmpty() ? QStringLiteral("-") : trimmed;
}

}  // namespace

// Adds online lines first, then point-of-sale lines, and sorts the groups at the end. For example,
// an online "Tea" with quantity 2 and a point-of-sale " Tea " with quantity 3 give one group "Tea"
// with total 5 and two lines, online first.
std::vector<PrepQueueGroup> buildPrepQueue(const std::vector<SellerOrder>& online, const std::vector<SellerPosStoredOrder>& pos,
                                           bool arabic) {
  std::vector<PrepQueueGroup> groups;
  // Maps each key to its index in groups. An index stays right when push_back reallocates the
  // vector, where a stored pointer or reference would dangle.
  std::map<QString, std::size_t> positions;
  const auto add = [&](const QString& name, PrepQueueLine line) {
    const QString key = prepQueueKey(name);
    auto found = positions.find(key);
    if (found == positions.end()) {
      // The size is read before the push, so it equals the index the new group is about to take.
      // Swapping these two steps would point the key one past its group.
      found = positions.emplace(key, groups.size()).first;
      groups.push_back(PrepQueueGroup{key, 0, {}});
    }
    PrepQueueGroup& group = groups[found->second];
    // The quantity is read before the line is moved into the group.
    group.total += line.quantity;
    group.lines.push_back(std::move(line));
  };
  const QString letter = QString::fromLatin1(kPrepQueueLetter);
  for (const SellerOrder& order : online) {
    for (const SellerOrderItem& item : order.items) {
      add(item.name, PrepQueueLine{QStringLiteral("online"), order.id, order.customerName, order.createdAtIso, item.qty,
                                   sellerItemSelectionSummary(item, arabic), letter + order.id});
    }
  }
  for (const SellerPosStoredOrder& order : pos) {
    // A point-of-sale order with queue number 12 is labelled "K12"; one without a number falls
    // back to "K" plus its id, the same form online orders use.
    const QString code = letter + (order.queueNumber ? QString::number(*order.queueNumber) : order.id);
    for (const SellerPosStoredOrderItem& item : order.items) {
      add(item.name, PrepQueueLine{QStringLiteral("pos"), order.id, order.customerName, order.createdAtIso, item.qty,
                                   item.selectedSummary, code});
    }
  }
  // Largest total first, with ties in key order. Keys are unique across groups, so the order does
  // not depend on which source or order came first. This must follow all add() calls, because
  // positions holds indexes from before the sort.
  std::stable_sort(groups.begin(), groups.end(), [](const PrepQueueGroup& a, const PrepQueueGroup& b) {
    if (a.total != b.total) return a.total > b.total;
    return a.key < b.key;
  });
  return groups;
}

// The age is in whole minutes, with the remainder dropped: 150 seconds gives "2m", and anything
// under a minute gives "0m". A creation time that cannot be parsed gives the not-available text
// instead of a number.
QString prepQueueAge(const QString& created, const QDateTime& now, bool arabic) {
  const std::optional<QDateTime> moment = pos_json::parseIso(created);
  if (!moment || !moment->isValid()) return arabic ? QStringLiteral("غير متاح") : QStringLiteral("N/A");
  const qint64 minutes = moment->toLocalTime().secsTo(now) / 60;
  return QString::number(minutes) + (arabic ? QStringLiteral(" د") : QStringLiteral("m"));
}

}  // namespace seller

namespace {

constexpr auto kPrepQueueReloadPeriod = std::chrono::seconds(15);

}  // namespace

// The body layout and its container come first because buildPage() places the container in the
// page frame and render() fills the layout. The closing render() shows the idle phase as a
// spinner; data is not requested until the screen is first shown.
SellerPrepQueueScreen::SellerPrepQueueScreen(SellerPrepQueueScreenDeps deps, QWidget* parent)
    : QWidget(parent), m_deps(std::move(deps)) {
  setObjectName(QStringLiteral("sellerPrepQueueScreen"));
  m_bodyLayout = startSellerScreenBody(this);
  m_container = m_bodyLayout->parentWidget();
  buildPage();
  addSellerRefreshKey(this, [this] { runDetached(reload()); });
  QPointer<SellerPrepQueueScreen> self(this);
  m_timer = clock().createTimer(true, [self] {
    // Ticks while the screen is hidden do nothing, so no reads are made for a screen nobody sees.
    // The timer keeps running, and the next tick after the screen returns reloads it.
    if (self && self->isVisible()) runDetached(self->reload());
  });
  m_timer->start(kPrepQueueReloadPeriod);
  render();
}

SellerPrepQueueScreen::~SellerPrepQueueScreen() = default;

QString SellerPrepQueueScreen::text(const char* english, const char* arabicText) const {
  return pickText(this, QString::fromUtf8(english), QString::fromUtf8(arabicText));
}

// The poll timer and the displayed ages both use this clock, so a supplied time source governs the
// two together.
TimeSource& SellerPrepQueueScreen::clock() const { return m_deps.time ? *m_deps.time : TimeSource::system(); }

// Replaces the frame around the body while m_container is kept, so it can be called again when the
// language changes. The language used is recorded in m_frameArabic for changeEvent() to compare.
void SellerPrepQueueScreen::buildPage() {
  DashboardPage::Options options;
  options.title = text("Prep summary", "مجمع التحضير");
  options.maxWidth = 1160;
  QPointer<SellerPrepQueueScreen> self(this);
  options.onRefresh = [self]() -> QCoro::Task<void> {
    if (self) co_await self->reload();
  };
  m_frame = replacePageFrame(this, m_frame, m_container, std::move(options));
  m_frameArabic = prefersArabic(this);
  // Qt does not show a child added to an already visible parent by itself, so a frame replaced
  // while the screen is visible needs this call.
  if (isVisible()) m_frame->show();
}

void SellerPrepQueueScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Only the first show loads. Later shows keep the present content until a timer tick or a manual
  // refresh.
  if (m_started) return;
  m_started = true;
  runDetached(reload());
}

void SellerPrepQueueScreen::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // The frame's title and the body's texts are both fixed when built, so both are rebuilt. The
  // stored orders are reused without a new read, and a locale change that keeps the same language
  // choice is ignored.
  if (event->type() == QEvent::LocaleChange && prefersArabic(this) != m_frameArabic) {
    buildPage();
    render();
  }
}

// Shows the spinner at once, timer reloads included, then waits for both reads. Overlapping calls
// are allowed: if load 4 is still waiting when load 5 starts, load 4 finds the counter at 5 and
// leaves without touching the screen.
QCoro::Task<void> SellerPrepQueueScreen::reload() {
  const int number = ++m_loadNumber;
  m_phase = Phase::loading;
  render();
  if (!m_deps.http) co_return;
  QPointer<SellerPrepQueueScreen> self(this);
  const std::optional<AppUser> user = m_deps.currentUser ? m_deps.currentUser() : std::nullopt;
  const QString sellerId =
      SellerPosDeviceStore::normalizeSellerId(user ? std::optional<QString>(user->id.trimmed()) : std::nullopt);
  // A local of the coroutine, so it stays alive across both awaits while the fetch may still be
  // using it.
  SellerPortalRepository repository(*m_deps.http);
  // Both reads start together; either failing fails the load.
  auto online = settleSellerRead(repository.fetchOrders(1, 100, QStringLiteral("current")));
  auto device = settleSellerRead(SellerPosDeviceStore::readSnapshot(sellerId));
  SellerReadOutcome<PagedResponse<std::vector<SellerOrder>>> onlineRead = co_await std::move(online);
  SellerReadOutcome<SellerPosDeviceSnapshot> deviceRead = co_await std::move(device);
  // The screen may have been destroyed during the awaits, so self is tested before any member is
  // read.
  if (!self || number != m_loadNumber) co_return;
  if (onlineRead.value && deviceRead.value) {
    m_online = std::move(onlineRead.value->data);
    m_pos = std::move(deviceRead.value->orders);
    m_phase = Phase::loaded;
  } else {
    // A failed load drops the orders of earlier loads as well, even if one of the two reads
    // succeeded. When both fail, the online failure is the one reported.
    m_online.clear();
    m_pos.clear();
    m_error = formatSellerError(onlineRead.failure ? onlineRead.failure : deviceRead.failure, prefersArabic(this));
    m_phase = Phase::failed;
  }
  render();
}

void SellerPrepQueueScreen::openLine(const PrepQueueLine& line) {
  ScreenNavigator* navigator = ScreenNavigator::of(this);
  if (!navigator) return;
  if (line.source == QLatin1String("pos")) {
    navigator->push(QStringLiteral("/seller/pos/history"));
  } else {
    // Percent-encoding keeps the id a single path segment; a "/" inside it becomes "%2F".
    navigator->push(QStringLiteral("/seller/orders/") + QString::fromLatin1(QUrl::toPercentEncoding(line.orderId)));
  }
}

// Builds the complete new body before swapping it in, then emits rebuilt(). It only reads the
// stored phase and data, so it can be called at any time after construction.
void SellerPrepQueueScreen::render() {
  if (!m_bodyLayout) return;
  auto* body = new QWidget(m_container);
  body->setObjectName(QStringLiteral("sellerPrepQueueBody"));
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);
  m_groups.clear();
  if (m_phase == Phase::idle || m_phase == Phase::loading) {
    column->addSpacing(18);
    auto* spinner = new KivoSpinner(32, 3, KivoColor::primary(), body);
    spinner->setObjectName(QStringLiteral("sellerPrepQueueLoading"));
    column->addWidget(spinner, 0, Qt::AlignCenter);
  } else if (m_phase == Phase::failed) {
    DashboardEmptyState::Options options;
    options.title = text("Failed", "فشل");
    options.message = m_error.isEmpty() ? text("Could not load queue", "تعذر تحميل الطابور") : m_error;
    auto* retry = new QPushButton(iconFor(QStringLiteral("refresh"), 18, KivoColor::onPrimaryFill()), text("Retry", "إعادة المحاولة"));
    retry->setObjectName(QStringLiteral("sellerPrepQueueRetry"));
    // reload() renders immediately and so replaces the body holding this button. Waiting for the
    // next event loop turn lets the click finish first.
    connect(retry, &QPushButton::clicked, this, [this] { QTimer::singleShot(0, this, [this] { runDetached(reload()); }); });
    options.action = retry;
    auto* state = new DashboardEmptyState(options, body);
    state->setObjectName(QStringLiteral("sellerPrepQueueFailed"));
    column->addWidget(state);
  } else {
    // Grouped anew at every display, so the ages follow the clock.
    m_groups = buildPrepQueue(m_online, m_pos, prefersArabic(this));
    // Orders without items add no lines, so this state can also appear when orders were returned.
    if (m_groups.empty()) {
      column->addWidget(sellerSectionEmptyCard(text("No active operational orders right now.", "لا توجد طلبات تشغيلية الآن."),
                                               text("Prep summary", "مجمع التحضير"), 40, body));
    }
    for (const PrepQueueGroup& group : m_groups) column->addWidget(buildGroup(group, body));
  }
  column->addStretch(1);
  swapSellerScreenBody(m_bodyLayout, m_body, body);
  emit rebuilt();
}

QWidget* SellerPrepQueueScreen::buildGroup(const PrepQueueGroup& group, QWidget* parent) {
  const bool arabic = prefersArabic(this);
  // Read once, so all lines of the group are aged against the same moment.
  const QDateTime now = clock().now();
  QVBoxLayout* column = nullptr;
  GlassCard* card = sellerCard(parent, QStringLiteral("sellerPrepQueueGroup"), column, 20);
  QWidget* content = card->content();
  auto* heading = new QLabel(group.key + QStringLiteral(" × ") + QString::number(group.total), content);
  heading->setObjectName(QStringLiteral("sellerPrepQueueHeading"));
  heading->setWordWrap(true);
  heading->setAlignment(readingStart(this));
  setRole(heading, KivoRole::strongText, std::nullopt, KivoShape{.weight = 800, .pixelSize = 16});
  column->addWidget(heading);
  for (const PrepQueueLine& line : group.lines) {
    // The line is captured by copy because m_groups is cleared by the next render().
    auto* row = new SellerTapCard([this, line] { openLine(line); }, content);
    row->setObjectName(QStringLiteral("sellerPrepQueueLine"));
    row->setAccessibleName(line.code);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(12, 8, 12, 8);
    layout->setSpacing(10);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    // Only the blank test trims; a name with text is shown as stored.
    const QString customer = line.customer.trimmed().isEmpty() ? QStringLiteral("-") : line.customer;
    auto* title = new QLabel((line.source == QLatin1String("pos") ? QStringLiteral("POS") : QStringLiteral("Online")) +
                                 QStringLiteral(" • ") + latinRun(line.code) + QStringLiteral(" • ") + customer,
                             row);
    title->setObjectName(QStringLiteral("sellerPrepQueueLineTitle"));
    title->setWordWrap(true);
    title->setAlignment(readingStart(this));
    setRole(title, KivoRole::strongText, std::nullopt, KivoShape{.weight = 700});
    texts->addWidget(title);
    QString subtitle = text("Qty", "الكمية") + QStringLiteral(": ") + QString::number(line.quantity);
    if (!line.options.trimmed().isEmpty()) subtitle += QStringLiteral(" • ") + line.options;
    auto* detail = new QLabel(subtitle, row);
    detail->setObjectName(QStringLiteral("sellerPrepQueueLineDetail"));
    detail->setWordWrap(true);
    detail->setAlignment(readingStart(this));
    setRole(detail, KivoRole::mutedText);
    texts->addWidget(detail);
    layout->addLayout(texts, 1);
    auto* age = new QLabel(prepQueueAge(line.created, now, arabic), row);
    age->setObjectName(QStringLiteral("sellerPrepQueueLineAge"));
    setRole(age, KivoRole::strongText, std::nullopt, KivoShape{.weight = 800});
    layout->addWidget(age, 0, Qt::AlignVCenter);
    column->addWidget(row);
  }
  return card;
}

}  // namespace kivo
