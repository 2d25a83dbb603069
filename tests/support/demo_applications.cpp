// The demo customer's applications to deliver and to open a store. A refused phone shows the
// service's validation reply; an accepted application leaves the account with a pending
// application, which the next GET /api/user reports.

#include "support/demo_data.h"

namespace kivo::test {

namespace {

// The value of a plain field of a multipart application, trimmed.
QByteArray applicationField(const RecordedRequest& request, const QByteArray& name) {
  for (const MultipartPart& part : request.parts) {
    if (part.name == name && part.filename.isEmpty()) return part.body.trimmed();
  }
  return {};
}

// The file parts a demo application must carry.
QList<QByteArray> missingDocuments(const RecordedRequest& request, std::initializer_list<const char*> names) {
  QList<QByteArray> missing;
  for (const char* name : names) {
    bool found = false;
    for (const MultipartPart& part : request.parts) found = found || (part.name == name && !part.filename.isEmpty());
    if (!found) missing << QByteArray(name);
  }
  return missing;
}

FakeResponse applicationRoute(const std::shared_ptr<DemoState>& state, const RecordedRequest& request,
                              std::initializer_list<const char*> documents, const char* profileKey,
                              const char* accepted) {
  Json* user = state->signedInUser(request);
  if (!user) return demoUnauthenticated();
  Json errors = Json::object();
  if (applicationField(request, "phone") == "01000000000") {
    errors["phone"] = Json::array({"The phone has already been taken."});
  }
  for (const QByteArray& name : missingDocuments(request, documents)) {
    errors[name.toStdString()] = Json::array({"The " + name.toStdString() + " field is required."});
  }
  if (!errors.empty()) {
    return FakeResponse::json(422, Json{{"message", "The given data was invalid."}, {"errors", errors}});
  }
  (*user)[profileKey] = Json{{"application_status", "pending"}, {"is_active", false}};
  return FakeResponse::json(200, Json{{"message", accepted}});
}

}  // namespace

void installDemoApplicationRoutes(FakeService& service, const std::shared_ptr<DemoState>& state) {
  service.on("POST", QStringLiteral("/api/customer/apply/delivery"), [state](const RecordedRequest& request) {
    return applicationRoute(state, request, {"national_id_image", "profile_image", "vehicle_license_image"},
                            "delivery_profile", "Your delivery application was received and will be reviewed soon.");
  });
  service.on("POST", QStringLiteral("/api/customer/apply/seller"), [state](const RecordedRequest& request) {
    return applicationRoute(state, request, {"national_id_image", "profile_image", "place_image"}, "seller_profile",
                            "Your store application was received and will be reviewed soon.");
  });
}

}  // namespace kivo::test
