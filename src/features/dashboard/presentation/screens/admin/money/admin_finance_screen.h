#pragma once

#include "features/dashboard/domain/admin/money/admin_message_records.h"
#include "features/dashboard/presentation/screens/admin/kit/admin_paged_list.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <chrono>

class QPushButton;

namespace kivo {

namespace admin {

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
class AdminFinanceScreen : public admin::AdminPagedListScreen {
  Q_OBJECT
public:
  static constexpr std::chrono::milliseconds kStatusSnack{3000};
  static constexpr int kReferenceLimit = 150;
  static constexpr int kNoteLimit = 500;

  explicit AdminFinanceScreen(AdminScreenDeps deps, QWidget* parent = nullptr);

  int reloadCounter() const { return generation(); }
  // Whether the signed-in user may confirm top-ups.
  bool canApprove() const;

  // The confirm dialog of `row`; completes when it has closed (and the reloads are asked for).
  QCoro::Task<void> confirmTopup(AdminWalletTopupRow row, admin::SectionRefresh refresh);
  void viewReceipt(const AdminWalletTopupRow& row);

protected:
  QList<QWidget*> listHeader(QWidget* body) override;

private:
  QStringList columns() const;
  QList<QWidget*> tableCells(const AdminWalletTopupRow& row, admin::SectionRefresh refresh);
  QWidget* topupCard(QWidget* parent, const AdminWalletTopupRow& row, admin::SectionRefresh refresh);
  QList<QPushButton*> rowButtons(const AdminWalletTopupRow& row, admin::SectionRefresh refresh, bool compact);
  QCoro::Task<bool> runConfirmDialog(AdminWalletTopupRow row);
};

}  // namespace kivo
