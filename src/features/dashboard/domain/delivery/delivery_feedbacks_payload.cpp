/*
 * Reads the feedback reply by taking the average from the body and building one row for the
 * entries of "feedbacks", both filled in member order.
 */
#include "features/dashboard/domain/delivery/delivery_feedbacks_payload.h"

#include "features/dashboard/domain/common/delivery_json_read.h"

namespace kivo {

namespace dj = delivery_json;

DeliveryFeedbackRow DeliveryFeedbackRow::fromJson(const Json& json) {
  const Json& f = dj::dMap(json);
  return {dj::text(f, {"id"}), dj::text(f, {"customer"}), dj::integer(f, "rating"), dj::text(f, {"comment"}), dj::optionalText(f, {"reply"}),
          dj::text(f, {"date"})};
}

DeliveryFeedbacksPayload DeliveryFeedbacksPayload::fromJson(const Json& json) {
  const Json& body = dj::dMap(json);
  // The average comes from its own key and is not computed from the rows, so the two need not
  // match.
  return {dj::real(body, "average_rating"), dj::records<DeliveryFeedbackRow>(body, "feedbacks")};
}

}  // namespace kivo
