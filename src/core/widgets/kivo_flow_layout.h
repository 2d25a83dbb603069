#pragma once

#include <QLayout>
#include <QList>

namespace kivo {

// Lays its items out in lines that wrap at the available width, like words in a paragraph.
class KivoFlowLayout : public QLayout {
public:
  explicit KivoFlowLayout(QWidget* parent = nullptr, int spacing = 6);

  // Each line sits at the end of the reading direction instead of its start.
  void setAlignEnd(bool alignEnd) { m_alignEnd = alignEnd; }
  // Each line sits in the middle of the width.
  void setCentered(bool centered) { m_centered = centered; }
  ~KivoFlowLayout() override;

  void addItem(QLayoutItem* item) override;
  int count() const override { return int(m_items.size()); }
  QLayoutItem* itemAt(int index) const override;
  QLayoutItem* takeAt(int index) override;
  Qt::Orientations expandingDirections() const override { return {}; }
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize minimumSize() const override;
  QSize sizeHint() const override;
  void setGeometry(const QRect& rect) override;

private:
  int arrange(const QRect& rect, bool apply) const;
  QList<QLayoutItem*> m_items;
  int m_gap;
  bool m_alignEnd = false;
  bool m_centered = false;
};

}  // namespace kivo
