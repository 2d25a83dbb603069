// The store page's settings dialogs.

#include "features/dashboard/presentation/screens/admin/admin_store_dialogs.h"

#include "core/network/kivo_map_tile_layer.h"
#include "core/network/public_files.h"
#include "core/platform/date_time_picker.h"
#include "core/platform/image_picker.h"
#include "core/theme/kivo_role.h"
#include "core/utils/fixed_decimals.h"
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

// Decodes both literals as UTF-8, which the Arabic ones need, and returns a finished string: a
// dialog already open keeps the language it was built in.
QString dialogText(const QWidget* context, const char* english, const char* arabic) {
  return pickText(context, QString::fromUtf8(english), QString::fromUtf8(arabic));
}

// Also serves for the character counters, which start with empty text and are filled later; those
// pass an object name, plain notes leave it null.
QLabel* dialogNote(const QString& text, QWidget* parent, const char* objectName = nullptr) {
  auto* label = new QLabel(text, parent);
  label->setWordWrap(true);
  if (objectName) label->setObjectName(QString::fromLatin1(objectName));
  setRole(label, KivoRole::mutedText, std::nullopt, KivoShape{.pixelSize = 13});
  return label;
}

QLabel* dialogFieldLabel(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setWordWrap(true);
  setRole(label, KivoRole::bodyText, std::nullopt, KivoShape{.weight = 700, .pixelSize = 13});
  return label;
}

// Starts hidden so that it takes no room in the layout until showError() fills it. The dialogs
// hide it again as soon as a field it reports on is edited.
QLabel* dialogError(QWidget* parent, const char* objectName) {
  auto* label = new QLabel(parent);
  label->setObjectName(QString::fromLatin1(objectName));
  label->setWordWrap(true);
  setRole(label, KivoRole::errorText, std::nullopt, KivoShape{.pixelSize = 12});
  label->hide();
  return label;
}

// The value goes in through the constructor, before a caller can connect to textChanged, so the
// opening text sets off no handler. What depends on the opening text must be run once by hand.
QLineEdit* dialogLine(QWidget* parent, const char* objectName, const QString& value, const QString& hint) {
  auto* field = new QLineEdit(value, parent);
  field->setObjectName(QString::fromLatin1(objectName));
  field->setPlaceholderText(hint);
  return field;
}

// A field with its unit after it ("%").
QWidget* withSuffix(QLineEdit* field, const QString& suffix, QWidget* parent) {
  auto* row = new QWidget(parent);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(6);
  // The field moves from the parent it was created with into the row. Callers add the returned row
  // to their layout and keep the field pointer for reading the text.
  field->setParent(row);
  layout->addWidget(field, 1);
  auto* unit = new QLabel(suffix, row);
  setRole(unit, KivoRole::mutedText, std::nullopt, KivoShape{.weight = 700});
  layout->addWidget(unit);
  return row;
}

// The starting state is set before the caller connects to toggled, so it triggers nothing; widgets
// that depend on the switch need their first state set separately.
QCheckBox* dialogSwitch(const QString& text, bool on, QWidget* parent, const char* objectName) {
  auto* toggle = new QCheckBox(text, parent);
  toggle->setObjectName(QString::fromLatin1(objectName));
  toggle->setChecked(on);
  setRole(toggle, KivoRole::switchToggle);
  return toggle;
}

// The order matters: a hidden label has no height in the layout, so the dialog is fitted after the
// label has its text and is visible. Fitting first would leave no room for the message.
void showError(QLabel* error, const QString& text, KivoDialog* dialog) {
  error->setText(text);
  error->show();
  dialog->fitContent();
}

// Keeps `edit` at most `limit` characters, as typed or pasted.
void limitPlainText(QPlainTextEdit* edit, int limit, QLabel* counter) {
  // Runs after each change rather than filtering keys, which covers typing, pasting and text set
  // by code alike. `counter` may be null; otherwise it must live as long as `edit`, since the
  // connection ends with `edit` and not with the counter.
  const auto sync = [edit, limit, counter] {
    const QString text = edit->toPlainText();
    if (text.size() > limit) {
      // setPlainText() would emit textChanged and enter this function again, so signals stay
      // blocked for the cut. With a limit of 2000, a text of 2005 keeps its first 2000 characters,
      // even when the new ones were pasted at the start.
      const QSignalBlocker quiet(edit);
      edit->setPlainText(text.left(limit));
      // Replacing the text puts the cursor at the beginning; moving it to the end lets typing go
      // on from there.
      QTextCursor cursor = edit->textCursor();
      cursor.movePosition(QTextCursor::End);
      edit->setTextCursor(cursor);
    }
    // Reads the text afresh, because `text` still holds the length from before a cut.
    if (counter) counter->setText(QStringLiteral("%1/%2").arg(edit->toPlainText().size()).arg(limit));
  };
  QObject::connect(edit, &QPlainTextEdit::textChanged, edit, sync);
  // Applies the limit and fills the counter for the text already there, which no signal has
  // announced.
  sync();
}

