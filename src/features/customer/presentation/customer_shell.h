#pragma once

#include "core/network/reverse_geocoding.h"
#include "core/widgets/system_back.h"
#include "features/customer/presentation/customer_drawer.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>

class QHBoxLayout;
class QGraphicsOpacityEffect;
class QLabel;
class QPushButton;
class QToolButton;
class QVariantAnimation;
class QVBoxLayout;

namespace kivo {

class AuthController;
class Geolocation;
class GlassCard;
class KivoDrawer;
class KivoHttpClient;
class KivoSettingsController;
class ScreenNavigator;
class StatefulNavigationShell;

// What the customer frame reaches beyond the router; each may be none (router tests).
struct CustomerShellDeps {
  KivoSettingsController* settings = nullptr;
  AuthController* auth = nullptr;
  KivoHttpClient* http = nullptr;
  HomeLocationFor homeLocationFor;
  // The live notifications bell, built for the app bar's place (none: the place stays empty).
  std::function<QWidget*()> notificationsButton;
  Geolocation* geolocation = nullptr;   // for the location sheet
  ReverseGeocodingLookup reverseLookup;
};

// The frame of the customer area around the page of the current branch. Main pages (the tab
// roots, "/customer/rewards", "/customer/wallet" and the rides pages) get the app bar with the
// delivery place, the drawer and the bottom navigation (the five store tabs, or the rides bar in
// ride mode); detail pages get the bare page. The wallet has no back control of its own, so it
// counts as a main page: the app bar's back button or the tabs lead away from it. It keeps the
// history of visited tabs that the system back request walks through before it leaves the
// customer area.
class CustomerShell : public QWidget, public SystemBackRule {
  Q_OBJECT

public:
  static constexpr int kHistoryLimit = 24;
  static constexpr int kMaxWidth = 1400;
  static constexpr int kGlassFrom = 720;
  static constexpr int kNarrowBelow = 390;
  static constexpr int kTransitionMs = 220;

  // `navigationShell` is the router's five-branch shell (home, favourites, cart, orders,
  // profile); it outlives the frame. Takes ownership of `child`.
  CustomerShell(StatefulNavigationShell* navigationShell, QWidget* child, CustomerShellDeps deps = {},
                QWidget* parent = nullptr);
  ~CustomerShell() override;

  StatefulNavigationShell* navigationShell() const { return m_navigationShell; }
  QWidget* child() const { return m_child; }

  // One part of the delivery place as shown: none when blank, "Sadat City" / "مدينة السادات"
  // for that city in any letter case or in Arabic, else the trimmed name.
  static std::optional<QString> displayLocationName(const std::optional<QString>& name, bool arabic);
  // Governorate (unless none or the city), city and region joined with " • "; without a city
  // "Select Delivery Location" / "اختر موقع التوصيل".
  static QString locationLabelFor(const std::optional<QString>& governorate, const std::optional<QString>& city,
                                  const std::optional<QString>& region, bool arabic);
  // The cart badge for a total quantity: none below 1, the number up to 99, "99+" from 100.
  static std::optional<QString> cartBadgeText(std::int64_t total);

  QList<int> tabHistory() const { return m_history; }
  void recordTabVisit(int index);
  // Tab bar choice (also of the tab already shown).
  void chooseTab(int index);
  bool handleSystemBack() override;
  // The drawer's navigation: a few pages are pushed (back returns), every other path is gone to.
  void navigateFromDrawer(const QString& target);

  bool isMainPage() const { return m_mainPage; }
  bool isRidesPage() const { return m_ridesPage; }
  bool showsRidesBar() const { return m_ridesBarShown; }
  bool isGlassCardShown() const;
  QWidget* appBar() const { return m_appBar; }
  QWidget* bottomBar() const { return m_bottomBar; }
  KivoDrawer* drawer() const { return m_drawer; }
  void openDrawer();
  void openLocationSheet();
  QString locationLabelText() const;

protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
  // Every router change: a change of tab is counted at once (two changes within one turn of the
  // event loop are two visits), the rest of the redraw waits for the next turn.
  void onRouterChanged();

private:
  ScreenNavigator* navigator() const;
  QString currentLocation() const;
  QString currentPath() const;
  std::optional<AppUser> currentUser() const;
  void syncFromRouter();
  void noteCurrentTab();
  void refreshStatus();
  void refreshLocationLabel();
  void refreshAppBar();
  void rebuildBottomBar();
  void placePage();
  void startTransition();
  void applyTransition(double value);
  void afterNextFrame(std::function<void()> action);
  void goHomeRoot();
  void onSearch();
  QToolButton* addBarButton(QHBoxLayout* row, const QString& name, int index, const QString& label, QIcon icon,
                            bool selected, std::function<void()> onChoose);

  StatefulNavigationShell* m_navigationShell;
  QWidget* m_child;
  CustomerShellDeps m_deps;
  QList<int> m_history{0};
  int m_lastIndex = -1;
  bool m_mainPage = false;
  bool m_ridesPage = false;
  bool m_ridesBarShown = false;
  QString m_lastLocation;

  QWidget* m_appBar = nullptr;
  QToolButton* m_backButton = nullptr;
  QToolButton* m_menuButton = nullptr;
  QPushButton* m_logoButton = nullptr;
  QWidget* m_logo = nullptr;
  QPushButton* m_locationButton = nullptr;
  QLabel* m_locationCaption = nullptr;
  QLabel* m_locationText = nullptr;
  QToolButton* m_dashboardAction = nullptr;
  QWidget* m_notificationsSlot = nullptr;
  QToolButton* m_ticketsAction = nullptr;
  QToolButton* m_searchAction = nullptr;
  QHBoxLayout* m_titleRow = nullptr;

  QWidget* m_body = nullptr;
  QWidget* m_centre = nullptr;
  QVBoxLayout* m_centreLayout = nullptr;
  GlassCard* m_glass = nullptr;
  QWidget* m_plain = nullptr;
  QGraphicsOpacityEffect* m_fadeEffect = nullptr;
  QVariantAnimation* m_controller = nullptr;
  double m_fade = 1.0;

  QWidget* m_bottomBar = nullptr;
  QList<QToolButton*> m_barButtons;
  KivoDrawer* m_drawer = nullptr;
};

}  // namespace kivo
