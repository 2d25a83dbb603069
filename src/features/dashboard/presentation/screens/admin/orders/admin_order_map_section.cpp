/*
 * Shows where an order's store, customer and courier are: a header with badges and camera buttons,
 * a map with pins and lines, and details with coordinates and places. Values come from the tracker
 * first and from the stored copy of the order where the tracker has none; the tracker may be null.
 * refresh() builds the texts again and then updates the map, while refreshFrame() changes only the
 * map and the coordinate line, leaving the buttons alone. The map widget is built once and reused,
 * so its camera and markers outlast each rebuild.
 */
#include "features/dashboard/presentation/screens/admin/orders/admin_order_map_section.h"

#include "core/network/kivo_map_tile_layer.h"
#include "core/theme/kivo_role.h"
#include "core/theme/kivo_style.h"
#include "core/utils/fixed_decimals.h"
#include "core/widgets/glass_card.h"
#include "core/widgets/kivo_delivery_motorcycle_marker.h"
#include "core/widgets/kivo_flow_layout.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/map/kivo_map_view.h"
#include "core/widgets/widget_theme.h"
#include "features/dashboard/presentation/screens/admin/kit/admin_shared.h"
#include "features/dashboard/presentation/screens/admin/kit/admin_ui_kit.h"
#include "features/dashboard/presentation/screens/admin/orders/admin_order_page_parts.h"
#include "features/dashboard/presentation/screens/admin/orders/admin_order_tracking.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainterPath>
#include <QPushButton>
#include <QRegion>
#include <QToolButton>
#include <QVBoxLayout>

