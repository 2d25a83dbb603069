/*
 * Exercises DeliveryRepository against a fake HTTP service, covering order lists, order actions,
 * tracking, cash and wallet calls, and the worker's other screens. Tests script an answer, run one
 * repository call and then check the parsed payload, the exact request or the error raised. The
 * order action tests add a second step: after a server fault the repository reads the order back
 * and decides from its state whether the action went through. Scripted answers stay in place until
 * replaced, and the request log grows until cleared, so the tests clear it before they count.
 */
#include "features/dashboard/data/delivery/delivery_repository.h"

#include "core/network/api_exceptions.h"
#include "core/network/kivo_http_client.h"
#include "support/fake_service.h"
#include "support/test_http_client.h"
#include "support/run_task.h"
#include "support/task_outcome.h"

#include <QNetworkCookieJar>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace kivo {
namespace {

using test::FakeResponse;
using test::FakeService;
using test::runTask;
using Query = QList<QPair<QString, QString>>;

using DeliveryRepositoryTest = test::RepositoryTest<DeliveryRepository>;

// A missing mode and a blank one both send no query at all, and a real one is sent trimmed.
TEST_F(DeliveryRepositoryTest, SendsTheModeOnlyWhenGivenAndNotBlank) {
  m_service.on("GET", "/api/delivery/orders", FakeResponse::json(200, Json{{"orders", Json::array()}}));
  const std::pair<std::optional<QString>, Query> cases[] = {
      {std::nullopt, {}},
      {QString("   "), {}},
      {QString(" completed "), {{"mode", "completed"}}},
  };
  for (const auto& [mode, expected] : cases) {
    m_service.clearRequests();
    runTask(m_repository->fetchOrders(mode));
    const auto requests = m_service.requestsTo("GET", "/api/delivery/orders");
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests[0].query, expected) << mode.value_or("<none>").toStdString();
  }
}

TEST_F(DeliveryRepositoryTest, ReadsARealisticListAndLeavesPickupOrdersOut) {
  const Json body = Json::parse(R"({
    "profile": {"is_active": true, "can_accept_orders": false, "wallet_block_reason": "Cash limit reached"},
    "hidden_orders_count": "٣",
    "orders": [
      {"order_id": 5501, "id": 9, "display_id": "D-5501", "status": "assigned", "phase": "to_store",
       "pickup": {"name": "Fresh Bakery", "lat": "30.0444", "lng": 31.2357}, "dropoff": "12 Nile St",
       "amount": "1,250.50 EGP", "deliveryFee": 20, "delivery_fee": 25, "delivery_fee_known": true,
       "store_name": "Fresh Bakery", "delivery_address": "12 Nile St", "distance_km": "3.4",
       "prep_ready_at": "2026-03-01T12:30:00Z", "order_source": " Seller_Delivery_Request ",
       "fulfillment_type": "delivery", "customer_note": "Ring twice", "delivery_notes": "Fragile",
       "reward_discount_amount": 5},
      {"id": 5502, "fulfillment_type": " Pickup "},
      {"id": 5503, "fulfillmentType": "pickup"},
      7
    ]
  })");
  m_service.on("GET", "/api/delivery/orders", FakeResponse::json(200, body));

  const DeliveryOrdersPayload payload = runTask(m_repository->fetchOrders());

  EXPECT_TRUE(payload.isActive);
  // The answer has no wallet_blocked key; the block comes from the profile part alone.
  EXPECT_TRUE(payload.walletBlocked);
  EXPECT_FALSE(payload.canAcceptOrders);
  EXPECT_EQ(payload.walletBlockReason, QString("Cash limit reached"));
  // The count arrives as the Arabic-Indic digit three and is read as a number.
  EXPECT_EQ(payload.hiddenOrdersCount, 3);
  ASSERT_EQ(payload.orders.size(), 2u);  // both pickup rows dropped; the number becomes a row of defaults
  const DeliveryOrderRow& row = payload.orders[0];
  // "order_id" wins over the "id" of 9 in the same row.
  EXPECT_EQ(row.id, "5501");
  EXPECT_EQ(row.displayId, "D-5501");
  EXPECT_EQ(row.pickupLabel, "Fresh Bakery");
  EXPECT_EQ(row.dropoffLabel, "12 Nile St");
  // The thousands comma and the currency text are dropped: "1,250.50 EGP" gives 1250.5.
  EXPECT_EQ(row.amount, 1250.5);
  // The row has both spellings with different values, and the camel case one, 20, wins over the
  // snake case 25.
  EXPECT_EQ(row.deliveryFee, 20.0);
  EXPECT_TRUE(row.deliveryFeeKnown);
  EXPECT_EQ(row.pickupName, QString("Fresh Bakery"));
  EXPECT_EQ(row.dropoffAddress, QString("12 Nile St"));
  EXPECT_EQ(row.pickupLat, 30.0444);
  EXPECT_EQ(row.pickupLng, 31.2357);
  EXPECT_EQ(row.dropoffLat, std::nullopt);  // "dropoff" is a text, so it has no coordinates
  EXPECT_EQ(row.distanceKm, 3.4);
  EXPECT_EQ(row.prepReadyAt, QString("2026-03-01T12:30:00Z"));
  EXPECT_EQ(row.phase, QString("to_store"));
  // The source is " Seller_Delivery_Request " in the answer, so the match ignores case and outer
  // spaces.
  EXPECT_TRUE(row.isSellerDeliveryRequest());
  EXPECT_FALSE(row.isPickup());
  // Two notes with separate sources: this one comes from customer_note and the next from
  // delivery_notes. Swapping them would show the wrong text to the courier.
  EXPECT_EQ(row.notes, QString("Ring twice"));
  EXPECT_EQ(row.deliveryNote, QString("Fragile"));
  EXPECT_EQ(row.rewardDiscountAmount, 5.0);
  // The bare 7 must read exactly like an empty object, with no field left unset or made up.
  EXPECT_EQ(payload.orders[1], DeliveryOrderRow::fromJson(Json::object()));
}

