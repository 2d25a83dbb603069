/*
 * Shows one store's delivery areas in a bottom sheet and lets an admin add, edit, switch on or
 * off, and delete them. load() fetches the store's settings into m_settings, and render() rebuilds
 * the content from m_settings, m_loading and m_saving. Add, edit, toggle and delete each wrap
 * their request in a function and pass it to runZoneChange(), which sends it, reloads the list and
 * redraws. m_saving allows one change at a time. The methods are coroutines, so the sheet may be
 * gone after an await; they hold a QPointer to it and check that before touching members again.
 */
#include "features/dashboard/presentation/screens/admin/stores/admin_store_delivery_zones_sheet.h"

#include "core/errors/state_error.h"
#include "core/theme/kivo_role.h"
#include "core/utils/detached_task.h"
#include "core/utils/fixed_decimals.h"
#include "core/widgets/kivo_bottom_sheet.h"
#include "core/widgets/kivo_dialog.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/kivo_spinner.h"
#include "core/widgets/widget_theme.h"
#include "features/dashboard/data/admin/admin_repository.h"
#include "features/dashboard/domain/admin/stores/admin_store_figures.h"
#include "features/dashboard/presentation/screens/admin/kit/admin_form_parts.h"
#include "features/dashboard/presentation/screens/admin/stores/admin_store_detail_screen.h"

#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>

#include <functional>
#include <QVBoxLayout>

#include <cmath>
#include <memory>

