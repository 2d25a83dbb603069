/*
 * Shows one order's courier on a live map, with status, contacts and coordinates, by turning a
 * polled service reply into widgets. refresh() fetches the reply and, until it is held, the order;
 * it stores both in m_reply and m_order and calls rebuild(), which redraws the body from them.
 * When the courier's reported position changes, refresh() also starts a timed glide whose ticks
 * touch just the map and one label. Both paths meet in updateMap(), which places lines and markers
 * and asks for a road route. The coroutines check a QPointer after waiting, since the page may be
 * gone.
 */
#include "features/customer/presentation/orders/customer_order_tracking_screen.h"

#include "core/theme/kivo_role.h"

#include "core/navigation/screen_navigator.h"
#include "core/network/kivo_map_tile_layer.h"
#include "core/network/outside_http_client.h"
#include "core/notifications/customer_live_tracking_notification.h"
#include "core/theme/kivo_theme.h"
#include "core/utils/date_forms.h"
#include "core/utils/time_source.h"
#include "core/widgets/copyable_phone_text.h"
#include "core/widgets/glass_card.h"
#include "core/widgets/kivo_delivery_motorcycle_marker.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/kivo_pull_to_refresh.h"
#include "core/widgets/kivo_snack_bar.h"
#include "core/widgets/map/kivo_map_view.h"
#include "core/widgets/map/map_glide.h"
#include "core/widgets/map/map_circle_pin.h"
#include "core/widgets/widget_theme.h"
#include "features/customer/data/customer_orders_repository.h"
#include "features/customer/presentation/customer_shared/text_alignment.h"
#include "features/customer/presentation/orders/customer_order_labels.h"
#include "features/customer/presentation/orders/customer_order_rules.h"
#include "features/customer/presentation/orders/order_tracking_reading.h"

#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace kivo {

namespace {

using namespace std::chrono_literals;

// Gold marks the store pin and the service's path before the courier sets out; green marks the
// customer pin, the same path once the courier is on the way, and the road line.
const QColor kTrackingGold(0xD4, 0xA1, 0x3A);
const QColor kTrackingGreen(0x10, 0xB9, 0x81);

// Six fixed decimals, latitude first: 30.0444 and 31.2357 read "30.044400, 31.235700". Without a
// position the text is a dash.
QString coordinateText(const std::optional<MapLatLng>& position) {
  if (!position) return QStringLiteral("—");
  return QString::number(position->latitude, 'f', 6) + QStringLiteral(", ") + QString::number(position->longitude, 'f', 6);
}

QString trimmedOr(const std::optional<QString>& text) { return text.value_or(QString()).trimmed(); }

}  // namespace

// The fixed frame (bar, scroll area, map box) is built once here. The closing rebuild() already
// fills the body, with dashes where m_reply and m_order have nothing yet; no request goes out
// before the first show event.
CustomerOrderTrackingScreen::CustomerOrderTrackingScreen(std::int64_t orderId, CustomerOrderTrackingDeps deps,
                                                         QWidget* parent)
    : QWidget(parent), m_orderId(orderId), m_deps(std::move(deps)) {
  setObjectName(QStringLiteral("customerOrderTrackingScreen"));
  OutsideClientSettings routeSettings;
  routeSettings.connectTimeout = 5s;
  routeSettings.receiveTimeout = 8s;
  routeSettings.sendTimeout = 8s;
  routeSettings.timeSource = m_deps.routing.timeSource;
  m_routeClient = new OutsideHttpClient(routeSettings, this);
  // Made once and left idle: refresh() starts it for a glide, and animationTick() stops it at the
  // end.
  m_animation = time().createTimer(true, [this] { animationTick(); });

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto* bar = new QWidget(this);
  auto* barRow = new QHBoxLayout(bar);
  barRow->setContentsMargins(12, 8, 12, 8);
  m_back = new QToolButton(bar);
  m_back->setObjectName(QStringLiteral("trackingBack"));
  m_back->setAutoRaise(true);
  connect(m_back, &QToolButton::clicked, this, &CustomerOrderTrackingScreen::handleBack);
  barRow->addWidget(m_back);
  m_title = new QLabel(bar);
  m_title->setObjectName(QStringLiteral("trackingTitle"));
  m_title->setStyleSheet(QStringLiteral("font-weight:900;font-size:18px;"));
  barRow->addWidget(m_title, 1);
  column->addWidget(bar);

  auto* scroll = new QScrollArea;
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  m_body = new QWidget;
  m_body->setObjectName(QStringLiteral("trackingBody"));
  m_bodyLayout = new QVBoxLayout(m_body);
  m_bodyLayout->setContentsMargins(16, 8, 16, 16);
  m_bodyLayout->setSpacing(12);
  scroll->setWidget(m_body);
  // The pull gesture runs a loud refresh. While another loud one is in flight, the guard in
  // refresh() returns at once and the gesture ends without a second request.
  QPointer<CustomerOrderTrackingScreen> self(this);
  m_pull = new KivoPullToRefresh(
      scroll,
      [self]() -> QCoro::Task<void> {
        if (self) co_await self->refresh(false);
      },
      2.5, this);
  column->addWidget(m_pull, 1);

  // Kept outside the body layout until rebuild() has a coordinate to show. The box outlives each
  // redraw, so the map inside is made once.
  m_mapBox = new QWidget(m_body);
  m_mapBox->setObjectName(QStringLiteral("trackingMapBox"));
  m_mapBox->setFixedHeight(420);
  new QVBoxLayout(m_mapBox);
  m_mapBox->layout()->setContentsMargins(0, 0, 0, 0);
  m_mapBox->hide();
  rebuild();
}

