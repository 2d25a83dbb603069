#pragma once

#include "features/dashboard/domain/delivery_office/delivery_office_member.h"
#include "features/dashboard/presentation/screens/delivery_office/delivery_office_shared.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <optional>

class QVBoxLayout;

namespace kivo::office {

// The settlement that waits for the manager: the first whose status is exactly "submitted" or
// "submitted_to_manager".
const DeliveryOfficeSettlement* officePendingSettlement(const DeliveryOfficeMemberDetailsPayload& details);
// The amount a supervisor or the manager records: trimmed, "," read as "."; none when it is no
// number or below 0 (an empty field included).
std::optional<double> readOfficeRecordedAmount(const QString& text);

// "/delivery-office/members/{id}": one member's profile, order figures, for a driver the day's
// settlement as it builds up, the settlement history and the orders; for a driver the supervisor
// or the manager records the day's cash, the manager confirms a settlement waiting for them and
// adjusts the wallet. Each press stays busy until its answer.
class DeliveryOfficeMemberDetailsScreen : public QWidget {
  Q_OBJECT
public:
  enum class LoadState { running, succeeded, failed };

  DeliveryOfficeMemberDetailsScreen(QString memberId, OfficeScreenDeps deps, QWidget* parent = nullptr);
  ~DeliveryOfficeMemberDetailsScreen() override;

  QCoro::Task<void> reload();
  QCoro::Task<void> submitSettlementForMember();
  QCoro::Task<void> confirmMemberSettlement();
  QCoro::Task<void> topupMemberWallet();

  LoadState shownLoadState() const { return m_state; }
  const std::optional<DeliveryOfficeMemberDetailsPayload>& details() const { return m_details; }
  bool isManager() const;
  bool isSupervisor() const;

signals:
  void rebuilt();

protected:
  void changeEvent(QEvent* event) override;

private:
  TimeSource& time() const;
  std::optional<AppUser> currentUser() const;
  void snack(const QString& text);
  QCoro::Task<void> completeAction(QCoro::Task<void> request, QString successText, bool* busy);
  void rebuildFrame();
  void scheduleRebuild();
  void rebuild();
  QWidget* buildProfileCard(const DeliveryOfficeMemberDetailsPayload& details, QWidget* parent);
  QWidget* buildPreviewCard(const DeliveryOfficeDriverSettlementPreview& preview, QWidget* parent);
  QWidget* buildSettlementsCard(const DeliveryOfficeMemberDetailsPayload& details, QWidget* parent);

  QString m_memberId;
  OfficeScreenDeps m_deps;
  quint64 m_generation = 0;
  LoadState m_state = LoadState::running;
  std::optional<DeliveryOfficeMemberDetailsPayload> m_details;
  QString m_errorText;
  bool m_settling = false;
  bool m_confirming = false;
  bool m_adjusting = false;
  bool m_rebuildQueued = false;
  QPointer<QWidget> m_pageFrame;
  QWidget* m_body = nullptr;
  QVBoxLayout* m_column = nullptr;
};

}  // namespace kivo::office
