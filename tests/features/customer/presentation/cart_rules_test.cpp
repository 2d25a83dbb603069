/*
 * Checks the cart's rules as plain functions, without widgets or network: prices and discounts,
 * totals, line texts, grouping by store, and the rules for shared rooms. Most inputs are small
 * JSON texts parsed into cart types, and products come from a cache that the test fills by product
 * id. The functions that take a leading bool return Arabic text for true and English for false.
 */
#include "features/customer/presentation/cart/cart_rules.h"

#include <gtest/gtest.h>

namespace kivo {
namespace {

// Goes through fromJson(), so a line has the same shape as one from a payload, and a test names
// only the fields that matter to it.
CustomerCartItem cartLine(const char* json) { return CustomerCartItem::fromJson(Json::parse(json)); }

// From 5 % to 95 % inclusive the label is a percentage, outside that range it is the amount saved.
// With an original price of 100 both give the same number, as in 100 - 97 = 3, so the wording
// shows which rule applied. In the last case the saving of 0.4 is rounded to 0.
TEST(CartRulesTest, DiscountLabelsFollowTheShareOfTheUndiscountedPrice) {
  struct Case {
    double effective;
    double original;
    const char* english;
  } cases[] = {
      {97, 100, "EGP 3 OFF"},   // 3 %: below 5, a money label
      {75, 100, "25% OFF"},     // a percentage label
      {1, 100, "EGP 99 OFF"},   // 99 %: above 95, a money label
      {95, 100, "5% OFF"},      // the edges stay percentages
      {5, 100, "95% OFF"},
      {99.6, 100, "EGP 0 OFF"}, // 0.4 % is held at 1 %, still a money label
  };
  for (const Case& c : cases) {
    EXPECT_EQ(cart::discountLabelFor(false, c.effective, c.original), QString::fromUtf8(c.english)) << c.effective;
  }
}

// A price of 0 on the line means that the cached product's price counts: 30, and 60 for two
// pieces. Its original price of 40 then gives (40 - 30) / 40 = 25 %. Without a cached product the
// price stays 0.
TEST(CartRulesTest, PricesFallBackToTheCachedProductAndAbsoluteGroupsHideItsDiscount) {
  cart::ProductCache cache;
  CatalogProduct cached;
  cached.id = 7;
  cached.price = 30;
  cached.originalPrice = 40;
  cache.insert(7, cached);
  const CustomerCartItem free = cartLine(R"({"id": "a", "product_id": 7, "price": 0, "qty": 2})");
  EXPECT_EQ(cart::effectivePrice(free, cache), 30);
  EXPECT_EQ(cart::effectivePrice(free, {}), 0);
  EXPECT_EQ(cart::linesSubtotal({free}, cache), 60);
  EXPECT_EQ(cart::discountLabel(false, free, cache), QStringLiteral("25% OFF"));
  const CustomerCartItem absolute = cartLine(
      R"({"id": "b", "product_id": 7, "price": 30, "qty": 1, "selected_options": [{"group_id": "size", "pricing_mode": "absolute",
          "values": [{"id": "l", "label": "L"}]}]})");
  // The chosen option sets the whole price here, so the product's 40 is no measure for it, and the
  // line has neither an undiscounted price nor a label.
  EXPECT_FALSE(cart::undiscountedPrice(absolute, cache).has_value());
  EXPECT_FALSE(cart::discountLabel(false, absolute, cache).has_value());
  // Its own undiscounted price still counts.
  const CustomerCartItem own = cartLine(R"({"id": "c", "product_id": 7, "price": 30, "original_price": 60, "qty": 1,
      "selected_options": [{"group_id": "size", "pricing_mode": "absolute", "values": [{"id": "l", "label": "L"}]}]})");
  // (60 - 30) / 60 gives 50 %, taken from the line alone.
  EXPECT_EQ(cart::discountLabel(false, own, cache), QStringLiteral("50% OFF"));
}

// Two pieces at 50 less the bundle discount of 30 leave 70; subtracting the deal of 40 as well
// would give 30. With a discount of 500 the sum would be -400, which is held at 0.
TEST(CartRulesTest, TotalsNeverGoBelowZeroAndAppliedDealsAreNotSubtracted) {
  CustomerCartPayload payload = CustomerCartPayload::fromJson(Json::parse(
      R"({"items": [{"id": "a", "product_id": 1, "price": 50, "qty": 2}], "bundle_discount": 30,
          "applied_deals": [{"label": "Deal", "discount_amount": 40}]})"));
  EXPECT_EQ(cart::cartTotal(payload, {}), 70);
  payload.bundleDiscount = 500;
  EXPECT_EQ(cart::cartTotal(payload, {}), 0);
}

