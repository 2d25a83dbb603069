// The trip centre's active ride: the route map beside the control panel, the steps (arrival,
// start, completion with cash collection, cancellation) and the waiting ticker.

#include "features/dashboard/presentation/screens/captain/captain_orders_screen.h"

#include "core/theme/kivo_role.h"
#include "core/utils/detached_task.h"
#include "core/utils/json_read.h"
#include "core/utils/time_source.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/kivo_spinner.h"
#include "core/widgets/widget_theme.h"
#include "features/dashboard/presentation/screens/captain/captain_ride_dialogs.h"
#include "features/dashboard/presentation/screens/captain/captain_trip_rules.h"
#include "features/dashboard/presentation/screens/captain/captain_widgets.h"
#include "features/rides/presentation/widgets/ride_route_map_widget.h"

#include <QBoxLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace kivo {

using namespace captain;

namespace {

// QColor ignores the alpha bits of a plain RGB number, so these six-digit values come out opaque.
const KivoColor kRideGreen = KivoColor::fixed(QColor(0x2E7D32));
const KivoColor kRideBlue = KivoColor::fixed(QColor(0x1565C0));
const KivoColor kRideRed = KivoColor::fixed(QColor(0xD32F2F));
const KivoColor kRideAmber = KivoColor::fixed(QColor(0xFF8F00));
const KivoColor kRideGrey = KivoColor::fixed(QColor(0x757575));

// A round icon button with a tooltip, in `tint`.
QToolButton* rideIconButton(const QString& icon, const KivoColor& tint, const QString& tip, const QString& name, QWidget* parent) {
  QToolButton* button = captainIconButton(icon, 20, tint, tip, name, parent);
  button->setFixedSize(40, 40);
  // A radius of 20 is half the fixed side of 40, which makes the button a circle; the two have to
  // change together.
  setLook(button, {.role = KivoRole::tonalButton, .tint = tint, .shape = KivoShape{.radius = 20, .padding = QMargins()}});
  return button;
}

// Both coordinates of a point when they are JSON numbers.
std::optional<std::pair<double, double>> ridePoint(const Json& ride, std::string_view latitude, std::string_view longitude) {
  const std::optional<double> lat = jsonNumber(ride, latitude);
  const std::optional<double> lng = jsonNumber(ride, longitude);
  if (!lat || !lng) return std::nullopt;
  return std::make_pair(*lat, *lng);
}

}  // namespace

// Keeps one map across rebuilds of the active ride. While the ride id and the height stay the
// same, the existing widget is moved into the new parent and given the fresh ride data; otherwise
// a new one replaces it.
QWidget* CaptainOrdersScreen::routeMapFor(const Json& ride, int height, QWidget* parent) {
  const std::optional<std::int64_t> id = rideIdOf(ride);
  // The height is part of the test because it changes with the layout: 260 when narrow, 380 when
  // wide. Crossing that border builds a new map even for the same ride.
  if (m_map && m_mapRideId == id && m_mapHeight == height) {
    // Qt deletes children together with their parent, so the map has to leave its old box before
    // that box is destroyed.
    m_map->setParent(parent);
    m_map->setRide(ride);
    // setParent hides a widget, so without this call the reused map would stay invisible.
    m_map->show();
    return m_map;
  }
  // Deferred deletion lets the old map finish events that are still being handled before it goes.
  if (m_map) m_map->deleteLater();
  auto* map = new RideRouteMapWidget(ride, true, height, parent, m_deps.time);
  map->setObjectName(QStringLiteral("captainRideMap"));
  m_map = map;
  m_mapRideId = id;
  m_mapHeight = height;
  return map;
}

QWidget* CaptainOrdersScreen::buildActiveRideCenter(const Json& ride, QWidget* parent) {
  // Decided once per build: a change of width takes effect the next time the centre is built.
  const bool narrow = isNarrow(this);
  auto* center = new QWidget(parent);
  center->setObjectName(QStringLiteral("captainActiveRide"));
  // The two branches have different types, so one is cast to the common base for the conditional
  // to compile.
  QBoxLayout* layout = narrow ? static_cast<QBoxLayout*>(new QVBoxLayout(center)) : new QHBoxLayout(center);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(14);
  auto* mapBox = new QFrame(center);
  mapBox->setObjectName(QStringLiteral("captainRideMapBox"));
  setRole(mapBox, KivoRole::outlinedBox, std::nullopt, KivoShape{.radius = 18});
  auto* mapLayout = new QVBoxLayout(mapBox);
  mapLayout->setContentsMargins(0, 0, 0, 0);
  mapLayout->addWidget(routeMapFor(ride, narrow ? 260 : 380, mapBox));
  QWidget* panel = buildActiveRidePanel(ride, center);
  // The map comes first in the reading order; side by side it takes 5 parts and the panel 4.
  if (narrow) {
    layout->addWidget(mapBox);
    layout->addWidget(panel);
  } else {
    // Top alignment lets the map box and the panel keep their own heights instead of both
    // stretching to the taller one.
    layout->addWidget(mapBox, 5, Qt::AlignTop);
    layout->addWidget(panel, 4, Qt::AlignTop);
  }
  return center;
}

