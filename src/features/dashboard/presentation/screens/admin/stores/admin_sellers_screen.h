#pragma once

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
#include <functional>
#include <memory>
#include <optional>

class QVBoxLayout;

namespace kivo {

class DashboardPage;

namespace admin {
class AdminListSearch;
class AdminRefreshSignal;
}

// The approved sellers at "/admin/sellers", 30 a page in the order the service sends them:
// searched (250 ms after the last keystroke, trimmed) and shown as a table (from a 900 px window)
// or cards until the administrator picks a view. Each seller opens, blocks or unblocks (a status
// holding "blocked" in any case) and deletes, each request inside the loading dialog; an id
// without digits sends nothing.
class AdminSellersScreen : public QWidget {
  Q_OBJECT
public:
  static constexpr int kPerPage = 30;
  static constexpr int kTableFrom = 900;
  static constexpr std::chrono::milliseconds kSearchDelay{250};

  explicit AdminSellersScreen(AdminScreenDeps deps, QWidget* parent = nullptr);
  ~AdminSellersScreen() override;

  QString appliedSearch() const;
  int refreshCount() const { return m_refreshCount; }
  admin::AdminCollectionViewMode effectiveViewMode() const;
  // The list section's identity: a new one starts the list afresh at page 1.
  QString sectionKey() const;
  admin::AdminPagedSectionView* section() const { return m_section; }
  DashboardPage* frame() const;

  // The pull-to-refresh: the list starts again at page 1; ends with its first page or after 2 s.
  QCoro::Task<void> handleRefresh();

protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  void buildFrame();
  void syncToggle();
  void syncSection();
  void pickViewMode(admin::AdminCollectionViewMode mode);
  void pageArrived();
  QString text(const char* english, const char* arabic) const;

  QList<QWidget*> tableCells(const AdminSellerRow& row, admin::SectionRefresh refresh);
  QWidget* sellerCard(QWidget* parent, const AdminSellerRow& row, admin::SectionRefresh refresh);
  QList<QWidget*> rowActions(const AdminSellerRow& row, admin::SectionRefresh refresh);
  QCoro::Task<void> blockSeller(AdminSellerRow row, admin::SectionRefresh refresh);
  QCoro::Task<void> unblockSeller(AdminSellerRow row, admin::SectionRefresh refresh);
  QCoro::Task<void> deleteSeller(AdminSellerRow row, admin::SectionRefresh refresh);
  // Runs `send` inside the loading dialog for the row (once at a time), then reloads the page.
  QCoro::Task<void> runRowAction(QString rowId, std::function<QCoro::Task<void>()> send, admin::SectionRefresh refresh);

  AdminScreenDeps m_deps;
  QPointer<QWidget> m_frame;
  QWidget* m_body = nullptr;
  admin::AdminListSearch* m_search = nullptr;
  QWidget* m_toggleHost = nullptr;
  QPointer<admin::AdminCollectionViewToggle> m_toggle;
  QWidget* m_sectionHost = nullptr;
  QVBoxLayout* m_sectionLayout = nullptr;
  QPointer<admin::AdminPagedSectionView> m_section;
  QString m_sectionBuiltFor;
  int m_refreshCount = 0;
  std::optional<admin::AdminCollectionViewMode> m_chosenMode;
  std::shared_ptr<admin::AdminRefreshSignal> m_pendingRefresh;
  QSet<QString> m_busyRows;
  bool m_frameArabic = false;
};

}  // namespace kivo
