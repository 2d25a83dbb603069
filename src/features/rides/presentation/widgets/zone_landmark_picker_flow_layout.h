#pragma once

#include <QLayout>
#include <QList>

namespace kivo {

// Lays its items out in lines that wrap at the available width, like words in a paragraph.
class ZoneLandmarkFlowLayout : public QLayout {
public:
  explicit ZoneLandmarkFlowLayout(QWidget* parent = nullptr, int spacing = 6);
  ~ZoneLandmarkFlowLayout() override;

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
};

}  // namespace kivo
