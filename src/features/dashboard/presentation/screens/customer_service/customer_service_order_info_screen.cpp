/*
 * Shows one order to a support agent and offers two corrections: marking an Insta payment as paid
 * and resetting the delivery. load() fetches the order into m_order, and rebuild() draws the
 * column of cards from m_order, m_state, the two busy flags and the three fold flags. A correction
 * asks first, raises its busy flag, sends the request and reports with a snack; success loads the
 * order again, so the cards show what the service now holds, while failure only redraws. Loads and
 * corrections hold a QPointer and test it after waiting, because the page can be deleted
 * meanwhile. The static rules near the top depend on nothing but their arguments and serve both
 * the drawing and the corrections.
 */
#include "features/dashboard/presentation/screens/customer_service/customer_service_order_info_screen.h"

#include "core/network/kivo_map_tile_layer.h"
#include "core/network/public_files.h"
#include "core/theme/kivo_role.h"
#include "core/utils/detached_task.h"
#include "core/utils/fixed_decimals.h"
#include "core/utils/geodesic_distance.h"
#include "core/widgets/glass_card.h"
#include "core/widgets/kivo_flow_layout.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/kivo_network_image.h"
#include "core/widgets/kivo_prompts.h"
#include "core/widgets/kivo_spinner.h"
#include "core/widgets/map/kivo_map_view.h"
#include "core/widgets/widget_theme.h"
#include "features/dashboard/data/customer_service/customer_service_repository.h"
#include "features/dashboard/presentation/screens/customer_service/customer_service_labels.h"
#include "features/dashboard/presentation/screens/customer_service/customer_service_orders_screen.h"
#include "features/dashboard/presentation/screens/customer_service/customer_service_widgets.h"
#include "features/dashboard/presentation/widgets/staff_kit/staff_cards.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainterPath>
#include <QPushButton>
#include <QRegion>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace kivo {

using namespace customer_service;

namespace {

// The order's map with rounded corners; its straight store-to-customer line follows the theme's
// primary colour.
class CsOrderMapFrame : public QWidget {
public:
  // Takes the ends of the line, or an empty list for a map without one. The map view is a child
  // that fills the frame.
  CsOrderMapFrame(QList<MapLatLng> line, QWidget* parent) : QWidget(parent), m_line(std::move(line)) {
    setObjectName(QStringLiteral("csOrderMapFrame"));
    m_map = new KivoMapView(this);
    m_map->setObjectName(QStringLiteral("csOrderMapView"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_map);
    setFixedHeight(260);
    drawLine();
  }
  KivoMapView* map() const { return m_map; }

protected:
  // A mask is a fixed region, so it is computed again for each size. The frame's own rectangle can
  // serve for the map because the layout has no margins and the map is its only item.
  void resizeEvent(QResizeEvent* event) override {
    QWidget::resizeEvent(event);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), 14, 14);
    m_map->setMask(QRegion(shape.toFillPolygon().toPolygon()));
  }
  void changeEvent(QEvent* event) override {
    QWidget::changeEvent(event);
    // The polyline carries a finished colour and not a theme role, so a theme switch has to hand
    // it over again.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange) drawLine();
  }

private:
  void drawLine() {
    // With a single known place there is nothing to connect, and the map stays without a line.
    if (m_line.size() < 2) return;
    MapPolyline polyline;
    polyline.points = m_line;
    polyline.color = themeFor(this).scheme.primary;
    polyline.width = 4;
    m_map->setPolylines({polyline});
  }

  KivoMapView* m_map = nullptr;
  QList<MapLatLng> m_line;
};

// Missing, empty and blank texts all give the fallback, which is returned as it is; a kept text
// comes back trimmed.
QString csOrderTrimmedOr(const std::optional<QString>& text, const QString& fallback) {
  const QString kept = text.value_or(QString()).trimmed();
  return kept.isEmpty() ? fallback : kept;
}

QLabel* csOrderChip(const QString& text, const KivoColor& tint, const QString& name, QWidget* parent) {
  auto* chip = new QLabel(text, parent);
  chip->setObjectName(name);
  chip->setTextFormat(Qt::PlainText);
  setRole(chip, KivoRole::chip, tint, KivoShape{.radius = 14, .padding = QMargins(12, 4, 12, 4), .weight = 800, .pixelSize = 12});
  // Keeps the chip as wide as its text, so a row with spare room does not stretch it.
  chip->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
  return chip;
}

// Coordinates keep their left-to-right order inside Arabic text.
QString csCoordinates(double lat, double lng) {
  // Six decimals of a degree of latitude are about 0.1 metres. The pair 30.0444 and 31.2357 reads
  // "30.044400, 31.235700".
  return latinRun(formatFixedDecimals(lat, 6) + QStringLiteral(", ") + formatFixedDecimals(lng, 6));
}

// A place and its coordinates: a Latin name keeps its own order inside Arabic text too.
QString csPlaceText(const QString& name, double lat, double lng) {
  // The name and the coordinates are wrapped separately. An Arabic name stays unwrapped and
  // follows the direction of the text around it.
  return (staff::InfoChip::hasArabic(name) ? name : latinRun(name)) + QStringLiteral(" • ") + csCoordinates(lat, lng);
}

// A service text that starts at the reading start, also a Latin one under Arabic.
QLabel* csReadingLabel(QLabel* label) {
  label->setAlignment(readingStart(label));
  return label;
}

}  // namespace

// ---- Rules ---------------------------------------------------------------------------------------

