#pragma once

// The vocabulary every delivery-office page shares, so one status reads the same everywhere: the
// language rule, order and settlement status labels and colours, fulfilment and preparation
// labels, money and dates, the texts of failures, the dispatch rule, the office role tests, the
// delivery-fee field's rules and the paging of lists cut on the client. Free functions of their
// arguments; none of them fails.
//
//   office::officeOrderStatusLabel(" Out_For_Delivery ", false)   // "Out for delivery"
//   office::officeMoney(-3)                                        // "-3.00 EGP", in both languages
//   office::officeErrorText(std::current_exception(), arabic)

#include "core/theme/kivo_color.h"
#include "features/auth/domain/app_user.h"
#include "features/dashboard/domain/delivery_office/delivery_office_order_details_payload.h"
#include "features/dashboard/domain/delivery_office/delivery_office_order_row.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QString>

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <exception>
#include <functional>
#include <optional>

class QWidget;

namespace kivo {

class HttpClientException;
class KivoHttpClient;
class TimeSource;

// What an office page works over; empty ones are the application's own.
struct OfficeScreenDeps {
  KivoHttpClient* http = nullptr;
  // The signed-in user, read again at every role test (none when signed out).
  std::function<std::optional<AppUser>()> currentUser{};
  TimeSource* time = nullptr;  // the system clock when null
  QString apiBase;  // the service's address, for pictures kept on it
  // Opens an address in an external application; the system's URL launcher when empty.
  std::function<QCoro::Task<bool>(QString)> launchUrl{};
  // The router's current location; the page's navigator's when empty.
  std::function<QString()> currentPath{};
};

namespace office {

// The design's colours of the office pages.
inline const QColor kOfficeGreen{0x16, 0xA3, 0x4A};
inline const QColor kOfficeRed{0xDC, 0x26, 0x26};
inline const QColor kOfficeBlue{0x25, 0x63, 0xEB};
inline const QColor kOfficeAmber{0xD9, 0x77, 0x06};
inline const QColor kOfficeSlate{0x64, 0x74, 0x8B};
inline const QColor kOfficeViolet{0x7C, 0x3A, 0xED};

// The office pages speak Arabic when the widget's locale is Arabic.
bool officeArabic(const QWidget* context);
// `arabicText` in Arabic, `english` otherwise (both UTF-8).
inline QString officeText(bool arabic, const char* english, const char* arabicText) {
  return QString::fromUtf8(arabic ? arabicText : english);
}

// ---- Statuses ------------------------------------------------------------------------------------

// Trimmed, lower-cased, every run of white space inside folded to one blank; underscores stay.
QString normalizeOfficeCompare(const QString& status);

QString officeOrderStatusLabel(const QString& status, bool arabic);
// Green, red, blue, amber or slate grey by the status; the scheme's tertiary (its secondary, as
// the themes have no tertiary) for the statuses on their way.
KivoColor officeOrderStatusColor(const QString& status);
// "Assigned: 2025-03-09 14:05": the label and the time of the row that its status names; "" when
// that time is blank.
QString officeOrderStatusTimeLabel(const DeliveryOfficeOrderRow& row, bool arabic);
QString officeSettlementStatusLabel(const QString& status, bool arabic);
// "Store pickup" for a pickup, "Delivery" for anything else.
QString officeFulfillmentLabel(const QString& fulfillmentType, bool arabic);
// "-" for none or below 1, else "15 min" / "15 دقيقة".
QString officePrepLabel(std::optional<std::int64_t> minutes, bool arabic);

bool isCancelledStatus(const QString& status);
bool isDeliveredStatus(const QString& status);
// A status the store has confirmed, so a driver may be sent ("pending" and "awaiting_payment"
// are not: such an order is confirmed first).
bool isStoreConfirmedForAssignment(const QString& status);
// "pending" or "awaiting_payment", trimmed and lower-cased: what the office manager confirms.
bool isOfficeConfirmableStatus(const QString& status);
// The one test behind every assign and reassign control: a delivery whose status the store has
// confirmed and that is neither delivered nor cancelled.
bool canAssignOfficeOrder(const DeliveryOfficeOrderRow& order);
bool canAssignOfficeOrder(const DeliveryOfficeOrderDetails& order);

// ---- The signed-in user's office role ------------------------------------------------------------

// Manager, supervisor or customer service: may dispatch orders to drivers.
bool officeUserMayAssign(const std::optional<AppUser>& user);
// The office manager: may confirm orders.
bool officeUserMayConfirm(const std::optional<AppUser>& user);

// ---- Money and dates -----------------------------------------------------------------------------

// Two decimals, "." and no grouping, then " EGP" in both languages ("-3.00 EGP").
QString officeMoney(double amount);
// An ISO-8601 time in local time (a time with an offset or "Z" converted, one without taken as
// local already): "yyyy-MM-dd HH:mm" in English, "yyyy/MM/dd - HH:mm" in Arabic; a text that does
// not parse comes back as it came.
QString formatOfficeIsoDate(const QString& text, bool arabic);

// A "label: value" text (a status time, say) as it reads in Arabic: the value after the first
// ": " kept in its own left-to-right order (all of a text without a label); as it is in English.
QString isolateOfficeValue(const QString& text, bool arabic);

// ---- Failures --------------------------------------------------------------------------------------

// "Server error.": what a failed request says when the service's reply has no words of its own.
QString officeServerErrorText(bool arabic);
// The text of a failed request: the first non-blank first entry of the reply's "errors" lists in
// the reply's own order, else its "message" unless that is "server error", else its "error",
// else "Server error."; the status code plays no part.
QString officeDioMessage(const HttpClientException& error, bool arabic);
// The text of any failure: that of a failed request, else "An unexpected error occurred.".
QString officeErrorText(std::exception_ptr error, bool arabic);

// How a change sent to the service ended, once the page's reload after it ended too: `successText`,
// else the text of the request's failure (then nothing is reloaded) or of the reload's (the change
// took effect, but the page shows its older data). None when `owner` went away meanwhile: nothing
// follows then. Failures of other kinds pass on.
QCoro::Task<std::optional<QString>> officeChangeOutcome(QPointer<QObject> owner, QCoro::Task<void> request,
                                                        std::function<QCoro::Task<void>()> reload, QString successText,
                                                        bool arabic);

// ---- The delivery fee of a dispatch -----------------------------------------------------------------

// What the fee field starts with: a fee above 0 without decimals when whole ("20"), else with two
// ("12.50"); "" for 0 or below.
QString officeFeePrefill(double fee);
// The trimmed text as a decimal number; none when it is blank or does not read as one.
std::optional<double> readOfficeFee(const QString& text);
// The field's warning: the text read as a number (0 when it does not read) lies above 0 and
// below 15.
bool isLowOfficeFee(const QString& text);

// ---- Paging of lists loaded whole ----------------------------------------------------------------

inline constexpr int kOfficePageSize = 20;
// Pages of 20: at least 1, at most 999999.
int officePageCount(qsizetype items);
// "Showing 41-45 of 45" / "عرض 41-45 من أصل 45"; "0-0" for no items.
QString officePagerRangeText(int page, qsizetype total, bool arabic);

}  // namespace office
}  // namespace kivo