namespace kivo::admin {

namespace {

// The colours are fixed in every theme and carry meaning: green is the live courier and the leg to
// the customer, gold the leg to the store, sky the trail already travelled. Blue marks the "To
// Store" badge, orange the store pin and red the customer pin.
const QColor kMapSectionGreen(0x10, 0xB9, 0x81);
const QColor kMapSectionGold(0xD4, 0xA1, 0x3A);
const QColor kMapSectionSky(0x02, 0x84, 0xC7);
const QColor kMapSectionBlue(0x25, 0x63, 0xEB);
const QColor kMapSectionOrange(0xF5, 0x7C, 0x00);
const QColor kMapSectionRed(0xE5, 0x39, 0x35);

// "30.044400, 31.235700".
QString mapSectionCoordinates(const MapLatLng& point) {
  return formatFixedDecimals(point.latitude, 6) + QStringLiteral(", ") + formatFixedDecimals(point.longitude, 6);
}

AdminBadge* mapSectionBadge(const QString& text, const QColor& color, const char* icon, QWidget* parent, const char* name) {
  AdminBadgeLook look;
  // One colour serves both parts: 14% of it behind, full strength for text and icon.
  look.background = KivoColor::fixed(color).at(0.14);
  look.foreground = KivoColor::fixed(color);
  look.icon = QString::fromLatin1(icon);
  auto* badge = new AdminBadge(text, look, parent);
  badge->setObjectName(QString::fromLatin1(name));
  return badge;
}

}  // namespace

// The order is copied, so later changes reach this section only through setOrder().
AdminOrderMapSection::AdminOrderMapSection(AdminOrderTracking* tracking, const AdminOrderDetailsOrder& order, QWidget* parent)
    : QWidget(parent), m_tracking(tracking), m_order(order) {
  setObjectName(QStringLiteral("adminOrderLocationSection"));
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* card = new GlassCard(GlassCard::Options{.padding = QMargins(16, 16, 16, 16), .borderRadius = 20}, this);
  card->setObjectName(QStringLiteral("adminOrderLocationCard"));
  outer->addWidget(card);
  m_column = new QVBoxLayout(card->content());
  m_column->setContentsMargins(0, 0, 0, 0);
  m_column->setSpacing(12);

  // Created once, but placed into the column only by rebuildTexts(), which puts the header above
  // it and the details below.
  m_mapBox = new QWidget(card->content());
  m_mapBox->setObjectName(QStringLiteral("adminOrderMapBox"));
  m_mapBox->setFixedHeight(kMapHeight);
  auto* mapLayout = new QVBoxLayout(m_mapBox);
  mapLayout->setContentsMargins(0, 0, 0, 0);
  m_map = new KivoMapView(m_mapBox);
  m_map->setObjectName(QStringLiteral("adminOrderMap"));
  // The tiles keep their light look in every theme.
  m_map->setTileLayer(kivoMapTileLayer(false));
  // The filter watches for resizes of the map, after which its rounded mask must be cut again.
  m_map->installEventFilter(this);
  mapLayout->addWidget(m_map);

  // The camera starts over the points known now; later changes never move it by themselves.
  QList<MapLatLng> points;
  if (const auto store = orderStorePosition(order)) points << *store;
  if (const auto customer = orderCustomerPosition(order)) points << *customer;
  if (const auto courier = shownCourier()) points << *courier;
  // With no point known the camera is left where the view starts.
  if (!points.isEmpty()) {
    // The centre is the plain mean of the points: latitudes 30.0, 30.1 and 30.2 give 30.1.
    MapLatLng centre{0, 0};
    for (const MapLatLng& point : points) {
      centre.latitude += point.latitude / points.size();
      centre.longitude += point.longitude / points.size();
    }
    // A single point is shown closer, at zoom 14; two or three use 12.5 whatever their distance
    // from each other.
    m_map->move(centre, points.size() == 1 ? 14 : 12.5);
  }
  QPointer<AdminOrderMapSection> self(this);
  // Dragging the map by hand ends the automatic following. Other camera changes must not, or
  // following would switch itself off when it moves the camera.
  connect(m_map, &KivoMapView::cameraChanged, this, [self](bool byGesture) {
    if (self && byGesture && self->m_tracking) self->m_tracking->setAutoFollow(false);
  });
  // Icons and the colour of the planned route are picked while drawing, so a new theme needs a
  // full refresh.
  onThemeChange(this, [self] {
    if (self) self->refresh();
  });
  rebuildTexts();
  updateMap();
}

QString AdminOrderMapSection::text(const char* english, const char* arabic) const {
  return pickText(this, QString::fromUtf8(english), QString::fromUtf8(arabic));
}

KivoDeliveryMotorcycleMarker* AdminOrderMapSection::courierMarker() const {
  // Marker id 0 means that no courier is on the map.
  return m_courierMarker ? qobject_cast<KivoDeliveryMotorcycleMarker*>(m_map->markerWidget(m_courierMarker)) : nullptr;
}

// Every part of the section asks here for the courier, so badges, buttons, pin and lines agree on
// whether there is one. The tracker's position wins over the one in the order.
std::optional<MapLatLng> AdminOrderMapSection::shownCourier() const {
  if (m_tracking) {
    if (const auto drawn = m_tracking->currentDriverPos()) return drawn;
  }
  // Both coordinates are needed; a latitude alone counts as no position.
  if (m_order.driverLat && m_order.driverLng) return MapLatLng{*m_order.driverLat, *m_order.driverLng};
  return std::nullopt;
}

// An empty name in the tracker counts as none, so the name in the order is used then too.
QString AdminOrderMapSection::courierName() const {
  const QString stored = m_tracking ? m_tracking->driverName().value_or(QString()) : QString();
  return stored.isEmpty() ? m_order.driver.trimmed() : stored;
}

// Follows the same rule as courierName(): the tracker's phase unless empty, then the trimmed one
// of the order, which may be empty as well.
QString AdminOrderMapSection::courierPhase() const {
  const QString stored = m_tracking ? m_tracking->phase().value_or(QString()) : QString();
  return stored.isEmpty() ? m_order.driverPhase.value_or(QString()).trimmed() : stored;
}

void AdminOrderMapSection::setOrder(const AdminOrderDetailsOrder& order) {
  m_order = order;
  refresh();
}

// Replaces the header and details with new widgets, so focus on one of their buttons is lost. For
// mere movement of the courier refreshFrame() is the lighter way.
void AdminOrderMapSection::refresh() {
  rebuildTexts();
  updateMap();
}

// Badges, buttons and the distance chip stay as last built. When a courier appears or disappears,
// refresh() is needed to add or drop them.
void AdminOrderMapSection::refreshFrame() {
  updateMap();
  updateCoordinates();
}

void AdminOrderMapSection::moveCamera(const MapLatLng& point, std::optional<double> zoom) {
  // Without a zoom the present one is kept, so following the courier does not undo the user's
  // zooming.
  m_map->move(point, zoom.value_or(m_map->zoom()));
}

void AdminOrderMapSection::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // Texts and their alignment are fixed when built, so a change of language or direction builds
  // them again; the tips of the pins are renewed with them.
  if (event->type() == QEvent::LocaleChange || event->type() == QEvent::LayoutDirectionChange) refresh();
}

