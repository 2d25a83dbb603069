/*
 * Shows the form for a new delivery address, fills it from the device's position or a point on the
 * map, and hands back the address that the submit callback returns. Both location paths write the
 * coordinates first and then turn the point into text through a reverse lookup; saving is refused
 * until one of them has run to its end. The location and save coroutines suspend while the sheet
 * can be dismissed, so they check that the form still exists and is open before they touch it
 * again. They record progress in shared busy flags and an error text, which refresh() turns into
 * the state of the controls.
 */
#include "features/customer/presentation/cart/create_address_sheet.h"

#include "core/theme/kivo_role.h"

#include "core/errors/format_app_error.h"
#include "core/platform/geolocation.h"
#include "core/utils/fixed_decimals.h"
#include "core/utils/time_source.h"
#include "core/widgets/glass_card.h"
#include "core/widgets/kivo_bottom_sheet.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/kivo_snack_bar.h"
#include "core/widgets/kivo_spinner.h"
#include "core/widgets/kivo_text_label.h"
#include "core/widgets/widget_theme.h"
#include "features/customer/presentation/cart/address_map_picker_sheet.h"
#include "features/customer/presentation/cart/cart_dialog.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <cmath>
#include <memory>

namespace kivo {

namespace {

using namespace std::chrono_literals;

// writeCoordinates stores one of these tags beside the point, and save() copies it into the draft,
// so the draft tells which way the coordinates were chosen.
const QString kCurrentLocationSource = QStringLiteral("current_location");
const QString kMapSource = QStringLiteral("map");

// The field's text as a number; none when it reads as no finite number.
std::optional<double> addressFieldNumber(const QLineEdit* field) {
  bool ok = false;
  const double value = field->text().trimmed().toDouble(&ok);
  if (!ok || !std::isfinite(value)) return std::nullopt;
  return value;
}

// Writes `value` (trimmed) only when it differs from the field's trimmed text, so an equal
// value leaves the field, its cursor and its listeners alone.
void setAddressFieldText(QLineEdit* field, const QString& value) {
  const QString trimmed = value.trimmed();
  if (trimmed == field->text().trimmed()) return;
  // For the fields connected in the constructor, this emits textChanged and so redraws the address
  // preview as well.
  field->setText(trimmed);
}

QString trimmedText(const QLineEdit* field) { return field->text().trimmed(); }

}  // namespace

// ---- Device position -------------------------------------------------------------------------------

const LocateResult& LocateResult::serviceDisabled() {
  // Each failure is one shared object, built on first use and holding no position. useLocation and
  // pickFromMap branch on the missing position, and useLocation then words its alert from the
  // status.
  static const LocateResult result(LocationFetchStatus::serviceDisabled, std::nullopt);
  return result;
}
const LocateResult& LocateResult::permissionDenied() {
  static const LocateResult result(LocationFetchStatus::permissionDenied, std::nullopt);
  return result;
}
const LocateResult& LocateResult::permissionDeniedForever() {
  static const LocateResult result(LocationFetchStatus::permissionDeniedForever, std::nullopt);
  return result;
}
const LocateResult& LocateResult::failed() {
  static const LocateResult result(LocationFetchStatus::failed, std::nullopt);
  return result;
}

// Goes from the cheapest question to the dearest: service, permission, position. The first
// obstacle decides the result. The time limit is handed to the position query only, so waiting for
// the customer to answer a permission request does not count against it. `geolocation` is held by
// reference and must outlive the coroutine.
QCoro::Task<LocateResult> locateDeviceForAddress(Geolocation& geolocation, std::chrono::milliseconds timeLimit) {
  try {
    // Asked first, so that nobody is prompted for a permission that could not help while the
    // service is off.
    if (!co_await geolocation.isLocationServiceEnabled()) co_return LocateResult::serviceDisabled();
    LocationPermission permission = co_await geolocation.checkPermission();
    // Only a plain denial leads to a request. The answer replaces the old value, so both checks
    // below judge the newest state: denied, then refused for good in the prompt, ends as
    // permissionDeniedForever.
    if (permission == LocationPermission::denied) permission = co_await geolocation.requestPermission();
    if (permission == LocationPermission::denied) co_return LocateResult::permissionDenied();
    if (permission == LocationPermission::deniedForever) co_return LocateResult::permissionDeniedForever();
    const GeoPosition position = co_await geolocation.currentPosition(LocationAccuracy::high, timeLimit);
    co_return LocateResult::success(position.latitude, position.longitude);
  } catch (...) {
    // A failing query ends the attempt like a missing position, so the form never stays busy.
    co_return LocateResult::failed();
  }
}

// ---- The form --------------------------------------------------------------------------------------

CreateAddressSheet::CreateAddressSheet(CreateAddressSheetDeps deps, QWidget* parent)
    : QWidget(parent), m_deps(std::move(deps)) {
  setObjectName(QStringLiteral("createAddressSheet"));
  // Filled in here so that resolveChosenPoint can call the lookup without testing it. The other
  // callbacks may stay empty and are tested where they are used.
  if (!m_deps.reverseLookup) m_deps.reverseLookup = defaultReverseGeocodingLookup();

  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* scroll = new QScrollArea(this);
  scroll->setObjectName(QStringLiteral("createAddressScroll"));
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Made without a parent: the scroll area takes ownership in setWidget below, once the column is
  // filled.
  m_body = new QWidget;
  auto* column = new QVBoxLayout(m_body);
  column->setContentsMargins(18, 4, 18, 18);
  column->setSpacing(8);

  m_heading = kivoTextLabel(QString(), 18, QFont::ExtraBold);
  m_heading->setObjectName(QStringLiteral("createAddressHeading"));
  setRole(m_heading, KivoRole::bodyText);
  column->addWidget(m_heading);

  // Builds caption, edit and optional hint as one block and appends it to `into`, which is the
  // main column or the coordinates row. Without a hint field.hint is not set, so applyTexts may
  // write hints only for the fields built with one, the two address lines.
  auto addField = [&](Field& field, const char* name, bool readOnly, bool withHint, QBoxLayout* into) {
    auto* box = new QVBoxLayout;
    box->setSpacing(3);
    field.caption = new QLabel(m_body);
    field.caption->setObjectName(QString::fromLatin1(name) + QStringLiteral("Caption"));
    field.edit = new QLineEdit(m_body);
    field.edit->setObjectName(QString::fromLatin1(name));
    field.edit->setReadOnly(readOnly);
    field.caption->setBuddy(field.edit);
    box->addWidget(field.caption);
    box->addWidget(field.edit);
    if (withHint) {
      field.hint = new QLabel(m_body);
      field.hint->setObjectName(QString::fromLatin1(name) + QStringLiteral("Hint"));
      field.hint->setWordWrap(true);
      setRole(field.hint, KivoRole::mutedText);
      box->addWidget(field.hint);
    }
    into->addLayout(box);
  };
  addField(m_label, "addressLabel", false, false, column);
  addField(m_line1, "addressLine1", false, true, column);
  addField(m_line2, "addressLine2", false, true, column);
  addField(m_city, "addressCity", false, false, column);
  addField(m_region, "addressRegion", false, false, column);
  // Read-only for the customer; the text comes from applyCountryDefault or from a resolved
  // address.
  addField(m_country, "addressCountry", true, false, column);
  auto* coordinates = new QHBoxLayout;
  coordinates->setSpacing(10);
  // Both coordinates are read-only and are written by writeCoordinates alone, so the numbers in a
  // draft come from the device or the map and not from typing.
  addField(m_latitude, "addressLatitude", true, false, coordinates);
  addField(m_longitude, "addressLongitude", true, false, coordinates);
  column->addLayout(coordinates);
  for (QLineEdit* edit : {m_latitude.edit, m_longitude.edit}) edit->setInputMethodHints(Qt::ImhFormattedNumbersOnly);

  m_locationHint = new QLabel(m_body);
  m_locationHint->setObjectName(QStringLiteral("addressLocationHint"));
  m_locationHint->setWordWrap(true);
  setRole(m_locationHint, KivoRole::mutedText);
  column->addWidget(m_locationHint);

  auto* locationButtons = new QHBoxLayout;
  m_useLocationButton = new QPushButton(iconFor(QStringLiteral("my_location"), 18, KivoColor::primary()), QString(), m_body);
  m_useLocationButton->setObjectName(QStringLiteral("useCurrentLocation"));
  m_pickOnMapButton = new QPushButton(iconFor(QStringLiteral("map"), 18, KivoColor::primary()), QString(), m_body);
  m_pickOnMapButton->setObjectName(QStringLiteral("pickOnMap"));
  for (QPushButton* button : {m_useLocationButton, m_pickOnMapButton}) {
    setRole(button, KivoRole::outlinedButton);
    button->setAutoDefault(true);
    button->setMinimumHeight(40);
    locationButtons->addWidget(button, 1);
  }
  // The returned task is dropped here and in the other click handlers. A QCoro coroutine starts at
  // once and runs on without its task object, so it has to guard itself against the form going
  // away.
  connect(m_useLocationButton, &QPushButton::clicked, this, [this] { useLocation(); });
  connect(m_pickOnMapButton, &QPushButton::clicked, this, [this] { pickFromMap(); });
  column->addLayout(locationButtons);

  GlassCard::Options cardOptions;
  cardOptions.padding = QMargins(14, 12, 14, 12);
  cardOptions.borderRadius = 16;
  m_preview = new GlassCard(cardOptions, m_body);
  m_preview->setObjectName(QStringLiteral("addressPreview"));
  auto* previewColumn = new QVBoxLayout(m_preview->content());
  previewColumn->setContentsMargins(0, 0, 0, 0);
  m_previewHeading = kivoTextLabel(QString(), 14, QFont::Bold);
  m_previewHeading->setObjectName(QStringLiteral("addressPreviewHeading"));
  m_previewText = new QLabel(m_preview->content());
  m_previewText->setObjectName(QStringLiteral("addressPreviewText"));
  m_previewText->setWordWrap(true);
  m_previewText->setTextInteractionFlags(Qt::TextSelectableByMouse);
  // Drawn through the card's shadow effect, the texts keep the theme's colour only when given it.
  setRole(m_previewHeading, KivoRole::bodyText);
  setRole(m_previewText, KivoRole::bodyText);
  previewColumn->addWidget(m_previewHeading);
  previewColumn->addWidget(m_previewText);
  column->addWidget(m_preview);

  m_errorLabel = new QLabel(m_body);
  m_errorLabel->setObjectName(QStringLiteral("addressError"));
  m_errorLabel->setWordWrap(true);
  setRole(m_errorLabel, KivoRole::errorText, std::nullopt, KivoShape{.weight = 700});
  column->addWidget(m_errorLabel);

  auto* actions = new QHBoxLayout;
  m_cancelButton = new QPushButton(m_body);
  m_cancelButton->setObjectName(QStringLiteral("cancelAddress"));
  m_saveButton = new QPushButton(m_body);
  m_saveButton->setObjectName(QStringLiteral("saveAddress"));
  setRole(m_cancelButton, KivoRole::outlinedButton);
  for (QPushButton* button : {m_cancelButton, m_saveButton}) {
    button->setAutoDefault(true);
    button->setMinimumHeight(42);
    actions->addWidget(button, 1);
  }
  // The spinner sits in a layout on the button itself, in the place of its text; refresh() empties
  // the text while the spinner shows.
  auto* spinnerRow = new QHBoxLayout(m_saveButton);
  spinnerRow->setContentsMargins(0, 0, 0, 0);
  m_saveSpinner = new KivoSpinner(18, 2, KivoColor::onPrimaryFill(), m_saveButton);
  m_saveSpinner->setObjectName(QStringLiteral("saveAddressSpinner"));
  spinnerRow->addWidget(m_saveSpinner, 0, Qt::AlignCenter);
  connect(m_cancelButton, &QPushButton::clicked, this, [this] {
    // Set before the sheet is rejected, so a lookup still under way finds the form closed when it
    // resumes, even if the form has no bottom sheet around it.
    m_closed = true;
    if (KivoBottomSheet* sheet = KivoBottomSheet::of(this)) sheet->reject();
  });
  connect(m_saveButton, &QPushButton::clicked, this, [this] { save(); });
  column->addLayout(actions);
  column->addStretch(1);

  scroll->setWidget(m_body);
  // The sheet's own surface shows through: no second shade inside it.
  scroll->viewport()->setAutoFillBackground(false);
  m_body->setAutoFillBackground(false);
  outer->addWidget(scroll);

  // The label is left out because previewText does not use it. Connecting before applyTexts means
  // that the default country written there already reaches the preview.
  for (const Field* field : {&m_line1, &m_line2, &m_city, &m_region, &m_country, &m_latitude, &m_longitude}) {
    connect(field->edit, &QLineEdit::textChanged, this, [this] { refreshPreview(); });
  }
  applyTexts();
  refresh();
}

CreateAddressSheet::~CreateAddressSheet() { m_closed = true; }

QCoro::Task<std::optional<CustomerAddress>> CreateAddressSheet::show(QWidget* context, CreateAddressSheetDeps deps) {
  // Built under `context` so that it takes its theme; the bottom sheet adopts it afterwards.
  auto* sheet = new CreateAddressSheet(std::move(deps), context);
  // Taken out of `context` before it is handed over, so the bottom sheet alone decides where the
  // form lives.
  sheet->setParent(nullptr);
  // Without its parent the form no longer inherits the caller's locale, so it is set outright. If
  // that changes the locale, changeEvent writes the texts again.
  if (context) sheet->setLocale(context->locale());
  // Shared between this coroutine and the signal handler, so neither depends on the other's
  // lifetime. It stays empty unless created fires, which is how a dismissed sheet gives none.
  auto result = std::make_shared<std::optional<CustomerAddress>>();
  connect(sheet, &CreateAddressSheet::created, sheet, [result](const CustomerAddress& address) { *result = address; });
  KivoBottomSheetOptions options;
  options.heightFraction = 1.0;
  // save() emits created before it accepts the sheet, so the result is already filled when this
  // resumes after a successful save.
  co_await KivoBottomSheet::present(context, sheet, options);
  co_return *result;
}

QSize CreateAddressSheet::sizeHint() const {
  // A scroll area asks for a few lines only; the sheet wants room for the whole form.
  return {QWidget::sizeHint().width(), m_body->sizeHint().height()};
}

QString CreateAddressSheet::text(const char* english, const char* arabic) const {
  // The literals are decoded as UTF-8 because the Arabic ones cannot be read as Latin-1.
  return pickText(this, QString::fromUtf8(english), QString::fromUtf8(arabic));
}

void CreateAddressSheet::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // A locale event can arrive before the constructor has made any widget; it is ignored then,
  // since the constructor calls applyTexts itself at the end.
  if (event->type() == QEvent::LocaleChange && m_heading) applyTexts();
}