std::optional<double> CustomerServiceOrderInfoScreen::distanceKm(const CustomerServiceOrderDetails& order) {
  // No value and 0.0 mean different things to the callers: without a value the distance row and
  // chip are left out, while 0.0 is displayed as "0.00 km". One missing coordinate of the four is
  // enough for no value.
  if (!order.sellerLat || !order.sellerLng || !order.customerLat || !order.customerLng) return std::nullopt;
  const double lat1 = *order.sellerLat;
  const double lng1 = *order.sellerLng;
  const double lat2 = *order.customerLat;
  const double lng2 = *order.customerLng;
  // No finite distance comes out of coordinates that are no finite numbers.
  if (!std::isfinite(lat1) || !std::isfinite(lng1) || !std::isfinite(lat2) || !std::isfinite(lng2)) return 0.0;
  // The same place twice needs no iteration.
  if (lat1 == lat2 && lng1 == lng2) return 0.0;
  const std::optional<double> metres = geodesicDistanceMetres(lat1, lng1, lat2, lng2);
  if (!metres) return std::nullopt;  // nearly antipodal: the iteration did not settle
  return *metres * 0.001;
}

QString CustomerServiceOrderInfoScreen::distanceText(double km, bool arabic) {
  return formatFixedDecimals(km, km < 10 ? 2 : 1) + csText(arabic, " km", " كم");
}

// The order of the table is the order on the page; the times are neither parsed nor sorted. A step
// whose time is missing or blank is skipped, so an order that was only created and placed gives
// two entries, and one without times gives an empty list, for which rebuild() leaves the section
// out.
QList<QPair<QString, QString>> CustomerServiceOrderInfoScreen::eventTimeline(const CustomerServiceOrderDetails& order, bool arabic) {
  const struct {
    std::optional<QString> time;
    const char* english;
    const char* arabic;
  } steps[] = {
      {order.createdAt, "Created", "إنشاء الطلب"},
      {order.placedAt, "Placed", "تأكيد الطلب"},
      {order.prepStartedAt, "Prep started", "بدء التحضير"},
      {order.prepReadyAt, "Prep ready", "جاهز من المحل"},
      {order.deliveryAssignedAt, "Driver assigned", "تعيين مندوب التوصيل"},
      {order.deliveryPickedUpAt, "Picked up", "تم الاستلام من المحل"},
      {order.cashConfirmedAt, "Cash confirmed", "تم تأكيد الدفع النقدي"},
      {order.settledAt, "Settled", "تمت التسوية"},
      {order.deliveredAt, "Delivered", "تم التسليم"},
      {order.cancelledAt, "Cancelled", "تم الإلغاء"},
  };
  QList<QPair<QString, QString>> timeline;
  for (const auto& step : steps) {
    const QString time = step.time.value_or(QString()).trimmed();
    if (!time.isEmpty()) timeline.append({csText(arabic, step.english, step.arabic), time});
  }
  return timeline;
}

// A missing payment status counts as unpaid: " Insta " with no status gives true, "insta" with
// "Paid" gives false, and a missing method gives false.
bool CustomerServiceOrderInfoScreen::canMarkInstaPaid(const CustomerServiceOrderDetails& order) {
  const QString method = order.paymentMethod.value_or(QString()).trimmed().toLower();
  const QString status = order.paymentStatus.value_or(QString()).trimmed().toLower();
  return method == QLatin1String("insta") && status != QLatin1String("paid");
}

// The service's own flag is enough. Without it, the raw status and a non-blank delivery id must
// agree: "Assigned_To_Delivery" with id "17" gives true, the same status with a blank id gives
// false.
bool CustomerServiceOrderInfoScreen::canResetDelivery(const CustomerServiceOrderDetails& order) {
  if (order.canResetDelivery) return true;
  if (!order.statusRaw) return false;
  return order.statusRaw->trimmed().toLower() == QLatin1String("assigned_to_delivery") &&
         !order.deliveryId.value_or(QString()).trimmed().isEmpty();
}

// ---- Life ----------------------------------------------------------------------------------------

CustomerServiceOrderInfoScreen::CustomerServiceOrderInfoScreen(QString id, CustomerServiceScreenDeps deps, QWidget* parent)
    : QWidget(parent), m_id(std::move(id)), m_deps(std::move(deps)) {
  setObjectName(QStringLiteral("CustomerServiceOrderInfoScreen"));
  // Comes first because rebuildFrame() and rebuild() work on the body and the column it sets up.
  m_column = startDashboardScreen(this, m_body, 12);
  rebuildFrame();
  QPointer<CustomerServiceOrderInfoScreen> self(this);
  csRefreshOnF5(this, [self] {
    if (self) self->refresh();
  });
  rebuild();
}

// m_started is not set here but in load(), which refresh() enters at once, so showing the page
// again returns early and keeps the order.
void CustomerServiceOrderInfoScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (m_started) return;
  // The width is taken once: a narrow window opens the heavy sections folded.
  if (const QWidget* top = window(); top && top->width() < kFoldedBelow) {
    // Cleared before the first load is drawn. Afterwards only the "Show" buttons write these
    // flags, and only to true, so narrowing the window later folds nothing.
    m_showExactTimes = false;
    m_showMap = false;
    m_showTracking = false;
  }
  refresh();
}

void CustomerServiceOrderInfoScreen::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // rebuild() needs the column, so a locale change that arrives before it exists is ignored; the
  // constructor draws in the current language anyway.
  if (event->type() == QEvent::LocaleChange && m_column) {
    rebuildFrame();
    rebuild();
  }
}

void CustomerServiceOrderInfoScreen::rebuildFrame() {
  // Under Arabic the id is wrapped as a left-to-right run, so that its characters keep their order
  // inside the title.
  const QString title = csArabic(this) ? QStringLiteral("طلب رقم ") + latinRun(m_id) : QStringLiteral("Order #") + m_id;
  QPointer<CustomerServiceOrderInfoScreen> self(this);
  auto pull = [self]() -> QCoro::Task<void> {
    if (self) co_await self->refreshForPull();
  };
  csReplacePageFrame(this, m_frame, m_body, title, std::move(pull), true);
}

