// The active ride face under its status card (the captain card with the contact buttons and the
// captain confirmation, the route map, the ride details, the complaint button and the closing
// action of the ride's status) and the changes it starts, of CustomerRidesScreen.

#include "features/rides/presentation/screens/customer_rides_screen.h"

#include "core/network/public_files.h"
#include "core/platform/url_launcher.h"
#include "core/utils/detached_task.h"
#include "core/utils/fixed_decimals.h"
#include "core/utils/json_read.h"
#include "core/widgets/kivo_bottom_sheet.h"
#include "core/widgets/kivo_dialog.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/kivo_network_image.h"
#include "core/widgets/kivo_spinner.h"
#include "core/widgets/widget_theme.h"
#include "features/rides/domain/ride_contact.h"
#include "features/rides/domain/ride_record.h"
#include "features/rides/presentation/widgets/ride_image_viewer.h"
#include "features/rides/presentation/widgets/ride_route_map_widget.h"
#include "features/rides/presentation/widgets/ride_ui_parts.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace kivo {

namespace {

// True for the three statuses in which a captain has taken the ride but the trip has not begun.
// Two places depend on it: buildCaptainCard shows the confirmation part only in these steps, and
// buildClosingAction offers cancelling in them and in "requested". The match is exact, so an empty
// or unknown status gives false and hides both.
bool ridesActiveCaptainStep(const QString& status) {
  return status == QLatin1String("accepted") || status == QLatin1String("arriving") || status == QLatin1String("arrived");
}

// A picture that opens the full-screen viewer when pressed.
QPushButton* ridesPictureButton(QWidget* picture, const QString& name, std::function<void()> onClick) {
  auto* button = ridesScreenButton(QString(), KivoRole::textButton, name, std::move(onClick));
  // Flat drops the button's frame, so only the picture shows while the button still takes focus
  // and key presses.
  button->setFlat(true);
  auto* layout = new QGridLayout(button);
  layout->setContentsMargins(0, 0, 0, 0);
  // Mouse events pass through the picture and all its children to the button, so a press anywhere
  // on it, the small badge or caption included, counts as a press on the button.
  picture->setAttribute(Qt::WA_TransparentForMouseEvents);
  layout->addWidget(picture, 0, 0);
  return button;
}

}  // namespace

// Brings everything under the status card in line with the ride. The map comes first and is
// handled apart from the rest, because it must follow the ride even when the key check further
// down returns early. The captain and bottom sections are then cleared and built afresh, but only
// if something they show has changed, so calling this again with the same state leaves their
// widgets alone.
void CustomerRidesScreen::fillActiveDetails(const Json& ride) {
  // The route map keeps its route and marker across rides of the same face.
  if (!m_activeMap) {
    // A null m_activeMap stands for a face that has no map yet, so the pointer has to be null
    // again before a new face is filled. m_activeMapBox must already exist and have a layout,
    // since the map is placed in it here.
    m_activeMap = new RideRouteMapWidget(ride, false, 250);
    m_activeMap->setObjectName(QStringLiteral("ridesActiveMap"));
    m_activeMapBox->layout()->addWidget(m_activeMap);
  } else if (m_activeMap->ride() != ride) {
    // Reached only when the ride's JSON differs from what the map holds, so a repeated call with
    // an unchanged ride does not disturb the map.
    m_activeMap->setRide(ride);
  }
  // The key gathers what the sections below read: the whole ride, the cancellations left, three
  // busy flags and the language. With 2 cancellations left, a cancel running and Arabic on, it
  // ends in "|2|1001". The flags need no separator because each is a single digit. If a builder
  // starts to read another changing value, that value must join the key, or the section keeps
  // showing the old one.
  const QString key = QString::fromStdString(ride.dump()) + QLatin1Char('|') +
                      QString::number(m_controller->remainingCancellations()) + QLatin1Char('|') +
                      QString::number(int(m_controller->isCancelling())) + QString::number(int(m_controller->isConfirmingCaptain())) +
                      QString::number(int(m_controller->isChangingCaptain())) + QString::number(int(arabic()));
  // Leaving here keeps the existing buttons and pictures in place, and with them the keyboard
  // focus and the images already loaded.
  if (key == m_activeDetailsKey) return;
  m_activeDetailsKey = key;
  clearRidesLayout(m_activeCaptain);
  clearRidesLayout(m_activeBottom);
  // buildCaptainCard takes the captain_info object without testing for it, so this check is its
  // precondition. A ride without a captain gets no card, and the cleared layout stays empty.
  if (ride_record::object(ride, "captain_info")) m_activeCaptain->addWidget(buildCaptainCard(ride));
  m_activeBottom->addWidget(buildRideDetailsCard(ride));
  const bool ar = arabic();
  // The handler runs long after this call, when the reference to the ride may no longer be valid,
  // so it keeps its own copy. The complaint is therefore about the ride as it was when the button
  // was drawn.
  const Json copy = ride;
  // This button does not depend on the status. On a completed ride buildClosingAction adds a
  // second button that opens the same complaint sheet.
  auto* complaint = ridesScreenButton(ar ? QStringLiteral("إبلاغ عن مشكلة أو تقديم شكوى في المشوار")
                                         : QStringLiteral("Report Issue / Submit Complaint"),
                                      KivoRole::outlinedButton, QStringLiteral("ridesActiveComplaint"),
                                      [this, copy] { runDetached(openRideComplaintSheet(copy)); }, kRidesOrange);
  complaint->setIcon(iconFor(QStringLiteral("support_agent"), 18, kRidesOrange));
  complaint->setMinimumHeight(44);
  m_activeBottom->addWidget(complaint);
  // buildClosingAction returns null for statuses that have nothing to offer, and adding null to a
  // layout must be avoided.
  if (QWidget* closing = buildClosingAction(ride)) m_activeBottom->addWidget(closing);
}

