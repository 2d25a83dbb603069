/*
 * Shows one order of the office and lets the user confirm it, change or take off its driver, and
 * open the customer's place on a map. reload() fetches the payload into m_last, and each change of
 * state queues a single rebuild() that clears the column and builds it again from the members. An
 * action checks its conditions, asks its question in a dialog, sets a busy flag and hands its
 * request to completeAction(), which clears the flag and reports the outcome. The page can be
 * destroyed while a coroutine is suspended, so members are touched after a wait only once a
 * QPointer to the page has proved non-null.
 */
#include "features/dashboard/presentation/screens/delivery_office/orders/delivery_office_order_info_screen.h"

#include "core/config/maps_hosts.h"
#include "core/errors/format_app_error.h"
#include "core/network/query_params.h"
#include "core/platform/url_launcher.h"
#include "core/theme/kivo_role.h"
#include "core/theme/kivo_style.h"
#include "core/utils/detached_task.h"
#include "core/widgets/glass_card.h"
#include "core/widgets/kivo_flow_layout.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/failed_load_view.h"
#include "core/widgets/kivo_snack_bar.h"
#include "core/widgets/kivo_spinner.h"
#include "core/widgets/kivo_sync_hint_banner.h"
#include "core/widgets/responsive_columns_layout.h"
#include "core/widgets/widget_theme.h"
#include "features/dashboard/data/delivery_office/delivery_office_repository.h"
#include "features/dashboard/presentation/screens/delivery_office/orders/delivery_office_order_dialogs.h"
#include "features/dashboard/presentation/screens/delivery_office/delivery_office_shared_views.h"
#include "features/dashboard/presentation/widgets/dashboard_pages.h"

#include <QBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <cmath>
#include <stdexcept>

namespace kivo::office {

namespace {

// Returns the empty card and hands its content column out through `column`. Widgets for the column
// should have card->content() as their parent, as the layout sits there and not on the card
// itself.
GlassCard* orderInfoCard(QWidget* parent, const QString& name, QVBoxLayout*& column) {
  auto* card = new GlassCard(GlassCard::Options{QMargins(16, 16, 16, 16), 24, true}, parent);
  card->setObjectName(name);
  column = new QVBoxLayout(card->content());
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);
  return card;
}

QLabel* orderInfoTitle(const QString& text, QWidget* parent) { return officeLabel(text, KivoRole::strongText, parent, 800, 16); }

// A line with its label at the start and its figure at the end.
QWidget* orderInfoAmountLine(const QString& label, const QString& amount, KivoRole role, std::optional<int> weight,
                             const QString& name, QWidget* parent) {
  auto* line = new QWidget(parent);
  line->setObjectName(name);
  auto* row = new QHBoxLayout(line);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(12);
  QLabel* caption = officeLabel(label, role, line, weight);
  caption->setAlignment(readingStart(parent, Qt::AlignTop));
  row->addWidget(caption, 1);
  // Without a given weight the figure gets 600 while the caption keeps its role's own, so an
  // item's amount stands out from its name. With 800, as for the items total, both get 800.
  QLabel* figure = officeLabel(latinRun(amount), role, line, weight.value_or(600));
  figure->setObjectName(name + QStringLiteral("Amount"));
  // The figure stays on one line, and the caption, which has the stretch, takes the remaining
  // width and wraps.
  figure->setWordWrap(false);
  row->addWidget(figure, 0, Qt::AlignTop);
  return line;
}

}  // namespace

// ---- Building blocks -------------------------------------------------------------------------------

QWidget* officeTimelineTile(const KivoColor& colour, const QString& icon, const QString& label, const QString& timeText,
                            bool arabic, QWidget* parent) {
  auto* tile = new QFrame(parent);
  tile->setObjectName(QStringLiteral("officeTimelineTile"));
  setLook(tile, {.role = KivoRole::tintedBox, .tint = colour.at(0.09), .side = colour.at(0.24), .shape = KivoShape{.radius = 16}});
  auto* row = new QHBoxLayout(tile);
  row->setContentsMargins(12, 10, 12, 10);
  row->setSpacing(10);
  // The icon in the step colour, darkened or lightened just enough to stand out on the card (the
  // scheme's pale tertiary would vanish otherwise).
  auto* mark = new KivoIconLabel(icon, 18, QColor(), tile);
  // The colour depends on the theme's card colour, so it is worked out from the current theme at
  // each call instead of being captured once.
  const auto paint = [mark, colour] {
    const KivoTheme theme = themeFor(mark);
    mark->setIconColor(legibleOn(colour.resolve(theme), theme.brand.card, 3.0));
  };
  // The mark was created with an invalid colour, so it is painted once now and again at each theme
  // change.
  paint();
  onThemeChange(mark, paint);
  row->addWidget(mark, 0, Qt::AlignTop);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(2);
  QLabel* caption = officeLabel(label, KivoRole::mutedText, tile, 700, 12);
  caption->setObjectName(QStringLiteral("officeTimelineLabel"));
  caption->setAlignment(readingStart(parent));
  texts->addWidget(caption);
  QLabel* when = officeLabel(latinRun(formatOfficeIsoDate(timeText, arabic)), KivoRole::strongText, tile, 900);
  when->setObjectName(QStringLiteral("officeTimelineTime"));
  when->setAlignment(readingStart(parent));
  texts->addWidget(when);
  row->addLayout(texts, 1);
  return tile;
}

