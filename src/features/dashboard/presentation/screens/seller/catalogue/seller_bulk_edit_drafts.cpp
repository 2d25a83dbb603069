/*
 * Holds the unsaved edits of a bulk product table and turns them into a save request. Each product
 * gets a draft of plain text fields, filled from the product and kept by id in m_drafts; sync()
 * matches the drafts to a new product list without losing the edits that must stay. Before a save,
 * bulkRowProblem() has to pass a row, because bulkSaveRow() replaces unreadable numbers with
 * fallbacks instead of failing. mergeBulkSaveReply() then puts the returned products into the
 * page, and bulkSaveMessage() words the result.
 */
#include "features/dashboard/presentation/screens/seller/catalogue/seller_bulk_edit_drafts.h"

#include "core/utils/json_read.h"
#include "features/dashboard/domain/common/seller_order_json_read.h"
#include "features/dashboard/presentation/screens/seller/catalogue/seller_catalogue_rules.h"

#include <QRegularExpression>

#include <cmath>

namespace kivo::seller {

QString bulkDraftPriceText(double price) {
  // Whole prices lose their decimals: 12.0 gives "12" and 12.5 gives "12.50". The finite test and
  // the 1e15 limit keep the cast within qint64, where an out-of-range double would be undefined
  // behaviour.
  if (std::isfinite(price) && price == std::trunc(price) && std::fabs(price) < 1e15) {
    return QString::number(static_cast<qint64>(price));
  }
  return QString::number(price, 'f', 2);
}

QStringList splitBulkCategories(const QString& text) {
  // A run of separators counts as one, and blank pieces are dropped below: "Tea, ,Coffee||Milk"
  // gives Tea, Coffee and Milk.
  static const QRegularExpression separators(QStringLiteral("[,\\r\\n|]+"));
  QStringList out;
  for (const QString& piece : text.split(separators)) {
    const QString trimmed = piece.trimmed();
    if (!trimmed.isEmpty()) out << trimmed;
  }
  return out;
}

SellerBulkEditableDraft SellerBulkEditableDraft::fromProduct(const SellerProductItem& product) {
  SellerBulkEditableDraft draft;
  draft.resetFromProduct(product);
  return draft;
}

// Overwrites every edit, drops a picked image and marks the draft clean, so callers must first
// decide that the edits may go.
void SellerBulkEditableDraft::resetFromProduct(const SellerProductItem& product) {
  nameText = product.name;
  descriptionText = product.description;
  categoriesText = product.categories.join(QStringLiteral(", "));
  stockText = QString::number(product.stock);
  priceText = bulkDraftPriceText(product.price);
  availableToday = product.availableToday;
  images = product.images;
  pickedImage.reset();
  dirty = false;
}

QString SellerBulkEditableDraft::previewImage() const {
  // A picked image comes before the stored ones, but one with a blank path is passed over.
  if (pickedImage && !pickedImage->path.trimmed().isEmpty()) return pickedImage->path;
  return images.isEmpty() ? QString() : images.first();
}

// The pointer leads into m_drafts, so use it before the next ensure() or sync(), which add and
// remove entries.
SellerBulkEditableDraft* SellerBulkDrafts::find(const QString& id) {
  for (auto& [key, draft] : m_drafts) {
    if (key == id) return &draft;
  }
  return nullptr;
}

const SellerBulkEditableDraft* SellerBulkDrafts::find(const QString& id) const {
  // The cast is sound because the other find() changes nothing, and the result is const again.
  return const_cast<SellerBulkDrafts*>(this)->find(id);
}

SellerBulkEditableDraft& SellerBulkDrafts::ensure(const SellerProductItem& product) {
  // An existing draft is returned as it stands, even if the product has changed since; only sync()
  // refreshes it.
  if (SellerBulkEditableDraft* draft = find(product.id)) return *draft;
  m_drafts.emplace_back(product.id, SellerBulkEditableDraft::fromProduct(product));
  return m_drafts.back().second;
}

// Drafts of products no longer listed are removed, edited or not. For the rest, keepDirty outranks
// resetAll: with resetAll on, A and B edited and keepDirty holding only B, A is refilled from its
// product and B keeps its edits. A clean draft is always refilled.
void SellerBulkDrafts::sync(const std::vector<SellerProductItem>& products, bool resetAll, const QSet<QString>& keepDirty) {
  QSet<QString> ids;
  for (const SellerProductItem& product : products) ids.insert(product.id);
  std::erase_if(m_drafts, [&ids](const auto& entry) { return !ids.contains(entry.first); });
  for (const SellerProductItem& product : products) {
    SellerBulkEditableDraft* draft = find(product.id);
    if (!draft) {
      m_drafts.emplace_back(product.id, SellerBulkEditableDraft::fromProduct(product));
    } else if (keepDirty.contains(product.id) && draft->dirty) {
      continue;
    } else if (resetAll || !draft->dirty) {
      draft->resetFromProduct(product);
    }
  }
}

int SellerBulkDrafts::dirtyCount() const {
  int count = 0;
  for (const auto& entry : m_drafts) count += entry.second.dirty ? 1 : 0;
  return count;
}

QStringList SellerBulkDrafts::dirtyIds() const {
  QStringList ids;
  for (const auto& [id, draft] : m_drafts) {
    if (draft.dirty) ids << id;
  }
  return ids;
}

namespace {

// A reason that stops the save, then the row's name in quotes.
QString rowNamedMessage(const QString& reason, const QString& name) {
  return reason + QLatin1Char(' ') + QLatin1Char('"') + name.trimmed() + QLatin1Char('"');
}

}  // namespace

BulkPriceProblem bulkPriceProblem(const QString& priceText) {
  const std::optional<double> price = parseSellerDecimalInput(priceText);
  // The parsed value is read only after the empty case is ruled out. Zero is a valid price.
  if (!price || !std::isfinite(*price)) return BulkPriceProblem::unreadable;
  if (*price < 0) return BulkPriceProblem::negative;
  return BulkPriceProblem::none;
}

QString bulkPriceProblemMessage(BulkPriceProblem problem, const QString& name, bool arabic) {
  QString reason;
  if (problem == BulkPriceProblem::negative) {
    reason = arabic ? QStringLiteral("يجب أن يكون السعر 0 أو أكثر.") : QStringLiteral("Price must be 0 or more.");
  } else {
    // Every value but negative gets this text, none included, so callers rule out none first.
    reason = arabic ? QStringLiteral("سعر غير صالح.") : QStringLiteral("Invalid price.");
  }
  return rowNamedMessage(reason, name);
}

std::optional<QString> bulkRowProblem(const SellerBulkEditableDraft& draft, bool arabic) {
  // The price is checked before the stock and only the first problem is reported.
  if (const BulkPriceProblem price = bulkPriceProblem(draft.priceText); price != BulkPriceProblem::none) {
    return bulkPriceProblemMessage(price, draft.nameText, arabic);
  }
  // Sent as 0, a stock typed as "7.5" would empty the shelf.
  if (!json::parseDecimalInteger(draft.stockText.trimmed())) {
    return rowNamedMessage(arabic ? QStringLiteral("مخزون غير صالح.") : QStringLiteral("Invalid stock."), draft.nameText);
  }
  return std::nullopt;
}

Json bulkSaveRow(const QString& productId, const SellerBulkEditableDraft& draft, const QStringList& images) {
  Json row = Json::object();
  row["id"] = seller_json::bodyId(productId);
  row["name"] = draft.nameText.trimmed().toStdString();
  row["description"] = draft.descriptionText.trimmed().toStdString();
  // An unreadable price would go out as 0 here, so the row must have passed bulkRowProblem()
  // first.
  row["price"] = parseSellerDecimalInput(draft.priceText).value_or(0.0);
  row["stock"] = parseSellerWholeInput(draft.stockText, 0);
  row["availableToday"] = draft.availableToday;
  Json categories = Json::array();
  for (const QString& category : splitBulkCategories(draft.categoriesText)) categories.push_back(category.toStdString());
  row["categories"] = std::move(categories);
  Json addresses = Json::array();
  for (const QString& image : images) {
    if (const QString trimmed = image.trimmed(); !trimmed.isEmpty()) addresses.push_back(trimmed.toStdString());
  }
  row["images"] = std::move(addresses);
  return row;
}

// Keeps the page's order and length. With page A, B, C, reply B, X and sent ids A, B, only B is
// replaced, X is ignored and returnedIds holds just B, which shows that A did not come back.
BulkSaveMerge mergeBulkSaveReply(const std::vector<SellerProductItem>& page, const std::vector<SellerProductItem>& reply,
                                 const QStringList& sentIds) {
  BulkSaveMerge merge;
  merge.products = page;
  for (SellerProductItem& product : merge.products) {
    for (const SellerProductItem& saved : reply) {
      if (saved.id == product.id) {
        product = saved;
        if (sentIds.contains(saved.id)) merge.returnedIds.insert(saved.id);
        break;
      }
    }
  }
  return merge;
}

QString bulkSaveMessage(int returnedCount, int savedOfSent, int sentCount, bool arabic) {
  // With 1 of 2 sent rows returned the text is "Saved 1 of 2 products."; once all are back, it
  // counts returnedCount instead.
  if (savedOfSent < sentCount) {
    return arabic ? QStringLiteral("تم حفظ %1 من %2 منتج.").arg(savedOfSent).arg(sentCount)
                  : QStringLiteral("Saved %1 of %2 products.").arg(savedOfSent).arg(sentCount);
  }
  return arabic ? QStringLiteral("تم حفظ %1 منتج بنجاح.").arg(returnedCount)
                : QStringLiteral("Saved %1 products successfully.").arg(returnedCount);
}

}  // namespace kivo::seller