// Builds the panel from scratch for the ride as it is now. ridePanelFor turns the status into the
// set of controls to offer, and the code below only draws what that set allows. Click handlers run
// long after this function has returned, so they hold copies of the id, phone, coordinates or ride
// and never a reference to `ride`.
QWidget* CaptainOrdersScreen::buildActiveRidePanel(const Json& ride, QWidget* parent) {
  const bool ar = arabic();
  const QString status = activeRideStatus(ride);
  const RidePanel offers = ridePanelFor(status);
  const std::int64_t rideId = rideIdOf(ride).value_or(0);
  auto* panel = new QFrame(parent);
  panel->setObjectName(QStringLiteral("captainRidePanel"));
  setLook(panel, {.role = KivoRole::card, .shape = KivoShape{.radius = 18}});
  auto* column = new QVBoxLayout(panel);
  column->setContentsMargins(16, 16, 16, 16);
  column->setSpacing(12);

  auto* head = new QHBoxLayout;
  const KivoColor statusColor = rideStatusColor(status);
  auto* chip = new QFrame(panel);
  chip->setObjectName(QStringLiteral("captainRideStatusChip"));
  setLook(chip, {.role = KivoRole::tintedBox, .tint = statusColor.at(0.14), .shape = KivoShape{.radius = 14}});
  auto* chipRow = new QHBoxLayout(chip);
  chipRow->setContentsMargins(10, 4, 12, 4);
  chipRow->setSpacing(6);
  chipRow->addWidget(new KivoIconLabel(QStringLiteral("directions_car"), 18, statusColor, chip));
  auto* statusText = captainLabel(rideStatusLabel(status, ar), KivoRole::tintedText, chip, 700);
  statusText->setObjectName(QStringLiteral("captainRideStatus"));
  statusText->setWordWrap(false);
  setTint(statusText, statusColor);
  chipRow->addWidget(statusText);
  head->addWidget(chip, 0, Qt::AlignVCenter);
  head->addStretch(1);
  // The cash still due comes before the fares: with "cash_due" 30 and "final_fare" 50 the panel
  // shows 30. The estimate is used only when neither is a number, and 0 comes last.
  const double amount = jsonNumber(ride, "cash_due")
                            .value_or(jsonNumber(ride, "final_fare").value_or(jsonNumber(ride, "estimated_fare").value_or(0.0)));
  auto* amountText = captainLabel(money(amount, ar), KivoRole::tintedText, panel, 900, 22);
  amountText->setObjectName(QStringLiteral("captainRideAmount"));
  amountText->setWordWrap(false);
  setTint(amountText, kRideGreen);
  head->addWidget(amountText, 0, Qt::AlignVCenter);
  column->addLayout(head);
  column->addWidget(captainDivider(panel));

  const Json* customer = json::find(ride, "customer_info");
  // Without a customer object the name falls back to a general word and the phone is empty, which
  // also removes the phone line and the call button.
  const bool hasCustomer = customer && customer->is_object();
  const QString name = hasCustomer ? jsonText(*customer, "name").value_or(text("Customer", "العميل")) : text("Customer", "العميل");
  const QString phone = hasCustomer ? jsonText(*customer, "phone").value_or(QString()) : QString();
  auto* customerRow = new QHBoxLayout;
  customerRow->setSpacing(10);
  customerRow->addWidget(captainIconDisc(QStringLiteral("person"), 22, KivoColor::primary(), 40, panel), 0, Qt::AlignVCenter);
  auto* who = new QVBoxLayout;
  who->setSpacing(2);
  auto* nameLabel = captainLabel(inReadingDirection(this, name), KivoRole::strongText, panel, 800, std::nullopt, true);
  nameLabel->setObjectName(QStringLiteral("captainRideCustomer"));
  who->addWidget(nameLabel);
  if (!phone.isEmpty()) {
    auto* phoneLabel = captainLabel(latinRun(phone), KivoRole::mutedText, panel, std::nullopt, std::nullopt, true);
    phoneLabel->setObjectName(QStringLiteral("captainRidePhone"));
    phoneLabel->setAlignment(readingStart(this));
    who->addWidget(phoneLabel);
  }
  customerRow->addLayout(who, 1);
  if (!phone.isEmpty()) {
    auto* call = rideIconButton(QStringLiteral("call"), kRideGreen, text("Call customer", "اتصال بالعميل"), QStringLiteral("captainCallCustomer"),
                                panel);
    // With `this` as the context object, Qt drops the connection when the screen is destroyed, so
    // the handler cannot run on a dead screen.
    connect(call, &QToolButton::clicked, this, [this, phone] {
      // Whether the desktop can call is its own affair; the outcome is not read.
      runDetached(m_deps.launchUrl(QStringLiteral("tel:") + phone, UrlLaunchMode::platformDefault));
    });
    customerRow->addWidget(call, 0, Qt::AlignVCenter);
  }
  column->addLayout(customerRow);

  // Adds one address line to the column, with a navigation button only when a point is given. It
  // captures by reference and so may be called only within this function.
  const auto pointRow = [&](const QString& icon, const KivoColor& color, const QString& address, const QString& textName,
                            std::optional<std::pair<double, double>> point, const QString& tip, const QString& buttonName) {
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    row->addWidget(captainIconLine(icon, color, inReadingDirection(this, address), panel, textName, false), 1, Qt::AlignVCenter);
    if (point) {
      auto* navigate = rideIconButton(QStringLiteral("navigation"), kRideBlue, tip, buttonName, panel);
      // Copied out of `point` because the click handler outlives this call.
      const double latitude = point->first;
      const double longitude = point->second;
      connect(navigate, &QToolButton::clicked, this, [this, latitude, longitude] {
        runDetached(openExternalNavigation(this, latitude, longitude, m_deps));
      });
      row->addWidget(navigate, 0, Qt::AlignVCenter);
    }
    column->addLayout(row);
  };
  const QString pickup = jsonText(ride, "pickup_address").value_or(QString());
  const QString dropoff = jsonText(ride, "dropoff_address").value_or(QString());
  // The pickup button depends on the ride's stage: when pickupNavigation is off, an empty point is
  // passed and pointRow leaves the button out. An absent address and an empty one both show the
  // general label.
  pointRow(QStringLiteral("my_location"), kRideGreen, pickup.isEmpty() ? text("Pickup", "نقطة الانطلاق") : pickup,
           QStringLiteral("captainRidePickup"), offers.pickupNavigation ? ridePoint(ride, "pickup_lat", "pickup_lng") : std::nullopt,
           text("Navigate", "ملاحة لنقطة الانطلاق"), QStringLiteral("captainNavigatePickup"));
  // Navigation to the destination is not tied to the stage; it needs only both coordinates.
  pointRow(QStringLiteral("location_on"), kRideRed, dropoff.isEmpty() ? text("Dropoff", "الوجهة") : dropoff,
           QStringLiteral("captainRideDropoff"), ridePoint(ride, "dropoff_lat", "dropoff_lng"), text("Navigate", "ملاحة للوجهة"),
           QStringLiteral("captainNavigateDropoff"));

  if (offers.waiting) {
    auto* waiting = new QFrame(panel);
    waiting->setObjectName(QStringLiteral("captainWaitingPanel"));
    setLook(waiting, {.role = KivoRole::tintedBox, .tint = kRideAmber.at(0.12), .side = kRideAmber.at(0.45),
                      .shape = KivoShape{.radius = 12}});
    auto* row = new QHBoxLayout(waiting);
    row->setContentsMargins(12, 10, 12, 10);
    row->setSpacing(8);
    row->addWidget(new KivoIconLabel(QStringLiteral("timer"), 22, kRideAmber, waiting));
    auto* label = captainLabel(QString(), KivoRole::tintedText, waiting, 800, 16);
    label->setObjectName(QStringLiteral("captainWaitingTime"));
    setTint(label, kRideAmber);
    row->addWidget(label, 1);
    // Remembered so that the ticker can change this one text without rebuilding the panel.
    m_waitingLabel = label;
    // The label was created empty; filling it now saves waiting for the next tick to show a time.
    refreshWaitingLabel();
    column->addWidget(waiting);
  }

  // While an action runs, the spinner takes the place of the step button, so the step cannot be
  // tapped again. The cancel button below has its own condition and is not affected.
  if (busy()) {
    auto* spinner = new KivoSpinner(28, 3, KivoColor::primary(), panel);
    spinner->setObjectName(QStringLiteral("captainStepSpinner"));
    column->addWidget(spinner, 0, Qt::AlignHCenter);
  } else if (offers.step != RideStep::none) {
    QPushButton* step = nullptr;
    if (offers.step == RideStep::arrive) {
      step = captainButton(text("Arrived at Pickup", "وصلت لمكان العميل 📍"), QStringLiteral("where_to_vote"), KivoRole::filledButton,
                           kRideGreen, QStringLiteral("captainStepArrive"), panel);
      connect(step, &QPushButton::clicked, this, [this, rideId] { runDetached(markArrival(rideId)); });
    } else if (offers.step == RideStep::start) {
      step = captainButton(text("Start Trip Now", "بدء المشوار الآن 🚀"), QStringLiteral("play_arrow"), KivoRole::filledButton, kRideBlue,
                           QStringLiteral("captainStepStart"), panel);
      connect(step, &QPushButton::clicked, this, [this, rideId] { runDetached(startRide(rideId)); });
    } else {
      step = captainButton(text("Complete Trip & Collect Fare", "إنهاء المشوار وتحصيل الأجرة 🏁"), QStringLiteral("flag"),
                           KivoRole::filledButton, kRideGreen, QStringLiteral("captainStepComplete"), panel);
      // Completion needs the figures of the ride and not just its id, so the handler keeps its own
      // copy of what the panel showed.
      const Json shown = ride;
      connect(step, &QPushButton::clicked, this, [this, shown] { runDetached(completeRide(shown)); });
    }
    step->setMinimumHeight(48);
    column->addWidget(step);
  }
  if (offers.cancel) {
    auto* cancel = captainButton(text("Cancel", "إلغاء المشوار"), QStringLiteral("close"), KivoRole::outlinedButton, kRideGrey,
                                 QStringLiteral("captainCancelRide"), panel);
    connect(cancel, &QPushButton::clicked, this, [this, rideId] { runDetached(cancelRide(rideId)); });
    column->addWidget(cancel);
  }
  return panel;
}

