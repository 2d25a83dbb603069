/*
 * Small factories and helpers from which form dialogs are put together: labels, notes, error
 * lines, line edits, switches and limits for multi-line text. Each factory returns a widget owned
 * by the parent it was given, and placing it in a layout is left to the caller. An error line
 * starts hidden and is later filled, shown and fitted into its dialog by one helper.
 */
#include "features/dashboard/presentation/screens/admin/kit/admin_form_parts.h"

#include "core/theme/kivo_role.h"
#include "core/widgets/kivo_dialog.h"
#include "core/widgets/kivo_icon.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTextCursor>

namespace kivo::admin {

QLabel* adminFormNote(const QString& text, QWidget* parent, const char* objectName) {
  auto* label = new QLabel(text, parent);
  label->setWordWrap(true);
  // The name is optional here, so null is checked before the conversion.
  if (objectName) label->setObjectName(QString::fromLatin1(objectName));
  setRole(label, KivoRole::mutedText, std::nullopt, KivoShape{.pixelSize = 13});
  return label;
}

QLabel* adminFormLabel(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setWordWrap(true);
  setRole(label, KivoRole::bodyText, std::nullopt, KivoShape{.weight = 700, .pixelSize = 13});
  return label;
}

QLabel* adminFormError(QWidget* parent, const char* objectName) {
  auto* label = new QLabel(parent);
  label->setObjectName(QString::fromLatin1(objectName));
  label->setWordWrap(true);
  setRole(label, KivoRole::errorText, std::nullopt, KivoShape{.pixelSize = 12});
  label->hide();
  return label;
}

QLineEdit* adminFormLine(QWidget* parent, const char* objectName, const QString& value, const QString& hint) {
  auto* field = new QLineEdit(value, parent);
  field->setObjectName(QString::fromLatin1(objectName));
  field->setPlaceholderText(hint);
  return field;
}

QLineEdit* adminFormIconLine(QWidget* parent, const char* objectName, const QString& value, const QString& hint, const char* icon) {
  QLineEdit* field = adminFormLine(parent, objectName, value, hint);
  // The leading position follows the layout direction, so the icon stands on the right in a
  // right-to-left form.
  field->addAction(iconFor(QString::fromLatin1(icon), 18, KivoColor::mutedText()), QLineEdit::LeadingPosition);
  return field;
}

// A field with its unit after it ("%").
QWidget* adminFieldWithSuffix(QLineEdit* field, const QString& suffix, QWidget* parent) {
  auto* row = new QWidget(parent);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(6);
  // The field leaves its former parent for the new row, so the caller must lay out the returned
  // row and not the field.
  field->setParent(row);
  layout->addWidget(field, 1);
  auto* unit = new QLabel(suffix, row);
  setRole(unit, KivoRole::mutedText, std::nullopt, KivoShape{.weight = 700});
  layout->addWidget(unit);
  return row;
}

QCheckBox* adminFormSwitch(const QString& text, bool on, QWidget* parent, const char* objectName) {
  auto* toggle = new QCheckBox(text, parent);
  toggle->setObjectName(QString::fromLatin1(objectName));
  // Set before the caller can connect to the switch, so the starting state triggers none of its
  // handlers.
  toggle->setChecked(on);
  setRole(toggle, KivoRole::switchToggle);
  return toggle;
}

void showAdminFormError(QLabel* error, const QString& text, KivoDialog* dialog) {
  error->setText(text);
  error->show();
  // Comes last so that the fitting sees the new text and the line already visible. `dialog` must
  // not be null.
  dialog->fitContent();
}

// Keeps `edit` at most `limit` characters, as typed or pasted.
void limitAdminPlainText(QPlainTextEdit* edit, int limit, QLabel* counter) {
  // Cuts the text from its end: with a limit of 10, a pasted text of 14 characters keeps its first
  // 10 and the counter reads "10/10". Sizes are UTF-16 units, so many emoji count as two.
  const auto sync = [edit, limit, counter] {
    const QString text = edit->toPlainText();
    if (text.size() > limit) {
      // Setting the text would emit textChanged and enter this function again.
      const QSignalBlocker quiet(edit);
      edit->setPlainText(text.left(limit));
      // setPlainText() puts the cursor at the start, so it is moved to the end for typing to go
      // on.
      QTextCursor cursor = edit->textCursor();
      cursor.movePosition(QTextCursor::End);
      edit->setTextCursor(cursor);
    }
    if (counter) counter->setText(QStringLiteral("%1/%2").arg(edit->toPlainText().size()).arg(limit));
  };
  // The connection ends with `edit`; `counter` is a bare pointer and has to live as long.
  QObject::connect(edit, &QPlainTextEdit::textChanged, edit, sync);
  // Applies the limit to text already present and fills the counter for the first time.
  sync();
}

void setAdminTextLines(QPlainTextEdit* edit, int minLines, int maxLines) {
  // Measured once with the current font, so the final font must be set before. A line spacing of
  // 18 with 3 to 6 lines gives heights from 70 to 124.
  const int line = edit->fontMetrics().lineSpacing();
  edit->setMinimumHeight(minLines * line + 16);
  edit->setMaximumHeight(maxLines * line + 16);
}

}  // namespace kivo::admin