// Both timers go first, so no tick can reach a page half taken down. The route client is a child
// of this widget, but Qt deletes children only after this class's members are gone; deleting it
// here lets whatever it ends still find them alive.
CustomerOrderTrackingScreen::~CustomerOrderTrackingScreen() {
  m_pollTimer.reset();
  m_animation.reset();
  delete m_routeClient;  // ends a route request in flight at once
  m_routeClient = nullptr;
}

// One clock for the poll, the glide and the snack bar: the one in the deps when given, else the
// system's. The glide compares nowMs() values, so its start and its ticks must use the same
// source.
TimeSource& CustomerOrderTrackingScreen::time() const { return m_deps.time ? *m_deps.time : TimeSource::system(); }

QString CustomerOrderTrackingScreen::text(const char* english, const char* arabic) const {
  return pickText(this, QString::fromUtf8(english), QString::fromUtf8(arabic));
}

// Null while there is no map, while the courier has no marker (id 0), or when the marker's widget
// is of another type, so callers must test the result.
KivoDeliveryMotorcycleMarker* CustomerOrderTrackingScreen::courierMarker() const {
  return m_map && m_courierMarker ? qobject_cast<KivoDeliveryMotorcycleMarker*>(m_map->markerWidget(m_courierMarker))
                                  : nullptr;
}

// Qt sends a show event each time the page is shown again; m_started lets only the first one start
// the refresh and the poll.
void CustomerOrderTrackingScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (m_started) return;
  m_started = true;
  QPointer<CustomerOrderTrackingScreen> self(this);
  // After the first frame: one refresh, and the poll beside it.
  QTimer::singleShot(0, this, [self] {
    if (!self) return;
    self->refresh(false);
    // The timer lives in m_pollTimer, which also answers isPolling(). refresh() drops it once the
    // order is final, and nothing starts it again.
    self->m_pollTimer = self->time().createTimer(true, [self] {
      if (self) self->refresh(true);
    });
    self->m_pollTimer->start(kPollInterval);
  });
}

// The texts are set while the body is built, so a language change needs a full redraw; rebuild()
// also turns the back arrow and renews the title.
void CustomerOrderTrackingScreen::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LocaleChange) rebuild();
}

void CustomerOrderTrackingScreen::handleBack() {
  leaveOrderPage(this);
}

// The system's back takes the same way as the button in the bar, and the answer is true in each
// case.
bool CustomerOrderTrackingScreen::handleSystemBack() {
  handleBack();
  return true;
}

