#pragma once

#include "features/dashboard/domain/seller/pos/pos_local_product.h"
#include "features/dashboard/presentation/screens/seller/pos/seller_pos_cashier_layout.h"

#include <QAbstractScrollArea>
#include <QColor>
#include <QRect>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace kivo {

// What one product tile shows, worked out apart from the painting.
struct PosTileView {
  PosProductVisualState state = PosProductVisualState::normal;
  QColor accent;
  QString name;
  std::int64_t cartQty = 0;  // the amber pill; none at 0
  QString category;          // the category pill; none when blank
  QString stateLabel;        // the state pill; none when empty
  QString description;       // the description, or the primary category when it is blank
  QString sku;               // "SKU: ..." ("-" for none)
  QString stock;             // "Stock 3"
  QString price;
  QString action;            // "Add to cart" or "Out of stock"
  bool tappable = false;     // stock above 0
  bool operator==(const PosTileView&) const = default;
};
PosTileView posTileView(const PosLocalProduct& product, std::int64_t cartQty,
                        const std::optional<QString>& highlightedProductId, bool arabic);

// The scrolling product grid of the cashier. It paints only the tiles of the rows in view; the
// columns and the tiles' proportions follow the width it gets. The tile under the pointer is
// reported through onHover; a click (or Enter / Space on the current tile) on a tile with stock
// reaches onTap, tiles without stock ignore it. Arrow keys move the current tile.
class PosProductGrid : public QAbstractScrollArea {
  Q_OBJECT

public:
  explicit PosProductGrid(QWidget* parent = nullptr);

  // The products in their order, with the cart quantity per product and the highlighted tile.
  void setProducts(std::vector<PosLocalProduct> products, std::function<std::int64_t(const QString&)> cartQty,
                   std::optional<QString> highlightedProductId);
  void setHighlightedProductId(std::optional<QString> productId);
  void setOnTap(std::function<void(const PosLocalProduct&)> onTap) { m_onTap = std::move(onTap); }
  void setOnHover(std::function<void(std::optional<QString>)> onHover) { m_onHover = std::move(onHover); }

  int productCount() const { return static_cast<int>(m_products.size()); }
  const PosLocalProduct& productAt(int index) const { return m_products.at(static_cast<std::size_t>(index)); }
  PosGridShape shape() const;
  // The tile's place in the viewport at the current scroll position.
  QRect tileRect(int index) const;
  PosTileView tileView(int index) const;
  int currentIndex() const { return m_current; }
  // Scrolls the tile into view.
  void ensureVisible(int index);

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  bool viewportEvent(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

private:
  struct Metrics {
    PosGridShape shape;
    double tileWidth = 0;
    double tileHeight = 0;
    int rows = 0;
    int contentHeight = 0;
  };
  Metrics metrics() const;
  int indexAt(const QPoint& viewportPoint) const;
  void updateScrollRange();
  void hover(std::optional<QString> productId);
  void paintTile(QPainter& painter, const QRectF& box, const PosTileView& view, bool oneColumn, bool focused,
                 bool hovered, bool pressed) const;

  std::vector<PosLocalProduct> m_products;
  std::function<std::int64_t(const QString&)> m_cartQty;
  std::optional<QString> m_highlighted;
  std::function<void(const PosLocalProduct&)> m_onTap;
  std::function<void(std::optional<QString>)> m_onHover;
  int m_current = 0;
  int m_pressed = -1;
  int m_hovered = -1;
};

}  // namespace kivo
