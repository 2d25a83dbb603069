/*
 * Stores a seller's section printer configuration as JSON text in the preferences and combines it
 * with the copy in the seller profile. The overloads without a Preferences argument pass the
 * shared instance on to those that do the work, and load and save meet at the key built by
 * preferenceKey(). The effective load reads the device copy before it asks the service, so it has
 * an answer ready whatever happens next.
 */
#include "features/dashboard/data/seller/pos/seller_section_printer_config_store.h"

#include "core/settings/preferences.h"
#include "features/dashboard/data/seller/pos/seller_pos_device_store.h"
#include "features/dashboard/data/seller/seller_profile_repository.h"

namespace kivo {

QString SellerSectionPrinterConfigStore::preferenceKey(const QString& sellerId) {
  // A normalized id of "42" gives "seller_pos_42.section_printers". Changing either part of the
  // name would leave stored configurations unread.
  return QStringLiteral("seller_pos_") + SellerPosDeviceStore::normalizeSellerId(sellerId) +
         QStringLiteral(".section_printers");
}

QCoro::Task<SellerSectionPrinterConfig> SellerSectionPrinterConfigStore::load(QString sellerId) {
  co_return co_await load(std::move(sellerId), Preferences::instance());
}

QCoro::Task<SellerSectionPrinterConfig> SellerSectionPrinterConfigStore::load(QString sellerId, Preferences& preferences) {
  const QString stored = preferences.getString(preferenceKey(sellerId)).value_or(QString()).trimmed();
  if (stored.isEmpty()) co_return SellerSectionPrinterConfig{};
  const Json decoded = json::parseBoundedOrDiscarded(stored.toStdString());
  if (decoded.is_discarded()) co_return SellerSectionPrinterConfig{};
  // Text that parses but is no object, such as [1], is replaced by an empty object, so fromJson()
  // is given an object in every case.
  co_return SellerSectionPrinterConfig::fromJson(decoded.is_object() ? decoded : Json::object());
}

QCoro::Task<bool> SellerSectionPrinterConfigStore::save(SellerSectionPrinterConfig config, QString sellerId) {
  co_return co_await save(std::move(config), std::move(sellerId), Preferences::instance());
}

QCoro::Task<bool> SellerSectionPrinterConfigStore::save(SellerSectionPrinterConfig config, QString sellerId,
                                                        Preferences& preferences) {
  co_return preferences.setString(preferenceKey(sellerId), QString::fromStdString(config.toJson().dump()));
}

QCoro::Task<SellerSectionPrinterConfig> loadEffectiveSellerSectionPrinterConfig(KivoHttpClient& api, QString sellerId) {
  // Read outside the try, so an exception from this load reaches the caller. The id is copied here
  // because the save below needs it again.
  const SellerSectionPrinterConfig local = co_await SellerSectionPrinterConfigStore::load(sellerId);
  try {
    SellerProfileRepository profiles(api);
    const SellerMeProfilePayload profile = co_await profiles.fetchMeProfile();
    const SellerSectionPrinterConfig remote = SellerSectionPrinterConfig::fromJson(profile.pos.printerConfig);
    const SellerSectionPrinterConfig merged = mergeSellerSectionPrinterConfigs(remote, local);
    // An empty merge is returned without being saved, so it does not overwrite the stored value.
    if (sellerSectionPrinterConfigHasData(merged)) {
      const bool saved = co_await SellerSectionPrinterConfigStore::save(merged, sellerId);
      if (!saved) co_return local;
    }
    co_return merged;
  } catch (...) {
    co_return local;
  }
}

QList<ListedPrinter> listSellerSectionPrinters() {
  DirectPrinting& printing = DirectPrinting::system();
  if (!printing.canListPrinters()) return {};
  return printing.listPrinters();
}

}  // namespace kivo
