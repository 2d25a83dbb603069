#pragma once

#include "core/widgets/kivo_items_layout.h"

#include <QLayout>
#include <QList>

namespace kivo {

// Lays its items out in lines that wrap at the available width, like words in a paragraph. Items
// stand at the top of their line; one given Qt::AlignVCenter (setAlignment(widget, ...)) stands
// in its middle, as a caption beside taller buttons.
class KivoFlowLayout : public KivoItemsLayout {
public:
  explicit KivoFlowLayout(QWidget* parent = nullptr, int spacing = 6);

  // Each line sits at the end of the reading direction instead of its start.
  void setAlignEnd(bool alignEnd) { m_alignEnd = alignEnd; }
  // Each line sits in the middle of the width.
  void setCentered(bool centered) { m_centered = centered; }

  Qt::Orientations expandingDirections() const override { return {}; }
  int heightForWidth(int width) const override;
  QSize minimumSize() const override;
  QSize sizeHint() const override;
  void setGeometry(const QRect& rect) override;

private:
  int arrange(const QRect& rect, bool apply) const;
  int m_gap;
  bool m_alignEnd = false;
  bool m_centered = false;
};

}  // namespace kivo
