#pragma once

// Pieces the two sign-in screens (e-mail/phone and phone code) lay out the same way: the logo
// header and a labelled text field with its validation line.

#include <QIcon>
#include <QPushButton>
#include <QString>
#include <QWidget>

#include <optional>

class QLabel;
class QLineEdit;
class QVariantAnimation;

namespace kivo {

class KivoLogoBadge;

// The logo badge (104, framed and shadowed) centred in a band 140 high, with a soft glow of the
// primary colour behind it that fades in within 260 ms while glowing is on.
class LoginLogoHeader : public QWidget {
  Q_OBJECT
public:
  static constexpr int kGlowFadeMs = 260;

  explicit LoginLogoHeader(QWidget* parent = nullptr);
  void setGlowing(bool on);
  bool isGlowing() const { return m_glowing; }
  // The glow's strength now (0..1).
  double glowLevel() const { return m_level; }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  KivoLogoBadge* m_badge;
  QVariantAnimation* m_fade;
  bool m_glowing = false;
  double m_level = 0;
};

// A label above a line edit and the validation message below it. The pieces are named after the
// field: "<name>" (the line edit), "<name>Label", "<name>Error".
class LoginTextField : public QWidget {
  Q_OBJECT
public:
  explicit LoginTextField(const QString& name, QWidget* parent = nullptr);

  QLineEdit* input() const { return m_input; }
  QString text() const;
  void setLabel(const QString& label);
  void setHint(const QString& hint);
  // The message under the field; none hides it.
  void setError(const std::optional<QString>& message);
  std::optional<QString> error() const;

private:
  QLabel* m_label;
  QLineEdit* m_input;
  QLabel* m_error;
};

// The small round "G" of the Google button: a dark orange letter on light orange.
QIcon googleBadgeIcon(int size);

}  // namespace kivo
