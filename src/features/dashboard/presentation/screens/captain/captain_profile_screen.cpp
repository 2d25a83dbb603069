/*
 * Shows a captain's identity and vehicle data and lets the captain edit the vehicle in a dialog.
 * loadProfile() fetches the profile, and render() rebuilds the body from the loading flag, the
 * error and the last good profile. The edit button hands the captain object it was drawn with to
 * editVehicleDialog(), which sends the accepted values, merges the reply into the held profile and
 * starts a fresh load. Load numbers make the latest load the only one whose answer counts, and
 * code that resumes after a wait first checks that the screen still exists.
 */
#include "features/dashboard/presentation/screens/captain/captain_profile_screen.h"

#include "core/theme/kivo_role.h"
#include "core/utils/detached_task.h"
#include "core/widgets/kivo_dialog.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/kivo_spinner.h"
#include "core/widgets/widget_theme.h"
#include "features/dashboard/presentation/screens/captain/captain_account_rules.h"
#include "features/dashboard/presentation/screens/captain/captain_widgets.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kivo {

using namespace captain;

namespace {

const KivoColor kProfileGold = KivoColor::fixed(QColor(0xD4AF37));
const KivoColor kProfileAmber = KivoColor::fixed(QColor(0xFFA000));

}  // namespace

// The frame must exist before render() puts a body into it. The load comes last and redraws the
// body itself as it starts and ends.
CaptainProfileScreen::CaptainProfileScreen(CaptainScreenDeps deps, QWidget* parent)
    : QWidget(parent), m_deps(withDefaults(std::move(deps))), m_host(this) {
  setObjectName(QStringLiteral("captainProfileScreen"));
  buildFrame();
  render();
  startLoad();
}

CaptainProfileScreen::~CaptainProfileScreen() = default;

bool CaptainProfileScreen::arabic() const { return prefersArabic(this); }

QString CaptainProfileScreen::text(const char* english, const char* arabicText) const {
  return pickText(this, QString::fromUtf8(english), QString::fromUtf8(arabicText));
}

// Builds the page's title, subtitle and refresh actions in the current language. These texts do
// not follow a later language change on their own, so changeEvent() calls this again.
void CaptainProfileScreen::buildFrame() {
  QPointer<CaptainProfileScreen> self(this);
  m_host.frame(captainPageOptions(text("Captain Profile & Vehicle", "الملف الشخصي وبيانات المركبة"),
                                  text("Manage personal details, vehicle specs & license validity",
                                       "إدارة بيانات الكابتن، مواصفات المركبة، وصلاحية التراخيص"),
                                  text("Refresh", "تحديث"), QStringLiteral("captainProfileRefresh"), this, [this] { startLoad(); },
                                  [self]() -> QCoro::Task<void> {
                                    // Ends together with the load, so the caller can wait for it;
                                    // the button's handler above does not wait. The check covers a
                                    // call after the screen is gone.
                                    if (self) co_await self->loadProfile();
                                  }));
  m_frameArabic = arabic();
}

void CaptainProfileScreen::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // The language is compared with the one the frame was built in, so a locale change that does not
  // alter the choice of texts causes no rebuild.
  if (event->type() == QEvent::LocaleChange && arabic() != m_frameArabic) {
    buildFrame();
    render();
  }
}

void CaptainProfileScreen::startLoad() { runDetached(loadProfile()); }

QCoro::Task<void> CaptainProfileScreen::loadProfile() {
  // Each load takes the next number, and an answer is used only if no later load has started. With
  // loads 1 and 2 running, the answer of 1 is dropped even if it is good and 2 fails.
  const quint64 number = ++m_loadNumber;
  m_loading = true;
  render();
  QPointer<CaptainProfileScreen> self(this);
  auto reading = sendCaptainRequest(m_deps.http, [](RidesRepository& rides) { return rides.fetchCaptainProfile(); });
  CaptainReply answer = co_await std::move(reading);
  // An outdated load leaves m_loading alone, since the newer one is still running and will clear
  // it.
  if (!self || number != m_loadNumber) co_return;
  m_loading = false;
  if (answer) {
    m_profile = std::move(answer.reply);
    m_error.reset();
  } else {
    // The last good profile is kept beside the error, so a failed refresh brings the earlier data
    // back.
    m_error = failureText(answer.failure);
  }
  render();
}

