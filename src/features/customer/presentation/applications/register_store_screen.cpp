/*
 * Fills the first step of the store application, checks it and sends the whole form. The
 * constructor builds the widgets once, and renderStep1 later puts texts, errors and visibility on
 * them from the members, so code that changes state calls render afterwards. The address lives in
 * the text fields: drop-downs, typing and reverse geocoding all write there, and validateStep1 and
 * send read from there. Device position and map point share m_capturing, which lets one run at a
 * time. Coroutines hold a QPointer to the page and test it after each wait before touching
 * members.
 */
#include "features/customer/presentation/applications/register_store_screen.h"

#include "core/theme/kivo_role.h"

#include "core/errors/state_error.h"
#include "core/platform/geolocation.h"
#include "core/utils/detached_task.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/kivo_spinner.h"
#include "core/widgets/widget_theme.h"
#include "features/customer/data/catalog_repository.h"
#include "features/customer/presentation/cart/address_map_picker_sheet.h"
#include "features/customer/presentation/cart/create_address_sheet.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace kivo {

namespace {

// Texts of one entry field in both languages, with key naming the field in the form. The hints may
// be null, but renderStep1 tests only englishHint before using the pair, so an entry must set both
// or neither.
struct StoreFieldLabel {
  const char* key;
  const char* english;
  const char* arabic;
  const char* englishHint;
  const char* arabicHint;
};

// renderStep1 asks field() for every key in this table, so each one needs its addField call in the
// constructor. City and region are listed although a drop-down may stand in for them, because
// their text fields still exist then.
constexpr StoreFieldLabel kStoreFieldLabels[] = {
    {"store_name", "Store name *", "اسم المتجر *", nullptr, nullptr},
    {"phone", "Phone *", "الهاتف *", nullptr, nullptr},
    {"line1", "Address line 1 *", "سطر العنوان 1 *", "Use my location", "استخدام موقعي"},
    {"line2", "Address line 2 (optional)", "سطر العنوان 2 (اختياري)", nullptr, nullptr},
    {"city", "City *", "المدينة *", nullptr, nullptr},
    {"region", "Region *", "المنطقة *", nullptr, nullptr},
    {"country", "Country *", "الدولة *", nullptr, nullptr},
    {"national_id_number", "National ID number *", "رقم الهوية الوطنية *", nullptr, nullptr},
};

// Compares the whole Arabic name exactly, so the caller trims first and a region written as
// "Cairo" finds nothing in a list of Arabic names. The result points into the given vector and is
// valid only until that list changes; it is null when no name matches.
const GovernorateItem* governorateNamed(const std::vector<GovernorateItem>& governorates, const QString& name) {
  for (const GovernorateItem& governorate : governorates) {
    if (governorate.nameAr == name) return &governorate;
  }
  return nullptr;
}

}  // namespace

QCoro::Task<std::optional<MapLatLng>> pickStoreLocationOnMap(QWidget* context, MapLatLng start, TimeSource* time) {
  MapPickerWording wording;
  wording.englishHeading = QStringLiteral("Pick store location on map");
  wording.arabicHeading = QStringLiteral("حدد موقع المتجر على الخريطة");
  wording.englishHint = QStringLiteral("Tap your store location on the map, then confirm.");
  wording.arabicHint = QStringLiteral("اضغط على موقع متجرك على الخريطة ثم أكد الاختيار.");
  wording.heightShare = 0.75;
  wording.rotation = true;
  // show takes the wording by value, so the moved texts live in its own coroutine for as long as
  // the sheet is open.
  auto picking = AddressMapPickerSheet::show(context, start, time, std::move(wording));
  co_return co_await std::move(picking);
}

