/*
 * Shows and edits the delivery zones of one store in a scrolling sheet. A click on a row control
 * or on the Add button starts a detached coroutine, which asks through a dialog where input is
 * needed, calls the repository, and then awaits load() to read the zones again. load() puts the
 * answer in m_settings, and rebuild() throws away the old rows and draws new ones from m_loading,
 * m_saving and m_settings. Because the sheet can be closed while a coroutine waits, each one holds
 * a QPointer to it and checks that pointer before touching members again.
 */
#include "features/dashboard/presentation/screens/delivery_office/stores/office_store_pricing_sheet.h"

#include "core/theme/kivo_role.h"
#include "core/utils/detached_task.h"
#include "core/widgets/glass_card.h"
#include "core/widgets/kivo_bottom_sheet.h"
#include "core/widgets/kivo_dialog.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/kivo_snack_bar.h"
#include "core/widgets/kivo_spinner.h"
#include "core/widgets/widget_theme.h"
#include "features/dashboard/presentation/screens/delivery_office/delivery_office_shared.h"
#include "features/dashboard/presentation/screens/delivery_office/delivery_office_shared_views.h"
#include "features/dashboard/presentation/screens/delivery_office/stores/office_store_rules.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayoutItem>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <chrono>
#include <exception>
#include <memory>

