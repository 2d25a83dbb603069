/*
 * Builds the support tickets for a complaint and for a lost item from the ride's JSON and the
 * customer's input, and leaves the sending to the caller. In both flows the Problem function has
 * to pass the input first, because the Ticket function does not check it again. The complaint
 * functions read the ride anew each time, while the lost item flow gathers its values once in
 * RideLostItemFacts and takes the subject, summary and metadata from there.
 */
#include "features/rides/domain/ride_support_tickets.h"

#include "core/utils/json_read.h"
#include "features/rides/domain/ride_record.h"

namespace kivo {

namespace {

QString rideTicketCode(const Json& ride) { return ride_record::textOr(ride, "ride_code"); }

// The first of "final_fare" and "estimated_fare" that the ride carries (null counts as absent).
const Json* rideTicketFare(const Json& ride) {
  // The order matters: the final fare wins, and the estimate is used only when the final one is
  // absent or null. A final fare of 0 is still a fare and hides the estimate.
  for (const char* key : {"final_fare", "estimated_fare"}) {
    const Json* value = json::find(ride, key);
    if (value && !value->is_null()) return value;
  }
  return nullptr;
}

QString rideTicketRoute(const QString& pickup, const QString& dropoff) {
  return QStringLiteral("المسار: ") + pickup + QStringLiteral(" ← ") + dropoff;
}

}  // namespace

QStringList rideComplaintCategories(bool arabic) {
  // Both lists must keep the same order with the fare entry first, since the dispute goes by
  // position and not by wording.
  if (arabic) {
    return {QStringLiteral("مشكلة في الأجرة أو الدفع"), QStringLiteral("تأخر أو عدم حضور الكابتن"),
            QStringLiteral("سلوك غير لائق من الكابتن"), QStringLiteral("مفقودات داخل السيارة"),
            QStringLiteral("مشكلة تقنية في المشوار")};
  }
  return {QStringLiteral("Fare or payment issue"), QStringLiteral("Captain delayed or no-show"),
          QStringLiteral("Captain behavior complaint"), QStringLiteral("Lost item in vehicle"),
          QStringLiteral("Technical ride issue")};
}

QString rideComplaintSubject(const Json& ride, bool arabic) {
  const QString code = rideTicketCode(ride);
  if (code.isEmpty()) return arabic ? QStringLiteral("شكوى أو استفسار عن المشاوير") : QStringLiteral("Ride Service Complaint");
  return (arabic ? QStringLiteral("شكوى بخصوص المشوار ") : QStringLiteral("Complaint about Ride ")) + code;
}

QString rideComplaintCategorySubject(const Json& ride, const QString& category) {
  const QString code = rideTicketCode(ride);
  // With the code "R12" the category "Lost item in vehicle" becomes "Lost item in vehicle (R12)".
  return code.isEmpty() ? category : category + QStringLiteral(" (") + code + QLatin1Char(')');
}

QString rideComplaintSummary(const Json& ride) {
  QStringList lines;
  const QString code = rideTicketCode(ride);
  if (!code.isEmpty()) lines << QStringLiteral("رقم المشوار: ") + code;
  const QString pickup = ride_record::textOr(ride, "pickup_address");
  const QString dropoff = ride_record::textOr(ride, "dropoff_address");
  // The route needs both ends; with only one address the line is left out.
  if (!pickup.isEmpty() && !dropoff.isEmpty()) lines << rideTicketRoute(pickup, dropoff);
  if (const Json* fare = rideTicketFare(ride)) {
    // Any method other than exactly "wallet" is written as cash, a missing one included.
    const bool wallet = ride_record::textOr(ride, "payment_method") == QLatin1String("wallet");
    lines << QStringLiteral("الأجرة: ") + json::toText(*fare) + QStringLiteral(" ج.م (") +
                 (wallet ? QStringLiteral("محفظة") : QStringLiteral("نقدي")) + QLatin1Char(')');
  }
  // Tested before the heading is added, so a ride without any of these values gives an empty text
  // and not a heading on its own.
  if (lines.isEmpty()) return QString();
  return lines.join(QLatin1Char('\n')) + QStringLiteral("\n\nتفاصيل المشكلة: ");
}

double rideExpectedFare(const Json& ride) {
  const Json* fare = rideTicketFare(ride);
  if (!fare) return 0;
  if (fare->is_number()) return fare->get<double>();
  // A fare sent as text, such as " 45.5 ", is trimmed and then parsed. If it cannot be read the
  // result is 0; the estimate is not tried in its place, because rideTicketFare has already made
  // the choice.
  return json::parseDecimalNumber(json::toText(*fare).trimmed()).value_or(0);
}

bool rideHasCaptain(const Json& ride) {
  const Json* captain = json::find(ride, "captain");
  const Json* captainId = json::find(ride, "captain_id");
  // Either key is enough, so a ride that carries only the captain's id still counts.
  return (captain && !captain->is_null()) || (captainId && !captainId->is_null());
}

// Checks every character before converting, which keeps out signs, exponents, commas and digits
// other than 0 to 9. "12.5" and ".5" pass the check; "-5", "1e3", "12,5" and "1.2.3" give none.
std::optional<double> rideActualPaid(const QString& text) {
  const QString trimmed = text.trimmed();
  int digits = 0;
  int points = 0;
  for (const QChar c : trimmed) {
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
      ++digits;
    } else if (c == QLatin1Char('.')) {
      ++points;
    } else {
      return std::nullopt;
    }
  }
  // At least one digit is required, which rules out both the empty field and a lone ".".
  if (digits == 0 || points > 1) return std::nullopt;
  return trimmed.toDouble();
}