// Parses JSON directly, without the service, so each reading rule can be tested with the smallest
// body that shows it.
TEST(DeliveryOrdersReading, AccountStateAndRowRules) {
  struct Case {
    const char* name;
    Json body;
    // A predicate instead of an expected payload, so a case states only the fields its rule is
    // about.
    std::function<bool(const DeliveryOrdersPayload&)> holds;
  };
  // Wraps one row in an orders list; the predicates then look at orders[0].
  const auto firstRow = [](const Json& row) { return Json{{"orders", Json::array({row})}}; };
  // The cases pin strict booleans and the order in which keys are tried. The text "true" does not
  // block the wallet and a can_accept_orders of 0 is not a refusal, since only real booleans
  // count. A null orderId is skipped, so the id becomes "42", while "A-1" there wins over it. A
  // fee is known unless the answer says otherwise, even when no amount is given.
  const Case cases[] = {
      {"wallet blocked flag", Json{{"wallet_blocked", true}}, [](const auto& p) { return p.walletBlocked && !p.canAcceptOrders; }},
      {"wallet blocked only for the literal true", Json{{"wallet_blocked", "true"}, {"profile", {{"can_accept_orders", 0}}}},
       [](const auto& p) { return !p.walletBlocked && p.canAcceptOrders; }},
      {"no profile answer", Json::object(), [](const auto& p) { return !p.walletBlocked && !p.isActive && !p.walletBlockReason; }},
      {"reason from the answer first", Json{{"wallet_block_reason", "A"}, {"profile", {{"wallet_block_reason", "B"}}}},
       [](const auto& p) { return p.walletBlockReason == QString("A"); }},
      {"pickup as a text has no coordinates", firstRow({{"pickup", "Main St"}, {"lat", 30}}),
       [](const auto& p) { return p.orders[0].pickupLabel == "Main St" && !p.orders[0].pickupLat; }},
      {"pickup map with a name and lat", firstRow({{"pickup", {{"name", "Shop"}, {"lat", 29.9}}}}),
       [](const auto& p) { return p.orders[0].pickupLabel == "Shop" && p.orders[0].pickupLat == 29.9 && !p.orders[0].pickupLng; }},
      {"pickup label before name", firstRow({{"pickup", {{"label", "Gate 2"}, {"name", "Shop"}}}}),
       [](const auto& p) { return p.orders[0].pickupLabel == "Gate 2"; }},
      {"flat coordinate before the nested one", firstRow({{"pickup_lat", "30.5"}, {"pickup", {{"lat", 1}}}}),
       [](const auto& p) { return p.orders[0].pickupLat == 30.5; }},
      {"no fee keys", firstRow({{"id", 1}}), [](const auto& p) { return !p.orders[0].deliveryFee && p.orders[0].deliveryFeeKnown; }},
      {"fee unspecified", firstRow({{"delivery_fee_unspecified", true}}), [](const auto& p) { return !p.orders[0].deliveryFeeKnown; }},
      {"fee known false", firstRow({{"delivery_fee_known", false}}), [](const auto& p) { return !p.orders[0].deliveryFeeKnown; }},
      {"fee not unspecified", firstRow({{"delivery_fee_unspecified", false}}), [](const auto& p) { return p.orders[0].deliveryFeeKnown; }},
      {"id falls back to camel and plain keys", firstRow({{"orderId", nullptr}, {"id", 42}}),
       [](const auto& p) { return p.orders[0].id == "42"; }},
      {"order id before id", firstRow({{"orderId", "A-1"}, {"id", 42}}), [](const auto& p) { return p.orders[0].id == "A-1"; }},
      {"orders not a list", Json{{"orders", {{"id", 1}}}}, [](const auto& p) { return p.orders.empty(); }},
  };
  for (const Case& c : cases) EXPECT_TRUE(c.holds(DeliveryOrdersPayload::fromJson(c.body))) << c.name;
  // A top-level list instead of an object gives an all-default payload, not an exception.
  EXPECT_EQ(DeliveryOrdersPayload::fromJson(Json::array({1})), DeliveryOrdersPayload{});
}

