#pragma once

#include "features/dashboard/domain/delivery_office/delivery_office_member.h"
#include "features/dashboard/domain/delivery_office/delivery_office_order_row.h"
#include "features/dashboard/presentation/screens/delivery_office/delivery_office_shared.h"

#include <QFuture>
#include <QPointer>
#include <QPromise>
#include <QSet>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <array>
#include <chrono>
#include <exception>
#include <memory>
#include <optional>
#include <vector>

class QScrollArea;
class QStackedWidget;
class QVBoxLayout;

namespace kivo {

class KivoTimer;
class TimeSource;

namespace office {

// One load of the board: the three status groups, each in the service's order.
struct OfficeOrdersPayload {
  std::vector<DeliveryOfficeOrderRow> active;
  std::vector<DeliveryOfficeOrderRow> completed;
  std::vector<DeliveryOfficeOrderRow> cancelled;
  bool operator==(const OfficeOrdersPayload&) const = default;
};

// The office's dispatch board at "/delivery-office/orders": the orders the service routes to the
// office in three tabs (active, completed, cancelled) under a source filter, 20 cards a page, with
// the dispatch actions on each card: assign or reassign a driver, unassign the driver, confirm a
// pending order with a preparation time and record whether the driver paid the store. It reloads
// itself silently every 20 s while it is the router's current page. Every load carries a
// generation number and only the newest one's answer changes what is shown.
class DeliveryOfficeOrdersScreen : public QWidget {
  Q_OBJECT
public:
  enum class Tab { active = 0, completed = 1, cancelled = 2 };
  enum class LoadState { running, succeeded, failed };
  static constexpr std::chrono::seconds kSilentReloadEvery{20};
  static inline const QString kRoutePath = QStringLiteral("/delivery-office/orders");
  static inline const QString kStoreRequestsSource = QStringLiteral("delivery_request");

  explicit DeliveryOfficeOrdersScreen(OfficeScreenDeps deps, QWidget* parent = nullptr);
  ~DeliveryOfficeOrdersScreen() override;

  // The full reload: the three groups and the members, made the shown loads; its failure (of
  // either) reaches the caller, whichever load the board shows by then.
  QCoro::Task<void> reload();
  // The timer's reload of the groups; skipped while another runs or while the board is not the
  // router's current page.
  QCoro::Task<void> reloadSilently();
  // "" for every order, kStoreRequestsSource for the stores' requests: every tab back to page 1
  // and the groups loaded again (not the members).
  void setSourceFilter(const QString& source);

  // The dispatch actions of one card.
  QCoro::Task<void> assignOrder(DeliveryOfficeOrderRow row);
  QCoro::Task<void> unassignOrder(DeliveryOfficeOrderRow row);
  QCoro::Task<void> confirmOrder(DeliveryOfficeOrderRow row);
  QCoro::Task<void> toggleDriverPaid(DeliveryOfficeOrderRow row);

  void setTab(Tab tab);
  Tab tab() const { return m_tab; }
  // The stored page of a tab; what shows is held within the tab's page count.
  int storedPage(Tab tab) const { return m_pages[std::size_t(tab)]; }
  void setPage(Tab tab, int page);

  const QString& sourceFilter() const { return m_source; }
  LoadState shownLoadState() const { return m_shownState; }
  // The last payload the board accepted (what the tabs show).
  const std::optional<OfficeOrdersPayload>& data() const { return m_data; }
  bool isSilentReloadRunning() const { return m_silentRunning; }
  bool isConfirming(const QString& orderId) const { return m_confirming.contains(orderId); }
  bool isChangingPaid(const QString& orderId) const { return m_paidChanges.contains(orderId); }
  bool isDispatching(const QString& orderId) const { return m_dispatching.contains(orderId); }
  // The rows a tab lists: the active group without delivered and cancelled orders, or a group.
  std::vector<DeliveryOfficeOrderRow> rowsOf(Tab tab) const;

signals:
  void rebuilt();

protected:
  void changeEvent(QEvent* event) override;

private:
  enum class MembersState { running, succeeded, failed };
  // How a members load ended (a task cannot hand an exception_ptr back as its value).
  struct MembersOutcome {
    std::exception_ptr failure;
  };

  TimeSource& time() const;
  std::optional<AppUser> currentUser() const;
  bool mayAssign() const;
  bool mayConfirmOrder(const DeliveryOfficeOrderRow& row) const;
  bool isOnView() const;
  QCoro::Task<OfficeOrdersPayload> loadOrders(QString source);
  QCoro::Task<MembersOutcome> loadMembers();
  QCoro::Task<void> loadForFilter();
  // Awaits a sent action, then the full reload, clears the order's mark and says how it went.
  QCoro::Task<void> completeAction(QCoro::Task<void> request, QString successText, QSet<QString>* marks, QString orderId);
  void accept(const OfficeOrdersPayload& payload);
  void open(const QString& orderId);
  void snack(const QString& text);

  void rebuildFrame();
  void scheduleRebuild();
  void rebuild();
  QWidget* buildTabPage(Tab tab, bool animate, QWidget* parent);

  OfficeScreenDeps m_deps;
  std::unique_ptr<KivoTimer> m_timer;
  QString m_source;
  Tab m_tab = Tab::active;
  std::array<int, 3> m_pages{1, 1, 1};

  quint64 m_ordersGeneration = 0;
  LoadState m_shownState = LoadState::running;
  bool m_refused = false;  // the last failed load was the service's refusal
  std::optional<OfficeOrdersPayload> m_data;
  bool m_silentRunning = false;

  quint64 m_membersGeneration = 0;
  MembersState m_membersState = MembersState::running;
  std::vector<DeliveryOfficeMember> m_members;
  std::exception_ptr m_membersFailure;
  std::shared_ptr<QPromise<void>> m_membersPromise;  // finished when the newest members load ends
  QFuture<void> m_membersFuture;

  QSet<QString> m_confirming;
  QSet<QString> m_paidChanges;
  QSet<QString> m_dispatching;

  QPointer<QWidget> m_pageFrame;
  QWidget* m_body = nullptr;
  QVBoxLayout* m_column = nullptr;
  bool m_rebuildQueued = false;
  QString m_shownKey;  // what the cards entered for: a new tab, page, filter or list animates again
  std::array<int, 3> m_scroll{0, 0, 0};
};

}  // namespace office
}  // namespace kivo