// Rebuilds the body on each call without comparing states, so widgets from an earlier body must
// not be kept across it.
void CaptainProfileScreen::render() {
  m_host.setBody(buildBody(m_host.bodyParent()));
  emit rebuilt();
}

QWidget* CaptainProfileScreen::buildBody(QWidget* parent) {
  if (m_loading) {
    auto* holder = new QWidget(parent);
    holder->setObjectName(QStringLiteral("captainProfileLoading"));
    auto* column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 80, 0, 80);
    column->addWidget(new KivoSpinner(34, 3, KivoColor::primary(), holder), 0, Qt::AlignCenter);
    return holder;
  }
  // The error takes the page only when there is no profile to show. With one, the content is drawn
  // and the error stays out of sight.
  if (m_error && !m_profile) {
    auto* holder = new QWidget(parent);
    auto* column = new QVBoxLayout(holder);
    column->setContentsMargins(24, 80, 24, 80);
    QLabel* message = captainLabel(*m_error, KivoRole::bodyText, holder);
    message->setObjectName(QStringLiteral("captainProfileError"));
    message->setAlignment(Qt::AlignCenter);
    column->addWidget(message);
    return holder;
  }
  return buildContent(parent);
}

// The label takes the free width and the value sits at the end of the row at its own size. The
// name is set on the value label, so the shown value can be found by it.
QWidget* CaptainProfileScreen::buildPropRow(const QString& label, const QString& value, const QString& name, QWidget* parent) {
  auto* line = new QWidget(parent);
  auto* row = new QHBoxLayout(line);
  row->setContentsMargins(0, 6, 0, 6);
  row->addWidget(captainLabel(label, KivoRole::mutedText, line), 1);
  QLabel* shown = captainLabel(value, KivoRole::strongText, line, 800);
  shown->setObjectName(name);
  shown->setWordWrap(false);
  row->addWidget(shown);
  return line;
}

