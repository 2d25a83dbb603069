#pragma once

#include "core/theme/kivo_color.h"
#include "features/dashboard/domain/seller/seller_customer_insight.h"
#include "features/dashboard/presentation/screens/seller/insights/seller_report_page.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>
#include <vector>

namespace kivo {
namespace seller {

// "N/A" / "غير متاح" without minutes; whole minutes without decimals ("18 min"), others with one
// ("7.5 min"); " دقيقة" in Arabic.
QString sellerFormatMinutes(std::optional<double> minutes, bool arabic);
// "N/A" without a rating, else one decimal and "/5" ("4.0/5").
QString sellerFormatRating(std::optional<double> rating, bool arabic);
// The trimmed text, or "N/A" when it is blank.
QString sellerFallbackText(const QString& text, bool arabic);
// The order card's heading: the display id when it is not blank, else "Order #" and the id, then
// " - " and the total with two decimals.
QString sellerCustomerOrderHeading(const SellerCustomerInsightOrder& order, bool arabic);
// The order card's status colour: delivered green, cancelled red, the three delivery stages
// orange, every other status the primary colour.
KivoColor sellerCustomerOrderStatusColor(const QString& status);

}  // namespace seller

// One card per customer of the store, with orders, spend and basket; a card opens the customer.
class SellerCustomerInsightsScreen : public SellerReportPage {
  Q_OBJECT
public:
  explicit SellerCustomerInsightsScreen(SellerReportPageDeps deps, QWidget* parent = nullptr);
  ~SellerCustomerInsightsScreen() override;

  const std::vector<SellerCustomerInsightItem>& customers() const { return m_customers; }
  QCoro::Task<void> load();

protected:
  DashboardPage::Options pageOptions() override;
  void startFirstLoad() override;
  void fillLoaded(QVBoxLayout* column, QWidget* body) override;
  void fillFailed(QVBoxLayout* column, QWidget* body) override;

private:
  std::vector<SellerCustomerInsightItem> m_customers;
};

// One customer: the profile, the figures and every order at this store with its ratings.
class SellerCustomerInsightDetailScreen : public SellerReportPage {
  Q_OBJECT
public:
  SellerCustomerInsightDetailScreen(QString customerId, std::optional<SellerCustomerInsightItem> item,
                                    SellerReportPageDeps deps, QWidget* parent = nullptr);
  ~SellerCustomerInsightDetailScreen() override;

  // The page title: the handed item's name when it is not blank, else "Customer details".
  QString title() const;
  const std::optional<SellerCustomerInsightDetails>& details() const { return m_details; }
  QCoro::Task<void> refresh();

protected:
  DashboardPage::Options pageOptions() override;
  void startFirstLoad() override;
  void fillLoaded(QVBoxLayout* column, QWidget* body) override;
  void fillFailed(QVBoxLayout* column, QWidget* body) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  QWidget* buildOrderCard(const SellerCustomerInsightOrder& order, QWidget* parent);

  QString m_customerId;
  std::optional<SellerCustomerInsightItem> m_item;
  std::optional<SellerCustomerInsightDetails> m_details;
  bool m_sideBySide = false;
};

}  // namespace kivo
