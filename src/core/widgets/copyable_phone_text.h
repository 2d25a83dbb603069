#pragma once

#include <QLabel>
#include <QString>

namespace kivo {

// A phone-like value: not blank once trimmed, only ASCII digits, "+", "-", parentheses and white
// space, and more than 6 digits.
bool isLikelyPhoneValue(const QString& value);

// Puts the trimmed value on the clipboard as shown and confirms with a 2 s snack bar while
// `context` is shown. A blank value does nothing.
void copyPhoneToClipboard(QWidget* context, const QString& value);

// A text shown left to right (also in Arabic) that, when it looks like a phone number, copies
// itself on a click under the tooltip "Copy".
class CopyablePhoneText : public QLabel {
  Q_OBJECT

public:
  explicit CopyablePhoneText(const QString& text, QWidget* parent = nullptr);

  void setPhoneText(const QString& text);
  bool isCopyable() const { return m_copyable; }

protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

private:
  bool m_copyable = false;
};

}  // namespace kivo
