/*
 * Reads the four paging numbers independently, so one that is missing becomes 0 without affecting
 * the others.
 */
#include "core/network/paging.h"

namespace kivo {

ApiPagination ApiPagination::fromJson(const Json& json) {
  return ApiPagination{
      .currentPage = json::readIntLenient(json, "current_page"),
      .lastPage = json::readIntLenient(json, "last_page"),
      .perPage = json::readIntLenient(json, "per_page"),
      .total = json::readIntLenient(json, "total"),
  };
}

}  // namespace kivo
