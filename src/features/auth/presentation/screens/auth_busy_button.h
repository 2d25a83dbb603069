#pragma once

#include <QPushButton>
#include <QString>

namespace kivo {

class KivoSpinner;

// The main button of the sign-in and account screens: full width, 50 high, primary fill, white text, corner
// radius 14. While busy it is disabled and shows a small progress ring instead of its label, so
// a second press cannot send the request again.
class AuthBusyButton : public QPushButton {
  Q_OBJECT

public:
  explicit AuthBusyButton(const QString& objectName = {}, QWidget* parent = nullptr);

  void setLabel(const QString& label);
  QString label() const { return m_label; }

  void setBusy(bool busy);
  bool isBusy() const { return m_busy; }
  KivoSpinner* spinner() const { return m_spinner; }

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  void refreshLook();
  void placeSpinner();

  QString m_label;
  bool m_busy = false;
  KivoSpinner* m_spinner;
};

}  // namespace kivo
