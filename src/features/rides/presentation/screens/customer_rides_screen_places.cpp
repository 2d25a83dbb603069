// The parts of the booking face above the form (the rating reminder, the one-tap destinations,
// the scheduled rides) and the saved places bar of the places card, of CustomerRidesScreen.

#include "features/rides/presentation/screens/customer_rides_screen.h"

#include "core/utils/detached_task.h"
#include "core/widgets/kivo_dialog.h"
#include "core/widgets/kivo_flow_layout.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/kivo_snack_bar.h"
#include "core/widgets/kivo_spinner.h"
#include "core/widgets/widget_theme.h"
#include "features/rides/domain/ride_record.h"
#include "features/rides/presentation/widgets/map_location_picker.h"
#include "features/rides/presentation/widgets/ride_ui_parts.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace kivo {

namespace {

// The one-tap destinations, in their order.
struct RidesQuickCell {
  // Does three jobs: it picks the saved place in ridesSavedPlace, forms the object names of the
  // cell's button and state label, and becomes the kind that handleOneTapDestination saves under.
  // A new key has to be added to both of those functions too, or its cell would stay on "+ Set"
  // and its place would be saved as "university".
  const char* key;
  const char* emoji;
  // Written as 0xAARRGGBB and read with QColor::fromRgba, which keeps the alpha byte. The leading
  // FF is therefore needed; with 00 there the colour would be fully transparent.
  QRgb colour;
  const char* english;
  const char* arabic;
};
constexpr RidesQuickCell kRidesQuickCells[] = {
    {"home", "🏠", 0xFF2563EB, "Home", "البيت"},
    {"work", "💼", 0xFF7C3AED, "Work", "العمل"},
    // The weight lifter and the male sign, each in its emoji form, without a joiner between.
    {"club", "\U0001F3CB\uFE0F\u2642\uFE0F", 0xFF059669, "Club", "النادي"},
    {"university", "🎓", 0xFFD97706, "Uni", "الجامعة"},
};

// Gives a copy of the saved place, so a click handler can keep it after the controller's data has
// changed. An unset place and an unknown kind look the same to the caller: both give nullopt.
// "favorite" falls in the second group, since favourites are a list of their own.
std::optional<MapPlaceResult> ridesSavedPlace(const SavedRidePlacesData& saved, const QString& kind) {
  if (kind == QLatin1String("home")) return saved.home;
  if (kind == QLatin1String("work")) return saved.work;
  if (kind == QLatin1String("club")) return saved.club;
  if (kind == QLatin1String("university")) return saved.university;
  return std::nullopt;
}

// Prepares the map picker for saving a shortcut, for both coroutines that open it. A missing city
// or governorate becomes an empty hint. The reference point is the one for slot 0, even while the
// pickup is the target of the saved places bar.
MapLocationPickerInput ridesShortcutPickerInput(const CustomerRidesController& rides, const QString& title) {
  MapLocationPickerInput input;
  input.title = title;
  const RideCustomerArea area = rides.customerArea();
  input.cityHint = area.city.value_or(QString());
  input.governorateHint = area.governorate.value_or(QString());
  const MapPlaceCoordinate reference = rides.referencePointForTarget(0);
  input.referencePoint = MapLatLng{reference.latitude, reference.longitude};
  return input;
}

}  // namespace

// Builds a new banner at each call. The layouts take the labels and the button into the banner,
// and the banner itself has no parent yet, so the caller has to place it in a layout or own it.
QWidget* CustomerRidesScreen::buildRatingReminder() {
  const bool ar = arabic();
  auto* banner = new QFrame;
  banner->setObjectName(QStringLiteral("ridesRatingReminder"));
  setLook(banner, {.role = KivoRole::tintedBox, .tint = kRidesAmber, .shape = {.radius = 16}, .fillTo = kRidesOrange});
  auto* row = new QHBoxLayout(banner);
  row->setContentsMargins(14, 12, 14, 12);
  row->addWidget(new KivoIconLabel(QStringLiteral("star"), 28, KivoColor::fixed(Qt::white)));
  auto* texts = new QVBoxLayout;
  auto* title = new QLabel(ar ? QStringLiteral("لديك مشوار مكتمل بانتظار تقييمك! ⭐️") : QStringLiteral("Trip completed! Waiting for rating ⭐️"));
  title->setWordWrap(true);
  setRole(title, KivoRole::fixedText, KivoColor::fixed(Qt::white), {.weight = 800, .pixelSize = 15});
  texts->addWidget(title);
  auto* line = new QLabel(ar ? QStringLiteral("اضغط هنا لتقييم الكابتن وتجربة المشوار") : QStringLiteral("Tap to rate captain and trip experience"));
  line->setWordWrap(true);
  setRole(line, KivoRole::fixedText, KivoColor::fixed(Qt::white), {.pixelSize = 12});
  texts->addWidget(line);
  row->addLayout(texts, 1);
  // The ride is read once and copied into the click handler, so the button rates the ride that was
  // waiting when the banner was built, even if the controller has moved on since. With no such
  // ride the handler carries an empty JSON object.
  const Json ride = m_controller->rideAwaitingRating().value_or(Json::object());
  auto* rate = ridesScreenButton(ar ? QStringLiteral("قيّم الآن") : QStringLiteral("Rate Now"), KivoRole::filledButton,
                                 QStringLiteral("ridesRateNow"), [this, ride] { runDetached(promptRideRating(ride, true)); });
  setLook(rate, {.role = KivoRole::filledButton, .tint = KivoColor::fixed(Qt::white), .ink = KivoColor::fixed(QColor(0xE6, 0x51, 0x00))});
  row->addWidget(rate);
  return banner;
}

