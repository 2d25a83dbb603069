#pragma once

#include <QString>
#include <QWidget>

class QLabel;
class QLineEdit;
class QToolButton;

namespace kivo {

// One labelled input of the account screens: the label above, the line edit, a trailing eye
// button for passwords, and the field's validation message under it. With `name` "email" the
// parts are named "email" (the line edit), "emailLabel", "emailError" and "emailVisibility".
class RegisterFormField : public QWidget {
  Q_OBJECT

public:
  enum class Kind {
    text,      // plain visible text
    email,     // e-mail keyboard
    password,  // hidden text with an eye button that shows it
    code,      // number keyboard (any character is still accepted)
  };

  RegisterFormField(const QString& name, Kind kind, QWidget* parent = nullptr);

  QLineEdit* edit() const { return m_edit; }
  // The eye button of a password field; null for the other kinds.
  QToolButton* visibilityButton() const { return m_visibility; }

  QString text() const;
  void setText(const QString& text);
  void setLabelAndHint(const QString& label, const QString& hint);

  // The validation message under the field; an empty text hides it.
  void setError(const QString& message);
  QString error() const;

  // While busy the input and the eye button take no input.
  void setBusy(bool busy);
  // Whether a password field shows its text (always true for the other kinds).
  bool isTextShown() const;

protected:
  void changeEvent(QEvent* event) override;

private:
  void toggleTextShown();
  void refreshLook();

  Kind m_kind;
  QLabel* m_label;
  QLineEdit* m_edit;
  QToolButton* m_visibility = nullptr;
  QLabel* m_error;
  bool m_textShown = false;
};

}  // namespace kivo
