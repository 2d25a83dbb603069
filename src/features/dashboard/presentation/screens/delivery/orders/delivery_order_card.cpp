/*
 * Builds and paints one order card for the delivery worker's list, along with the small helpers
 * that decide what it shows. The caller works out the figures with orderCardFigures() and passes
 * them to the constructor, which lays the whole card out once from the row; there is no later
 * update of the row or the busy flag. orderCardState() turns status and phase into one of four
 * states, and that state picks both the action buttons and the border. The preparation pill is the
 * one part that changes by itself, on a timer from the shared time source, which has to outlive
 * it. Clicks leave the card through the callbacks in OrderCardActions, each tested for being set
 * before it is called.
 */
#include "features/dashboard/presentation/screens/delivery/orders/delivery_order_card.h"

#include "core/theme/kivo_role.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/kivo_spinner.h"
#include "core/widgets/widget_theme.h"
#include "features/dashboard/presentation/screens/delivery/orders/delivery_detail_cards.h"
#include "features/dashboard/presentation/screens/delivery/delivery_dialogs.h"
#include "features/dashboard/presentation/screens/delivery/delivery_shared.h"
#include "features/dashboard/presentation/screens/delivery/delivery_widgets.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace kivo::delivery {

namespace {

// Green marks money earned and completion: the fee, the drop-off icon, the delivered badge and the
// accept and deliver buttons. The plain amber belongs to pending orders, and the darker note amber
// to the note mark, the order note box and the points line.
const QColor kOrderGreen(0x16, 0xA3, 0x4A);
const QColor kOrderAmber(0xF5, 0x9E, 0x0B);
const QColor kOrderNoteAmber(0xB4, 0x53, 0x09);

// What the header shows for a status. The constructor also takes the colour as the card's border
// accent, so a changed badge colour changes the border too.
struct Badge {
  KivoColor colour;
  QString icon;
  QString text;
};

// Matches status and phase without regard to case, so "Accepted" and "accepted" give the same
// badge. The phase counts only for accepted orders: an accepted row with no phase or an unknown
// one falls to the blue truck with the general status label. A status that matches nothing still
// gets a badge, with the info icon and the label from orderStatusLabel().
Badge statusBadge(const DeliveryOrderRow& row, bool arabic) {
  const QString status = row.status.toLower();
  const QString phase = row.phase ? row.phase->toLower() : QString();
  if (status == QLatin1String("pending")) return {KivoColor::fixed(kOrderAmber), QStringLiteral("bolt"), deliveryLang(arabic, "Available Order", "طلب جديد متاح")};
  if (status == QLatin1String("accepted")) {
    if (phase == QLatin1String("to_store")) return {KivoColor::fixed(QColor(0x25, 0x63, 0xEB)), QStringLiteral("storefront"), deliveryLang(arabic, "To Store", "متجه للمتجر")};
    if (phase == QLatin1String("to_customer")) {
      return {KivoColor::fixed(QColor(0x8B, 0x5C, 0xF6)), QStringLiteral("delivery_dining"), deliveryLang(arabic, "Out for Delivery", "جاري التوصيل للعميل")};
    }
    return {KivoColor::fixed(QColor(0x25, 0x63, 0xEB)), QStringLiteral("local_shipping"), orderStatusLabel(row.status, arabic)};
  }
  if (status == QLatin1String("delivered")) return {KivoColor::fixed(kOrderGreen), QStringLiteral("check_circle"), deliveryLang(arabic, "Delivered", "تم التسليم")};
  if (status == QLatin1String("cancelled")) return {KivoColor::fixed(QColor(0xEF, 0x44, 0x44)), QStringLiteral("cancel"), deliveryLang(arabic, "Cancelled", "تم الإلغاء")};
  return {KivoColor::primaryText(), QStringLiteral("info"), orderStatusLabel(row.status, arabic)};
}

// Makes the card's text labels. Names, addresses and notes come from the order data, so the format
// is fixed to plain text; with Qt's automatic detection, text that looks like markup would be
// rendered as rich text.
QLabel* plain(const QString& text, QWidget* parent, const QString& name = QString(), int weight = QFont::Normal) {
  auto* label = new QLabel(text, parent);
  label->setTextFormat(Qt::PlainText);
  if (!name.isEmpty()) label->setObjectName(name);
  QFont font = label->font();
  font.setWeight(QFont::Weight(weight));
  label->setFont(font);
  label->setAlignment(readingStart(parent));
  return label;
}

// A tinted box with a bold caption over the note. The text label is named after the box, so
// "deliveryCardOrderNote" holds "deliveryCardOrderNoteText"; renaming the box renames both.
QWidget* noteBox(QWidget* parent, const QString& name, const QColor& colour, const QString& caption, const QString& note) {
  auto* box = new QWidget(parent);
  box->setObjectName(name);
  setRole(box, KivoRole::tintedBox, KivoColor::fixed(colour).at(0.12), KivoShape{.radius = 12});
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(12, 8, 12, 8);
  QLabel* title = plain(caption, box, QString(), QFont::Bold);
  setRole(title, KivoRole::tintedText, KivoColor::fixed(colour));
  column->addWidget(title);
  QLabel* body = plain(note, box, name + QStringLiteral("Text"));
  body->setWordWrap(true);
  // Lets the worker select the note with the mouse, for instance to copy a phone number out of it.
  body->setTextInteractionFlags(Qt::TextSelectableByMouse);
  column->addWidget(body);
  return box;
}

}  // namespace

