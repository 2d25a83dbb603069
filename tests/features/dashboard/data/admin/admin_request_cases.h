#pragma once

// Checks of the administration repository's requests against the fake service: each operation
// and the one request it must send.

#include "features/dashboard/data/admin/admin_repository.h"
#include "support/fake_service.h"

#include <QByteArray>
#include <QList>

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>

namespace kivo::test {

// The requests to the administration's endpoints, without the client's CSRF cookie fetch.
inline QList<RecordedRequest> adminRequests(const FakeService& service) {
  QList<RecordedRequest> requests;
  for (const auto& request : service.requests()) {
    if (request.path.startsWith(u"/api/admin/")) requests.append(request);
  }
  return requests;
}

// One operation and the one request it must send: method, target as sent, body bytes.
struct AdminRequestCase {
  const char* name;
  std::function<void(AdminRepository&)> call;
  QByteArray method;
  QByteArray target;
  QByteArray body;
};

template <std::size_t N>
void expectAdminRequests(FakeService& service, AdminRepository& repository, const AdminRequestCase (&cases)[N]) {
  for (const AdminRequestCase& c : cases) {
    service.clearRequests();
    c.call(repository);
    const auto requests = adminRequests(service);
    ASSERT_EQ(requests.size(), 1) << c.name;
    EXPECT_EQ(requests[0].method, c.method) << c.name;
    EXPECT_EQ(requests[0].target, c.target) << c.name;
    EXPECT_EQ(requests[0].body, c.body) << c.name;
  }
}

}  // namespace kivo::test
