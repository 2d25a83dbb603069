#pragma once

// The pins and colours of the delivery maps. Plain pins are core's MapCirclePin; a stop of a
// tour over several orders shows its number under the store or home icon.

#include "features/dashboard/presentation/screens/delivery/map/delivery_map_geometry.h"

#include <QColor>
#include <QWidget>

namespace kivo::delivery {

inline const QColor kMapGold(0xD4, 0xA1, 0x3A);
inline const QColor kMapGreen(0x10, 0xB9, 0x81);
inline const QColor kMapFlagOrange(0xFF, 0x98, 0x00);

// A stop of the tour: a gold (pickup) or green (drop-off) circle with a white border and a soft
// shadow, the store or home icon above the stop's number, both white.
class OptimizedStopPin : public QWidget {
  Q_OBJECT
public:
  explicit OptimizedStopPin(OptimizedStop stop, QWidget* parent = nullptr);
  const OptimizedStop& stop() const { return m_stop; }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  OptimizedStop m_stop;
};

}  // namespace kivo::delivery