void CreateAddressSheet::applyTexts() {
  // The whole form mirrors with the language, so the direction is set together with the texts. The
  // Save caption is missing below because it depends on the saving state and belongs to refresh().
  setLayoutDirection(prefersArabic(this) ? Qt::RightToLeft : Qt::LeftToRight);
  m_heading->setText(text("Add new address", "إضافة عنوان جديد"));
  m_label.caption->setText(text("Label (optional)", "تسمية (اختياري)"));
  m_line1.caption->setText(text("Address line 1 *", "سطر العنوان 1 *"));
  m_line1.hint->setText(text("Building & street (auto-filled, you can edit/add house number)",
                             "رقم العقار والشارع (يُملأ تلقائيًا ويمكنك كتابة رقم البيت والتعديل)"));
  m_line2.caption->setText(text("Address line 2 (optional)", "سطر العنوان 2 (اختياري)"));
  m_line2.hint->setText(text("Apartment, floor, or landmark (optional)", "رقم الشقة، الدور، أو علامة مميزة (اختياري)"));
  m_city.caption->setText(text("City *", "المدينة *"));
  m_region.caption->setText(text("Region *", "المنطقة *"));
  m_country.caption->setText(text("Country *", "الدولة *"));
  m_latitude.caption->setText(text("Latitude (optional)", "خط العرض (اختياري)"));
  m_longitude.caption->setText(text("Longitude (optional)", "خط الطول (اختياري)"));
  m_locationHint->setText(text("Tap \"Use Current Location\" or \"Pick on map\" to fill automatically, and you can edit "
                               "or add house/apartment number manually.",
                               "اضغط على «استخدام الموقع الحالي» أو «تحديد على الخريطة» لتعبئة العنوان والإحداثيات "
                               "تلقائيًا، ويمكنك تعديل أو كتابة رقم البيت والشقة يدويًا."));
  m_useLocationButton->setText(text("Use current location", "استخدام الموقع الحالي"));
  m_pickOnMapButton->setText(text("Pick on map", "تحديد على الخريطة"));
  m_previewHeading->setText(text("Address (text)", "العنوان كنص"));
  m_cancelButton->setText(text("Cancel", "إلغاء"));
  applyCountryDefault();
  refresh();
}

