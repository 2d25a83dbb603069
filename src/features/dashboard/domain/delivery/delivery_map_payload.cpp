/*
 * Reads the live map reply from the outside in: the payload lists the orders, an order reads its
 * two ends, and both ends share one point reader.
 */
#include "features/dashboard/domain/delivery/delivery_map_payload.h"

#include "features/dashboard/domain/common/delivery_json_read.h"

namespace kivo {

namespace dj = delivery_json;

DeliveryMapPoint DeliveryMapPoint::fromJson(const Json& json) {
  const Json& p = dj::dMap(json);
  // Coordinates stay optional so that a missing one does not turn into 0.0, which is a real place
  // on the map.
  return {dj::optionalDouble(p, {"lat"}), dj::optionalDouble(p, {"lng"}), dj::text(p, {"label"})};
}

DeliveryMapOrderRow DeliveryMapOrderRow::fromJson(const Json& json) {
  const Json& row = dj::dMap(json);
  return {dj::text(row, {"id"}), dj::text(row, {"display_id"}), dj::text(row, {"phase"}), dj::record<DeliveryMapPoint>(row, "pickup"),
          dj::record<DeliveryMapPoint>(row, "dropoff")};
}

DeliveryMapPayload DeliveryMapPayload::fromJson(const Json& json) { return {dj::records<DeliveryMapOrderRow>(dj::dMap(json), "orders")}; }

}  // namespace kivo