// A loud refresh raises m_loading, and while it is up further calls, polls included, return at
// once without a signal; a silent one leaves the flag down. The error is cleared and the page
// redrawn before the requests go out, so an old failure text vanishes at the start and returns
// only if this try fails too. Success and failure both end in one rebuild() and refreshFinished.
QCoro::Task<void> CustomerOrderTrackingScreen::refresh(bool silent) {
  if (m_loading) co_return;
  m_loading = !silent;
  m_errorText.clear();
  rebuild();
  QPointer<CustomerOrderTrackingScreen> self(this);
  KivoHttpClient* http = m_deps.http;
  const std::int64_t orderId = m_orderId;
  const bool needOrder = !m_order.has_value();
  bool failed = false;
  try {
    // A missing client takes the same way as a failed request: the catch below turns it into the
    // error card.
    if (!http) throw std::runtime_error("no service client");
    CustomerOrdersRepository repository(*http);
    // Both requests run at once; the order details only until they are known.
    QCoro::Task<Json> trackingRequest = repository.fetchTracking(orderId);
    // A QCoro task starts when it is created, so this request is already under way while the
    // tracking reply is awaited.
    std::optional<QCoro::Task<CustomerOrderDetails>> detailsRequest;
    if (needOrder) detailsRequest.emplace(repository.fetchOrderDetails(orderId));
    // Both replies must be in before anything is kept. If either request throws, m_reply, m_order
    // and the courier's place stay as they were, the page shows them under the error card, and an
    // order still not held is asked for again next time.
    Json reply = co_await std::move(trackingRequest);
    std::optional<CustomerOrderDetails> details;
    if (detailsRequest) details = co_await std::move(*detailsRequest);
    // The page may have been destroyed during the waits; from here on members are touched, so this
    // test must come first.
    if (!self) co_return;
    const Json record = normalizeTrackingRecord(reply);
    const Json mover = trackingCourierMovePoint(record);
    if (const std::optional<MapLatLng> position = trackingPointPosition(mover)) {
      const std::optional<double> reported = trackingPointHeading(mover);
      // The first known position is shown at once, as there is nothing to glide from. A later one
      // starts a glide only if it differs from the point on screen; a repeat leaves place and
      // heading alone.
      if (!m_shownCourier) {
        m_shownCourier = position;
        m_shownHeading = reported;
      } else if (!(*m_shownCourier == *position)) {
        m_animation->stop();
        // The glide starts at the point on screen, not at the last reported one, so a refresh in
        // the middle of a glide carries on from there without a jump.
        m_moveFrom = m_shownCourier;
        m_moveTo = position;
        // The direction of travel stands in for a heading that is missing at either end: with none
        // shown and none reported, both ends are the bearing and the marker does not turn.
        const double bearing = trackingBearing(*m_moveFrom, *m_moveTo);
        m_headingFrom = m_shownHeading.value_or(bearing);
        m_headingTo = reported.value_or(bearing);
        m_animationStartMs = time().nowMs();
        m_animation->start(kFrame);
      }
    }
    // Read before details is moved into m_order. Once the order is held it is not fetched again,
    // so later polls test the same status.
    const QString orderStatus = details ? details->status : m_order ? m_order->status : QString();
    if (trackingStatusIsFinal(orderStatus)) m_pollTimer.reset();
    m_reply = reply;
    if (details) m_order = std::move(details);
    // The live order notification (none on the desktop) never fails the refresh.
    try {
      const CustomerOrderDetails held = m_order.value_or(CustomerOrderDetails{});
      CustomerLiveTrackingNotification::Update update;
      update.etaText = customerOrderFoodOrEtaText(held, prefersArabic(this));
      const QString fulfilment = held.fulfillmentType.trimmed().toLower();
      update.isPickup = fulfilment.contains(QLatin1String("pickup")) || fulfilment.contains(QLatin1String("takeaway")) ||
                        fulfilment.contains(QStringLiteral("استلام"));
      update.orderId = orderId;
      // An order with neither an id nor a public id shows the number the page was opened with.
      update.displayNumber = held.id != 0 || held.publicId ? held.displayId() : QString::number(orderId);
      update.statusText = trackingStatus(record);
      update.storeName = trimmedOr(held.seller).isEmpty() ? QStringLiteral("بريفانت كيفو") : trimmedOr(held.seller);
      CustomerLiveTrackingNotification::update(update);
    } catch (...) {
    }
  } catch (...) {
    failed = true;
  }
  // Tested again because a failed request also arrives here, past the test inside the try.
  if (!self) co_return;
  if (failed) m_errorText = text("Failed to load tracking.", "تعذر تحميل التتبع.");
  m_loading = false;
  rebuild();
  emit refreshFinished();
}

