#pragma once

#include "features/dashboard/domain/admin/admin_order_details.h"
#include "features/dashboard/presentation/screens/admin/admin_order_actions.h"
#include "features/dashboard/presentation/screens/admin/admin_shared.h"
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

// One order of any store at "/admin/order/:id": every party, amount, fee and time, its lines with
// their options, and the actions the administrator's rights and the order's state allow. The id
// of the route goes unchanged to the repository (which keeps its digits). The newest record
// received stays on screen, under a banner while the newest load stands failed; the maintenance
// card stands while none was ever received.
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
  // The banner over the shown record: the newest finished load failed.
  bool showsSyncBanner() const { return m_lastFailed && m_lastDetails.has_value(); }
  DashboardPage* frame() const { return m_frame; }

  // A new load replacing the pending one; completes when it ended. Never fails.
  QCoro::Task<void> refresh();
  // A record fetched elsewhere (the live tracking's silent refetch) becomes the shown one.
  void showRecord(AdminOrderDetails details);
  // An action of the header as its button starts it.
  void startAction(admin::AdminOrderActionKind kind);
  QCoro::Task<void> deleteOrder();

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
  QString text(const char* english, const char* arabic) const;
  void buildFrame();
  void render();
  QWidget* buildBody(QWidget* parent, const AdminOrderDetailsOrder& order);
  QWidget* buildHeader(QWidget* parent, const AdminOrderDetailsOrder& order, const Rights& can);
  QWidget* buildDeferred(QWidget* parent, const QString& name, const QString& title, const QString& hint, bool& opened,
                         std::function<QWidget*(QWidget*)> section);
  QWidget* buildTimeline(QWidget* parent, const AdminOrderDetailsOrder& order);
  QWidget* buildLocationPlace(QWidget* parent);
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
  bool m_lastFailed = false;  // the newest finished load failed
  bool m_timelineOpened = true;
  bool m_mapOpened = true;
  bool m_attached = false;
  bool m_frameArabic = false;
  QPointer<DashboardPage> m_frame;
  QPointer<QToolButton> m_deleteButton;
  QWidget* m_bodyHost;
  QVBoxLayout* m_bodyLayout;
  QPointer<QWidget> m_body;
};

}  // namespace kivo