// Fills an empty country with Egypt in the form's language, and turns an English "Egypt", in any
// letter case, into Arabic when the form is Arabic. Any other country is left alone, so a resolved
// address abroad survives a change of language.
void CreateAddressSheet::applyCountryDefault() {
  const bool arabic = prefersArabic(this);
  const QString country = trimmedText(m_country.edit);
  if (country.isEmpty()) {
    setAddressFieldText(m_country.edit, arabic ? QStringLiteral("مصر") : QStringLiteral("Egypt"));
  } else if (arabic && country.toLower() == QLatin1String("egypt")) {
    setAddressFieldText(m_country.edit, QStringLiteral("مصر"));
  }
}

bool CreateAddressSheet::isOpen() const {
  // Checked first, because Cancel and a finished save count as closed at once, whatever the bottom
  // sheet still shows.
  if (m_closed) return false;
  const KivoBottomSheet* sheet = KivoBottomSheet::of(this);
  // A form used without a bottom sheet counts as open until m_closed is set; inside one, a hidden
  // sheet means that the customer has dismissed it.
  return !sheet || sheet->isVisible();
}

// Derives the controls from m_saving, m_locating and m_error. It does not run by itself, so code
// that changes one of these must call it afterwards or the form shows the old state.
void CreateAddressSheet::refresh() {
  m_label.edit->setEnabled(!m_saving);
  m_useLocationButton->setEnabled(!m_saving && !m_locating);
  m_pickOnMapButton->setEnabled(!m_saving && !m_locating);
  m_cancelButton->setEnabled(!m_saving);
  m_saveButton->setEnabled(!m_saving);
  m_saveButton->setText(m_saving ? QString() : text("Save", "حفظ"));
  m_saveSpinner->setVisible(m_saving);
  m_errorLabel->setVisible(m_error.has_value());
  m_errorLabel->setText(m_error.value_or(QString()));
  refreshPreview();
}

