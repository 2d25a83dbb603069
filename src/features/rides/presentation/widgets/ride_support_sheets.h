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

// The complaint sheet of one ride: the five categories, the subject, details and priority, the
// fare dispute with the amount actually paid, and (for a ride with a captain) the wish not to
// get that captain again. Every control is disabled while the ticket is being sent; a failure
// keeps the sheet open with its input.
class RideComplaintSheet : public QWidget {
  Q_OBJECT
public:
  RideComplaintSheet(const Json& ride, bool arabic, RideTicketSender send, QWidget* parent = nullptr);

  // The ticket filed before the sheet closed, if any.
  std::optional<std::int64_t> createdTicket() const { return m_created; }
  bool blockedCaptain() const { return m_input.blockCaptain; }
  // The sheet closed for the list of the customer's tickets.
  bool wantsTicketList() const { return m_ticketList; }
  const RideComplaintInput& input() const { return m_input; }

signals:
  void finished();

private:
  QCoro::Task<> submit();
  void refresh();

  Json m_ride;
  bool m_arabic;
  RideTicketSender m_send;
  RideComplaintInput m_input;
  double m_expectedFare = 0;
  bool m_submitting = false;
  std::optional<QString> m_error;
  std::optional<std::int64_t> m_created;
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
class RideLostItemSheet : public QWidget {
  Q_OBJECT
public:
  RideLostItemSheet(const Json& ride, bool arabic, RideTicketSender send, QWidget* parent = nullptr);

  std::optional<std::int64_t> createdTicket() const { return m_created; }
  const RideLostItemInput& input() const { return m_input; }

signals:
  void finished();

private:
  QCoro::Task<> submit();
  void refresh();

  RideLostItemFacts m_facts;
  bool m_arabic;
  RideTicketSender m_send;
  RideLostItemInput m_input;
  QStringList m_types;
  bool m_submitting = false;
  std::optional<QString> m_error;
  std::optional<std::int64_t> m_created;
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
