#pragma once

#include <QImage>
#include <QString>

#include <string>

class QWidget;

namespace kivo::host {

// The Linux badge icon: the drawn 32 x 32 picture and the text on it.
struct LinuxBadgeIcon {
  QImage image;
  std::string text;
};

QImage DrawBadgeImage(int count);
// Icons drawn and not yet destroyed.
int LiveBadgeIconCount();
// The overlay's accessible description last set on a window.
QString OverlayDescription(QWidget* window);

}  // namespace kivo::host
