#pragma once

// One order of the worker's list: number, status, the preparation countdown, the money to earn
// and to collect, the two stops with their distances, the notes, and the actions that fit the
// order's state. The figures (distances and fee estimate) are worked out by orderCardFigures.

#include "core/theme/kivo_color.h"
#include "core/utils/time_source.h"
#include "features/dashboard/domain/delivery/delivery_map_payload.h"
#include "features/dashboard/domain/delivery/delivery_order_row.h"

#include <QDateTime>
#include <QString>
#include <QWidget>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QPushButton;
class QToolButton;

namespace kivo::delivery {

struct DevicePosition {
  double lat = 0;
  double lng = 0;
};

struct OrderCardFigures {
  std::optional<double> distanceToStoreKm;  // from the device to the store
  std::optional<double> tripKm;             // store to customer
  double feeEstimate = 25;
  int entranceDelayMs = 0;
};

// The card's figures: coordinates from the row, else from the map feed's entry of the same id; the
// distance to the store only with a device position; the entrance 60 ms per position, at most 360.
OrderCardFigures orderCardFigures(const DeliveryOrderRow& row, const std::optional<DeliveryMapPayload>& map,
                                  const std::optional<DevicePosition>& position, int positionOnPage);

enum class OrderCardState { available, toStore, toCustomer, other };
OrderCardState orderCardState(const DeliveryOrderRow& row, bool actionsAllowed);

// "1:02:05" with hours, else "0:59"; below 0 counts as 0.
QString formatRemaining(std::chrono::milliseconds remaining);
// The prep ready time: a space reads as "T"; an offset or "Z" is converted to local time, none is
// local time. None when it is no date and time.
std::optional<QDateTime> parsePrepReadyAt(const std::optional<QString>& text);

// "Prep left: …" while the ready time is ahead (ticking each second on the time source), "Ready
// for pickup" once it has passed; nothing without a time.
class PreparationCountdownPill : public QWidget {
  Q_OBJECT
public:
  PreparationCountdownPill(const std::optional<QString>& prepReadyAt, TimeSource& time, QWidget* parent = nullptr);
  ~PreparationCountdownPill() override;
  void setPrepReadyAt(const std::optional<QString>& prepReadyAt);
  QString text() const;
  bool isTicking() const;

private:
  void syncTarget();
  void render();
  std::optional<QString> m_source;
  std::optional<QDateTime> m_target;
  TimeSource& m_time;
  std::unique_ptr<KivoTimer> m_tick;
  QLabel* m_icon;
  QLabel* m_label;
  std::optional<bool> m_styledReady;  // the face the pill's colours were last set for
};

struct OrderCardActions {
  std::function<void(const DeliveryOrderRow&)> accept;
  std::function<void(const QString&)> pickup;
  std::function<void(const QString&)> deliver;
  std::function<void(const QString&)> cancel;
  std::function<void(const QString&)> openMap;
  std::function<void(const QString&)> openDetails;
};

class DeliveryOrderCard : public QWidget {
  Q_OBJECT
public:
  DeliveryOrderCard(DeliveryOrderRow row, bool busy, bool actionsAllowed, const OrderCardFigures& figures,
                    OrderCardActions actions, TimeSource& time, QWidget* parent = nullptr);
  OrderCardState state() const { return m_state; }
  const DeliveryOrderRow& row() const { return m_row; }

protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

private:
  DeliveryOrderRow m_row;
  OrderCardState m_state;
  KivoColor m_accent;
  OrderCardActions m_actions;
};

}  // namespace kivo::delivery
