#pragma once

#include "core/widgets/system_back.h"
#include "features/auth/domain/app_user.h"
#include "features/customer/domain/customer_support.h"

#include <QWidget>

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <functional>
#include <optional>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace kivo {

class CustomerPage;
class KivoButtonSpinner;
class KivoHttpClient;

struct TicketDetailScreenDeps {
  KivoHttpClient* http = nullptr;
  std::function<std::optional<AppUser>()> currentUser;  // none: signed out
  // Whether the system shows times on a 24-hour clock (none: ask the system's locale).
  std::function<bool()> twentyFourHourClock;
};

// One support ticket: its subject, status and priority, the lost-item progress or the fare
// refund where the ticket is one, the conversation as bubbles (the customer's own at the reading
// end) and a reply box. It loads on open, on pull-to-refresh, on "Retry" and after each reply.
class TicketDetailScreen : public QWidget, public SystemBackRule {
  Q_OBJECT

public:
  TicketDetailScreen(QString routeId, TicketDetailScreenDeps deps, QWidget* parent = nullptr);

  enum class LoadState { none, pending, failed, loaded };
  LoadState loadState() const { return m_state; }
  const std::optional<CustomerSupportTicket>& ticket() const { return m_ticket; }
  QString pageTitle() const;
  bool isSending() const { return m_sending; }
  QPlainTextEdit* replyInput() const { return m_reply; }
  QPushButton* sendButton() const { return m_send; }

  // Reloads with the spinner and ends when the load has; a failure shows the failure card.
  QCoro::Task<void> refresh();
  QCoro::Task<void> send();

  void handleBack();
  bool handleSystemBack() override;

  // "Ticket 1001": the ticket's order number, else the route id, without the hash.
  static QString ticketTitleFor(const CustomerSupportTicket& ticket, const QString& routeId, bool arabic);
  // The trimmed subject, else "Order 77" / "Ticket", without a hash before digits.
  static QString displaySubject(const CustomerSupportTicket& ticket, bool arabic);
  // "" for a blank time, the trimmed text when it is no date and time, else the local short date
  // and time of day.
  static QString formatMessageDateTime(const std::optional<QString>& moment, bool arabic, bool twentyFourHour);
  // The lost-item stage (1 to 4) that a status stands at.
  static int lostItemStage(const QString& status);

signals:
  void contentChanged();

protected:
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  std::optional<std::int64_t> ticketNumber() const;
  std::optional<std::int64_t> myId() const;
  bool twentyFourHour() const;
  void render();
  void applyTexts();
  void applySending();
  QWidget* summaryCard(const CustomerSupportTicket& ticket);
  QWidget* lostItemCard(const CustomerSupportTicket& ticket);
  QWidget* fareDisputeCard(const CustomerSupportTicket& ticket);
  QWidget* bubble(const CustomerSupportTicket& ticket, const CustomerSupportMessage& message, bool own);
  QWidget* centred(QWidget* child);
  // Keeps the conversation's end in view while the page lays out what a reload brought, until
  // the reader scrolls or the next load starts.
  void followConversationEnd();
  void stopFollowingConversationEnd();
  QString text(const char* english, const char* arabic) const;

  QString m_routeId;
  TicketDetailScreenDeps m_deps;
  bool m_started = false;
  quint64 m_generation = 0;
  LoadState m_state = LoadState::none;
  std::optional<CustomerSupportTicket> m_ticket;
  std::optional<QString> m_storedTitle;
  bool m_sending = false;
  QMetaObject::Connection m_followEnd;
  QMetaObject::Connection m_followEndUntilScrolled;

  QToolButton* m_back = nullptr;
  QLabel* m_title = nullptr;
  CustomerPage* m_body = nullptr;
  QWidget* m_content = nullptr;
  QVBoxLayout* m_contentLayout = nullptr;
  QWidget* m_replyRow = nullptr;
  QPlainTextEdit* m_reply = nullptr;
  QPushButton* m_send = nullptr;
  KivoButtonSpinner* m_sendSpinner = nullptr;
};

}  // namespace kivo
