#pragma once

#include <QColor>
#include <QImage>
#include <QSizeF>
#include <QWidget>

class QPainter;

namespace kivo {

// The blog header's drawing, 240 x 160: a delivery route with two pins and a van, in the theme's
// secondary colour (accent) and on-surface-variant colour (muted). It is never mirrored, and it
// is drawn again only when one of the two colours changes.
class BlogHeroArt : public QWidget {
  Q_OBJECT

public:
  explicit BlogHeroArt(QWidget* parent = nullptr);

  // Draws the shapes into an area of `size` from the painter's origin.
  static void paintHero(QPainter& painter, const QSizeF& size, const QColor& accent, const QColor& muted);
  // Whether a drawing made with the old colours must be made again for the new ones.
  static bool shouldRepaint(const QColor& oldAccent, const QColor& oldMuted, const QColor& accent, const QColor& muted);

  QColor accentColor() const;
  QColor mutedColor() const;
  // How many times the drawing was made (not merely shown again).
  int drawings() const { return m_drawings; }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  QImage m_picture;
  QColor m_pictureAccent;
  QColor m_pictureMuted;
  int m_drawings = 0;
};

}  // namespace kivo
