/*
 * These tests cover two tools of the seller's products screen: merging duplicates and finding
 * pictures by SKU. They click the screen's button, wait for the tool's dialog, act in it, and
 * check the requests, the messages and the reload of the list. The picture search first posts a
 * start request, then polls its operation once a second on the fake clock until it is completed,
 * and then opens a review whose selection is posted. One test calls the merge rules directly.
 */
#include "features/dashboard/presentation/screens/seller/catalogue/seller_duplicate_merge_dialog.h"
#include "features/dashboard/presentation/screens/seller/catalogue/seller_products_screen.h"
#include "features/dashboard/presentation/screens/seller/catalogue/seller_sku_images_review.h"
#include "features/dashboard/presentation/seller/catalogue/catalogue_test_support.h"
#include "core/utils/detached_task.h"

#include <QCheckBox>
#include <QLineEdit>

namespace kivo {
namespace {

using test::catalogueProduct;
using test::cataloguePage;
using test::FakeResponse;
using test::RecordedRequest;

class SellerProductsTools : public test::CatalogueScreenTest {
protected:
  SellerProductsTools() {
    m_service.on("GET", "/api/seller/products", FakeResponse::json(200, cataloguePage(Json::array({catalogueProduct(1, "Milk")}))));
  }
  void open() {
    SellerProductsScreenDeps deps;
    deps.http = m_http.get();
    deps.time = &m_clock;
    m_screen = new SellerProductsScreen(std::move(deps));
    QObject::connect(m_screen, &SellerProductsScreen::loadFinished, [this] { ++m_loads; });
    showScreen(m_screen, 1400, 900);
    QTRY_COMPARE(m_loads, 1);
  }
  // Finds a dialog by its type under the window. One that exists but is not visible counts as
  // absent, so the call can be polled until the dialog is really up.
  template <typename T>
  T* dialog() const {
    T* found = m_window->findChild<T*>();
    return found && found->isVisible() ? found : nullptr;
  }
  // Reads the message shown on the dialog itself, not the window's, and gives an empty text when
  // there is no bar.
  static QString dialogSnack(QWidget* dialog) {
    KivoSnackBar* bar = KivoSnackBar::current(dialog);
    return bar ? bar->message() : QString();
  }

