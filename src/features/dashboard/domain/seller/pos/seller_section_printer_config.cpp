/*
 * Reads one store's printing set-up from JSON, writes it back, edits and merges copies of it, and
 * answers which printer, section and paper width apply. Reading cleans the input: texts are
 * trimmed, widths are brought into range, and entries with a blank key are dropped. Changes made
 * through copyWith are stored as given, so the lookups trim, lower-case and clamp again instead of
 * relying on clean fields. Merging lays the remote copy over the local one, with its own rule for
 * each kind of field. The functions work on their arguments and return new values; there is no
 * shared state and no required order of calls.
 */
#include "features/dashboard/domain/seller/pos/seller_section_printer_config.h"

#include "core/utils/fixed_decimals.h"
#include "core/utils/json_read.h"
#include "features/dashboard/domain/seller/seller_receipt_template_preset.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace kivo {

namespace {

// The first key whose value is an object.
const Json* firstPrinterConfigObject(const Json& json, std::initializer_list<std::string_view> keys) {
  // A null or other kind of value under an earlier spelling does not end the search, so an object
  // under a later spelling is still found. The result is nullptr when there is none.
  for (std::string_view key : keys) {
    const Json* value = json::find(json, key);
    if (value && value->is_object()) return value;
  }
  return nullptr;
}

// Replaces the value in place when the key is already there, so the key keeps its first position;
// otherwise appends. Keys are compared exactly: putting "a" = 80 into [a 72, b 58] gives [a 80, b
// 58], while "A" would become a third entry. This is how a vector of pairs keeps its keys
// distinct.
template <typename Value>
void putOrdered(std::vector<std::pair<QString, Value>>& entries, const QString& key, Value value) {
  for (auto& entry : entries) {
    if (entry.first == key) {
      entry.second = std::move(value);
      return;
    }
  }
  entries.emplace_back(key, std::move(value));
}

// When none of the spellings is there, the lookup yields a null pointer, which goes to the
// normalizer together with the fallback.
QString templateValue(const Json& json, std::initializer_list<std::string_view> keys, const QString& fallback) {
  return normalizeSellerReceiptTemplate(json::findAny(json, keys), fallback);
}

// Blank entries are dropped and repeats are found after trimming, with case kept: {" Grill",
// "Bar", "", "Grill"} gives {"Bar", "Grill"}, but "bar" and "Bar" would both stay.
QStringList sortedDistinct(const QStringList& sections) {
  QStringList result;
  for (const QString& section : sections) {
    const QString trimmed = section.trimmed();
    if (!trimmed.isEmpty() && !result.contains(trimmed)) result << trimmed;
  }
  std::sort(result.begin(), result.end());  // UTF-16 code units
  return result;
}

// Text of nothing but spaces counts as blank. The chosen text is returned untrimmed, and the local
// one is returned even if it is blank too.
QString remoteUnlessBlank(const QString& remote, const QString& local) {
  return remote.trimmed().isEmpty() ? local : remote;
}

}  // namespace

QString normalizedSellerPrinterRoute(const QString& printerUrl) { return printerUrl.trimmed().toLower(); }

double normalizeSellerPaperWidthMm(double value) {
  // This has to come before the clamp: NaN would pass through std::clamp unchanged, and an
  // infinity would turn into 48 or 100 instead of the default.
  if (!std::isfinite(value)) return 72.0;
  const double clamped = std::clamp(value, 48.0, 100.0);
  // Rounds by way of decimal text: 79.96 becomes "80.0" and then 80.0. Normalizing a result again
  // changes nothing, so reading, writing and looking up may each do it.
  return formatFixedDecimals(clamped, 1).toDouble();
}

// Lets a width stored as text count like a number: "80" gives 80.0, and "200" is clamped to 100.0.
// A null, which the reader passes for an absent width, ends at 72.0.
double normalizeSellerPaperWidthMm(const Json& value) {
  if (value.is_number()) return normalizeSellerPaperWidthMm(value.get<double>());
  const QString text = value.is_null() ? QStringLiteral("null") : json::toText(value);
  const std::optional<double> parsed = json::parseDecimalNumber(text);
  if (!parsed) return 72.0;
  return normalizeSellerPaperWidthMm(*parsed);
}

// Only three texts turn a setting off, so an unknown word leaves it on: " No " is false, "off" is
// true.
bool sellerConfigBool(const Json& value) {
  if (value.is_boolean()) return value.get<bool>();
  const QString text = json::toText(value).trimmed().toLower();
  return !(text == QLatin1String("false") || text == QLatin1String("0") || text == QLatin1String("no"));
}