QString CreateAddressSheet::previewText() const {
  QStringList parts;
  for (const Field* field : {&m_line1, &m_line2, &m_city, &m_region, &m_country}) {
    const QString part = trimmedText(field->edit);
    if (!part.isEmpty() && !parts.contains(part)) parts << part;
  }
  QStringList pieces;
  const QString address = parts.join(prefersArabic(this) ? QStringLiteral("، ") : QStringLiteral(", "));
  if (!address.isEmpty()) pieces << address;
  const QString latitude = trimmedText(m_latitude.edit);
  const QString longitude = trimmedText(m_longitude.edit);
  if (!latitude.isEmpty() && !longitude.isEmpty()) pieces << QStringLiteral("(%1, %2)").arg(latitude, longitude);
  return pieces.join(QLatin1Char(' ')).trimmed();
}

void CreateAddressSheet::refreshPreview() {
  const QString preview = previewText();
  m_previewText->setText(inReadingDirection(this, preview));
  // With nothing to show the whole card goes, so no heading stands over an empty text.
  m_preview->setVisible(!preview.isEmpty());
}

// The fields are the only store for the point: save() reads the numbers back from their text. What
// is submitted is therefore the value rounded to six decimals, about a tenth of a metre:
// 30.04441967 becomes "30.044420" and is sent as 30.04442.
void CreateAddressSheet::writeCoordinates(const MapLatLng& point, const QString& source) {
  setAddressFieldText(m_latitude.edit, formatFixedDecimals(point.latitude, 6));
  setAddressFieldText(m_longitude.edit, formatFixedDecimals(point.longitude, 6));
  m_locationSource = source;
}

