#pragma once

#include <QMargins>
#include <QWidget>

namespace kivo {

// The large bordered hero panel at the top of the about and contact pages: the brand card colour
// under a 1-wide brand border, both translucent in the dark theme, with the child inset.
class MarketingFrame : public QWidget {
  Q_OBJECT

public:
  MarketingFrame(QWidget* child, QMargins padding = {22, 22, 22, 22}, int radius = 44, QWidget* parent = nullptr);

  QWidget* child() const { return m_child; }
  int radius() const { return m_radius; }
  QColor fillColor() const;
  QColor borderColor() const;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  QWidget* m_child;
  int m_radius;
};

}  // namespace kivo
