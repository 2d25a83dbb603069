// The demo cart's deals and suggestions: what the service adds around the lines of a cart.

#include "support/demo_data.h"

#include <algorithm>

namespace kivo::test {

// Only the presence of a product id matters here, so a repeated id or a larger quantity never
// gives a second deal. The meal deal comes first, then the milk suggestion and the fixed list of
// companion products. storeParts in demo_checkout.cpp calls this once per store, with that store's
// own ids and subtotal, and reads back bundle_discount and applied_deals.
Json demoCartExtras(const std::vector<qint64>& productIds, double subtotal) {
  const auto has = [&productIds](qint64 id) { return std::find(productIds.begin(), productIds.end(), id) != productIds.end(); };
  // Every reply carries these four keys, the one for an empty cart included, so a reader gets a
  // zero or an empty list.
  Json extras{{"bundle_discount", 0},
              {"applied_deals", Json::array()},
              {"upsell_suggestions", Json::array()},
              {"frequently_bought_together", Json::array()}};
  if (productIds.empty()) return extras;
  // A meal deal: a pizza and a burger together take 25 off.
  if (has(1001) && has(1007)) {
    // Capped at the subtotal so that the deal cannot take the goods below zero: 260 gives 25 off,
    // 10 gives 10.
    const double discount = std::min(25.0, subtotal);
    extras["bundle_discount"] = discount;
    extras["applied_deals"].push_back(Json{{"promotion_name", "عرض الوجبات"}, {"label", "بيتزا + برجر = خصم 25 جنيه"},
                                           {"discount_amount", discount}});
  } else if (has(1001) || has(1007)) {
    // Exactly one of the two products is in the cart here, so has(1001) alone picks the other one.
    // The deal price is the price less the 25 of the deal: 140 becomes 115 and 120 becomes 95.
    extras["upsell_suggestions"].push_back(Json{{"id", "up-meal"}, {"product_id", has(1001) ? 1007 : 1001},
                                                {"product_name", has(1001) ? "برجر كيفو" : "بيتزا مارجريتا"},
                                                {"price", has(1001) ? 140 : 120}, {"deal_price", has(1001) ? 115 : 95},
                                                {"message", "أضفها لسلتك ووفر 25 جنيه مع عرض الوجبات"},
                                                {"badge", "عرض"},
                                                {"product_image", has(1001) ? "/storage/demo/products/1007.svg"
                                                                            : "/storage/demo/products/1001.svg"}});
  }
  // Tested apart from the meal deal, so one cart can get both suggestions.
  if (!has(1003)) {
    extras["upsell_suggestions"].push_back(Json{{"id", "up-milk"}, {"product_id", 1003}, {"product_name", "لبن كامل الدسم"},
                                                {"price", 38}, {"deal_price", 0},
                                                {"message", "هدية مع أي طلب من سوق كيفو فوق 200 جنيه"},
                                                {"badge", "هدية"}, {"product_image", "/storage/demo/products/1003.svg"}});
  }
  const struct {
    qint64 id;
    const char* name;
    double price;
    // Zero means there is no original price to show.
    double original;
    const char* badge;
    const char* badgeEn;
    bool options;
  } together[] = {{1004, "أرز مصري", 42, 50, "الأكثر طلباً", "Most ordered", false},
                  {2002, "كرواسون بالزبدة", 25, 25, "جديد", "New", true},
                  {1005, "زيت عباد الشمس", 95, 0, "", "", false}};
  // The list is not filtered by the cart, so a product already in it is still listed.
  for (const auto& product : together) {
    Json suggestion{{"id", "fbt-" + std::to_string(product.id)}, {"product_id", product.id}, {"name", product.name},
                    {"price", product.price}, {"image_url", "/storage/demo/products/" + std::to_string(product.id) + ".svg"},
                    {"badge", product.badge}, {"badge_en", product.badgeEn}, {"has_options", product.options},
                    {"is_weight", false}};
    // Rice at 42 gets an original price of 50, while the oil, with 0, goes without the key.
    if (product.original > 0) suggestion["original_price"] = product.original;
    extras["frequently_bought_together"].push_back(std::move(suggestion));
  }
  return extras;
}

}  // namespace kivo::test
