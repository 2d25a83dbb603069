#pragma once

#include "features/dashboard/domain/seller/pos/local_pos_order.h"
#include "features/dashboard/domain/seller/pos/pos_local_product.h"
#include "features/dashboard/presentation/screens/seller/printing/section_ticket_routing.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>
#include <vector>

namespace kivo {

// Prints point-of-sale orders for the point-of-sale screen: the cashier receipt (archived on the
// device), then one ticket per section. One job at a time; every failure is raised to the caller,
// and jobs sent before it stay printed.
class SellerPosOrderPrinter {
public:
  // `sellerId` keys the configuration; `signedInUserId` keys the last-ticket store.
  SellerPosOrderPrinter(SellerPrintingContext context, QString sellerId, QString signedInUserId);

  // The screen's products at the time of printing; they decide the sections.
  void setProducts(std::vector<PosLocalProduct> products) { m_products = std::move(products); }
  // The screen's language at the time of printing: the documents' texts and direction.
  void setArabic(bool arabic) { m_context.arabic = arabic; }

  // `asOrderEdit` not given: the order's own edited-revision flag.
  QCoro::Task<void> printOrder(LocalPosOrder order, std::optional<bool> asOrderEdit = std::nullopt);
  QCoro::Task<void> printOrderSectionsOnly(LocalPosOrder order);

private:
  QCoro::Task<void> printSectionTickets(LocalPosOrder order, SellerSectionPrinterConfig config, bool revision,
                                        QString previousUrl);

  SellerPrintingContext m_context;
  QString m_sellerId;
  QString m_ticketSellerId;
  std::vector<PosLocalProduct> m_products;
};

}  // namespace kivo
