#pragma once

#include "core/utils/json.h"
#include "features/dashboard/domain/admin/money/admin_message_records.h"
#include "features/dashboard/presentation/screens/admin/kit/admin_paged_section.h"
#include "features/dashboard/presentation/screens/admin/kit/admin_shared.h"

#include <QColor>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>

class QPushButton;
class QVBoxLayout;

namespace kivo::admin {

class AdminCountChip;

// The look of a broadcast's status: its Arabic label, the ink on its pale fill and its icon. An
// unknown status shows its own text in red with an error mark.
struct BroadcastStatusLook {
  QString label;
  QColor ink;
  QColor fill;
  QString icon;
  bool operator==(const BroadcastStatusLook&) const = default;
};
BroadcastStatusLook broadcastStatusLook(const QString& status);

// The review's tabs, in the order they stand; the activity log only for super administrators.
enum class BroadcastTab { all, pendingApproval, scheduled, sent, rejected, auditLogs };
struct BroadcastTabSpec {
  BroadcastTab tab;
  const char* value;   // the tab's name in the table's identity
  const char* label;   // Arabic in every language
  const char* icon;
  const char* status;  // the status filter sent; nullptr for none
};
const std::array<BroadcastTabSpec, 6>& broadcastTabs();
const BroadcastTabSpec& broadcastTabSpec(BroadcastTab tab);

// How many broadcasts a due processing sent: its "stats"."sent" with the fraction dropped; 0 when
// either is missing or "sent" is no number. A "stats" that is no object is a failure (StateError).
std::int64_t dueBroadcastsSent(const Json& reply);

// The approval question of a request: its title in straight double quotes and its governorate,
// "الكل" when it has none.
QString broadcastApprovalQuestion(const AdminBroadcastItem& item);

// The review of the broadcast requests under the composer: the heading (with the two bulk actions
// of super administrators), the tab chips and the paged table of the selected tab (the requests,
// 20 a page as the service pages them, or the broadcasts' activity log, 10 a page). The table's
// identity is the tab's value and the reload counter, which rises on every successful change, a
// pull-to-refresh and a sent composition; a new one loads page 1. A failed request list shows
// as a failure (maintenance card, or the sync banner over the rows shown), never as an empty one.
// Texts are Arabic in both languages except the few the page names.
class AdminBroadcastReview : public QWidget {
  Q_OBJECT
public:
  static constexpr std::chrono::milliseconds kSnack{4000};

  explicit AdminBroadcastReview(AdminScreenDeps deps, QWidget* parent = nullptr);

  // What the page works out on each of its builds.
  void setContext(bool superAdmin, const QString& governorateName);
  bool superAdmin() const { return m_superAdmin; }

  BroadcastTab selectedTab() const { return m_tab; }
  // Selects `tab` (the selected one changes nothing; the log only for super administrators).
  void selectTab(BroadcastTab tab);
  int reloadCounter() const { return m_reloadCounter; }
  // A fresh table at page 1.
  void raiseReload();
  // "<tab value>_<counter>".
  QString sectionKey() const;
  AdminPagedSectionView* section() const { return m_section; }
  bool processingDue() const { return m_processingDue; }
  bool cancelling() const { return m_cancelling; }

  QCoro::Task<void> processDue();
  QCoro::Task<void> cancelPending();
  QCoro::Task<void> approve(AdminBroadcastItem item);
  QCoro::Task<void> reject(AdminBroadcastItem item);
  QCoro::Task<void> showDetails(AdminBroadcastItem item);
  QCoro::Task<void> showLogDetails(AdminAuditLogRow row);

signals:
  void reloadCounterChanged(int counter);

protected:
  void changeEvent(QEvent* event) override;

private:
  QString text(const char* english, const char* arabic) const;
  void build();
  void syncHeader();
  void syncBulkButtons();
  void syncChips();
  void syncSection();
  void setRowBusy(std::int64_t id, bool busy);
  QList<QWidget*> requestCells(const AdminBroadcastItem& item);
  QList<QWidget*> logCells(const AdminAuditLogRow& row);
  QWidget* statusBadge(const QString& status) const;

  AdminScreenDeps m_deps;
  bool m_superAdmin = false;
  QString m_governorateName;
  BroadcastTab m_tab = BroadcastTab::all;
  int m_reloadCounter = 0;
  bool m_processingDue = false;
  bool m_cancelling = false;
  QSet<std::int64_t> m_busyRows;
  bool m_builtArabic = false;

  QVBoxLayout* m_column = nullptr;
  QWidget* m_headerHost = nullptr;
  QVBoxLayout* m_headerLayout = nullptr;
  QPointer<QPushButton> m_processButton;
  QPointer<QPushButton> m_cancelButton;
  QWidget* m_chipsHost = nullptr;
  QVBoxLayout* m_chipsLayout = nullptr;
  QList<AdminCountChip*> m_chips;
  QWidget* m_sectionHost = nullptr;
  QVBoxLayout* m_sectionLayout = nullptr;
  QPointer<AdminPagedSectionView> m_section;
  QString m_sectionBuiltFor;
  QString m_headerBuiltFor;
};

}  // namespace kivo::admin
