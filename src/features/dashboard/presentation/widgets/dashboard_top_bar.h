#pragma once

#include "features/auth/domain/app_user.h"
#include "features/dashboard/presentation/dashboard_role.h"

#include <QWidget>

#include <functional>
#include <optional>

class QBoxLayout;
class QLabel;
class QToolButton;

namespace kivo {

class KivoLogoBadge;
class KivoSettingsController;

// The application bar of every staff dashboard: menu button, logo, product name over the role
// line, the live notifications bell and, for the staff roles, the theme switch. Customer service
// has a layout of its own. It keeps no state beyond what the shell hands it.
class DashboardTopBar : public QWidget {
  Q_OBJECT

public:
  static constexpr int kCompactBelow = 390;

  struct Deps {
    std::function<std::optional<AppUser>()> currentUser;
    KivoSettingsController* settings = nullptr;  // the theme switch stores through it
    std::function<QWidget*()> notificationsButton;  // the live bell (none: its place stays empty)
  };

  DashboardTopBar(DashboardRole role, Deps deps, QWidget* parent = nullptr);

  void setOnMenuPressed(std::function<void()> action) { m_onMenuPressed = std::move(action); }
  // Without an action the logo takes no taps.
  void setOnLogoTap(std::function<void()> action);
  void setLayoutState(bool wideLayout, bool sidebarCollapsed);

  // The height the frame reserves: 72 for the staff roles, 64 for customer service.
  static int preferredHeight(DashboardRole role);
  // The word of the role line.
  static QString roleLabel(DashboardRole role, const std::optional<AppUser>& user, bool arabic);
  // "<label> dashboard", or "لوحة تحكم <label>".
  static QString roleLine(DashboardRole role, const std::optional<AppUser>& user, bool arabic);

  bool isCompact() const;
  int toolbarHeight() const;
  QToolButton* menuButton() const { return m_menu; }
  QToolButton* themeSwitch() const { return m_themeSwitch; }
  QLabel* roleLineLabel() const { return m_roleLine; }
  KivoLogoBadge* logo() const { return m_logo; }
  QWidget* bell() const { return m_bell; }
  // Refreshes texts, icons and the compact form.
  void refresh();

protected:
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void toggleTheme();

  DashboardRole m_role;
  Deps m_deps;
  std::function<void()> m_onMenuPressed;
  std::function<void()> m_onLogoTap;
  bool m_wideLayout = false;
  bool m_sidebarCollapsed = false;
  QToolButton* m_menu = nullptr;
  KivoLogoBadge* m_logo = nullptr;
  QLabel* m_name = nullptr;
  QLabel* m_roleLine = nullptr;
  QWidget* m_bell = nullptr;
  QToolButton* m_themeSwitch = nullptr;
  QWidget* m_toolbar = nullptr;
};

}  // namespace kivo
