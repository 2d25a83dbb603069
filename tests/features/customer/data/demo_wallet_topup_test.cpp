#include "features/customer/data/customer_wallet_repository.h"

#include "core/network/kivo_http_client.h"
#include "features/customer/data/customer_support_repository.h"
#include "support/demo_data.h"
#include "support/demo_signed_in_client.h"
#include "support/run_task.h"

#include <gtest/gtest.h>

namespace kivo {
namespace {

using test::runTask;

// A top-up request names the ticket that follows it ("Track" opens it): the ticket is there, in
// the list and on its own page, and takes a reply.
TEST(DemoWalletTopupTest, TheTicketATopUpNamesCanBeOpenedAndAnswered) {
  test::FakeService service;
  test::installDemoData(service);
  ASSERT_TRUE(service.start());
  const std::unique_ptr<KivoHttpClient> http = test::makeDemoCustomerClient(service);

  CustomerWalletTopupRequest request;
  request.amount = 150;
  request.method = QStringLiteral("insta");
  request.receipt = PickedFile{QStringLiteral("receipt.png"), QString(), QByteArray("png")};
  const CustomerWalletTopupResult result = runTask(CustomerWalletRepository(*http).requestTopup(request));
  ASSERT_GE(result.ticketId, 1);

  CustomerSupportRepository support(*http);
  const CustomerSupportTicket ticket = runTask(support.fetchTicket(result.ticketId));
  EXPECT_EQ(ticket.id, result.ticketId);
  EXPECT_FALSE(ticket.subject.trimmed().isEmpty());
  EXPECT_TRUE(ticket.description.contains(QStringLiteral("150")));
  EXPECT_FALSE(ticket.messages.empty());
  EXPECT_EQ(runTask(support.fetchTickets(1)).data.front().id, result.ticketId);  // the newest
  runTask(support.addMessage(result.ticketId, QStringLiteral("Sent from my InstaPay account.")));
  EXPECT_EQ(runTask(support.fetchTicket(result.ticketId)).messages.size(), ticket.messages.size() + 1);
}

}  // namespace
}  // namespace kivo
