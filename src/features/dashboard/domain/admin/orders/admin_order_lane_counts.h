#pragma once

#include "core/utils/json.h"

#include <cstdint>

namespace kivo {

// How many orders each lane of the administration's orders board holds.
struct AdminOrderLaneCounts {
  std::int64_t active = 0;
  std::int64_t completed = 0;
  std::int64_t cancelled = 0;

  // asInt of "active", "completed" and "cancelled"; never fails.
  static AdminOrderLaneCounts fromJson(const Json& json);
  bool operator==(const AdminOrderLaneCounts&) const = default;
};

}  // namespace kivo