// A binding without a section comes back with that field blank; the configuration reader then
// drops it. A blank printer is kept.
SellerSectionPrinterBinding SellerSectionPrinterBinding::fromJson(const Json& json) {
  SellerSectionPrinterBinding binding;
  binding.section = json::readTrimmedText(json, "section");
  binding.printerUrl = json::readTrimmedText(json, "printerUrl");
  binding.printerName = json::readTrimmedText(json, "printerName");
  return binding;
}

Json SellerSectionPrinterBinding::toJson() const {
  Json json = Json::object();
  json["section"] = section.toStdString();
  json["printerUrl"] = printerUrl.toStdString();
  json["printerName"] = printerName.toStdString();
  return json;
}

SellerSectionPrinterConfig SellerSectionPrinterConfig::fromJson(const Json& json) {
  SellerSectionPrinterConfig config;
  // When the key is absent the field keeps its default, true.
  if (const Json* enabled = json::findAny(json, {"sectionPrintingEnabled", "section_printing_enabled"})) {
    config.sectionPrintingEnabled = sellerConfigBool(*enabled);
  }
  config.cashierPrinterUrl = json::readTrimmedText(json, "cashierPrinterUrl");
  config.cashierPrinterName = json::readTrimmedText(json, "cashierPrinterName");
  config.deliveryCashierPrinterUrl = json::readTrimmedText(json, "deliveryCashierPrinterUrl");
  config.deliveryCashierPrinterName = json::readTrimmedText(json, "deliveryCashierPrinterName");
  config.cashierReceiptTemplate =
      templateValue(json, {"cashierReceiptTemplate", "cashier_receipt_template"}, QStringLiteral("modern"));
  config.deliveryReceiptTemplate =
      templateValue(json, {"deliveryReceiptTemplate", "delivery_receipt_template"}, QStringLiteral("compact"));
  config.sectionReceiptTemplate =
      templateValue(json, {"sectionReceiptTemplate", "section_receipt_template"}, QStringLiteral("compact"));
  const Json* width = json::findAny(json, {"paperWidthMm", "paper_width_mm", "receiptPaperWidthMm"});
  config.paperWidthMm = normalizeSellerPaperWidthMm(width ? *width : Json());
  if (const Json* widths = firstPrinterConfigObject(json, {"printerPaperWidthsMm", "printer_paper_widths_mm"})) {
    // Two keys may become the same once trimmed, such as "p1" and " p1 "; the later width then
    // replaces the earlier one at the first one's position.
    for (const auto& [key, value] : widths->items()) {
      const QString printer = QString::fromStdString(key).trimmed();
      if (!printer.isEmpty()) putOrdered(config.printerPaperWidthsMm, printer, normalizeSellerPaperWidthMm(value));
    }
  }
  config.fallbackSection = json::readTrimmedText(json, "fallbackSection");
  if (const Json* sections = json::find(json, "customSections"); sections && sections->is_array()) {
    QStringList texts;
    // Entries that are not strings are taken by their text; blank ones are left out by
    // sortedDistinct.
    for (const Json& item : *sections) texts << json::toText(item);
    config.customSections = sortedDistinct(texts);
  }
  if (const Json* categories = json::find(json, "categorySections"); categories && categories->is_object()) {
    for (const auto& [key, value] : categories->items()) {
      const QString category = QString::fromStdString(key).trimmed();
      const QString section = json::toText(value).trimmed();
      // A category with a blank section is dropped, so it cannot hide a later key that differs
      // only in case: with "Pizza" blank and "pizza" set to "Oven", a lookup of either finds
      // "Oven".
      if (!category.isEmpty() && !section.isEmpty()) putOrdered(config.categorySections, category, section);
    }
  }
  if (const Json* bindings = json::find(json, "sectionPrinters"); bindings && bindings->is_array()) {
    for (const Json& item : *bindings) {
      // Entries that are not objects are skipped without failing the rest. Several bindings for
      // one section are all kept, in order; the printer lookup uses the first.
      if (!item.is_object()) continue;
      SellerSectionPrinterBinding binding = SellerSectionPrinterBinding::fromJson(item);
      if (!binding.section.isEmpty()) config.sectionPrinters.push_back(std::move(binding));
    }
  }
  return config;
}

