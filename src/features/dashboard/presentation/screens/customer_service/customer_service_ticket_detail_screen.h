#pragma once

#include "features/dashboard/domain/common/customer_service_ticket.h"
#include "features/dashboard/domain/common/customer_service_wallet_topup.h"
#include "features/dashboard/domain/customer_service/customer_service_agent.h"
#include "features/dashboard/presentation/screens/customer_service/customer_service_screen_deps.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <exception>
#include <optional>
#include <vector>

class QPlainTextEdit;
class QVBoxLayout;

namespace kivo {

// What the agent confirms a top-up with.
struct CsTopupAnswer {
  double amount = 0;
  QString note;
  QString reference;
};

// The agent's page of one ticket: its summary, description and conversation; assignment (to the
// agent, another agent or nobody), the status path, replies and internal notes; and the wallet
// top-up its description names, whose receipt the agent checks and confirms. Every action renders
// the ticket the service returns; only a top-up confirmation fetches the ticket again.
class CustomerServiceTicketDetailScreen : public QWidget {
  Q_OBJECT
public:
  enum class LoadState { loading, failed, shown };

  CustomerServiceTicketDetailScreen(QString id, CustomerServiceScreenDeps deps, QWidget* parent = nullptr);
  ~CustomerServiceTicketDetailScreen() override;

  QString ticketId() const { return m_id; }
  LoadState loadState() const { return m_state; }
  const std::optional<CustomerServiceTicket>& ticket() const { return m_ticket; }
  QString selectedStatus() const { return m_selectedStatus; }
  bool isBusy() const { return m_busy; }
  bool isConfirmingTopup() const { return m_confirmingTopup; }
  const std::vector<CustomerServiceAgent>& agents() const { return m_agents; }
  std::optional<QString> topupId() const { return m_topupId; }
  QPlainTextEdit* messageField() const { return m_message; }

  // Reloads the ticket; the pull-to-refresh waits for it and ignores its failure.
  void refresh();
  QCoro::Task<void> refreshForPull();
  QCoro::Task<void> sendReply();
  QCoro::Task<void> saveStatus(QString code);
  QCoro::Task<void> assignTo(std::optional<QString> assignee);
  QCoro::Task<void> confirmWalletTopup();

  // The ticket's code: its statusCode trimmed, else the code of its status label.
  static QString ticketCode(const CustomerServiceTicket& ticket);
  // Trimmed ids, empty ones dropped, the first of each id kept, in order.
  static std::vector<CustomerServiceAgent> dedupeAgents(const std::vector<CustomerServiceAgent>& agents);
  // A failed load reads as "not found" for an HTTP 404 or a message that says "not found".
  static bool isNotFound(std::exception_ptr error);

protected:
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  QCoro::Task<void> loadTicket();
  QCoro::Task<void> loadAgents();
  QCoro::Task<void> loadTopup(QString id);
  void maybeLoadWalletTopup(const CustomerServiceTicket& ticket);
  void showTicket(CustomerServiceTicket ticket);
  void rebuildFrame();
  void rebuild();
  QWidget* buildErrorState(QWidget* parent);
  QWidget* buildAssignmentCard(QWidget* parent);
  QWidget* buildConversationCard(QWidget* parent);
  QWidget* buildReplyCard(QWidget* parent);
  QWidget* buildTopupCard(QWidget* parent);
  QCoro::Task<std::optional<CsTopupAnswer>> promptConfirmTopup(CustomerServiceWalletTopup topup);
  void openReceiptPreview(const QString& link);

  QString m_id;
  CustomerServiceScreenDeps m_deps;
  QPointer<QWidget> m_frame;
  QWidget* m_body = nullptr;
  QVBoxLayout* m_column = nullptr;
  QPlainTextEdit* m_message = nullptr;

  LoadState m_state = LoadState::loading;
  std::exception_ptr m_loadError;
  quint64 m_ticketGeneration = 0;
  bool m_started = false;

  enum class TopupState { none, loading, failed, shown };
  TopupState m_topupState = TopupState::none;
  std::optional<CustomerServiceWalletTopup> m_topup;
  std::optional<QString> m_topupId;
  quint64 m_topupGeneration = 0;

  bool m_busy = false;
  bool m_confirmingTopup = false;
  QString m_selectedStatus;
  bool m_statusDirty = false;
  bool m_internalNote = false;
  std::vector<CustomerServiceAgent> m_agents;
  bool m_loadingAgents = false;
  std::optional<CustomerServiceTicket> m_ticket;
};

// The page the administrators' area shows under "/admin/tickets/:id".
class CustomerServiceTicketDetailAliasScreen : public QWidget {
  Q_OBJECT
public:
  CustomerServiceTicketDetailAliasScreen(QString id, CustomerServiceScreenDeps deps, QWidget* parent = nullptr);
};

}  // namespace kivo
