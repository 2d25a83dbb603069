#pragma once

#include <QPointF>
#include <QWidget>

#include <optional>

namespace kivo {

// A view that zooms and pans one picture (any widget that draws itself into its whole box, a
// KivoNetworkImage or a receipt preview, say) within its scale range, by default from its fitted
// size (1) up to 4 times: the mouse wheel and a pinch zoom about the pointer, "+" and "−" (or "-")
// about the middle, and dragging pans while zoomed. Larger than the view, the picture never leaves
// a gap at an edge; smaller (a range that starts below 1), it stays in the middle. The content
// does not take mouse events of its own.
class ZoomablePictureView : public QWidget {
  Q_OBJECT

public:
  static constexpr double kMinimumScale = 1.0;
  static constexpr double kMaximumScale = 4.0;
  static constexpr double kStepFactor = 1.25;

  // Takes ownership of `content`.
  explicit ZoomablePictureView(QWidget* content, QWidget* parent = nullptr);

  QWidget* content() const { return m_content; }
  double scale() const { return m_scale; }
  QPointF panOffset() const { return m_offset; }
  double minimumScale() const { return m_minimumScale; }
  double maximumScale() const { return m_maximumScale; }

  // The scales a zoom is held to (`minimum` at most 1, `maximum` at least 1); the current scale is
  // held to the new range.
  void setScaleRange(double minimum, double maximum);

  // Zooms to `scale` (held to the range) keeping the point `anchor` of the view where it is.
  void setScale(double scale, QPointF anchor);
  void zoomIn();
  void zoomOut();
  void resetZoom();
  // Moves the zoomed picture by `delta`, held so that no edge shows a gap.
  void panBy(QPointF delta);

signals:
  void scaleChanged(double scale);

protected:
  bool event(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

private:
  void place();
  QPointF clampedOffset(QPointF offset) const;

  QWidget* m_content;
  double m_scale = 1.0;
  double m_minimumScale = kMinimumScale;
  double m_maximumScale = kMaximumScale;
  QPointF m_offset;  // of the content's middle from the view's middle
  std::optional<QPointF> m_dragFrom;
};

}  // namespace kivo
