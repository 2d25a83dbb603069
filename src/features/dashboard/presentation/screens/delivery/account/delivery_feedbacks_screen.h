#pragma once

#include "features/dashboard/domain/delivery/delivery_feedbacks_payload.h"
#include "features/dashboard/presentation/screens/delivery/delivery_finance_parts.h"
#include "features/dashboard/presentation/screens/delivery/orders/delivery_orders_screen.h"
#include "features/dashboard/presentation/widgets/dashboard_page_host.h"

#include <QWidget>

#include <qcoro/qcorotask.h>

#include <optional>

namespace kivo {

// The ratings and comments customers left on the worker's deliveries, with the average and the
// count, as cards in a narrow window and a table otherwise; any feedback can be replied to. It
// loads once and on every refresh; a refresh shows its progress in place of the older rows.
class DeliveryFeedbacksScreen : public QWidget {
  Q_OBJECT
public:
  enum class Phase { running, failed, loaded };

  explicit DeliveryFeedbacksScreen(DeliveryScreenDeps deps, QWidget* parent = nullptr);
  ~DeliveryFeedbacksScreen() override;

  QCoro::Task<void> refresh();
  QCoro::Task<void> reply(DeliveryFeedbackRow row);

  Phase phase() const { return m_phase; }
  const std::optional<DeliveryFeedbacksPayload>& payload() const { return m_payload; }
  bool showsCards() const { return m_narrow; }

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
  QWidget* buildList(QWidget* parent);

  DeliveryScreenDeps m_deps;
  DashboardPageHost m_host;
  Phase m_phase = Phase::running;
  std::optional<DeliveryFeedbacksPayload> m_payload;
  int m_generation = 0;
  bool m_narrow = false;
  delivery::DeliveryRebuildQueue m_rebuildQueue{this, [this] { rebuild(); }};
};

}  // namespace kivo
