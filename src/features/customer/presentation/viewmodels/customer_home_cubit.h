#pragma once

#include "core/network/cancel_token.h"
#include "core/network/reverse_geocoding.h"
#include "features/customer/data/catalog_repository.h"
#include "features/customer/domain/catalog_filter.h"
#include "features/customer/domain/catalog_home_content.h"
#include "features/customer/domain/catalog_locations.h"
#include "features/customer/domain/catalog_product.h"
#include "features/customer/domain/catalog_promotion.h"
#include "features/customer/domain/catalog_store.h"
#include "features/customer/domain/catalog_store_activity.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace kivo {

class Geolocation;
class KivoSettingsController;
class KivoTimer;
class TimeSource;

// The progress of one loaded part of a customer view model.
enum class LoadStatus { idle, loading, success, failure };

// "LoadStatus.idle", "LoadStatus.loading", ...
QString loadStatusText(LoadStatus status);

// What the customer home page shows. Immutable: every change publishes a new value.
struct CustomerHomeState {
  CatalogFilter filter;
  std::vector<CatalogStoreActivity> storeActivities;
  LoadStatus storeActivitiesStatus = LoadStatus::idle;
  std::exception_ptr storeActivitiesError;
  CatalogHomeContent homeContent;
  LoadStatus homeContentStatus = LoadStatus::idle;
  std::exception_ptr homeContentError;
  std::vector<CatalogPromotion> offers;
  LoadStatus offersStatus = LoadStatus::idle;
  std::exception_ptr offersError;
  std::vector<CatalogProduct> products;
  std::vector<CatalogStore> featuredStores;
  std::int64_t currentPage = 1;
  std::int64_t lastPage = 1;
  bool loadingMore = false;
  LoadStatus productsStatus = LoadStatus::idle;
  LoadStatus locationsStatus = LoadStatus::idle;
  std::exception_ptr productsError;
  std::exception_ptr locationsError;
  std::optional<CatalogLocations> locations;
  bool outsideServiceArea = false;

  // The named changes of copyWith: an absent change keeps the field. The five errors take an
  // explicit null to clear them; every other field can only be replaced.
  struct Changes {
    std::optional<CatalogFilter> filter{};
    std::optional<std::vector<CatalogStoreActivity>> storeActivities{};
    std::optional<LoadStatus> storeActivitiesStatus{};
    std::optional<std::exception_ptr> storeActivitiesError{};
    std::optional<CatalogHomeContent> homeContent{};
    std::optional<LoadStatus> homeContentStatus{};
    std::optional<std::exception_ptr> homeContentError{};
    std::optional<std::vector<CatalogPromotion>> offers{};
    std::optional<LoadStatus> offersStatus{};
    std::optional<std::exception_ptr> offersError{};
    std::optional<std::vector<CatalogProduct>> products{};
    std::optional<std::vector<CatalogStore>> featuredStores{};
    std::optional<std::int64_t> currentPage{};
    std::optional<std::int64_t> lastPage{};
    std::optional<bool> loadingMore{};
    std::optional<LoadStatus> productsStatus{};
    std::optional<LoadStatus> locationsStatus{};
    std::optional<std::exception_ptr> productsError{};
    std::optional<std::exception_ptr> locationsError{};
    std::optional<CatalogLocations> locations{};
    std::optional<bool> outsideServiceArea{};
  };
  CustomerHomeState copyWith(const Changes& changes) const;
};

// What the home view model reaches beyond the catalogue and the settings; each left empty is the
// application's own.
struct CustomerHomeServices {
  Geolocation* geolocation = nullptr;
  ReverseGeocodingLookup reverseLookup;
  TimeSource* time = nullptr;  // the search debounce
};

// One running load that identical loads wait for instead of sending their own request.
class CustomerHomeSharedLoad : public QObject {
  Q_OBJECT
public:
  explicit CustomerHomeSharedLoad(QString requestKey) : key(std::move(requestKey)) {}
  void finish();
  // Resumes once the load has ended (at once when it already has).
  static QCoro::Task<void> waitFor(std::shared_ptr<CustomerHomeSharedLoad> load);

  const QString key;
  bool done = false;

signals:
  void finished();
};

// The view model of the customer home page: home content, offers, products page by page,
// featured stores, store activities, locations and categories for the current filter, with the
// place resolved from the settings, the device position or a fallback city, and the coverage of
// that place. Every change publishes a new state and emits changed(); after close() nothing is
// published. No operation reports failure to its caller: failures land in the state.
class CustomerHomeCubit : public QObject {
  Q_OBJECT

public:
  static constexpr int kProductsPerPage = 50;
  static constexpr int kFeaturedStoresPerPage = 48;
  static constexpr int kOffersLimit = 12;
  static constexpr int kDerivedCategoriesCap = 60;
  static constexpr std::chrono::milliseconds kSearchDebounce{350};
  static constexpr std::chrono::milliseconds kDetectionTimeLimit{8000};