namespace kivo::office {

namespace {

// The three texts as typed in the zone dialog, untrimmed and unchecked. The fee stays text here
// because addOrEditZone() parses it after the dialog has closed.
struct StoreZoneDraft {
  QString name;
  QString fee;
  QString eta;
};

// Appends a caption and, under it, a line edit to the column. The hint is the placeholder shown
// while the field is empty, whereas text is real content that is sent back if left alone.
QLineEdit* storeZoneField(QVBoxLayout* column, QWidget* parent, const QString& caption, const QString& hint,
                          const QString& icon, const QString& text, const QString& name) {
  auto* label = officeLabel(caption, KivoRole::mutedText, parent, 700, 12);
  column->addWidget(label);
  auto* field = new QLineEdit(text, parent);
  field->setObjectName(name);
  field->setPlaceholderText(hint);
  field->addAction(iconFor(icon, 18, KivoColor::mutedText()), QLineEdit::LeadingPosition);
  column->addWidget(field);
  return field;
}

// The zone dialog: what was typed, or none when it closed other than with "Save".
QCoro::Task<std::optional<StoreZoneDraft>> promptStoreZone(QWidget* context, bool arabic, bool editing, StoreZoneDraft start) {
  // The draft arrives by value, so the coroutine frame keeps its own copy. An edit passes the
  // zone's present values in it, an add passes empty texts and the default time.
  auto* dialog = new KivoDialog(context);
  dialog->setObjectName(QStringLiteral("officeZoneDialog"));
  const QString title = editing ? officeText(arabic, "Edit Store Area Rate", "تعديل سعر المنطقة للمحل")
                                : officeText(arabic, "Add Store Area & Rate", "إضافة منطقة وسعر توصيل للمحل");
  dialog->setWindowTitle(title);
  dialog->setCardWidth(320, 460);
  dialog->setTitle(title);
  dialog->titleLabel()->setObjectName(QStringLiteral("officeZoneDialogTitle"));
  dialog->setLayoutDirection(arabic ? Qt::RightToLeft : Qt::LeftToRight);
  QVBoxLayout* column = dialog->body();
  column->setSpacing(8);
  QLineEdit* name = storeZoneField(column, dialog, officeText(arabic, "Area name", "اسم المنطقة"),
                                   officeText(arabic, "e.g. Zone 5", "مثال: المنطقة الخامسة"), QStringLiteral("place"), start.name,
                                   QStringLiteral("officeZoneName"));
  QLineEdit* fee = storeZoneField(column, dialog, officeText(arabic, "Delivery fee", "سعر التوصيل"),
                                  officeText(arabic, "e.g. 20", "مثال: 20"), QStringLiteral("payments"), start.fee,
                                  QStringLiteral("officeZoneFee"));
  // This is a hint for on-screen keyboards and does not stop other characters from being typed, so
  // the text still has to go through readStoreZoneFee().
  fee->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
  auto* suffix = new QLabel(QStringLiteral("ج.م"), fee);
  suffix->setObjectName(QStringLiteral("officeZoneFeeSuffix"));
  setRole(suffix, KivoRole::mutedText);
  fee->setTextMargins(0, 0, 0, 0);
  {
    // The unit at the field's end, inside it.
    auto* row = new QHBoxLayout(fee);
    // The stretch pushes the label to the trailing side of the field: right in English, left in
    // Arabic, because the row follows the layout direction.
    row->setContentsMargins(10, 0, 10, 0);
    row->addStretch(1);
    row->addWidget(suffix);
  }
  // The placeholder is the same default time that addOrEditZone() fills in for an empty field, so
  // the user sees what leaving it blank will give.
  QLineEdit* eta = storeZoneField(column, dialog, officeText(arabic, "Estimated time", "وقت التوصيل التقديري"),
                                  QString::fromUtf8(kDefaultStoreEta), QStringLiteral("schedule"), start.eta,
                                  QStringLiteral("officeZoneEta"));
  dialog->addButton(officeText(arabic, "Cancel", "إلغاء"), KivoDialog::Reject, QStringLiteral("officeZoneCancel"));
  QPushButton* save = dialog->addButton(officeText(arabic, "Save", "حفظ"), KivoDialog::Accept, QStringLiteral("officeZoneSave"));
  // As the default button, Save also answers the Enter key.
  save->setDefault(true);
  // The texts are copied out of the fields while accepted() is being emitted. After the await the
  // code reads this shared draft and no longer the line edits, so the result does not depend on
  // the dialog's widgets still existing.
  auto typed = std::make_shared<StoreZoneDraft>();
  QObject::connect(dialog, &QDialog::accepted, dialog, [typed, name, fee, eta] {
    *typed = StoreZoneDraft{name->text(), fee->text(), eta->text()};
  });
  name->setFocus();
  const int result = co_await KivoDialog::present(dialog);
  // Cancel and other ways of closing end here. The caller can then tell "nothing to do" from a
  // draft whose fields were saved empty.
  if (result != QDialog::Accepted) co_return std::nullopt;
  co_return *typed;
}

// The delete question: true only for "Delete".
QCoro::Task<bool> confirmStoreZoneDelete(QWidget* context, bool arabic, QString zoneName) {
  // The zone name is a by-value parameter because the question is built and awaited in a
  // coroutine. The answer is reduced to a bool, so a closed dialog counts the same as Cancel.
  auto* dialog = new KivoDialog(context);
  dialog->setObjectName(QStringLiteral("officeZoneDeleteDialog"));
  const QString title = officeText(arabic, "Delete Area", "حذف المنطقة");
  dialog->setWindowTitle(title);
  dialog->setCardWidth(320, 460);
  dialog->setTitle(title);
  dialog->setLayoutDirection(arabic ? Qt::RightToLeft : Qt::LeftToRight);
  const QString quoted = QLatin1Char('"') + zoneName + QLatin1Char('"');
  const QString text = arabic ? QStringLiteral("هل تريد بالتأكيد حذف منطقة ") + quoted +
                                    QStringLiteral(" من جدول أسعار التوصيل لهذا المحل؟")
                              : QStringLiteral("Are you sure you want to delete ") + quoted + QLatin1Char('?');
  QLabel* question = officeLabel(text, KivoRole::bodyText, dialog);
  question->setObjectName(QStringLiteral("officeZoneDeleteText"));
  dialog->body()->addWidget(question);
  dialog->addButton(officeText(arabic, "Cancel", "إلغاء"), KivoDialog::Reject, QStringLiteral("officeZoneDeleteCancel"));
  QPushButton* remove = dialog->addButton(officeText(arabic, "Delete", "حذف"), KivoDialog::Accept, QStringLiteral("officeZoneDeleteConfirm"));
  // Red sets the destructive choice apart from Cancel; the same colour marks the delete icon in
  // the zone row.
  setRole(remove, KivoRole::filledButton, KivoColor::fixed(kOfficeRed));
  const int result = co_await KivoDialog::present(dialog);
  co_return result == QDialog::Accepted;
}

// Empties the column, spacers and stretches included, until takeAt() returns null. Widgets are
// deleted later, not at once, because rebuild() can run inside the clicked() signal of a switch
// that sits in one of these rows. They are hidden first, since they remain children of the list
// until the event loop removes them and would otherwise show among the new rows. Deleting a layout
// item does not delete its widget.
void clearStoreSheetColumn(QVBoxLayout* column) {
  while (QLayoutItem* item = column->takeAt(0)) {
    if (QWidget* widget = item->widget()) {
      widget->hide();
      widget->deleteLater();
    }
    delete item;
  }
}

}  // namespace

// Builds the parts that stay for the sheet's lifetime: header, divider and scroll area. Later
// changes replace just the contents of m_body. m_add and m_body must both be set before the first
// rebuild(), which uses them without a null check.
DeliveryOfficeStorePricingSheet::DeliveryOfficeStorePricingSheet(DeliveryOfficeStoreRow store, DeliveryOfficeRepository repository,
                                                                 bool arabic, QWidget* parent)
    : QWidget(parent), m_store(std::move(store)), m_repository(repository), m_arabic(arabic) {
  setObjectName(QStringLiteral("DeliveryOfficeStorePricingSheet"));
  setLayoutDirection(arabic ? Qt::RightToLeft : Qt::LeftToRight);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(20, 8, 20, 16);
  column->setSpacing(12);

  auto* header = new QWidget(this);
  auto* headerRow = new QHBoxLayout(header);
  headerRow->setContentsMargins(0, 0, 0, 0);
  headerRow->setSpacing(12);
  headerRow->addWidget(new KivoIconLabel(QStringLiteral("table_chart"), 28, KivoColor::primaryText(), header), 0, Qt::AlignTop);
  auto* texts = new QWidget(header);
  auto* textColumn = new QVBoxLayout(texts);
  textColumn->setContentsMargins(0, 0, 0, 0);
  textColumn->setSpacing(2);
  QLabel* titleLabel = officeLabel(title(), KivoRole::strongText, texts, 800, 18, true);
  titleLabel->setObjectName(QStringLiteral("officePricingTitle"));
  textColumn->addWidget(titleLabel);
  textColumn->addWidget(officeLabel(officeText(arabic, "Manage delivery zones and rates for this store",
                                               "إدارة جدول المناطق وأسعار التوصيل لهذا المحل"),
                                    KivoRole::mutedText, texts));
  headerRow->addWidget(texts, 1);
  m_add = officeButton(officeText(arabic, "Add Area", "إضافة منطقة"), QStringLiteral("add"), KivoRole::filledButton, std::nullopt,
                       QStringLiteral("officePricingAdd"), header);
  // The handlers capture this pointer, which becomes null when the sheet is destroyed, and test it
  // before starting a coroutine.
  QPointer<DeliveryOfficeStorePricingSheet> self(this);
  connect(m_add, &QPushButton::clicked, this, [self] {
    if (self) runDetached(self->addOrEditZone(std::nullopt));
  });
  headerRow->addWidget(m_add, 0, Qt::AlignTop);
  column->addWidget(header);

  auto* divider = new QWidget(this);
  divider->setFixedHeight(1);
  setRole(divider, KivoRole::divider);
  column->addWidget(divider);

  auto* scroll = new QScrollArea(this);
  scroll->setObjectName(QStringLiteral("officePricingScroll"));
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setMinimumHeight(380);
  // This widget is the parent of the rows. rebuild() finds it again through
  // m_body->parentWidget(), so m_body must stay the layout of a widget.
  auto* list = new QWidget(scroll);
  m_body = new QVBoxLayout(list);
  m_body->setContentsMargins(0, 0, 0, 0);
  m_body->setSpacing(10);
  scroll->setWidget(list);
  column->addWidget(scroll, 1);

  // m_loading starts as true, so the first drawing shows the spinner with Add disabled, not the
  // "no rates" message.
  rebuild();
  // QCoro tasks begin running when called, so the read starts during construction. A rebuilt()
  // signal emitted this early has no outside listener yet; whoever connects later can ask
  // isLoading() and settings() for the state so far.
  runDetached(load());
}

// Puts the store's display name in brackets after the fixed text, for example "Area Delivery Rates
// (Corner Shop)". The closing bracket is added once for both languages.
QString DeliveryOfficeStorePricingSheet::title() const {
  const QString name = storeDisplayName(m_store.storeName, m_store.sellerName);
  return officeText(m_arabic, "Area Delivery Rates (", "أسعار توصيل المناطق (") + name + QLatin1Char(')');
}

void DeliveryOfficeStorePricingSheet::snack(const QString& text) { showPlainSnackBar(this, text, std::chrono::seconds(3)); }

// Reads the zones and redraws. A failed fetch is reported here and not passed on, so the methods
// that await load() after a change do not mistake it for a failure of the change itself. If the
// very first read fails, m_settings stays empty and the sheet shows the empty message.
QCoro::Task<void> DeliveryOfficeStorePricingSheet::load() {
  QPointer<DeliveryOfficeStorePricingSheet> self(this);
  m_loading = true;
  rebuild();
  // The copy lives in the coroutine frame, so the object whose method is running survives even if
  // the sheet and its m_repository are destroyed during the wait.
  DeliveryOfficeRepository repository = m_repository;
  try {
    SellerDeliverySettingsPayload settings = co_await repository.fetchStoreDeliveryZones(m_store.sellerId);
    // The answer is received in a local first, so m_settings changes in one step and only when the
    // sheet still exists.
    if (self) m_settings = std::move(settings);
  } catch (...) {
    // The zones read before stay.
    if (self) snack(formatStorePricingError(std::current_exception(), m_arabic));
  }
  // From here on members are used again, which is not allowed once the sheet is gone. The same
  // check follows the awaits in the other coroutines.
  if (!self) co_return;
  m_loading = false;
  rebuild();
}

// Runs dialog, check, request and re-read in that order. It does nothing before a read has
// succeeded, because the add branch takes the city from m_settings. m_saving is raised only after
// the input is accepted, so a cancelled dialog or a refused fee can return without undoing
// anything.
QCoro::Task<void> DeliveryOfficeStorePricingSheet::addOrEditZone(std::optional<SellerDeliveryZone> zone) {
  if (m_saving || !m_settings) co_return;
  QPointer<DeliveryOfficeStorePricingSheet> self(this);
  const bool arabic = m_arabic;
  const bool editing = zone.has_value();
  // The fee is turned into text with storeZoneFeeText() for the dialog and read back with
  // readStoreZoneFee() afterwards. A new zone starts with an empty name and fee but with the
  // default time already filled in.
  StoreZoneDraft start{editing ? zone->name : QString(), editing ? storeZoneFeeText(zone->fee) : QString(),
                       editing ? zone->eta : QString::fromUtf8(kDefaultStoreEta)};
  const std::optional<StoreZoneDraft> typed = co_await promptStoreZone(this, arabic, editing, start);
  if (!self || !typed) co_return;
  const QString name = typed->name.trimmed();
  // No value means the text could not be accepted as a fee. A name made of spaces is refused too,
  // because it was trimmed before the test.
  const std::optional<double> fee = readStoreZoneFee(typed->fee);
  if (name.isEmpty() || !fee) {
    snack(officeText(arabic, "Please enter valid area name and fee.", "يرجى كتابة اسم المنطقة وسعر التوصيل بشكل صحيح."));
    co_return;
  }
  QString eta = typed->eta.trimmed();
  // A cleared time becomes "30 min", so an empty time is not sent.
  if (eta.isEmpty()) eta = QString::fromUtf8(kDefaultStoreEta);
  m_saving = true;
  rebuild();
  DeliveryOfficeRepository repository = m_repository;
  const QString sellerId = m_store.sellerId;
  try {
    if (editing) {
      // Name, fee and time are set together, even if just one was edited. The active field is not
      // touched here; toggleZoneActive() is the method that sets it.
      DeliveryOfficeZoneChanges changes;
      changes.name = name;
      changes.fee = *fee;
      changes.eta = eta;
      co_await repository.updateStoreDeliveryZone(sellerId, zone->id, changes);
    } else {
      // The dialog does not ask for a city, so a new zone gets the first of the store's cities, or
      // the default when the list is empty. m_settings was checked before the dialog, and load()
      // replaces its value but never clears it, so it still holds one here.
      const QString city = m_settings->cities.isEmpty() ? QString::fromUtf8(kDefaultStoreCity) : m_settings->cities.front();
      co_await repository.addStoreDeliveryZone(sellerId, name, city, eta, *fee);
    }
    if (self) {
      snack(editing ? officeText(arabic, "Area rate updated.", "تم تعديل سعر المنطقة بنجاح.")
                    : officeText(arabic, "Area added successfully.", "تمت إضافة المنطقة بنجاح."));
      // The re-read is awaited while m_saving is still true. The rows that load() draws are
      // therefore disabled, and the rebuild at the end of this method is what enables them.
      co_await load();
    }
  } catch (...) {
    if (self) snack(formatStorePricingError(std::current_exception(), m_arabic));
  }
  if (!self) co_return;
  // Reached after success and after a reported failure. If the flag stayed set, the add, edit,
  // delete and switch methods would all return at their first line.
  m_saving = false;
  rebuild();
}

// Takes the zone by value because the row that supplied it is discarded by rebuild() while the
// request is still waiting, and the id is needed until then.
QCoro::Task<void> DeliveryOfficeStorePricingSheet::deleteZone(SellerDeliveryZone zone) {
  if (m_saving) co_return;
  QPointer<DeliveryOfficeStorePricingSheet> self(this);
  const bool arabic = m_arabic;
  // The busy flag is raised after the answer, so Cancel leaves the list and its controls as they
  // were.
  const bool confirmed = co_await confirmStoreZoneDelete(this, arabic, zone.name);
  if (!self || !confirmed) co_return;
  m_saving = true;
  rebuild();
  DeliveryOfficeRepository repository = m_repository;
  try {
    co_await repository.deleteStoreDeliveryZone(m_store.sellerId, zone.id);
    if (self) {
      snack(officeText(arabic, "Area deleted successfully.", "تم حذف المنطقة بنجاح."));
      co_await load();
    }
  } catch (...) {
    if (self) snack(formatStorePricingError(std::current_exception(), m_arabic));
  }
  if (!self) co_return;
  m_saving = false;
  rebuild();
}

// Works like the other changes but without a dialog or a success message: the switch in its new
// position is the confirmation. After a failed request m_settings is unchanged, so the last
// rebuild shows the old position again.
QCoro::Task<void> DeliveryOfficeStorePricingSheet::toggleZoneActive(SellerDeliveryZone zone, bool active) {
  if (m_saving) co_return;
  QPointer<DeliveryOfficeStorePricingSheet> self(this);
  m_saving = true;
  rebuild();
  DeliveryOfficeRepository repository = m_repository;
  try {
    DeliveryOfficeZoneChanges changes;
    // Just this one field is filled in, since a press on the switch carries no other edit.
    changes.active = active;
    co_await repository.updateStoreDeliveryZone(m_store.sellerId, zone.id, changes);
    if (self) co_await load();
  } catch (...) {
    if (self) snack(formatStorePricingError(std::current_exception(), m_arabic));
  }
  if (!self) co_return;
  m_saving = false;
  rebuild();
}

// ---- View ------------------------------------------------------------------------------------------

void DeliveryOfficeStorePricingSheet::rebuild() {
  // Redraws the list for one of three states, tested in this order: loading, nothing to show,
  // zones. Loading comes first, so rows from an earlier read give way to the spinner during a
  // re-read, although m_settings still holds them.
  const bool arabic = m_arabic;
  // Add sits in the fixed header and so needs both flags. The row controls test m_saving alone,
  // because rows are not drawn while loading.
  m_add->setEnabled(!m_loading && !m_saving);
  clearStoreSheetColumn(m_body);
  QWidget* list = m_body->parentWidget();
  if (m_loading) {
    auto* spinner = new KivoSpinner(36, 3, KivoColor::primaryText(), list);
    spinner->setObjectName(QStringLiteral("officePricingSpinner"));
    m_body->addSpacing(24);
    m_body->addWidget(spinner, 0, Qt::AlignHCenter);
    // The stretch after the content takes up the spare height of the viewport, which keeps the
    // content at the top; the other two branches end the same way.
    m_body->addStretch(1);
  } else if (!m_settings || m_settings->zones.empty()) {
    auto* empty = new QWidget(list);
    empty->setObjectName(QStringLiteral("officePricingEmpty"));
    auto* column = new QVBoxLayout(empty);
    column->setContentsMargins(12, 32, 12, 32);
    column->setSpacing(8);
    column->addWidget(new KivoIconLabel(QStringLiteral("place"), 44, KivoColor::mutedText(), empty), 0, Qt::AlignHCenter);
    QLabel* none = officeLabel(officeText(arabic, "No area delivery rates set for this store.", "لا توجد أسعار مناطق مسجلة لهذا المحل بعد."),
                               KivoRole::strongText, empty, 700);
    none->setAlignment(Qt::AlignHCenter);
    column->addWidget(none);
    QLabel* hint = officeLabel(officeText(arabic, "Click \"Add Area\" to set rates for this store.",
                                          "اضغط \"إضافة منطقة\" لتسجيل أسعار التوصيل للمناطق المختلفة."),
                               KivoRole::mutedText, empty);
    hint->setAlignment(Qt::AlignHCenter);
    column->addWidget(hint);
    m_body->addWidget(empty);
    m_body->addStretch(1);
  } else {
    for (const SellerDeliveryZone& zone : m_settings->zones) m_body->addWidget(zoneRow(zone, list));
    m_body->addStretch(1);
  }
  // Emitted once the new content is in place. Old rows wait for deferred deletion, so a search by
  // object name made in a listener can still find them, hidden.
  emit rebuilt();
}

// Builds the card of one zone. The handlers capture a copy of the zone, not the reference, because
// the reference points into m_settings, which the next load() replaces.
QWidget* DeliveryOfficeStorePricingSheet::zoneRow(const SellerDeliveryZone& zone, QWidget* parent) {
  const bool arabic = m_arabic;
  GlassCard::Options options;
  options.padding = QMargins(14, 10, 14, 10);
  options.borderRadius = 16;
  auto* card = new GlassCard(options, parent);
  card->setObjectName(QStringLiteral("officeZoneRow"));
  // The rows share one object name, and this property tells them apart.
  card->setProperty("zoneId", zone.id);
  auto* row = new QHBoxLayout(card->content());
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(12);
  QPointer<DeliveryOfficeStorePricingSheet> self(this);

  auto* active = new QCheckBox(card);
  active->setObjectName(QStringLiteral("officeZoneActive"));
  setRole(active, KivoRole::switchToggle, KivoColor::fixed(kOfficeGreen));
  active->setChecked(zone.active);
  active->setEnabled(!m_saving);
  active->setAccessibleName(zone.name);
  // The switch shows the zone as last read; a press asks the service and waits for the read after it.
  connect(active, &QCheckBox::clicked, this, [self, active, zone](bool checked) {
    if (!self) return;
    // Qt has already flipped the box when clicked() arrives, so this line flips it back. For an
    // active zone, checked is false here: the box returns to on while false is sent. setChecked()
    // does not emit clicked(), so the handler is not entered again.
    active->setChecked(zone.active);
    runDetached(self->toggleZoneActive(zone, checked));
  });
  row->addWidget(active);

  auto* texts = new QWidget(card);
  auto* textColumn = new QVBoxLayout(texts);
  textColumn->setContentsMargins(0, 0, 0, 0);
  textColumn->setSpacing(2);
  QLabel* name = officeLabel(zone.name, KivoRole::strongText, texts, 700, 15, true);
  name->setObjectName(QStringLiteral("officeZoneName"));
  // AlignAbsolute stops Qt from mirroring left and right in a right-to-left layout. Without it,
  // the right alignment chosen for Arabic would be turned back to the left.
  name->setAlignment(Qt::AlignAbsolute | Qt::AlignVCenter | (arabic ? Qt::AlignRight : Qt::AlignLeft));
  textColumn->addWidget(name);
  // The defaults for an empty city or time are for display. The zone keeps its empty values, so
  // the edit dialog opens with an empty time field and its placeholder.
  const QString city = zone.city.isEmpty() ? QString::fromUtf8(kDefaultStoreCity) : zone.city;
  const QString eta = zone.eta.isEmpty() ? QString::fromUtf8(kDefaultStoreEta) : zone.eta;
  // The city, then the time, in the page's order, each in its own ("30 min" beside an Arabic city).
  QLabel* second = officeLabel(inReadingDirection(texts, dataRun(city) + QStringLiteral(" • ") + dataRun(eta)), KivoRole::mutedText,
                               texts, std::nullopt, 13, true);
  second->setAlignment(Qt::AlignAbsolute | Qt::AlignVCenter | (arabic ? Qt::AlignRight : Qt::AlignLeft));
  second->setObjectName(QStringLiteral("officeZoneDetails"));
  textColumn->addWidget(second);
  row->addWidget(texts, 1);

  // The zone dialog uses this object name, and that of the name label, for its line edits. A
  // lookup by name should therefore also go by type or by parent.
  QLabel* fee = officePill(formatStoreEgp(zone.fee, arabic), KivoColor::fixed(kOfficeGreen), card, QStringLiteral("officeZoneFee"));
  row->addWidget(fee, 0, Qt::AlignVCenter);

  auto* edit = new QToolButton(card);
  edit->setObjectName(QStringLiteral("officeZoneEdit"));
  edit->setIcon(iconFor(QStringLiteral("edit"), 20, KivoColor::primaryText()));
  edit->setToolTip(officeText(arabic, "Edit", "تعديل السعر"));
  edit->setAccessibleName(edit->toolTip());
  edit->setEnabled(!m_saving);
  // The edit starts from the zone as it was when this row was drawn.
  connect(edit, &QToolButton::clicked, this, [self, zone] {
    if (self) runDetached(self->addOrEditZone(zone));
  });
  row->addWidget(edit);

  auto* remove = new QToolButton(card);
  remove->setObjectName(QStringLiteral("officeZoneDelete"));
  remove->setIcon(iconFor(QStringLiteral("delete"), 20, KivoColor::fixed(kOfficeRed)));
  remove->setToolTip(officeText(arabic, "Delete", "حذف"));
  remove->setAccessibleName(remove->toolTip());
  remove->setEnabled(!m_saving);
  connect(remove, &QToolButton::clicked, this, [self, zone] {
    if (self) runDetached(self->deleteZone(zone));
  });
  row->addWidget(remove);
  return card;
}

QCoro::Task<void> openStoreDeliveryPricing(QWidget* context, DeliveryOfficeStoreRow store, DeliveryOfficeRepository repository,
                                           bool arabic) {
  // The sheet is created without a parent and handed to present(). Its constructor has already
  // started the read, so the zones are being fetched before the sheet appears.
  auto* sheet = new DeliveryOfficeStorePricingSheet(std::move(store), repository, arabic);
  KivoBottomSheetOptions options;
  options.heightFraction = 0.85;
  options.maxWidth = 860;
  co_await KivoBottomSheet::present(context, sheet, options);
}

}  // namespace kivo::office
