#pragma once

#include "core/utils/json.h"
#include "features/dashboard/presentation/screens/captain/captain_shared.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>

namespace kivo {

// The service's collection channels that the commission payment shows when the service sends
// none (the runtime configuration's; empty: none configured).
struct CaptainCollectionFallback {
  QString instapayAccount;
  QString walletNumber;
};

// The captain's money: the earnings, the commission owed and the withdrawable balance, the
// settlement invoices by status with their details and payment, and the payout requests with a
// new request. Loads the invoices, the payouts and the dashboard together when it opens and on
// refresh.
class CaptainFinanceScreen : public QWidget {
  Q_OBJECT
public:
  explicit CaptainFinanceScreen(CaptainScreenDeps deps, CaptainCollectionFallback fallback = CaptainCollectionFallback(),
                                QWidget* parent = nullptr);
  ~CaptainFinanceScreen() override;

  bool loading() const { return m_loading; }
  const std::optional<QString>& error() const { return m_error; }
  const QString& activeTab() const { return m_activeTab; }
  const QString& invoiceFilter() const { return m_invoiceFilter; }
  const QString& payoutFilter() const { return m_payoutFilter; }

  // Reads the three documents together; completes when the load is over. Never fails.
  QCoro::Task<void> loadFinance();
  // The details sheet of one invoice (nothing without an "id"); returns once it is open.
  QCoro::Task<void> showInvoiceDetails(Json invoice);
  // The commission payment sheet of one invoice; completes when the sheet has closed.
  QCoro::Task<void> showPaymentModal(Json invoice);
  // The payout request sheet; completes when the sheet has closed.
  QCoro::Task<void> requestPayout();

signals:
  void rebuilt();

protected:
  void changeEvent(QEvent* event) override;

private:
  struct DetailsSheet;
  struct PaymentSheet;
  struct PayoutSheet;
  bool arabic() const;
  QString text(const char* english, const char* arabicText) const;
  void buildFrame();
  void render();
  void startLoad();
  QWidget* buildBody(QWidget* parent);
  QWidget* buildContent(QWidget* parent);
  QWidget* buildTabSwitch(int invoices, int payouts, QWidget* parent);
  QWidget* buildInvoicesTab(const QList<Json>& invoices, QWidget* parent);
  QWidget* buildInvoiceCard(const Json& invoice, QWidget* parent);
  QWidget* buildPayoutsSection(const QList<Json>& payouts, double withdrawable, QWidget* parent);
  QWidget* buildPayoutCard(const Json& payout, QWidget* parent);
  QWidget* buildFilterChip(const QString& label, std::function<void()> onTap, bool selected,
                           std::optional<KivoColor> color, const QString& name, QWidget* parent);
  QWidget* buildDetailsContent(const std::shared_ptr<DetailsSheet>& state);
  void renderDetails(const std::shared_ptr<DetailsSheet>& state);
  QWidget* buildInvoiceRideItem(const Json& ride, bool arabicText, QWidget* parent);
  void renderPayment(const std::shared_ptr<PaymentSheet>& sheet);
  QCoro::Task<void> pickReceipt(std::shared_ptr<PaymentSheet> sheet);
  QCoro::Task<void> submitPayment(std::shared_ptr<PaymentSheet> sheet);
  void renderPayout(const std::shared_ptr<PayoutSheet>& sheet);
  QCoro::Task<void> submitPayout(std::shared_ptr<PayoutSheet> sheet);
  void setActiveTab(const QString& tab);
  void setInvoiceFilter(const QString& filter);
  void setPayoutFilter(const QString& filter);

  CaptainScreenDeps m_deps;
  CaptainCollectionFallback m_fallback;
  captain::CaptainPageHost m_host;
  bool m_frameArabic = false;

  bool m_loading = true;
  std::optional<QString> m_error;
  std::optional<Json> m_invoicesData;
  std::optional<Json> m_payoutsData;
  std::optional<Json> m_dashboardData;
  QString m_activeTab = QStringLiteral("invoices");
  QString m_invoiceFilter = QStringLiteral("all");
  QString m_payoutFilter = QStringLiteral("all");
  // Every load takes the next number; only the newest started load sets the state.
  quint64 m_loadNumber = 0;
};

}  // namespace kivo
