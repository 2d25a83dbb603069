#pragma once

#include "features/auth/domain/app_user.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QScrollArea;
class QVBoxLayout;

namespace kivo {

class AuthController;
class ScreenNavigator;

// The role home path of a user, as the router gives it ("/login" without a user).
using HomeLocationFor = std::function<QString(const std::optional<AppUser>&)>;

// The title of the drawer's dashboard entry, by the first rule that holds.
QString customerDashboardTitleFor(const std::optional<AppUser>& user, bool arabic, bool captainApproved);
// The path of the user's own dashboard, or none for customers (and for nobody signed in).
std::optional<QString> customerDashboardPathFor(const std::optional<AppUser>& user, const HomeLocationFor& homeLocationFor,
                                                bool captainApproved = false);

struct CustomerDrawerDeps {
  AuthController* auth = nullptr;  // none: nobody signed in
  HomeLocationFor homeLocationFor;
  ScreenNavigator* navigator = nullptr;       // ride mode switches go through it
  std::function<void(QString)> navigate;      // the shell's push-or-go callback
  std::function<void()> closeDrawer;
  QString currentPath;
};

// The customer area's side drawer: the customer pages, the partner applications (or their
// review state), the user's dashboard and the store / rides mode card. Rebuilt whenever the
// captain flag or the ride flags change.
class CustomerDrawer : public QWidget {
  Q_OBJECT

public:
  explicit CustomerDrawer(CustomerDrawerDeps deps, QWidget* parent = nullptr);

  // The entries in the order shown: the target path of each navigation entry, "pending:<kind>" of
  // each application under review, "divider", "logout" or "login" (tests and keyboard order).
  QStringList entryKeys() const { return m_keys; }

signals:
  void loggedOut();

private:
  void rebuild();
  void addItem(QVBoxLayout* list, const QString& icon, const QString& title, const QString& target);
  void addPending(QVBoxLayout* list, const QString& kind, const QString& icon, const QString& title,
                  const QString& message);
  void addDivider(QVBoxLayout* list);
  QWidget* buildModeSwitcher();
  void go(const QString& target);
  QCoro::Task<void> logout();

  CustomerDrawerDeps m_deps;
  QScrollArea* m_scroll = nullptr;
  QWidget* m_listHost = nullptr;
  QStringList m_keys;
};

}  // namespace kivo
