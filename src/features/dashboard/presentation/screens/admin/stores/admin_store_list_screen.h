#pragma once

#include "features/dashboard/domain/admin/stores/admin_store_records.h"
#include "features/dashboard/presentation/screens/admin/kit/admin_paged_section.h"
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

namespace admin {
// The end of a pull-to-refresh of the store list: the first page that arrives, or 2 s.
class AdminStoresRefreshWait : public QObject {
  Q_OBJECT
public:
  using QObject::QObject;
  void finish() {
    if (m_done) return;
    m_done = true;
    emit finished();
  }
  bool done() const { return m_done; }
signals:
  void finished();

private:
  bool m_done = false;
};
}  // namespace admin

// Every store of the platform at "/admin/store", ten a page: searched (250 ms after the last
// keystroke, trimmed), filtered by status and shown as a table (from a 900 px window) or as
// cards until the administrator picks a view, which then stays. Each store opens, shows or hides
// and deletes by the signed-in user's rights; a store action runs once per press and reloads the
// page shown.
class AdminStoresScreen : public QWidget {
  Q_OBJECT
public:
  static constexpr int kTableFrom = 900;
  static constexpr int kFilterRowSideBySideFrom = 620;
  static constexpr std::chrono::milliseconds kSearchDelay{250};
  static constexpr std::chrono::milliseconds kRefreshLimit{2000};

  explicit AdminStoresScreen(AdminScreenDeps deps, QWidget* parent = nullptr);
  ~AdminStoresScreen() override;

  QString appliedSearch() const { return m_search; }
  QString statusFilter() const { return m_status; }
  int refreshCount() const { return m_refreshCount; }
  admin::AdminCollectionViewMode effectiveViewMode() const;
  // The list section's identity: a new one starts the list afresh at page 1.
  QString sectionKey() const;
  admin::AdminPagedSectionView* section() const { return m_section; }
  DashboardPage* frame() const { return m_frame; }

  // The pull-to-refresh: the list starts again at page 1; ends with its first page or after 2 s.
  QCoro::Task<void> handleRefresh();

protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void buildFrame();
  QWidget* buildSearchCard(QWidget* parent);
  QWidget* buildFilterRow(QWidget* parent);
  void arrangeFilterRow();
  void syncChips();
  void syncClearButton();
  void syncSection();
  void applySearchNow();
  void clearSearch();
  void setStatus(const QString& status);
  void pickViewMode(admin::AdminCollectionViewMode mode);
  void pageArrived();
  QString text(const char* english, const char* arabic) const;

  QList<QWidget*> tableCells(const AdminStoreRow& row, admin::SectionRefresh refresh);
  QWidget* storeCard(QWidget* parent, const AdminStoreRow& row, admin::SectionRefresh refresh);
  QPushButton* actionButton(const QString& name, const QString& label, const QString& icon, QWidget* parent);
  void wireView(QPushButton* button, const AdminStoreRow& row);
  void wireToggle(QPushButton* button, const AdminStoreRow& row, admin::SectionRefresh refresh);
  void wireDelete(QPushButton* button, const AdminStoreRow& row, admin::SectionRefresh refresh);
  QCoro::Task<void> toggleStoreStatus(AdminStoreRow row, admin::SectionRefresh refresh);
  QCoro::Task<void> deleteStore(AdminStoreRow row, admin::SectionRefresh refresh);
  // Marks the row busy (its buttons off) until end(); false when it already was.
  bool beginRowAction(const QString& id);
  void endRowAction(const QString& id);
  bool may(const char* permission) const;

  AdminScreenDeps m_deps;
  QPointer<DashboardPage> m_frame;
  QWidget* m_body = nullptr;
  QVBoxLayout* m_bodyLayout = nullptr;
  QLineEdit* m_searchField = nullptr;
  QToolButton* m_clearButton = nullptr;
  QWidget* m_filterRow = nullptr;
  QBoxLayout* m_filterLayout = nullptr;
  QWidget* m_chips = nullptr;
  QList<QPushButton*> m_chipButtons;
  QPointer<admin::AdminCollectionViewToggle> m_toggle;
  QWidget* m_sectionHost = nullptr;
  QVBoxLayout* m_sectionLayout = nullptr;
  QPointer<admin::AdminPagedSectionView> m_section;
  QString m_sectionBuiltFor;
  std::unique_ptr<KivoTimer> m_searchTimer;
  QString m_search;
  QString m_status;
  int m_refreshCount = 0;
  std::optional<admin::AdminCollectionViewMode> m_chosenMode;
  QPointer<admin::AdminStoresRefreshWait> m_pendingRefresh;
  QSet<QString> m_busyRows;
  bool m_frameArabic = false;
};

}  // namespace kivo