// Pure calculation with no widgets. The trip length is needed by the fee estimate, so it has to be
// settled first.
OrderCardFigures orderCardFigures(const DeliveryOrderRow& row, const std::optional<DeliveryMapPayload>& map,
                                  const std::optional<DevicePosition>& position, int positionOnPage) {
  // Points into the caller's map payload and is used only during this call. It stays null when
  // there is no map feed or no entry with this id, and the fallbacks below then give empty
  // coordinates.
  const DeliveryMapOrderRow* entry = nullptr;
  if (map) {
    for (const DeliveryMapOrderRow& candidate : map->orders) {
      if (candidate.id == row.id) {
        entry = &candidate;
        break;
      }
    }
  }
  // Each of the four coordinates falls back separately. The test is whether a value is present,
  // not whether it is non-zero, so a latitude of 0 in the row is kept and does not fall through to
  // the map entry.
  const std::optional<double> pickupLat = row.pickupLat ? row.pickupLat : entry ? entry->pickup.lat : std::nullopt;
  const std::optional<double> pickupLng = row.pickupLng ? row.pickupLng : entry ? entry->pickup.lng : std::nullopt;
  const std::optional<double> dropoffLat = row.dropoffLat ? row.dropoffLat : entry ? entry->dropoff.lat : std::nullopt;
  const std::optional<double> dropoffLng = row.dropoffLng ? row.dropoffLng : entry ? entry->dropoff.lng : std::nullopt;
  OrderCardFigures figures;
  if (position) figures.distanceToStoreKm = haversineKm(position->lat, position->lng, pickupLat, pickupLng);
  // A distance given by the row wins over the one computed from the two stops, even when all the
  // coordinates are known.
  figures.tripKm = row.distanceKm ? row.distanceKm : haversineKm(pickupLat, pickupLng, dropoffLat, dropoffLng);
  figures.feeEstimate = estimateDeliveryFeeEgp(row.deliveryFee, figures.tripKm, dropoffLat, dropoffLng, pickupLat, pickupLng);
  // The inner max turns a negative position into 0. Position 0 gives 0 ms, position 3 gives 180
  // ms, and from position 6 on the delay stays at 360 ms, so cards far down the page do not wait
  // longer and longer.
  figures.entranceDelayMs = std::min(360, 60 * std::max(0, positionOnPage));
  return figures;
}

// The first test makes actionsAllowed win over the status: a pending order is then "other" and
// offers only its details. An accepted order whose phase is missing or unknown ends there as well,
// so it gets no pickup or deliver button.
OrderCardState orderCardState(const DeliveryOrderRow& row, bool actionsAllowed) {
  if (!actionsAllowed) return OrderCardState::other;
  const QString status = row.status.toLower();
  const QString phase = row.phase ? row.phase->toLower() : QString();
  if (status == QLatin1String("pending")) return OrderCardState::available;
  if (status == QLatin1String("accepted") && phase == QLatin1String("to_store")) return OrderCardState::toStore;
  if (status == QLatin1String("accepted") && phase == QLatin1String("to_customer")) return OrderCardState::toCustomer;
  return OrderCardState::other;
}

