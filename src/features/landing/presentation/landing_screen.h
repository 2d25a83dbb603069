#pragma once

#include <QWidget>

namespace kivo {

// The marketing content of the first-launch page: a hero card with the two calls to action and a
// delivery card with its badge and four feature cards, in the active language.
class LandingScreen : public QWidget {
  Q_OBJECT

public:
  explicit LandingScreen(QWidget* parent = nullptr);

protected:
  void changeEvent(QEvent* event) override;

private:
  void rebuild();
  QWidget* m_content = nullptr;
  bool m_rebuildQueued = false;
};

}  // namespace kivo