QWidget* CaptainProfileScreen::buildContent(QWidget* parent) {
  const bool ar = arabic();
  // A null pointer stands for a profile that has not been loaded, so the optional is not
  // dereferenced when empty.
  const Json captainObject = profileCaptain(m_profile ? &*m_profile : nullptr);
  // The callback itself is optional; without it the rows are worked out from the captain object
  // alone.
  const std::optional<AppUser> user = m_deps.currentUser ? m_deps.currentUser() : std::nullopt;
  const ProfileRows rows = profileRows(captainObject, user);
  auto* content = new QWidget(parent);
  content->setObjectName(QStringLiteral("captainProfileContent"));
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(16);

  auto* identity = new QFrame(content);
  identity->setObjectName(QStringLiteral("captainProfileIdentity"));
  setRole(identity, KivoRole::card);
  auto* identityRow = new QHBoxLayout(identity);
  identityRow->setContentsMargins(20, 18, 20, 18);
  identityRow->setSpacing(16);
  identityRow->addWidget(captainIconDisc(QStringLiteral("manage_accounts"), 36, kProfileGold, 72, identity, 0.16));
  auto* who = new QVBoxLayout;
  who->setSpacing(4);
  QLabel* name = captainLabel(rows.name, KivoRole::strongText, identity, 900, 20);
  name->setObjectName(QStringLiteral("captainProfileName"));
  who->addWidget(name);
  QLabel* phone = captainLabel(latinRun(rows.phone), KivoRole::mutedText, identity);
  phone->setObjectName(QStringLiteral("captainProfilePhone"));
  // Keeps the phone number as it came from the rows, because the visible text has passed through
  // latinRun() and may differ from it.
  phone->setProperty("fullText", rows.phone);
  who->addWidget(phone);
  auto* ratingRow = new QHBoxLayout;
  ratingRow->setSpacing(6);
  ratingRow->addWidget(new KivoIconLabel(QStringLiteral("star"), 18, kProfileAmber, identity));
  // The word of the count is Arabic in both languages.
  const QString ratingText = rows.rating + QStringLiteral(" (") + rows.ratingCount + QStringLiteral(" تقييم)");
  QLabel* rating = captainLabel(ratingText, KivoRole::bodyText, identity, 700);
  rating->setObjectName(QStringLiteral("captainProfileRating"));
  ratingRow->addWidget(rating);
  ratingRow->addStretch(1);
  who->addLayout(ratingRow);
  identityRow->addLayout(who, 1);
  column->addWidget(identity);

  auto* vehicle = new QFrame(content);
  vehicle->setObjectName(QStringLiteral("captainProfileVehicle"));
  setRole(vehicle, KivoRole::card);
  auto* vehicleColumn = new QVBoxLayout(vehicle);
  vehicleColumn->setContentsMargins(20, 14, 20, 14);
  vehicleColumn->setSpacing(4);
  auto* header = new QHBoxLayout;
  header->addWidget(captainLabel(text("Registered Vehicle Specs", "مواصفات المركبة المسجلة"), KivoRole::strongText, vehicle, 800, 16), 1);
  QPushButton* edit = captainButton(text("Edit", "تعديل"), QStringLiteral("edit"), KivoRole::textButton, std::nullopt,
                                    QStringLiteral("captainProfileEdit"), vehicle);
  QPointer<CaptainProfileScreen> self(this);
  // The captain object is copied into the handler, so the dialog opens with the values this
  // content was drawn from. A later redraw makes a new button with its own copy.
  connect(edit, &QPushButton::clicked, this, [self, captainObject] {
    if (self) runDetached(self->editVehicleDialog(captainObject));
  });
  header->addWidget(edit);
  vehicleColumn->addLayout(header);
  vehicleColumn->addWidget(captainDivider(vehicle));
  vehicleColumn->addWidget(buildPropRow(text("Vehicle Type", "نوع المركبة"), vehicleLabel(rows.vehicleType, ar),
                                        QStringLiteral("captainProfileType"), vehicle));
  vehicleColumn->addWidget(buildPropRow(text("Make & Model", "الماركة والموديل"), rows.vehicleName, QStringLiteral("captainProfileModel"), vehicle));
  vehicleColumn->addWidget(buildPropRow(text("Plate Number", "رقم اللوحة"), rows.plate, QStringLiteral("captainProfilePlate"), vehicle));
  vehicleColumn->addWidget(buildPropRow(text("Color", "اللون"), rows.colour, QStringLiteral("captainProfileColour"), vehicle));
  vehicleColumn->addWidget(buildPropRow(text("Year", "سنة الصنع"), rows.year, QStringLiteral("captainProfileYear"), vehicle));
  column->addWidget(vehicle);
  column->addStretch(1);
  return content;
}

