#pragma once

#include "core/utils/json.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

namespace kivo {

// The printer of one preparation section.
struct SellerSectionPrinterBinding {
  QString section;
  QString printerUrl;
  QString printerName;

  static SellerSectionPrinterBinding fromJson(const Json& json);
  Json toJson() const;
  bool operator==(const SellerSectionPrinterBinding&) const = default;
};

// The paper width one receipt or ticket is laid out for.
struct SellerReceiptPaperSpec {
  double paperWidthMm = 72.0;
  bool operator==(const SellerReceiptPaperSpec&) const = default;
};

// Maps that keep their insertion order, as the stored JSON objects do.
using OrderedWidths = std::vector<std::pair<QString, double>>;
using OrderedSections = std::vector<std::pair<QString, QString>>;

// The fields copyWith may replace; the rest are carried over.
struct SellerSectionPrinterConfigChanges {
  std::optional<bool> sectionPrintingEnabled;
  std::optional<QString> cashierPrinterUrl;
  std::optional<QString> cashierPrinterName;
  std::optional<QString> deliveryCashierPrinterUrl;
  std::optional<QString> deliveryCashierPrinterName;
  std::optional<QString> cashierReceiptTemplate;
  std::optional<QString> deliveryReceiptTemplate;
  std::optional<QString> sectionReceiptTemplate;
  std::optional<double> paperWidthMm;
  std::optional<OrderedWidths> printerPaperWidthsMm;
  std::optional<QStringList> customSections;
  std::optional<std::vector<SellerSectionPrinterBinding>> sectionPrinters;
};

// One store's printing set-up; the same JSON for the device copy and the copy in the seller
// profile. Defaults are those of the empty configuration.
struct SellerSectionPrinterConfig {
  bool sectionPrintingEnabled = true;
  QString cashierPrinterUrl;
  QString cashierPrinterName;
  QString deliveryCashierPrinterUrl;
  QString deliveryCashierPrinterName;
  QString cashierReceiptTemplate = QStringLiteral("modern");
  QString deliveryReceiptTemplate = QStringLiteral("compact");
  QString sectionReceiptTemplate = QStringLiteral("compact");
  double paperWidthMm = 72.0;
  OrderedWidths printerPaperWidthsMm;
  QString fallbackSection;
  QStringList customSections;  // trimmed, distinct, sorted by character codes
  OrderedSections categorySections;
  std::vector<SellerSectionPrinterBinding> sectionPrinters;

  // Lenient: a missing, null or wrongly typed value gives its default.
  static SellerSectionPrinterConfig fromJson(const Json& json);
  Json toJson() const;
  // Never touches fallbackSection or categorySections.
  SellerSectionPrinterConfig copyWith(const SellerSectionPrinterConfigChanges& changes) const;

  // The printer of the first binding whose section matches (trimmed, any case), trimmed; "" else.
  QString resolvePrinterUrlForSection(const QString& section) const;
  // The section of the first category key that matches (trimmed, any case), trimmed; "" else.
  QString resolveSectionForCategory(const QString& category) const;
  // The width stored for the printer (addresses compared trimmed and lower-cased), else the
  // store's paper width.
  double resolvePaperWidthMmForPrinter(const QString& printerUrl) const;

  bool operator==(const SellerSectionPrinterConfig&) const = default;
};

// A number as it is, any other value parsed from its text (null as "null"); 72.0 for what does
// not parse; then clamped to 48..100 and rounded to one decimal, an exact tie going up.
double normalizeSellerPaperWidthMm(const Json& value);
double normalizeSellerPaperWidthMm(double value);
// A boolean as it is; otherwise the text (null as ""), trimmed and lower-cased: "false", "0" and
// "no" are false, everything else (the empty text included) is true.
bool sellerConfigBool(const Json& value);

// The remote copy wins where it holds a value; see the field rules in the source.
SellerSectionPrinterConfig mergeSellerSectionPrinterConfigs(const SellerSectionPrinterConfig& remote,
                                                            const SellerSectionPrinterConfig& local);
// Whether the configuration differs from the empty one.
bool sellerSectionPrinterConfigHasData(const SellerSectionPrinterConfig& config);
SellerReceiptPaperSpec sellerPaperSpecForConfig(const SellerSectionPrinterConfig& config, const QString& printerUrl);

// A printer address as it is compared everywhere: trimmed and lower-cased.
QString normalizedSellerPrinterRoute(const QString& printerUrl);

}  // namespace kivo
