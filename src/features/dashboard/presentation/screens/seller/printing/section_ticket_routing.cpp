/*
 * Works out which kitchen or bar section prints each order line, groups the lines by that section
 * and sends one PDF ticket per group to the section's printer. Online orders are grouped, laid
 * out, printed and then remembered in the preferences, under one JSON map per seller. A reprint
 * starts from that remembered entry: its source decides whether the order is fetched again from
 * the portal or rebuilt from the local point-of-sale store. The section depends on the
 * configuration and products loaded at the time of the call, so the same order can be grouped
 * differently later.
 */
#include "features/dashboard/presentation/screens/seller/printing/section_ticket_routing.h"

#include "core/settings/preferences.h"
#include "core/utils/time_source.h"
#include "features/dashboard/data/common/clock_wait.h"
#include "features/dashboard/data/seller/seller_pdf_printing.h"
#include "features/dashboard/data/seller/seller_portal_repository.h"
#include "features/dashboard/data/seller/pos/seller_pos_device_store.h"
#include "features/dashboard/data/seller/pos/seller_pos_local_store.h"
#include "features/dashboard/data/seller/pos/seller_section_printer_config_store.h"
#include "features/dashboard/domain/seller/pos/local_pos_option_texts.h"
#include "features/dashboard/domain/seller/seller_order.h"
#include "features/dashboard/presentation/screens/seller/printing/receipt_texts.h"
#include "features/dashboard/presentation/screens/seller/printing/seller_receipt_printing.h"

#include <QHash>

#include <chrono>

