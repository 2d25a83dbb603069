#pragma once

// An office driver's daily settlement as the driver's finance page and the office's settlements
// page read and declare it, and the office calls that carry it
// (data/office_settlement_requests.h builds them for the application).

#include <QString>

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace kivo {

// One driver's settlement of one day, as the card reads it.
struct OfficeSettlementEntry {
  QString id;
  QString settlementDate;  // "yyyy-MM-dd" as the service sends it
  QString status;
  std::int64_t orderCount = 0;
  double grossCollected = 0.0;
  double commissionAmount = 0.0;
  double netAmount = 0.0;
  bool operator==(const OfficeSettlementEntry&) const = default;
};

// An office member, as the declaration's receiver list reads it.
struct OfficeMemberEntry {
  QString userId;
  QString role;
  QString status;
  QString name;
  QString phone;
  bool operator==(const OfficeMemberEntry&) const = default;
};

// What a driver declares for today.
struct OfficeSettlementDeclaration {
  QString settlementDate;
  QString receiverUserId;           // empty: none named
  std::optional<double> actualAmount;  // none: left out
  QString differenceReason;
  QString notes;
  bool operator==(const OfficeSettlementDeclaration&) const = default;
};

// The office calls behind the settlement, over the office's own repository.
struct OfficeSettlementRequests {
  std::function<QCoro::Task<std::vector<OfficeSettlementEntry>>()> fetchSettlements;
  std::function<QCoro::Task<std::vector<OfficeMemberEntry>>()> fetchMembers;
  std::function<QCoro::Task<void>(OfficeSettlementDeclaration)> submit;
};

}  // namespace kivo