// Walks a fixed table of steps and makes a tile for each one that has a time; the table's order is
// the order on screen. When no step has a time, a single line of text takes the place of the
// tiles.
QWidget* officeOrderTimeline(const DeliveryOfficeOrderDetails& order, bool arabic, QWidget* parent) {
  auto* panel = new QWidget(parent);
  panel->setObjectName(QStringLiteral("officeOrderTimeline"));
  auto* column = new QVBoxLayout(panel);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);
  auto* header = new QHBoxLayout;
  header->addWidget(orderInfoTitle(officeText(arabic, "Order timeline", "حركة الأوردر"), panel), 1);
  header->addWidget(officeOrderStatusChip(order.status, arabic, panel));
  column->addLayout(header);
  struct Step {
    QString label;
    const char* icon;
    // Points into `order` and copies nothing. The table ends with this call, so the pointers can't
    // outlive the order.
    const QString* time;
    bool cancelled;
  };
  const Step steps[] = {
      {officeText(arabic, "Placed", "وقت الطلب"), "shopping_bag", &order.placedAt, false},
      {officeText(arabic, "Confirmed", "تأكيد الطلب"), "verified", &order.statusUpdatedAt, false},
      {officeText(arabic, "Driver assigned", "تسكين السائق"), "assignment_ind", &order.assignedAt, false},
      {officeText(arabic, "Prep started", "بداية التحضير"), "timer", &order.prepStartedAt, false},
      {officeText(arabic, "Prep ready", "جاهز من المحل"), "room_service", &order.prepReadyAt, false},
      {officeText(arabic, "Delivered", "تم التنفيذ"), "check_circle", &order.deliveredAt, false},
      {officeText(arabic, "Cancelled", "تم الإلغاء"), "cancel", &order.cancelledAt, true},
  };
  auto* tiles = new QWidget(panel);
  tiles->setObjectName(QStringLiteral("officeTimelineTiles"));
  // The relative column widths for the width at hand, the widest case tested first because the
  // first match returns: 900 gives three equal columns, 700 gives two and 400 gives one.
  auto* grid = new ResponsiveColumnsLayout(
      [](int width) {
        if (width >= 860) return std::vector<int>{1, 1, 1};
        if (width >= 560) return std::vector<int>{1, 1};
        return std::vector<int>{1};
      },
      12, 12);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setEqualHeights(true);
  tiles->setLayout(grid);
  // Tiles of steps that were reached share the colour of the order's present status; only the
  // cancelled step has its own red.
  const KivoColor statusColour = officeOrderStatusColor(order.status);
  int shown = 0;
  for (const Step& step : steps) {
    // A time of blanks counts as missing, so it gets no tile.
    if (step.time->trimmed().isEmpty()) continue;
    const KivoColor colour = step.cancelled ? KivoColor::fixed(kOfficeRed) : statusColour;
    grid->addWidget(officeTimelineTile(colour, QString::fromLatin1(step.icon), step.label, *step.time, arabic, tiles));
    ++shown;
  }
  if (shown == 0) {
    // The tiles' widget already has the panel as its parent but was never put in the column. Left
    // alive, it would remain a stray child of the panel outside any layout.
    delete tiles;
    QLabel* none = officeLabel(officeText(arabic, "No timestamps yet.", "لا توجد مواعيد مسجلة بعد."), KivoRole::mutedText, panel);
    none->setObjectName(QStringLiteral("officeTimelineEmpty"));
    column->addWidget(none);
  } else {
    column->addWidget(tiles);
  }
  return panel;
}

// Sums price times quantity and gives the order's own total only when it differs by more than
// 0.01. Two at 30 and one at 15.5 make 75.5: an order total of 95.5 is returned as well, while
// 75.505 is taken as equal. The margin also absorbs the rounding of floating-point sums.
OfficeItemsTotals officeItemsTotals(const DeliveryOfficeOrderDetails& order) {
  OfficeItemsTotals totals;
  for (const DeliveryOfficeOrderItem& item : order.items) totals.itemsTotal += item.price * double(item.qty);
  if (std::abs(order.totalAmount - totals.itemsTotal) > 0.01) totals.orderTotal = order.totalAmount;
  return totals;
}

// The search text is the latitude, a comma and the longitude, in that order; swapped, it would
// point to another place.
QUrl officeCustomerMapUrl(double latitude, double longitude) {
  return mapsSearchUrl(formatReal(latitude) + QLatin1Char(',') + formatReal(longitude));
}