void CaptainOrdersScreen::refreshWaitingLabel() {
  // The label exists only once a waiting box has been built, hence the test; the seconds are kept
  // apart from it in m_waitingSeconds.
  if (m_waitingLabel) m_waitingLabel->setText(text("Waiting Time: ", "وقت الانتظار: ") + waitingText(m_waitingSeconds));
}

// Brings the waiting clock in line with the current ride. It runs only while the status is exactly
// "arrived" and the arrival time is there; any other ride, or null, stops it.
void CaptainOrdersScreen::checkWaitingTimer(const Json* ride) {
  if (ride && jsonText(*ride, "status") == QStringLiteral("arrived") && json::has(*ride, "arrived_at")) {
    // Each call sets the count anew from the arrival time, which corrects drift from counting
    // ticks. If that time gives no result, the running count goes on.
    if (const std::optional<std::int64_t> seconds = waitingSecondsSince(*ride, m_deps.time->now())) m_waitingSeconds = *seconds;
    // A timer that is already running is left alone, since starting it again would delay the next
    // tick on every call.
    if (!m_waitingTimer || !m_waitingTimer->isActive()) {
      // The tick refers to the screen through a QPointer, which turns null when the screen is
      // destroyed, so a late tick does nothing.
      QPointer<CaptainOrdersScreen> self(this);
      m_waitingTimer = m_deps.time->createTimer(true, [self] {
        if (!self) return;
        ++self->m_waitingSeconds;
        self->refreshWaitingLabel();
      });
      m_waitingTimer->start(std::chrono::seconds(1));
    }
  } else {
    // Stopping also clears the count, so the next wait does not begin with the seconds of the last
    // one.
    m_waitingTimer.reset();
    m_waitingSeconds = 0;
  }
  refreshWaitingLabel();
}

