/*
 * Builds the admin records of governorates, mostly from JSON read field by field under snake_case
 * keys. GovernorateAdminOversightData::fromJson is the large reader: it splits one reply into a
 * profile, statistics blocks and lists and gives the typed ones to their own readers, while the
 * ride, captain and driver parts stay raw JSON. fromGovernorate and notFound build a record
 * without JSON; both set fromFallback, which no fromJson here touches, so users can tell a
 * substitute from a real reply.
 */
#include "features/dashboard/domain/admin/people/admin_governorate_records.h"

#include "features/dashboard/domain/admin/admin_record_json_read.h"
#include "features/dashboard/domain/common/admin_json_read.h"

namespace kivo {

namespace {

// Shared by the summary and profile readers, so both fall back to the same name. fromUtf16 gets no
// length, so governorateNameUnknown must end with a zero character.
QString governorateNameOf(const Json& json) {
  return admin_json::textOr(json, {"governorate_name"}, QString::fromUtf16(governorateNameUnknown));
}

// The object elements of the list under `key`, as they are.
std::vector<Json> objectElements(const Json& json, std::string_view key) {
  std::vector<Json> objects;
  const Json& list = admin_json::at(json, key);
  // A missing key or a value of another kind gives an empty list, not an error.
  if (!list.is_array()) return objects;
  for (const Json& element : list) {
    // [{"id": 1}, 5, {"id": 2}] gives the two objects in that order. Each is copied, so the result
    // can outlive the reply.
    if (element.is_object()) objects.push_back(element);
  }
  return objects;
}

}  // namespace

GovernorateAdminSummaryItem GovernorateAdminSummaryItem::fromJson(const Json& json) {
  using namespace admin_json;
  GovernorateAdminSummaryItem a;
  // A missing id reads as 0 rather than failing, as do the counts below.
  a.id = asInt(at(json, "id"));
  a.name = plainText(json, "name");
  a.email = plainText(json, "email");
  // Unlike the name and the email, a missing phone is left unset instead of becoming an empty
  // text.
  a.phone = optionalText(json, "phone");
  a.isBlocked = exactTrue(json, "is_blocked");
  a.governorateName = governorateNameOf(json);
  a.governorateCode = plainText(json, "governorate_code");
  a.totalOrders = asInt(at(json, "total_orders"));
  a.deliveredOrders = asInt(at(json, "delivered_orders"));
  a.totalCollectedRevenue = asDouble(at(json, "total_collected_revenue"));
  a.platformCommission = asDouble(at(json, "platform_commission"));
  a.storesCount = asInt(at(json, "stores_count"));
  a.deliveryOfficesCount = asInt(at(json, "delivery_offices_count"));
  a.deliveryDriversCount = asInt(at(json, "delivery_drivers_count"));
  a.ridesCount = asInt(at(json, "rides_count"));
  a.captainsCount = asInt(at(json, "captains_count"));
  a.walletTopupsAmount = asDouble(at(json, "wallet_topups_amount"));
  return a;
}

// Makes a summary without any figures: the admin's identity and the governorate are copied, while
// orders, revenue and counts keep their initial values.
GovernorateAdminSummaryItem GovernorateAdminSummaryItem::fromGovernorate(const GovernorateItem& governorate,
                                                                         const GovernorateAdminSummary& admin) {
  GovernorateAdminSummaryItem a;
  a.id = admin.id;
  a.name = admin.name;
  a.email = admin.email;
  a.phone = admin.phone;
  // Name and code come from the governorate itself, so the unknown-name fallback of
  // governorateNameOf plays no part here.
  a.governorateName = governorate.nameAr;
  a.governorateCode = governorate.code;
  // Marks that the untouched figures were not reported. isBlocked is left at its initial value too
  // and says nothing about the admin.
  a.fromFallback = true;
  return a;
}

// Reads the same identity keys as the summary, plus "created_at" and without the figures. A change
// to a shared key such as "is_blocked" has to be made in both readers.
GovernorateAdminProfile GovernorateAdminProfile::fromJson(const Json& json) {
  using namespace admin_json;
  GovernorateAdminProfile p;
  p.id = asInt(at(json, "id"));
  p.name = plainText(json, "name");
  p.email = plainText(json, "email");
  p.phone = optionalText(json, "phone");
  p.isBlocked = exactTrue(json, "is_blocked");
  p.governorateName = governorateNameOf(json);
  p.createdAt = plainText(json, "created_at");
  return p;
}

GovernorateAdminFinancials GovernorateAdminFinancials::fromJson(const Json& json) {
  using namespace admin_json;
  GovernorateAdminFinancials f;
  f.totalRevenue = asDouble(at(json, "total_revenue"));
  f.cashCollected = asDouble(at(json, "cash_collected"));
  f.onlineCollected = asDouble(at(json, "online_collected"));
  f.platformCommission = asDouble(at(json, "platform_commission"));
  f.deliveryFees = asDouble(at(json, "delivery_fees"));
  // Taken as sent, not worked out here from a revenue and an order count.
  f.avgOrderValue = asDouble(at(json, "avg_order_value"));
  return f;
}

GovernorateAdminOrdersStats GovernorateAdminOrdersStats::fromJson(const Json& json) {
  using namespace admin_json;
  GovernorateAdminOrdersStats s;
  s.totalOrders = asInt(at(json, "total_orders"));
  s.deliveredOrders = asInt(at(json, "delivered_orders"));
  s.activeOrders = asInt(at(json, "active_orders"));
  s.canceledOrders = asInt(at(json, "canceled_orders"));
  // Also taken as sent: it is not derived from deliveredOrders and totalOrders, so nothing here
  // makes the three agree.
  s.successRate = asDouble(at(json, "success_rate"));
  return s;
}

GovernorateAdminStoresStats GovernorateAdminStoresStats::fromJson(const Json& json) {
  using namespace admin_json;
  // Filled by position: total, active, open. All three are whole numbers, so swapping two of them
  // would compile and give wrong figures.
  return GovernorateAdminStoresStats{asInt(at(json, "total_stores")), asInt(at(json, "active_stores")),
                                     asInt(at(json, "open_stores"))};
}

GovernorateAdminTopupsStats GovernorateAdminTopupsStats::fromJson(const Json& json) {
  using namespace admin_json;
  // The amount comes first and may be fractional; the three counts follow in the order total,
  // paid, pending.
  return GovernorateAdminTopupsStats{asDouble(at(json, "total_topup_amount")), asInt(at(json, "total_topups_count")),
                                     asInt(at(json, "paid_topups_count")), asInt(at(json, "pending_topups_count"))};
}

GovernorateAdminRecentOrder GovernorateAdminRecentOrder::fromJson(const Json& json) {
  using namespace admin_json;
  GovernorateAdminRecentOrder o;
  o.id = asInt(at(json, "id"));
  o.customerName = plainText(json, "customer_name");
  o.customerPhone = plainText(json, "customer_phone");
  o.storeName = plainText(json, "store_name");
  o.city = plainText(json, "city");
  o.totalAmount = asDouble(at(json, "total_amount"));
  o.adminCommission = asDouble(at(json, "admin_commission"));
  o.deliveryFee = asDouble(at(json, "delivery_fee"));
  // An order without a status reads as "pending" and one without a payment method as "cash", so
  // these two values can also mean that the reply said nothing.
  o.status = textOr(json, {"status"}, QStringLiteral("pending"));
  o.paymentMethod = textOr(json, {"payment_method"}, QStringLiteral("cash"));
  o.createdAt = plainText(json, "created_at");
  return o;
}

GovernorateAdminStoreItem GovernorateAdminStoreItem::fromJson(const Json& json) {
  using namespace admin_json;
  GovernorateAdminStoreItem s;
  s.storeName = plainText(json, "store_name");
  s.sellerName = plainText(json, "seller_name");
  s.phone = plainText(json, "phone");
  s.city = plainText(json, "city");
  s.isActive = exactTrue(json, "is_active");
  s.commissionPercent = asDouble(at(json, "commission_percent"));
  s.posCommissionPercent = asDouble(at(json, "pos_commission_percent"));
  s.totalOrders = asInt(at(json, "total_orders"));
  s.deliveredOrders = asInt(at(json, "delivered_orders"));
  s.totalSales = asDouble(at(json, "total_sales"));
  return s;
}

GovernorateAdminTopupItem GovernorateAdminTopupItem::fromJson(const Json& json) {
  using namespace admin_json;
  GovernorateAdminTopupItem t;
  t.id = asInt(at(json, "id"));
  t.userName = plainText(json, "user_name");
  t.userPhone = plainText(json, "user_phone");
  t.role = plainText(json, "role");
  t.amount = asDouble(at(json, "amount"));
  // The same fallback as for orders: a top-up without a status reads as pending.
  t.status = textOr(json, {"status"}, QStringLiteral("pending"));
  t.provider = plainText(json, "provider");
  t.createdAt = plainText(json, "created_at");
  return t;
}

GovernorateAdminAuditItem GovernorateAdminAuditItem::fromJson(const Json& json) {
  using namespace admin_json;
  GovernorateAdminAuditItem a;
  a.action = plainText(json, "action");
  a.entityType = plainText(json, "entity_type");
  a.entityLabel = plainText(json, "entity_label");
  a.summary = plainText(json, "summary");
  // Kept as it comes, without the asMap that AdminOrderAuditEvent applies, so it need not be an
  // object. Test its kind before looking up keys.
  a.details = at(json, "details");
  a.createdAt = plainText(json, "created_at");
  return a;
}

GovernorateAdminOfficeItem GovernorateAdminOfficeItem::fromJson(const Json& json) {
  using namespace admin_json;
  GovernorateAdminOfficeItem o;
  o.name = plainText(json, "name");
  o.code = optionalText(json, "code");
  o.isActive = exactTrue(json, "is_active");
  o.driversCount = asInt(at(json, "drivers_count"));
  o.commissionRate = asDouble(at(json, "commission_rate"));
  o.createdByAdmin = exactTrue(json, "created_by_admin");
  o.storesCount = asInt(at(json, "stores_count"));
  return o;
}

// Each part depends only on its own key, so a new one can be added without touching the rest. The
// parts are not checked against each other: a count in a statistics block need not match the
// length of the list beside it.
GovernorateAdminOversightData GovernorateAdminOversightData::fromJson(const Json& json) {
  using namespace admin_json;
  GovernorateAdminOversightData d;
  d.admin = GovernorateAdminProfile::fromJson(strictObjectOrEmpty(json, "admin"));
  d.financials = GovernorateAdminFinancials::fromJson(strictObjectOrEmpty(json, "financials"));
  d.ordersStats = GovernorateAdminOrdersStats::fromJson(strictObjectOrEmpty(json, "orders_stats"));
  d.recentOrders = objectRecords<GovernorateAdminRecentOrder>(json::find(json, "recent_orders"));
  d.storesStats = GovernorateAdminStoresStats::fromJson(strictObjectOrEmpty(json, "stores_stats"));
  d.storesList = objectRecords<GovernorateAdminStoreItem>(json::find(json, "stores_list"));
  d.topupsStats = GovernorateAdminTopupsStats::fromJson(strictObjectOrEmpty(json, "topups_stats"));
  d.recentTopups = objectRecords<GovernorateAdminTopupItem>(json::find(json, "recent_topups"));
  d.activityLogs = objectRecords<GovernorateAdminAuditItem>(json::find(json, "activity_logs"));
  // A single number at the top level of the reply, not part of a statistics block.
  d.usersAddedCount = asInt(at(json, "users_added_count"));
  d.deliveryOffices = objectRecords<GovernorateAdminOfficeItem>(json::find(json, "delivery_offices"));
  // These four blocks are stored as JSON, so their keys are not read here; whoever uses them has
  // to convert the values.
  d.ridesStats = strictObjectOrEmpty(json, "rides_stats");
  d.captainsStats = strictObjectOrEmpty(json, "captains_stats");
  d.rideInvoicesStats = strictObjectOrEmpty(json, "ride_invoices_stats");
  d.deliveryDriversStats = strictObjectOrEmpty(json, "delivery_drivers_stats");
  // These lists stay raw as well, but hold objects only, so keys can be looked up in each element
  // directly.
  d.recentRides = objectElements(json, "recent_rides");
  d.captainsList = objectElements(json, "captains_list");
  d.deliveryDriversList = objectElements(json, "delivery_drivers_list");
  return d;
}

// Gives a usable record instead of an error. The asked id is kept so the caller can still tell
// whom it stands for; statistics and lists keep their initial state.
GovernorateAdminOversightData GovernorateAdminOversightData::notFound(std::int64_t adminId) {
  GovernorateAdminOversightData d;
  d.admin.id = adminId;
  // Cleared explicitly, so the name is empty whatever initial value the profile gives it.
  d.admin.governorateName.clear();
  // Without this flag the result would look like a real admin whose figures all happen to be at
  // their initial values.
  d.fromFallback = true;
  return d;
}

}  // namespace kivo