void CreateAddressSheet::applyResolvedAddress(const ResolvedAddress& address) {
  const QMap<QString, QString> values = address.toMap();
  // A key that the map lacks gives an empty string, so a missing part and a blank one are treated
  // alike.
  const auto value = [&values](const char* key) { return values.value(QString::fromLatin1(key)).trimmed(); };
  const std::pair<const char*, QLineEdit*> overwritten[] = {
      {"line1", m_line1.edit}, {"line2", m_line2.edit}, {"city", m_city.edit},
      {"region", m_region.edit}, {"country", m_country.edit}};
  // A resolved part replaces what was typed; an empty one leaves the field alone.
  for (const auto& [key, field] : overwritten) {
    if (const QString v = value(key); !v.isEmpty()) setAddressFieldText(field, v);
  }
  // The customer's own label is never replaced.
  if (const QString label = value("label"); !label.isEmpty() && trimmedText(m_label.edit).isEmpty()) {
    setAddressFieldText(m_label.edit, label);
  }
}

// The common end of both location paths. The caller has already written the coordinates and set
// m_locating; this clears the flag again. The point is taken by value because it has to last
// across the suspension.
QCoro::Task<void> CreateAddressSheet::resolveChosenPoint(MapLatLng point) {
  QPointer<CreateAddressSheet> self(this);
  const QString language = prefersArabic(this) ? QStringLiteral("ar") : QStringLiteral("en");
  std::optional<ResolvedAddress> address;
  try {
    address = co_await m_deps.reverseLookup(point.latitude, point.longitude, language);
  } catch (...) {
    // A failed lookup is no error for the customer: the coordinates stand, and the address lines
    // can still be typed by hand.
    address.reset();
  }
  // The pointer has to be tested first, since isOpen() reads members of a form that may be gone.
  if (!self || !isOpen()) co_return;
  if (address) applyResolvedAddress(*address);
  // Set whether or not the lookup found an address, because it is the point that counts. save()
  // refuses to submit before this.
  m_locationChosen = true;
  m_locating = false;
  refresh();
}