TEST(CartRulesTest, LineTextsAndStoreGrouping) {
  const CustomerCartItem line = cartLine(R"({"id": "a", "product_id": 1, "seller_id": 4, "seller_name": "", "qty": 1,
      "selected_options": [{"group_id": "size", "group_name": "Size", "values": [{"id": "l", "label": "Large"}]},
                           {"group_id": "__weight__", "group_name": "Weight", "values": [{"id": "w", "label": "1 kg"}]},
                           {"group_id": "empty", "group_name": "Empty", "values": []},
                           {"group_id": "x", "group_name": "Extras", "values": [{"id": "c", "label": "Cheese"}, {"id": "o", "label": "Olives"}]}]})");
  // The group with the id __weight__ is left out because weight has its own chip, and a group
  // without values is skipped rather than shown as an empty heading.
  EXPECT_EQ(cart::selectedOptionsLabel(line), QStringLiteral("Size: Large • Extras: Cheese, Olives"));
  // A missing weight counts as 1. Whole numbers are shown without decimals, others with two.
  EXPECT_EQ(cart::weightText(std::nullopt), "1");
  EXPECT_EQ(cart::weightText(2.0), "2");
  EXPECT_EQ(cart::weightText(1.5), "1.50");
  CustomerCartItem weighed = line;
  weighed.weight = 1.5;
  EXPECT_EQ(cart::weightChipText(weighed), QStringLiteral("الوزن: 1.50 كجم"));
  weighed.weightUnit = QStringLiteral("g");
  // The line's own unit replaces the default one. The rest of the chip is Arabic, and the function
  // takes no language.
  EXPECT_EQ(cart::weightChipText(weighed), QStringLiteral("الوزن: 1.50 g"));

  const CustomerCartItem other = cartLine(R"({"id": "b", "product_id": 2, "seller_id": 9, "seller_name": "Bakery", "qty": 1})");
  // The same store comes first and last in the input, yet forms one group: lines are gathered by
  // seller and not by neighbourhood, and groups keep the order of first appearance. The empty
  // seller name gives the title made from the id.
  const std::vector<cart::CartStoreGroup> stores = cart::groupByStore(false, {line, other, line});
  ASSERT_EQ(stores.size(), 2u);
  EXPECT_EQ(stores[0].title, "Store #4");
  EXPECT_EQ(stores[0].lines.size(), 2u);
  EXPECT_EQ(stores[1].title, "Bakery");
  EXPECT_EQ(cart::groupByStore(true, {line})[0].title, QStringLiteral("متجر #4"));

  cart::ProductCache cache;
  CatalogProduct a;
  a.delivery = QStringLiteral("  Arrives tomorrow ");
  cache.insert(1, a);
  CatalogProduct b;
  b.delivery = QStringLiteral("Arrives tomorrow");
  cache.insert(2, b);
  // The texts are trimmed before they are compared, so two products with the same promise give one
  // message.
  EXPECT_EQ(cart::storeDeliveryMessages({line, other}, cache), QStringList{"Arrives tomorrow"});
}

// Outside a room any line may be changed, even one marked as someone else's. In an open room
// members change their own lines and the host changes all. A locked room stops both: isHost is
// still true in the last check.
TEST(CartRulesTest, WhoMayChangeALineInARoom) {
  CustomerCartItem mine = cartLine(R"({"id": "a", "qty": 1, "is_my_item": true})");
  CustomerCartItem theirs = cartLine(R"({"id": "b", "qty": 1, "is_my_item": false})");
  GroupOrderInfo room;
  room.status = QStringLiteral("open");
  EXPECT_TRUE(cart::lineEditable(theirs, std::nullopt));
  EXPECT_TRUE(cart::lineEditable(mine, room));
  EXPECT_FALSE(cart::lineEditable(theirs, room));
  room.isHost = true;
  EXPECT_TRUE(cart::lineEditable(theirs, room));
  room.status = QStringLiteral("locked");
  EXPECT_FALSE(cart::lineEditable(mine, room));
}

