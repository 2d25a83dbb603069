/*
 * Exercises what a customer does with an order: checkout, preview, reviews and follow-up actions
 * such as cancelling or confirming a pickup. Checkout has two forms, one JSON body when there is
 * no receipt and a multipart form when there is one, and the same filled-in request is sent
 * through both so their fields can be compared. Each test registers its replies first, runs the
 * repository's task and then reads the latest recorded request. Details are also read straight
 * from JSON to pin their fallbacks and rounding.
 */
#include "features/customer/data/customer_orders_repository.h"

#include "features/customer/domain/picked_file.h"
#include "features/customer/data/recorded_parts.h"
#include "support/run_task.h"
#include "support/temp_home.h"
#include "support/test_http_client.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace kivo {
namespace {

using test::FakeResponse;
using test::partNames;
using test::runTask;

using CustomerOrdersOperationsTest = test::RepositoryTest<CustomerOrdersRepository>;

// The three seller notes cover a padded, a blank and a plain text, and the group code is padded
// too, so the tests can show which texts are trimmed, dropped or kept.
CheckoutRequest fullCheckout() {
  CheckoutRequest request;
  request.paymentMethod = "insta";
  request.fulfillmentType = "delivery";
  request.deliveryAddressId = 12;
  request.notes = "  ring twice ";
  request.notesBySeller = {{301, " no onions "}, {302, "  "}, {303, "fresh"}};
  request.rewardPoints = 150;
  request.groupOrderCode = " AB12 ";
  return request;
}

TEST(CustomerOrderDetailsReading, SummaryFieldsAndDetails) {
  const CustomerOrderDetails details = CustomerOrderDetails::fromJson(Json::parse(R"({
      "id": 9, "public_id": "KV-9", "customer_total": 0, "total": 50, "prep_minutes": 25.6, "delivery_id": "4",
      "delivery_fee_base": "20", "notes": "x", "items": [{"qty": 2}, {"qty": "3"}]})"));
  EXPECT_EQ(details.displayId(), "KV-9");
  // A customer total of 0 is treated as not given, so the plain total of 50 is used.
  EXPECT_EQ(details.total, 50.0);
  // Minutes are rounded to whole numbers: 25.6 becomes 26.
  EXPECT_EQ(details.prepMinutes, 26);
  EXPECT_EQ(details.deliveryId, 4);
  EXPECT_EQ(details.deliveryFeeBase, 20.0);
  // The count adds up quantities rather than rows: 2 plus the text "3" makes 5.
  EXPECT_EQ(details.itemsCount(), 5);
  EXPECT_EQ(details.notes, QString("x"));
  EXPECT_EQ(CustomerOrderDetails::fromJson(Json::parse(R"({"prep_minutes": " 25 "})")).prepMinutes, 25);
  // Unreadable or empty minutes are absent, not 0, so they cannot be mistaken for an order that
  // needs no preparation.
  EXPECT_EQ(CustomerOrderDetails::fromJson(Json::parse(R"({"prep_minutes": "soon"})")).prepMinutes, std::nullopt);
  EXPECT_EQ(CustomerOrderDetails::fromJson(Json::parse(R"({"prep_minutes": ""})")).prepMinutes, std::nullopt);
  EXPECT_EQ(CustomerOrderDetails::fromJson(Json("x")), CustomerOrderDetails{});
}

TEST_F(CustomerOrdersOperationsTest, CheckoutWithoutAReceiptIsOneJsonObject) {
  m_service.on("POST", "/api/customer/orders", FakeResponse::json(201, Json{{"order_id", 77}}));
  EXPECT_EQ(runTask(m_repository->checkoutRaw(fullCheckout())), (Json{{"order_id", 77}}));
  // The notes are trimmed and seller 302 disappears because its note is blank. The group code goes
  // out with its spaces, which is easy to break by trimming all texts alike.
  EXPECT_EQ(m_service.requests().last().body,
            R"({"payment_method":"insta","fulfillment_type":"delivery","delivery_address_id":12,"notes":"ring twice",)"
            R"("notes_by_seller":{"301":"no onions","303":"fresh"},"reward_points":150,"group_order_code":" AB12 "})");

  CheckoutRequest bare;
  bare.paymentMethod = "cash";
  bare.fulfillmentType = "pickup";
  bare.notes = "  ";
  // With its single note blank, the seller map ends up empty, and then the key itself is left out
  // instead of sending an empty object.
  bare.notesBySeller = {{301, " "}};
  bare.groupOrderCode = QString();
  runTask(m_repository->checkoutRaw(bare));
  EXPECT_EQ(m_service.requests().last().body, R"({"payment_method":"cash","fulfillment_type":"pickup"})");
}

TEST_F(CustomerOrdersOperationsTest, CheckoutWithAReceiptSendsItsPartsInOrderEndingWithTheReceipt) {
  // The temporary home has to outlive the checkout, since the receipt is read from a path beneath
  // it when the task runs.
  test::TempHome home;
  const QString path = home.dataDir() + "/transfer.png";
  {
    QDir().mkpath(home.dataDir());
    // The file object lives in its own block so that it is closed, and its bytes written out,
    // before the repository opens the same path.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("PNGDATA");
  }
  m_service.on("POST", "/api/customer/orders", FakeResponse::json(201, Json{{"order_id", 78}}));
  CheckoutRequest request = fullCheckout();
  request.depositReceipt = PickedFile{" receipt.png ", path, std::nullopt};
  runTask(m_repository->checkoutRaw(request));
  const test::RecordedRequest sent = m_service.requests().last();
  // A multipart form has no nested objects, so each seller note becomes a part with the seller id
  // in brackets. Seller 302 is again missing, and the receipt comes after all the text fields.
  EXPECT_EQ(partNames(sent), (QList<QByteArray>{"payment_method", "fulfillment_type", "delivery_address_id", "notes",
                                                 "notes_by_seller[301]", "notes_by_seller[303]", "reward_points",
                                                 "group_order_code", "deposit_receipt"}));
  EXPECT_EQ(sent.parts[2].body, "12");
  EXPECT_EQ(sent.parts[4].body, "no onions");
  EXPECT_EQ(sent.parts[6].body, "150");
  // The padded name is trimmed before use, and the body below shows that the bytes came from the
  // path.
  EXPECT_EQ(sent.parts.last().filename, "receipt.png");
  EXPECT_EQ(sent.parts.last().contentType, "image/png");
  EXPECT_EQ(sent.parts.last().body, "PNGDATA");

  // Contents handed over without a path, under the fallback name and a generic type.
  request.depositReceipt = PickedFile{"  ", "", QByteArray("RAW")};
  runTask(m_repository->checkoutRaw(request));
  EXPECT_EQ(m_service.requests().last().parts.last().filename, "upload");
  EXPECT_EQ(m_service.requests().last().parts.last().contentType, "application/octet-stream");
  EXPECT_EQ(m_service.requests().last().parts.last().body, "RAW");
}

TEST_F(CustomerOrdersOperationsTest, AMissingReceiptSendsNothing) {
  m_service.on("POST", "/api/customer/orders", FakeResponse::json(201, Json::object()));
  CheckoutRequest request = fullCheckout();
  // Once a path is given it decides the outcome: the bytes in memory do not rescue a file that
  // cannot be read.
  request.depositReceipt = PickedFile{"receipt.jpg", "/nonexistent/receipt.jpg", QByteArray("ignored")};
  EXPECT_THROW(runTask(m_repository->checkoutRaw(request)), PickedFileError);
  // With neither a path nor contents there is nothing to upload, and this fails in the same way.
  request.depositReceipt = PickedFile{"receipt.jpg", "", std::nullopt};
  EXPECT_THROW(runTask(m_repository->checkoutRaw(request)), PickedFileError);
  // Both failures happen before sending, so no order is placed without the receipt the customer
  // chose.
  EXPECT_EQ(m_service.requestCount(), 0);
}

TEST_F(CustomerOrdersOperationsTest, PreviewBodyKeys) {
  m_service.on("POST", "/api/customer/orders/preview", FakeResponse::json(200, Json::array()));
  CheckoutPreviewRequest request;
  request.paymentMethod = "wallet";
  request.fulfillmentType = "delivery";
  request.groupOrderCode = QString("");
  // A list reply is turned into an empty object here instead of raising an error.
  EXPECT_EQ(runTask(m_repository->previewCheckout(request)), Json::object());
  EXPECT_EQ(m_service.requests().last().body, R"({"payment_method":"wallet","fulfillment_type":"delivery"})");
  request.deliveryAddressId = 3;
  request.rewardPoints = 10;
  // An empty group code was left out above, but one with text is sent exactly as given, matching
  // the checkout.
  request.groupOrderCode = QString(" ab ");
  runTask(m_repository->previewCheckout(request));
  EXPECT_EQ(m_service.requests().last().body,
            R"({"payment_method":"wallet","fulfillment_type":"delivery","delivery_address_id":3,"reward_points":10,)"
            R"("group_order_code":" ab "})");
}

TEST_F(CustomerOrdersOperationsTest, ReviewsSendTheirCommentsAsGiven) {
  m_service.on("POST", "/api/customer/orders/5/reviews/*", FakeResponse::json(200, Json::parse(R"({"review": {"rating": 4, "comment": "ok", "product_id": 8}})")));
  // No comment argument is passed, so the body has no comment key. The delivery review below
  // passes an empty comment, and that one is sent.
  const CustomerProductReview product = runTask(m_repository->submitProductReview(5, 8, 4));
  EXPECT_EQ(m_service.requests().last().body, R"({"product_id":8,"rating":4})");
  EXPECT_EQ(product, (CustomerProductReview{8, 4, "ok"}));
  runTask(m_repository->submitDeliveryReview(5, 5, ""));
  EXPECT_EQ(m_service.requests().last().path, "/api/customer/orders/5/reviews/delivery");
  EXPECT_EQ(m_service.requests().last().body, R"({"rating":5,"comment":""})");
  runTask(m_repository->submitSellerReview(5, 3, "slow"));
  EXPECT_EQ(m_service.requests().last().path, "/api/customer/orders/5/reviews/seller");
  // This exact path is registered after the wildcard and answers in its place. Its reply has no
  // "review" object, so the result is a default review.
  m_service.on("POST", "/api/customer/orders/5/reviews/order", FakeResponse::json(200, Json::object()));
  EXPECT_EQ(runTask(m_repository->submitOrderReview(5, 2, "x")), CustomerOrderReview{});

  m_service.on("GET", "/api/customer/orders/5/reviews", FakeResponse::json(200, Json::parse(
      R"({"seller": {"rating": 4}, "delivery": "none", "products": [{"product_id": 1, "rating": 5}, 2]})")));
  const CustomerOrderReviews reviews = runTask(m_repository->fetchOrderReviews(5));
  EXPECT_EQ(reviews.seller, (CustomerOrderReview{4, ""}));
  // The text "none" is not an object, so there is no delivery review, as opposed to one with a
  // zero rating.
  EXPECT_FALSE(reviews.delivery);
  // The number 2 in the list still yields an entry, so callers can meet a product review holding
  // just default values.
  EXPECT_EQ(reviews.products.size(), 2u);
}

TEST_F(CustomerOrdersOperationsTest, OrderActionsAndTheirPaths) {
  // One flat reply serves every method and path under the orders, which is why the paths have to
  // be checked separately.
  m_service.on("*", "/api/customer/orders/*", FakeResponse::json(200, Json::parse(R"({"id": 5, "status": "delivered"})")));
  EXPECT_EQ(runTask(m_repository->fetchOrderDetails(5)).status, "delivered");
  EXPECT_EQ(runTask(m_repository->fetchTracking(5)).value("status", ""), "delivered");
  runTask(test::asBool(m_repository->reorder(5)));
  EXPECT_EQ(m_service.requests().last().path, "/api/customer/orders/5/reorder");
  // The order is identified by the path alone, so the request carries no body.
  EXPECT_TRUE(m_service.requests().last().body.isEmpty());
  runTask(test::asBool(m_repository->cancel(5)));
  EXPECT_EQ(m_service.requests().last().path, "/api/customer/orders/5/cancel");
  // This call hands back the reply as plain JSON, whereas confirming a pickup turns the same reply
  // into order details.
  EXPECT_EQ(runTask(m_repository->payRemainingRaw(5)).value("id", 0), 5);
  EXPECT_EQ(runTask(m_repository->confirmPickup(5)).id, 5);
  EXPECT_EQ(m_service.requests().last().path, "/api/customer/orders/5/confirm-pickup");
}

}  // namespace
}  // namespace kivo
