/*
 * Supplies the delivery application page with its own inputs, texts, checks and request, on top of
 * the shared three-step form. The constructor fills the first step and hands it to the base class,
 * which reaches the rest through the virtual methods overridden here. The chosen governorate, the
 * city and the licence switch live in members rather than in the widgets: a user's change updates
 * the member and calls render(), and renderStep1() writes the members back to the widgets. send()
 * then builds the request from the fields, these members and the picked images.
 */
#include "features/customer/presentation/applications/register_delivery_screen.h"

#include "core/errors/state_error.h"
#include "core/utils/detached_task.h"
#include "core/widgets/widget_theme.h"

#include <QCheckBox>
#include <QPointer>
#include <QVBoxLayout>

namespace kivo {

namespace {

// Ties a field key to its label in both languages, so that renderStep1() can label the text inputs
// in one loop.
struct DeliveryFieldLabel {
  const char* key;
  const char* english;
  const char* arabic;
};

// Each key here must also be added in the constructor: field() returns null for an unknown key,
// and renderStep1() uses the result without a test.
constexpr DeliveryFieldLabel kDeliveryFieldLabels[] = {
    {"full_name", "Full name", "الاسم الكامل"},
    {"phone", "Phone *", "الهاتف *"},
    {"vehicle_type", "Vehicle type (required)", "نوع المركبة (مطلوب)"},
    {"national_id_number", "National ID number *", "رقم الهوية الوطنية *"},
    {"vehicle_license_number", "Vehicle license number (optional)", "رقم رخصة المركبة (اختياري)"},
    {"driving_license_number", "Driving license number (optional)", "رقم رخصة القيادة (اختياري)"},
};

}  // namespace

// Builds the inputs in the order they appear on the page. Labels are not set here but in
// renderStep1(), so they can follow a change of language.
RegisterDeliveryScreen::RegisterDeliveryScreen(ApplicationScreenDeps deps, QWidget* parent)
    : ApplicationFormScreen(std::move(deps), parent) {
  setObjectName(QStringLiteral("registerDeliveryScreen"));
  auto* details = new QWidget;
  details->setObjectName(QStringLiteral("deliveryDetails"));
  auto* column = new QVBoxLayout(details);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(10);
  addField(column, QStringLiteral("full_name"));
  addField(column, QStringLiteral("phone"), RegisterFormField::Kind::code);
  // The limit equals the length isApplicationPhone() demands, so surplus digits cannot be what
  // makes the number invalid. The 14 for the national ID number matches isNationalIdNumber() in
  // the same way.
  makeDigitsField(QStringLiteral("phone"), 11);
  addField(column, QStringLiteral("vehicle_type"));
  m_governorateDropdown = new ApplicationDropdown(QStringLiteral("governorate"));
  connect(m_governorateDropdown, &ApplicationDropdown::chosen, this, &RegisterDeliveryScreen::chooseGovernorate);
  column->addWidget(m_governorateDropdown);
  m_cityDropdown = new ApplicationDropdown(QStringLiteral("city"));
  connect(m_cityDropdown, &ApplicationDropdown::chosen, this, &RegisterDeliveryScreen::chooseCity);
  column->addWidget(m_cityDropdown);
  m_switch = new QCheckBox;
  m_switch->setObjectName(QStringLiteral("hasDrivingLicense"));
  connect(m_switch, &QCheckBox::toggled, this, &RegisterDeliveryScreen::setHasDrivingLicense);
  column->addWidget(m_switch);
  addField(column, QStringLiteral("national_id_number"), RegisterFormField::Kind::code);
  makeDigitsField(QStringLiteral("national_id_number"), 14);
  addField(column, QStringLiteral("vehicle_license_number"));
  addField(column, QStringLiteral("driving_license_number"));
  addPayoutSection(column);
  // Comes last because it takes the finished first step. It is called from this constructor and
  // not from the base one, where virtual calls would not yet reach the overrides of this class.
  buildFrame(details);
}

QString RegisterDeliveryScreen::pageTitle() const { return text("Register delivery", "تسجيل مندوب"); }

// Steps 1 to 3 are the form; the default covers the done step, number 4.
QString RegisterDeliveryScreen::stepTitle(int step) const {
  switch (step) {
    case 1: return text("Delivery details", "بيانات المندوب");
    case 2: return text("Upload documents", "رفع المستندات");
    case 3: return text("Terms", "الشروط");
    default: return text("Done", "تم");
  }
}

// The order of the tests decides which card wins. A store account blocks the page at every step,
// even the done step, while the approved and pending cards give way to it. A user with a pending
// delivery application sees the hourglass card at step 1 but no card at step 4.
std::optional<ApplicationFormScreen::StatusChoice> RegisterDeliveryScreen::statusChoice(
    const std::optional<AppUser>& user) const {
  // Without a signed-in user there is no status to judge, so the form is shown.
  if (!user) return std::nullopt;
  // A pending store application blocks just as an active store does.
  if (user->isSellerApplicationPending() || user->isSellerActive) {
    return StatusChoice{{QStringLiteral("block"), KivoColor::error(),
                         text("Application Not Allowed", "غير متاح التقديم"),
                         text("You already have an active or pending store account.\n"
                              "You cannot operate as both a store and delivery partner on the same account.",
                              "لديك حساب أو طلب متجر مسجل بالفعل.\n"
                              "لا يمكن الجمع بين نشاط المتجر والمندوب في نفس الحساب."),
                         QStringLiteral("home"), text("Back to Home", "العودة للرئيسية")},
                        QStringLiteral("/customer/home")};
  }
  if (m_step == 4) return std::nullopt;  // a page that has just sent keeps its done step
  if (user->isDeliveryApproved()) {
    return StatusChoice{{QStringLiteral("check_circle"), KivoColor::fixed(QColor(0x2E, 0x7D, 0x32)),
                         text("Account Approved & Active", "حسابك معتمد ونشط"),
                         text("Your delivery account is approved and active in the system.\n"
                              "You can now start receiving and fulfilling orders.",
                              "تم اعتماد حسابك بنجاح كمندوب توصيل معتمد في المنظومة.\n"
                              "يمكنك الآن استلام وبدء تنفيذ الطلبات."),
                         QStringLiteral("local_shipping"), text("Go to Delivery Orders", "الذهاب لطلبات التوصيل")},
                        QStringLiteral("/delivery/orders")};
  }
  if (user->isDeliveryApplicationPending()) {
    return StatusChoice{{QStringLiteral("hourglass_top"), KivoColor::fixed(QColor(0xF5, 0x9E, 0x0B)),
                         text("Application Under Review", "طلبك قيد المراجعة"),
                         text("Your delivery application has been received and is currently under review by admin.\n"
                              "You will be notified once approved.",
                              "تم استلام طلبك للعمل كمندوب بنجاح وهو قيد المراجعة حالياً من قبل الإدارة.\n"
                              "سيتم إشعارك فور اعتماد حسابك."),
                         QStringLiteral("home"), text("Back to Home", "العودة للرئيسية")},
                        QStringLiteral("/customer/home")};
  }
  return std::nullopt;
}

// Can run many times, since it follows each change of the signed-in user, so both steps below
// leave existing content alone.
void RegisterDeliveryScreen::dependenciesChanged() {
  RegisterFormField* fullName = field(QStringLiteral("full_name"));
  // The account's name is filled in only while the input is blank, so a name the user typed
  // survives. The input stays blank when nobody is signed in.
  if (fullName->text().trimmed().isEmpty()) {
    // Calling an empty std::function throws, hence the test before the call.
    const std::optional<AppUser> user = m_deps.currentUser ? m_deps.currentUser() : std::nullopt;
    fullName->setText(user ? user->fullName : QString());
  }
  // The flag keeps a second load from starting beside a running one. After a failed load the list
  // is still empty, so the next run of this method tries again.
  if (m_governorates.empty() && !m_loadingGovernorates) runDetached(loadGovernorates());
}

// Drawing again matters beyond the switch itself, because uploads() shows or hides the licence
// image by this value.
void RegisterDeliveryScreen::setHasDrivingLicense(bool has) {
  if (m_hasDrivingLicense == has) return;
  // The picked licence image stays: turning the switch back on brings it back.
  m_hasDrivingLicense = has;
  render();
}

void RegisterDeliveryScreen::chooseGovernorate(const QString& name) {
  m_governorate = name;
  // Cities belong to one governorate, so the old choice would not fit the new list. Choosing the
  // same governorate again clears the city too.
  m_city.reset();
  render();
}

void RegisterDeliveryScreen::chooseCity(const QString& name) {
  m_city = name;
  render();
}

// Brings the first step in line with the members, and may be called any number of times. Item
// lists are rebuilt on each call from the loaded governorates.
void RegisterDeliveryScreen::renderStep1() {
  for (const DeliveryFieldLabel& label : kDeliveryFieldLabels) {
    field(QString::fromLatin1(label.key))->setLabelAndHint(text(label.english, label.arabic), QString());
  }
  // Both drop-downs stay hidden until governorates have been loaded, as they would have nothing to
  // offer.
  const bool listed = !m_governorates.empty();
  m_governorateDropdown->setVisible(listed);
  m_cityDropdown->setVisible(listed);
  QList<ApplicationDropdown::Item> governorates;
  QList<ApplicationDropdown::Item> cities;
  for (const GovernorateItem& governorate : m_governorates) {
    // The Arabic name is both the value and the shown text, so the choice and the request carry it
    // whatever the language of the page.
    governorates.append({governorate.nameAr, governorate.nameAr});
    // The city list fills from the matching governorate only and stays empty while none is chosen.
    // The isEmpty() test keeps a second entry of the same name from adding its cities to the first
    // one's.
    if (m_governorate && governorate.nameAr == *m_governorate && cities.isEmpty()) {
      for (const CityItem& city : governorate.cities) cities.append({city.nameAr, city.nameAr});
    }
  }
  m_governorateDropdown->setLabel(QStringLiteral("محافظة العمل والتوصيل *"));
  m_governorateDropdown->setItems(governorates, m_governorate);
  // value() gives an empty text when the field has no error, so each drawing also replaces an
  // error that is gone.
  m_governorateDropdown->setError(m_fieldErrors.value(QStringLiteral("governorate")));
  m_cityDropdown->setLabel(QStringLiteral("مدينة / منطقة العمل *"));
  m_cityDropdown->setItems(cities, m_city);
  m_cityDropdown->setError(m_fieldErrors.value(QStringLiteral("city")));
  m_governorateDropdown->setEnabled(!m_submitting);
  m_cityDropdown->setEnabled(!m_submitting);
  m_switch->setText(text("Has driving license", "لديه رخصة قيادة"));
  {
    // setChecked() emits toggled when the state changes. Blocking it keeps a redraw from being
    // handled like a click by the user; the inner scope ends the blocking straight after.
    const QSignalBlocker blocker(m_switch);
    m_switch->setChecked(m_hasDrivingLicense);
  }
  m_switch->setEnabled(!m_submitting);
}

// Starts from an empty list each time, so corrected inputs lose their errors. The calls follow the
// inputs from top to bottom, which makes firstMessage() report the topmost one: a blank name with
// phone "0123" gives the required text first, then the invalid number.
ApplicationFieldErrors RegisterDeliveryScreen::validateStep1() const {
  const bool inArabic = arabic();
  ApplicationFieldErrors errors;
  checkRequired(errors, QStringLiteral("full_name"), fieldText(QStringLiteral("full_name")), inArabic);
  checkApplicationPhone(errors, fieldText(QStringLiteral("phone")), inArabic);
  checkRequired(errors, QStringLiteral("vehicle_type"), fieldText(QStringLiteral("vehicle_type")), inArabic);
  checkNationalIdNumber(errors, fieldText(QStringLiteral("national_id_number")), inArabic);
  checkPayoutFields(errors, payout(), inArabic);
  return errors;
}

// The keys are the ones send() uses to fetch the images, so both places must change together. The
// last entry is shown only while the licence switch is on.
QList<ApplicationFormScreen::UploadSpec> RegisterDeliveryScreen::uploads() const {
  return {
      {QStringLiteral("national_id_image"), QStringLiteral("National ID image *"), QStringLiteral("صورة الهوية الوطنية *")},
      {QStringLiteral("profile_image"), QStringLiteral("Personal image *"), QStringLiteral("صورة شخصية *")},
      {QStringLiteral("vehicle_license_image"), QStringLiteral("Vehicle license image *"),
       QStringLiteral("صورة رخصة المركبة *")},
      {QStringLiteral("driving_license_image"), QStringLiteral("Driving license image (required)"),
       QStringLiteral("صورة رخصة القيادة *"), m_hasDrivingLicense},
  };
}

// Gathers the request from the current state before the first wait, so later edits cannot alter
// what is sent. Failures leave as exceptions through the returned task.
QCoro::Task<std::optional<QString>> RegisterDeliveryScreen::send() {
  // This being a coroutine, the throw reaches the caller when it awaits the task.
  // formatApplicationSubmitError() shows the text of a StateError unchanged.
  if (!m_deps.http) throw StateError(QStringLiteral("No service"));
  DeliveryApplication application;
  application.fullName = fieldText(QStringLiteral("full_name"));
  application.phone = fieldText(QStringLiteral("phone"));
  application.vehicleType = fieldText(QStringLiteral("vehicle_type"));
  application.hasVehicleLicense = m_hasDrivingLicense;
  application.nationalIdNumber = fieldText(QStringLiteral("national_id_number"));
  application.vehicleLicenseNumber = fieldText(QStringLiteral("vehicle_license_number"));
  application.drivingLicenseNumber = fieldText(QStringLiteral("driving_license_number"));
  // A choice not made is sent as an empty text.
  application.governorate = m_governorate.value_or(QString());
  application.city = m_city.value_or(QString());
  application.payout = payout();
  // An image that was not picked becomes an empty PickedFile here, while the driving licence image
  // stays optional and can be absent.
  application.nationalIdImage = image(QStringLiteral("national_id_image")).value_or(PickedFile{});
  application.profileImage = image(QStringLiteral("profile_image")).value_or(PickedFile{});
  application.vehicleLicenseImage = image(QStringLiteral("vehicle_license_image")).value_or(PickedFile{});
  // A licence image withdrawn by turning the switch off is not uploaded.
  application.drivingLicenseImage = imageIfShown(QStringLiteral("driving_license_image"));
  CustomerApplicationsRepository repository(*m_deps.http);
  // Awaiting here, instead of handing the inner task on, keeps the local repository alive until
  // the reply has arrived. The HTTP client it refers to must last as long.
  co_return co_await repository.applyDelivery(std::move(application));
}

}  // namespace kivo
