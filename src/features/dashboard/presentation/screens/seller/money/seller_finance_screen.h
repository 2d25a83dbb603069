#pragma once

#include "features/dashboard/domain/common/seller_finance_payload.h"
#include "features/dashboard/presentation/screens/seller/money/seller_topup_dialog.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <optional>

class QPushButton;
class QVBoxLayout;

namespace kivo {

class CardPaymentSdk;
class KivoHttpClient;
class TimeSource;

struct SellerFinanceScreenDeps {
  KivoHttpClient* http = nullptr;
  TimeSource* time = nullptr;              // the snack bars' clock; the system's when none
  CardPaymentSdk* cardPayment = nullptr;   // the process's payment sheet when none
  QString fallbackPublishableKey;          // the runtime configuration's card key
  seller::TopupPaymentInstructions instructions;
};

// The store's money: the wallet with its figures, over-limit warning, transactions and top-ups,
// or the monthly invoices with the lock banner and the billed items.
class SellerFinanceScreen : public QWidget {
  Q_OBJECT
public:
  explicit SellerFinanceScreen(SellerFinanceScreenDeps deps, QWidget* parent = nullptr);
  ~SellerFinanceScreen() override;

  enum class Phase { idle, loading, loaded, failed };
  Phase phase() const { return m_phase; }
  bool busy() const { return m_busy; }
  int page() const { return m_page; }
  const std::optional<SellerFinancePayload>& payload() const { return m_payload; }
  // The title the page shows now.
  QString title() const;

  QCoro::Task<void> refresh();
  void goToPage(int page);
  QCoro::Task<void> requestTopup();
  QCoro::Task<void> showTransactionDetails(SellerWalletTransaction transaction);

signals:
  void rebuilt();
  void topupFinished();  // after every top-up flow that got past the dialog

protected:
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  bool arabic() const;
  QString text(const char* english, const char* arabicText) const;
  TimeSource& clock() const;
  void showSnack(const QString& message);
  void buildPage();
  void render();
  QWidget* buildBody();
  QWidget* buildWallet(QWidget* parent);
  QWidget* buildMonthly(QWidget* parent);
  QWidget* buildOverLimitBanner(double amountOver, QWidget* parent);
  QWidget* buildTransactionCard(const SellerWalletTransaction& transaction, int index, QWidget* parent);
  QPushButton* topupButton(QWidget* parent, const QString& objectName);
  QCoro::Task<void> runCardTopup(seller::TopupOptions options);

  SellerFinanceScreenDeps m_deps;
  QPointer<QWidget> m_frame;
  QString m_frameKey;
  QWidget* m_container = nullptr;
  QVBoxLayout* m_bodyLayout = nullptr;
  QPointer<QWidget> m_body;
  bool m_started = false;

  Phase m_phase = Phase::idle;
  std::optional<SellerFinancePayload> m_payload;
  std::vector<SellerWalletTransaction> m_shownTransactions;  // what the cards and rows stand for
  int m_loadNumber = 0;
  bool m_busy = false;
  int m_page = 1;
};

}  // namespace kivo
