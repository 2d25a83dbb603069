#pragma once

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

#include <functional>
#include <utility>

namespace kivo {

// A widget of type `Base` that runs `onTap` on a left click released inside it, or on Enter,
// Return or Space while it has the focus; it takes the focus and shows the pointing hand.
template <typename Base>
class TapTarget : public Base {
public:
  template <typename... BaseArgs>
  explicit TapTarget(std::function<void()> onTap, BaseArgs&&... baseArgs)
      : Base(std::forward<BaseArgs>(baseArgs)...), m_onTap(std::move(onTap)) {
    this->setFocusPolicy(Qt::StrongFocus);
    this->setCursor(Qt::PointingHandCursor);
  }

protected:
  // The press is taken, so the release comes back here even when it started over a child label.
  void mousePressEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton) {
      event->accept();
      return;
    }
    Base::mousePressEvent(event);
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton && this->rect().contains(event->position().toPoint()) && m_onTap) m_onTap();
  }
  void keyPressEvent(QKeyEvent* event) override {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) && m_onTap) {
      m_onTap();
      return;
    }
    Base::keyPressEvent(event);
  }

private:
  std::function<void()> m_onTap;
};

}  // namespace kivo
