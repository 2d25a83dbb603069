#pragma once

#include "features/dashboard/domain/seller/seller_order.h"
#include "features/dashboard/presentation/screens/seller/printing/section_ticket_routing.h"

#include <QByteArray>
#include <QImage>
#include <QPageSize>
#include <QString>
#include <QUrl>

#include <qcoro/qcorotask.h>

#include <optional>

namespace kivo {

class KivoHttpClient;

// The roll-paper receipt of one online order: a single page 58 mm wide (a page format between 48
// and 60 mm wide is taken as given), as tall as the order needs, in the context's language
// (right to left in Arabic). The store name and logo come from the seller's profile; failing to
// read them leaves them out. A missing font or logo asset, or a document that cannot be written,
// is raised.
QCoro::Task<QByteArray> buildPrintableSellerOrderPdf(SellerPrintingContext context, SellerOrder order,
                                                     std::optional<QPageSize> pageFormat = std::nullopt);

// A page height in points bounded to 55 mm .. 320 mm.
double resolveSellerReceiptHeight(double heightPt);

// The receipt's page width in millimetres for an offered page format.
double sellerReceiptWidthMm(const std::optional<QPageSize>& pageFormat);
// The estimated page height in millimetres, 115 .. 320.
double sellerReceiptHeightMm(const SellerOrder& order);
// What the lines of the receipt show of one line's add-ons: "6x Cheese - EGP 5".
QStringList sellerReceiptOptionLines(const SellerOrderItem& item, bool arabic);
// The unit price of a line without its add-ons, 0 .. the unit price.
double sellerReceiptBaseUnitPrice(const SellerOrderItem& item);

// The store logo at a profile's image path: none for a blank path or any failure. An address on
// the API's own origin is fetched with the API client; any other host with a plain client of its
// own, so the bearer token and the cookies never leave for another host.
QCoro::Task<QImage> fetchSellerStoreLogo(KivoHttpClient* api, QString profileImagePath);
// Whether `address` has the scheme, host and port of `apiBase`.
bool isApiOrigin(const QUrl& address, const QUrl& apiBase);

}  // namespace kivo
