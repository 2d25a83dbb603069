#pragma once

#include "features/dashboard/domain/common/seller_delivery_settings_payload.h"

#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

class QVBoxLayout;

namespace kivo {

class KivoHttpClient;
class SellerPortalRepository;
class TimeSource;

namespace seller {

// "Sadat City" (any letter case) or "مدينة السادات", trimmed.
bool isSadatCity(const QString& city);
// The cities a zone may be placed in, each once: repeats by trimmed lower-cased text kept at their
// first spelling, and Sadat City's English and Arabic names merged into the one of the language.
QStringList sellerZoneCityChoices(const QStringList& cities, bool arabic);
// "City", "Area", "Radius" by the trimmed lower-cased code; another text as it is; "N/A" for none.
QString deliveryZoneTypeLabel(const QString& type, bool arabic);
// A radius zone's "3.0 km", an area zone's first three areas; "" otherwise.
QString deliveryZoneExtraLine(const SellerDeliveryZone& zone);
// The Areas field split at each ASCII comma, trimmed, without empty pieces.
QStringList deliveryZoneAreas(const QString& text);
// A Fee or Min order text: empty is 0; otherwise a number of at least 0, or none.
std::optional<double> deliveryZoneAmount(const QString& text);

// What the add and edit dialogs hand back.
struct DeliveryZoneForm {
  QString type;
  QString name;
  QString city;
  double fee = 0;
  double min = 0;
  QString eta;
  std::optional<double> radiusKm;
  QStringList areas;
};

}  // namespace seller

struct SellerDeliverySettingsScreenDeps {
  KivoHttpClient* http = nullptr;
  TimeSource* time = nullptr;  // the snack bars' clock; the system's when none
};

// The store's delivery zones: city, area and radius zones as cards with their fee, minimum
// order and time, added, edited, switched on or off and deleted.
class SellerDeliverySettingsScreen : public QWidget {
  Q_OBJECT
public:
  explicit SellerDeliverySettingsScreen(SellerDeliverySettingsScreenDeps deps, QWidget* parent = nullptr);
  ~SellerDeliverySettingsScreen() override;

  bool loading() const { return m_loading; }
  bool saving() const { return m_saving; }
  const std::optional<SellerDeliverySettingsPayload>& settings() const { return m_settings; }
  bool switching(const QString& zoneId) const { return m_switching.contains(zoneId); }
  QPushButton* addButton() const { return m_addButton; }

  QCoro::Task<void> load();
  QCoro::Task<void> addZone();
  QCoro::Task<void> editZone(SellerDeliveryZone zone);
  QCoro::Task<void> setZoneActive(SellerDeliveryZone zone, bool active);
  QCoro::Task<void> deleteZone(SellerDeliveryZone zone);

signals:
  void rebuilt();
  void changeFinished();

protected:
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  bool arabic() const;
  QString text(const char* english, const char* arabicText) const;
  void showSnack(const QString& message);
  void buildPage();
  void render();
  QWidget* buildBody(QWidget* parent);
  QWidget* buildZoneCard(const SellerDeliveryZone& zone, QWidget* parent);
  QCoro::Task<std::optional<seller::DeliveryZoneForm>> askZone(const std::optional<SellerDeliveryZone>& zone);

  SellerDeliverySettingsScreenDeps m_deps;
  std::shared_ptr<SellerPortalRepository> m_repository;
  QPointer<QWidget> m_frame;
  bool m_frameArabic = false;
  QWidget* m_container = nullptr;
  QVBoxLayout* m_bodyLayout = nullptr;
  QPointer<QWidget> m_body;
  QPointer<QPushButton> m_addButton;
  bool m_started = false;

  bool m_loading = false;
  bool m_saving = false;
  std::optional<SellerDeliverySettingsPayload> m_settings;
  QSet<QString> m_switching;
};

}  // namespace kivo
