#pragma once

#include "features/dashboard/domain/admin/orders/admin_order_details.h"
#include "features/dashboard/presentation/screens/admin/kit/admin_shared.h"
#include "features/dashboard/presentation/screens/admin/orders/admin_order_actions.h"
#include "features/dashboard/presentation/screens/admin/orders/admin_order_map_section.h"
#include "features/dashboard/presentation/widgets/dashboard_pages.h"

#include <QPointer>
#include <QSet>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <optional>

class QToolButton;
class QVBoxLayout;

namespace kivo {

namespace admin {
class AdminOrderTracking;
}  // namespace admin

// One order of any store at "/admin/order/:id": every party, amount, fee and time, its lines with
// their options, and the actions the administrator's rights and the order's state allow. The id
// of the route goes unchanged to the repository (which keeps its digits). The newest record
// received stays on screen, under a banner while the newest load stands failed; the maintenance
// card stands while none was ever received. While the order is open its courier is followed on
// the map (admin_order_tracking.h); its reviews and activity show under the timeline, and its
// lines can be edited with a reason.
class AdminOrderInfoScreen : public QWidget {
  Q_OBJECT
public:
  static constexpr int kDeferredOpenFrom = 720;
  enum class Load { idle, loading, failed, ready };

  AdminOrderInfoScreen(QString orderId, AdminScreenDeps deps = {}, QWidget* parent = nullptr);
  ~AdminOrderInfoScreen() override;

  const QString& orderId() const { return m_orderId; }
  Load load() const { return m_load; }
  const std::optional<AdminOrderDetails>& lastDetails() const { return m_lastDetails; }
  bool timelineOpened() const { return m_timelineOpened; }
  bool mapOpened() const { return m_mapOpened; }
  bool isBusy(admin::AdminOrderActionKind kind) const { return m_busy.contains(int(kind)); }
  bool isDeleting() const { return m_deleting; }
  bool isEditingItems() const { return m_editingItems; }
  admin::AdminOrderTracking* tracking() const { return m_tracking; }
  // The location section once it was built (it lives as long as the page).
  admin::AdminOrderMapSection* mapSection() const { return m_mapSection; }
  // The banner over the shown record: the newest finished load failed.
  bool showsSyncBanner() const { return m_lastFailed && m_lastDetails.has_value(); }
  DashboardPage* frame() const { return m_frame; }

  // A new load replacing the pending one, with one more poll of the courier; completes when the
  // load ended. Never fails.
  QCoro::Task<void> refresh();
  // A record fetched elsewhere (the live tracking's silent refetch) becomes the shown one.
  void showRecord(AdminOrderDetails details);
  // An action of the header as its button starts it.
  void startAction(admin::AdminOrderActionKind kind);
  QCoro::Task<void> deleteOrder();
  // "Edit items": the dialog, then the new lines with the reason, then a reload.
  QCoro::Task<void> editOrderItems();

signals:
  // The body was built again.
  void rendered();

protected:
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  struct Rights {
    bool remove = false, cancel = false, refund = false, reassign = false, markPaid = false, deliver = false, manage = false;
  };
  Rights rights() const;
  // The newest load of the record; the first one, and the record half of refresh().
  QCoro::Task<void> fetchRecord();
  QString text(const char* english, const char* arabic) const;
  void buildFrame();
  void render();
  QWidget* buildBody(QWidget* parent, const AdminOrderDetailsOrder& order);
  QWidget* buildHeader(QWidget* parent, const AdminOrderDetailsOrder& order, const Rights& can);
  QWidget* buildDeferred(QWidget* parent, const QString& name, const QString& title, const QString& hint, bool& opened,
                         std::function<QWidget*(QWidget*)> section);
  QWidget* buildTimeline(QWidget* parent, const AdminOrderDetailsOrder& order);
  QWidget* buildLocationSection(QWidget* parent, const AdminOrderDetailsOrder& order);
  bool positionKnown(const AdminOrderDetailsOrder& order) const;
  std::optional<QString> distanceText(const AdminOrderDetailsOrder& order) const;
  // After each build, on the next turn: the road route and the courier's tracking.
  void queueAfterBuild();
  void trackingChanged();
  QWidget* buildItems(QWidget* parent, const AdminOrderDetailsOrder& order);
  void push(const QString& path);
  void setBusy(admin::AdminOrderActionKind kind, bool busy);

  QString m_orderId;
  AdminScreenDeps m_deps;
  Load m_load = Load::idle;
  quint64 m_loadNumber = 0;
  std::optional<AdminOrderDetails> m_lastDetails;
  QSet<int> m_busy;
  bool m_deleting = false;
  bool m_editingItems = false;  // the item update is out
  bool m_editOpen = false;      // the item dialog is open
  bool m_lastFailed = false;  // the newest finished load failed
  bool m_lastRefused = false;  // ... as the service's refusal
  bool m_timelineOpened = true;
  bool m_mapOpened = true;
  bool m_attached = false;
  bool m_frameArabic = false;
  QPointer<DashboardPage> m_frame;
  QPointer<QToolButton> m_deleteButton;
  QWidget* m_bodyHost;
  QVBoxLayout* m_bodyLayout;
  QPointer<QWidget> m_body;
  admin::AdminOrderTracking* m_tracking = nullptr;
  QPointer<admin::AdminOrderMapSection> m_mapSection;
  bool m_afterBuildQueued = false;
  // What the last build drew from the tracking, so a change of it builds again.
  bool m_builtPositionKnown = false;
  std::optional<QString> m_builtDistance;
};

}  // namespace kivo
