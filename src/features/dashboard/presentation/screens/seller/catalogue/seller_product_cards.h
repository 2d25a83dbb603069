#pragma once

#include "features/dashboard/domain/common/seller_product_item.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

class QLabel;
class QToolButton;

namespace kivo {

// Items in a grid whose number of columns follows its width, each cell `aspect(columns)` times as
// wide as high. `build` makes the `count` items once the grid has its first width, and again only
// when the number of columns changes (a one-column card is laid out otherwise), so the items (and
// the pictures they fetch) are not made for a width the grid never has.
class SellerAspectGrid : public QWidget {
  Q_OBJECT
public:
  struct Options {
    std::function<int(int width)> columnsFor;
    std::function<double(int columns)> aspect;
    std::function<QList<QWidget*>(int columns, QWidget* parent)> build;
    int count = 0;  // how many items `build` makes
    int spacing = 12;
  };
  explicit SellerAspectGrid(Options options, QWidget* parent = nullptr);
  // 0 until the grid has its first width.
  int columns() const { return m_columns; }
  QList<QWidget*> items() const { return m_items; }
  // How many times the items were made.
  int builds() const { return m_builds; }

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;

protected:
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  void arrange(int width);
  int cellHeight(int width, int columns) const;
  Options m_options;
  QList<QWidget*> m_items;
  int m_columns = 0;
  int m_builds = 0;
};

// The round availability dot: the theme's secondary colour when available, its error colour when
// not.
class SellerAvailabilityDot : public QWidget {
  Q_OBJECT
public:
  SellerAvailabilityDot(bool available, int size, QWidget* parent = nullptr);
  bool available() const { return m_available; }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  bool m_available;
};

// What a product card may do; an empty action is not offered.
struct SellerProductCardActions {
  std::function<void()> view;
  std::function<void()> edit;                 // none while the product is busy
  std::function<void()> remove;               // none while busy or when orders use the product
  std::function<void(bool)> setAvailability;  // none while busy
};

// One product of the list's card view: its first picture and the body with the availability,
// the name, the actions menu (a spinner while busy) with the availability switch, the category
// and SKU line and the facts. One-column cards put a 96 x 96 picture on the left (in Arabic too);
// other cards put it above the body at a width-to-height ratio of 1.6. Pressing the card opens
// the product.
class SellerProductCard : public QWidget {
  Q_OBJECT
public:
  SellerProductCard(SellerProductItem product, bool busy, bool horizontal, SellerProductCardActions actions,
                    QString apiBase, QWidget* parent = nullptr);
  const SellerProductItem& product() const { return m_product; }
  bool horizontal() const { return m_horizontal; }
  QToolButton* menuButton() const { return m_menu; }
  // The menu's "Delete": the delete action when set, else the in-order notice for a product with
  // orders.
  void chooseDelete();
  bool deleteOffered() const;

protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  void buildBody();
  int ratioPictureHeight() const;
  SellerProductItem m_product;
  bool m_busy;
  bool m_horizontal;
  SellerProductCardActions m_actions;
  QString m_apiBase;
  QWidget* m_image = nullptr;
  QWidget* m_bodyHost = nullptr;
  QPointer<QWidget> m_body;
  QToolButton* m_menu = nullptr;
  int m_bodyMode = -1;  // the width and height class the body was built for
};

// What the quick-actions card offers; a tile without its action is left out, except "New".
struct SellerProductsQuickActions {
  std::function<void()> newProduct;
  std::function<void()> importExcel;
  std::function<void()> showExcelTemplate;
  std::function<void()> exportExcel;
  std::function<void()> mergeDuplicates;
  std::function<void()> suggestedProducts;  // set only while the store's activity offers them
  bool importing = false;
  bool exporting = false;
};

// "Quick actions" over a grid of tiles leading to the catalogue tools: 4 columns on a desktop
// window with a card of at least 1180, 2 from 720, else 1.
class SellerProductsActionsCard : public QWidget {
  Q_OBJECT
public:
  explicit SellerProductsActionsCard(SellerProductsQuickActions actions, QWidget* parent = nullptr);
  SellerAspectGrid* grid() const { return m_grid; }

private:
  QList<QWidget*> buildTiles(QWidget* parent) const;
  SellerProductsQuickActions m_actions;
  SellerAspectGrid* m_grid = nullptr;
};

}  // namespace kivo