TEST_F(DeliveryRepositoryTest, FailuresReachTheCaller) {
  m_service.on("GET", "/api/delivery/orders", FakeResponse::json(403, Json{{"message", "Not a delivery account"}}));
  try {
    runTask(m_repository->fetchOrders());
    // Reached only if nothing was thrown; without it a swallowed 403 would let the test pass.
    FAIL() << "a 403 must fail";
  } catch (const ApiException& error) {
    EXPECT_EQ(error.statusCode(), 403);
  }
}


// ---- Order actions and their read-back ------------------------------------------------------------

Json orderAs(const char* status, const char* phase = nullptr) {
  // The order sits under an "order" key. With no phase given the key is absent, so the repository
  // has only the status to go by.
  Json order = {{"id", "77"}, {"status", status}};
  if (phase) order["phase"] = phase;
  return Json{{"order", order}};
}

// Adds two helpers for the action tests: how often order 77 was read back, and which status an
// action failed with.
class DeliveryOrderActionTest : public DeliveryRepositoryTest {
protected:
  // Counts from the last clearRequests(), so a test that loops must clear the log on each round.
  int readBacks() const { return m_service.requestsTo("GET", "/api/delivery/orders/77").size(); }

  // Runs the action and answers the status it failed with (0 when it succeeded).
  int statusOf(QCoro::Task<void> action) {
    // Collects the error instead of letting it be thrown, so success and failure can be compared
    // as plain numbers. The action gets at most 10 seconds.
    auto outcome = test::runToOutcome(std::move(action), 10000);
    EXPECT_TRUE(outcome->done);
    if (!outcome->error) return 0;
    const auto* error = outcome->errorAs<HttpClientException>();
    EXPECT_NE(error, nullptr);
    // An error of another type has no status; -1 matches no expected value, so the caller's
    // comparison fails as well.
    return error ? error->statusCode() : -1;
  }
};