namespace kivo {

namespace admin {

QString storeZoneMoneyText(double amount, bool arabic) {
  return formatWholeOrTwoDecimals(amount) + (arabic ? QStringLiteral(" ج.م") : QStringLiteral(" EGP"));
}

// Turns a stored zone into dialog text, or into a blank form when there is none. A minimum of 0
// becomes an empty field, so the dialog shows its "0" placeholder instead of typed text.
StoreZoneForm storeZoneFormOf(const std::optional<SellerDeliveryZone>& zone) {
  if (!zone) return {};
  return StoreZoneForm{zone->name, formatWholeOrTwoDecimals(zone->fee), zone->min > 0 ? formatWholeOrTwoDecimals(zone->min) : QString(),
                       zone->eta};
}

// Returns the fee as a number, or nothing when the text is unusable. Zero is accepted and
// negatives are refused. The finite check must stay beside the sign check, because NaN < 0 is
// false and NaN would otherwise pass. The Save handler and storeZoneValuesOf() both use this, so a
// text that passes Save converts to the same number afterwards.
std::optional<double> storeZoneFee(const QString& text) {
  const std::optional<double> fee = readDecimalText(text.trimmed());
  if (!fee || !std::isfinite(*fee) || *fee < 0) return std::nullopt;
  return fee;
}

// Converts the typed form into the values to send. The fallback fee of 0 does not come into play
// for a form from promptStoreZone(), which has already checked the fee. The minimum has no error
// label: text that gives no finite number counts as 0. A blank ETA leaves values.eta untouched.
StoreZoneValues storeZoneValuesOf(const StoreZoneForm& form) {
  StoreZoneValues values;
  values.name = form.name.trimmed();
  values.fee = storeZoneFee(form.fee).value_or(0);
  const std::optional<double> min = readDecimalText(form.min.trimmed());
  values.min = min && std::isfinite(*min) ? *min : 0;
  const QString eta = form.eta.trimmed();
  if (!eta.isEmpty()) values.eta = eta;
  return values;
}

namespace {

QString zoneSheetText(const QWidget* context, const char* english, const char* arabic) {
  return pickText(context, QString::fromUtf8(english), QString::fromUtf8(arabic));
}

// The add and edit dialog; none unless "Save" found a name and a valid fee.
QCoro::Task<std::optional<StoreZoneForm>> promptStoreZone(QWidget* context, std::optional<SellerDeliveryZone> zone) {
  const StoreZoneForm start = storeZoneFormOf(zone);
  // With a zone the same dialog edits, without one it adds; the title and the starting texts are
  // what differ.
  auto* dialog = new KivoDialog(context, {.maxWidth = 480});
  dialog->setObjectName(QStringLiteral("adminStoreZoneDialog"));
  dialog->setTitle(zone ? zoneSheetText(context, "Edit Area Rate", "تعديل سعر المنطقة")
                        : zoneSheetText(context, "Add Area & Delivery Rate", "إضافة منطقة وسعر توصيل"));
  QVBoxLayout* body = dialog->body();
  const QString currency = zoneSheetText(context, "EGP", "ج.م");
  body->addWidget(adminFormLabel(zoneSheetText(context, "Area Name *", "اسم المنطقة *"), dialog));
  QLineEdit* name = adminFormLine(dialog, "adminStoreZoneName", start.name,
                                  zoneSheetText(context, "e.g. Area 1", "مثال: الحي الأول، المنطقة الخامسة"));
  body->addWidget(name);
  QLabel* nameError = adminFormError(dialog, "adminStoreZoneNameError");
  body->addWidget(nameError);
  body->addWidget(adminFormLabel(zoneSheetText(context, "Delivery Rate (EGP) *", "سعر التوصيل (ج.م) *"), dialog));
  QLineEdit* fee = adminFormLine(dialog, "adminStoreZoneFee", start.fee, QStringLiteral("15.00"));
  fee->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
  body->addWidget(adminFieldWithSuffix(fee, currency, dialog));
  QLabel* feeError = adminFormError(dialog, "adminStoreZoneFeeError");
  body->addWidget(feeError);
  body->addWidget(adminFormLabel(zoneSheetText(context, "Min Order (Optional)", "الحد الأدنى للطلب (اختياري)"), dialog));
  QLineEdit* min = adminFormLine(dialog, "adminStoreZoneMin", start.min, QStringLiteral("0"));
  min->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
  body->addWidget(adminFieldWithSuffix(min, currency, dialog));
  body->addWidget(adminFormLabel(zoneSheetText(context, "Estimated ETA (Optional)", "وقت التوصيل المتوقع (اختياري)"), dialog));
  QLineEdit* eta = adminFormLine(dialog, "adminStoreZoneEta", start.eta, zoneSheetText(context, "30-45 mins", "30-45 دقيقة"));
  body->addWidget(eta);
  // Shared between this coroutine and the click handler, so the answer outlives the dialog and its
  // fields.
  auto result = std::make_shared<std::optional<StoreZoneForm>>();
  dialog->addButton(zoneSheetText(context, "Cancel", "إلغاء"), KivoDialog::Reject, QStringLiteral("adminStoreZoneCancel"));
  QPushButton* save = dialog->addButton(zoneSheetText(context, "Save", "حفظ"), KivoDialog::Neutral, QStringLiteral("adminStoreZoneSave"));
  // Save closes the dialog from its own click handler below, once the checks pass. As the default
  // button it also answers Enter.
  setRole(save, KivoRole::filledButton);
  save->setDefault(true);
  // Checks name and fee on every press, so both errors can show at once and a corrected field
  // loses its error on the next press. The texts are picked through the dialog, not through
  // context, so the handler does not depend on context still existing.
  QObject::connect(save, &QPushButton::clicked, dialog, [=] {
    const bool named = !name->text().trimmed().isEmpty();
    const bool priced = storeZoneFee(fee->text()).has_value();
    nameError->setText(zoneSheetText(dialog, "Enter name", "اكتب اسم المنطقة"));
    nameError->setVisible(!named);
    feeError->setText(zoneSheetText(dialog, "Enter valid fee", "اكتب سعر صحيح"));
    feeError->setVisible(!priced);
    if (!named || !priced) {
      // Error labels that appear or vanish change the height the body needs, so the dialog is
      // refitted before it stays open.
      dialog->fitContent();
      return;
    }
    *result = StoreZoneForm{name->text(), fee->text(), min->text(), eta->text()};
    dialog->accept();
  });
  // Neither context nor the input fields are used after this await; the form was copied into
  // result before accept(). Any code other than Accepted, Cancel included, yields no form.
  const int code = co_await KivoDialog::present(dialog);
  if (code != QDialog::Accepted) co_return std::nullopt;
  co_return *result;
}

// Throws when there is no HTTP client. Call it inside a try block, as load() and runZoneChange()
// do, so that a missing connection reaches the admin as a snack like any other failure.
AdminRepository zoneSheetRepository(KivoHttpClient* http) {
  if (!http) throw StateError(QStringLiteral("No connection to the service"));
  return AdminRepository(*http);
}

}  // namespace

}  // namespace admin

using namespace admin;

AdminStoreDeliveryZonesSheet::AdminStoreDeliveryZonesSheet(QString storeId, QString storeName, AdminScreenDeps deps, QWidget* parent)
    : QWidget(parent), m_storeId(std::move(storeId)), m_storeName(std::move(storeName)), m_deps(withDefaults(std::move(deps))) {
  setObjectName(QStringLiteral("adminStoreZonesSheet"));
  // The layout has to exist before render(), which adds the content to it.
  m_layout = new QVBoxLayout(this);
  m_layout->setContentsMargins(20, 4, 20, 16);
  render();
  // load() runs at once up to its first real wait, so it has already drawn its loading state when
  // the constructor returns.
  runDetached(load());
}

QString AdminStoreDeliveryZonesSheet::text(const char* english, const char* arabic) const {
  return pickText(this, QString::fromUtf8(english), QString::fromUtf8(arabic));
}

void AdminStoreDeliveryZonesSheet::snack(const QString& message) { showAdminSnack(this, message, m_deps); }

// Labels and tooltips are picked when the widgets are built, so a change of language or direction
// needs a full rebuild. This uses the data already held and sends no request.
void AdminStoreDeliveryZonesSheet::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LocaleChange || event->type() == QEvent::LayoutDirectionChange) render();
}

