#pragma once

#include "core/widgets/system_back.h"

#include <QPointer>
#include <QWidget>

class QLabel;

namespace kivo {

class KivoNetworkImage;
class KivoSpinner;
class ZoomablePictureView;

// A photo of a ride (the captain's, the vehicle's) over the whole window: a black page with a bar
// holding the close button and the title, the picture fitted in the middle and zoomable from 0.8
// to 5 times, a white ring while it loads (filling as it arrives when its size is known), and
// "تعذر تحميل الصورة" (or a broken-picture mark) when it cannot be loaded. Escape and the system
// back close it.
class RideImageViewer : public QWidget, public SystemBackRule {
  Q_OBJECT
public:
  static constexpr double kMinimumScale = 0.8;
  static constexpr double kMaximumScale = 5.0;

  // What stands in the picture's place when it cannot be loaded.
  enum class Failure { text, brokenImage };

  // Opens over the window of `context`; deletes itself when closed.
  static RideImageViewer* open(QWidget* context, const QString& address, const QString& title, Failure failure = Failure::text);

  ZoomablePictureView* zoom() const { return m_zoom; }
  KivoNetworkImage* image() const { return m_image; }
  KivoSpinner* ring() const { return m_ring; }
  // The failure's text, or its broken-picture mark.
  QLabel* failure() const { return m_failure; }
  bool handleSystemBack() override;
  void close();

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

private:
  RideImageViewer(const QString& address, const QString& title, QWidget* window, Failure failure);

  ZoomablePictureView* m_zoom = nullptr;
  KivoNetworkImage* m_image = nullptr;
  KivoSpinner* m_ring = nullptr;
  QLabel* m_failure = nullptr;
};

}  // namespace kivo