TEST_F(DeliveryOrderActionTest, AServerFaultIsForgivenOnlyWhenTheOrderReadsBackAsDone) {
  struct Case {
    const char* rule;
    const char* action;
    int failure;
    FakeResponse readBack;
    // When it is not 0 it equals the failure above: the caller gets the action's own error,
    // whatever the read-back said.
    int expectedStatus;  // 0: the action succeeds
  };
  const auto readsAs = [](const char* status, const char* phase = nullptr) { return FakeResponse::json(200, orderAs(status, phase)); };
  // Each action has its own proof of being done. Pickup needs the phase to_customer, compared
  // exactly, or a delivered status: "picked_up" with "to_store" still fails with 503. Deliver
  // accepts "DELIVERED" in any case. Cancel knows only the spelling "cancelled", whereas accept
  // treats both spellings as a failure, along with pending, awaiting_payment and an empty status.
  const Case cases[] = {
      {"pickup reads back on the way to the customer", "pickup", 503, readsAs("picked_up", "to_customer"), 0},
      {"pickup reads back delivered", "pickup", 500, readsAs("delivered"), 0},
      {"pickup still at the store", "pickup", 503, readsAs("picked_up", "to_store"), 503},
      {"pickup phase compared untrimmed", "pickup", 503, readsAs("picked_up", " to_customer"), 503},
      {"deliver whose read-back fails raises the action's error", "deliver", 500, FakeResponse::json(404, {{"message", "x"}}), 500},
      {"deliver reads back delivered in capitals", "deliver", 502, readsAs("DELIVERED"), 0},
      {"deliver not yet delivered", "deliver", 502, readsAs("picked_up"), 502},
      {"cancel reads back cancelled", "cancel", 500, readsAs("cancelled"), 0},
      {"cancel reads back canceled", "cancel", 500, readsAs("canceled"), 500},
      {"accept reads back accepted", "accept", 502, readsAs("accepted"), 0},
      {"accept reads back Pending", "accept", 502, readsAs("Pending"), 502},
      {"accept reads back without a status", "accept", 502, readsAs(""), 502},
      {"accept of an order cancelled meanwhile", "accept", 502, readsAs("cancelled"), 502},
      {"accept of an order canceled meanwhile", "accept", 503, readsAs("Canceled"), 503},
      {"accept of an order still awaiting payment", "accept", 500, readsAs("awaiting_payment"), 500},
  };
  for (const Case& c : cases) {
    m_service.clearRequests();
    m_service.on("POST", QStringLiteral("/api/delivery/orders/77/") + c.action, FakeResponse::json(c.failure, {{"message", "boom"}}));
    m_service.on("GET", "/api/delivery/orders/77", c.readBack);
    const QString action = QString::fromLatin1(c.action);
    // Only the chosen branch is evaluated, so exactly one action is started. The request goes to
    // the stub set just above for the same action name.
    QCoro::Task<void> task = action == "pickup"    ? m_repository->pickupOrder("77")
                             : action == "deliver" ? m_repository->deliverOrder("77")
                             : action == "cancel"  ? m_repository->cancelOrder("77", "", "")
                                                   : m_repository->acceptOrder("77");
    EXPECT_EQ(statusOf(std::move(task)), c.expectedStatus) << c.rule;
    // One read-back in each case, also when it fails with 404 or shows the order unfinished: the
    // repository does not poll.
    EXPECT_EQ(readBacks(), 1) << c.rule;
  }
}