// Creates the sheet without a parent and hands it to KivoBottomSheet. The task finishes when the
// presentation does, so a caller can await it to learn that the sheet has closed.
QCoro::Task<void> AdminStoreDeliveryZonesSheet::open(QWidget* context, QString storeId, QString storeName, AdminScreenDeps deps) {
  auto* sheet = new AdminStoreDeliveryZonesSheet(std::move(storeId), std::move(storeName), std::move(deps));
  KivoBottomSheetOptions options;
  options.heightFraction = 0.85;
  options.fixedHeight = true;
  options.dragRange = std::pair(0.5, 0.95);
  options.maxWidth = 900;
  auto presenting = KivoBottomSheet::present(context, sheet, options);
  co_await std::move(presenting);
}

// Fetches the zones and redraws twice: first with the spinner, then with the outcome. Errors are
// caught here and shown as a snack, so a caller awaiting load() does not see a failed fetch as an
// exception.
QCoro::Task<void> AdminStoreDeliveryZonesSheet::load() {
  QPointer<AdminStoreDeliveryZonesSheet> self(this);
  m_loading = true;
  render();
  KivoHttpClient* http = m_deps.http;
  const QString id = m_storeId;
  try {
    AdminRepository repository = zoneSheetRepository(http);
    auto fetching = repository.fetchStoreDeliveryZones(id);
    SellerDeliverySettingsPayload settings = co_await std::move(fetching);
    if (!self) co_return;
    // Replaced only after a complete fetch. If a reload fails, the zones loaded earlier stay and
    // are drawn again.
    self->m_settings = std::move(settings);
  } catch (...) {
    if (self) self->snack(serviceMessageOrErrorText(std::current_exception()));
  }
  // Reached after success and after failure alike, so the spinner goes away in both cases. The
  // flag must be cleared before render(), which reads it.
  if (!self) co_return;
  self->m_loading = false;
  self->render();
}

// Common path for every change: lock, send, report, reload, unlock. The function is taken by value
// for a reason: the callers' lambdas are coroutines that read their captures from the lambda
// object itself, so that object must live until the awaited request ends. The copy in this frame
// guarantees that. An empty done text means no success message.
QCoro::Task<void> AdminStoreDeliveryZonesSheet::runZoneChange(std::function<QCoro::Task<void>(AdminRepository&)> send, QString done) {
  // A second change that arrives while one is running is dropped, not queued.
  if (m_saving) co_return;
  QPointer<AdminStoreDeliveryZonesSheet> self(this);
  // Set before the redraw, so the add, edit and delete buttons and the switches are rebuilt
  // disabled.
  m_saving = true;
  render();
  KivoHttpClient* http = m_deps.http;
  try {
    // The request holds a reference to this object, so it must stay in scope until the await below
    // has finished.
    AdminRepository repository = zoneSheetRepository(http);
    auto sending = send(repository);
    co_await std::move(sending);
    if (!self) co_return;
    if (!done.isEmpty()) self->snack(done);
    // m_saving stays true during the reload, so no further change starts from the outdated list.
    // If the change succeeds but the reload fails, the success message has already been shown and
    // load() adds its own error. If the change itself fails, this step is skipped and the old list
    // stays.
    auto reloading = self->load();
    co_await std::move(reloading);
  } catch (...) {
    if (self) self->snack(serviceMessageOrErrorText(std::current_exception()));
  }
  if (!self) co_return;
  // load() made its last redraw while m_saving was still true, so its buttons are disabled. This
  // second redraw is what enables them again.
  self->m_saving = false;
  self->render();
}

