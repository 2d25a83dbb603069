#pragma once

#include "core/utils/json.h"
#include "features/customer/domain/product_option_group.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

namespace kivo {

// The products of the whole platform and of one store, as the administration lists, reads and
// edits them. Lenient: a missing or malformed value gives the field's default, never a failure.

// One row of the platform's product list.
struct AdminProductRow {
  std::int64_t id = 0;
  QString name;
  QString seller;  // the store or seller name
  QString category;
  double price = 0.0;
  std::int64_t stockQuantity = 0;  // "stock_quantity"
  QString status;                  // the status label as sent
  QString createdAt;               // "created_at", as sent

  static AdminProductRow fromJson(const Json& json);
  bool operator==(const AdminProductRow&) const = default;
};

// The store a product belongs to.
struct AdminProductDetailsStore {
  std::int64_t id = 0;
  QString name;

  static AdminProductDetailsStore fromJson(const Json& json);
  bool operator==(const AdminProductDetailsStore&) const = default;
};

// One product in full, as the product page reads and saves it.
struct AdminProductDetailsProduct {
  std::int64_t id = 0;
  QString name;
  QString description;
  QString category;
  std::optional<QString> sku;
  std::optional<QString> section;  // the store's menu section
  double price = 0.0;
  std::int64_t stockQuantity = 0;  // "stock_quantity"
  QString status;
  bool isActive = false;            // "is_active" exactly true
  bool requiresDeposit = false;     // "requires_deposit" exactly true
  double depositAmount = 0.0;       // "deposit_amount"
  // The object elements of "option_groups", each read at its place in the whole list (other
  // elements count too), so a group without an id is "group_" and that place + 1.
  std::vector<ProductOptionGroup> optionGroups;
  // pickScalarString of "image_url", "imageUrl", "image"; else the first of `images`, else none.
  std::optional<QString> imageUrl;
  // parseImageList of the first present of "images", "image", "image_url", "imageUrl".
  QStringList images;
  double rating = 0.0;
  std::int64_t reviews = 0;
  AdminProductDetailsStore store;

  static AdminProductDetailsProduct fromJson(const Json& json);
  bool operator==(const AdminProductDetailsProduct&) const = default;
};

// The reply of the product read and of the product update.
struct AdminProductDetails {
  AdminProductDetailsProduct product;

  static AdminProductDetails fromJson(const Json& json);
  bool operator==(const AdminProductDetails&) const = default;
};

// One product of a store, as the store detail shows it and the spreadsheet export writes it.
struct AdminStoreProductSummary {
  QString id;
  QString name;
  QString category;
  double price = 0.0;
  QString status;         // the status label
  bool isActive = false;  // "is_active" exactly true
  QString description;
  QString sku;
  std::int64_t stock = 0;  // "stock", else "stock_quantity"
  QString section;
  // The first present of "images", "image_url", "image": a list as the text forms of its
  // elements, neither trimmed nor filtered (null gives "null"); another value as its one text,
  // trimmed, unless that is empty.
  QStringList images;
  // "option_groups", else "optionGroups": the list as sent (not parsed), else an empty list.
  Json optionGroups = Json::array();

  // A copy with another active flag and status label (after switching the product on or off).
  AdminStoreProductSummary copyWith(bool active, const QString& statusLabel) const;

  static AdminStoreProductSummary fromJson(const Json& json);
  bool operator==(const AdminStoreProductSummary&) const = default;
};

// What the product page saves: every field is sent, texts as they are.
struct AdminProductUpdateInput {
  QString name;
  QString description;
  QString category;
  QString sku;
  QString section;
  double price = 0.0;
  std::int64_t stock = 0;
  bool active = false;
  bool requiresDeposit = false;
  double depositAmount = 0.0;
  // Option-group objects in the shared option format, as the product editor parsed them.
  std::vector<Json> optionGroups;
};

// One product picture to upload: its bytes under its file name.
struct AdminProductImageFile {
  QByteArray bytes;
  QString fileName;
};

}  // namespace kivo
