#pragma once

// Shared pieces of the fuzz targets: a property check that stops the run, the texts of an input,
// the walk of the JSON readers' targets over a document and a set of signed-in users that the
// route readers are asked about.

#include "core/utils/json.h"
#include "core/utils/json_read.h"
#include "features/auth/domain/app_user.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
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

// The JSON document the input spells, read as the program reads outside JSON (its nesting bounded
// first), or a discarded value when it is not JSON or nests too deep.
inline Json jsonOf(const uint8_t* data, size_t size) {
  return json::parseBoundedOrDiscarded(reinterpret_cast<const char*>(data), reinterpret_cast<const char*>(data) + size);
}

// Calls `visit` on `value` and every value nested in it, outermost first, down to `maxDepth`.
template <typename Visit>
void forEachValue(const Json& value, Visit&& visit, int maxDepth = 8) {
  visit(value);
  if (maxDepth == 0 || !value.is_structured()) return;
  for (const Json& element : value) forEachValue(element, visit, maxDepth - 1);
}

// Runs a reader, which may refuse its input only with JsonReadError: the reader's way of saying the
// document is malformed, which its caller treats as a failure.
template <typename Read>
void refusedOnlyAsMalformed(Read&& read) {
  try {
    read();
  } catch (const json::JsonReadError&) {
  }
}

// Calls `read` on every value nested in `document`, then, when it is an object, once more for each
// of its keys with that key's value replaced by one of `odd`; which one depends on the key and
// `salt` (the input's size), so that a run tries them all.
template <typename Read>
void readNestedAndWithOddValues(const Json& document, const std::vector<Json>& odd, std::size_t salt, Read&& read) {
  forEachValue(document, read, 4);
  if (!document.is_object()) return;
  for (const auto& [key, value] : document.items()) {
    Json changed = document;
    changed[key] = odd[(std::hash<std::string>{}(key) + salt) % odd.size()];
    read(changed);
  }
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