QCoro::Task<void> CreateAddressSheet::useLocation() {
  // The flag is shared with pickFromMap, so only one of the two can be locating at a time.
  if (m_locating) co_return;
  QPointer<CreateAddressSheet> self(this);
  m_locating = true;
  m_error.reset();
  refresh();
  // Starting from a failure means that a form without an onLocate callback ends in the same alert
  // as a failed attempt.
  LocateResult result = LocateResult::failed();
  try {
    if (m_deps.onLocate) result = co_await m_deps.onLocate();
  } catch (...) {
    result = LocateResult::failed();
  }
  if (!self || !isOpen()) co_return;
  if (!result.position()) {
    // Cleared before the alert, so the buttons work again while it is showing and the customer can
    // go to the map instead.
    m_locating = false;
    refresh();
    co_await showLocationAlert(result.status());
    co_return;
  }
  const MapLatLng point = *result.position();
  // Written before the lookup starts, so the coordinates are visible while it runs and remain if
  // it fails. m_locating stays set until resolveChosenPoint ends.
  writeCoordinates(point, kCurrentLocationSource);
  refresh();
  co_await resolveChosenPoint(point);
}

// Asks for the device's position only to centre the map; the point that counts is the one picked
// there. The busy flag covers the position query and later the address lookup, but not the time
// the map is open.
QCoro::Task<void> CreateAddressSheet::pickFromMap() {
  if (m_saving || m_locating) co_return;
  QPointer<CreateAddressSheet> self(this);
  m_locating = true;
  m_error.reset();
  refresh();
  MapLatLng center{kDefaultLatitude, kDefaultLongitude};
  LocateResult result = LocateResult::failed();
  try {
    if (m_deps.onLocate) result = co_await m_deps.onLocate();
  } catch (...) {
    result = LocateResult::failed();
  }
  if (!self || !isOpen()) co_return;
  if (result.position()) {
    center = *result.position();
  } else {
    // No alert here: the map opens where the fields point, or on the default.
    const std::optional<double> latitude = addressFieldNumber(m_latitude.edit);
    const std::optional<double> longitude = addressFieldNumber(m_longitude.edit);
    // Both numbers are needed: one alone would pair a real coordinate with a default one and
    // centre the map on an unrelated place.
    if (latitude && longitude) center = MapLatLng{*latitude, *longitude};
  }
  // Released before the map opens, so dismissing the map needs no clean-up and leaves the fields
  // as they were.
  m_locating = false;
  refresh();
  const std::optional<MapLatLng> point = co_await AddressMapPickerSheet::show(this, center, m_deps.time);
  if (!self || !isOpen() || !point) co_return;
  writeCoordinates(*point, kMapSource);
  // Busy again for the lookup, as resolveChosenPoint expects.
  m_locating = true;
  m_error.reset();
  refresh();
  co_await resolveChosenPoint(*point);
}