// Creates each widget of the step in the order in which it appears. Region and city each get both
// a drop-down and a text field under the same key, and renderAddress decides which of the two is
// visible. The details widget is made without a parent and given to buildFrame last, once its
// column is complete.
RegisterStoreScreen::RegisterStoreScreen(ApplicationScreenDeps deps, StoreLocationDeps location, QWidget* parent)
    : ApplicationFormScreen(std::move(deps), parent), m_location(std::move(location)) {
  setObjectName(QStringLiteral("registerStoreScreen"));
  auto* details = new QWidget;
  details->setObjectName(QStringLiteral("storeDetails"));
  auto* column = new QVBoxLayout(details);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(10);

  m_activityLoading = new QWidget;
  m_activityLoading->setObjectName(QStringLiteral("storeActivitiesLoading"));
  auto* loadingRow = new QHBoxLayout(m_activityLoading);
  loadingRow->setContentsMargins(0, 0, 0, 0);
  loadingRow->addWidget(new KivoSpinner(16, 2, KivoColor::primary()));
  m_activityLoadingText = new QLabel(QStringLiteral("Loading store activities..."));
  loadingRow->addWidget(m_activityLoadingText, 1);
  column->addWidget(m_activityLoading);

  m_activityFailure = new QWidget;
  m_activityFailure->setObjectName(QStringLiteral("storeActivitiesFailure"));
  auto* failureRow = new QHBoxLayout(m_activityFailure);
  failureRow->setContentsMargins(0, 0, 0, 0);
  m_activityFailureText =
      new QLabel(QStringLiteral("Failed to load store activities. You can continue with Other or retry."));
  m_activityFailureText->setWordWrap(true);
  setRole(m_activityFailureText, KivoRole::errorText);
  failureRow->addWidget(m_activityFailureText, 1);
  m_activityRetry = new QPushButton(QStringLiteral("Retry"));
  m_activityRetry->setObjectName(QStringLiteral("storeActivitiesRetry"));
  setRole(m_activityRetry, KivoRole::textButton);
  // A slot cannot await, so the coroutine runs detached. Pressing again during a load does no
  // harm, as loadActivities returns at once while its flag is set.
  connect(m_activityRetry, &QPushButton::clicked, this, [this] { runDetached(loadActivities()); });
  failureRow->addWidget(m_activityRetry);
  column->addWidget(m_activityFailure);

  addField(column, QStringLiteral("store_name"));
  addField(column, QStringLiteral("phone"), RegisterFormField::Kind::code);
  makeDigitsField(QStringLiteral("phone"), 11);
  m_activityDropdown = new ApplicationDropdown(QStringLiteral("store_activity"));
  connect(m_activityDropdown, &ApplicationDropdown::chosen, this, &RegisterStoreScreen::chooseActivity);
  column->addWidget(m_activityDropdown);
  m_descriptionLabel = new QLabel;
  QFont labelFont = m_descriptionLabel->font();
  labelFont.setWeight(QFont::DemiBold);  // as the inputs' labels
  m_descriptionLabel->setFont(labelFont);
  column->addWidget(m_descriptionLabel);
  m_description = new QPlainTextEdit;
  m_description->setObjectName(QStringLiteral("description"));
  // Tab moves on to the next control instead of putting a tab character into the description.
  m_description->setTabChangesFocus(true);
  // The box is kept between two and four text lines high, plus 16 pixels. With a line spacing of
  // 17 that is 50 to 84 pixels, and it follows the font.
  const int lineHeight = m_description->fontMetrics().lineSpacing();
  m_description->setMinimumHeight(lineHeight * 2 + 16);
  m_description->setMaximumHeight(lineHeight * 4 + 16);
  column->addWidget(m_description);

  auto* locationRow = new QHBoxLayout;
  locationRow->setSpacing(10);
  m_useLocation = new QPushButton;
  m_useLocation->setObjectName(QStringLiteral("storeUseMyLocation"));
  setRole(m_useLocation, KivoRole::outlinedButton);
  m_useLocationSpinner = new KivoButtonSpinner(m_useLocation, 16, themeFor(this).primaryText());
  m_pickOnMap = new QPushButton;
  m_pickOnMap->setObjectName(QStringLiteral("storePickOnMap"));
  setRole(m_pickOnMap, KivoRole::outlinedButton);
  for (QPushButton* button : {m_useLocation, m_pickOnMap}) {
    button->setMinimumHeight(40);
    button->setCursor(Qt::PointingHandCursor);
    locationRow->addWidget(button, 1);
  }
  connect(m_useLocation, &QPushButton::clicked, this, [this] { runDetached(captureMyLocation()); });
  connect(m_pickOnMap, &QPushButton::clicked, this, [this] { runDetached(pickFromMap()); });
  column->addLayout(locationRow);
  m_locationText = new QLabel;
  m_locationText->setObjectName(QStringLiteral("storeLocationLine"));
  setRole(m_locationText, KivoRole::mutedText);
  column->addWidget(m_locationText);

  addField(column, QStringLiteral("line1"));
  addField(column, QStringLiteral("line2"));
  m_governorateDropdown = new ApplicationDropdown(QStringLiteral("region"));
  m_governorateDropdown->combo()->setObjectName(QStringLiteral("regionSelect"));
  connect(m_governorateDropdown, &ApplicationDropdown::chosen, this, [this](const QString& name) {
    // The texts hold the address; the drop-downs only edit them.
    field(QStringLiteral("region"))->setText(name);
    // A city belongs to its governorate, so a new region drops the old city. Otherwise the form
    // could send a city together with a region it is not part of.
    field(QStringLiteral("city"))->setText(QString());
  });
  column->addWidget(m_governorateDropdown);
  m_cityDropdown = new ApplicationDropdown(QStringLiteral("city"));
  m_cityDropdown->combo()->setObjectName(QStringLiteral("citySelect"));
  connect(m_cityDropdown, &ApplicationDropdown::chosen, this,
          [this](const QString& name) { field(QStringLiteral("city"))->setText(name); });
  column->addWidget(m_cityDropdown);
  addField(column, QStringLiteral("city"));
  addField(column, QStringLiteral("region"));
  // The region's text decides whether the city is a list or a free entry, so a change to either
  // text redraws the pair, whether it was typed, chosen or geocoded. renderAddress only reads
  // these two texts and does not write them back.
  for (const char* key : {"city", "region"}) {
    connect(field(QString::fromLatin1(key))->edit(), &QLineEdit::textChanged, this, [this] { renderAddress(); });
  }
  // Only a starting value: the customer can edit it, and reverse geocoding replaces it when the
  // reply names a country.
  addField(column, QStringLiteral("country"))->setText(QStringLiteral("Egypt"));
  addField(column, QStringLiteral("national_id_number"), RegisterFormField::Kind::code);
  makeDigitsField(QStringLiteral("national_id_number"), 14);
  addPayoutSection(column);
  buildFrame(details);
}

