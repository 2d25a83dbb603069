// The demo administrator's home page editor (its governorates and cities are the regions', from
// demo_admin_regions.cpp): the customer home content at /api/admin/home-content:
// ten banners over three governorates (one with a city but no governorate), three sections with
// their stores and the stores that may join them. Create, update and delete keep their changes;
// an uploaded image is answered with one of the demo's own pictures under /storage/demo/home/.

#include "support/demo_dashboard.h"

#include "support/demo_data.h"
#include "support/fake_service.h"

#include <QHash>

#include <memory>
#include <optional>

namespace kivo::test {

namespace {

// The editor's state, shared by all its handlers, so each change shows in the next GET. Banner,
// section and offered store ids are text, while a section's store_ids are numbers; code that joins
// the two has to convert.
struct DemoHomeContentBook {
  Json banners = Json::array();
  Json sections = Json::array();
  Json stores = Json::array();
  // The number for the next banner, counted up on each create and never given back after a delete.
  // It starts above the seeded ids 1 to 10, so a new banner cannot take one of theirs.
  int nextBanner = 20;
  // Works the same way for sections, whose seeded ids are 1 to 3.
  int nextSection = 10;
  // Counts uploads over the life of the book; it picks the picture and makes each answered file
  // name different.
  int uploads = 0;
};

// The service's answer when the request may not work this page (governorate administrators may).
std::optional<FakeResponse> demoHomeAdmin(const std::shared_ptr<DemoState>& state, const RecordedRequest& request) {
  return demoAdminAccess(*state, request).refusal;
}

// Builds a store as it appears inside a section, with a numeric id. Rating and the two flags are
// the same for every store. Without a logo the key is left out entirely instead of being null or
// empty.
Json demoHomeStore(int id, const char* name, const char* activity, bool logo) {
  Json store{{"id", id}, {"name", name}, {"activity", activity}, {"rating", 4.5}, {"is_open", true}, {"is_active", true}};
  if (logo) store["logo"] = "/storage/demo/stores/" + std::to_string(id) + "-logo.svg";
  return store;
}

void demoHomeSeed(DemoHomeContentBook& book) {
  // An empty governorate or city means the banner is not tied to one. Title and link may be empty
  // as well, and those stay empty strings in the answer.
  const struct {
    const char* title;
    const char* governorate;
    const char* city;
    const char* picture;
    const char* link;
    bool active;
  } banners[] = {
      {"عروض الأسبوع", "القاهرة", "", "home/offers.svg", "/customer/promotion/502", true},
      {"خصم المعادي", "القاهرة", "المعادي", "home/maadi.svg", "/customer/stores", true},
      {"توصيل مجاني في مدينة نصر", "", "مدينة نصر", "home/free.svg", "", true},
      {"حمّل التطبيق", "", "", "home/app.svg", "https://kivo.example/app", true},
      {"أسبوع الجيزة", "الجيزة", "", "home/giza.svg", "/customer/stores", true},
      {"مخابز الدقي", "الجيزة", "الدقي", "home/bakery.svg", "", false},
      {"صيف الإسكندرية", "الإسكندرية", "", "home/summer.svg", "", true},
      {"سموحة ماركت", "الإسكندرية", "سموحة", "home/market.svg", "/customer/stores", true},
      {"", "", "", "home/brand.svg", "", true},
      {"رمضان كريم", "القاهرة", "مصر الجديدة", "home/ramadan.svg", "/customer/promotion/510", false},
  };
  // Serves as both id and sort_order, so the position in the table above decides both. Moving a
  // row renumbers the ones after it.
  int id = 1;
  for (const auto& b : banners) {
    Json banner{{"id", std::to_string(id)}, {"title", b.title}, {"image_url", std::string("/storage/demo/") + b.picture},
                {"link_url", b.link}, {"sort_order", id}, {"is_active", b.active}};
    // Looks at the first character: an empty string becomes null, any other text is kept.
    banner["governorate"] = *b.governorate ? Json(b.governorate) : Json(nullptr);
    banner["city"] = *b.city ? Json(b.city) : Json(nullptr);
    book.banners.push_back(banner);
    ++id;
  }
  // The stores that a section may pick from; sections are later rebuilt from this list. 306 has no
  // logo and 304 an empty activity.
  book.stores = Json::array({Json{{"id", "301"}, {"name", "سوق كيفو"}, {"activity", "سوبر ماركت"}, {"logo", "/storage/demo/stores/301-logo.svg"}},
                             Json{{"id", "302"}, {"name", "مخبز الندى"}, {"activity", "مخبز"}, {"logo", "/storage/demo/stores/302-logo.svg"}},
                             Json{{"id", "303"}, {"name", "صيدلية الشفاء"}, {"activity", "صيدلية"}, {"logo", "/storage/demo/stores/303-logo.svg"}},
                             Json{{"id", "304"}, {"name", "مطعم البيت"}, {"activity", ""}, {"logo", "/storage/demo/stores/304-logo.svg"}},
                             Json{{"id", "305"}, {"name", "سوق زاد"}, {"activity", "سوبر ماركت"}, {"logo", "/storage/demo/stores/305-logo.svg"}},
                             Json{{"id", "306"}, {"name", "زهور الربيع"}, {"activity", "هدايا"}}});
  // store_ids and stores have to name the same stores in the same order, because the seeded
  // sections are written out by hand instead of going through demoHomeStoresOf. The third is
  // inactive and has no stores.
  book.sections = Json::array(
      {Json{{"id", "1"}, {"name", "أكل وبقالة"}, {"image_url", "/storage/demo/sections/food.svg"},
            {"store_ids", Json::array({301, 302, 305})},
            {"stores", Json::array({demoHomeStore(301, "سوق كيفو", "supermarket", true),
                                    demoHomeStore(302, "مخبز الندى", "bakery", true),
                                    demoHomeStore(305, "سوق زاد", "supermarket", true)})},
            {"sort_order", 1}, {"is_active", true}},
       Json{{"id", "2"}, {"name", "صيدليات"}, {"image_url", "/storage/demo/home/pharmacy.svg"},
            {"store_ids", Json::array({303})}, {"stores", Json::array({demoHomeStore(303, "صيدلية الشفاء", "pharmacy", true)})},
            {"sort_order", 2}, {"is_active", true}},
       Json{{"id", "3"}, {"name", "هدايا"}, {"image_url", "/storage/demo/home/gifts.svg"}, {"store_ids", Json::array()},
            {"stores", Json::array()}, {"sort_order", 3}, {"is_active", false}}});
}

// The sections' stores, as the service answers them, from the ids.
Json demoHomeStoresOf(const DemoHomeContentBook& book, const Json& ids) {
  // The result follows the order of the ids, not of the offered stores, which keeps the order
  // chosen in the editor. Ids that match no store are dropped: [305, 999, 301] gives 305 and then
  // 301.
  Json stores = Json::array();
  for (const Json& id : ids) {
    for (const Json& option : book.stores) {
      // Offered ids are text, so the number is turned into text for the comparison. Anything that
      // is not an integer, even "305" in quotes, counts as 0, which no offered store has.
      if (option.value("id", "") == std::to_string(id.is_number_integer() ? id.get<int>() : 0)) {
        stores.push_back(demoHomeStore(std::stoi(option.value("id", "0")), option.value("name", "").c_str(),
                                       option.value("activity", "").c_str(), option.contains("logo")));
      }
    }
  }
  return stores;
}

// Returns a pointer into the list itself, so writing through it changes the book. It is good only
// until the list gains or loses an item. Null means the id is unknown.
Json* demoHomeFind(Json& list, const QString& id) {
  for (Json& item : list) {
    if (QString::fromStdString(item.value("id", "")) == id) return &item;
  }
  return nullptr;
}

// The text after the last slash: ".../banners/20" gives "20".
QString demoHomeIdOf(const RecordedRequest& request) { return request.path.section(QLatin1Char('/'), -1); }

// Builds the whole banner from the request, for create and update alike. An update is therefore a
// full replacement: a field left out falls back to empty, 0 or false and does not keep its old
// value. The id comes from the caller, and one in the body is ignored.
Json demoHomeBannerFrom(const Json& body, const std::string& id) {
  Json banner{{"id", id},
              {"title", body.value("title", "")},
              {"image_url", body.value("image_url", "")},
              {"link_url", body.value("link_url", "")},
              {"sort_order", body.value("sort_order", 0)},
              {"is_active", body.value("is_active", false)}};
  // A null sent by the editor is copied as null, so leaving the key out and clearing it come to
  // the same thing.
  banner["governorate"] = body.contains("governorate") ? body["governorate"] : Json(nullptr);
  banner["city"] = body.contains("city") ? body["city"] : Json(nullptr);
  return banner;
}

// Draws a gradient card for a picture name. The name only selects the two colours and is never
// written into the image.
QByteArray demoHomePicture(const QString& name) {
  static const QHash<QString, std::pair<const char*, const char*>> colours{
      {"offers", {"#F97316", "#B91C1C"}}, {"maadi", {"#0EA5E9", "#1E3A8A"}},  {"free", {"#22C55E", "#14532D"}},
      {"app", {"#8B5CF6", "#4C1D95"}},    {"giza", {"#EAB308", "#92400E"}},   {"bakery", {"#FDBA74", "#9A3412"}},
      {"summer", {"#06B6D4", "#155E75"}}, {"market", {"#84CC16", "#3F6212"}}, {"brand", {"#1E293B", "#0F172A"}},
      {"ramadan", {"#A855F7", "#312E81"}}, {"pharmacy", {"#10B981", "#065F46"}}, {"gifts", {"#EC4899", "#831843"}},
  };
  // Only the part before the first dash counts, so "offers-upload-1" gets the colours of "offers".
  // A name that is not in the table gets the default pair, so there is always a picture.
  const auto found = colours.value(name.section(QLatin1Char('-'), 0, 0), {"#F59E0B", "#B45309"});
  return QStringLiteral("<svg xmlns='http://www.w3.org/2000/svg' width='640' height='320' viewBox='0 0 640 320'>"
                        "<defs><linearGradient id='g' x1='0' y1='0' x2='1' y2='1'><stop offset='0' stop-color='%1'/>"
                        "<stop offset='1' stop-color='%2'/></linearGradient></defs>"
                        "<rect width='640' height='320' rx='24' fill='url(#g)'/>"
                        "<circle cx='540' cy='70' r='90' fill='white' fill-opacity='0.12'/>"
                        "<text x='320' y='185' font-size='64' text-anchor='middle' fill='white' font-family='sans-serif'>Kivo</text></svg>")
      .arg(QLatin1String(found.first), QLatin1String(found.second))
      .toUtf8();
}

}  // namespace

// Builds a new book for each call; the handlers share it through the captured pointer, which also
// keeps it alive.
void installDemoAdminHomeContentRoutes(FakeService& service, const std::shared_ptr<DemoState>& state) {
  auto book = std::make_shared<DemoHomeContentBook>();
  demoHomeSeed(*book);

  // Pictures are served without the administrator check that the routes below make, and an unknown
  // name is answered with a default picture instead of a 404.
  service.on("GET", QStringLiteral("/storage/demo/home/*"), [](const RecordedRequest& request) {
    // Takes the last part of the path and cuts it at the first dot: "offers-upload-1.svg" becomes
    // "offers-upload-1".
    const QString name = request.path.section(QLatin1Char('/'), -1).section(QLatin1Char('.'), 0, 0);
    return FakeResponse::text(200, demoHomePicture(name), "image/svg+xml");
  });
  service.on("GET", QStringLiteral("/api/admin/home-content"), [state, book](const RecordedRequest& request) {
    if (auto refused = demoHomeAdmin(state, request)) return *refused;
    // Sends everything at once, without pages and with inactive banners and sections included.
    return FakeResponse::json(200, Json{{"banners", book->banners}, {"sections", book->sections}, {"available_stores", book->stores}});
  });
  // The uploaded content is not read or kept; the answer only points to a picture that the route
  // above can draw.
  service.on("POST", QStringLiteral("/api/admin/home-content/images"), [state, book](const RecordedRequest& request) {
    if (auto refused = demoHomeAdmin(state, request)) return *refused;
    static const char* const pictures[] = {"offers", "summer", "market", "gifts", "app"};
    // The old count picks the picture and the new count goes into the name. The first upload gives
    // "offers-upload-1.svg", and the sixth starts over with "offers-upload-6.svg".
    const int at = book->uploads++ % 5;
    return FakeResponse::json(200, Json{{"url", "/storage/demo/home/" + std::string(pictures[at]) + "-upload-" +
                                                    std::to_string(book->uploads) + ".svg"}});
  });
  service.on("POST", QStringLiteral("/api/admin/home-content/banners"), [state, book](const RecordedRequest& request) {
    if (auto refused = demoHomeAdmin(state, request)) return *refused;
    const Json body = request.json().value_or(Json::object());
    // The id is given here and the counter moves on at once: the first new banner is "20", the
    // next "21".
    Json banner = demoHomeBannerFrom(body, std::to_string(book->nextBanner++));
    // Goes to the end of the list whatever its sort_order; the list is never sorted here, so
    // ordering is left to the reader.
    book->banners.push_back(banner);
    return FakeResponse::json(201, Json{{"banner", banner}});
  });
  // Takes any method: DELETE removes the banner, and every other one replaces it with the
  // request's content. An unknown id ends in 404 for both.
  service.on("*", QStringLiteral("/api/admin/home-content/banners/*"), [state, book](const RecordedRequest& request) {
    if (auto refused = demoHomeAdmin(state, request)) return *refused;
    const QString id = demoHomeIdOf(request);
    Json* found = demoHomeFind(book->banners, id);
    if (!found) return FakeResponse::json(404, Json{{"message", "البنر غير موجود."}});
    if (request.method == "DELETE") {
      for (auto it = book->banners.begin(); it != book->banners.end(); ++it) {
        // Erasing needs an iterator and demoHomeFind gave a pointer, so the item is found again by
        // its address. The loop has to stop right after the erase, since the iterator and `found`
        // no longer point to a valid item.
        if (&*it == found) {
          book->banners.erase(it);
          break;
        }
      }
      return FakeResponse::json(200, Json{{"message", "OK"}});
    }
    *found = demoHomeBannerFrom(request.json().value_or(Json::object()), id.toStdString());
    return FakeResponse::json(200, Json{{"banner", *found}});
  });
  // Builds a section for both create and update, again as a full replacement. The stores are
  // worked out from store_ids on the server side, so a "stores" list in the request has no effect.
  // It is captured by copy in both handlers, which lets it outlive this function.
  auto sectionFrom = [book](const Json& body, const std::string& id) {
    // Without store_ids the section ends up with no stores, even when it had some before the
    // update.
    const Json ids = body.value("store_ids", Json::array());
    return Json{{"id", id},
                {"name", body.value("name", "")},
                {"image_url", body.value("image_url", "")},
                {"store_ids", ids},
                {"stores", demoHomeStoresOf(*book, ids)},
                {"sort_order", body.value("sort_order", 0)},
                {"is_active", body.value("is_active", false)}};
  };
  service.on("POST", QStringLiteral("/api/admin/home-content/sections"), [state, book, sectionFrom](const RecordedRequest& request) {
    if (auto refused = demoHomeAdmin(state, request)) return *refused;
    // The first new section gets "10". As with banners, it is appended and not sorted in.
    Json section = sectionFrom(request.json().value_or(Json::object()), std::to_string(book->nextSection++));
    book->sections.push_back(section);
    return FakeResponse::json(201, Json{{"section", section}});
  });
  // Follows the banner route: DELETE removes, any other method replaces, and the id in the path
  // stays the section's id.
  service.on("*", QStringLiteral("/api/admin/home-content/sections/*"), [state, book, sectionFrom](const RecordedRequest& request) {
    if (auto refused = demoHomeAdmin(state, request)) return *refused;
    const QString id = demoHomeIdOf(request);
    Json* found = demoHomeFind(book->sections, id);
    if (!found) return FakeResponse::json(404, Json{{"message", "القسم غير موجود."}});
    if (request.method == "DELETE") {
      for (auto it = book->sections.begin(); it != book->sections.end(); ++it) {
        // Compared by address for the same reason as with the banners, and again nothing may use
        // `found` once the item is erased.
        if (&*it == found) {
          book->sections.erase(it);
          break;
        }
      }
      return FakeResponse::json(200, Json{{"message", "OK"}});
    }
    *found = sectionFrom(request.json().value_or(Json::object()), id.toStdString());
    return FakeResponse::json(200, Json{{"section", *found}});
  });
}

}  // namespace kivo::test
