#pragma once

#include "core/utils/time_source.h"
#include "features/auth/domain/app_user.h"
#include "features/dashboard/domain/delivery/delivery_finance_payload.h"
#include "features/dashboard/presentation/screens/delivery/delivery_finance_parts.h"
#include "features/dashboard/presentation/screens/delivery/orders/delivery_orders_screen.h"
#include "features/dashboard/presentation/widgets/dashboard_page_host.h"
#include "features/dashboard/presentation/widgets/office_settlement_card.h"
#include "features/dashboard/presentation/widgets/wallet_topup_dialog.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QPushButton;

namespace kivo {

class CardPaymentSdk;

struct DeliveryFinanceScreenDeps {
  DeliveryScreenDeps screen;
  // The signed-in user, for the office driver's membership and commission rate.
  std::function<std::optional<AppUser>()> currentUser;
  // The office calls of the driver's daily settlement.
  OfficeSettlementRequests office;
  // Where a transfer top-up is paid to, and the configuration's card key.
  TopupTransferDetails topupDetails;
  QString fallbackPublishableKey;
  CardPaymentSdk* cardPayment = nullptr;  // the process's payment sheet when none
};

// The delivery worker's money: the wallet with its figures and warnings, the transactions with
// search, filters and pages, the top-up (by transfer with a receipt, or by card), the way to the
// cash page, and for an office driver today's settlement with the office. It loads after its
// first frame and then silently every 10 s and on return to the application; one load runs at a
// time and every caller meanwhile joins it.
class DeliveryFinanceScreen : public QWidget {
  Q_OBJECT
public:
  static constexpr std::chrono::seconds kRefreshEvery{10};

  explicit DeliveryFinanceScreen(DeliveryFinanceScreenDeps deps, QWidget* parent = nullptr);
  ~DeliveryFinanceScreen() override;

  // The one load. Skipped while the top-up dialog is open or a top-up runs, except the reload a
  // completed top-up asks for (`afterTopup`). Never fails.
  QCoro::Task<void> load(bool silent = false, bool afterTopup = false);
  QCoro::Task<void> refresh() { return load(false); }
  // Replaces the given filters and returns to page 1.
  void setFilters(std::optional<QString> query, std::optional<QString> type = std::nullopt,
                  std::optional<QString> status = std::nullopt, std::optional<int> pageSize = std::nullopt);
  void goToPage(int page, int pages);
  QCoro::Task<void> requestTopup();
  QCoro::Task<void> submitOfficeSettlement();
  // Confirms a paid card top-up with the service again (the "Retry" of its notice).
  QCoro::Task<void> confirmPaidCardTopup(QString paymentIntentId);

  bool isOfficeDriver() const;
  std::vector<DeliveryWalletTransaction> filtered() const;
  const std::optional<DeliveryFinancePayload>& payload() const { return m_payload; }
  const std::vector<OfficeSettlementEntry>& settlements() const { return m_settlements; }
  const QString& errorText() const { return m_error; }
  bool isLoading() const { return m_loading; }
  bool isLoadRunning() const { return m_running; }
  bool topupDialogOpen() const { return m_topupDialogOpen; }
  bool topupInProgress() const { return m_topupInProgress; }
  bool settlementSubmitting() const { return m_settlementSubmitting; }
  const QString& query() const { return m_query; }
  const QString& typeFilter() const { return m_type; }
  const QString& statusFilter() const { return m_status; }
  int page() const { return m_page; }
  int pageSize() const { return m_pageSize; }

signals:
  void rebuilt();
  void loadFinished();
  void topupFinished();

protected:
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  QCoro::Task<void> runTopup(WalletTopupChoice choice);
  QCoro::Task<QString> payByCard(WalletTopupChoice choice);
  void showChargedNotice(const QString& paymentIntentId, std::exception_ptr failure);
  std::optional<DeliveryOfficeContext> officeContext() const;
  TimeSource& time() const;
  bool arabic() const;
  void snack(const QString& message, std::chrono::milliseconds duration = std::chrono::seconds(3));
  void open(const QString& path);
  void buildFrame();
  void refreshHeader();
  void scheduleRebuild();
  void rebuild();
  QWidget* buildContent(QWidget* parent);

  DeliveryFinanceScreenDeps m_deps;
  DashboardPageHost m_host;
  QPointer<QPushButton> m_headerTopup;
  QPointer<QPushButton> m_headerCash;
  QString m_frameKey;

  std::optional<DeliveryFinancePayload> m_payload;
  std::vector<OfficeSettlementEntry> m_settlements;
  QString m_error;
  bool m_loading = false;
  bool m_running = false;
  bool m_topupDialogOpen = false;
  bool m_topupInProgress = false;
  bool m_settlementSubmitting = false;
  bool m_settlementFlow = false;  // from the press until the flow ends, members and dialog included
  QString m_query;
  QString m_type = QStringLiteral("all");
  QString m_status = QStringLiteral("all");
  int m_pageSize = 5;
  int m_page = 1;
  bool m_confirmingIntent = false;
  bool m_loadedOnce = false;
  bool m_started = false;
  delivery::DeliveryRebuildQueue m_rebuildQueue{this, [this] { rebuild(); }};
  std::unique_ptr<KivoTimer> m_refreshTimer;
};

}  // namespace kivo