// Runs once per frame of a glide. The place comes from the clock and not from a count of ticks, so
// late or lost frames do not lengthen the glide.
void CustomerOrderTrackingScreen::animationTick() {
  if (!m_moveFrom || !m_moveTo) {
    m_animation->stop();
    return;
  }
  // The share of the 2800 ms that has passed: 700 ms gives 0.25, and a late tick at 3000 ms is
  // held at 1.0, so the marker cannot overshoot.
  const double progress =
      std::clamp(static_cast<double>(time().nowMs() - m_animationStartMs) / static_cast<double>(kMoveDuration.count()), 0.0, 1.0);
  const double t = easeInOutCubic(progress);
  m_shownCourier = MapLatLng{m_moveFrom->latitude + (m_moveTo->latitude - m_moveFrom->latitude) * t,
                             m_moveFrom->longitude + (m_moveTo->longitude - m_moveFrom->longitude) * t};
  if (m_headingFrom && m_headingTo) m_shownHeading = blendTrackingHeading(*m_headingFrom, *m_headingTo, t);
  // The timer stops here, but this last frame is still drawn below, which puts the marker on its
  // target.
  if (progress >= 1.0) m_animation->stop();
  // A frame moves the marker only; the cards keep their widgets.
  const Json record = normalizeTrackingRecord(m_reply.value_or(Json::object()));
  const bool onTheWay = trackingCourierOnTheWay(trackingStatus(record), trackingPhase(record));
  // The glide may go on while the courier is not on the way; the map and the label then get no
  // position, and the marker is taken off.
  const std::optional<MapLatLng> courier = onTheWay ? m_shownCourier : std::nullopt;
  // The label belongs to the points card and is replaced at each rebuild(); it is null when that
  // card has not been drawn, as for a pickup order.
  if (m_courierPointValue) m_courierPointValue->setText(coordinateText(courier));
  updateMap(record, onTheWay, courier);
}

// Called from each updateMap(), so also from each frame of a glide; these tests keep that from
// becoming a request per frame. While one request runs, others are dropped, not queued, and a
// later call asks with the position of that time. The same key with a road in hand asks nothing;
// with no road yet it is asked again.
void CustomerOrderTrackingScreen::ensureRoadRoute(const MapLatLng& courier, const MapLatLng& customer) {
  const QString key = roadRouteKey(courier, customer);
  if (m_routeLoading) return;
  if (m_lastRouteKey == key && m_roadRoute) return;
  m_lastRouteKey = key;
  loadRoadRoute(courier, customer, key);
}

// The arguments are taken by value because the coroutine outlives the call that started it, and
// the caller's points may be gone by the time the reply is in.
QCoro::Task<void> CustomerOrderTrackingScreen::loadRoadRoute(MapLatLng courier, MapLatLng customer, QString key) {
  m_routeLoading = true;
  QPointer<CustomerOrderTrackingScreen> self(this);
  QList<MapLatLng> points;
  try {
    const QUrl url = trackingRoadRouteUrl(m_deps.routing.baseUrl, courier, customer);
    const HttpResponse response = co_await m_routeClient->get(url);
    points = trackingRoadRouteFromReply(response.data);
  } catch (...) {
    points.clear();  // the straight segment stands in
  }
  if (!self) co_return;
  // A line needs two points. A shorter or failed reply leaves the road held so far in place and
  // causes no redraw.
  if (points.size() >= 2) {
    m_roadRoute = points;
    m_lastRouteKey = key;
  }
  // Lowered before rebuild(), because the redraw passes through ensureRoadRoute() again and may
  // have to ask for a newer courier position.
  m_routeLoading = false;
  emit roadRouteSettled();
  if (points.size() >= 2) rebuild();
}

