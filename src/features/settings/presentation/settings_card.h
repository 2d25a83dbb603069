#pragma once

#include "core/widgets/glass_card.h"

#include <functional>

class QLabel;
class QVBoxLayout;

namespace kivo {

// One card of the settings list: its title, an optional subtitle, then its content, aligned to
// the start edge inside a bordered glass card.
class SettingsCard : public GlassCard {
  Q_OBJECT

public:
  explicit SettingsCard(QWidget* parent = nullptr);

  void setTitle(const QString& title);
  void setSubtitle(const QString& subtitle);  // empty hides it
  QString title() const;
  QString subtitle() const;
  // Where the card's own rows go, below the texts.
  QVBoxLayout* body() const { return m_body; }

private:
  QLabel* m_title = nullptr;
  QLabel* m_subtitle = nullptr;
  QVBoxLayout* m_body = nullptr;
};

// A row of the settings list that acts on a click anywhere on it (and on Enter or Space).
class SettingsRow : public QWidget {
  Q_OBJECT

public:
  explicit SettingsRow(std::function<void()> onTap, QWidget* parent = nullptr);

protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

private:
  std::function<void()> m_onTap;
};

}  // namespace kivo
