#pragma once

// The questions the office asks before it dispatches an order: the driver (with the delivery fee
// of a store's request and free notes), the preparation time of a confirmation and the optional
// reason of an unassignment. The dispatch board and the order page share them. Each dialog is
// modal over its page; a click outside closes it without an answer.

#include "features/dashboard/domain/delivery_office/delivery_office_member.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>
#include <vector>

class QWidget;

namespace kivo::office {

// One driver an order can be handed to; the user id is what the assignment sends.
struct OfficeDriverChoice {
  QString userId;
  QString name;
  bool operator==(const OfficeDriverChoice&) const = default;
};

// The members who may take orders, in the service's order: role exactly "driver", status exactly
// "active" and order intake not paused. Shifts, limits and balances play no part.
std::vector<OfficeDriverChoice> eligibleOfficeDrivers(const std::vector<DeliveryOfficeMember>& members);
// "Name (#id)", or "#id" when the name is empty.
QString officeDriverEntryText(const OfficeDriverChoice& driver);

// What the driver dialog asks.
struct OfficeAssignQuestion {
  // The board's "Assign order" (its order line, the fee's warning, "Assign" only with a driver
  // chosen) or the order page's "Reassign delivery driver" ("Save" always enabled).
  bool fromBoard = true;
  QString orderNumber;  // the board's bold first line
  std::vector<OfficeDriverChoice> drivers;
  std::optional<QString> chosenUserId;  // chosen when the dialog opens; one outside the list chooses none
  bool storeRequest = false;            // only a store's request has the fee field
  QString feeText;                      // the field's first text
};

struct OfficeAssignAnswer {
  QString driverUserId;  // empty when no driver was chosen
  // The fee of a store's request: the number its trimmed, non-empty text reads as; none for an
  // empty or unreadable text and for every other order. A fee below 0 is refused in the dialog
  // ("Enter a valid delivery fee.") and never answered.
  std::optional<double> fee;
  QString notes;  // as typed
};

QCoro::Task<std::optional<OfficeAssignAnswer>> promptOfficeAssign(QWidget* context, OfficeAssignQuestion question);

// The preparation chooser of a confirmation: 15, 30, 45 or 60 minutes, 15 chosen at first; none
// when cancelled or dismissed.
QCoro::Task<std::optional<int>> promptOfficePreparationMinutes(QWidget* context);

// Whether to take the driver off and offer the order to every office driver again: the trimmed
// reason ("" for none), or none when cancelled or dismissed.
QCoro::Task<std::optional<QString>> promptOfficeUnassign(QWidget* context);

}  // namespace kivo::office
