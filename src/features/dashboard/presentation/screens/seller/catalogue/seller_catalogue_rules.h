#pragma once

#include "core/network/paging.h"
#include "features/dashboard/domain/common/seller_product_item.h"

#include <QString>
#include <QStringList>

#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

namespace kivo::seller {

// ---- Category labels and the store activity ------------------------------------------------------

// The trimmed category; in Arabic the label of the known stored names ("dairy" -> "ألبان",
// looked up trimmed and lower-cased), any other name trimmed with its case kept.
QString localizedSellerCategoryLabel(const QString& text, bool arabic);
// Each category's label, empty ones dropped, joined with ", ".
QString localizedSellerCategoryList(const QStringList& categories, bool arabic);
// Suggested products are offered to pharmacies and groceries (trimmed, any case).
bool supportsSuggestedProductsActivity(const QString& activity);

// ---- The product list --------------------------------------------------------------------------

// Scanner input or a typed SKU: at least 4 characters after trimming, all ASCII letters, digits,
// ".", "_", "-" or "/".
bool looksLikeScannerOrSku(const QString& text);
// How long the search waits after the last change: 120 ms for scanner-like text, else 350 ms.
std::chrono::milliseconds sellerProductSearchDelay(const QString& text);
// The list without later products whose id was already seen, in order.
std::vector<SellerProductItem> uniqueSellerProducts(const std::vector<SellerProductItem>& products);
SellerProductItem withAvailability(SellerProductItem product, bool availableToday);
// The running number of a row over the whole result: (page - 1) x 10 + the row counted from 1.
int sellerProductRowNumber(int page, int rowIndex, int perPage = 10);
// "EGP " and the price rounded to a whole number, in both languages.
QString sellerProductTablePrice(double price);
// "seller_products_table_<current_page>_<search>_<availability>_<category>" (texts trimmed).
QString sellerProductsTableName(const ApiPagination& pagination, const QString& search, const QString& availability,
                                const QString& category);
// The card grid's columns: 3 from 1260, 2 from 860, else 1; and the tiles' width-to-height ratio.
int sellerProductCardColumns(int panelWidth);
double sellerProductCardAspect(int columns);
// The quick actions' columns: 4 on a desktop window with a card of at least 1180, 2 from 720,
// else 1; and the tiles' width-to-height ratio.
int sellerQuickActionColumns(bool desktopWindow, int cardWidth);
double sellerQuickActionAspect(int columns);
// The card's category and SKU line: the first category's label and the trimmed SKU, each when not
// blank, joined with " • ".
QString sellerProductCardMeta(const SellerProductItem& product, bool arabic);
// The compact facts of a low card: "Stock: 5  •  Price: EGP 20  •  ★ 4.5".
QString sellerProductCompactFacts(const SellerProductItem& product, bool arabic);

// ---- The product form -------------------------------------------------------------------------

// A typed price or weight: trimmed, every "," read as ".", none when it is no decimal.
std::optional<double> parseSellerDecimalInput(const QString& text);
// A typed whole number: trimmed, `fallback` when it is none ("3.5" is none).
std::int64_t parseSellerWholeInput(const QString& text, std::int64_t fallback);
// `categories` with `name` added when missing, sorted by UTF-16 code units.
QStringList withCustomCategory(const QStringList& categories, const QString& name);
// After an upload: the old addresses then the new ones, blanks left out, repeats kept.
QStringList appendUploadedImages(const QStringList& images, const QStringList& uploaded);
// After a found picture: it first, then the others, blanks and repeats left out.
QStringList withSkuImageFirst(const QStringList& images, const QString& path);
// The notice after a found picture: 'Suggested image added from <source>.' (the source name, else
// its address), or 'Suggested image added from SKU lookup.'.
QString skuImageFoundMessage(const QString& sourceName, const QString& sourceUrl, bool arabic);

}  // namespace kivo::seller
