#pragma once

#include "features/customer/domain/catalog_product.h"
#include "features/customer/domain/product_option_group.h"
#include "features/customer/presentation/customer_shared/storefront_deps.h"

#include <QFrame>
#include <QPointer>
#include <QToolButton>

#include <qcoro/qcorotask.h>

#include <optional>
#include <vector>

class QLabel;
class QPushButton;

namespace kivo {

class KivoNetworkImage;
class KivoSpinner;
class TimeSource;

// The look of the tile's cart button; the first that applies wins.
enum class ProductCartButtonState { unavailable, paused, closed, active };
ProductCartButtonState productCartButtonState(bool productInactive, bool storeBlocked, bool ordersPaused);

// The tile's square add-to-cart button. The blocked looks answer a tap with their explanation
// (an error snack bar) and never run the action; the active one runs it unless busy.
class ProductCartButton : public QToolButton {
  Q_OBJECT
public:
  struct Input {
    QString label;
    bool storeBlocked = false;
    bool ordersPaused = false;
    std::optional<QString> pauseMessage;
    bool productUnavailable = false;
    bool busy = false;
    std::int64_t quantity = 0;
    std::function<void()> action;  // none while blocked
  };
  explicit ProductCartButton(QWidget* parent = nullptr);
  void setInput(Input input);
  ProductCartButtonState state() const;
  bool isBusy() const { return m_input.busy; }
  // "99+" from 100, the quantity from 1, "" below.
  static QString quantityText(std::int64_t quantity);
  // The snack text a blocked look explains itself with.
  QString blockedMessage() const;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  void handleClick();
  Input m_input;
  KivoSpinner* m_spinner;
};

// The round heart over the product picture.
class ProductFavoriteButton : public QToolButton {
  Q_OBJECT
public:
  explicit ProductFavoriteButton(QWidget* parent = nullptr);
  void setInput(bool favorite, bool busy, std::function<void()> action);
  bool isFavorite() const { return m_favorite; }
  bool isBusy() const { return m_busy; }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  bool m_favorite = false;
  bool m_busy = false;
  std::function<void()> m_action;
  KivoSpinner* m_spinner;
};

// The price texts of a tile, worked out from the product alone.
struct ProductCardPricing {
  std::optional<double> shownOriginalPrice;  // crossed out, only when above the price
  std::optional<QString> discountLabel;
  static ProductCardPricing of(const CatalogProduct& product, bool arabic);
};

// The product tile of every customer product list: picture with its marks, store, name, rating,
// price and the two buttons. A tap elsewhere on the tile opens "/customer/product/<id>".
class ProductCard : public QFrame {
  Q_OBJECT
public:
  ProductCard(CatalogProduct product, StorefrontDeps deps, QWidget* parent = nullptr);
  ~ProductCard() override;

  const CatalogProduct& product() const { return m_product; }
  void setProduct(CatalogProduct product);
  ProductCartButton* cartButton() const { return m_cart; }
  ProductFavoriteButton* favoriteButton() const { return m_favorite; }

  // The option values a one-tap add sends: per group its defaults ("single": the first only),
  // else the first value of a required group or one with minSelect above 0; maxSelect is not
  // read.
  static std::vector<CartSelectionInput> defaultSelections(const CatalogProduct& product);
  // The presets 1 .. 4 in halves that lie within minimum..maximum.
  static std::vector<double> weightPresets(double minimum, double maximum);
  // "Added "<name>" (1.0 kg) to cart" / "تمت إضافة "<name>" وزن (1 كجم) للسلة".
  static QString addedWithWeightText(const QString& name, double weight, bool arabic);

  QCoro::Task<void> addToCart();
  QCoro::Task<void> submitAddToCart(std::optional<double> weight = std::nullopt);
  QCoro::Task<void> addFavorite();
  QCoro::Task<void> removeFavorite();

protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  bool ensureSignedIn();
  QCoro::Task<void> showWeightPickerSheet();
  void rebuildTexts();
  void refreshCartButton();
  void refreshFavoriteButton();
  void placeOverlays();
  void openProduct();
  TimeSource& time() const;

  CatalogProduct m_product;
  StorefrontDeps m_deps;
  bool m_cartBusy = false;
  bool m_favoriteBusy = false;

  QWidget* m_picture = nullptr;
  KivoNetworkImage* m_image = nullptr;
  QLabel* m_discountPill = nullptr;
  QString m_discountText;
  QWidget* m_weightBadge = nullptr;
  QWidget* m_availability = nullptr;
  QWidget* m_shade = nullptr;
  QLabel* m_storeName = nullptr;
  QLabel* m_name = nullptr;
  QLabel* m_subtitle = nullptr;
  QLabel* m_rating = nullptr;
  QLabel* m_price = nullptr;
  QLabel* m_originalPrice = nullptr;
  ProductCartButton* m_cart = nullptr;
  ProductFavoriteButton* m_favorite = nullptr;
};

// The weight picker of a product sold by weight; closing it with its button hands back the
// chosen weight.
class ProductWeightPickerSheet : public QWidget {
  Q_OBJECT
public:
  static constexpr double kDefaultMinimum = 0.5;
  static constexpr double kDefaultMaximum = 50;
  static constexpr double kDefaultStep = 0.25;

  explicit ProductWeightPickerSheet(const CatalogProduct& product, QWidget* parent = nullptr);
  double weight() const { return m_weight; }
  void setWeight(double weight);
  double minimum() const { return m_min; }
  double maximum() const { return m_max; }
  double step() const { return m_step; }
  // Opens the sheet over `context`; the chosen weight, or none when it was closed another way.
  static QCoro::Task<std::optional<double>> pick(QWidget* context, const CatalogProduct& product);

signals:
  void chosen(double weight);

private:
  void refresh();
  CatalogProduct m_product;
  double m_min;
  double m_max;
  double m_step;
  double m_weight;
  QLabel* m_weightText = nullptr;
  QLabel* m_total = nullptr;
  QPushButton* m_minus = nullptr;
  QPushButton* m_plus = nullptr;
  QPushButton* m_add = nullptr;
  QList<QPushButton*> m_chips;
  std::vector<double> m_presets;
};

}  // namespace kivo
