/*
 * Pins down the exact requests that promotion, option-template and suggestion calls send, and how
 * leniently their replies are read. Answers are registered on the fake service, the calls run one
 * after the other, and sent() turns the request log into lines to compare with an expected list.
 * Bodies are compared as raw text, so key order and number format are part of the check. bundle()
 * and bundleBody belong together: one is the input, the other the JSON it has to produce.
 */
#include "features/dashboard/data/seller/seller_portal_repository.h"

#include "core/network/api_exceptions.h"
#include "core/utils/json_read.h"
#include "support/run_task.h"
#include "support/test_http_client.h"

#include <gtest/gtest.h>

namespace kivo {
namespace {

using test::FakeResponse;
using test::runTask;

class SellerPortalPromotionsTest : public test::RepositoryTest<SellerPortalRepository> {
protected:
  // Gives "METHOD target body" for each request, without a trailing blank when there is no body.
  // Requests outside /api/, such as one for a cookie, are left out so that the lists show the API
  // calls alone. target keeps the percent-encoding, so an encoded id can be checked.
  QList<QByteArray> sent() const {
    QList<QByteArray> requests;
    for (const auto& request : m_service.requests()) {
      if (request.path.startsWith(QLatin1String("/api/"))) {
        requests.append(request.method + " " + request.target + (request.body.isEmpty() ? "" : " " + request.body));
      }
    }
    return requests;
  }
};

// Has blanks around the image URL and a blank starts, and sets neither a discount nor combo
// values. A change here has to be repeated in bundleBody.
SellerPromotionInput bundle() {
  SellerPromotionInput promotion;
  promotion.name = "Two for one";
  promotion.type = "Bundle";
  promotion.imageUrl = " https://cdn/p.jpg ";
  promotion.targetType = "Product";
  promotion.selectedProducts = {"12"};
  promotion.starts = "  ";
  promotion.minOrder = 50;
  promotion.maxUses = 10;
  promotion.dealKind = "buy_2_get_1";
  return promotion;
}

// starts is missing since blanks count as not given, and the URL is trimmed. The empty
// selectedCategories is sent all the same, minOrder prints as 50.0 because it is a real, and
// autoApply repeats active.
constexpr const char* bundleBody =
    R"({"name":"Two for one","type":"Bundle","imageUrl":"https://cdn/p.jpg","targetType":"Product",)"
    R"("selectedProducts":["12"],"selectedCategories":[],"minOrder":50.0,"maxUses":10,"dealKind":"buy_2_get_1",)"
    R"("active":false,"autoApply":false,"stackable":false})";

TEST_F(SellerPortalPromotionsTest, APromotionSendsItsOptionalKeysOnlyWhenGivenAndAutoApplyEqualsActive) {
  m_service.on("*", "/api/*", FakeResponse::json(200, Json::parse(R"({"promotion": {"id": 3, "imageUrl": " x.jpg "}})")));
  const SellerPromotionItem created = runTask(m_repository->createPromotion(bundle()));
  EXPECT_EQ(created.id, "3");
  EXPECT_EQ(created.imageUrl, "x.jpg");
  SellerPromotionInput everything = bundle();
  everything.discountKind = "Percent";
  everything.discountValue = 10;
  // Given but empty, so the key is sent as ""; starts, in contrast, is dropped when blank.
  everything.bundleTitle = "";
  everything.bundleBenefit = "Free tea";
  everything.starts = " 2025-01-01 10:00 ";
  everything.ends = "2025-01-31";
  everything.comboPrice = 99.5;
  everything.bundleQuantity = 2;
  everything.buyQty = 2;
  everything.getQty = 1;
  everything.secondDiscountPercent = 50;
  // autoApply is not set here: its true in the second body below follows from active.
  everything.active = true;
  everything.stackable = true;
  runTask(m_repository->createPromotion(everything));
  runTask(m_repository->fetchPromotions(3));
  runTask(m_repository->updatePromotionActive("p/1", false));
  runTask(m_repository->deletePromotion("3"));
  // The log holds all five calls in order. The id p/1 goes out as p%2F1, and fetchPromotions adds
  // per_page=6 without being told a size.
  EXPECT_EQ(sent(), (QList<QByteArray>{
                        QByteArray("POST /api/seller/promotions ") + bundleBody,
                        R"(POST /api/seller/promotions {"name":"Two for one","type":"Bundle","imageUrl":"https://cdn/p.jpg",)"
                        R"("targetType":"Product","selectedProducts":["12"],"selectedCategories":[],"discountKind":"Percent",)"
                        R"("discountValue":10.0,"bundleTitle":"","bundleBenefit":"Free tea","starts":"2025-01-01 10:00",)"
                        R"("ends":"2025-01-31","minOrder":50.0,"maxUses":10,"dealKind":"buy_2_get_1","comboPrice":99.5,)"
                        R"("bundleQuantity":2,"buyQty":2,"getQty":1,"secondDiscountPercent":50.0,"active":true,)"
                        R"("autoApply":true,"stackable":true})",
                        "GET /api/seller/promotions?page=3&per_page=6",
                        R"(PATCH /api/seller/promotions/p%2F1 {"active":false})",
                        "DELETE /api/seller/promotions/3",
                    }));
}

TEST_F(SellerPortalPromotionsTest, AnUpdateFallsBackToPatchOnlyAfter404Or405) {
  for (const int status : {404, 405}) {
    // Both statuses use the same route, so the log is emptied to keep the first round's requests
    // out of the second's list.
    m_service.clearRequests();
    m_service.on("PUT", "/api/seller/promotions/3", FakeResponse::json(status, Json{{"message", "no"}}));
    m_service.on("PATCH", "/api/seller/promotions/3", FakeResponse::json(200, Json::parse(R"({"promotion": {"id": 3, "name": "P"}})")));
    // The name "P" is in the PATCH reply alone, so the failed PUT stays hidden and the repeat
    // gives the result.
    EXPECT_EQ(runTask(m_repository->updatePromotion("3", bundle())).name, "P") << status;
    EXPECT_EQ(sent(), (QList<QByteArray>{QByteArray("PUT /api/seller/promotions/3 ") + bundleBody,
                                         QByteArray("PATCH /api/seller/promotions/3 ") + bundleBody}))
        << status;
  }
  m_service.clearRequests();
  // 422 says that the data was refused, not that the route or the method is unknown, so no PATCH
  // may follow.
  m_service.on("PUT", "/api/seller/promotions/3", FakeResponse::json(422, Json{{"message", "invalid"}}));
  try {
    runTask(m_repository->updatePromotion("3", bundle()));
    ADD_FAILURE() << "the 422 was swallowed";
  } catch (const ApiException& error) {
    EXPECT_EQ(error.statusCode(), 422);
  }
  EXPECT_EQ(sent().size(), 1);
  // Once the fallback is under way, its own failure reaches the caller.
  m_service.on("PATCH", "/api/seller/promotions/3", FakeResponse::json(500, Json::object()));
  m_service.on("PUT", "/api/seller/promotions/3", FakeResponse::json(405, Json::object()));
  EXPECT_THROW(runTask(m_repository->updatePromotion("3", bundle())), ApiException);
}

TEST_F(SellerPortalPromotionsTest, DetailsAndAnalyticsReadLeniently) {
  // There is no "promotion" wrapper, so the item and the payload are read from the top level of
  // the body.
  m_service.on("GET", "/api/seller/promotions/3", FakeResponse::json(200, Json::parse(
      R"({"id": 3, "name": "Top", "active": "true", "payload": {"discountKind": "Amount"}})")));
  const SellerPromotionDetails top = runTask(m_repository->fetchPromotionDetails("3"));
  EXPECT_EQ(top.item.name, "Top");
  EXPECT_FALSE(top.item.active);
  EXPECT_EQ(top.payload, (Json{{"discountKind", "Amount"}}));
  // With a wrapper, the item and the payload are read from inside it. Its payload is a list and
  // gives an empty object; the outer {"x": 1} is not used in its place.
  m_service.on("GET", "/api/seller/promotions/3", FakeResponse::json(200, Json::parse(
      R"({"promotion": {"id": 3, "image_url": " a.jpg ", "payload": [1]}, "payload": {"x": 1}})")));
  const SellerPromotionDetails nested = runTask(m_repository->fetchPromotionDetails("3"));
  EXPECT_EQ(nested.item.imageUrl, "a.jpg");
  EXPECT_EQ(nested.payload, Json::object());
  m_service.on("GET", "/api/seller/promotion-analytics", FakeResponse::json(200, Json::parse(
      R"({"promotions": [{"name": "Top", "active": true, "orders_count": "4", "revenue": "120.5", "conversion": 0.25,
          "impacted_products": 2.5}, null]})")));
  // Texts give numbers (4 and 120.5), 2.5 rounds to 3, and the null entry stays in the list as a
  // default item.
  EXPECT_EQ(runTask(m_repository->fetchPromotionAnalytics()),
            (std::vector<SellerPromotionAnalyticsItem>{{"Top", true, 4, 120.5, 0.25, 3}, {}}));
}

TEST_F(SellerPortalPromotionsTest, TemplatesSendTheirGroupsAndSuggestionsAlwaysSendTheActivity) {
  m_service.on("*", "/api/*", FakeResponse::json(200, Json::parse(R"({"template": {"id": 1, "name": "Sizes",
    "option_groups": [{"name": "Size", "values": [{"label": "L"}]}], "groupsCount": "3"}})")));
  ProductOptionGroup size;
  size.id = "g";
  size.name = "Size";
  ProductOptionValue large;
  large.id = "v";
  large.label = "L";
  large.sku = "S-L";
  size.values = {large};
  const SellerProductOptionTemplate created = runTask(m_repository->createProductOptionTemplate("Sizes", {size}));
  EXPECT_EQ(created.groupsCount, 3);
  ASSERT_EQ(created.optionGroups.size(), 1u);
  // The group in the reply has no id, so the first group is given group_1.
  EXPECT_EQ(created.optionGroups[0].id, "group_1");
  // Unlike an image URL, the name is sent with its blanks, and an empty list of groups still goes
  // out as [].
  runTask(m_repository->updateProductOptionTemplate("t 1", " Sizes ", {}));
  runTask(m_repository->deleteProductOptionTemplate("1"));
  // A blank search text leaves q out, whereas a blank activity, as in the next call, is sent as an
  // empty parameter.
  runTask(m_repository->fetchSuggestedProducts("pharmacy", 2, "  "));
  runTask(m_repository->fetchSuggestedProducts(" ", 1, " tea "));
  // An empty list is answered on the spot with zero counts; the expected requests below have no
  // line for it.
  EXPECT_EQ(runTask(m_repository->importSuggestedProducts(Json::array())), (Json{{"created", 0}, {"skipped", 0}}));
  runTask(m_repository->importSuggestedProducts(Json::parse(R"([{"id": 4}])")));
  EXPECT_EQ(sent(), (QList<QByteArray>{
                        R"(POST /api/seller/product-option-templates {"name":"Sizes","optionGroups":[{"id":"g","name":"Size",)"
                        R"("displayStyle":"chips","selectionType":"single","pricingMode":"delta","required":false,)"
                        R"("minSelect":0,"maxSelect":1,"values":[{"id":"v","label":"L","priceDelta":0.0,"isDefault":false,)"
                        R"("sku":"S-L"}]}]})",
                        R"(PUT /api/seller/product-option-templates/t%201 {"name":" Sizes ","optionGroups":[]})",
                        "DELETE /api/seller/product-option-templates/1",
                        "GET /api/seller/products/suggestions?activity=pharmacy&page=2&per_page=24",
                        "GET /api/seller/products/suggestions?activity=&q=tea&page=1&per_page=24",
                        R"(POST /api/seller/products/import-suggestions {"products":[{"id":4}]})",
                    }));
}

TEST_F(SellerPortalPromotionsTest, SuggestionsReadCamelCaseOnlyAndANonTextImageFailsThePage) {
  m_service.on("GET", "/api/seller/products/suggestions", FakeResponse::json(200, Json::parse(R"({"products": [
    {"id": 1, "image": " a.jpg ", "alreadyAdded": "true", "available_today": true, "categories": ["x", 3], "reviews": "5"},
    {"id": 2, "image": "b.jpg", "images": ["c.jpg"], "alreadyAdded": true}], "pagination": {"last_page": 2}})")));
  const auto page = runTask(m_repository->fetchSuggestedProducts("food", 1));
  ASSERT_EQ(page.data.size(), 2u);
  // image keeps its blanks, while images, missing in the reply, is filled with the trimmed image.
  // The second product brings its own images, so b.jpg is not added to them.
  EXPECT_EQ(page.data[0].image, QString(" a.jpg "));
  EXPECT_EQ(page.data[0].images, QStringList{"a.jpg"});
  // The text "true" is no flag, and available_today is passed over because of its snake-case name,
  // although its value is true.
  EXPECT_FALSE(page.data[0].alreadyAdded);
  EXPECT_FALSE(page.data[0].availableToday);
  EXPECT_EQ(page.data[0].categories, (QStringList{"x", "3"}));
  EXPECT_EQ(page.data[0].reviews, 5);
  EXPECT_EQ(page.data[1].image, QString("b.jpg"));
  EXPECT_EQ(page.data[1].images, QStringList{"c.jpg"});
  EXPECT_TRUE(page.data[1].alreadyAdded);
  EXPECT_EQ(page.pagination.lastPage, 2);
  // One image that is a list fails the whole page, and the first product is lost with it.
  m_service.on("GET", "/api/seller/products/suggestions",
               FakeResponse::json(200, Json::parse(R"({"products": [{"id": 1}, {"id": 2, "image": ["a.jpg"]}]})")));
  EXPECT_THROW(runTask(m_repository->fetchSuggestedProducts("food", 1)), json::JsonReadError);
}

}  // namespace
}  // namespace kivo
