// The staff dashboards' readers (delivery workers, delivery offices, customer service and the
// administration) over arbitrary JSON: each reader on every nested value, and again with an odd
// value put at every key of the top-level object. A reader may refuse a document only with
// JsonReadError, which its repository passes on as a failed load.

#include "fuzz_support.h"

#include "core/utils/json_read.h"
#include "features/dashboard/domain/admin/admin_detail_json_read.h"
#include "features/dashboard/domain/admin/approvals/admin_home_content.h"
#include "features/dashboard/domain/admin/approvals/admin_partner_records.h"
#include "features/dashboard/domain/admin/delivery/admin_delivery_office_records.h"
#include "features/dashboard/domain/admin/delivery/admin_pricing_settings.h"
#include "features/dashboard/domain/admin/home/admin_dashboard_stats.h"
#include "features/dashboard/domain/admin/money/admin_message_records.h"
#include "features/dashboard/domain/admin/money/admin_revenue_details.h"
#include "features/dashboard/domain/admin/orders/admin_entity_review.h"
#include "features/dashboard/domain/admin/orders/admin_order_details.h"
#include "features/dashboard/domain/admin/orders/admin_order_lane_counts.h"
#include "features/dashboard/domain/admin/people/admin_governorate_records.h"
#include "features/dashboard/domain/admin/people/admin_people_records.h"
#include "features/dashboard/domain/admin/stores/admin_product_records.h"
#include "features/dashboard/domain/admin/stores/admin_rated_order_row.h"
#include "features/dashboard/domain/admin/stores/admin_store_records.h"
#include "features/dashboard/domain/common/customer_service_ticket.h"
#include "features/dashboard/domain/common/customer_service_wallet_topup.h"
#include "features/dashboard/domain/customer_service/customer_service_agent.h"
#include "features/dashboard/domain/customer_service/customer_service_customer.h"
#include "features/dashboard/domain/customer_service/customer_service_dashboard.h"
#include "features/dashboard/domain/customer_service/customer_service_order_details.h"
#include "features/dashboard/domain/customer_service/customer_service_ticket_rules.h"
#include "features/dashboard/domain/delivery/delivery_cash_remittances_payload.h"
#include "features/dashboard/domain/delivery/delivery_dashboard_payload.h"
#include "features/dashboard/domain/delivery/delivery_feedbacks_payload.h"
#include "features/dashboard/domain/delivery/delivery_finance_payload.h"
#include "features/dashboard/domain/delivery/delivery_map_payload.h"
#include "features/dashboard/domain/delivery/delivery_me_profile_payload.h"
#include "features/dashboard/domain/delivery/delivery_order_detail_payload.h"
#include "features/dashboard/domain/delivery_office/delivery_office_context_payload.h"
#include "features/dashboard/domain/delivery_office/delivery_office_dashboard_payload.h"
#include "features/dashboard/domain/delivery_office/delivery_office_deductions_review_payload.h"
#include "features/dashboard/domain/delivery_office/delivery_office_member.h"
#include "features/dashboard/domain/delivery_office/delivery_office_order_details_payload.h"
#include "features/dashboard/domain/delivery_office/delivery_office_review_row.h"
#include "features/dashboard/domain/delivery_office/delivery_office_settlement.h"
#include "features/dashboard/domain/delivery_office/delivery_office_store_row.h"

#include <string>

using namespace kivo;
using kivo::fuzz::refusedOnlyAsMalformed;