// Builds one contact without a parent; the contact card's layout takes it over in rebuild(). An
// empty phone shows a dash and gets no copy button, and a blank secondary text adds no line.
QWidget* CustomerOrderTrackingScreen::contactTile(const QString& role, const QString& name, const QString& phone,
                                                  const QString& secondary) {
  const KivoTheme theme = themeFor(this);
  auto* tile = new QWidget;
  tile->setObjectName(QStringLiteral("trackingContactTile"));
  auto* layout = new QVBoxLayout(tile);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(2);
  auto* roleLabel = new QLabel(role, tile);
  roleLabel->setObjectName(QStringLiteral("trackingContactRole"));
  setRole(roleLabel, KivoRole::mutedText, std::nullopt, KivoShape{.weight = 800});
  layout->addWidget(roleLabel);
  auto* row = new QHBoxLayout;
  auto* nameLabel = new QLabel(name, tile);
  nameLabel->setObjectName(QStringLiteral("trackingContactName"));
  // The name comes from the service or the order; as plain text, any markup in it is shown as
  // typed.
  nameLabel->setTextFormat(Qt::PlainText);
  // With the size hint ignored and a minimum of one pixel, a long name gives way to the phone and
  // the button instead of widening the page.
  nameLabel->setMinimumWidth(1);
  nameLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  nameLabel->setAlignment(readingStartAlignment(this));
  row->addWidget(nameLabel, 1);
  auto* phoneLabel = new QLabel(phone.isEmpty() ? QStringLiteral("—") : phone, tile);
  phoneLabel->setObjectName(QStringLiteral("trackingContactPhone"));
  // Keeps the number in left-to-right order in the Arabic layout, where a leading plus sign could
  // otherwise land at the other end.
  phoneLabel->setLayoutDirection(Qt::LeftToRight);
  row->addWidget(phoneLabel);
  if (!phone.isEmpty()) {
    auto* copy = new QToolButton(tile);
    copy->setObjectName(QStringLiteral("trackingContactCopy"));
    copy->setAutoRaise(true);
    copy->setIcon(iconFor(QStringLiteral("content_copy"), 16, KivoColor::onSurface()));
    copy->setToolTip(text("Copy", "نسخ"));
    QPointer<CustomerOrderTrackingScreen> self(this);
    // The phone is copied into the handler, so the button does not depend on the reply, which a
    // later poll replaces.
    connect(copy, &QToolButton::clicked, this, [self, phone] {
      QApplication::clipboard()->setText(phone);
      if (!self) return;
      showPlainSnackBar(self, self->text("Phone: ", "الهاتف: ") + phone, 2s, self->time());
    });
    row->addWidget(copy);
  }
  layout->addLayout(row);
  if (!secondary.trimmed().isEmpty()) {
    auto* second = new QLabel(secondary, tile);
    second->setObjectName(QStringLiteral("trackingContactSecondary"));
    setRole(second, KivoRole::mutedText, std::nullopt, KivoShape{.pixelSize = 12});
    second->setAlignment(readingStartAlignment(this));
    layout->addWidget(second);
  }
  return tile;
}

