#pragma once

#include "core/utils/json.h"
#include "features/dashboard/domain/admin/approvals/admin_partner_records.h"
#include "features/dashboard/presentation/screens/admin/kit/admin_paged_section.h"
#include "features/dashboard/presentation/screens/admin/kit/admin_shared.h"
#include "features/dashboard/presentation/screens/admin/kit/admin_ui_kit.h"

#include <QPointer>
#include <QSet>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>

class QLineEdit;
class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace kivo {

class DashboardPage;
class KivoTimer;

namespace admin {
class AdminRefreshSignal;
}

// The platform's delivery partners at "/admin/delivery", 30 a page: searched (250 ms after the
// last keystroke, trimmed) and filtered by the seven status chips, as a table (from a 900 px
// window) or cards until the administrator picks a view. Each partner opens, blocks or unblocks
// and deletes; an id without digits sends nothing. Above the list the live fleet panel counts
// the drivers and the ready orders waiting for one, from which an order is assigned to a driver.
class AdminDeliveryScreen : public QWidget {
  Q_OBJECT
public:
  static constexpr int kPerPage = 30;
  static constexpr int kTableFrom = 900;
  static constexpr int kCardsStackBelow = 340;
  static constexpr std::chrono::milliseconds kSearchDelay{250};
  static constexpr std::chrono::milliseconds kAssignSnack{4000};

  explicit AdminDeliveryScreen(AdminScreenDeps deps, QWidget* parent = nullptr);
  ~AdminDeliveryScreen() override;

  QString appliedSearch() const { return m_search; }
  QString statusFilter() const { return m_status; }
  int reloadCounter() const { return m_reloadCounter; }
  admin::AdminCollectionViewMode effectiveViewMode() const;
  // The list section's identity: a new one starts the list afresh at page 1.
  QString sectionKey() const;
  admin::AdminPagedSectionView* section() const { return m_section; }
  const std::optional<Json>& fleetMap() const { return m_fleetMap; }
  bool fleetLoading() const { return m_fleetLoading; }
  DashboardPage* frame() const;

  // The pull-to-refresh: the list starts again at page 1; ends with its first page or after 2 s.
  QCoro::Task<void> handleRefresh();
  // Loads the fleet map; the newest started load is the one kept, a failure keeps what is shown.
  QCoro::Task<void> loadFleetMap();
  // Asks for a driver and assigns the order to them.
  QCoro::Task<void> assignOrderToDriver(std::int64_t orderId);

signals:
  // The fleet panel was built again.
  void fleetPanelChanged();

protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  void buildFrame();
  QWidget* buildSearchCard(QWidget* parent);
  QWidget* buildStatusChips(QWidget* parent);
  void renderFleetPanel();
  void syncChips();
  void syncClearButton();
  void syncSection();
  void syncToggle();
  void applySearchNow();
  void clearSearch();
  void setStatus(const QString& status);
  void pickViewMode(admin::AdminCollectionViewMode mode);
  void pageArrived();
  void retryFirstFleetLoad();
  QString text(const char* english, const char* arabic) const;

  QList<QWidget*> tableCells(const AdminDeliveryRow& row, admin::SectionRefresh refresh);
  QWidget* partnerCard(QWidget* parent, const AdminDeliveryRow& row, admin::SectionRefresh refresh);
  QList<QWidget*> rowActions(const AdminDeliveryRow& row, admin::SectionRefresh refresh, QWidget* parent);
  QCoro::Task<void> blockPartner(AdminDeliveryRow row, admin::SectionRefresh refresh);
  QCoro::Task<void> unblockPartner(AdminDeliveryRow row, admin::SectionRefresh refresh);
  QCoro::Task<void> deletePartner(AdminDeliveryRow row, admin::SectionRefresh refresh);
  // Runs `send` inside the loading dialog for the row (once at a time), then reloads the page.
  QCoro::Task<void> runRowAction(QString rowId, std::function<QCoro::Task<void>()> send, admin::SectionRefresh refresh);

  AdminScreenDeps m_deps;
  QPointer<QWidget> m_frame;
  QWidget* m_body = nullptr;
  QVBoxLayout* m_bodyLayout = nullptr;
  QLineEdit* m_searchField = nullptr;
  QToolButton* m_clearButton = nullptr;
  QWidget* m_fleetHost = nullptr;
  QVBoxLayout* m_fleetLayout = nullptr;
  QList<QPushButton*> m_chipButtons;
  QWidget* m_toggleHost = nullptr;
  QPointer<admin::AdminCollectionViewToggle> m_toggle;
  QWidget* m_sectionHost = nullptr;
  QVBoxLayout* m_sectionLayout = nullptr;
  QPointer<admin::AdminPagedSectionView> m_section;
  QString m_sectionBuiltFor;
  std::unique_ptr<KivoTimer> m_searchTimer;
  QString m_search;
  QString m_status = QStringLiteral("all");
  int m_reloadCounter = 0;
  std::optional<admin::AdminCollectionViewMode> m_chosenMode;
  std::shared_ptr<admin::AdminRefreshSignal> m_pendingRefresh;
  std::optional<Json> m_fleetMap;
  bool m_fleetLoading = false;
  quint64 m_fleetLoadNumber = 0;
  QSet<QString> m_busyRows;
  QSet<std::int64_t> m_assigning;
  bool m_frameArabic = false;
};

}  // namespace kivo
