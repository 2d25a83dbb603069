#pragma once

#include "core/utils/json.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace kivo {

// A store linked to the office; the store operations name it by `sellerId`.
struct DeliveryOfficeStoreRow {
  QString sellerId;
  QString storeName;
  QString sellerName;
  QString phone;
  bool isActive = false;
  bool isStoreOpen = false;
  QString logoUrl;  // trimmed
  std::optional<double> sellerCommissionPercent;  // a fraction of 1
  bool collectCommissionFromDelivery = false;
  std::optional<double> productMarkupPercent;  // a fraction of 1

  // The row of a store that is not among the office's stores.
  static const DeliveryOfficeStoreRow& empty();

  static DeliveryOfficeStoreRow fromJson(const Json& json);
  bool operator==(const DeliveryOfficeStoreRow&) const = default;
};

// One confirmed remittance of a store.
struct DeliveryOfficeStoreRemittanceRow {
  QString periodFrom;
  QString periodTo;
  std::int64_t ordersCount = 0;
  double grossSales = 0.0;
  double invoiceAmount = 0.0;
  double actualAmount = 0.0;
  double differenceAmount = 0.0;
  QString confirmedByName;
  QString confirmedAt;

  static DeliveryOfficeStoreRemittanceRow fromJson(const Json& json);
  bool operator==(const DeliveryOfficeStoreRemittanceRow&) const = default;
};

struct DeliveryOfficeStoreRemittanceOrder {
  QString orderId;
  QString displayId;
  QString customer;
  QString deliveredAt;
  double grossSales = 0.0;
  double collectedAmount = 0.0;
  double commissionPercent = 0.0;
  double commissionAmount = 0.0;
  bool alreadyInvoiced = false;

  static DeliveryOfficeStoreRemittanceOrder fromJson(const Json& json);
  bool operator==(const DeliveryOfficeStoreRemittanceOrder&) const = default;
};

// What a store owes the office for the open period, with its earlier remittances.
struct DeliveryOfficeStoreRemittancePreview {
  DeliveryOfficeStoreRow store;
  QString periodFrom;
  QString periodTo;
  std::int64_t ordersCount = 0;
  std::int64_t billableOrdersCount = 0;
  double grossSales = 0.0;
  double commissionPercent = 0.0;
  double invoiceAmount = 0.0;
  std::vector<DeliveryOfficeStoreRemittanceOrder> orders;
  std::vector<DeliveryOfficeStoreRemittanceRow> history;
  std::optional<DeliveryOfficeStoreRemittanceRow> lastRemittance;

  static DeliveryOfficeStoreRemittancePreview fromJson(const Json& json);
  bool operator==(const DeliveryOfficeStoreRemittancePreview&) const = default;
};

}  // namespace kivo
