#pragma once

#include <QColor>
#include <QIcon>
#include <QString>
#include <QWidget>

namespace kivo {

// Icons of the ride route map, drawn here so they look the same without an icon theme.
enum class RideRouteIcon { navigation, flag, pin, car, cropFrame, myLocation, fullscreen, exitFullscreen };
QIcon rideRouteIcon(RideRouteIcon kind, const QColor& color, int size);

// The pickup or drop-off marker: a small rounded label above a 32-px pin or flag, in a 72 by 68
// box whose centre is the point.
class RideRouteEndpointMarker : public QWidget {
  Q_OBJECT
public:
  static constexpr QSize kSize{72, 68};
  enum class Kind { pickup, dropoff };
  RideRouteEndpointMarker(Kind kind, QString label, QWidget* parent = nullptr);

  Kind kind() const { return m_kind; }
  QString label() const { return m_label; }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  Kind m_kind;
  QString m_label;
};

// A numbered intermediate stop: a 44-px amber circle with a white border.
class RideRouteStopMarker : public QWidget {
  Q_OBJECT
public:
  static constexpr QSize kSize{44, 44};
  explicit RideRouteStopMarker(int number, QWidget* parent = nullptr);

  int number() const { return m_number; }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  int m_number;
};

// The captain's car or two-wheeler, turned about its centre by the heading (degrees clockwise).
class RideRouteCaptainAvatar : public QWidget {
  Q_OBJECT
public:
  static constexpr QSize kSize{52, 52};
  RideRouteCaptainAvatar(bool scooter, double heading, QWidget* parent = nullptr);

  void setHeading(double degrees);
  double heading() const { return m_heading; }
  void setScooter(bool scooter);
  bool isScooter() const { return m_scooter; }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  bool m_scooter;
  double m_heading;
};

}  // namespace kivo