// Writes every field, defaults and blanks included, under the first of the spellings the reader
// accepts, so a configuration read from the underscored keys is written with the others.
Json SellerSectionPrinterConfig::toJson() const {
  Json json = Json::object();
  json["sectionPrintingEnabled"] = sectionPrintingEnabled;
  json["cashierPrinterUrl"] = cashierPrinterUrl.toStdString();
  json["cashierPrinterName"] = cashierPrinterName.toStdString();
  json["deliveryCashierPrinterUrl"] = deliveryCashierPrinterUrl.toStdString();
  json["deliveryCashierPrinterName"] = deliveryCashierPrinterName.toStdString();
  json["cashierReceiptTemplate"] = cashierReceiptTemplate.toStdString();
  json["deliveryReceiptTemplate"] = deliveryReceiptTemplate.toStdString();
  json["sectionReceiptTemplate"] = sectionReceiptTemplate.toStdString();
  json["paperWidthMm"] = paperWidthMm;
  // Starting from an explicit object or array makes an empty list come out as {} or [] and not as
  // null.
  Json widths = Json::object();
  // Widths set through copyWith have not been normalized yet, so a stored 120 is written as 100.
  for (const auto& [printer, width] : printerPaperWidthsMm) widths[printer.toStdString()] = normalizeSellerPaperWidthMm(width);
  json["printerPaperWidthsMm"] = std::move(widths);
  json["fallbackSection"] = fallbackSection.toStdString();
  Json sections = Json::array();
  for (const QString& section : customSections) sections.push_back(section.toStdString());
  json["customSections"] = std::move(sections);
  Json categories = Json::object();
  for (const auto& [category, section] : categorySections) categories[category.toStdString()] = section.toStdString();
  json["categorySections"] = std::move(categories);
  Json bindings = Json::array();
  for (const SellerSectionPrinterBinding& binding : sectionPrinters) bindings.push_back(binding.toJson());
  json["sectionPrinters"] = std::move(bindings);
  return json;
}

// An unset change keeps the current value, while a set but empty one clears it: cashierPrinterUrl
// set to "" removes the address. Values are copied without trimming or clamping, and the original
// stays as it was.
SellerSectionPrinterConfig SellerSectionPrinterConfig::copyWith(const SellerSectionPrinterConfigChanges& changes) const {
  SellerSectionPrinterConfig copy = *this;
  if (changes.sectionPrintingEnabled) copy.sectionPrintingEnabled = *changes.sectionPrintingEnabled;
  if (changes.cashierPrinterUrl) copy.cashierPrinterUrl = *changes.cashierPrinterUrl;
  if (changes.cashierPrinterName) copy.cashierPrinterName = *changes.cashierPrinterName;
  if (changes.deliveryCashierPrinterUrl) copy.deliveryCashierPrinterUrl = *changes.deliveryCashierPrinterUrl;
  if (changes.deliveryCashierPrinterName) copy.deliveryCashierPrinterName = *changes.deliveryCashierPrinterName;
  if (changes.cashierReceiptTemplate) copy.cashierReceiptTemplate = *changes.cashierReceiptTemplate;
  if (changes.deliveryReceiptTemplate) copy.deliveryReceiptTemplate = *changes.deliveryReceiptTemplate;
  if (changes.sectionReceiptTemplate) copy.sectionReceiptTemplate = *changes.sectionReceiptTemplate;
  if (changes.paperWidthMm) copy.paperWidthMm = *changes.paperWidthMm;
  if (changes.printerPaperWidthsMm) copy.printerPaperWidthsMm = *changes.printerPaperWidthsMm;
  if (changes.customSections) copy.customSections = *changes.customSections;
  if (changes.sectionPrinters) copy.sectionPrinters = *changes.sectionPrinters;
  return copy;
}

QString SellerSectionPrinterConfig::resolvePrinterUrlForSection(const QString& section) const {
  const QString wanted = section.trimmed().toLower();
  // Without this, a blank section would match a binding whose own section is blank.
  if (wanted.isEmpty()) return {};
  for (const SellerSectionPrinterBinding& binding : sectionPrinters) {
    // The first match ends the search even if its address is blank. An empty result is left to the
    // caller; no other printer is tried here.
    if (binding.section.trimmed().toLower() == wanted) return binding.printerUrl.trimmed();
  }
  return {};
}

// When keys differ only in case, the earliest one decides. fallbackSection is not consulted, so an
// unknown category gives "".
QString SellerSectionPrinterConfig::resolveSectionForCategory(const QString& category) const {
  const QString wanted = category.trimmed().toLower();
  if (wanted.isEmpty()) return {};
  for (const auto& [key, section] : categorySections) {
    if (key.trimmed().toLower() == wanted) return section.trimmed();
  }
  return {};
}

// With "USB1" stored at 80 and a store width of 58, " usb1 " gives 80 and "usb2" or a blank
// address gives 58. Both paths normalize, so the result lies within 48..100 whatever the fields
// hold.
double SellerSectionPrinterConfig::resolvePaperWidthMmForPrinter(const QString& printerUrl) const {
  const QString route = normalizedSellerPrinterRoute(printerUrl);
  if (!route.isEmpty()) {
    for (const auto& [printer, width] : printerPaperWidthsMm) {
      if (normalizedSellerPrinterRoute(printer) == route) return normalizeSellerPaperWidthMm(width);
    }
  }
  return normalizeSellerPaperWidthMm(paperWidthMm);
}

SellerReceiptPaperSpec sellerPaperSpecForConfig(const SellerSectionPrinterConfig& config, const QString& printerUrl) {
  return SellerReceiptPaperSpec{config.resolvePaperWidthMmForPrinter(printerUrl)};
}

