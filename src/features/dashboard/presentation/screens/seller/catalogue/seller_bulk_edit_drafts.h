#pragma once

// The editable rows of the products table: one draft per product of the page, kept by id in the
// order in which they were added, and the rules by which a saved row is written.

#include "core/platform/image_picker.h"
#include "core/utils/json.h"
#include "features/dashboard/domain/common/seller_product_item.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

namespace kivo::seller {

// "25" for a whole price, else exactly two decimals ("25.50").
QString bulkDraftPriceText(double price);
// The categories text split at every run of ",", line breaks and "|"; pieces trimmed, empty ones
// dropped.
QStringList splitBulkCategories(const QString& text);

struct SellerBulkEditableDraft {
  QString nameText;
  QString descriptionText;
  QString categoriesText;
  QString stockText;
  QString priceText;
  bool availableToday = false;
  QStringList images;
  std::optional<PickedImage> pickedImage;
  bool dirty = false;

  static SellerBulkEditableDraft fromProduct(const SellerProductItem& product);
  void resetFromProduct(const SellerProductItem& product);
  void markDirty() { dirty = true; }
  // The picked file's path when one is picked and its path is not blank, else the first image.
  QString previewImage() const;
};

// The drafts by product id, in insertion order.
class SellerBulkDrafts {
public:
  SellerBulkEditableDraft* find(const QString& id);
  const SellerBulkEditableDraft* find(const QString& id) const;
  // The draft of `product`, made from it when there is none.
  SellerBulkEditableDraft& ensure(const SellerProductItem& product);
  // Drops the drafts of products not in `products`; adds the missing ones; resets the others when
  // `resetAll` is set or they are clean. `keepDirty` names drafts that stay as they are whatever
  // `resetAll` says.
  void sync(const std::vector<SellerProductItem>& products, bool resetAll, const QSet<QString>& keepDirty = {});
  int dirtyCount() const;
  bool hasDirty() const { return dirtyCount() > 0; }
  // The ids of the dirty drafts, in insertion order.
  QStringList dirtyIds() const;
  int size() const { return int(m_drafts.size()); }

private:
  std::vector<std::pair<QString, SellerBulkEditableDraft>> m_drafts;
};

// A row's price as the save reads it: "," read as "."; none when it does not read, and negative
// when it is below 0 (both stop the save).
enum class BulkPriceProblem { none, unreadable, negative };
BulkPriceProblem bulkPriceProblem(const QString& priceText);
// The message that stops the save: the product form's price text and the row's name in quotes.
QString bulkPriceProblemMessage(BulkPriceProblem problem, const QString& name, bool arabic);

// What stops the save of a row, by the row's name: a price that does not read or is below 0, or
// a stock that is no whole number; none when the row can be sent.
std::optional<QString> bulkRowProblem(const SellerBulkEditableDraft& draft, bool arabic);

// The saved row, keys in order: id (the body-id rule), name, description, price, stock,
// availableToday, categories, images. The row must have passed bulkRowProblem.
Json bulkSaveRow(const QString& productId, const SellerBulkEditableDraft& draft, const QStringList& images);

// The page after a save: each product the reply holds replaces the page's product of its id.
struct BulkSaveMerge {
  std::vector<SellerProductItem> products;
  QSet<QString> returnedIds;  // the sent ids the reply held
};
BulkSaveMerge mergeBulkSaveReply(const std::vector<SellerProductItem>& page, const std::vector<SellerProductItem>& reply,
                                 const QStringList& sentIds);
// "Saved N products successfully." when every sent row came back; "Saved N of M products." when
// fewer did.
QString bulkSaveMessage(int returnedCount, int savedOfSent, int sentCount, bool arabic);

}  // namespace kivo::seller
