#pragma once

#include <QScrollArea>

namespace kivo {

// A scroll area that asks for the height of all it holds at the width it is given, so the sheet
// or dialog around it is as tall as its content while the window has room and scrolls only beyond
// that. It asks again whenever its content lays out anew (a field grown by a line, a row of chips
// made again), so what is around it follows at once. Its content resizes with it.
class FittingScrollArea : public QScrollArea {
public:
  explicit FittingScrollArea(QWidget* parent = nullptr);

  QSize sizeHint() const override;
  bool hasHeightForWidth() const override;
  int heightForWidth(int width) const override;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace kivo
