#pragma once

#include "core/utils/json.h"
#include "features/customer/data/customer_support_repository.h"
#include "features/rides/domain/ride_support_tickets.h"

#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace kivo {

class KivoButtonSpinner;

// Files a support ticket; fails as the support repository does.
using RideTicketSender = std::function<QCoro::Task<CustomerSupportTicket>(NewSupportTicket)>;

// What both ride ticket sheets share: sending one ticket at a time (every control disabled
// meanwhile), the message that keeps the sheet open, and the ticket filed before it closed.
class RideTicketSheet : public QWidget {
  Q_OBJECT
public:
  std::optional<std::int64_t> createdTicket() const { return m_created; }

signals:
  void finished();

protected:
  RideTicketSheet(bool arabic, RideTicketSender send, QWidget* parent);
  // Shows the state again.
  virtual void refresh() = 0;
  // Files `ticket` unless `problem` keeps the sheet open; the sheet finishes once it is filed.
  QCoro::Task<> file(std::optional<QString> problem, NewSupportTicket ticket);

  bool m_arabic;
  RideTicketSender m_send;
  bool m_submitting = false;
  std::optional<QString> m_error;
  std::optional<std::int64_t> m_created;
};

// The complaint sheet of one ride: the five categories, the subject, details and priority, the
// fare dispute with the amount actually paid, and (for a ride with a captain) the wish not to
// get that captain again. Every control is disabled while the ticket is being sent; a failure
// keeps the sheet open with its input.
class RideComplaintSheet : public RideTicketSheet {
  Q_OBJECT
public:
  RideComplaintSheet(const Json& ride, bool arabic, RideTicketSender send, QWidget* parent = nullptr);

  bool blockedCaptain() const { return m_input.blockCaptain; }
  // The sheet closed for the list of the customer's tickets.
  bool wantsTicketList() const { return m_ticketList; }
  const RideComplaintInput& input() const { return m_input; }

private:
  void refresh() override;

  Json m_ride;
  RideComplaintInput m_input;
  double m_expectedFare = 0;
  bool m_ticketList = false;
  QList<QWidget*> m_controls;
  QLineEdit* m_subject = nullptr;
  QPlainTextEdit* m_details = nullptr;
  QComboBox* m_priority = nullptr;
  QWidget* m_disputeBox = nullptr;
  QCheckBox* m_dispute = nullptr;
  QWidget* m_disputeFields = nullptr;
  QLineEdit* m_actualPaid = nullptr;
  QLabel* m_refund = nullptr;
  QWidget* m_blockBox = nullptr;
  QCheckBox* m_block = nullptr;
  QLabel* m_errorLabel = nullptr;
  QPushButton* m_sendButton = nullptr;
  KivoButtonSpinner* m_sendSpinner = nullptr;
};

// The lost-item sheet of one ride: what was lost, where in the vehicle, a description and a
// phone to reach the customer on.
class RideLostItemSheet : public RideTicketSheet {
  Q_OBJECT
public:
  RideLostItemSheet(const Json& ride, bool arabic, RideTicketSender send, QWidget* parent = nullptr);

  const RideLostItemInput& input() const { return m_input; }

private:
  void refresh() override;

  RideLostItemFacts m_facts;
  RideLostItemInput m_input;
  QStringList m_types;
  QList<QWidget*> m_controls;
  QList<QPushButton*> m_typeChips;
  QComboBox* m_location = nullptr;
  QPlainTextEdit* m_description = nullptr;
  QLineEdit* m_phone = nullptr;
  QLabel* m_errorLabel = nullptr;
  QPushButton* m_sendButton = nullptr;
  KivoButtonSpinner* m_sendSpinner = nullptr;
};

}  // namespace kivo
