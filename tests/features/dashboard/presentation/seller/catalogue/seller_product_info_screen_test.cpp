/*
 * Drives the seller's product detail screen against a fake service, a test clock and a recording
 * navigator. Each test registers the service's answers first and then opens the screen, which
 * starts the load. Deleting passes through several gates: a load still running, the product's
 * order count, the confirm dialog and finally the service's own answer. The tests stop at
 * different gates and check the message, the requests sent and where the navigator went.
 */
#include "core/utils/detached_task.h"
#include "features/dashboard/presentation/screens/seller/catalogue/seller_product_info_screen.h"
#include "features/dashboard/presentation/seller/catalogue/catalogue_test_support.h"
#include "support/run_task.h"

#include <QToolButton>

namespace kivo {
namespace {

using test::FakeResponse;

class SellerProductDetail : public test::CatalogueScreenTest {
protected:
  // The dependencies are plain pointers to objects the base fixture holds, so those must outlive
  // the screen.
  void open(const QString& id) {
    SellerProductInfoScreenDeps deps;
    deps.http = m_http.get();
    deps.time = &m_clock;
    m_screen = new SellerProductInfoScreen(id, std::move(deps));
    showScreen(m_screen);
  }
  // Only visible labels count, so a fact the product lacks must be missing from this list even if
  // its label exists.
  QStringList facts() const {
    QStringList texts;
    for (QLabel* label : m_screen->findChildren<QLabel*>("sellerProductInfoFactLabel")) {
      if (label->isVisible()) texts << label->text();
    }
    return texts;
  }
  SellerProductInfoScreen* m_screen = nullptr;
};

TEST_F(SellerProductDetail, AProductWithOrdersRefusesDeleteWithoutADialogOrARequest) {
  // The delay keeps the load running long enough for the delete button to be pressed during it.
  // The order count of 3 is what makes the screen refuse.
  m_service.on("GET", "/api/seller/products/5",
               FakeResponse::json(200, Json{{"product", Json{{"id", 5}, {"name", "Shawarma"}, {"price", 95}, {"stock", 4}, {"orders", 3},
                                                             {"rating", 4.66}, {"sku", "SHW-5"}, {"categories", Json::array({"Grill"})},
                                                             {"updated_at", "2026-05-02 18:30"},
                                                             {"images", Json::array({"/p/1.png", "/p/2.png"})}}}})
                   .withDelay(std::chrono::milliseconds(100)));
  open(QStringLiteral("5"));
  // Delete while the product is still loading waits for it.
  EXPECT_NE(shown("sellerProductInfoLoading"), nullptr);
  shown<QToolButton>("sellerProductInfoDelete")->click();
  QTRY_VERIFY(!m_screen->loading());
  QTRY_COMPARE(snack(), QStringLiteral("You can’t delete a product that is used in an order."));
  EXPECT_FALSE(confirmOpen());
  EXPECT_TRUE(m_service.requestsTo("DELETE", "/api/seller/products/5").isEmpty());
  // The rating 4.66 is rounded to 4.7 and the whole price shows no decimals; a price of 12.5 shows
  // as 12.50 in the next test.
  EXPECT_EQ(facts(), (QStringList{"ID: 5", "Price: EGP 95", "Stock: 4", "Rating: 4.7", "Orders: 3", "SKU: SHW-5", "Category: Grill"}));
  EXPECT_EQ(shown<QLabel>("sellerProductInfoUpdated")->text(), "Updated: 2026-05-02 18:30");
  EXPECT_EQ(m_screen->findChildren<QWidget*>("sellerProductInfoThumbnail").size(), 2);
}

TEST_F(SellerProductDetail, DeleteAsksByIdDeletesOnceAndGoesToTheList) {
  m_service.on("GET", "/api/seller/products/8", FakeResponse::json(200, Json{{"product", Json{{"id", 8}, {"name", "Tea"}, {"price", 12.5}}}}));
  m_service.on("DELETE", "/api/seller/products/8",
               FakeResponse::json(200, Json{{"message", "Deleted"}}).withDelay(std::chrono::milliseconds(100)));
  open(QStringLiteral("8"));
  QTRY_VERIFY(m_screen->product().has_value());
  // The answer has no stock, rating, SKU or categories. Stock falls back to 0 and is still shown,
  // while the others give no fact at all.
  EXPECT_EQ(facts(), (QStringList{"ID: 8", "Price: EGP 12.50", "Stock: 0"}));
  EXPECT_EQ(shown("sellerProductInfoImages"), nullptr);
  // Started detached because the task waits for the confirm dialog: running it to its end here
  // would never reach the line that answers it.
  runDetached(m_screen->deleteProduct());
  EXPECT_EQ(confirmMessage(), "Delete product | Delete \"8\"?");
  runDetached(m_screen->deleteProduct());  // a second press while the first asks
  answerConfirm(true);
  QTRY_VERIFY(m_screen->deleting());
  // A third press, now while the delayed request is running. Neither extra press may add a
  // request, so one DELETE is counted below.
  runDetached(m_screen->deleteProduct());
  QTRY_COMPARE(m_navigator.calls, QStringList{"go /seller/products"});
  EXPECT_EQ(m_service.requestsTo("DELETE", "/api/seller/products/8").size(), 1);
  EXPECT_EQ(snack(), "Product deleted.");
}

TEST_F(SellerProductDetail, AFailedLoadShowsRetryAndAFailedDeleteKeepsTheScreen) {
  m_service.onSequence("GET", "/api/seller/products/9",
                       {FakeResponse::json(500, Json{{"message", "Server Error"}}),
                        FakeResponse::json(200, Json{{"product", Json{{"id", 9}, {"name", "Rice"}}}})});
  // The loaded product carries no order count, so the screen lets the delete through and the
  // service refuses it. Its error code leads to the same message as the screen's own check.
  m_service.on("DELETE", "/api/seller/products/9", FakeResponse::json(422, Json{{"error", "PRODUCT_IN_ORDERS"}}));
  open(QStringLiteral("9"));
  QTRY_VERIFY(shown("sellerProductInfoFailed") != nullptr);
  shown<QPushButton>("sellerProductInfoRetry")->click();
  QTRY_VERIFY(m_screen->product().has_value());
  runDetached(m_screen->deleteProduct());
  answerConfirm(true);
  QTRY_COMPARE(snack(), QStringLiteral("You can’t delete a product that is used in an order."));
  // Waited for separately, as the message may appear before the deleting state is cleared, and the
  // button check below depends on that state.
  QTRY_VERIFY(!m_screen->deleting());
  EXPECT_TRUE(m_navigator.calls.isEmpty());
  EXPECT_TRUE(shown<QToolButton>("sellerProductInfoDelete")->isEnabled());
}

}  // namespace
}  // namespace kivo