bool AdminOrderMapSection::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_map && event->type() == QEvent::Resize) {
    // Rounded corners, as the cards around it.
    QPainterPath shape;
    shape.addRoundedRect(QRectF(m_map->rect()), 14, 14);
    // The mask is cut from the map's new size; an old one would clip a map that has grown.
    m_map->setMask(QRegion(shape.toFillPolygon().toPolygon()));
  }
  // The resize is only observed, not swallowed, so the map still handles it.
  return QWidget::eventFilter(watched, event);
}

void AdminOrderMapSection::rebuildTexts() {
  for (QWidget* old : {m_header, m_details}) {
    if (!old) continue;
    m_column->removeWidget(old);
    old->hide();
    // Deletion waits for the event loop, so a button stays alive if the rebuild runs inside its
    // own click. Until then the old widget is hidden and out of the layout.
    old->deleteLater();
  }
  m_header = nullptr;
  m_details = nullptr;
  // The label belongs to the details being deleted. buildDetails() sets it again only when it
  // builds the courier box, and updateCoordinates() does nothing while it is null.
  m_coordinates = nullptr;
  buildHeader();
  buildDetails();
  m_column->insertWidget(0, m_header);
  // The same map box goes back to the middle, between the new header and the new details.
  m_column->insertWidget(1, m_mapBox);
  m_column->insertWidget(2, m_details);
}

void AdminOrderMapSection::buildHeader() {
  const bool arabic = prefersArabic(this);
  const bool courierShown = shownCourier().has_value();
  QPointer<AdminOrderMapSection> self(this);
  m_header = new QWidget(m_column->parentWidget());
  m_header->setObjectName(QStringLiteral("adminOrderMapHeader"));
  auto* row = new QHBoxLayout(m_header);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(10);
  auto* titles = new QWidget(m_header);
  auto* titleFlow = new KivoFlowLayout(titles, 8);
  titleFlow->setContentsMargins(0, 0, 0, 0);
  QLabel* title = orderPageLabel(text("Location & distance", "الموقع والمسافة"), titles, "adminOrderLocationTitle", 800, 16);
  title->setWordWrap(false);
  titleFlow->addWidget(title);
  if (courierShown) {
    titleFlow->addWidget(mapSectionBadge(text("Live Courier", "تتبع حي للمندوب"), kMapSectionGreen, "sensors", titles,
                                         "adminOrderMapLiveBadge"));
  }
  // One point makes no line; updateMap() draws the trail from the same count of 2.
  if (m_tracking && m_tracking->trail().size() >= 2) {
    titleFlow->addWidget(mapSectionBadge(text("Track", "مسار التحرك"), kMapSectionSky, "timeline", titles, "adminOrderMapTrackBadge"));
  }
  row->addWidget(titles, 1);

  // The three camera and refresh buttons need a position to work on, so they are absent while the
  // courier is unknown.
  if (courierShown) {
    const bool following = m_tracking && m_tracking->autoFollow();
    auto* follow = pressableOnEnter(new QToolButton(m_header));
    follow->setObjectName(QStringLiteral("adminOrderMapFollow"));
    follow->setCheckable(true);
    follow->setChecked(following);
    if (following) {
      setRole(follow, KivoRole::filledButton, KivoColor::fixed(kMapSectionGreen));
      follow->setIcon(iconFor(QStringLiteral("navigation"), 20, QColor(Qt::white)));
    } else {
      setRole(follow, KivoRole::iconButton);
      follow->setIcon(iconFor(QStringLiteral("explore"), 20, KivoColor::primaryText()));
    }
    const QString followTip = following ? text("Disable auto-follow", "إيقاف المتابعة التلقائية")
                                        : text("Follow courier automatically", "متابعة حركة المندوب تلقائياً");
    follow->setToolTip(followTip);
    follow->setAccessibleName(followTip);
    connect(follow, &QToolButton::clicked, this, [self] {
      if (!self || !self->m_tracking) return;
      // The tracker holds the setting, so it is what gets flipped, not the button's checked state.
      // A drag of the map may have switched following off since this button was built.
      const bool on = !self->m_tracking->autoFollow();
      self->m_tracking->setAutoFollow(on);
      // Switching on jumps to the courier at once instead of waiting for the next movement;
      // switching off leaves the camera alone.
      if (on) {
        if (const auto courier = self->shownCourier()) self->moveCamera(*courier, kCourierZoom);
      }
    });
    row->addWidget(follow, 0, Qt::AlignTop);

    auto* centre = pressableOnEnter(new QToolButton(m_header));
    centre->setObjectName(QStringLiteral("adminOrderMapCentre"));
    setRole(centre, KivoRole::iconButton);
    centre->setIcon(iconFor(QStringLiteral("two_wheeler"), 20, KivoColor::primaryText()));
    centre->setToolTip(text("Center courier", "توسيط المندوب"));
    centre->setAccessibleName(centre->toolTip());
    connect(centre, &QToolButton::clicked, this, [self] {
      if (!self) return;
      // The position is read at the press, not when the button was built, so it is the current one
      // even after many frames.
      if (const auto courier = self->shownCourier()) self->moveCamera(*courier, kCourierZoom);
    });
    row->addWidget(centre, 0, Qt::AlignTop);

    auto* poll = pressableOnEnter(new QToolButton(m_header));
    poll->setObjectName(QStringLiteral("adminOrderMapRefresh"));
    setRole(poll, KivoRole::iconButton);
    poll->setIcon(iconFor(QStringLiteral("refresh"), 20, KivoColor::primaryText()));
    poll->setToolTip(text("Refresh position", "تحديث الموقع لحظياً"));
    poll->setAccessibleName(poll->toolTip());
    connect(poll, &QToolButton::clicked, this, [self] {
      // The handler starts the poll and returns without waiting for it.
      if (self && self->m_tracking) runDetached(self->m_tracking->pollDriverLocation());
    });
    row->addWidget(poll, 0, Qt::AlignTop);
  }
  // The straight distance is used only without a tracker. When the tracker exists but gives no
  // distance, there is no chip.
  if (const std::optional<double> km = m_tracking ? m_tracking->distanceKm(m_order) : straightOrderDistanceKm(m_order)) {
    auto* chip = new QLabel(distanceLabel(*km, arabic), m_header);
    chip->setObjectName(QStringLiteral("adminOrderMapDistance"));
    setRole(chip, KivoRole::pill, KivoColor::primary(), KivoShape{.weight = 800});
    row->addWidget(chip, 0, Qt::AlignTop);
  }
}