TEST_F(DeliveryOrderActionTest, RefusalsAndLostConnectionsAreRaisedWithoutAReadBack) {
  // The order would read back as accepted, so a read-back made by mistake would turn the refusal
  // into a success and fail both checks below.
  m_service.on("GET", "/api/delivery/orders/77", FakeResponse::json(200, orderAs("accepted")));
  // 499 is the highest status below the server faults and marks where forgiving begins: 500 and
  // above are read back, these are not.
  for (const int status : {409, 422, 499}) {
    m_service.clearRequests();
    m_service.on("POST", "/api/delivery/orders/77/accept", FakeResponse::json(status, {{"message", "taken"}}));
    EXPECT_EQ(statusOf(m_repository->acceptOrder("77")), status);
    EXPECT_EQ(readBacks(), 0) << status;
  }
  m_service.clearRequests();
  // The service takes the request but closes the connection without a status. That is a
  // NetworkException and not a server fault, so no read-back follows.
  FakeResponse dropped;
  dropped.closeWithoutAnswer = true;
  m_service.on("POST", "/api/delivery/orders/77/deliver", dropped);
  auto outcome = test::runToOutcome(m_repository->deliverOrder("77"), 10000);
  ASSERT_TRUE(outcome->done);
  EXPECT_NE(outcome->errorAs<NetworkException>(), nullptr);
  EXPECT_EQ(readBacks(), 0);

  // A refused connection: nothing listens on the port any more.
  FakeService gone;
  ASSERT_TRUE(gone.start());
  // The client is made while the service still runs, so it points at a real port that is then
  // closed.
  auto http = test::makeTestHttpClient(gone);
  gone.stop();
  // A repository of its own is needed, because m_repository talks to the service that is still
  // running.
  DeliveryRepository offline(*http);
  auto refused = test::runToOutcome(offline.pickupOrder("77"), 10000);
  ASSERT_TRUE(refused->done);
  const auto* error = refused->errorAs<NetworkException>();
  ASSERT_NE(error, nullptr);
  // No answer means no HTTP status, which the error reports as 0.
  EXPECT_EQ(error->statusCode(), 0);
  EXPECT_EQ(error->method(), "POST");  // the action's own error, not a read-back's
}

TEST_F(DeliveryOrderActionTest, ActionBodiesCarryTheNoteTheExtrasAndThePhotoInOrder) {
  for (const char* action : {"accept", "pickup", "deliver", "cancel"}) {
    m_service.on("POST", QStringLiteral("/api/delivery/orders/77/") + action, FakeResponse::json(200, {{"ok", true}}));
  }
  // Returns an empty record when nothing was sent, so a missing request shows up as a failed
  // comparison; last() on an empty list would be invalid.
  const auto lastBody = [&](const char* action) {
    const auto requests = m_service.requestsTo("POST", QStringLiteral("/api/delivery/orders/77/") + action);
    return requests.isEmpty() ? test::RecordedRequest{} : requests.last();
  };
  QTemporaryDir dir;
  const QString photoPath = dir.filePath("door.png");
  {
    // The inner scope closes the file before the repository reads it; otherwise the bytes could
    // still sit in the write buffer.
    QFile file(photoPath);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("PNGDATA");
  }

  // A blank note counts as no note, and the body is still an object, not empty.
  runTask(m_repository->deliverOrder("77", QString("   ")));
  EXPECT_EQ(lastBody("deliver").body, "{}");

  // With a photo the same call becomes a multipart form. The blank note adds no part, so the photo
  // is the only one. Its bytes are read from the path because none are passed, and the type
  // follows from the .png ending.
  runTask(m_repository->deliverOrder("77", QString("   "), PickedFile{"door.png", photoPath, std::nullopt}));
  const auto form = lastBody("deliver").parts;
  ASSERT_EQ(form.size(), 1);
  EXPECT_EQ(form[0].name, "proof_image");
  EXPECT_EQ(form[0].filename, "door.png");
  EXPECT_EQ(form[0].contentType, "image/png");
  EXPECT_EQ(form[0].body, "PNGDATA");

  runTask(m_repository->deliverOrder("77", QString(" Left at the door ")));
  EXPECT_EQ(lastBody("deliver").body, R"({"delivery_note":"Left at the door"})");

  // The arguments are reason, then code, but the form sends the code first. Both are trimmed. This
  // photo has its bytes in memory and no path, so nothing is read from disk.
  runTask(m_repository->cancelOrder("77", " Customer absent ", " C-9 ", PickedFile{"proof", "", QByteArray("JPG")}));
  const auto cancelForm = lastBody("cancel").parts;
  ASSERT_EQ(cancelForm.size(), 3);
  EXPECT_EQ(cancelForm[0].name, "cancellation_code");
  EXPECT_EQ(cancelForm[0].body, "C-9");
  EXPECT_EQ(cancelForm[1].name, "cancel_reason");
  EXPECT_EQ(cancelForm[1].body, "Customer absent");
  EXPECT_EQ(cancelForm[2].name, "proof_image");
  EXPECT_EQ(cancelForm[2].filename, "proof");
  EXPECT_EQ(cancelForm[2].contentType, "image/jpeg");  // no extension to tell the type
  EXPECT_EQ(cancelForm[2].body, "JPG");

  // Unlike the delivery note, a blank code and reason are not left out: both keys are sent as
  // empty strings.
  runTask(m_repository->cancelOrder("77", "  ", ""));
  EXPECT_EQ(lastBody("cancel").body, R"({"cancellation_code":"","cancel_reason":""})");

  runTask(m_repository->acceptOrder("77"));
  EXPECT_EQ(lastBody("accept").body, "{}");
  // The fee is written as a floating-point number, so 15 appears as 15.0 in the body.
  runTask(m_repository->acceptOrder("77", 15.0));
  EXPECT_EQ(lastBody("accept").body, R"({"delivery_fee":15.0})");
  runTask(m_repository->pickupOrder("77"));
  // Pickup sends no body at all, where accept without a fee sends an empty object.
  EXPECT_TRUE(lastBody("pickup").body.isEmpty());

  // A photo that cannot be read stops the action before anything is sent.
  m_service.clearRequests();
  EXPECT_THROW(runTask(m_repository->deliverOrder("77", std::nullopt, PickedFile{"x.jpg", dir.filePath("missing.jpg"), std::nullopt})),
               PickedFileError);
  // Zero requests of any kind: the file is read before the client sends even its cookie request.
  EXPECT_EQ(m_service.requestCount(), 0);
}