// The form of the id that both corrections send: "#1042" becomes "1042".
QString CustomerServiceOrderInfoScreen::requestId() const { return cleanOrderId(m_id); }

// ---- Loads ---------------------------------------------------------------------------------------

void CustomerServiceOrderInfoScreen::refresh() { runDetached(load()); }

QCoro::Task<void> CustomerServiceOrderInfoScreen::refreshForPull() { co_await load(); }

// Shows the spinner at once and replaces the order only when the answer is there. Until then
// m_order still holds the former one, which rebuild() does not draw in the loading state.
QCoro::Task<void> CustomerServiceOrderInfoScreen::load() {
  QPointer<CustomerServiceOrderInfoScreen> self(this);
  m_started = true;
  // Numbers this load. If a correction starts a reload while an F5 load still waits, the older one
  // finds a higher number on resuming and leaves the page to the newer, whichever answer comes
  // first.
  const quint64 generation = ++m_generation;
  m_state = LoadState::loading;
  rebuild();
  std::optional<CustomerServiceOrderDetails> order;
  try {
    // Throwing sends a missing client through the same catch as a failed request, so both end with
    // the retry row.
    if (!m_deps.http) throw std::logic_error("The page has no service client.");
    // Has to outlive the request that uses it; as a local it stays in the coroutine's frame during
    // the wait.
    CustomerServiceRepository repository(*m_deps.http);
    auto loading = repository.fetchOrderDetails(m_id);
    order = co_await std::move(loading);
  } catch (...) {
    order.reset();  // "Failed" with a retry; the failure itself is not shown
  }
  // The page's existence is tested before the member is read, since m_generation belongs to the
  // page.
  if (!self || generation != m_generation) co_return;
  // A failed load empties m_order too, and both corrections then refuse to start.
  m_order = std::move(order);
  m_state = m_order ? LoadState::shown : LoadState::failed;
  rebuild();
}

// ---- Corrections ---------------------------------------------------------------------------------

QCoro::Task<std::optional<QString>> CustomerServiceOrderInfoScreen::promptInstaReference() {
  const bool arabic = csArabic(this);
  KivoPromptOptions options;
  options.title = csText(arabic, "Insta reference (optional)", "مرجع إنستا (اختياري)");
  options.hint = csText(arabic, "Reference / txn id", "المرجع / رقم العملية");
  options.confirmLabel = csText(arabic, "Confirm", "تأكيد");
  options.asTyped = true;
  auto asking = kivoPromptText(this, std::move(options));
  // No value means the agent backed out, and markInstaPaid() stops there.
  co_return co_await std::move(asking);
}

// The gate before a reset: on false, resetDelivery() ends without asking for a reason or sending
// anything.
QCoro::Task<bool> CustomerServiceOrderInfoScreen::confirmResetDelivery() {
  const bool arabic = csArabic(this);
  auto asking = kivoConfirm(this, csText(arabic, "Confirm reset delivery", "تأكيد إعادة تعيين الدليفري"),
                            csText(arabic,
                                   "This will unassign the current driver and re-dispatch the order to the nearest 10 available "
                                   "drivers. Use only if the order has not been picked up yet.",
                                   "ده هيشيل المندوب الحالي من الأوردر ويبعته تاني لأقرب 10 عمال توصيل. استخدمه فقط لو الأوردر لسه ما "
                                   "اتسلمش من المندوب."),
                            csText(arabic, "Confirm", "تأكيد"));
  co_return co_await std::move(asking);
}

// Unlike the Insta reference, a missing answer here does not stop the action, because the agent
// has already confirmed the reset in the dialog before it.
QCoro::Task<std::optional<QString>> CustomerServiceOrderInfoScreen::promptResetDeliveryReason() {
  const bool arabic = csArabic(this);
  KivoPromptOptions options;
  options.title = csText(arabic, "Reason (optional)", "سبب الإجراء (اختياري)");
  options.hint = csText(arabic, "e.g. customer requested a different driver", "مثال: العميل طلب تغيير المندوب");
  options.confirmLabel = csText(arabic, "Confirm", "تأكيد");
  options.maxLines = 2;
  options.keyboardType = Qt::ImhMultiLine;
  options.asTyped = true;
  auto asking = kivoPromptText(this, std::move(options));
  co_return co_await std::move(asking);
}

// Asks for the reference, sends the request with the button drawn as busy, and on success loads
// the order again.
QCoro::Task<void> CustomerServiceOrderInfoScreen::markInstaPaid() {
  // The rule is tested here as well as in rebuild(), so a call for an order that does not qualify
  // opens no dialog.
  if (m_markingInsta || !m_order || !canMarkInstaPaid(*m_order) || !m_deps.http) co_return;
  QPointer<CustomerServiceOrderInfoScreen> self(this);
  auto asking = promptInstaReference();
  const std::optional<QString> reference = co_await std::move(asking);
  // The dialog is the only step before the payment is marked: Cancel or a dismissal sends nothing.
  if (!self || !reference || m_markingInsta) co_return;
  // Raised only after the dialog, which is why the test above looks at the flag a second time: of
  // two dialogs open at once, the one confirmed later sends nothing while the first request runs.
  // rebuild() then draws the busy button.
  m_markingInsta = true;
  rebuild();
  // Owns copies of the id and the reference and holds no pointer to the page, so the request does
  // not depend on the page staying open.
  auto request = [id = requestId(), reference](CustomerServiceRepository& repository) -> QCoro::Task<void> {
    auto marking = repository.markOrderInstaPaid(id, reference);
    co_await std::move(marking);
  };
  auto sending = sendCsRequest(m_deps.http, std::move(request));
  const CsRequestOutcome sent = co_await std::move(sending);
  const std::exception_ptr failure = sent.failure;
  // Only the display is skipped when the page is gone; the request itself has already ended.
  if (!self) co_return;
  // Lowered before either branch redraws, otherwise the new button would still be drawn as busy.
  m_markingInsta = false;
  if (failure) {
    showCsSnack(this, formatError(failure), m_deps);
    // Nothing is known to have changed, so the order at hand is drawn again, now with a usable
    // button.
    rebuild();
    co_return;
  }
  showCsSnack(this, csText(csArabic(this), "Marked as paid.", "تم التعليم كمدفوع."), m_deps);
  // m_order is not patched here. The new load brings the payment status, and the card disappears
  // once canMarkInstaPaid() sees "paid".
  refresh();
}

