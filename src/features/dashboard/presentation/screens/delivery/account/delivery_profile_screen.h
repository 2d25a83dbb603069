#pragma once

#include "features/dashboard/domain/delivery/delivery_me_profile_payload.h"
#include "features/dashboard/presentation/screens/delivery/delivery_finance_parts.h"
#include "features/dashboard/presentation/screens/delivery/orders/delivery_orders_screen.h"
#include "features/dashboard/presentation/widgets/dashboard_page_host.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <optional>

class QPushButton;

namespace kivo {

// What the profile form holds; the summary shows the loaded profile, not this.
struct DeliveryProfileForm {
  QString fullName;
  QString email;
  QString phone;
  QString vehicle;
  QString newPassword;
  QString confirmPassword;
  QString payoutPreferredMethod;
  QString payoutBankAccount;
  QString payoutWalletNumber;
  QString payoutWalletProvider;
  QString payoutAccountName;
  bool hasVehicleLicense = false;
  bool active = false;
  bool operator==(const DeliveryProfileForm&) const = default;
};

// The worker's own delivery profile: the account, delivery, documents and payout summaries, the
// photo, the form with the payout details and a new password (all saved by one request), and the
// documents on file. Loading and saving are separate; Save waits for a loaded profile.
class DeliveryProfileScreen : public QWidget {
  Q_OBJECT
public:
  explicit DeliveryProfileScreen(DeliveryScreenDeps deps, QWidget* parent = nullptr);
  ~DeliveryProfileScreen() override;

  QCoro::Task<void> fetch();
  QCoro::Task<void> save();

  bool isLoading() const { return m_loading; }
  bool isSaving() const { return m_saving; }
  const std::optional<DeliveryMeProfilePayload>& profile() const { return m_profile; }
  const DeliveryProfileForm& form() const { return m_form; }

signals:
  void rebuilt();

protected:
  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  TimeSource& time() const;
  void buildFrame();
  void refreshHeader();
  void scheduleRebuild();
  void rebuild();
  QWidget* buildContent(QWidget* parent);
  QWidget* buildSummary(const DeliveryMeProfilePayload& profile, QWidget* parent);
  QWidget* buildForm(QWidget* parent);

  DeliveryScreenDeps m_deps;
  DashboardPageHost m_host;
  QPointer<QPushButton> m_saveButton;
  bool m_loading = false;
  bool m_saving = false;
  std::optional<DeliveryMeProfilePayload> m_profile;
  DeliveryProfileForm m_form;
  bool m_narrow = false;
  bool m_animate = true;
  delivery::DeliveryRebuildQueue m_rebuildQueue{this, [this] { rebuild(); }};
};

}  // namespace kivo
