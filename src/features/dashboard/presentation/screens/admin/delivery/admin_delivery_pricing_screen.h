#pragma once

#include "features/dashboard/domain/admin/delivery/admin_pricing_settings.h"
#include "features/dashboard/presentation/screens/admin/kit/admin_delivery_form.h"
#include "features/dashboard/presentation/screens/admin/kit/admin_shared.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <exception>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace kivo {

class DashboardPage;

namespace admin {
class AdminLuckyHourCard;
}

// The delivery pricing page at "/admin/delivery-pricing": the Lucky Hour card, the platform
// prices in sixteen fields saved as one record, and one store's delivery override at a time.
// The fields are filled from each record the page receives (a load or a save's reply) once;
// the platform save and the store save run independently, and whichever answers last decides
// the record shown.
class AdminDeliveryPricingScreen : public QWidget {
  Q_OBJECT
public:
  static constexpr std::chrono::milliseconds kSnack{3000};
  enum class BodyState { loading, failed, shown };

  explicit AdminDeliveryPricingScreen(AdminScreenDeps deps, QWidget* parent = nullptr);
  ~AdminDeliveryPricingScreen() override;

  BodyState bodyState() const { return m_state; }
  const std::optional<AdminPricingSettings>& settings() const { return m_settings; }
  bool saving() const { return m_saving; }
  bool savingStore() const { return m_savingStore; }
  std::optional<std::int64_t> selectedStoreId() const { return m_selectedStoreId; }
  admin::AdminLuckyHourCard* luckyHourCard() const { return m_luckyCard; }
  DashboardPage* frame() const;

  // A new pricing load (and a Lucky Hour status load); completes when the pricing load ended.
  QCoro::Task<void> refresh();
  // Saves the sixteen fields over the record shown.
  QCoro::Task<void> save();
  // Saves the override controls for the selected store.
  QCoro::Task<void> saveStoreOverride();

signals:
  // The body was built again (a new state or a new record).
  void bodyChanged();

protected:
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  void buildFrame();
  void renderBody();
  QWidget* buildEditableCard(QWidget* parent);
  QWidget* buildStoreCard(QWidget* parent);
  QWidget* buildFieldsCard(QWidget* parent, int card);
  void seed();
  void selectStoreOverride(const AdminStoreDeliveryPricing& store);
  void updateBusy();
  // The record the screen now shows: the fields are filled from it again.
  void showRecord(AdminPricingSettings settings);
  QString text(const char* english, const char* arabic) const;

  AdminScreenDeps m_deps;
  QPointer<QWidget> m_frame;
  QWidget* m_body = nullptr;
  QVBoxLayout* m_bodyLayout = nullptr;
  admin::AdminLuckyHourCard* m_luckyCard = nullptr;
  QWidget* m_contentHost = nullptr;
  QVBoxLayout* m_contentLayout = nullptr;
  QPointer<QWidget> m_content;

  BodyState m_state = BodyState::loading;
  std::optional<AdminPricingSettings> m_settings;
  std::exception_ptr m_failure;
  quint64 m_loadNumber = 0;
  bool m_started = false;
  bool m_saving = false;
  bool m_savingStore = false;
  bool m_seeded = false;
  bool m_frameArabic = false;

  // The texts of the fields survive a rebuild of the body (a language change).
  std::array<QString, 16> m_fieldTexts;
  std::array<QPointer<QLineEdit>, 16> m_fields;
  QPointer<QPushButton> m_saveButton;

  std::optional<std::int64_t> m_selectedStoreId;
  bool m_freeDeliveryToday = false;
  QString m_amountText;
  QString m_discountText;
  QPointer<QComboBox> m_storePicker;
  QPointer<QCheckBox> m_freeToday;
  QPointer<QLineEdit> m_amountEdit;
  QPointer<QLabel> m_amountError;
  QPointer<QLineEdit> m_discountEdit;
  QPointer<QPushButton> m_storeSave;
};

}  // namespace kivo
