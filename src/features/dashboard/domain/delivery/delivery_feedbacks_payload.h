#pragma once

#include "core/utils/json.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace kivo {

// One customer's rating of a delivery, with the worker's reply when there is one.
struct DeliveryFeedbackRow {
  QString id;
  QString customer;
  std::int64_t rating = 0;
  QString comment;
  std::optional<QString> reply;
  QString date;

  static DeliveryFeedbackRow fromJson(const Json& json);
  bool operator==(const DeliveryFeedbackRow&) const = default;
};

struct DeliveryFeedbacksPayload {
  double averageRating = 0.0;
  std::vector<DeliveryFeedbackRow> feedbacks;

  static DeliveryFeedbacksPayload fromJson(const Json& json);
  bool operator==(const DeliveryFeedbacksPayload&) const = default;
};

}  // namespace kivo
