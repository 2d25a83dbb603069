#pragma once

#include "features/dashboard/domain/admin/people/admin_people_records.h"
#include "features/dashboard/presentation/screens/admin/kit/admin_paged_section.h"
#include "features/dashboard/presentation/screens/admin/kit/admin_refresh_signal.h"
#include "features/dashboard/presentation/screens/admin/kit/admin_shared.h"
#include "features/dashboard/presentation/screens/admin/kit/admin_ui_kit.h"

#include <QPointer>
#include <QSet>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <memory>
#include <optional>

class QBoxLayout;
class QLineEdit;
class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace kivo {

class DashboardPage;
class KivoTimer;

// Every customer of the platform at "/admin/customer", 30 a page: the people tabs, a search
// applied 250 ms after the last keystroke (trimmed, only when it changed), and a table (from a
// 900 px window) or cards until the administrator picks a view, which then stays. A customer
// opens its page or is deleted after a confirmation; a delete runs once per press and reloads
// the page shown.
class AdminCustomersScreen : public QWidget {
  Q_OBJECT
public:
  static constexpr int kTableFrom = 900;
  static constexpr int kToolbarSideBySideFrom = 680;
  static constexpr int kToggleMaxWidth = 280;
  static constexpr std::chrono::milliseconds kSearchDelay{250};

  explicit AdminCustomersScreen(AdminScreenDeps deps, QWidget* parent = nullptr);
  ~AdminCustomersScreen() override;

  QString appliedSearch() const { return m_search; }
  int reloadCount() const { return m_reloadCount; }
  admin::AdminCollectionViewMode effectiveViewMode() const;
  // The list section's identity: "customers_table_" or "customers_cards_", the applied search,
  // "_" and the reload count; a new one starts the list afresh at page 1.
  QString sectionKey() const;
  admin::AdminPagedSectionView* section() const { return m_section; }
  DashboardPage* frame() const { return m_frame; }
  // Whether the toolbar's view switch stands under the search field.
  bool toggleUnderSearch() const;

  // The pull-to-refresh: the list starts again at page 1; ends with its first page or after 2 s.
  QCoro::Task<void> handleRefresh();

protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void buildFrame();
  QWidget* buildToolbar(QWidget* parent);
  void arrangeToolbar();
  void syncClearButton();
  void syncToggle();
  void syncSection();
  void applySearchNow();
  void clearSearch();
  void pickViewMode(admin::AdminCollectionViewMode mode);
  void navigateTo(const QString& path);
  QString currentPath() const;
  QString text(const char* english, const char* arabic) const;

  QList<QWidget*> tableCells(const AdminCustomerRow& row, admin::SectionRefresh refresh);
  QWidget* customerCard(QWidget* parent, const AdminCustomerRow& row, admin::SectionRefresh refresh);
  QWidget* actionBar(const AdminCustomerRow& row, admin::SectionRefresh refresh, bool compact, QWidget* asker);
  QCoro::Task<void> deleteCustomer(AdminCustomerRow row, admin::SectionRefresh refresh, QPointer<QWidget> asker);
  void setRowBusy(const QString& id, bool busy);

  AdminScreenDeps m_deps;
  QPointer<DashboardPage> m_frame;
  QWidget* m_body = nullptr;
  QLineEdit* m_searchField = nullptr;
  QToolButton* m_clearButton = nullptr;
  QWidget* m_toolbar = nullptr;
  QBoxLayout* m_toolbarLayout = nullptr;
  QPointer<admin::AdminCollectionViewToggle> m_toggle;
  QWidget* m_sectionHost = nullptr;
  QVBoxLayout* m_sectionLayout = nullptr;
  QPointer<admin::AdminPagedSectionView> m_section;
  QString m_sectionBuiltFor;
  std::unique_ptr<KivoTimer> m_searchTimer;
  QString m_search;
  int m_reloadCount = 0;
  std::optional<admin::AdminCollectionViewMode> m_chosenMode;
  std::shared_ptr<admin::AdminRefreshSignal> m_pendingRefresh;
  QSet<QString> m_busyRows;
  bool m_frameArabic = false;
};

}  // namespace kivo