// reverseGeocodeIntoAddress hands this token to the look-up, so cancelling it makes a pending one
// finish without an address instead of running on to its time limit.
RegisterStoreScreen::~RegisterStoreScreen() { m_closing.cancel(); }

QString RegisterStoreScreen::pageTitle() const { return text("Register store", "تسجيل متجر"); }

// The last step, 4, is served by the default branch.
QString RegisterStoreScreen::stepTitle(int step) const {
  switch (step) {
    case 1: return text("Store details", "بيانات المتجر");
    case 2: return text("Upload documents", "رفع المستندات");
    case 3: return text("Terms", "الشروط");
    default: return text("Done", "تم");
  }
}

// Picks the notice that fits the applications the user already has. The delivery side is tested
// first, so a user with both a delivery and a store application pending gets the "not allowed"
// notice, not the "under review" one. Without a user, or with neither kind of application, there
// is no notice.
std::optional<ApplicationFormScreen::StatusChoice> RegisterStoreScreen::statusChoice(
    const std::optional<AppUser>& user) const {
  if (!user) return std::nullopt;
  if (user->isDeliveryApplicationPending() || user->isDeliveryApproved()) {
    return StatusChoice{{QStringLiteral("block"), KivoColor::error(),
                         text("Application Not Allowed", "غير متاح التقديم"),
                         text("You already have an active or pending delivery account.\n"
                              "You cannot operate as both a store and delivery partner on the same account.",
                              "لديك حساب أو طلب مندوب مسجل بالفعل.\n"
                              "لا يمكن الجمع بين نشاط المتجر والمندوب في نفس الحساب."),
                         QStringLiteral("home"), text("Back to Home", "العودة للرئيسية")},
                        QStringLiteral("/customer/home")};
  }
  // Step 4 is excepted because an application that has just been sent is pending as well, and this
  // notice would then compete with the closing step.
  if (user->isSellerApplicationPending() && m_step != 4) {
    return StatusChoice{{QStringLiteral("hourglass_top"), KivoColor::fixed(QColor(0xF5, 0x9E, 0x0B)),
                         text("Application Under Review", "طلبك قيد المراجعة"),
                         text("Your store application has been received and is currently under review by admin.\n"
                              "You will be notified once approved.",
                              "تم استلام طلبك لإنشاء متجر بنجاح وهو قيد المراجعة حالياً من قبل الإدارة.\n"
                              "سيتم إشعارك فور اعتماد المتجر."),
                         QStringLiteral("home"), text("Back to Home", "العودة للرئيسية")},
                        QStringLiteral("/customer/home")};
  }
  return std::nullopt;
}

