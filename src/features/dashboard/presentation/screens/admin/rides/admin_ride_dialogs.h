#pragma once

// The dialogs and sheets of the rides console: the questions of the ride and captain actions, the
// ride's details sheet, a captain's full details with the photo viewer, and a captain's ratings.
// Each opens over the page of its context; the ones that answer complete when they close.

#include "core/theme/kivo_color.h"
#include "core/utils/time_source.h"
#include "features/dashboard/presentation/screens/admin/rides/admin_ride_money_rules.h"
#include "features/rides/domain/admin_ride_item.h"
#include "features/rides/domain/ride_captain_item.h"

#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <optional>

class QWidget;

namespace kivo {

class AdminRidesScreen;

namespace admin {

// A question with an optional reason field; the reason as typed when the confirm button was
// pressed, none for the other button, a press beside the card or Escape.
struct RideReasonPrompt {
  QString name;  // the dialog's object name
  QString title;
  QString icon;  // before the title when not empty
  QString message;
  QString fieldLabel;
  QString fieldHint;
  int lines = 2;
  QString cancelLabel;
  QString confirmLabel;
  bool destructive = true;
  // The colour of the icon and the confirm button (red when destructive without one).
  std::optional<KivoColor> tint;
  // A blank reason keeps the question open and says this in an amber snack bar.
  std::optional<QString> requiredNote;
  TimeSource* time = nullptr;  // of that snack bar (the system's when none)
};
QCoro::Task<std::optional<QString>> promptRideReason(QWidget* context, RideReasonPrompt prompt);

// The assign dialog (Arabic in every language): the captains offered, the first preselected; the
// chosen captain's id when "إسناد الآن" was pressed.
QCoro::Task<std::optional<std::int64_t>> promptAssignCaptain(QWidget* context, QString rideCode, QList<RideCaptainItem> captains);

// The phone dialog, filled with the current phone; the field as typed when saved.
QCoro::Task<std::optional<QString>> promptCaptainPhone(QWidget* context, bool arabic, QString phone);

// The vehicle dialog (Arabic in every language), filled from the captain; the six fields as typed
// when saved.
struct CaptainVehicleForm {
  QString vehicleName;
  QString modelYear;
  QString color;
  QString plateNumber;
  QString governorate;
  QString city;
};
QCoro::Task<std::optional<CaptainVehicleForm>> promptCaptainVehicle(QWidget* context, RideCaptainItem captain);

// The record-payment question of an invoice (Arabic by `arabic`): the method ("cash" first) and
// the notes as typed when confirmed.
struct InvoicePaymentForm {
  QString method;
  QString notes;
};
QCoro::Task<std::optional<InvoicePaymentForm>> promptInvoicePayment(QWidget* context, bool arabic, QString code, double amount);
// The approve question of a payout request with its summary: the reference as typed when confirmed.
QCoro::Task<std::optional<QString>> promptApprovePayout(QWidget* context, bool arabic, RidePayoutRow payout);

// The ride's details sheet; returns at once.
void showRideDetailsSheet(AdminRidesScreen* screen, const AdminRideItem& ride, bool arabic);
// A captain's full details with the status actions of the captains section; returns at once.
void showCaptainDetailsDialog(AdminRidesScreen* screen, const RideCaptainItem& captain, bool arabic);
// An invoice's details, loaded from the service when it opens, with the actions of its status;
// returns at once.
void showInvoiceDetailsSheet(AdminRidesScreen* screen, const Json& row, bool arabic);
// The promo codes sheet, its list loaded when it opens; returns at once.
void showRidePromoCodesSheet(AdminRidesScreen* screen, bool arabic);
// A captain's ratings, loaded from the service when it opens; returns at once.
void showCaptainRatingsDialog(AdminRidesScreen* screen, const RideCaptainItem& captain, bool arabic);
// One picture at most 600 x 500, with its title and a close button; returns at once.
void showCaptainPhotoDialog(QWidget* context, const QString& title, const QString& url);

}  // namespace admin
}  // namespace kivo