// Each cell is a button with a small column of labels laid over it: emoji, name and state. What is
// saved is read while building, so the bar has to be built again before a newly saved place shows
// in its cell or is used by its click.
QWidget* CustomerRidesScreen::buildQuickDestinationsBar() {
  const bool ar = arabic();
  auto* card = ridesScreenCard(QStringLiteral("ridesQuickDestinations"));
  auto* column = new QVBoxLayout(card);
  column->setContentsMargins(12, 10, 12, 12);
  column->setSpacing(8);
  auto* head = new QHBoxLayout;
  head->addWidget(new KivoIconLabel(QStringLiteral("flash_on"), 18, kRidesAmber));
  head->addWidget(ridesScreenLabel(ar ? QStringLiteral("وجهاتك السريعة بنقرة واحدة ⚡") : QStringLiteral("Quick Destinations ⚡"),
                                   KivoRole::strongText, {.weight = 800}),
                  1);
  head->addWidget(ridesScreenLabel(ar ? QStringLiteral("حساب وطلب مباشر") : QStringLiteral("One-Tap Request"), KivoRole::mutedText,
                                   {.pixelSize = 11}));
  column->addLayout(head);
  auto* cells = new QHBoxLayout;
  cells->setSpacing(8);
  for (const RidesQuickCell& cell : kRidesQuickCells) {
    const QString key = QString::fromLatin1(cell.key);
    const QString label = ar ? QString::fromUtf8(cell.arabic) : QString::fromUtf8(cell.english);
    // This one copy decides the cell's look, its state text and what the click does, so the three
    // cannot disagree. If home is saved, the cell is tinted, reads "Go" and applies the place; if
    // not, it is outlined, reads "+ Set" and opens the map.
    const std::optional<MapPlaceResult> place = ridesSavedPlace(m_controller->savedPlaces(), key);
    const KivoColor colour = KivoColor::fixed(QColor::fromRgba(cell.colour));
    // The button's own text stays empty because the labels inside it show the content. The
    // accessible name set below gives screen readers the word that the button text would have
    // given.
    auto* button = ridesScreenButton(QString(), KivoRole::outlinedButton, QStringLiteral("ridesQuick_") + key,
                                     [this, key, label, place] { runDetached(handleOneTapDestination(key, label, place)); });
    if (place) setLook(button, {.role = KivoRole::tonalButton, .tint = colour, .side = colour, .shape = {.radius = 14}});
    // A push button works out its size hint from its own text and icon, not from a layout placed
    // inside it. Without a minimum height the empty text would leave too little room for the three
    // stacked labels.
    button->setMinimumHeight(78);
    button->setAccessibleName(label);
    auto* inner = new QVBoxLayout(button);
    inner->setContentsMargins(4, 6, 4, 6);
    inner->setSpacing(2);
    auto* emoji = new QLabel(QString::fromUtf8(cell.emoji));
    emoji->setAlignment(Qt::AlignCenter);
    QFont big = emoji->font();
    big.setPixelSize(22);
    emoji->setFont(big);
    auto* name = place ? ridesTintedLabel(label, colour, {.weight = 800, .pixelSize = 12})
                       : ridesScreenLabel(label, KivoRole::strongText, {.weight = 700, .pixelSize = 12});
    name->setWordWrap(false);
    // The wording follows the two paths of handleOneTapDestination: "Go" where a tap applies the
    // saved place at once, "+ Set" where it first asks for a place on the map.
    auto* state = place ? ridesTintedLabel(ar ? QStringLiteral("احسب ⚡") : QStringLiteral("Go"), kRidesDarkAmber, {.weight = 700, .pixelSize = 11})
                        : ridesScreenLabel(ar ? QStringLiteral("+ تعيين") : QStringLiteral("+ Set"), KivoRole::mutedText, {.pixelSize = 11});
    state->setObjectName(QStringLiteral("ridesQuickState_") + key);
    state->setWordWrap(false);
    for (QLabel* part : {emoji, name, state}) {
      part->setAlignment(Qt::AlignCenter);
      // The labels cover most of the button, so they let mouse events through to it. Otherwise
      // they would be the widgets under the cursor, and hovering or pressing on the text could
      // miss the button.
      part->setAttribute(Qt::WA_TransparentForMouseEvents);
      inner->addWidget(part);
    }
    cells->addWidget(button, 1);
  }
  column->addLayout(cells);
  return card;
}

