#pragma once

#include <QString>
#include <Qt>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

class QDialog;
class QLabel;
class QLineEdit;
class QVBoxLayout;
class QWidget;

namespace kivo {

// Opens `dialog` with open() and waits until it closes; the dialog is deleted afterwards (on
// the next turn of the event loop, so its state can still be read). Its result code.
QCoro::Task<int> openKivoDialog(QDialog* dialog);

// Confirmation dialog: true only for the confirm button. Opened with open() and awaited. The
// cancel button reads "Cancel" / "إلغاء" unless given; a destructive confirm button is red.
QCoro::Task<bool> kivoConfirm(QWidget* context, QString title, QString message, QString confirmLabel,
                              QString cancelLabel = QString(), bool destructive = false);

struct KivoPromptOptions {
  QString hint;
  QString title;
  std::optional<QString> label;
  QString initialValue;
  std::optional<QString> confirmLabel;  // "Save" / "حفظ" when none
  int maxLines = 1;
  std::function<std::optional<QString>(const QString&)> validate;  // a message keeps the dialog open
  Qt::InputMethodHints keyboardType = Qt::ImhNone;     // the keyboard a touch screen offers
  std::function<QString(const QString&)> inputFilter;  // what of a typed or pasted text is kept
  // The text exactly as typed, an empty one too: none only when cancelled or dismissed.
  bool asTyped = false;
  bool obscured = false;  // a password: the typed characters are not shown
};
// One-field text dialog: the trimmed text, or none when cancelled, dismissed or blank (see
// `asTyped`).
QCoro::Task<std::optional<QString>> kivoPromptText(QWidget* context, KivoPromptOptions options);

// Runs `filter` over every edit of `field`, typed or pasted, keeping the cursor after what it kept.
void installKivoInputFilter(QLineEdit* field, std::function<QString(const QString&)> filter);

// Adds the bold title line the dialogs open with to `column` (named `objectName` when given).
QLabel* addKivoDialogHeading(QVBoxLayout* column, const QString& title, QWidget* parent,
                             const QString& objectName = QString());

}  // namespace kivo