// The common path of arrival and start: it fills a RideAction with the request, the success text
// and the failure wording, and hands it to runRideAction. The two steps differ only in the
// repository call and the texts.
QCoro::Task<void> CaptainOrdersScreen::runStep(Step step, std::int64_t rideId) {
  // A tap that arrives while another action is running is dropped, not queued.
  if (busy()) co_return;
  const bool arrival = step == Step::arrival;
  RideAction action;
  if (arrival) {
    // The id is captured by value because the request is called later, from within runRideAction.
    action.request = [rideId](RidesRepository& rides) { return rides.captainMarkArrival(rideId); };
  } else {
    action.request = [rideId](RidesRepository& rides) { return rides.captainStartRide(rideId); };
  }
  // The success text depends only on which step it was; the reply is not read.
  action.success = [arrival](const Json&) {
    return arrival ? QStringLiteral("تم إشعار العميل بوصولك للموقع 📍") : QStringLiteral("بدأ المشوار! نتمنى لكم رحلة آمنة ومريحة 🚀");
  };
  action.failurePrefix = arrival ? QStringLiteral("تعذر تأكيد الوصول: ") : QStringLiteral("تعذر بدء المشوار: ");
  action.describe = &cleanError;
  auto running = runRideAction(std::move(action));
  co_await std::move(running);
}

