#pragma once

#include <QMargins>
#include <QString>

class QHBoxLayout;
class QToolButton;
class QWidget;

namespace kivo {

// The black bar over a picture shown across the whole window: a white icon button at the reading
// start, which the owner connects and labels, in a row the owner adds its title to.
struct PictureViewerBar {
  QWidget* bar = nullptr;
  QHBoxLayout* row = nullptr;
  QToolButton* button = nullptr;
};

PictureViewerBar makePictureViewerBar(QWidget* owner, const QString& iconName, const QString& buttonName,
                                      QMargins margins = QMargins(8, 6, 8, 6));

}  // namespace kivo
