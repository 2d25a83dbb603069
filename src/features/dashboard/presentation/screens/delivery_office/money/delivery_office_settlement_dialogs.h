#pragma once

// The dialogs of the office's daily settlements: the manual deduction, a supervisor's record of a
// driver's settlement, and one settlement's details with its orders.
//
//   const auto answer = co_await promptOfficeDeduction(this, settlement);   // none for Cancel

#include "features/dashboard/domain/delivery_office/delivery_office_member.h"
#include "features/dashboard/domain/delivery_office/delivery_office_settlement.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>
#include <vector>

class QWidget;

namespace kivo::office {

// The name of a settlement's driver, or "#" and the driver's user id when it has none.
QString officeSettlementDriverName(const DeliveryOfficeSettlement& settlement);
// A member's name, or "#" and the user id when it is empty.
QString officeMemberDisplayName(const DeliveryOfficeMember& member);

// The manual deduction's fields as typed.
struct OfficeDeductionAnswer {
  QString amountText;
  QString reason;
};
// What the deduction's amount field comes to: 0 when left blank (the deduction is cleared), the
// number typed when it is a plain decimal of 0 or more, none for anything else ("12,5", "abc",
// "-3"), which sends nothing.
std::optional<double> readOfficeDeductionAmount(const QString& text);
// "Manual deduction", the amount filled with the current deduction as a plain number when it is
// not 0, and the current reason.
QCoro::Task<std::optional<OfficeDeductionAnswer>> promptOfficeDeduction(QWidget* context, DeliveryOfficeSettlement settlement);

// A supervisor's record of the cash one driver handed over.
struct OfficeDriverSettlementRecord {
  QString driverUserId;
  std::optional<double> actualAmount;  // none: left out
  QString differenceReason;
  QString notes;
};
// "Submit delivery settlement" over `drivers` (at least one, the first chosen): the amount is read
// as the driver's declaration reads it, and a text that is no plain amount keeps the dialog open.
QCoro::Task<std::optional<OfficeDriverSettlementRecord>> promptOfficeDriverSettlement(QWidget* context,
                                                                                     std::vector<DeliveryOfficeMember> drivers);

// One settlement's facts and orders; the id of the order row pressed (which closes the dialog),
// else none.
QCoro::Task<std::optional<QString>> showOfficeSettlementDetails(QWidget* context, DeliveryOfficeSettlement settlement);

}  // namespace kivo::office