namespace {

// Runs the fromJson of each record type named in the call on the same value. The fold over the
// comma operator goes left to right, and each reader gets a lambda and a guard of its own, so a
// refusal by one does not keep the next from seeing the value. The types have to be written out at
// the call, as nothing in the parameter lets them be deduced. The record read is thrown away: what
// counts is how the reading ends, not what the fields hold.
template <typename... Records>
void readAs(const Json& value) {
  (refusedOnlyAsMalformed([&] { Records::fromJson(value); }), ...);
}

// The callback of readNestedAndWithOddValues. It keeps nothing between calls, so the order in
// which values arrive does not matter. A record joins the run by being named in one of these
// lists, provided it has a static fromJson that takes a Json.
void readAsEveryRecord(const Json& value) {
  // The lists are split by dashboard only for the reader's sake. No value is sorted by shape
  // first: for the document {"a": [1]} the object, the array and the number 1 each go to all the
  // readers, so a reader made for objects also has to cope with a bare number.
  readAs<DeliveryCashRemittancesPayload, DeliveryDashboardPayload, DeliveryFeedbacksPayload,
         DeliveryFinancePayload, DeliveryMapPayload, DeliveryMeProfilePayload, DeliveryOrderDetailPayload>(value);
  // Single rows are named beside whole payloads, so a row reader is reached directly and does not
  // depend on input that first gets some payload reader to call it.
  readAs<DeliveryOfficeContextPayload, DeliveryOfficeDashboardPayload, DeliveryOfficeDeductionsReviewPayload,
         DeliveryOfficeMember, DeliveryOfficeMemberDetailsPayload, DeliveryOfficeOrderDetailsPayload,
         DeliveryOfficeReviewRow, DeliveryOfficeAuditLogRow, DeliveryOfficeSettlement, DeliveryOfficeStoreRow,
         DeliveryOfficeStoreRemittancePreview>(value);
  readAs<CustomerServiceTicket, CustomerServiceWalletTopup, CustomerServiceAgent, CustomerServiceCustomerRow,
         CustomerServiceCustomerDetailsPayload, CustomerServiceDashboardPayload, CustomerServiceOrderDetails>(value);
  readAs<AdminDashboardStats, AdminDeliveryOfficeRow, AdminDeliveryOfficeDetails, AdminDeliveryOfficeSettlementsPayload,
         AdminEntityReview, AdminProductReviewItem, AdminHomeContent, AdminOrderDetails, AdminOrderLaneCounts>(value);
  readAs<AdminSellerRow, AdminSellerDetails, AdminDeliveryRow, AdminDeliveryDetails, AdminPendingSellerRow,
         AdminPendingDeliveryRow, AdminProductRow, AdminProductDetails, AdminStoreProductSummary, AdminStoreRow,
         AdminStoreDetails, AdminStoreDeliveryPricing, AdminPricingSettings, AdminRevenueDetails,
         AdminRatedOrderRow>(value);
  readAs<AdminCustomerRow, AdminCustomerDetails, AdminUserRow, GovernorateItem, GovernorateAdminSummaryItem,
         GovernorateAdminOversightData, AdminBroadcastResult, AdminBroadcastItem, AdminContactMessage,
         AdminAuditLogRow>(value);
  // Kept out of the lists because the row is also asked whether it is pending. The question is
  // inside the lambda, so it is held to the same rule about exceptions as the reading.
  refusedOnlyAsMalformed([&] { AdminWalletTopupRow::fromJson(value).isPending(); });
  // These are free functions and not records with a fromJson, so readAs cannot take them. They
  // share one guard, and a refusal by an earlier one ends the group for this value.
  refusedOnlyAsMalformed([&] {
    admin_json::stringifyAddressMap(value);
    admin_json::parseDeliveryAddress(value);
    admin_json::parseImageList(value);
  });
  // The kind is tested first because get<std::string>() on any other kind throws the JSON
  // library's own type error, which is not a JsonReadError.
  if (value.is_string()) {
    const QString text = QString::fromStdString(value.get<std::string>());
    // The ticket rules take plain text and have no malformed document to report, so they run
    // without the guard: an exception of any type that leaves them ends the run as a failure.
    customer_service_tickets::walletTopupIdIn(text);
    customer_service_tickets::nextStatuses(text);
    customer_service_tickets::priorityCode(text);
  }
}

// Values of every kind and the edges of each: what a service might put under any key.
const std::vector<Json>& oddValues() {
  // Built once, on the first call, and then shared by all inputs. Several numbers sit where
  // conversions break: the smallest int64 has no positive counterpart, the largest uint64 does not
  // fit an int64, and 9.2233720368547758e18 is 2^63, one more than an int64 can hold. As text,
  // "1e400" is past the range of a double, the id of twenty nines is past 64 bits, and the date
  // has month 13, day 45, hour 25 and minute 61.
  static const std::vector<Json> values = {
      Json(), Json(true), Json(false), Json(0), Json(-1), Json(1.5), Json(-0.5), Json(1e308), Json(-1e308),
      Json(std::numeric_limits<std::int64_t>::min()), Json(std::numeric_limits<std::uint64_t>::max()),
      Json(9.2233720368547758e18), Json(""), Json("  "), Json(" 12 "), Json("x"), Json("true"), Json("١٢"),
      Json("0x1F"), Json("1e400"), Json("-180.01"), Json("2026-13-45T25:61:00Z"), Json("Topup ID: 99999999999999999999"),
      Json::array(), Json::array({1, "2", nullptr}), Json::object(), Json::object({{"id", 1}, {"name", "n"}}),
      Json::array({Json::object({{"id", "a"}})})};
  return values;
}

}  // namespace

// Returns 0 for input that is not JSON as well, since libFuzzer gives other return values a
// meaning of their own.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const Json document = kivo::fuzz::jsonOf(data, size);
  // A discarded value is what the parser gives for malformed text instead of throwing. It is no
  // JSON value of any kind, so it must not reach the readers.
  if (!document.is_discarded()) kivo::fuzz::readNestedAndWithOddValues(document, oddValues(), size, readAsEveryRecord);
  return 0;
}
