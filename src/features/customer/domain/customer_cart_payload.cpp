/*
 * Reads the reply of a cart or group-order call into plain values. The payload reader at the end
 * is the entry point: it makes sure it has an object, then hands each list to the reader of its
 * entry type and the room, if there is one, to the group-order reader. The readers share no state
 * and work on the JSON they are given, so they can run in any order. Switches mostly go through
 * one helper, which also carries the value for a missing key.
 */
#include "features/customer/domain/customer_cart_payload.h"

#include "features/customer/domain/customer_reading.h"

namespace kivo {

namespace {

using namespace customer;

// The cart's switch rule ("on" counts as yes), `fallback` when the key is missing.
bool flag(const Json& json, std::string_view key, bool fallback = false) {
  // The fallback covers a missing key alone; a value that is present goes through the conversion,
  // even where the fallback is true.
  const Json* value = json::find(json, key);
  return value ? json::toBoolLenientOrOn(*value) : fallback;
}

}  // namespace

GroupOrderMemberInfo GroupOrderMemberInfo::fromJson(const Json& json) {
  // The values fill the struct by position, so their order must follow its field declarations.
  return {integer(json, {"id"}), text(json, {"display_name"}), flag(json, "is_host"), flag(json, "is_me"),
          real(json, {"total_amount"})};
}

GroupOrderInfo GroupOrderInfo::fromJson(const Json& json) {
  GroupOrderInfo info;
  info.code = text(json, {"code"});
  info.shareUrl = text(json, {"share_url"});
  info.title = text(json, {"title"});
  // A room sent without a status counts as open.
  info.status = textOr(json, "status", QStringLiteral("open"));
  info.isHost = flag(json, "is_host");
  info.hostName = text(json, {"host_name"});
  info.currentMemberId = optionalInteger(json, "current_member_id");
  info.members = listOf<GroupOrderMemberInfo>(json, "members", GroupOrderMemberInfo::fromJson);
  info.updatedAt = optionalText(json, {"updated_at"});
  return info;
}

CustomerCartItem CustomerCartItem::fromJson(const Json& json) {
  CustomerCartItem item;
  item.id = text(json, {"id"});
  item.productId = integer(json, {"product_id"});
  item.sellerId = integer(json, {"seller_id"});
  item.sellerName = text(json, {"seller_name"});
  item.name = text(json, {"name"});
  item.price = real(json, {"price"});
  item.originalPrice = optionalReal(json, "original_price");
  item.qty = integer(json, {"qty"});
  // Pickup counts as offered unless the service says otherwise, in line with the field's default.
  item.sellerPickupAvailable = flag(json, "seller_pickup_available", true);
  item.image = nonEmptyText(json, "image");
  item.selectedOptions = readSelectedOptions(json);
  item.weight = optionalReal(json, "weight");
  item.weightUnit = optionalText(json, {"weight_unit", "weightUnit"});
  // Needs the weight read above: a line with weight 0.5 and no flag is still sold by weight. Both
  // spellings of the flag are tried, and either one being true is enough.
  item.isWeight = json::readBoolExactTrue(json, "is_weight") || json::readBoolExactTrue(json, "isWeight") ||
                  item.weight.has_value();
  item.memberId = optionalInteger(json, "member_id");
  item.memberName = optionalText(json, {"member_name"});
  // True when missing, so lines of a reply that names no owner count as the customer's own.
  item.isMyItem = flag(json, "is_my_item", true);
  item.note = optionalText(json, {"note"});
  return item;
}

CustomerCartProductSuggestion CustomerCartProductSuggestion::fromJson(const Json& json) {
  CustomerCartProductSuggestion suggestion;
  suggestion.id = text(json, {"id"});
  suggestion.productId = integer(json, {"product_id"});
  suggestion.name = text(json, {"name"});
  suggestion.price = real(json, {"price"});
  suggestion.originalPrice = optionalReal(json, "original_price");
  suggestion.imageUrl = optionalText(json, {"image_url"});
  suggestion.badge = text(json, {"badge"});
  suggestion.badgeEn = text(json, {"badge_en"});
  suggestion.hasOptions = flag(json, "has_options");
  suggestion.isWeight = flag(json, "is_weight");
  return suggestion;
}

CustomerCartAppliedDeal CustomerCartAppliedDeal::fromJson(const Json& json) {
  // Filled by position: promotion name, label, then amount.
  return {text(json, {"promotion_name"}), text(json, {"label"}), real(json, {"discount_amount"})};
}

CustomerCartUpsellSuggestion CustomerCartUpsellSuggestion::fromJson(const Json& json) {
  CustomerCartUpsellSuggestion upsell;
  upsell.id = text(json, {"id"});
  upsell.productId = integer(json, {"product_id"});
  upsell.productName = text(json, {"product_name"});
  upsell.price = real(json, {"price"});
  upsell.dealPrice = real(json, {"deal_price"});
  upsell.message = text(json, {"message"});
  upsell.badge = text(json, {"badge"});
  upsell.productImage = optionalText(json, {"product_image"});
  return upsell;
}

CustomerCartPayload CustomerCartPayload::fromJson(const Json& reply) {
  // From here on the reply is an object, so a reply of another kind leaves the lists empty instead
  // of failing.
  const Json& json = objectOr(reply);
  CustomerCartPayload payload;
  payload.items = listOf<CustomerCartItem>(json, "items", CustomerCartItem::fromJson);
  payload.subtotal = real(json, {"subtotal"});
  payload.bundleDiscount = real(json, {"bundle_discount"});
  payload.upsellSuggestions = listOf<CustomerCartUpsellSuggestion>(json, "upsell_suggestions", CustomerCartUpsellSuggestion::fromJson);
  payload.appliedDeals = listOf<CustomerCartAppliedDeal>(json, "applied_deals", CustomerCartAppliedDeal::fromJson);
  payload.frequentlyBoughtTogether =
      listOf<CustomerCartProductSuggestion>(json, "frequently_bought_together", CustomerCartProductSuggestion::fromJson);
  // Another kind of value leaves no room, while an empty object still makes one, filled with the
  // readers' defaults.
  if (const Json* room = json::find(json, "group_order"); room && room->is_object()) {
    payload.groupOrder = GroupOrderInfo::fromJson(*room);
  }
  return payload;
}

}  // namespace kivo
