/*
 * Builds a page from the list reply, tolerating a missing or misshapen "data" or "meta" so that
 * the caller still receives usable page numbers.
 */
#include "features/notifications/domain/notifications_page.h"

#include "core/utils/json_read.h"

#include <algorithm>
#include <limits>

namespace kivo {

namespace {

// The lenient integer rule, kept within int.
int readCount(const Json& object, std::string_view key) {
  const std::int64_t value = json::readIntLenient(object, key);
  // Clamped before narrowing: 3000000000 becomes 2147483647, where a bare cast would yield an
  // unrelated, negative number.
  return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(),
                                                    std::numeric_limits<int>::max()));
}

}  // namespace

NotificationsPage NotificationsPage::fromJson(const Json& json, int requestedPage) {
  // Static because meta may refer to it; it stands in when "meta" is absent or not an object.
  static const Json empty = Json::object();
  const Json* metaValue = json::find(json, "meta");
  const Json& meta = metaValue && metaValue->is_object() ? *metaValue : empty;

  NotificationsPage page;
  if (const Json* items = json::find(json, "data"); items && items->is_array()) {
    page.data.reserve(static_cast<qsizetype>(items->size()));
    for (const Json& item : *items) page.data.append(AppNotification::fromJson(item));
  }
  const int itemCount = static_cast<int>(page.data.size());

  const int current = readCount(meta, "current_page");
  page.currentPage = current != 0 ? current : requestedPage;
  const int last = readCount(meta, "last_page");
  // Falls back to the server's current page before the requested one: with current_page 2, no
  // last_page and page 3 requested, the result is 2, so lastPage agrees with currentPage.
  page.lastPage = last != 0 ? last : (current != 0 ? current : requestedPage);
  const int perPage = readCount(meta, "per_page");
  page.perPage = perPage != 0 ? perPage : itemCount;
  const int total = readCount(meta, "total");
  page.total = total != 0 ? total : itemCount;
  return page;
}

}  // namespace kivo
