/*
 * Runs the seller's finance, staff and profile repositories against the demo data served by a fake
 * service. Each test reads the starting state, changes something through a repository and checks
 * that the change shows in what the service answers next. The expected figures are those of the
 * installed demo data, so the two have to be changed together.
 */
#include "features/dashboard/data/common/seller_finance_repository.h"
#include "features/dashboard/data/seller/seller_profile_repository.h"
#include "features/dashboard/data/seller/seller_staff_repository.h"
#include "features/dashboard/presentation/screens/seller/money/seller_finance_rules.h"
#include "support/demo_data.h"
#include "support/demo_signed_in_client.h"
#include "support/fake_service.h"
#include "support/run_task.h"

#include <gtest/gtest.h>

namespace kivo {
namespace {

// The client is declared after the service it was made for, so it is destroyed first.
class DemoSellerMoney : public ::testing::Test {
protected:
  DemoSellerMoney() {
    // EXPECT, because the fatal ASSERT macros return from the function and cannot be used in a
    // constructor.
    EXPECT_TRUE(m_service.start());
    test::installDemoData(m_service);
    m_http = test::makeDemoSignedInClient(m_service, test::kDemoSellerEmail);
  }
  test::FakeService m_service;
  std::unique_ptr<KivoHttpClient> m_http;
};

TEST_F(DemoSellerMoney, TheWalletMatchesTheProfileAndATransferTopUpIsListed) {
  SellerFinanceRepository finance(*m_http);
  const SellerFinancePayload before = test::runTask(finance.fetchFinance());
  // The demo wallet stands 120 below its lowest allowed balance: -620 against -500.
  EXPECT_EQ(before.summary.balance, -620);
  EXPECT_EQ(before.summary.minAllowedBalance, -500);
  const std::size_t visible = seller::visibleWalletTransactions(before.transactions).size();
  EXPECT_GT(visible, 15u);
  // At least one transaction must be hidden by the filter, otherwise this would not show that it
  // filters.
  EXPECT_LT(visible, before.transactions.size());

  TopupReceiptFile receipt{QStringLiteral("receipt.jpg"), QByteArray("jpeg"), "image/jpeg"};
  test::runTask(finance.requestWalletTopup(250, QStringLiteral("insta"), receipt, QStringLiteral("REF-9")));
  const SellerFinancePayload after = test::runTask(finance.fetchFinance());
  // Compared with the earlier count, so exactly one entry was added. The new one is expected at
  // the front of the list.
  ASSERT_EQ(after.transactions.size(), before.transactions.size() + 1);
  EXPECT_EQ(after.transactions.front().amount, 250);
  EXPECT_EQ(after.transactions.front().status, "pending");
  EXPECT_TRUE(seller::isWalletSettlementTransaction(after.transactions.front()));

  const seller_finance::WalletTopupInitPayload card = test::runTask(finance.startCardTopup(100, receipt));
  EXPECT_FALSE(card.paymentIntentId.isEmpty());
  EXPECT_FALSE(card.clientSecret.isEmpty());
}

TEST_F(DemoSellerMoney, StaffAndProfileChangesStayForTheRun) {
  SellerStaffRepository staff(*m_http);
  const std::vector<SellerStaffMember> members = test::runTask(staff.fetchStaff());
  ASSERT_EQ(members.size(), 3u);
  EXPECT_EQ(std::count_if(members.begin(), members.end(), [](const SellerStaffMember& m) { return !m.isActive; }), 1);
  // Starts from the member's present permissions, so that the update changes canExports and sends
  // the other grants as they were.
  SellerStaffPermissions grants = members.front().permissions;
  grants.canExports = true;
  test::runTask(staff.updatePermissions(members.front().id, grants));
  // Fetched again rather than read from the local copy, to show that the service kept the change.
  EXPECT_TRUE(test::runTask(staff.fetchStaff()).front().permissions.canExports);

  SellerProfileRepository profiles(*m_http);
  const SellerMeProfilePayload profile = test::runTask(profiles.fetchMeProfile());
  EXPECT_EQ(profile.depositThreshold, 150.75);
  EXPECT_EQ(profile.payoutPreferredMethod, "bank");
  // Must hold before the address is dereferenced here and in the update below.
  ASSERT_TRUE(profile.address.has_value());
  EXPECT_TRUE(profile.address->lat.has_value());
  ASSERT_EQ(profile.documents.size(), 2u);
  // Values not under test are copied from the profile just read. The deposit threshold moves from
  // 150.75 to 200, so the check on the saved profile cannot pass on the old value.
  SellerProfileUpdate update;
  update.fullName = profile.fullName;
  update.storeName = QStringLiteral("Kivo Demo Market 2");
  update.payoutPreferredMethod = QStringLiteral("bank");
  update.payoutBankAccount = profile.payoutBankAccount;
  update.orderDepositEnabled = true;
  update.orderDepositThreshold = 200;
  update.orderDepositAmount = 40;
  update.line1 = profile.address->line1;
  update.country = profile.address->country;
  const SellerMeProfilePayload saved = test::runTask(profiles.updateMeProfile(update));
  EXPECT_EQ(saved.storeName, "Kivo Demo Market 2");
  EXPECT_EQ(saved.depositThreshold, 200);
}

}  // namespace
}  // namespace kivo
