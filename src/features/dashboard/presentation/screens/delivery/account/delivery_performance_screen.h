#pragma once

#include "features/dashboard/domain/delivery/delivery_dashboard_payload.h"
#include "features/dashboard/presentation/screens/delivery/delivery_finance_parts.h"
#include "features/dashboard/presentation/screens/delivery/orders/delivery_orders_screen.h"
#include "features/dashboard/presentation/widgets/dashboard_page_host.h"

#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <exception>
#include <optional>

namespace kivo {

// The worker's key figures as the service computes them: accepted, completed and cancelled
// orders, the three rates and the average pickup and delivery times. It loads once and on every
// refresh; nothing polls.
class DeliveryPerformanceScreen : public QWidget {
  Q_OBJECT
public:
  enum class Phase { running, failed, loaded };

  explicit DeliveryPerformanceScreen(DeliveryScreenDeps deps, QWidget* parent = nullptr);
  ~DeliveryPerformanceScreen() override;

  QCoro::Task<void> refresh();
  Phase phase() const { return m_phase; }
  const std::optional<DeliveryPerformance>& performance() const { return m_performance; }

signals:
  void rebuilt();

protected:
  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  TimeSource& time() const;
  void buildFrame();
  void scheduleRebuild();
  void rebuild();
  QWidget* buildContent(QWidget* parent);

  DeliveryScreenDeps m_deps;
  DashboardPageHost m_host;
  Phase m_phase = Phase::running;
  std::optional<DeliveryPerformance> m_performance;
  std::exception_ptr m_failure;
  int m_generation = 0;
  delivery::DeliveryRebuildQueue m_rebuildQueue{this, [this] { rebuild(); }};
  bool m_animate = true;
  bool m_narrow = false;
};

}  // namespace kivo