// Lays out one tile per scheduled ride under a heading with the count, so three rides give
// "Upcoming Scheduled Rides (3)". An empty list would still give the frame with "(0)", so whether
// to show the section is up to the caller.
QWidget* CustomerRidesScreen::buildScheduledRidesSection() {
  const bool ar = arabic();
  // A reference into the controller's list, good for the length of this method because nothing
  // here suspends. Whatever has to last longer, such as the cancel handler, takes its own copy of
  // the ride.
  const QList<Json>& rides = m_controller->scheduledRides();
  auto* frame = ridesTintedBox(kRidesIndigo, QStringLiteral("ridesScheduledSection"), 0.08, 16);
  auto* column = new QVBoxLayout(frame);
  column->setContentsMargins(14, 12, 14, 12);
  column->setSpacing(8);
  auto* head = new QHBoxLayout;
  head->addWidget(new KivoIconLabel(QStringLiteral("event"), 20, kRidesIndigo));
  auto* title = ridesTintedLabel((ar ? QStringLiteral("المشاوير المجدولة القادمة (") : QStringLiteral("Upcoming Scheduled Rides (")) +
                                     QString::number(rides.size()) + QLatin1Char(')'),
                                 kRidesIndigo, {.weight = 800});
  title->setObjectName(QStringLiteral("ridesScheduledTitle"));
  head->addWidget(title, 1);
  column->addLayout(head);
  column->addWidget(ridesScreenLabel(ar ? QStringLiteral("يمكنك طلب مشوار فوري الآن بشكل طبيعي، وسنرسل لك تذكيراً قبل الموعد بـ 30 دقيقة.")
                                        : QStringLiteral("You can still book an immediate ride right now. We will remind you 30 min before pickup."),
                                     KivoRole::mutedText, {.pixelSize = 12}));
  // Read once before the loop so that all tiles are compared with the same value. It is empty
  // while no cancellation is running.
  const std::optional<std::int64_t> cancelling = m_controller->scheduledRideBeingCancelled();
  for (const Json& ride : rides) {
    auto* tile = ridesScreenCard(QStringLiteral("ridesScheduledTile"));
    auto* tileColumn = new QVBoxLayout(tile);
    tileColumn->setContentsMargins(12, 10, 12, 10);
    tileColumn->setSpacing(6);
    auto* first = new QHBoxLayout;
    auto* when = ridesScreenLabel(latinRun(ride_record::textOr(ride, "ride_code")) + QStringLiteral(" • ") +
                                      CustomerRidesController::formatScheduledLabel(ride, ar),
                                  KivoRole::strongText, {.weight = 700});
    when->setObjectName(QStringLiteral("ridesScheduledWhen"));
    first->addWidget(when, 1);
    // The final fare wins over the estimate, and "0" stands when the record yields neither. With
    // no final fare and an estimate of 45, the loop passes the first key, takes "45" from the
    // second and stops.
    QString fare = QStringLiteral("0");
    for (const char* key : {"final_fare", "estimated_fare"}) {
      if (const auto value = ride_record::text(ride, key)) {
        fare = *value;
        break;
      }
    }
    auto* fareLabel = ridesScreenLabel(moneyRun(fare + QStringLiteral(" ج.م"), ar), KivoRole::primaryText, {.weight = 800});
    fareLabel->setObjectName(QStringLiteral("ridesScheduledFare"));
    fareLabel->setWordWrap(false);
    first->addWidget(fareLabel);
    tileColumn->addLayout(first);
    auto* route = ridesScreenLabel(ride_record::textOr(ride, "pickup_address") + QStringLiteral(" ➔ ") +
                                       ride_record::textOr(ride, "dropoff_address"),
                                   KivoRole::mutedText, {.pixelSize = 12});
    // Limits the route to two lines of text plus 2 pixels, so long addresses cannot stretch the
    // tile. At a line spacing of 16 the limit is 34 pixels, and text beyond it is cut off.
    route->setMaximumHeight(route->fontMetrics().lineSpacing() * 2 + 2);
    tileColumn->addWidget(route);
    auto* last = new QHBoxLayout;
    const QString promo = ride_record::textOr(ride, "promo_code");
    // A ride without a promo code gets no chip. The stretch after this block is added in both
    // cases, so the cancel button keeps its place at the end of the row.
    if (!promo.isEmpty()) {
      auto* chip = ridesScreenLabel((ar ? QStringLiteral("كود: ") : QStringLiteral("Promo: ")) + latinRun(promo), KivoRole::pill,
                                    {.weight = 700, .pixelSize = 11});
      chip->setWordWrap(false);
      setTint(chip, kRidesTeal);
      last->addWidget(chip);
    }
    last->addStretch();
    const std::optional<std::int64_t> id = ride_record::integer(ride, "id");
    // The handler runs long after this loop, when the controller may have replaced its list, so it
    // holds a whole ride of its own.
    const Json copy = ride;
    auto* cancel = ridesScreenButton(ar ? QStringLiteral("إلغاء الجدولة") : QStringLiteral("Cancel"), KivoRole::textButton,
                                     QStringLiteral("ridesScheduledCancel"), [this, copy] { runDetached(cancelScheduledRide(copy)); }, kRidesRed);
    cancel->setIcon(iconFor(QStringLiteral("cancel"), 16, kRidesRed));
    // The test for an id comes first because two empty optionals compare equal. Without it, a ride
    // with no id would show as being cancelled whenever no cancellation is running. With
    // cancelling at 7, the tile of ride 7 alone is disabled and spins.
    if (id && cancelling == id) {
      cancel->setEnabled(false);
      (new KivoButtonSpinner(cancel, 16, QColor(0xE5, 0x39, 0x35)))->setRunning(true, QIcon());
    }
    last->addWidget(cancel);
    tileColumn->addLayout(last);
    column->addWidget(tile);
  }
  return frame;
}

