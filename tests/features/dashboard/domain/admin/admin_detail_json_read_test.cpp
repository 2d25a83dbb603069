#include "features/dashboard/domain/admin/admin_detail_json_read.h"

#include <gtest/gtest.h>

#include <limits>

namespace kivo {
namespace {

TEST(AdminDetailJsonRead, CoordinatesKeepOnlyFiniteValuesInRange) {
  using namespace admin_json;
  struct Case {
    Json value;
    std::optional<double> latitude;
    std::optional<double> longitude;
  };
  const Case cases[] = {
      {90, 90.0, 90.0},
      {90.5, std::nullopt, 90.5},
      {-180, std::nullopt, -180.0},
      {-180.01, std::nullopt, std::nullopt},
      {"30.05", 30.05, 30.05},
      {"abc", std::nullopt, std::nullopt},
      {"NaN", std::nullopt, std::nullopt},
      {"Infinity", std::nullopt, std::nullopt},
      {nullptr, std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(asNullableLatitude(c.value), c.latitude) << c.value.dump();
    EXPECT_EQ(asNullableLongitude(c.value), c.longitude) << c.value.dump();
  }
  EXPECT_EQ(asNullableFiniteDouble(std::numeric_limits<double>::infinity()), std::nullopt);
  EXPECT_EQ(asNullableFiniteDouble("1e3"), 1000.0);
}

TEST(AdminDetailJsonRead, DeliveryAddressTakesTheFirstUsableForm) {
  using namespace admin_json;
  struct Case {
    const char* order;
    const char* expected;
  };
  const Case cases[] = {
      {R"({"address": {"street": "X", "city": "Y"}})", "X, Y"},
      {R"({"deliveryAddress": "  ", "customer_city": "Z"})", "Z"},
      {R"({})", ""},
      {R"({"delivery_address": " 12 Nile St ", "deliveryAddress": {"street": "ignored"}})", "12 Nile St"},
      // The scalar pass is camelCase first, the object pass snake_case first.
      {R"({"deliveryAddress": 7, "delivery_address": "x"})", "7"},
      {R"({"deliveryAddress": {"city": "camel"}, "delivery_address": {"city": "snake"}})", "snake"},
      {R"({"delivery_address": [1], "address": {"city": "later"}})", ""},
      {R"({"address": {"label": "Home", "line2": "Flat 3", "town": "Giza", "state": "Giza Gov", "country": "EG",
          "street": "not reached"}})",
       "Home, Flat 3, Giza, Giza Gov, EG"},
      {R"({"customerLocationLabel": " Gate 2 ", "customer_city": null, "customerCity": "Cairo",
          "customer_region": "null"})",
       "Gate 2, Cairo"},
  };
  for (const Case& c : cases) EXPECT_EQ(parseDeliveryAddress(Json::parse(c.order)), c.expected) << c.order;
  EXPECT_EQ(stringifyAddressMap(Json::object()), "");
  EXPECT_EQ(stringifyAddressMap(Json("street")), "");
}

TEST(AdminDetailJsonRead, ImageListsTakeTextsObjectsAndLists) {
  using namespace admin_json;
  struct Case {
    const char* value;
    QStringList expected;
  };
  const Case cases[] = {
      {R"([" a.png ", {"url": "b.png"}, null, "null", 5])", {"a.png", "b.png", "5"}},
      {R"(" c.png ")", {"c.png"}},
      {R"(" NULL ")", {}},
      {R"({"url": {"x": 1}, "image_url": " d.png "})", {"d.png"}},
      {R"([{"path": "e.png"}, {"url": []}, ""])", {"e.png"}},
      {R"(5)", {}},
      {R"(true)", {}},
      {R"(null)", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(parseImageList(Json::parse(c.value)), c.expected) << c.value;
}

}  // namespace
}  // namespace kivo
