#pragma once

#include "core/network/cancel_token.h"
#include "features/customer/domain/catalog_filter.h"
#include "features/customer/domain/catalog_locations.h"
#include "features/customer/domain/catalog_store.h"
#include "features/customer/domain/catalog_store_activity.h"
#include "features/customer/presentation/customer_shared/storefront_deps.h"

#include <QMap>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <optional>
#include <vector>

class QHBoxLayout;
class QLabel;
class QToolButton;
class QLineEdit;
class QScrollArea;
class QVBoxLayout;

namespace kivo {

class Geolocation;
class KivoPullToRefresh;
class KivoSettingsController;

struct CustomerStoresScreenDeps {
  StorefrontDeps storefront;
  KivoSettingsController* settings = nullptr;
  Geolocation* geolocation = nullptr;  // none: the application's
};

// The customer's list of stores: search, activity chips and the stores of the customer's place,
// 24 a page, best rated first (nearest first when sorted by distance).
class CustomerStoresScreen : public QWidget {
  Q_OBJECT
public:
  static constexpr int kPerPage = 24;
  static constexpr int kLoadMoreWithin = 480;
  static constexpr std::chrono::milliseconds kPositionTimeLimit{8000};

  CustomerStoresScreen(CustomerStoresScreenDeps deps, std::optional<QString> activity, QWidget* parent = nullptr);
  ~CustomerStoresScreen() override;

  const CatalogFilter& filter() const { return m_filter; }
  bool isLoading() const { return m_loading; }
  const std::optional<QString>& errorText() const { return m_error; }
  // The stores in the order shown.
  std::vector<CatalogStore> orderedStores() const;
  QLineEdit* searchField() const { return m_search; }

  // The client order: distance first only for `nearest` (none counts as infinitely far), then
  // rating and number of ratings, highest first, then the name in lower case.
  static std::vector<CatalogStore> ordered(std::vector<CatalogStore> stores, CatalogSort sort);
  // The activity's label in `languageCode` for an exactly equal key, else the key itself.
  static QString activityLabelFor(const std::vector<CatalogStoreActivity>& activities, const QString& key,
                                  const QString& languageCode);
  static QString activityIconFor(const QString& key);

  QCoro::Task<void> loadInitial();
  void applyFilter(CatalogFilter filter);
  QCoro::Task<void> openFilters();
  QCoro::Task<CatalogFilter> withLocationForNearestSort(CatalogFilter filter);

protected:
  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;

private:
  void retranslate();
  QCoro::Task<void> loadPage(int page);
  QCoro::Task<void> loadActivities();
  QCoro::Task<void> loadLocations();
  void redraw();
  void redrawChips();
  void maybeLoadMore();
  void handleBack();
  Geolocation& geolocation() const;

  CustomerStoresScreenDeps m_deps;
  CatalogFilter m_filter;
  std::vector<CatalogStoreActivity> m_activities;
  std::optional<CatalogLocations> m_locations;
  std::optional<CancelToken> m_token;
  bool m_loading = false;
  bool m_shown = false;
  std::optional<QString> m_error;
  bool m_refused = false;  // the failure in m_error was the service's refusal
  std::int64_t m_currentPage = 1;
  std::int64_t m_lastPage = 1;
  QMap<std::int64_t, CatalogStore> m_stores;

  QLineEdit* m_search = nullptr;
  QLabel* m_title = nullptr;
  QToolButton* m_back = nullptr;
  QToolButton* m_filters = nullptr;
  QWidget* m_chips = nullptr;
  QHBoxLayout* m_chipRow = nullptr;
  QVBoxLayout* m_list = nullptr;
  QScrollArea* m_scroll = nullptr;
  KivoPullToRefresh* m_pull = nullptr;
};

}  // namespace kivo
