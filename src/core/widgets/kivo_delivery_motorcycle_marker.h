#pragma once

#include <QColor>
#include <QSizeF>
#include <QWidget>

#include <optional>

class QPainter;

namespace kivo {

// The top-down delivery motorcycle with its rider and box, on a 44-unit design grid, nose up.
class TopDownMotorcycleWithRiderPainter {
public:
  TopDownMotorcycleWithRiderPainter(QColor bodyColor, QColor riderColor, bool isDark);
  static TopDownMotorcycleWithRiderPainter forTheme(bool dark);

  // Draws into a box of `size` (1.35 times as high as wide) whose top-left is the origin.
  void paint(QPainter& painter, const QSizeF& size) const;
  // Only a change of theme colours repaints; the heading turns the picture, not the painter.
  bool shouldRepaint(const TopDownMotorcycleWithRiderPainter& previous) const;

  QColor bodyColor() const { return m_body; }
  QColor riderColor() const { return m_rider; }
  bool isDark() const { return m_dark; }

private:
  QColor m_body;
  QColor m_rider;
  bool m_dark;
};

// The delivery marker of the order tracking maps: the motorcycle inside a soft gold ring,
// turned to (heading - mapRotation) degrees clockwise.
class KivoDeliveryMotorcycleMarker : public QWidget {
  Q_OBJECT
public:
  static constexpr double kDefaultSize = 46;
  static const QColor kGold;

  explicit KivoDeliveryMotorcycleMarker(QWidget* parent = nullptr);
  KivoDeliveryMotorcycleMarker(std::optional<double> heading, double mapRotation, double size,
                               QWidget* parent = nullptr);

  void setHeading(std::optional<double> heading);
  void setMapRotation(double degrees);
  // The motorcycle picture's width; the marker is a square of size + 22.
  void setMarkerSize(double size);
  // The theme's brightness; without it the widget's palette decides.
  void setDarkTheme(std::optional<bool> dark);

  std::optional<double> heading() const { return m_heading; }
  double mapRotation() const { return m_mapRotation; }
  double markerSize() const { return m_size; }
  // The angle the picture is drawn at, degrees clockwise from up.
  double turn() const { return m_heading.value_or(0) - m_mapRotation; }
  bool isDarkTheme() const;
  const TopDownMotorcycleWithRiderPainter& motorcyclePainter() const { return m_painter; }

  QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  void refreshPainter();

  std::optional<double> m_heading;
  double m_mapRotation = 0;
  double m_size = kDefaultSize;
  std::optional<bool> m_dark;
  TopDownMotorcycleWithRiderPainter m_painter;
};

}  // namespace kivo