// The parameter is taken by value and lives in the coroutine's frame. A redraw while the dialog is
// open can destroy the button and its handler, but not the data used here.
QCoro::Task<void> CaptainProfileScreen::editVehicleDialog(Json captain) {
  // The language is fixed once on opening, so all texts of the dialog match even if the locale
  // changes while it is open.
  const bool ar = arabic();
  const auto pick = [ar](const char* english, const char* arabicText) { return QString::fromUtf8(ar ? arabicText : english); };
  VehicleFields fields = vehicleFieldsOf(captain);
  // The pointer turns null if the dialog is destroyed, for example together with this screen,
  // which is its parent.
  QPointer<KivoDialog> dialog(new KivoDialog(this, KivoDialogOptions{.maxWidth = 480}));
  dialog->setObjectName(QStringLiteral("captainVehicleDialog"));
  dialog->setLayoutDirection(ar ? Qt::RightToLeft : Qt::LeftToRight);
  dialog->setTitle(pick("Edit Vehicle Details", "تعديل بيانات المركبة"));
  const auto addLabel = [&](const QString& label) {
    dialog->body()->addWidget(captainLabel(label, KivoRole::mutedText, dialog.data(), std::nullopt, 12));
  };
  auto* type = new QComboBox(dialog.data());
  type->setObjectName(QStringLiteral("captainVehicleType"));
  type->setAccessibleName(pick("Vehicle Type", "نوع المركبة"));
  int selected = -1;
  for (const VehicleChoice& choice : vehicleChoices()) {
    // count() before addItem() is the index the new entry will get: for the third choice it is 2.
    // Without a match, selected stays at -1.
    if (fields.type == QLatin1String(choice.key)) selected = type->count();
    // The key is stored as the item's data, so what is saved does not depend on the language of
    // the visible text.
    type->addItem(QString::fromUtf8(ar ? choice.arabic : choice.english), QString::fromLatin1(choice.key));
  }
  // A stored type outside the five selects nothing and goes back unchanged unless one is chosen.
  type->setCurrentIndex(selected);
  addLabel(pick("Vehicle Type", "نوع المركبة"));
  dialog->body()->addWidget(type);
  const auto addField = [&](const QString& label, const QString& value, const char* name) {
    addLabel(label);
    auto* field = new QLineEdit(value, dialog.data());
    field->setObjectName(QString::fromLatin1(name));
    // The visible caption is a separate label, so the field needs the name itself for assistive
    // tools.
    field->setAccessibleName(label);
    field->setMinimumHeight(40);
    dialog->body()->addWidget(field);
    return field;
  };
  QLineEdit* name = addField(pick("Vehicle Make & Model", "اسم المركبة والموديل"), fields.name, "captainVehicleName");
  QLineEdit* plate = addField(pick("Plate Number", "رقم اللوحة"), fields.plate, "captainVehiclePlate");
  QLineEdit* colour = addField(pick("Color", "اللون"), fields.colour, "captainVehicleColour");
  QLineEdit* year = addField(pick("Year", "سنة الصنع"), fields.year, "captainVehicleYear");
  dialog->addButton(pick("Cancel", "إلغاء"), KivoDialog::Reject, QStringLiteral("captainVehicleCancel"));
  dialog->addButton(pick("Save Changes", "حفظ التعديلات"), KivoDialog::Accept, QStringLiteral("captainVehicleSave"));
  std::optional<VehicleFields> chosen;
  // The inputs are read while the dialog and its widgets still exist; after the wait only the
  // chosen copy is used. The references to chosen and fields stay valid because both live in the
  // coroutine's frame across the wait.
  QObject::connect(dialog.data(), &QDialog::accepted, dialog.data(), [&chosen, &fields, type, name, plate, colour, year] {
    VehicleFields typed = fields;
    // An index of -1 means no choice was made, and the type copied from the loaded fields is left
    // as it was.
    if (type->currentIndex() >= 0) typed.type = type->currentData().toString();
    typed.name = name->text();
    typed.plate = plate->text();
    typed.colour = colour->text();
    typed.year = year->text();
    chosen = typed;
  });
  QPointer<CaptainProfileScreen> self(this);
  auto shown = KivoDialog::present(dialog.data());
  const int result = co_await std::move(shown);
  // A cancelled dialog sends nothing. The test for self comes before the first use of m_deps after
  // the wait.
  if (result != QDialog::Accepted || !chosen || !self) co_return;
  const Json body = vehicleSaveBody(*chosen);
  // The body is captured by value, so the request carries its own copy of the data.
  auto saving = sendCaptainRequest(m_deps.http, [body](RidesRepository& rides) { return rides.updateCaptainVehicleProfile(body); });
  CaptainReply answer = co_await std::move(saving);
  if (!self) co_return;
  if (!answer) {
    // The dialog has already ended and the held profile is untouched, so after a failed save the
    // page keeps showing the old vehicle data.
    showCaptainSnack(this, QStringLiteral("تعذر التحديث: ") + failureText(answer.failure), m_deps);
    co_return;
  }
  // A reply without a captain object still counts as a successful save; the merge is skipped and
  // the load below brings the data.
  if (const Json* updated = json::find(*answer.reply, "captain"); updated && updated->is_object()) {
    Json profile = m_profile.value_or(Json::object());
    // A key can be set only on an object, so any other kind of profile is replaced by an empty one
    // first.
    if (!profile.is_object()) profile = Json::object();
    // Only the captain part is replaced, and the other keys of the profile stay as loaded.
    profile["captain"] = *updated;
    m_profile = std::move(profile);
    render();
  }
  showCaptainSuccessSnack(this, QStringLiteral("تم تحديث بيانات المركبة بنجاح!"), m_deps);
  // Starting a new load also makes the answer of one begun before the save outdated, so it cannot
  // bring the old vehicle back. If the new load fails, the profile merged above is what the page
  // shows.
  startLoad();
}

}  // namespace kivo
