/*
 * Converts the store's whole snapshot to and from its JSON map and turns JSON into bytes. Reading
 * gives the lists to the readers of their record types, and writing mirrors it under the same
 * keys; an absent policy becomes null, which fromMap takes as absent again. encodeLocalPosJson is
 * the last step and refuses numbers JSON cannot hold.
 */
#include "features/dashboard/domain/seller/pos/seller_pos_snapshot.h"

#include "core/errors/format_error.h"
#include "core/utils/json_read.h"
#include "features/dashboard/domain/seller/pos/local_pos_json_read.h"
#include "features/dashboard/domain/common/seller_order_json_read.h"

#include <cmath>

namespace kivo {

namespace {

Json snapshotTimeOrNull(const std::optional<QDateTime>& time) {
  return time ? Json(pos_json::isoText(*time).toStdString()) : Json();
}

// Walks the tree depth first and throws at the first bad number. Integers, texts and flags need no
// check, and an empty list or object passes.
void requireFiniteNumbers(const Json& value) {
  if (value.is_number_float()) {
    const double number = value.get<double>();
    if (!std::isfinite(number)) {
      // NaN is tested first: it compares false with 0 and would otherwise be named "-Infinity".
      const char* name = std::isnan(number) ? "NaN" : (number > 0 ? "Infinity" : "-Infinity");
      throw FormatError(QStringLiteral("Converting object to an encodable object failed: %1").arg(QLatin1String(name)));
    }
  } else if (value.is_structured()) {
    for (const Json& element : value) requireFiniteNumbers(element);
  }
}

}  // namespace

SellerPosSnapshot SellerPosSnapshot::fromMap(const Json& map) {
  using namespace pos_json;
  SellerPosSnapshot snapshot;
  snapshot.products = objectList<PosLocalProduct>(map, "products");
  // readPosSnapshotMessageDirect passes a map without the order lists it has read itself and fills
  // them in afterwards, so a missing list must read as empty here.
  snapshot.orders = objectList<LocalPosOrder>(map, "orders");
  snapshot.salesOrders = objectList<LocalPosOrder>(map, "salesOrders");
  snapshot.expenses = objectList<LocalPosExpenseEntry>(map, "expenses");
  snapshot.customerRecords = objectList<LocalPosCustomerRecord>(map, "customerRecords");
  snapshot.lastSyncedAt = parseDateTimeValue(seller_json::at(map, "lastSyncedAt"));
  snapshot.lastBillingSyncedAt = parseDateTimeValue(seller_json::at(map, "lastBillingSyncedAt"));
  if (const Json* settings = json::find(map, "posSettings"); settings && settings->is_object()) {
    snapshot.posSettings = SellerPosSettings::fromJson(*settings);
  }
  snapshot.posInvoices = objectList<SellerPosInvoiceSummary>(map, "posInvoices");
  if (const Json* summaries = json::find(map, "monthlySummaries")) {
    snapshot.monthlySummaries = LocalPosMonthlySummaries::fromJson(*summaries);
  }
  snapshot.history = objectList<LocalPosHistoryEntry>(map, "history");
  return snapshot;
}

// encodeSellerPosSnapshot writes this same form straight to text, so a key added, renamed or moved
// here must be changed there too.
Json sellerPosSnapshotToMap(const SellerPosSnapshot& snapshot) {
  Json map = Json::object();
  map["products"] = pos_json::arrayOf(snapshot.products);
  map["orders"] = pos_json::arrayOf(snapshot.orders);
  map["salesOrders"] = pos_json::arrayOf(snapshot.salesOrders);
  map["expenses"] = pos_json::arrayOf(snapshot.expenses);
  map["customerRecords"] = pos_json::arrayOf(snapshot.customerRecords);
  map["lastSyncedAt"] = snapshotTimeOrNull(snapshot.lastSyncedAt);
  map["lastBillingSyncedAt"] = snapshotTimeOrNull(snapshot.lastBillingSyncedAt);
  map["posSettings"] = snapshot.posSettings ? posSettingsToJson(*snapshot.posSettings) : Json();
  map["posInvoices"] = pos_json::arrayOf(snapshot.posInvoices);
  map["monthlySummaries"] = snapshot.monthlySummaries.toJson();
  map["history"] = pos_json::arrayOf(snapshot.history);
  return map;
}

// A policy that held a printer configuration does not compare equal to the one
// SellerPosSettings::fromJson reads back from this form.
Json posSettingsToJson(const SellerPosSettings& settings) {
  Json json = Json::object();
  json["enabled"] = settings.enabled;
  json["commission_percent"] = settings.commissionPercent ? Json(*settings.commissionPercent) : Json();
  json["effective_commission_percent"] = settings.effectiveCommissionPercent;
  json["requires_paid_invoice"] = settings.requiresPaidInvoice;
  json["payment_grace_days"] = settings.paymentGraceDays;
  json["can_operate"] = settings.canOperate;
  json["blocked_reason"] = pos_json::textOrNull(settings.blockedReason);
  json["latest_invoice"] = settings.latestInvoice ? settings.latestInvoice->toJson() : Json();
  return json;
}

QByteArray encodeLocalPosJson(const Json& value) {
  // Must come before dump(), which writes NaN and infinities as null instead of failing, so the
  // number would be lost without notice.
  requireFiniteNumbers(value);
  const std::string text = value.dump();
  return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace kivo