TEST_F(DeliveryRepositoryTest, IdsTravelAsOneEncodedPathSegment) {
  // The wildcard answers whichever id follows, so the test can look at how the id was written in
  // the request.
  m_service.on("GET", "/api/delivery/orders/*", FakeResponse::json(200, orderAs("accepted")));
  runTask(m_repository->fetchOrder("9/x"));
  const auto requests = m_service.requests();
  ASSERT_EQ(requests.size(), 1);
  // The slash becomes %2F. Left as it is, it would split the id into two path segments and address
  // another resource.
  EXPECT_EQ(requests[0].target, "/api/delivery/orders/9%2Fx");
  // Percent-encoding leaves dots alone, so ".." would still mean the parent path. Such an id is
  // refused before sending, and the request count stays at 1.
  EXPECT_THROW(runTask(m_repository->fetchOrder("..")), std::invalid_argument);
  EXPECT_EQ(m_service.requestCount(), 1);
}

// The worker's endpoint is asked first. A refusal, a server fault and a dropped connection all
// lead to the customer's endpoint.
TEST_F(DeliveryRepositoryTest, TrackingFallsBackToTheCustomerEndpointOnAnyFailure) {
  m_service.on("GET", "/api/customer/orders/5/tracking", FakeResponse::json(200, {{"source", "customer"}}));
  FakeResponse dropped;
  dropped.closeWithoutAnswer = true;
  for (const FakeResponse& worker : {FakeResponse::json(403, {{"message", "no"}}), FakeResponse::json(500, {{"message", "no"}}), dropped}) {
    m_service.on("GET", "/api/delivery/orders/5/tracking", worker);
    EXPECT_EQ(runTask(m_repository->fetchOrderTracking("5")), (Json{{"source", "customer"}}));
  }
  m_service.on("GET", "/api/delivery/orders/5/tracking", FakeResponse::json(200, Json::array({1})));
  m_service.clearRequests();
  EXPECT_EQ(runTask(m_repository->fetchOrderTracking("5")), Json::object());  // a worker answer of the wrong shape still counts
  // One request proves that the customer endpoint was not tried: only a failure triggers the
  // fallback, not an answer of an unexpected shape.
  EXPECT_EQ(m_service.requestCount(), 1);
  m_service.on("GET", "/api/delivery/orders/5/tracking", FakeResponse::json(404, {{"message", "no"}}));
  m_service.on("GET", "/api/customer/orders/5/tracking", FakeResponse::json(410, {{"message", "gone"}}));
  auto outcome = test::runToOutcome(m_repository->fetchOrderTracking("5"));
  ASSERT_NE(outcome->errorAs<ApiException>(), nullptr);
  // When both endpoints fail, the caller sees the customer's 410 and not the worker's earlier 404.
  EXPECT_EQ(outcome->errorAs<ApiException>()->statusCode(), 410);
}

