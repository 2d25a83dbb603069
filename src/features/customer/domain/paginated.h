#pragma once

#include <cstdint>
#include <vector>

namespace kivo {

// One page of a customer list: the items in the reply's order and where the page sits.
template <typename T>
struct Paginated {
  std::vector<T> data;
  std::int64_t currentPage = 1;
  std::int64_t lastPage = 1;
  std::int64_t total = 0;

  // A further page exists while this one is not the last.
  bool hasMore() const { return currentPage < lastPage; }
  bool operator==(const Paginated&) const = default;
};

}  // namespace kivo
