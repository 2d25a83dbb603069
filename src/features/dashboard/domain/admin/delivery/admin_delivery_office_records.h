#pragma once

#include "core/utils/json.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

namespace kivo {

// The delivery offices as the administration lists, reads and settles them. Lenient: a missing
// or malformed value gives the field's default, never a failure; a list element that is not an
// object gives a record of defaults. Texts are the value's text form, "" for missing or null;
// flags are true only for the boolean true; an optional number is none only for a missing or null
// key, so an unreadable text reads 0.

// One office of the office list.
struct AdminDeliveryOfficeRow {
  QString id;
  QString name;
  QString code;  // the short office code
  bool isActive = false;
  double defaultCommissionRate = 0.0;         // percent
  double adminStoreRequestCutPercent = 2.0;   // 2 when missing or null
  double adminAppOrderSharePercent = 50.0;    // 50 when missing or null
  double lateDeductionPerMinute = 0.0;
  std::optional<std::int64_t> defaultMaxActiveOrders;
  std::int64_t managersCount = 0;
  std::int64_t supervisorsCount = 0;
  std::int64_t driversCount = 0;

  static AdminDeliveryOfficeRow fromJson(const Json& json);
  bool operator==(const AdminDeliveryOfficeRow&) const = default;
};

// The office of the detail read: the row's fields with the customer-service count.
struct AdminDeliveryOfficeDetailsOffice {
  QString id;
  QString name;
  QString code;
  bool isActive = false;
  double defaultCommissionRate = 0.0;
  double adminStoreRequestCutPercent = 2.0;
  double adminAppOrderSharePercent = 50.0;
  double lateDeductionPerMinute = 0.0;
  std::optional<std::int64_t> defaultMaxActiveOrders;
  std::int64_t managersCount = 0;
  std::int64_t supervisorsCount = 0;
  std::int64_t customerServiceCount = 0;
  std::int64_t driversCount = 0;

  static AdminDeliveryOfficeDetailsOffice fromJson(const Json& json);
  bool operator==(const AdminDeliveryOfficeDetailsOffice&) const = default;
};

struct AdminDeliveryOfficeDetailsSummary {
  std::int64_t pendingMembers = 0;  // members awaiting approval
  std::int64_t submittedSettlements = 0;
  std::int64_t activeOrders = 0;

  static AdminDeliveryOfficeDetailsSummary fromJson(const Json& json);
  bool operator==(const AdminDeliveryOfficeDetailsSummary&) const = default;
};

// One member of an office. Name and phone come from the member's "user" (read as {} when it is
// no object).
struct AdminDeliveryOfficeDetailsMember {
  QString id;  // the membership id
  QString role;
  QString status;
  QString name;
  QString phone;
  double walletBalance = 0.0;  // the member's own, else its user's
  QString shiftStart;          // as sent
  QString shiftEnd;
  std::optional<double> commissionRate;  // the member's own commission, percent
  std::optional<std::int64_t> maxActiveOrders;
  bool acceptingOrdersPaused = false;

  static AdminDeliveryOfficeDetailsMember fromJson(const Json& json);
  bool operator==(const AdminDeliveryOfficeDetailsMember&) const = default;
};

// One store linked to the office.
struct AdminDeliveryOfficeDetailsStore {
  QString sellerId;
  QString storeName;
  QString sellerName;
  QString phone;
  bool isActive = false;
  bool isStoreOpen = false;

  static AdminDeliveryOfficeDetailsStore fromJson(const Json& json);
  bool operator==(const AdminDeliveryOfficeDetailsStore&) const = default;
};

// One order the office handles.
struct AdminDeliveryOfficeDetailsOrder {
  QString orderId;
  QString displayId;  // the number shown to people
  QString status;
  QString driver;
  QString supervisor;
  QString customer;
  double totalAmount = 0.0;

  static AdminDeliveryOfficeDetailsOrder fromJson(const Json& json);
  bool operator==(const AdminDeliveryOfficeDetailsOrder&) const = default;
};

// One daily driver settlement of the office.
struct AdminDeliveryOfficeDetailsSettlement {
  QString settlementDate;
  QString status;
  QString driverName;
  std::int64_t orderCount = 0;
  double grossCollected = 0.0;
  double manualDeductionAmount = 0.0;
  QString manualDeductionReason;
  double officeNetAmount = 0.0;

  static AdminDeliveryOfficeDetailsSettlement fromJson(const Json& json);
  bool operator==(const AdminDeliveryOfficeDetailsSettlement&) const = default;
};

// One change of a driver's wallet made by an office manager.
struct AdminDeliveryOfficeChargingOperation {
  QString driverId;
  QString driverName;
  QString driverPhone;
  QString managerName;
  QString managerEmail;
  QString managerRole = QStringLiteral("manager");  // when missing or null
  double amount = 0.0;
  QString type = QStringLiteral("topup");  // when missing or null
  QString reason;
  QString notes;
  std::optional<double> balanceAfter;  // the wallet balance after the operation
  QString createdAt;

  // A deduction only when the type, trimmed and in lower case, is "deduct": " deduct" and
  // "Deduct" take money off; every other kind counts as a top-up.
  bool isTopup() const;

