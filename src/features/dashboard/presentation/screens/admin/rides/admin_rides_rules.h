#pragma once

// The rules of the administration's rides console that need no widget: which tab a location
// names and the route of a tab, the reading of the ride service's settings, the captain filters
// and badges, the figures and labels of a ride card, and the labels of a captain's details and
// ratings. Every text exists in English and Arabic; amounts use Latin digits in both.

#include "core/config/runtime_payments.h"
#include "core/theme/kivo_color.h"
#include "core/utils/json.h"
#include "features/dashboard/presentation/screens/admin/rides/admin_ride_money_rules.h"
#include "features/rides/domain/admin_ride_item.h"
#include "features/rides/domain/ride_captain_item.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace kivo::admin {

// ---- Tabs and routes ---------------------------------------------------------------------------

// The console's four tabs, in their order.
enum AdminRidesTab { ridesTabLive = 0, ridesTabCaptains = 1, ridesTabInvoices = 2, ridesTabSettings = 3 };

// The tab first shown: the fixed one when given, else the initial one; outside 0..3 gives 0.
int ridesFirstTab(int initialTab, std::optional<int> fixedTab);
// The tab a location names, by the first rule that matches: the path's last segment "captains"
// or "tab" "captains" give 1; "invoices" 2; "pricing" or "settings" 3; "monitor", the path
// exactly "/admin/rides", "tab" "rides" or "monitor" 0; anything else none.
std::optional<int> ridesTabForLocation(const QString& location);
// The route of a tab: "/admin/rides/captains", "/admin/rides/invoices", "/admin/rides/pricing",
// else "/admin/rides".
QString ridesRouteForTab(int tab);
// Where a tab's change leads from `location`: its route when the location's path starts with
// "/admin/rides" and differs from it, else none (an embedded console never navigates).
std::optional<QString> ridesNavigationFor(const QString& location, int tab);

// ---- Settings ----------------------------------------------------------------------------------

// What the console reads of GET /admin/rides/settings before its lists. A present value is used
// as its text form (an empty text too); the fallbacks stand only for absent or null values.
struct AdminRideServiceSettings {
  bool serviceEnabled = false;  // the pricing source's "is_enabled" is the boolean true
  QString disabledMessageAr;
  QString disabledMessageEn;
  QString captainTermsAr;
  bool allowCaptainRegistration = true;  // off only for the boolean false
  QString enabledCities;                 // the list's items joined with "، "
  QStringList enabledGovernorates;
  QString collectionInstapayAccount;
  QString collectionWalletNumber;
  QString collectionInstructions;
  QList<Json> governorates;            // the objects of "governorates"
  Json pricingSource = Json::object();  // "effective_pricing" with a "governorate_scope", else "settings"
  AdminRideTariff tariff = defaultRideTariff();  // the tariff form, filled from the pricing source
  bool operator==(const AdminRideServiceSettings&) const = default;
};

// The values the settings form holds before the service answered (built-in texts, the
// installation's collection account and wallet number).
AdminRideServiceSettings defaultAdminRideSettings(const RuntimeCaptainCollection& collection);
// Reads the reply; a value of the wrong kind ("settings" or "effective_pricing" not an object,
// "governorates", "enabled_cities" or "enabled_governorates" not a list) fails the whole reading
// with json::JsonReadError, so nothing of a malformed reply is taken.
AdminRideServiceSettings readAdminRideSettings(const Json& reply, const RuntimeCaptainCollection& collection);
// The body of a save: "governorate_id" first with a governorate scope, then the 27 tariff keys
// (numbers as reals, but for the free waiting minutes), then, for the platform-wide tariff only,
// the nine service keys.
Json rideSettingsSaveBody(const AdminRideServiceSettings& form, std::optional<std::int64_t> governorateId);

// ---- Badges ------------------------------------------------------------------------------------

// The captains whose status is exactly "pending", whatever the filter shows.
int pendingCaptainCount(const QList<RideCaptainItem>& captains);
// The invoices' "pending_review" count read leniently: a number cut toward zero, a text holding a
// whole number, anything else 0.
std::int64_t pendingReviewCount(const Json& invoiceCounts);
// A badge's text: the count in decimal digits from 1, none below.
std::optional<QString> ridesBadgeText(std::int64_t count);

// ---- Captain filters ---------------------------------------------------------------------------

