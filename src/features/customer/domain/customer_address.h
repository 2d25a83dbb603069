#pragma once

#include "core/utils/json.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace kivo {

// A saved delivery address.
struct CustomerAddress {
  std::int64_t id = 0;
  std::optional<QString> label;  // trimmed, none when blank
  QString line1;
  QString city;
  QString region;
  std::optional<double> latitude;
  std::optional<double> longitude;

  // The label; else the first line, region and city (non-empty ones, ", " between); else
  // "Address #" and the id.
  QString displayLabel() const;

  static CustomerAddress fromJson(const Json& json);
  bool operator==(const CustomerAddress&) const = default;
};

}  // namespace kivo
