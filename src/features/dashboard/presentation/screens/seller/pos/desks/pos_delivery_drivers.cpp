/*
 * Builds the driver list a seller's desks share: drivers typed in on this device, read from the
 * preferences, are merged with those a page's fetch brings. Both reload() and saveManualDriver()
 * end in setDrivers(), which keeps the sorted list and emits changed() when it differs from the
 * last one. The two also share a generation counter, so a reload that was overtaken while it
 * waited drops its answer. Without a usable fetch, reload() still publishes the manual drivers.
 */
#include "features/dashboard/presentation/screens/seller/pos/desks/pos_delivery_drivers.h"

#include "core/settings/preferences.h"
#include "core/utils/json.h"
#include "features/dashboard/data/seller/pos/seller_pos_device_store.h"

#include <QCoreApplication>
#include <QPointer>

#include <algorithm>
#include <map>

namespace kivo {

namespace {

// The id prefix is what tells a typed driver from a store one, so saveManualDriver() has to keep
// writing it.
bool isManualDeliveryDriver(const SellerInternalDriver& driver) {
  return driver.id.startsWith(QStringLiteral("manual:"));
}

// loadManualDeliveryDrivers() reads these entries back through SellerInternalDriver::fromJson, so
// keys renamed here must be renamed there too. The three flags are constants, equal to those
// saveManualDriver() sets.
Json manualDriverJson(const SellerInternalDriver& driver) {
  Json entry = Json::object();
  entry["id"] = driver.id.toStdString();
  entry["name"] = driver.name.toStdString();
  entry["phone"] = driver.phone.toStdString();
  entry["is_active"] = true;
  entry["available"] = true;
  entry["has_active_order"] = false;
  return entry;
}

}  // namespace

QString manualDeliveryDriversKey(const QString& sellerId) {
  return QStringLiteral("kivo.seller.pos.manual_delivery_drivers.") + SellerPosDeviceStore::normalizeSellerId(sellerId);
}

QString deliveryDriverMergeKey(const SellerInternalDriver& driver) {
  // The phone outranks the name: "Ali" with "0100" and "Ali H." with " 0100 " both give
  // "phone:0100" and count as one driver.
  const QString phone = driver.phone.trimmed().toLower();
  if (!phone.isEmpty()) return QStringLiteral("phone:") + phone;
  return QStringLiteral("name:") + driver.name.trimmed().toLower();
}

std::vector<SellerInternalDriver> mergeDeliveryDrivers(const std::vector<SellerInternalDriver>& primary,
                                                       const std::vector<SellerInternalDriver>& secondary) {
  std::vector<SellerInternalDriver> merged;
  // Maps a merge key to a position in merged. Positions stay valid because walk only appends or
  // replaces in place; sorting before both walks are done would break them.
  std::map<QString, std::size_t> taken;
  const auto walk = [&](const std::vector<SellerInternalDriver>& drivers) {
    for (const SellerInternalDriver& driver : drivers) {
      const QString key = deliveryDriverMergeKey(driver);
      const auto found = taken.find(key);
      if (found == taken.end()) {
        taken.emplace(key, merged.size());
        merged.push_back(driver);
      } else if (isManualDeliveryDriver(merged[found->second])) {
        merged[found->second] = driver;
      }
    }
  };
  walk(secondary);
  walk(primary);
  // Drivers whose lower-case names are equal keep the order in which the walks added them.
  std::stable_sort(merged.begin(), merged.end(), [](const SellerInternalDriver& a, const SellerInternalDriver& b) {
    return a.name.toLower() < b.name.toLower();
  });
  return merged;
}

std::vector<SellerInternalDriver> loadManualDeliveryDrivers(const Preferences& preferences, const QString& sellerId) {
  const QString raw = preferences.getString(manualDeliveryDriversKey(sellerId)).value_or(QString()).trimmed();
  if (raw.isEmpty()) return {};
  const QByteArray bytes = raw.toUtf8();
  const Json parsed = json::parseBoundedOrDiscarded(bytes.constBegin(), bytes.constEnd());
  if (parsed.is_discarded() || !parsed.is_array()) return {};
  std::vector<SellerInternalDriver> drivers;
  for (const Json& entry : parsed) {
    if (entry.is_object()) drivers.push_back(SellerInternalDriver::fromJson(entry));
  }
  return drivers;
}

PosDeliveryDriverList& PosDeliveryDriverList::forSeller(const QString& sellerId) {
  // One per seller on this device, ending with the device's preferences that hold its manual drivers.
  static std::map<QString, QPointer<PosDeliveryDriverList>> lists;
  const QString normalized = SellerPosDeviceStore::normalizeSellerId(sellerId);
  QPointer<PosDeliveryDriverList>& list = lists[normalized];
  // The list is a child of the preferences' lifetime object; once that is destroyed the QPointer
  // reads null and the next call builds a new list.
  if (!list) list = new PosDeliveryDriverList(normalized, nullptr, Preferences::instance().lifetime());
  return *list;
}

void PosDeliveryDriverList::setFetch(Fetch fetch, QObject* owner) {
  m_fetch = std::move(fetch);
  // Remembered apart from the pointer, because a null m_fetchOwner alone could mean either that no
  // owner was given or that the owner has died.
  m_fetchOwned = owner != nullptr;
  m_fetchOwner = owner;
}

PosDeliveryDriverList::PosDeliveryDriverList(QString sellerId, Preferences* preferences, QObject* parent)
    : QObject(parent), m_sellerId(SellerPosDeviceStore::normalizeSellerId(sellerId)), m_preferences(preferences) {}

Preferences& PosDeliveryDriverList::preferences() const {
  return m_preferences ? *m_preferences : Preferences::instance();
}

void PosDeliveryDriverList::setDrivers(std::vector<SellerInternalDriver> drivers) {
  if (drivers == m_drivers) return;
  m_drivers = std::move(drivers);
  emit changed();
}

QCoro::Task<void> PosDeliveryDriverList::reload() {
  const std::uint64_t generation = ++m_generation;
  QPointer<PosDeliveryDriverList> self(this);
  // Read before the wait; saveManualDriver() raises the generation, so this snapshot cannot later
  // replace a list holding a newer driver.
  const std::vector<SellerInternalDriver> manual = loadManualDeliveryDrivers(preferences(), m_sellerId);
  std::vector<SellerInternalDriver> next = manual;
  if (m_fetch && (!m_fetchOwned || m_fetchOwner)) {
    try {
      const std::vector<SellerInternalDriver> store = co_await m_fetch();
      next = mergeDeliveryDrivers(manual, store);
    } catch (...) {
      // The store's drivers cannot be read: the manual ones are offered alone, and nothing is said.
    }
  }
  // self is tested first, since reading m_generation of a destroyed list would be invalid. With
  // two reloads out, numbered 4 and 5, number 4 ends here whenever it answers.
  if (!self || generation != m_generation) co_return;
  setDrivers(std::move(next));
}

void PosDeliveryDriverList::reloadDetached() {
  // The pointer is a parameter, not a capture: parameters are copied into the coroutine frame,
  // while captures would end with the temporary lambda.
  [](QPointer<PosDeliveryDriverList> self) -> QCoro::Task<void> {
    if (self) co_await self->reload();
  }(QPointer<PosDeliveryDriverList>(this));
}

QString PosDeliveryDriverList::saveManualDriver(const QString& name, const QString& phone) {
  const QString trimmedName = name.trimmed();
  const QString trimmedPhone = phone.trimmed();
  if (trimmedName.isEmpty()) return {};
  SellerInternalDriver driver;
  driver.id = QStringLiteral("manual:") + trimmedName.toLower() + QLatin1Char('|') + trimmedPhone.toLower();
  driver.name = trimmedName;
  driver.phone = trimmedPhone;
  driver.isActive = true;
  driver.available = true;
  driver.hasActiveOrder = false;
  std::vector<SellerInternalDriver> stored = loadManualDeliveryDrivers(preferences(), m_sellerId);
  // Added last so that it replaces an older manual driver with the same merge key.
  stored.push_back(driver);
  const std::vector<SellerInternalDriver> merged = mergeDeliveryDrivers(stored, {});
  std::vector<SellerInternalDriver> manual;
  Json array = Json::array();
  for (const SellerInternalDriver& entry : merged) {
    if (!isManualDeliveryDriver(entry)) continue;
    manual.push_back(entry);
    array.push_back(manualDriverJson(entry));
  }
  preferences().setString(manualDeliveryDriversKey(m_sellerId), QString::fromStdString(array.dump()));
  std::vector<SellerInternalDriver> others;
  for (const SellerInternalDriver& entry : m_drivers) {
    if (!isManualDeliveryDriver(entry)) others.push_back(entry);
  }
  ++m_generation;  // a reload still out would bring back the list without this driver
  // The list is updated without a fetch, from the store drivers already held. If one of them has
  // the same key, it stays in the list and the typed driver is only stored.
  setDrivers(mergeDeliveryDrivers(manual, others));
  return driver.id;
}

}  // namespace kivo