QWidget* CustomerRidesScreen::buildCaptainCard(const Json& ride) {
  const bool ar = arabic();
  // The dereference relies on the caller's check. The copy lets the rest of the method read the
  // captain without going back to the ride.
  const Json captain = *ride_record::object(ride, "captain_info");
  const QString status = ride_record::status(ride);
  const std::int64_t rideId = ride_record::integer(ride, "id").value_or(0);
  const QString apiBase = m_controller->deps().apiBase;
  auto* card = ridesScreenCard(QStringLiteral("ridesCaptainCard"));
  auto* column = new QVBoxLayout(card);
  column->setContentsMargins(14, 14, 14, 14);
  column->setSpacing(10);

  auto* head = new QHBoxLayout;
  head->setSpacing(12);
  // Trimmed, so a photo field holding only spaces counts as no photo.
  const QString photo = ride_record::textOr(captain, "personal_photo").trimmed();
  auto* avatar = new KivoIconLabel(QStringLiteral("person"), 34, KivoColor::mutedText());
  auto* avatarBox = ridesTintedBox(KivoColor::primary(), QString(), 0.12, 28);
  avatarBox->setFixedSize(56, 56);
  // Everything in this grid goes into cell 0,0, so later widgets lie on top of earlier ones: the
  // person icon at the bottom, the photo over it, the badge above both.
  auto* avatarLayout = new QGridLayout(avatarBox);
  avatarLayout->setContentsMargins(0, 0, 0, 0);
  avatarLayout->addWidget(avatar, 0, 0, Qt::AlignCenter);
  if (!photo.isEmpty()) {
    KivoNetworkImage::Options options;
    options.width = 56;
    options.height = 56;
    auto* image = new KivoNetworkImage(resolvePublicImageUrl(photo, apiBase), nullptr, options);
    image->setFixedSize(56, 56);
    // The mask cuts the square photo to a circle. Its 56 by 56 must match the fixed size set just
    // before, or the circle would be cut off or sit off centre.
    image->setMask(QRegion(0, 0, 56, 56, QRegion::Ellipse));
    avatarLayout->addWidget(image, 0, 0);
    auto* badge = new KivoIconLabel(QStringLiteral("fullscreen"), 14, KivoColor::fixed(Qt::white));
    setRole(badge, KivoRole::tintedBox, KivoColor::fixed(QColor(0, 0, 0, 150)), {.radius = 7});
    avatarLayout->addWidget(badge, 0, 0, Qt::AlignBottom | Qt::AlignRight);
    const QString title = ar ? QStringLiteral("صورة الكابتن") : QStringLiteral("Captain Photo");
    const QString address = resolvePublicImageUrl(photo, apiBase);
    // Only a captain with a photo gets a button; without one the plain box is added and there is
    // nothing to press. The address and title are captured by value because the locals are gone by
    // the time of the press.
    auto* photoButton = ridesPictureButton(avatarBox, QStringLiteral("ridesCaptainPhoto"),
                                           [this, address, title] { openFullScreenImage(address, title); });
    photoButton->setFixedSize(56, 56);
    head->addWidget(photoButton, 0, Qt::AlignTop);
  } else {
    head->addWidget(avatarBox);
  }
  auto* texts = new QVBoxLayout;
  texts->setSpacing(2);
  auto* name = ridesScreenLabel(ride_record::textOr(captain, "name", ar ? QStringLiteral("كابتن المشوار") : QStringLiteral("Captain")),
                                KivoRole::strongText, {.weight = 800, .pixelSize = 16});
  name->setObjectName(QStringLiteral("ridesCaptainName"));
  name->setAlignment(readingStart(this));
  texts->addWidget(name);
  // A missing or null rating is shown as 5.0. The line then joins rating, vehicle and colour: a
  // rating text of 4.7, a vehicle "Sedan" and a colour "Red" give "4.7 • Sedan (Red)", and without
  // a colour the brackets are dropped too.
  const Json* rating = json::find(captain, "rating_avg");
  QString line = (rating && !rating->is_null() ? json::toText(*rating) : QStringLiteral("5.0")) + QStringLiteral(" • ") +
                 ride_record::textOr(captain, "vehicle_name");
  if (const auto colour = ride_record::text(captain, "vehicle_color")) line += QStringLiteral(" (") + *colour + QLatin1Char(')');
  auto* ratingRow = new QHBoxLayout;
  ratingRow->setSpacing(4);
  ratingRow->addWidget(new KivoIconLabel(QStringLiteral("star"), 16, kRidesAmber));
  auto* vehicle = ridesScreenLabel(line, KivoRole::mutedText, {.pixelSize = 12});
  vehicle->setObjectName(QStringLiteral("ridesCaptainVehicle"));
  vehicle->setAlignment(readingStart(this));
  ratingRow->addWidget(vehicle, 1);
  texts->addLayout(ratingRow);
  head->addLayout(texts, 1);
  column->addLayout(head);
  column->addWidget(ridesDivider());

  auto* contact = new QHBoxLayout;
  auto* plate = ridesScreenLabel(latinRun(ride_record::textOr(captain, "plate_number")), KivoRole::pill, {.weight = 700});
  plate->setObjectName(QStringLiteral("ridesCaptainPlate"));
  plate->setWordWrap(false);
  auto* plateRow = new QHBoxLayout;
  plateRow->setSpacing(4);
  plateRow->addWidget(new KivoIconLabel(QStringLiteral("directions_car"), 18, KivoColor::mutedText()));
  plateRow->addWidget(plate);
  contact->addLayout(plateRow);
  contact->addStretch();
  const QString phone = ride_record::textOr(captain, "phone");
  // Calling and WhatsApp both need the number, so without one the row holds the plate alone.
  if (!phone.isEmpty()) {
    auto* call = ridesScreenButton(ar ? QStringLiteral("اتصال") : QStringLiteral("Call"), KivoRole::filledButton,
                                   QStringLiteral("ridesCaptainCall"), [this, phone] {
                                     // A launcher supplied through the controller's dependencies
                                     // takes precedence over the platform's launchUrl, the same
                                     // choice openCaptainWhatsApp makes. It is looked up at the
                                     // press, not when the card is built. The handler is a plain
                                     // function and cannot await, so the task is run detached.
                                     const auto launcher = m_controller->deps().launchUrl;
                                     const QString url = QStringLiteral("tel:") + phone;
                                     if (launcher) {
                                       runDetached(launcher(url));
                                     } else {
                                       runDetached(launchUrl(url, UrlLaunchMode::externalApplication));
                                     }
                                   },
                                   kRidesGreen);
    call->setIcon(iconFor(QStringLiteral("call"), 16, Qt::white));
    contact->addWidget(call);
    const QString code = ride_record::textOr(ride, "ride_code");
    auto* whatsapp = ridesScreenButton(ar ? QStringLiteral("واتساب") : QStringLiteral("WhatsApp"), KivoRole::filledButton,
                                       QStringLiteral("ridesCaptainWhatsApp"),
                                       [this, phone, code] { runDetached(openCaptainWhatsApp(phone, code)); }, kRidesWhatsApp);
    whatsapp->setIcon(iconFor(QStringLiteral("chat"), 16, Qt::white));
    contact->addWidget(whatsapp);
  }
  column->addLayout(contact);

  const QString vehicleImage = ride_record::textOr(captain, "vehicle_image").trimmed();
  // The frame, the image and the button are all 140 high. The button's own height is fixed because
  // its content sits in a layout inside it, so a change to one of these numbers has to be made in
  // all of them.
  if (!vehicleImage.isEmpty()) {
    const QString address = resolvePublicImageUrl(vehicleImage, apiBase);
    KivoNetworkImage::Options options;
    options.fit = KivoImageFit::cover;
    options.height = 140;
    auto* frame = new QWidget;
    frame->setFixedHeight(140);
    auto* frameLayout = new QGridLayout(frame);
    frameLayout->setContentsMargins(0, 0, 0, 0);
    auto* image = new KivoNetworkImage(address, nullptr, options);
    frameLayout->addWidget(image, 0, 0);
    auto* label = new QFrame;
    setRole(label, KivoRole::tintedBox, KivoColor::fixed(QColor(0, 0, 0, 160)), {.radius = 8});
    auto* labelRow = new QHBoxLayout(label);
    labelRow->setContentsMargins(8, 3, 8, 3);
    labelRow->setSpacing(4);
    labelRow->addWidget(new KivoIconLabel(QStringLiteral("fullscreen"), 14, KivoColor::fixed(Qt::white)));
    auto* labelText = new QLabel(ar ? QStringLiteral("عرض الصورة كاملة") : QStringLiteral("View full image"));
    setRole(labelText, KivoRole::fixedText, KivoColor::fixed(Qt::white), {.pixelSize = 11});
    labelRow->addWidget(labelText);
    frameLayout->addWidget(label, 0, 0, Qt::AlignBottom | (ar ? Qt::AlignLeft : Qt::AlignRight));
    const QString title = (ar ? QStringLiteral("مركبة الكابتن (") : QStringLiteral("Captain Vehicle (")) +
                          ride_record::textOr(captain, "vehicle_name") + QLatin1Char(')');
    auto* button = ridesPictureButton(frame, QStringLiteral("ridesCaptainVehicleImage"),
                                      [this, address, title] { openFullScreenImage(address, title); });
    button->setFixedHeight(140);
    // A photo that cannot be loaded leaves no box behind.
    QPointer<QPushButton> guard(button);
    // The button has a fixed height, so a failed load would otherwise leave 140 blank pixels; a
    // hidden widget gives its room in the layout back. The button is also the context object of
    // the connection, which therefore ends when the card is rebuilt and the button destroyed.
    connect(image, &KivoNetworkImage::loadFinished, button, [guard](bool ok) {
      if (guard && !ok) guard->hide();
    });
    column->addWidget(button);
  }

  // Outside these steps the card ends above this point. Within them it shows either the panel with
  // the three choices or, once the customer has confirmed, a single line saying so.
  if (ridesActiveCaptainStep(status)) {
    column->addWidget(ridesDivider());
    // A field that is absent and a field that is null both mean the customer has not confirmed
    // yet; any other value counts as confirmed. The absence test must stay first, since the second
    // half dereferences the result.
    if (!json::find(ride, "customer_confirmed_at") || json::find(ride, "customer_confirmed_at")->is_null()) {
      auto* panel = ridesTintedBox(kRidesGreen, QStringLiteral("ridesConfirmPanel"), 0.10, 12);
      auto* panelColumn = new QVBoxLayout(panel);
      auto* heading = new QHBoxLayout;
      heading->addWidget(new KivoIconLabel(QStringLiteral("verified_user"), 18, kRidesGreen));
      heading->addWidget(ridesTintedLabel(ar ? QStringLiteral("قبل الكابتن طلبك! يمكنك التأكيد أو تغيير الكابتن:")
                                             : QStringLiteral("Captain accepted! Confirm or change captain:"),
                                          kRidesGreen, {.weight = 700}),
                         1);
      panelColumn->addLayout(heading);
      // One running change disables all three buttons, so a second one cannot be started from this
      // panel on the same ride, while the spinner appears only on the button whose action is
      // running. Both flags are part of the key in fillActiveDetails, which is what gets the panel
      // redrawn when they switch.
      const bool busy = m_controller->isConfirmingCaptain() || m_controller->isChangingCaptain();
      // Confirming goes straight to the controller. The two buttons below first open a dialog or a
      // sheet, and only the answer there reaches the controller.
      auto* confirm = ridesScreenButton(ar ? QStringLiteral("تأكيد المشوار مع هذا الكابتن 👍") : QStringLiteral("Confirm This Captain"),
                                        KivoRole::filledButton, QStringLiteral("ridesConfirmCaptain"),
                                        [this, rideId] { runDetached(m_controller->confirmCaptainAction(rideId)); }, kRidesGreen);
      confirm->setMinimumHeight(42);
      confirm->setIcon(iconFor(QStringLiteral("check_circle"), 18, Qt::white));
      if (m_controller->isConfirmingCaptain()) (new KivoButtonSpinner(confirm, 16, Qt::white))->setRunning(true, QIcon());
      confirm->setEnabled(!busy);
      panelColumn->addWidget(confirm);
      auto* row = new QHBoxLayout;
      auto* change = ridesScreenButton(ar ? QStringLiteral("تغيير الكابتن 🔄") : QStringLiteral("Change Captain"), KivoRole::outlinedButton,
                                       QStringLiteral("ridesChangeCaptain"),
                                       [this, rideId] { runDetached(showChangeCaptainDialog(rideId)); }, kRidesDeepOrange);
      change->setIcon(iconFor(QStringLiteral("swap_horiz"), 18, kRidesDeepOrange));
      if (m_controller->isChangingCaptain()) (new KivoButtonSpinner(change, 16, QColor(0xF4, 0x51, 0x1E)))->setRunning(true, QIcon());
      change->setEnabled(!busy);
      // The stretch factors 3 and 2 share the row's width: of 300 pixels the captain button gets
      // about 180 and the vehicle button about 120, as long as their texts fit.
      row->addWidget(change, 3);
      auto* vehicleButton = ridesScreenButton(ar ? QStringLiteral("نوع المركبة") : QStringLiteral("Vehicle"), KivoRole::outlinedButton,
                                              QStringLiteral("ridesChangeVehicle"),
                                              [this, rideId] { runDetached(showChangeVehicleSheet(rideId)); });
      vehicleButton->setIcon(iconFor(QStringLiteral("directions_car"), 18, KivoColor::primary()));
      vehicleButton->setEnabled(!busy);
      row->addWidget(vehicleButton, 2);
      panelColumn->addLayout(row);
      column->addWidget(panel);
    } else {
      auto* done = new QHBoxLayout;
      done->addWidget(new KivoIconLabel(QStringLiteral("check_circle"), 18, kRidesGreen));
      auto* text = ridesTintedLabel(ar ? QStringLiteral("تم تأكيد المشوار مع الكابتن بنجاح ✓") : QStringLiteral("Captain confirmed successfully ✓"),
                                    kRidesGreen, {.weight = 700});
      text->setObjectName(QStringLiteral("ridesCaptainConfirmed"));
      done->addWidget(text, 1);
      column->addLayout(done);
    }
  }
  return card;
}

