#pragma once

#include "features/dashboard/domain/delivery_office/delivery_office_settlement.h"
#include "features/dashboard/presentation/screens/delivery_office/delivery_office_shared.h"

#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>
#include <vector>

class QPushButton;
class QVBoxLayout;

namespace kivo::office {

// The settlements a viewer sees: every one for the manager, else those whose status, trimmed and
// lower-cased, is not "confirmed".
std::vector<DeliveryOfficeSettlement> officeVisibleSettlements(const std::vector<DeliveryOfficeSettlement>& settlements,
                                                               bool manager);
// The driver card's state of today's settlement, from its status lower-cased ("" for none):
// "Confirmed", "Submitted", "Waiting supervisor", "Received by supervisor", "Waiting manager",
// else "Not submitted".
QString officeDriverDayStateLabel(const QString& lowerStatus, bool arabic);
// The statuses, lower-cased, after which today's settlement is no longer the driver's to hand over.
bool officeDriverDayClosed(const QString& status);

// "/delivery-office/settlements": the drivers' daily cash on its way from driver to supervisor to
// manager. A driver hands over the day's cash from the card at the top; a supervisor receives it,
// passes it on and records a driver's settlement; the manager deducts and confirms, one by one or
// the ticked ones together; everyone else looks. Each press stays busy until its answer, and a
// failed list shows its failure with "Retry" rather than an empty office.
class DeliveryOfficeSettlementsManageScreen : public QWidget {
  Q_OBJECT
public:
  enum class LoadState { running, succeeded, failed };

  explicit DeliveryOfficeSettlementsManageScreen(OfficeScreenDeps deps, QWidget* parent = nullptr);
  ~DeliveryOfficeSettlementsManageScreen() override;

  // A new load made the shown one; the newest answer is shown, and this one's failure reaches
  // the caller.
  QCoro::Task<void> reload();

  QCoro::Task<void> openSettlementDetails(DeliveryOfficeSettlement settlement);
  QCoro::Task<void> applyDeduction(DeliveryOfficeSettlement settlement);
  QCoro::Task<void> confirmSettlement(DeliveryOfficeSettlement settlement);
  QCoro::Task<void> supervisorConfirmSettlement(DeliveryOfficeSettlement settlement);
  QCoro::Task<void> submitSettlementToManager(DeliveryOfficeSettlement settlement);
  QCoro::Task<void> confirmSelectedSettlements();
  QCoro::Task<void> declareMySettlement();
  QCoro::Task<void> submitSettlementForDriver();

  // Ticks or unticks a settlement for bulk confirmation, keeping the order of ticking.
  void setSelected(const QString& settlementId, bool selected);

  LoadState shownLoadState() const { return m_state; }
  const std::vector<DeliveryOfficeSettlement>& settlements() const { return m_settlements; }
  const QStringList& selection() const { return m_selection; }
  bool isDeclaring() const { return m_declaring; }
  bool isManager() const;
  bool isSupervisor() const;
  bool isDriver() const;

signals:
  void rebuilt();

protected:
  void changeEvent(QEvent* event) override;

private:
  TimeSource& time() const;
  std::optional<AppUser> currentUser() const;
  QString today() const;
  void snack(const QString& text);
  // Awaits `request`, then reloads and shows `successText` (or the failure's text); `onSent` runs
  // once the request has succeeded, `release` (which ends the press's busy state) at the end, both
  // only while the page lives.
  QCoro::Task<void> completeAction(QCoro::Task<void> request, QString successText, std::function<void()> release,
                                   std::function<void()> onSent = {});
  void updateRecordButton();
  QCoro::Task<void> settlementStep(DeliveryOfficeSettlement settlement, int step);
  void rebuildFrame();
  void scheduleRebuild();
  void rebuild();
  QWidget* buildSettlementCard(const DeliveryOfficeSettlement& settlement, QWidget* parent);
  QWidget* buildDriverCard(QWidget* parent);

  OfficeScreenDeps m_deps;
  quint64 m_generation = 0;
  LoadState m_state = LoadState::running;
  std::vector<DeliveryOfficeSettlement> m_settlements;
  QString m_errorText;
  QStringList m_selection;
  QSet<QString> m_busySettlements;  // a step or a deduction of these runs
  bool m_bulkBusy = false;
  bool m_declaring = false;
  bool m_recording = false;
  bool m_rebuildQueued = false;
  bool m_frameForSupervisor = false;
  QPointer<QWidget> m_pageFrame;
  QPointer<QPushButton> m_recordButton;
  QWidget* m_body = nullptr;
  QVBoxLayout* m_column = nullptr;
};

}  // namespace kivo::office