// Each variant starts from a fresh copy of `base`, so a difference can come only from the field it
// changes. Names and isMe must not alter the signature, while a member's total, the update time
// and a note must.
TEST(CartRulesTest, SignatureChangesOnlyWithWhatThePollCompares) {
  const CustomerCartPayload base = CustomerCartPayload::fromJson(Json::parse(
      R"({"items": [{"id": "a", "product_id": 1, "price": 10, "qty": 1, "name": "Tea", "member_id": 3}], "subtotal": 10,
          "group_order": {"code": "G1", "status": "open", "title": "Room", "updated_at": "t1", "host_name": "Mona",
                          "members": [{"id": 3, "display_name": "Mona", "total_amount": 10, "is_host": true}]}})"));
  const QString signature = cart::groupCartSignature(base);
  CustomerCartPayload renamed = base;
  renamed.items[0].name = QStringLiteral("Green tea");
  renamed.groupOrder->hostName = QStringLiteral("Someone");
  renamed.groupOrder->members[0].isMe = true;
  EXPECT_EQ(cart::groupCartSignature(renamed), signature);
  CustomerCartPayload total = base;
  total.groupOrder->members[0].totalAmount = 12;
  EXPECT_NE(cart::groupCartSignature(total), signature);
  CustomerCartPayload updated = base;
  updated.groupOrder->updatedAt = QStringLiteral("t2");
  EXPECT_NE(cart::groupCartSignature(updated), signature);
  CustomerCartPayload noted = base;
  noted.items[0].note = QString();  // an empty note differs from none
  EXPECT_NE(cart::groupCartSignature(noted), signature);
}

// The text is trimmed, query and fragment are cut off, and the last non-empty segment is put in
// capitals. For ".../GRP-1A/#join" that drops "#join", skips the empty part after the slash and
// leaves GRP-1A. A link without a scheme works the same way.
TEST(CartRulesTest, JoinCodesComeFromTheLastPathSegmentOfAPastedLink) {
  struct Case {
    const char* typed;
    const char* code;  // nullptr: nothing to join
  } cases[] = {
      {" grp-78x2 ", "GRP-78X2"},
      {"https://kivo.example/group-order/grp-1a", "GRP-1A"},
      {"https://kivo.example/group-order/GRP-1A?openApp=1", "GRP-1A"},
      {"https://kivo.example/group-order/GRP-1A/", "GRP-1A"},
      {"https://kivo.example/group-order/GRP-1A/#join", "GRP-1A"},
      {"kivo.example/group-order/grp-2", "GRP-2"},
      {"/", nullptr},
      {"   ", nullptr},
      // A site's address without a room in its path names no room (not its host).
      {"https://kivo.example/?x=1", nullptr},
      {"https://kivo.example", nullptr},
  };
  for (const Case& c : cases) {
    const std::optional<QString> code = cart::joinCodeFromText(QString::fromUtf8(c.typed));
    if (c.code) {
      EXPECT_EQ(code, QString::fromLatin1(c.code)) << c.typed;
    } else {
      EXPECT_FALSE(code.has_value()) << c.typed;
    }
  }
}

// Without a share link the address is built from the API address, dropping "api." from the host
// and adding the room code. A share link on the API host gets the same change of host, and one on
// a different host is kept as it is.
TEST(CartRulesTest, RoomLinksPointToTheWebHost) {
  GroupOrderInfo room;
  room.code = QStringLiteral("GRP-1");
  EXPECT_EQ(cart::roomLink(room, QUrl("https://api.kivo.example")), "https://kivo.example/group-order/GRP-1");
  room.shareUrl = QStringLiteral("https://api.kivo.example/group-order/GRP-1");
  EXPECT_EQ(cart::roomLink(room, QUrl("https://api.kivo.example")), "https://kivo.example/group-order/GRP-1");
  room.shareUrl = QStringLiteral("https://other.example/g/GRP-1");
  EXPECT_EQ(cart::roomLink(room, QUrl("https://api.kivo.example")), "https://other.example/g/GRP-1");
  const ShareContent english = cart::roomShareContent(false, room.code, QStringLiteral("L"));
  EXPECT_EQ(english.subject, "Group Order on Kivo (GRP-1)");
  // "L" stands in for a link, to show that the text ends with exactly the link it was given.
  EXPECT_TRUE(english.text.endsWith(QStringLiteral("🔑 Room Code: GRP-1\n\n🔗 Direct Join Link:\nL")));
  EXPECT_EQ(cart::roomShareContent(true, room.code, QStringLiteral("L")).subject, QStringLiteral("طلب جماعي على كيفو (GRP-1)"));
}

}  // namespace
}  // namespace kivo
