#pragma once

#include "features/dashboard/domain/customer_service/customer_service_order_details.h"
#include "features/dashboard/presentation/screens/customer_service/customer_service_screen_deps.h"

#include <QList>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

class QVBoxLayout;

namespace kivo {

// The agent's page of one order: its summary with money, payment and times, the exact timeline,
// the store and customer on a map with the distance between them, the courier's tracking and the
// ordered items; at its top the two corrections the loaded order allows (reset the delivery,
// mark an InstaPay payment as paid). On a narrow window the timeline, map and tracking start
// folded away and are built only when the agent asks for them.
class CustomerServiceOrderInfoScreen : public QWidget {
  Q_OBJECT
public:
  enum class LoadState { loading, failed, shown };
  // Below this window width the three heavy sections start folded.
  static constexpr int kFoldedBelow = 720;

  CustomerServiceOrderInfoScreen(QString id, CustomerServiceScreenDeps deps, QWidget* parent = nullptr);

  QString routeId() const { return m_id; }
  LoadState loadState() const { return m_state; }
  const std::optional<CustomerServiceOrderDetails>& order() const { return m_order; }
  bool showsExactTimes() const { return m_showExactTimes; }
  bool showsMap() const { return m_showMap; }
  bool showsTracking() const { return m_showTracking; }
  bool isMarkingInsta() const { return m_markingInsta; }
  bool isResettingDelivery() const { return m_resettingDelivery; }

  // A new load of the order, through the spinner; only the newest load is applied.
  void refresh();
  // The pull-to-refresh: a new load, waited for; its failure shows as the failed page.
  QCoro::Task<void> refreshForPull();
  // The two corrections; each runs once at a time and never fails.
  QCoro::Task<void> markInstaPaid();
  QCoro::Task<void> resetDelivery();

  // The geodesic distance from the store to the customer in km, when all four coordinates are
  // known: 0 for one point and for coordinates that are no finite numbers; none when the
  // ellipsoid's iteration does not settle (nearly antipodal points).
  static std::optional<double> distanceKm(const CustomerServiceOrderDetails& order);
  // 2 decimals below 10 km, else 1, then " km" / " كم" (4.237 -> "4.24 km", 12.34 -> "12.3 km").
  static QString distanceText(double km, bool arabic);
  // The order's known times (trimmed, not empty) with their labels, in their fixed order.
  static QList<QPair<QString, QString>> eventTimeline(const CustomerServiceOrderDetails& order, bool arabic);
  // An InstaPay payment that is not yet paid.
  static bool canMarkInstaPaid(const CustomerServiceOrderDetails& order);
  // The service's flag, else a driver assigned (the raw status) with a delivery id.
  static bool canResetDelivery(const CustomerServiceOrderDetails& order);

protected:
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  QCoro::Task<void> load();
  void rebuildFrame();
  void rebuild();
  QWidget* buildActionCard(bool reset, QWidget* parent);
  QWidget* buildSummary(QWidget* parent);
  QWidget* buildTimeline(QWidget* parent);
  QWidget* buildMap(QWidget* parent);
  QWidget* buildTracking(QWidget* parent);
  QWidget* buildLineItems(QWidget* parent);
  // The section, or while `shown` is false a card with its title, `hint` and "Show", which sets
  // `shown` and puts the section in its place for the life of the page.
  QWidget* foldable(bool& shown, const QString& name, const QString& title, const QString& hint,
                    std::function<QWidget*(QWidget*)> build, QWidget* parent);
  QCoro::Task<std::optional<QString>> promptInstaReference();
  QCoro::Task<bool> confirmResetDelivery();
  QCoro::Task<std::optional<QString>> promptResetDeliveryReason();
  // The route id the corrections go to: every "#" removed, trimmed.
  QString requestId() const;

  QString m_id;
  CustomerServiceScreenDeps m_deps;
  QPointer<QWidget> m_frame;
  QWidget* m_body = nullptr;
  QVBoxLayout* m_column = nullptr;
  LoadState m_state = LoadState::loading;
  quint64 m_generation = 0;
  bool m_started = false;
  std::optional<CustomerServiceOrderDetails> m_order;
  bool m_markingInsta = false;
  bool m_resettingDelivery = false;
  bool m_showExactTimes = true;
  bool m_showMap = true;
  bool m_showTracking = true;
};

}  // namespace kivo
