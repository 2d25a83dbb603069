// The captain sign-up of the demo: nobody is a captain until they apply (the status that offers
// rides in Cairo is in demo_customer_rides.cpp). An application sends its six document images first (each kept, and served back
// under /storage/captains/), then the registration; afterwards the applicant's captain profile
// answers "pending" with the record, and GET /api/user reports the pending captain status.

#include "support/demo_dashboard.h"
#include "support/demo_data.h"

#include "core/utils/json_read.h"

#include <QHash>

namespace kivo::test {

namespace {

// One instance is made per installDemoRideRoutes call and shared by its four handlers, so an
// upload, a registration and a later profile read see the same data, and nothing carries over to
// another installation.
struct DemoRideState {
  QHash<QString, Json> applications;  // account e-mail -> the captain record
  QHash<QString, QByteArray> images;  // stored path -> the uploaded bytes
  // Counts across all accounts and image types, so two uploads of the same type still get
  // different paths.
  int nextImage = 1;
  // Taken only for an account's first application; applying again keeps the id already in the
  // record.
  int nextCaptain = 501;
};

// A text value of the registration, trimmed; empty for absent and non-texts.
QString demoRideText(const Json& body, const char* key) { return json::readTrimmedString(body, key); }

}  // namespace

void installDemoRideRoutes(FakeService& service, const std::shared_ptr<DemoState>& state) {
  auto rides = std::make_shared<DemoRideState>();
  service.on("GET", QStringLiteral("/api/customer/rides/captain-profile"), [state, rides](const RecordedRequest& request) {
    const DemoAccount* account = state->signedInAccount(request);
    if (!account) return demoUnauthenticated();
    const Json phone = account->user.value("phone", Json());
    // Checked before the applications, so this account keeps answering as approved even if it has
    // applied as well.
    if (account->email == QLatin1String(kDemoCaptainEmail) && state->captainProfile.is_object()) {
      return FakeResponse::json(200, Json{{"is_captain", true}, {"captain", state->captainProfile}, {"status", "approved"}, {"phone", phone}});
    }
    const auto it = rides->applications.constFind(account->email);
    if (it == rides->applications.constEnd()) {
      return FakeResponse::json(200, Json{{"is_captain", false}, {"captain", nullptr}, {"status", "none"}, {"phone", phone}});
    }
    return FakeResponse::json(200, Json{{"is_captain", false}, {"captain", *it}, {"status", it->value("status", "pending")},
                                        {"phone", phone}});
  });
  service.on("POST", QStringLiteral("/api/customer/rides/upload-image"), [state, rides](const RecordedRequest& request) {
    if (!state->signedInAccount(request)) return demoUnauthenticated();
    const MultipartPart* image = nullptr;
    QByteArray type;
    for (const MultipartPart& part : request.parts) {
      // A filename marks a file part and its absence a plain text field; if a name is repeated,
      // the last matching part wins.
      if (part.name == "image" && !part.filename.isEmpty()) image = &part;
      if (part.name == "type" && part.filename.isEmpty()) type = part.body.trimmed();
    }
    if (!image || image->body.isEmpty()) {
      return FakeResponse::json(422, Json{{"message", "The image field is required."},
                                          {"errors", {{"image", Json::array({"The image field is required."})}}}});
    }
    // The counter ends the name: a third upload with the type vehicle_image becomes
    // captains/vehicle_image_3.jpg, and without a type captains/general_3.jpg. The client sends
    // this path back when it registers.
    const QString path = QStringLiteral("captains/%1_%2.jpg")
                             .arg(type.isEmpty() ? QStringLiteral("general") : QString::fromLatin1(type))
                             .arg(rides->nextImage++);
    rides->images.insert(path, image->body);
    return FakeResponse::json(200, Json{{"path", path.toStdString()}});
  });
  service.on("GET", QStringLiteral("/storage/captains/*"), [rides](const RecordedRequest& request) {
    // Only "/storage/" is cut off, because the stored keys themselves begin with "captains/".
    const QString path = request.path.mid(QStringLiteral("/storage/").size());
    const auto it = rides->images.constFind(path);
    if (it == rides->images.constEnd()) return FakeResponse::json(404, Json{{"message", "Not Found"}});
    return FakeResponse::text(200, *it, "image/jpeg");
  });
  service.on("POST", QStringLiteral("/api/customer/rides/captain-register"), [state, rides](const RecordedRequest& request) {
    // The user is needed to write the captain status, the account for the e-mail that keys the
    // application.
    Json* user = state->signedInUser(request);
    const DemoAccount* account = state->signedInAccount(request);
    if (!user || !account) return demoUnauthenticated();
    // A body that is not JSON counts as an empty object, so it is answered with the full list of
    // missing fields.
    const Json body = request.json().value_or(Json::object());
    Json errors = Json::object();
    for (const char* key : {"vehicle_type", "vehicle_name", "vehicle_model_year", "plate_number", "national_id"}) {
      if (demoRideText(body, key).isEmpty()) errors[key] = Json::array({std::string("The ") + key + " field is required."});
    }
    const auto earlier = rides->applications.constFind(account->email);
    // Each image: one uploaded now, or the one the earlier application keeps.
    for (const char* key : {"personal_photo", "vehicle_image", "driver_license_image", "vehicle_license_image",
                            "national_id_front_image", "national_id_back_image"}) {
      const QString path = demoRideText(body, key);
      // The record holds images under "<key>_url", so that is the name to look for, not the key of
      // the request.
      const bool kept = earlier != rides->applications.constEnd() && json::has(*earlier, std::string(key) + "_url");
      // Without a path the earlier image has to exist; with a path it has to be one uploaded here,
      // even when an earlier image could have served.
      if (path.isEmpty() ? !kept : !rides->images.contains(path)) {
        errors[key] = Json::array({std::string("The ") + key + " field is required."});
      }
    }
    // Acceptance is not copied into the record, so a repeated application has to send it again.
    if (!json::isExactTrue(body.value("terms_accepted", Json()))) {
      errors["terms_accepted"] = Json::array({"The terms must be accepted."});
    }
    if (!errors.empty()) return FakeResponse::json(422, Json{{"message", "The given data was invalid."}, {"errors", errors}});
    // Starting from the earlier record keeps its id and every field the new body leaves out. The
    // iterator is read here, before the insert below could invalidate it.
    Json record = earlier != rides->applications.constEnd() ? *earlier : Json{{"id", rides->nextCaptain++}};
    for (auto it = body.begin(); it != body.end(); ++it) {
      const std::string& key = it.key();
      if (key.ends_with("_image") || key == "personal_photo") {
        // A null image leaves the address from the earlier application in place.
        if (!it.value().is_string()) continue;
        // The path captains/vehicle_image_2.jpg becomes /storage/captains/vehicle_image_2.jpg,
        // which the storage route above serves.
        record[key + "_url"] = "/storage/" + it.value().get<std::string>();
      } else if (key != "terms_accepted") {
        record[key] = it.value();
      }
    }
    // Set after the copy, so a status in the body or from the earlier record gives way to a new
    // pending one.
    record["status"] = "pending";
    record["admin_notes"] = nullptr;
    rides->applications.insert(account->email, record);
    (*user)["captain_status"] = "pending";
    return FakeResponse::json(200, Json{{"message", "Your captain application was received and will be reviewed soon."},
                                        {"captain", record}});
  });
}

}  // namespace kivo::test
