#pragma once

#include "features/dashboard/domain/customer_service/customer_service_dashboard.h"
#include "features/dashboard/presentation/screens/customer_service/customer_service_screen_deps.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <optional>

class QVBoxLayout;

namespace kivo {

// The agent's home: the service's figures as stat tiles and the recent activity, each entry
// opening the page it names. Every load shows the spinner alone; a failure the "Failed" line
// with "Retry".
class CustomerServiceHomeScreen : public QWidget {
  Q_OBJECT
public:
  enum class LoadState { loading, failed, shown };

  explicit CustomerServiceHomeScreen(CustomerServiceScreenDeps deps, QWidget* parent = nullptr);

  LoadState loadState() const { return m_state; }
  // Starts a new load and redraws.
  void refresh();
  // A new load; completes when it ended, successfully or not.
  QCoro::Task<void> refreshForPull();

  // The icon of a stat tile by its key, lower-cased (none counts as empty).
  static QString iconForStatCard(const std::optional<QString>& key);
  // Whether an activity title names a ticket ("ticket" in any case, or "تذكرة").
  static bool mentionsTicket(const QString& title);

protected:
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  QCoro::Task<void> load();
  void rebuildFrame();
  void rebuild();
  QWidget* activityCard(const CustomerServiceActivityItem& item, QWidget* parent);

  CustomerServiceScreenDeps m_deps;
  QPointer<QWidget> m_frame;
  QWidget* m_body = nullptr;
  QVBoxLayout* m_column = nullptr;
  LoadState m_state = LoadState::loading;
  std::optional<CustomerServiceDashboardPayload> m_payload;
  quint64 m_generation = 0;
  bool m_started = false;
};

}  // namespace kivo