// Two dialogs come before the request: the confirmation, which can stop the reset, and the reason,
// which cannot.
QCoro::Task<void> CustomerServiceOrderInfoScreen::resetDelivery() {
  if (m_resettingDelivery || !m_order || !canResetDelivery(*m_order) || !m_deps.http) co_return;
  QPointer<CustomerServiceOrderInfoScreen> self(this);
  auto confirming = confirmResetDelivery();
  const bool confirmed = co_await std::move(confirming);
  if (!self || !confirmed) co_return;
  auto asking = promptResetDeliveryReason();
  const std::optional<QString> reason = co_await std::move(asking);  // none: the reset goes without one
  if (!self || m_resettingDelivery) co_return;
  // While this is set, another call ends at the first test, and the redrawn card shows its button
  // as busy.
  m_resettingDelivery = true;
  rebuild();
  // The reason travels as an optional, so the repository can tell a skipped reason from a given
  // one.
  auto request = [id = requestId(), reason](CustomerServiceRepository& repository) -> QCoro::Task<void> {
    auto resetting = repository.resetOrderDelivery(id, reason);
    co_await std::move(resetting);
  };
  auto sending = sendCsRequest(m_deps.http, std::move(request));
  const CsRequestOutcome sent = co_await std::move(sending);
  const std::exception_ptr failure = sent.failure;
  if (!self) co_return;
  m_resettingDelivery = false;
  if (failure) {
    showCsSnack(this, formatError(failure), m_deps);
    rebuild();
    co_return;
  }
  showCsSnack(this,
              csText(csArabic(this), "Delivery reset. Order re-dispatched to nearby drivers.",
                     "تمت إعادة تعيين الدليفري وبعتنا الطلب لأقرب عمال توصيل."),
              m_deps);
  // The status that comes back decides whether the reset card is offered again.
  refresh();
}

// ---- Drawing -------------------------------------------------------------------------------------

void CustomerServiceOrderInfoScreen::rebuild() {
  // Each call creates the widgets anew, so no pointer to a widget of an earlier drawing may be
  // kept; what has to survive a redraw lives in members.
  clearDashboardColumn(m_column);
  QWidget* parent = m_body;
  if (m_state == LoadState::loading) {
    csAddLoadingSpinner(m_column, parent, QStringLiteral("csOrderSpinner"));
    return;
  }
  // The second test protects the dereference below should the state say shown while no order is
  // held.
  if (m_state == LoadState::failed || !m_order) {
    QPointer<CustomerServiceOrderInfoScreen> self(this);
    m_column->addWidget(csFailedRow(parent, [self] {
      if (self) self->refresh();
    }, QStringLiteral("csOrderRetry")));
    m_column->addStretch(1);
    return;
  }
  const bool arabic = csArabic(this);
  const CustomerServiceOrderDetails& order = *m_order;
  // Each card follows its own rule, so an order can show both, one or none; the reset card comes
  // first.
  if (canResetDelivery(order)) m_column->addWidget(buildActionCard(true, parent));
  if (canMarkInstaPaid(order)) m_column->addWidget(buildActionCard(false, parent));
  m_column->addWidget(buildSummary(parent));
  if (!eventTimeline(order, arabic).isEmpty()) {
    m_column->addWidget(foldable(m_showExactTimes, QStringLiteral("csOrderTimeline"), csText(arabic, "Exact timeline", "التوقيتات الدقيقة"),
                                 csText(arabic, "Open the detailed order timestamps only when needed.",
                                        "اعرض تفاصيل أوقات الطلب عند الحاجة لتخفيف الصفحة."),
                                 [this](QWidget* holder) { return buildTimeline(holder); }, parent));
  }
  // One complete pair is enough, and a latitude alone does not count. The test also guarantees
  // buildMap() at least one point, which its division by the number of points relies on.
  if ((order.sellerLat && order.sellerLng) || (order.customerLat && order.customerLng)) {
    m_column->addWidget(foldable(m_showMap, QStringLiteral("csOrderMap"), csText(arabic, "Location & distance", "الموقع والمسافة"),
                                 csText(arabic, "Open the map only when needed to keep the page fast.",
                                        "افتح الخريطة فقط عند الحاجة لتسريع فتح الطلب."),
                                 [this](QWidget* holder) { return buildMap(holder); }, parent));
  }
  // buildTracking() dereferences the tracking without a test of its own, so it may be reached only
  // through this condition.
  if (order.tracking) {
    m_column->addWidget(foldable(m_showTracking, QStringLiteral("csOrderTracking"), csText(arabic, "Order tracking", "تتبع الطلب"),
                                 csText(arabic, "Open tracking details only when needed to reduce load.",
                                        "اعرض نقاط التتبع فقط عند الحاجة لتقليل الحمل."),
                                 [this](QWidget* holder) { return buildTracking(holder); }, parent));
  }
  m_column->addWidget(buildLineItems(parent));
  m_column->addStretch(1);
}