// ---- The screen ------------------------------------------------------------------------------------

DeliveryOfficeOrderInfoScreen::DeliveryOfficeOrderInfoScreen(QString orderId, OfficeScreenDeps deps, QWidget* parent)
    : QWidget(parent), m_orderId(std::move(orderId)), m_deps(std::move(deps)) {
  setObjectName(QStringLiteral("DeliveryOfficeOrderInfoScreen"));
  // This has to come first, because the frame and the rebuild below work with m_column and m_body.
  m_column = startDashboardScreen(this, m_body, 16);
  rebuildFrame();
  // The first build runs directly, so the page has content before the event loop turns; later ones
  // go through scheduleRebuild().
  rebuild();
  // A constructor can't wait for a coroutine, so the first load runs detached and reports back
  // through the members.
  runDetached(reload());
}

DeliveryOfficeOrderInfoScreen::~DeliveryOfficeOrderInfoScreen() = default;

// A time source passed in through the dependencies wins over the system's clock.
TimeSource& DeliveryOfficeOrderInfoScreen::time() const { return m_deps.time ? *m_deps.time : TimeSource::system(); }

std::optional<AppUser> DeliveryOfficeOrderInfoScreen::currentUser() const {
  return m_deps.currentUser ? m_deps.currentUser() : std::nullopt;
}

// Both the user's rights and the order's status must allow it. The check runs when the button is
// built and again when it is pressed, since the user or the order may have changed in between.
bool DeliveryOfficeOrderInfoScreen::canConfirmOrder(const DeliveryOfficeOrderDetails& order) const {
  return officeUserMayConfirm(currentUser()) && isOfficeConfirmableStatus(order.status);
}

// The same pairing for the driver. It decides both whether the buttons appear and whether
// reassign() goes on.
bool DeliveryOfficeOrderInfoScreen::canReassignOrder(const DeliveryOfficeOrderDetails& order) const {
  return officeUserMayAssign(currentUser()) && canAssignOfficeOrder(order);
}

void DeliveryOfficeOrderInfoScreen::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // Texts are picked in one language when the widgets are built, so a new locale needs both the
  // frame and the content built again.
  if (event->type() == QEvent::LocaleChange) {
    rebuildFrame();
    scheduleRebuild();
  }
}

void DeliveryOfficeOrderInfoScreen::rebuildFrame() {
  const bool arabic = officeArabic(this);
  DashboardPage::Options options;
  options.title = officeText(arabic, "Office order details", "تفاصيل أوردر المكتب");
  options.subtitle = officeText(arabic, "Review the order, delivery rating, and change the driver when needed.",
                                "مراجعة الطلب وتقييم الدليفري وتغيير السائق عند الحاجة.");
  // The frame keeps this callback, so it holds a guarded pointer and does nothing once the page is
  // gone.
  QPointer<DeliveryOfficeOrderInfoScreen> self(this);
  options.onRefresh = [self]() -> QCoro::Task<void> {
    if (self) co_await self->reload();
  };
  options.maxWidth = 1160;
  replaceDashboardPageFrame(this, m_pageFrame, m_body, std::move(options));
}

// Fetches the order and notes the outcome in the members. A failure is recorded for the page and
// then thrown on, so whoever awaits the reload learns of it too.
QCoro::Task<void> DeliveryOfficeOrderInfoScreen::reload() {
  QPointer<DeliveryOfficeOrderInfoScreen> self(this);
  // Numbers the loads so that only the latest one may write its result. If load 2 starts while
  // load 1 is under way, the answer to load 1 finds m_generation at 2 and is dropped, whichever
  // arrives first.
  const quint64 generation = ++m_generation;
  m_shownState = LoadState::running;
  // With an earlier payload in m_last the page keeps showing it during the load; the spinner
  // appears only when there is none.
  scheduleRebuild();
  std::optional<DeliveryOfficeOrderDetailsPayload> payload;
  std::exception_ptr failure;
  try {
    // Thrown inside the try block, so a missing client ends as a failed load on the page like any
    // other error.
    if (!m_deps.http) throw std::logic_error("The page has no service client.");
    DeliveryOfficeRepository repository(*m_deps.http);
    payload = co_await repository.fetchOrderDetails(m_orderId);
  } catch (...) {
    failure = std::current_exception();
  }
  // `self` has to be tested first: m_generation belongs to the page and can't be read once the
  // page is destroyed.
  if (self && generation == m_generation) {
    // Replaced only on success. After a failure the old payload stays, and rebuild() shows it
    // under a notice.
    if (payload) m_last = std::move(payload);
    m_shownState = failure ? LoadState::failed : LoadState::succeeded;
    m_refused = isRefusal(failure);
    scheduleRebuild();
  }
  // Done after the members are updated, and also for a load that was overtaken or whose page was
  // closed.
  if (failure) std::rethrow_exception(failure);
}

void DeliveryOfficeOrderInfoScreen::snack(const QString& text) { showPlainSnackBar(this, text, std::chrono::seconds(3), time()); }

