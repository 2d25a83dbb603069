#pragma once

#include <QDialog>
#include <QPixmap>
#include <QPointer>

#include <optional>
#include <utility>

#include <QCoro/QCoroTask>

class QFrame;

namespace kivo {

class ModalBackdrop;

// How a sheet opened with KivoBottomSheet::present() sits in its window.
struct KivoBottomSheetOptions {
  double heightFraction = 0.85;  // the height cap as a share of the window (1.0: full height)
  bool fixedHeight = false;      // exactly that high instead of at most
  int maxWidth = 760;
  bool dragHandle = true;
  // With a drag handle: the share of the window's height between which dragging the handle
  // moves the sheet's top (its height then stays where it was let go). None: it does not move.
  std::optional<std::pair<double, double>> dragRange;
};

// A modal sheet that rises from the bottom of a window over a dimmed backdrop (the window as it
// stands, a ModalBackdrop, under the theme's scrim). A press on the
// backdrop or Escape dismisses it (rejected); the content decides when it is accepted. It ends
// as rejected when it is destroyed while open, so whoever waits for it always hears back.
class KivoBottomSheet : public QDialog {
  Q_OBJECT
public:
  // Over the window of `context`, in the text family of where it opens (see setTextFamily);
  // `heightFraction` of the window's height: exactly that high when `fixedHeight`, else at most.
  KivoBottomSheet(QWidget* context, QWidget* content, double heightFraction, int maxWidth, bool fixedHeight,
                  int topMargin = 0);
  ~KivoBottomSheet() override;

  // Shows `content` (owned by the sheet afterwards) on the sheet's own surface, with top corners
  // rounded 24 and a drag handle, over the window of `context`; completes when the sheet closes,
  // with QDialog::Accepted only when the content accepted it. Escape or a press outside
  // dismisses it with no result. The sheet deletes itself once closed.
  static QCoro::Task<int> present(QWidget* context, QWidget* content, KivoBottomSheetOptions options = {});
  // The sheet that holds `content`, or none (for the content to accept or close it).
  static KivoBottomSheet* of(const QWidget* content);

  QWidget* content() const { return m_content; }
  QRect contentGeometry() const;
  double heightFraction() const { return m_heightFraction; }
  // The shares of the window's height the handle drags the sheet between (see the options).
  void setDragRange(std::optional<std::pair<double, double>> range) { m_dragRange = range; }

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void place();

  QPointer<QWidget> m_content;
  QPointer<QWidget> m_window;
  ModalBackdrop* m_backdrop;  // the window as it stands
  double m_heightFraction;
  int m_maxWidth;
  bool m_fixedHeight;
  int m_topMargin;
  std::optional<std::pair<double, double>> m_dragRange;
  bool m_dragging = false;
};

// The rounded surface of a presented sheet: the theme's card colour with top corners of 24.
class KivoBottomSheetSurface : public QWidget {
  Q_OBJECT
public:
  static constexpr int kCornerRadius = 24;
  KivoBottomSheetSurface(QWidget* content, bool dragHandle, QWidget* parent = nullptr);

protected:
  void paintEvent(QPaintEvent* event) override;
};

// The grey handle at the top of a sheet (44 x 5, rounded), named "dragHandle".
QFrame* newSheetDragHandle();

}  // namespace kivo