// Puts a section into a holder, either built at once or as a small card with a "Show" button that
// builds it on demand. `shown` must be a member of this page: its address is kept for the click,
// long after this call has returned.
QWidget* CustomerServiceOrderInfoScreen::foldable(bool& shown, const QString& name, const QString& title, const QString& hint,
                                                  std::function<QWidget*(QWidget*)> build, QWidget* parent) {
  auto* holder = new QWidget(parent);
  holder->setObjectName(name + QStringLiteral("Holder"));
  auto* layout = new QVBoxLayout(holder);
  layout->setContentsMargins(0, 0, 0, 0);
  if (shown) {
    // An already opened section is built directly, so a reload or a language switch does not fold
    // it again.
    layout->addWidget(build(holder));
    return holder;
  }
  const bool arabic = csArabic(this);
  GlassCard* card = csSectionCard(name + QStringLiteral("Folded"), holder);
  QLabel* heading = csLabel(title, 15, 900, card->content());
  QLabel* line = csMutedLabel(hint, 600, card->content(), false, 12);
  line->setObjectName(name + QStringLiteral("Hint"));
  auto* show = new QPushButton(iconFor(QStringLiteral("visibility"), 18, KivoColor::onPrimaryFill()), csText(arabic, "Show", "عرض"), card->content());
  show->setObjectName(name + QStringLiteral("Show"));
  QPointer<CustomerServiceOrderInfoScreen> self(this);
  // Needed besides self because rebuild() can delete the holder while the page lives on.
  QPointer<QWidget> guard(holder);
  bool* flag = &shown;
  // build is copied into the handler since the parameter ends with this call. It uses the page's
  // this, so the test of self must come before it runs.
  connect(show, &QPushButton::clicked, this, [self, guard, flag, card, build] {
    if (!self || !guard) return;
    *flag = true;  // stays open for the life of the page, across reloads
    // Hidden at once and deleted later: the clicked button is a child of this card, and deleting
    // it inside its own signal would destroy the sender while it is still emitting.
    card->hide();
    card->deleteLater();
    // The section takes the card's place in the same holder, so its position among the other
    // sections stays the same.
    guard->layout()->addWidget(build(guard));
  });
  auto* texts = new QVBoxLayout;
  texts->setSpacing(4);
  texts->addWidget(heading);
  texts->addWidget(line);
  auto* row = new QHBoxLayout(card->content());
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(12);
  row->addLayout(texts, 1);
  row->addWidget(show, 0, Qt::AlignVCenter);
  layout->addWidget(card);
  return holder;
}

// One layout for both corrections; `reset` selects the texts, the busy flag and the action.
QWidget* CustomerServiceOrderInfoScreen::buildActionCard(bool reset, QWidget* parent) {
  const bool arabic = csArabic(this);
  GlassCard* card = csSectionCard(reset ? QStringLiteral("csOrderResetCard") : QStringLiteral("csOrderInstaCard"), parent);
  QLabel* text = reset ? csLabel(csText(arabic, "Reset delivery: unassign current driver and re-dispatch to nearest 10 drivers.",
                                        "إعادة تعيين الدليفري: إزالة المندوب الحالي وإرسال الطلب لأقرب 10 عمال توصيل."),
                                 14, 700, card->content())
                       : csLabel(csText(arabic, "Insta payment is not marked as paid.", "دفع إنستا غير مُعلّم كمدفوع."), 14, 700,
                                 card->content());
  // Read once when the card is created, which is why the corrections call rebuild() after raising
  // or lowering their flag.
  const bool busy = reset ? m_resettingDelivery : m_markingInsta;
  QPushButton* button = reset ? csBusyButton(QStringLiteral("restart_alt"), csText(arabic, "Reset", "إعادة تعيين"), busy,
                                             QStringLiteral("csOrderResetDelivery"), card->content(), csText(arabic, "Marking…", "جارٍ التعليم..."))
                              : csBusyButton(QStringLiteral("verified"), csText(arabic, "Mark Insta as paid", "تعليم إنستا كمدفوع"), busy,
                                             QStringLiteral("csOrderMarkInsta"), card->content(), csText(arabic, "Marking…", "جارٍ التعليم..."));
  QPointer<CustomerServiceOrderInfoScreen> self(this);
  connect(button, &QPushButton::clicked, this, [self, reset] {
    if (!self) return;
    // Both tasks test their own conditions first, so a click that no longer fits the order opens
    // no dialog.
    runDetached(reset ? self->resetDelivery() : self->markInstaPaid());
  });
  auto* row = new QHBoxLayout(card->content());
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(12);
  row->addWidget(text, 1);
  row->addWidget(button, 0, Qt::AlignVCenter);
  return card;
}

