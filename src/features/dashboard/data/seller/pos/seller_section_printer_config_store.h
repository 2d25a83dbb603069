#pragma once

#include "core/platform/direct_printing.h"
#include "features/dashboard/domain/seller/pos/seller_section_printer_config.h"

#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

namespace kivo {

class KivoHttpClient;
class Preferences;

// The device copy of the printing configuration, under "seller_pos_<seller>.section_printers".
class SellerSectionPrinterConfigStore {
public:
  // The empty configuration for a missing, blank or undecodable value.
  static QCoro::Task<SellerSectionPrinterConfig> load(QString sellerId);
  static QCoro::Task<SellerSectionPrinterConfig> load(QString sellerId, Preferences& preferences);
  // Returns false when the preferences could not be written.
  static QCoro::Task<bool> save(SellerSectionPrinterConfig config, QString sellerId);
  static QCoro::Task<bool> save(SellerSectionPrinterConfig config, QString sellerId, Preferences& preferences);

  static QString preferenceKey(const QString& sellerId);
};

// The device copy merged with the copy in the seller profile (the service wins where it holds a
// value) and stored back when it has data. Any failure of the service, the merge or the write
// gives the device copy unchanged, without a message.
QCoro::Task<SellerSectionPrinterConfig> loadEffectiveSellerSectionPrinterConfig(KivoHttpClient& api, QString sellerId);

// The printers the system lists, or none when it cannot list them.
QList<ListedPrinter> listSellerSectionPrinters();

}  // namespace kivo
