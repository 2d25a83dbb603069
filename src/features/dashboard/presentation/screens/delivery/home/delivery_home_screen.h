#pragma once

#include "features/auth/domain/app_user.h"
#include "features/dashboard/domain/delivery/delivery_dashboard_payload.h"
#include "features/dashboard/domain/delivery/delivery_finance_payload.h"
#include "features/dashboard/presentation/screens/delivery/orders/delivery_orders_screen.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class QCheckBox;
class QVBoxLayout;

namespace kivo {

class KivoTimer;

namespace delivery {
class InlineDeliveryRouteMap;
}

// The signed-in user, for the home's delivery-office test; none while signed out.
using DeliveryCurrentUser = std::function<std::optional<AppUser>()>;

// The delivery worker's home: a greeting with the availability switch, the month's figures, the
// wallet and cash warnings, the operations card with breaks and the monthly chart, the shift
// summary, the performance figures and the orders offered now with their Accept buttons. It loads
// the dashboard (then the finance summary) at once and again every 4 s after the first frame;
// a failed later load keeps what is shown.
class DeliveryHomeScreen : public QWidget {
  Q_OBJECT
public:
  static constexpr std::chrono::seconds kPollEvery{4};
  static constexpr std::chrono::seconds kNoticeFor{3};
  static constexpr std::chrono::seconds kAcceptNoticeFor{4};
  // The offered orders stand in a table from this section width on, as cards below it.
  static constexpr int kTableFromWidth = 800;
  // An order card puts its figures on its trailing side from this inner width on.
  static constexpr int kCardSideFiguresFromWidth = 460;

  DeliveryHomeScreen(DeliveryScreenDeps deps, DeliveryCurrentUser currentUser, QWidget* parent = nullptr);
  ~DeliveryHomeScreen() override;

  // A new load that becomes the one shown; a poll's (`fromPoller`) is skipped while a poll, an
  // availability change or an accept runs. Completes when its own load has.
  QCoro::Task<void> refresh(bool fromPoller = false);
  QCoro::Task<void> setActive(bool active);
  QCoro::Task<void> startBreak();
  QCoro::Task<void> endBreak();
  QCoro::Task<void> accept(DeliveryAvailableOrder order);
  // Whether the cash on hand will pass its limit with `amount` more (never for an office driver,
  // nor when the figures cannot be read).
  QCoro::Task<bool> cashPolicyCheck(double amount);

  // What the page shows: the dashboard of the shown load (kept through later loads).
  const std::optional<DeliveryDashboardPayload>& shownDashboard() const { return m_shown; }
  const std::optional<DeliveryFinanceSummary>& financeSummary() const { return m_summary; }
  bool isOfficeDriver() const;
  bool walletBelowMinimum() const;
  bool isActive() const;
  bool isAvailabilityBusy() const { return m_availabilityBusy; }
  bool isPollInFlight() const { return m_pollInFlight; }
  std::optional<bool> activeOverride() const { return m_activeOverride; }
  const std::optional<QString>& acceptingOrderId() const { return m_acceptingOrderId; }
  const std::optional<QString>& focusedOrderId() const { return m_focusedOrderId; }
  delivery::InlineDeliveryRouteMap* inlineRouteMap() const;
  QString cashManagementLabel() const;
  QString cashManagementPath() const;

signals:
  void rebuilt();
  void loadFinished();

protected:
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  struct ViewKey;
  QCoro::Task<std::optional<DeliveryDashboardPayload>> fetchDashboardWithFallback(int generation);
  QCoro::Task<std::optional<qint64>> askBreakMinutes();
  void open(const QString& path);
  std::function<void(const QString&)> pusher();
  void notify(const QString& message, std::chrono::milliseconds duration = kNoticeFor,
              std::optional<QString> actionLabel = std::nullopt, std::function<void()> onAction = {});
  void scheduleRebuild(bool force = false);
  void rebuild();
  void rebuildFrame();
  ViewKey viewKey() const;
  QWidget* buildDashboard(const DeliveryDashboardPayload& dashboard, bool animate);
  QWidget* buildGreetingCard(const DeliveryDashboardPayload& dashboard);
  QWidget* buildFigureTiles(const DeliveryDashboardPayload& dashboard);
  QWidget* buildWalletCard();
  QWidget* buildOperationsCard(const DeliveryDashboardPayload& dashboard);
  QWidget* buildCashAlertCard(const DeliveryDashboardPayload& dashboard);
  QWidget* buildShiftSummaryCard(const DeliveryDashboardPayload& dashboard);
  QWidget* buildPerformanceCard(const DeliveryDashboardPayload& dashboard);
  QWidget* buildOfferedOrdersCard(const DeliveryDashboardPayload& dashboard);
  QWidget* buildOfferedOrders(const DeliveryDashboardPayload& dashboard, bool table);
  QWidget* buildOrdersTable(const DeliveryDashboardPayload& dashboard);
  QWidget* buildOrderCard(const DeliveryAvailableOrder& order);
  QWidget* buildAcceptButton(const DeliveryAvailableOrder& order, QWidget* parent);
  QCheckBox* buildActiveSwitch(QWidget* parent, const QString& name);
  QWidget* takeInlineMap(const QString& orderId);
  TimeSource& time() const;

  DeliveryScreenDeps m_deps;
  DeliveryCurrentUser m_currentUser;
  int m_loadGeneration = 0;  // the displayed request is the newest
  bool m_loading = false;
  bool m_failed = false;
  std::optional<DeliveryDashboardPayload> m_shown;
  std::optional<DeliveryDashboardPayload> m_lastDashboard;
  std::optional<DeliveryFinanceSummary> m_summary;
  std::optional<QString> m_acceptingOrderId;
  bool m_acceptFlowRunning = false;
  std::optional<QString> m_focusedOrderId;
  bool m_availabilityBusy = false;
  std::optional<bool> m_activeOverride;
  bool m_pollInFlight = false;
  bool m_started = false;
  bool m_entered = false;  // the sections made their entrance
  bool m_rebuildQueued = false;
  bool m_forceRebuild = true;
  int m_themeEpoch = 0;
  std::unique_ptr<ViewKey> m_builtKey;
  std::unique_ptr<KivoTimer> m_pollTimer;
  QPointer<delivery::InlineDeliveryRouteMap> m_inlineMap;
  QWidget* m_pageFrame = nullptr;
  QWidget* m_frame = nullptr;
  QVBoxLayout* m_column = nullptr;
};

}  // namespace kivo
