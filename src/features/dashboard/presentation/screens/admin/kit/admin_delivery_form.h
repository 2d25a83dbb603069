#pragma once

// The one text field of the delivery pages' forms (the office editor, delivery pricing and the
// store overrides): the bold label over a single-line field with its unit after it, an optional
// note under it, and a hidden error line for a refused value.

#include "core/theme/kivo_color.h"

#include <QIcon>
#include <QString>
#include <Qt>

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace kivo::admin {

struct AdminFormFieldSpec {
  QString objectName;  // of the line edit; its row is "<objectName>Row", its error "<objectName>Error"
  QString label;
  QString text;
  QString hint;
  QString suffix;  // none when empty
  QString note;    // none when empty
  Qt::InputMethodHints keyboard = Qt::ImhFormattedNumbersOnly;
};

struct AdminFormField {
  QWidget* row = nullptr;
  QLineEdit* edit = nullptr;
  QLabel* error = nullptr;
};

AdminFormField adminFormField(QWidget* parent, const AdminFormFieldSpec& spec);

// Shows `message` under the field (an empty message hides it).
void setAdminFormFieldError(const AdminFormField& field, const QString& message);

// A busy button of these pages: disabled, with a small spinner in its icon's place (the icon
// comes back with `icon` when it is no longer busy). The spinner is named "adminBusySpinner".
void setAdminButtonBusy(QPushButton* button, bool busy, const QIcon& icon, const KivoColor& ink = KivoColor::primaryText());

}  // namespace kivo::admin
