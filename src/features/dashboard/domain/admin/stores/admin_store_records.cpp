/*
 * Builds the store list rows and the store detail from the service's JSON.
 * AdminStoreDetails::fromJson is the entry point for a detail: it reads the store object and then
 * maps each list through its own record's fromJson. The choice of admin_json helper for a field
 * sets what a missing value becomes: an empty text, 0, a flag's default or none. Settings that may
 * arrive in camelCase or snake_case are looked up under both spellings. The records are plain
 * values, and a changed detail is made by copying.
 */
#include "features/dashboard/domain/admin/stores/admin_store_records.h"

#include "features/dashboard/domain/admin/admin_record_json_read.h"
#include "features/dashboard/domain/common/admin_json_read.h"

namespace kivo {

// Joins the digits of the textual id, so "st-12" gives 12; an id without digits gives 0.
std::int64_t AdminStoreRow::numericId() const { return admin_json::parseNumericId(id); }

AdminStoreRow AdminStoreRow::fromJson(const Json& json) {
  using namespace admin_json;
  AdminStoreRow r;
  r.id = plainText(json, "id");
  r.name = plainText(json, "name");
  r.owner = plainText(json, "owner");
  r.products = asInt(at(json, "products"));
  r.orders = asInt(at(json, "orders"));
  r.status = plainText(json, "status");
  // The flag is read on its own and not derived from the status text above, so the two may
  // disagree.
  r.isActive = exactTrue(json, "is_active");
  return r;
}

// Which helper reads a field is part of the contract, because it decides whether absence stays
// visible. Use the optional readers where "not set" must differ from 0, and flagDefaultOn where a
// missing flag must not switch something off.
AdminStoreDetailsStore AdminStoreDetailsStore::fromJson(const Json& json) {
  using namespace admin_json;
  AdminStoreDetailsStore s;
  s.id = plainText(json, "id");
  s.name = plainText(json, "name");
  s.logo = plainText(json, "logo");
  s.owner = plainText(json, "owner");
  s.email = plainText(json, "email");
  s.phone = plainText(json, "phone");
  s.city = plainText(json, "city");
  s.address = plainText(json, "address");
  s.products = asInt(at(json, "products"));
  s.orders = asInt(at(json, "orders"));
  s.isActive = exactTrue(json, "is_active");
  // Kept optional because 0 is a valid display position and must not be confused with no position.
  s.catalogSortIndex = presentInt(json, "catalogSortIndex");
  s.pickupEnabled = flagDefaultOn(json, "pickupEnabled");
  s.orderAlertMessage = plainText(json, "orderAlertMessage");
  // The two pause flags are read separately, each under its own two spellings; neither is worked
  // out from the other.
  s.ordersPaused = anyExactTrue(json, {"ordersPaused", "orders_paused"});
  s.isOrdersPaused = anyExactTrue(json, {"isOrdersPaused", "is_orders_paused"});
  s.ordersPauseMessage = textOr(json, {"ordersPauseMessage", "orders_pause_message"});
  // The optional separates two cases: a key that is present but blank gives "", while no key at
  // all leaves none.
  if (const Json* image = firstPresent(json, {"ordersPauseImage", "orders_pause_image"})) {
    s.ordersPauseImage = textForm(*image).trimmed();
  }
  if (const Json* until = firstPresent(json, {"ordersPauseUntil", "orders_pause_until"})) {
    // The value is first turned into text and wrapped again as a JSON string, so the date parser
    // gets a string whatever kind was sent.
    s.ordersPauseUntil = seller_json::parseDateTime(Json(textForm(*until).toStdString()));
  }
  s.customWorkingHours = textOr(json, {"customWorkingHours", "custom_working_hours"});
  s.workingHoursLabel = textOr(json, {"workingHoursLabel", "working_hours_label"});
  s.wallet = asDouble(at(json, "wallet"));
  s.walletMinAllowedBalance = asDouble(at(json, "walletMinAllowedBalance"));
  // Nullable, so that a store without a rate of its own stays distinct from one whose rate is 0.
  // The effective rate next to it is a plain number.
  s.sellerCommissionPercent = asNullableDouble(at(json, "sellerCommissionPercent"));
  s.effectiveSellerCommissionPercent = asDouble(at(json, "effectiveSellerCommissionPercent"));
  s.collectCommissionFromDelivery = anyExactTrue(json, {"collectCommissionFromDelivery", "collect_commission_from_delivery"});
  s.productMarkupPercent = asNullableDouble(at(json, "productMarkupPercent"));
  // The test is for an absent value, not for zero: a markup of 0 under the first spelling stands
  // and the second is not consulted.
  if (!s.productMarkupPercent) s.productMarkupPercent = asNullableDouble(at(json, "product_markup_percent"));
  // The field's own initial value is passed as the fallback, so the default is written only in the
  // struct.
  s.billingMode = textOr(json, {"billingMode"}, s.billingMode);
  s.billingRequiresPaidInvoice = exactTrue(json, "billingRequiresPaidInvoice");
  s.billingPaymentGraceDays = asInt(at(json, "billingPaymentGraceDays"));
  s.billingCanOperate = flagDefaultOn(json, "billingCanOperate");
  s.posEnabled = flagDefaultOn(json, "posEnabled");
  s.posCommissionPercent = asNullableDouble(at(json, "posCommissionPercent"));
  s.effectivePosCommissionPercent = asDouble(at(json, "effectivePosCommissionPercent"));
  s.posRequiresPaidInvoice = exactTrue(json, "posRequiresPaidInvoice");
  s.posPaymentGraceDays = asInt(at(json, "posPaymentGraceDays"));
  s.posCanOperate = flagDefaultOn(json, "posCanOperate");
  s.rating = asDouble(at(json, "rating"));
  s.reviews = asInt(at(json, "reviews"));
  // Optional coordinates keep an unknown position apart from the real point 0, 0.
  s.lat = presentReal(json, "lat");
  s.lng = presentReal(json, "lng");
  s.totalSales = asDouble(firstValue(json, {"totalSales", "total_sales"}));
  return s;
}

AdminStoreOrderSummary AdminStoreOrderSummary::fromJson(const Json& json) {
  using namespace admin_json;
  // The values are matched to fields by position, so they must follow the declaration order in the
  // struct. Four of the five are texts, and swapping two of those would still compile.
  return AdminStoreOrderSummary{plainText(json, "id"), plainText(json, "customer"), asDouble(at(json, "total")),
                                plainText(json, "status"), plainText(json, "date")};
}

AdminStorePosInvoice AdminStorePosInvoice::fromJson(const Json& json) {
  using namespace admin_json;
  // Positional as well: gross sales come before the invoice amount, and both are reals that the
  // compiler cannot tell apart.
  return AdminStorePosInvoice{plainText(json, "id"), plainText(json, "month"), asDouble(at(json, "gross_sales")),
                              asDouble(at(json, "invoice_amount")), plainText(json, "status")};
}

AdminStoreMonthlyInvoice AdminStoreMonthlyInvoice::fromJson(const Json& json) {
  using namespace admin_json;
  // Follows the declaration order of the struct, with the order count between the two amounts. The
  // due date stays text and is not parsed.
  return AdminStoreMonthlyInvoice{plainText(json, "id"),
                                  plainText(json, "month"),
                                  asDouble(at(json, "gross_sales")),
                                  asInt(at(json, "orders_count")),
                                  asDouble(at(json, "invoice_amount")),
                                  plainText(json, "status"),
                                  plainText(json, "due_at")};
}

AdminStoreDetails AdminStoreDetails::copyWith(std::vector<AdminStoreProductSummary> newProducts) const {
  AdminStoreDetails copy = *this;
  copy.products = std::move(newProducts);
  return copy;
}

AdminStoreDetails AdminStoreDetails::fromJson(const Json& json) {
  using namespace admin_json;
  const Json& body = asMap(json);
  AdminStoreDetails d;
  // The store goes through asMap, so a detail without a store object still gets a store record
  // made of defaults.
  d.store = AdminStoreDetailsStore::fromJson(asMap(at(body, "store")));
  // json::find hands over a pointer rather than a value, which lets mappedRecords treat an absent
  // list like one that is not a list.
  d.products = mappedRecords<AdminStoreProductSummary>(json::find(body, "products"));
  d.orders = mappedRecords<AdminStoreOrderSummary>(json::find(body, "orders"));
  d.posInvoices = mappedRecords<AdminStorePosInvoice>(json::find(body, "pos_invoices"));
  d.monthlyInvoices = mappedRecords<AdminStoreMonthlyInvoice>(json::find(body, "monthly_invoices"));
  return d;
}

}  // namespace kivo
