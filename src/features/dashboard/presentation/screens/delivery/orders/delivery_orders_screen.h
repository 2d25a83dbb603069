#pragma once

#include "core/utils/time_source.h"
#include "features/dashboard/domain/delivery/delivery_finance_payload.h"
#include "features/dashboard/domain/delivery/delivery_map_payload.h"
#include "features/dashboard/domain/delivery/delivery_orders_payload.h"
#include "features/dashboard/presentation/screens/delivery/orders/delivery_order_card.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class QVBoxLayout;

namespace kivo {

class Geolocation;
class KivoHttpClient;
class PositionSubscription;

// The services a delivery page works over; empty ones are the application's own.
struct DeliveryScreenDeps {
  KivoHttpClient* http = nullptr;
  QString apiBase;  // where stored media paths resolve
  TimeSource* time = nullptr;
  Geolocation* geolocation = nullptr;
  // Opens a delivery page over the current one (the router's push when none).
  std::function<void(const QString&)> push{};
};

namespace delivery {
class DeliveryOrderActions;
}

// The worker's orders: the current ones (assigned and offered) or the completed ones, five to a
// page, with the wallet state. A silent reload every 4 s and on return to the application keeps
// it current; the device position gives the distance to each store; the map feed fills missing
// coordinates of current orders, at most every 15 s.
class DeliveryOrdersScreen : public QWidget {
  Q_OBJECT
public:
  enum class View { current, completed };
  static constexpr int kPageSize = 5;
  static constexpr std::chrono::seconds kReloadEvery{4};
  static constexpr std::chrono::seconds kMapFeedEvery{15};

  explicit DeliveryOrdersScreen(DeliveryScreenDeps deps, QWidget* parent = nullptr);
  ~DeliveryOrdersScreen() override;

  // Pages for a number of orders: 1 for none, else ceil(count / 5), at most 999999.
  static int totalPages(qsizetype count);

  // One load of the shown view (orders, then finance); a load already running is joined. An
  // answer for a view no longer shown is not applied. Never fails.
  QCoro::Task<void> load(bool silent = false);
  QCoro::Task<void> refresh() { return load(false); }
  // Switches the view on page 1; the new view loads as soon as a running load has ended.
  void setView(View view);
  void goToPage(int page, int pages);

  View view() const { return m_view; }
  int page() const { return m_page; }
  const std::optional<DeliveryOrdersPayload>& payload() const { return m_payload; }
  const std::optional<DeliveryFinanceSummary>& financeSummary() const { return m_summary; }
  const std::optional<DeliveryMapPayload>& mapPayload() const { return m_map; }
  const std::optional<delivery::DevicePosition>& devicePosition() const { return m_position; }
  const QString& errorText() const { return m_error; }
  bool isLoading() const { return m_loading; }
  bool isLoadInFlight() const { return m_inFlight; }
  bool walletBlocked() const;
  bool actionsAllowed() const;
  delivery::DeliveryOrderActions* actions() const { return m_actions; }

signals:
  void rebuilt();
  void loadFinished();

protected:
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  QCoro::Task<void> refreshMapIfNeeded(DeliveryOrdersPayload payload);
  QCoro::Task<void> startPositionStream();
  QCoro::Task<void> loadAfterRunning();
  void open(const QString& path);
  void scheduleRebuild();
  void rebuild();
  void rebuildFrame();
  QWidget* buildBody(bool animate);
  TimeSource& time() const;

  DeliveryScreenDeps m_deps;
  View m_view = View::current;
  int m_page = 1;
  std::optional<DeliveryOrdersPayload> m_payload;
  std::optional<DeliveryFinanceSummary> m_summary;
  std::optional<DeliveryMapPayload> m_map;
  std::optional<qint64> m_mapFetchedAt;
  bool m_mapFetching = false;
  std::optional<delivery::DevicePosition> m_position;
  std::unique_ptr<PositionSubscription> m_positionStream;
  QString m_error;
  bool m_refused = false;  // the failure in m_error was the service's refusal
  bool m_loading = false;
  bool m_inFlight = false;
  bool m_started = false;
  bool m_rebuildQueued = false;
  QString m_bodyKey;
  std::unique_ptr<KivoTimer> m_reloadTimer;
  delivery::DeliveryOrderActions* m_actions = nullptr;
  QWidget* m_pageFrame = nullptr;
  QWidget* m_frame = nullptr;
  QVBoxLayout* m_column = nullptr;
};

}  // namespace kivo
