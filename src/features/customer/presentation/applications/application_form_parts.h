#pragma once

#include "core/theme/kivo_color.h"

#include "features/customer/domain/picked_file.h"

#include <QColor>
#include <QFrame>
#include <QLabel>
#include <QString>
#include <QStringList>
#include <QValidator>
#include <QWidget>

#include <functional>
#include <optional>

class QBoxLayout;
class QCheckBox;
class QComboBox;
class QPushButton;
class QVBoxLayout;

namespace kivo {

class KivoSpinner;

// Typing or pasting into a digits field keeps the ASCII digits only, up to `maxLength`: blanks
// and other characters are dropped instead of refusing the whole paste.
class AsciiDigitsValidator : public QValidator {
  Q_OBJECT
public:
  AsciiDigitsValidator(int maxLength, QObject* parent);
  State validate(QString& input, int& position) const override;

private:
  int m_maxLength;
};

// Back and the primary action (Next / Submit) of an application step: side by side at equal
// widths from 360 px of width on, stacked below that (Back first). While busy the primary button
// shows a spinner in place of its label; whether it reacts follows its enabled flag alone.
class ApplicationStepButtons : public QWidget {
  Q_OBJECT
public:
  static constexpr int kSideBySideFrom = 360;

  explicit ApplicationStepButtons(QWidget* parent = nullptr);

  void setState(bool backEnabled, bool primaryEnabled, const QString& primaryLabel, bool busy);
  bool isSideBySide() const { return m_sideBySide; }
  QPushButton* backButton() const { return m_back; }
  QPushButton* primaryButton() const { return m_primary; }
  bool isBusy() const { return m_busy; }

signals:
  void backRequested();
  void primaryRequested();

protected:
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  void applyWidth(int width);

  QBoxLayout* m_layout = nullptr;
  QPushButton* m_back = nullptr;
  QPushButton* m_primary = nullptr;
  KivoSpinner* m_spinner = nullptr;
  QString m_primaryLabel;
  bool m_busy = false;
  bool m_sideBySide = true;
};

// The terms, one checked row per term that is not blank (shown unchanged), each label named
// "applicationTerm".
QWidget* newApplicationTermsList(const QStringList& terms, QWidget* parent = nullptr);

// The rounded box of the terms step: title, terms and the agreement row. It never changes the
// agreement itself: a press on the row or its label, or a change of the check, asks for the new
// value through agreementRequested(); nothing reacts while it is not active.
class ApplicationTermsSection : public QFrame {
  Q_OBJECT
public:
  explicit ApplicationTermsSection(QWidget* parent = nullptr);

  void setTexts(const QString& title, const QStringList& terms, const QString& agreeLabel);
  void setAgreed(bool agreed);
  void setActive(bool active);
  bool isAgreed() const { return m_agreed; }
  bool isActive() const { return m_active; }
  QCheckBox* check() const { return m_check; }
  QLabel* agreeLabel() const { return m_agreeLabel; }

signals:
  void agreementRequested(bool agreed);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  QLabel* m_title = nullptr;
  QVBoxLayout* m_termsHolder = nullptr;
  QWidget* m_terms = nullptr;
  QWidget* m_row = nullptr;
  QCheckBox* m_check = nullptr;
  QLabel* m_agreeLabel = nullptr;
  bool m_agreed = false;
  bool m_active = true;
};

// One document of an application: its label, the picked file's name (or "No file selected")
// with its error under it, and "Choose" / "Change". Without a pick action the button is disabled.
class ApplicationUploadTile : public QWidget {
  Q_OBJECT
public:
  explicit ApplicationUploadTile(const QString& key, QWidget* parent = nullptr);

  void setContent(const QString& label, const std::optional<PickedFile>& file, const QString& error, bool canPick);
  QString key() const { return m_key; }
  QPushButton* pickButton() const { return m_pick; }
  QLabel* fileLabel() const { return m_file; }
  QLabel* errorLabel() const { return m_error; }

signals:
  void pickRequested(const QString& key);

private:
  QString m_key;
  QLabel* m_label = nullptr;
  QLabel* m_file = nullptr;
  QLabel* m_error = nullptr;
  QPushButton* m_pick = nullptr;
};

// The form's message box: the text centred and bold in the error colour on its faint fill.
class ApplicationErrorBox : public QLabel {
  Q_OBJECT
public:
  explicit ApplicationErrorBox(QWidget* parent = nullptr);
  // An empty message hides the box.
  void setMessage(const QString& message);

protected:
  void changeEvent(QEvent* event) override;

private:
  void applyLook();
};

// A labelled drop-down of an application with its field error under it. Items carry the value
// that is sent; selecting one reports it through chosen().
class ApplicationDropdown : public QWidget {
  Q_OBJECT
public:
  explicit ApplicationDropdown(const QString& key, QWidget* parent = nullptr);

  struct Item {
    QString value;
    QString text;
  };
  // Rebuilds the list; `current` is shown when it is one of the values, else nothing is.
  void setItems(const QList<Item>& items, const std::optional<QString>& current);
  void setLabel(const QString& label);
  void setError(const QString& error);
  QString key() const { return m_key; }
  QComboBox* combo() const { return m_combo; }
  QStringList values() const;
  std::optional<QString> currentValue() const;

signals:
  void chosen(const QString& value);

private:
  QString m_key;
  QLabel* m_label = nullptr;
  QComboBox* m_combo = nullptr;
  QLabel* m_error = nullptr;
};

// The card an application page shows instead of its form: an icon, a bold title, two centred
// lines and one button.
struct ApplicationStatusContent {
  QString icon;
  KivoColor iconColor;
  QString title;
  QString lines;
  QString buttonIcon;
  QString buttonText;
};
QWidget* newApplicationStatusView(const ApplicationStatusContent& content, std::function<void()> onButton,
                                  QWidget* parent = nullptr);

}  // namespace kivo
