/*
 * Works out which sections exist, which products belong to them and which printer they are bound
 * to, on plain values. Names are compared in two ways: the section lists and the table's count are
 * exact after trimming, while product lists, removal and rebinding go through sectionKey() and
 * ignore letter case. The functions that alter a configuration leave their argument untouched and
 * hand copyWith() just the fields they replace.
 */
#include "features/dashboard/presentation/screens/seller/printer_setup/section_printer_rules.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace kivo {

namespace {

// The sort is stable, so products whose lower-cased names are equal keep the order they came in.
void sortProductsByName(std::vector<SellerProductItem>& products) {
  std::stable_sort(products.begin(), products.end(), [](const SellerProductItem& a, const SellerProductItem& b) {
    return a.name.toLower() < b.name.toLower();
  });
}

QString sectionKey(const QString& section) { return section.trimmed().toLower(); }

}  // namespace

QStringList sortedSectionSet(const QStringList& names) {
  QSet<QString> seen;
  QStringList result;
  for (const QString& name : names) {
    const QString trimmed = name.trimmed();
    // " Bar" and "Bar" collapse into one entry, while "Bar" and "bar" both stay, because the set
    // holds the trimmed name with its letter case.
    if (trimmed.isEmpty() || seen.contains(trimmed)) continue;
    seen.insert(trimmed);
    result << trimmed;
  }
  std::sort(result.begin(), result.end());
  return result;
}

std::vector<SellerProductItem> mergeProductsWithSnapshot(const std::vector<SellerProductItem>& products,
                                                         const std::vector<SellerPosStoredProduct>& snapshot) {
  // With no snapshot the products come back in their given order, without the collecting and
  // sorting below.
  if (snapshot.empty()) return products;
  std::vector<SellerProductItem> collected;
  QHash<QString, size_t> positions;
  for (const SellerProductItem& product : products) {
    const auto found = positions.constFind(product.id);
    if (found != positions.constEnd()) {
      // When an id repeats, the later product replaces the earlier one but keeps its position.
      collected[*found] = product;
    } else {
      positions.insert(product.id, collected.size());
      collected.push_back(product);
    }
  }
  for (const SellerPosStoredProduct& stored : snapshot) {
    const auto found = positions.constFind(stored.id);
    // A stored product whose id is not in the list is skipped, so the snapshot can fill in
    // sections but cannot add products.
    if (found == positions.constEnd()) continue;
    SellerProductItem& product = collected[*found];
    if (product.section.trimmed().isEmpty() && !stored.section.trimmed().isEmpty()) product.section = stored.section.trimmed();
  }
  sortProductsByName(collected);
  return collected;
}

QStringList knownSectionsAfterLoad(const std::vector<SellerProductItem>& products, const SellerSectionPrinterConfig& config) {
  QStringList names;
  for (const SellerProductItem& product : products) names << product.section;
  names << config.customSections;
  for (const SellerSectionPrinterBinding& binding : config.sectionPrinters) names << binding.section;
  names << config.fallbackSection;
  return sortedSectionSet(names);
}

QStringList shownPrinterSections(const SellerSectionPrinterConfig& config, const QStringList& knownSections) {
  QStringList names = config.customSections;
  names << knownSections;
  for (const SellerSectionPrinterBinding& binding : config.sectionPrinters) names << binding.section;
  names << config.fallbackSection;
  return sortedSectionSet(names);
}

int exactSectionProductCount(const std::vector<SellerProductItem>& products, const QString& section) {
  // `section` is not trimmed here, so callers pass a trimmed name. For products in "Bar", "Bar "
  // and "bar", the section "Bar" counts 2, while productsInSection() returns 3.
  return int(std::count_if(products.begin(), products.end(),
                           [&](const SellerProductItem& product) { return product.section.trimmed() == section; }));
}

std::vector<SellerProductItem> productsInSection(const std::vector<SellerProductItem>& products, const QString& section) {
  const QString key = sectionKey(section);
  std::vector<SellerProductItem> result;
  for (const SellerProductItem& product : products) {
    if (sectionKey(product.section) == key) result.push_back(product);
  }
  sortProductsByName(result);
  return result;
}

std::vector<SellerProductItem> productsWithoutSection(const std::vector<SellerProductItem>& products) {
  std::vector<SellerProductItem> result;
  for (const SellerProductItem& product : products) {
    if (product.section.trimmed().isEmpty()) result.push_back(product);
  }
  sortProductsByName(result);
  return result;
}

bool isCustomSection(const SellerSectionPrinterConfig& config, const QString& section) {
  const QString key = sectionKey(section);
  return std::any_of(config.customSections.begin(), config.customSections.end(),
                     [&](const QString& custom) { return sectionKey(custom) == key; });
}

SellerSectionPrinterConfig withCustomSection(const SellerSectionPrinterConfig& config, const QString& name) {
  const QString trimmed = name.trimmed();
  if (trimmed.isEmpty()) return config;
  SellerSectionPrinterConfigChanges changes;
  // Adding a name that is already there changes nothing, as the set drops exact duplicates; "bar"
  // next to "Bar" becomes a second section.
  changes.customSections = sortedSectionSet(config.customSections + QStringList{trimmed});
  return config.copyWith(changes);
}

SellerSectionPrinterConfig withoutCustomSection(const SellerSectionPrinterConfig& config, const QString& section) {
  const QString key = sectionKey(section);
  QStringList custom;
  for (const QString& name : config.customSections) {
    if (sectionKey(name) != key) custom << name;
  }
  std::vector<SellerSectionPrinterBinding> bindings;
  for (const SellerSectionPrinterBinding& binding : config.sectionPrinters) {
    // The bindings have to go too, because shownPrinterSections() lists bound sections and would
    // bring the removed one back. A section that products still name can remain listed through the
    // known sections.
    if (sectionKey(binding.section) != key) bindings.push_back(binding);
  }
  SellerSectionPrinterConfigChanges changes;
  changes.customSections = custom;
  changes.sectionPrinters = bindings;
  return config.copyWith(changes);
}

SellerSectionPrinterConfig withSectionPrinter(const SellerSectionPrinterConfig& config, const QString& section,
                                              const QString& printerUrl, const QString& printerName) {
  const QString key = sectionKey(section);
  std::vector<SellerSectionPrinterBinding> bindings;
  for (const SellerSectionPrinterBinding& binding : config.sectionPrinters) {
    if (sectionKey(binding.section) != key) bindings.push_back(binding);
  }
  // Bindings for the same section in any letter case were left out above, so one remains. An empty
  // address is stored as a binding as well, which keeps the section in the list.
  bindings.push_back(SellerSectionPrinterBinding{section, printerUrl.trimmed(), printerName.trimmed()});
  std::stable_sort(bindings.begin(), bindings.end(),
                   [](const SellerSectionPrinterBinding& a, const SellerSectionPrinterBinding& b) { return a.section < b.section; });
  SellerSectionPrinterConfigChanges changes;
  changes.sectionPrinters = bindings;
  return config.copyWith(changes);
}

}  // namespace kivo