void AdminOrderMapSection::buildDetails() {
  QPointer<AdminOrderMapSection> self(this);
  m_details = new QWidget(m_column->parentWidget());
  m_details->setObjectName(QStringLiteral("adminOrderMapDetails"));
  auto* column = new QVBoxLayout(m_details);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(10);

  const std::optional<MapLatLng> courier = shownCourier();
  const QString named = m_order.driver.trimmed();
  // The courier box appears for a known position or a real name. A name of "N/A" in any letter
  // case counts as none, so "n/a" without a position shows no box.
  if (courier || (!named.isEmpty() && named.toUpper() != u"N/A")) {
    auto* box = new QWidget(m_details);
    box->setObjectName(QStringLiteral("adminOrderCourierCard"));
    setRole(box, KivoRole::softBox, std::nullopt, KivoShape{.radius = 14});
    auto* boxColumn = new QVBoxLayout(box);
    boxColumn->setContentsMargins(12, 10, 12, 10);
    boxColumn->setSpacing(6);
    auto* top = new QWidget(box);
    auto* topFlow = new KivoFlowLayout(top, 8);
    topFlow->setContentsMargins(0, 0, 0, 0);
    topFlow->addWidget(orderPageLabel(text("Courier: ", "المندوب: ") + dataRun(courierName()), top, "adminOrderCourierName", 800));
    const QString phase = courierPhase();
    if (!phase.isEmpty()) {
      // Only "to_customer" is told apart: any other phase that is not empty shows as "To Store",
      // and an empty one shows no badge.
      const bool toCustomer = phase == u"to_customer";
      topFlow->addWidget(mapSectionBadge(toCustomer ? text("To Customer", "متجه للتسليم للعميل") : text("To Store", "متجه للاستلام من المحل"),
                                         toCustomer ? kMapSectionGreen : kMapSectionBlue, toCustomer ? "person_pin_circle" : "storefront",
                                         top, "adminOrderCourierPhase"));
    }
    boxColumn->addWidget(top);
    // Created empty and filled by updateCoordinates() below, the same path refreshFrame() uses
    // later.
    m_coordinates = orderPageLabel(QString(), box, "adminOrderCourierLine");
    setRole(m_coordinates, KivoRole::mutedText, std::nullopt, KivoShape{.pixelSize = 12});
    boxColumn->addWidget(m_coordinates);
    if (courier) {
      auto* centre = pressableOnEnter(new QPushButton(text("Center on map", "توسيط المندوب عالخريطة"), box));
      centre->setObjectName(QStringLiteral("adminOrderCourierCentre"));
      setRole(centre, KivoRole::outlinedButton);
      centre->setIcon(iconFor(QStringLiteral("my_location"), 16, KivoColor::primaryText()));
      connect(centre, &QPushButton::clicked, this, [self] {
        if (!self) return;
        if (const auto shown = self->shownCourier()) self->moveCamera(*shown, kCourierZoom);
      });
      auto* line = new QHBoxLayout;
      line->addWidget(centre);
      line->addStretch(1);
      boxColumn->addLayout(line);
    }
    column->addWidget(box);
    updateCoordinates();
  }

  auto* chips = new QWidget(m_details);
  chips->setObjectName(QStringLiteral("adminOrderPlaceChips"));
  auto* chipFlow = new KivoFlowLayout(chips, 8);
  chipFlow->setContentsMargins(0, 0, 0, 0);
  const auto place = [&](const std::optional<MapLatLng>& point, const std::optional<QString>& label, const QString& name,
                         const char* caption, const char* captionArabic, const char* key) {
    if (!point) return;
    // A blank label falls back to the name of the party: label "  " with name "Sara" shows "Sara".
    const QString shownLabel = label.value_or(QString()).trimmed().isEmpty() ? name.trimmed() : label->trimmed();
    auto* chip = new InfoChip(pickText(this, QString::fromUtf8(caption), QString::fromUtf8(captionArabic)),
                              shownLabel + QStringLiteral(" • ") + bidiLtr(mapSectionCoordinates(*point)), {}, chips);
    chip->setProperty("placeKey", QString::fromLatin1(key));
    chipFlow->addWidget(chip);
  };
  place(orderStorePosition(m_order), m_order.sellerLocationLabel, m_order.seller, "Store", "المحل", "store");
  place(orderCustomerPosition(m_order), m_order.customerLocationLabel, m_order.customer, "Customer", "العميل", "customer");
  if (chipFlow->count() > 0) {
    column->addWidget(chips);
  } else {
    // The empty container was not added to the column, so it is deleted here instead of staying
    // behind as a stray child.
    delete chips;
  }
}