// Builds the rows in display order. Basic facts such as status, total and delivery fee are added
// in any case; optional ones only when there is something to tell.
QWidget* CustomerServiceOrderInfoScreen::buildSummary(QWidget* parent) {
  const bool arabic = csArabic(this);
  const CustomerServiceOrderDetails& o = *m_order;
  const bool pickup = isPickup(o.fulfillmentType);
  QList<staff::Kv> rows{{csText(arabic, "Order", "الطلب"), o.id},
                        {csText(arabic, "Status", "الحالة"), o.status},
                        {csText(arabic, "Seller", "البائع"), o.seller},
                        {csText(arabic, "Customer", "العميل"), o.customer},
                        {csText(arabic, "Total", "الإجمالي"), formatEgp(o.total)}};
  if (o.hasDiscount()) {
    // The service's wording wins over the amount: a label "10% off" is shown as it is, and only an
    // empty one gives way to the sum, such as "EGP 25.00".
    const QString label = o.discountLabel.value_or(QString());
    rows.append({csText(arabic, "Discount", "الخصم"), label.isEmpty() ? formatEgp(o.totalDiscount) : label});
  }
  // Shown only when it adds something: with a total of 100, a customer total of 110 gets a row,
  // while 100 or 0 gets none.
  if (o.customerTotal > 0 && o.customerTotal != o.total) rows.append({csText(arabic, "Customer total", "إجمالي العميل"), formatEgp(o.customerTotal)});
  // A fee of zero is left out here and in the two rows after it, unlike the delivery fee at the
  // end, which is listed even as "EGP 0.00".
  if (o.platformFeeCustomer > 0) rows.append({csText(arabic, "Customer fee", "رسوم العميل"), formatEgp(o.platformFeeCustomer)});
  if (o.platformFeeSeller > 0) rows.append({csText(arabic, "Seller fee", "رسوم البائع"), formatEgp(o.platformFeeSeller)});
  if (o.platformFeeDelivery > 0) {
    rows.append({csText(arabic, "Delivery fee commission", "عمولة رسوم التوصيل"), formatEgp(o.platformFeeDelivery)});
  }
  // Only presence counts for these two: a payment text that was sent empty still gets its row.
  if (o.paymentMethod) rows.append({csText(arabic, "Payment method", "طريقة الدفع"), *o.paymentMethod});
  if (o.paymentStatus) rows.append({csText(arabic, "Payment status", "حالة الدفع"), *o.paymentStatus});
  rows.append({csText(arabic, "Fulfillment", "طريقة الاستلام"), fulfillmentLabel(o.fulfillmentType, arabic)});
  // Here an empty text counts as missing, so an unconfirmed payment or an open settlement leaves
  // no blank row.
  if (o.cashConfirmedAt && !o.cashConfirmedAt->isEmpty()) rows.append({csText(arabic, "Cash confirmed", "تم تأكيد الدفع النقدي"), *o.cashConfirmedAt});
  if (o.settledAt && !o.settledAt->isEmpty()) rows.append({csText(arabic, "Settled at", "تاريخ التسوية"), *o.settledAt});
  rows.append({csText(arabic, "Items", "العناصر"), QString::number(o.itemsCount)});
  rows.append({csText(arabic, "Placed", "تم الطلب"), o.placedAt});
  rows.append({csText(arabic, "Created", "تاريخ الإنشاء"), o.createdAt});
  if (o.cancelledAt && !o.cancelledAt->isEmpty()) rows.append({csText(arabic, "Cancelled at", "وقت الإلغاء"), *o.cancelledAt});
  if (o.prepMinutes && *o.prepMinutes > 0) {
    rows.append({csText(arabic, "Preparation time", "وقت التحضير"), QString::number(*o.prepMinutes) + csText(arabic, " min", " دقيقة")});
  }
  // An empty delivered time still says the order was delivered; the timeline skips it.
  if (o.deliveredAt) rows.append({csText(arabic, "Delivered", "تم التوصيل"), *o.deliveredAt});
  if (o.driver) rows.append({csText(arabic, "Driver", "المندوب"), *o.driver});
  if (o.deliveryAddress) {
    // For a pickup the row stays but names the store pickup in place of the address; without any
    // address there is no row at all.
    rows.append({csText(arabic, "Address", "العنوان"), pickup ? csText(arabic, "Store pickup", "استلام من المحل") : *o.deliveryAddress});
  }
  if (const std::optional<double> km = distanceKm(o)) rows.append({csText(arabic, "Distance from store", "المسافة عن المحل"), distanceText(*km, arabic)});
  rows.append({csText(arabic, "Delivery fee", "رسوم التوصيل"), formatEgp(o.deliveryFee)});
  auto* card = new staff::KeyValueCard(csText(arabic, "Order summary", "ملخص الطلب"), rows,
                                       staff::KeyValueCardOptions{.radius = 18, .lineGap = 8, .copyablePhones = true}, parent);
  card->setObjectName(QStringLiteral("csOrderSummary"));
  return card;
}

// Works out the timeline again rather than receiving it, because it may run at a later click on
// "Show". rebuild() offers the section only when the list has entries.
QWidget* CustomerServiceOrderInfoScreen::buildTimeline(QWidget* parent) {
  const bool arabic = csArabic(this);
  GlassCard* card = csSectionCard(QStringLiteral("csOrderTimelineCard"), parent);
  auto* column = new QVBoxLayout(card->content());
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(8);
  column->addWidget(csLabel(csText(arabic, "Exact timeline", "التوقيتات الدقيقة"), 16, 900, card->content()));
  for (const auto& [label, time] : eventTimeline(*m_order, arabic)) {
    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    QLabel* name = csLabel(label, 13, 700, card->content());
    name->setObjectName(QStringLiteral("csOrderTimelineLabel"));
    // The time is shown as the service sent it, wrapped so that its digits and separators keep
    // their order under Arabic.
    QLabel* when = csLabel(latinRun(time), 13, 900, card->content(), true);
    when->setObjectName(QStringLiteral("csOrderTimelineTime"));
    when->setAlignment(Qt::AlignTrailing | Qt::AlignVCenter);
    // The label takes the spare width, which lines the times up at the trailing edge.
    row->addWidget(name, 1);
    row->addWidget(when, 0);
    column->addLayout(row);
  }
  return card;
}