// The shared end of each change to the order: waits for the outcome, clears the busy flag and
// shows the message. `busy` points at a member of the page, so it may be written only while `self`
// is set.
QCoro::Task<void> DeliveryOfficeOrderInfoScreen::completeAction(QCoro::Task<void> request, QString successText, bool* busy) {
  QPointer<DeliveryOfficeOrderInfoScreen> self(this);
  const QPointer<QObject> owner(this);
  const bool arabic = officeArabic(this);
  // Handed over as a callback so that the page can be loaded again as part of the outcome; the
  // busy flag stays set until officeChangeOutcome() has returned.
  const std::function<QCoro::Task<void>()> reloadPage = [self]() -> QCoro::Task<void> {
    if (self) co_await self->reload();
  };
  std::optional<QString> message;
  try {
    message = co_await officeChangeOutcome(owner, std::move(request), reloadPage, successText, arabic);
  } catch (...) {
    // The flag is cleared on an error as well, otherwise the action's buttons would stay disabled.
    // The error itself goes on to the caller.
    if (self) {
      *busy = false;
      scheduleRebuild();
    }
    throw;
  }
  // An answer for a page that was closed changes nothing.
  if (!self || !message) co_return;
  *busy = false;
  scheduleRebuild();
  snack(*message);
}

QCoro::Task<void> DeliveryOfficeOrderInfoScreen::confirmOrder() {
  // The press was queued on widgets built earlier, so each condition is checked again before the
  // dialog opens.
  if (m_confirming || !m_last || !canConfirmOrder(m_last->order) || !m_deps.http) co_return;
  QPointer<DeliveryOfficeOrderInfoScreen> self(this);
  const bool arabic = officeArabic(this);
  // Copied before the dialog opens, because a reload can replace m_last while the user is still
  // choosing.
  const QString id = m_last->order.id;
  const std::optional<int> minutes = co_await promptOfficePreparationMinutes(this);
  if (!self || !minutes) co_return;
  // Set only after the answer, so a cancelled dialog leaves no flag to take back.
  m_confirming = true;
  scheduleRebuild();
  // A local of this coroutine, so it lives until completeAction() has finished with the request
  // made from it.
  DeliveryOfficeRepository repository(*m_deps.http);
  QCoro::Task<void> request = repository.confirmOrder(id, *minutes);
  const QString success = officeText(arabic, "Order confirmed.", "تم تأكيد الطلب.");
  co_await completeAction(std::move(request), success, &m_confirming);
}

QCoro::Task<void> DeliveryOfficeOrderInfoScreen::reassign() {
  if (m_dispatching || !m_last || !m_deps.http) co_return;
  // The whole payload is copied because `order` refers into it across the dialog; a reference into
  // m_last could dangle after a reload.
  const DeliveryOfficeOrderDetailsPayload payload = *m_last;
  const DeliveryOfficeOrderDetails& order = payload.order;
  if (!canReassignOrder(order) || payload.drivers.empty()) co_return;
  QPointer<DeliveryOfficeOrderInfoScreen> self(this);
  const bool arabic = officeArabic(this);
  // The driver who has the order now, or the first one offered when there is none. front() relies
  // on the check for an empty list just above.
  const QString preselected = !order.assignedDriverId.isEmpty() ? order.assignedDriverId : payload.drivers.front().userId;
  OfficeAssignQuestion question;
  // Selects the variant whose "Save" works without a chosen driver, which is why the answer's id
  // can be empty below.
  question.fromBoard = false;
  for (const DeliveryOfficeDriverOption& driver : payload.drivers) question.drivers.push_back(OfficeDriverChoice{driver.userId, driver.name});
  question.chosenUserId = preselected;
  question.storeRequest = order.isStoreDeliveryRequest();
  // The fee opens with the order's present one, so saving without touching the field sends what it
  // shows.
  question.feeText = officeFeePrefill(order.deliveryFee);
  const std::optional<OfficeAssignAnswer> answer = co_await promptOfficeAssign(this, question);
  if (!self || !answer) co_return;
  // An assigned driver outside the offered list stays unchosen: "Save" sends that driver again.
  const QString driver = answer->driverUserId.isEmpty() ? preselected : answer->driverUserId;
  // Only a store's request carries a fee. For other orders none is passed on, whatever the answer
  // holds.
  const std::optional<double> fee = question.storeRequest ? answer->fee : std::nullopt;
  m_dispatching = true;
  scheduleRebuild();
  DeliveryOfficeRepository repository(*m_deps.http);
  QCoro::Task<void> request = repository.assignOrder(order.id, driver, fee, answer->notes);
  const QString success = officeText(arabic, "Updated successfully", "تم التحديث بنجاح");
  co_await completeAction(std::move(request), success, &m_dispatching);
}

