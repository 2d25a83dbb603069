#pragma once

#include "features/dashboard/domain/customer_service/customer_service_customer.h"
#include "features/dashboard/presentation/screens/customer_service/customer_service_screen_deps.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

class QVBoxLayout;

namespace kivo {

class CustomerServiceRepository;

// The agent's page of one customer account: details and figures, the customer's orders (each
// opening the order's page) and three account actions, one at a time: block or unblock, a new
// password and a new phone number. Built from the customer id of the path alone.
class CustomerServiceCustomerInfoScreen : public QWidget {
  Q_OBJECT
public:
  enum class LoadState { loading, failed, shown };
  // From this width of the details area the two detail cards stand side by side.
  static constexpr int kSideBySideFrom = 860;

  CustomerServiceCustomerInfoScreen(QString id, CustomerServiceScreenDeps deps, QWidget* parent = nullptr);

  QString customerId() const { return m_id; }
  LoadState loadState() const { return m_state; }
  const std::optional<CustomerServiceCustomerDetailsPayload>& details() const { return m_details; }
  bool isBusy() const { return m_busy; }

  // Loads the customer again (the spinner shows meanwhile); only the newest load is applied.
  void refresh();
  // The pull-to-refresh: a new load, waited for, its failure shown by the page alone.
  QCoro::Task<void> refreshForPull();
  // The three actions on the shown customer; each does nothing while another runs.
  QCoro::Task<void> toggleBlock();
  QCoro::Task<void> resetPassword();
  QCoro::Task<void> editPhone();

  // "EGP " and the balance to the nearest whole pound, a half away from zero (120.6 -> "EGP 121").
  static QString walletText(double balance);

protected:
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  QCoro::Task<void> load();
  void rebuildFrame();
  void rebuild();
  QWidget* buildDetailsArea(QWidget* parent);
  QWidget* buildActionsCard(QWidget* parent);
  QWidget* buildOrdersCard(QWidget* parent);
  void openOrder(const QString& orderId);
  void setBusy(bool busy);
  // Runs one account action with the page busy, its failure shown in a snack: whether it went
  // through while the page lives.
  QCoro::Task<bool> runAction(std::function<QCoro::Task<void>(CustomerServiceRepository&)> request);
  // The id the account requests go to: the loaded customer's, else the page's.
  QString requestId() const;

  QString m_id;
  CustomerServiceScreenDeps m_deps;
  QPointer<QWidget> m_frame;
  QWidget* m_body = nullptr;
  QVBoxLayout* m_column = nullptr;
  LoadState m_state = LoadState::loading;
  quint64 m_generation = 0;
  bool m_started = false;
  bool m_busy = false;
  std::optional<CustomerServiceCustomerDetailsPayload> m_details;
};

}  // namespace kivo
