#pragma once

#include "features/customer/presentation/customer_shared/storefront_deps.h"
#include "features/customer/presentation/product/product_detail_rules.h"
#include "features/customer/presentation/viewmodels/product_detail_cubit.h"

#include <QMap>
#include <QPointer>
#include <QUrl>
#include <QWidget>

#include <memory>
#include <optional>

class QLabel;
class QPushButton;
class QScrollArea;
class QToolButton;
class QVBoxLayout;

namespace kivo {

class ProductHeroCard;
class RelatedProductsCard;

struct ProductDetailScreenDeps {
  StorefrontDeps storefront;
  QUrl backendBaseUri;  // the share link's web origin is guessed from it
};

// The customer's page of one product: pictures, price for the chosen options and weight, store,
// specifications, offers and the other products of the store, with the favourite and add-to-cart
// bar along the bottom. Adds go to the active group-order room when there is one.
class ProductDetailScreen : public QWidget {
  Q_OBJECT
public:
  static constexpr int kLoadMoreWithin = 350;
  static constexpr int kMaxContentWidth = 860;

  ProductDetailScreen(QString id, ProductDetailScreenDeps deps, QWidget* parent = nullptr);
  ~ProductDetailScreen() override;

  ProductDetailCubit* cubit() const { return m_cubit.get(); }
  const ProductOptionSelection& selection() const { return m_selection; }
  bool isFavorite() const { return m_favorite; }
  bool isFavoriteBusy() const { return m_favoriteBusy; }
  bool isAdding() const { return m_adding; }
  ProductHeroCard* hero() const { return m_hero; }
  QScrollArea* list() const { return m_scroll; }
  QPushButton* addButton() const { return m_addButton; }
  QToolButton* favoriteButton() const { return m_favoriteButton; }
  QLabel* cartCountPill() const { return m_countPill; }

  QCoro::Task<void> handleAddToCart();
  QCoro::Task<void> toggleFavorite();
  QCoro::Task<void> shareProduct();
  // The link shared for a product: the web origin, "/p/<id>" and "openApp=1".
  static QUrl productShareLink(const QUrl& backendBaseUri, std::int64_t productId);

  void setOptionValueCount(const QString& groupId, const QString& valueId, int wanted);
  void setWeight(double weight);

protected:
  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  void buildFrame();
  void retint();
  void redraw();
  void redrawActionBar();
  void onScroll();
  bool ensureSignedIn();
  QString storeClosedText(const CatalogProduct& product) const;
  QWidget* buildNotice(const CatalogProduct& product);
  QWidget* buildWeightCard(const CatalogProduct& product);
  QWidget* buildOptionsCard(const CatalogProduct& product);
  QWidget* buildOptionGroup(const ProductOptionGroup& group);
  QCoro::Task<void> addFavorite(CatalogProduct product);
  QCoro::Task<void> removeFavorite(CatalogProduct product);
  TimeSource& time() const;

  QString m_idText;
  std::optional<std::int64_t> m_id;
  ProductDetailScreenDeps m_deps;
  std::unique_ptr<ProductDetailCubit> m_cubit;
  ProductOptionSelection m_selection;
  bool m_favorite = false;
  bool m_favoriteBusy = false;
  bool m_adding = false;
  QMap<QString, bool> m_expanded;  // the open expandable groups

  QLabel* m_title = nullptr;
  QToolButton* m_share = nullptr;
  QToolButton* m_back = nullptr;
  QScrollArea* m_scroll = nullptr;
  QVBoxLayout* m_body = nullptr;
  QWidget* m_sections = nullptr;
  ProductHeroCard* m_hero = nullptr;
  RelatedProductsCard* m_related = nullptr;
  QWidget* m_actionBar = nullptr;
  QPushButton* m_addButton = nullptr;
  QLabel* m_countPill = nullptr;
  QToolButton* m_favoriteButton = nullptr;
};

}  // namespace kivo