// Lists the route, the vehicle, the notes and the money of the ride. The money part has two forms:
// a single fare row when no points were redeemed, or the original fare, the discount and the
// amount due when there is a discount. The payment line at the end is common to both.
QWidget* CustomerRidesScreen::buildRideDetailsCard(const Json& ride) {
  const bool ar = arabic();
  auto* card = ridesScreenCard(QStringLiteral("ridesDetailsCard"));
  auto* column = new QVBoxLayout(card);
  column->setContentsMargins(14, 14, 14, 14);
  column->setSpacing(10);
  column->addWidget(ridesScreenLabel(ar ? QStringLiteral("تفاصيل المشوار") : QStringLiteral("Ride Details"), KivoRole::strongText,
                                     {.weight = 800, .pixelSize = 16}));
  // Each call appends one row to the column, so the order of the calls is the order on the card.
  const auto place = [&column, this](const QString& icon, const KivoColor& colour, const QString& label, const QString& text,
                                     const QString& name) {
    auto* row = new QHBoxLayout;
    row->addWidget(new KivoIconLabel(icon, 20, colour), 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(1);
    texts->addWidget(ridesScreenLabel(label, KivoRole::mutedText, {.pixelSize = 11}));
    auto* value = ridesScreenLabel(inReadingDirection(this, text), KivoRole::bodyText);
    value->setObjectName(name);
    value->setAlignment(readingStart(this));
    texts->addWidget(value);
    row->addLayout(texts, 1);
    column->addLayout(row);
  };
  place(QStringLiteral("my_location"), kRidesGreen, ar ? QStringLiteral("نقطة الانطلاق") : QStringLiteral("Pickup Point"),
        ride_record::textOr(ride, "pickup_address"), QStringLiteral("ridesDetailsPickup"));
  place(QStringLiteral("location_on"), kRidesRed, ar ? QStringLiteral("وجهة الوصول") : QStringLiteral("Destination"),
        ride_record::textOr(ride, "dropoff_address"), QStringLiteral("ridesDetailsDropoff"));
  // A ride without a vehicle type is shown as a private car.
  column->addWidget(buildRideVehicleSummaryChip(ride_record::textOr(ride, "vehicle_type", QStringLiteral("private_car"))), 0,
                    readingStart(this));
  if (QWidget* notes = buildCustomerNotesBanner(ride)) column->addWidget(notes);
  column->addWidget(ridesDivider());

  // Amounts as the service sent them.
  const auto sent = [&ride](const char* key) -> std::optional<Json> {
    const Json* value = json::find(ride, key);
    if (!value || value->is_null()) return std::nullopt;
    return *value;
  };
  // The final fare wins over the estimate as soon as it is present: with a final fare of 60 and an
  // estimate of 55 the card shows 60. The test is for presence, not for size, so a final fare of 0
  // is used as well. With neither field the text is "0".
  const std::optional<Json> fare = sent("final_fare") ? sent("final_fare") : sent("estimated_fare");
  const QString fareText = fare ? json::toText(*fare) : QStringLiteral("0");
  // Any payment method other than "wallet", a missing one included, is worded as cash.
  const bool wallet = ride_record::textOr(ride, "payment_method") == QLatin1String("wallet");
  const std::optional<double> discount = ride_record::number(ride, "reward_discount_amount");
  const auto amountRow = [&column, ar](const QString& label, const QString& value, const QString& name, KivoRole role,
                                   std::optional<KivoColor> tint, KivoShape shape) {
    auto* row = new QHBoxLayout;
    row->addWidget(ridesScreenLabel(label, KivoRole::bodyText), 1);
    auto* amount = tint ? ridesTintedLabel(moneyRun(value + QStringLiteral(" ج.م"), ar), *tint, shape)
                        : ridesScreenLabel(moneyRun(value + QStringLiteral(" ج.م"), ar), role, shape);
    amount->setObjectName(name);
    // Without wrapping, the number and its currency stay together on one line.
    amount->setWordWrap(false);
    row->addWidget(amount);
    column->addLayout(row);
  };
  const KivoShape large{.weight = 800, .pixelSize = 20};
  // A missing, zero or negative discount takes the short form. In the other branch the discount is
  // known to be a number above zero, and this is what allows the later dereferences of
  // reward_discount_amount.
  if (!discount || *discount <= 0) {
    amountRow(wallet ? (ar ? QStringLiteral("الأجرة (الدفع بالمحفظة):") : QStringLiteral("Fare (Wallet Payment):"))
                     : (ar ? QStringLiteral("الأجرة المقدرة للمشوار:") : QStringLiteral("Estimated Fare:")),
              fareText, QStringLiteral("ridesDetailsFare"), KivoRole::primaryText, std::nullopt, large);
  } else {
    amountRow(ar ? QStringLiteral("أجرة المشوار الأصلية:") : QStringLiteral("Original Fare:"), fareText, QStringLiteral("ridesDetailsFare"),
              KivoRole::strongText, std::nullopt, {.weight = 700});
    const QString redeemed = QString::number(ride_record::integer(ride, "reward_points_redeemed").value_or(0));
    auto* pointsRow = new QHBoxLayout;
    pointsRow->addWidget(new KivoIconLabel(QStringLiteral("stars"), 16, kRidesGreen));
    pointsRow->addWidget(ridesScreenLabel(ar ? QStringLiteral("خصم نقاط (") + redeemed + QStringLiteral(" نقطة):") : QStringLiteral("Points Discount:"),
                                          KivoRole::bodyText),
                         1);
    // The minus sign is put in front of the text as sent, so a discount of 15 reads as -15. The
    // field itself holds a positive amount.
    auto* pointsValue = ridesTintedLabel(moneyRun(QStringLiteral("-") + json::toText(*sent("reward_discount_amount")) + QStringLiteral(" ج.م"), ar),
                                         kRidesGreen, {.weight = 700});
    pointsValue->setObjectName(QStringLiteral("ridesDetailsDiscount"));
    pointsValue->setWordWrap(false);
    pointsRow->addWidget(pointsValue);
    column->addLayout(pointsRow);
    column->addWidget(ridesDivider());
    QString due;
    // An amount due sent by the service is shown as it is, even if it differs from fare less
    // discount. The subtraction below serves only rides without that field.
    if (const std::optional<Json> cash = sent("cash_due")) {
      due = json::toText(*cash);
    } else {
      // Whole amounts give a whole difference, as the service would have written it.
      const Json taken = *sent("reward_discount_amount");
      // Both values must be JSON integers for the whole-number path: a fare of 80 and a discount
      // of 15 give "65". A fare of 80.5 with the same discount takes the path in doubles and comes
      // to 65.5.
      if (fare && fare->is_number_integer() && taken.is_number_integer()) {
        due = QString::number(fare->get<std::int64_t>() - taken.get<std::int64_t>());
      } else {
        due = json::toText(Json((fare && fare->is_number() ? fare->get<double>() : 0) - *discount));
      }
    }
    amountRow(wallet ? (ar ? QStringLiteral("الصافي المخصوم من المحفظة:") : QStringLiteral("Net Paid via Wallet:"))
                     : (ar ? QStringLiteral("المطلوب دفعه نقداً للكابتن:") : QStringLiteral("Cash to Pay Captain:")),
              due, QStringLiteral("ridesDetailsDue"), KivoRole::primaryText, std::nullopt, large);
  }
  auto* payment = new QHBoxLayout;
  payment->addWidget(new KivoIconLabel(wallet ? QStringLiteral("account_balance_wallet") : QStringLiteral("payments"), 18,
                                       KivoColor::mutedText()));
  auto* paymentText = ridesScreenLabel(wallet ? (ar ? QStringLiteral("طريقة الدفع: من رصيد المحفظة تلقائياً")
                                                    : QStringLiteral("Payment Method: Wallet Balance"))
                                              : (ar ? QStringLiteral("طريقة الدفع: نقداً للكابتن") : QStringLiteral("Payment Method: Cash")),
                                       KivoRole::mutedText);
  paymentText->setObjectName(QStringLiteral("ridesDetailsPayment"));
  payment->addWidget(paymentText, 1);
  column->addLayout(payment);
  return card;
}

// Puts together the vehicle's name, its passenger limit and an icon. Only the scooter and the
// private car have a limit to show; for other types, the freight truck among them, the chip
// carries the name alone.
QWidget* CustomerRidesScreen::buildRideVehicleSummaryChip(const QString& vehicleType) {
  const bool ar = arabic();
  // The name is Arabic in both languages. Text layout takes its base direction from the first
  // strongly directed character, so the English form needs the left-to-right mark added further
  // down to keep the bracketed limit after the name.
  QString text = ridesVehicleArabicName(vehicleType);
  if (vehicleType == QLatin1String("scooter")) {
    text += QStringLiteral(" (") + (ar ? QStringLiteral("أقصى عدد: 1 فرد") : QStringLiteral("Max: 1 passenger")) + QLatin1Char(')');
  } else if (vehicleType == QLatin1String("private_car")) {
    text += QStringLiteral(" (") + (ar ? QStringLiteral("أقصى عدد: 4 أفراد") : QStringLiteral("Max: 4 passengers")) + QLatin1Char(')');
  }
  // Types other than scooter and freight truck fall back to the car icon, so an unknown type still
  // gets a complete chip.
  const QString icon = vehicleType == QLatin1String("scooter")         ? QStringLiteral("two_wheeler")
                       : vehicleType == QLatin1String("freight_truck") ? QStringLiteral("local_shipping")
                                                                       : QStringLiteral("directions_car");
  auto* chip = new QFrame;
  setRole(chip, KivoRole::tintedBox, KivoColor::primary().at(0.10), {.radius = 14});
  auto* row = new QHBoxLayout(chip);
  row->setContentsMargins(10, 4, 12, 4);
  row->addWidget(new KivoIconLabel(icon, 18, KivoColor::primary()));
  // The Arabic word opens the English text too, which still reads left to right.
  auto* label = ridesScreenLabel(ar ? text : QChar(0x200E) + text, KivoRole::primaryText, {.weight = 700});
  label->setObjectName(QStringLiteral("ridesVehicleChipText"));
  label->setWordWrap(false);
  row->addWidget(label);
  return chip;
}

QWidget* CustomerRidesScreen::buildCustomerNotesBanner(const Json& ride) {
  // Notes made up only of spaces or line breaks count as blank, and the trimmed text is also what
  // the banner shows.
  const QString notes = ride_record::textOr(ride, "customer_notes").trimmed();
  if (notes.isEmpty()) return nullptr;
  const bool ar = arabic();
  auto* banner = ridesTintedBox(kRidesAmber, QStringLiteral("ridesNotesBanner"), 0.12, 10);
  auto* row = new QHBoxLayout(banner);
  row->addWidget(new KivoIconLabel(QStringLiteral("chat_bubble_outline"), 18, kRidesAmber), 0, Qt::AlignTop);
  auto* text = ridesTintedLabel((ar ? QStringLiteral("التعليقات: ") : QStringLiteral("Comments: ")) + notes, kRidesDarkAmber);
  text->setObjectName(QStringLiteral("ridesNotesText"));
  row->addWidget(text, 1);
  return banner;
}

// Picks what ends the active face by the ride's status: a cancel button before the trip begins, a
// box of follow-up actions once it is completed, and null otherwise. The widget has no parent yet;
// the caller takes it over by adding it to a layout.
QWidget* CustomerRidesScreen::buildClosingAction(const Json& ride) {
  const bool ar = arabic();
  const QString status = ride_record::status(ride);
  if (status == QLatin1String("requested") || ridesActiveCaptainStep(status)) {
    // The count decides label, colour and whether the button can be pressed. With 2 left it reads
    // "Cancel Ride (2 of 3 left today)" in red; with 0 it is grey, disabled and says the limit is
    // reached. The 3 is written into the texts, so a different daily limit means changing them
    // here and in the dialogs of cancelActiveRide.
    const int n = m_controller->remainingCancellations();
    const bool left = n >= 1;
    const QString label = left ? (ar ? QStringLiteral("إلغاء طلب المشوار (متبقي ") + QString::number(n) + QStringLiteral(" من 3 اليوم)")
                                     : QStringLiteral("Cancel Ride (") + QString::number(n) + QStringLiteral(" of 3 left today)"))
                               : (ar ? QStringLiteral("تم استنفاد حد الإلغاء اليوم (3 مرات)") : QStringLiteral("Daily cancel limit reached (3/3)"));
    // While a cancel is running the text is empty to make room for the spinner, which is centred
    // inside the button by a layout of its own, and the button is disabled against a second press.
    // The cancelling flag is part of the details key, so the button is rebuilt when the flag
    // changes.
    auto* cancel = ridesScreenButton(m_controller->isCancelling() ? QString() : label, KivoRole::outlinedButton,
                                     QStringLiteral("ridesCancelRide"), [this] { runDetached(cancelActiveRide()); },
                                     left ? kRidesRed : kRidesGrey);
    cancel->setMinimumHeight(46);
    cancel->setEnabled(left && !m_controller->isCancelling());
    if (m_controller->isCancelling()) {
      auto* layout = new QHBoxLayout(cancel);
      layout->addWidget(new KivoSpinner(20, 2.5, kRidesRed), 0, Qt::AlignCenter);
    }
    return cancel;
  }
  // Every status not handled above, an empty one included, ends here without a widget, apart from
  // "completed".
  if (status != QLatin1String("completed")) return nullptr;
  auto* box = new QWidget;
  box->setObjectName(QStringLiteral("ridesCompletedActions"));
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);
  // One copy serves the rating, lost item and complaint handlers, each of which captures it by
  // value and so does not depend on the reference passed in.
  const Json copy = ride;
  auto* rate = ridesScreenButton(ar ? QStringLiteral("قيّم المشوار والكابتن الآن ⭐️") : QStringLiteral("Rate Ride & Captain ⭐️"),
                                 KivoRole::filledButton, QStringLiteral("ridesRateActive"),
                                 [this, copy] { runDetached(promptRideRating(copy, true)); }, kRidesAmber);
  rate->setIcon(iconFor(QStringLiteral("star"), 18, Qt::white, KivoIconStyle::filled));
  rate->setMinimumHeight(48);
  column->addWidget(rate);
  auto* reminder = ridesTintedBox(kRidesBlue, QStringLiteral("ridesDepartureReminder"), 0.10, 12);
  auto* reminderRow = new QHBoxLayout(reminder);
  reminderRow->addWidget(new KivoIconLabel(QStringLiteral("luggage"), 22, kRidesBlue), 0, Qt::AlignTop);
  auto* reminderTexts = new QVBoxLayout;
  reminderTexts->addWidget(ridesTintedLabel(ar ? QStringLiteral("تذكير قبل مغادرة السيارة 🎒") : QStringLiteral("Departure Reminder 🎒"),
                                            kRidesBlue, {.weight = 700}));
  reminderTexts->addWidget(ridesTintedLabel(ar ? QStringLiteral("حمد لله على السلامة! يرجى فحص المقعد للتأكد من عدم نسيان الهاتف أو المحفظة أو الحقائب.")
                                               : QStringLiteral("Arrived safely! Please check around you to ensure no personal belongings are left behind."),
                                            kRidesBlue, {.pixelSize = 12}));
  reminderRow->addLayout(reminderTexts, 1);
  column->addWidget(reminder);
  auto* help = ridesTintedBox(kRidesOrange, QStringLiteral("ridesPostTrip"), 0.10, 12);
  auto* helpColumn = new QVBoxLayout(help);
  auto* helpHead = new QHBoxLayout;
  helpHead->addWidget(new KivoIconLabel(QStringLiteral("support_agent"), 20, kRidesOrange));
  helpHead->addWidget(ridesTintedLabel(ar ? QStringLiteral("خدمة ما بعد انتهاء الرحلة") : QStringLiteral("Post-Trip Assistance"), kRidesOrange,
                                       {.weight = 700}),
                      1);
  helpColumn->addLayout(helpHead);
  auto* helpRow = new QHBoxLayout;
  helpRow->addWidget(ridesScreenButton(ar ? QStringLiteral("إبلاغ عن مفقودات 🎒") : QStringLiteral("Lost Item 🎒"), KivoRole::filledButton,
                                       QStringLiteral("ridesActiveLostItem"), [this, copy] { runDetached(openLostItemSheet(copy)); },
                                       kRidesOrange),
                     1);
  helpRow->addWidget(ridesScreenButton(ar ? QStringLiteral("تسجيل شكوى ⚠️") : QStringLiteral("Report Issue ⚠️"), KivoRole::filledButton,
                                       QStringLiteral("ridesActiveReport"), [this, copy] { runDetached(openRideComplaintSheet(copy)); },
                                       kRidesRed),
                     1);
  helpColumn->addLayout(helpRow);
  column->addWidget(help);
  // Only tells the controller to drop the finished ride; nothing is changed on the screen from
  // here.
  column->addWidget(ridesScreenButton(ar ? QStringLiteral("طلب مشوار جديد") : QStringLiteral("Book New Ride"), KivoRole::outlinedButton,
                                      QStringLiteral("ridesBookNewRide"), [this] { m_controller->clearActiveRide(); }));
  return box;
}

