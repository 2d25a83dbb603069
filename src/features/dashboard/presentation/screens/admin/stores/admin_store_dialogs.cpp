// The store page's settings dialogs.

#include "features/dashboard/presentation/screens/admin/stores/admin_store_dialogs.h"

#include "features/dashboard/presentation/screens/admin/kit/admin_form_parts.h"

#include "core/network/kivo_map_tile_layer.h"
#include "core/network/public_files.h"
#include "core/platform/date_time_picker.h"
#include "core/platform/image_picker.h"
#include "core/theme/kivo_role.h"
#include "core/utils/fixed_decimals.h"
#include "core/utils/json_read.h"
#include "core/utils/time_source.h"
#include "core/widgets/kivo_dialog.h"
#include "core/widgets/kivo_flow_layout.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/kivo_network_image.h"
#include "core/widgets/map/kivo_map_view.h"
#include "core/widgets/widget_theme.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <memory>

namespace kivo::admin {

namespace {

// Picks the English or Arabic wording through pickText, with `context` as the widget that decides.
// The literals are UTF-8 bytes, so fromUtf8 is what keeps the Arabic intact. The result is a plain
// string chosen at the time of the call: labels are picked while a dialog is built, error messages
// when Save is pressed.
QString dialogText(const QWidget* context, const char* english, const char* arabic) {
  return pickText(context, QString::fromUtf8(english), QString::fromUtf8(arabic));
}

// Turns a stored fraction into the percentage text of a field: 0.125 is shown as 12.5 percent at
// two decimals, and an unset value gives an empty field rather than a zero.
QString commissionShown(const std::optional<double>& fraction) {
  // Two decimals can drop digits: a stored 0.12346 is 12.346 percent but shows as 12.35, which
  // read back would be 0.1235. The commission dialog therefore keeps the start text and the stored
  // number side by side for Save.
  return fraction ? formatFixedDecimals(*fraction * 100.0, 2) : QString();
}

}  // namespace

// ---- Display order -----------------------------------------------------------------------------

QCoro::Task<std::optional<std::optional<std::int64_t>>> promptStoreCatalogSort(QWidget* context, AdminStoreDetailsStore store) {
  // The answer has two layers. An empty outer optional means the dialog was cancelled and nothing
  // should change; a filled outer one with an empty inner one means the store goes back to the
  // default order; a number inside is the new position. Callers must test the outer layer first.
  auto* dialog = new KivoDialog(context, {.maxWidth = 460});
  dialog->setObjectName(QStringLiteral("adminStoreCatalogSortDialog"));
  dialog->setTitle(dialogText(context, "Store display order", "ترتيب ظهور المحل"));
  QVBoxLayout* body = dialog->body();
  body->addWidget(adminFormNote(dialogText(context, "Lower numbers appear first in sections and the catalog. Leave empty for default order.",
                                        "الرقم الأقل يظهر الأول في الأقسام والكتالوج. اتركه فارغ للترتيب الافتراضي."),
                             dialog));
  body->addWidget(adminFormLabel(dialogText(context, "Sort order", "رقم الترتيب"), dialog));
  // A store without an index starts with an empty field, which stands for the default order, so
  // saving without typing does not invent a number.
  QLineEdit* field = adminFormLine(dialog, "adminStoreCatalogSortField",
                                store.catalogSortIndex ? QString::number(*store.catalogSortIndex) : QString(), QStringLiteral("1"));
  // The hint steers on-screen keyboards but does not stop other characters from a hardware
  // keyboard or a paste, so the check on Save is still needed.
  field->setInputMethodHints(Qt::ImhDigitsOnly);
  body->addWidget(field);
  QLabel* error = adminFormError(dialog, "adminStoreCatalogSortError");
  body->addWidget(error);
  // Any edit takes the old message away, so the error does not stay beside text that has not been
  // checked yet.
  QObject::connect(field, &QLineEdit::textChanged, error, [error] { error->hide(); });
  // Shared between this coroutine and the button handlers, each holding its own reference. The
  // answer thus outlives whichever side ends first, and after the await it can be read without
  // touching the dialog or its fields. The other prompts here pass their answers the same way.
  auto result = std::make_shared<std::optional<std::optional<std::int64_t>>>();
  dialog->addButton(dialogText(context, "Cancel", "إلغاء"), KivoDialog::Reject, QStringLiteral("adminStoreDialogCancel"));
  QPushButton* useDefault = dialog->addButton(dialogText(context, "Use default", "استخدام الافتراضي"), KivoDialog::Neutral,
                                              QStringLiteral("adminStoreDialogDefault"));
  QPushButton* save = dialog->addButton(dialogText(context, "Save", "حفظ"), KivoDialog::Neutral, QStringLiteral("adminStoreDialogSave"));
  setRole(save, KivoRole::filledButton);
  save->setDefault(true);
  // The assigned value is a typed empty optional on purpose: it fills the outer layer and leaves
  // the inner one empty. Assigning std::nullopt instead would empty the outer layer, and the
  // caller would take the click for a cancel.
  QObject::connect(useDefault, &QPushButton::clicked, dialog, [dialog, result] {
    *result = std::optional<std::int64_t>();
    dialog->accept();
  });
  // The parser answers with a variant: monostate for text it cannot accept, otherwise an optional
  // that is empty when no number is set. Unaccepted text shows the error and returns before
  // accept(), so the dialog stays open with the typing kept.
  QObject::connect(save, &QPushButton::clicked, dialog, [dialog, result, field, error, context] {
    const auto read = catalogSortFromText(field->text());
    if (std::holds_alternative<std::monostate>(read)) {
      showAdminFormError(error, dialogText(context, "Enter a valid number or leave it empty for default order.",
                                  "اكتب رقم صحيح أو اتركه فارغ للترتيب الافتراضي."), dialog);
      return;
    }
    *result = std::get<std::optional<std::int64_t>>(read);
    // The result has to be stored before accept(), because closing the dialog lets the waiting
    // coroutine go on and read it.
    dialog->accept();
  });
  // The coroutine is suspended here until the dialog closes, while the rest of the interface keeps
  // running. `store` is a copy owned by the coroutine, so details replaced in the meantime do not
  // affect this prompt.
  const int code = co_await KivoDialog::present(dialog);
  // Every way of closing other than accept() ends here, so Cancel gives the caller an empty outer
  // optional.
  if (code != QDialog::Accepted) co_return std::nullopt;
  co_return *result;
}

// ---- Commission --------------------------------------------------------------------------------

QCoro::Task<std::optional<StoreCommissionChoice>> promptStoreCommission(QWidget* context, AdminStoreDetailsStore store) {
  // Asks for the commission, who it is collected from and, when that is the driver, a markup on
  // product prices. The fields hold percentages from 0 to 100 while the store record holds
  // fractions; commissionShown converts on the way in and commissionFromInput reads the fields on
  // the way out. Cancel gives an empty optional.
  auto* dialog = new KivoDialog(context, {.maxWidth = 520});
  dialog->setObjectName(QStringLiteral("adminStoreCommissionDialog"));
  dialog->setTitle(dialogText(context, "Store Commission & Collection", "عمولة المتجر والتحصيل"));
  // Created without a parent because the scroll area takes ownership in setWidget further down.
  // The scroll area lets the form stay reachable when the markup part makes it taller than the
  // dialog.
  auto* form = new QWidget;
  auto* column = new QVBoxLayout(form);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(10);
  column->addWidget(adminFormNote(dialogText(context, "Set custom store commission and collection method (from store or driver).",
                                          "حدد نسبة عمولة مخصصة لهذا المتجر، وطريقة التحصيل (من المتجر أو من الدليفري)."),
                               form));
  // The exact texts the fields start with. Save hands them over together with the current text and
  // the stored number, which is enough to tell an untouched field from an edited one and so to
  // avoid replacing a precise value by its rounded display.
  const QString commissionStart = commissionShown(store.sellerCommissionPercent);
  const QString markupStart = commissionShown(store.productMarkupPercent);
  column->addWidget(adminFormLabel(dialogText(context, "Commission percent", "نسبة العمولة"), form));
  QLineEdit* commission = adminFormLine(form, "adminStoreCommissionField", commissionStart, QStringLiteral("10"));
  commission->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
  column->addWidget(adminFieldWithSuffix(commission, QStringLiteral("%"), form));
  QLabel* error = adminFormError(form, "adminStoreCommissionError");
  column->addWidget(error);
  QCheckBox* collect = adminFormSwitch(dialogText(context, "Collect commission from driver (not store)", "تحصيل العمولة من الدليفري (بدل المحل)"),
                                    store.collectCommissionFromDelivery, form, "adminStoreCollectSwitch");
  QFont bold = collect->font();
  bold.setBold(true);
  collect->setFont(bold);
  column->addWidget(collect);
  column->addWidget(adminFormNote(dialogText(context, "Debits commission automatically from driver wallet upon delivery.",
                                          "تخصم النسبة تلقائيًا من محفظة الدليفري عند استلام وتوصيل الطلب."),
                               form));
  auto* markupBox = new QWidget(form);
  markupBox->setObjectName(QStringLiteral("adminStoreMarkupBox"));
  auto* markupColumn = new QVBoxLayout(markupBox);
  markupColumn->setContentsMargins(0, 0, 0, 0);
  markupColumn->setSpacing(6);
  markupColumn->addWidget(adminFormLabel(dialogText(context, "Product markup percent (%)", "نسبة زيادة سعر المنتج للزبون (%)"), markupBox));
  QLineEdit* markup = adminFormLine(markupBox, "adminStoreMarkupField", markupStart, QStringLiteral("10"));
  markup->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
  markupColumn->addWidget(adminFieldWithSuffix(markup, QStringLiteral("%"), markupBox));
  markupColumn->addWidget(adminFormNote(dialogText(context, "Automatically added to products to cover commission from customer.",
                                                "تضاف تلقائيًا لسعر المنتجات في التطبيق للعميل لتغطية عمولة الدليفري."),
                                     markupBox));
  // Sets the starting state by hand, since the toggled handler is connected later and does not run
  // for the value the switch was created with.
  markupBox->setVisible(store.collectCommissionFromDelivery);
  column->addWidget(markupBox);
  auto* scroll = new QScrollArea(dialog);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidget(form);
  dialog->body()->addWidget(scroll);

  QObject::connect(commission, &QLineEdit::textChanged, error, [error] { error->hide(); });
  // Turning the switch on fills an empty markup with the typed commission: with "12" above and
  // nothing below, the markup becomes "12". A markup that already has text is kept, and an empty
  // commission copies nothing. Turning it off hides the box but leaves its text, so switching back
  // on brings the same number up again.
  QObject::connect(collect, &QCheckBox::toggled, dialog, [dialog, markupBox, markup, commission](bool on) {
    if (on && markup->text().trimmed().isEmpty() && !commission->text().trimmed().isEmpty()) {
      markup->setText(commission->text().trimmed());
    }
    markupBox->setVisible(on);
    // Showing or hiding the markup box changes the height the form needs, so the dialog is fitted
    // again after the visibility has changed, not before.
    dialog->fitContent();
  });
  auto result = std::make_shared<std::optional<StoreCommissionChoice>>();
  dialog->addButton(dialogText(context, "Cancel", "إلغاء"), KivoDialog::Reject, QStringLiteral("adminStoreDialogCancel"));
  QPushButton* useDefault = dialog->addButton(dialogText(context, "Use default", "استخدام الافتراضي"), KivoDialog::Neutral,
                                              QStringLiteral("adminStoreDialogDefault"));
  QPushButton* save = dialog->addButton(dialogText(context, "Save", "حفظ"), KivoDialog::Neutral, QStringLiteral("adminStoreDialogSave"));
  setRole(save, KivoRole::filledButton);
  save->setDefault(true);
  // Answers with a default-constructed choice and reads none of the fields, so text that Save
  // would refuse does not stand in the way of going back to the default.
  QObject::connect(useDefault, &QPushButton::clicked, dialog, [dialog, result] {
    *result = StoreCommissionChoice{};
    dialog->accept();
  });
  // The handler gets its own copies of these two numbers, so it does not depend on the coroutine's
  // `store` and need not carry the whole record.
  const std::optional<double> storedCommission = store.sellerCommissionPercent;
  const std::optional<double> storedMarkup = store.productMarkupPercent;
  QObject::connect(save, &QPushButton::clicked, dialog,
                   [dialog, result, commission, markup, collect, error, context, commissionStart, markupStart, storedCommission, storedMarkup] {
                     // Each field goes in as three parts: current text, start text and stored
                     // number. The switch goes in between them, and the markup text is passed even
                     // while its box is hidden. An empty answer means the input was refused.
                     const std::optional<StoreCommissionChoice> choice =
                         commissionFromInput({commission->text(), commissionStart, storedCommission}, collect->isChecked(),
                                             {markup->text(), markupStart, storedMarkup});
                     if (!choice) {
                       showAdminFormError(error, dialogText(context, "Commission must be between 0 and 100.", "العمولة يجب أن تكون بين 0 و100."), dialog);
                       return;
                     }
                     *result = choice;
                     dialog->accept();
                   });
  const int code = co_await KivoDialog::present(dialog);
  if (code != QDialog::Accepted) co_return std::nullopt;
  co_return *result;
}

// ---- Point of sale and billing -----------------------------------------------------------------

QCoro::Task<std::optional<StorePosChoice>> promptStorePosSettings(QWidget* context, AdminStoreDetailsStore store) {
  // Asks for the point-of-sale switches, commission and grace days, and returns them as one
  // choice; Cancel returns an empty optional. Unlike the store commission dialog, the commission
  // here is typed as the fraction itself, not as a percentage.
  auto* dialog = new KivoDialog(context, {.maxWidth = 480});
  dialog->setObjectName(QStringLiteral("adminStorePosDialog"));
  dialog->setTitle(dialogText(context, "Store POS settings", "إعدادات كاشير المتجر"));
  QVBoxLayout* body = dialog->body();
  body->setSpacing(10);
  QCheckBox* enabled = adminFormSwitch(dialogText(context, "POS enabled", "تفعيل الكاشير"), store.posEnabled, dialog, "adminStorePosEnabled");
  body->addWidget(enabled);
  QCheckBox* paid = adminFormSwitch(dialogText(context, "Require paid invoice to operate", "يشترط سداد الفاتورة للتشغيل"),
                                 store.posRequiresPaidInvoice, dialog, "adminStorePosRequiresPaid");
  body->addWidget(paid);
  // No multiplication by 100 here: a stored 0.0005, which is 0.05 percent, is shown as 0.0005.
  // Four decimals cannot hold every value, for example 0.00025, so the start text and the stored
  // number are again kept for Save.
  const QString commissionStart = store.posCommissionPercent ? formatTrimmedFourDecimals(*store.posCommissionPercent) : QString();
  body->addWidget(adminFormLabel(dialogText(context, "POS commission", "نسبة عمولة الكاشير"), dialog));
  QLineEdit* commission = adminFormLine(dialog, "adminStorePosCommission", commissionStart, QString());
  commission->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
  body->addWidget(commission);
  body->addWidget(adminFormNote(dialogText(context, "Example: 0.0005", "مثال: 0.0005"), dialog));
  QLabel* error = adminFormError(dialog, "adminStorePosError");
  body->addWidget(error);
  body->addWidget(adminFormLabel(dialogText(context, "Payment grace days", "أيام السماح قبل السداد"), dialog));
  QLineEdit* grace = adminFormLine(dialog, "adminStorePosGraceDays", QString::number(store.posPaymentGraceDays), QString());
  grace->setInputMethodHints(Qt::ImhDigitsOnly);
  body->addWidget(grace);
  // Both fields clear the same label because the single message covers the commission and the
  // grace days together.
  for (QLineEdit* field : {commission, grace}) QObject::connect(field, &QLineEdit::textChanged, error, [error] { error->hide(); });
  auto result = std::make_shared<std::optional<StorePosChoice>>();
  dialog->addButton(dialogText(context, "Cancel", "إلغاء"), KivoDialog::Reject, QStringLiteral("adminStoreDialogCancel"));
  QPushButton* save = dialog->addButton(dialogText(context, "Save", "حفظ"), KivoDialog::Neutral, QStringLiteral("adminStoreDialogSave"));
  setRole(save, KivoRole::filledButton);
  save->setDefault(true);
  const std::optional<double> stored = store.posCommissionPercent;
  // Captures by value, which copies the widget pointers, the start text, the stored number and the
  // shared result. Capturing by reference would tie the handler to the coroutine's locals.
  QObject::connect(save, &QPushButton::clicked, dialog, [=] {
    // Commission and grace days are accepted or refused as a whole: if either is out of range the
    // answer is empty, and no half-valid choice reaches the caller.
    const std::optional<StorePosChoice> choice =
        posSettingsFromInput({commission->text(), commissionStart, stored}, enabled->isChecked(), paid->isChecked(), grace->text());
    if (!choice) {
      showAdminFormError(error, dialogText(context, "Commission must be between 0 and 1, and grace days must be 0-90.",
                                  "يجب أن تكون العمولة بين 0 و1، وأيام السماح بين 0 و90."), dialog);
      return;
    }
    *result = choice;
    dialog->accept();
  });
  const int code = co_await KivoDialog::present(dialog);
  if (code != QDialog::Accepted) co_return std::nullopt;
  co_return *result;
}

QCoro::Task<std::optional<StoreBillingChoice>> promptStoreBillingSettings(QWidget* context, AdminStoreDetailsStore store) {
  // Asks how the store is billed, whether an unpaid invoice locks it, and the days of grace. The
  // mode travels as the item data of the combo box, so the translated labels have no part in what
  // is returned.
  auto* dialog = new KivoDialog(context, {.maxWidth = 480});
  dialog->setObjectName(QStringLiteral("adminStoreBillingDialog"));
  dialog->setTitle(dialogText(context, "Store billing mode", "نظام تحصيل المتجر"));
  QVBoxLayout* body = dialog->body();
  body->setSpacing(10);
  body->addWidget(adminFormLabel(dialogText(context, "Billing mode", "نظام التحصيل"), dialog));
  auto* mode = new QComboBox(dialog);
  mode->setObjectName(QStringLiteral("adminStoreBillingMode"));
  mode->addItem(dialogText(context, "Wallet balance", "رصيد / محفظة"), QStringLiteral("wallet"));
  mode->addItem(dialogText(context, "Monthly invoice", "فاتورة شهرية"), QStringLiteral("monthly_invoice"));
  // A mode of the service's that the dialog does not name stays as it is unless another is picked.
  if (store.billingMode != QLatin1String("wallet") && store.billingMode != QLatin1String("monthly_invoice")) {
    mode->addItem(store.billingMode, store.billingMode);
  }
  // The extra entry above makes sure the stored mode is found. Without it findData would give -1,
  // the combo box would have no current item, and Save would read empty data and turn the unknown
  // mode into "wallet".
  mode->setCurrentIndex(mode->findData(store.billingMode));
  body->addWidget(mode);
  QCheckBox* lock = adminFormSwitch(dialogText(context, "Lock store when an invoice is unpaid", "إيقاف المتجر عند وجود فاتورة غير مدفوعة"),
                                 store.billingRequiresPaidInvoice, dialog, "adminStoreBillingLock");
  // The lock can be changed for monthly invoices alone. Disabling the switch does not untick it,
  // and Save still reads isChecked(), so a tick set earlier is sent along after a change to
  // another mode.
  lock->setEnabled(store.billingMode == QLatin1String("monthly_invoice"));
  body->addWidget(lock);
  body->addWidget(adminFormLabel(dialogText(context, "Payment grace days", "أيام السماح قبل الاستحقاق"), dialog));
  QLineEdit* grace = adminFormLine(dialog, "adminStoreBillingGraceDays", QString::number(store.billingPaymentGraceDays), QString());
  grace->setInputMethodHints(Qt::ImhDigitsOnly);
  body->addWidget(grace);
  QLabel* error = adminFormError(dialog, "adminStoreBillingError");
  body->addWidget(error);
  QObject::connect(grace, &QLineEdit::textChanged, error, [error] { error->hide(); });
  // Connected after the starting mode was set, so that first selection does not come through here;
  // the line that first enables the lock covers it.
  QObject::connect(mode, &QComboBox::currentIndexChanged, lock, [mode, lock] {
    lock->setEnabled(mode->currentData().toString() == QLatin1String("monthly_invoice"));
  });
  auto result = std::make_shared<std::optional<StoreBillingChoice>>();
  dialog->addButton(dialogText(context, "Cancel", "إلغاء"), KivoDialog::Reject, QStringLiteral("adminStoreDialogCancel"));
  QPushButton* save = dialog->addButton(dialogText(context, "Save", "حفظ"), KivoDialog::Neutral, QStringLiteral("adminStoreDialogSave"));
  setRole(save, KivoRole::filledButton);
  save->setDefault(true);
  QObject::connect(save, &QPushButton::clicked, dialog, [=] {
    // The days are checked in every mode, the wallet included. 0 and 90 are both allowed; anything
    // the parser refuses keeps the dialog open.
    const std::optional<std::int64_t> days = billingGraceDaysFromText(grace->text());
    if (!days) {
      showAdminFormError(error, dialogText(context, "Grace days must be between 0 and 90.", "أيام السماح يجب أن تكون بين 0 و90."), dialog);
      return;
    }
    QString picked = mode->currentData().toString();
    // Reached when the stored mode was blank: it was then added as a blank entry and selected, and
    // saving it unchanged becomes "wallet".
    if (picked.trimmed().isEmpty()) picked = QStringLiteral("wallet");
    *result = StoreBillingChoice{picked, *days, lock->isChecked()};
    dialog->accept();
  });
  const int code = co_await KivoDialog::present(dialog);
  if (code != QDialog::Accepted) co_return std::nullopt;
  co_return *result;
}

// ---- Order alert and working hours -------------------------------------------------------------

QCoro::Task<std::optional<QString>> promptStoreOrderAlert(QWidget* context, AdminStoreDetailsStore store) {
  // Three outcomes to keep apart: an empty optional for Cancel, an empty string for removing the
  // message, and the trimmed text for a new one.
  auto* dialog = new KivoDialog(context, {.maxWidth = 520});
  dialog->setObjectName(QStringLiteral("adminStoreOrderAlertDialog"));
  dialog->setTitle(dialogText(context, "Order alert message", "رسالة تنبيه الطلبات"));
  QVBoxLayout* body = dialog->body();
  body->addWidget(adminFormLabel(dialogText(context, "Message", "نص الرسالة"), dialog));
  auto* field = new QPlainTextEdit(store.orderAlertMessage, dialog);
  field->setObjectName(QStringLiteral("adminStoreOrderAlertField"));
  field->setPlaceholderText(dialogText(context, "Write a message shown to the store when opening an order.",
                                       "اكتب رسالة تظهر للمحل عند فتح الأوردر."));
  // Tab moves on to the next control instead of being typed into the message, so the buttons can
  // be reached from the keyboard.
  field->setTabChangesFocus(true);
  setAdminTextLines(field, 4, 8);
  body->addWidget(field);
  auto* counter = adminFormNote(QString(), dialog, "adminStoreOrderAlertCounter");
  counter->setAlignment(Qt::AlignRight);
  body->addWidget(counter);
  // QPlainTextEdit has no maximum length of its own as QLineEdit does, so this helper applies the
  // limit of 2000 and gets the counter label, which was created empty.
  limitAdminPlainText(field, 2000, counter);
  auto result = std::make_shared<std::optional<QString>>();
  dialog->addButton(dialogText(context, "Cancel", "إلغاء"), KivoDialog::Reject, QStringLiteral("adminStoreDialogCancel"));
  QPushButton* clear = dialog->addButton(dialogText(context, "Clear", "مسح الرسالة"), KivoDialog::Neutral, QStringLiteral("adminStoreDialogClear"));
  QPushButton* save = dialog->addButton(dialogText(context, "Save", "حفظ"), KivoDialog::Neutral, QStringLiteral("adminStoreDialogSave"));
  setRole(save, KivoRole::filledButton);
  save->setDefault(true);
  // Returns an empty string, not an empty optional, so the caller can tell removal from Cancel.
  // The field is not read.
  QObject::connect(clear, &QPushButton::clicked, dialog, [dialog, result] {
    *result = QString();
    dialog->accept();
  });
  // Trimming means that a message of nothing but spaces or line breaks comes back empty, the same
  // answer as Clear.
  QObject::connect(save, &QPushButton::clicked, dialog, [dialog, result, field] {
    *result = field->toPlainText().trimmed();
    dialog->accept();
  });
  const int code = co_await KivoDialog::present(dialog);
  if (code != QDialog::Accepted) co_return std::nullopt;
  co_return *result;
}

QCoro::Task<std::optional<QString>> promptStoreWorkingHours(QWidget* context, AdminStoreDetailsStore store) {
  // Edits the free text that customers see as the store's hours. As with the order alert, an empty
  // optional is Cancel, while an empty string means there is no custom text any more.
  auto* dialog = new KivoDialog(context, {.maxWidth = 520});
  dialog->setObjectName(QStringLiteral("adminStoreWorkingHoursDialog"));
  // The heading is built by hand in the body instead of through setTitle, so that an icon can
  // stand beside the title.
  auto* heading = new QHBoxLayout;
  heading->setSpacing(8);
  heading->addWidget(new KivoIconLabel(QStringLiteral("schedule"), 22, KivoColor::fixed(QColor(0x02, 0x84, 0xC7)), dialog));
  auto* title = new QLabel(dialogText(context, "Store Working Hours", "مواعيد عمل المتجر"), dialog);
  setRole(title, KivoRole::strongText, std::nullopt, KivoShape{.weight = 800, .pixelSize = 18});
  heading->addWidget(title, 1);
  QVBoxLayout* body = dialog->body();
  body->addLayout(heading);
  body->addWidget(adminFormNote(dialogText(context,
                                        "Enter the working hours displayed to customers inside the store view (e.g. Working from 10:00 AM to 12:00 AM).",
                                        "اكتب مواعيد العمل التي ستظهر للعملاء داخل عرض المحل (مثال: شغال من 10:00 ص إلى 12:00 ص أو مواعيد رمضان)."),
                             dialog));
  body->addWidget(adminFormLabel(dialogText(context, "Working Hours Label", "مواعيد العمل (شغال من كذا لكذا)"), dialog));
  // A custom text wins; without one the field starts with the current hours label. Pressing Save
  // without an edit then returns that label, and it comes back to the caller as the custom text.
  const QString start = store.customWorkingHours.isEmpty() ? store.workingHoursLabel : store.customWorkingHours;
  // The number 255 appears here, in setMaxLength and in the counter text. The three must change
  // together, or the counter shows a limit the field does not keep.
  QLineEdit* field = adminFormLine(dialog, "adminStoreWorkingHoursField", start.left(255),
                                dialogText(context, "Open from 10:00 AM to 12:00 AM", "شغال من 10:00 ص إلى 12:00 ص"));
  field->setMaxLength(255);
  body->addWidget(field);
  auto* counter = adminFormNote(QString(), dialog, "adminStoreWorkingHoursCounter");
  counter->setAlignment(Qt::AlignRight);
  // size() counts UTF-16 units, as the field's maximum length does, so the two agree; a character
  // such as an emoji may count as two.
  const auto count = [field, counter] { counter->setText(QStringLiteral("%1/255").arg(field->text().size())); };
  QObject::connect(field, &QLineEdit::textChanged, counter, count);
  // textChanged is not sent for the text the field was created with, so the counter is filled once
  // by hand.
  count();
  body->addWidget(counter);
  auto result = std::make_shared<std::optional<QString>>();
  dialog->addButton(dialogText(context, "Cancel", "إلغاء"), KivoDialog::Reject, QStringLiteral("adminStoreDialogCancel"));
  QPushButton* reset = dialog->addButton(dialogText(context, "Reset to Schedule", "الرجوع للجدول التلقائي"), KivoDialog::Neutral,
                                         QStringLiteral("adminStoreDialogReset"));
  QPushButton* save = dialog->addButton(dialogText(context, "Save", "حفظ"), KivoDialog::Neutral, QStringLiteral("adminStoreDialogSave"));
  setRole(save, KivoRole::filledButton);
  save->setDefault(true);
  // Reset drops the custom text by returning an empty string. Saving an empty or blank field gives
  // the same answer, because the text is trimmed.
  QObject::connect(reset, &QPushButton::clicked, dialog, [dialog, result] {
    *result = QString();
    dialog->accept();
  });
  QObject::connect(save, &QPushButton::clicked, dialog, [dialog, result, field] {
    *result = field->text().trimmed();
    dialog->accept();
  });
  const int code = co_await KivoDialog::present(dialog);
  if (code != QDialog::Accepted) co_return std::nullopt;
  co_return *result;
}

// ---- Wallet ------------------------------------------------------------------------------------

QCoro::Task<std::optional<StoreWalletAdjustment>> promptStoreWalletAdjustment(QWidget* context) {
  // Asks for an amount and a direction to change a wallet balance. The two are returned
  // separately: the direction says whether to add or deduct, so a deduction of 50 is 50 with
  // "debit".
  auto* dialog = new KivoDialog(context, {.maxWidth = 460});
  dialog->setObjectName(QStringLiteral("adminStoreWalletDialog"));
  dialog->setTitle(QStringLiteral("تعديل رصيد المحفظة"));
  QVBoxLayout* body = dialog->body();
  body->addWidget(adminFormLabel(QStringLiteral("نوع التعديل"), dialog));
  auto* kind = new QComboBox(dialog);
  kind->setObjectName(QStringLiteral("adminStoreWalletKind"));
  // The first item added to an empty combo box becomes the current one, so the dialog starts on
  // "credit". The item data holds the word to return, the label just the text on screen.
  kind->addItem(QStringLiteral("زيادة (+)"), QStringLiteral("credit"));
  kind->addItem(QStringLiteral("خصم (-)"), QStringLiteral("debit"));
  body->addWidget(kind);
  QLineEdit* amount = adminFormLine(dialog, "adminStoreWalletAmount", QString(), dialogText(context, "Amount (EGP)", "المبلغ (جنيه)"));
  amount->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
  body->addWidget(amount);
  auto result = std::make_shared<std::optional<StoreWalletAdjustment>>();
  dialog->addButton(dialogText(context, "Cancel", "إلغاء"), KivoDialog::Reject, QStringLiteral("adminStoreDialogCancel"));
  QPushButton* submit = dialog->addButton(dialogText(context, "Submit", "إرسال"), KivoDialog::Neutral, QStringLiteral("adminStoreDialogSave"));
  setRole(submit, KivoRole::filledButton);
  submit->setDefault(true);
  // The dialog closes whether or not the amount can be read. For text that is not a number the
  // result stays empty, and the caller gets the same empty optional as after Cancel, so it has
  // nothing to apply.
  QObject::connect(submit, &QPushButton::clicked, dialog, [dialog, result, kind, amount] {
    if (const std::optional<double> value = json::parseDecimalNumber(amount->text().trimmed())) {
      // An item without data falls back to "credit", so a returned adjustment carries a direction
      // in any case.
      const QString direction = kind->currentData().toString();
      *result = StoreWalletAdjustment{*value, direction.isEmpty() ? QStringLiteral("credit") : direction};
    }
    dialog->accept();
  });
  const int code = co_await KivoDialog::present(dialog);
  if (code != QDialog::Accepted) co_return std::nullopt;
  // Unlike in the other prompts, an accepted dialog does not guarantee a value here, so callers
  // must go by the optional alone.
  co_return *result;
}

}  // namespace kivo::admin
