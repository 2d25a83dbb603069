#pragma once

#include "features/dashboard/domain/seller/seller_delivery_ops_payload.h"
#include "features/dashboard/domain/seller/seller_order.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QLineEdit;
class QVBoxLayout;

namespace kivo {

class KivoHttpClient;
class SellerPortalRepository;
class TimeSource;

namespace seller {

// The tests on an assignment. The status is compared exactly as sent; only the mode is trimmed
// and lower-cased. A blank delivery id is no platform driver.
bool deliveryOpsSellerManaged(const SellerDeliveryOpsAssignment& assignment);
bool deliveryOpsCanMarkReady(const SellerDeliveryOpsAssignment& assignment);
bool deliveryOpsNeedsDriver(const SellerDeliveryOpsAssignment& assignment);
bool deliveryOpsCanMarkStoreOut(const SellerDeliveryOpsAssignment& assignment);
bool deliveryOpsCanMarkStoreDelivered(const SellerDeliveryOpsAssignment& assignment);
// The card's status label: the store-driver wording for seller-managed orders, else the shared one.
QString deliveryOpsStatusText(const SellerDeliveryOpsAssignment& assignment, bool arabic);
// The status buttons a card offers, by their keys, in order: "ready", "store_managed",
// "store_out", "store_delivered", "assign", "nearby".
QStringList deliveryOpsCardActions(const SellerDeliveryOpsAssignment& assignment);
// "/seller/orders/<id>" with every "SO-" taken out of the reference; none when nothing is left.
std::optional<QString> deliveryOpsOrderLocation(const QString& orderReference);
// Whether a delivered order's cash is confirmed by the store right after: a cash order settled
// outside the platform, without a platform driver, whose cash is not confirmed yet.
bool deliveryOpsConfirmsCash(const SellerOrder& delivered);
// "2.3", "—" when the service sent no distance.
QString deliveryOpsDistanceText(const std::optional<double>& distanceKm);

}  // namespace seller

struct SellerDeliveryOpsScreenDeps {
  KivoHttpClient* http = nullptr;
  TimeSource* time = nullptr;  // the snack bars' clock; the system's when none
};

// Where a seller gives orders their driver: the assignments with their status changes, the
// store's own drivers (added and removed here) and the platform drivers nearby.
class SellerDeliveryOpsScreen : public QWidget {
  Q_OBJECT
public:
  explicit SellerDeliveryOpsScreen(SellerDeliveryOpsScreenDeps deps, QWidget* parent = nullptr);
  ~SellerDeliveryOpsScreen() override;

  enum class Phase { idle, loading, loaded, failed };
  Phase phase() const { return m_phase; }
  bool busy() const { return m_busy; }
  const std::optional<SellerDeliveryOpsPayload>& payload() const { return m_payload; }
  QString errorText() const { return m_error; }

  QCoro::Task<void> reload();
  QCoro::Task<void> markReadyAndDispatch(SellerDeliveryOpsAssignment assignment);
  QCoro::Task<void> markReady(SellerDeliveryOpsAssignment assignment);
  QCoro::Task<void> markStoreDelivery(SellerDeliveryOpsAssignment assignment);
  QCoro::Task<void> markStoreOut(SellerDeliveryOpsAssignment assignment);
  QCoro::Task<void> markStoreDelivered(SellerDeliveryOpsAssignment assignment);
  QCoro::Task<void> assignInternalDriver(SellerDeliveryOpsAssignment assignment, std::vector<SellerInternalDriver> drivers);
  QCoro::Task<void> requestNearby(SellerDeliveryOpsAssignment assignment);
  QCoro::Task<void> addInternalDriver();
  QCoro::Task<void> removeInternalDriver(SellerInternalDriver driver);
  QCoro::Task<void> openAssignment(SellerDeliveryOpsAssignment assignment);
  void openOrder(const SellerDeliveryOpsAssignment& assignment);

signals:
  void rebuilt();
  void changeFinished();  // after every change, sent or refused at its start

protected:
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  // One change sent to the service: the operation answers the snack bar text, or none for the
  // operation's success text.
  using Change = std::function<QCoro::Task<std::optional<QString>>(SellerPortalRepository&)>;
  QCoro::Task<bool> runChange(Change change, QString successText, std::function<void()> onSuccess = {});
  QCoro::Task<void> changeStatus(SellerDeliveryOpsAssignment assignment, QString status, QString mode);

  bool arabic() const;
  QString text(const char* english, const char* arabicText) const;
  void showSnack(const QString& message);
  void buildPage();
  void render();
  QWidget* buildBody();
  QWidget* buildAssignments(QWidget* parent);
  QWidget* buildAssignmentCard(const SellerDeliveryOpsAssignment& assignment, QWidget* parent);
  QWidget* buildDrivers(QWidget* parent);
  QWidget* buildAddDriver(QWidget* parent);
  QWidget* buildNearby(QWidget* parent);
  void runAction(const QString& key, const SellerDeliveryOpsAssignment& assignment);

  SellerDeliveryOpsScreenDeps m_deps;
  std::shared_ptr<SellerPortalRepository> m_repository;
  QPointer<QWidget> m_frame;
  bool m_frameArabic = false;
  QWidget* m_container = nullptr;
  QVBoxLayout* m_bodyLayout = nullptr;
  QPointer<QWidget> m_body;
  bool m_started = false;

  Phase m_phase = Phase::idle;
  std::optional<SellerDeliveryOpsPayload> m_payload;
  QString m_error;
  int m_loadNumber = 0;
  bool m_busy = false;
  // The add-driver fields' texts survive the rebuilds of the page.
  QString m_nameText;
  QString m_phoneText;
};

}  // namespace kivo
