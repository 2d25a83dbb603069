#pragma once

#include "features/dashboard/domain/common/seller_delivery_settings_payload.h"
#include "features/dashboard/presentation/screens/admin/kit/admin_shared.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

class QVBoxLayout;

namespace kivo {

class AdminRepository;

namespace admin {

// An area's amount as the sheet writes it: no decimals when whole, else two, then "EGP" / "ج.م"
// ("7 EGP", "7.50 EGP").
QString storeZoneMoneyText(double amount, bool arabic);

// The add and edit dialog's fields as they stand when "Save" is pressed.
struct StoreZoneForm {
  QString name;
  QString fee;
  QString min;
  QString eta;
  bool operator==(const StoreZoneForm&) const = default;
};
// The fields an area opens with: its fee (no decimals when whole, else two), its minimum the same
// way when above 0, else empty; an added area opens empty.
StoreZoneForm storeZoneFormOf(const std::optional<SellerDeliveryZone>& zone);
// What "Save" sends: the trimmed name, the fee (a finite decimal of at least 0; none refuses the
// form), the minimum (0 for what is no number) and the trimmed ETA (none when empty).
struct StoreZoneValues {
  QString name;
  double fee = 0;
  double min = 0;
  std::optional<QString> eta;
  bool operator==(const StoreZoneValues&) const = default;
};
std::optional<double> storeZoneFee(const QString& text);
StoreZoneValues storeZoneValuesOf(const StoreZoneForm& form);

}  // namespace admin

// The store's delivery areas with their fees, minimum orders and delivery times, in a bottom
// sheet over the store page: they can be added, edited, switched on or off and deleted, and the
// list is fetched again after each change. One change runs at a time.
class AdminStoreDeliveryZonesSheet : public QWidget {
  Q_OBJECT
public:
  AdminStoreDeliveryZonesSheet(QString storeId, QString storeName, AdminScreenDeps deps, QWidget* parent = nullptr);

  bool loading() const { return m_loading; }
  bool saving() const { return m_saving; }
  const std::optional<SellerDeliverySettingsPayload>& settings() const { return m_settings; }

  QCoro::Task<void> load();
  // Adds an area (none) or edits `zone` through the dialog.
  QCoro::Task<void> addOrEditZone(std::optional<SellerDeliveryZone> zone);
  QCoro::Task<void> toggleZoneActive(SellerDeliveryZone zone, bool active);
  QCoro::Task<void> deleteZone(SellerDeliveryZone zone);

  // Opens the sheet over the window of `context` at 85 % of its height (its handle drags it
  // between 50 % and 95 %) and completes when it closes.
  static QCoro::Task<void> open(QWidget* context, QString storeId, QString storeName, AdminScreenDeps deps);

signals:
  void rendered();

protected:
  void changeEvent(QEvent* event) override;

private:
  // Holds the saving flag while `send` runs; then shows `done` (when not empty) and reads the
  // areas again, or shows the error. One change at a time.
  QCoro::Task<void> runZoneChange(std::function<QCoro::Task<void>(AdminRepository&)> send, QString done);
  void render();
  QWidget* buildZoneCard(const SellerDeliveryZone& zone, QWidget* parent);
  QString text(const char* english, const char* arabic) const;
  void snack(const QString& message);

  QString m_storeId;
  QString m_storeName;
  AdminScreenDeps m_deps;
  bool m_loading = true;
  bool m_saving = false;
  std::optional<SellerDeliverySettingsPayload> m_settings;
  QVBoxLayout* m_layout = nullptr;
  QPointer<QWidget> m_content;
};

}  // namespace kivo
