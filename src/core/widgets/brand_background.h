#pragma once

#include <QColor>
#include <QPointF>
#include <QPointer>
#include <QWidget>

#include <vector>

namespace kivo {

struct KivoTheme;

// The application's background surface behind one child: the theme's scaffold colour and, in a
// dark theme, two faint glows of the secondary colour. The child's default text colour is the
// brand text colour.
class BrandBackground : public QWidget {
  Q_OBJECT

public:
  // One radial glow: centre in box alignment units (-1..1, not mirrored for right to left),
  // radius in units of the box's shorter side, fading from `color` to transparent.
  struct Glow {
    QPointF alignment;
    double radius = 0;
    QColor color;
    bool operator==(const Glow&) const = default;
  };

  explicit BrandBackground(QWidget* child, QWidget* parent = nullptr);

  QWidget* child() const { return m_child; }

  // What the background draws for a theme: the fill, then the glows in painting order.
  static QColor fillColorFor(const KivoTheme& theme);
  static std::vector<Glow> glowsFor(const KivoTheme& theme);

protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool event(QEvent* event) override;

private:
  void scheduleTextColorRefresh();
  void refreshTextColor();

  QPointer<QWidget> m_child;
  bool m_refreshQueued = false;
};

}  // namespace kivo
