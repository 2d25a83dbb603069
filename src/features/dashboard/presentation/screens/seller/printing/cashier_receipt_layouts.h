#pragma once

#include "features/dashboard/domain/seller/pos/local_pos_order.h"
#include "features/dashboard/domain/seller/seller_receipt_template_preset.h"
#include "features/dashboard/domain/seller/pos/seller_section_printer_config.h"

#include <QByteArray>
#include <QString>

#include <qcoro/qcorotask.h>

namespace kivo {

class KivoHttpClient;

// What a cashier receipt takes from the screen that prints it: the language, and the API client
// the store name is fetched over (none: no store name).
struct CashierReceiptContext {
  bool arabic = false;
  KivoHttpClient* api = nullptr;
};

// The delivery template for a phone order (order type trimmed and lower-cased), the cashier
// template otherwise, normalised with the fallback "modern".
QString cashierReceiptTemplateForOrder(const SellerSectionPrinterConfig& config, const LocalPosOrder& order);

// "classic", "compact" and "modern" get their own layouts; every other template the preset one.
QCoro::Task<QByteArray> buildCashierReceiptPdfForOrder(LocalPosOrder order, SellerSectionPrinterConfig config,
                                                       bool revision, QString printerUrl, CashierReceiptContext context);

QCoro::Task<QByteArray> buildClassicReceiptPdf(LocalPosOrder order, SellerSectionPrinterConfig config, bool revision,
                                               QString printerUrl, CashierReceiptContext context);
QByteArray buildCompactReceiptPdf(const LocalPosOrder& order, const SellerSectionPrinterConfig& config, bool revision,
                                  const QString& printerUrl, bool arabic);
QCoro::Task<QByteArray> buildCompactV2ReceiptPdf(LocalPosOrder order, SellerSectionPrinterConfig config, bool revision,
                                                 QString printerUrl, CashierReceiptContext context);
QByteArray buildPresetReceiptPdf(const LocalPosOrder& order, const SellerSectionPrinterConfig& config, bool revision,
                                 const SellerReceiptTemplatePreset& preset, const QString& printerUrl, bool arabic);

// The estimated page heights in millimetres, before the content is measured.
double classicReceiptHeightMm(const LocalPosOrder& order);
double compactReceiptHeightMm(const LocalPosOrder& order);
double presetReceiptHeightMm(const LocalPosOrder& order);

// The seller profile's store name, trimmed; "" when there is no client or the request fails.
QCoro::Task<QString> fetchReceiptStoreName(KivoHttpClient* api);

}  // namespace kivo
