/*
 * Checks the geometry and picture loading of the seller's product cards and quick action tiles by
 * showing real widgets against a fake HTTP service. Most tests go through openCards, which serves
 * the products, waits for the page to load and switches to the card view. They then wait for the
 * grid to reach its column count and compare its cells with sizes worked out from the grid's own
 * width. Tests that loop over window widths drop the window after each round, so that lookups find
 * the new screen's widgets only.
 */
#include "features/dashboard/presentation/screens/seller/catalogue/seller_product_cards.h"

#include "core/widgets/kivo_network_image.h"
#include "features/dashboard/presentation/screens/seller/catalogue/seller_catalogue_rules.h"
#include "features/dashboard/presentation/screens/seller/catalogue/seller_products_screen.h"
#include "features/dashboard/presentation/seller/catalogue/catalogue_test_support.h"
#include "support/demo_pictures.h"

#include <QPushButton>

#include <cmath>

namespace kivo {
namespace {

using test::catalogueProduct;
using test::cataloguePage;
using test::FakeResponse;
using seller::sellerProductCardAspect;
using seller::sellerProductCardColumns;
using seller::sellerQuickActionAspect;

// Replaces the images with a list of one path, stored exactly as given, so a test can pass a path
// with spaces around it.
Json productWithPicture(Json product, const std::string& path) {
  product["images"] = Json::array({path});
  return product;
}

// The rectangle of `widget` in the coordinates of `ancestor`.
QRect rectInAncestor(const QWidget* widget, const QWidget* ancestor) {
  // mapTo needs `ancestor` to be a real ancestor of `widget`; siblings have to be compared through
  // a common parent.
  return QRect(widget->mapTo(ancestor, QPoint(0, 0)), widget->size());
}

class SellerProductCardsView : public test::CatalogueScreenTest {
protected:
  // The list in its card view, in a window `width` wide.
  void openCards(Json products, int width) {
    // The routes are in place before the screen exists, so its first request already finds an
    // answer.
    m_service.on("GET", "/api/seller/products", FakeResponse::json(200, cataloguePage(std::move(products))));
    test::installDemoPictureRoutes(m_service);
    SellerProductsScreenDeps deps;
    deps.http = m_http.get();
    deps.apiBase = m_service.apiBaseUrl();
    deps.time = &m_clock;
    m_screen = new SellerProductsScreen(std::move(deps));
    showScreen(m_screen, width, 1000);
    // The view mode changes only after the first page is in and no load is running, so the cards
    // are built from finished data.
    QTRY_VERIFY(m_screen->pageData().has_value() && !m_screen->loadRunning());
    m_screen->setViewMode(SellerProductsViewMode::cards);
    QTRY_VERIFY(shown<SellerAspectGrid>("sellerProductsCards") != nullptr);
  }
  // Hidden cards are left out, so the count covers what the user would see. The list is read
  // afresh on each call and holds for the window shown at that moment.
  QList<SellerProductCard*> cards() const {
    QList<SellerProductCard*> shownCards;
    for (auto* card : m_window->findChildren<SellerProductCard*>()) {
      if (card->isVisible()) shownCards << card;
    }
    return shownCards;
  }

