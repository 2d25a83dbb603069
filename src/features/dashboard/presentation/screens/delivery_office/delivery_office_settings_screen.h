#pragma once

#include "features/dashboard/domain/delivery_office/delivery_office_context_payload.h"
#include "features/dashboard/presentation/screens/delivery_office/delivery_office_shared.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <exception>
#include <optional>

class QVBoxLayout;

namespace kivo::office {

// ---- The settings' texts and inputs ----------------------------------------------------------------

// The tile of the default commission: two decimals and "%" ("12.50%").
QString officeSettingsRateTile(double rate);
// The dialog's commission field: the shortest form with at least one decimal ("10.0", "12.5").
QString officeSettingsRatePrefill(double rate);
// The dialog's limit field: the integer, or empty without one.
QString officeSettingsMaxPrefill(std::optional<std::int64_t> maxActive);

// What "Save" sends: the commission typed as a decimal number (no comma read; none when it is not
// one, and then nothing is sent), and the limit, none when blank or not an integer.
struct OfficeSettingsInput {
  std::optional<double> commissionRate;
  std::optional<std::int64_t> maxActiveOrders;
};
OfficeSettingsInput readOfficeSettingsInput(const QString& commission, const QString& maxActive);

// The edit dialog of `office`: none when it closes other than with "Save", which refuses a
// commission that is no decimal number ("Enter a valid commission rate.").
QCoro::Task<std::optional<OfficeSettingsInput>> promptOfficeSettings(QWidget* context, DeliveryOfficeOverview office);

// ---- The screen ------------------------------------------------------------------------------------

// "/delivery-office/settings": the office's name with its default commission, default limit of
// active orders and late deduction per minute, and the dialog that changes the first two (shown to
// everyone: the service decides who may).
class DeliveryOfficeSettingsScreen : public QWidget {
  Q_OBJECT
public:
  enum class LoadState { running, succeeded, failed };

  explicit DeliveryOfficeSettingsScreen(OfficeScreenDeps deps, QWidget* parent = nullptr);
  ~DeliveryOfficeSettingsScreen() override;

  // A new load of the office, the shown one; its failure reaches the caller.
  QCoro::Task<void> reload();
  QCoro::Task<void> editSettings();

  LoadState loadState() const { return m_state; }
  const std::optional<DeliveryOfficeContextPayload>& payload() const { return m_payload; }

signals:
  void rebuilt();

protected:
  void changeEvent(QEvent* event) override;

private:
  TimeSource& time() const;
  void snack(const QString& text);
  void rebuildFrame();
  void scheduleRebuild();
  void rebuild();

  OfficeScreenDeps m_deps;
  quint64 m_generation = 0;
  LoadState m_state = LoadState::running;
  std::optional<DeliveryOfficeContextPayload> m_payload;
  std::exception_ptr m_failure;
  bool m_editing = false;
  QPointer<QWidget> m_pageFrame;
  QWidget* m_body = nullptr;
  QVBoxLayout* m_column = nullptr;
  bool m_rebuildQueued = false;
};

}  // namespace kivo::office
