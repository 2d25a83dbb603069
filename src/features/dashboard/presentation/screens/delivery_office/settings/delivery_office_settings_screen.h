#pragma once

#include "features/dashboard/domain/delivery_office/delivery_office_context_payload.h"
#include "features/dashboard/presentation/screens/delivery_office/office_loaded_screen.h"

#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <functional>
#include <optional>

namespace kivo::office {

// ---- The settings' texts and inputs ----------------------------------------------------------------

// The tile of the default commission: two decimals and "%" ("12.50%").
QString officeSettingsRateTile(double rate);
// The dialog's commission field: the shortest form with at least one decimal ("10.0", "12.5").
QString officeSettingsRatePrefill(double rate);
// The dialog's limit field: the integer, or empty without one.
QString officeSettingsMaxPrefill(std::optional<std::int64_t> maxActive);

// What "Save" sends: the commission typed as a decimal number (no comma read; none when it is not
// one, and then nothing is sent), and the limit, none when blank (sent as null: no limit).
struct OfficeSettingsInput {
  std::optional<double> commissionRate;
  std::optional<std::int64_t> maxActiveOrders;
  bool limitValid = true;  // false for a limit that is no integer: nothing may be sent
};
OfficeSettingsInput readOfficeSettingsInput(const QString& commission, const QString& maxActive);

// Sends what "Save" read: none when the service took it, else the words of its refusal (or of the
// failure). It never throws.
using OfficeSettingsSave = std::function<QCoro::Task<std::optional<QString>>(OfficeSettingsInput input)>;

// The edit dialog of `office`. "Save" refuses a commission that is no decimal number ("Enter a
// valid commission rate.") and a limit that is no integer ("Enter a valid maximum of active
// orders."); otherwise it hands what it read to `save`, and the dialog stays while that runs (Save,
// Cancel, Escape and a press outside resting). A refusal keeps every value as typed and shows its
// words under the fields; once the settings are taken the dialog closes. True when it saved.
QCoro::Task<bool> promptOfficeSettings(QWidget* context, DeliveryOfficeOverview office, OfficeSettingsSave save);

// ---- The screen ------------------------------------------------------------------------------------

// "/delivery-office/settings": the office's name with its default commission, default limit of
// active orders and late deduction per minute, and the dialog that changes the first two (shown to
// everyone: the service decides who may).
class DeliveryOfficeSettingsScreen : public OfficeLoadedScreen {
  Q_OBJECT
public:
  explicit DeliveryOfficeSettingsScreen(OfficeScreenDeps deps, QWidget* parent = nullptr);
  ~DeliveryOfficeSettingsScreen() override;

  QCoro::Task<void> reload() override;
  QCoro::Task<void> editSettings();

  const std::optional<DeliveryOfficeContextPayload>& payload() const { return m_payload; }

protected:
  DashboardPage::Options frameOptions() const override;
  void rebuild() override;

private:
  void snack(const QString& text);

  std::optional<DeliveryOfficeContextPayload> m_payload;
  bool m_editing = false;
};

}  // namespace kivo::office
