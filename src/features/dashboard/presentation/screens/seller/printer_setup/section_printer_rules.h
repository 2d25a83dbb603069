#pragma once

#include "features/dashboard/domain/seller/pos/seller_pos_device_snapshot.h"
#include "features/dashboard/domain/common/seller_product_item.h"
#include "features/dashboard/domain/seller/pos/seller_section_printer_config.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace kivo {

// The rules of the section printers screen that need no widget.

// Names trimmed, blanks dropped, duplicates removed exactly, sorted by character codes.
QStringList sortedSectionSet(const QStringList& names);

// The service's products with their blank sections filled from the device's snapshot (the
// service's own section always wins), collected by id, sorted by lower-cased name.
std::vector<SellerProductItem> mergeProductsWithSnapshot(const std::vector<SellerProductItem>& products,
                                                         const std::vector<SellerPosStoredProduct>& snapshot);

// The sections a load knows: the products' own, then the configuration's custom sections,
// bound sections and fallback section.
QStringList knownSectionsAfterLoad(const std::vector<SellerProductItem>& products, const SellerSectionPrinterConfig& config);

// The sections the screen lists: custom, known, bound and fallback, as an exact sorted set.
QStringList shownPrinterSections(const SellerSectionPrinterConfig& config, const QStringList& knownSections);

// The products whose trimmed section equals `section` exactly (the table's count).
int exactSectionProductCount(const std::vector<SellerProductItem>& products, const QString& section);
// The products of a section, any letter case, sorted by lower-cased name.
std::vector<SellerProductItem> productsInSection(const std::vector<SellerProductItem>& products, const QString& section);
std::vector<SellerProductItem> productsWithoutSection(const std::vector<SellerProductItem>& products);
// Whether some custom section equals `section`, both trimmed and lower-cased.
bool isCustomSection(const SellerSectionPrinterConfig& config, const QString& section);

// The configuration with `name` (trimmed) as a further custom section; unchanged for a blank name.
SellerSectionPrinterConfig withCustomSection(const SellerSectionPrinterConfig& config, const QString& name);
// The configuration without every custom section and binding named like `section` (any case).
SellerSectionPrinterConfig withoutCustomSection(const SellerSectionPrinterConfig& config, const QString& section);
// The configuration with `section` bound to `printerUrl` (trimmed; empty: the main printer) and
// the printer's listed name, bindings sorted by section.
SellerSectionPrinterConfig withSectionPrinter(const SellerSectionPrinterConfig& config, const QString& section,
                                              const QString& printerUrl, const QString& printerName);

}  // namespace kivo
