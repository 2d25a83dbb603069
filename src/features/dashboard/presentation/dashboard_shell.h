#pragma once

#include "core/platform/app_lifecycle.h"
#include "core/widgets/system_back.h"
#include "features/auth/domain/app_user.h"
#include "features/dashboard/presentation/dashboard_nav_items.h"
#include "features/dashboard/presentation/dashboard_role.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>

class QGraphicsOpacityEffect;
class QHBoxLayout;
class QVariantAnimation;
class QVBoxLayout;

namespace kivo {

class DashboardNav;
class DashboardTopBar;
class GlassCard;
class KivoDrawer;
class KivoHttpClient;
class KivoSettingsController;
class KivoTimer;
class Preferences;
class ScreenNavigator;
class TimeSource;

// What the dashboard frame reaches beyond the router; each may be empty (router tests).
struct DashboardShellDeps {
  KivoHttpClient* http = nullptr;  // the pollers' repositories are built over it
  std::function<std::optional<AppUser>()> currentUser;
  QObject* userChanges = nullptr;  // emits changed() when the signed-in user may have changed
  std::function<QCoro::Task<void>()> logout;
  KivoSettingsController* settings = nullptr;
  std::function<QWidget*()> notificationsButton;  // the live bell of the top bar
  std::function<void()> startLocationTracking;
  std::function<void()> stopLocationTracking;
  std::function<QString()> matchedLocation;  // the router's last match; the path when empty
  std::function<void()> rebuildTopPage;      // builds the page shown afresh
  std::function<void(QWidget*)> autoPrintTick;  // the automatic-print monitor's pass when empty
  std::function<void()> autoPrintReset;         // the monitor's session reset when empty
  std::function<QCoro::Task<void>(int)> syncTaskbar;  // WindowsTaskbarBadge::sync when empty
  TimeSource* time = nullptr;         // TimeSource::system() when null
  Preferences* preferences = nullptr;  // Preferences::instance() when null
};

// The frame of every staff dashboard: the top bar, the navigation in a side panel (wide) or a
// drawer (narrow), the page on the brand background, the dashboard's own back navigation, and the
// badge pollers of its role that feed the entries and the taskbar count.
class DashboardShell : public QWidget, public SystemBackRule {
  Q_OBJECT

public:
  static constexpr int kWideFrom = 1024;
  static constexpr int kStepLimit = 30;
  static constexpr int kTransitionMs = 220;
  static constexpr const char* kSidebarCollapsedKey = "dashboard.desktop_sidebar_collapsed";

  // Takes ownership of `child` (the router's page host).
  DashboardShell(DashboardRole role, QWidget* child, DashboardShellDeps deps = {}, QWidget* parent = nullptr);
  ~DashboardShell() override;

  DashboardRole role() const { return m_role; }
  QWidget* child() const { return m_child; }
  DashboardTopBar* topBar() const { return m_topBar; }
  DashboardNav* sideNav() const { return m_sideNav; }
  DashboardNav* drawerNav() const { return m_drawerNav; }
  KivoDrawer* drawer() const { return m_drawer; }
  QWidget* sidePanel() const;

  // The role's home location; the delivery role's depends on the user.
  static QString homeLocationFor(DashboardRole role, const std::optional<AppUser>& user);
  // The location the shell treats as current.
  static QString resolveDrawerLocation(const QList<DashboardNavItem>& items, const QString& matchedLocation,
                                       const QString& path);
  // The side panel's target width.
  static int sidePanelWidthFor(DashboardRole role, bool collapsed, bool pos, int width);

  QString location() const { return m_location; }
  QString home() const;
  QStringList dashboardSteps() const { return m_dashboardSteps; }
  bool sidebarCollapsed() const { return m_sidebarCollapsed; }
  bool pageOnCard() const;
  QString pageKey() const { return m_pageKey; }
  const DashboardNavCounts& counts() const { return m_counts; }
  QList<DashboardNavItem> navItems() const;
  bool locationTrackingStarted() const { return m_locationTrackingStarted; }
  // Which timers run now.
  bool sellerPollersRunning() const;
  bool adminPollerRunning() const;
  bool officeTicketsPollerRunning() const;

  void onNavigate(const QString& path);
  void handleBack();
  bool handleSystemBack() override;
  void onMenuPressed();
  void toggleSidebar();
  void onLogoTap();
  QCoro::Task<void> onLogout();

