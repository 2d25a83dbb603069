#pragma once

#include "features/customer/data/customer_wallet_repository.h"

#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

class QPushButton;
class QVBoxLayout;

namespace kivo {

class CustomerPage;
class KivoHttpClient;

struct CustomerWalletScreenDeps {
  KivoHttpClient* http = nullptr;
  // Opens the top-up request sheet with the wallet's collection settings; the top-up buttons do
  // nothing without it.
  std::function<void(QWidget* page, WalletCollectionSettings settings)> openTopup;
};

// The customer's wallet: the balance with the restriction chip, why to pay by wallet, the top-up
// requests with their review status and the transactions. The last wallet that loaded stays on
// screen while a reload runs or fails; only a failed first load shows the error with "Retry".
class CustomerWalletScreen : public QWidget {
  Q_OBJECT
public:
  explicit CustomerWalletScreen(CustomerWalletScreenDeps deps, QWidget* parent = nullptr);

  enum class BodyState { loading, failed, shown };
  BodyState bodyState() const { return m_state; }
  const std::optional<CustomerWalletData>& lastWallet() const { return m_lastWallet; }
  CustomerPage* page() const { return m_page; }
  QPushButton* headerTopupButton() const { return m_headerTopup; }

  // Reloads; a failure is swallowed (the page shows what it must).
  QCoro::Task<void> refresh();

  // "1250.00 EGP" / "1250.00 ج.م".
  static QString money(double amount, bool arabic);

signals:
  void loadFinished();

protected:
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  void render();
  void applyHeaderTexts();
  void openTopup();
  QString text(const char* english, const char* arabic) const;
  QWidget* balanceCard(const CustomerWalletData& wallet);
  QWidget* benefitsCard();
  QWidget* topupsCard(const CustomerWalletData& wallet);
  QWidget* transactionsCard(const CustomerWalletData& wallet);

  CustomerWalletScreenDeps m_deps;
  bool m_started = false;
  quint64 m_generation = 0;
  BodyState m_state = BodyState::loading;
  std::optional<CustomerWalletData> m_lastWallet;
  QString m_failureText;

  CustomerPage* m_page = nullptr;
  QPushButton* m_support = nullptr;
  QPushButton* m_headerTopup = nullptr;
  QWidget* m_content = nullptr;
  QVBoxLayout* m_contentLayout = nullptr;
};

}  // namespace kivo
