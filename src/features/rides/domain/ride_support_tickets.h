#pragma once

// The support tickets a customer files about one ride: a complaint (with an optional fare dispute
// and the wish not to get the same captain again) and a lost item. Built from the ride as the
// service sent it and what the customer entered; the summaries written into a ticket are Arabic
// in both languages, the texts the customer chose stay in the language they were shown in.

#include "core/utils/json.h"
#include "features/customer/data/customer_support_repository.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace kivo {

// ---- Complaint -----------------------------------------------------------------------------

struct RideComplaintInput {
  QString subject;
  QString details;
  QString priority = QStringLiteral("normal");
  bool fareDispute = false;
  bool blockCaptain = false;
  QString actualPaid;  // as typed
};

// The five complaint categories in the given language; the first one opens a fare dispute.
QStringList rideComplaintCategories(bool arabic);
// "Complaint about Ride <code>" / "Ride Service Complaint" (Arabic forms alike).
QString rideComplaintSubject(const Json& ride, bool arabic);
// The subject a category chip writes: the category, and the code in brackets when there is one.
QString rideComplaintCategorySubject(const Json& ride, const QString& category);
// The ride's code, route and fare lines, then a blank line and "تفاصيل المشكلة: "; empty when
// none of the lines applies.
QString rideComplaintSummary(const Json& ride);
// "final_fare", else "estimated_fare": a number as it is, any other value parsed from its text;
// 0 when missing or unreadable.
double rideExpectedFare(const Json& ride);
// Whether the complaint box offers to exclude the ride's captain.
bool rideHasCaptain(const Json& ride);
// What the customer paid, as typed: ASCII digits with at most one "." (surrounding blanks
// ignored), 0 or more; none for anything else (an empty field included).
std::optional<double> rideActualPaid(const QString& text);
// The message that keeps the sheet open, or none when the complaint can be sent.
std::optional<QString> rideComplaintProblem(const RideComplaintInput& input, bool arabic);
// The ticket to file; call only when rideComplaintProblem found nothing.
NewSupportTicket rideComplaintTicket(const Json& ride, const RideComplaintInput& input);

// ---- Lost item ------------------------------------------------------------------------------

// What the lost-item sheet knows of the ride.
struct RideLostItemFacts {
  std::optional<std::int64_t> rideId;
  QString rideCode;  // "ride_code", else "#" and the id, else empty
  QString captainName;
  QString vehicleName;
  QString plateNumber;
  QString pickupAddress;
  QString dropoffAddress;
  QString passengerPhone;
};
RideLostItemFacts rideLostItemFacts(const Json& ride);

struct RideLostItemInput {
  QString itemType;
  QString location;
  QString description;
  QString contactPhone;
};

QStringList rideLostItemTypes(bool arabic);
QStringList rideLostItemLocations(bool arabic);
std::optional<QString> rideLostItemProblem(const RideLostItemInput& input, bool arabic);
QString rideLostItemSummary(const RideLostItemFacts& facts, const RideLostItemInput& input);
NewSupportTicket rideLostItemTicket(const RideLostItemFacts& facts, const RideLostItemInput& input, bool arabic);

}  // namespace kivo