// Drops the body's widgets and builds the cards anew from m_reply, m_order, m_errorText and the
// shown courier, so it can be called after any change of these. The order of the calls is the
// order on screen. A pickup order ends early, before banner, map and points.
void CustomerOrderTrackingScreen::rebuild() {
  const KivoTheme theme = themeFor(this);
  const bool arabic = prefersArabic(this);
  const bool rtl = layoutDirection() == Qt::RightToLeft;
  m_back->setIcon(iconFor(rtl ? QStringLiteral("arrow_forward") : QStringLiteral("arrow_back"), 22, KivoColor::onSurface()));
  m_back->setToolTip(text("Back", "رجوع"));
  m_title->setText(text("Tracking #", "تتبع #") + QString::number(m_orderId));
  // The map box leaves the body before the clearing loop and is skipped by it, so the map, its
  // view and its marker ids last from one drawing to the next. It stays hidden unless a coordinate
  // is found below.
  m_mapBox->setParent(this);
  m_mapBox->hide();
  while (QLayoutItem* item = m_bodyLayout->takeAt(0)) {
    if (QWidget* widget = item->widget(); widget && widget != m_mapBox) {
      // Out of the tree at once, so nothing finds the old drawing; deleted once its events ran.
      widget->hide();
      widget->setParent(nullptr);
      widget->deleteLater();
    }
    // takeAt() hands the layout item to the caller; the stretch at the end is such an item without
    // a widget.
    delete item;
  }
  const KivoColor muted = KivoColor::mutedText();
  // Appends an empty card to the body at once and returns its layout for the caller to fill.
  const auto card = [&](const QString& name) {
    auto* glass = new GlassCard(m_body);
    glass->setObjectName(name);
    auto* layout = new QVBoxLayout(glass->content());
    layout->setSpacing(6);
    m_bodyLayout->addWidget(glass);
    return layout;
  };
  const auto heading = [&](QVBoxLayout* layout, const QString& title) {
    auto* label = new QLabel(title);
    label->setStyleSheet(QStringLiteral("font-weight:900;font-size:16px;"));
    layout->addWidget(label);
  };
  const auto infoRow = [&](QVBoxLayout* layout, const QString& label, const QString& value, const QString& name) {
    auto* row = new QWidget;
    row->setObjectName(name);
    auto* rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(0, 2, 0, 2);
    auto* key = new QLabel(label, row);
    key->setWordWrap(true);
    // The label column takes 45% of the page's width, held between 140 and 190: a page 400 wide
    // gives 180, one 300 wide gives 135 and so 140. It is fixed until the next rebuild().
    key->setFixedWidth(std::clamp(static_cast<int>(width() * 0.45), 140, 190));
    setRole(key, KivoRole::tintedText, muted, KivoShape{.weight = 800});
    rowLayout->addWidget(key, 0, Qt::AlignTop);
    auto* shown = new QLabel(value, row);
    shown->setObjectName(QStringLiteral("trackingRowValue"));
    shown->setTextFormat(Qt::PlainText);
    shown->setWordWrap(true);
    shown->setStyleSheet(QStringLiteral("font-weight:700;"));
    shown->setAlignment(readingStartAlignment(this, Qt::AlignTop));
    rowLayout->addWidget(shown, 1);
    layout->addWidget(row);
  };

  if (!m_errorText.isEmpty()) {
    QVBoxLayout* error = card(QStringLiteral("trackingError"));
    auto* label = new QLabel(m_errorText);
    label->setObjectName(QStringLiteral("trackingErrorText"));
    setRole(label, KivoRole::errorText, std::nullopt, KivoShape{.weight = 700});
    error->addWidget(label);
  }
  // Before the first reply an empty object stands in, so the same readers serve a page without
  // data.
  const Json record = normalizeTrackingRecord(m_reply.value_or(Json::object()));
  const QString status = trackingStatus(record);
  const QString phase = trackingPhase(record);
  const bool onTheWay = trackingCourierOnTheWay(status, phase);

  QVBoxLayout* live = card(QStringLiteral("trackingLiveCard"));
  heading(live, text("Live tracking", "تتبع مباشر"));
  infoRow(live, text("Status", "الحالة"), status.isEmpty() ? QStringLiteral("—") : status, QStringLiteral("trackingRowStatus"));
  infoRow(live, text("Phase", "المرحلة"), trackingPhaseLabel(phase, arabic), QStringLiteral("trackingRowPhase"));
  // The expected time comes from the order, not from the tracking reply, so the row is missing
  // until the order is held.
  if (m_order) {
    if (const std::optional<QString> eta = customerOrderFoodOrEtaText(*m_order, arabic)) {
      infoRow(live, text("ETA", "الوقت المتوقع"), *eta, QStringLiteral("trackingRowEta"));
    }
  }
  infoRow(live, text("Driver updated", "تم تحديث المندوب"),
          momentText(trackingCourierUpdatedAt(record), arabic, DateForm::shortDate).value_or(QStringLiteral("—")),
          QStringLiteral("trackingRowDriverUpdated"));

  // Contacts by who is looking.
  const std::optional<AppUser> viewer = m_deps.currentUser ? m_deps.currentUser() : std::nullopt;
  // Delivery is tested before seller: a viewer who is both gets the courier's contacts. No viewer,
  // or no currentUser function, leaves both false and gives the customer's.
  const bool deliveryViewer = viewer && (viewer->roles.contains(QStringLiteral("delivery")) || viewer->isDeliveryActive);
  const bool sellerViewer = !deliveryViewer && viewer && (viewer->isSellerPortalUser() || viewer->isSellerActive);
  const CustomerOrderDetails held = m_order.value_or(CustomerOrderDetails{});
  // Fills one tile from the tracking reply first and from the order second. A name missing in both
  // becomes the role itself, such as "Driver".
  const auto entry = [&](const QString& which) {
    Json point;
    QString role, fallbackName, fallbackPhone;
    if (which == QLatin1String("store")) {
      point = trackingStorePoint(record);
      role = text("Store", "المتجر");
      fallbackName = trimmedOr(held.seller);
      fallbackPhone = trimmedOr(held.sellerPhone);
    } else if (which == QLatin1String("customer")) {
      point = trackingCustomerPoint(record);
      role = text("Customer", "العميل");
      fallbackName = trimmedOr(held.customer);
      fallbackPhone = trimmedOr(held.customerPhone);
    } else {
      point = trackingCourierViewPoint(record);
      role = text("Driver", "المندوب");
      fallbackName = trimmedOr(held.driverName);
      fallbackPhone = trimmedOr(held.driverPhone);
    }
    QString name = trackingDisplayName(point);
    if (name.isEmpty()) name = fallbackName.isEmpty() ? role : fallbackName;
    QString phone = trackingPointPhone(point);
    if (phone.isEmpty()) phone = fallbackPhone;
    return contactTile(role, name, phone, trackingSecondaryLabel(point));
  };
  QVBoxLayout* contacts = card(QStringLiteral("trackingContactCard"));
  contacts->setSpacing(8);
  heading(contacts, text("Contact", "تواصل"));
  // The two contacts are the parties other than the viewer: the courier sees store and customer,
  // the seller customer and driver, a customer store and driver.
  const QStringList order = deliveryViewer ? QStringList{"store", "customer"}
                            : sellerViewer ? QStringList{"customer", "driver"}
                                           : QStringList{"store", "driver"};
  for (const QString& which : order) contacts->addWidget(entry(which));

  // Trimmed and lower-cased, so " Pickup " counts too. The map box was taken out above and stays
  // hidden for such an order.
  if (held.fulfillmentType.trimmed().toLower() == QLatin1String("pickup")) {
    QVBoxLayout* pickup = card(QStringLiteral("trackingPickupCard"));
    auto* label = new QLabel(text("Your order will be prepared for pickup from the store with no delivery fee.",
                                  "سيتم تجهيز الطلب للاستلام من المحل بدون رسوم توصيل."));
    label->setWordWrap(true);
    pickup->addWidget(label);
    m_bodyLayout->addStretch(1);
    return;
  }
  if (!onTheWay) {
    auto* banner = new QWidget(m_body);
    banner->setObjectName(QStringLiteral("trackingPreparingBanner"));
    setRole(banner, KivoRole::tintedBox, KivoColor::primary().at(0.10), KivoShape{.radius = 14});
    auto* row = new QHBoxLayout(banner);
    row->addWidget(new KivoIconLabel(QStringLiteral("info"), 20, KivoColor::primary(), banner), 0, Qt::AlignTop);
    auto* label = new QLabel(text("Order is being prepared • Live courier tracking will appear on the map once the order is picked up.",
                                  "الطلب قيد التجهيز في المتجر • سيتم تفعيل التتبع المباشر للطيار على الخريطة فور استلامه الطلب وبدء التوصيل إليك."),
                             banner);
    label->setWordWrap(true);
    row->addWidget(label, 1);
    m_bodyLayout->addWidget(banner);
  }
  // The point on screen wins over the reply's, so a redraw during a glide does not throw the
  // marker ahead to its target. Off the way there is no courier position, even if the reply holds
  // one.
  const std::optional<MapLatLng> courier =
      onTheWay ? (m_shownCourier ? m_shownCourier : trackingPointPosition(trackingCourierViewPoint(record))) : std::nullopt;
  const std::optional<MapLatLng> store = trackingPointPosition(trackingStorePoint(record));
  const std::optional<MapLatLng> customer = trackingPointPosition(trackingCustomerPoint(record));
  // Any one of the three positions is enough to show the map; the courier is preferred, then the
  // customer, then the store.
  const std::optional<MapLatLng> centre = courier ? courier : customer ? customer : store;
  if (centre) {
    // The map is centred only when it is made. Later redraws leave the view alone, so the user's
    // own panning and zoom are not undone by a poll.
    if (!m_map) {
      m_map = new KivoMapView(m_mapBox, m_deps.time);
      m_map->setObjectName(QStringLiteral("trackingMap"));
      // The tiles keep their light look in every theme.
      m_map->setTileLayer(kivoMapTileLayer(false));
      m_map->setRotationEnabled(true);
      m_map->move(*centre, 13);
      m_mapBox->layout()->addWidget(m_map);
    }
    // Back into the body at this place between the cards. setParent() hides a widget, so show()
    // has to follow.
    m_mapBox->setParent(m_body);
    m_bodyLayout->addWidget(m_mapBox);
    m_mapBox->show();
    updateMap(record, onTheWay, courier);
  } else {
    QVBoxLayout* missing = card(QStringLiteral("trackingNoCoordinates"));
    missing->addWidget(new QLabel(text("Tracking coordinates are not available yet.", "لا تتوفر إحداثيات التتبع حتى الآن.")));
  }
  QVBoxLayout* points = card(QStringLiteral("trackingPointsCard"));
  heading(points, text("Points", "النقاط"));
  // Returns the value label so that the driver's can be kept for animationTick(); the results for
  // store and customer are not needed.
  const auto pointRow = [&](const QString& label, const QString& subtitle, const std::optional<MapLatLng>& position,
                            const QString& name) {
    auto* row = new QWidget;
    row->setObjectName(name);
    auto* rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(0, 2, 0, 2);
    auto* texts = new QVBoxLayout;
    auto* title = new QLabel(label, row);
    title->setStyleSheet(QStringLiteral("font-weight:800;"));
    texts->addWidget(title);
    if (!subtitle.trimmed().isEmpty()) {
      auto* sub = new QLabel(subtitle, row);
      setRole(sub, KivoRole::tintedText, muted);
      sub->setMinimumWidth(1);
      sub->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
      sub->setAlignment(readingStartAlignment(this));
      texts->addWidget(sub);
    }
    rowLayout->addLayout(texts, 1);
    auto* value = new QLabel(coordinateText(position), row);
    value->setObjectName(QStringLiteral("trackingPointValue"));
    // Keeps latitude before longitude in the Arabic layout as well.
    value->setLayoutDirection(Qt::LeftToRight);
    rowLayout->addWidget(value);
    points->addWidget(row);
    return value;
  };
  pointRow(text("Store", "المتجر"), json::readText(trackingStorePoint(record), "label"), store, QStringLiteral("trackingPointStore"));
  pointRow(text("Customer", "العميل"), json::readText(trackingCustomerPoint(record), "label"), customer,
           QStringLiteral("trackingPointCustomer"));
  m_courierPointValue = pointRow(text("Driver", "المندوب"), text("Live location", "موقع مباشر"), courier,
                                 QStringLiteral("trackingPointDriver"));
  m_bodyLayout->addStretch(1);
}