// Asks only for lists that are still empty and not already on their way, so repeated calls do not
// start a second request. Activities that failed to load, or came back empty, are requested again
// on the next call.
void RegisterStoreScreen::dependenciesChanged() {
  if (m_activities.empty() && !m_loadingActivities) runDetached(loadActivities());
  if (m_governorates.empty() && !m_loadingGovernorates) runDetached(loadGovernorates());
}

// Fetches the store activities and records the outcome in two flags, which renderStep1 turns into
// the loading row and the failure row. The loading flag is set before the first wait, so a second
// call made meanwhile returns without a request.
QCoro::Task<void> RegisterStoreScreen::loadActivities() {
  if (m_loadingActivities) co_return;
  QPointer<RegisterStoreScreen> self(this);
  m_loadingActivities = true;
  m_activitiesFailed = false;
  render();
  try {
    // Thrown inside the try on purpose of reaching the catch below: a missing client then shows
    // the same failure row with its retry button as a failed request.
    if (!m_deps.http) throw StateError(QStringLiteral("No service"));
    CatalogRepository repository(*m_deps.http);
    auto loading = repository.fetchStoreActivities();
    std::vector<CatalogStoreActivity> loaded = co_await std::move(loading);
    // The page may have been destroyed during the wait, so no member may be touched before this
    // test. The catch branch needs the same test, since a failed request also resumes here later.
    if (!self) co_return;
    m_activities = std::move(loaded);
    // An empty reply counts as a failure too, so the customer gets the retry button rather than a
    // silently short list.
    m_activitiesFailed = m_activities.empty();
  } catch (...) {
    if (!self) co_return;
    m_activitiesFailed = true;
  }
  // Success and failure both arrive here. Were the flag left set, retry would stay disabled and
  // later loads would return at once.
  m_loadingActivities = false;
  render();
}

// Keeps the key apart from the loaded list, so the choice survives a reload of the activities.
void RegisterStoreScreen::chooseActivity(const QString& key) {
  m_activity = key;
  render();
}

// Gives a point only when both coordinates are known; a latitude alone yields none.
std::optional<MapLatLng> RegisterStoreScreen::position() const {
  if (!m_latitude || !m_longitude) return std::nullopt;
  return MapLatLng{*m_latitude, *m_longitude};
}

// Changes the state only, so the caller has to render. The line is stored as finished text and
// keeps the language it was made in: 30.0444 and 31.2357 become "Lat/Lng: 30.044400, 31.235700" in
// English.
void RegisterStoreScreen::showPosition(MapLatLng point) {
  m_latitude = point.latitude;
  m_longitude = point.longitude;
  m_locationLine = text("Lat/Lng: ", "الإحداثيات: ") + addressPointText(point);
}