// Turns line counts into pixels with the font the field has now, plus 16 pixels: at a line spacing
// of 20, 4 to 8 lines become 96 to 176 pixels. A font set afterwards is not followed.
void setLineRange(QPlainTextEdit* edit, int minLines, int maxLines) {
  const int line = edit->fontMetrics().lineSpacing();
  edit->setMinimumHeight(minLines * line + 16);
  edit->setMaximumHeight(maxLines * line + 16);
}

// Turns a stored fraction into a percentage with two decimals, so 0.125 is shown as twelve and a
// half. No stored value gives an empty text, which leaves the field blank and is not the same as
// 0.
QString commissionShown(const std::optional<double>& fraction) {
  return fraction ? formatFixedDecimals(*fraction * 100.0, 2) : QString();
}

}  // namespace

// ---- Display order -----------------------------------------------------------------------------

QCoro::Task<std::optional<std::optional<std::int64_t>>> promptStoreCatalogSort(QWidget* context, AdminStoreDetailsStore store) {
  // The result has two layers: an empty outer optional means the dialog was cancelled, an empty
  // inner one means the default order, and a number is the chosen position. The store is taken by
  // value so that it lives in the coroutine while the dialog is open.
  auto* dialog = new KivoDialog(context, {.maxWidth = 460});
  dialog->setObjectName(QStringLiteral("adminStoreCatalogSortDialog"));
  dialog->setTitle(dialogText(context, "Store display order", "ترتيب ظهور المحل"));
  QVBoxLayout* body = dialog->body();
  body->addWidget(dialogNote(dialogText(context, "Lower numbers appear first in sections and the catalog. Leave empty for default order.",
                                        "الرقم الأقل يظهر الأول في الأقسام والكتالوج. اتركه فارغ للترتيب الافتراضي."),
                             dialog));
  body->addWidget(dialogFieldLabel(dialogText(context, "Sort order", "رقم الترتيب"), dialog));
  QLineEdit* field = dialogLine(dialog, "adminStoreCatalogSortField",
                                store.catalogSortIndex ? QString::number(*store.catalogSortIndex) : QString(), QStringLiteral("1"));
  // This is a hint for on-screen keyboards and keeps nothing out; a physical keyboard can still
  // enter letters. The text is therefore checked on Save.
  field->setInputMethodHints(Qt::ImhDigitsOnly);
  body->addWidget(field);
  QLabel* error = dialogError(dialog, "adminStoreCatalogSortError");
  body->addWidget(error);
  QObject::connect(field, &QLineEdit::textChanged, error, [error] { error->hide(); });
  // Shared between the button handlers and this coroutine, so the choice can be read after the
  // dialog has ended without touching the dialog or its fields.
  auto result = std::make_shared<std::optional<std::optional<std::int64_t>>>();
  dialog->addButton(dialogText(context, "Cancel", "إلغاء"), KivoDialog::Reject, QStringLiteral("adminStoreDialogCancel"));
  QPushButton* useDefault = dialog->addButton(dialogText(context, "Use default", "استخدام الافتراضي"), KivoDialog::Neutral,
                                              QStringLiteral("adminStoreDialogDefault"));
  QPushButton* save = dialog->addButton(dialogText(context, "Save", "حفظ"), KivoDialog::Neutral, QStringLiteral("adminStoreDialogSave"));
  setRole(save, KivoRole::filledButton);
  save->setDefault(true);
  // Assigning an empty inner optional fills the outer one. A plain std::nullopt here would empty
  // the outer layer, and the caller would take "Use default" for a cancel.
  QObject::connect(useDefault, &QPushButton::clicked, dialog, [dialog, result] {
    *result = std::optional<std::int64_t>();
    dialog->accept();
  });
  QObject::connect(save, &QPushButton::clicked, dialog, [dialog, result, field, error, context] {
    // The monostate alternative stands for text that cannot be used and keeps the dialog open. The
    // other alternative is passed on as it is, empty or with a number.
    const auto read = catalogSortFromText(field->text());
    if (std::holds_alternative<std::monostate>(read)) {
      showError(error, dialogText(context, "Enter a valid number or leave it empty for default order.",
                                  "اكتب رقم صحيح أو اتركه فارغ للترتيب الافتراضي."), dialog);
      return;
    }
    *result = std::get<std::optional<std::int64_t>>(read);
    dialog->accept();
  });
  // Suspends until the dialog is closed. Any code but Accepted counts as a cancel, even if
  // `result` was filled; both accepting handlers fill it before they call accept().
  const int code = co_await KivoDialog::present(dialog);
  if (code != QDialog::Accepted) co_return std::nullopt;
  co_return *result;
}

