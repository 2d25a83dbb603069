#pragma once

#include <QDialog>
#include <QPointer>

class QFrame;

namespace kivo {

// A modal sheet that rises from the bottom of a window over a dimmed backdrop. A press on the
// backdrop or Escape dismisses it (rejected); the content decides when it is accepted. It ends
// as rejected when it is destroyed while open, so whoever waits for it always hears back.
class PickerBottomSheet : public QDialog {
  Q_OBJECT
public:
  // `heightFraction` of the window's height: exactly that high when `fixedHeight`, else at most.
  PickerBottomSheet(QWidget* window, QWidget* content, double heightFraction, int maxWidth, bool fixedHeight,
                    int topMargin = 0);
  ~PickerBottomSheet() override;

  QWidget* content() const { return m_content; }
  QRect contentGeometry() const;

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void place();

  QPointer<QWidget> m_content;
  QPointer<QWidget> m_window;
  double m_heightFraction;
  int m_maxWidth;
  bool m_fixedHeight;
  int m_topMargin;
};

// The grey handle at the top of a sheet (44 x 5, rounded), named "dragHandle".
QFrame* newSheetDragHandle();

}  // namespace kivo
