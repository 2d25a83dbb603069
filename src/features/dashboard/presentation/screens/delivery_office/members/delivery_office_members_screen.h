#pragma once

#include "features/dashboard/domain/delivery_office/delivery_office_member.h"
#include "features/dashboard/presentation/screens/delivery_office/delivery_office_shared.h"

#include <QColor>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QTime>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>
#include <vector>

class QVBoxLayout;

namespace kivo::office {

// ---- Shifts, balances and roles of members ----------------------------------------------------------

// "8:5" is 08:05 and "08:30:00" 08:30; "8", "24:00" and "8:x" are none.
std::optional<QTime> officeParseShiftTime(const QString& text);
// Both ends written (whether or not they read as times).
bool officeMemberHasSchedule(const DeliveryOfficeMember& member);
// `now` inside the shift, both ends included; a shift over midnight holds from its start to its
// end the next day, one that starts where it ends holds all day.
bool officeMemberWithinShift(const DeliveryOfficeMember& member, const QTime& now);
// Active, scheduled, inside the shift, and not a driver whose intake is paused.
bool officeMemberWorkingNow(const DeliveryOfficeMember& member, const QTime& now);

struct OfficeBadgeColours {
  QColor background;
  QColor border;
  QColor text;
  QString label;
};
// "Working now", "Off shift" (a driver), "Scheduled" (anyone else) or "No schedule".
OfficeBadgeColours officeShiftVisual(const DeliveryOfficeMember& member, const QTime& now, bool arabic);
// Red below 10, amber below 100, green from 100; a missing balance counts as 0.
OfficeBadgeColours officeBalanceTone(std::optional<double> balance);

// The filter chips' labels: "All", "Supervisors", "Drivers", "Customer service"; "All" for any
// other value.
QString officeRoleFilterLabel(const QString& role, bool arabic);
// A member's role on its pill: the filter label of the three, "Manager" for "manager", else the
// role as sent.
QString officeRolePillLabel(const QString& role, bool arabic);
// The digits and "+" of a phone number ("+20 100-123" is "+20100123").
QString officeDialNumber(const QString& phone);

// The members of one role ("all": every one), in the service's order.
std::vector<DeliveryOfficeMember> officeMembersOfRole(const std::vector<DeliveryOfficeMember>& members, const QString& role);

// ---- The screen ----------------------------------------------------------------------------------------

// "/delivery-office/members": the office's people by role, with their shift now, balance,
// commission and limit, 20 a page, as a table from 800 wide and as cards below; the manager's and
// supervisors' actions on them (approve, reject, remove, edit, pause or resume a driver's intake,
// the wallet). A reload keeps the filter and the page; a failed load shows its failure with
// "Retry".
class DeliveryOfficeMembersManageScreen : public QWidget {
  Q_OBJECT
public:
  enum class LoadState { running, succeeded, failed };
  static constexpr int kTableFromWidth = 800;

  explicit DeliveryOfficeMembersManageScreen(OfficeScreenDeps deps, QWidget* parent = nullptr);
  ~DeliveryOfficeMembersManageScreen() override;

  QCoro::Task<void> reload();
  void setRoleFilter(const QString& role);
  void setPage(int page);

  QCoro::Task<void> approve(DeliveryOfficeMember member);
  QCoro::Task<void> reject(DeliveryOfficeMember member);
  QCoro::Task<void> remove(DeliveryOfficeMember member);
  QCoro::Task<void> toggleOrderIntake(DeliveryOfficeMember member);
  QCoro::Task<void> edit(DeliveryOfficeMember member);
  QCoro::Task<void> adjustMemberWallet(DeliveryOfficeMember member);
  QCoro::Task<void> callOfficePhone(QString phone);
  void openDetails(const DeliveryOfficeMember& member);

  LoadState shownLoadState() const { return m_state; }
  const std::vector<DeliveryOfficeMember>& members() const { return m_members; }
  QString roleFilter() const { return m_filter; }
  int page() const { return m_page; }
  // The page shown: the stored one clamped to the pages of the filtered list.
  int shownPage() const;
  bool showsTable() const { return m_wide; }
  bool isManager() const;
  bool canControlDriverIntake() const;

signals:
  void rebuilt();

protected:
  void changeEvent(QEvent* event) override;

private:
  TimeSource& time() const;
  std::optional<AppUser> currentUser() const;
  void snack(const QString& text);
  QCoro::Task<void> runMemberAction(QString memberId, QCoro::Task<void> request, QString successText);
  void rebuildFrame();
  void scheduleRebuild();
  void rebuild();
  QWidget* buildChips(QWidget* parent);
  QWidget* buildTable(const std::vector<DeliveryOfficeMember>& page, QWidget* parent);
  QWidget* buildCard(const DeliveryOfficeMember& member, QWidget* parent);

  OfficeScreenDeps m_deps;
  quint64 m_generation = 0;
  LoadState m_state = LoadState::running;
  std::vector<DeliveryOfficeMember> m_members;
  QString m_errorText;
  QString m_filter = QStringLiteral("all");
  int m_page = 1;
  bool m_wide = true;
  QSet<QString> m_busyMembers;  // an action on these runs
  bool m_rebuildQueued = false;
  QPointer<QWidget> m_pageFrame;
  QWidget* m_body = nullptr;
  QVBoxLayout* m_column = nullptr;
};

}  // namespace kivo::office