// ---- Changes -----------------------------------------------------------------------------------

QCoro::Task<> CustomerRidesScreen::cancelActiveRide() {
  // The dialog is awaited, and the screen may be destroyed meanwhile. The QPointer then turns
  // null, so after an await it has to be checked before any member is used.
  QPointer<CustomerRidesScreen> self(this);
  if (!m_controller->activeRide()) co_return;
  const bool ar = arabic();
  // The plan is read once, and the limit, the warning, the fee and the remaining count all come
  // from it, so the dialog agrees with itself. It is not refreshed while the dialog is open.
  const CustomerRidesController::CancelPlan plan = m_controller->cancelPlan();
  // At the limit the customer gets a message with a single button, and the cancel request is not
  // sent. The card's button is already disabled at zero, but this method is public and can be
  // called without it.
  if (plan.limitReached) {
    auto* dialog = new KivoDialog(this);
    dialog->setObjectName(QStringLiteral("ridesCancelLimitDialog"));
    dialog->setTitle(ar ? QStringLiteral("تنبيه الحد الأقصى للإلغاء") : QStringLiteral("Cancellation Limit Reached"));
    dialog->body()->addWidget(ridesScreenLabel(ar ? QStringLiteral("لقد استنفدت الحد الأقصى لإلغاء المشاوير المسموح به اليوم (3 مرات).\n"
                                                                   "للحفاظ على موثوقية الخدمة، لا يمكنك إلغاء المزيد من المشاوير اليوم.")
                                                  : QStringLiteral("You have reached the maximum 3 cancellations allowed for today."),
                                               KivoRole::bodyText));
    dialog->addButton(ar ? QStringLiteral("حسناً") : QStringLiteral("OK"), KivoDialog::Accept, QStringLiteral("ridesCancelLimitOk"));
    // No check of self is needed after this await, because nothing of the screen is used before
    // the return.
    co_await KivoDialog::present(dialog);
    co_return;
  }
  auto* dialog = new KivoDialog(this);
  dialog->setObjectName(QStringLiteral("ridesCancelDialog"));
  dialog->setTitle(ar ? QStringLiteral("تأكيد الإلغاء") : QStringLiteral("Confirm Cancellation"));
  dialog->body()->addWidget(ridesScreenLabel(ar ? QStringLiteral("هل أنت متأكد من رغبتك في إلغاء طلب المشوار؟")
                                                : QStringLiteral("Are you sure you want to cancel your ride request?"),
                                             KivoRole::bodyText));
  // Shown only when the plan asks for it. The fee is written without decimals, so a fee of 15.0
  // appears as 15 in the sentence.
  if (plan.warnArrival) {
    const QString fee = formatFixedDecimals(plan.fee, 0);
    auto* warning = ridesTintedBox(kRidesRed, QStringLiteral("ridesCancelWarning"), 0.10, 10);
    auto* row = new QHBoxLayout(warning);
    row->addWidget(new KivoIconLabel(QStringLiteral("warning"), 20, kRidesRed), 0, Qt::AlignTop);
    auto* text = ridesTintedLabel(ar ? QStringLiteral("تنبيه مهم: وصل الكابتن لنقطة الانطلاق بالفعل! إلغاء المشوار الآن يطبق رسوم إلغاء متأخر (") + fee +
                                           QStringLiteral(" ج.م) تُخصم من محفظتك (أو تُسجل كرصيد مستحق) لتعويض الكابتن.")
                                     : QStringLiteral("Warning: Captain already arrived! Cancelling now charges a ") + fee +
                                           QStringLiteral(" EGP late cancellation fee from your wallet to compensate the captain."),
                                  kRidesRed);
    text->setObjectName(QStringLiteral("ridesCancelWarningText"));
    row->addWidget(text, 1);
    dialog->body()->addWidget(warning);
  }
  auto* info = ridesTintedBox(kRidesOrange, QString(), 0.10, 10);
  auto* infoRow = new QHBoxLayout(info);
  infoRow->addWidget(new KivoIconLabel(QStringLiteral("info"), 18, kRidesOrange));
  auto* remaining = ridesTintedLabel(ar ? QStringLiteral("متبقي لك اليوم: ") + QString::number(plan.remaining) + QStringLiteral(" من 3 محاولات إلغاء.")
                                        : QStringLiteral("Remaining cancellations today: ") + QString::number(plan.remaining) + QStringLiteral(" of 3."),
                                     kRidesOrange);
  remaining->setObjectName(QStringLiteral("ridesCancelRemaining"));
  infoRow->addWidget(remaining, 1);
  dialog->body()->addWidget(info);
  dialog->addButton(ar ? QStringLiteral("تراجع") : QStringLiteral("No"), KivoDialog::Reject, QStringLiteral("ridesCancelNo"));
  QPushButton* yes = dialog->addButton(ar ? QStringLiteral("تأكيد الإلغاء") : QStringLiteral("Confirm Cancel"), KivoDialog::Accept,
                                       QStringLiteral("ridesCancelYes"));
  // addButton gives the button its usual look, so the red role has to be set afterwards.
  setRole(yes, KivoRole::filledButton, kRidesRed);
  const int answer = co_await KivoDialog::present(dialog);
  // Only an explicit confirmation goes on. The test of self comes first in effect for what
  // follows, since the next line reads m_controller through the screen.
  if (!self || answer != QDialog::Accepted) co_return;
  co_await m_controller->cancelActiveRide();
}