// Builds two rows: the upper one chooses which end of the trip the shortcuts fill and offers
// saving, the lower one is a sideways scrolling strip of shortcuts. Target and saved places are
// read here and captured by the handlers, so a change in either calls for a new bar.
QWidget* CustomerRidesScreen::buildSavedPlacesBar() {
  const bool ar = arabic();
  auto* bar = new QWidget;
  bar->setObjectName(QStringLiteral("ridesSavedPlacesBar"));
  auto* column = new QVBoxLayout(bar);
  column->setContentsMargins(0, 0, 0, 4);
  column->setSpacing(6);
  auto* first = new QHBoxLayout;
  first->setSpacing(6);
  first->addWidget(new KivoIconLabel(QStringLiteral("bookmark"), 18, KivoColor::primary()));
  first->addWidget(ridesScreenLabel(ar ? QStringLiteral("اختصاراتك:") : QStringLiteral("Saved:"), KivoRole::strongText, {.weight = 700}));
  const int target = m_controller->savedPlaceTarget();
  for (const auto& [slot, english, arabicText, name] :
       {std::tuple{0, "Dropoff", "للوجهة", "ridesSavedTargetDropoff"}, std::tuple{-1, "Pickup", "للانطلاق", "ridesSavedTargetPickup"}}) {
    // A plain int for the handler to capture, since not every C++20 compiler accepts a structured
    // binding in a lambda capture.
    const int value = slot;
    auto* chip = ridesScreenButton(ar ? QString::fromUtf8(arabicText) : QString::fromUtf8(english), KivoRole::chip, QString::fromLatin1(name),
                                   [this, value] { m_controller->setSavedPlaceTarget(value); });
    setSelected(chip, target == slot);
    first->addWidget(chip);
  }
  first->addStretch();
  auto* save = ridesScreenButton(ar ? QStringLiteral("حفظ مكان") : QStringLiteral("Save"), KivoRole::textButton, QStringLiteral("ridesSavePlace"),
                                 [this] { runDetached(openSavePlaceDialog(std::nullopt)); });
  save->setIcon(iconFor(QStringLiteral("bookmark_add"), 18, KivoColor::primary()));
  first->addWidget(save);
  column->addLayout(first);

  auto* strip = new QWidget;
  auto* row = new QHBoxLayout(strip);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(6);
  // Reduces the target to the two slots this bar can fill: the pickup slot stays as it is and any
  // other value becomes 0, the dropoff. The zone button, the home and work chips and the
  // favourites all use this value, so they fill the same field.
  const int slot = target == CustomerRidesController::kPickupTarget ? CustomerRidesController::kPickupTarget : 0;
  auto* zone = ridesScreenButton(ar ? QStringLiteral("🏙️ اختيار المنطقة والمعالم / رقم البيت") : QStringLiteral("🏙️ By Zone & Landmarks / House No."),
                                 KivoRole::chip, QStringLiteral("ridesSavedZone"), [this, slot] { openZonePicker(slot); });
  zone->setIcon(iconFor(QStringLiteral("apartment"), 16, KivoColor::primary()));
  row->addWidget(zone);
  const SavedRidePlacesData& saved = m_controller->savedPlaces();
  // Home and work alone have a chip here even when unset. A saved club or university has none in
  // this strip and is reached through the quick destinations bar.
  for (const auto& [kind, emoji, setEnglish, setArabic, savedEnglish, savedArabic] :
       {std::tuple{"home", "🏠", "+ Set Home", "+ تحديد البيت", "My Home", "بيتي 📍"},
        std::tuple{"work", "💼", "+ Set Work", "+ تحديد العمل", "My Work", "مقر العمل 📍"}}) {
    const QString key = QString::fromLatin1(kind);
    const std::optional<MapPlaceResult> place = ridesSavedPlace(saved, key);
    // The emoji is kept and the words change with the state. In English, home reads "🏠 + Set Home"
    // while it is unset and "🏠 My Home" once saved.
    const QString text = QString::fromUtf8(emoji) + QLatin1Char(' ') +
                         (place ? (ar ? QString::fromUtf8(savedArabic) : QString::fromUtf8(savedEnglish))
                                : (ar ? QString::fromUtf8(setArabic) : QString::fromUtf8(setEnglish)));
    // A saved place goes straight into the chosen slot. An unset one opens the save dialog with
    // its kind already selected, and that path saves the shortcut without filling the slot.
    auto* chip = ridesScreenButton(text, KivoRole::chip, QStringLiteral("ridesSaved_") + key, [this, key, place, slot] {
      if (place) {
        m_controller->selectPlaceResult(slot, *place);
      } else {
        runDetached(openSavePlaceDialog(key));
      }
    });
    if (place) setRole(chip, KivoRole::chip, std::nullopt, {.weight = 700});
    row->addWidget(chip);
  }
  // The index serves only for object names such as ridesFavorite0, and it shifts when an earlier
  // favourite is removed. The handlers therefore capture the favourite itself and pass that to the
  // controller, not its position.
  for (int i = 0; i < saved.favorites.size(); ++i) {
    const MapPlaceResult favorite = saved.favorites[i];
    auto* holder = new QFrame;
    setRole(holder, KivoRole::outlinedBox, std::nullopt, {.radius = 16});
    auto* holderRow = new QHBoxLayout(holder);
    holderRow->setContentsMargins(2, 0, 2, 0);
    holderRow->setSpacing(0);
    auto* chip = ridesScreenButton(QString(), KivoRole::textButton, QStringLiteral("ridesFavorite") + QString::number(i),
                                   [this, favorite, slot] { m_controller->selectPlaceResult(slot, favorite); });
    // The text is set after the button exists because shortening needs the button's own font
    // metrics. The title is cut to 150 pixels, with the star added outside that limit, and the
    // tooltip carries the full address.
    chip->setText(QStringLiteral("⭐ ") + chip->fontMetrics().elidedText(favorite.title, Qt::ElideRight, 150));
    chip->setToolTip(favorite.fullAddress);
    holderRow->addWidget(chip);
    auto* remove = ridesScreenIconButton(QStringLiteral("close"), ar ? QStringLiteral("حذف") : QStringLiteral("Remove"),
                                         QStringLiteral("ridesFavoriteRemove") + QString::number(i),
                                         [this, favorite] { runDetached(m_controller->removeFavorite(favorite)); }, KivoColor::mutedText());
    remove->setIconSize(QSize(14, 14));
    holderRow->addWidget(remove);
    row->addWidget(holder);
  }
  row->addStretch();
  auto* scroll = new QScrollArea;
  scroll->setObjectName(QStringLiteral("ridesSavedStrip"));
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  scroll->viewport()->setAutoFillBackground(false);
  strip->setAutoFillBackground(false);
  scroll->setWidget(strip);
  // Measured from the finished strip, so it has to come after all chips have been added. The
  // vertical scroll bar is off, so a lower height would hide part of the chips with no way to
  // reach it. A strip hint of 36 gives a height of 50.
  scroll->setFixedHeight(strip->sizeHint().height() + 14);
  column->addWidget(scroll);
  return bar;
}

