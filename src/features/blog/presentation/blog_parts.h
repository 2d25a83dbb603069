#pragma once

#include "core/widgets/glass_card.h"

#include <QTextBrowser>

#include <functional>

namespace kivo {

// The blog's bordered card (inner spacing 16, radius 24) holding `content` 16 further in; with a
// tap action the whole card is one target (click, or Space or Enter when it has the focus).
class BlogCard : public GlassCard {
  Q_OBJECT

public:
  BlogCard(QWidget* content, int inset, std::function<void()> onTap = {}, QWidget* parent = nullptr);

protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

private:
  std::function<void()> m_onTap;
};

// A post's HTML body laid out in full at its width (the page scrolls, not the body).
class BlogBodyView : public QTextBrowser {
  Q_OBJECT

public:
  explicit BlogBodyView(const QString& html, QWidget* parent = nullptr);

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;

protected:
  void resizeEvent(QResizeEvent* event) override;
};

}  // namespace kivo
