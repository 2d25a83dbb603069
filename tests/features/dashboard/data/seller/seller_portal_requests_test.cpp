// What every seller portal operation sends: method, path with its query in order, and the body
// byte for byte (keys in order, reals written as reals).

#include "features/dashboard/data/seller/seller_portal_repository.h"

#include "support/run_task.h"
#include "support/test_http_client.h"

#include <gtest/gtest.h>

#include <functional>

namespace kivo {
namespace {

using test::FakeResponse;
using test::discard;
using test::runTask;

// Fills the options of a status change by position. nullopt leaves an option unset, and so does a
// text of blanks once it is trimmed. Zero minutes count as given: the body then holds
// "prep_minutes":0.
SellerStatusChangeOptions statusOptions(std::optional<QString> mode, std::optional<std::int64_t> prepMinutes,
                                        std::optional<QString> cancelReason) {
  SellerStatusChangeOptions options;
  options.deliveryManagementMode = std::move(mode);
  options.prepMinutes = prepMinutes;
  options.cancelReason = std::move(cancelReason);
  return options;
}

// Gives areas and a radius together although the type is radius, because an edit sends whatever is
// set. Adding a zone works differently and picks one of the two by its type.
SellerDeliveryZoneChanges everyZoneChange() {
  SellerDeliveryZoneChanges changes;
  changes.type = "radius";
  changes.city = "Giza";
  changes.areas = QStringList{"a", "b"};
  changes.radiusKm = 2.5;
  // A whole number is enough here. The field is sent as a real, so the body holds "min":50.0.
  changes.min = 50;
  return changes;
}

// nullopt means the field is not part of the change and gives no key. Zero stock and false are
// real changes and are sent as such, and a section of blanks is one too: it is trimmed to an empty
// text, which clears the section.
SellerProductFieldChanges fieldChanges(std::optional<std::int64_t> stock, std::optional<bool> availableToday,
                                       std::optional<QString> section) {
  SellerProductFieldChanges changes;
  changes.stock = stock;
  changes.availableToday = availableToday;
  changes.section = std::move(section);
  return changes;
}

// One row of a table: a call and the exact request it has to produce. Rows are filled by position,
// so moving a field here silently changes the meaning of every row that holds several byte arrays.
struct RequestCase {
  // Added to the message of each failed check, because the rows share one loop and the failing
  // line alone would not tell them apart.
  const char* rule;
  // The operations have different result types. discard drops the result so that they all fit this
  // signature, while calls that already return a task without a result, such as deleteProduct, are
  // handed over directly.
  std::function<QCoro::Task<void>(SellerPortalRepository&)> call;
  QByteArray method;
  QByteArray target;  // path and query exactly as sent
  // An empty text and "{}" are different expectations: a POST without inputs sends an empty
  // object, while the GET and DELETE rows expect nothing at all.
  QByteArray body;    // exactly as sent; empty for no body
};

class SellerPortalRequestsTest : public test::RepositoryTest<SellerPortalRepository> {
protected:
  // Runs the rows in order against one repository. Nothing catches exceptions here, so a call that
  // cannot read the shared reply fails the test even if its request was right.
  void expectRequests(std::initializer_list<RequestCase> cases) {
    // One wildcard reply serves all rows. It holds an order and a zone object, each with an id, so
    // that order calls and zone calls can both read it. A new operation that insists on another
    // key needs that key added here.
    m_service.on("*", "/api/*", FakeResponse::json(200, Json{{"order", {{"id", 1}}}, {"zone", {{"id", 2}}}}));
    for (const RequestCase& c : cases) {
      // Without this the second row would also see the first row's request, and the count below
      // would be 2.
      m_service.clearRequests();
      runTask(c.call(*m_repository));
      QList<test::RecordedRequest> requests;  // the CSRF cookie fetch aside
      for (const auto& request : m_service.requests()) {
        if (request.path.startsWith(QLatin1String("/api/"))) requests.append(request);
      }
      // Protects the index 0 used below and catches an operation that sends nothing or sends
      // twice. Being fatal, it leaves this function, so the later rows of the table do not run;
      // the three checks after it let the loop continue.
      ASSERT_EQ(requests.size(), 1) << c.rule;
      EXPECT_EQ(requests[0].method, c.method) << c.rule;
      // The raw target is compared, so encoding and parameter order both count: "A%2F7" and "A/7"
      // are different results.
      EXPECT_EQ(requests[0].target, c.target) << c.rule;
      // This compares text, not parsed JSON. The same values in another key order fail, and so
      // does 25 where 25.0 is expected.
      EXPECT_EQ(requests[0].body, c.body) << c.rule;
    }
  }
};

// Order ids become a single path segment: a slash turns into %2F and a question mark into %3F,
// while dots stay. "x/../y?z" therefore cannot reach another path or start a query.
TEST_F(SellerPortalRequestsTest, OrderOperationsSendTheirPathsAndBodies) {
  // The null and the whole numbers have to come out unchanged, because the edit passes these lines
  // on as they are and trims just the reason beside them.
  const Json lines = Json::parse(R"([{"item_id":null,"product_id":4,"quantity":2}])");
  // A driver id is sent as a number when its trimmed text is a decimal integer, so " 17 " becomes
  // 17. Otherwise the original text is sent, blanks included: "drv-17 " keeps its last blank, and
  // "0x1F" must not be read as 31.
  expectRequests({
      {"an order id is one encoded segment", [](auto& r) { return discard(r.fetchOrder("A/7")); }, "GET",
       "/api/seller/orders/A%2F7", ""},
      {"an id cannot climb out of its segment", [](auto& r) { return discard(r.fetchOrder("x/../y?z")); }, "GET",
       "/api/seller/orders/x%2F..%2Fy%3Fz", ""},
      {"a confirmation sends zero preparation minutes",
       [](auto& r) { return discard(r.updateOrderStatus("A/7", "confirmed", statusOptions(std::nullopt, 0, std::nullopt))); }, "PUT",
       "/api/seller/orders/A%2F7/status", R"({"status":"confirmed","prep_minutes":0})"},
      {"the status goes untrimmed, blank options stay out",
       [](auto& r) {
         // Three kinds of text handling meet here: the status keeps its outer blanks, while the
         // mode and the reason are trimmed, found empty and left out, so status is the one key in
         // the body.
         return discard(r.updateOrderStatus("9", " cancelled ", statusOptions("  ", std::nullopt, "   ")));
       },
       "PUT", "/api/seller/orders/9/status", R"({"status":" cancelled "})"},
      {"every option in its place, trimmed",
       [](auto& r) {
         // Fixes the key order: status, mode, minutes, reason. Trimming touches the ends alone, so
         // the blank inside "Closed early" stays.
         return discard(r.updateOrderStatus("9", "assigned_to_delivery",
                                            statusOptions(" seller_managed ", 15, " Closed early ")));
       },
       "PUT", "/api/seller/orders/9/status",
       R"({"status":"assigned_to_delivery","delivery_management_mode":"seller_managed","prep_minutes":15,"cancel_reason":"Closed early"})"},
      {"an edit sends the reason trimmed and the lines as given",
       [lines](auto& r) { return discard(r.updateOrderItems("9", lines, "  Customer asked  ")); }, "PUT",
       "/api/seller/orders/9/items",
       R"({"reason":"Customer asked","items":[{"item_id":null,"product_id":4,"quantity":2}]})"},
      {"a hexadecimal driver code stays a text",
       [](auto& r) { return r.assignDeliveryDriver("9", "0x1F"); }, "POST",
       "/api/seller/orders/9/assign-delivery-driver", R"({"seller_delivery_driver_id":"0x1F"})"},
      {"a decimal driver id with blanks is a number",
       [](auto& r) { return r.assignDeliveryDriver("9", " 17 "); }, "POST",
       "/api/seller/orders/9/assign-delivery-driver", R"({"seller_delivery_driver_id":17})"},
      {"any other driver id is the text unchanged",
       [](auto& r) { return r.assignDeliveryDriver("9", "drv-17 "); }, "POST",
       "/api/seller/orders/9/assign-delivery-driver", R"({"seller_delivery_driver_id":"drv-17 "})"},
      {"nearby drivers are asked with an empty object",
       [](auto& r) { return r.requestNearbyDrivers("9"); }, "POST", "/api/seller/orders/9/request-nearby-drivers",
       "{}"},
      {"cash is confirmed with an empty object",
       [](auto& r) { return discard(r.confirmCashReceived("9")); }, "POST", "/api/seller/orders/9/cash-confirm", "{}"},
  });
}

// These operations take many texts and numbers of the same type in a row, and their argument order
// often differs from the key order of the body. Two swapped arguments would still compile, so the
// rows use different values to expose a mix-up.
TEST_F(SellerPortalRequestsTest, DeliveryDeskOperationsSendTheirPathsAndBodies) {
  // For a new zone the type decides which shape is sent. "radius" sends radiusKm, null when
  // missing, and drops the given area "x"; "area" sends areas, even an empty list, and drops the
  // radius 3.0. The comparison is case-sensitive, so "Area" matches neither and both keys are
  // absent. A missing city is sent as null, not left out.
  expectRequests({
      {"requests without a period send page, per_page and scope",
       [](auto& r) { return discard(r.fetchDeliveryRequests(1, 30, " active ", QString("  "))); }, "GET",
       "/api/seller/delivery-requests?page=1&per_page=30&scope=active", ""},
      {"a period and all=1 follow in their order",
       [](auto& r) {
         // Each part of the period is trimmed and has its own key, in the order dates, times, all.
         // The colon in 08:00 is encoded as %3A. The page size 500 passes through without a cap,
         // and all=1 appears because the last argument is true; the other rows omit both.
         return discard(r.fetchDeliveryRequests(1, 500, "delivered", QString("2024-05-01"), QString(" 2024-05-31 "),
                                                QString("08:00"), QString("22:30"), true));
       },
       "GET",
       "/api/seller/delivery-requests?page=1&per_page=500&scope=delivered&from_date=2024-05-01&to_date=2024-05-31"
       "&from_time=08%3A00&to_time=22%3A30&all=1",
       ""},
      {"a blank scope is left out", [](auto& r) { return discard(r.fetchDeliveryRequests(2, 30, "")); }, "GET",
       "/api/seller/delivery-requests?page=2&per_page=30", ""},
      {"a request without a zone sends no zone id and no blank texts",
       [](auto& r) { return discard(r.createDeliveryRequest(std::nullopt, " ", "seller-delivery-1", "", 25.0, 180.0)); },
       "POST", "/api/seller/delivery-requests",
       R"({"order_amount":180.0,"delivery_fee":25.0,"idempotency_key":"seller-delivery-1"})"},
      {"a numeric zone id is a number, the texts trimmed",
       [](auto& r) {
         // The fee comes before the order amount in the call but after it in the body: 25 is
         // delivery_fee and 180.5 is order_amount. The zone id "12" becomes a number, whereas the
         // store order number " 77 " is trimmed and stays a text although it looks numeric.
         return discard(r.createDeliveryRequest(QString("12"), " Maadi ", " key-2 ", " 77 ", 25, 180.5));
       },
       "POST", "/api/seller/delivery-requests",
       R"({"order_amount":180.5,"delivery_zone_id":12,"destination_area":"Maadi","delivery_fee":25.0,"store_order_number":"77","idempotency_key":"key-2"})"},
      {"any other zone id is the text", [](auto& r) {
         // Zero is a valid amount and is sent as 0.0, unlike the blank store order number, which
         // is left out. "z-12" is no decimal integer, so the zone id stays a text.
         return discard(r.createDeliveryRequest(QString("z-12"), "Maadi", "k", "", 0, 0));
       },
       "POST", "/api/seller/delivery-requests",
       R"({"order_amount":0.0,"delivery_zone_id":"z-12","destination_area":"Maadi","delivery_fee":0.0,"idempotency_key":"k"})"},
      {"a cancellation carries an empty object", [](auto& r) { return discard(r.cancelDeliveryRequest("R/1")); },
       "POST", "/api/seller/delivery-requests/R%2F1/cancel", "{}"},
      {"the driver's payment to the store", [](auto& r) { return discard(r.toggleDriverPaidStore(true, "31")); },
       "POST", "/api/seller/delivery-requests/31/driver-paid", R"({"driver_paid_store":true})"},
      {"a driver is added as typed", [](auto& r) { return discard(r.addDeliveryDriver(" Karim ", "0111")); }, "POST",
       "/api/seller/delivery-drivers", R"({"full_name":" Karim ","phone":"0111"})"},
      {"a driver is removed", [](auto& r) { return r.removeDeliveryDriver("d?1"); }, "DELETE",
       "/api/seller/delivery-drivers/d%3F1", ""},
      {"a radius zone without a radius sends null and no areas",
       [](auto& r) { return discard(r.addDeliveryZone(std::nullopt, "30 min", "Near", "radius", 25, 0, {"x"})); },
       "POST", "/api/seller/delivery-settings/zones",
       R"({"type":"radius","name":"Near","city":null,"radiusKm":null,"fee":25.0,"min":0.0,"eta":"30 min"})"},
      {"an area zone sends its areas, even none, and no radius",
       [](auto& r) { return discard(r.addDeliveryZone(QString("Cairo"), "", "Maadi", "area", 20, 0, {}, 3.0)); },
       "POST", "/api/seller/delivery-settings/zones",
       R"({"type":"area","name":"Maadi","city":"Cairo","areas":[],"fee":20.0,"min":0.0,"eta":""})"},
      {"another capitalisation of the type sends neither",
       [](auto& r) { return discard(r.addDeliveryZone(QString("Cairo"), "1h", "Z", "Area", 1.5, 100, {"a"}, 2.0)); },
       "POST", "/api/seller/delivery-settings/zones",
       R"({"type":"Area","name":"Z","city":"Cairo","fee":1.5,"min":100.0,"eta":"1h"})"},
      {"a zone edit with only the required inputs", [](auto& r) { return discard(r.updateDeliveryZone("5", "Z", 30, "1h")); },
       "PATCH", "/api/seller/delivery-settings/zones/5", R"({"name":"Z","fee":30.0,"eta":"1h"})"},
      {"a zone edit with every input, in order",
       [](auto& r) {
         // The optional changes are woven between the required inputs instead of being appended:
         // type precedes name, and min sits between fee and eta.
         return discard(r.updateDeliveryZone("5", "Z", 30, "1h", everyZoneChange()));
       },
       "PATCH", "/api/seller/delivery-settings/zones/5",
       R"({"type":"radius","name":"Z","city":"Giza","areas":["a","b"],"radiusKm":2.5,"fee":30.0,"min":50.0,"eta":"1h"})"},
      {"a zone is switched", [](auto& r) { return discard(r.updateDeliveryZoneActive(false, "5")); }, "PATCH",
       "/api/seller/delivery-settings/zones/5", R"({"active":false})"},
      {"a zone is deleted", [](auto& r) { return r.deleteDeliveryZone("5/6"); }, "DELETE",
       "/api/seller/delivery-settings/zones/5%2F6", ""},
      {"one driver's cash by a numeric id, trimmed",
       [](auto& r) { return discard(r.confirmCashRemittance(QString(" 7 "), std::nullopt)); }, "POST",
       "/api/seller/cash-remittances/confirm", R"({"delivery_id":7})"},
      {"one order's cash by its code",
       [](auto& r) { return discard(r.confirmCashRemittance(QString(" "), QString(" K-90 "))); }, "POST",
       "/api/seller/cash-remittances/confirm", R"({"order_id":"K-90"})"},
  });
}

// Several query values here are not chosen by the caller: the threshold is 5 for alerts, and
// returns use 12 per page. The calls pass neither, so the rows pin these constants.
TEST_F(SellerPortalRequestsTest, StoreOperationsSendTheirPathsAndBodies) {
  // The mixed capitalisation and the empty times are deliberate inputs. Day names must not be
  // normalised, and a closed day still sends open and close as empty texts.
  const std::vector<SellerScheduleDay> days = {{"saturday", "09:00", "23:00", false}, {"Friday", "", "", true}};
  // In the search " Mona & Co+ " the outer blanks go, and the rest is encoded: & becomes %26 so
  // that it cannot start a new parameter, and + becomes %2B so that it is not taken for a blank. A
  // schedule exception takes the date first but sends the label first; its label keeps its blanks
  // while its note is trimmed.
  expectRequests({
      {"inventory alerts always ask threshold 5", [](auto& r) { return discard(r.fetchInventoryAlerts(1, 1)); }, "GET",
       "/api/seller/inventory-alerts?page=1&per_page=1&threshold=5", ""},
      {"invoices by limit", [](auto& r) { return discard(r.fetchPosInvoices(24)); }, "GET",
       "/api/seller/pos/invoices?limit=24", ""},
      {"returns with a blank search send page and 12 per page",
       [](auto& r) { return discard(r.fetchReturnsRefunds(3, "   ")); }, "GET",
       "/api/seller/returns-refunds?page=3&per_page=12", ""},
      {"returns with a search, trimmed and encoded",
       [](auto& r) { return discard(r.fetchReturnsRefunds(1, " Mona & Co+ ")); }, "GET",
       "/api/seller/returns-refunds?page=1&per_page=12&search=Mona%20%26%20Co%2B", ""},
      {"the days go back as read", [days](auto& r) { return r.updateSchedules(days); }, "PUT", "/api/seller/schedules",
       R"({"days":[{"day":"saturday","open":"09:00","close":"23:00","closed":false},{"day":"Friday","open":"","close":"","closed":true}]})"},
      {"no days send an empty list", [](auto& r) { return r.updateSchedules({}); }, "PUT", "/api/seller/schedules",
       R"({"days":[]})"},
      {"an exception with a blank note sends label and date",
       [](auto& r) { return discard(r.addScheduleException("2024-06-01", " Eid ", "   ")); }, "POST",
       "/api/seller/schedules/exceptions", R"({"label":" Eid ","date":"2024-06-01"})"},
      {"an exception's note is trimmed",
       [](auto& r) { return discard(r.addScheduleException("2024-06-01", "Eid", " Closed all day ")); }, "POST",
       "/api/seller/schedules/exceptions", R"({"label":"Eid","date":"2024-06-01","note":"Closed all day"})"},
  });
}

// The base product for the create and update rows. Section, weights, deposit and option groups
// keep their defaults, so those rows also show what a plain product sends: no section or weight
// keys, but requiresDeposit false, depositAmount 0.0 and an empty optionGroups list.
SellerProductInput formProduct(QString description) {
  SellerProductInput product;
  product.name = "Koshary";
  product.description = std::move(description);
  // Sent as the real 45.0, while stock and alertThreshold stay the whole numbers 10 and 3.
  product.price = 45;
  product.stock = 10;
  product.alertThreshold = 3;
  product.availableToday = true;
  product.sku = "K-1";
  // The blanks around Hot must survive, since categories are not trimmed the way description and
  // section are.
  product.categories = {"Meals", " Hot "};
  product.images = {"https://cdn/k.jpg"};
  return product;
}

// Create and update share the product body but treat a blank description differently: create
// leaves the key out, while update sends null so that a stored text is cleared.
TEST_F(SellerPortalRequestsTest, CatalogueOperationsSendTheirPathsAndBodies) {
  SellerProductInput weighed = formProduct(" Fresh ");
  // One trimmed section is written under two keys, section and kitchen, both "Grill". The
  // single-field update keeps the same pair together, also when it clears them.
  weighed.section = " Grill ";
  weighed.isWeight = true;
  weighed.weightUnit = "g";
  weighed.minWeight = 250;
  weighed.weightStep = 0.5;
  // Display style, selection type, pricing mode and maxSelect are not set, so the expected body
  // also pins their defaults: chips, single, delta and 1.
  ProductOptionGroup size;
  size.id = "g1";
  size.name = "Size";
  size.required = true;
  size.minSelect = 1;
  ProductOptionValue large;
  large.id = "v1";
  large.label = "Large";
  large.priceDelta = 10;
  size.values = {large};
  size.templateId = "t9";
  // A blank template group id is left out. The given templateId is still sent, after the values.
  size.templateGroupId = " ";
  weighed.optionGroups = {size};
  // Blank filters drop out, even availability: passing " " removes the key, whereas omitting the
  // argument sends "all". Product ids are converted one by one, so "12", "a7" and "0x1F" give 12,
  // "a7" and "0x1F" in one list. The merge call takes the sources first, but its body starts with
  // the target. Batch rows are passed through untouched, " A " included.
  expectRequests({
      {"products ask availability all by default",
       [](auto& r) { return discard(r.fetchProducts(1, 20)); }, "GET",
       "/api/seller/products?page=1&per_page=20&availability=all", ""},
      {"search, availability and category are trimmed; blank ones stay out",
       [](auto& r) { return discard(r.fetchProducts(2, 50, " ful ", " ", " Meals ")); }, "GET",
       "/api/seller/products?page=2&per_page=50&search=ful&category=Meals", ""},
      {"one product by its encoded id", [](auto& r) { return discard(r.fetchProduct("p/7")); }, "GET",
       "/api/seller/products/p%2F7", ""},
      {"a created product leaves a blank description out and sends no deposit",
       [](auto& r) { return discard(r.createProduct(formProduct("   "))); }, "POST", "/api/seller/products",
       R"({"name":"Koshary","price":45.0,"stock":10,"alertThreshold":3,"availableToday":true,"sku":"K-1",)"
       R"("categories":["Meals"," Hot "],"requiresDeposit":false,"depositAmount":0.0,"images":["https://cdn/k.jpg"],)"
       R"("isWeight":false,"weightUnit":"kg","optionGroups":[]})"},
      {"an updated product clears a blank description with null",
       [](auto& r) { return discard(r.updateProduct("12", formProduct("   "))); }, "PUT", "/api/seller/products/12",
       R"({"name":"Koshary","description":null,"price":45.0,"stock":10,"alertThreshold":3,"availableToday":true,)"
       R"("sku":"K-1","categories":["Meals"," Hot "],"requiresDeposit":false,"depositAmount":0.0,)"
       R"("images":["https://cdn/k.jpg"],"isWeight":false,"weightUnit":"kg","optionGroups":[]})"},
      {"a section goes as section and kitchen, weights only when given",
       [weighed](auto& r) { return discard(r.updateProduct("12", weighed)); }, "PUT", "/api/seller/products/12",
       R"({"name":"Koshary","description":"Fresh","price":45.0,"stock":10,"alertThreshold":3,"availableToday":true,)"
       R"("sku":"K-1","categories":["Meals"," Hot "],"section":"Grill","kitchen":"Grill","requiresDeposit":false,)"
       R"("depositAmount":0.0,"images":["https://cdn/k.jpg"],"isWeight":true,"weightUnit":"g","minWeight":250.0,)"
       R"("weightStep":0.5,"optionGroups":[{"id":"g1","name":"Size","displayStyle":"chips","selectionType":"single",)"
       R"("pricingMode":"delta","required":true,"minSelect":1,"maxSelect":1,"values":[{"id":"v1","label":"Large",)"
       R"("priceDelta":10.0,"isDefault":false}],"templateId":"t9"}]})"},
      {"a blank section clears section and kitchen",
       [](auto& r) { return discard(r.updateProductFields("12", fieldChanges(std::nullopt, std::nullopt, "   "))); }, "PUT",
       "/api/seller/products/12", R"({"section":"","kitchen":""})"},
      {"no field gives an empty object", [](auto& r) { return discard(r.updateProductFields("12", {})); }, "PUT",
       "/api/seller/products/12", "{}"},
      {"stock and availability as given",
       [](auto& r) { return discard(r.updateProductFields("12", fieldChanges(0, false, " Oven "))); },
       "PUT", "/api/seller/products/12", R"({"stock":0,"availableToday":false,"section":"Oven","kitchen":"Oven"})"},
      {"availability alone", [](auto& r) { return discard(r.setProductAvailability("12", true)); }, "PUT",
       "/api/seller/products/12", R"({"availableToday":true})"},
      {"a product is deleted", [](auto& r) { return r.deleteProduct("a?b"); }, "DELETE", "/api/seller/products/a%3Fb",
       ""},
      {"a category label as typed", [](auto& r) { return r.addProductCategory(" Drinks "); }, "POST",
       "/api/seller/product-categories", R"({"label":" Drinks "})"},
      {"ids are numbers when they are decimal integer text",
       [](auto& r) { return discard(r.moveProductsToSection(QStringList{"12", "a7", "0x1F"}, " Grill ")); }, "PATCH",
       "/api/seller/products/move-section", R"({"product_ids":[12,"a7","0x1F"],"section":"Grill"})"},
      {"a merge always merges the stock",
       [](auto& r) { return discard(r.mergeProducts(QStringList{"6", "p-7"}, "5")); }, "POST", "/api/seller/products/merge",
       R"({"targetProductId":5,"sourceProductIds":[6,"p-7"],"mergeStock":true})"},
      {"a batch sends the caller's rows unchanged",
       [](auto& r) { return discard(r.batchSaveProducts(Json::parse(R"([{"id":12,"name":" A ","price":5.0}])"))); },
       "PATCH", "/api/seller/products/batch-save", R"({"products":[{"id":12,"name":" A ","price":5.0}]})"},
      {"stock history always asks action all",
       [](auto& r) { return discard(r.fetchStockHistory(2)); }, "GET",
       "/api/seller/stock-history?page=2&per_page=12&action=all", ""},
      {"stock history with a search",
       [](auto& r) { return discard(r.fetchStockHistory(1, " milk ")); }, "GET",
       "/api/seller/stock-history?page=1&per_page=12&search=milk&action=all", ""},
      {"categories", [](auto& r) { return discard(r.fetchProductCategories()); }, "GET",
       "/api/seller/product-categories", ""},
      {"duplicates", [](auto& r) { return discard(r.fetchDuplicateProducts()); }, "GET",
       "/api/seller/products/duplicates", ""},
  });
}

// Besides the paths, these rows make sure that no stray query or body is sent.
TEST_F(SellerPortalRequestsTest, ReadsWithoutInputsUseTheirPlainPaths) {
  // The shared reply holds an order and a zone but none of the lists these calls ask for, so each
  // read also has to finish on a reply without its own data.
  expectRequests({
      {"open count", [](auto& r) { return discard(r.fetchDeliveryRequestsOpenCount()); }, "GET",
       "/api/seller/delivery-requests/open-count", ""},
      {"drivers", [](auto& r) { return discard(r.fetchDeliveryDrivers()); }, "GET", "/api/seller/delivery-drivers", ""},
      {"settings", [](auto& r) { return discard(r.fetchDeliverySettings()); }, "GET", "/api/seller/delivery-settings", ""},
      {"operations board", [](auto& r) { return discard(r.fetchDeliveryOps()); }, "GET", "/api/seller/delivery-ops", ""},
      {"cash", [](auto& r) { return discard(r.fetchCashRemittances()); }, "GET", "/api/seller/cash-remittances", ""},
      {"driver performance", [](auto& r) { return discard(r.fetchDriverPerformance()); }, "GET",
       "/api/seller/driver-performance", ""},
      {"schedules", [](auto& r) { return discard(r.fetchSchedules()); }, "GET", "/api/seller/schedules", ""},
  });
}

}  // namespace
}  // namespace kivo
