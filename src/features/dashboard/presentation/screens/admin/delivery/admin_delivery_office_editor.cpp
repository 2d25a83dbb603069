/*
 * Asks an administrator for a delivery office's settings in a dialog and, for an existing office,
 * sends them as an update. promptOfficeEditor only collects: it prefills the form, and its Save
 * handler turns the typed texts into one request body, which the awaiting coroutine returns.
 * editOffice wraps it for the office page, then sends the body, shows a message and awaits the
 * caller's reload, in that order. The page may close during a wait, so editOffice tests its
 * guarded pointer before it touches the page again. adminOfficeStat stands apart and builds a
 * small label and value card.
 */
#include "features/dashboard/presentation/screens/admin/delivery/admin_delivery_office_editor.h"

#include "core/errors/state_error.h"
#include "core/theme/kivo_role.h"
#include "core/widgets/glass_card.h"
#include "core/widgets/kivo_dialog.h"
#include "core/widgets/widget_theme.h"
#include "features/dashboard/data/admin/admin_repository.h"
#include "features/dashboard/presentation/screens/admin/kit/admin_delivery_form.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <memory>

namespace kivo::admin {

namespace {

// Both texts are decoded as UTF-8 because the Arabic literals lie outside Latin-1; `context`
// decides which of the two is returned.
QString officeEditorText(const QWidget* context, const char* english, const char* arabic) {
  return pickText(context, QString::fromUtf8(english), QString::fromUtf8(arabic));
}

}  // namespace

QWidget* adminOfficeStat(const QString& label, const QString& value, QWidget* parent) {
  auto* card = new GlassCard(GlassCard::Options{.padding = QMargins(12, 10, 12, 10), .borderRadius = 14, .bordered = true}, parent);
  card->setObjectName(QStringLiteral("adminOfficeStat"));
  auto* column = new QVBoxLayout(card->content());
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(4);
  auto* caption = new QLabel(label, card);
  caption->setObjectName(QStringLiteral("adminOfficeStatLabel"));
  setRole(caption, KivoRole::bodyText, std::nullopt, KivoShape{.weight = 700, .pixelSize = 12});
  column->addWidget(caption);
  auto* shown = new QLabel(latinRun(value), card);
  shown->setObjectName(QStringLiteral("adminOfficeStatValue"));
  setRole(shown, KivoRole::strongText, std::nullopt, KivoShape{.weight = 900, .pixelSize = 15});
  column->addWidget(shown);
  // Maximum makes the size hint the upper limit of the width, so a layout with room to spare does
  // not stretch the card.
  card->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
  // A screen reader gets label and value as one phrase, built from the plain `value` and not from
  // the latinRun form on screen.
  card->setAccessibleName(label + QStringLiteral(": ") + value);
  return card;
}

// The arguments are taken by value because the coroutine outlives the call that started it.
QCoro::Task<std::optional<AdminDeliveryOfficeInput>> promptOfficeEditor(QWidget* context, OfficeEditorFields fields,
                                                                        OfficeEditorLook look) {
  if (!context) co_return std::nullopt;
  const int padding = 24;
  KivoDialogOptions options;
  // A fixed form width needs the padding on both sides: 440 gives 440 + 2 * 24 = 488 as both
  // maximum and minimum, so the dialog cannot vary. With 0 it may range from 320 to 560.
  options.maxWidth = look.contentWidth > 0 ? look.contentWidth + 2 * padding : 560;
  options.minWidth = look.contentWidth > 0 ? look.contentWidth + 2 * padding : 320;
  options.padding = padding;
  auto* dialog = new KivoDialog(context, options);
  dialog->setObjectName(QStringLiteral("adminOfficeEditor"));
  dialog->setTitle(look.title);

  // The form has no parent yet; the scroll area takes ownership of it in setWidget below.
  auto* form = new QWidget;
  form->setObjectName(QStringLiteral("adminOfficeEditorForm"));
  if (look.contentWidth > 0) form->setFixedWidth(look.contentWidth);
  auto* column = new QVBoxLayout(form);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);
  const Qt::InputMethodHints decimal = Qt::ImhFormattedNumbersOnly;
  // The order of these rows is a contract: the Save handler reads the edits back by index, 0 for
  // the name up to 6 for the maximum of active orders. A row that is moved or inserted needs the
  // same change there.
  const struct {
    const char* name;
    const char* english;
    const char* arabic;
    const char* noteEnglish;
    const char* noteArabic;
    QString text;
    Qt::InputMethodHints keyboard;
  } rows[] = {
      {"adminOfficeName", "Office name", "اسم المكتب", "", "", fields.name, Qt::ImhNone},
      {"adminOfficeCode", "Code", "الكود", "", "", fields.code, Qt::ImhNone},
      {"adminOfficeCommission", "Default office commission %", "عمولة المكتب الافتراضية %", "", "", fields.commission, decimal},
      {"adminOfficeStoreCut", "Admin cut from store requests %", "نسبة الإدارة من طلبات المحلات % (مثلاً 2%)",
       "Admin cut from store orders", "تُخصم من نسبة المكتب لطلبات المحلات (مثلاً 2% من 15%)", fields.storeRequestCut, decimal},
      {"adminOfficeAppShare", "Admin share of app orders %", "نسبة الإدارة من طلبات الآب % (النص بالنص: 50%)",
       "Commission split for app orders", "تقاسم عمولة التوصيل لطلبات تطبيق كيفو", fields.appOrderShare, decimal},
      {"adminOfficeLate", "Late deduction / min", "خصم الدقيقة", "", "", fields.lateDeduction, decimal},
      {"adminOfficeMaxActive", "Default max active orders", "الحد الأقصى للأوردرات النشطة", "", "", fields.maxActiveOrders,
       Qt::ImhDigitsOnly},
  };
  std::vector<QLineEdit*> edits;
  for (const auto& row : rows) {
    AdminFormFieldSpec spec;
    spec.objectName = QString::fromLatin1(row.name);
    spec.label = officeEditorText(context, row.english, row.arabic);
    spec.text = row.text;
    spec.note = *row.noteEnglish ? officeEditorText(context, row.noteEnglish, row.noteArabic) : QString();
    spec.keyboard = row.keyboard;
    const AdminFormField field = adminFormField(form, spec);
    column->addWidget(field.row);
    edits.push_back(field.edit);
  }
  auto* active = new QCheckBox(officeEditorText(context, "Active", "نشط"), form);
  active->setObjectName(QStringLiteral("adminOfficeActive"));
  active->setChecked(fields.active);
  setRole(active, KivoRole::switchToggle);
  column->addWidget(active);

