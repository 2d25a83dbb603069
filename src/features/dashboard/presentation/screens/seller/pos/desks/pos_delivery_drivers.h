#pragma once

#include "features/dashboard/domain/seller/seller_delivery_ops_payload.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <functional>
#include <vector>

namespace kivo {

class Preferences;

// The preference key of the drivers entered by hand on this device for a seller.
QString manualDeliveryDriversKey(const QString& sellerId);
// "phone:" and the trimmed phone in lower case, or "name:" and the trimmed name when the phone
// is blank.
QString deliveryDriverMergeKey(const SellerInternalDriver& driver);
// The secondary drivers, then the primary ones: a key already taken is replaced only when the
// taken driver is a manual one ("manual:" id). Sorted by name in lower case. So a store driver
// always wins over a manual driver of the same key, and of two manual drivers the later wins.
std::vector<SellerInternalDriver> mergeDeliveryDrivers(const std::vector<SellerInternalDriver>& primary,
                                                       const std::vector<SellerInternalDriver>& secondary);
// The stored manual drivers; anything unreadable counts as none.
std::vector<SellerInternalDriver> loadManualDeliveryDrivers(const Preferences& preferences, const QString& sellerId);

// The delivery drivers a seller's desks offer: the store's drivers from the service merged with
// the manual ones. One list per seller for every open page; reloaded before each assignment
// dialog and once per snapshot the hub applies.
class PosDeliveryDriverList : public QObject {
  Q_OBJECT
public:
  using Fetch = std::function<QCoro::Task<std::vector<SellerInternalDriver>>()>;

  // The shared list of a seller over the application's preferences.
  static PosDeliveryDriverList& forSeller(const QString& sellerId);

  // `preferences` null: the application's preferences at each use.
  PosDeliveryDriverList(QString sellerId, Preferences* preferences, QObject* parent = nullptr);

  // How the store's drivers are fetched (the pages hand in their repository); with an `owner`,
  // only while it lives: a page's client ends with the page, and the list outlives it.
  void setFetch(Fetch fetch, QObject* owner = nullptr);
  const std::vector<SellerInternalDriver>& drivers() const { return m_drivers; }

  // The manual drivers and the store's ones; the manual ones alone when the fetch fails or there
  // is none. The newest reload's answer wins.
  QCoro::Task<void> reload();
  // reload() without waiting for it.
  void reloadDetached();
  // Stores a typed driver (an empty id and nothing stored for a blank name) and gives its id
  // "manual:<name>|<phone>" in lower case.
  QString saveManualDriver(const QString& name, const QString& phone);

signals:
  void changed();

private:
  void setDrivers(std::vector<SellerInternalDriver> drivers);
  Preferences& preferences() const;

  QString m_sellerId;
  Preferences* m_preferences;
  Fetch m_fetch;
  bool m_fetchOwned = false;
  QPointer<QObject> m_fetchOwner;
  std::vector<SellerInternalDriver> m_drivers;
  std::uint64_t m_generation = 0;
};

}  // namespace kivo
