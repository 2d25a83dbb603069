/*
 * Checks the seller's stock alerts and offers through SellerPortalRepository, the class the
 * program itself uses, against a fake service filled with demo data. The fixture starts the
 * service, installs the data and signs in, in that order, and each test builds its repository on
 * that client. Both tests read a list, change something through the repository and read again, so
 * they show that the service keeps the change.
 */
#include "core/network/api_exceptions.h"
#include "features/dashboard/data/seller/seller_portal_repository.h"
#include "support/demo_data.h"
#include "support/demo_signed_in_client.h"
#include "support/run_task.h"

#include <gtest/gtest.h>

namespace kivo::test {
namespace {

class DemoSellerStockAndOffers : public ::testing::Test {
protected:
  // A constructor can't use ASSERT, which returns from the function, so a failed start is only
  // recorded here.
  DemoSellerStockAndOffers() {
    EXPECT_TRUE(m_service.start());
    installDemoData(m_service);
    m_http = makeDemoSignedInClient(m_service, kDemoSellerEmail);
  }
  // Declared before the client, so it is destroyed after it.
  FakeService m_service;
  std::unique_ptr<KivoHttpClient> m_http;
};

TEST_F(DemoSellerStockAndOffers, TheAlertsFollowTheCatalogueAndARestockTakesAProductOff) {
  SellerPortalRepository repository(*m_http);
  const auto page = runTask(repository.fetchInventoryAlerts(1, 10));
  ASSERT_GE(page.data.size(), 4u);
  // All alerts fit on this first page of ten, so a product missing from the later page has left
  // the alerts altogether.
  EXPECT_EQ(page.pagination.total, std::int64_t(page.data.size()));
  for (const SellerInventoryAlertItem& item : page.data) EXPECT_LE(item.stock, item.min) << item.name.toStdString();
  const SellerInventoryAlertItem first = page.data.front();
  SellerProductFieldChanges restock;
  // An alert is a stock at or under the minimum, so the added fifty has to carry the product over
  // its own minimum.
  restock.stock = first.stock + 50;
  restock.availableToday = true;
  runTask(repository.updateProductFields(first.id, restock));
  const auto after = runTask(repository.fetchInventoryAlerts(1, 10));
  EXPECT_EQ(after.pagination.total, page.pagination.total - 1);
  for (const SellerInventoryAlertItem& item : after.data) EXPECT_NE(item.id, first.id);
  // Paging: two a page.
  const auto second = runTask(repository.fetchInventoryAlerts(2, 2));
  EXPECT_EQ(second.pagination.currentPage, 2);
  // Two rows on the second page of two need four alerts left after the restock, so the list held
  // at least five before it.
  EXPECT_EQ(second.data.size(), 2u);
}

TEST_F(DemoSellerStockAndOffers, EightOffersOverTwoPagesWithTheirSettingsAndEveryChangeKept) {
  SellerPortalRepository repository(*m_http);
  const auto first = runTask(repository.fetchPromotions(1));
  ASSERT_EQ(first.data.size(), 6u);
  EXPECT_EQ(first.pagination.lastPage, 2);
  const auto second = runTask(repository.fetchPromotions(2));
  ASSERT_EQ(second.data.size(), 2u);
  QStringList deals;
  bool paused = false;
  bool pictured = false;
  bool unknownType = false;
  for (const auto& list : {first.data, second.data}) {
    for (const SellerPromotionItem& item : list) {
      const SellerPromotionDetails details = runTask(repository.fetchPromotionDetails(item.id));
      EXPECT_EQ(details.item.id, item.id);
      deals << QString::fromStdString(details.payload.value("dealKind", std::string()));
      paused = paused || !item.active;
      pictured = pictured || !item.imageUrl.isEmpty();
      const QString type = item.type.toLower();
      // Compared in lower case, so "Happy Hour" is a known type; at least one offer must have a
      // type outside these three.
      unknownType = unknownType || (type != "discount" && type != "bundle" && type != "happy hour");
    }
  }
  for (const char* deal : {"default", "buy_2_get_1", "second_discount", "combo_bundle"}) EXPECT_TRUE(deals.contains(deal)) << deal;
  EXPECT_TRUE(paused && pictured && unknownType);

  SellerPromotionInput input;
  input.name = QStringLiteral("Tea time");
  input.type = QStringLiteral("Discount");
  input.targetType = QStringLiteral("All");
  input.discountKind = QStringLiteral("Percent");
  input.discountValue = 50.0;
  input.secondDiscountPercent = 50.0;
  input.dealKind = QStringLiteral("second_discount");
  input.starts = QStringLiteral("2030-01-01 10:00");
  input.ends = QStringLiteral("2030-01-02 10:00");
  input.active = true;
  const SellerPromotionItem created = runTask(repository.createPromotion(input));
  EXPECT_EQ(created.value, "2nd item 50% off");
  const auto withNew = runTask(repository.fetchPromotions(1));
  EXPECT_EQ(withNew.data.front().name, "Tea time");
  // The eight offers and the new one, which heads the first page.
  EXPECT_EQ(withNew.pagination.total, 9);
  EXPECT_FALSE(runTask(repository.updatePromotionActive(created.id, false)).active);
  input.name = QStringLiteral("Tea time 2");
  EXPECT_EQ(runTask(repository.updatePromotion(created.id, input)).name, "Tea time 2");
  runTask(repository.deletePromotion(created.id));
  EXPECT_EQ(runTask(repository.fetchPromotions(1)).pagination.total, 8);
  // Everything else in the input was accepted before, so the blank name is the only reason to
  // refuse it.
  input.name = QStringLiteral("  ");
  EXPECT_THROW(runTask(repository.createPromotion(input)), ApiException);
}

}  // namespace
}  // namespace kivo::test
