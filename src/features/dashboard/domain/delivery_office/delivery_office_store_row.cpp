/*
 * Builds the store and remittance records of the delivery office from JSON. Each fromJson passes
 * its value through oj::asMap and then reads the fields by key. The preview is the outermost
 * record: it hands its nested store, orders and history to oj::record and oj::records, typed with
 * the other three structs. Counts, sums and periods are taken as they arrive; none is recomputed
 * or compared with another here.
 */
#include "features/dashboard/domain/delivery_office/delivery_office_store_row.h"

#include "features/dashboard/domain/common/delivery_office_json_read.h"

namespace kivo {

namespace oj = office_json;

// The row is built on the first call and shared by later ones, so the returned reference stays
// valid until the program ends.
const DeliveryOfficeStoreRow& DeliveryOfficeStoreRow::empty() {
  static const DeliveryOfficeStoreRow row;
  return row;
}

DeliveryOfficeStoreRow DeliveryOfficeStoreRow::fromJson(const Json& json) {
  const Json& s = oj::asMap(json);
  DeliveryOfficeStoreRow r;
  r.sellerId = oj::text(s, {"seller_id"});
  r.storeName = oj::text(s, {"store_name"});
  r.sellerName = oj::text(s, {"seller_name"});
  r.phone = oj::text(s, {"phone"});
  r.isActive = oj::flag(s, {"is_active"});
  r.isStoreOpen = oj::flag(s, {"is_store_open"});
  // The logo may come under one of six keys. It is the one text trimmed here; the others keep what
  // oj::text returns.
  r.logoUrl = oj::text(s, {"logo_url", "logo", "store_logo", "profile_image", "image_url", "image"}).trimmed();
  r.sellerCommissionPercent = oj::optionalNumber(s, "seller_commission_percent");
  r.collectCommissionFromDelivery = oj::flag(s, {"collect_commission_from_delivery"});
  r.productMarkupPercent = oj::optionalNumber(s, "product_markup_percent");
  return r;
}

DeliveryOfficeStoreRemittanceRow DeliveryOfficeStoreRemittanceRow::fromJson(const Json& json) {
  const Json& r = oj::asMap(json);
  // Filled by position: the values must follow the member order of the struct. Two swapped amounts
  // would still compile, since both are doubles.
  return {oj::text(r, {"period_from"}),       oj::text(r, {"period_to"}),       oj::integer(r, "orders_count"),
          oj::number(r, "gross_sales"),       oj::number(r, "invoice_amount"),  oj::number(r, "actual_amount"),
          oj::number(r, "difference_amount"), oj::text(r, {"confirmed_by_name"}), oj::text(r, {"confirmed_at"})};
}

DeliveryOfficeStoreRemittanceOrder DeliveryOfficeStoreRemittanceOrder::fromJson(const Json& json) {
  const Json& o = oj::asMap(json);
  // Also positional, so a member added or moved in the struct needs the same change here.
  return {oj::text(o, {"order_id"}),          oj::text(o, {"display_id"}),          oj::text(o, {"customer"}),
          oj::text(o, {"delivered_at"}),      oj::number(o, "gross_sales"),         oj::number(o, "collected_amount"),
          oj::number(o, "commission_percent"), oj::number(o, "commission_amount"), oj::flag(o, {"already_invoiced"})};
}

DeliveryOfficeStoreRemittancePreview DeliveryOfficeStoreRemittancePreview::fromJson(const Json& json) {
  const Json& p = oj::asMap(json);
  DeliveryOfficeStoreRemittancePreview r;
  r.store = oj::record<DeliveryOfficeStoreRow>(p, "store");
  r.periodFrom = oj::text(p, {"period_from"});
  r.periodTo = oj::text(p, {"period_to"});
  r.ordersCount = oj::integer(p, "orders_count");
  r.billableOrdersCount = oj::integer(p, "billable_orders_count");
  r.grossSales = oj::number(p, "gross_sales");
  r.commissionPercent = oj::number(p, "commission_percent");
  r.invoiceAmount = oj::number(p, "invoice_amount");
  r.orders = oj::records<DeliveryOfficeStoreRemittanceOrder>(p, "orders");
  r.history = oj::records<DeliveryOfficeStoreRemittanceRow>(p, "history");
  // Without this test a store that has no earlier remittance would seem to have one with default
  // values; lastRemittance stays nullopt instead.
  if (json::find(p, "last_remittance")) r.lastRemittance = oj::record<DeliveryOfficeStoreRemittanceRow>(p, "last_remittance");
  return r;
}

}  // namespace kivo