// Saves a place under a kind in one of two ways. With a pickup or a first stop already chosen, a
// dialog offers those places; with neither, the map picker supplies one. Without an initial kind
// it starts at "home". The argument is taken by value because the coroutine outlives the click
// that started it.
QCoro::Task<> CustomerRidesScreen::openSavePlaceDialog(std::optional<QString> initialKind) {
  // The screen can be destroyed while the coroutine waits. The pointer then turns null, and it is
  // tested after each wait that is followed by further use of this or m_controller.
  QPointer<CustomerRidesScreen> self(this);
  const bool ar = arabic();
  // Both places are copied before the first wait, so the dialog offers and saves what was chosen
  // when it was opened, even if the booking form changes meanwhile.
  const std::optional<MapPlaceResult> pickup = m_controller->currentPlaceFromSlot(CustomerRidesController::kPickupTarget);
  const std::optional<MapPlaceResult> first = m_controller->currentPlaceFromSlot(0);
  const bool pickupTarget = m_controller->savedPlaceTarget() == CustomerRidesController::kPickupTarget;
  QString kind = initialKind.value_or(QStringLiteral("home"));
  // There is nothing to offer in a dialog, so the user goes straight to the map. This path has no
  // kind chips: the place is saved under the initial kind, which is "home" when the Save button
  // started it.
  if (!pickup && !first) {
    const MapLocationPickerInput input = ridesShortcutPickerInput(
        *m_controller, ar ? QStringLiteral("حدد الموقع على الخريطة لحفظه في الاختصارات") : QStringLiteral("Pick place on map to save shortcut"));
    const std::optional<MapLocationResult> result = co_await MapLocationPickerDialog::show(this, input);
    if (!self || !result) co_return;
    MapPlaceResult place;
    // A title that is missing or made up of spaces gives way to the address, so the shortcut has a
    // readable name whenever the address has one. A real title is kept as it came, without
    // trimming.
    place.title = result->title.value_or(QString()).trimmed().isEmpty() ? result->address : *result->title;
    place.subtitle = result->subtitle.value_or(QString());
    place.fullAddress = result->address;
    place.latitude = result->latitude;
    place.longitude = result->longitude;
    place.score = 100;
    place.source = QStringLiteral("arcgis");
    co_await m_controller->saveShortcut(kind, place, std::nullopt);
    if (!self) co_return;
    showKivoSnackBar(this, ar ? QStringLiteral("تم حفظ المكان في الاختصارات السريعة بنجاح ✓") : QStringLiteral("Place saved to quick shortcuts successfully ✓"),
                     std::nullopt, {}, std::chrono::seconds(3), KivoSnackBarTone::success);
    co_return;
  }
  // The pickup when it is the target (or the only place), the first stop otherwise.
  auto fromPickup = std::make_shared<bool>((pickupTarget && pickup) || !first);
  // Held in shared pointers, like the source choice, because the handlers below capture by value.
  // With plain variables each handler would change its own copy, and the code after the dialog
  // would not see the choice.
  auto chosenKind = std::make_shared<QString>(kind);
  // Reads the source choice at each call, so the same lambda gives the current place before,
  // during and after the dialog. Falling back to the other place means no empty optional is read,
  // which relies on the early exit above when both are empty. If the pickup is the target but only
  // the first stop is set, the first stop is given.
  const auto shown = [pickup, first, fromPickup] { return *fromPickup ? (pickup ? *pickup : *first) : (first ? *first : *pickup); };

  auto* dialog = new KivoDialog(this);
  dialog->setObjectName(QStringLiteral("ridesSavePlaceDialog"));
  dialog->setTitle(ar ? QStringLiteral("حفظ مكان في الاختصارات") : QStringLiteral("Save Place Shortcut"));
  QVBoxLayout* body = dialog->body();
  auto* label = new QLineEdit(shown().title);
  label->setObjectName(QStringLiteral("ridesSavePlaceLabel"));
  auto* address = ridesTintedBox(KivoColor::softSurface(), QString(), 1.0, 10);
  auto* addressRow = new QHBoxLayout(address);
  auto* addressText = ridesScreenLabel(shown().fullAddress, KivoRole::bodyText);
  addressText->setObjectName(QStringLiteral("ridesSavePlaceAddress"));
  addressRow->addWidget(addressText, 1);
  QList<QPushButton*> sourceChips;
  // A choice of source makes sense only when both places exist. With one place the list of chips
  // stays empty, and the loops over it further down do nothing.
  if (pickup && first) {
    body->addWidget(ridesScreenLabel(ar ? QStringLiteral("المكان المراد حفظه:") : QStringLiteral("Place to save:"), KivoRole::strongText));
    auto* sources = new QHBoxLayout;
    for (const bool isPickup : {true, false}) {
      auto* chip = ridesScreenButton(isPickup ? (ar ? QStringLiteral("نقطة الانطلاق") : QStringLiteral("Pickup"))
                                              : (ar ? QStringLiteral("وجهة الوصول") : QStringLiteral("Dropoff")),
                                     KivoRole::chip, isPickup ? QStringLiteral("ridesSaveSourcePickup") : QStringLiteral("ridesSaveSourceDropoff"),
                                     nullptr);
      // The order matters: refresh and the click handlers below take index 0 as the pickup and the
      // other index as the dropoff.
      sourceChips << chip;
      sources->addWidget(chip);
    }
    sources->addStretch();
    body->addLayout(sources);
  }
  body->addWidget(address);
  body->addWidget(ridesScreenLabel(ar ? QStringLiteral("تصنيف المكان:") : QStringLiteral("Shortcut Type:"), KivoRole::strongText));
  auto* kinds = new KivoFlowLayout(nullptr, 6);
  QList<QPair<QString, QPushButton*>> kindChips;
  for (const auto& [key, english, arabicText] :
       {std::tuple{"home", "🏠 Home", "🏠 البيت"}, std::tuple{"work", "💼 Work", "💼 العمل"},
        std::tuple{"club", "\U0001F3CB\uFE0F\u2642\uFE0F Club", "\U0001F3CB\uFE0F\u2642\uFE0F النادي"},
        std::tuple{"university", "🎓 University", "🎓 الجامعة"}, std::tuple{"favorite", "⭐ Favorite", "⭐ المفضلة"}}) {
    // Created without a handler because the click has to call refresh, which can be defined only
    // after all chips exist. The connections follow further down.
    auto* chip = ridesScreenButton(ar ? QString::fromUtf8(arabicText) : QString::fromUtf8(english), KivoRole::chip,
                                   QStringLiteral("ridesSaveKind_") + QString::fromLatin1(key), nullptr);
    kindChips.append({QString::fromLatin1(key), chip});
    kinds->addWidget(chip);
  }
  body->addLayout(kinds);
  auto* labelTitle = ridesScreenLabel(ar ? QStringLiteral("اسم المكان") : QStringLiteral("Label"), KivoRole::mutedText, {.pixelSize = 12});
  body->addWidget(labelTitle);
  body->addWidget(label);
  QPointer<KivoDialog> guard(dialog);
  // Redraws the dialog from the two shared values, so a handler just changes a value and calls
  // this. The capture copies both chip lists as they are now, so a chip added after this point
  // would not be updated.
  const auto refresh = [=] {
    for (int i = 0; i < sourceChips.size(); ++i) setSelected(sourceChips[i], (i == 0) == *fromPickup);
    addressText->setText(shown().fullAddress);
    for (const auto& [key, chip] : kindChips) setSelected(chip, key == *chosenKind);
    const bool favorite = *chosenKind == QLatin1String("favorite");
    // The name field is shown for favourites alone, since the other kinds are saved without a
    // custom title. Showing or hiding it changes the height of the content, so the dialog is
    // fitted again afterwards.
    labelTitle->setVisible(favorite);
    label->setVisible(favorite);
    if (guard) guard->fitContent();
  };
  for (int i = 0; i < sourceChips.size(); ++i) {
    const bool isPickup = i == 0;
    connect(sourceChips[i], &QPushButton::clicked, dialog, [=] {
      *fromPickup = isPickup;
      // The source has to be switched before this line, because shown() reads it. Setting the text
      // replaces any name the user had typed and fires textChanged, which keeps the typed copy
      // below in step.
      label->setText(shown().title);
      refresh();
    });
  }
  for (const auto& [key, chip] : kindChips) {
    const QString value = key;
    connect(chip, &QPushButton::clicked, dialog, [=] {
      *chosenKind = value;
      refresh();
    });
  }
  refresh();
  dialog->addButton(ar ? QStringLiteral("إلغاء") : QStringLiteral("Cancel"), KivoDialog::Reject, QStringLiteral("ridesSavePlaceCancel"));
  dialog->addButton(ar ? QStringLiteral("حفظ") : QStringLiteral("Save"), KivoDialog::Accept, QStringLiteral("ridesSavePlaceSave"));
  // Follows the name field in a shared string, so the code after the dialog does not have to touch
  // a widget that may be gone by then. textChanged does not fire for text that is already there,
  // so the starting text is copied once by hand.
  auto typed = std::make_shared<QString>();
  connect(label, &QLineEdit::textChanged, dialog, [typed](const QString& text) { *typed = text; });
  *typed = label->text();
  const int answer = co_await KivoDialog::present(dialog);
  // Stops here if the screen is gone or the dialog was dismissed; nothing has been saved up to
  // this point.
  if (!self || answer != QDialog::Accepted) co_return;
  const MapPlaceResult place = shown();
  const bool favorite = *chosenKind == QLatin1String("favorite");
  // Only a favourite carries its own name, trimmed: "  Gym " becomes "Gym". A blank name is passed
  // on as an empty string, not as nullopt. For other kinds the hidden field is ignored, even if it
  // was edited while "favorite" was selected.
  const std::optional<QString> customTitle = favorite ? std::optional<QString>(typed->trimmed()) : std::nullopt;
  co_await m_controller->saveShortcut(*chosenKind, place, customTitle);
}

