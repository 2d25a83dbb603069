#include "features/customer/data/customer_orders_repository.h"
#include "features/customer/data/customer_wallet_repository.h"
#include "core/network/kivo_http_client.h"
#include "support/demo_data.h"
#include "support/demo_signed_in_client.h"
#include "support/run_task.h"

#include <gtest/gtest.h>

namespace kivo {
namespace {

using test::runTask;

bool hasArabicLetter(const QString& text) {
  for (const QChar c : text) {
    if (c.unicode() >= 0x0600 && c.unicode() <= 0x06FF) return true;
  }
  return false;
}

// The demo service writes the texts that the customer's pages show as they come (an order's
// estimate, a wallet movement's title, the answer to a top-up request) in the language the
// client asks for, as the live service does.
TEST(DemoCustomerLanguage, TheTextsShownAsSentComeInTheLanguageOfTheRequest) {
  const struct {
    const char* language;
    bool arabic;
  } cases[] = {{"en", false}, {"ar", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.language);
    test::FakeService service;
    test::installDemoData(service);
    ASSERT_TRUE(service.start());
    auto http = test::makeDemoSignedInClient(service, test::kDemoCustomerEmail, QString::fromLatin1(c.language));
    CustomerOrdersRepository orders(*http);
    const QString eta = runTask(orders.fetchOrderDetails(2112)).eta.value_or(QString());
    EXPECT_FALSE(eta.isEmpty());
    EXPECT_EQ(hasArabicLetter(eta), c.arabic) << eta.toStdString();

    CustomerWalletRepository wallet(*http);
    const CustomerWalletData shown = runTask(wallet.fetchWallet());
    ASSERT_FALSE(shown.transactions.empty());
    for (const CustomerWalletTransaction& entry : shown.transactions) {
      // What the row's title shows: the description, or the raw type without one.
      const QString title = entry.description.isEmpty() ? entry.transactionType : entry.description;
      EXPECT_EQ(hasArabicLetter(title), c.arabic) << title.toStdString();
    }
    const CustomerWalletTopupResult answer =
        runTask(wallet.requestTopup({50.0, QStringLiteral("insta"), PickedFile{"r.png", "", QByteArray("IMG")}, {}, {}}));
    EXPECT_EQ(hasArabicLetter(answer.message), c.arabic) << answer.message.toStdString();
  }
}

}  // namespace
}  // namespace kivo
