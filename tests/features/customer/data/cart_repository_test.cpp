/*
 * Checks how cart and group-order JSON is read and which requests the two repositories send. The
 * payload test parses a literal document; the others register replies on a fake service, run one
 * call to its end and look at the recorded requests. Blank codes and line ids raise StateError
 * before anything is sent. Fetching and joining a group order upper-case the code and try the
 * guest path after a 401, while the other room operations send the code as given.
 */
#include "features/customer/data/cart_repository.h"
#include "features/customer/data/group_order_repository.h"

#include "core/errors/state_error.h"
#include "core/network/api_exceptions.h"
#include "support/run_task.h"
#include "support/test_http_client.h"

#include <gtest/gtest.h>

namespace kivo {
namespace {

using test::FakeResponse;
using test::runTask;

using CartRepositoryTest = test::RepositoryTest<CartRepository>;
using GroupOrderRepositoryTest = test::RepositoryTest<GroupOrderRepository>;

TEST(CustomerCartPayloadReading, LineDefaultsAndFlags) {
  // The document mixes types on purpose: ids as number and as text, amounts as strings, flags as
  // words, and entries that are not objects.
  const CustomerCartPayload payload = CustomerCartPayload::fromJson(Json::parse(R"({
      "items": [
        {"id": 17, "product_id": "7", "qty": 2.5, "price": "10", "weight": "1.5", "image": "",
         "selectedOptions": [{"groupId": "g", "values": [{"id": "v", "label": "L"}]}, "x"]},
        {"id": "a", "is_weight": "true", "is_my_item": "no", "seller_pickup_available": "ON", "member_id": "4", "original_price": "x"},
        "not a line"],
      "subtotal": "35", "group_order": {"code": "AB12", "status": "Cancelled", "members": [{"id": 1, "is_me": 2.5}, 3]},
      "frequently_bought_together": [{"id": 1, "has_options": "YES"}, {"id": 2}]})"));
  // The plain string still counts as a line and is filled with defaults, so three entries give
  // three items. The stray "x" among the selected options is dropped instead, which leaves one
  // option.
  ASSERT_EQ(payload.items.size(), 3u);
  const CustomerCartItem& first = payload.items[0];
  EXPECT_EQ(first.id, "17");
  EXPECT_EQ(first.productId, 7);
  EXPECT_EQ(first.qty, 3);  // customer numbers round
  EXPECT_EQ(first.weight, 1.5);
  EXPECT_TRUE(first.isWeight);  // a weight alone makes a weight line
  // This line carries neither flag, and both default to true when absent.
  EXPECT_TRUE(first.isMyItem);
  EXPECT_TRUE(first.sellerPickupAvailable);
  // An empty image string is read as no image.
  EXPECT_EQ(first.image, std::nullopt);
  ASSERT_EQ(first.selectedOptions.size(), 1u);
  const CustomerCartItem& second = payload.items[1];
  EXPECT_FALSE(second.isWeight);  // only the boolean true counts for the flag
  // Unlike is_weight, these two flags accept words in any case tried here: "no" is false and "ON"
  // is true.
  EXPECT_FALSE(second.isMyItem);
  EXPECT_TRUE(second.sellerPickupAvailable);
  EXPECT_EQ(second.memberId, 4);
  // A price that cannot be read as a number becomes 0 and does not fail the whole cart.
  EXPECT_EQ(second.originalPrice, 0.0);
  EXPECT_EQ(payload.items[2], CustomerCartItem::fromJson(Json::object()));
  EXPECT_EQ(payload.subtotal, 35.0);
  ASSERT_TRUE(payload.groupOrder);
  // The status is compared with its case, so "Cancelled" with a capital is neither open nor
  // cancelled. A group order with no status at all counts as open, as checked further down.
  EXPECT_FALSE(payload.groupOrder->isOpen());
  EXPECT_FALSE(payload.groupOrder->isCancelled());
  // The bare 3 is kept as a member with default values, as with cart lines.
  ASSERT_EQ(payload.groupOrder->members.size(), 2u);
  // A number is accepted as a flag as well; 2.5 reads as true.
  EXPECT_TRUE(payload.groupOrder->members[0].isMe);
  EXPECT_TRUE(payload.frequentlyBoughtTogether[0].hasOptions);
  EXPECT_FALSE(payload.frequentlyBoughtTogether[1].hasOptions);
  EXPECT_TRUE(GroupOrderInfo::fromJson(Json::object()).isOpen());
  // A body that is a list and not an object gives an empty cart, not an error.
  EXPECT_EQ(CustomerCartPayload::fromJson(Json::array({1})), CustomerCartPayload{});
}

TEST_F(CartRepositoryTest, AddBodyKeysAndPaths) {
  // The star stands for any method, so one route answers both reading and changing the cart.
  m_service.on("*", "/api/customer/cart", FakeResponse::json(200, Json::parse(R"({"items": [{"id": "l1", "qty": 1}]})")));
  m_service.on("*", "/api/customer/cart/*", FakeResponse::json(200, Json::parse(R"({"items": []})")));
  // A weight of 0 is left out of the body, while the empty option list is still sent. The raw text
  // is compared, so the key order is checked too.
  EXPECT_EQ(runTask(m_repository->addToCart(5, {}, 0.0)).items.size(), 1u);
  EXPECT_EQ(m_service.requests().last().body, R"({"product_id":5,"quantity":1,"selectedOptions":[]})");
  // The map entry "size" with value "l" turns into one object holding groupId and valueIds.
  runTask(m_repository->addToCart(5, {{"size", {"l"}}}, 1.25));
  EXPECT_EQ(m_service.requests().last().body,
            R"({"product_id":5,"quantity":1,"weight":1.25,"selectedOptions":[{"groupId":"size","valueIds":["l"]}]})");
  runTask(m_repository->updateCartItem("l 1", 3));
  // target is the path as sent, so the space in the line id must show up as %20.
  EXPECT_EQ(m_service.requests().last().target, "/api/customer/cart/l%201");
  EXPECT_EQ(m_service.requests().last().body, R"({"quantity":3})");
  runTask(m_repository->removeCartItem("l1"));
  EXPECT_EQ(m_service.requests().last().method, "DELETE");
  EXPECT_TRUE(m_service.requests().last().body.isEmpty());
}

TEST_F(CartRepositoryTest, ABlankLineIdSendsNothing) {
  // Replies are registered so that a request that slipped through would succeed, and the test
  // would then fail on the missing exception and on the count.
  m_service.on("*", "/api/customer/cart/*", FakeResponse::json(200, Json::object()));
  m_service.on("*", "/api/customer/cart", FakeResponse::json(200, Json::object()));
  EXPECT_THROW(runTask(m_repository->removeCartItem("")), StateError);
  EXPECT_THROW(runTask(m_repository->removeCartItem("  ")), StateError);
  EXPECT_THROW(runTask(m_repository->updateCartItem(" ", 2)), StateError);
  EXPECT_EQ(m_service.requestCount(), 0);
}

TEST_F(GroupOrderRepositoryTest, FetchAndJoinUpperCaseTheCodeAndFallBackToTheGuestPathOn401) {
  m_service.on("GET", "/api/customer/group-orders/AB12", FakeResponse::json(401, Json{{"message", "Unauthenticated."}}));
  m_service.on("GET", "/api/group-orders/AB12", FakeResponse::json(200, Json::parse(R"({"group_order": {"code": "AB12"}})")));
  // The code is trimmed and upper-cased first: "  ab12 " asks for AB12 on both paths.
  const CustomerCartPayload payload = runTask(m_repository->fetchGroupOrder("  ab12 "));
  ASSERT_TRUE(payload.groupOrder);
  EXPECT_EQ(payload.groupOrder->code, "AB12");
  // The customer path is tried first, and its 401 leads to one more request on the guest path.
  ASSERT_EQ(m_service.requestCount(), 2);
  EXPECT_EQ(m_service.requests()[0].path, "/api/customer/group-orders/AB12");
  EXPECT_EQ(m_service.requests()[1].path, "/api/group-orders/AB12");

  m_service.on("POST", "/api/customer/group-orders/AB12/join", FakeResponse::json(401, Json::object()));
  m_service.on("POST", "/api/group-orders/AB12/join", FakeResponse::json(200, Json::object()));
  // A blank display name is left out, which leaves an empty object as the body; a real one is
  // trimmed.
  runTask(m_repository->joinGroupOrder("ab12", QString("   ")));
  EXPECT_EQ(m_service.requests().last().path, "/api/group-orders/AB12/join");
  EXPECT_EQ(m_service.requests().last().body, "{}");
  runTask(m_repository->joinGroupOrder("ab12", QString(" Mona ")));
  EXPECT_EQ(m_service.requests().last().body, R"({"display_name":"Mona"})");
}

TEST_F(GroupOrderRepositoryTest, OtherFailuresAreNotRetriedAsAGuest) {
  for (int status : {403, 404}) {
    // Clearing the record makes the count below apply to this status alone.
    m_service.clearRequests();
    m_service.on("GET", "/api/customer/group-orders/ZZ", FakeResponse::json(status, Json::object()));
    try {
      runTask(m_repository->fetchGroupOrder("zz"));
      // Without this line a call that wrongly succeeds would skip the checks in the handler
      // unnoticed.
      ADD_FAILURE() << status << " must fail";
    } catch (const ApiException& error) {
      EXPECT_EQ(error.statusCode(), status);
    }
    // One request means that the guest path was not tried.
    EXPECT_EQ(m_service.requestCount(), 1);
  }
}

TEST_F(GroupOrderRepositoryTest, RoomOperationsUseTheCodeAsGivenWithTheirBodies) {
  m_service.on("*", "/api/customer/group-orders/*", FakeResponse::json(200, Json{{"left", true}}));
  m_service.on("POST", "/api/customer/group-orders", FakeResponse::json(200, Json::object()));
  // A blank title is left out of the body, and a given one is trimmed.
  runTask(m_repository->createGroupOrder("  "));
  EXPECT_EQ(m_service.requests().last().body, "{}");
  runTask(m_repository->createGroupOrder(" Lunch "));
  EXPECT_EQ(m_service.requests().last().body, R"({"title":"Lunch"})");
  // The lower-case code stays as it is in the path, unlike in fetching and joining.
  runTask(m_repository->addItem("ab12", 9));
  EXPECT_EQ(m_service.requests().last().path, "/api/customer/group-orders/ab12/items");
  runTask(m_repository->deleteItem("ab12", "l1"));
  EXPECT_EQ(m_service.requests().last().method, "DELETE");
  // Deleting an item sends an empty JSON object, whereas cancelling the whole order, also a
  // DELETE, sends no body.
  EXPECT_EQ(m_service.requests().last().body, "{}");
  runTask(m_repository->toggleLock("ab12"));
  EXPECT_EQ(m_service.requests().last().path, "/api/customer/group-orders/ab12/lock");
  EXPECT_TRUE(m_service.requests().last().body.isEmpty());
  // The reply's JSON is handed back unchanged, and the member id travels in the body, not in the
  // path.
  EXPECT_EQ(runTask(m_repository->leaveGroupOrder("ab12", 4)), (Json{{"left", true}}));
  EXPECT_EQ(m_service.requests().last().body, R"({"guest_member_id":4})");
  runTask(m_repository->cancelGroupOrder("ab12"));
  EXPECT_EQ(m_service.requests().last().method, "DELETE");
  EXPECT_TRUE(m_service.requests().last().body.isEmpty());
}

TEST_F(GroupOrderRepositoryTest, BlankCodesAndLineIdsSendNothing) {
  m_service.on("*", "/api/customer/group-orders/*", FakeResponse::json(200, Json::object()));
  EXPECT_THROW(runTask(m_repository->fetchGroupOrder("  ")), StateError);
  EXPECT_THROW(runTask(m_repository->joinGroupOrder("")), StateError);
  EXPECT_THROW(runTask(m_repository->addItem(" ", 1)), StateError);
  // The code is valid in this call and the next, so it is the blank line id that stops them.
  EXPECT_THROW(runTask(m_repository->updateItem("AB", " ", 1)), StateError);
  EXPECT_THROW(runTask(m_repository->deleteItem("AB", "")), StateError);
  EXPECT_THROW(runTask(m_repository->toggleLock("")), StateError);
  EXPECT_THROW(runTask(m_repository->leaveGroupOrder(" ")), StateError);
  EXPECT_THROW(runTask(m_repository->cancelGroupOrder("")), StateError);
  EXPECT_EQ(m_service.requestCount(), 0);
}

}  // namespace
}  // namespace kivo
