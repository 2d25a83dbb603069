#pragma once

#include "features/customer/domain/catalog_product.h"
#include "features/customer/presentation/customer_shared/storefront_deps.h"
#include "features/customer/presentation/home/home_rules.h"
#include "features/customer/presentation/viewmodels/customer_home_cubit.h"

#include <QHash>
#include <QPointer>
#include <QVariantAnimation>
#include <QWidget>

#include <optional>
#include <vector>

class QAbstractScrollArea;
class QVBoxLayout;

namespace kivo {

class ProductCard;

// A pulsing placeholder box: the divider colour between 10 % and 18 % (16 % and 28 % dark),
// 950 ms each way, for as long as it is shown.
class HomeSkeletonBox : public QWidget {
  Q_OBJECT
public:
  HomeSkeletonBox(int width, int height, int radius, QWidget* parent = nullptr);
  bool isPulsing() const;

protected:
  void paintEvent(QPaintEvent* event) override;
  // The pulse runs only while the box is shown.
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

private:
  int m_radius;
  QVariantAnimation* m_pulse;
};

// Product cards in columns that follow the window's width; cards are made only for the rows
// near the visible part of `scroll` (350 pixels beyond), kept by product id, and dropped when
// scrolled away.
class LazyProductGrid : public QWidget {
  Q_OBJECT
public:
  static constexpr int kGap = 10;
  static constexpr int kBuildAhead = 350;
  LazyProductGrid(StorefrontDeps deps, QAbstractScrollArea* scroll, QWidget* parent = nullptr);
  void setProducts(std::vector<CatalogProduct> products);
  int columns() const;
  // The columns by the window's width (the home page's rule unless replaced).
  using ColumnsRule = home::GridColumns (*)(int windowWidth);
  void setColumnsRule(ColumnsRule rule) { m_columnsRule = rule; }
  // The cards that exist now, by product id.
  const QHash<std::int64_t, ProductCard*>& cards() const { return m_cards; }
  void relayout();

protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  StorefrontDeps m_deps;
  QPointer<QAbstractScrollArea> m_scroll;
  std::vector<CatalogProduct> m_products;
  QHash<std::int64_t, ProductCard*> m_cards;
  ColumnsRule m_columnsRule = &home::productGridColumnsFor;
};

// What the product grid shows, from the home state and its search text.
struct HomeGridView {
  std::vector<CatalogProduct> shown;  // after the on-device search
  bool unfilteredEmpty = true;
  LoadStatus status = LoadStatus::idle;
  bool refused = false;  // the failed load was the service's refusal
  bool outsideServiceArea = false;
  std::optional<QString> city;
  std::optional<QString> region;
  bool operator==(const HomeGridView&) const = default;

  enum class Body { skeleton, maintenance, unserved, grid, empty };
  Body body() const;
  // The not-served notice above the body (never with the not-served view).
  bool showsNotice() const { return outsideServiceArea && body() != Body::unserved; }
};

// The home page's product area: the not-served notice, then the skeleton, the maintenance card
// (or the not-allowed card of a refusal), the not-served view, the cards or "No products found".
class HomeProductsGrid : public QWidget {
  Q_OBJECT
public:
  HomeProductsGrid(StorefrontDeps deps, CustomerHomeCubit* cubit, QAbstractScrollArea* scroll, QWidget* parent = nullptr);
  void setView(HomeGridView view);
  const HomeGridView& view() const { return m_view; }
  LazyProductGrid* grid() const { return m_grid; }

private:
  void rebuildBody();
  StorefrontDeps m_deps;
  QPointer<CustomerHomeCubit> m_cubit;
  QPointer<QAbstractScrollArea> m_scroll;
  HomeGridView m_view;
  std::optional<HomeGridView::Body> m_shownBody;
  bool m_shownNotice = false;
  QVBoxLayout* m_column = nullptr;
  QWidget* m_notice = nullptr;
  QWidget* m_body = nullptr;
  LazyProductGrid* m_grid = nullptr;
};

}  // namespace kivo
