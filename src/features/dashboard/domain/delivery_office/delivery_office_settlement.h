/*
 * Holds a settlement's figures, its handover times and names, and the orders it covers. The status
 * is kept as text, and the small tests below compare it when called, so they follow any change to
 * it.
 */
#pragma once

#include "core/utils/json.h"
#include "features/dashboard/domain/delivery_office/delivery_office_order_row.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace kivo {

// One driver's cash settlement for one day. Status: "declared", "submitted",
// "submitted_to_supervisor", "supervisor_received", "submitted_to_manager", "confirmed" or
// "rejected"; the tests compare exactly.
struct DeliveryOfficeSettlement {
  QString id;
  QString deliveryId;  // the driver's user id
  QString settlementDate;
  // A text outside the known names is kept as it is and makes all four tests below false, as
  // "confirmed" also does.
  QString status;
  std::int64_t orderCount = 0;
  double grossCollected = 0.0;
  double differenceAmount = 0.0;
  double commissionRate = 0.0;
  double commissionAmount = 0.0;
  double manualDeductionAmount = 0.0;
  QString manualDeductionReason;
  double lateDeductionAmount = 0.0;
  double netAmount = 0.0;
  QString driverDeclaredAt;
  QString submittedAt;
  QString confirmedAt;
  QString driverName;
  QString receiverName;
  QString confirmedByName;
  QString manualDeductionByName;
  QString notes;
  std::vector<DeliveryOfficeOrderRow> orders;

  // Matches the whole text, so "submitted_to_manager" is not submitted in this sense; at most one
  // of the four tests is true at a time.
  bool isSubmitted() const { return status == u"submitted"; }
  bool isSubmittedToSupervisor() const { return status == u"submitted_to_supervisor"; }
  bool isSupervisorReceived() const { return status == u"supervisor_received"; }
  bool isSubmittedToManager() const { return status == u"submitted_to_manager"; }

  static DeliveryOfficeSettlement fromJson(const Json& json);
  bool operator==(const DeliveryOfficeSettlement&) const = default;
};

}  // namespace kivo