TEST_F(DeliveryRepositoryTest, CashWalletAndReviewBodies) {
  m_service.on("POST", "/api/delivery/cash/remit", FakeResponse::json(200, {{"ok", true}}));
  // A decimal id is sent as a JSON number, so " 12 " becomes 12. Other text stays a string, "0x2A"
  // included, which must not be read as hexadecimal 42. A blank id leaves the key out.
  const std::pair<QString, QByteArray> remits[] = {
      {" 12 ", R"({"order_id":12})"}, {"A-12", R"({"order_id":"A-12"})"}, {"   ", "{}"}, {"0x2A", R"({"order_id":"0x2A"})"}};
  for (const auto& [id, body] : remits) {
    m_service.clearRequests();
    runTask(m_repository->remitCash(id));
    EXPECT_EQ(m_service.requests().last().body, body) << id.toStdString();
  }

  m_service.on("POST", "/api/delivery/wallet/topup-request", FakeResponse::json(200, {{"message", "ok"}}));
  m_service.clearRequests();
  // Without a receipt the request is JSON. The note is trimmed, and the blank reference is left
  // out.
  runTask(m_repository->requestWalletTopup(50, "instapay", QString(" paid "), std::nullopt, QString("  ")));
  EXPECT_EQ(m_service.requests().last().body, R"({"amount":50.0,"method":"instapay","note":"paid"})");
  // A receipt turns the request into a form, where the amount becomes the text "20.0". The absent
  // note adds no part, so the reference and the receipt follow directly after the first two.
  runTask(m_repository->requestWalletTopup(20, "bank", std::nullopt, TopupReceiptFile{"r.png", "IMG", "image/png"}, QString("R1")));
  const auto parts = m_service.requests().last().parts;
  ASSERT_EQ(parts.size(), 4);
  EXPECT_EQ(parts[0].body, "20.0");
  EXPECT_EQ(parts[2].name, "reference");
  EXPECT_EQ(parts[3].name, "receipt");
  EXPECT_EQ(parts[3].filename, "r.png");

  m_service.on("POST", "/api/delivery/wallet/topup-request",
               FakeResponse::json(200, {{"stripe", {{"payment_intent_id", "pi_1"}, {"client_secret", "cs"}, {"publishable_key", "pk"}}}}));
  // Uses the same endpoint as a manual top-up, with the method fixed to "card", and takes the
  // payment details from the "stripe" object of the answer.
  const delivery::WalletTopupInitPayload started = runTask(m_repository->startCardTopup(75));
  EXPECT_EQ(started.paymentIntentId, "pi_1");
  EXPECT_EQ(started.clientSecret, "cs");
  EXPECT_EQ(started.publishableKey, "pk");
  EXPECT_EQ(m_service.requests().last().body, R"({"amount":75.0,"method":"card"})");
  m_service.on("POST", "/api/delivery/wallet/topup-request", FakeResponse::json(200, {{"stripe", "none"}}));
  // A "stripe" value that is not an object gives an empty payload and no exception, so a caller
  // has to check the fields before using them.
  EXPECT_EQ(runTask(m_repository->startCardTopup(75)), delivery::WalletTopupInitPayload{});

  m_service.on("POST", "/api/delivery/wallet/topup-confirm", FakeResponse::json(200, {{"ok", true}}));
  runTask(m_repository->confirmCardTopup("pi_1"));
  EXPECT_EQ(m_service.requests().last().body, R"({"payment_intent_id":"pi_1"})");

  // The stub is given with a plain space, while the target checked below is the encoded form that
  // travelled.
  m_service.on("POST", "/api/delivery/reviews/r 1/reply", FakeResponse::json(200, {{"ok", true}}));
  // The reply is sent exactly as typed, unlike the notes, which are trimmed.
  runTask(m_repository->replyToReview("r 1", "  Thanks "));
  EXPECT_EQ(m_service.requests().last().body, R"({"reply":"  Thanks "})");
  EXPECT_EQ(m_service.requests().last().target, "/api/delivery/reviews/r%201/reply");
}

