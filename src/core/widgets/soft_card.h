#pragma once

#include <QMargins>
#include <QWidget>

namespace kivo {

// The flat card of the public pages: a rounded fill with a border, no shadow, content inset by
// the padding and not clipped.
class SoftCard : public QWidget {
  Q_OBJECT

public:
  explicit SoftCard(QMargins padding = {16, 16, 16, 16}, int borderRadius = 24, QWidget* parent = nullptr);

  QWidget* content() const { return m_content; }
  void setChild(QWidget* child);

  QColor fillColor() const;
  QColor borderColor() const;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  int m_radius;
  QWidget* m_content;
};

// The brand panel of the public pages (this card and the hero frame): the brand card colour, at
// `darkFillOpacity` in the dark theme and 0.98 in the light one, under a 1-wide brand border.
QColor brandPanelFill(const QWidget* widget, double darkFillOpacity);
QColor brandPanelBorder(const QWidget* widget);
void paintBrandPanel(QWidget* widget, int radius, const QColor& fill, const QColor& border);

}  // namespace kivo