// Needs at least one complete pair of coordinates, which rebuild() has checked. Each place that is
// known gets a marker and a chip; the line and the distance need both.
QWidget* CustomerServiceOrderInfoScreen::buildMap(QWidget* parent) {
  const bool arabic = csArabic(this);
  const CustomerServiceOrderDetails& o = *m_order;
  GlassCard* card = csSectionCard(QStringLiteral("csOrderMapCard"), parent);
  QWidget* content = card->content();
  std::optional<MapLatLng> store;
  std::optional<MapLatLng> customer;
  if (o.sellerLat && o.sellerLng) store = MapLatLng{*o.sellerLat, *o.sellerLng};
  if (o.customerLat && o.customerLng) customer = MapLatLng{*o.customerLat, *o.customerLng};
  QList<MapLatLng> points;
  // The store goes first, so the line runs from the store to the customer.
  if (store) points << *store;
  if (customer) points << *customer;

  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(10);
  auto* top = new QHBoxLayout;
  top->setSpacing(10);
  top->addWidget(csLabel(csText(arabic, "Location & distance", "الموقع والمسافة"), 16, 900, content), 1);
  if (const std::optional<double> km = distanceKm(o)) {
    top->addWidget(csOrderChip(distanceText(*km, arabic), KivoColor::primary(), QStringLiteral("csOrderDistanceChip"), content), 0, Qt::AlignVCenter);
  }
  column->addLayout(top);

  // Only two points make a line; with one, the frame gets an empty list and draws none.
  auto* frame = new CsOrderMapFrame(points.size() == 2 ? points : QList<MapLatLng>{}, content);
  KivoMapView* map = frame->map();
  // Called without a view context: the tiles keep their light look in the dark theme too.
  map->setTileLayer(kivoMapTileLayer());
  map->setBackgroundColor(QColor(0xE0, 0xE0, 0xE0));
  double lat = 0;
  double lng = 0;
  for (const MapLatLng& point : points) {
    lat += point.latitude;
    lng += point.longitude;
  }
  // Centres on the mean of the points: (30.0, 31.2) and (30.1, 31.4) give (30.05, 31.3). The zoom
  // depends on the number of points and not on their distance: 14 for a single place, 11.5 for
  // two.
  map->move(MapLatLng{lat / double(points.size()), lng / double(points.size())}, points.size() == 1 ? 14 : 11.5);
  // A blank location label falls back to the seller's name, and the customer's likewise; the same
  // text then serves the tooltip and the chip.
  const QString storeName = csOrderTrimmedOr(o.sellerLocationLabel, o.seller);
  const QString customerName = csOrderTrimmedOr(o.customerLocationLabel, o.customer);
  if (store) {
    auto* marker = new KivoIconLabel(QStringLiteral("storefront"), 34, QColor(0xFF, 0x98, 0x00));
    marker->setObjectName(QStringLiteral("csOrderStoreMarker"));
    marker->setToolTip(storeName);
    map->addMarker(marker, *store, QSizeF(44, 44), Qt::AlignCenter, false);
  }
  if (customer) {
    auto* marker = new KivoIconLabel(QStringLiteral("location_on"), 34, QColor(0xF4, 0x43, 0x36));
    marker->setObjectName(QStringLiteral("csOrderCustomerMarker"));
    marker->setToolTip(customerName);
    map->addMarker(marker, *customer, QSizeF(44, 44), Qt::AlignCenter, false);
  }
  column->addWidget(frame);

  auto* chips = new QWidget(content);
  auto* flow = new KivoFlowLayout(chips, 8);
  flow->setContentsMargins(0, 0, 0, 0);
  if (store) {
    flow->addWidget(csInfoChip(csText(arabic, "Store", "المحل"), csPlaceText(storeName, store->latitude, store->longitude),
                               QStringLiteral("csOrderStoreChip"), chips));
  }
  if (customer) {
    flow->addWidget(csInfoChip(csText(arabic, "Customer", "العميل"),
                               csPlaceText(customerName, customer->latitude, customer->longitude),
                               QStringLiteral("csOrderCustomerChip"), chips));
  }
  column->addWidget(chips);
  return card;
}

// Reads m_order->tracking without a test, relying on the condition in rebuild().
QWidget* CustomerServiceOrderInfoScreen::buildTracking(QWidget* parent) {
  const bool arabic = csArabic(this);
  const CustomerServiceOrderTracking& t = *m_order->tracking;
  GlassCard* card = csSectionCard(QStringLiteral("csOrderTrackingCard"), parent);
  QWidget* content = card->content();
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(10);

  const bool current = std::any_of(t.checkpoints.begin(), t.checkpoints.end(),
                                   [](const CustomerServiceOrderTrackingCheckpoint& point) { return point.status == QLatin1String("current"); });
  // Amber while a checkpoint is under way, green otherwise. An empty list has no current
  // checkpoint and is therefore green too.
  const KivoColor tone = current ? KivoColor::fixed(QColor(0xFF, 0xC1, 0x07)) : KivoColor::fixed(QColor(0x4C, 0xAF, 0x50));
  auto* top = new QHBoxLayout;
  top->setSpacing(10);
  top->addWidget(csLabel(csText(arabic, "Tracking", "التتبع"), 16, 900, content), 1);
  // A missing or blank arrival estimate is shown as a dash, so the chip is never empty.
  top->addWidget(csOrderChip(csOrderTrimmedOr(t.eta, QStringLiteral("—")), tone, QStringLiteral("csOrderEtaChip"), content), 0, Qt::AlignVCenter);
  column->addLayout(top);

  auto* chips = new QWidget(content);
  auto* flow = new KivoFlowLayout(chips, 8);
  flow->setContentsMargins(0, 0, 0, 0);
  // Captures by reference, which holds because it is called only within this function.
  const auto chip = [&](const char* english, const char* arabicText, const QString& value, const char* name) {
    flow->addWidget(csInfoChip(csText(arabic, english, arabicText), value, QString::fromLatin1(name), chips));
  };
  // The dash replaces a missing value only; an empty text from the service is passed on unchanged.
  chip("Courier", "المندوب", t.courier.value_or(QStringLiteral("—")), "csOrderCourierChip");
  chip("Phone", "الهاتف", t.phone.value_or(QStringLiteral("—")), "csOrderPhoneChip");
  chip("Vehicle", "المركبة", t.vehicle.value_or(QStringLiteral("—")), "csOrderVehicleChip");
  // The label and the coordinates come from one optional, so both chips appear or neither does.
  if (t.currentLocation) {
    chip("Current", "الحالي", t.currentLocation->label, "csOrderCurrentChip");
    chip("Coords", "الإحداثيات", csCoordinates(t.currentLocation->lat, t.currentLocation->lng), "csOrderCoordsChip");
  }
  column->addWidget(chips);

  if (t.checkpoints.empty()) {
    QLabel* none = csMutedLabel(csText(arabic, "No checkpoints.", "لا توجد نقاط تتبع."), 600, content, false);
    none->setObjectName(QStringLiteral("csOrderNoCheckpoints"));
    column->addWidget(none);
  }
  for (const CustomerServiceOrderTrackingCheckpoint& point : t.checkpoints) {
    const QString status = point.status.toLower();
    // A status other than "completed" and "current", an unknown one included, gets the empty
    // circle, as for a point still ahead.
    const QString icon = status == QLatin1String("completed") ? QStringLiteral("check_circle")
                         : status == QLatin1String("current") ? QStringLiteral("radio_button_checked")
                                                               : QStringLiteral("radio_button_unchecked");
    auto* row = new QWidget(content);
    row->setObjectName(QStringLiteral("csOrderCheckpoint"));
    auto* mark = new KivoIconLabel(icon, 18, status == QLatin1String("completed") ? KivoColor::fixed(QColor(0x4C, 0xAF, 0x50)) : KivoColor::primary(), row);
    mark->setObjectName(QStringLiteral("csOrderCheckpointIcon"));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(csReadingLabel(csLabel(point.label, 13, 800, row)));
    texts->addWidget(csReadingLabel(csMutedLabel(latinRun(point.timestamp), 600, row, true, 12)));
    // A blank description would leave an empty line under the time, so it is skipped.
    if (point.description && !point.description->trimmed().isEmpty()) {
      texts->addWidget(csReadingLabel(csMutedLabel(*point.description, 500, row, false, 12)));
    }
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(10);
    // Top alignment keeps the icon beside the label when the description wraps over several lines.
    line->addWidget(mark, 0, Qt::AlignTop);
    line->addLayout(texts, 1);
    column->addWidget(row);
  }
  return card;
}

