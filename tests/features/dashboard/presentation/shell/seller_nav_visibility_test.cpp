/*
 * Exercises the stored set of hidden seller navigation paths: loading it, saving it with a
 * revision signal, and looking up visibility and labels. Loading and saving are tasks that runTask
 * completes against a preferences file. The revision lives in a shared instance, so the saving
 * test compares it with a value read beforehand, not with a fixed number.
 */
#include "features/dashboard/presentation/seller_nav_visibility.h"

#include "core/settings/preferences.h"
#include "core/settings/preferences_error.h"
#include "support/run_task.h"

#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kivo {
namespace {

class SellerNavVisibilityTest : public ::testing::Test {
protected:
  // Members are built in declaration order, so dir must stay above store, which takes its file
  // path from it. GoogleTest makes a new fixture for each test, so stored paths don't carry over.
  QTemporaryDir dir;
  Preferences store{dir.filePath("preferences.ini")};
  const QString key = QString::fromLatin1(kSellerHiddenNavPathsKey);
};

TEST_F(SellerNavVisibilityTest, LoadingTrimsAndDropsEmptiesButKeepsUnknownPaths) {
  EXPECT_TRUE(test::runTask(loadSellerHiddenNavPaths(&store)).isEmpty());
  store.setStringList(key, {"  /seller/orders ", "", "   ", "/seller/elsewhere"});
  EXPECT_EQ(test::runTask(loadSellerHiddenNavPaths(&store)), (QSet<QString>{"/seller/orders", "/seller/elsewhere"}));
}

TEST_F(SellerNavVisibilityTest, SavingKeepsConfigurablePathsSortedAndRaisesTheRevisionAfterTheWrite) {
  QSignalSpy raised(&SellerNavVisibilityRevision::instance(), &SellerNavVisibilityRevision::changed);
  const int before = SellerNavVisibilityRevision::instance().value();
  // Of these four entries, "/seller/staff" stays, " /seller/orders" is trimmed and stays, and
  // "/seller/home" and the empty one are dropped, which leaves two in sorted order.
  test::runTask(saveSellerHiddenNavPaths({"/seller/staff", " /seller/orders", "/seller/home", ""}, &store));
  EXPECT_EQ(store.getStringList(key), (QStringList{"/seller/orders", "/seller/staff"}));
  EXPECT_EQ(SellerNavVisibilityRevision::instance().value(), before + 1);
  EXPECT_EQ(raised.count(), 1);

  // A failed write must throw before the revision moves, so listeners aren't told of a change that
  // was never stored: the value stays at before + 1 and the signal count at 1.
  store.setWritesFailForTests(true);
  EXPECT_THROW(test::runTask(saveSellerHiddenNavPaths({"/seller/pos"}, &store)), PreferencesError);
  EXPECT_EQ(SellerNavVisibilityRevision::instance().value(), before + 1);
  EXPECT_EQ(raised.count(), 1);
  store.setWritesFailForTests(false);
  // Hiding nothing is stored too, and reads back as nothing hidden.
  test::runTask(saveSellerHiddenNavPaths({}, &store));
  EXPECT_EQ(store.getStringList(key), QStringList());
}

TEST_F(SellerNavVisibilityTest, OnlyConfigurablePathsComparedExactlyCanBeHidden) {
  const QSet<QString> hidden{"/seller/orders", "/seller/elsewhere", "/seller/home"};
  EXPECT_FALSE(isSellerNavPathVisible("/seller/orders", hidden));
  // Unlike loading, this lookup doesn't trim: the trailing space makes it a different path, which
  // stays visible.
  EXPECT_TRUE(isSellerNavPathVisible("/seller/orders ", hidden));
  EXPECT_TRUE(isSellerNavPathVisible("/seller/elsewhere", hidden));
  EXPECT_TRUE(isSellerNavPathVisible("/seller/home", hidden));
  EXPECT_TRUE(isSellerNavPathVisible("/seller/pos", hidden));

  const QStringList paths = sellerNavVisibilityConfigurablePaths();
  EXPECT_EQ(paths.size(), 28);
  QStringList sorted = paths;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(paths, sorted);
  EXPECT_FALSE(paths.contains("/seller/home"));
  EXPECT_EQ(sellerNavVisibilityLabel(true, "/seller/pos"), "POS");
  EXPECT_EQ(sellerNavVisibilityLabel(false, "/seller/pos"), "POS");
  EXPECT_EQ(sellerNavVisibilityLabel(true, "/seller/staff"), QStringLiteral("طاقم المتجر"));
  EXPECT_EQ(sellerNavVisibilityLabel(false, "/seller/promotions"), "Offers");
  // A path without a label of its own comes back unchanged.
  EXPECT_EQ(sellerNavVisibilityLabel(true, "/reports"), "/reports");
}

}  // namespace
}  // namespace kivo