namespace kivo {

namespace {

QString generalSection(bool arabic) { return arabic ? QStringLiteral("عام") : QStringLiteral("General"); }

// Rules 2 to 5 of a product's section, after its own section.
QString sectionFromCategories(const QString& primaryCategory, const QStringList& categories,
                              const SellerSectionPrinterConfig& config, bool present) {
  // Without a product there are no categories to read, and the empty result sends the caller on to
  // the fallback section.
  if (!present) return {};
  // The primary category is tried first, but a mapped category further down still beats an
  // unmapped primary one: with primary "Burgers" unmapped and "Hot" mapped to "Kitchen", the
  // result is "Kitchen".
  QStringList ordered{primaryCategory};
  ordered += categories;
  for (const QString& category : ordered) {
    if (category.trimmed().isEmpty()) continue;
    const QString mapped = config.resolveSectionForCategory(category.trimmed());
    if (!mapped.isEmpty()) return mapped;
  }
  // Nothing is mapped, so a category name itself serves as the section name.
  if (!primaryCategory.trimmed().isEmpty()) return primaryCategory.trimmed();
  // A blank first category gives an empty string here, which the caller treats as no result, so
  // later unmapped categories are not considered.
  if (!categories.isEmpty()) return categories.front().trimmed();
  return {};
}

// A null ownSection stands for "no product", while an empty one means a product without a section
// of its own. Both public resolvers for products end here, so point-of-sale and stored products
// follow the same rules. The last step returns a non-empty name, so a line cannot end up without a
// section.
QString productSection(const QString* ownSection, const QString& primaryCategory, const QStringList& categories,
                       const SellerSectionPrinterConfig& config, bool arabic) {
  if (ownSection && !ownSection->trimmed().isEmpty()) return ownSection->trimmed();
  const QString fromCategories = sectionFromCategories(primaryCategory, categories, config, ownSection != nullptr);
  if (!fromCategories.isEmpty()) return fromCategories;
  if (!config.fallbackSection.trimmed().isEmpty()) return config.fallbackSection.trimmed();
  return generalSection(arabic);
}

// Searches the groups in sequence instead of using a map, because their order is the order in
// which the tickets are printed. The line is moved into an existing group or into a new one, never
// both.
void appendToGroup(SectionTicketGroups& groups, const QString& section, SectionTicketLine line) {
  for (auto& group : groups) {
    if (group.first == section) {  // exact names: "Grill" and "grill" are two groups
      group.second.push_back(std::move(line));
      return;
    }
  }
  groups.push_back({section, {std::move(line)}});
}

// Local time without a zone suffix, with three or six decimals. The milliseconds come from the
// division by 1000 and the remainder is appended padded to three digits: a time ending in 123045
// microseconds gives ".123045", one ending in 123000 gives ".123".
QString localIsoWithMicros(TimeSource& clock) {
  const qint64 micros = clock.nowMicros();
  const QDateTime local = QDateTime::fromMSecsSinceEpoch(micros / 1000).toLocalTime();
  QString iso = local.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
  if (micros % 1000 != 0) iso += QString::number(micros % 1000).rightJustified(3, QLatin1Char('0'));
  return iso;
}

// storedSummary chooses the options text: the summary saved with the item, or a text built anew
// from the item. The reprint takes the saved one.
SectionTicketGroups groupStoredOrder(const LocalPosOrder& order, const std::vector<PosLocalProduct>& products,
                                     const SellerSectionPrinterConfig& config, bool arabic, bool storedSummary) {
  // Holds pointers into products, which must therefore stay unchanged until the grouping is done.
  QHash<QString, const PosLocalProduct*> byId;
  for (const PosLocalProduct& product : products) byId.insert(product.id, &product);
  SectionTicketGroups groups;
  for (const LocalPosOrderItem& item : order.items) {
    // An item whose product is no longer in the list gets a null pointer and so lands in the
    // fallback or general section instead of being dropped.
    const PosLocalProduct* product = byId.value(item.productId, nullptr);
    const QString section = resolvePosProductSection(product, config, arabic).trimmed();
    const QString options = storedSummary ? item.selectedSummary : localPosOrderItemSelectedOptionsText(item);
    appendToGroup(groups, section, SectionTicketLine{item.name, item.qty, options, QString()});
  }
  return groups;
}

}  // namespace

QString resolvePosProductSection(const PosLocalProduct* product, const SellerSectionPrinterConfig& config, bool arabic) {
  if (!product) return productSection(nullptr, {}, {}, config, arabic);
  return productSection(&product->section, product->primaryCategory, product->categories, config, arabic);
}

QString publicResolveProductSection(const SellerPosStoredProduct* product, const SellerSectionPrinterConfig& config,
                                    bool arabic) {
  if (!product) return productSection(nullptr, {}, {}, config, arabic);
  return productSection(&product->section, product->primaryCategory, product->categories, config, arabic);
}

// Unlike a product's categories, the unmapped categories of the line are not used as section
// names. A line with the unmapped category "Drinks" whose product has the section "Bar" goes to
// "Bar".
QString publicResolveSellerOrderItemSection(const SellerOrderItem& item, const SellerPosStoredProduct* product,
                                            const SellerSectionPrinterConfig& config, bool arabic) {
  if (!item.section.trimmed().isEmpty()) return item.section.trimmed();
  for (const QString& category : item.categories) {
    if (category.trimmed().isEmpty()) continue;
    const QString mapped = config.resolveSectionForCategory(category.trimmed());
    if (!mapped.isEmpty()) return mapped;
  }
  return publicResolveProductSection(product, config, arabic);
}

SectionTicketGroups groupLocalOrderItemsBySection(const LocalPosOrder& order, const std::vector<PosLocalProduct>& products,
                                                  const SellerSectionPrinterConfig& config, bool arabic) {
  return groupStoredOrder(order, products, config, arabic, false);
}

// The comparison here is looser than the one that formed the groups: for "Grill", "grill" and
// "Bar", asking for "Grill" returns only "Bar". The names returned keep their spelling and order.
QStringList otherSectionNames(const SectionTicketGroups& groups, const QString& section) {
  const QString key = section.trimmed().toLower();
  QStringList others;
  for (const auto& group : groups) {
    if (group.first.trimmed().toLower() != key) others << group.first;
  }
  return others;
}

// The texts and the PDF are taken by value, so the coroutine owns them while it is suspended in
// the pause or the print.
QCoro::Task<void> printSectionTicketAfterPause(QByteArray pdf, QString jobName, QString printerUrl, QString previousUrl,
                                               TimeSource* clock) {
  if (usesSameSellerPrinterRoute(previousUrl, printerUrl)) co_await settleSellerPrinterQueue(clock);
  co_await printSellerPdfBytes(pdf, jobName, printerUrl);
}

// The values are matched to the fields by position, and all four are strings, so reordering the
// fields would mix them up without a compile error. The same holds where remember builds an entry.
SellerLastSectionTicketMeta SellerLastSectionTicketMeta::fromJson(const Json& json) {
  return SellerLastSectionTicketMeta{json::readTrimmedText(json, "section"), json::readTrimmedText(json, "orderId"),
                                     json::readTrimmedText(json, "source"), json::readTrimmedText(json, "printedAtIso")};
}

Json SellerLastSectionTicketMeta::toJson() const {
  Json json = Json::object();
  json["section"] = section.toStdString();
  json["orderId"] = orderId.toStdString();
  json["source"] = source.toStdString();
  json["printedAtIso"] = printedAtIso.toStdString();
  return json;
}

// The seller id is normalised first, so that reading and writing reach the same entry for
// spellings that normalise alike.
QString SellerLastSectionTicketStore::preferenceKey(const QString& sellerId) {
  return QStringLiteral("seller_pos_") + SellerPosDeviceStore::normalizeSellerId(sellerId) +
         QStringLiteral(".last_section_tickets");
}

// Missing, unparsable or non-object content counts as no entries, and the next remember then
// replaces it with a fresh map.
QMap<QString, SellerLastSectionTicketMeta> SellerLastSectionTicketStore::read(Preferences& preferences,
                                                                            const QString& sellerId) {
  QMap<QString, SellerLastSectionTicketMeta> entries;
  const QString stored = preferences.getString(preferenceKey(sellerId)).value_or(QString()).trimmed();
  if (stored.isEmpty()) return entries;
  const Json decoded = json::parseBoundedOrDiscarded(stored.toStdString());
  if (decoded.is_discarded() || !decoded.is_object()) return entries;
  for (const auto& [key, value] : decoded.items()) {
    // Keys are normalised again on reading, so stored keys differing only in case or outer spaces
    // collapse into one, the later one winning. A value that is not an object is read as an empty
    // one and its key is kept.
    entries.insert(QString::fromStdString(key).trimmed().toLower(),
                   SellerLastSectionTicketMeta::fromJson(value.is_object() ? value : Json::object()));
  }
  return entries;
}

// Takes the order id before the section, while find takes the section first; both are strings, so
// the compiler does not catch a swap.
QCoro::Task<void> SellerLastSectionTicketStore::remember(QString orderId, QString section, QString sellerId,
                                                         QString source, TimeSource* clock) {
  const QString key = section.trimmed().toLower();
  // An entry without a section could not be looked up, and one without an order id could not be
  // reprinted.
  if (key.isEmpty() || orderId.trimmed().isEmpty()) co_return;
  // Read, change and write with nothing awaited in between.
  Preferences& preferences = Preferences::instance();
  QMap<QString, SellerLastSectionTicketMeta> entries = read(preferences, sellerId);
  // The key is lower-cased, but the entry keeps the section's own spelling. An earlier entry for
  // the section is replaced, so one ticket per section is remembered.
  entries.insert(key, SellerLastSectionTicketMeta{section.trimmed(), orderId.trimmed(), source.trimmed(),
                                                  localIsoWithMicros(clock ? *clock : TimeSource::system())});
  Json map = Json::object();
  for (auto it = entries.cbegin(); it != entries.cend(); ++it) map[it.key().toStdString()] = it.value().toJson();
  preferences.setString(preferenceKey(sellerId), QString::fromStdString(map.dump()));
  co_return;
}

QCoro::Task<QMap<QString, SellerLastSectionTicketMeta>> SellerLastSectionTicketStore::load(QString sellerId) {
  co_return read(Preferences::instance(), sellerId);
}

// Returns a copy of the entry, or nothing when the section has no remembered ticket.
QCoro::Task<std::optional<SellerLastSectionTicketMeta>> SellerLastSectionTicketStore::find(QString section, QString sellerId) {
  const QMap<QString, SellerLastSectionTicketMeta> entries = read(Preferences::instance(), sellerId);
  const auto it = entries.constFind(section.trimmed().toLower());
  if (it == entries.cend()) co_return std::nullopt;
  co_return *it;
}

// Needs a non-null context.api. The order is held by value because it is read again after each
// print.
QCoro::Task<void> printSellerOrderSectionTickets(SellerPrintingContext context, SellerOrder order, QString sellerId,
                                                 std::optional<QString> onlySection) {
  const SellerSectionPrinterConfig config = co_await loadEffectiveSellerSectionPrinterConfig(*context.api, sellerId);
  if (!config.sectionPrintingEnabled) co_return;
  const SellerPosDeviceSnapshot snapshot = co_await SellerPosDeviceStore::readSnapshot(sellerId);
  // Lines are matched to stored products by name, trimmed and lower-cased; of products sharing a
  // name the last one wins. The pointers refer to snapshot, which lives until the coroutine ends.
  QHash<QString, const SellerPosStoredProduct*> byName;
  for (const SellerPosStoredProduct& product : snapshot.products) {
    const QString name = product.name.trimmed().toLower();
    if (!name.isEmpty()) byName.insert(name, &product);
  }
  SectionTicketGroups groups;
  for (const SellerOrderItem& item : order.items) {
    const QString name = item.name.trimmed().toLower();
    const SellerPosStoredProduct* product = name.isEmpty() ? nullptr : byName.value(name, nullptr);
    const QString section = publicResolveSellerOrderItemSection(item, product, config, context.arabic);
    appendToGroup(groups, section,
                  SectionTicketLine{item.name, item.qty, sellerOrderItemSelectedOptionsOnlyText(item),
                                    sellerOrderItemNoteText(context.arabic, item)});
  }
  const QString label = QStringLiteral("K#") + order.id;
  // No section, or a blank one, means all sections are printed.
  const QString only = onlySection.value_or(QString()).trimmed().toLower();
  QString previousUrl;
  for (const auto& [section, lines] : groups) {
    // Skipped sections do not touch previousUrl, so a pause depends only on tickets really sent.
    // The filter ignores case, so "grill" prints both a "Grill" and a "grill" group.
    if (!only.isEmpty() && section.trimmed().toLower() != only) continue;
    const QString url = resolvedPrinterUrlForSection(config, section);
    // The other sections are taken from all groups, so a ticket printed alone still names the rest
    // of the order.
    SectionTicketInput input{false, config, order.createdAtIso, order.customerName, lines, order.id,
                             otherSectionNames(groups, section), url, label, section};
    const QByteArray pdf = buildPublicSectionTicketPdf(input, context.arabic);
    const QString jobName = QStringLiteral("kivo-order-section-") + order.id + QStringLiteral("-") + section + QStringLiteral(".pdf");
    co_await printSectionTicketAfterPause(pdf, jobName, url, previousUrl, context.clock);
    const QString source = QStringLiteral("remote");
    // Recorded only after the print has returned. If a print throws, the loop ends there: earlier
    // sections stay remembered and the failed one keeps its previous entry.
    co_await SellerLastSectionTicketStore::remember(order.id, section, sellerId, source, context.clock);
    previousUrl = url;
  }
}

QCoro::Task<bool> reprintLastSectionTicketForSeller(SellerPrintingContext context, QString section, QString sellerId) {
  const std::optional<SellerLastSectionTicketMeta> last = co_await SellerLastSectionTicketStore::find(section, sellerId);
  if (!last) co_return false;
  // Any source other than "local", including an empty one, is treated as an online order.
  if (last->source != QLatin1String("local")) {
    SellerPortalRepository portal(*context.api);
    const SellerOrder order = co_await portal.fetchOrder(last->orderId);
    const std::optional<QString> only = section;
    // This goes through the normal online path, so the reprint also renews the remembered entry.
    co_await printSellerOrderSectionTickets(context, order, sellerId, only);
    co_return true;
  }
  SellerPosLocalStore store = co_await SellerPosLocalStore::open(sellerId);
  const SellerPosSnapshot snapshot = co_await store.read();
  const LocalPosOrder* order = nullptr;
  for (const LocalPosOrder& candidate : snapshot.orders) {
    if (candidate.id.trimmed() == last->orderId.trimmed()) {
      order = &candidate;
      break;
    }
  }
  if (!order) co_return false;
  const SellerSectionPrinterConfig config = co_await loadEffectiveSellerSectionPrinterConfig(*context.api, sellerId);
  // Grouped with the current products and configuration, not with those of the first print.
  const SectionTicketGroups groups = groupStoredOrder(*order, snapshot.products, config, context.arabic, true);
  const QString wanted = section.trimmed().toLower();
  for (const auto& [name, lines] : groups) {
    if (name.trimmed().toLower() != wanted) continue;
    const QString url = resolvedPrinterUrlForSection(config, name);
    // A queue number of 12 gives "K#12"; a missing number or one below 1 falls back to the order
    // id.
    const QString label = order->queueNumber && *order->queueNumber >= 1
                              ? QStringLiteral("K#") + QString::number(*order->queueNumber)
                              : QStringLiteral("K#") + order->id;
    SectionTicketInput input{false, config, order->createdAtIso, order->customerName, lines, order->id,
                             otherSectionNames(groups, name), url, label, name};
    const QByteArray pdf = buildStoredLocalSectionTicketPdf(input, context.arabic);
    const QString jobName =
        QStringLiteral("kivo-pos-section-") + order->id + QStringLiteral("-") + name + QStringLiteral("-reprint.pdf");
    // Prints directly: a single job needs no pause, and the remembered entry keeps its time.
    co_await printSellerPdfBytes(pdf, jobName, url);
    co_return true;
  }
  // Reached when the order no longer has a group of that name, for instance after its products
  // moved to another section.
  co_return false;
}

}  // namespace kivo
