#pragma once

#include <QWidget>

namespace kivo {

// A list row that a drag from the end of the line towards its start (right to left in English,
// left to right in Arabic) asks to remove; a drag the other way does nothing. Behind the row a
// box tinted with the error colour shows a delete icon at the end side. A press released without
// dragging is a tap, and so is Enter or Space while the row has the focus.
class TicketSwipeRow : public QWidget {
  Q_OBJECT

public:
  // How far, as a share of the row's width, a drag must go to ask.
  static constexpr double kDismissShare = 0.4;

  explicit TicketSwipeRow(QWidget* content, QWidget* parent = nullptr);

  QWidget* content() const { return m_content; }
  int offset() const { return m_offset; }
  // Puts the row back in its place (after a removal that was not confirmed).
  void settle();

signals:
  void tapped();
  void dismissRequested();

protected:
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

private:
  void setOffset(int offset);

  QWidget* m_content;
  bool m_pressed = false;
  bool m_dragging = false;
  bool m_asking = false;
  int m_pressX = 0;
  int m_offset = 0;
};

}  // namespace kivo
