#pragma once

#include "features/customer/domain/governorate_item.h"
#include "features/dashboard/domain/admin/people/admin_people_records.h"
#include "features/dashboard/presentation/screens/admin/kit/admin_paged_list.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <optional>
#include <vector>

class QPushButton;

namespace kivo {

namespace admin {

// The signed-in user's own row: its id equals the row's id written in decimal.
bool isOwnUserRow(const std::optional<AppUser>& user, const AdminUserRow& row);
// Which row actions a row offers and allows.
struct UserRowActions {
  bool topupShown = false;
  bool addRoleEnabled = false;
  bool editEnabled = false;
  bool deleteEnabled = false;
  bool operator==(const UserRowActions&) const = default;
};
UserRowActions userRowActions(const std::optional<AppUser>& user, const AdminUserRow& row, bool haveRoleNames);
// The governorate of a row, Arabic in every language: "🏢 " + name, else "🌐 عام" (the card's
// "🌐 عام (كافة المحافظات)").
QString userGovernorateText(const AdminUserRow& row, bool card);
// The loaded role names that the row does not hold yet, in their order.
QStringList rolesToAdd(const QStringList& roleNames, const QStringList& held);
}  // namespace admin

// The staff accounts at "/admin/users", 5 a page, searched on the service 250 ms after the last
// keystroke (trimmed, only when it changed), as a table from a 720 px window and as cards below.
// Super administrators create, edit and delete accounts and add roles; administration users
// credit or debit the wallets of sellers and delivery workers. A pull asks again for the roles
// and governorates and starts the list at page 1, ending with its first page or after 2 s.
class AdminUsersScreen : public admin::AdminPagedListScreen {
  Q_OBJECT
public:
  static constexpr int kCardsBelow = 720;

  explicit AdminUsersScreen(AdminScreenDeps deps, QWidget* parent = nullptr);

  int refreshCounter() const { return generation(); }
  bool narrow() const { return effectiveViewMode() == admin::AdminCollectionViewMode::cards; }
  bool rolesFinished() const { return m_rolesFinished; }
  const QStringList& roleNames() const { return m_roleNames; }
  const std::vector<GovernorateItem>& governorates() const { return m_governorates; }

  // The pull-to-refresh.
  QCoro::Task<void> handleRefresh() override;

protected:
  QList<QWidget*> listHeader(QWidget* body) override;
  void firstShown() override;
  void changeEvent(QEvent* event) override;

private:
  void syncActions();
  QCoro::Task<void> loadRoles();
  QCoro::Task<void> loadGovernorates();
  std::optional<AppUser> signedIn() const;

  QStringList columns() const;
  QWidget* createButton(admin::SectionRefresh refresh);
  QList<QWidget*> rowActions(const AdminUserRow& row, admin::SectionRefresh refresh);
  QList<QWidget*> tableCells(const AdminUserRow& row, admin::SectionRefresh refresh);
  QWidget* userCard(QWidget* parent, const AdminUserRow& row, admin::SectionRefresh refresh);

  QCoro::Task<void> createUser(admin::SectionRefresh refresh);
  QCoro::Task<void> editUser(AdminUserRow row, admin::SectionRefresh refresh);
  QCoro::Task<void> deleteUser(AdminUserRow row, admin::SectionRefresh refresh);
  QCoro::Task<void> assignRole(AdminUserRow row, admin::SectionRefresh refresh);
  QCoro::Task<void> topupWallet(AdminUserRow row);

  QPointer<QPushButton> m_create;
  QStringList m_roleNames;
  bool m_rolesFinished = false;
  quint64 m_rolesNumber = 0;
  std::vector<GovernorateItem> m_governorates;
  bool m_governoratesLoading = false;
  bool m_started = false;
};

}  // namespace kivo
