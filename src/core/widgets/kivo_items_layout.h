#pragma once

#include <QLayout>
#include <QList>

namespace kivo {

// A layout that keeps its items in one list in the order they were added and deletes them with
// itself; what it does with them (and its sizes) is the subclass's. Its height follows its width.
class KivoItemsLayout : public QLayout {
public:
  explicit KivoItemsLayout(QWidget* parent = nullptr) : QLayout(parent) {}
  ~KivoItemsLayout() override {
    while (QLayoutItem* item = KivoItemsLayout::takeAt(0)) delete item;
  }

  void addItem(QLayoutItem* item) override { m_items.append(item); }
  int count() const override { return int(m_items.size()); }
  QLayoutItem* itemAt(int index) const override {
    return index >= 0 && index < m_items.size() ? m_items.at(index) : nullptr;
  }
  QLayoutItem* takeAt(int index) override {
    return index >= 0 && index < m_items.size() ? m_items.takeAt(index) : nullptr;
  }
  bool hasHeightForWidth() const override { return true; }

protected:
  QList<QLayoutItem*> m_items;
};

}  // namespace kivo
