#pragma once

#include "core/widgets/system_back.h"
#include "features/customer/data/catalog_repository.h"
#include "features/customer/presentation/customer_shared/storefront_deps.h"

#include <QPointer>
#include <QUrl>
#include <QWidget>

#include <chrono>
#include <memory>
#include <optional>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QToolButton;
class QVBoxLayout;

namespace kivo {

class HomePager;
class HomePageDots;
class KivoPullToRefresh;
class KivoSettingsController;
class KivoTimer;
class LazyProductGrid;

struct StoreInfoScreenDeps {
  StorefrontDeps storefront;
  KivoSettingsController* settings = nullptr;  // the customer's city, region and governorate
  QUrl backendBaseUri;                         // the share link's web origin is guessed from it
};

// What one load of the store page gathers.
struct StorePayload {
  std::optional<CatalogStore> store;
  Paginated<CatalogProduct> products;
  std::vector<CatalogPromotion> promotions;  // of this store only
  std::vector<CatalogStoreActivity> activities;
  QStringList categories;
};

// The offers of the store page: a pager of offer cards that turns every 4 s (520 ms) for as
// long as it lives; with fewer than two offers a tick does nothing.
class StoreOffersSection : public QWidget {
  Q_OBJECT
public:
  static constexpr std::chrono::milliseconds kAdvanceInterval{4000};
  static constexpr int kAdvanceMs = 520;
  StoreOffersSection(std::vector<CatalogPromotion> promotions, StorefrontDeps deps, QWidget* parent = nullptr);
  ~StoreOffersSection() override;
  HomePager* pager() const { return m_pager; }
  int currentIndex() const { return m_index; }
  void tick();

private:
  std::vector<CatalogPromotion> m_promotions;
  HomePager* m_pager = nullptr;
  HomePageDots* m_dots = nullptr;
  int m_index = 0;
  std::unique_ptr<KivoTimer> m_timer;
};

// The customer's page of one store: hero pictures and figures, the paused-orders banner, the
// rotating offers and the searchable, paged product grid with its category chips.
class StoreInfoScreen : public QWidget, public SystemBackRule {
  Q_OBJECT
public:
  static constexpr int kPerPage = 50;
  static constexpr int kLoadMoreWithin = 260;
  static constexpr std::chrono::milliseconds kSearchDelay{350};
  enum class LoadState { loading, failed, done };

  StoreInfoScreen(QString id, StoreInfoScreenDeps deps, QWidget* parent = nullptr);
  ~StoreInfoScreen() override;

  LoadState loadState() const { return m_loadState; }
  const StorePayload& payload() const { return m_payload; }
  const std::vector<CatalogProduct>& products() const { return m_products; }
  std::vector<CatalogProduct> shownProducts() const;
  std::int64_t currentPage() const { return m_currentPage; }
  std::int64_t lastPage() const { return m_lastPage; }
  bool isLoadingProducts() const { return m_loading; }
  std::optional<QString> selectedCategory() const { return m_category; }
  std::optional<QString> query() const { return m_query; }
  std::optional<CatalogStore> shownStore() const;
  bool isComingSoon() const;
  std::int64_t storeId() const;
  QString titleText() const;
  QScrollArea* list() const { return m_scroll; }
  QLineEdit* searchField() const { return m_search; }
  StoreOffersSection* offers() const { return m_offers; }
  HomePager* heroPager() const { return m_heroPager; }
  LazyProductGrid* grid() const { return m_grid; }

  void handleBack();
  bool handleSystemBack() override;
  void refresh();
  void selectCategory(std::optional<QString> category);
  void handleSearchChanged(const QString& text);
  QCoro::Task<void> loadMore();
  QCoro::Task<void> shareStore();
  // The link shared for a store: the web origin, "/s/<id>" and "openApp=1".
  static QUrl storeShareLink(const QUrl& backendBaseUri, std::int64_t storeId);

signals:
  // A product request of the content view has ended; `applied` is false for a superseded one.
  void productRequestSettled(bool applied);

protected:
  void changeEvent(QEvent* event) override;

private:
  QCoro::Task<void> load();
  QCoro::Task<StorePayload> fetchPayload(std::int64_t id);
  QCoro::Task<void> reloadProducts();
  // Asks for one page of products; only the newest request (by `generation`) is applied.
  QCoro::Task<void> requestProducts(int generation, CatalogFilter filter, int page, bool append);
  void resetContent();
  void buildFrame();
  void redrawBody();
  void redrawProducts();
  void redrawCartButton();
  void retint();
  QWidget* buildHero(QWidget* parent);
  QWidget* buildPauseBanner(const CatalogStore& store, QWidget* parent);
  QWidget* buildCategoryStrip(QWidget* parent);
  void watchPager(HomePager* pager);
  void reachedWithin(int remaining);
  TimeSource& time() const;

  QString m_idText;
  std::optional<std::int64_t> m_routeId;
  StoreInfoScreenDeps m_deps;
  std::optional<CatalogRepository> m_repository;
  LoadState m_loadState = LoadState::loading;
  int m_loadGeneration = 0;
  StorePayload m_payload;
  std::optional<QString> m_titleName;

  std::vector<CatalogProduct> m_products;
  std::int64_t m_currentPage = 1;
  std::int64_t m_lastPage = 1;
  bool m_loading = false;
  std::optional<QString> m_category;
  std::optional<QString> m_query;
  int m_productGeneration = 0;  // only the newest product request is applied
  std::unique_ptr<KivoTimer> m_searchTimer;

  QToolButton* m_back = nullptr;
  QLabel* m_title = nullptr;
  QToolButton* m_cart = nullptr;
  QScrollArea* m_scroll = nullptr;
  KivoPullToRefresh* m_pull = nullptr;
  QVBoxLayout* m_body = nullptr;
  QWidget* m_content = nullptr;
  QLineEdit* m_search = nullptr;
  QToolButton* m_searchClear = nullptr;
  QLabel* m_countPill = nullptr;
  QWidget* m_categoryStrip = nullptr;
  StoreOffersSection* m_offers = nullptr;
  HomePager* m_heroPager = nullptr;
  QLabel* m_heroCounter = nullptr;
  LazyProductGrid* m_grid = nullptr;
  QLabel* m_empty = nullptr;
  QWidget* m_footer = nullptr;
};

}  // namespace kivo
