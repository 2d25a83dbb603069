#pragma once

#include <QImage>
#include <QObject>

class QPainter;
class QPaintEvent;
class QWidget;

namespace kivo {

// Lets a widget whose look changes by a timer (a ticking clock, a turning ring) repaint its own
// rectangle alone. A widget that does not fill its rectangle is drawn over whatever lies behind
// it, so Qt paints every ancestor under it (the window, the page, the card, through the card's
// shadow) for each of its changes. This one keeps, from its last paint in the window, the picture
// of what lies behind it; its own changes then paint that picture and the widget over it, as an
// opaque widget Qt draws alone. Any other paint (a move, a scroll, a theme switch, a change of an
// ancestor's look) is drawn as usual and takes the picture again.
//
//   void Clock::tick() { m_text = ...; m_ownRepaint->update(); }
//   void Clock::paintEvent(QPaintEvent* event) {
//     QPainter painter(this);
//     m_ownRepaint->paintBackdrop(painter, event);
//     ... draw the clock
//   }
class KivoOwnRepaint : public QObject {
  Q_OBJECT

public:
  explicit KivoOwnRepaint(QWidget* widget);

  // Repaints the widget alone when it holds the picture behind it, else as any update().
  void update();
  // First thing in paintEvent: lays the kept picture under a change of the widget's own, or takes
  // the picture of what was painted behind it.
  void paintBackdrop(QPainter& painter, const QPaintEvent* event);
  bool holdsBackdrop() const { return !m_backdrop.isNull(); }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void forget();

  QWidget* m_widget;
  QImage m_backdrop;
  bool m_own = false;
};

}  // namespace kivo
