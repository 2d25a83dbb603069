#pragma once

// What the administration's page of one delivery office and the settlements of every office
// decide without drawing: the split of members into drivers and staff, the filters of the six
// tabs and their choice lists, the figures, the labels and colours of members, orders,
// settlements and charging operations, the wallet dialog's amount and projection, the account and
// store pickers' rows, and the settlements screen's daily roll-up and close-out.

#include "core/theme/kivo_color.h"
#include "features/dashboard/domain/admin/approvals/admin_partner_records.h"
#include "features/dashboard/domain/admin/delivery/admin_delivery_office_records.h"
#include "features/dashboard/domain/admin/people/admin_people_records.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace kivo::admin {

// ---- Colours -----------------------------------------------------------------------------------

// The colours the office pages tell states by.
namespace office_tone {
inline KivoColor green() { return KivoColor::fixed(QColor(0x16, 0xA3, 0x4A)); }
inline KivoColor red() { return KivoColor::fixed(QColor(0xDC, 0x26, 0x26)); }
inline KivoColor amber() { return KivoColor::fixed(QColor(0xD9, 0x77, 0x06)); }
inline KivoColor blue() { return KivoColor::fixed(QColor(0x25, 0x63, 0xEB)); }
inline KivoColor sky() { return KivoColor::fixed(QColor(0x02, 0x84, 0xC7)); }
inline KivoColor violet() { return KivoColor::fixed(QColor(0x7C, 0x3A, 0xED)); }
inline KivoColor rose() { return KivoColor::fixed(QColor(0xE1, 0x1D, 0x48)); }
inline KivoColor slate() { return KivoColor::fixed(QColor(0x64, 0x74, 0x8B)); }
inline KivoColor teal() { return KivoColor::fixed(QColor(0x0D, 0x94, 0x88)); }
inline KivoColor indigo() { return KivoColor::fixed(QColor(0x4F, 0x46, 0xE5)); }
inline KivoColor openStore() { return KivoColor::fixed(QColor(0x15, 0x80, 0x3D)); }
inline KivoColor removeInk() { return KivoColor::fixed(QColor(0xB9, 0x1C, 0x1C)); }
inline KivoColor removeSide() { return KivoColor::fixed(QColor(0xFC, 0xA5, 0xA5)); }
inline KivoColor pendingSide() { return KivoColor::fixed(QColor(0xFD, 0xE6, 0x8A)); }
}  // namespace office_tone

// ---- The six tabs' state -----------------------------------------------------------------------

enum class OfficeTab { overview = 0, drivers, staff, orders, settlements, charging };
inline constexpr int kOfficeTabCount = 6;

// Every search and filter of the office page; all start empty (meaning everything) and live as
// long as the page, through reloads and tab changes.
struct OfficeDetailFilters {
  QString storesSearch;
  QString driversSearch;
  QString staffSearch;
  QString ordersSearch;
  QString settlementsSearch;
  QString chargingSearch;
  QString storeActivity;       // "", "active", "inactive"
  QString driverStatus;        // "", "active", "pending", "suspended"
  QString staffRole;           // "", "manager", "supervisor", "customer_service"
  QString ordersStatus;        // a status choice
  QString ordersDriver;        // a driver choice
  QString settlementsStatus;   // a status choice
  QString chargingType;        // "", "topup", "deduct"
  QString chargingManager;     // a manager choice
  QString chargingDriver;      // a driver choice
  bool operator==(const OfficeDetailFilters&) const = default;
};

// A search text as the tabs match it: trimmed and lower-cased.
QString officeQuery(const QString& typed);

// Drivers are the members whose role, trimmed and lower-cased, is "driver"; staff all others
// (an empty role too). Both keep the members' order.
bool isOfficeDriver(const AdminDeliveryOfficeDetailsMember& member);
std::vector<AdminDeliveryOfficeDetailsMember> officeDrivers(const std::vector<AdminDeliveryOfficeDetailsMember>& members);
std::vector<AdminDeliveryOfficeDetailsMember> officeStaff(const std::vector<AdminDeliveryOfficeDetailsMember>& members);

// The shown items of each tab, in the loaded order.
std::vector<AdminDeliveryOfficeDetailsStore> filterOfficeStores(const std::vector<AdminDeliveryOfficeDetailsStore>& stores,
                                                                const OfficeDetailFilters& filters);
// Drivers by status, staff by role (each trimmed and lower-cased against the switch), and the
// query in the lower-cased name, phone or id.
std::vector<AdminDeliveryOfficeDetailsMember> filterOfficeDrivers(const std::vector<AdminDeliveryOfficeDetailsMember>& drivers,
                                                                  const OfficeDetailFilters& filters);
