#pragma once

#include "core/utils/json_read.h"

#include <QString>

#include <initializer_list>
#include <string_view>

// Small text readers shared by the root view's link router and its link rules.
namespace kivo::link_text {

// The first entry non-empty after trimming, trimmed; "" when none.
inline QString firstNonEmpty(std::initializer_list<QString> values) {
  for (const QString& value : values) {
    const QString trimmed = value.trimmed();
    if (!trimmed.isEmpty()) return trimmed;
  }
  return {};
}

inline QString metaText(const Json& meta, std::string_view key) { return json::readTrimmedText(meta, key); }

}  // namespace kivo::link_text
