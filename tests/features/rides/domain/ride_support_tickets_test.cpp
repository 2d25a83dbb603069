/*
 * Covers the texts and data a rider's support tickets are built from, plus the chat link to a
 * captain. For complaints and lost items the flow is the same: read facts from the ride JSON,
 * check the input for a problem, then build the ticket. The problem check returns a message or
 * nothing, and the ticket is built from trimmed input. Much of the ticket text is Arabic whatever
 * the chosen language, so the expected strings mix both.
 */
#include "features/rides/domain/ride_support_tickets.h"

#include "features/rides/domain/ride_contact.h"

#include <QUrl>

#include <gtest/gtest.h>

namespace kivo {
namespace {

TEST(RideComplaintTicket, StartsFromTheRide) {
  // The fare is sent as text here and still gives the number 45.5, unlike on the receipt, where
  // numeric text counts as missing.
  const Json ride{{"id", 31},          {"ride_code", "RK-31"},    {"pickup_address", "A"}, {"dropoff_address", "B"},
                  {"final_fare", "45.5"}, {"payment_method", "wallet"}, {"captain_id", 9}};
  EXPECT_EQ(rideComplaintSubject(ride, false), QStringLiteral("Complaint about Ride RK-31"));
  // The summary takes no language flag and is written in Arabic for English users too. It ends
  // with an open heading for the user to continue after.
  EXPECT_EQ(rideComplaintSummary(ride),
            QStringLiteral("رقم المشوار: RK-31\nالمسار: A ← B\nالأجرة: 45.5 ج.م (محفظة)\n\nتفاصيل المشكلة: "));
  EXPECT_EQ(rideExpectedFare(ride), 45.5);
  EXPECT_TRUE(rideHasCaptain(ride));
  // The ride code goes in brackets after the category; the ride without a code below leaves the
  // category as it is, with no empty brackets.
  EXPECT_EQ(rideComplaintCategorySubject(ride, QStringLiteral("Technical ride issue")), QStringLiteral("Technical ride issue (RK-31)"));

  // Without a code, one address or a fare there is nothing to summarise.
  const Json bare{{"pickup_address", "A"}};
  EXPECT_EQ(rideComplaintSubject(bare, true), QStringLiteral("شكوى أو استفسار عن المشاوير"));
  EXPECT_EQ(rideComplaintSummary(bare), QString());
  EXPECT_EQ(rideComplaintCategorySubject(bare, QStringLiteral("Lost item in vehicle")), QStringLiteral("Lost item in vehicle"));
  EXPECT_FALSE(rideHasCaptain(bare));
  EXPECT_EQ(rideExpectedFare(bare), 0);
}

TEST(RideComplaintTicket, ChecksTheInputAndWritesTheMetadata) {
  const Json ride{{"id", 31}, {"final_fare", 45.5}};
  RideComplaintInput input;
  input.subject = QStringLiteral("  Bad  ");
  // Lengths count after trimming: " 1234 " has four characters left and is refused, while "12345"
  // passes. The three letters of "Bad" are enough for a subject.
  input.details = QStringLiteral(" 1234 ");
  EXPECT_EQ(rideComplaintProblem(input, false), QStringLiteral("Please enter a valid subject and description."));
  input.details = QStringLiteral("12345");
  EXPECT_FALSE(rideComplaintProblem(input, false));
  NewSupportTicket plain = rideComplaintTicket(ride, input);
  EXPECT_EQ(plain.subject, QStringLiteral("Bad"));
  EXPECT_EQ(plain.rideId, 31);
  EXPECT_EQ(plain.category, QStringLiteral("ride_complaint"));
  EXPECT_EQ(plain.priority, QStringLiteral("normal"));
  // With neither a fare dispute nor a block request there is no metadata at all, rather than an
  // object full of false values.
  EXPECT_FALSE(plain.metadata.has_value());

  // A refund claim needs an amount actually paid: 0 or more, ASCII digits with one point at most.
  input.fareDispute = true;
  for (const char* unusable : {"", "  ", "abc", "-5", "1.2.3", "٥٠", "5,5"}) {
    SCOPED_TRACE(unusable);
    // Subject and details are valid by now, so the amount is the only thing left to refuse. The
    // comma in "5,5" is not taken as a decimal point.
    input.actualPaid = QString::fromUtf8(unusable);
    EXPECT_EQ(rideComplaintProblem(input, true), QStringLiteral("يرجى إدخال المبلغ المدفوع فعلياً."));
  }
  input.actualPaid = QStringLiteral(" 50 ");
  input.blockCaptain = true;
  ASSERT_FALSE(rideComplaintProblem(input, false));
  const NewSupportTicket dispute = rideComplaintTicket(ride, input);
  // The difference is the amount paid less the expected fare: 50 less 45.5 is 4.5.
  EXPECT_EQ(dispute.metadata,
            Json::parse(R"({"block_captain": true, "fare_dispute": true, "expected_fare": 45.5, "actual_paid": 50.0, "difference": 4.5})"));
  // Zero is a usable amount, so callers must test whether a value is present and not whether it is
  // above zero.
  EXPECT_EQ(rideActualPaid(QStringLiteral("0")), 0.0);
  EXPECT_EQ(rideActualPaid(QStringLiteral(".5")), 0.5);
}

TEST(RideLostItemTicket, NamesTheRideItsCaptainAndTheItem) {
  // No ride code is given, so the reference falls back to the id with a hash sign, "#12". The
  // captain's name comes from the nested user, the vehicle and plate from the captain itself.
  const Json ride{{"id", 12},
                  {"pickup_address", "A"},
                  {"dropoff_address", "B"},
                  {"captain", Json{{"user", Json{{"full_name", "Ahmed"}}}, {"vehicle_name", "Elantra"}, {"plate_number", "4821"}}},
                  {"passenger_phone", "0100"}};
  const RideLostItemFacts facts = rideLostItemFacts(ride);
  EXPECT_EQ(facts.rideCode, QStringLiteral("#12"));
  EXPECT_EQ(facts.captainName, QStringLiteral("Ahmed"));
  // Takes the first entry of each English list, so the ticket texts below depend on the order of
  // those lists. The description "ab" is one character too short; " abc " passes with three after
  // trimming.
  RideLostItemInput input{rideLostItemTypes(false).front(), rideLostItemLocations(false).front(), QStringLiteral("ab"),
                          QStringLiteral(" 0100 ")};
  EXPECT_EQ(rideLostItemProblem(input, false), QStringLiteral("Please describe the lost item clearly."));
  input.description = QStringLiteral(" abc ");
  EXPECT_FALSE(rideLostItemProblem(input, false));
  const NewSupportTicket ticket = rideLostItemTicket(facts, input, false);
  EXPECT_EQ(ticket.subject, QStringLiteral("Lost Item (Mobile Phone 📱) - Ride #12"));
  EXPECT_EQ(ticket.priority, QStringLiteral("high"));
  EXPECT_EQ(ticket.rideId, 12);
  // The headings stay Arabic although English was asked for, while the item and location appear
  // just as the user picked them. The phone number is trimmed.
  EXPECT_EQ(ticket.description, QStringLiteral("نوع المفقودات: Mobile Phone 📱\nالموقع التقريبي بالسيارة: Back Seat 💺\n"
                                               "رقم هاتف التواصل: 0100\nكود الرحلة: #12\nالمسار: A ← B\n"
                                               "الكابتن: Ahmed (Elantra 4821)\n\nوصف الشيء المفقود:\nabc"));
  EXPECT_EQ(ticket.metadata, Json::parse(R"({"item_type": "Mobile Phone 📱", "location_in_vehicle": "Back Seat 💺",
                                            "contact_phone": "0100", "ride_code": "#12"})"));

  // Neither an id nor a code: no reference at all.
  const RideLostItemFacts none = rideLostItemFacts(Json::object());
  // Reuses the English input with the Arabic flag: the subject changes language, but the chosen
  // item label is copied as it stands and not translated.
  const NewSupportTicket anonymous = rideLostItemTicket(none, input, true);
  EXPECT_EQ(anonymous.subject, QStringLiteral("بلاغ مفقودات (Mobile Phone 📱) - مشوار "));
  EXPECT_FALSE(anonymous.rideId.has_value());
  // The key stays in the metadata with an empty text, so code reading it finds the key even
  // without a ride reference.
  EXPECT_EQ(anonymous.metadata->at("ride_code"), "");
}

// Spaces and the plus sign are dropped, and the single leading zero of a local number gives way to
// 20: "010 1234 5678" becomes 201012345678. The message is percent-encoded, which matters for the
// hash sign: left raw, it would start the URL fragment and cut the ride code off the text. An
// empty code drops the hash sign too.
TEST(RideWhatsAppLink, TakesTheNumberInInternationalDigits) {
  const struct {
    const char* phone;
    const char* code;
    bool arabic;
    const char* url;
  } cases[] = {
      {"010 1234 5678", "RK-1", false, "https://wa.me/201012345678?text=Hello%20Captain%2C%20regarding%20Kivo%20ride%20%23RK-1"},
      {"+20 101 234 5678", "", false, "https://wa.me/201012345678?text=Hello%20Captain%2C%20regarding%20Kivo%20ride%20"},
      {"0020-101-234", "", false, "https://wa.me/0020101234?text=Hello%20Captain%2C%20regarding%20Kivo%20ride%20"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.phone);
    EXPECT_EQ(rideWhatsAppUrl(QString::fromUtf8(c.phone), QString::fromUtf8(c.code), c.arabic), QString::fromUtf8(c.url));
  }
  // Only the ending is compared, with the expected Arabic text encoded by QUrl so that the test
  // need not hold the long escaped form.
  EXPECT_TRUE(rideWhatsAppUrl(QStringLiteral("01000000000"), QStringLiteral("RK-2"), true)
                  .endsWith(QString::fromLatin1(QUrl::toPercentEncoding(QStringLiteral("السلام عليكم يا كابتن، بخصوص مشوار كيفو #RK-2")))));
}

}  // namespace
}  // namespace kivo