void AdminOrderMapSection::updateCoordinates() {
  // Without a courier box there is no line to write; refreshFrame() may still call this.
  if (!m_coordinates) return;
  const std::optional<MapLatLng> courier = shownCourier();
  if (!courier) {
    // Reached when the courier is named but has no position yet.
    m_coordinates->setText(text("Waiting for courier GPS signal", "بانتظار التقاط إشارة GPS المندوب"));
    return;
  }
  QString line = bidiLtr(mapSectionCoordinates(*courier));
  QString updated = m_tracking ? m_tracking->updatedAt().value_or(QString()) : QString();
  // The time in the order is used only when the tracker has none; it is shown as received, without
  // parsing.
  if (updated.isEmpty()) updated = m_order.driverLocationUpdatedAt.value_or(QString()).trimmed();
  if (!updated.isEmpty()) line += QStringLiteral(" • ") + text("Updated: ", "آخر ظهور: ") + bidiLtr(updated);
  m_coordinates->setText(line);
}

// Safe to repeat at any rate: lines are replaced as a whole, while pins are kept and moved, so
// their widgets are not created anew on every frame.
void AdminOrderMapSection::updateMap() {
  const std::optional<MapLatLng> store = orderStorePosition(m_order);
  const std::optional<MapLatLng> customer = orderCustomerPosition(m_order);
  const std::optional<MapLatLng> courier = shownCourier();

  QList<MapPolyline> lines;
  QList<MapLatLng> planned = m_tracking ? m_tracking->routeFor(m_order) : QList<MapLatLng>();
  // With fewer than two route points a straight line from store to customer stands in; if either
  // place is unknown, nothing is planned.
  if (planned.size() < 2 && store && customer) planned = {*store, *customer};
  if (planned.size() >= 2) {
    QColor primary = themeFor(this).scheme.primary;
    // Once a courier is known the planned route fades to 45%, so that the trail and the current
    // leg stand out.
    if (courier) primary.setAlphaF(0.45f);
    lines.append(MapPolyline{planned, primary, 3.5});
  }
  if (m_tracking && m_tracking->trail().size() >= 2) lines.append(MapPolyline{m_tracking->trail(), kMapSectionSky, 4.8});
  const QString phase = courierPhase();
  const std::optional<MapLatLng> target = courierLegTarget(phase, m_order);
  if (courier && target) {
    // Asked on every update, thus on each frame too, and before the leg points are read just
    // below.
    if (m_tracking) m_tracking->ensureActiveLegLoaded(*courier, *target);
    // The leg starts at the courier's present position, so the line stays joined to the moving
    // pin. Until the tracker has leg points it runs straight to the target.
    QList<MapLatLng> leg{*courier};
    if (m_tracking && m_tracking->legPoints()) {
      leg.append(*m_tracking->legPoints());
    } else {
      leg.append(*target);
    }
    lines.append(MapPolyline{leg, phase == u"to_customer" ? kMapSectionGreen : kMapSectionGold, 4.8});
  }
  m_map->setPolylines(lines);

  // Brings one pin in line with its point, with id 0 meaning no pin. No point removes an existing
  // pin, a first point creates one, and a later point moves it. The id is taken by reference, so
  // the member remembers the result for the next update.
  const auto place = [this](int& id, const std::optional<MapLatLng>& point, const std::function<QWidget*()>& make, QSizeF size,
                            const QString& tip) {
    if (!point) {
      if (id) m_map->removeMarker(id);
      id = 0;
      return;
    }
    if (!id) {
      // make() runs only here, so a marker widget is created just when its pin first appears.
      id = m_map->addMarker(make(), *point, size, Qt::AlignCenter, false);
    } else {
      m_map->setMarkerPoint(id, *point);
    }
    // Compared first, because this runs on every frame while the text seldom changes.
    if (QWidget* marker = m_map->markerWidget(id); marker && marker->toolTip() != tip) marker->setToolTip(tip);
  };
  const auto pin = [](const char* icon, const QColor& color, const char* name) {
    // Returns a maker rather than a label, so no widget is created for a pin that already exists
    // or has no point.
    return [icon, color, name] {
      auto* label = new KivoIconLabel(QString::fromLatin1(icon), 34, color);
      label->setObjectName(QString::fromLatin1(name));
      label->setAlignment(Qt::AlignCenter);
      return static_cast<QWidget*>(label);
    };
  };
  const QString storeLabel = m_order.sellerLocationLabel.value_or(QString()).trimmed();
  const QString customerLabel = m_order.customerLocationLabel.value_or(QString()).trimmed();
  place(m_storeMarker, store, pin("storefront", kMapSectionOrange, "adminOrderStorePin"), QSizeF(44, 44),
        text("Store: ", "المحل: ") + (storeLabel.isEmpty() ? m_order.seller : storeLabel));
  place(m_customerMarker, customer, pin("location_on", kMapSectionRed, "adminOrderCustomerPin"), QSizeF(44, 44),
        text("Customer: ", "العميل: ") + (customerLabel.isEmpty() ? m_order.customer : customerLabel));
  place(
      m_courierMarker, courier,
      [] {
        auto* marker = new KivoDeliveryMotorcycleMarker(std::nullopt, 0, 44);
        marker->setObjectName(QStringLiteral("adminOrderCourierPin"));
        return static_cast<QWidget*>(marker);
      },
      QSizeF(60, 60), text("Courier: ", "المندوب: ") + courierName());
  // Looked up after the pins are placed, so a courier pin created in this same update gets its
  // heading at once.
  if (KivoDeliveryMotorcycleMarker* marker = courierMarker()) {
    std::optional<double> heading = m_tracking ? m_tracking->currentDriverHeading() : std::nullopt;
    // The direction is sought in order: the tracker's current one, its stored one, then the one in
    // the order. The tests ask whether a value is present, so a heading of 0 is kept and not
    // passed over.
    if (!heading && m_tracking) heading = m_tracking->storedHeading();
    if (!heading) heading = m_order.driverHeading;
    marker->setHeading(heading);
  }
}

}  // namespace kivo::admin
