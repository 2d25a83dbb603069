#pragma once

#include "features/dashboard/domain/seller/pos/local_pos_order.h"
#include "features/dashboard/domain/seller/pos/pos_local_product.h"
#include "features/dashboard/domain/seller/pos/seller_pos_device_snapshot.h"
#include "features/dashboard/domain/seller/pos/seller_section_printer_config.h"
#include "features/dashboard/presentation/screens/seller/printing/section_ticket_layouts.h"

#include <QMap>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>
#include <utility>
#include <vector>

namespace kivo {

class KivoHttpClient;
class Preferences;
class TimeSource;
struct SellerOrder;
struct SellerOrderItem;

// What routing and printing take from the screen that asks: the language, the API client and the
// clock the pause between two jobs for one printer runs on.
struct SellerPrintingContext {
  bool arabic = false;
  KivoHttpClient* api = nullptr;
  TimeSource* clock = nullptr;  // none: the system clock
};

// The lines of an order by section: sections in the order they first appear (names compared
// exactly), lines in the order of the order.
using SectionTicketGroups = std::vector<std::pair<QString, std::vector<SectionTicketLine>>>;

// The product's own section, else the first of its categories the configuration maps, else its
// primary (or first) category, else the fallback section, else "General" / "عام".
QString resolvePosProductSection(const PosLocalProduct* product, const SellerSectionPrinterConfig& config, bool arabic);
QString publicResolveProductSection(const SellerPosStoredProduct* product, const SellerSectionPrinterConfig& config,
                                    bool arabic);
// The line's own section, else the first of its categories the configuration maps, else the
// section of the matched stored product.
QString publicResolveSellerOrderItemSection(const SellerOrderItem& item, const SellerPosStoredProduct* product,
                                            const SellerSectionPrinterConfig& config, bool arabic);

// Groups a point-of-sale order by the given products (a later product with the same id wins).
SectionTicketGroups groupLocalOrderItemsBySection(const LocalPosOrder& order, const std::vector<PosLocalProduct>& products,
                                                  const SellerSectionPrinterConfig& config, bool arabic);
// The other group names, compared trimmed and lower-cased.
QStringList otherSectionNames(const SectionTicketGroups& groups, const QString& section);

// Prints one section ticket, first pausing when the job before it went to the same printer (both
// addresses trimmed, lower-cased and not empty).
QCoro::Task<void> printSectionTicketAfterPause(QByteArray pdf, QString jobName, QString printerUrl, QString previousUrl,
                                               TimeSource* clock);

struct SellerLastSectionTicketMeta {
  QString section;
  QString orderId;
  QString source;  // "local" or "remote"
  QString printedAtIso;

  static SellerLastSectionTicketMeta fromJson(const Json& json);
  Json toJson() const;
  bool operator==(const SellerLastSectionTicketMeta&) const = default;
};

// The last ticket printed for each section, under "seller_pos_<seller>.last_section_tickets",
// keyed by the section trimmed and lower-cased.
class SellerLastSectionTicketStore {
public:
  // Loads, changes and writes the whole map in one go, so overlapping print runs lose nothing.
  static QCoro::Task<void> remember(QString orderId, QString section, QString sellerId, QString source,
                                    TimeSource* clock = nullptr);
  static QCoro::Task<QMap<QString, SellerLastSectionTicketMeta>> load(QString sellerId);
  static QCoro::Task<std::optional<SellerLastSectionTicketMeta>> find(QString section, QString sellerId);

  static QString preferenceKey(const QString& sellerId);
  static QMap<QString, SellerLastSectionTicketMeta> read(Preferences& preferences, const QString& sellerId);
};

// Prints the section tickets of an online order (all, or only `onlySection`) and remembers each.
QCoro::Task<void> printSellerOrderSectionTickets(SellerPrintingContext context, SellerOrder order, QString sellerId,
                                                 std::optional<QString> onlySection = std::nullopt);

// Sends the last ticket of a section again; false when there was nothing to reprint.
QCoro::Task<bool> reprintLastSectionTicketForSeller(SellerPrintingContext context, QString section, QString sellerId);

}  // namespace kivo
