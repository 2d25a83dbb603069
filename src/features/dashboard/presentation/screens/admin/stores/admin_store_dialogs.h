#pragma once

// The dialogs of the store page's settings. Each opens over `context`, starts from the shown
// store record and answers what the administrator chose, or none when cancelled (a press beside
// the card and Escape cancel too). Controls carry objectNames for the tests.

#include "features/dashboard/domain/admin/stores/admin_store_figures.h"
#include "features/dashboard/domain/admin/stores/admin_store_records.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

class QWidget;

namespace kivo {

class TimeSource;

namespace admin {

// Display order: the new index (none: the default order); none when cancelled.
QCoro::Task<std::optional<std::optional<std::int64_t>>> promptStoreCatalogSort(QWidget* context, AdminStoreDetailsStore store);

// Commission and collection; "Use default" answers no commission, false and no markup.
QCoro::Task<std::optional<StoreCommissionChoice>> promptStoreCommission(QWidget* context, AdminStoreDetailsStore store);

QCoro::Task<std::optional<StorePosChoice>> promptStorePosSettings(QWidget* context, AdminStoreDetailsStore store);

struct StoreBillingChoice {
  QString mode;
  std::int64_t graceDays = 0;
  bool requiresPaidInvoice = false;
  bool operator==(const StoreBillingChoice&) const = default;
};
QCoro::Task<std::optional<StoreBillingChoice>> promptStoreBillingSettings(QWidget* context, AdminStoreDetailsStore store);

// The order alert message: "Clear" answers "", "Save" the trimmed text.
QCoro::Task<std::optional<QString>> promptStoreOrderAlert(QWidget* context, AdminStoreDetailsStore store);
// The working hours label: "Reset to Schedule" answers "", "Save" the trimmed text.
QCoro::Task<std::optional<QString>> promptStoreWorkingHours(QWidget* context, AdminStoreDetailsStore store);

// What the order pause editor holds when "Save" is pressed.
struct StorePauseDraft {
  bool paused = false;
  QString message;  // as typed
  std::optional<QString> currentImage;
  QByteArray newImage;  // empty: none
  QString newImageName;
  bool hasNewImage = false;
  bool removeImage = false;
  StorePauseChoice choice = StorePauseChoice::manual;
  std::optional<QDateTime> resumeAt;
};
QCoro::Task<std::optional<StorePauseDraft>> promptStorePauseOrders(QWidget* context, AdminStoreDetailsStore store,
                                                                   QString apiBase, TimeSource& time);

struct StoreLocationChoice {
  double lat = 0;
  double lng = 0;
  QString line1;  // trimmed
  QString city;   // trimmed
  bool operator==(const StoreLocationChoice&) const = default;
};
inline constexpr double kDefaultStoreLatitude = 30.3626;
inline constexpr double kDefaultStoreLongitude = 30.4973;
// The pin as the chip shows it: both with six decimals, ", " between, left to right.
QString storePinText(double lat, double lng);
QCoro::Task<std::optional<StoreLocationChoice>> promptStoreLocation(QWidget* context, AdminStoreDetailsStore store,
                                                                    TimeSource* time = nullptr);

// The wallet adjustment: a credit ("credit") or a deduction ("debit") of `amount`.
struct StoreWalletAdjustment {
  double amount = 0;
  QString direction;
  bool operator==(const StoreWalletAdjustment&) const = default;
};
// Its title, the kind's label and the two kinds are Arabic in both languages. "Submit" answers
// the trimmed amount read as a number (which may still be 0, negative or not finite) with the
// chosen kind; none for "Cancel" and for an amount that is no number.
QCoro::Task<std::optional<StoreWalletAdjustment>> promptStoreWalletAdjustment(QWidget* context);

}  // namespace admin
}  // namespace kivo
