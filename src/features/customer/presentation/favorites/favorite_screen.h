#pragma once

#include "features/customer/data/favorites_repository.h"
#include "features/customer/domain/catalog_product.h"
#include "features/customer/presentation/customer_shared/storefront_deps.h"

#include <QMap>
#include <QPointer>
#include <QSet>
#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

class QVBoxLayout;
class QToolButton;

namespace kivo {

class CustomerPage;
class KivoSnackBar;
class KivoTimer;

// The prices a favourite's tile shows: the product's details when they are known, else the
// item's own, with the offer's or the derived discount label.
struct FavoriteTilePricing {
  double price = 0;
  std::optional<double> originalPrice;
  bool discounted = false;
  std::optional<QString> label;
  static FavoriteTilePricing of(const CustomerFavoriteItem& item, const CatalogProduct* details, bool arabic);
};

// The customer's favourites tab: every favourite with its current price, "Add to cart" with the
// product's default options and "Remove". Reloads on every favourite change in the application
// and whenever the shell shows the tab; each load brings the hearts of the whole application in
// step with the service and fetches the products' details one by one in the background.
class FavoriteScreen : public QWidget {
  Q_OBJECT
public:
  explicit FavoriteScreen(StorefrontDeps deps, QWidget* parent = nullptr);
  ~FavoriteScreen() override;

  enum class BodyState { loading, failed, empty, list };
  BodyState bodyState() const { return m_bodyState; }
  const std::vector<CustomerFavoriteItem>& items() const { return m_items; }
  const QMap<std::int64_t, CatalogProduct>& productDetails() const { return m_details; }
  CustomerPage* page() const { return m_page; }
  // The tile of a product, by its product id.
  QWidget* tileFor(std::int64_t productId) const;
  QToolButton* addButtonFor(std::int64_t productId) const;
  QToolButton* removeButtonFor(std::int64_t productId) const;

  // Starts a new load; the body follows the newest one.
  void refresh();
  QCoro::Task<void> handlePullToRefresh();
  QCoro::Task<void> moveToCart(CustomerFavoriteItem item);
  QCoro::Task<void> remove(CustomerFavoriteItem item);

signals:
  void loadFinished();

protected:
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  QCoro::Task<void> loadFavorites(quint64 generation);
  QCoro::Task<void> prefetchProductDetails(std::vector<CustomerFavoriteItem> items);
  void redraw();
  void redrawButtons();
  QWidget* buildTile(const CustomerFavoriteItem& item);
  TimeSource& time() const;

  StorefrontDeps m_deps;
  quint64 m_generation = 0;
  bool m_started = false;
  BodyState m_bodyState = BodyState::loading;
  std::vector<CustomerFavoriteItem> m_items;
  QMap<std::int64_t, CatalogProduct> m_details;
  QSet<std::int64_t> m_fetching;
  QSet<QString> m_busyAdds;     // favourite ids whose add to cart runs
  QSet<QString> m_busyRemoves;  // favourite ids whose removal runs
  std::unique_ptr<KivoTimer> m_snackClose;
  QPointer<KivoSnackBar> m_addedSnack;
  QMetaObject::Connection m_favoritesListener;
  QMetaObject::Connection m_refreshListener;

  CustomerPage* m_page = nullptr;
  QWidget* m_content = nullptr;
  QVBoxLayout* m_contentLayout = nullptr;
  QMap<std::int64_t, QWidget*> m_tiles;
};

}  // namespace kivo
