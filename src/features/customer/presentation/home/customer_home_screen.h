#pragma once

#include "core/network/reverse_geocoding.h"
#include "features/customer/presentation/customer_shared/storefront_deps.h"
#include "features/customer/presentation/viewmodels/customer_home_cubit.h"

#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>

class QLineEdit;
class QPropertyAnimation;
class QPushButton;
class QScrollArea;
class QToolButton;

namespace kivo {

class Geolocation;
class HomeHeroSlider;
class HomeOffersCarousel;
class HomeProductsGrid;
class HomeSectionsRow;
class KivoPullToRefresh;
class KivoSettingsController;
class KivoSpinner;

struct CustomerHomeScreenDeps {
  StorefrontDeps storefront;
  KivoSettingsController* settings = nullptr;
  Geolocation* geolocation = nullptr;  // the one-time position detection (none: the application's)
  ReverseGeocodingLookup reverseLookup;
};

// The customer's home tab: the search area the shell toggles, the sections row, the rides card,
// the banners, the offers, the product grid and "Load more", in one scrolling page that pulls to
// refresh. Each part redraws only when the parts of the home state it shows change.
class CustomerHomeScreen : public QWidget {
  Q_OBJECT
public:
  static constexpr int kSearchAnimationMs = 220;

  explicit CustomerHomeScreen(CustomerHomeScreenDeps deps, QWidget* parent = nullptr);
  ~CustomerHomeScreen() override;

  CustomerHomeCubit* cubit() const { return m_cubit.get(); }
  bool isSearchVisible() const { return m_searchVisible; }
  QLineEdit* searchField() const { return m_search; }
  HomeSectionsRow* sections() const { return m_sections; }
  HomeHeroSlider* slider() const { return m_slider; }
  HomeOffersCarousel* offers() const { return m_offers; }
  HomeProductsGrid* products() const { return m_products; }
  QCoro::Task<void> openFilters();
  QCoro::Task<void> handlePullToRefresh();

  // Whether the first show started the listeners and loads.
  bool isStarted() const { return m_started; }

protected:
  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;

private:
  void retranslate();
  void handleSearchToggle();
  void handleStateChanged();
  void redrawLoadMore();

  CustomerHomeScreenDeps m_deps;
  std::unique_ptr<CustomerHomeCubit> m_cubit;
  std::optional<CustomerHomeState> m_drawn;
  bool m_searchVisible = false;
  bool m_started = false;

  QScrollArea* m_scroll = nullptr;
  KivoPullToRefresh* m_pull = nullptr;
  QWidget* m_searchArea = nullptr;
  QLineEdit* m_search = nullptr;
  QToolButton* m_filterButton = nullptr;
  QPropertyAnimation* m_searchAnimation = nullptr;
  HomeSectionsRow* m_sections = nullptr;
  QWidget* m_rideCardSlot = nullptr;
  HomeHeroSlider* m_slider = nullptr;
  HomeOffersCarousel* m_offers = nullptr;
  HomeProductsGrid* m_products = nullptr;
  QWidget* m_loadMoreArea = nullptr;
  QPushButton* m_loadMore = nullptr;
  KivoSpinner* m_loadMoreSpinner = nullptr;
};

}  // namespace kivo