// Lets the customer pick another vehicle or ask for another captain. The sheet's buttons only
// record the wish and close the sheet; the action starts after the await, so the sheet has
// finished before the controller is called or the next dialog opens. Dismissing the sheet records
// nothing and changes nothing.
QCoro::Task<> CustomerRidesScreen::showChangeVehicleSheet(std::int64_t rideId) {
  QPointer<CustomerRidesScreen> self(this);
  const bool ar = arabic();
  // The results are held by shared pointers because the button handlers and this coroutine both
  // use them, and neither is bound to outlive the other.
  auto choice = std::make_shared<std::optional<QString>>();
  auto other = std::make_shared<bool>(false);
  auto* body = new QWidget;
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(20, 6, 20, 18);
  column->setSpacing(10);
  column->addWidget(ridesScreenLabel(ar ? QStringLiteral("تغيير نوع المركبة أو طلب كابتن آخر 🚗") : QStringLiteral("Change Vehicle / Captain"),
                                     KivoRole::strongText, {.weight = 800, .pixelSize = 17}));
  column->addWidget(ridesScreenLabel(ar ? QStringLiteral("اختر نوع المركبة وسنقوم بإعادة توجيه طلبك لأقرب كابتن متاح")
                                        : QStringLiteral("Select alternative vehicle to redispatch to nearby captains"),
                                     KivoRole::mutedText));
  auto* content = ridesSheetFrame(body, QStringLiteral("ridesChangeVehicleSheet"));
  // The sheet does not exist yet when this is written; present creates it around the content
  // later. It is therefore looked up from the content at the time of the press, and a null result
  // is ignored.
  const auto close = [content] {
    if (KivoBottomSheet* sheet = KivoBottomSheet::of(content)) sheet->accept();
  };
  struct Choice {
    const char* key;
    const char* english;
    const char* arabicName;
    const char* englishLine;
    const char* arabicLine;
    const char* icon;
  };
  // The keys are the values passed to handleChangeVehicle and compared with the controller's
  // vehicle type, so they must match exactly; the other columns are only for display. The names
  // and lines hold Arabic letters and bullets and must be read as UTF-8 below, whereas keys and
  // icon names are plain ASCII.
  static const Choice kChoices[] = {
      {"private_car", "Private Car", "ملاكي", "Comfortable sedan • Max 4 passengers", "سيارة خاصة مريحة • أقصى عدد 4 أفراد", "directions_car"},
      {"scooter", "Scooter", "سكوتر", "Fast and economical • Max 1 passenger", "سريع واقتصادي • أقصى عدد 1 فرد فقط", "two_wheeler"}};
  for (const Choice& entry : kChoices) {
    const QString key = QString::fromLatin1(entry.key);
    // The current vehicle is the controller's, not read from a ride record. Its card gets a
    // thicker border and a check mark but can still be pressed, and then its key is handed on like
    // the other one.
    const bool current = key == m_controller->vehicleType();
    auto* card = ridesScreenButton(QString(), KivoRole::outlinedButton, QStringLiteral("ridesVehicleChoice_") + key, [choice, key, close] {
      *choice = key;
      close();
    });
    card->setMinimumHeight(64);
    if (current) {
      setLook(card, {.role = KivoRole::tonalButton, .tint = KivoColor::primary(), .side = KivoColor::primary(), .shape = {.borderWidth = 2}});
    }
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(12, 8, 12, 8);
    auto* icon = new KivoIconLabel(QString::fromLatin1(entry.icon), 26, KivoColor::primary());
    // The icon, both texts and the mark let mouse events through, so the whole card reacts as one
    // button.
    icon->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(icon);
    auto* texts = new QVBoxLayout;
    auto* name = ridesScreenLabel(ar ? QString::fromUtf8(entry.arabicName) : QString::fromUtf8(entry.english), KivoRole::strongText,
                                  {.weight = 700});
    auto* line = ridesScreenLabel(ar ? QString::fromUtf8(entry.arabicLine) : QString::fromUtf8(entry.englishLine), KivoRole::mutedText,
                                  {.pixelSize = 12});
    name->setAttribute(Qt::WA_TransparentForMouseEvents);
    line->setAttribute(Qt::WA_TransparentForMouseEvents);
    texts->addWidget(name);
    texts->addWidget(line);
    row->addLayout(texts, 1);
    // The arrow points the way the text is read: back in Arabic, forward in English.
    auto* mark = new KivoIconLabel(current ? QStringLiteral("check_circle") : (ar ? QStringLiteral("arrow_back_ios") : QStringLiteral("arrow_forward_ios")),
                                   20, current ? KivoColor::primary() : KivoColor::mutedText());
    mark->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(mark);
    column->addWidget(card);
  }
  auto* another = ridesScreenButton(ar ? QStringLiteral("استبعاد الكابتن الحالي والبحث عن كابتن آخر 🔄")
                                       : QStringLiteral("Exclude current captain & search another"),
                                    KivoRole::outlinedButton, QStringLiteral("ridesVehicleSheetChangeCaptain"), [other, close] {
                                      *other = true;
                                      close();
                                    },
                                    kRidesDeepOrange);
  another->setMinimumHeight(44);
  column->addWidget(another);
  column->addStretch();
  KivoBottomSheetOptions options;
  options.heightFraction = 0.6;
  co_await KivoBottomSheet::present(this, content, options);
  // Both actions below go through the screen, so they are dropped if it was destroyed while the
  // sheet was open.
  if (!self) co_return;
  // The outer dereference reaches the optional, whose presence means that a vehicle card was
  // pressed; the double one then yields its key. Asking for another captain leads to the
  // confirmation dialog, so that choice is not yet final.
  if (*choice) {
    co_await m_controller->handleChangeVehicle(rideId, **choice);
  } else if (*other) {
    co_await showChangeCaptainDialog(rideId);
  }
}