// Asks for the form, then adds a zone, or updates the given one. The zone is taken by value
// because the card it came from may be deleted by a redraw while the dialog is open.
QCoro::Task<void> AdminStoreDeliveryZonesSheet::addOrEditZone(std::optional<SellerDeliveryZone> zone) {
  if (m_saving) co_return;
  QPointer<AdminStoreDeliveryZonesSheet> self(this);
  auto asking = promptStoreZone(this, zone);
  const std::optional<StoreZoneForm> form = co_await std::move(asking);
  // m_saving is not set while the dialog is open, so it is checked again here, along with whether
  // the sheet still exists and whether the dialog was saved.
  if (!self || !form || self->m_saving) co_return;
  const StoreZoneValues values = storeZoneValuesOf(*form);
  const QString id = self->m_storeId;
  // Decides between update and add inside the request below.
  const std::optional<QString> zoneId = zone ? std::optional<QString>(zone->id) : std::nullopt;
  // Captures copies, not the sheet, so the request does not depend on the sheet staying alive.
  const std::function<QCoro::Task<void>(AdminRepository&)> send = [id, zoneId, values](AdminRepository& repository) -> QCoro::Task<void> {
    if (zoneId) {
      // Name, fee and minimum are set even if the admin left them as they were. The active flag is
      // not set here; toggleZoneActive() handles it.
      AdminDeliveryZoneChanges changes;
      changes.name = values.name;
      changes.fee = values.fee;
      changes.min = values.min;
      changes.eta = values.eta;  // an emptied ETA is not sent, so the stored one stays
      auto updating = repository.updateStoreDeliveryZone(id, *zoneId, changes);
      co_await std::move(updating);
    } else {
      auto adding = repository.addStoreDeliveryZone(id, values.name, values.fee, values.min, values.eta);
      co_await std::move(adding);
    }
  };
  const QString done = zoneId ? self->text("Area rate updated.", "تم تعديل سعر المنطقة بنجاح.")
                              : self->text("Area added successfully.", "تمت إضافة المنطقة بنجاح.");
  auto running = self->runZoneChange(send, done);
  co_await std::move(running);
}

// Sends the active flag alone, leaving the zone's other fields unset in the request. It needs no
// m_saving check because runZoneChange() makes one first, and no QPointer because it uses no
// member after its await.
QCoro::Task<void> AdminStoreDeliveryZonesSheet::toggleZoneActive(SellerDeliveryZone zone, bool active) {
  const QString id = m_storeId;
  const QString zoneId = zone.id;
  const std::function<QCoro::Task<void>(AdminRepository&)> send = [id, zoneId, active](AdminRepository& repository) -> QCoro::Task<void> {
    AdminDeliveryZoneChanges changes;
    changes.active = active;
    auto updating = repository.updateStoreDeliveryZone(id, zoneId, changes);
    co_await std::move(updating);
  };
  // The empty text suppresses the success snack; the reloaded switch shows the result.
  auto running = runZoneChange(send, QString());
  co_await std::move(running);
}

// Asks for confirmation before sending. The zone is held by value, so its name and id stay valid
// however long the question is open.
QCoro::Task<void> AdminStoreDeliveryZonesSheet::deleteZone(SellerDeliveryZone zone) {
  if (m_saving) co_return;
  QPointer<AdminStoreDeliveryZonesSheet> self(this);
  // For a zone named Area 1 the English question reads: Are you sure you want to delete "Area 1"?
  const QString quoted = QLatin1Char('"') + zone.name + QLatin1Char('"');
  auto asking = confirm(this, text("Delete Area", "حذف المنطقة"),
                        pickText(this, QStringLiteral("Are you sure you want to delete ") + quoted + QLatin1Char('?'),
                                 QStringLiteral("هل تريد بالتأكيد حذف منطقة ") + quoted + QStringLiteral(" من جدول أسعار التوصيل لهذا المحل؟")),
                        text("Delete", "حذف"));
  const bool confirmed = co_await std::move(asking);
  // There is no second m_saving check here, since runZoneChange() returns at once if another
  // change has started meanwhile.
  if (!confirmed || !self) co_return;
  const QString id = self->m_storeId;
  const QString zoneId = zone.id;
  const std::function<QCoro::Task<void>(AdminRepository&)> send = [id, zoneId](AdminRepository& repository) -> QCoro::Task<void> {
    auto deleting = repository.deleteStoreDeliveryZone(id, zoneId);
    co_await std::move(deleting);
  };
  auto running = self->runZoneChange(send, self->text("Area deleted successfully.", "تم حذف المنطقة بنجاح."));
  co_await std::move(running);
}

