#pragma once

#include "features/customer/domain/catalog_promotion.h"
#include "features/customer/presentation/customer_shared/storefront_deps.h"

#include <QWidget>

#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

class QLabel;
class QScrollArea;
class QToolButton;
class QVBoxLayout;

namespace kivo {

class KivoPullToRefresh;
class ProductCard;

// The products of one offer in columns that follow the grid's own width (4 from 1100, 3 from
// 780, else 2), as tall as all its rows; without products a note and, for a known store, a way
// to its menu.
class PromotionProductsGrid : public QWidget {
  Q_OBJECT
public:
  static constexpr int kGap = 12;
  PromotionProductsGrid(std::vector<CatalogProduct> products, std::int64_t storeId, StorefrontDeps deps,
                        QWidget* parent = nullptr);
  int columns() const;
  const QList<ProductCard*>& cards() const { return m_cards; }
  bool hasHeightForWidth() const override { return !m_cards.isEmpty(); }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  void place();
  QList<ProductCard*> m_cards;
};

// The customer's page of one offer: its banner, terms and products. A handed promotion with an
// id and products shows at once; otherwise the promotion is fetched after the first frame.
class PromotionDetailScreen : public QWidget {
  Q_OBJECT
public:
  static constexpr int kCompactBelow = 420;

  PromotionDetailScreen(std::optional<CatalogPromotion> handed, std::optional<QString> id, StorefrontDeps deps,
                        QWidget* parent = nullptr);
  ~PromotionDetailScreen() override;

  const std::optional<CatalogPromotion>& promotion() const { return m_promotion; }
  bool isLoading() const { return m_loading; }
  std::optional<QString> errorText() const { return m_error; }
  QString effectiveId() const;
  bool holdsUsable() const { return m_promotion && !m_promotion->id.trimmed().isEmpty(); }
  QString titleText() const;
  QScrollArea* list() const { return m_scroll; }
  PromotionProductsGrid* grid() const { return m_grid; }

  QCoro::Task<void> loadPromotion();

protected:
  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  void buildFrame();
  void redraw();
  QWidget* buildHeroBanner(const CatalogPromotion& promotion, bool compact, QWidget* parent);
  QWidget* buildOfferMetadataBar(const CatalogPromotion& promotion, QWidget* parent);
  QWidget* buildInfoChip(const QColor& color, const QString& icon, const QString& text, QWidget* parent,
                         bool isInteractive = false);
  QWidget* buildBenefitCard(const QString& benefit, QWidget* parent);
  QWidget* buildProductsHeader(const CatalogPromotion& promotion, QWidget* parent);
  void openStore(std::int64_t storeId);

  std::optional<QString> m_routeId;
  StorefrontDeps m_deps;
  std::optional<CatalogPromotion> m_promotion;
  bool m_loading = false;
  std::optional<QString> m_error;
  bool m_compact = false;

  QToolButton* m_back = nullptr;
  QLabel* m_title = nullptr;
  QToolButton* m_visitStore = nullptr;
  QScrollArea* m_scroll = nullptr;
  KivoPullToRefresh* m_pull = nullptr;
  QVBoxLayout* m_body = nullptr;
  QWidget* m_content = nullptr;
  PromotionProductsGrid* m_grid = nullptr;
};

}  // namespace kivo
