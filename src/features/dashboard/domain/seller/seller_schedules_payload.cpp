/*
 * Converts the store's working hours from the service's JSON, the payload's fromJson building both
 * lists from the records' own readers. Only the weekdays have a way back to JSON.
 */
#include "features/dashboard/domain/seller/seller_schedules_payload.h"

#include "core/utils/json_read.h"
#include "features/dashboard/domain/common/seller_order_json_read.h"

namespace kivo {

SellerScheduleDay SellerScheduleDay::fromJson(const Json& json) {
  return SellerScheduleDay{
      .day = json::readText(json, "day"),
      .open = json::readText(json, "open"),
      .close = json::readText(json, "close"),
      .closed = json::readBoolExactTrue(json, "closed"),
  };
}

// Writes the same four keys that fromJson reads; a key renamed on one side alone would break the
// round trip.
Json SellerScheduleDay::toJson() const {
  return Json{{"day", day.toStdString()}, {"open", open.toStdString()}, {"close", close.toStdString()}, {"closed", closed}};
}

SellerScheduleException SellerScheduleException::fromJson(const Json& json) {
  return SellerScheduleException{
      .label = json::readText(json, "label"),
      .date = json::readText(json, "date"),
      .note = json::readText(json, "note"),
  };
}

// recordList is given the record type, which is how each list gets its own element reader.
SellerSchedulesPayload SellerSchedulesPayload::fromJson(const Json& json) {
  return SellerSchedulesPayload{
      .days = seller_json::recordList<SellerScheduleDay>(json, "days"),
      .exceptions = seller_json::recordList<SellerScheduleException>(json, "exceptions"),
  };
}

}  // namespace kivo