// Takes the device position, shows it, then fills the address from it. It does nothing while
// another capture, a look-up after a map pick or a submission is running. The old message and
// position line are cleared first, so they do not stand beside the new attempt.
QCoro::Task<void> RegisterStoreScreen::captureMyLocation() {
  if (m_capturing || m_submitting) co_return;
  QPointer<RegisterStoreScreen> self(this);
  m_capturing = true;
  m_message.reset();
  m_locationLine.clear();
  render();
  Geolocation& geolocation = m_location.geolocation ? *m_location.geolocation : Geolocation::instance();
  auto locating = locateDeviceForAddress(geolocation, kStorePositionTimeLimit);
  const LocateResult result = co_await std::move(locating);
  if (!self) co_return;
  switch (result.status()) {
    case LocationFetchStatus::success: {
      const MapLatLng point = *result.position();
      // Rendered before the address look-up starts, so the coordinates appear at once and remain
      // even if no address is found.
      showPosition(point);
      render();
      auto filling = reverseGeocodeIntoAddress(point.latitude, point.longitude);
      co_await std::move(filling);
      if (!self) co_return;
      break;
    }
    case LocationFetchStatus::serviceDisabled:
      m_message = text("Location services are unavailable.", "خدمة الموقع غير متاحة.");
      break;
    // Both kinds of refusal get the same message; the page does not tell a lasting denial from a
    // single one.
    case LocationFetchStatus::permissionDenied:
    case LocationFetchStatus::permissionDeniedForever:
      m_message = text("Location permission was denied.", "تم رفض صلاحية الموقع.");
      break;
    case LocationFetchStatus::failed:
      m_message = text("Failed to capture location.", "فشل تحديد الموقع.");
      break;
  }
  // Success and the failure cases all leave the switch for this point. A flag left set would keep
  // both location buttons disabled and make further attempts return at once.
  m_capturing = false;
  render();
}

// Lets the customer choose the point on a map that opens at the last known position, then fills
// the address just as captureMyLocation does.
QCoro::Task<void> RegisterStoreScreen::pickFromMap() {
  if (m_capturing || m_submitting) co_return;
  QPointer<RegisterStoreScreen> self(this);
  // Each coordinate falls back on its own.
  const MapLatLng start{m_latitude.value_or(kStoreDefaultPoint.latitude),
                        m_longitude.value_or(kStoreDefaultPoint.longitude)};
  std::optional<MapLatLng> point;
  // A picker supplied with the dependencies takes the place of the map sheet; both give a point or
  // none, so the rest is shared.
  if (m_location.pickOnMap) {
    auto picking = m_location.pickOnMap(this, start);
    point = co_await std::move(picking);
  } else {
    auto picking = pickStoreLocationOnMap(this, start, m_location.geocoder.time);
    point = co_await std::move(picking);
  }
  // Closing the map without confirming leaves the earlier position and address as they were.
  if (!self || !point) co_return;
  showPosition(*point);
  // Set for the address look-up that follows, so the buttons are disabled and show the capturing
  // state until it ends.
  m_capturing = true;
  render();
  auto filling = reverseGeocodeIntoAddress(point->latitude, point->longitude);
  co_await std::move(filling);
  if (!self) co_return;
  m_capturing = false;
  render();
}

// Looks up the address of a point and copies the parts it finds into the text fields. Without a
// result the fields stay untouched and no message is set, so a position is usable without an
// address.
QCoro::Task<void> RegisterStoreScreen::reverseGeocodeIntoAddress(double latitude, double longitude) {
  QPointer<RegisterStoreScreen> self(this);
  StoreGeocoderOptions options = m_location.geocoder;
  // Put on a copy of the options: the look-up follows this page's lifetime, while the stored
  // dependencies stay unchanged.
  options.cancelToken = m_closing;
  auto looking = reverseGeocodeStoreAddress(latitude, longitude, std::move(options));
  const std::optional<StoreAddressFill> fill = co_await std::move(looking);
  if (!self || !fill) co_return;
  const QPair<const char*, QString> values[] = {
      {"line1", fill->line1}, {"city", fill->city}, {"region", fill->region}, {"country", fill->country}};
  for (const auto& [key, value] : values) {
    // Found parts overwrite what was typed, but empty ones are skipped. A reply with a city and no
    // country thus changes the city and leaves "Egypt" standing. Setting the city or region also
    // redraws the address through textChanged.
    if (!value.isEmpty()) field(QString::fromLatin1(key))->setText(value);
  }
}

