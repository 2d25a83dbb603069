#pragma once

#include "features/dashboard/domain/common/role_models.h"
#include "features/dashboard/presentation/screens/admin/kit/admin_shared.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <optional>
#include <vector>

class QVBoxLayout;

namespace kivo {

class DashboardPage;

namespace admin {

// The role name rules on the trimmed text, in order: not empty, 2 to 255 characters, then only
// lower-case Latin letters and underscores. None when it passes.
std::optional<QString> roleNameError(bool arabic, const QString& text);

// The chips of a role's permissions: the first six names, then "+" + the others + " more" /
// " المزيد" when there are more.
QStringList rolePermissionChips(bool arabic, const RoleModel& role);

// The role cards' grid for the width inside the page: 3 columns from 1100 (width to height
// 1.55), 2 from 820 (1.4), else one column of cards as tall as they need.
struct RoleGridShape {
  int columns = 1;
  double ratio = 0;  // 0: not bounded
  bool operator==(const RoleGridShape&) const = default;
};
RoleGridShape roleGridShapeFor(int width);

// The role name dialog: the trimmed name, none for Cancel.
QCoro::Task<std::optional<QString>> promptRoleName(QWidget* context, QString title, QString initial = QString());

}  // namespace admin

// The staff roles at "/admin/roles" with their permissions, both lists loaded together (nothing
// shows unless both came). Super administrators create, rename and delete roles and choose each
// role's permissions; every change is followed by a new load. The load runs for every user, but
// without "roles.view" the page says "Not allowed".
class AdminRolesScreen : public QWidget {
  Q_OBJECT
public:
  enum class LoadState { loading, failed, loaded };

  explicit AdminRolesScreen(AdminScreenDeps deps, QWidget* parent = nullptr);

  LoadState loadState() const { return m_state; }
  const std::vector<RoleModel>& roles() const { return m_roles; }
  const std::vector<PermissionModel>& permissions() const { return m_permissions; }
  DashboardPage* frame() const;

  // A new load, shown as loading until it ends; completes then (a failure shows, it is not thrown).
  QCoro::Task<void> refresh();
  // The permissions editor of `role`: true when it saved.
  QCoro::Task<bool> editPermissions(RoleModel role);

signals:
  void contentChanged();

protected:
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  void buildFrame();
  void renderContent();
  QWidget* roleCard(const RoleModel& role);
  QCoro::Task<void> createRole();
  QCoro::Task<void> renameRole(RoleModel role);
  QCoro::Task<void> deleteRole(RoleModel role);
  QCoro::Task<void> changePermissions(RoleModel role);
  void toastError(std::exception_ptr error);
  bool allowed(const char* permission) const;
  QString text(const char* english, const char* arabic) const;

  AdminScreenDeps m_deps;
  QPointer<QWidget> m_frame;
  QVBoxLayout* m_content = nullptr;
  LoadState m_state = LoadState::loading;
  std::vector<RoleModel> m_roles;
  std::vector<PermissionModel> m_permissions;
  quint64 m_loadNumber = 0;
  bool m_started = false;
  bool m_frameArabic = false;
};

}  // namespace kivo