TEST_F(DeliveryRepositoryTest, ReadsTheWorkersOtherAnswers) {
  // A list where an object is expected gives the default dashboard, not an error.
  m_service.on("GET", "/api/delivery/dashboard", FakeResponse::json(200, Json::array({1, 2})));
  EXPECT_EQ(runTask(m_repository->fetchDashboard()), DeliveryDashboardPayload{});
  m_service.on("GET", "/api/delivery/dashboard",
               FakeResponse::json(200, {{"profile", {{"is_active", true}, {"rating_avg", "4.5"}}},
                                        {"available_orders", {{"items", Json::array({{{"id", 3}, {"order_id", 9}}})}}}}));
  const DeliveryDashboardPayload dashboard = runTask(m_repository->fetchDashboard());
  EXPECT_TRUE(dashboard.profile.isActive);
  EXPECT_EQ(dashboard.profile.ratingAvg, 4.5);
  ASSERT_EQ(dashboard.availableOrders.items.size(), 1u);
  // Here "id" wins over "order_id", the reverse of the order list above, so the two readers cannot
  // share one rule.
  EXPECT_EQ(dashboard.availableOrders.items[0].id, "3");

  m_service.on("GET", "/api/delivery/map", FakeResponse::json(200, {{"orders", Json::array({{{"id", 1}, {"pickup", {{"lat", "30.1"}}}}})}}));
  // The coordinate is nested under "pickup" and arrives as text; it is still read as a number.
  EXPECT_EQ(runTask(m_repository->fetchMap()).orders.at(0).pickup.lat, 30.1);
  m_service.on("GET", "/api/delivery/finance", FakeResponse::json(200, {{"summary", {{"balance", "-20"}}}}));
  // A negative balance sent as text keeps its sign.
  EXPECT_EQ(runTask(m_repository->fetchFinance()).summary.balance, -20.0);
  m_service.on("GET", "/api/delivery/feedbacks", FakeResponse::json(200, {{"average_rating", 4}, {"feedbacks", Json::array({1})}}));
  const DeliveryFeedbacksPayload feedbacks = runTask(m_repository->fetchFeedbacks());
  EXPECT_EQ(feedbacks.averageRating, 4.0);
  // The entry is a bare number and still counts as one feedback, as with the rows of the order
  // list.
  EXPECT_EQ(feedbacks.feedbacks.size(), 1u);
  m_service.on("GET", "/api/delivery/cash/remittances", FakeResponse::json(200, {{"cash_on_hand", 100}, {"stores", Json::array({{{"seller_id", 4}}})}}));
  const DeliveryCashRemittancesPayload cash = runTask(m_repository->fetchCashRemittances());
  EXPECT_EQ(cash.cashOnHand, 100.0);
  // The seller's id is a number in the answer but text in the payload.
  EXPECT_EQ(cash.stores.at(0).sellerId, "4");
}

}  // namespace
}  // namespace kivo