// Passes on the task of runStep directly and needs no coroutine of its own.
QCoro::Task<void> CaptainOrdersScreen::markArrival(std::int64_t rideId) { return runStep(Step::arrival, rideId); }

QCoro::Task<void> CaptainOrdersScreen::startRide(std::int64_t rideId) { return runStep(Step::start, rideId); }

// Asks for the collected amount, then sends the completion. The ride is taken by value so that the
// coroutine owns it while it is suspended; a reference could outlive the caller's object.
QCoro::Task<void> CaptainOrdersScreen::completeRide(Json ride) {
  const std::optional<std::int64_t> id = rideIdOf(ride);
  // Checked before the dialog opens, so nobody is asked for an amount that could not be sent.
  if (!id || busy()) co_return;
  QPointer<CaptainOrdersScreen> self(this);
  // The figures of the ride as it was when the step was tapped; polls go on meanwhile.
  auto asking = CaptainCompletionDialog::ask(this, completionFiguresFor(ride), arabic());
  const std::optional<double> amount = co_await std::move(asking);
  // The dialog may stay open for long. The screen is tested first, because busy() may not be
  // called on a destroyed one; no amount means nothing is sent; and busy() is asked again because
  // another action may have begun meanwhile.
  if (!self || !amount || busy()) co_return;
  const std::int64_t rideId = *id;
  const double collected = *amount;
  const bool ar = arabic();
  RideAction action;
  // What is sent is the amount returned by the dialog, not a fare read from the ride.
  action.request = [rideId, collected](RidesRepository& rides) { return rides.captainCompleteRide(rideId, collected); };
  // The language is copied in, so the callback needs nothing from the screen when the reply
  // arrives.
  action.success = [ar](const Json& reply) { return completionSuccessText(reply, ar); };
  action.failurePrefix = QStringLiteral("تعذر إنهاء المشوار: ");
  action.describe = &cleanError;
  auto running = runRideAction(std::move(action));
  co_await std::move(running);
}

// Asks for a reason and then sends the cancellation. It is guarded by m_cancelling, set before the
// dialog opens and held until the request has ended, so a second tap opens no second dialog.
QCoro::Task<void> CaptainOrdersScreen::cancelRide(std::int64_t rideId) {
  if (m_cancelling) co_return;
  m_cancelling = true;
  QPointer<CaptainOrdersScreen> self(this);
  auto asking = askCaptainCancelReason(this, arabic());
  const std::optional<QString> reason = co_await std::move(asking);
  // If the screen went away while the dialog was open, its members must not be touched; the flag
  // is gone with it.
  if (!self) co_return;
  // Without a reason nothing is sent, and control goes straight to clearing the flag.
  if (reason) {
    const QString chosen = *reason;
    RideAction action;
    action.request = [rideId, chosen](RidesRepository& rides) { return rides.captainCancelRide(rideId, chosen); };
    action.success = [](const Json&) { return QStringLiteral("تم إلغاء المشوار"); };
    action.plainSuccess = true;
    // The failure's own text, not cleaned.
    action.failurePrefix = QStringLiteral("تعذر الإلغاء: ");
    auto running = runRideAction(std::move(action));
    co_await std::move(running);
    // The request is a second wait during which the screen can be destroyed, so this test has to
    // come before the write to m_cancelling.
    if (!self) co_return;
  }
  // Reached both after a finished request and after a dialog that gave no reason. Without it,
  // later taps on cancel would be ignored.
  m_cancelling = false;
}

}  // namespace kivo