SellerSectionPrinterConfig mergeSellerSectionPrinterConfigs(const SellerSectionPrinterConfig& remote,
                                                            const SellerSectionPrinterConfig& local) {
  SellerSectionPrinterConfig merged;
  // A boolean has no blank state, so the remote value is taken outright: a remote true replaces a
  // local false.
  merged.sectionPrintingEnabled = remote.sectionPrintingEnabled;
  merged.cashierPrinterUrl = remoteUnlessBlank(remote.cashierPrinterUrl, local.cashierPrinterUrl);
  merged.cashierPrinterName = remoteUnlessBlank(remote.cashierPrinterName, local.cashierPrinterName);
  merged.deliveryCashierPrinterUrl = remoteUnlessBlank(remote.deliveryCashierPrinterUrl, local.deliveryCashierPrinterUrl);
  merged.deliveryCashierPrinterName = remoteUnlessBlank(remote.deliveryCashierPrinterName, local.deliveryCashierPrinterName);
  merged.fallbackSection = remoteUnlessBlank(remote.fallbackSection, local.fallbackSection);
  // A remote configuration left at its defaults still names its templates, and those are not
  // blank, so they win over the local ones.
  merged.cashierReceiptTemplate = remoteUnlessBlank(remote.cashierReceiptTemplate, local.cashierReceiptTemplate);
  merged.deliveryReceiptTemplate = remoteUnlessBlank(remote.deliveryReceiptTemplate, local.deliveryReceiptTemplate);
  merged.sectionReceiptTemplate = remoteUnlessBlank(remote.sectionReceiptTemplate, local.sectionReceiptTemplate);
  // 72.0 is the default width, so it counts as "not set" on the service.
  merged.paperWidthMm = remote.paperWidthMm == 72.0 ? local.paperWidthMm : remote.paperWidthMm;
  // Local entries go in first and remote ones over them: local [A 80, B 58] with remote [B 72, C
  // 80] gives [A 80, B 72, C 80]. Reversing the order would let the local values win. The
  // categories below follow the same pattern.
  merged.printerPaperWidthsMm = local.printerPaperWidthsMm;
  for (const auto& [printer, width] : remote.printerPaperWidthsMm) putOrdered(merged.printerPaperWidthsMm, printer, width);
  merged.categorySections = local.categorySections;
  for (const auto& [category, section] : remote.categorySections) putOrdered(merged.categorySections, category, section);
  // This is a union: a section listed on either side stays, so leaving it out of one copy does not
  // remove it.
  merged.customSections = sortedDistinct(local.customSections + remote.customSections);
  // Collected by the lower-cased section, a later binding replacing an earlier one.
  std::map<QString, SellerSectionPrinterBinding> bySection;
  // Local comes before remote so that the remote binding replaces the local one as a whole, its
  // spelling and even a blank printer included: local "Bar" and remote "bar" leave one binding,
  // spelled "bar".
  for (const auto* list : {&local.sectionPrinters, &remote.sectionPrinters}) {
    for (const SellerSectionPrinterBinding& binding : *list) {
      const QString key = binding.section.trimmed().toLower();
      if (!key.isEmpty()) bySection[key] = binding;
    }
  }
  for (auto& [key, binding] : bySection) merged.sectionPrinters.push_back(binding);
  // The map was walked by lower-cased key, so this sort puts the bindings in order of their own
  // spelling, capitals first: "bar", "Grill" becomes "Grill", "bar".
  std::stable_sort(merged.sectionPrinters.begin(), merged.sectionPrinters.end(),
                   [](const auto& a, const auto& b) { return a.section < b.section; });
  return merged;
}

// Printing switched off counts as data, since the default is on; text of only spaces does not. The
// literals repeat the defaults of the struct's fields and must change together with them, or an
// untouched configuration would be reported as holding data.
bool sellerSectionPrinterConfigHasData(const SellerSectionPrinterConfig& config) {
  const auto filled = [](const QString& text) { return !text.trimmed().isEmpty(); };
  return !config.sectionPrintingEnabled || filled(config.cashierPrinterUrl) || filled(config.cashierPrinterName) ||
         filled(config.deliveryCashierPrinterUrl) || filled(config.deliveryCashierPrinterName) ||
         config.cashierReceiptTemplate != QLatin1String("modern") ||
         config.deliveryReceiptTemplate != QLatin1String("compact") ||
         config.sectionReceiptTemplate != QLatin1String("compact") || config.paperWidthMm != 72.0 ||
         !config.printerPaperWidthsMm.empty() || filled(config.fallbackSection) || !config.customSections.isEmpty() ||
         !config.categorySections.empty() || !config.sectionPrinters.empty();
}

}  // namespace kivo