// A failed attempt gets a passing snack bar, since trying again may be enough. A service that is
// off or a refused permission gets a dialog that waits for an answer, because the customer has to
// change something first. Both kinds of refusal share one wording.
QCoro::Task<void> CreateAddressSheet::showLocationAlert(LocationFetchStatus status) {
  if (status == LocationFetchStatus::success) co_return;
  if (status == LocationFetchStatus::failed) {
    // Without a time source in the dependencies, the snack bar runs on the system clock.
    TimeSource& clock = m_deps.time ? *m_deps.time : TimeSource::system();
    showKivoSnackBar(this, text("Location unavailable.", "الموقع غير متاح."), std::nullopt, {}, 3s,
                     KivoSnackBarTone::error, clock);
    co_return;
  }
  const bool serviceOff = status == LocationFetchStatus::serviceDisabled;
  // Held by the coroutine, so the dialog lives until ask() has been answered and is freed on
  // return.
  auto alert = std::make_unique<CartDialog>(text("Enable location", "فعّل الموقع"), this);
  alert->dialog()->setObjectName(QStringLiteral("locationAlert"));
  alert->addText(serviceOff ? text("Location services are turned off. Enable location on the device and try again.",
                                   "خدمة الموقع متوقفة. فعّل الموقع من الجهاز ثم حاول مرة أخرى.")
                            : text("The app does not have permission to access location. Allow it from settings.",
                                   "التطبيق لا يملك صلاحية الوصول للموقع. اسمح بها من الإعدادات."));
  alert->setButtons(text("Close", "إغلاق"), serviceOff ? text("Open location settings", "افتح إعدادات الموقع")
                                                        : text("Open settings", "افتح الإعدادات"));
  // This desktop has no location or application settings page to open: both answers only close.
  co_await alert->ask();
}

QCoro::Task<void> CreateAddressSheet::save() {
  // A second click while a submission is under way must not send the address twice.
  if (m_saving) co_return;
  QPointer<CreateAddressSheet> self(this);
  // The draft is a copy taken before anything suspends, so later edits in the fields do not reach
  // the submission.
  AddressDraft draft;
  draft.label = trimmedText(m_label.edit);
  draft.line1 = trimmedText(m_line1.edit);
  draft.line2 = trimmedText(m_line2.edit);
  draft.city = trimmedText(m_city.edit);
  draft.region = trimmedText(m_region.edit);
  draft.country = trimmedText(m_country.edit);
  if (draft.line1.isEmpty() || draft.city.isEmpty() || draft.region.isEmpty() || draft.country.isEmpty()) {
    m_error = text("Please fill all required fields.", "يرجى تعبئة جميع الحقول المطلوبة.");
    refresh();
    co_return;
  }
  const std::optional<double> latitude = addressFieldNumber(m_latitude.edit);
  const std::optional<double> longitude = addressFieldNumber(m_longitude.edit);
  // Filled coordinates are not enough. During the first lookup the numbers and their source are
  // already there, but m_locationChosen is still false, so a save at that moment is refused.
  if (!m_locationChosen || !m_locationSource || !latitude || !longitude) {
    m_error = text("Please pick location from map or current location first for accurate delivery calculation.",
                   "يرجى تحديد الموقع من الخريطة أو زر الموقع الحالي أولاً لحساب مسافة وسعر التوصيل بدقة.");
    refresh();
    co_return;
  }
  draft.latitude = *latitude;
  draft.longitude = *longitude;
  draft.locationSource = *m_locationSource;
  // Set only after the checks, so a refused draft leaves the form usable.
  m_saving = true;
  m_error.reset();
  refresh();

  std::exception_ptr failure;
  try {
    // A missing callback is raised as an exception so that it takes the same path as a failed
    // submission and ends as an error text in the form.
    if (!m_deps.onSubmit) throw std::logic_error("no address service");
    const CustomerAddress address = co_await m_deps.onSubmit(draft);
    // A sheet dismissed during the submission emits nothing, so show() hands back none in that
    // case.
    if (!self || !isOpen()) co_return;
    // Closed before the signal, so whatever runs in response already finds isOpen() false.
    // m_saving is left set, which keeps a further save from starting.
    m_closed = true;
    emit created(address);
    if (KivoBottomSheet* sheet = KivoBottomSheet::of(this)) sheet->accept();
    co_return;
  } catch (...) {
    // Kept so that the error can be shown below, after the check that the form is still there.
    failure = std::current_exception();
  }
  if (!self || !isOpen()) co_return;
  m_error = formatAppError(this, failure);
  // Only a failure gives the controls back; the fields keep their text, so the customer can
  // correct it and save again.
  m_saving = false;
  refresh();
}

}  // namespace kivo