std::optional<QString> rideComplaintProblem(const RideComplaintInput& input, bool arabic) {
  // Lengths are taken after trimming, so blanks cannot fill up a short text: "  ab  " counts as 2
  // and is refused as a subject.
  if (input.subject.trimmed().size() < 3 || input.details.trimmed().size() < 5) {
    return arabic ? QStringLiteral("يرجى كتابة عنوان (3 أحرف على الأقل) وتفاصيل واضحة للشكوى.")
                  : QStringLiteral("Please enter a valid subject and description.");
  }
  // A refund claim needs the amount actually paid; an empty or unreadable one would file a
  // negative difference.
  if (input.fareDispute && !rideActualPaid(input.actualPaid)) {
    return arabic ? QStringLiteral("يرجى إدخال المبلغ المدفوع فعلياً.") : QStringLiteral("Please enter the amount you actually paid.");
  }
  return std::nullopt;
}

NewSupportTicket rideComplaintTicket(const Json& ride, const RideComplaintInput& input) {
  NewSupportTicket ticket;
  ticket.subject = input.subject.trimmed();
  ticket.description = input.details.trimmed();
  ticket.priority = input.priority;
  // Stays unset when the ride has no numeric "id"; the ticket is built all the same.
  ticket.rideId = ride_record::integer(ride, "id");
  ticket.category = QStringLiteral("ride_complaint");
  Json metadata = Json::object();
  // The keys are written only for what the customer chose, so a missing "block_captain" means the
  // box was not ticked.
  if (input.blockCaptain) metadata["block_captain"] = true;
  if (input.fareDispute) {
    const double expected = rideExpectedFare(ride);
    // The fallback is not reached once rideComplaintProblem has passed the input. Without that
    // check an empty field would count as 0 paid, and a fare of 50 would give a difference of -50.
    const double paid = rideActualPaid(input.actualPaid).value_or(0);
    metadata["fare_dispute"] = true;
    metadata["expected_fare"] = expected;
    metadata["actual_paid"] = paid;
    // Positive when the customer paid more than the fare: 60 paid against 45 expected gives 15.
    metadata["difference"] = paid - expected;
  }
  // A plain complaint leaves the ticket's metadata untouched instead of storing an empty object.
  if (!metadata.empty()) ticket.metadata = metadata;
  return ticket;
}

// ---- Lost item ------------------------------------------------------------------------------

RideLostItemFacts rideLostItemFacts(const Json& ride) {
  RideLostItemFacts facts;
  facts.rideId = ride_record::integer(ride, "id");
  facts.rideCode = ride_record::textOr(ride, "ride_code");
  // A ride with the id 12 and no code shows as "#12". With neither, the code stays empty and the
  // summary leaves its line out.
  if (facts.rideCode.isEmpty() && facts.rideId) facts.rideCode = QStringLiteral("#") + QString::number(*facts.rideId);
  const Json* captain = ride_record::object(ride, "captain_info");
  // "captain" is looked at only when "captain_info" is not an object. If neither is one, the name,
  // vehicle and plate stay empty.
  if (!captain) captain = ride_record::object(ride, "captain");
  if (captain) {
    const Json* user = ride_record::object(*captain, "user");
    // Tries the user's "name", then the user's "full_name", then the captain's own "name", and
    // stops at the first that is not empty. The null test has to come first in the loop, because
    // user is null when the captain has no such object and is dereferenced right after.
    for (const auto& [holder, key] : {std::pair{user, "name"}, std::pair{user, "full_name"}, std::pair{captain, "name"}}) {
      if (!holder) continue;
      facts.captainName = ride_record::textOr(*holder, key);
      if (!facts.captainName.isEmpty()) break;
    }
    facts.vehicleName = ride_record::textOr(*captain, "vehicle_name");
    facts.plateNumber = ride_record::textOr(*captain, "plate_number");
  }
  facts.pickupAddress = ride_record::textOr(ride, "pickup_address");
  facts.dropoffAddress = ride_record::textOr(ride, "dropoff_address");
  facts.passengerPhone = ride_record::textOr(ride, "passenger_phone");
  return facts;
}