std::vector<AdminDeliveryOfficeDetailsMember> filterOfficeStaff(const std::vector<AdminDeliveryOfficeDetailsMember>& staff,
                                                                const OfficeDetailFilters& filters);
std::vector<AdminDeliveryOfficeDetailsOrder> filterOfficeOrders(const std::vector<AdminDeliveryOfficeDetailsOrder>& orders,
                                                                const OfficeDetailFilters& filters);
std::vector<AdminDeliveryOfficeDetailsSettlement> filterOfficeSettlements(
    const std::vector<AdminDeliveryOfficeDetailsSettlement>& settlements, const OfficeDetailFilters& filters);
// Of the shown settlements, those with a manual deduction above 0.
std::vector<AdminDeliveryOfficeDetailsSettlement> officeManualDeductions(
    const std::vector<AdminDeliveryOfficeDetailsSettlement>& shown);
std::vector<AdminDeliveryOfficeChargingOperation> filterChargingOperations(
    const std::vector<AdminDeliveryOfficeChargingOperation>& operations, const OfficeDetailFilters& filters);

// A dropdown's choices: the values trimmed, empty ones dropped, each once, sorted by code unit
// (so "Pending" before "pending").
QStringList officeChoices(const QStringList& values);
QStringList orderStatusChoices(const std::vector<AdminDeliveryOfficeDetailsOrder>& orders);
QStringList orderDriverChoices(const std::vector<AdminDeliveryOfficeDetailsOrder>& orders);
QStringList settlementStatusChoices(const std::vector<AdminDeliveryOfficeDetailsSettlement>& settlements);
QStringList chargingManagerChoices(const std::vector<AdminDeliveryOfficeChargingOperation>& operations);
QStringList chargingDriverChoices(const std::vector<AdminDeliveryOfficeChargingOperation>& operations);

// The lower-cased text a charging operation is searched in: its nine parts joined with blanks,
// the amount in its shortest form with ".0" when whole (100 -> "100.0", 12.5 -> "12.5").
QString chargingSearchText(const AdminDeliveryOfficeChargingOperation& operation);

// ---- Figures -----------------------------------------------------------------------------------

// The late deduction per minute with two decimals, a blank and the currency word: "1.50 EGP" /
// "1.50 ج.م".
QString officeLateDeductionText(double perMinute, bool arabic);
// A percentage with two decimals: 12.5 -> "12.50%".
QString officePercentText(double percent);
// An amount of the orders and settlements tabs: "EGP " and two decimals, no grouping, in both
// languages.
QString officeEgp(double amount);
// An amount of the charging tab and the wallet dialog: two decimals, a blank and "EGP" / "ج.م".
QString officeMoney(double amount, bool arabic);

// The four figures of the charging tab, over every operation whatever the filters.
struct ChargingTotals {
  double topups = 0;
  double deductions = 0;
  double net = 0;
  std::int64_t count = 0;
  bool operator==(const ChargingTotals&) const = default;
};
ChargingTotals chargingTotals(const std::vector<AdminDeliveryOfficeChargingOperation>& operations);
// A creation time as the cards show it: longer than 15 characters, the first 16 with every "T" a
// blank; else as it is.
QString chargingCreatedAtText(const QString& createdAt);
// "Office Manager", "Supervisor", "System Admin" by the trimmed, lower-cased role; else the role as
// received.
QString managerRoleLabel(const QString& role, bool arabic);

// ---- Members -----------------------------------------------------------------------------------

// By the trimmed, lower-cased text; anything else the raw text.
QString memberRoleLabel(const QString& role, bool arabic);
QString memberRoleIcon(const QString& role);
KivoColor memberRoleColor(const QString& role);
QString memberStatusLabel(const QString& status, bool arabic);
// Amber for exactly "pending", green for exactly "active", red for anything else: the raw status.
KivoColor memberStatusColor(const QString& status);
// Approve is offered for exactly "pending".
bool memberAwaitsApproval(const QString& status);
// The card's name: the name, or "#" and the id when it is empty.
QString memberCardName(const AdminDeliveryOfficeDetailsMember& member);
// The name a question uses: the name when it is not blank, else "#" and the id.
QString memberQuestionName(const AdminDeliveryOfficeDetailsMember& member);
// The shift pill: start " - " end, each "--:--" when empty.
QString memberShiftText(const AdminDeliveryOfficeDetailsMember& member);

// ---- Orders and settlements --------------------------------------------------------------------

// The office page's own order status label and colour (trimmed, lower-cased before comparing).
QString officeOrderStatusLabel(const QString& status, bool arabic);
KivoColor officeOrderStatusColor(const QString& status);
// Amber only when the lower-cased, untrimmed status equals "submitted"; green otherwise.
KivoColor officeSettlementStatusColor(const QString& status);

