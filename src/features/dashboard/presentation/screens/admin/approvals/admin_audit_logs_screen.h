#pragma once

// "/admin/audit-logs": the recorded actions of the platform, 10 a page, with a search (applied
// 250 ms after the last keystroke), entity filters, a table or cards at every width, each entry's
// details, and the approval of a broadcast that an entry requested.

#include "features/dashboard/domain/admin/money/admin_message_records.h"
#include "features/dashboard/presentation/screens/admin/kit/admin_paged_section.h"
#include "features/dashboard/presentation/screens/admin/kit/admin_shared.h"
#include "features/dashboard/presentation/screens/admin/kit/admin_ui_kit.h"
#include "features/dashboard/presentation/widgets/dashboard_pages.h"

#include <QAction>
#include <QLineEdit>
#include <QList>
#include <QPushButton>
#include <QPointer>
#include <QVBoxLayout>
#include <QSet>
#include <QStringList>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

namespace kivo {

class KivoTimer;

namespace admin {

class AdminRefreshSignal;

inline constexpr const char* kBroadcastRequestedAction = "notification.broadcast.requested";

// The entity types offered as filters, in order; the first (empty) is all.
const QStringList& auditEntityTypes();
// "All" / "الكل" for a blank type, else the type with "_" read as a blank.
QString auditEntityTypeLabel(bool arabic, const QString& type);
// The type column and field: the label, a blank and the entity id, trimmed.
QString auditTypeText(bool arabic, const AdminAuditLogRow& row);
// The broadcast number an entry may approve: its entity id as a whole number, for a broadcast
// request only.
std::optional<std::int64_t> auditApprovableBroadcast(const AdminAuditLogRow& row);
// The details as JSON indented by two blanks; {} when empty.
QString auditDetailsText(const AdminAuditLogRow& row);

}  // namespace admin

class AdminAuditLogsScreen : public QWidget {
  Q_OBJECT
public:
  static constexpr int kPageSize = 10;

  explicit AdminAuditLogsScreen(AdminScreenDeps deps, QWidget* parent = nullptr);
  ~AdminAuditLogsScreen() override;

  void setSearch(const QString& text);
  void clearSearch();
  void setEntityFilter(const QString& type);
  void setViewMode(admin::AdminCollectionViewMode mode);
  QCoro::Task<void> handleRefresh();
  // The details dialog of an entry; completes when it closed (and what it started ended).
  QCoro::Task<void> showDetails(AdminAuditLogRow row, admin::SectionRefresh reload);
  // Asks, then approves the broadcast the entry requested; completes when done, never fails.
  QCoro::Task<void> approveBroadcastFromLog(AdminAuditLogRow row, admin::SectionRefresh reload);

  QString appliedSearch() const { return m_appliedSearch; }
  QString entityFilter() const { return m_filter; }
  int generation() const { return m_generation; }
  admin::AdminCollectionViewMode viewMode() const { return m_viewMode; }
  QString sectionKey() const;
  admin::AdminPagedSectionView* section() const { return m_section; }
  QLineEdit* searchField() const { return m_search; }
  QAction* clearAction() const { return m_clear; }
  DashboardPage* frame() const { return m_frame; }

protected:
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  QString text(const char* english, const char* arabic) const;
  void buildFrame();
  void syncSection();
  void syncChips();
  admin::AdminPagedSectionView* makeSection(bool cards);
  QWidget* approveIcon(const AdminAuditLogRow& row, admin::SectionRefresh refresh);
  QWidget* approveButton(const AdminAuditLogRow& row, admin::SectionRefresh refresh);
  QWidget* viewButton(const AdminAuditLogRow& row, admin::SectionRefresh refresh);
  void startApproval(QPointer<QWidget> pressed, const AdminAuditLogRow& row, admin::SectionRefresh refresh);

  AdminScreenDeps m_deps;
  QPointer<DashboardPage> m_frame;
  QPointer<QLineEdit> m_search;
  QPointer<QAction> m_clear;
  QList<QPointer<QPushButton>> m_chips;
  QPointer<QVBoxLayout> m_sectionLayout;
  QPointer<admin::AdminPagedSectionView> m_section;
  std::unique_ptr<KivoTimer> m_debounce;
  QString m_pendingText;
  QString m_appliedSearch;
  QString m_filter;
  admin::AdminCollectionViewMode m_viewMode = admin::AdminCollectionViewMode::table;
  bool m_builtCards = false;
  bool m_frameArabic = false;
  int m_generation = 0;
  std::shared_ptr<admin::AdminRefreshSignal> m_refresh;
  QSet<std::int64_t> m_approving;
};

}  // namespace kivo