  SellerProductsScreen* m_screen = nullptr;
};

TEST_F(SellerProductCardsView, PicturesShowOnceLaidOutAndAProductWithoutOneAsksForNone) {
  // The second path has spaces around it, and the expected address below has none, so the card
  // must trim it before asking for the picture.
  openCards(Json::array({productWithPicture(catalogueProduct(1101, "Shawarma"), "/storage/demo/products/1101.svg"),
                         productWithPicture(catalogueProduct(1102, "Pizza"), "  /storage/demo/products/1102.svg "),
                         catalogueProduct(3, "Tea")}),
            1280);
  for (const char* id : {"1101", "1102"}) {
    SCOPED_TRACE(id);
    auto* card = shown<SellerProductCard>(QStringLiteral("seller_product_card_") + id);
    ASSERT_NE(card, nullptr);
    // The image is looked up again on each try because it may not exist yet; its presence alone is
    // not enough, as it can still be showing the placeholder.
    QTRY_VERIFY(card->findChild<KivoNetworkImage*>("sellerProductCardImage") != nullptr &&
                !card->findChild<KivoNetworkImage*>("sellerProductCardImage")->isShowingPlaceholder());
    const auto* image = card->findChild<KivoNetworkImage*>("sellerProductCardImage");
    EXPECT_EQ(image->shownUrl(), m_service.baseUrl() + QStringLiteral("/storage/demo/products/") + id + ".svg");
    EXPECT_GT(image->height(), 40);
  }
  auto* bare = shown<SellerProductCard>("seller_product_card_3");
  ASSERT_NE(bare, nullptr);
  // Without a path there is no image widget at all, not one that stays on its placeholder.
  EXPECT_EQ(bare->findChild<KivoNetworkImage*>(), nullptr);
  EXPECT_NE(bare->findChild<QWidget*>("sellerProductCardNoImage"), nullptr);
  // Laying the grid out makes the cards once and fetches each picture once: no request is dropped
  // and made again.
  QTest::qWait(100);
  // The wait above gives a late second build or repeated request time to show up; checked at once,
  // these counts could pass too early.
  EXPECT_EQ(shown<SellerAspectGrid>("sellerProductsCards")->builds(), 1);
  EXPECT_EQ(m_service.requestsTo("GET", "/storage/demo/products/1101.svg").size(), 1);
  EXPECT_EQ(m_service.requestsTo("GET", "/storage/demo/products/1102.svg").size(), 1);
  EXPECT_TRUE(m_service.requestsTo("GET", "/storage/demo/products/3.svg").isEmpty());
}

TEST_F(SellerProductCardsView, CellsTakeTheirRatioAndNoBodyLiesOverItsPicture) {
  struct Case {
    int window;
    int columns;
  };
  for (const Case& test : {Case{1280, 2}, Case{760, 1}}) {
    SCOPED_TRACE(test.window);
    Json products = Json::array();
    // The long name puts pressure on the body's height, which the checks for overlap and cut-off
    // parts need.
    for (int id = 1; id <= 4; ++id) products.push_back(productWithPicture(catalogueProduct(id, "Family meal with rice and salad"), "/storage/demo/products/1101.svg"));
    openCards(products, test.window);
    auto* grid = shown<SellerAspectGrid>("sellerProductsCards");
    QTRY_COMPARE(grid->columns(), test.columns);
    QTRY_COMPARE(cards().size(), 4);
    QTest::qWait(50);  // the cards' own layouts
    EXPECT_EQ(test.columns, sellerProductCardColumns(grid->width()));
    // Columns share what is left after gaps of 12. A grid 1000 wide with two columns gives (1000 -
    // 12) / 2 = 494 for each cell; with one column there is no gap and the cell takes the full
    // width.
    const double cell = (grid->width() - 12.0 * (test.columns - 1)) / test.columns;
    const int height = int(std::round(cell / sellerProductCardAspect(test.columns)));
    for (SellerProductCard* card : cards()) {
      SCOPED_TRACE(card->objectName().toStdString());
      // Real widths are whole pixels while the computed cell may end in a half, so one pixel of
      // difference is allowed. The height is rounded the same way as the expected value and must
      // match exactly.
      EXPECT_LE(std::abs(card->width() - cell), 1);
      EXPECT_EQ(card->height(), height);
      EXPECT_EQ(card->horizontal(), test.columns == 1);
      auto* picture = card->findChild<KivoNetworkImage*>("sellerProductCardImage");
      auto* body = card->findChild<QWidget*>("sellerProductCardBody");
      ASSERT_NE(picture, nullptr);
      ASSERT_NE(body, nullptr);
      const QRect pictureRect = rectInAncestor(picture, card);
      const QRect bodyRect = rectInAncestor(body, card);
      EXPECT_FALSE(pictureRect.intersects(bodyRect));
      EXPECT_TRUE(card->rect().contains(pictureRect));
      EXPECT_TRUE(card->rect().contains(bodyRect));
      if (test.columns == 1) {
        EXPECT_EQ(pictureRect.size(), QSize(96, 96));
      } else {
        // bottom() is the picture's last row of pixels, so a strict comparison puts the body
        // entirely below it. With one column the two stand side by side, and only the fixed square
        // size is checked.
        EXPECT_LT(pictureRect.bottom(), bodyRect.top());
        EXPECT_GE(pictureRect.height(), 48);
      }
      // The name, the facts and the controls stand inside the body, none cut off below it.
      for (QWidget* part : body->findChildren<QWidget*>()) {
        // The search reaches nested children too, hence the mapping to the body's coordinates;
        // hidden parts take no room and are skipped.
        if (part->isVisible()) {
          EXPECT_LE(rectInAncestor(part, body).bottom(), body->height()) << part->objectName().toStdString();
        }
      }
    }
    m_window.reset();
  }
}

TEST_F(SellerProductCardsView, AOneColumnCardKeepsItsSquarePictureOnTheLeftInBothLanguages) {
  struct Case {
    QLocale locale;
    Qt::LayoutDirection direction;
  };
  // Locale and direction are varied separately: Arabic appears with both directions, which shows
  // that neither of them moves the picture to the right.
  const std::vector<Case> cases{{QLocale(QLocale::English, QLocale::UnitedStates), Qt::LeftToRight},
                                {QLocale(QLocale::Arabic, QLocale::Egypt), Qt::RightToLeft},
                                {QLocale(QLocale::Arabic, QLocale::Egypt), Qt::LeftToRight}};
  for (const Case& test : cases) {
    SCOPED_TRACE(test.locale.name().toStdString() + (test.direction == Qt::RightToLeft ? " rtl" : " ltr"));
    QWidget window;
    // Both settings go on the window before the card is made, since child widgets inherit them
    // from their parent.
    window.setLocale(test.locale);
    window.setLayoutDirection(test.direction);
    window.resize(520, 200);
    SellerProductItem product;
    product.id = QStringLiteral("9");
    product.name = QStringLiteral("Koshari");
    product.images = {QStringLiteral("/storage/demo/products/1104.svg")};
    // The window owns the card and deletes it at the end of each round. No picture has to load
    // here, because only the geometry is checked.
    auto* card = new SellerProductCard(product, false, true, SellerProductCardActions{}, m_service.apiBaseUrl(), &window);
    card->setGeometry(0, 0, 520, 200);
    window.show();
    // The body may appear only after the window is shown, so the test waits for it and then lets
    // pending layout events run before measuring.
    QTRY_VERIFY(card->findChild<QWidget*>("sellerProductCardBody") != nullptr);
    QCoreApplication::processEvents();
    auto* picture = card->findChild<KivoNetworkImage*>("sellerProductCardImage");
    auto* body = card->findChild<QWidget*>("sellerProductCardBody");
    ASSERT_NE(picture, nullptr);
    const QRect pictureRect = rectInAncestor(picture, card);
    const QRect bodyRect = rectInAncestor(body, card);
    EXPECT_EQ(pictureRect.size(), QSize(96, 96));
    EXPECT_LT(pictureRect.left(), 40);  // at the card's left edge, inside its padding
    // right() is the picture's last column: a picture from 10 to 105 needs a body starting at 117
    // or later, which leaves 11 free pixels.
    EXPECT_GE(bodyRect.left() - pictureRect.right(), 12);
  }
}

TEST_F(SellerProductCardsView, QuickActionTilesKeepTheirRatioAboveTheFilters) {
  struct Case {
    int window;
    int columns;
  };
  for (const Case& test : {Case{1440, 4}, Case{1100, 2}, Case{640, 1}}) {
    SCOPED_TRACE(test.window);
    openCards(Json::array({catalogueProduct(1, "Milk")}), test.window);
    auto* card = shown<SellerProductsActionsCard>("sellerProductsActionsCard");
    ASSERT_NE(card, nullptr);
    SellerAspectGrid* grid = card->grid();
    QTRY_COMPARE(grid->columns(), test.columns);
    // The tiles have gaps of 10, not the 12 of the product cards. Four columns in a width of 1030
    // give (1030 - 30) / 4 = 250 for each tile.
    const double cell = (grid->width() - 10.0 * (test.columns - 1)) / test.columns;
    const int height = int(std::round(cell / sellerQuickActionAspect(test.columns)));
    const QList<QWidget*> tiles = grid->items();
    QStringList names;
    for (QWidget* tile : tiles) names << tile->objectName();
    // Comparing the lists fixes the order of the tiles as well as their number.
    EXPECT_EQ(names, QStringList({"sellerQuickActionNew", "sellerQuickActionImport", "sellerQuickActionExport",
                                  "sellerQuickActionMerge"}));
    for (QWidget* tile : tiles) {
      SCOPED_TRACE(tile->objectName().toStdString());
      EXPECT_EQ(tile->height(), height);
      // The height comes from the ratio, not from the content, so a flatter ratio could squeeze
      // the tile below what its content needs.
      EXPECT_GE(tile->height(), tile->minimumSizeHint().height());
      auto* title = tile->findChild<QLabel*>("sellerQuickActionTitle");
      ASSERT_NE(title, nullptr);
      EXPECT_TRUE(tile->rect().contains(rectInAncestor(title, tile)));
    }
    // The card ends above the filter panel.
    auto* filters = shown("sellerProductsFilters");
    ASSERT_NE(filters, nullptr);
    // Both rectangles are mapped to the window, since the card and the filter panel need not share
    // a parent.
    EXPECT_LE(rectInAncestor(card, m_window.get()).bottom(), rectInAncestor(filters, m_window.get()).top());
    m_window.reset();
  }
}

}  // namespace
}  // namespace kivo
