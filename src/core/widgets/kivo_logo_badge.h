#pragma once

#include <QImage>
#include <QWidget>

class QPainter;

namespace kivo {

inline constexpr const char* kKivoMarkAsset = "assets/images/brevantkivo_mark.png";

// The product mark in a square of `size`: alone, or framed in a gradient tile (optionally with a
// drop shadow under the frame).
class KivoLogoBadge : public QWidget {
  Q_OBJECT

public:
  explicit KivoLogoBadge(int size = 64, bool framed = true, bool elevated = false, QWidget* parent = nullptr);

  int badgeSize() const { return m_size; }
  bool isFramed() const { return m_framed; }
  bool isElevated() const { return m_elevated; }
  // The mark as loaded from the assets; null when the asset is missing.
  const QImage& mark() const { return m_mark; }
  // Draws the badge into `box` of another painter (views that scale or animate the mark).
  void paintBadge(QPainter& painter, const QRectF& box) const;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  void drawMark(QPainter& painter, const QRectF& box) const;
  int m_size;
  bool m_framed;
  bool m_elevated;
  QImage m_mark;
};

}  // namespace kivo
