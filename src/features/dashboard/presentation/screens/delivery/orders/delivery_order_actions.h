#pragma once

// The four things a delivery worker does with an order: accept it (after the wallet and cash
// checks), confirm the pickup, deliver it with an optional proof and give it back with a reason
// and a photo. The orders screen owns one; each flow guards itself by the order's id, so a second
// tap on the same order does nothing until its flow has ended.

#include "core/utils/time_source.h"
#include "features/customer/domain/picked_file.h"
#include "features/dashboard/domain/delivery/delivery_finance_payload.h"
#include "features/dashboard/domain/delivery/delivery_order_row.h"
#include "features/dashboard/presentation/screens/delivery/delivery_dialogs.h"

#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>
#include <vector>

namespace kivo {

class KivoHttpClient;

namespace delivery {

struct DeliveryDeliverPayload {
  std::optional<QString> note;      // trimmed; none when empty
  std::optional<PickedFile> photo;  // none when no photo was taken
  bool operator==(const DeliveryDeliverPayload&) const = default;
};

struct DeliveryCancelPayload {
  QString cancellationCode;
  QString reason;  // trimmed
  PickedFile photo;
  bool operator==(const DeliveryCancelPayload&) const = default;
};

struct CancellationOption {
  QString code;
  QString english;
  QString arabic;
};
// The seven reasons, in the order the dialog offers them.
const std::vector<CancellationOption>& cancellationOptions();

// The proof dialog: an optional note and an optional camera photo; none when cancelled.
QCoro::Task<std::optional<DeliveryDeliverPayload>> promptDeliverProof(QWidget* context);
// The release dialog: a reason, its details (3 characters at least) and a camera photo. The order
// page's release mode titles it "Release details" and starts on "vehicle_issue".
QCoro::Task<std::optional<DeliveryCancelPayload>> promptCancellationPayload(QWidget* context, bool releaseMode = false);

// The accept's wallet gate: a negative balance below the floor (the minimum, or -5 for a minimum
// of exactly 0) by more than 0.001 blocks.
bool walletBlocksAccept(const std::optional<DeliveryFinanceSummary>& summary);
// The cash limit in force: the given one when above 0, else 2000.
double effectiveCashLimit(double limit);

struct DeliveryOrderActionsDeps {
  KivoHttpClient* http = nullptr;
  // The finance summary of the screen's last successful load.
  std::function<std::optional<DeliveryFinanceSummary>()> financeSummary;
  // The screen's silent reload; joins a reload already running.
  std::function<QCoro::Task<void>()> reload;
  // Opens a delivery page over the current one.
  std::function<void(const QString&)> push;
  TimeSource* time = nullptr;
};

class DeliveryOrderActions : public QObject {
  Q_OBJECT
public:
  DeliveryOrderActions(QWidget* screen, DeliveryOrderActionsDeps deps);

  // Sent and reloading: the card shows the order busy.
  bool isBusy(const QString& orderId) const { return m_busy.contains(orderId); }
  // From the first tap until the flow has ended: the order's controls ignore taps.
  bool isInFlow(const QString& orderId) const { return m_inFlow.contains(orderId); }
  const QSet<QString>& busyIds() const { return m_busy; }

  QCoro::Task<void> accept(DeliveryOrderRow row);
  QCoro::Task<void> pickup(QString orderId);
  QCoro::Task<void> deliver(QString orderId);
  QCoro::Task<void> cancel(QString orderId);

signals:
  void changed();

private:
  bool enter(const QString& orderId);
  void leave(const QString& orderId);
  void setBusy(const QString& orderId, bool busy);
  bool arabic() const;
  TimeSource& time() const;
  void notify(const QString& message, DeliverySnackBarTone tone, const QString& actionLabel = QString(), const QString& target = QString());

  QPointer<QWidget> m_screen;
  DeliveryOrderActionsDeps m_deps;
  QSet<QString> m_busy;
  QSet<QString> m_inFlow;
};

}  // namespace delivery
}  // namespace kivo