// Part seconds are cut off, not rounded: 59,999 ms reads "0:59". For 3,725,000 ms the total is
// 3725 s, which gives 1 hour, 125 / 60 = 2 minutes and 5 seconds, so "1:02:05". Minutes are padded
// to two digits only behind an hour.
QString formatRemaining(std::chrono::milliseconds remaining) {
  const qint64 total = std::max<qint64>(0, std::chrono::duration_cast<std::chrono::seconds>(remaining).count());
  const qint64 hours = total / 3600;
  const qint64 minutes = (total % 3600) / 60;
  const qint64 seconds = total % 60;
  const auto two = [](qint64 value) { return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')); };
  if (hours > 0) return QString::number(hours) + QLatin1Char(':') + two(minutes) + QLatin1Char(':') + two(seconds);
  return QString::number(minutes) + QLatin1Char(':') + two(seconds);
}

// Missing text and text of nothing but spaces both count as no time. Text that cannot be parsed
// gives the same empty result, so callers cannot tell the two cases apart.
std::optional<QDateTime> parsePrepReadyAt(const std::optional<QString>& text) {
  const QString trimmed = text ? text->trimmed() : QString();
  if (trimmed.isEmpty()) return std::nullopt;
  QString iso = trimmed;
  if (!iso.contains(QLatin1Char('T'))) {
    // Only the first space is replaced, and only when the text holds no "T" yet: "2024-05-01
    // 10:30:00" becomes "2024-05-01T10:30:00".
    const qsizetype space = iso.indexOf(QLatin1Char(' '));
    if (space >= 0) iso[space] = QLatin1Char('T');
  }
  // The adjusted text is tried first and the trimmed original second, each with the millisecond
  // format before the plain ISO one. The first valid result wins.
  for (const QString& candidate : {iso, trimmed}) {
    QDateTime parsed = QDateTime::fromString(candidate, Qt::ISODateWithMs);
    if (!parsed.isValid()) parsed = QDateTime::fromString(candidate, Qt::ISODate);
    if (parsed.isValid()) return parsed.toLocalTime();
  }
  return std::nullopt;
}

// Keeps a reference to the time source, not a copy. The labels have to exist and be laid out
// before syncTarget() runs at the end, because that call already renders into them.
PreparationCountdownPill::PreparationCountdownPill(const std::optional<QString>& prepReadyAt, TimeSource& time, QWidget* parent)
    : QWidget(parent), m_source(prepReadyAt), m_time(time), m_icon(new QLabel(this)), m_label(new QLabel(this)) {
  setObjectName(QStringLiteral("deliveryCountdownPill"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(10, 4, 10, 4);
  row->setSpacing(6);
  row->addWidget(m_icon);
  m_label->setObjectName(QStringLiteral("deliveryCountdownText"));
  QFont bold = m_label->font();
  bold.setWeight(QFont::Bold);
  m_label->setFont(bold);
  row->addWidget(m_label);
  setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
  syncTarget();
}

PreparationCountdownPill::~PreparationCountdownPill() = default;

// An unchanged text returns early, so repeating the same value neither restarts the timer nor
// redraws the pill. The comparison is on the raw text, not on the parsed time.
void PreparationCountdownPill::setPrepReadyAt(const std::optional<QString>& prepReadyAt) {
  if (prepReadyAt == m_source) return;
  m_source = prepReadyAt;
  syncTarget();
}

// Asks whether the pill itself was hidden rather than whether it is on screen, so a pill in a card
// that is not shown yet still gives its text. After render() has hidden it for want of a target,
// the result is empty.
QString PreparationCountdownPill::text() const { return isVisible() || !isHidden() ? m_label->text() : QString(); }

bool PreparationCountdownPill::isTicking() const { return m_tick && m_tick->isActive(); }

// Parses the stored text again and brings the timer into line with it. Any earlier timer is
// stopped first, so an old countdown cannot go on ticking against a new target. A new one starts
// only for a time still ahead; a time already passed goes straight to the ready face without a
// timer.
void PreparationCountdownPill::syncTarget() {
  m_target = parsePrepReadyAt(m_source);
  if (m_tick) m_tick->stop();
  if (m_target && *m_target > m_time.now()) {
    QPointer<PreparationCountdownPill> self(this);
    m_tick = m_time.createTimer(true, [self] {
      if (!self) return;
      // Uses the same boundary as render(): a target equal to now is already due. The timer stops
      // first, and the render after it draws the ready face, so the last tick is not lost.
      if (!self->m_target || *self->m_target <= self->m_time.now()) self->m_tick->stop();
      self->render();
    });
    m_tick->start(std::chrono::seconds(1));
  }
  render();
}

// Draws the current moment from m_target and the clock alone, so it can be called at any time. A
// pill without a target is cleared and hidden, and show() at the end brings it back once a target
// is set.
void PreparationCountdownPill::render() {
  if (!m_target) {
    m_label->clear();
    hide();
    return;
  }
  const bool arabic = deliveryArabic(this);
  const qint64 remainingMs = m_time.now().msecsTo(*m_target);
  // Zero counts as ready. With less than a second left the pill is not ready yet and reads "0:00"
  // until the next tick.
  const bool ready = remainingMs <= 0;
  // m_styledReady is empty before the first pass, and an empty optional differs from both true and
  // false, so the first render sets the icon and colours.
  if (m_styledReady != ready) {
    // The colours change with the face only, not with every second's text.
    m_styledReady = ready;
    const QColor colour = ready ? QColor(0x2E, 0x7D, 0x32) : QColor(0xD4, 0xA1, 0x3A);
    m_icon->setPixmap(iconPixmap(ready ? QStringLiteral("inventory_2") : QStringLiteral("timer"), 16, colour, devicePixelRatioF()));
    setRole(m_label, KivoRole::tintedText, KivoColor::fixed(colour));
    setRole(this, KivoRole::tintedBox, KivoColor::fixed(colour).at(0.14), KivoShape{.radius = 12});
  }
  m_label->setText(ready ? deliveryLang(arabic, "Ready for pickup", "جاهز للاستلام")
                         : deliveryLang(arabic, "Prep left: ", "متبقي للتحضير: ") + formatRemaining(std::chrono::milliseconds(remainingMs)));
  show();
}

// m_state is computed from m_row, not from the row parameter, which has been moved from by then.
// This relies on m_row being declared before m_state in the class, since members are initialised
// in declaration order.
DeliveryOrderCard::DeliveryOrderCard(DeliveryOrderRow row, bool busy, bool actionsAllowed, const OrderCardFigures& figures,
                                     OrderCardActions actions, TimeSource& time, QWidget* parent)
    : QWidget(parent), m_row(std::move(row)), m_state(orderCardState(m_row, actionsAllowed)), m_actions(std::move(actions)) {
  setObjectName(QStringLiteral("deliveryOrderCard"));
  setCursor(Qt::PointingHandCursor);
  const bool arabic = deliveryArabic(parent ? parent : this);
  const Badge badge = statusBadge(m_row, arabic);
  // An available order is pending, so its badge is amber as well. A pending order shown without
  // allowed actions is not "available", yet it still gets amber here through the badge and then
  // draws the thinner, fainter border.
  m_accent = m_state == OrderCardState::available ? KivoColor::fixed(kOrderAmber) : badge.colour;
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(16, 14, 16, 14);
  column->setSpacing(10);

  // Header: the number, the match, a note mark and the status.
  auto* header = new QHBoxLayout;
  const QString displayId = m_row.displayId.trimmed();
  header->addWidget(new KivoIconLabel(QStringLiteral("sell"), 16, KivoColor::mutedText(), this));
  header->addWidget(plain(displayId.isEmpty() ? QStringLiteral("—") : displayId, this, QStringLiteral("deliveryCardId"), QFont::Black));
  if (m_row.matchType && !m_row.matchType->trimmed().isEmpty()) {
    // The chip can be null, in which case the header goes without one.
    if (QWidget* chip = deliveryMatchChip(this, m_row.matchType)) header->addWidget(chip);
  }
  // Notes made only of spaces count as none. These two flags also guard the dereferences further
  // down, where the note boxes are built.
  const bool hasOrderNote = m_row.notes && !m_row.notes->trimmed().isEmpty();
  const bool hasDeliveryNote = m_row.deliveryNote && !m_row.deliveryNote->trimmed().isEmpty();
  if (hasOrderNote || hasDeliveryNote) {
    QLabel* note = plain(deliveryLang(arabic, "Note", "ملحوظة"), this, QStringLiteral("deliveryCardNoteChip"), QFont::Bold);
    setRole(note, KivoRole::tintedText, KivoColor::fixed(kOrderNoteAmber));
    header->addWidget(note);
  }
  header->addStretch(1);
  header->addWidget(new KivoIconLabel(badge.icon, 16, badge.colour, this));
  QLabel* status = plain(badge.text, this, QStringLiteral("deliveryCardStatus"), QFont::Black);
  setRole(status, KivoRole::tintedText, badge.colour);
  header->addWidget(status);
  column->addLayout(header);

  // Blank text adds no pill at all. Text that is present but no valid time does add one, and that
  // pill hides itself in its first render.
  if (m_row.prepReadyAt && !m_row.prepReadyAt->trimmed().isEmpty()) {
    column->addWidget(new PreparationCountdownPill(m_row.prepReadyAt, time, this), 0, Qt::AlignLeading);
  }

  // Money.
  auto* money = new QHBoxLayout;
  auto* fee = new QVBoxLayout;
  fee->addWidget(plain(deliveryLang(arabic, "Delivery Fee", "أرباح التوصيل"), this));
  QLabel* feeValue = plain(formatDeliveryFeeForDriver(m_row.deliveryFeeKnown, figures.feeEstimate, arabic), this,
                           QStringLiteral("deliveryCardFee"), QFont::Black);
  setRole(feeValue, KivoRole::tintedText, KivoColor::fixed(kOrderGreen));
  fee->addWidget(feeValue);
  money->addLayout(fee, 1);
  auto* amount = new QVBoxLayout;
  amount->addWidget(plain(deliveryLang(arabic, "Order Amount", "قيمة الطلب للتحصيل"), this));
  amount->addWidget(plain(formatEgp(m_row.amount), this, QStringLiteral("deliveryCardAmount"), QFont::Black));
  // The points line appears only for a discount above zero, so both a missing discount and one of
  // 0 leave the amount alone in its column.
  if (m_row.rewardDiscountAmount && *m_row.rewardDiscountAmount > 0) {
    const QString points = arabic ? QStringLiteral("خصم نقاط: ") + formatEgp(*m_row.rewardDiscountAmount) + QStringLiteral(" (مُعوّض)")
                                  : QStringLiteral("Points: ") + formatEgp(*m_row.rewardDiscountAmount) + QStringLiteral(" (Reimbursed)");
    QLabel* reward = plain(points, this, QStringLiteral("deliveryCardPoints"), QFont::Bold);
    setRole(reward, KivoRole::tintedText, KivoColor::fixed(kOrderNoteAmber));
    amount->addWidget(reward);
  }
  money->addLayout(amount, 1);
  column->addLayout(money);

  // The store, then the drop-off.
  auto* store = new QHBoxLayout;
  store->addWidget(new KivoIconLabel(QStringLiteral("storefront"), 18, KivoColor::primaryText(), this));
  // The store's name is preferred, and a blank name counts as missing, so the pickup label takes
  // its place.
  const QString pickupName = m_row.pickupName && !m_row.pickupName->trimmed().isEmpty() ? m_row.pickupName->trimmed()
                                                                                          : m_row.pickupLabel.trimmed();
  QLabel* storeName = plain(pickupName, this, QStringLiteral("deliveryCardStore"), QFont::Bold);
  // With the ignored policy the name's own length no longer sets a minimum width, so a long store
  // name cannot push the card wider. The stretch then gives it whatever room the distance pill
  // leaves.
  storeName->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  store->addWidget(storeName, 1);
  // The distance to the store needs the row's own pickup point.
  if (m_row.pickupLat && m_row.pickupLng) {
    // The distance can still be empty at this point, when the figures were made without a device
    // position. The pill is added all the same and the formatter gets the empty value, unlike the
    // trip pill, which is left out.
    store->addWidget(metricPill(this, QStringLiteral("near_me"), formatDistanceToStore(figures.distanceToStoreKm, arabic)));
  }
  column->addLayout(store);
  const QString pickupAddress = shortAddress(m_row.pickupAddress);
  if (!pickupAddress.isEmpty()) {
    QLabel* line = plain(pickupAddress, this, QStringLiteral("deliveryCardStoreAddress"));
    setRole(line, KivoRole::mutedText);
    column->addWidget(line);
  }
  auto* dropoff = new QHBoxLayout;
  dropoff->addWidget(new KivoIconLabel(QStringLiteral("location_on"), 18, KivoColor::fixed(kOrderGreen), this));
  // Falls through three sources: the shortened address, then the drop-off label, then a general
  // wording, so the line is never blank.
  QString destination = shortAddress(m_row.dropoffAddress);
  if (destination.isEmpty()) destination = m_row.dropoffLabel.trimmed();
  if (destination.isEmpty()) destination = deliveryLang(arabic, "Delivery address", "عنوان التوصيل");
  QLabel* drop = plain(destination, this, QStringLiteral("deliveryCardDropoff"));
  drop->setWordWrap(true);
  // Caps the wrapped address at two lines and two spare pixels: with a line spacing of 16 that is
  // 34 pixels. Longer text is cut, which keeps card heights close to each other.
  drop->setMaximumHeight(drop->fontMetrics().lineSpacing() * 2 + 2);
  dropoff->addWidget(drop, 1);
  if (figures.tripKm) dropoff->addWidget(metricPill(this, QStringLiteral("route"), formatDistanceAfterStore(figures.tripKm, arabic)));
  column->addLayout(dropoff);

  if (hasOrderNote) {
    column->addWidget(noteBox(this, QStringLiteral("deliveryCardOrderNote"), kOrderNoteAmber,
                              deliveryLang(arabic, "Order note:", "ملحوظة على الطلب:"), m_row.notes->trimmed()));
  }
  if (hasDeliveryNote) {
    column->addWidget(noteBox(this, QStringLiteral("deliveryCardDeliveryNote"), QColor(0x02, 0x84, 0xC7),
                              deliveryLang(arabic, "Delivery note:", "ملحوظة التوصيل:"), m_row.deliveryNote->trimmed()));
  }

  // The actions that fit the state.
  auto* actionsRow = new QHBoxLayout;
  const QString id = m_row.id;
  // Builds one action button. It captures the constructor's locals by reference, so it may be used
  // only while the constructor runs. While busy, a filled button swaps its text and icon for a
  // spinner, but an outlined one keeps its look. Being busy does not disable anything here: the
  // caller decides that through enabled.
  const auto button = [&](const QString& name, const QString& label, const QString& icon, bool filled,
                          std::optional<QColor> colour, std::function<void()> run, bool enabled) {
    auto* b = new QPushButton(label, this);
    b->setObjectName(name);
    if (busy && filled) {
      b->setText(QString());
      auto* ring = new KivoSpinner(16, 2, Qt::white, b);
      ring->setObjectName(QStringLiteral("deliveryCardProgress"));
      auto* inner = new QHBoxLayout(b);
      inner->setContentsMargins(0, 0, 0, 0);
      inner->addWidget(ring, 0, Qt::AlignCenter);
    } else {
      b->setIcon(iconFor(icon, 18, filled ? KivoColor::fixed(Qt::white) : KivoColor::onSurface()));
    }
    if (filled) {
      setRole(b, KivoRole::filledButton, colour ? KivoColor::fixed(*colour) : KivoColor::primary());
    } else {
      setRole(b, KivoRole::outlinedButton);
    }
    b->setEnabled(enabled);
    // Captures run by value, because the click comes long after the parameter is gone.
    connect(b, &QPushButton::clicked, this, [run] {
      if (run) run();
    });
    return b;
  };
  // Used by the map button in three states. That button stays enabled while the card is busy,
  // since opening the map does not change the order.
  const auto openMap = [this, id] {
    if (m_actions.openMap) m_actions.openMap(id);
  };
  switch (m_state) {
    case OrderCardState::available:
      actionsRow->addWidget(button(QStringLiteral("deliveryCardMove"), deliveryLang(arabic, "Move", "تحرك"), QStringLiteral("navigation"),
                                   false, std::nullopt, openMap, true));
      actionsRow->addWidget(button(QStringLiteral("deliveryCardAccept"), deliveryLang(arabic, "Accept", "قبول الطلب وتوصيله"),
                                   QStringLiteral("check"), true, kOrderGreen,
                                   [this] {
                                     // Accepting hands over the whole row, where the other actions
                                     // pass the id. The row is a reference into this card, so work
                                     // that may outlive the card needs its own copy.
                                     if (m_actions.accept) m_actions.accept(m_row);
                                   },
                                   !busy),
                            1);
      break;
    case OrderCardState::toStore: {
      actionsRow->addWidget(button(QStringLiteral("deliveryCardMove"), deliveryLang(arabic, "Move", "تحرك"), QStringLiteral("navigation"),
                                   false, std::nullopt, openMap, true));
      actionsRow->addWidget(button(QStringLiteral("deliveryCardPickup"), deliveryLang(arabic, "Picked up", "استلام من المتجر"),
                                   QStringLiteral("inventory_2"), true, std::nullopt,
                                   [this, id] {
                                     if (m_actions.pickup) m_actions.pickup(id);
                                   },
                                   !busy),
                            1);
      auto* release = new QToolButton(this);
      release->setObjectName(QStringLiteral("deliveryCardRelease"));
      release->setIcon(iconFor(QStringLiteral("close"), 18, KivoColor::error()));
      release->setToolTip(deliveryLang(arabic, "Release", "إلغاء الحجز"));
      setRole(release, KivoRole::outlinedButton, KivoColor::error());
      release->setEnabled(!busy);
      // As tall as the buttons beside it: accepting an order changes its card's buttons, not its height.
      release->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Ignored);
      connect(release, &QToolButton::clicked, this, [this, id] {
        // Releasing runs the cancel callback; OrderCardActions has no separate one for release.
        if (m_actions.cancel) m_actions.cancel(id);
      });
      actionsRow->addWidget(release);
      break;
    }
    case OrderCardState::toCustomer:
      actionsRow->addWidget(button(QStringLiteral("deliveryCardMove"), deliveryLang(arabic, "Move", "تحرك"), QStringLiteral("navigation"),
                                   false, std::nullopt, openMap, true));
      actionsRow->addWidget(button(QStringLiteral("deliveryCardDeliver"),
                                   deliveryLang(arabic, "Deliver", "إتمام التسليم وإرفاق الإثبات"), QStringLiteral("task_alt"), true,
                                   kOrderGreen,
                                   [this, id] {
                                     if (m_actions.deliver) m_actions.deliver(id);
                                   },
                                   !busy),
                            1);
      break;
    // Delivered, cancelled and unknown orders, and those without allowed actions, get this one
    // button. It works even while busy.
    case OrderCardState::other:
      actionsRow->addWidget(button(QStringLiteral("deliveryCardDetails"), deliveryLang(arabic, "View order details", "عرض تفاصيل الطلب"),
                                   QStringLiteral("receipt_long"), false, std::nullopt,
                                   [this, id] {
                                     if (m_actions.openDetails) m_actions.openDetails(id);
                                   },
                                   true),
                            1);
      break;
  }
  column->addLayout(actionsRow);
}

// Opens the details when the left button is let go inside the card, so dragging off before release
// drops the click. The action buttons handle their own clicks, which keeps a press on Accept from
// opening the details too.
void DeliveryOrderCard::mouseReleaseEvent(QMouseEvent* event) {
  QWidget::mouseReleaseEvent(event);
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_actions.openDetails) {
    m_actions.openDetails(m_row.id);
  }
}

void DeliveryOrderCard::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const KivoTheme theme = themeFor(this);
  const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
  if (m_state == OrderCardState::available) {
    // The amber glow of an offered order.
    for (int i = 4; i > 0; --i) {
      painter.setPen(QPen(withAlpha(kOrderAmber, 0.05 * (5 - i)), i * 2));
      painter.setBrush(Qt::NoBrush);
      painter.drawRoundedRect(box, 20, 20);
    }
  }
  // The filled box comes after the glow and paints over the strokes' inner half, so the light
  // stays at the rim.
  painter.setBrush(theme.scheme.dark ? theme.scheme.surface : QColor(Qt::white));
  // Colours are resolved against the theme at paint time, so a theme change shows with the next
  // repaint. Only the available state uses a full amber line of 1.4; the others use their badge
  // colour at 35% with a width of 1.
  painter.setPen(QPen(m_state == OrderCardState::available ? kOrderAmber : m_accent.at(0.35).resolve(theme),
                      m_state == OrderCardState::available ? 1.4 : 1.0));
  painter.drawRoundedRect(box, 20, 20);
}

}  // namespace kivo::delivery
