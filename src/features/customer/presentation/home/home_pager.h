#pragma once

#include <QEasingCurve>
#include <QList>
#include <QPointer>
#include <QWidget>

class QVariantAnimation;

namespace kivo {

class HomePagerSlideCover;

// A horizontal pager of the home page: one page per `pageFraction` of its width (so the next page
// may peek in), `gap` pixels between pages, mirrored right to left. Swiping with the mouse or
// Left/Right (in reading direction) turns the page.
//
// While a page turns on its own, the pages and what lies under them do not change: a cover over
// the pager shows pictures of them taken as the turn starts, so each frame draws a few pictures
// rather than every page and the cards and background beneath. The pages move as ever under the
// cover, so a press lands on the page it is seen on; what changes on them meanwhile shows when
// the turn ends.
class HomePager : public QWidget {
  Q_OBJECT
public:
  HomePager(double pageFraction, int gap, QWidget* parent = nullptr);
  ~HomePager() override;

  // Takes the pages over; the index stays where it is (the owner resets it when out of range).
  void setPages(const QList<QWidget*>& pages);
  int count() const { return int(m_pages.size()); }
  int currentIndex() const { return m_index; }
  QWidget* page(int index) const { return m_pages.value(index); }
  // Moves to `index` at once.
  void jumpTo(int index);
  // Moves to `index` over `duration` ms with an ease-in-out cubic curve (or `curve`).
  void animateTo(int index, int durationMs, QEasingCurve::Type curve = QEasingCurve::InOutCubic);
  bool isAnimating() const;
  // How far the pages go on past the current one, in pixels (0 on the last page).
  double remainingExtent() const;

signals:
  void pageChanged(int index);

protected:
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void changeEvent(QEvent* event) override;
  void hideEvent(QHideEvent* event) override;

private:
  friend class HomePagerSlideCover;

  void place();
  void setIndex(int index);
  double pageWidth() const;
  // Where page `index` stands at the current offset.
  QRect pageRect(int index) const;
  // Shows the cover for a turn from `from` to `to` (in pages) when nothing else can show through.
  void coverTurn(double from, double to);
  void uncover();
  // The part of the pager that shows in its window, in the window's coordinates.
  QRect shownInWindow() const;
  // Whether a widget other than the pages is drawn over some of the pager.
  bool drawnOver() const;

  double m_fraction;
  int m_gap;
  QList<QPointer<QWidget>> m_pages;
  int m_index = 0;
  double m_offset = 0;  // in pages
  QVariantAnimation* m_animation;
  QPointer<HomePagerSlideCover> m_cover;  // a child of the window, shown over the pager
  bool m_pressed = false;
  bool m_dragged = false;
  int m_pressX = 0;
  double m_pressOffset = 0;
};

// A row of page dots: the current one wide in the primary colour.
class HomePageDots : public QWidget {
  Q_OBJECT
public:
  struct Look {
    QSize current;
    QSize other;
    int spacing;         // on each side of a dot
    double otherOpacity; // of the divider colour
  };
  explicit HomePageDots(Look look, QWidget* parent = nullptr);
  void setState(int count, int current);
  int current() const { return m_current; }
  QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  Look m_look;
  int m_count = 0;
  int m_current = 0;
};

}  // namespace kivo