// Runs one tap on a quick destination. The arguments are taken by value so that they live in the
// coroutine and stay valid while the map is open, even if the bar with its buttons is rebuilt.
QCoro::Task<> CustomerRidesScreen::handleOneTapDestination(QString key, QString label, std::optional<MapPlaceResult> place) {
  QPointer<CustomerRidesScreen> self(this);
  // A known place needs no waiting: it is applied before the first suspension and the coroutine
  // ends.
  if (place) {
    m_controller->applyQuickDestination(*place, label);
    co_return;
  }
  const bool ar = arabic();
  const MapLocationPickerInput input = ridesShortcutPickerInput(
      *m_controller, ar ? QStringLiteral("حدد موقع ") + label + QStringLiteral(" على الخريطة") : QStringLiteral("Pick ") + label + QStringLiteral(" on map"));
  const std::optional<MapLocationResult> result = co_await MapLocationPickerDialog::show(this, input);
  if (!self || !result) co_return;
  MapPlaceResult picked;
  // The shortcut is named after its cell, "Home" for example, and not after what the picker found.
  // The address found goes into the subtitle and the full address.
  picked.title = label;
  picked.subtitle = result->address;
  picked.fullAddress = result->address;
  picked.latitude = result->latitude;
  picked.longitude = result->longitude;
  picked.score = 100;
  picked.source = QStringLiteral("arcgis");
  // For the four keys of the quick cells this gives the key back unchanged. Any other key would
  // end up as "university", so a fifth cell needs its own test here.
  const QString kind = key == QLatin1String("home") || key == QLatin1String("work") || key == QLatin1String("club") ? key
                                                                                                                : QStringLiteral("university");
  // The place is saved first and then applied to the booking, so one tap does both. The screen is
  // checked in between because the controller is reached through it, and it may have been closed
  // during the save.
  co_await m_controller->saveShortcut(kind, picked, std::nullopt);
  if (!self) co_return;
  m_controller->applyQuickDestination(picked, label);
}

