#pragma once

#include "features/dashboard/domain/admin/money/admin_message_records.h"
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

// The status of a top-up as the list names it ("Pending" / "قيد المراجعة", "Paid" / "تم الدفع",
// "Failed" / "فشل"; any other status as sent), compared trimmed and in lower case.
QString topupStatusLabel(const QString& status, bool arabic);
// The badge colours of a status: green for paid, red for failed, amber for any other.
AdminBadgeLook topupStatusLook(const QString& status);
// The payment method's name: InstaPay, Cash, Wallet, Card; any other as sent.
QString topupProviderLabel(const QString& provider, bool arabic);
// The receipt's address: the proxy address whenever the service sent one (an empty one too),
// else the plain one, trimmed; empty for none.
QString topupReceiptAddress(const AdminWalletTopupRow& row);
// What the confirm dialog's amount field opens with: two decimals above 0, else empty.
QString topupAmountFieldText(double amount);
}  // namespace admin

// The wallet top-up requests at "/admin/finance", 5 a page: a search applied 250 ms after the
// last keystroke, the four status chips (one always selected) and a table or cards. A pending
// request is confirmed as paid, with the amount received, a reference and a note, by those who
// may approve top-ups; anyone opens a receipt. After the confirm dialog the page shown reloads,
// and a confirmed top-up starts the list again at page 1.
class AdminFinanceScreen : public QWidget {
  Q_OBJECT
public:
  static constexpr std::chrono::milliseconds kSearchDelay{250};
  static constexpr std::chrono::milliseconds kStatusSnack{3000};
  static constexpr int kReferenceLimit = 150;
  static constexpr int kNoteLimit = 500;

  explicit AdminFinanceScreen(AdminScreenDeps deps, QWidget* parent = nullptr);
  ~AdminFinanceScreen() override;

  QString appliedSearch() const { return m_search; }
  QString statusFilter() const { return m_status; }
  int reloadCounter() const { return m_reloadCounter; }
  admin::AdminCollectionViewMode viewMode() const { return m_mode; }
  // "finance_table_" or "finance_cards_", the search, "_", the status, "_", the counter.
  QString sectionKey() const;
  admin::AdminPagedSectionView* section() const { return m_section; }
  DashboardPage* frame() const;
  // Whether the signed-in user may confirm top-ups.
  bool canApprove() const;

  void setStatus(const QString& status);
  void setViewMode(admin::AdminCollectionViewMode mode);
  // The pull-to-refresh: the list starts again at page 1; ends with its first page or after 2 s.
  QCoro::Task<void> handleRefresh();
  // The confirm dialog of `row`; completes when it has closed (and the reloads are asked for).
  QCoro::Task<void> confirmTopup(AdminWalletTopupRow row, admin::SectionRefresh refresh);
  void viewReceipt(const AdminWalletTopupRow& row);

protected:
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  QString text(const char* english, const char* arabic) const;
  void buildFrame();
  QWidget* buildToolbar(QWidget* parent);
  void syncChips();
  void syncClearButton();
  void syncSection();
  void applySearchNow();
  void clearSearch();
  void pageArrived();
  QList<QWidget*> tableCells(const AdminWalletTopupRow& row, admin::SectionRefresh refresh);
  QWidget* topupCard(QWidget* parent, const AdminWalletTopupRow& row, admin::SectionRefresh refresh);
  QList<QPushButton*> rowButtons(const AdminWalletTopupRow& row, admin::SectionRefresh refresh, bool compact);
  QCoro::Task<bool> runConfirmDialog(AdminWalletTopupRow row);
  void setRowBusy(std::int64_t id, bool busy);

  AdminScreenDeps m_deps;
  QPointer<QWidget> m_frame;
  QWidget* m_body = nullptr;
  QLineEdit* m_searchField = nullptr;
  QToolButton* m_clearButton = nullptr;
  QList<QPushButton*> m_chips;
  QWidget* m_sectionHost = nullptr;
  QVBoxLayout* m_sectionLayout = nullptr;
  QPointer<admin::AdminPagedSectionView> m_section;
  QString m_sectionBuiltFor;
  std::unique_ptr<KivoTimer> m_searchTimer;
  QString m_search;
  QString m_status;
  admin::AdminCollectionViewMode m_mode = admin::AdminCollectionViewMode::table;
  int m_reloadCounter = 0;
  std::shared_ptr<admin::AdminRefreshSignal> m_pendingRefresh;
  QSet<std::int64_t> m_busyRows;
  bool m_frameArabic = false;
};

}  // namespace kivo