QCoro::Task<void> DeliveryOfficeOrderInfoScreen::unassignDriver() {
  // Shares m_dispatching with reassign(), so while the request of one is running, the other
  // returns here at once.
  if (m_dispatching || !m_last || !m_deps.http) co_return;
  QPointer<DeliveryOfficeOrderInfoScreen> self(this);
  const bool arabic = officeArabic(this);
  const QString id = m_last->order.id;
  const std::optional<QString> reason = co_await promptOfficeUnassign(this);
  // This tests whether there is an answer at all, not whether it has text: an empty reason still
  // takes the driver off.
  if (!self || !reason) co_return;
  m_dispatching = true;
  scheduleRebuild();
  DeliveryOfficeRepository repository(*m_deps.http);
  QCoro::Task<void> request = repository.unassignOrder(id, *reason);
  const QString success = officeText(arabic, "Driver unassigned and order re-dispatched successfully.",
                                     "تم إلغاء حجز السائق وإعادة طرح الطلب بنجاح.");
  co_await completeAction(std::move(request), success, &m_dispatching);
}

QCoro::Task<void> DeliveryOfficeOrderInfoScreen::openCustomerMap() {
  // Both coordinates must be present. A value of 0 is a coordinate like any other and passes.
  if (!m_last || !m_last->order.customerLat || !m_last->order.customerLng) co_return;
  const QString url = officeCustomerMapUrl(*m_last->order.customerLat, *m_last->order.customerLng).toString(QUrl::FullyEncoded);
  // Whether a browser opened is not reported.
  if (m_deps.launchUrl) {
    co_await m_deps.launchUrl(url);
  } else {
    co_await launchUrl(url, UrlLaunchMode::externalApplication);
  }
}

// ---- What the page shows ----------------------------------------------------------------------------

void DeliveryOfficeOrderInfoScreen::scheduleRebuild() {
  // Several changes in one turn of the event loop lead to one rebuild: a reload that begins right
  // after a busy flag was set queues nothing more.
  if (m_rebuildQueued) return;
  m_rebuildQueued = true;
  QPointer<DeliveryOfficeOrderInfoScreen> self(this);
  // The delay of 0 runs the rebuild once control is back in the event loop. Rebuilding at once
  // could remove the very button whose click is still being handled.
  QTimer::singleShot(0, this, [self] {
    if (!self) return;
    // Cleared before the rebuild, so that a change made during it can queue the next one.
    self->m_rebuildQueued = false;
    self->rebuild();
  });
}

void DeliveryOfficeOrderInfoScreen::rebuild() {
  clearDashboardColumn(m_column);
  const bool arabic = officeArabic(this);
  QPointer<DeliveryOfficeOrderInfoScreen> self(this);
  const KivoRetryAction retry = [self]() -> QCoro::Task<void> {
    if (self) co_await self->reload();
  };
  // Three cases: no payload and no failure shows the spinner, no payload after a failure shows the
  // failure view with a retry, and a payload is shown whatever the last load did.
  if (!m_last && m_shownState != LoadState::failed) {
    auto* spinner = new KivoSpinner(36, 3, KivoColor::primaryText(), m_body);
    spinner->setObjectName(QStringLiteral("officeOrderLoading"));
    m_column->addSpacing(40);
    m_column->addWidget(spinner, 0, Qt::AlignHCenter);
  } else if (!m_last) {
    m_column->addWidget(failedLoadView(m_refused, retry, time(), QStringLiteral("officeOrderMaintenance"), m_body));
  } else {
    // The latest load failed but an earlier one succeeded, so the notice with its retry goes above
    // the older content.
    if (m_shownState == LoadState::failed) {
      auto* banner = new KivoSyncHintBanner(
          retry, officeText(arabic, "Notice: Could not refresh order details right now", "تنبيه: تعذر تحديث بيانات الطلب مؤقتاً"),
          officeText(arabic, "Order details remain visible. Reconnecting automatically...",
                     "تفاصيل الطلب معروضة أمامك، وجاري محاولة إعادة الاتصال تلقائياً."),
          false, m_body);
      banner->setObjectName(QStringLiteral("officeOrderSyncHint"));
      m_column->addWidget(banner);
    }
    const DeliveryOfficeOrderDetails& order = m_last->order;
    m_column->addWidget(buildOrderCard(*m_last, m_body));
    QVBoxLayout* timelineColumn = nullptr;
    GlassCard* timeline = orderInfoCard(m_body, QStringLiteral("officeOrderTimelineCard"), timelineColumn);
    timelineColumn->addWidget(officeOrderTimeline(order, arabic, timeline->content()));
    m_column->addWidget(timeline);
    m_column->addWidget(buildItemsCard(order, m_body));
    m_column->addWidget(buildReviewCard(order, m_body));
  }
  // Takes up the spare height below, so the cards keep to the top.
  m_column->addStretch(1);
  // Sent last, when the column is complete, so a listener finds the new widgets in place.
  emit rebuilt();
}