// ---- Wallet dialog -----------------------------------------------------------------------------

// The amount as the dialog reads it: an optional sign, digits with an optional point and an
// optional exponent, finite; none for anything else (blanks around it allowed).
std::optional<double> walletAmount(const QString& text);
// The balance after the operation: `balance` plus the amount (0 when unreadable) for "topup",
// minus it for "deduct".
double walletProjection(double balance, const QString& amountText, const QString& mode);
enum class WalletRefusal { none, amount, reason };
// Why Confirm sends nothing: an amount that is not a number above 0, or a deduction with a blank
// note.
WalletRefusal walletRefusal(const QString& amountText, const QString& mode, const QString& note);
// The reason chips of the mode, in the language.
QStringList walletReasonChips(const QString& mode, bool arabic);
// A driver entry of the dropdown: the name (or "#" and the id), " (", the balance and ")".
QString walletDriverEntry(const AdminDeliveryOfficeDetailsMember& driver, bool arabic);

// ---- Account and store pickers -----------------------------------------------------------------

// What the account picker asks: the query trimmed; an empty one asks for delivery accounts in no
// office, any other searches every account.
struct AccountSearch {
  QString search;
  AdminUserQuery query;
};
AccountSearch accountPickerSearch(const QString& typed);
QString accountPickerTitle(const AdminUserRow& user);
QString accountPickerSubtitle(const AdminUserRow& user, bool arabic);
// What the dialog's read-only field shows of the chosen account: its name, else its trimmed phone,
// else its e-mail.
QString accountSelectedText(const AdminUserRow& user);
// The member body of the dialog's fields: the commission a number or none, the maximum a whole
// number or none, the shift ends trimmed, the notes as typed (trimmed by the repository).
AdminDeliveryOfficeMemberInput memberInputFromFields(const QString& userId, const QString& role, const QString& status,
                                                     const QString& commission, const QString& maxActiveOrders,
                                                     const QString& shiftStart, const QString& shiftEnd, const QString& notes);

QString sellerPickerTitle(const AdminSellerRow& seller);
QString sellerPickerSubtitle(const AdminSellerRow& seller);
// The chosen seller's id as it is sent: its digits read as a number, in decimal ("S-12-7" ->
// "127"); none when they read as no store (no digit, or 0).
std::optional<QString> sellerSelectedId(const AdminSellerRow& seller);
// The store name and the seller's name in parentheses, or the seller's name alone.
QString sellerSelectedText(const AdminSellerRow& seller);

// ---- Settlements of every office ---------------------------------------------------------------

// One line of the daily roll-up: the settlements of one date, office and driver.
struct DailyRollupRow {
  QString date;
  QString officeName;
  QString officeCode;
  QString driverLabel;  // the driver's name, else "#" and the delivery id
  std::int64_t settlements = 0;
  std::int64_t orders = 0;
  std::int64_t submitted = 0;
  std::int64_t confirmed = 0;
  double deliveryWork = 0;
  double commission = 0;
  double deductions = 0;  // manual and late
  double officeNet = 0;
  bool operator==(const DailyRollupRow&) const = default;
};
// The lines keyed by "date::office id::delivery id" (compared exactly), sorted by date descending,
// then office name and driver label ascending, by code unit.
std::vector<DailyRollupRow> buildDailyRollups(const std::vector<AdminDeliveryOfficeSettlementRow>& rows);

// The name of an office on the account cards and in the close-out dialog: "name (code)", the name
// or the code alone, "-" with neither (blank decides, the texts stay untrimmed).
QString officeTitle(const QString& name, const QString& code);
// The name of an office in tables and dropdowns: the name, and " (code)" when the code is not
// empty.
QString officeNameWithCode(const QString& name, const QString& code);

// The office a close-out starts on: the account's, else the office filter, else the first office
// listed; none when that is blank.
std::optional<QString> closeOutOfficeId(const AdminDeliveryOfficeSettlementsPayload& payload, const QString& officeFilter,
                                        const std::optional<AdminDeliveryOfficeAccountRow>& account);
// The settlement ids a close-out sends: the account's as received, else those of the rows held
// for `officeId` that are confirmed (trimmed, lower-cased) and not closed out yet. A blank id and
// the text "null" (a null in the reply) are never sent.
QStringList closeOutSettlementIds(const AdminDeliveryOfficeSettlementsPayload& payload, const QString& officeId,
                                  const std::optional<AdminDeliveryOfficeAccountRow>& account);

// A service time as the close-out history shows it: an ISO-8601 date and time in local time as
// "yyyy-MM-dd HH:mm"; any other text as it is.
QString formatAdminDateTime(const QString& text);

}  // namespace kivo::admin
