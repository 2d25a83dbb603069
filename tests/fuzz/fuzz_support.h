#pragma once

// Shared pieces of the fuzz targets: a property check that stops the run, the texts of an input and
// a set of signed-in users that the route readers are asked about.

#include "core/utils/json.h"
#include "features/auth/domain/app_user.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

namespace kivo::fuzz {

// A broken property is a finding like a crash: print it and abort so libFuzzer keeps the input.
inline void require(bool holds, const char* property) {
  if (holds) return;
  std::fprintf(stderr, "fuzz property broken: %s\n", property);
  std::abort();
}

inline QString textOf(const uint8_t* data, size_t size) {
  return QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

// The JSON document the input spells, or a discarded value when it is not JSON.
inline Json jsonOf(const uint8_t* data, size_t size) {
  return Json::parse(data, data + size, nullptr, false);
}

// Calls `visit` on `value` and every value nested in it, outermost first, down to `maxDepth`.
template <typename Visit>
void forEachValue(const Json& value, Visit&& visit, int maxDepth = 8) {
  visit(value);
  if (maxDepth == 0 || !value.is_structured()) return;
  for (const Json& element : value) forEachValue(element, visit, maxDepth - 1);
}

// Nobody, and one user of every area the routes tell apart.
inline const std::vector<std::optional<AppUser>>& sampleUsers() {
  static const std::vector<std::optional<AppUser>> users = [] {
    std::vector<std::optional<AppUser>> list{std::nullopt};
    const char* const documents[] = {
        R"({"id": 1, "roles": ["customer"], "email_verified": true})",
        R"({"id": 2, "roles": ["seller"], "seller_profile": {"status": "approved"}, "email_verified": true})",
        R"({"id": 3, "roles": ["seller_staff"], "seller_context": {"is_owner": false,
            "permissions": {"orders": true, "products": false}}, "email_verified": true})",
        R"({"id": 4, "roles": ["delivery"], "delivery_profile": {"status": "approved"}, "email_verified": true})",
        R"({"id": 5, "roles": ["customer"], "delivery_office_context": {"role": "manager", "status": "active"}})",
        R"({"id": 6, "roles": ["customer_service"], "email_verified": true})",
        R"({"id": 7, "roles": ["admin"], "permissions": ["orders.view"], "email_verified": true})",
        R"({"id": 8, "roles": ["super_admin"], "email_verified": true})",
        R"({"id": 9, "roles": ["customer"], "is_captain": true, "captain_status": "approved"})",
        R"({"id": 10, "roles": ["customer"], "email_verified": false})",
    };
    for (const char* document : documents) list.push_back(AppUser::fromJson(Json::parse(document)));
    return list;
  }();
  return users;
}

}  // namespace kivo::fuzz