// Builds the main card from top to bottom: the number with its actions, the facts, the map button
// and the notes. Rows and buttons that don't apply to the order are left out instead of being
// disabled or blank.
QWidget* DeliveryOfficeOrderInfoScreen::buildOrderCard(const DeliveryOfficeOrderDetailsPayload& payload, QWidget* parent) {
  const bool arabic = officeArabic(this);
  const DeliveryOfficeOrderDetails& order = payload.order;
  const bool storeRequest = order.isStoreDeliveryRequest();
  QPointer<DeliveryOfficeOrderInfoScreen> self(this);
  QVBoxLayout* column = nullptr;
  GlassCard* card = orderInfoCard(parent, QStringLiteral("officeOrderCard"), column);
  QWidget* inner = card->content();

  // The header: the number, and the actions the rules allow.
  auto* header = new QWidget(inner);
  header->setObjectName(QStringLiteral("officeOrderHeader"));
  // A plain box layout, because its direction is switched below according to the width.
  auto* headerLayout = new QBoxLayout(QBoxLayout::LeftToRight, header);
  headerLayout->setContentsMargins(0, 0, 0, 0);
  headerLayout->setSpacing(10);
  QLabel* number = officeLabel(latinRun(order.displayId), KivoRole::strongText, header, 900, 24);
  number->setObjectName(QStringLiteral("officeOrderNumber"));
  headerLayout->addWidget(number, 1);
  auto* buttons = new QWidget(header);
  buttons->setObjectName(QStringLiteral("officeOrderActions"));
  auto* flow = new KivoFlowLayout(buttons, 8);
  flow->setContentsMargins(0, 0, 0, 0);
  if (canConfirmOrder(order)) {
    QPushButton* confirm = officeButton(m_confirming ? officeText(arabic, "Confirming", "جار التأكيد")
                                                     : officeText(arabic, "Confirm order", "تأكيد الطلب"),
                                        QStringLiteral("check"), KivoRole::filledButton, std::nullopt,
                                        QStringLiteral("officeOrderConfirm"), buttons);
    // The button stays in place while the request runs, disabled and with a spinner;
    // completeAction() clears the flag, and the next rebuild brings the normal button back.
    if (m_confirming) {
      confirm->setEnabled(false);
      auto* spinner = new KivoButtonSpinner(confirm, 16, themeFor(this).onPrimaryFill());
      spinner->setRunning(true, confirm->icon());
    }
    // A slot can't wait for a coroutine, so the action is started detached.
    connect(confirm, &QPushButton::clicked, this, [self] {
      if (self) runDetached(self->confirmOrder());
    });
    flow->addWidget(confirm);
  }
  if (canReassignOrder(order)) {
    QPushButton* change = officeButton(officeText(arabic, "Change driver", "تغيير السائق"), QStringLiteral("swap_horiz"),
                                       KivoRole::filledButton, std::nullopt, QStringLiteral("officeOrderChangeDriver"), buttons);
    // A running assignment or unassignment disables both driver buttons, since they share one
    // flag.
    change->setEnabled(!m_dispatching);
    connect(change, &QPushButton::clicked, this, [self] {
      if (self) runDetached(self->reassign());
    });
    flow->addWidget(change);
    // There is someone to take off only when a driver is assigned, so an order without one offers
    // just the change.
    if (!order.assignedDriverId.isEmpty()) {
      QPushButton* unassign = officeButton(officeText(arabic, "Unassign driver", "إلغاء حجز السائق"), QStringLiteral("person_remove"),
                                           KivoRole::outlinedButton, KivoColor::fixed(kOfficeAmber),
                                           QStringLiteral("officeOrderUnassign"), buttons);
      setLook(unassign, {.role = KivoRole::outlinedButton,
                         .tint = KivoColor::fixed(kOfficeAmber),
                         .ink = KivoColor::fixed(kOfficeAmber),
                         .side = KivoColor::fixed(QColor(0xFD, 0xE6, 0x8A)),
                         .shape = KivoShape{.radius = 12, .padding = QMargins(14, 8, 14, 8), .weight = 700}});
      unassign->setEnabled(!m_dispatching);
      connect(unassign, &QPushButton::clicked, this, [self] {
        if (self) runDetached(self->unassignDriver());
      });
      flow->addWidget(unassign);
    }
  }
  headerLayout->addWidget(buttons, 0);
  // From 560 wide the number and the buttons share a row, the buttons at the end; narrower the
  // buttons wrap below the number.
  QPointer<KivoFlowLayout> flowGuard(flow);
  QPointer<QWidget> buttonsGuard(buttons);
  followOfficeWidth(header, [headerLayout, flowGuard, buttonsGuard](int width) {
    if (!flowGuard || !buttonsGuard) return;
    // At 600 the number gets the stretch and pushes the buttons to the end of the row. At 480 the
    // layout runs downwards and the stretch goes back to 0, so the number doesn't claim spare
    // height.
    const bool row = width >= 560;
    headerLayout->setDirection(row ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    flowGuard->setAlignEnd(row);
    headerLayout->setStretch(0, row ? 1 : 0);
    // The alignment has changed, so the flow layout must drop its cached geometry and arrange the
    // buttons anew.
    flowGuard->invalidate();
  });
  column->addWidget(header);

  // The facts.
  auto* facts = new QWidget(inner);
  facts->setObjectName(QStringLiteral("officeOrderFacts"));
  auto* factsFlow = new KivoFlowLayout(facts, 12);
  factsFlow->setContentsMargins(0, 0, 0, 0);
  const auto orDash = [](const QString& text) { return text.isEmpty() ? QStringLiteral("-") : text; };
  // Captures by reference, which is fine only because it is called within this function. The name
  // becomes the object name of the row.
  const auto fact = [&](const char* name, const QString& label, const QString& value) {
    factsFlow->addWidget(officeKv(label, value, facts, QString::fromLatin1(name)));
  };
  fact("officeFactStatus", officeText(arabic, "Status", "الحالة"), officeOrderStatusLabel(order.status, arabic));
  fact("officeFactFulfillment", officeText(arabic, "Fulfillment", "طريقة الاستلام"), officeFulfillmentLabel(order.fulfillmentType, arabic));
  fact("officeFactStore", officeText(arabic, "Store", "المطعم"), orDash(order.sellerName));
  // A store's request has no customer row of its own: a fixed text stands in for the name, and the
  // phone row is left out altogether.
  fact("officeFactCustomer", officeText(arabic, "Customer", "العميل"),
       storeRequest ? officeText(arabic, "Store delivery request", "طلب توصيل محل") : orDash(order.customerName));
  if (!storeRequest) fact("officeFactPhone", officeText(arabic, "Customer phone", "رقم العميل"), latinRun(orDash(order.customerPhone)));
  fact("officeFactAddress",
       storeRequest ? officeText(arabic, "Dropoff address", "عنوان التسليم المطلوب") : officeText(arabic, "Address", "العنوان"),
       orDash(order.customerAddress));
  // A fee of 0 gets no row at all, unlike empty texts, which show as "-".
  if (order.deliveryFee > 0) fact("officeFactDeliveryFee", officeText(arabic, "Delivery fee", "سعر التوصيل"), latinRun(officeMoney(order.deliveryFee)));
  if (!order.isPickup()) {
    // The name from the assignment comes first, then the order's own driver name, then "-". The
    // row is missing for pickups.
    const QString driver = !order.assignedDriverName.isEmpty() ? order.assignedDriverName : orDash(order.driverName);
    fact("officeFactDriver", officeText(arabic, "Current driver", "السائق الحالي"), driver);
  }
  fact("officeFactAmount", officeText(arabic, "Amount", "الإجمالي"), latinRun(officeMoney(order.totalAmount)));
  fact("officeFactPrep", officeText(arabic, "Prep time", "وقت التجهيز"), officePrepLabel(order.prepMinutes, arabic));
  // The empty text is caught before formatting, so the date formatter isn't asked to read it.
  fact("officeFactPlaced", officeText(arabic, "Placed", "تم الطلب"),
       order.placedAt.isEmpty() ? QStringLiteral("-") : latinRun(formatOfficeIsoDate(order.placedAt, arabic)));
  fact("officeFactPrepReady", officeText(arabic, "Prep ready", "جاهز من المحل"),
       order.prepReadyAt.isEmpty() ? QStringLiteral("-") : latinRun(formatOfficeIsoDate(order.prepReadyAt, arabic)));
  // Method and status are joined as they come, without translation: "cash" and "paid" give "cash /
  // paid".
  fact("officeFactPayment", officeText(arabic, "Payment", "الدفع"), order.paymentMethod + QStringLiteral(" / ") + order.paymentStatus);
  if (storeRequest && !order.storeOrderNumber.isEmpty()) {
    fact("officeFactStoreOrder", officeText(arabic, "Store order #", "رقم أوردر المحل"), latinRun(order.storeOrderNumber));
  }
  if (storeRequest) {
    fact("officeFactDriverPaid", officeText(arabic, "Driver paid store", "سداد السائق للمحل"),
         order.driverPaidStore ? officeText(arabic, "Paid to store", "تم السداد للمحل") : officeText(arabic, "Not paid yet", "لم يتم السداد بعد"));
  }
  column->addWidget(facts);

  // The same condition as in openCustomerMap(), so the button appears only when a press can lead
  // somewhere.
  if (order.customerLat && order.customerLng) {
    QPushButton* map = officeButton(officeText(arabic, "Open customer map", "فتح موقع العميل"), QStringLiteral("map"),
                                    KivoRole::outlinedButton, std::nullopt, QStringLiteral("officeOrderMap"), inner);
    connect(map, &QPushButton::clicked, this, [self] {
      if (self) runDetached(self->openCustomerMap());
    });
    column->addWidget(map, 0, Qt::AlignLeading);
  }
  if (!order.notes.isEmpty()) {
    QLabel* notes = officeLabel(order.notes, KivoRole::bodyText, inner);
    notes->setObjectName(QStringLiteral("officeOrderNotes"));
    notes->setAlignment(readingStart(this, Qt::AlignTop));
    column->addWidget(notes);
  }
  return card;
}

QWidget* DeliveryOfficeOrderInfoScreen::buildItemsCard(const DeliveryOfficeOrderDetails& order, QWidget* parent) {
  const bool arabic = officeArabic(this);
  QVBoxLayout* column = nullptr;
  GlassCard* card = orderInfoCard(parent, QStringLiteral("officeOrderItemsCard"), column);
  QWidget* inner = card->content();
  column->addWidget(orderInfoTitle(officeText(arabic, "Order items", "عناصر الطلب"), inner));
  // Without items the card ends here, so neither the divider nor any total is shown.
  if (order.items.empty()) {
    QLabel* none = officeLabel(officeText(arabic, "No items.", "لا توجد عناصر."), KivoRole::mutedText, inner);
    none->setObjectName(QStringLiteral("officeOrderNoItems"));
    column->addWidget(none);
    return card;
  }
  for (const DeliveryOfficeOrderItem& item : order.items) {
    // Three of an item at 20 read as 3 x 20 = 60, with both amounts written by officeMoney(). The
    // line's total is worked out from the price and the quantity, as in officeItemsTotals().
    const QString figures = QString::number(item.qty) + QStringLiteral(" x ") + officeMoney(item.price) + QStringLiteral(" = ") +
                            officeMoney(item.price * double(item.qty));
    column->addWidget(orderInfoAmountLine(item.name, figures, KivoRole::bodyText, std::nullopt, QStringLiteral("officeOrderItem"), inner));
  }
  auto* divider = new QFrame(inner);
  divider->setFixedHeight(1);
  setRole(divider, KivoRole::divider);
  column->addWidget(divider);
  const OfficeItemsTotals totals = officeItemsTotals(order);
  column->addWidget(orderInfoAmountLine(officeText(arabic, "Items total", "إجمالي العناصر"), officeMoney(totals.itemsTotal),
                                        KivoRole::strongText, 800, QStringLiteral("officeOrderItemsTotal"), inner));
  // Shown only when the order's total departs from the sum of its items, so equal figures don't
  // appear twice.
  if (totals.orderTotal) {
    column->addWidget(orderInfoAmountLine(officeText(arabic, "Order total", "إجمالي الطلب"), officeMoney(*totals.orderTotal),
                                          KivoRole::mutedText, std::nullopt, QStringLiteral("officeOrderTotal"), inner));
  }
  return card;
}

QWidget* DeliveryOfficeOrderInfoScreen::buildReviewCard(const DeliveryOfficeOrderDetails& order, QWidget* parent) {
  const bool arabic = officeArabic(this);
  QVBoxLayout* column = nullptr;
  GlassCard* card = orderInfoCard(parent, QStringLiteral("officeOrderReviewCard"), column);
  QWidget* inner = card->content();
  column->addWidget(orderInfoTitle(officeText(arabic, "Delivery review", "تقييم الدليفري"), inner));
  // The review is optional; without one a single line of text says so and the card ends.
  if (!order.deliveryReview) {
    QLabel* none = officeLabel(officeText(arabic, "No review yet.", "لا يوجد تقييم بعد."), KivoRole::mutedText, inner);
    none->setObjectName(QStringLiteral("officeOrderNoReview"));
    column->addWidget(none);
    return card;
  }
  const DeliveryOfficeOrderReview& review = *order.deliveryReview;
  auto* ratingRow = new QHBoxLayout;
  ratingRow->setSpacing(6);
  ratingRow->addWidget(new KivoIconLabel(QStringLiteral("star"), 20, kOfficeAmber, inner));
  // The rating is written as it is against a fixed five, so 4 reads "4/5"; it is not limited to
  // that range here.
  QLabel* rating = officeLabel(latinRun(QString::number(review.rating) + QStringLiteral("/5")), KivoRole::strongText, inner, 900, 18);
  rating->setObjectName(QStringLiteral("officeOrderReviewRating"));
  ratingRow->addWidget(rating);
  ratingRow->addStretch(1);
  column->addLayout(ratingRow);
  // The name and the comment are each optional, so a review may consist of its rating alone.
  if (!review.customerName.isEmpty()) {
    QLabel* name = officeLabel(review.customerName, KivoRole::bodyText, inner, 700);
    name->setObjectName(QStringLiteral("officeOrderReviewName"));
    name->setAlignment(readingStart(this, Qt::AlignTop));
    column->addWidget(name);
  }
  if (!review.comment.isEmpty()) {
    QLabel* comment = officeLabel(review.comment, KivoRole::mutedText, inner);
    comment->setObjectName(QStringLiteral("officeOrderReviewComment"));
    comment->setAlignment(readingStart(this, Qt::AlignTop));
    column->addWidget(comment);
  }
  return card;
}

}  // namespace kivo::office