// "rejected" takes every status but "pending" and "approved"; "blocked_customers" every captain
// blocked by at least one customer; "all" every captain; any other filter none.
bool captainPassesFilter(const RideCaptainItem& captain, const QString& filter);
int captainFilterCount(const QList<RideCaptainItem>& captains, const QString& filter);
// The captains' status colour: green approved, amber pending, red every other status.
KivoColor captainStatusColor(const QString& status);
// "Approved" / "Pending" / "Rejected" of a captain card (a suspended captain reads "Rejected").
QString captainCardStatusLabel(const QString& status, bool arabic);
// The details dialog's badge, which names a suspension.
QString captainDetailsStatusLabel(const QString& status, bool arabic);
// The captain's name, else "Captain #" / "كابتن #" and the id.
QString captainDisplayName(const RideCaptainItem& captain, bool arabic);
// The rating of a card and of the ratings summary: one decimal when above 0, else "5.0".
QString captainRatingText(double average);
// The unpaid commission notice: "Unpaid Due: 120.5 EGP"; in Arabic with " ج.م " and, over the
// credit limit, "(تجاوز الحد الائتماني ⚠️)".
QString captainUnpaidNotice(const RideCaptainItem& captain, bool arabic);
// "تم تحديث حالة الكابتن إلى: " and the status word as sent, in every language.
QString captainStatusChangedText(const QString& status);

// One document of a captain: its title, the picture's address as the record holds it, an icon.
struct CaptainDocument {
  QString title;
  std::optional<QString> url;
  QString icon;
  bool operator==(const CaptainDocument&) const = default;
};
// The card's chips (Arabic in every language): each document whose address is not empty, with
// the chip's label as `title` and the viewer's title beside it.
struct CaptainDocumentChip {
  QString label;
  QString viewerTitle;
  QString url;
  bool operator==(const CaptainDocumentChip&) const = default;
};
QList<CaptainDocumentChip> captainDocumentChips(const RideCaptainItem& captain);
// The details dialog's tiles: the three required ones always, the three others only with an
// address.
QList<CaptainDocument> captainDocumentTiles(const RideCaptainItem& captain, bool arabic);
// Three tile columns when the grid has more than 500 px, else two.
int captainDocumentColumns(int width);
// "Private Car" for every type but "scooter", "van" and "freight_truck", compared exactly.
QString vehicleTypeLabel(const QString& type, bool arabic);
// The application time as parsed, not made local: 2024-03-07T09:05 -> "2024-03-07 9:05".
QString captainAppliedAtText(const QDateTime& appliedAt);

// ---- Ratings -----------------------------------------------------------------------------------

// A breakdown's count of `stars`: looked up by the number, then by its text; a number's whole
// part; 0 when missing or no number.
std::int64_t ratingBreakdownCount(const Json& breakdown, int stars);
// How full a bar stands: count / total within 0..1 when the total is at least 1, else 0.
double ratingBarFill(std::int64_t count, std::int64_t total);
// The filled stars of an average: rounded to the nearest whole, halves away from zero, 0..5.
int ratingFilledStars(double average);
// The first user-perceived character of a name, "U" for an empty name.
QString ratingAvatarText(const QString& name);

// ---- Rides -------------------------------------------------------------------------------------

// "final_fare" when above 0, else "estimated_fare".
double rideFare(const AdminRideItem& ride);
// The fare less the points discount, within 0..999999.
double rideCashDue(const AdminRideItem& ride);
// Open: the status is exactly "requested", "accepted", "arriving", "arrived" or "in_progress".
bool rideIsOpen(const AdminRideItem& ride);
// A number in its ordinary text form, always with a decimal point: 3 -> "3.0", 12.75 -> "12.75".
QString rideNumberText(double value);
// Fixed decimals and " ج.م" in both languages.
QString ridesMoney(double amount, int decimals);

// The look of a ride's status badge (compared lower-cased).
struct RideStatusLook {
  QString label;
  QString icon;
  KivoColor background;
  KivoColor foreground;
};
RideStatusLook rideStatusLook(const QString& status, bool arabic);
// The look of a trip scope badge (compared exactly).
struct RideScopeLook {
  QString label;
  QString icon;
  KivoColor color;
};
RideScopeLook rideScopeLook(const QString& scope, bool arabic);
// The lines of the rewards box, each only when its own figure is above 0.
QStringList rideRewardLines(const AdminRideItem& ride, bool arabic);
// The cancellation line of a cancelled ride.
QString rideCancellationLine(const AdminRideItem& ride, bool arabic);
// A counter of the fleet banner: the `summary` value as received, 0 when missing (also when the
// summary is no object).
QString fleetCounterText(const Json& fleet, const char* key);
// The assign dialog's entry of a captain: name (else "#" and the id), " (", vehicle name (else
// the type code), ") " and 🟢 online or ⚪ offline.
QString assignCaptainEntryText(const RideCaptainItem& captain);
// The captains the assign dialog offers: status exactly "approved", in list order.
QList<RideCaptainItem> assignableCaptains(const QList<RideCaptainItem>& captains);

}  // namespace kivo::admin
