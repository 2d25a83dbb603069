#pragma once

#include "features/dashboard/domain/common/customer_service_ticket.h"
#include "features/dashboard/presentation/screens/delivery_office/office_loaded_screen.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <optional>

class QCheckBox;
class QComboBox;
class QPlainTextEdit;
class QPushButton;

namespace kivo::office {

// A fact card of a ticket's header: the label small and bold over the value, 220 wide from an
// available width of 500, else half the width less the gap (two a row).
QWidget* officeTicketMetaCard(const QString& label, const QString& value, int availableWidth, QWidget* parent,
                              const QString& name = QString());
int officeTicketMetaCardWidth(int availableWidth);

// What a stored reply or internal note says: "Reply sent." / "Note added.", and when the ticket
// could not be read again after it, that the conversation could not be refreshed.
QString officeTicketSentText(bool note, bool refreshed, bool arabic);

// "/delivery-office/tickets/{id}": one ticket with its facts and conversation, a reply or an
// internal note (by the switch) carrying the selected status, and the status selector, which
// changes the status on its own. Every load selects the ticket's status (trimmed, else
// "in_progress"); a code outside the four stays selected with no choice shown, and is sent. Sends
// and status changes never overlap. A refused status change says why and puts the selector back to
// the ticket's status as last loaded, so the next reply never carries a status that was not saved.
class DeliveryOfficeTicketDetailsScreen : public OfficeLoadedScreen {
  Q_OBJECT
public:
  DeliveryOfficeTicketDetailsScreen(QString ticketId, OfficeScreenDeps deps, QWidget* parent = nullptr);
  ~DeliveryOfficeTicketDetailsScreen() override;

  // A new load of the ticket, the shown one; its failure reaches the caller.
  QCoro::Task<void> reload() override;
  // Sends the trimmed reply (or note, with the switch on); nothing for a blank text or while busy.
  // A refusal keeps the text; a stored one clears the box and says so, also when the reload
  // after it fails (the page then shows the load's failure with Retry).
  QCoro::Task<void> submitReply();
  // Nothing while busy or for the status already selected.
  QCoro::Task<void> changeStatus(QString code);

  QString ticketId() const { return m_ticketId; }
  const std::optional<CustomerServiceTicket>& ticket() const { return m_ticket; }
  QString selectedStatus() const { return m_selectedStatus; }
  bool isInternalNote() const { return m_internalNote; }
  bool isBusy() const { return m_busy; }
  QString replyText() const { return m_replyText; }

protected:
  DashboardPage::Options frameOptions() const override;
  void rebuild() override;

private:
  void snack(const QString& text);
  void setBusy(bool busy);
  void setInternalNote(bool on);
  void showSelectedStatus();
  QWidget* ticketCard(const CustomerServiceTicket& ticket, QWidget* parent);
  QWidget* replyCard(QWidget* parent);
  QWidget* messageCard(const CustomerServiceTicketMessage& message, QWidget* parent);

  QString m_ticketId;
  std::optional<CustomerServiceTicket> m_ticket;
  QString m_selectedStatus = QStringLiteral("in_progress");
  // The status of the ticket as last loaded, where a refused change puts the selector back.
  QString m_loadedStatus = QStringLiteral("in_progress");
  bool m_internalNote = false;
  bool m_busy = false;
  // What is written stays while the page shows the spinner of a reload.
  QString m_replyText;
  QPointer<QComboBox> m_statusBox;
  QPointer<QPlainTextEdit> m_replyBox;
  QPointer<QCheckBox> m_internalSwitch;
  QPointer<QPushButton> m_sendButton;
};

}  // namespace kivo::office
