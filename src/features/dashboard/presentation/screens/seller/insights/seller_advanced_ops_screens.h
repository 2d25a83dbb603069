#pragma once

#include "core/network/paging.h"
#include "features/dashboard/domain/common/seller_product_item.h"
#include "features/dashboard/domain/seller/seller_driver_performance_item.h"
#include "features/dashboard/domain/seller/seller_promotion.h"
#include "features/dashboard/domain/seller/seller_return_refund_item.h"
#include "features/dashboard/domain/seller/seller_staff_member.h"
#include "features/dashboard/presentation/screens/seller/insights/seller_report_page.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>
#include <vector>

class QComboBox;
class QLineEdit;

namespace kivo {
namespace seller {

// Minutes with one decimal, or "-" when the service sent none.
QString sellerDriverMinutes(std::optional<double> minutes);
// The phone as received; only an empty one reads "-".
QString sellerDriverPhone(const QString& phone);
// The conversion with one decimal and "%".
QString sellerConversionText(double conversion);

}  // namespace seller

// What the store's people did, twelve entries a page, narrowed by actor and action.
class SellerStaffActivityScreen : public SellerReportPage {
  Q_OBJECT
public:
  explicit SellerStaffActivityScreen(SellerReportPageDeps deps, QWidget* parent = nullptr);
  ~SellerStaffActivityScreen() override;

  int page() const { return m_page; }
  const QString& actorFilter() const { return m_actor; }
  const QString& actionFilter() const { return m_action; }
  QCoro::Task<void> load();
  void chooseActor(const QString& actor);
  void chooseAction(const QString& key);
  void setPage(int page);

protected:
  DashboardPage::Options pageOptions() override;
  void startFirstLoad() override;
  void fillLoaded(QVBoxLayout* column, QWidget* body) override;

private:
  int m_page = 1;
  QString m_actor = QStringLiteral("all");
  QString m_action = QStringLiteral("all");
  std::optional<SellerStaffActivityPayload> m_payload;
};

// The movements of the store's stock, twelve a page, searched by product or SKU on Enter.
class SellerStockHistoryScreen : public SellerReportPage {
  Q_OBJECT
public:
  explicit SellerStockHistoryScreen(SellerReportPageDeps deps, QWidget* parent = nullptr);
  ~SellerStockHistoryScreen() override;

  int page() const { return m_page; }
  QCoro::Task<void> refresh();
  void setPage(int page);

protected:
  DashboardPage::Options pageOptions() override;
  void startFirstLoad() override;
  void fillLoaded(QVBoxLayout* column, QWidget* body) override;
  void retranslateTop() override;

private:
  QLineEdit* m_search = nullptr;
  int m_page = 1;
  std::optional<PagedResponse<std::vector<SellerStockHistoryItem>>> m_result;
};

// The store's cancelled and refunded orders, twelve a page, searched on Enter or by its button.
// Another search starts at page 1; a page past the end of the list moves to its last page.
class SellerReturnsRefundsScreen : public SellerReportPage {
  Q_OBJECT
public:
  explicit SellerReturnsRefundsScreen(SellerReportPageDeps deps, QWidget* parent = nullptr);
  ~SellerReturnsRefundsScreen() override;

  int page() const { return m_page; }
  QCoro::Task<void> refresh();
  void setPage(int page);

protected:
  DashboardPage::Options pageOptions() override;
  void startFirstLoad() override;
  void fillLoaded(QVBoxLayout* column, QWidget* body) override;
  void fillFailed(QVBoxLayout* column, QWidget* body) override;
  void retranslateTop() override;

private:
  QLineEdit* m_search = nullptr;
  int m_page = 1;
  QString m_searched;  // the trimmed search of the last load
  std::optional<PagedResponse<std::vector<SellerReturnRefundItem>>> m_result;
};

// Each promotion's state and figures, read once.
class SellerPromotionAnalyticsScreen : public SellerReportPage {
  Q_OBJECT
public:
  explicit SellerPromotionAnalyticsScreen(SellerReportPageDeps deps, QWidget* parent = nullptr);
  ~SellerPromotionAnalyticsScreen() override;

protected:
  DashboardPage::Options pageOptions() override;
  void startFirstLoad() override;
  void fillLoaded(QVBoxLayout* column, QWidget* body) override;
  void fillFailed(QVBoxLayout* column, QWidget* body) override;

private:
  QCoro::Task<void> load();
  std::vector<SellerPromotionAnalyticsItem> m_items;
};

// One card per driver who worked for the store, with a dialog of all the driver's figures.
class SellerDriverPerformanceScreen : public SellerReportPage {
  Q_OBJECT
public:
  explicit SellerDriverPerformanceScreen(SellerReportPageDeps deps, QWidget* parent = nullptr);
  ~SellerDriverPerformanceScreen() override;

  QCoro::Task<void> showDetails(SellerDriverPerformanceItem driver);

protected:
  DashboardPage::Options pageOptions() override;
  void startFirstLoad() override;
  void fillLoaded(QVBoxLayout* column, QWidget* body) override;

private:
  QCoro::Task<void> load();
  std::vector<SellerDriverPerformanceItem> m_items;
};

}  // namespace kivo