QWidget* CustomerServiceOrderInfoScreen::buildLineItems(QWidget* parent) {
  const bool arabic = csArabic(this);
  GlassCard* card = csSectionCard(QStringLiteral("csOrderLineItems"), parent);
  QWidget* content = card->content();
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(10);
  column->addWidget(csLabel(csText(arabic, "Line items", "بنود الطلب"), 16, 900, content));
  // An empty order keeps the card and its heading with a short note, and ends before the picture
  // shapes are prepared.
  if (m_order->lineItems.empty()) {
    QLabel* none = csMutedLabel(csText(arabic, "No items.", "لا توجد عناصر."), 600, content, false);
    none->setObjectName(QStringLiteral("csOrderNoItems"));
    column->addWidget(none);
    return card;
  }
  QPainterPath corners;
  corners.addRoundedRect(QRectF(0, 0, 56, 56), 10, 10);
  // Built once and used for each row, which works because the pictures share one size: these 56
  // pixels must match the setFixedSize() in the loop.
  const QRegion rounded(corners.toFillPolygon().toPolygon());
  // Draws an icon on a tinted box. It is created without a parent, so each caller has to pass it
  // to an owner.
  const auto pictureBox = [](const QString& icon) {
    auto* box = new QLabel;
    setRole(box, KivoRole::tintedBox, KivoColor::divider().at(0.2), KivoShape{.radius = 10});
    auto* mark = new KivoIconLabel(icon, 24, KivoColor::onSurface().at(0.6), box);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(mark, 0, Qt::AlignCenter);
    return box;
  };
  for (const CustomerServiceOrderLineItem& item : m_order->lineItems) {
    auto* row = new QWidget(content);
    row->setObjectName(QStringLiteral("csOrderLineItem"));
    QWidget* picture = nullptr;
    // An item with a picture uses the network image, with the "broken_image" box handed along; an
    // item without one shows the "image" box itself.
    if (item.image) {
      auto* image = new KivoNetworkImage(resolvePublicImageUrl(*item.image, m_deps.apiBase), pictureBox(QStringLiteral("broken_image")),
                                         KivoNetworkImage::Options{.fit = KivoImageFit::cover, .width = 56, .height = 56}, row);
      image->setObjectName(QStringLiteral("csOrderLineItemImage"));
      picture = image;
    } else {
      picture = pictureBox(QStringLiteral("image"));
      // Gives the parentless box its owner, so that it is deleted together with the row.
      picture->setParent(row);
      picture->setObjectName(QStringLiteral("csOrderLineItemNoImage"));
    }
    picture->setFixedSize(56, 56);
    // Cuts the corners of both kinds of picture alike, whatever the image itself paints there.
    picture->setMask(rounded);
    QLabel* name = csReadingLabel(csLabel(item.name, 14, 800, row));
    name->setObjectName(QStringLiteral("csOrderLineItemName"));
    // The price is shown as the item carries it and is not multiplied by the quantity: 2 pieces at
    // 12.5 read "Qty: 2 - 12.50 EGP".
    QLabel* line = csMutedLabel(csText(arabic, "Qty: ", "الكمية: ") + QString::number(item.qty) + QStringLiteral(" - ") +
                                    formatFixedDecimals(item.price, 2) + QStringLiteral(" EGP"),
                                700, row, true, 12);
    line->setObjectName(QStringLiteral("csOrderLineItemQty"));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(4);
    texts->addWidget(name);
    texts->addWidget(line);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    layout->addWidget(picture, 0, Qt::AlignTop);
    layout->addLayout(texts, 1);
    column->addWidget(row);
  }
  return card;
}

}  // namespace kivo