// Throws away the current content and builds it anew from the members. No widget state survives,
// so anything that must outlast a redraw, such as a flag or the loaded zones, belongs in a member.
void AdminStoreDeliveryZonesSheet::render() {
  if (m_content) {
    m_layout->removeWidget(m_content);
    m_content->hide();
    // Deletion has to be deferred. A click on a zone's switch runs through toggleZoneActive() and
    // runZoneChange() to this point in the same call, so the clicked widget is still emitting its
    // signal and must not be destroyed yet. Hiding it keeps the old content from showing beside
    // the new.
    m_content->deleteLater();
  }
  QPointer<AdminStoreDeliveryZonesSheet> self(this);
  auto* content = new QWidget(this);
  content->setObjectName(QStringLiteral("adminStoreZonesContent"));
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);

  auto* header = new QHBoxLayout;
  header->setSpacing(10);
  header->addWidget(new KivoIconLabel(QStringLiteral("map"), 26, KivoColor::primary(), content), 0, Qt::AlignTop);
  auto* titles = new QVBoxLayout;
  titles->setSpacing(2);
  auto* title = new QLabel(text("Store Area Delivery Rates", "جدول أسعار توصيل المناطق"), content);
  title->setObjectName(QStringLiteral("adminStoreZonesTitle"));
  setRole(title, KivoRole::strongText, std::nullopt, KivoShape{.weight = 800, .pixelSize = 18});
  titles->addWidget(title);
  auto* storeName = new QLabel(m_storeName, content);
  storeName->setObjectName(QStringLiteral("adminStoreZonesStore"));
  followReadingDirection(storeName);  // under the title's start, whatever the name's script
  setRole(storeName, KivoRole::mutedText, std::nullopt, KivoShape{.pixelSize = 13});
  titles->addWidget(storeName);
  header->addLayout(titles, 1);
  auto* close = new QToolButton(content);
  close->setObjectName(QStringLiteral("adminStoreZonesClose"));
  close->setIcon(iconFor(QStringLiteral("close"), 20, KivoColor::onSurface()));
  close->setToolTip(text("Close", "إغلاق"));
  // Closes the surrounding bottom sheet; if this widget is not inside one, the press does nothing.
  connect(close, &QToolButton::clicked, this, [self] {
    if (!self) return;
    if (KivoBottomSheet* sheet = KivoBottomSheet::of(self)) sheet->reject();
  });
  header->addWidget(close, 0, Qt::AlignTop);
  column->addLayout(header);
  auto* divider = new QFrame(content);
  divider->setFixedHeight(1);
  setRole(divider, KivoRole::divider);
  column->addWidget(divider);

  auto* noteRow = new QHBoxLayout;
  noteRow->setSpacing(10);
  QLabel* note = adminFormNote(text("Set delivery fees per area. Auto-applied during delivery requests.",
                                    "حدد أسعار التوصيل لكل منطقة. يتم تطبيق هذا السعر تلقائياً عند طلب عامل التوصيل."),
                               content, "adminStoreZonesNote");
  noteRow->addWidget(note, 1);
  auto* add = new QPushButton(iconFor(QStringLiteral("add"), 18, KivoColor::onPrimaryFill()), text("Add Area", "إضافة منطقة"), content);
  add->setObjectName(QStringLiteral("adminStoreZonesAdd"));
  // Inside a QDialog, push buttons are auto-default unless told otherwise, and Enter could then
  // press this one.
  add->setAutoDefault(false);
  add->setEnabled(!m_saving);
  connect(add, &QPushButton::clicked, this, [self] {
    if (self) runDetached(self->addOrEditZone(std::nullopt));
  });
  noteRow->addWidget(add, 0, Qt::AlignVCenter);
  column->addLayout(noteRow);

  // A copy, empty until the first successful load. The cards must therefore keep their own copy of
  // a zone and not a reference into this list.
  const std::vector<SellerDeliveryZone> zones = m_settings ? m_settings->zones : std::vector<SellerDeliveryZone>();
  // Loading is tested first, so the spinner also replaces a list that is already known while it is
  // being reloaded.
  if (m_loading) {
    auto* spinner = new KivoSpinner(32, 3, KivoColor::primary(), content);
    spinner->setObjectName(QStringLiteral("adminStoreZonesLoading"));
    column->addSpacing(40);
    column->addWidget(spinner, 0, Qt::AlignHCenter);
    column->addStretch(1);
  } else if (zones.empty()) {
    auto* empty = new QWidget(content);
    empty->setObjectName(QStringLiteral("adminStoreZonesEmpty"));
    auto* emptyColumn = new QVBoxLayout(empty);
    emptyColumn->setContentsMargins(0, 32, 0, 32);
    emptyColumn->setSpacing(10);
    emptyColumn->addWidget(new KivoIconLabel(QStringLiteral("location_off"), 48, KivoColor::mutedText(), empty), 0, Qt::AlignHCenter);
    auto* line = new QLabel(text("No delivery areas configured for this store yet.", "لا توجد مناطق توصيل مضافة لهذا المحل حتى الآن."), empty);
    line->setAlignment(Qt::AlignCenter);
    line->setWordWrap(true);
    setRole(line, KivoRole::strongText, std::nullopt, KivoShape{.weight = 700, .pixelSize = 15});
    emptyColumn->addWidget(line);
    QLabel* hint = adminFormNote(text("You can add areas and set rates to streamline delivery requests.",
                                      "يمكنك كأدمن إضافة المناطق وتحديد أسعار التوصيل لتسهيل طلب عمال التوصيل."),
                                 empty);
    hint->setAlignment(Qt::AlignCenter);
    emptyColumn->addWidget(hint);
    auto* first = new QPushButton(text("Add First Area", "إضافة أول منطقة"), empty);
    first->setObjectName(QStringLiteral("adminStoreZonesAddFirst"));
    first->setAutoDefault(false);
    setRole(first, KivoRole::tonalButton);
    // This button is not disabled during a change; the m_saving check at the start of
    // addOrEditZone() turns such a press away.
    connect(first, &QPushButton::clicked, this, [self] {
      if (self) runDetached(self->addOrEditZone(std::nullopt));
    });
    emptyColumn->addWidget(first, 0, Qt::AlignHCenter);
    column->addWidget(empty);
    column->addStretch(1);
  } else {
    // The cards alone scroll; the header and the note stay in place above them.
    auto* scroll = new QScrollArea(content);
    scroll->setObjectName(QStringLiteral("adminStoreZonesList"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Created without a parent because setWidget() below gives it to the scroll area.
    auto* list = new QWidget;
    auto* listColumn = new QVBoxLayout(list);
    listColumn->setContentsMargins(0, 0, 0, 0);
    listColumn->setSpacing(10);
    for (const SellerDeliveryZone& zone : zones) listColumn->addWidget(buildZoneCard(zone, list));
    // Takes up the spare height, so a short list stays at the top instead of spreading its cards
    // out.
    listColumn->addStretch(1);
    scroll->setWidget(list);
    column->addWidget(scroll, 1);
  }
  // Stored before rendered() is emitted, so a listener already finds the new content in place.
  m_content = content;
  m_layout->addWidget(content, 1);
  // A child created under a parent that is already visible starts hidden, so it is shown
  // explicitly.
  content->show();
  emit rendered();
}

// Builds one row of the list: icon, name, details, fee, edit and delete buttons, and the switch.
// The zone reference is valid only during this call, so the handlers capture copies.
QWidget* AdminStoreDeliveryZonesSheet::buildZoneCard(const SellerDeliveryZone& zone, QWidget* parent) {
  const bool arabic = prefersArabic(this);
  QPointer<AdminStoreDeliveryZonesSheet> self(this);
  auto* card = new QFrame(parent);
  card->setObjectName(QStringLiteral("adminStoreZoneCard"));
  card->setProperty("zoneId", zone.id);
  setRole(card, KivoRole::outlinedBox, std::nullopt, KivoShape{.radius = 14});
  auto* row = new QHBoxLayout(card);
  row->setContentsMargins(14, 12, 10, 12);
  row->setSpacing(12);
  row->addWidget(new KivoIconLabel(QStringLiteral("location_on"), 24, zone.active ? store_tone::green() : store_tone::slate(), card));
  auto* texts = new QVBoxLayout;
  texts->setSpacing(4);
  auto* nameRow = new QHBoxLayout;
  nameRow->setSpacing(8);
  auto* name = new QLabel(zone.name, card);
  name->setObjectName(QStringLiteral("adminStoreZoneName"));
  name->setWordWrap(true);
  setRole(name, KivoRole::strongText, std::nullopt, KivoShape{.weight = 800, .pixelSize = 15});
  nameRow->addWidget(name);
  if (!zone.active) {
    QWidget* off = adminStorePill(text("Disabled", "معطلة"), store_tone::slate(), {}, card);
    off->setObjectName(QStringLiteral("adminStoreZoneDisabled"));
    nameRow->addWidget(off);
  }
  nameRow->addStretch(1);
  texts->addLayout(nameRow);
  // Holds just the details that exist, and with none the label is not created. An ETA of "30-45
  // mins" with a minimum of 0 gives the single entry "⏱ 30-45 mins".
  QStringList details;
  if (!zone.eta.trimmed().isEmpty()) details << QStringLiteral("⏱ ") + zone.eta;
  if (zone.min > 0) details << text("Min", "حد أدنى") + QStringLiteral(": ") + storeZoneMoneyText(zone.min, arabic);
  if (!details.isEmpty()) {
    auto* line = new QLabel(details.join(QStringLiteral("   ")), card);
    line->setObjectName(QStringLiteral("adminStoreZoneDetails"));
    setRole(line, KivoRole::mutedText, std::nullopt, KivoShape{.pixelSize = 12});
    texts->addWidget(line);
  }
  row->addLayout(texts, 1);
  QWidget* fee = adminStorePill(storeZoneMoneyText(zone.fee, arabic), store_tone::green(), {}, card);
  fee->setObjectName(QStringLiteral("adminStoreZoneFee"));
  row->addWidget(fee, 0, Qt::AlignVCenter);
  // Adds one icon button to the row. It captures local variables by reference, so it may be called
  // only within this function; the press handler is moved into the connection and outlives it.
  const auto tool = [&](const char* name, const char* icon, const KivoColor& tint, const QString& tip, std::function<void()> press) {
    auto* button = new QToolButton(card);
    button->setObjectName(QString::fromLatin1(name));
    button->setIcon(iconFor(QString::fromLatin1(icon), 20, tint));
    button->setToolTip(tip);
    button->setEnabled(!m_saving);
    connect(button, &QToolButton::clicked, this, std::move(press));
    row->addWidget(button);
  };
  // Edits the zone as it was when this card was drawn; a reload brings new cards with fresh
  // copies.
  tool("adminStoreZoneEdit", "edit", KivoColor::primaryText(), text("Edit", "تعديل السعر"), [self, zone] {
    if (self) runDetached(self->addOrEditZone(zone));
  });
  tool("adminStoreZoneDelete", "delete", store_tone::red(), text("Delete", "حذف المنطقة"), [self, zone] {
    if (self) runDetached(self->deleteZone(zone));
  });
  auto* active = new QCheckBox(card);
  active->setObjectName(QStringLiteral("adminStoreZoneActive"));
  setRole(active, KivoRole::switchToggle);
  active->setChecked(zone.active);
  active->setEnabled(!m_saving);
  active->setAccessibleName(zone.name);
  // Listens to clicked, which setChecked() does not emit, so putting the switch back does not
  // trigger this handler again. For an active zone a click passes on = false: the box is set back
  // to checked and the request sends active = false. If that request fails, the redraw still
  // matches the stored value.
  connect(active, &QCheckBox::clicked, this, [self, zone, active](bool on) {
    // The switch shows the stored value until the list comes back.
    active->setChecked(!on);
    if (self) runDetached(self->toggleZoneActive(zone, on));
  });
  row->addWidget(active);
  return card;
}

}  // namespace kivo