  // The refreshes, also run by the timers; each returns at once for a role not its own.
  QCoro::Task<void> refreshSellerOrdersCount();
  QCoro::Task<void> refreshAdminOrdersCount();
  QCoro::Task<void> refreshInventoryAlertsCount();
  QCoro::Task<void> refreshDeliveryOfficeTicketsCount();
  QCoro::Task<void> refreshSellerFinanceAlertState();
  void tickSellerAutoPrint();

  // Order statuses as the badges count them.
  static QString normalizeDashboardOrderStatus(const QString& status);

signals:
  // The entries, the location or a count changed and the frame was drawn again.
  void redrawn();

protected:
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

private slots:
  void handleUserChanges();
  void handleRouterChanges();

private:
  ScreenNavigator* navigator() const;
  std::optional<AppUser> currentUser() const;
  TimeSource& time() const;
  Preferences& preferences() const;
  void afterFrame(std::function<void()> action);
  void sendTaskbar(int count);

  void dependencyChanged();
  static int& locationTrackingHolders();
  void beginLocationTracking();
  void endLocationTracking();
  void onLifecycleChanged(AppLifecycle::State state);
  void syncFromRouter();
  void redraw();
  void placeFrame();
  void startTransition();
  void recordDashboardStep(const QString& location, const QString& home);
  void loadSellerNavVisibility();

  void startSellerPollersIfNeeded();
  void stopSellerPollers();
  void startAdminOrdersPollerIfNeeded();
  void stopAdminOrdersPoller();
  void startDeliveryOfficeTicketsPollerIfNeeded();
  void stopDeliveryOfficeTicketsPoller();
  void setCounts(const DashboardNavCounts& counts);
  // A count read as a page's total: stored unless a newer read of it started; a failure gives 0.
  QCoro::Task<void> refreshTotalCount(std::function<QCoro::Task<std::int64_t>(KivoHttpClient&)> read,
                                      int DashboardNavCounts::*field, quint64 DashboardShell::*runs);
  std::unique_ptr<KivoTimer> startTimer(std::chrono::milliseconds period, QCoro::Task<void> (DashboardShell::*refresh)());

  DashboardRole m_role;
  QWidget* m_child;
  DashboardShellDeps m_deps;

  bool m_locationTrackingStarted = false;
  bool m_isForeground = true;
  bool m_sidebarCollapsed = false;
  std::unique_ptr<KivoTimer> m_inventoryAlertsTimer;
  std::unique_ptr<KivoTimer> m_adminOrdersTimer;
  std::unique_ptr<KivoTimer> m_sellerOrdersTimer;
  std::unique_ptr<KivoTimer> m_sellerAutoPrintTimer;
  std::unique_ptr<KivoTimer> m_officeTicketsTimer;
  DashboardNavCounts m_counts;
  int m_contentGeneration = 0;
  bool m_sellerNavVisibilityLoaded = false;
  QStringList m_dashboardSteps;
  std::optional<AppUser> m_lastUser;
  bool m_dependencySeen = false;
  // The newest refresh of each count wins: a completion of an older one stores nothing.
  quint64 m_sellerOrdersRun = 0;
  quint64 m_adminOrdersRun = 0;
  quint64 m_inventoryRun = 0;
  quint64 m_officeTicketsRun = 0;
  quint64 m_financeRun = 0;

  QString m_location;
  QString m_pageKey;
  DashboardTopBar* m_topBar = nullptr;
  DashboardNav* m_sideNav = nullptr;
  DashboardNav* m_drawerNav = nullptr;
  KivoDrawer* m_drawer = nullptr;
  QWidget* m_body = nullptr;
  QHBoxLayout* m_row = nullptr;
  QWidget* m_sideHolder = nullptr;
  GlassCard* m_sideCard = nullptr;
  int m_pageMargin = 0;
  int m_slideOffset = 0;
  QWidget* m_pageArea = nullptr;
  QVBoxLayout* m_pageAreaLayout = nullptr;
  GlassCard* m_pageCard = nullptr;
  QWidget* m_pagePlain = nullptr;
  QGraphicsOpacityEffect* m_fade = nullptr;
  QVariantAnimation* m_pageTransition = nullptr;
  QVariantAnimation* m_sideWidthAnimation = nullptr;
  int m_sideWidthTarget = -1;
};

}  // namespace kivo