QStringList rideLostItemTypes(bool arabic) {
  if (arabic) {
    return {QStringLiteral("هاتف محمول 📱"),   QStringLiteral("محفظة / نقود 👛"), QStringLiteral("حقيبة / شنطة 🎒"),
            QStringLiteral("مفاتيح 🔑"),       QStringLiteral("نظارة 👓"),        QStringLiteral("ملابس / جاكيت 🧥"),
            QStringLiteral("سماعات / شاحن 🎧"), QStringLiteral("أخرى 📦")};
  }
  return {QStringLiteral("Mobile Phone 📱"),         QStringLiteral("Wallet / Cash 👛"), QStringLiteral("Bag / Backpack 🎒"),
          QStringLiteral("Keys 🔑"),                 QStringLiteral("Glasses 👓"),       QStringLiteral("Clothes / Jacket 🧥"),
          QStringLiteral("Headphones / Charger 🎧"), QStringLiteral("Other 📦")};
}

QStringList rideLostItemLocations(bool arabic) {
  if (arabic) {
    return {QStringLiteral("المقعد الخلفي 💺"), QStringLiteral("المقعد الأمامي 🪑"), QStringLiteral("أرضية السيارة 🚗"),
            QStringLiteral("شنطة السيارة (الحقائب) 🧳"), QStringLiteral("غير متأكد 🤔")};
  }
  return {QStringLiteral("Back Seat 💺"), QStringLiteral("Front Passenger Seat 🪑"), QStringLiteral("Car Floor 🚗"),
          QStringLiteral("Car Trunk 🧳"), QStringLiteral("Not Sure 🤔")};
}

std::optional<QString> rideLostItemProblem(const RideLostItemInput& input, bool arabic) {
  // The description is the only field that can hold a report back; an empty contact phone passes.
  if (input.description.trimmed().size() >= 3) return std::nullopt;
  return arabic ? QStringLiteral("يرجى كتابة وصف واضح للشيء المفقود (3 أحرف على الأقل).")
                : QStringLiteral("Please describe the lost item clearly.");
}

QString rideLostItemSummary(const RideLostItemFacts& facts, const RideLostItemInput& input) {
  QStringList lines;
  // The type and location lines are written whatever they hold, while the phone, code, route and
  // captain lines appear only when there is something to show.
  lines << QStringLiteral("نوع المفقودات: ") + input.itemType;
  lines << QStringLiteral("الموقع التقريبي بالسيارة: ") + input.location;
  const QString phone = input.contactPhone.trimmed();
  if (!phone.isEmpty()) lines << QStringLiteral("رقم هاتف التواصل: ") + phone;
  if (!facts.rideCode.isEmpty()) lines << QStringLiteral("كود الرحلة: ") + facts.rideCode;
  if (!facts.pickupAddress.isEmpty() && !facts.dropoffAddress.isEmpty()) {
    lines << rideTicketRoute(facts.pickupAddress, facts.dropoffAddress);
  }
  if (!facts.captainName.isEmpty()) {
    QString line = QStringLiteral("الكابتن: ") + facts.captainName + QLatin1Char(' ');
    // The plate is shown only beside a vehicle name, giving for example "(Sedan 123)"; a plate
    // without a vehicle name is left out.
    if (!facts.vehicleName.isEmpty()) line += QLatin1Char('(') + facts.vehicleName + QLatin1Char(' ') + facts.plateNumber + QLatin1Char(')');
    lines << line;
  }
  // The empty entry becomes a blank line when the list is joined and sets the customer's own words
  // apart from the facts.
  lines << QString();
  lines << QStringLiteral("وصف الشيء المفقود:");
  lines << input.description.trimmed();
  return lines.join(QLatin1Char('\n'));
}

NewSupportTicket rideLostItemTicket(const RideLostItemFacts& facts, const RideLostItemInput& input, bool arabic) {
  NewSupportTicket ticket;
  // The item type goes in as the customer saw it, so it should come from rideLostItemTypes in the
  // same language as this subject.
  ticket.subject = arabic ? QStringLiteral("بلاغ مفقودات (") + input.itemType + QStringLiteral(") - مشوار ") + facts.rideCode
                          : QStringLiteral("Lost Item (") + input.itemType + QStringLiteral(") - Ride ") + facts.rideCode;
  ticket.description = rideLostItemSummary(facts, input);
  // Fixed here, unlike a complaint, which carries the priority from its input.
  ticket.priority = QStringLiteral("high");
  ticket.rideId = facts.rideId;
  ticket.category = QStringLiteral("lost_item");
  // Repeats the chosen values as separate fields beside the Arabic summary. The phone is the one
  // the customer entered, blank if left empty; passengerPhone from the facts is not used here.
  ticket.metadata = Json{{"item_type", input.itemType.toStdString()},
                         {"location_in_vehicle", input.location.toStdString()},
                         {"contact_phone", input.contactPhone.trimmed().toStdString()},
                         {"ride_code", facts.rideCode.toStdString()}};
  return ticket;
}

}  // namespace kivo
