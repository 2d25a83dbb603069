#pragma once

#include "features/dashboard/domain/admin/stores/admin_product_records.h"
#include "features/dashboard/presentation/screens/admin/kit/admin_paged_section.h"
#include "features/dashboard/presentation/screens/admin/kit/admin_shared.h"
#include "features/dashboard/presentation/screens/admin/kit/admin_ui_kit.h"

#include <QList>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class QCheckBox;
class QHBoxLayout;
class QPushButton;
class QVBoxLayout;

namespace kivo {

class DashboardPage;

namespace admin {
class AdminListSearch;
class AdminRefreshSignal;
}

// Every product of the platform at "/admin/products", 30 a page: searched (250 ms after the last
// keystroke, trimmed), filtered by status and shown as a table (from a 900 px window) or cards
// until the administrator picks a view. Each product opens, shows or hides (by its status: shown
// when it reads "active") and deletes by the signed-in user's rights. Ticked products stay ticked
// across pages, searches, filters and views and are shown, hidden or deleted together; while a
// bulk action runs nothing else can be ticked or started.
class AdminProductsScreen : public QWidget {
  Q_OBJECT
public:
  static constexpr int kTableFrom = 900;
  static constexpr std::chrono::milliseconds kSearchDelay{250};
  static constexpr std::chrono::milliseconds kBulkSnack{4000};

  explicit AdminProductsScreen(AdminScreenDeps deps, QWidget* parent = nullptr);
  ~AdminProductsScreen() override;

  QString appliedSearch() const;
  QString statusFilter() const { return m_status; }
  int refreshGeneration() const { return m_generation; }
  admin::AdminCollectionViewMode effectiveViewMode() const;
  // The list section's identity: a new one starts the list afresh at page 1.
  QString sectionKey() const;
  admin::AdminPagedSectionView* section() const { return m_section; }
  // The ticked product ids, in the order they were ticked.
  const QList<std::int64_t>& selectedIds() const { return m_selected; }
  bool bulkRunning() const { return m_bulkDeleteRunning || m_bulkToggleRunning; }
  DashboardPage* frame() const;

  // The pull-to-refresh and the end of a bulk action: the list starts again at page 1; ends with
  // its first page or after 2 s.
  QCoro::Task<void> handleRefresh();
  QCoro::Task<void> bulkToggleSelected(bool show);
  QCoro::Task<void> bulkDeleteSelected();
  void selectProduct(std::int64_t id, bool selected);
  void clearSelection();

protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  void buildFrame();
  QWidget* buildControlsRow(QWidget* parent);
  void syncChips();
  void syncBulkBar();
  void syncToggle();
  void syncSection();
  void syncCheckBoxes();
  void setStatus(const QString& status);
  void pickViewMode(admin::AdminCollectionViewMode mode);
  void pageArrived();
  QString text(const char* english, const char* arabic) const;
  // A bulk button's label by the layout direction.
  QString directional(const QString& english, const QString& arabic) const;
  bool may(const char* permission) const;
  bool maySelect() const;

  QList<QWidget*> tableCells(const AdminProductRow& row, admin::SectionRefresh refresh);
  QWidget* productCard(QWidget* parent, const AdminProductRow& row, admin::SectionRefresh refresh);
  QList<QWidget*> rowActions(const AdminProductRow& row, admin::SectionRefresh refresh);
  QCheckBox* selectBox(const AdminProductRow& row);
  // Marks the row's show/hide and delete busy (off) or free again (by the rights).
  void setRowBusy(std::int64_t id, bool busy);
  QCoro::Task<void> toggleProductStatus(AdminProductRow row, admin::SectionRefresh refresh);
  QCoro::Task<void> deleteProduct(AdminProductRow row, admin::SectionRefresh refresh);

  AdminScreenDeps m_deps;
  QPointer<QWidget> m_frame;
  QWidget* m_body = nullptr;
  admin::AdminListSearch* m_search = nullptr;
  QList<QPushButton*> m_chipButtons;
  QWidget* m_bulkBar = nullptr;
  QHBoxLayout* m_bulkLayout = nullptr;
  QWidget* m_controlsRow = nullptr;
  QWidget* m_toggleHost = nullptr;
  QPointer<admin::AdminCollectionViewToggle> m_toggle;
  QWidget* m_sectionHost = nullptr;
  QVBoxLayout* m_sectionLayout = nullptr;
  QPointer<admin::AdminPagedSectionView> m_section;
  QString m_sectionBuiltFor;
  QString m_status;
  int m_generation = 0;
  std::optional<admin::AdminCollectionViewMode> m_chosenMode;
  std::shared_ptr<admin::AdminRefreshSignal> m_pendingRefresh;
  QList<std::int64_t> m_selected;
  bool m_bulkDeleteRunning = false;
  bool m_bulkToggleRunning = false;
  QSet<std::int64_t> m_busyRows;
  bool m_frameArabic = false;
};

}  // namespace kivo
