#pragma once

#include "core/utils/json.h"
#include "core/utils/json_read.h"

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

namespace kivo {

// The paging block of a dashboard list: {current_page, last_page, per_page, total}.
struct ApiPagination {
  std::int64_t currentPage = 0;
  std::int64_t lastPage = 0;
  std::int64_t perPage = 0;
  std::int64_t total = 0;

  // Each number by the lenient integer rule (reals rounded, numeric texts parsed, else 0);
  // a non-object gives a block of zeros.
  static ApiPagination fromJson(const Json& json);
  bool operator==(const ApiPagination&) const = default;
};

// One page of a dashboard list as the service returns it.
template <typename T>
struct PagedResponse {
  T data{};
  ApiPagination pagination;

  bool operator==(const PagedResponse&) const = default;
};

// A page from a reply body: the items under the endpoint's own key (a missing or non-list value
// gives none), each read with `readItem`, and the block under "pagination" (a missing or
// non-object value gives zeros).
template <typename Item, typename ReadItem>
PagedResponse<std::vector<Item>> readPagedList(const Json& body, std::string_view listKey, ReadItem&& readItem) {
  PagedResponse<std::vector<Item>> page;
  if (const Json* items = json::find(body, listKey); items && items->is_array()) {
    page.data.reserve(items->size());
    for (const Json& item : *items) page.data.push_back(readItem(item));
  }
  if (const Json* block = json::find(body, "pagination")) page.pagination = ApiPagination::fromJson(*block);
  return page;
}

}  // namespace kivo
