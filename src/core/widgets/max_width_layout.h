#pragma once

#include <QLayout>

namespace kivo {

// Holds one widget centred across its width, at most `maxWidth` wide inside the margins, at the
// top; its height follows the widget's height for that width.
class MaxWidthLayout : public QLayout {
public:
  explicit MaxWidthLayout(int maxWidth, QMargins margins = {}, QWidget* parent = nullptr);
  ~MaxWidthLayout() override;

  int maxWidth() const { return m_maxWidth; }
  // The width the widget gets inside a layout `width` wide.
  int innerWidthAt(int width) const;

  void addItem(QLayoutItem* item) override;
  int count() const override { return m_item ? 1 : 0; }
  QLayoutItem* itemAt(int index) const override { return index == 0 ? m_item : nullptr; }
  QLayoutItem* takeAt(int index) override;
  Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize minimumSize() const override;
  QSize sizeHint() const override;
  void setGeometry(const QRect& rect) override;

private:
  int m_maxWidth;
  QLayoutItem* m_item = nullptr;
};

// A plain widget holding `child` so (the child is owned by it).
QWidget* centeredColumn(QWidget* child, int maxWidth, QMargins margins = {});

}  // namespace kivo
