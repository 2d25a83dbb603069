#pragma once

// One order on the office's dispatch board: the number, the store request's badge and the status;
// the pickup store and the drop-off; the driver line (which records whether the driver paid the
// store, for a store's request); the total, the fee and the latest status time; and the actions.

#include "core/utils/time_source.h"
#include "features/dashboard/domain/delivery_office/delivery_office_order_row.h"

#include <QString>

#include <functional>

class QWidget;

namespace kivo {

class ModernCard;

namespace office {

// What the driver line says, and in which tone.
enum class OfficeDriverLineTone { noDriver, driver, paidStore, unpaidStore };

// The texts of one card, as a person reads them.
struct OfficeOrderCardFacts {
  QString orderNumber;   // the display number, else "#" and the order id
  QString pickup;        // the store, else "Local Store"
  QString dropoffLabel;  // "Dropoff Address" for a store's request, else "Dropoff Customer"
  QString dropoff;
  QString dropoffNote;   // the line under the drop-off; "" for none
  bool driverShown = false;  // the driver field, trimmed, is neither empty nor "-"
  bool showsDriverLine = false;  // not for pickups
  OfficeDriverLineTone driverTone = OfficeDriverLineTone::noDriver;
  QString driverText;
  QString timeText;  // the status time, else the placed time; "" for none
};
OfficeOrderCardFacts officeOrderCardFacts(const DeliveryOfficeOrderRow& row, bool arabic);

struct OfficeOrderCardState {
  bool mayAssign = false;
  bool mayConfirm = false;
  bool offerUnassign = false;  // the tab offers it
  bool confirming = false;     // this order's confirmation runs
  bool changingPaid = false;   // this order's driver-paid change runs
  bool dispatching = false;    // this order's assignment or unassignment runs
};

struct OfficeOrderCardActions {
  std::function<void()> open;  // the order page
  std::function<void()> assign;
  std::function<void()> unassign;
  std::function<void()> confirm;
  std::function<void()> toggleDriverPaid;
};

ModernCard* officeAssignmentOrderCard(const DeliveryOfficeOrderRow& row, bool arabic, const OfficeOrderCardState& state,
                                      OfficeOrderCardActions actions, TimeSource& time, QWidget* parent);

}  // namespace office
}  // namespace kivo