// Brings the whole step in line with the members. Labels are set again each time, so a change of
// language shows on the next render without rebuilding widgets.
void RegisterStoreScreen::renderStep1() {
  for (const StoreFieldLabel& label : kStoreFieldLabels) {
    field(QString::fromLatin1(label.key))
        ->setLabelAndHint(text(label.english, label.arabic),
                          label.englishHint ? text(label.englishHint, label.arabicHint) : QString());
  }
  m_activityLoading->setVisible(m_loadingActivities);
  m_activityFailure->setVisible(m_activitiesFailed);
  m_activityRetry->setEnabled(!m_loadingActivities);

  QList<ApplicationDropdown::Item> activities;
  for (const StoreActivityChoice& choice : storeActivityChoices(m_activities, arabic())) {
    activities.append({choice.value, choice.text});
  }
  m_activityDropdown->setLabel(text("Store activity (required)", "نشاط المتجر (مطلوب)"));
  // Trimmed only for finding the matching item; m_activity itself keeps the key as it was chosen.
  // No choice is passed as an empty optional.
  m_activityDropdown->setItems(activities, m_activity ? std::optional<QString>(m_activity->trimmed()) : std::nullopt);
  m_activityDropdown->setError(m_fieldErrors.value(QStringLiteral("store_activity")));
  m_activityDropdown->setEnabled(!m_submitting);
  m_descriptionLabel->setText(text("Description (optional)", "الوصف (اختياري)"));
  m_description->setReadOnly(m_submitting);

  // Submitting locks these buttons too, so the position cannot be changed from them while the
  // application is being sent.
  const bool locating = m_capturing || m_submitting;
  m_useLocation->setText(m_capturing ? text("Capturing location...", "جاري تحديد الموقع...")
                                     : text("Use my location", "استخدام موقعي"));
  m_useLocationSpinner->setRunning(m_capturing,
                                   iconFor(QStringLiteral("my_location"), 18, KivoColor::primary()));
  m_pickOnMap->setText(text("Pick on map", "تحديد على الخريطة"));
  m_pickOnMap->setIcon(iconFor(QStringLiteral("map"), 18, KivoColor::primary()));
  m_useLocation->setEnabled(!locating);
  m_pickOnMap->setEnabled(!locating);
  m_locationText->setText(m_locationLine);
  m_locationText->setVisible(!m_locationLine.trimmed().isEmpty());
  renderAddress();
}

// Chooses between list and free entry for region and city. Without governorates both are text
// fields. With them the region is a drop-down, and the city is one only if the region's text names
// a listed governorate that has cities. A geocoded region that is not in the list therefore leaves
// the city as a text field. It also runs on its own, outside a full render, whenever either text
// changes.
void RegisterStoreScreen::renderAddress() {
  RegisterFormField* cityField = field(QStringLiteral("city"));
  RegisterFormField* regionField = field(QStringLiteral("region"));
  const QString region = regionField->text().trimmed();
  const QString city = cityField->text().trimmed();
  const bool listed = !m_governorates.empty();
  const GovernorateItem* match = listed ? governorateNamed(m_governorates, region) : nullptr;
  const bool cityList = match && !match->cities.empty();
  m_governorateDropdown->setVisible(listed);
  regionField->setVisible(!listed);
  m_cityDropdown->setVisible(cityList);
  cityField->setVisible(!cityList);
  if (listed) {
    QList<ApplicationDropdown::Item> governorates;
    for (const GovernorateItem& governorate : m_governorates) governorates.append({governorate.nameAr, governorate.nameAr});
    m_governorateDropdown->setLabel(QStringLiteral("المحافظة *"));
    // Value and caption are the same Arabic name, and the selection comes from the region's text.
    // A geocoded region is therefore selected if it is spelled exactly as in the list.
    m_governorateDropdown->setItems(governorates, region);
    m_governorateDropdown->setError(m_fieldErrors.value(QStringLiteral("region")));
    m_governorateDropdown->setEnabled(!m_submitting);
  }
  if (cityList) {
    QList<ApplicationDropdown::Item> cities;
    for (const CityItem& item : match->cities) cities.append({item.nameAr, item.nameAr});
    m_cityDropdown->setLabel(QStringLiteral("المدينة / المركز *"));
    m_cityDropdown->setItems(cities, city);
    m_cityDropdown->setError(m_fieldErrors.value(QStringLiteral("city")));
    m_cityDropdown->setEnabled(!m_submitting);
  }
}

