#pragma once

#include "core/utils/json.h"

#include <QString>

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string_view>

// The lenient readers shared by the administration and customer-service records. Numbers go
// through the seller readers (seller_order_json_read.h), which follow the same rounding rules.
namespace kivo::admin_json {

// The value of the first of `keys` that is present and not null, or nullptr.
const Json* firstPresent(const Json& object, std::initializer_list<std::string_view> keys);

// The text form of the first present of `keys`; `fallback` when none is present. Not trimmed.
QString textOr(const Json& object, std::initializer_list<std::string_view> keys, const QString& fallback = {});

// The first of `keys` whose text form, trimmed, is neither empty nor "null" in any case; ""
// when none qualifies. Objects and lists count by their text form.
QString pickString(const Json& object, std::initializer_list<std::string_view> keys);

// pickString as an optional: nullopt when nothing qualifies.
std::optional<QString> optionalPickedText(const Json& object, std::initializer_list<std::string_view> keys);

// Every run of ASCII digits of `text` joined and read as a decimal integer; 0 when there is no
// digit or the digits do not fit 64 bits ("A12-34" gives 1234).
std::int64_t parseNumericId(const QString& text);

// The reason shown with a discount that the service did not explain: "نقاط" for a reward
// discount, then "كوبون توصيل" or "خصم عالتوصيل" for a delivery-fee discount, joined with " + ";
// nullopt when neither discount is above 0.
std::optional<QString> builtDiscountReason(double rewardDiscount, double deliveryFeeDiscount, bool isDeliveryCoupon);

// "خصم <amount> ج.م", followed by " (<reason>)" when there is a reason. The amount has two
// decimals when it has a fraction (a tie rounds away from zero) and none otherwise.
QString builtDiscountLabel(double totalDiscount, const std::optional<QString>& reason);

}  // namespace kivo::admin_json
