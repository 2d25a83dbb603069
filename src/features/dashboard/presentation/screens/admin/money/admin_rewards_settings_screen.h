#pragma once

#include "features/dashboard/domain/admin/delivery/admin_pricing_settings.h"
#include "features/dashboard/presentation/screens/admin/kit/admin_shared.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <cstdint>
#include <optional>

class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace kivo {

class DashboardPage;

namespace admin {

// The five reward rules as the fields hold them, in field order: points per EGP, earned points per
// EGP, inviter points, new customer points, free delivery points.
struct RewardFieldTexts {
  QString pointsPerEgp;
  QString earnPointsPerEgp;
  QString referrerPoints;
  QString referredPoints;
  QString freeDeliveryPoints;
  bool operator==(const RewardFieldTexts&) const = default;
};
// The texts the fields are seeded with: whole numbers, the earn rate with two decimals.
RewardFieldTexts rewardFieldTexts(const AdminPricingSettings& settings);
// `onto` with its five reward rules read from `fields`, each falling back to `loaded`'s value
// when it does not read, and held to its least: 1 for points per EGP and free delivery points,
// 0 for the others. Everything else of `onto` stays.
AdminPricingSettings withRewardFields(const AdminPricingSettings& onto, const AdminPricingSettings& loaded,
                                      const RewardFieldTexts& fields);
// The value in pounds of one free delivery: free delivery points / points per EGP with two
// decimals; "0.00" when points per EGP is 0 or less.
QString approximateFreeDeliveryValue(const AdminPricingSettings& settings);
// The keys of `settings.fallbackKeys` that a reward save would write with their fallbacks (every
// one but the five reward keys, which the fields give).
QStringList rewardSaveFallbackKeys(const AdminPricingSettings& settings);

}  // namespace admin

// The reward rules at "/admin/rewards-settings": points per pound of discount, points earned per
// pound ordered, the inviter's and the invited customer's points and the points of a free
// delivery. The fields are seeded once per load. A save reads the settings from the service
// again right before it writes them, so that a delivery price changed elsewhere meanwhile stays
// as the service has it, and asks first when that record lacks values that would go back as
// defaults; the fields are seeded again from what the service saved.
class AdminRewardsSettingsScreen : public QWidget {
  Q_OBJECT
public:
  enum class Load { idle, loading, failed, ready };
  static constexpr std::chrono::milliseconds kSnack{4000};

  explicit AdminRewardsSettingsScreen(AdminScreenDeps deps, QWidget* parent = nullptr);

  Load load() const { return m_load; }
  const std::optional<AdminPricingSettings>& settings() const { return m_settings; }
  bool saving() const { return m_saving; }
  bool seeded() const { return m_seeded; }
  DashboardPage* frame() const { return m_frame; }

  // Clears the seeded flag and loads the settings again; completes when the load ended. Never
  // fails.
  QCoro::Task<void> refresh();
  // The pull-to-refresh: nothing while saving, else refresh().
  QCoro::Task<void> handlePull();
  QCoro::Task<void> save();

signals:
  void rendered();

protected:
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  QString text(const char* english, const char* arabic) const;
  void buildFrame();
  void render();
  QWidget* buildStateView(QWidget* parent);
  QWidget* buildForm(QWidget* parent, const AdminPricingSettings& settings);
  QLineEdit* field(QWidget* parent, QVBoxLayout* column, const char* name, const QString& label, const QString& hint,
                   const QString& icon, bool decimal);
  void seed(const AdminPricingSettings& settings);
  admin::RewardFieldTexts typedFields() const;
  void syncSaveButton();

  AdminScreenDeps m_deps;
  QPointer<DashboardPage> m_frame;
  QWidget* m_bodyHost;
  QVBoxLayout* m_bodyLayout;
  QPointer<QWidget> m_body;
  Load m_load = Load::idle;
  std::optional<AdminPricingSettings> m_settings;
  quint64 m_loadNumber = 0;
  bool m_saving = false;
  bool m_seeded = false;
  admin::RewardFieldTexts m_typed;  // what the fields hold, kept over rebuilds
  QList<QPointer<QLineEdit>> m_fields;
  QPointer<QPushButton> m_saveButton;
  bool m_frameArabic = false;
};

}  // namespace kivo
