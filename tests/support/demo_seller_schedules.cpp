// The demo store's opening hours: a week from Saturday (Tuesday closed, Friday opening late) and
// two exceptions; the week saved (PUT) and exceptions added (POST) stay for the run.
#include "support/demo_data.h"
#include "support/fake_service.h"

#include <QDate>

namespace kivo::test {

namespace {

// One week and one list of exceptions, shared by the three routes below through a shared_ptr, so
// what PUT and POST change shows up in the next GET.
struct DemoScheduleBook {
  Json days = Json::array();
  Json exceptions = Json::array();
};

Json demoScheduleDay(const char* day, const char* open, const char* close, bool closed) {
  return Json{{"day", day}, {"open", open}, {"close", close}, {"closed", closed}};
}

}  // namespace

void installDemoSellerScheduleRoutes(FakeService& service, const std::shared_ptr<DemoState>& state) {
  const auto book = std::make_shared<DemoScheduleBook>();
  // The closed Tuesday still carries its hours, so a reader must look at the closed flag and not
  // at the times alone.
  book->days = Json::array({demoScheduleDay("Saturday", "09:00", "23:00", false), demoScheduleDay("Sunday", "09:00", "23:00", false),
                            demoScheduleDay("Monday", "09:00", "23:00", false), demoScheduleDay("Tuesday", "09:00", "23:00", true),
                            demoScheduleDay("Wednesday", "09:00", "23:00", false),
                            demoScheduleDay("Thursday", "09:00", "23:59", false), demoScheduleDay("Friday", "13:30", "23:59", false)});
  book->exceptions = Json::array({Json{{"label", "Revolution Day"}, {"date", "2027-01-25"}, {"note", "Closed all day"}},
                                  Json{{"label", "Sham El-Nessim"}, {"date", "2027-05-03"}, {"note", ""}}});
  // The account is null when nobody is signed in. An account other than the demo seller gets the
  // same refusal as a request without a sign-in.
  const auto seller = [state](const RecordedRequest& request) {
    const DemoAccount* account = state->signedInAccount(request);
    return account && account->email == QLatin1String(kDemoSellerEmail);
  };
  service.on("GET", QStringLiteral("/api/seller/schedules"), [seller, book](const RecordedRequest& request) {
    if (!seller(request)) return demoUnauthenticated();
    return FakeResponse::json(200, Json{{"days", book->days}, {"exceptions", book->exceptions}});
  });
  service.on("PUT", QStringLiteral("/api/seller/schedules"), [seller, book](const RecordedRequest& request) {
    if (!seller(request)) return demoUnauthenticated();
    // A request without usable JSON counts as an empty object, so it fails the days check below
    // with a 422.
    const Json body = request.json().value_or(Json::object());
    if (!body.contains("days") || !body["days"].is_array()) {
      return FakeResponse::json(422, Json{{"message", "The days field is required."}});
    }
    // The array replaces the whole week as sent: a body holding two days leaves a week of two.
    book->days = body["days"];
    return FakeResponse::json(200, Json{{"days", book->days}});
  });
  service.on("POST", QStringLiteral("/api/seller/schedules/exceptions"), [seller, book](const RecordedRequest& request) {
    if (!seller(request)) return demoUnauthenticated();
    const Json body = request.json().value_or(Json::object());
    const QString date = QString::fromStdString(body.value("date", std::string()));
    if (body.value("label", std::string()).empty()) return FakeResponse::json(422, Json{{"message", "The label field is required."}});
    // Both the form and the calendar count: a missing date, 27-5-3 and 2027-02-30 all fail to
    // parse.
    if (!QDate::fromString(date, QStringLiteral("yyyy-MM-dd")).isValid()) {
      return FakeResponse::json(422, Json{{"message", "The date must be a valid date (YYYY-MM-DD)."}});
    }
    // The checks above prove that label and date are present, which matters because body is const
    // and the const [] needs an existing key. The note is optional and falls back to empty text.
    Json exception{{"label", body["label"]}, {"date", body["date"]}, {"note", body.value("note", std::string())}};
    book->exceptions.push_back(exception);
    return FakeResponse::json(201, Json{{"exception", exception}});
  });
}

}  // namespace kivo::test
