#pragma once

#include "core/network/paging.h"
#include "features/dashboard/domain/seller/seller_promotion.h"
#include "features/dashboard/presentation/screens/seller/promotions/seller_promotion_rules.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <optional>
#include <vector>

class QComboBox;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace kivo {

class KivoHttpClient;
class TimeSource;

struct SellerPromotionsScreenDeps {
  KivoHttpClient* http = nullptr;
  QString apiBase;             // resolves the offers' pictures
  TimeSource* time = nullptr;  // the snack bars' clock; the system clock when null
};

// The seller's offers at "/seller/promotions": six a page, filtered on the loaded page by status
// and type, each with Edit (the offer editor on top), Delete and Enable/Disable, and "New".
class SellerPromotionsScreen : public QWidget {
  Q_OBJECT
public:
  static constexpr int kPageSize = 6;

  explicit SellerPromotionsScreen(SellerPromotionsScreenDeps deps, QWidget* parent = nullptr);
  ~SellerPromotionsScreen() override;

  bool loading() const { return m_loading; }
  // The current load's page once it answered; none while loading and after a failure.
  const std::optional<PagedResponse<std::vector<SellerPromotionItem>>>& pageData() const { return m_pageData; }
  bool loadFailed() const { return m_failed; }
  int page() const { return m_page; }
  // A status change or a delete runs; one flag for the whole screen.
  bool busy() const { return m_busy; }
  seller::PromoStatusFilter statusFilter() const { return m_statusFilter; }
  QString typeFilter() const { return m_typeFilter; }

  // A new request for the current page (page and filters stay); completes when it answered.
  QCoro::Task<void> refresh();
  // Loads page `page` (above 0; anything else does nothing); the filters stay.
  void setPage(int page);
  void setStatusFilter(seller::PromoStatusFilter filter);
  // "all", "discount", "bundle" or "happy hour".
  void setTypeFilter(const QString& type);
  // Asks, then switches the offer on or off.
  QCoro::Task<void> toggle(SellerPromotionItem promotion);
  // Asks, then deletes the offer.
  QCoro::Task<void> deletePromotion(SellerPromotionItem promotion);
  // The editor on top, with the offer or empty; the page loads again when it closes.
  QCoro::Task<void> editPromotion(SellerPromotionItem promotion);
  QCoro::Task<void> newPromotion();

signals:
  void loadFinished();  // after every load, also one a newer load made void
  void rebuilt();

protected:
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  bool arabic() const;
  QString text(const char* english, const char* arabicText) const;
  TimeSource& time() const;
  void buildPage();
  void buildFilterCard();
  void retranslateFilterCard();
  void render();
  QWidget* buildCard(const SellerPromotionItem& promotion, QWidget* parent);
  QCoro::Task<void> openEditor(std::optional<SellerPromotionItem> promotion);
  void showSnack(const QString& message);

  SellerPromotionsScreenDeps m_deps;
  QPointer<QWidget> m_frame;
  bool m_frameArabic = false;
  QWidget* m_container = nullptr;
  QVBoxLayout* m_bodyLayout = nullptr;
  QPushButton* m_newButton = nullptr;
  QWidget* m_filterCard = nullptr;
  QLabel* m_filterTitle = nullptr;
  QLabel* m_statusCaption = nullptr;
  QLabel* m_typeCaption = nullptr;
  QComboBox* m_statusBox = nullptr;
  QComboBox* m_typeBox = nullptr;
  QPointer<QWidget> m_stateView;  // the spinner, the failure panel or the empty page
  QPointer<QWidget> m_cards;
  QPointer<QWidget> m_pager;

  bool m_started = false;
  std::uint64_t m_generation = 0;
  bool m_loading = false;
  bool m_failed = false;
  std::optional<PagedResponse<std::vector<SellerPromotionItem>>> m_pageData;
  int m_page = 1;
  bool m_busy = false;
  seller::PromoStatusFilter m_statusFilter = seller::PromoStatusFilter::all;
  QString m_typeFilter = QStringLiteral("all");
};

}  // namespace kivo