// Brings lines and markers in step with the record and the given courier point. It serves both
// full redraws and glide frames, so it changes existing markers instead of making new ones.
void CustomerOrderTrackingScreen::updateMap(const Json& record, bool onTheWay, const std::optional<MapLatLng>& courier) {
  if (!m_map) return;
  const std::optional<MapLatLng> store = trackingPointPosition(trackingStorePoint(record));
  const std::optional<MapLatLng> customer = trackingPointPosition(trackingCustomerPoint(record));
  QList<MapPolyline> lines;
  if (const QList<MapLatLng> path = trackingServicePath(record); path.size() >= 2) {
    lines.append(MapPolyline{path, onTheWay ? kTrackingGreen : kTrackingGold, 4});
  }
  // The line starts at the marker's present point and goes on with the whole road in hand, so it
  // stays tied to the marker while a newer road is loading. Without a road it is one straight
  // segment to the customer.
  if (onTheWay && courier && customer) {
    ensureRoadRoute(*courier, *customer);
    QList<MapLatLng> road{*courier};
    if (m_roadRoute) road.append(*m_roadRoute);
    else road.append(*customer);
    lines.append(MapPolyline{road, kTrackingGreen, 4.5});
  }
  m_map->setPolylines(lines);
  // Keeps one marker in step with an optional position; id 0 means there is none. A lost position
  // removes the marker and resets the id, a new one calls make() once, and later calls just move
  // it.
  const auto place = [this](int& id, const std::optional<MapLatLng>& position, const std::function<QWidget*()>& make,
                            QSizeF size) {
    if (!position) {
      if (id) m_map->removeMarker(id);
      id = 0;
      return;
    }
    if (!id) id = m_map->addMarker(make(), *position, size, Qt::AlignCenter, false);
    else m_map->setMarkerPoint(id, *position);
  };
  place(m_storeMarker, store, [] { return new MapCirclePin(QStringLiteral("storefront"), kTrackingGold); }, QSizeF(44, 44));
  place(m_customerMarker, customer, [] { return new MapCirclePin(QStringLiteral("home"), kTrackingGreen); }, QSizeF(44, 44));
  place(m_courierMarker, courier, [] { return new KivoDeliveryMotorcycleMarker(std::nullopt, 0, 46); }, QSizeF(64, 64));
  // The heading on screen comes first, so the marker turns with the glide; the reply's serves when
  // none has been shown yet. With neither, the marker is given no heading.
  if (KivoDeliveryMotorcycleMarker* marker = courierMarker()) {
    std::optional<double> heading = m_shownHeading;
    if (!heading) heading = trackingPointHeading(trackingCourierViewPoint(record));
    marker->setHeading(heading);
  }
}

}  // namespace kivo
