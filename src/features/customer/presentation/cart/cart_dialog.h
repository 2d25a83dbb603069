#pragma once

#include "core/theme/kivo_color.h"

#include <QColor>
#include <QPointer>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

class QDialog;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class QWidget;

namespace kivo {

// The small question dialogs of the cart tab's group-order room: a title, texts and fields,
// a "no" and a "yes" button. Esc, closing and "no" answer no; Enter presses the focused button.
// The dialog lies over the window of its context and is gone when this object is.
class CartDialog {
public:
  CartDialog(const QString& title, QWidget* context);
  ~CartDialog();
  CartDialog(const CartDialog&) = delete;
  CartDialog& operator=(const CartDialog&) = delete;

  void addText(const QString& text);
  QLineEdit* addField(const QString& objectName, const QString& label, const QString& value);
  // The yes button in `yesColour` when given (red for ending a room).
  void setButtons(const QString& no, const QString& yes, std::optional<KivoColor> yesColour = std::nullopt);
  // "Yes" closes the dialog only while this holds.
  void setAcceptGuard(std::function<bool()> guard) { m_guard = std::move(guard); }

  // Shows the dialog; true when it closed with yes, false when it closed otherwise or was destroyed.
  QCoro::Task<bool> ask();

  QDialog* dialog() const { return m_dialog; }

private:
  QPointer<QDialog> m_dialog;
  QVBoxLayout* m_layout = nullptr;
  std::function<bool()> m_guard;
};

}  // namespace kivo
