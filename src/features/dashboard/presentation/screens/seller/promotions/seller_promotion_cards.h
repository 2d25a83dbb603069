#pragma once

#include "features/dashboard/domain/common/seller_product_item.h"
#include "features/dashboard/presentation/screens/seller/promotions/seller_promotion_rules.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace kivo {

class PromotionImageFrame;

// What the two cards beside the offer form show: the editor's state as it stands.
struct PromotionCardsView {
  const seller::PromotionForm* form = nullptr;
  bool saving = false;
  bool loadingTargets = false;
  std::optional<QString> loadError;
  const std::vector<SellerProductItem>* products = nullptr;  // in the order the list shows them
  const QStringList* categories = nullptr;
  QString apiBase;
};

// What the targets card tells the editor.
struct PromotionTargetsActions {
  std::function<void(const QString& id)> toggleProduct;
  std::function<void(const QString& name)> toggleCategory;
  std::function<void()> retry;
  std::function<void(const QString& text)> productSearchChanged;
  std::function<void(const QString& text)> categorySearchChanged;
};

// The product list of the targets card: rows made as they scroll into view, in a framed box at
// most 420 high.
class PromotionProductList : public QWidget {
  Q_OBJECT
public:
  static constexpr int kMaxHeight = 420;
  static constexpr int kBatch = 24;

  PromotionProductList(std::vector<SellerProductItem> products, QStringList selected, bool saving, QString apiBase,
                       std::function<void(const QString&)> toggle, QWidget* parent = nullptr);
  // How many rows exist so far.
  int builtRows() const;
  // Makes rows until at least `rows` exist (or all do).
  void buildAtLeast(int rows);
  // Scrolls to `value` once the rows are laid out.
  void restoreScroll(int value);
  int productCount() const { return int(m_products.size()); }
  QScrollArea* scrollArea() const { return m_scroll; }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  void buildMore(int count);
  void fitHeight();
  std::vector<SellerProductItem> m_products;
  QStringList m_selected;
  bool m_saving;
  QString m_apiBase;
  std::function<void(const QString&)> m_toggle;
  QScrollArea* m_scroll;
  QVBoxLayout* m_rows;
  int m_built = 0;
};

// "Target": the loading bar, the failure with Retry, "Applies to all products.", or the chips,
// the search and the list of products or categories with the count of the whole selection.
class PromotionTargetsCard : public QWidget {
  Q_OBJECT
public:
  static constexpr int kProductChips = 10;
  static constexpr int kCategoryChips = 12;

  explicit PromotionTargetsCard(PromotionTargetsActions actions, QWidget* parent = nullptr);
  void showView(const PromotionCardsView& view);
  QLineEdit* productSearch() const { return m_productSearch; }
  QLineEdit* categorySearch() const { return m_categorySearch; }

private:
  void retranslate();
  PromotionTargetsActions m_actions;
  QLabel* m_heading;
  QProgressBar* m_progress;
  QLabel* m_error;
  QPushButton* m_retry;
  QLabel* m_all;
  QLineEdit* m_productSearch;
  QLineEdit* m_categorySearch;
  QWidget* m_productPart;
  QWidget* m_categoryPart;
  QVBoxLayout* m_productLayout;
  QVBoxLayout* m_categoryLayout;
  QPointer<QWidget> m_productChips;
  QPointer<QWidget> m_productList;
  QPointer<QWidget> m_categoryChips;
  QPointer<QWidget> m_categoryFilters;
  QLabel* m_productCaption;
  QLabel* m_categoryCaption;
  QLabel* m_productCount;
  QLabel* m_categoryCount;
  bool m_arabic = false;
};

// "Customer view": the offer's picture (or its place), the name with the auto-apply badge, and
// the pills of its type, target, value, minimum order, uses, stacking and times.
class PromotionSummaryCard : public QWidget {
  Q_OBJECT
public:
  explicit PromotionSummaryCard(QWidget* parent = nullptr);
  void showView(const PromotionCardsView& view);
  // The pills' texts as shown (tests).
  QStringList pillTexts() const;
  QString nameText() const;
  QString badgeText() const;

private:
  QLabel* m_heading;
  QVBoxLayout* m_inner;
  QPointer<PromotionImageFrame> m_image;
  std::optional<QString> m_imageUrl;
  bool m_imageShown = false;
  bool m_imageArabic = false;  // the language of the picture's placeholder
  QLabel* m_name;
  QPointer<QLabel> m_badge;
  QWidget* m_nameRow;
  QPointer<QWidget> m_pills;
};

}  // namespace kivo
