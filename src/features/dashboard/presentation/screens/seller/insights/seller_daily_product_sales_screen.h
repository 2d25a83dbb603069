#pragma once

#include "features/auth/domain/app_user.h"
#include "features/dashboard/presentation/screens/seller/insights/seller_daily_product_sales_rules.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>

class QVBoxLayout;

namespace kivo {

class KivoHttpClient;
class KivoTimer;
class LocalHubClient;
class TimeSource;

struct SellerDailyProductSalesScreenDeps {
  KivoHttpClient* http = nullptr;
  TimeSource* time = nullptr;  // the period's clock, the 30-second reloads and the snack bars; the system's when none
  std::function<std::optional<AppUser>()> currentUser;
  LocalHubClient* hub = nullptr;  // the seller's shared hub client when none
};

// The store owner's sales per product for a period, from the online orders and this device's
// point of sale, with the counter expenses, the cash that should be in the till and a PDF of the
// table. It reloads itself every 30 seconds while shown.
class SellerDailyProductSalesScreen : public QWidget {
  Q_OBJECT
public:
  explicit SellerDailyProductSalesScreen(SellerDailyProductSalesScreenDeps deps, QWidget* parent = nullptr);
  ~SellerDailyProductSalesScreen() override;

  enum class Phase { idle, loading, loaded, failed };
  Phase phase() const { return m_phase; }
  const std::optional<seller::DailyProductSalesReport>& report() const { return m_report; }
  seller::SellerSalesRangePreset preset() const { return m_preset; }
  // The signed-in user has the role "seller".
  bool isOwner() const;
  seller::SellerSalesRange effectiveRange() const;

  QCoro::Task<void> reload();
  void setRangePreset(seller::SellerSalesRangePreset preset);
  QCoro::Task<void> pickCustomRange();
  QCoro::Task<void> showExpensesDialog();
  QCoro::Task<void> previewPdf();

signals:
  void rebuilt();
  void actionFinished();  // after each custom range, expenses dialog and PDF preview

protected:
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  QString text(const char* english, const char* arabicText) const;
  TimeSource& clock() const;
  QString sellerId() const;
  LocalHubClient& hub() const;
  void buildPage();
  void render();
  QWidget* buildReport(QWidget* parent);
  QWidget* buildRowCard(const seller::DailyProductSalesRow& row, QWidget* parent);
  QCoro::Task<void> shareDocument(QByteArray document);

  SellerDailyProductSalesScreenDeps m_deps;
  QPointer<QWidget> m_frame;
  bool m_frameArabic = false;
  QWidget* m_container = nullptr;
  QVBoxLayout* m_bodyLayout = nullptr;
  QPointer<QWidget> m_body;
  std::unique_ptr<KivoTimer> m_timer;
  bool m_started = false;

  Phase m_phase = Phase::idle;
  std::optional<seller::DailyProductSalesReport> m_report;
  QString m_error;
  int m_loadNumber = 0;
  seller::SellerSalesRangePreset m_preset = seller::SellerSalesRangePreset::today;
  std::optional<seller::SellerSalesRange> m_customRange;
};

}  // namespace kivo
