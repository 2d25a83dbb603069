#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

namespace kivo {

// A map pin: a filled circle in its colour with a soft shadow under it and a white icon of the
// icon font in the middle. Give it a square marker box; the circle leaves room for the shadow.
class MapCirclePin : public QWidget {
  Q_OBJECT
public:
  MapCirclePin(QString icon, QColor color, int iconSize = 22, QWidget* parent = nullptr);

  QString icon() const { return m_icon; }
  QColor color() const { return m_color; }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  QString m_icon;
  QColor m_color;
  int m_iconSize;
};

}  // namespace kivo