// ---- Commission --------------------------------------------------------------------------------

QCoro::Task<std::optional<StoreCommissionChoice>> promptStoreCommission(QWidget* context, AdminStoreDetailsStore store) {
  // Returns nothing on cancel, a default-made choice for "Use default", and otherwise what
  // commissionFromInput() made of the fields and the switch.
  auto* dialog = new KivoDialog(context, {.maxWidth = 520});
  dialog->setObjectName(QStringLiteral("adminStoreCommissionDialog"));
  dialog->setTitle(dialogText(context, "Store Commission & Collection", "عمولة المتجر والتحصيل"));
  // Created without a parent because the scroll area takes ownership in setWidget() below. The
  // fields are children of this form, not of the dialog directly.
  auto* form = new QWidget;
  auto* column = new QVBoxLayout(form);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(10);
  column->addWidget(dialogNote(dialogText(context, "Set custom store commission and collection method (from store or driver).",
                                          "حدد نسبة عمولة مخصصة لهذا المتجر، وطريقة التحصيل (من المتجر أو من الدليفري)."),
                               form));
  // The opening texts are kept to be handed over on Save next to the stored fractions. They are
  // rounded to two decimals, so a stored 0.123456 cannot be recovered from the text in the field
  // alone.
  const QString commissionStart = commissionShown(store.sellerCommissionPercent);
  const QString markupStart = commissionShown(store.productMarkupPercent);
  column->addWidget(dialogFieldLabel(dialogText(context, "Commission percent", "نسبة العمولة"), form));
  QLineEdit* commission = dialogLine(form, "adminStoreCommissionField", commissionStart, QStringLiteral("10"));
  commission->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
  column->addWidget(withSuffix(commission, QStringLiteral("%"), form));
  QLabel* error = dialogError(form, "adminStoreCommissionError");
  column->addWidget(error);
  QCheckBox* collect = dialogSwitch(dialogText(context, "Collect commission from driver (not store)", "تحصيل العمولة من الدليفري (بدل المحل)"),
                                    store.collectCommissionFromDelivery, form, "adminStoreCollectSwitch");
  QFont bold = collect->font();
  bold.setBold(true);
  collect->setFont(bold);
  column->addWidget(collect);
  column->addWidget(dialogNote(dialogText(context, "Debits commission automatically from driver wallet upon delivery.",
                                          "تخصم النسبة تلقائيًا من محفظة الدليفري عند استلام وتوصيل الطلب."),
                               form));
  // Label, field and note share one parent so that the switch can show or hide the whole group in
  // one call.
  auto* markupBox = new QWidget(form);
  markupBox->setObjectName(QStringLiteral("adminStoreMarkupBox"));
  auto* markupColumn = new QVBoxLayout(markupBox);
  markupColumn->setContentsMargins(0, 0, 0, 0);
  markupColumn->setSpacing(6);
  markupColumn->addWidget(dialogFieldLabel(dialogText(context, "Product markup percent (%)", "نسبة زيادة سعر المنتج للزبون (%)"), markupBox));
  QLineEdit* markup = dialogLine(markupBox, "adminStoreMarkupField", markupStart, QStringLiteral("10"));
  markup->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
  markupColumn->addWidget(withSuffix(markup, QStringLiteral("%"), markupBox));
  markupColumn->addWidget(dialogNote(dialogText(context, "Automatically added to products to cover commission from customer.",
                                                "تضاف تلقائيًا لسعر المنتجات في التطبيق للعميل لتغطية عمولة الدليفري."),
                                     markupBox));
  // Set by hand, as the toggled handler is connected further down and has not seen the starting
  // state.
  markupBox->setVisible(store.collectCommissionFromDelivery);
  column->addWidget(markupBox);
  // With a resizable widget the form follows the width of the viewport, which lets the notes wrap,
  // and scrolls when it is taller than the dialog allows.
  auto* scroll = new QScrollArea(dialog);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidget(form);
  dialog->body()->addWidget(scroll);

  QObject::connect(commission, &QLineEdit::textChanged, error, [error] { error->hide(); });
  // Switching on offers the commission as the markup, but just when the markup is blank:
  // commission "12" and an empty markup give "12", while a markup of "8" stays. Switching off
  // hides the group and keeps its text, so switching on again brings it back.
  QObject::connect(collect, &QCheckBox::toggled, dialog, [dialog, markupBox, markup, commission](bool on) {
    if (on && markup->text().trimmed().isEmpty() && !commission->text().trimmed().isEmpty()) {
      markup->setText(commission->text().trimmed());
    }
    markupBox->setVisible(on);
    // The height changes with the group, so the dialog is fitted after the visibility is set.
    dialog->fitContent();
  });
  auto result = std::make_shared<std::optional<StoreCommissionChoice>>();
  dialog->addButton(dialogText(context, "Cancel", "إلغاء"), KivoDialog::Reject, QStringLiteral("adminStoreDialogCancel"));
  QPushButton* useDefault = dialog->addButton(dialogText(context, "Use default", "استخدام الافتراضي"), KivoDialog::Neutral,
                                              QStringLiteral("adminStoreDialogDefault"));
  QPushButton* save = dialog->addButton(dialogText(context, "Save", "حفظ"), KivoDialog::Neutral, QStringLiteral("adminStoreDialogSave"));
  setRole(save, KivoRole::filledButton);
  save->setDefault(true);
  // Skips the fields and their checks and drops whatever was typed. The default-made choice still
  // fills `result`, which sets it apart from a cancel.
  QObject::connect(useDefault, &QPushButton::clicked, dialog, [dialog, result] {
    *result = StoreCommissionChoice{};
    dialog->accept();
  });
  // Copied out so that the handler holds the two fractions it needs instead of the whole store.
  const std::optional<double> storedCommission = store.sellerCommissionPercent;
  const std::optional<double> storedMarkup = store.productMarkupPercent;
  QObject::connect(save, &QPushButton::clicked, dialog,
                   [dialog, result, commission, markup, collect, error, context, commissionStart, markupStart, storedCommission, storedMarkup] {
                     // Each percentage goes in as its current text, its opening text and the
                     // stored fraction, along with the switch. The markup is passed even while its
                     // group is hidden, so it is the switch's value that tells whether it was on
                     // show.
                     const std::optional<StoreCommissionChoice> choice =
                         commissionFromInput({commission->text(), commissionStart, storedCommission}, collect->isChecked(),
                                             {markup->text(), markupStart, storedMarkup});
                     if (!choice) {
                       showError(error, dialogText(context, "Commission must be between 0 and 100.", "العمولة يجب أن تكون بين 0 و100."), dialog);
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
  // Edits four settings together; they come back as one choice or, on cancel, not at all.
  auto* dialog = new KivoDialog(context, {.maxWidth = 480});
  dialog->setObjectName(QStringLiteral("adminStorePosDialog"));
  dialog->setTitle(dialogText(context, "Store POS settings", "إعدادات كاشير المتجر"));
  QVBoxLayout* body = dialog->body();
  body->setSpacing(10);
  QCheckBox* enabled = dialogSwitch(dialogText(context, "POS enabled", "تفعيل الكاشير"), store.posEnabled, dialog, "adminStorePosEnabled");
  body->addWidget(enabled);
  QCheckBox* paid = dialogSwitch(dialogText(context, "Require paid invoice to operate", "يشترط سداد الفاتورة للتشغيل"),
                                 store.posRequiresPaidInvoice, dialog, "adminStorePosRequiresPaid");
  body->addWidget(paid);
  // This commission is shown and typed as the fraction itself, not as a percentage as in the
  // commission dialog: 0.0005 appears as 0.0005, and the accepted range is 0 to 1. Multiplying by
  // 100 here would change the stored meaning.
  const QString commissionStart = store.posCommissionPercent ? formatTrimmedFourDecimals(*store.posCommissionPercent) : QString();
  body->addWidget(dialogFieldLabel(dialogText(context, "POS commission", "نسبة عمولة الكاشير"), dialog));
  QLineEdit* commission = dialogLine(dialog, "adminStorePosCommission", commissionStart, QString());
  commission->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
  body->addWidget(commission);
  body->addWidget(dialogNote(dialogText(context, "Example: 0.0005", "مثال: 0.0005"), dialog));
  QLabel* error = dialogError(dialog, "adminStorePosError");
  body->addWidget(error);
  body->addWidget(dialogFieldLabel(dialogText(context, "Payment grace days", "أيام السماح قبل السداد"), dialog));
  QLineEdit* grace = dialogLine(dialog, "adminStorePosGraceDays", QString::number(store.posPaymentGraceDays), QString());
  grace->setInputMethodHints(Qt::ImhDigitsOnly);
  body->addWidget(grace);
  // One label reports on both fields, so an edit in either one clears it.
  for (QLineEdit* field : {commission, grace}) QObject::connect(field, &QLineEdit::textChanged, error, [error] { error->hide(); });
  auto result = std::make_shared<std::optional<StorePosChoice>>();
  dialog->addButton(dialogText(context, "Cancel", "إلغاء"), KivoDialog::Reject, QStringLiteral("adminStoreDialogCancel"));
  QPushButton* save = dialog->addButton(dialogText(context, "Save", "حفظ"), KivoDialog::Neutral, QStringLiteral("adminStoreDialogSave"));
  setRole(save, KivoRole::filledButton);
  save->setDefault(true);
  const std::optional<double> stored = store.posCommissionPercent;
  // The capture copies the widget pointers, the opening text and the stored fraction, so the
  // handler does not refer to this function's local variables.
  QObject::connect(save, &QPushButton::clicked, dialog, [=] {
    const std::optional<StorePosChoice> choice =
        posSettingsFromInput({commission->text(), commissionStart, stored}, enabled->isChecked(), paid->isChecked(), grace->text());
    // An empty result does not say which field was refused, which is why the message names both
    // ranges.
    if (!choice) {
      showError(error, dialogText(context, "Commission must be between 0 and 1, and grace days must be 0-90.",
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
  // Returns the mode, the grace days and the lock together, or nothing when cancelled.
  auto* dialog = new KivoDialog(context, {.maxWidth = 480});
  dialog->setObjectName(QStringLiteral("adminStoreBillingDialog"));
  dialog->setTitle(dialogText(context, "Store billing mode", "نظام تحصيل المتجر"));
  QVBoxLayout* body = dialog->body();
  body->setSpacing(10);
  body->addWidget(dialogFieldLabel(dialogText(context, "Billing mode", "نظام التحصيل"), dialog));
  // The label of an entry is translated, its data is the value that is stored. The code below
  // compares and returns the data, so the labels can change freely.
  auto* mode = new QComboBox(dialog);
  mode->setObjectName(QStringLiteral("adminStoreBillingMode"));
  mode->addItem(dialogText(context, "Wallet balance", "رصيد / محفظة"), QStringLiteral("wallet"));
  mode->addItem(dialogText(context, "Monthly invoice", "فاتورة شهرية"), QStringLiteral("monthly_invoice"));
  // A mode of the service's that the dialog does not name stays as it is unless another is picked.
  if (store.billingMode != QLatin1String("wallet") && store.billingMode != QLatin1String("monthly_invoice")) {
    // The raw value serves as label and data alike. A stored mode of "other" would become the
    // third entry.
    mode->addItem(store.billingMode, store.billingMode);
  }
  // Always finds an entry, since an unnamed mode was added just above; without that the index
  // would be -1 and the box would show nothing. It runs before the signal is connected, so the
  // lock gets its first state separately.
  mode->setCurrentIndex(mode->findData(store.billingMode));
  body->addWidget(mode);
  QCheckBox* lock = dialogSwitch(dialogText(context, "Lock store when an invoice is unpaid", "إيقاف المتجر عند وجود فاتورة غير مدفوعة"),
                                 store.billingRequiresPaidInvoice, dialog, "adminStoreBillingLock");
  // Disabling greys the switch out but leaves its check mark as it was.
  lock->setEnabled(store.billingMode == QLatin1String("monthly_invoice"));
  body->addWidget(lock);
  body->addWidget(dialogFieldLabel(dialogText(context, "Payment grace days", "أيام السماح قبل الاستحقاق"), dialog));
  QLineEdit* grace = dialogLine(dialog, "adminStoreBillingGraceDays", QString::number(store.billingPaymentGraceDays), QString());
  grace->setInputMethodHints(Qt::ImhDigitsOnly);
  body->addWidget(grace);
  QLabel* error = dialogError(dialog, "adminStoreBillingError");
  body->addWidget(error);
  QObject::connect(grace, &QLineEdit::textChanged, error, [error] { error->hide(); });
  // Compares the data and not the position, so the order of the entries does not matter. A lock
  // ticked under the monthly invoice stays ticked after moving to the wallet, and Save returns it
  // that way.
  QObject::connect(mode, &QComboBox::currentIndexChanged, lock, [mode, lock] {
    lock->setEnabled(mode->currentData().toString() == QLatin1String("monthly_invoice"));
  });
  auto result = std::make_shared<std::optional<StoreBillingChoice>>();
  dialog->addButton(dialogText(context, "Cancel", "إلغاء"), KivoDialog::Reject, QStringLiteral("adminStoreDialogCancel"));
  QPushButton* save = dialog->addButton(dialogText(context, "Save", "حفظ"), KivoDialog::Neutral, QStringLiteral("adminStoreDialogSave"));
  setRole(save, KivoRole::filledButton);
  save->setDefault(true);
  QObject::connect(save, &QPushButton::clicked, dialog, [=] {
    // The days are the one input that can be refused here: 0 and 90 pass, 91 shows the message and
    // keeps the dialog open.
    const std::optional<std::int64_t> days = billingGraceDaysFromText(grace->text());
    if (!days) {
      showError(error, dialogText(context, "Grace days must be between 0 and 90.", "أيام السماح يجب أن تكون بين 0 و90."), dialog);
      return;
    }
    QString picked = mode->currentData().toString();
    // A store with a blank mode gets a blank third entry, which is selected at first; saving
    // without picking another turns it into "wallet".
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
  // Distinguishes a cancel, which returns nothing, from an empty string, which means that the
  // message is to be removed.
  auto* dialog = new KivoDialog(context, {.maxWidth = 520});
  dialog->setObjectName(QStringLiteral("adminStoreOrderAlertDialog"));
  dialog->setTitle(dialogText(context, "Order alert message", "رسالة تنبيه الطلبات"));
  QVBoxLayout* body = dialog->body();
  body->addWidget(dialogFieldLabel(dialogText(context, "Message", "نص الرسالة"), dialog));
  auto* field = new QPlainTextEdit(store.orderAlertMessage, dialog);
  field->setObjectName(QStringLiteral("adminStoreOrderAlertField"));
  field->setPlaceholderText(dialogText(context, "Write a message shown to the store when opening an order.",
                                       "اكتب رسالة تظهر للمحل عند فتح الأوردر."));
  // Tab moves on to the next control instead of being typed into the message, which keeps the
  // buttons within reach of the keyboard.
  field->setTabChangesFocus(true);
  setLineRange(field, 4, 8);
  body->addWidget(field);
  auto* counter = dialogNote(QString(), dialog, "adminStoreOrderAlertCounter");
  counter->setAlignment(Qt::AlignRight);
  body->addWidget(counter);
  // Comes after the stored message is in the field, so a longer one is cut to 2000 as the dialog
  // opens, and the counter gets its first text here.
  limitPlainText(field, 2000, counter);
  auto result = std::make_shared<std::optional<QString>>();
  dialog->addButton(dialogText(context, "Cancel", "إلغاء"), KivoDialog::Reject, QStringLiteral("adminStoreDialogCancel"));
  QPushButton* clear = dialog->addButton(dialogText(context, "Clear", "مسح الرسالة"), KivoDialog::Neutral, QStringLiteral("adminStoreDialogClear"));
  QPushButton* save = dialog->addButton(dialogText(context, "Save", "حفظ"), KivoDialog::Neutral, QStringLiteral("adminStoreDialogSave"));
  setRole(save, KivoRole::filledButton);
  save->setDefault(true);
  // An empty string fills `result`, unlike std::nullopt. Saving a message of nothing but spaces
  // ends the same way, because Save trims it.
  QObject::connect(clear, &QPushButton::clicked, dialog, [dialog, result] {
    *result = QString();
    dialog->accept();
  });
  // Trimming can only shorten the text, so the limit of 2000 still holds, though the counter may
  // have shown a few more characters than are returned.
  QObject::connect(save, &QPushButton::clicked, dialog, [dialog, result, field] {
    *result = field->toPlainText().trimmed();
    dialog->accept();
  });
  const int code = co_await KivoDialog::present(dialog);
  if (code != QDialog::Accepted) co_return std::nullopt;
  co_return *result;
}

QCoro::Task<std::optional<QString>> promptStoreWorkingHours(QWidget* context, AdminStoreDetailsStore store) {
  auto* dialog = new KivoDialog(context, {.maxWidth = 520});
  dialog->setObjectName(QStringLiteral("adminStoreWorkingHoursDialog"));
  // The heading is built in the body in place of setTitle(), to put an icon before the text; the
  // label takes the spare width.
  auto* heading = new QHBoxLayout;
  heading->setSpacing(8);
  heading->addWidget(new KivoIconLabel(QStringLiteral("schedule"), 22, KivoColor::fixed(QColor(0x02, 0x84, 0xC7)), dialog));
  auto* title = new QLabel(dialogText(context, "Store Working Hours", "مواعيد عمل المتجر"), dialog);
  setRole(title, KivoRole::strongText, std::nullopt, KivoShape{.weight = 800, .pixelSize = 18});
  heading->addWidget(title, 1);
  QVBoxLayout* body = dialog->body();
  body->addLayout(heading);
  body->addWidget(dialogNote(dialogText(context,
                                        "Enter the working hours displayed to customers inside the store view (e.g. Working from 10:00 AM to 12:00 AM).",
                                        "اكتب مواعيد العمل التي ستظهر للعملاء داخل عرض المحل (مثال: شغال من 10:00 ص إلى 12:00 ص أو مواعيد رمضان)."),
                             dialog));
  body->addWidget(dialogFieldLabel(dialogText(context, "Working Hours Label", "مواعيد العمل (شغال من كذا لكذا)"), dialog));
  // Custom hours win over the label. When there are none the label is offered as the starting
  // text, and pressing Save without a change returns that label as the store's own hours.
  const QString start = store.customWorkingHours.isEmpty() ? store.workingHoursLabel : store.customWorkingHours;
  QLineEdit* field = dialogLine(dialog, "adminStoreWorkingHoursField", start.left(255),
                                dialogText(context, "Open from 10:00 AM to 12:00 AM", "شغال من 10:00 ص إلى 12:00 ص"));
  // Holds typed and pasted text to 255 characters; the opening text was already cut to the same
  // length, and the counter repeats the number, so the three have to change together.
  field->setMaxLength(255);
  body->addWidget(field);
  auto* counter = dialogNote(QString(), dialog, "adminStoreWorkingHoursCounter");
  counter->setAlignment(Qt::AlignRight);
  const auto count = [field, counter] { counter->setText(QStringLiteral("%1/255").arg(field->text().size())); };
  QObject::connect(field, &QLineEdit::textChanged, counter, count);
  // Fills the counter for the opening text, which was in the field before the connection was made.
  count();
  body->addWidget(counter);
  auto result = std::make_shared<std::optional<QString>>();
  dialog->addButton(dialogText(context, "Cancel", "إلغاء"), KivoDialog::Reject, QStringLiteral("adminStoreDialogCancel"));
  QPushButton* reset = dialog->addButton(dialogText(context, "Reset to Schedule", "الرجوع للجدول التلقائي"), KivoDialog::Neutral,
                                         QStringLiteral("adminStoreDialogReset"));
  QPushButton* save = dialog->addButton(dialogText(context, "Save", "حفظ"), KivoDialog::Neutral, QStringLiteral("adminStoreDialogSave"));
  setRole(save, KivoRole::filledButton);
  save->setDefault(true);
  // Returns an empty string, so that the store has no hours text of its own. Saving a blank field
  // gives the same result, whereas Cancel returns nothing at all.
  QObject::connect(reset, &QPushButton::clicked, dialog, [dialog, result] {
    *result = QString();
    dialog->accept();
  });
  QObject::connect(save, &QPushButton::clicked, dialog, [dialog, result, field] {
    *result = field->text().trimmed();
    dialog->accept();
  });
  // As in the other dialogs, the coroutine waits here and afterwards reads `result` alone, not the
  // field, whose dialog has been closed by then.
  const int code = co_await KivoDialog::present(dialog);
  if (code != QDialog::Accepted) co_return std::nullopt;
  co_return *result;
}

}  // namespace kivo::admin
