#pragma once

#include "features/dashboard/data/delivery_office/delivery_office_repository.h"
#include "features/dashboard/domain/common/seller_delivery_settings_payload.h"
#include "features/dashboard/domain/delivery_office/delivery_office_store_row.h"

#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <optional>

class QPushButton;
class QVBoxLayout;

namespace kivo::office {

inline constexpr char kDefaultStoreCity[] = "مدينة السادات";
inline constexpr char kDefaultStoreEta[] = "30 min";

// The area delivery rates of one linked store, shown in a bottom sheet over the stores list:
// every zone with its city, fee, estimated time and an active switch, and the controls that add,
// edit, delete and switch zones. Every change goes to the service at once and the zones are read
// again after it. All calls use the repository it was given; one change runs at a time.
class DeliveryOfficeStorePricingSheet : public QWidget {
  Q_OBJECT
public:
  DeliveryOfficeStorePricingSheet(DeliveryOfficeStoreRow store, DeliveryOfficeRepository repository, bool arabic,
                                  QWidget* parent = nullptr);

  QCoro::Task<void> load();
  // None adds a zone, a zone edits it.
  QCoro::Task<void> addOrEditZone(std::optional<SellerDeliveryZone> zone);
  QCoro::Task<void> deleteZone(SellerDeliveryZone zone);
  QCoro::Task<void> toggleZoneActive(SellerDeliveryZone zone, bool active);

  bool isLoading() const { return m_loading; }
  bool isSaving() const { return m_saving; }
  const std::optional<SellerDeliverySettingsPayload>& settings() const { return m_settings; }
  QString title() const;

signals:
  void rebuilt();

private:
  void snack(const QString& text);
  void rebuild();
  QWidget* zoneRow(const SellerDeliveryZone& zone, QWidget* parent);

  DeliveryOfficeStoreRow m_store;
  DeliveryOfficeRepository m_repository;
  bool m_arabic;
  bool m_loading = true;
  bool m_saving = false;
  std::optional<SellerDeliverySettingsPayload> m_settings;
  QPushButton* m_add = nullptr;
  QVBoxLayout* m_body = nullptr;
};

// Shows the sheet of `store` over the window of `context`, at most 85 % of its height, with
// `repository` for its calls; completes when it closes.
QCoro::Task<void> openStoreDeliveryPricing(QWidget* context, DeliveryOfficeStoreRow store, DeliveryOfficeRepository repository,
                                           bool arabic);

}  // namespace kivo::office
