#pragma once

// The parts of the administration's form dialogs (store settings, new product, ratings, delivery
// areas), so that their labels, fields, errors and counters look and behave alike.

#include <QString>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace kivo {

class KivoDialog;

namespace admin {

// A small dimmed note that wraps.
QLabel* adminFormNote(const QString& text, QWidget* parent, const char* objectName = nullptr);
// A field's bold label.
QLabel* adminFormLabel(const QString& text, QWidget* parent);
// A field's error line, hidden until showAdminFormError sets it.
QLabel* adminFormError(QWidget* parent, const char* objectName);
void showAdminFormError(QLabel* error, const QString& text, KivoDialog* dialog);
QLineEdit* adminFormLine(QWidget* parent, const char* objectName, const QString& value, const QString& hint);
// The same with a muted icon (a Material name) at its start.
QLineEdit* adminFormIconLine(QWidget* parent, const char* objectName, const QString& value, const QString& hint, const char* icon);
// `field` with its unit after it ("%", "EGP").
QWidget* adminFieldWithSuffix(QLineEdit* field, const QString& suffix, QWidget* parent);
// A check box drawn as a switch.
QCheckBox* adminFormSwitch(const QString& text, bool on, QWidget* parent, const char* objectName);
// Keeps `edit` at most `limit` characters, as typed or pasted; `counter` (when given) shows
// "<length>/<limit>".
void limitAdminPlainText(QPlainTextEdit* edit, int limit, QLabel* counter);
// `edit` between `minLines` and `maxLines` lines high.
void setAdminTextLines(QPlainTextEdit* edit, int minLines, int maxLines);

}  // namespace admin
}  // namespace kivo
