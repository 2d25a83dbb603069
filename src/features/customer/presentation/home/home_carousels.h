#pragma once

#include "features/customer/domain/catalog_home_content.h"
#include "features/customer/domain/catalog_promotion.h"
#include "features/customer/presentation/customer_shared/storefront_deps.h"
#include "features/customer/presentation/home/home_rules.h"

#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <vector>

namespace kivo {

class HomePageDots;
class HomePager;
class KivoSpinner;
class KivoTimer;

// Opens an outside address; answers whether it opened.
using BannerLauncher = std::function<QCoro::Task<bool>(QString url)>;

// The banner slider: 186 pixels high, one banner a page, never turning by itself; a tap opens
// the banner's link in the application or, for web, mail and telephone addresses, outside.
class HomeHeroSlider : public QWidget {
  Q_OBJECT
public:
  explicit HomeHeroSlider(StorefrontDeps deps, QWidget* parent = nullptr);
  // The banners, or the built-in banner when there are none.
  void setBanners(const std::vector<CatalogHomeBanner>& banners);
  const std::vector<CatalogHomeBanner>& banners() const { return m_banners; }
  HomePager* pager() const { return m_pager; }
  HomePageDots* dots() const { return m_dots; }
  // Replaces the host's URL launcher (tests).
  void setLauncher(BannerLauncher launcher) { m_launcher = std::move(launcher); }
  QCoro::Task<void> handleTap(CatalogHomeBanner banner);

private:
  StorefrontDeps m_deps;
  std::vector<CatalogHomeBanner> m_banners;
  HomePager* m_pager;
  HomePageDots* m_dots;
  BannerLauncher m_launcher;
};

// One offer card; a tap opens "/customer/promotion/<id>" with the promotion as extra data.
class HomeOfferCard : public QWidget {
  Q_OBJECT
public:
  // The subtitle of the card by its rule: the home page's names the store of an all-menu offer.
  using SubtitleRule = QString (*)(const CatalogPromotion& promotion, bool arabic);
  HomeOfferCard(CatalogPromotion promotion, StorefrontDeps deps, QWidget* parent = nullptr,
                SubtitleRule subtitle = &home::cleanPromotionSubtitle);
  const CatalogPromotion& promotion() const { return m_promotion; }

protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  void open();
  CatalogPromotion m_promotion;
  StorefrontDeps m_deps;
  QWidget* m_picture = nullptr;
};

// The offers carousel: 195 pixels high, pages at 96 % of its width; with two offers or more it
// turns every 6 s (480 ms) while it is on screen. The timer is set up again only when the number
// of shown offers changes.
class HomeOffersCarousel : public QWidget {
  Q_OBJECT
public:
  static constexpr std::chrono::milliseconds kAdvanceInterval{6000};
  static constexpr int kAdvanceMs = 480;

  explicit HomeOffersCarousel(StorefrontDeps deps, QWidget* parent = nullptr);
  ~HomeOffersCarousel() override;
  // The shown offers; `loadingEmpty` shows the spinner instead (first load, nothing yet).
  void setOffers(const std::vector<CatalogPromotion>& shown, bool loadingEmpty);
  int shownCount() const { return int(m_shown.size()); }
  int currentIndex() const;
  bool isTimerRunning() const;
  HomePager* pager() const { return m_pager; }

protected:
  void changeEvent(QEvent* event) override;

private:
  void buildPages();
  void updateTimer(int count);
  void tick();

  StorefrontDeps m_deps;
  std::vector<CatalogPromotion> m_shown;
  HomePager* m_pager;
  HomePageDots* m_dots;
  KivoSpinner* m_spinner;
  QWidget* m_body;
  int m_timerCount = 0;
  bool m_pagesArabic = false;
  std::unique_ptr<KivoTimer> m_timer;
};

}  // namespace kivo
