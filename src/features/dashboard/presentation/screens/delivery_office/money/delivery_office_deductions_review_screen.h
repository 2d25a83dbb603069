#pragma once

#include "features/dashboard/domain/delivery_office/delivery_office_deductions_review_payload.h"
#include "features/dashboard/presentation/screens/delivery_office/delivery_office_shared.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <memory>
#include <optional>
#include <vector>

class QLineEdit;
class QProgressBar;
class QPushButton;
class QVBoxLayout;

namespace kivo {
class KivoTimer;
}

namespace kivo::office {

// The drivers of a period: every order's driver name trimmed, empty ones and "—" dropped, each
// once, in code-unit order.
QStringList officePeriodDrivers(const std::vector<DeliveryOfficeDeductionOrder>& orders);
// The orders that pass the selected driver (when one is) and the search text, in their order.
std::vector<DeliveryOfficeDeductionOrder> officeFilteredDeductionOrders(const std::vector<DeliveryOfficeDeductionOrder>& orders,
                                                                        const std::optional<QString>& selectedDriver, const QString& search);
// "All periods", "Today", "Yesterday", "This week", "This month".
QString officePeriodLabel(const QString& period, bool arabic);
// The aggregated card's title: "Driver Record: {name}" when the orders have one driver, else
// "Search Summary: {the selected driver or the trimmed search}".
QString officeAggregateTitle(const std::vector<DeliveryOfficeDeductionOrder>& orders, const std::optional<QString>& selectedDriver,
                             const QString& search, bool arabic);

// "/delivery-office/deductions-review": what was deducted from drivers for the office's orders
// and how it splits, by period and source, with a search and a driver filter over the loaded
// orders and one summed card while a filter is active. It reloads itself silently every 15 s
// while shown, keeps what it showed through a failed reload, and applies only the newest load's
// answer.
class DeliveryOfficeDeductionsReviewScreen : public QWidget {
  Q_OBJECT
public:
  static constexpr std::chrono::seconds kRefreshEvery{15};

  explicit DeliveryOfficeDeductionsReviewScreen(OfficeScreenDeps deps, QWidget* parent = nullptr);
  ~DeliveryOfficeDeductionsReviewScreen() override;

  QCoro::Task<void> loadData(bool isInitial = false, bool isSilent = false);
  void setPeriod(const QString& period);
  void setSource(const QString& source);
  void tapDriver(const QString& name);       // a driver chip
  void selectDriver(const QString& name);    // a driver's name on an order card
  void clearDriverFilter();

  const std::optional<DeliveryOfficeDeductionsReviewPayload>& payload() const { return m_payload; }
  bool isLoading() const { return m_loading; }
  bool isRefreshing() const { return m_refreshing; }
  const std::optional<QString>& errorText() const { return m_error; }
  QString period() const { return m_period; }
  QString source() const { return m_source; }
  const std::optional<QString>& selectedDriver() const { return m_selectedDriver; }
  QLineEdit* searchField() const { return m_search; }
  std::vector<DeliveryOfficeDeductionOrder> filteredOrders() const;

signals:
  void rebuilt();

protected:
  void changeEvent(QEvent* event) override;

private:
  TimeSource& time() const;
  void onTick();
  void onSearchChanged(const QString& text);
  void rebuildFrame();
  void scheduleRebuild();
  void rebuild();
  void rebuildResults();
  void refreshFilterCard();
  QWidget* buildSummarySection(QWidget* parent);
  QWidget* buildFilterCard(QWidget* parent);
  QWidget* buildOrderReviewCard(const DeliveryOfficeDeductionOrder& order, QWidget* parent);
  QWidget* buildAggregatedCard(const std::vector<DeliveryOfficeDeductionOrder>& orders, QWidget* parent);

  OfficeScreenDeps m_deps;
  quint64 m_generation = 0;
  std::optional<DeliveryOfficeDeductionsReviewPayload> m_payload;
  bool m_loading = true;
  bool m_refreshing = false;
  std::optional<QString> m_error;
  QString m_period = QStringLiteral("all");
  QString m_source = QStringLiteral("all");
  std::optional<QString> m_selectedDriver;
  std::unique_ptr<KivoTimer> m_timer;
  bool m_rebuildQueued = false;
  QPointer<QWidget> m_pageFrame;
  QWidget* m_body = nullptr;
  QVBoxLayout* m_column = nullptr;
  // Kept across rebuilds, so typing keeps its place.
  QWidget* m_content = nullptr;
  QWidget* m_summary = nullptr;
  QVBoxLayout* m_summaryColumn = nullptr;
  QWidget* m_filterCard = nullptr;
  QProgressBar* m_progress = nullptr;
  QLineEdit* m_search = nullptr;
  QPushButton* m_clearSearch = nullptr;
  QWidget* m_chips = nullptr;
  QWidget* m_driverRow = nullptr;
  QWidget* m_results = nullptr;
  QVBoxLayout* m_resultsColumn = nullptr;
  QWidget* m_state = nullptr;
};

}  // namespace kivo::office