  // `settings` must outlive the view model. Publishes nothing.
  CustomerHomeCubit(CatalogRepository repository, KivoSettingsController& settings, CustomerHomeServices services = {},
                    QObject* parent = nullptr);
  ~CustomerHomeCubit() override;

  const CustomerHomeState& state() const { return m_state; }
  bool isClosed() const { return m_closed; }

  // Starts the warm-up (locations, store activities, one position detection, the fallback city)
  // and the first loads of home content, offers and products; returns without waiting for them.
  QCoro::Task<void> init();
  // Page 1 of the products; an identical load in flight is shared unless `forceRefresh`, which
  // sends a new "refresh_seed".
  QCoro::Task<void> loadProducts(bool forceRefresh = false);
  // One further page, when one exists and nothing else loads products.
  QCoro::Task<void> loadMore();
  QCoro::Task<void> loadOffers();
  QCoro::Task<void> loadHomeContent();
  QCoro::Task<void> loadStoreActivities();
  QCoro::Task<void> loadLocations();
  // Sets the search text and reloads products 350 ms after the last call.
  void setSearchQuery(const QString& text);
  // Category names for the filter sheet: the service's for the filter's city (cached per city and
  // region) with those of the loaded products, else only those of the loaded products.
  QCoro::Task<QStringList> getAvailableCategories();

  // Sets outsideServiceArea from the service's coverage answer for the filter's place. Only the
  // newest check is applied: an answer for a place the customer has since left is dropped.
  QCoro::Task<void> checkLocationCoverage();
  // Takes over the location saved in the settings and reloads everything (products forced).
  void syncLocationFromSettings();
  // Applies a filter chosen by the customer, saves its place and reloads.
  void applyFilter(CatalogFilter filter);

  QCoro::Task<void> close();
  // Closes `cubit` and deletes it once its warm-up has ended: a place detected, or a fallback city
  // chosen, after the home page has gone is still saved, so the pages opened meanwhile and the
  // next home page find it.
  static void closeAfterWarmUp(std::unique_ptr<CustomerHomeCubit> cubit);

  // Interleaves the products of different stores, open stores first in every round.
  static std::vector<CatalogProduct> spreadProductsByStore(std::vector<CatalogProduct> products);
  // One product per id, at the place of its first occurrence with the data of its last.
  static std::vector<CatalogProduct> dedupeProductsById(std::vector<CatalogProduct> products);
  // Promotions grouped from the active offers of products (for services without promotions).
  static std::vector<CatalogPromotion> legacyPromotionsFromOfferProducts(const std::vector<CatalogProduct>& products);
  // The category of each product, trimmed and without repeats, at most 60, sorted by lower case.
  static QStringList deriveCategoriesFromProducts(const std::vector<CatalogProduct>& products);
  // One banner and the eight built-in sections.
  static CatalogHomeContent defaultHomeContent();
  static const std::optional<CatalogHomeContent>& lastGoodHomeContent();
  static void resetLastGoodHomeContentForTests();

signals:
  void changed();

private:
  void emitIfOpen(const CustomerHomeState::Changes& changes);
  QCoro::Task<void> runProductsLoad(CatalogFilter filter, QString seed, CancelToken token, int generation);
  QCoro::Task<void> loadFeaturedStoresAfterProducts(int generation);
  QCoro::Task<void> runOffersLoad(CatalogFilter filter, CancelToken token);
  QCoro::Task<void> runHomeContentLoad(CatalogFilter filter, CancelToken token);
  QCoro::Task<void> warmSupportingData();
  QCoro::Task<void> tryAutoDetectLocation();
  void ensureServiceCityFallback();
  void saveLocation(std::optional<QString> city, std::optional<double> lat, std::optional<double> lng,
                    std::optional<QString> region);
  void clearCategoriesCache();

  CatalogRepository m_repository;
  KivoSettingsController& m_settings;
  CustomerHomeServices m_services;
  CustomerHomeState m_state;
  bool m_closed = false;
  bool m_detectionTried = false;
  bool m_warming = false;
  bool m_deleteAfterWarmUp = false;

  std::optional<CancelToken> m_productsCancel;
  std::optional<CancelToken> m_offersCancel;
  std::optional<CancelToken> m_locationsCancel;
  std::optional<CancelToken> m_featuredCancel;
  std::optional<CancelToken> m_homeContentCancel;

  std::shared_ptr<CustomerHomeSharedLoad> m_productsLoad;
  std::shared_ptr<CustomerHomeSharedLoad> m_offersLoad;
  std::shared_ptr<CustomerHomeSharedLoad> m_homeContentLoad;

  int m_productsGeneration = 0;
  int m_coverageGeneration = 0;
  std::unique_ptr<KivoTimer> m_searchDebounce;
  QString m_categoriesKey;
  QStringList m_categories;
};

}  // namespace kivo
