/*
 * Decides what an administrator sees and sends for delivery offices, without drawing anything:
 * which members, stores, orders, settlements and charging operations are shown, how figures and
 * states read, and what the wallet, picker and close-out dialogs submit. Loaded records go in by
 * const reference and new lists, texts or colours come out, so no state is kept between calls. The
 * filters share one pattern: the search text goes through officeQuery once, then each record is
 * tested against the switches and the query. Dropdown choices are trimmed just as the filters trim
 * record values, so a picked choice matches the records it came from. For a close-out,
 * closeOutOfficeId picks the office whose id closeOutSettlementIds then needs to collect
 * settlements.
 */
#include "features/dashboard/presentation/screens/admin/delivery/admin_delivery_office_rules.h"

#include "core/utils/date_forms.h"
#include "core/utils/egp_amount.h"
#include "core/utils/fixed_decimals.h"
#include "core/utils/json_read.h"
#include "features/dashboard/domain/common/admin_json_read.h"

#include <QHash>
#include <QLocale>

#include <algorithm>
#include <cmath>
#include <set>

namespace kivo::admin {

namespace {

// Both literals are read as UTF-8 because the Arabic ones take several bytes per letter; a Latin-1
// conversion would turn each byte into its own character.
QString officeRulesText(bool arabic, const char* english, const char* arabicText) {
  return QString::fromUtf8(arabic ? arabicText : english);
}

// The query in the lower-cased parts joined with single blanks.
bool officeJoinedMatches(const QString& query, const QStringList& parts) {
  // The query must already be lower-cased by officeQuery, as only the parts are lowered here.
  // Joining lets a query run across neighbouring parts: "ali 010" finds the part "Ali" followed by
  // the part "0105".
  return query.isEmpty() || parts.join(QLatin1Char(' ')).toLower().contains(query);
}

// A choice filter: empty lets everything through, else the trimmed value must equal it.
bool officeChoiceMatches(const QString& filter, const QString& value) { return filter.isEmpty() || filter == value.trimmed(); }

// Shared by drivers and staff: the caller passes the status or the role as the compared text.
// Name, phone and id are searched one by one, so unlike the joined search a query cannot run from
// the name into the phone.
bool officeMemberMatches(const AdminDeliveryOfficeDetailsMember& member, const QString& switchValue, const QString& compared,
                         const QString& query) {
  // Only the member's text is normalised, so the switch value has to arrive trimmed and in lower
  // case; "Active" as a switch would match nobody.
  if (!switchValue.isEmpty() && compared.trimmed().toLower() != switchValue) return false;
  return query.isEmpty() || member.name.toLower().contains(query) || member.phone.toLower().contains(query) ||
         member.id.toLower().contains(query);
}

}  // namespace

// ---- The six tabs ------------------------------------------------------------------------------

QString officeQuery(const QString& typed) { return typed.trimmed().toLower(); }

bool isOfficeDriver(const AdminDeliveryOfficeDetailsMember& member) {
  return member.role.trimmed().toLower() == QLatin1String("driver");
}

// Uses the same predicate that officeStaff negates, so each member lands in exactly one of the two
// lists.
std::vector<AdminDeliveryOfficeDetailsMember> officeDrivers(const std::vector<AdminDeliveryOfficeDetailsMember>& members) {
  std::vector<AdminDeliveryOfficeDetailsMember> drivers;
  std::copy_if(members.begin(), members.end(), std::back_inserter(drivers), isOfficeDriver);
  return drivers;
}

std::vector<AdminDeliveryOfficeDetailsMember> officeStaff(const std::vector<AdminDeliveryOfficeDetailsMember>& members) {
  std::vector<AdminDeliveryOfficeDetailsMember> staff;
  std::copy_if(members.begin(), members.end(), std::back_inserter(staff),
               [](const AdminDeliveryOfficeDetailsMember& member) { return !isOfficeDriver(member); });
  return staff;
}

// Keeps a store only when it passes the activity switch and the search over store name, seller
// name, phone and seller id.
std::vector<AdminDeliveryOfficeDetailsStore> filterOfficeStores(const std::vector<AdminDeliveryOfficeDetailsStore>& stores,
                                                                const OfficeDetailFilters& filters) {
  const QString query = officeQuery(filters.storesSearch);
  std::vector<AdminDeliveryOfficeDetailsStore> shown;
  for (const AdminDeliveryOfficeDetailsStore& store : stores) {
    // Two separate tests rather than one comparison, so an empty switch, or any value other than
    // these two, leaves active and inactive stores alike in the list.
    if (filters.storeActivity == QLatin1String("active") && !store.isActive) continue;
    if (filters.storeActivity == QLatin1String("inactive") && store.isActive) continue;
    if (!officeJoinedMatches(query, {store.storeName, store.sellerName, store.phone, store.sellerId})) continue;
    shown.push_back(store);
  }
  return shown;
}

// Does not look at the role itself, so it expects a list already split by officeDrivers; given all
// members it would show staff too.
std::vector<AdminDeliveryOfficeDetailsMember> filterOfficeDrivers(const std::vector<AdminDeliveryOfficeDetailsMember>& drivers,
                                                                  const OfficeDetailFilters& filters) {
  const QString query = officeQuery(filters.driversSearch);
  std::vector<AdminDeliveryOfficeDetailsMember> shown;
  for (const AdminDeliveryOfficeDetailsMember& driver : drivers) {
    if (officeMemberMatches(driver, filters.driverStatus, driver.status, query)) shown.push_back(driver);
  }
  return shown;
}

// The counterpart of filterOfficeDrivers, with the role taking the place of the status; expects
// the list from officeStaff.
std::vector<AdminDeliveryOfficeDetailsMember> filterOfficeStaff(const std::vector<AdminDeliveryOfficeDetailsMember>& staff,
                                                                const OfficeDetailFilters& filters) {
  const QString query = officeQuery(filters.staffSearch);
  std::vector<AdminDeliveryOfficeDetailsMember> shown;
  for (const AdminDeliveryOfficeDetailsMember& member : staff) {
    if (officeMemberMatches(member, filters.staffRole, member.role, query)) shown.push_back(member);
  }
  return shown;
}

std::vector<AdminDeliveryOfficeDetailsOrder> filterOfficeOrders(const std::vector<AdminDeliveryOfficeDetailsOrder>& orders,
                                                                const OfficeDetailFilters& filters) {
  const QString query = officeQuery(filters.ordersSearch);
  std::vector<AdminDeliveryOfficeDetailsOrder> shown;
  for (const AdminDeliveryOfficeDetailsOrder& order : orders) {
    // Status and driver are compared with case kept, so "Pending" and "pending" are separate
    // choices here, just as orderStatusChoices lists them separately.
    if (!officeChoiceMatches(filters.ordersStatus, order.status)) continue;
    if (!officeChoiceMatches(filters.ordersDriver, order.driver)) continue;
    if (!officeJoinedMatches(query, {order.displayId, order.status, order.driver, order.supervisor, order.customer})) continue;
    shown.push_back(order);
  }
  return shown;
}

std::vector<AdminDeliveryOfficeDetailsSettlement> filterOfficeSettlements(
    const std::vector<AdminDeliveryOfficeDetailsSettlement>& settlements, const OfficeDetailFilters& filters) {
  const QString query = officeQuery(filters.settlementsSearch);
  std::vector<AdminDeliveryOfficeDetailsSettlement> shown;
  for (const AdminDeliveryOfficeDetailsSettlement& settlement : settlements) {
    if (!officeChoiceMatches(filters.settlementsStatus, settlement.status)) continue;
    // The date is searched as the text received, so typing part of it, such as "2024-05", finds
    // the settlements whose date contains it.
    if (!officeJoinedMatches(query, {settlement.settlementDate, settlement.driverName, settlement.status})) continue;
    shown.push_back(settlement);
  }
  return shown;
}

std::vector<AdminDeliveryOfficeDetailsSettlement> officeManualDeductions(
    const std::vector<AdminDeliveryOfficeDetailsSettlement>& shown) {
  std::vector<AdminDeliveryOfficeDetailsSettlement> deductions;
  // The strict comparison drops a deduction of 0 and a negative one. The order of the settlements
  // passed in is kept.
  std::copy_if(shown.begin(), shown.end(), std::back_inserter(deductions),
               [](const AdminDeliveryOfficeDetailsSettlement& settlement) { return settlement.manualDeductionAmount > 0; });
  return deductions;
}

QString chargingSearchText(const AdminDeliveryOfficeChargingOperation& operation) {
  // The amount is wrapped as a JSON number so that its text comes from the JSON writer; someone
  // searching "12.5" then finds the operation by its amount.
  const QStringList parts{operation.driverName,   operation.driverPhone, operation.driverId,
                          operation.managerName,  operation.managerEmail, operation.managerRole,
                          operation.reason,       operation.notes,       json::toText(Json(operation.amount))};
  return parts.join(QLatin1Char(' ')).toLower();
}

// Combines the type switch, the two exact choices and the free search; an operation must pass all
// of them.
std::vector<AdminDeliveryOfficeChargingOperation> filterChargingOperations(
    const std::vector<AdminDeliveryOfficeChargingOperation>& operations, const OfficeDetailFilters& filters) {
  const QString query = officeQuery(filters.chargingSearch);
  std::vector<AdminDeliveryOfficeChargingOperation> shown;
  for (const AdminDeliveryOfficeChargingOperation& operation : operations) {
    // Like the store switch, an empty or unknown type skips both tests and keeps top-ups and
    // deductions together.
    if (filters.chargingType == QLatin1String("topup") && !operation.isTopup()) continue;
    if (filters.chargingType == QLatin1String("deduct") && operation.isTopup()) continue;
    if (!officeChoiceMatches(filters.chargingManager, operation.managerName)) continue;
    if (!officeChoiceMatches(filters.chargingDriver, operation.driverName)) continue;
    // The emptiness test comes first so that the nine-part text is not built for every operation
    // when nothing is typed.
    if (!query.isEmpty() && !chargingSearchText(operation).contains(query)) continue;
    shown.push_back(operation);
  }
  return shown;
}

// The set removes duplicates and sorts in one go. For example " pending", "Pending", "" and
// "pending " give "Pending", "pending": trimming makes the first and last equal, and the blank is
// dropped.
QStringList officeChoices(const QStringList& values) {
  std::set<QString> distinct;  // QString's operator< compares code units
  for (const QString& value : values) {
    const QString trimmed = value.trimmed();
    if (!trimmed.isEmpty()) distinct.insert(trimmed);
  }
  return QStringList(distinct.begin(), distinct.end());
}

// Offers just the statuses present in the orders passed in. Passing an already filtered list would
// shrink the dropdown to the current selection.
QStringList orderStatusChoices(const std::vector<AdminDeliveryOfficeDetailsOrder>& orders) {
  QStringList values;
  for (const auto& order : orders) values << order.status;
  return officeChoices(values);
}

QStringList orderDriverChoices(const std::vector<AdminDeliveryOfficeDetailsOrder>& orders) {
  QStringList values;
  for (const auto& order : orders) values << order.driver;
  return officeChoices(values);
}

QStringList settlementStatusChoices(const std::vector<AdminDeliveryOfficeDetailsSettlement>& settlements) {
  QStringList values;
  for (const auto& settlement : settlements) values << settlement.status;
  return officeChoices(values);
}

// Works on manager names, not ids, so two managers with the same trimmed name share one choice and
// the filter shows the operations of both.
QStringList chargingManagerChoices(const std::vector<AdminDeliveryOfficeChargingOperation>& operations) {
  QStringList values;
  for (const auto& operation : operations) values << operation.managerName;
  return officeChoices(values);
}

QStringList chargingDriverChoices(const std::vector<AdminDeliveryOfficeChargingOperation>& operations) {
  QStringList values;
  for (const auto& operation : operations) values << operation.driverName;
  return officeChoices(values);
}

// ---- Figures -----------------------------------------------------------------------------------

QString officeLateDeductionText(double perMinute, bool arabic) {
  return formatFixedDecimals(perMinute, 2) + QLatin1Char(' ') + officeRulesText(arabic, "EGP", "ج.م");
}

QString officePercentText(double percent) { return formatFixedDecimals(percent, 2) + QLatin1Char('%'); }

QString officeEgp(double amount) { return formatEgpAmount(amount); }

// Delegates so that wallet and charging amounts have the same form as the late deduction; changing
// the format there changes these as well.
QString officeMoney(double amount, bool arabic) { return officeLateDeductionText(amount, arabic); }

// Every operation that is not a top-up counts as a deduction, and amounts are added with the sign
// they carry. Top-ups of 100 and 50 with a deduction of 30 give 150, 30, a net of 120 and a count
// of 3. An empty list gives zeros.
ChargingTotals chargingTotals(const std::vector<AdminDeliveryOfficeChargingOperation>& operations) {
  ChargingTotals totals;
  for (const AdminDeliveryOfficeChargingOperation& operation : operations) {
    (operation.isTopup() ? totals.topups : totals.deductions) += operation.amount;
  }
  totals.net = totals.topups - totals.deductions;
  totals.count = std::int64_t(operations.size());
  return totals;
}

QString chargingCreatedAtText(const QString& createdAt) {
  // From 16 characters on there is a full date, hour and minute to cut to: "2024-05-01T09:30:45Z"
  // becomes "2024-05-01 09:30". The text is cut, not parsed, so no time zone conversion happens,
  // unlike in formatAdminDateTime.
  if (createdAt.size() <= 15) return createdAt;
  return createdAt.left(16).replace(QLatin1Char('T'), QLatin1Char(' '));
}

// Names the person who carried out a charging operation. Kept apart from memberRoleLabel because
// the wording differs, "Office Manager" here against "Manager" there, and because system
// administrators are known here.
QString managerRoleLabel(const QString& role, bool arabic) {
  const QString key = role.trimmed().toLower();
  if (key == QLatin1String("manager")) return officeRulesText(arabic, "Office Manager", "مدير مكتب");
  if (key == QLatin1String("supervisor")) return officeRulesText(arabic, "Supervisor", "مشرف");
  if (key == QLatin1String("admin") || key == QLatin1String("super_admin")) {
    return officeRulesText(arabic, "System Admin", "مسؤول النظام (Admin)");
  }
  return role;
}

// ---- Members -----------------------------------------------------------------------------------

namespace {

// One row of the role table, holding label, icon and colour together so a new role is added in one
// place. The key must be in lower case, since it is compared with a lowered role. The colour is a
// function, called when it is needed.
struct OfficeRoleLook {
  const char* key;
  const char* english;
  const char* arabic;
  const char* icon;
  KivoColor (*color)();
};

// Returns a pointer into the table, or null for an unknown role, which each caller has to turn
// into its own fallback. The table is static so that the pointer stays valid after the return.
const OfficeRoleLook* officeRoleLook(const QString& role) {
  static const OfficeRoleLook looks[] = {
      {"driver", "Driver", "السائق", "two_wheeler", &office_tone::sky},
      {"customer_service", "Customer service", "خدمة العملاء", "support_agent", &office_tone::amber},
      {"supervisor", "Supervisor", "المشرف", "shield", &office_tone::blue},
      {"manager", "Manager", "المدير", "manage_accounts", &office_tone::violet},
  };
  const QString key = role.trimmed().toLower();
  for (const OfficeRoleLook& look : looks) {
    if (key == QLatin1String(look.key)) return &look;
  }
  return nullptr;
}

}  // namespace

// An unknown role is shown as received, untrimmed, so the administrator still sees what the
// service sent.
QString memberRoleLabel(const QString& role, bool arabic) {
  const OfficeRoleLook* look = officeRoleLook(role);
  return look ? officeRulesText(arabic, look->english, look->arabic) : role;
}

QString memberRoleIcon(const QString& role) {
  const OfficeRoleLook* look = officeRoleLook(role);
  return QString::fromLatin1(look ? look->icon : "person_outline");
}

// An unknown role falls back to slate, a colour none of the known roles uses.
KivoColor memberRoleColor(const QString& role) {
  const OfficeRoleLook* look = officeRoleLook(role);
  return look ? look->color() : office_tone::slate();
}

// Suspended and paused share one Arabic word but have separate English ones.
QString memberStatusLabel(const QString& status, bool arabic) {
  const QString key = status.trimmed().toLower();
  if (key == QLatin1String("pending")) return officeRulesText(arabic, "Pending", "قيد الانتظار");
  if (key == QLatin1String("active")) return officeRulesText(arabic, "Active", "نشط");
  if (key == QLatin1String("suspended")) return officeRulesText(arabic, "Suspended", "موقوف");
  if (key == QLatin1String("paused")) return officeRulesText(arabic, "Paused", "موقوف");
  return status;
}

// Takes the raw text, as memberAwaitsApproval does, so the amber colour and the offer to approve
// go together for the same members.
KivoColor memberStatusColor(const QString& status) {
  if (status == QLatin1String("pending")) return office_tone::amber();
  if (status == QLatin1String("active")) return office_tone::green();
  return office_tone::red();
}

bool memberAwaitsApproval(const QString& status) { return status == QLatin1String("pending"); }

// Tests for empty without trimming, so a name of blanks is kept as it is; memberQuestionName
// replaces such a name with "#" and the id.
QString memberCardName(const AdminDeliveryOfficeDetailsMember& member) {
  return member.name.isEmpty() ? QLatin1Char('#') + member.id : member.name;
}

QString memberQuestionName(const AdminDeliveryOfficeDetailsMember& member) {
  return member.name.trimmed().isEmpty() ? QLatin1Char('#') + member.id : member.name;
}

QString memberShiftText(const AdminDeliveryOfficeDetailsMember& member) {
  // Each end is filled in on its own: a start of "09:00" with no end reads "09:00 - --:--".
  const auto end = [](const QString& time) { return time.isEmpty() ? QStringLiteral("--:--") : time; };
  return end(member.shiftStart) + QStringLiteral(" - ") + end(member.shiftEnd);
}

// ---- Orders and settlements --------------------------------------------------------------------

QString officeOrderStatusLabel(const QString& status, bool arabic) {
  const QString key = status.trimmed().toLower();
  // Two service statuses share one label here, and officeOrderStatusColor gives both green as
  // well.
  if (key == QLatin1String("delivered") || key == QLatin1String("completed")) return officeRulesText(arabic, "Delivered", "تم التوصيل");
  if (key == QLatin1String("cancelled")) return officeRulesText(arabic, "Cancelled", "ملغي");
  if (key == QLatin1String("pending")) return officeRulesText(arabic, "Pending", "قيد الانتظار");
  if (key == QLatin1String("processing")) return officeRulesText(arabic, "Processing", "جاري التحضير");
  if (key == QLatin1String("assigned")) return officeRulesText(arabic, "Assigned", "تم الإسناد");
  return status;
}

// Matches English statuses as whole words and Arabic ones by a contained word, since an Arabic
// status may arrive as a phrase. The first matching group wins, so the order of the tests matters:
// "تم التوصيل" contains both "تم" and "توصيل", and is green because the green test runs before the
// blue one.
KivoColor officeOrderStatusColor(const QString& status) {
  const QString key = status.trimmed().toLower();
  // Captures the normalised key by reference and answers whether it equals a word of the first
  // list or contains one of the second.
  const auto any = [&key](std::initializer_list<const char*> equal, std::initializer_list<const char*> contained) {
    for (const char* word : equal) {
      if (key == QString::fromUtf8(word)) return true;
    }
    for (const char* word : contained) {
      if (key.contains(QString::fromUtf8(word))) return true;
    }
    return false;
  };
  if (any({"delivered", "completed"}, {"تم", "مكتمل"})) return office_tone::green();
  if (any({"cancelled", "rejected"}, {"ملغي", "مرفوض"})) return office_tone::red();
  if (any({"pending"}, {"انتظار"})) return office_tone::amber();
  if (any({"processing", "assigned"}, {"توصيل", "جاري"})) return office_tone::blue();
  return office_tone::slate();
}

KivoColor officeSettlementStatusColor(const QString& status) {
  return status.toLower() == QLatin1String("submitted") ? office_tone::amber() : office_tone::green();
}

// ---- Wallet dialog -----------------------------------------------------------------------------

std::optional<double> walletAmount(const QString& text) { return json::parseDecimalNumber(text.trimmed()); }

// Meant to follow the typing: an empty or half-typed amount counts as 0 and leaves the balance
// unchanged. With a balance of 10, deducting "25" gives -15, since nothing is clamped at zero. Any
// mode other than "deduct" adds.
double walletProjection(double balance, const QString& amountText, const QString& mode) {
  const double amount = walletAmount(amountText).value_or(0.0);
  return mode == QLatin1String("deduct") ? balance - amount : balance + amount;
}

// Reports a single reason, the amount first: a deduction with neither amount nor note is refused
// for its amount, and for the missing note once the amount is right.
WalletRefusal walletRefusal(const QString& amountText, const QString& mode, const QString& note) {
  const std::optional<double> amount = walletAmount(amountText);
  // The presence test must come before the dereference. The negated comparison refuses 0 and
  // negative amounts, and would refuse a NaN too, which "<= 0" would let through.
  if (!amount || !(*amount > 0)) return WalletRefusal::amount;
  if (mode == QLatin1String("deduct") && note.trimmed().isEmpty()) return WalletRefusal::reason;
  return WalletRefusal::none;
}

// Any mode other than "deduct" gets the top-up reasons, in line with walletProjection, which adds
// for such a mode.
QStringList walletReasonChips(const QString& mode, bool arabic) {
  if (mode == QLatin1String("deduct")) {
    return arabic ? QStringList{QStringLiteral("تأخير في التوصيل"), QStringLiteral("عجز في التوريد النقدي"),
                                QStringLiteral("مخالفة تعليمات"), QStringLiteral("تلف بالطلب")}
                  : QStringList{QStringLiteral("Delivery delay"), QStringLiteral("Cash shortage"), QStringLiteral("Policy breach"),
                                QStringLiteral("Order damaged")};
  }
  return arabic ? QStringList{QStringLiteral("شحن رصيد عمل"), QStringLiteral("عهدة يومية"), QStringLiteral("مكافأة إنجاز"),
                              QStringLiteral("تسوية رصيد")}
                : QStringList{QStringLiteral("Daily credit"), QStringLiteral("Shift allowance"), QStringLiteral("Reward bonus"),
                              QStringLiteral("Balance settle")};
}

// The balance takes the charging tab's form, for example "Ali (50.00 EGP)"; a driver with an empty
// name and id 7 reads "#7 (50.00 EGP)".
QString walletDriverEntry(const AdminDeliveryOfficeDetailsMember& driver, bool arabic) {
  return memberCardName(driver) + QStringLiteral(" (") + officeMoney(driver.walletBalance, arabic) + QLatin1Char(')');
}

// ---- Pickers -----------------------------------------------------------------------------------

AccountSearch accountPickerSearch(const QString& typed) {
  AccountSearch asked;
  asked.search = typed.trimmed();
  asked.query.perPage = 12;
  // Decided after trimming, so typing only blanks still gives the suggested delivery accounts.
  // Once there is a search text, role and office stay unrestricted, so an account with another
  // role can be found.
  if (asked.search.isEmpty()) {
    asked.query.role = QStringLiteral("delivery");
    asked.query.unassignedDeliveryOffice = true;
  }
  return asked;
}

// Same text as the dialog's field shows after the choice, so the picked row and the field agree.
QString accountPickerTitle(const AdminUserRow& user) { return accountSelectedText(user); }

// Builds "#id - contact - roles". The contact is the trimmed phone, or the e-mail when the phone
// is missing or blank, for example "#5 - 0105 - No role" for an account without roles.
QString accountPickerSubtitle(const AdminUserRow& user, bool arabic) {
  const QString phone = user.phone.value_or(QString()).trimmed();
  const QString roles = user.roles.isEmpty() ? officeRulesText(arabic, "No role", "بدون دور") : user.roles.join(QStringLiteral(", "));
  return QLatin1Char('#') + QString::number(user.id) + QStringLiteral(" - ") + (phone.isEmpty() ? user.email : phone) +
         QStringLiteral(" - ") + roles;
}

QString accountSelectedText(const AdminUserRow& user) {
  // Trimming only decides whether there is a name; the name itself is returned as received.
  if (!user.name.trimmed().isEmpty()) return user.name;
  const QString phone = user.phone.value_or(QString()).trimmed();
  return phone.isEmpty() ? user.email : phone;
}

// Refuses nothing: a commission or maximum that does not read as a number becomes no value, not 0,
// and role and status pass through unchanged. Any check has to happen in the caller.
AdminDeliveryOfficeMemberInput memberInputFromFields(const QString& userId, const QString& role, const QString& status,
                                                     const QString& commission, const QString& maxActiveOrders,
                                                     const QString& shiftStart, const QString& shiftEnd, const QString& notes) {
  AdminDeliveryOfficeMemberInput input;
  input.userId = userId.trimmed();
  input.role = role;
  input.status = status;
  input.commissionRate = json::parseDecimalNumber(commission.trimmed());
  input.maxActiveOrders = json::parseDecimalInteger(maxActiveOrders.trimmed());
  input.shiftStart = shiftStart.trimmed();
  input.shiftEnd = shiftEnd.trimmed();
  input.notes = notes;
  return input;
}

QString sellerPickerTitle(const AdminSellerRow& seller) { return seller.storeName.isEmpty() ? seller.name : seller.storeName; }

QString sellerPickerSubtitle(const AdminSellerRow& seller) {
  return QLatin1Char('#') + QString::number(admin_json::parseNumericId(seller.id)) + QStringLiteral(" - ") + seller.name +
         QStringLiteral(" - ") + seller.email;
}

// The id goes through a number, so letters, separators and leading zeros are gone from what is
// sent. Callers must handle the empty result, which means there is no store id to send.
std::optional<QString> sellerSelectedId(const AdminSellerRow& seller) {
  const std::int64_t numeric = admin_json::parseNumericId(seller.id);
  if (numeric <= 0) return std::nullopt;
  return QString::number(numeric);
}

QString sellerSelectedText(const AdminSellerRow& seller) {
  // The condition covers the whole joined text, so without a store name the seller's name stands
  // alone, without parentheses.
  return seller.storeName.isEmpty() ? seller.name : seller.storeName + QStringLiteral(" (") + seller.name + QLatin1Char(')');
}

// ---- Settlements of every office ---------------------------------------------------------------

std::vector<DailyRollupRow> buildDailyRollups(const std::vector<AdminDeliveryOfficeSettlementRow>& rows) {
  std::vector<DailyRollupRow> lines;
  // Maps a key to a position in the lines, not to a pointer, because adding a line can move the
  // vector's storage.
  QHash<QString, std::size_t> byKey;
  for (const AdminDeliveryOfficeSettlementRow& row : rows) {
    // The separator keeps neighbouring ids apart: office "1" with driver "23" and office "12" with
    // driver "3" would otherwise share a key.
    const QString key = row.settlementDate + QStringLiteral("::") + row.officeId + QStringLiteral("::") + row.deliveryId;
    const QString status = row.status.trimmed().toLower();
    auto found = byKey.find(key);
    if (found == byKey.end()) {
      // Names and labels come from the first row of a key; later rows add to the figures without
      // changing the texts.
      DailyRollupRow line;
      line.date = row.settlementDate;
      line.officeName = row.officeName;
      line.officeCode = row.officeCode;
      line.driverLabel = row.driverName.isEmpty() ? QLatin1Char('#') + row.deliveryId : row.driverName;
      // The size is taken before the line is added, which makes it the new line's index. Swapping
      // this with the push would point one past the end.
      found = byKey.insert(key, lines.size());
      lines.push_back(line);
    }
    DailyRollupRow& line = lines[*found];
    line.settlements += 1;
    line.orders += row.orderCount;
    // A row with any other status still counts as a settlement, so submitted and confirmed
    // together can be fewer than the settlements.
    line.submitted += status == QLatin1String("submitted") ? 1 : 0;
    line.confirmed += status == QLatin1String("confirmed") ? 1 : 0;
    line.deliveryWork += row.grossCollected;
    line.commission += row.commissionAmount;
    line.deductions += row.manualDeductionAmount + row.lateDeductionAmount;
    line.officeNet += row.officeNetAmount;
  }
  // Has to wait until all rows are added, since sorting makes the stored positions stale. Lines
  // equal in date, office name and driver label keep the order in which they first appeared.
  std::stable_sort(lines.begin(), lines.end(), [](const DailyRollupRow& a, const DailyRollupRow& b) {
    // The sides are swapped to put later dates first. Dates are compared as text, which follows
    // the calendar for year-first dates: "2024-05-10" comes before "2024-05-09".
    if (a.date != b.date) return b.date < a.date;
    if (a.officeName != b.officeName) return a.officeName < b.officeName;
    return a.driverLabel < b.driverLabel;
  });
  return lines;
}

// With name "Nile" and code "N1" this gives "Nile (N1)"; with a blank name "N1", with a blank code
// "Nile", and "-" when both are blank.
QString officeTitle(const QString& name, const QString& code) {
  const bool hasName = !name.trimmed().isEmpty();
  if (code.trimmed().isEmpty()) return hasName ? name : QStringLiteral("-");
  return hasName ? name + QStringLiteral(" (") + code + QLatin1Char(')') : code;
}

QString officeNameWithCode(const QString& name, const QString& code) {
  return code.isEmpty() ? name : name + QStringLiteral(" (") + code + QLatin1Char(')');
}

namespace {

// Applied to office and settlement ids alike before they leave for a close-out. The word is
// matched in lower case only.
bool closeOutIdUsable(const QString& id) {
  const QString trimmed = id.trimmed();
  return !trimmed.isEmpty() && trimmed != QLatin1String("null");
}

}  // namespace

// The first source present decides, and the others are not tried if its id turns out unusable: an
// account without a usable office id gives no office even when a filter is set.
std::optional<QString> closeOutOfficeId(const AdminDeliveryOfficeSettlementsPayload& payload, const QString& officeFilter,
                                        const std::optional<AdminDeliveryOfficeAccountRow>& account) {
  QString id;
  if (account) {
    id = account->officeId;
  } else if (!officeFilter.isEmpty()) {
    id = officeFilter;
  } else if (!payload.offices.empty()) {
    id = payload.offices.front().id;
  }
  if (!closeOutIdUsable(id)) return std::nullopt;
  // Returned untrimmed because closeOutSettlementIds compares it exactly with the rows' office
  // ids.
  return id;
}

QStringList closeOutSettlementIds(const AdminDeliveryOfficeSettlementsPayload& payload, const QString& officeId,
                                  const std::optional<AdminDeliveryOfficeAccountRow>& account) {
  QStringList ids;
  // With an account, its own id list decides and neither the office id nor the loaded rows are
  // consulted.
  if (account) {
    for (const QString& id : account->settlementIds) {
      if (closeOutIdUsable(id)) ids << id;
    }
    return ids;
  }
  for (const AdminDeliveryOfficeSettlementRow& row : payload.settlements) {
    if (row.officeId != officeId) continue;
    if (row.status.trimmed().toLower() != QLatin1String("confirmed")) continue;
    // A row that already carries an administration settlement id has been closed out; without this
    // test it would be sent again.
    if (!row.adminSettlementId.trimmed().isEmpty()) continue;
    if (closeOutIdUsable(row.id)) ids << row.id;
  }
  return ids;
}

// Parses the text as it stands first and tries the repaired form after that fails, so valid input
// is left alone.
QString formatAdminDateTime(const QString& text) {
  std::optional<QDateTime> moment = parseIsoDateTime(text);
  // The service writes some times with a blank between date and time.
  if (!moment && text.size() > 10 && text.at(10) == QLatin1Char(' ')) {
    // Position 10 is the one right after a "yyyy-MM-dd" date, so "2024-05-01 09:30:00" is retried
    // as "2024-05-01T09:30:00". The repair is made on a copy, so text that still does not parse is
    // returned unchanged.
    QString joined = text;
    joined[10] = QLatin1Char('T');
    moment = parseIsoDateTime(joined);
  }
  if (!moment) return text;
  // The C locale keeps Western digits whatever language the machine uses. Local time can move the
  // date: 22:30 UTC on 1 May 2024 reads "2024-05-02 00:30" at two hours ahead of UTC.
  return QLocale::c().toString(moment->toLocalTime(), QStringLiteral("yyyy-MM-dd HH:mm"));
}

}  // namespace kivo::admin
