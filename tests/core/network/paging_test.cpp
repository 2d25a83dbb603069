/*
 * Checks how a paged reply is read: the numbers of its pagination block, and its items, which are
 * taken from the key the caller names and passed one by one through the caller's reader. Missing
 * or misshapen input is expected to give zeros and empty lists, not an exception.
 */
#include "core/network/paging.h"

#include <gtest/gtest.h>

namespace kivo {
namespace {

TEST(ApiPaginationBlock, ReadsEachNumberByTheLenientIntegerRule) {
  // A fraction is rounded (4.5 gives 5) and a string of digits is parsed ("25" gives 25), but a
  // string with a decimal point gives 0.
  const Json block = {{"current_page", 2}, {"last_page", 4.5}, {"per_page", "25"}, {"total", "3.0"}};
  EXPECT_EQ(ApiPagination::fromJson(block), (ApiPagination{.currentPage = 2, .lastPage = 5, .perPage = 25, .total = 0}));
  // This is 2^53 + 1, which a double cannot hold, so a detour through floating point would change
  // the total.
  EXPECT_EQ(ApiPagination::fromJson(Json{{"total", 9007199254740993LL}}).total, 9007199254740993LL);
}

TEST(ApiPaginationBlock, AbsentOrNonObjectGivesZeros) {
  EXPECT_EQ(ApiPagination::fromJson(Json::object()), ApiPagination{});
  EXPECT_EQ(ApiPagination::fromJson(Json()), ApiPagination{});
  EXPECT_EQ(ApiPagination::fromJson(Json::array({1, 2})), ApiPagination{});
}

TEST(PagedList, ItemsUnderTheEndpointKeyAndTheBlockUnderPagination) {
  const auto readId = [](const Json& item) { return json::readIntLenient(item, "id"); };
  const Json body = {{"orders", Json::array({Json{{"id", 1}}, Json{{"id", "2"}}})},
                     {"pagination", {{"current_page", 1}, {"last_page", 3}, {"per_page", 2}, {"total", 6}}}};
  const auto page = readPagedList<std::int64_t>(body, "orders", readId);
  EXPECT_EQ(page.data, (std::vector<std::int64_t>{1, 2}));
  EXPECT_EQ(page.pagination, (ApiPagination{1, 3, 2, 6}));

  const auto odd = readPagedList<std::int64_t>(Json{{"orders", "none"}, {"pagination", "x"}}, "orders", readId);
  EXPECT_TRUE(odd.data.empty());
  EXPECT_EQ(odd.pagination, ApiPagination{});
  // A list under another key is not picked up in place of the missing one.
  EXPECT_TRUE(readPagedList<std::int64_t>(Json{{"tickets", Json::array({Json::object()})}}, "orders", readId).data.empty());
}

}  // namespace
}  // namespace kivo
