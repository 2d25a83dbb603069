// The demo delivery office (Cairo Express, managed by office@demo.kivo): the drivers' daily
// settlements, over the office's members (demo_delivery_office.cpp), the office driver
// driver@demo.kivo among them; eight settlements over every status of the workflow, one of the
// office driver's dated today and still to be handed over. A driver's declaration to an
// active manager or supervisor moves today's settlement on (to the supervisor, or straight to
// the manager) with the amount declared.

#include "support/demo_dashboard.h"
#include "support/demo_data.h"
#include "support/fake_service.h"

#include <QDate>
#include <QDateTime>

#include <optional>

namespace kivo::test {

namespace {

constexpr int kDemoOfficeDriverUserId = 3006;
constexpr int kDemoOfficeOtherDriverUserId = 3012;

struct DemoOfficeBook {
  Json members = Json::array();
  Json settlements = Json::array();
  int nextSettlement = 660;
};

std::string demoOfficeDay(int daysAgo) { return QDate::currentDate().addDays(-daysAgo).toString(Qt::ISODate).toStdString(); }

Json demoOfficeSettlement(int id, int driverId, const char* driverName, int daysAgo, const char* status, int orders, double gross) {
  const double commission = gross * 0.10;
  Json settlement{{"id", id},
                  {"delivery_id", driverId},
                  {"settlement_date", demoOfficeDay(daysAgo)},
                  {"status", status},
                  {"order_count", orders},
                  {"gross_collected", gross},
                  {"difference_amount", 0},
                  {"commission_rate", 10},
                  {"commission_amount", commission},
                  {"manual_deduction_amount", 0},
                  {"manual_deduction_reason", ""},
                  {"late_deduction_amount", 0},
                  {"net_amount", gross - commission},
                  {"driver_declared_at", ""},
                  {"submitted_at", ""},
                  {"confirmed_at", ""},
                  {"driver_name", driverName},
                  {"receiver_name", ""},
                  {"confirmed_by_name", ""},
                  {"manual_deduction_by_name", ""},
                  {"notes", ""},
                  {"orders", Json::array()}};
  const std::string when = QDate::currentDate().addDays(-daysAgo).toString(Qt::ISODate).toStdString() + "T20:30:00Z";
  if (std::string(status) != "declared" && std::string(status) != "pending") settlement["submitted_at"] = when;
  if (std::string(status) == "confirmed") {
    settlement["confirmed_at"] = when;
    settlement["confirmed_by_name"] = "Hany Said";
  }
  return settlement;
}

void seedDemoOffice(DemoOfficeBook& book) {
  book.members = demoDeliveryOfficeMembers();
  book.settlements = Json::array({
      demoOfficeSettlement(651, kDemoOfficeDriverUserId, "Karim Mostafa", 0, "declared", 6, 1150),
      demoOfficeSettlement(652, kDemoOfficeOtherDriverUserId, "Ahmed Samir", 0, "submitted", 5, 980),
      demoOfficeSettlement(653, kDemoOfficeDriverUserId, "Karim Mostafa", 1, "submitted_to_supervisor", 7, 1320),
      demoOfficeSettlement(654, kDemoOfficeOtherDriverUserId, "Ahmed Samir", 1, "supervisor_received", 4, 760),
      demoOfficeSettlement(655, kDemoOfficeOtherDriverUserId, "Ahmed Samir", 2, "submitted_to_manager", 6, 1045),
      demoOfficeSettlement(656, kDemoOfficeDriverUserId, "Karim Mostafa", 2, "confirmed", 8, 1490),
      demoOfficeSettlement(657, kDemoOfficeDriverUserId, "Karim Mostafa", 3, "rejected", 3, 540),
      demoOfficeSettlement(658, kDemoOfficeOtherDriverUserId, "Ahmed Samir", 3, "confirmed", 5, 890),
  });
}

// The member behind the signed-in account, or null when it is no member of the office.
const Json* demoOfficeMemberOf(const DemoOfficeBook& book, const Json& user) {
  const int id = user.value("id", 0);
  for (const Json& member : book.members) {
    if (member.value("user_id", 0) == id && member.value("status", "") == "active") return &member;
  }
  return nullptr;
}

FakeResponse demoOfficeForbidden() { return FakeResponse::json(403, Json{{"message", "This action is unauthorized."}}); }

}  // namespace

void installDemoOfficeMemberRoutes(FakeService& service, const std::shared_ptr<DemoState>& state) {
  const auto book = std::make_shared<DemoOfficeBook>();
  seedDemoOffice(*book);
  service.on("GET", QStringLiteral("/api/delivery-office/settlements"), [state, book](const RecordedRequest& request) {
    const DemoAccount* who = state->signedInAccount(request);
    if (!who) return demoUnauthenticated();
    const Json* member = demoOfficeMemberOf(*book, who->user);
    if (!member) return demoOfficeForbidden();
    // A driver reads only their own settlements; the staff read every driver's.
    const bool driver = member->value("role", "") == "driver";
    Json listed = Json::array();
    for (const Json& settlement : book->settlements) {
      if (!driver || settlement.value("delivery_id", 0) == member->value("user_id", 0)) listed.push_back(settlement);
    }
    return FakeResponse::json(200, Json{{"settlements", listed}});
  });
  service.on("POST", QStringLiteral("/api/delivery-office/settlements/submit"), [state, book](const RecordedRequest& request) {
    const DemoAccount* who = state->signedInAccount(request);
    if (!who) return demoUnauthenticated();
    const Json* member = demoOfficeMemberOf(*book, who->user);
    if (!member || member->value("role", "") != "driver") return demoOfficeForbidden();
    const std::optional<Json> body = request.json();
    if (!body || !body->is_object()) return FakeResponse::json(422, Json{{"message", "The settlement is missing."}});
    const Json* receiver = nullptr;
    for (const Json& candidate : book->members) {
      const std::string role = candidate.value("role", "");
      if (body->contains("receiver_user_id") && candidate["user_id"] == (*body)["receiver_user_id"] &&
          candidate.value("status", "") == "active" && (role == "manager" || role == "supervisor")) {
        receiver = &candidate;
      }
    }
    if (!receiver) return FakeResponse::json(422, Json{{"message", "Choose a manager or supervisor to receive the cash."}});
    const std::string date = body->value("settlement_date", "");
    Json* today = nullptr;
    for (Json& settlement : book->settlements) {
      if (settlement.value("delivery_id", 0) == member->value("user_id", 0) && settlement.value("settlement_date", "") == date) {
        today = &settlement;
      }
    }
    if (!today) {
      book->settlements.insert(book->settlements.begin(),
                               demoOfficeSettlement(book->nextSettlement++, member->value("user_id", 0), who->user.value("full_name", "").c_str(),
                                                    0, "declared", 0, 0));
      today = &book->settlements.front();
      (*today)["settlement_date"] = date;
    }
    const std::string status = (*today).value("status", "");
    if (status == "submitted" || status == "confirmed" || status == "submitted_to_supervisor" || status == "supervisor_received" ||
        status == "submitted_to_manager") {
      return FakeResponse::json(422, Json{{"message", "Today's settlement was already handed over."}});
    }
    (*today)["status"] = (*receiver).value("role", "") == "supervisor" ? "submitted_to_supervisor" : "submitted";
    (*today)["receiver_name"] = (*receiver)["user"].value("name", "");
    (*today)["driver_declared_at"] = QDateTime::currentDateTimeUtc().toString(Qt::ISODate).toStdString();
    if (body->contains("actual_amount")) {
      const double actual = (*body)["actual_amount"].is_number() ? (*body)["actual_amount"].get<double>() : 0.0;
      (*today)["difference_amount"] = actual - (*today).value("gross_collected", 0.0);
    }
    if (body->contains("notes")) (*today)["notes"] = (*body)["notes"];
    return FakeResponse::json(200, Json{{"message", "Settlement submitted."}});
  });
}

}  // namespace kivo::test