  SellerProductsScreen* m_screen = nullptr;
  int m_loads = 0;
};

// Builds one group as the service sends it, with the products in the order of the ids. No ids
// gives a group with an empty product list.
Json duplicateGroup(const char* name, std::initializer_list<int> ids) {
  Json products = Json::array();
  for (const int id : ids) products.push_back(catalogueProduct(id, name));
  return Json{{"displayName", name}, {"products", products}};
}

TEST_F(SellerProductsTools, MergeAllGoesOnPastAFailureAndClosingAfterAMergeReloadsTheList) {
  // The groups hold 2, 3, 0 and 2 products. The first product of a group is the target the others
  // are merged into.
  m_service.on("GET", "/api/seller/products/duplicates",
               FakeResponse::json(200, Json{{"groups", Json::array({duplicateGroup("Milk", {1, 11}), duplicateGroup("Chips", {2, 12, 22}),
                                                                    duplicateGroup("Empty", {}), duplicateGroup("Soap", {3, 13})})}}));
  // Only the group with target 2 is refused. It stands between two that succeed, which shows that
  // the run goes on after a failure.
  m_service.on("POST", "/api/seller/products/merge", [](const RecordedRequest& request) {
    if (request.json()->at("targetProductId") == 2) return FakeResponse::json(500, Json{{"message", "Merge refused"}});
    return FakeResponse::json(200, Json{{"product", catalogueProduct(1, "Milk")}});
  });
  open();
  shown<QPushButton>("sellerProductsMergeDuplicates")->click();
  SellerDuplicateMergeDialog* merge = nullptr;
  QTRY_VERIFY((merge = dialog<SellerDuplicateMergeDialog>()) != nullptr);
  QPushButton* all = nullptr;
  QTRY_VERIFY((all = merge->findChild<QPushButton*>("sellerDuplicateMergeAll")) != nullptr && all->isVisible());
  EXPECT_EQ(all->text(), "Merge all (4)");
  // The empty group shows its title alone.
  int buttons = 0;
  for (QWidget* card : merge->findChildren<QWidget*>("sellerDuplicateGroup")) {
    if (card->isVisible()) buttons += int(card->findChildren<QPushButton*>("sellerDuplicateGroupMerge").size());
  }
  // Four groups less the empty one, which has nothing to merge.
  EXPECT_EQ(buttons, 3);
  // The search finds by SKU, name or id; Merge all still counts every group.
  merge->findChild<QLineEdit*>("sellerDuplicateMergeSearch")->setText("  NOTHING ");
  QTRY_VERIFY(merge->findChild<QLabel*>("sellerDuplicateMergeNoMatch") != nullptr);
  merge->findChild<QLineEdit*>("sellerDuplicateMergeSearch")->setText("");

  merge->findChild<QPushButton*>("sellerDuplicateMergeAll")->click();
  // Two merged and one failed make the three requests below: the empty group is skipped and counts
  // as neither. The service's own error text ends the message.
  QTRY_COMPARE(dialogSnack(merge), QString("Merged 2 groups, failed to merge 1. Merge refused"));
  const QList<RecordedRequest> merges = m_service.requestsTo("POST", "/api/seller/products/merge");
  ASSERT_EQ(merges.size(), 3);
  EXPECT_EQ(merges[1].json()->dump(), R"({"targetProductId":2,"sourceProductIds":[12,22],"mergeStock":true})");
  EXPECT_EQ(merges[2].json()->at("targetProductId"), 3);
  EXPECT_TRUE(merge->anyMerged());
  QTRY_VERIFY(!merge->mergingAll());
  // Taken just before closing, so that the one further load can only come from the close.
  const int loadsBefore = m_loads;
  merge->findChild<QPushButton*>("sellerDuplicateMergeClose")->click();
  QTRY_COMPARE(m_loads, loadsBefore + 1);
}

TEST_F(SellerProductsTools, MergeRulesMatchByNameSkuOrIdAndSkipTheTarget) {
  SellerDuplicateProductGroup group;
  group.displayName = "Milk";
  SellerProductItem first{.id = "7", .name = "Milk"};
  SellerProductItem second{.id = "8", .name = "Fresh milk"};
  second.sku = "abc-1";
  // The target is listed twice, and both entries must be left out of the sources, or product 7
  // would be merged into itself.
  group.products = {first, second, first};
  // The search text is trimmed and case is ignored, and part of a value is enough: "abc" finds the
  // SKU "abc-1".
  EXPECT_TRUE(seller::matchesDuplicateGroup(group, "  ABC "));
  EXPECT_TRUE(seller::matchesDuplicateGroup(group, "8"));
  EXPECT_FALSE(seller::matchesDuplicateGroup(group, "bread"));
  EXPECT_EQ(seller::duplicateSourceIds(group, "7"), QStringList({"8"}));
  EXPECT_EQ(seller::mergeAllSummary(3, 0, "", false), "Merged 3 duplicate groups successfully.");
}

TEST_F(SellerProductsTools, APreviewWithoutAFinalStatusGivesUpAfter180PollsOnTheClock) {
  m_service.on("POST", "/api/seller/products/preview-images-from-sku",
               FakeResponse::json(200, Json{{"operation_id", "op-1"}, {"message", "Started"}}));
  int polls = 0;
  // The status never becomes final, so only the limit on polls can end the preview.
  m_service.on("GET", "/api/seller/products/bulk-update/op-1", [&polls](const RecordedRequest&) {
    ++polls;
    return FakeResponse::json(200, Json{{"status", "running"}});
  });
  open();
  shown<QPushButton>("sellerProductsSkuImages")->click();
  SellerSkuImagesStartDialog* start = nullptr;
  QTRY_VERIFY((start = dialog<SellerSkuImagesStartDialog>()) != nullptr);
  start->findChild<QCheckBox*>("sellerSkuImagesOverwrite")->setChecked(true);
  start->findChild<QPushButton*>("sellerSkuImagesStartButton")->click();
  QTRY_COMPARE(m_service.requestsTo("POST", "/api/seller/products/preview-images-from-sku").size(), 1);
  EXPECT_EQ(m_service.requestsTo("POST", "/api/seller/products/preview-images-from-sku")[0].json()->dump(),
            R"({"overwriteExisting":true})");
  QTRY_VERIFY(m_screen->reviewingSkuImages());
  EXPECT_FALSE(shown<QPushButton>("sellerProductsSkuImages")->isEnabled());
  // Each round waits for the timer before moving the clock, as an advance made earlier would find
  // no timer to fire. Checking for poll - 1 shows that no poll goes out before its second has
  // passed. So 180 seconds go by on the clock without a real wait.
  for (int poll = 1; poll <= 180; ++poll) {
    QTRY_COMPARE(m_clock.pendingTimerCount(), 1);  // the wait before the next poll
    EXPECT_EQ(polls, poll - 1);
    m_clock.advance(std::chrono::seconds(1));
    QTRY_COMPARE(polls, poll);
  }
  QTRY_COMPARE(snack(), QString("The preview is taking longer than expected. Try again shortly."));
  EXPECT_EQ(polls, 180);
  EXPECT_FALSE(m_screen->reviewingSkuImages());
}

TEST_F(SellerProductsTools, ACompletedPreviewIsReviewedAndOnlyTheSelectedPicturesAreApplied) {
  m_service.on("POST", "/api/seller/products/preview-images-from-sku", FakeResponse::json(200, Json{{"operation_id", "op-2"}}));
  const auto candidate = [](const char* id, const char* name) {
    return Json{{"product_id", id}, {"product_name", name}, {"sku", ""}, {"candidate_image_url", std::string("/storage/") + id + ".jpg"}};
  };
  // The summary is built from matched and eligible, "2 images out of 12", and the zero in
  // total_with_sku does not show in it.
  m_service.on("GET", "/api/seller/products/bulk-update/op-2",
               FakeResponse::json(200, Json{{"status", "completed"}, {"matched", 2}, {"eligible", 12}, {"total_with_sku", 0},
                                            {"candidates", Json::array({candidate("5", "Tea"), candidate("6", "Jam")})}}));
  m_service.on("POST", "/api/seller/products/apply-sku-image-review", FakeResponse::json(200, Json{{"updated", 1}}));
  open();
  shown<QPushButton>("sellerProductsSkuImages")->click();
  SellerSkuImagesStartDialog* start = nullptr;
  QTRY_VERIFY((start = dialog<SellerSkuImagesStartDialog>()) != nullptr);
  start->findChild<QPushButton*>("sellerSkuImagesStartButton")->click();
  // The first poll also waits a second, so its timer must be pending before the clock is moved.
  QTRY_COMPARE(m_clock.pendingTimerCount(), 1);
  m_clock.advance(std::chrono::seconds(1));
  SellerSkuImagesReviewDialog* review = nullptr;
  QTRY_VERIFY((review = dialog<SellerSkuImagesReviewDialog>()) != nullptr);
  EXPECT_EQ(review->findChild<QLabel*>("sellerSkuReviewSummary")->text(), "Found 2 images out of 12 eligible products.");
  // All candidates start out selected.
  EXPECT_EQ(review->selectedIds().size(), 2);
  review->findChild<QPushButton*>("sellerSkuReviewClearAll")->click();
  // With nothing selected there is nothing to apply, so the save button is disabled until a
  // picture is chosen again.
  EXPECT_FALSE(review->findChild<QPushButton*>("sellerSkuReviewSave")->isEnabled());
  review->setSelected("6", true);
  review->findChild<QPushButton*>("sellerSkuReviewSave")->click();
  QTRY_COMPARE(snack(), QString("Saved new images for 1 out of 1 selected products."));
  EXPECT_EQ(m_service.requestsTo("POST", "/api/seller/products/apply-sku-image-review")[0].json()->dump(),
            R"({"selections":[{"product_id":"6","image_url":"/storage/6.jpg"}]})");
  // The second load is the reload that follows the applied pictures; the first was made by open().
  QTRY_COMPARE(m_loads, 2);
}

}  // namespace
}  // namespace kivo