// Asks before the current captain is given up. It is opened from the captain card and from the
// vehicle sheet. The ride's id is passed along by value, so the answer applies to the ride the
// question was about, even if the active ride changes while the dialog is open.
QCoro::Task<> CustomerRidesScreen::showChangeCaptainDialog(std::int64_t rideId) {
  QPointer<CustomerRidesScreen> self(this);
  const bool ar = arabic();
  auto* dialog = new KivoDialog(this);
  dialog->setObjectName(QStringLiteral("ridesChangeCaptainDialog"));
  dialog->setTitle(QStringLiteral("🔄 ") + (ar ? QStringLiteral("تغيير الكابتن") : QStringLiteral("Change Captain")));
  dialog->body()->addWidget(ridesScreenLabel(ar ? QStringLiteral("هل ترغب في استبعاد هذا الكابتن والبحث عن كابتن بديل؟ لن يتم إسناد هذا الكابتن لنفس المشوار مجدداً.")
                                                : QStringLiteral("Do you want to change this captain and search for another one? This captain will not be assigned to this ride again."),
                                             KivoRole::bodyText));
  QPushButton* no = dialog->addButton(ar ? QStringLiteral("إلغاء") : QStringLiteral("Cancel"), KivoDialog::Reject,
                                      QStringLiteral("ridesChangeCaptainNo"));
  setRole(no, KivoRole::textButton, KivoColor::mutedText());
  QPushButton* yes = dialog->addButton(ar ? QStringLiteral("تغيير الكابتن") : QStringLiteral("Change Captain"), KivoDialog::Accept,
                                       QStringLiteral("ridesChangeCaptainYes"));
  setRole(yes, KivoRole::filledButton, kRidesDeepOrange);
  yes->setIcon(iconFor(QStringLiteral("check"), 16, Qt::white));
  const int answer = co_await KivoDialog::present(dialog);
  // Refusing or closing the dialog leaves the captain as he is, and a destroyed screen ends the
  // task before its controller is used.
  if (!self || answer != QDialog::Accepted) co_return;
  co_await m_controller->changeCaptainAction(rideId);
}

