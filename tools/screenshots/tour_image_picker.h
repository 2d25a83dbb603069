#pragma once

// The gallery of a screenshot tour: hands over a picture drawn here, at once, so that a screen's
// pick or photo goes through without a file dialog.

#include "core/platform/image_picker.h"

#include <QColor>
#include <QImage>
#include <QString>

namespace kivo::screenshots {

class TourImagePicker final : public ImagePicker {
public:
  explicit TourImagePicker(QString folder) : m_folder(std::move(folder)) {}
  QCoro::Task<std::optional<PickedImage>> pickImage(QWidget*, ImagePickOptions) override {
    static const QColor colours[] = {QColor(0x4F, 0x8A, 0xC9), QColor(0xC9, 0x8A, 0x4F), QColor(0x5F, 0xA8, 0x6B)};
    QImage picture(320, 220, QImage::Format_RGB32);
    picture.fill(colours[m_count % 3]);
    const QString path = m_folder + QStringLiteral("/document_%1.png").arg(m_count++);
    picture.save(path);
    std::optional<PickedImage> picked = PickedImage{path, QStringLiteral("document.png")};
    co_return picked;
  }

private:
  QString m_folder;
  int m_count = 0;
};

}  // namespace kivo::screenshots