// Asks for confirmation and then hands the cancellation to the controller. The ride is taken by
// value, since the list it came from may change while the dialog is open.
QCoro::Task<> CustomerRidesScreen::cancelScheduledRide(Json ride) {
  QPointer<CustomerRidesScreen> self(this);
  const std::optional<std::int64_t> id = ride_record::integer(ride, "id");
  // Ends silently for a ride without an id, which could not be named to the controller, and while
  // another cancellation is running, so no second dialog opens during it.
  if (!id || m_controller->scheduledRideBeingCancelled()) co_return;
  const bool ar = arabic();
  auto* dialog = new KivoDialog(this);
  dialog->setObjectName(QStringLiteral("ridesCancelScheduledDialog"));
  dialog->setTitle(ar ? QStringLiteral("إلغاء المشوار المجدول") : QStringLiteral("Cancel Scheduled Ride"));
  dialog->body()->addWidget(ridesScreenLabel(
      ar ? QStringLiteral("هل تريد إلغاء المشوار المجدول (") + ride_record::textOr(ride, "ride_code") +
               QStringLiteral(")؟ لن يخصم الإلغاء المبكر من محاولات الإلغاء اليومية.")
         : QStringLiteral("Cancel this scheduled ride? Cancelling ahead of the pickup window does not use your daily cancellation quota."),
      KivoRole::bodyText));
  dialog->addButton(ar ? QStringLiteral("تراجع") : QStringLiteral("Keep"), KivoDialog::Reject, QStringLiteral("ridesCancelScheduledNo"));
  // Accepting this dialog means cancelling the ride, and rejecting it means keeping the ride.
  // Dismissing the dialog with any answer other than this button's therefore leaves the ride in
  // place.
  QPushButton* yes = dialog->addButton(ar ? QStringLiteral("تأكيد الإلغاء") : QStringLiteral("Cancel Ride"), KivoDialog::Accept,
                                       QStringLiteral("ridesCancelScheduledYes"));
  setRole(yes, KivoRole::filledButton, kRidesRed);
  const int answer = co_await KivoDialog::present(dialog);
  if (!self || answer != QDialog::Accepted) co_return;
  // The id was checked before the dialog was opened, so it can be read here without another test.
  // Nothing after this wait uses the screen, so no further check of self is needed.
  co_await m_controller->cancelScheduledRide(*id);
}

}  // namespace kivo