  static AdminDeliveryOfficeChargingOperation fromJson(const Json& json);
  bool operator==(const AdminDeliveryOfficeChargingOperation&) const = default;
};

// One office in full, its parts read in this order.
struct AdminDeliveryOfficeDetails {
  AdminDeliveryOfficeDetailsOffice office;
  std::vector<AdminDeliveryOfficeDetailsMember> members;
  std::vector<AdminDeliveryOfficeDetailsStore> stores;
  std::vector<AdminDeliveryOfficeDetailsOrder> orders;
  std::vector<AdminDeliveryOfficeDetailsSettlement> settlements;
  std::vector<AdminDeliveryOfficeChargingOperation> chargingOperations;  // "charging_operations"
  AdminDeliveryOfficeDetailsSummary summary;

  static AdminDeliveryOfficeDetails fromJson(const Json& json);
  bool operator==(const AdminDeliveryOfficeDetails&) const = default;
};

// One daily driver settlement of the platform's settlement list.
struct AdminDeliveryOfficeSettlementRow {
  QString id;
  QString officeId;
  QString officeName;
  QString officeCode;
  QString deliveryId;  // the driver's id
  QString settlementDate;
  QString status;
  std::int64_t orderCount = 0;
  double grossCollected = 0.0;
  double commissionAmount = 0.0;
  double manualDeductionAmount = 0.0;
  QString manualDeductionReason;
  double lateDeductionAmount = 0.0;
  double officeNetAmount = 0.0;
  QString driverName;
  QString adminSettlementId;  // the close-out that covers it; "" while open

  static AdminDeliveryOfficeSettlementRow fromJson(const Json& json);
  bool operator==(const AdminDeliveryOfficeSettlementRow&) const = default;
};

// What one office still owes from its open settlements.
struct AdminDeliveryOfficeAccountRow {
  QString officeId;
  QString officeName;
  QString officeCode;
  std::int64_t settlementsCount = 0;
  std::int64_t ordersCount = 0;
  double grossCollected = 0.0;
  double driverNetAmount = 0.0;
  double officeNetAmount = 0.0;
  // The text form of every element, in order; a null element gives "null".
  QStringList settlementIds;

  static AdminDeliveryOfficeAccountRow fromJson(const Json& json);
  bool operator==(const AdminDeliveryOfficeAccountRow&) const = default;
};

// One close-out an administrator already made.
struct AdminDeliveryOfficeAdminSettlementRow {
  QString officeName;
  QString officeCode;
  QString settledByName;
  QString periodFrom;
  QString periodTo;
  std::int64_t settlementCount = 0;
  double grossCollected = 0.0;
  double driverNetAmount = 0.0;
  double officeNetAmount = 0.0;
  QString settledAt;

  static AdminDeliveryOfficeAdminSettlementRow fromJson(const Json& json);
  bool operator==(const AdminDeliveryOfficeAdminSettlementRow&) const = default;
};

struct AdminDeliveryOfficeSettlementSummary {
  std::int64_t submittedCount = 0;
  std::int64_t confirmedCount = 0;
  double grossCollected = 0.0;
  double officeNetAmount = 0.0;
  double outstandingOfficeNetAmount = 0.0;  // not yet closed out
  std::int64_t outstandingSettlementsCount = 0;

  static AdminDeliveryOfficeSettlementSummary fromJson(const Json& json);
  bool operator==(const AdminDeliveryOfficeSettlementSummary&) const = default;
};

// One choice of the settlements screen's office filter.
struct AdminDeliveryOfficeSettlementOfficeOption {
  QString id;
  QString name;
  QString code;

  static AdminDeliveryOfficeSettlementOfficeOption fromJson(const Json& json);
  bool operator==(const AdminDeliveryOfficeSettlementOfficeOption&) const = default;
};

// The reply of the settlements read, its parts read in this order.
struct AdminDeliveryOfficeSettlementsPayload {
  std::vector<AdminDeliveryOfficeSettlementRow> settlements;
  std::vector<AdminDeliveryOfficeAdminSettlementRow> adminSettlements;  // past close-outs
  std::vector<AdminDeliveryOfficeAccountRow> officeAccounts;           // open balance per office
  AdminDeliveryOfficeSettlementSummary summary;
  std::vector<AdminDeliveryOfficeSettlementOfficeOption> offices;

  static AdminDeliveryOfficeSettlementsPayload fromJson(const Json& json);
  bool operator==(const AdminDeliveryOfficeSettlementsPayload&) const = default;
};

// What the office editor saves, for a new office and an existing one alike.
struct AdminDeliveryOfficeInput {
  QString name;
  QString code;  // sent as null when blank
  double defaultCommissionRate = 0.0;
  double adminStoreRequestCutPercent = 2.0;
  double adminAppOrderSharePercent = 50.0;
  double lateDeductionPerMinute = 0.0;
  std::optional<std::int64_t> defaultMaxActiveOrders;  // null when none
  bool isActive = true;
};

// A member the administration adds to an office.
struct AdminDeliveryOfficeMemberInput {
  QString userId;  // a number when it is decimal integer text, else the text
  QString role;
  QString status;
  std::optional<double> commissionRate;
  std::optional<std::int64_t> maxActiveOrders;
  QString shiftStart;  // null when blank, else as typed
  QString shiftEnd;
  QString notes;  // trimmed, null when blank
};

}  // namespace kivo