// Tries the WhatsApp chat first and falls back to the dialler when that fails. The strings are
// taken by value because the coroutine goes on after the caller has returned.
QCoro::Task<> CustomerRidesScreen::openCaptainWhatsApp(QString phone, QString rideCode) {
  QPointer<CustomerRidesScreen> self(this);
  // The launcher is copied into a local, so the calls after an await do not need the controller.
  // The default captures nothing and takes its address by value, which keeps its coroutine
  // independent of this scope.
  std::function<QCoro::Task<bool>(QString)> launcher = m_controller->deps().launchUrl;
  if (!launcher) {
    launcher = [](QString url) -> QCoro::Task<bool> { co_return co_await launchUrl(url, UrlLaunchMode::externalApplication); };
  }
  // Built before the first await, while the screen is certain to exist, since arabic() belongs to
  // it.
  const QString chat = rideWhatsAppUrl(phone, rideCode, arabic());
  bool opened = false;
  try {
    // A launcher that throws is treated like one that answers false, so either way the dialler
    // gets its turn.
    opened = co_await launcher(chat);
  } catch (...) {
    opened = false;
  }
  // A screen closed in the meantime also ends the attempt, so the dialler does not open for a page
  // the customer has already left.
  if (opened || !self) co_return;
  // No WhatsApp here: the dialler with the number as the captain gave it.
  const QString dial = QStringLiteral("tel:") + phone;
  // This is the last resort: its result is not read and an exception is swallowed, so a device
  // that can open neither simply shows nothing.
  try {
    co_await launcher(dial);
  } catch (...) {
  }
}

void CustomerRidesScreen::openFullScreenImage(const QString& address, const QString& title) {
  // A blank address opens no viewer. The check is needed here as well as in the card, because the
  // method is public and other callers pass their own addresses.
  if (address.trimmed().isEmpty()) return;
  RideImageViewer::open(this, address, title);
}

}  // namespace kivo
