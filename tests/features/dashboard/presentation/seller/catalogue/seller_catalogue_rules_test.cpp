/*
 * Checks the catalogue's plain rules on fixed inputs: search delay, Arabic labels, removal of
 * repeats, table and card texts, column counts and form parsing. Each test calls the functions
 * directly, with no service, window or shared state, so the tests can run in any order. The
 * expected values pin exact texts and limits.
 */
#include "features/dashboard/presentation/screens/seller/catalogue/seller_catalogue_rules.h"

#include <gtest/gtest.h>

namespace kivo {
namespace {

using namespace seller;

TEST(SellerProductSearch, ScannerLikeTextWaits120AndOtherText350) {
  struct Case {
    QString text;
    int wait;
  };
  // Outer spaces do not count, as the padded SKU still waits 120, but an inner one does: "AB 12"
  // waits 350. Four characters are enough and three are not, as AB12 and AB1 show.
  const std::vector<Case> cases{{"AB12", 120}, {"ab-12/x.y_z", 120}, {"SKU-0001", 120}, {"  SKU-0001 ", 120},
                                {"AB1", 350},  {"AB 12", 350},       {"حليب", 350},      {"", 350}};
  for (const Case& test : cases) {
    SCOPED_TRACE(test.text.toStdString());
    EXPECT_EQ(sellerProductSearchDelay(test.text).count(), test.wait);
  }
}

TEST(SellerCategoryLabels, ArabicLooksUpTheTrimmedLowerCasedName) {
  EXPECT_EQ(localizedSellerCategoryLabel(QStringLiteral("  Dairy "), true), QStringLiteral("ألبان"));
  // A name without a translation comes back as it is, not blank. In English the name is trimmed
  // but keeps its case.
  EXPECT_EQ(localizedSellerCategoryLabel(QStringLiteral("Frozen"), true), QStringLiteral("Frozen"));
  EXPECT_EQ(localizedSellerCategoryLabel(QStringLiteral("  Dairy "), false), QStringLiteral("Dairy"));
  EXPECT_EQ(localizedSellerCategoryLabel(QStringLiteral("Personal Care"), true), QStringLiteral("عناية شخصية"));
  // The blank entry is dropped before joining, so no empty place is left between two commas.
  EXPECT_EQ(localizedSellerCategoryList({QStringLiteral("dairy"), QStringLiteral(" "), QStringLiteral("Bakery")}, true),
            QStringLiteral("ألبان, مخبوزات"));
}

TEST(SellerStoreActivity, OnlyPharmaciesAndGroceriesGetSuggestions) {
  // Case and outer spaces are ignored here too, and an unset activity counts as unsupported.
  EXPECT_TRUE(supportsSuggestedProductsActivity(QStringLiteral(" Pharmacy ")));
  EXPECT_TRUE(supportsSuggestedProductsActivity(QStringLiteral("grocery")));
  EXPECT_FALSE(supportsSuggestedProductsActivity(QStringLiteral("restaurant")));
  EXPECT_FALSE(supportsSuggestedProductsActivity(QString()));
}

TEST(SellerProductList, RepeatedIdsKeepTheirFirstPlace) {
  const auto item = [](const char* id, const char* name) {
    SellerProductItem product;
    product.id = QString::fromLatin1(id);
    product.name = QString::fromLatin1(name);
    return product;
  };
  // The id alone decides: the third item goes although its name differs, and "a" keeps its place.
  const std::vector<SellerProductItem> unique = uniqueSellerProducts({item("1", "a"), item("2", "b"), item("1", "c")});
  ASSERT_EQ(unique.size(), 2u);
  EXPECT_EQ(unique[0].name, "a");
  EXPECT_EQ(unique[1].id, "2");
}

TEST(SellerProductList, TableTextsAndNames) {
  // Rows count on across pages of ten: page 3, index 0 gives (3 - 1) * 10 + 0 + 1 = 21.
  EXPECT_EQ(sellerProductRowNumber(3, 0), 21);
  EXPECT_EQ(sellerProductRowNumber(3, 9), 30);
  // Prices are rounded to whole pounds, with the half in 12.5 going up, and thousands get no
  // separator.
  EXPECT_EQ(sellerProductTablePrice(12.5), "EGP 13");
  EXPECT_EQ(sellerProductTablePrice(1250), "EGP 1250");
  ApiPagination block;
  block.currentPage = 2;
  EXPECT_EQ(sellerProductsTableName(block, QStringLiteral(" milk "), QStringLiteral("available"), QStringLiteral(" Dairy")),
            "seller_products_table_2_milk_available_Dairy");
}

TEST(SellerProductList, GridsFollowTheirWidths) {
  struct Case {
    int width;
    int cards;
    bool desktop;
    int tiles;
  };
  // 1260 is the least width for three cards, as 1259 gives two. 1180 stands twice because the
  // desktop flag changes the tiles, 4 or 2, but not the cards.
  const std::vector<Case> cases{{1260, 3, true, 4}, {1259, 2, true, 4}, {1180, 2, true, 4}, {1180, 2, false, 2},
                                {860, 2, true, 2},  {800, 1, true, 2},  {720, 1, true, 2},  {600, 1, true, 1}};
  for (const Case& test : cases) {
    SCOPED_TRACE(test.width);
    EXPECT_EQ(sellerProductCardColumns(test.width), test.cards);
    EXPECT_EQ(sellerQuickActionColumns(test.desktop, test.width), test.tiles);
  }
}

TEST(SellerProductCard, MetaAndCompactFacts) {
  SellerProductItem product;
  product.categories = {QStringLiteral(" "), QStringLiteral("Dairy")};
  product.sku = QStringLiteral("  ");
  // With a blank category and a blank SKU the text is empty, without a lone bullet.
  EXPECT_EQ(sellerProductCardMeta(product, false), QString());
  product.categories = {QStringLiteral("dairy")};
  product.sku = QStringLiteral(" MLK-1 ");
  EXPECT_EQ(sellerProductCardMeta(product, true), QStringLiteral("ألبان • MLK-1"));
  product.stock = 5;
  product.price = 20;
  EXPECT_EQ(sellerProductCompactFacts(product, false), "Stock: 5  •  Price: EGP 20");
  // The rating joins the facts only once it is set, rounded to one decimal: 4.46 shows as 4.5.
  product.rating = 4.46;
  EXPECT_EQ(sellerProductCompactFacts(product, false), QStringLiteral("Stock: 5  •  Price: EGP 20  •  ★ 4.5"));
}

TEST(SellerProductFormInput, TypedNumbersAndListsReadAsTheFormSavesThem) {
  // A comma is read as the decimal point. Empty or unreadable text gives no value rather than 0,
  // and a negative number still parses.
  EXPECT_EQ(parseSellerDecimalInput(QStringLiteral(" 12,5 ")), 12.5);
  EXPECT_FALSE(parseSellerDecimalInput(QString()).has_value());
  EXPECT_FALSE(parseSellerDecimalInput(QStringLiteral("abc")).has_value());
  EXPECT_EQ(parseSellerDecimalInput(QStringLiteral("-1")), -1.0);
  // A fraction is not cut down to 3: text that is no whole number gives the fallback, here 0.
  EXPECT_EQ(parseSellerWholeInput(QStringLiteral("3.5"), 0), 0);
  EXPECT_EQ(parseSellerWholeInput(QString(), 5), 5);
  EXPECT_EQ(parseSellerWholeInput(QStringLiteral(" 7 "), 5), 7);
  EXPECT_EQ(withCustomCategory({QStringLiteral("bakery"), QStringLiteral("Dairy")}, QStringLiteral("ألبان")),
            (QStringList{"Dairy", "bakery", QStringLiteral("ألبان")}));  // code units: upper, lower, Arabic
  // Blanks are dropped from both lists but repeats stay, so "a" is there twice.
  EXPECT_EQ(appendUploadedImages({"a", " "}, {"a", "", "b"}), (QStringList{"a", "a", "b"}));
  // The chosen image moves to the front instead of being added a second time.
  EXPECT_EQ(withSkuImageFirst({"a", "b", " "}, QStringLiteral("b")), (QStringList{"b", "a"}));
  // Without a first text the trimmed second one names the source; with both blank, "SKU lookup"
  // takes its place.
  EXPECT_EQ(skuImageFoundMessage(QString(), QStringLiteral(" https://x "), false), "Suggested image added from https://x.");
  EXPECT_EQ(skuImageFoundMessage(QStringLiteral(" "), QString(), false), "Suggested image added from SKU lookup.");
}

}  // namespace
}  // namespace kivo
