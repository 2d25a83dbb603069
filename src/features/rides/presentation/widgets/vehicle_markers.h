#pragma once

#include <QSizeF>
#include <QWidget>

class QPainter;

namespace kivo {

// The small top-down car of the ride route map, nose up; the map turns it.
class TopDownCarPainter {
public:
  void paint(QPainter& painter, const QSizeF& size) const;
  bool shouldRepaint(const TopDownCarPainter&) const { return false; }  // no inputs, never changes
};

// The small top-down scooter with its rider, nose up.
class TopDownScooterPainter {
public:
  void paint(QPainter& painter, const QSizeF& size) const;
  bool shouldRepaint(const TopDownScooterPainter&) const { return false; }
};

// A fixed 26 by 48 box filled by the car painter.
class TopDownCarMarker : public QWidget {
  Q_OBJECT
public:
  static constexpr QSize kSize{26, 48};
  explicit TopDownCarMarker(QWidget* parent = nullptr);

protected:
  void paintEvent(QPaintEvent* event) override;
};

// A fixed 22 by 44 box filled by the scooter painter.
class TopDownScooterMarker : public QWidget {
  Q_OBJECT
public:
  static constexpr QSize kSize{22, 44};
  explicit TopDownScooterMarker(QWidget* parent = nullptr);

protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace kivo