  // The column scrolls when the window is short.
  auto* scroll = new QScrollArea(dialog);
  scroll->setObjectName(QStringLiteral("adminOfficeEditorScroll"));
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setWidget(form);
  dialog->body()->addWidget(scroll);

  // The handler and this coroutine share the result, so it can still be read after the wait
  // without going through the dialog.
  auto result = std::make_shared<std::optional<AdminDeliveryOfficeInput>>();
  dialog->addButton(officeEditorText(context, "Cancel", "إلغاء"), KivoDialog::Reject, QStringLiteral("adminOfficeEditorCancel"));
  QPushButton* save = dialog->addButton(officeEditorText(context, "Save", "حفظ"), KivoDialog::Neutral,
                                        QStringLiteral("adminOfficeEditorSave"));
  setRole(save, KivoRole::filledButton);
  save->setDefault(true);
  // With the dialog as the receiver, the connection ends with it. The captured edits and checkbox
  // sit inside the dialog's form, so they live as long as the handler can run.
  QObject::connect(save, &QPushButton::clicked, dialog, [dialog, result, edits, active] {
    OfficeEditorFields typed;
    typed.name = edits[0]->text();
    typed.code = edits[1]->text();
    typed.commission = edits[2]->text();
    typed.storeRequestCut = edits[3]->text();
    typed.appOrderShare = edits[4]->text();
    typed.lateDeduction = edits[5]->text();
    typed.maxActiveOrders = edits[6]->text();
    typed.active = active->isChecked();
    *result = officeInputFromFields(typed);
    // The result is stored before accept(), because closing the dialog lets the waiting coroutine
    // go on and read it.
    dialog->accept();
  });
  edits[0]->setFocus();
  auto presenting = KivoDialog::present(dialog);
  const int code = co_await std::move(presenting);
  // Only Save accepts; every other way of closing ends here, and the typed values are dropped.
  if (code != QDialog::Accepted) co_return std::nullopt;
  co_return *result;
}

QCoro::Task<void> editOffice(QWidget* context, AdminDeliveryOfficeDetailsOffice office, AdminScreenDeps deps,
                             std::function<QCoro::Task<void>()> reload) {
  QPointer<QWidget> guard(context);
  if (!guard) co_return;
  deps = withDefaults(std::move(deps));
  OfficeEditorLook look;
  look.title = officeEditorText(guard, "Edit office", "تعديل مكتب الدليفري");
  look.contentWidth = 440;
  auto asking = promptOfficeEditor(guard, officeEditorFields(office), look);
  // Nothing is sent if the editor was cancelled or the page closed while it was open.
  const std::optional<AdminDeliveryOfficeInput> input = co_await std::move(asking);
  if (!input || !guard) co_return;
  try {
    // Thrown inside the try so that a missing client is reported by the same snack bar as a
    // refused request.
    if (!deps.http) throw StateError(QStringLiteral("No connection to the service"));
    AdminRepository repository(*deps.http);
    auto saving = repository.updateDeliveryOffice(office.id, *input);
    co_await std::move(saving);
    // The update has already gone through here; a closed page only loses the message and the
    // reload.
    if (!guard) co_return;
    showAdminSnack(guard, officeEditorText(guard, "Office saved.", "تم حفظ المكتب."), deps, kOfficeEditorSnack);
    // Calling an empty std::function would throw, and the catch below would then report a failure
    // after a successful save.
    if (reload) {
      auto reloading = reload();
      co_await std::move(reloading);
    }
  } catch (...) {
    if (guard) showAdminSnack(guard, formatError(guard, std::current_exception()), deps, kOfficeEditorSnack);
  }
}

}  // namespace kivo::admin
