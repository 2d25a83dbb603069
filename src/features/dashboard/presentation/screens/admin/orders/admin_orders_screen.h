#pragma once

#include "core/utils/time_source.h"
#include "features/dashboard/domain/admin/orders/admin_order_lane_counts.h"
#include "features/dashboard/presentation/screens/admin/kit/admin_paged_section.h"
#include "features/dashboard/presentation/screens/admin/kit/admin_shared.h"
#include "features/dashboard/presentation/screens/admin/kit/admin_ui_kit.h"
#include "features/dashboard/presentation/screens/admin/orders/admin_order_board_items.h"
#include "features/dashboard/presentation/screens/admin/orders/admin_order_rules.h"
#include "features/dashboard/presentation/screens/admin/rides/admin_rides_screen.h"
#include "features/dashboard/presentation/widgets/dashboard_pages.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QPromise>
#include <QSet>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <memory>
#include <optional>

class QLineEdit;
class QPushButton;
class QToolButton;
class QVBoxLayout;
class QVariantAnimation;

namespace kivo {

class Preferences;

namespace admin {

// A lane's chip: its icon, label and count pill ("..." while there is none), in the lane colour.
class AdminOrderLaneChip : public AdminCountChip {
  Q_OBJECT
public:
  AdminOrderLaneChip(AdminOrderLane lane, QWidget* parent = nullptr);
  AdminOrderLane lane() const { return m_lane; }

protected:
  void changeEvent(QEvent* event) override;

private:
  AdminOrderLane m_lane;
};

}  // namespace admin

// The board of every order of the platform at "/admin/order": the store orders by lane with live
// counts, search, a table or cards, the captains' rides, and both side by side on wide windows.
class AdminOrdersScreen : public QWidget {
  Q_OBJECT
public:
  static constexpr std::chrono::milliseconds kLaneCountsInterval{30000};
  static constexpr std::chrono::milliseconds kSearchDebounce{250};
  static constexpr std::chrono::milliseconds kRefreshCap{2000};
  static constexpr std::chrono::milliseconds kListRefreshInterval{20000};
  static constexpr int kWideFrom = 900;
  static constexpr int kSplitFrom = 1100;
  static constexpr int kPageSize = 30;

  // `preferences`: the application's shared store when null.
  explicit AdminOrdersScreen(AdminScreenDeps deps, Preferences* preferences = nullptr, QWidget* parent = nullptr);
  ~AdminOrdersScreen() override;

  admin::AdminOrdersSection section() const { return m_section; }
  admin::AdminOrdersSection shownSection() const;
  admin::AdminCollectionViewMode viewMode() const { return m_viewMode; }
  admin::AdminOrderLane lane() const { return m_lane; }
  QString appliedSearch() const { return m_appliedSearch; }
  const std::optional<AdminOrderLaneCounts>& laneCounts() const { return m_counts; }
  int reloadToken() const { return m_reloadToken; }
  // The list's identity: lane, view and applied search.
  QString listKey() const;
  QWidget* list() const { return m_list; }
  QList<admin::AdminOrderLaneChip*> laneChips() const { return m_chips; }
  QLineEdit* searchField() const { return m_search; }
  AdminRidesScreen* ridesScreen() const { return m_rides; }
  DashboardPage* frame() const { return m_frame; }
  bool isBusy(const QString& busyKey) const { return m_busy.contains(busyKey); }

  void setLane(admin::AdminOrderLane lane);
  void setViewMode(admin::AdminCollectionViewMode mode);
  void setSection(admin::AdminOrdersSection section);
  // The search field's change: applied 250 ms after the last one, trimmed, when it changed.
  void setSearch(const QString& text);
  void clearSearch();
  // The pull-to-refresh: the list's current page and the counts again; completes when the list
  // loaded a page or after 2 s.
  QCoro::Task<void> handleRefresh();
  // The poller's tick.
  void refreshLaneCountsSilently();
  // Starts an action on an order as its button does.
  void startOffer(admin::AdminOrderOffer offer, const AdminOrderRow& row, admin::SectionRefresh reload);

signals:
  void laneCountsChanged();
  void listReplaced();

protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  int windowWidth() const;
  admin::AdminOrderPermissions permissions() const;
  bool boardIsCurrentPath() const;
  void restoreViewMode();
  void loadLaneCounts();
  QCoro::Task<void> fetchCounts(quint64 generation, QString search, bool silent);
  admin::AdminOrderBoardHooks boardHooks();
  void showCounts();
  void applySearchNow();
  void arrange(bool force = false);
  void buildFrame();
  void buildStoresPanel();
  void placeToggle();
  void refreshLaneChips();
  void replaceList();
  void animateList(QWidget* list);
  void setBusy(const QString& key, bool busy);
  void keepButton(const QString& key, QPushButton* button);
  void completeRefreshSignal();
  QCoro::Task<void> deleteOrder(AdminOrderRow row, admin::SectionRefresh reload);
  void savePreference(const char* key, const QString& value);

  AdminScreenDeps m_deps;
  Preferences* m_preferences;
  admin::AdminOrdersSection m_section = admin::AdminOrdersSection::stores;
  admin::AdminCollectionViewMode m_viewMode = admin::AdminCollectionViewMode::table;
  bool m_viewModeChosen = false;
  bool m_preferencesRead = false;
  admin::AdminOrderLane m_lane = admin::AdminOrderLane::active;
  QString m_appliedSearch;
  std::unique_ptr<KivoTimer> m_searchDebounce;
  std::unique_ptr<KivoTimer> m_poller;
  std::optional<AdminOrderLaneCounts> m_counts;
  bool m_countsRequested = false;
  quint64 m_countsGeneration = 0;
  bool m_countsRefreshing = false;
  int m_reloadToken = 0;
  std::shared_ptr<QPromise<void>> m_refreshSignal;
  QSet<QString> m_busy;
  QHash<QString, QList<QPointer<QPushButton>>> m_busyButtons;
  bool m_started = false;

  // What the layout was built for.
  struct Arrangement {
    admin::AdminOrdersSection shown;
    bool wide;
    bool splitAllowed;
    bool arabic;
    bool operator==(const Arrangement&) const = default;
  };
  std::optional<Arrangement> m_arranged;

  QPointer<DashboardPage> m_frame;
  QWidget* m_storesPanel = nullptr;
  QVBoxLayout* m_storesLayout = nullptr;
  QLineEdit* m_search = nullptr;
  QToolButton* m_clear = nullptr;
  QWidget* m_searchRow = nullptr;
  QWidget* m_toggleInRow = nullptr;
  QWidget* m_toggleUnder = nullptr;
  QList<admin::AdminOrderLaneChip*> m_chips;
  QWidget* m_listHost = nullptr;
  QVBoxLayout* m_listLayout = nullptr;
  QPointer<QWidget> m_list;
  admin::PagedTableSection<AdminOrderRow>* m_tableList = nullptr;
  admin::PagedCardsSection<admin::AdminOrderCardGroup>* m_cardsList = nullptr;
  QWidget* m_listFade = nullptr;
  QString m_listKey;
  QPointer<QVariantAnimation> m_listAnimation;
  QPointer<AdminRidesScreen> m_rides;
};

}  // namespace kivo