// Collects the errors of all entries instead of stopping at the first one. City and region are
// read from their text fields even when drop-downs are shown, which works because the drop-downs
// write into them. The position is not checked, so a store can apply without coordinates.
ApplicationFieldErrors RegisterStoreScreen::validateStep1() const {
  const bool inArabic = arabic();
  ApplicationFieldErrors errors;
  checkRequired(errors, QStringLiteral("store_name"), fieldText(QStringLiteral("store_name")), inArabic);
  checkApplicationPhone(errors, fieldText(QStringLiteral("phone")), inArabic);
  // An activity not yet chosen is checked as an empty text and so falls under the same rule as an
  // empty field.
  checkRequired(errors, QStringLiteral("store_activity"), m_activity.value_or(QString()), inArabic);
  for (const char* key : {"line1", "city", "region", "country"}) {
    checkRequired(errors, QString::fromLatin1(key), fieldText(QString::fromLatin1(key)), inArabic);
  }
  checkNationalIdNumber(errors, fieldText(QStringLiteral("national_id_number")), inArabic);
  checkPayoutFields(errors, payout(), inArabic);
  return errors;
}

// send fetches the pictures by these same keys. A key changed only here would make it send an
// empty file for that picture.
QList<ApplicationFormScreen::UploadSpec> RegisterStoreScreen::uploads() const {
  return {
      {QStringLiteral("national_id_image"), QStringLiteral("National ID image *"), QStringLiteral("صورة الهوية الوطنية *")},
      {QStringLiteral("profile_image"), QStringLiteral("Personal image *"), QStringLiteral("صورة شخصية *")},
      {QStringLiteral("place_image"), QStringLiteral("Place image *"), QStringLiteral("صورة المكان *")},
  };
}

// Gathers the entries of all steps into one application and passes the repository's answer on
// unchanged. A missing client is thrown to the caller here, unlike in loadActivities, which
// catches it itself.
QCoro::Task<std::optional<QString>> RegisterStoreScreen::send() {
  if (!m_deps.http) throw StateError(QStringLiteral("No service"));
  SellerApplication application;
  application.storeName = fieldText(QStringLiteral("store_name"));
  application.phone = fieldText(QStringLiteral("phone"));
  application.storeActivity = m_activity.value_or(QString());
  application.description = m_description->toPlainText();
  application.line1 = fieldText(QStringLiteral("line1"));
  application.line2 = fieldText(QStringLiteral("line2"));
  application.city = fieldText(QStringLiteral("city"));
  application.region = fieldText(QStringLiteral("region"));
  application.country = fieldText(QStringLiteral("country"));
  // Both stay unset when no position was taken, so no default point is sent in its place.
  application.latitude = m_latitude;
  application.longitude = m_longitude;
  application.nationalIdNumber = fieldText(QStringLiteral("national_id_number"));
  application.payout = payout();
  application.nationalIdImage = image(QStringLiteral("national_id_image")).value_or(PickedFile{});
  application.profileImage = image(QStringLiteral("profile_image")).value_or(PickedFile{});
  application.placeImage = image(QStringLiteral("place_image")).value_or(PickedFile{});
  // A local of the coroutine, so it outlives the request that is awaited on it.
  CustomerApplicationsRepository repository(*m_deps.http);
  co_return co_await repository.applySeller(std::move(application));
}

}  // namespace kivo
