// The demo customer's address book, and a street geocoder that places every point in Cairo.

#include "support/demo_data.h"

#include "core/utils/json_read.h"

#include <QHash>

#include <cmath>
#include <limits>

namespace kivo::test {

namespace {

// The saved addresses of each account for the run, keyed by e-mail.
struct DemoAddressBook {
  // Used to find out who is signed in; the addresses themselves are in the rows below.
  std::shared_ptr<DemoState> accounts;
  QHash<QString, Json> rows;
  // Follows the seeded ids 901 and 902. One counter serves all accounts, so no two new addresses
  // share an id.
  qint64 nextId = 903;

  // Creates an empty array at the first use, so an account without addresses lists as [] and not
  // null. The reference points into the hash, and an insertion for another account may move it, so
  // do not keep it across such a call.
  Json& rowsOf(const QString& email) {
    auto it = rows.find(email);
    if (it == rows.end()) it = rows.insert(email, Json::array());
    return *it;
  }
};

// Meant to run once per book, since a second run would add the same two ids again. Only the demo
// customer starts with addresses, exactly one of them the default, and the second has an empty
// region for clients to cope with.
void seedDemoAddresses(DemoAddressBook& book) {
  Json& rows = book.rowsOf(QString::fromLatin1(kDemoCustomerEmail));
  rows.push_back(Json{{"id", 901}, {"label", "المنزل"}, {"line1", "12 شارع عباس العقاد"}, {"city", "القاهرة"},
                      {"region", "مدينة نصر"}, {"latitude", 30.0561}, {"longitude", 31.3436}, {"is_default", true}});
  rows.push_back(Json{{"id", 902}, {"label", "العمل"}, {"line1", "5 شارع التحرير"}, {"city", "الجيزة"},
                      {"region", ""}, {"latitude", 30.0385}, {"longitude", 31.2118}, {"is_default", false}});
}

// A missing field, one that is not a string and one of blanks alone all come back empty, so
// callers need a single isEmpty test.
QString demoAddressText(const Json& body, const char* key) {
  const Json* value = json::find(body, key);
  return value && value->is_string() ? QString::fromStdString(value->get<std::string>()).trimmed() : QString();
}

// POST /api/addresses as the service checks it: the lines, city and region and a position.
FakeResponse createDemoAddress(DemoAddressBook& book, const QString& email, const RecordedRequest& request) {
  const std::optional<Json> body = request.json();
  // Settles the shape before fields are looked up: a JSON array or a bare value is refused here
  // like an unreadable body.
  if (!body || !body->is_object()) {
    return FakeResponse::json(422, Json{{"message", "The given data was invalid."}});
  }
  // Gathers the failures instead of stopping at the first, so one reply can mark several fields.
  Json errors = Json::object();
  for (const char* key : {"line1", "city", "region"}) {
    if (demoAddressText(*body, key).isEmpty()) {
      errors[key] = Json::array({std::string("The ") + key + " field is required."});
    }
  }
  const Json* latitude = json::find(*body, "latitude");
  const Json* longitude = json::find(*body, "longitude");
  // Both coordinates must be JSON numbers; "30.05" as text is refused. Whichever one is wrong, the
  // error is filed under latitude.
  if (!latitude || !latitude->is_number() || !longitude || !longitude->is_number()) {
    errors["latitude"] = Json::array({"The location is required."});
  }
  if (!errors.empty()) {
    // The message repeats the first entry of the errors, which exists because of the check just
    // above.
    return FakeResponse::json(422, Json{{"message", errors.begin().value().front()}, {"errors", errors}});
  }
  const QString label = demoAddressText(*body, "label");
  const QString country = demoAddressText(*body, "country");
  const QString source = demoAddressText(*body, "location_source");
  Json& rows = book.rowsOf(email);
  // The id is drawn only after the checks, so refused requests use none up. A missing label or
  // location source is stored as null, a missing line2 as an empty string, and a missing country
  // as Egypt.
  Json created{{"id", book.nextId++},
               {"label", label.isEmpty() ? Json(nullptr) : Json(label.toStdString())},
               {"line1", demoAddressText(*body, "line1").toStdString()},
               {"line2", demoAddressText(*body, "line2").toStdString()},
               {"city", demoAddressText(*body, "city").toStdString()},
               {"region", demoAddressText(*body, "region").toStdString()},
               {"country", (country.isEmpty() ? QStringLiteral("Egypt") : country).toStdString()},
               {"latitude", *latitude},
               {"longitude", *longitude},
               {"location_source", source.isEmpty() ? Json(nullptr) : Json(source.toStdString())},
               {"is_default", rows.empty()}};
  // Added only after is_default was worked out from the list: the first address of an account
  // becomes the default, and later ones do not. Pushing first would leave no new address as the
  // default.
  rows.push_back(created);
  return FakeResponse::json(201, Json{{"message", "Address created"}, {"data", created}});
}

struct DemoCairoStreet {
  double latitude;
  double longitude;
  const char* roadEn;
  const char* roadAr;
  const char* districtEn;
  const char* districtAr;
};

// The first street has the same coordinates as the seeded home address, so looking that point up
// gives the street and district saved there.
const DemoCairoStreet kDemoCairoStreets[] = {
    {30.0561, 31.3436, "Abbas El Akkad", "عباس العقاد", "Nasr City", "مدينة نصر"},
    {30.0444, 31.2357, "Talaat Harb", "طلعت حرب", "Downtown", "وسط البلد"},
    {30.0609, 31.2197, "26th of July", "26 يوليو", "Zamalek", "الزمالك"},
    {29.9602, 31.2569, "Road 9", "شارع 9", "Maadi", "المعادي"},
    {30.0911, 31.3225, "El Merghany", "الميرغني", "Heliopolis", "مصر الجديدة"},
};

// A Nominatim reply for the Cairo street nearest to the point, with a house number of its own.
Json demoReverseGeocode(double latitude, double longitude, bool arabic) {
  // Starts at a real entry so that the pointer is never null.
  const DemoCairoStreet* nearest = &kDemoCairoStreets[0];
  double best = std::numeric_limits<double>::infinity();
  for (const DemoCairoStreet& street : kDemoCairoStreets) {
    // A plain distance in degrees, which serves only to rank the streets. However far away a point
    // lies, one of them is chosen.
    const double d = std::hypot(street.latitude - latitude, street.longitude - longitude);
    if (d < best) {
      best = d;
      nearest = &street;
    }
  }
  // Derived from the point, so the same point always gets the same number, from 1 to 60. For
  // 30.04445, 31.2357 the sum is 612801.5, the remainder by 60 is 21.5, cut to 21, and the house
  // is 22.
  const int house = 1 + int(std::fmod(std::abs(latitude * 1e4) + std::abs(longitude * 1e4), 60.0));
  const std::string road = arabic ? nearest->roadAr : nearest->roadEn;
  const std::string district = arabic ? nearest->districtAr : nearest->districtEn;
  const std::string city = arabic ? "القاهرة" : "Cairo";
  const std::string governorate = arabic ? "محافظة القاهرة" : "Cairo Governorate";
  const std::string country = arabic ? "مصر" : "Egypt";
  const std::string joint = arabic ? "، " : ", ";
  // For that point the name reads "22, Talaat Harb, Downtown, Cairo, Egypt". The governorate
  // appears only among the address parts, as the state.
  return Json{{"display_name", std::to_string(house) + joint + road + joint + district + joint + city + joint + country},
              {"address", {{"house_number", std::to_string(house)}, {"road", road}, {"suburb", district},
                           {"city", city}, {"state", governorate}, {"country", country}}}};
}

}  // namespace

void installDemoAddressRoutes(FakeService& service, const std::shared_ptr<DemoState>& accounts) {
  // One book shared by both address routes, so an address that is posted appears in the next list.
  auto book = std::make_shared<DemoAddressBook>();
  book->accounts = accounts;
  seedDemoAddresses(*book);

  service.on("GET", QStringLiteral("/api/addresses"), [book](const RecordedRequest& request) {
    const DemoAccount* account = book->accounts->signedInAccount(request);
    if (!account) return demoUnauthenticated();
    const Json& rows = book->rowsOf(account->email);
    // The whole list always goes out as a single page, so a client that follows the page numbers
    // stops after it.
    return FakeResponse::json(200, Json{{"data", rows}, {"meta", {{"current_page", 1}, {"last_page", 1},
                                                                    {"total", rows.size()}}}});
  });
  service.on("POST", QStringLiteral("/api/addresses"), [book](const RecordedRequest& request) {
    const DemoAccount* account = book->accounts->signedInAccount(request);
    if (!account) return demoUnauthenticated();
    return createDemoAddress(*book, account->email, request);
  });

  // The geocoder's reverse look-up, for a client whose geocoder points at the demo.
  service.on("GET", QStringLiteral("/reverse"), [](const RecordedRequest& request) {
    // The flags tell a missing or unreadable coordinate from a real 0, which the number alone
    // could not do.
    bool latOk = false;
    bool lonOk = false;
    const double latitude = request.queryValue(QStringLiteral("lat")).value_or(QString()).toDouble(&latOk);
    const double longitude = request.queryValue(QStringLiteral("lon")).value_or(QString()).toDouble(&lonOk);
    if (!latOk || !lonOk) return FakeResponse::json(400, Json{{"error", "Unable to geocode"}});
    // The language is read from the query, not from the header of that name. "ar" and "ar-EG" give
    // Arabic; anything that starts otherwise, or nothing, gives English.
    const bool arabic = request.queryValue(QStringLiteral("accept-language")).value_or(QString()).startsWith("ar");
    return FakeResponse::json(200, demoReverseGeocode(latitude, longitude, arabic));
  });
}

}  // namespace kivo::test
