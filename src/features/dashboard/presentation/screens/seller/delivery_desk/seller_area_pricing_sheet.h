#pragma once

#include "features/dashboard/domain/common/seller_delivery_settings_payload.h"

#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

class QPushButton;
class QVBoxLayout;

namespace kivo {

class SellerPortalRepository;
class TimeSource;

// What the sheet's add and edit dialog hands back.
struct AreaPricingInput {
  QString name;
  QString fee;
  QString eta;
};

// The short price table of the store's zones in a bottom sheet: add a priced area, change a
// zone's name, fee and time, switch it on or off, delete it. Its language is the opener's.
class SellerAreaPricingSheet : public QWidget {
  Q_OBJECT
public:
  SellerAreaPricingSheet(std::shared_ptr<SellerPortalRepository> repository, bool arabic, TimeSource* time = nullptr,
                         QWidget* parent = nullptr);
  ~SellerAreaPricingSheet() override;

  // Shows the sheet over the window of `context` (at most 85 % of its height) and completes when
  // it closes.
  static QCoro::Task<void> present(QWidget* context, std::shared_ptr<SellerPortalRepository> repository, bool arabic,
                                   TimeSource* time = nullptr);

  bool loading() const { return m_loading; }
  bool saving() const { return m_saving; }
  const std::optional<SellerDeliverySettingsPayload>& settings() const { return m_settings; }

  QCoro::Task<void> load();
  // Asks for the name, fee and time of a zone (a new area when none) and saves them.
  QCoro::Task<void> addOrEditZone(std::optional<SellerDeliveryZone> zone);
  QCoro::Task<void> toggleZoneActive(SellerDeliveryZone zone, bool active);
  QCoro::Task<void> deleteZone(SellerDeliveryZone zone);

signals:
  void rebuilt();
  void changeFinished();

protected:
  void showEvent(QShowEvent* event) override;

private:
  QString text(const char* english, const char* arabicText) const;
  void showSnack(const QString& message);
  void render();
  QWidget* buildBody(QWidget* parent);
  QWidget* buildZoneRow(const SellerDeliveryZone& zone, QWidget* parent);
  QCoro::Task<std::optional<AreaPricingInput>> askZone(const std::optional<SellerDeliveryZone>& zone);

  std::shared_ptr<SellerPortalRepository> m_repository;
  bool m_arabic = false;
  TimeSource* m_time = nullptr;
  bool m_started = false;
  bool m_loading = true;
  bool m_saving = false;
  std::optional<SellerDeliverySettingsPayload> m_settings;
  QPushButton* m_addButton = nullptr;
  QVBoxLayout* m_bodySlot = nullptr;
  QPointer<QWidget> m_body;
};

}  // namespace kivo
