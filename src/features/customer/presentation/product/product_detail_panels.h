#pragma once

#include "core/widgets/system_back.h"
#include "features/customer/domain/catalog_product.h"
#include "features/customer/presentation/customer_shared/storefront_deps.h"

#include <QFrame>
#include <QLabel>
#include <QPointer>

#include <functional>
#include <optional>
#include <vector>

class QGridLayout;
class QVBoxLayout;

namespace kivo {

class HomePageDots;
class HomePager;
class ProductCard;
class TimeSource;

// The small marks of the product page.
QLabel* makeBadgePill(const QString& text, QWidget* parent = nullptr);
QLabel* makeSoftChip(const QString& text, QWidget* parent = nullptr);
QWidget* makeOutOfStockPill(const QString& text, QWidget* parent = nullptr);

class ProductGalleryViewer;

// The top card of the product page: the paged pictures with their dots, the out-of-stock mark
// and the share button, then the marks, name, price row, deposit and description. Its page
// survives redraws; a page that fell outside the gallery returns to the first.
class ProductHeroCard : public QFrame {
  Q_OBJECT
public:
  struct Input {
    CatalogProduct product;
    QString apiBase;
    bool outOfStock = false;
    QString outOfStockText;
    double price = 0;
    std::optional<double> originalPrice;
    std::function<void()> share;
  };
  explicit ProductHeroCard(QWidget* parent = nullptr);
  void setInput(Input input);

  const QStringList& gallery() const { return m_gallery; }
  int currentIndex() const { return m_index; }
  HomePager* pager() const { return m_pager; }
  QWidget* shareButton() const { return m_share; }
  QWidget* outOfStockMark() const { return m_outOfStock; }
  HomePageDots* dots() const { return m_dots; }
  // Opens the full-screen viewer on the current picture (nothing for an empty gallery).
  ProductGalleryViewer* openViewer();
  ProductGalleryViewer* viewer() const { return m_viewer; }

protected:
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  void rebuild();
  void placeOverlays();

  Input m_input;
  QStringList m_gallery;
  QStringList m_shownGallery;
  int m_index = 0;
  QWidget* m_picture = nullptr;
  HomePager* m_pager = nullptr;
  QWidget* m_placeholder = nullptr;
  HomePageDots* m_dots = nullptr;
  QWidget* m_shade = nullptr;
  QWidget* m_share = nullptr;
  QWidget* m_outOfStock = nullptr;
  QWidget* m_details = nullptr;
  QPointer<ProductGalleryViewer> m_viewer;
};

// The full-screen black viewer of the product pictures, over the whole window: paged, each
// picture fitted and zoomable, the counter from two pictures on. Back (its button, Escape or the
// system back) closes it.
class ProductGalleryViewer : public QWidget, public SystemBackRule {
  Q_OBJECT
public:
  ProductGalleryViewer(QStringList gallery, QString apiBase, int initialIndex, QString productName, QWidget* window);

  int currentIndex() const { return m_index; }
  HomePager* pager() const { return m_pager; }
  QLabel* counter() const { return m_counter; }
  bool handleSystemBack() override;
  void close();

signals:
  void closed();

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

private:
  void refreshCounter();

  QStringList m_gallery;
  int m_index;
  HomePager* m_pager = nullptr;
  QLabel* m_counter = nullptr;
  std::optional<QPointF> m_dragFrom;
};

// The store row: logo, "Store", name, rating and "• Closed", and "Visit"; a tap opens the store.
QWidget* makeProductStoreCard(const CatalogProduct& product, const QString& apiBase, QWidget* parent = nullptr);
// The specifications rows (category, SKU, delivery); none without rows.
QWidget* makeProductSpecsCard(const CatalogProduct& product, QWidget* parent = nullptr);
// Every offer with its label, countdown at the clock's now and its state; none without offers.
QWidget* makeProductOffersCard(const std::vector<CatalogOffer>& offers, TimeSource& time, QWidget* parent = nullptr);

// "More from this store": a grid of product tiles laid out by its own width, and "Loading more..."
// while the next page loads.
class RelatedProductsCard : public QWidget {
  Q_OBJECT
public:
  RelatedProductsCard(StorefrontDeps deps, QWidget* parent = nullptr);
  // Rebuilds the tiles only when the list of ids changed.
  void setProducts(const std::vector<CatalogProduct>& products, bool loadingMore);
  int columns() const { return m_columns; }
  int tileCount() const { return int(m_tiles.size()); }

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  void arrange();
  StorefrontDeps m_deps;
  QLabel* m_count = nullptr;
  QWidget* m_grid = nullptr;
  QGridLayout* m_gridLayout = nullptr;
  QWidget* m_loading = nullptr;
  std::vector<ProductCard*> m_tiles;
  std::vector<std::int64_t> m_ids;
  int m_columns = 0;
};

}  // namespace kivo
