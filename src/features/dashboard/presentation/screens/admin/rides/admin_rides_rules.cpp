/*
 * Turns ride-service replies, locations and captain or ride records into the values, labels and
 * colours an admin console shows. The functions keep no state and need no call order; each result
 * depends on the arguments and on built-in texts. Locations go through one path normaliser before
 * they are matched or compared with a route. Settings start from defaults and are then overlaid
 * with the reply, pricing being taken from a separate source when the reply is scoped. Counts and
 * labels build on smaller rules here, so a filter's count agrees with its test and the cash due
 * agrees with the fare.
 */
#include "features/dashboard/presentation/screens/admin/rides/admin_rides_rules.h"

#include "core/utils/bilingual_text.h"
#include "core/utils/fixed_decimals.h"
#include "core/utils/json_read.h"
#include "features/rides/domain/ride_service_status.h"

#include <QTextBoundaryFinder>
#include <QUrl>
#include <QUrlQuery>

#include <algorithm>
#include <cmath>

namespace kivo::admin {

namespace {

// The text form of a present value, else the fallback.
QString ridesSettingText(const Json& settings, const char* key, const QString& fallback) {
  // An empty text in the reply counts as present and is returned as it is, so clearing a message
  // does not bring the fallback back.
  const Json* value = json::find(settings, key);
  return value ? json::toText(*value) : fallback;
}

// The text forms of a list's items; absent gives none, another kind fails the reading.
QStringList ridesSettingList(const Json& settings, const char* key) {
  QStringList items;
  if (const Json* list = json::readStrictArray(settings, key)) {
    // Items are converted, not checked: only the list itself has to be of the right kind.
    for (const Json& item : *list) items << json::toText(item);
  }
  return items;
}

// Drops the query and trailing slashes so that equal places compare equal:
// "/admin/rides/captains/?tab=x" gives "/admin/rides/captains". The size check keeps the root path
// "/" from becoming empty.
QString ridesPathOf(const QString& location) {
  QString path = QUrl(location).path();
  while (path.size() > 1 && path.endsWith(QLatin1Char('/'))) path.chop(1);
  return path;
}

}  // namespace

// ---- Tabs and routes ---------------------------------------------------------------------------

int ridesFirstTab(int initialTab, std::optional<int> fixedTab) {
  // The fixed tab wins even when it is out of range: fixed 7 with initial 2 gives 0, not 2.
  const int tab = fixedTab.value_or(initialTab);
  return tab < 0 || tab > 3 ? 0 : tab;
}

std::optional<int> ridesTabForLocation(const QString& location) {
  const QString path = ridesPathOf(location);
  // A location without "tab" gives an empty text here, which equals none of the names below, so
  // the path alone decides.
  const QString tab = QUrlQuery(QUrl(location)).queryItemValue(QStringLiteral("tab"), QUrl::FullyDecoded);
  // The leading slash makes this match a whole last segment: "/admin/captains" passes,
  // "/admin/mycaptains" does not.
  const auto ends = [&path](const char* segment) { return path.endsWith(QLatin1Char('/') + QLatin1String(segment)); };
  // Each rule tests path and query together, so an earlier rule's query beats a later rule's path:
  // "/admin/rides/pricing?tab=captains" gives the captains tab.
  if (ends("captains") || tab == QLatin1String("captains")) return ridesTabCaptains;
  if (ends("invoices") || tab == QLatin1String("invoices")) return ridesTabInvoices;
  if (ends("pricing") || ends("settings") || tab == QLatin1String("pricing") || tab == QLatin1String("settings")) {
    return ridesTabSettings;
  }
  // Stands last so that the bare console path does not hide a query: "/admin/rides?tab=invoices"
  // has already returned the invoices tab. The bare path is compared whole, so
  // "/admin/rides/other" without a known "tab" names no tab.
  if (ends("monitor") || path == QLatin1String("/admin/rides") || tab == QLatin1String("rides") || tab == QLatin1String("monitor")) {
    return ridesTabLive;
  }
  return std::nullopt;
}

QString ridesRouteForTab(int tab) {
  switch (tab) {
    case ridesTabCaptains: return QStringLiteral("/admin/rides/captains");
    case ridesTabInvoices: return QStringLiteral("/admin/rides/invoices");
    case ridesTabSettings: return QStringLiteral("/admin/rides/pricing");
    // Takes the live tab and also any number outside the enum, so a route always comes back.
    default: return QStringLiteral("/admin/rides");
  }
}

std::optional<QString> ridesNavigationFor(const QString& location, int tab) {
  const QString path = ridesPathOf(location);
  const QString route = ridesRouteForTab(tab);
  // Compares paths after normalising, so a trailing slash alone causes no navigation. An alias
  // does lead on to the tab's own route: "/admin/rides/settings" with tab 3 gives
  // "/admin/rides/pricing", and "/admin/rides/monitor" with tab 0 gives "/admin/rides".
  if (!path.startsWith(QLatin1String("/admin/rides")) || path == route) return std::nullopt;
  return route;
}

// ---- Settings ----------------------------------------------------------------------------------

AdminRideServiceSettings defaultAdminRideSettings(const RuntimeCaptainCollection& collection) {
  AdminRideServiceSettings defaults;
  defaults.collectionInstapayAccount = collection.instapayAccount;
  defaults.collectionWalletNumber = collection.walletNumber;
  return defaults;
}

AdminRideServiceSettings readAdminRideSettings(const Json& reply, const RuntimeCaptainCollection& collection) {
  const Json* settingsObject = json::readStrictObject(reply, "settings");
  // An absent "settings" becomes an empty object, so the lookups below need no null checks and
  // simply yield their fallbacks.
  const Json settings = settingsObject ? *settingsObject : Json::object();
  const Json* effective = json::readStrictObject(reply, "effective_pricing");
  // Both keys are needed. With "effective_pricing" but no "governorate_scope", the pricing is
  // still read from "settings".
  const bool scoped = effective && json::find(reply, "governorate_scope");

  AdminRideServiceSettings read = defaultAdminRideSettings(collection);
  // Must be set before the next two lines, which read from it. Only the enabled flag and the
  // tariff follow the scoped pricing; messages, terms, lists and collection details below come
  // from "settings" even for a governorate.
  read.pricingSource = scoped ? *effective : settings;
  read.serviceEnabled = json::readBoolExactTrue(read.pricingSource, "is_enabled");
  read.tariff = readRideTariff(read.pricingSource);
  read.disabledMessageAr = ridesSettingText(settings, "disabled_message_ar", RideServiceStatus::defaultDisabledMessageAr());
  read.disabledMessageEn = ridesSettingText(settings, "disabled_message_en", RideServiceStatus::defaultDisabledMessageEn());
  if (const Json* governorates = json::readStrictArray(reply, "governorates")) {
    for (const Json& governorate : *governorates) {
      // Entries that are not objects are skipped one by one, whereas a "governorates" that is not
      // a list fails the whole reading.
      if (governorate.is_object()) read.governorates << governorate;
    }
  }
  read.captainTermsAr = ridesSettingText(settings, "captain_terms_ar", RideServiceStatus::defaultCaptainTermsAr());
  const Json* registration = json::find(settings, "allow_captain_registration");
  // Registration is on unless switched off explicitly: a missing key, the number 0 or the text
  // "false" all leave it on. The enabled flag above works the other way round and needs an exact
  // true.
  read.allowCaptainRegistration = !(registration && registration->is_boolean() && !registration->get<bool>());
  read.enabledCities = ridesSettingList(settings, "enabled_cities").join(QStringLiteral("، "));
  read.enabledGovernorates = ridesSettingList(settings, "enabled_governorates");
  read.collectionInstapayAccount = ridesSettingText(settings, "collection_instapay_account", collection.instapayAccount);
  read.collectionWalletNumber = ridesSettingText(settings, "collection_wallet_number", collection.walletNumber);
  read.collectionInstructions = ridesSettingText(settings, "collection_instructions", QString());
  return read;
}

// ---- Badges ------------------------------------------------------------------------------------

int pendingCaptainCount(const QList<RideCaptainItem>& captains) {
  return int(std::count_if(captains.begin(), captains.end(),
                           [](const RideCaptainItem& captain) { return captain.status == QLatin1String("pending"); }));
}

std::int64_t pendingReviewCount(const Json& invoiceCounts) { return rideInvoiceCount(invoiceCounts, "pending_review"); }

std::optional<QString> ridesBadgeText(std::int64_t count) {
  // Zero and negative counts give no text, so a caller can tell "no badge" from a badge. There is
  // no upper cap: 1250 gives "1250".
  if (count < 1) return std::nullopt;
  return QString::number(count);
}

// ---- Captains ----------------------------------------------------------------------------------

bool captainPassesFilter(const RideCaptainItem& captain, const QString& filter) {
  if (filter == QLatin1String("all")) return true;
  // The filter word doubles as the status to compare with, so these two filters must keep the same
  // spelling as the statuses.
  if (filter == QLatin1String("pending") || filter == QLatin1String("approved")) return captain.status == filter;
  if (filter == QLatin1String("rejected")) {
    // Defined by exclusion, so suspended and unknown statuses land here too. Every captain
    // therefore passes exactly one of "pending", "approved" and "rejected", and those three counts
    // add up to the count of "all". "blocked_customers" cuts across them.
    return captain.status != QLatin1String("pending") && captain.status != QLatin1String("approved");
  }
  if (filter == QLatin1String("blocked_customers")) return captain.blockCount > 0;
  return false;
}

int captainFilterCount(const QList<RideCaptainItem>& captains, const QString& filter) {
  // Counts with the same test that filters a list, so number and list cannot drift apart; an
  // unknown filter counts 0.
  return int(std::count_if(captains.begin(), captains.end(),
                           [&filter](const RideCaptainItem& captain) { return captainPassesFilter(captain, filter); }));
}

KivoColor captainStatusColor(const QString& status) {
  if (status == QLatin1String("approved")) return KivoColor::fixed(QColor(0x2E7D32));
  if (status == QLatin1String("pending")) return KivoColor::fixed(QColor(0xF59E0B));
  // Every other status ends here, as in the card label, so the red colour and "Rejected" go
  // together.
  return KivoColor::fixed(QColor(0xD32F2F));
}

QString captainCardStatusLabel(const QString& status, bool arabic) {
  if (status == QLatin1String("approved")) return bilingualText(arabic, "Approved", "معتمد 🟢");
  if (status == QLatin1String("pending")) return bilingualText(arabic, "Pending", "قيد المراجعة ⏳");
  return bilingualText(arabic, "Rejected", "مرفوض 🔴");
}

QString captainDetailsStatusLabel(const QString& status, bool arabic) {
  // Only the suspension differs from the card; the other statuses are passed on so that both
  // places keep the same words.
  if (status == QLatin1String("suspended")) return bilingualText(arabic, "Suspended ⛔", "محظور / موقوف ⛔");
  return captainCardStatusLabel(status, arabic);
}

QString captainDisplayName(const RideCaptainItem& captain, bool arabic) {
  // An empty name is treated like a missing one, so id 42 without a usable name reads "Captain
  // #42".
  if (captain.name && !captain.name->isEmpty()) return *captain.name;
  return bilingualText(arabic, "Captain #", "كابتن #") + QString::number(captain.id);
}

QString captainRatingText(double average) {
  // An average of 0 is shown as "5.0", not "0.0".
  return average > 0 ? formatFixedDecimals(average, 1) : QStringLiteral("5.0");
}

QString captainUnpaidNotice(const RideCaptainItem& captain, bool arabic) {
  const QString amount = formatFixedDecimals(captain.unpaidCommissionDue, 1);
  // English returns here, so the credit-limit warning is only ever added to the Arabic text. The
  // Arabic amount ends with a space, which separates it from that warning.
  if (!arabic) return QStringLiteral("Unpaid Due: ") + amount + QStringLiteral(" EGP");
  QString notice = QStringLiteral("مديونية فواتير غير مسددة: ") + amount + QStringLiteral(" ج.م ");
  if (captain.isCreditExceeded) notice += QStringLiteral("(تجاوز الحد الائتماني ⚠️)");
  return notice;
}

QString captainStatusChangedText(const QString& status) { return QStringLiteral("تم تحديث حالة الكابتن إلى: ") + status; }

QList<CaptainDocumentChip> captainDocumentChips(const RideCaptainItem& captain) {
  const struct {
    // Refers to the captain's own field instead of copying it. That holds because the table lives
    // only inside this call; it must not be returned or stored.
    const std::optional<QString>& url;
    const char* label;
    const char* viewerTitle;
  } documents[] = {
      {captain.personalPhotoUrl, "الصورة الشخصية", "الصورة الشخصية للكابتن"},
      {captain.nationalIdFrontImageUrl, "البطاقة الشخصية (وجه)", "بطاقة الرقم القومي (الوجه الأمامي)"},
      {captain.nationalIdBackImageUrl, "البطاقة الشخصية (ظهر)", "بطاقة الرقم القومي (الوجه الخلفي)"},
      {captain.driverLicenseImageUrl, "رخصة القيادة", "رخصة القيادة"},
      {captain.vehicleLicenseImageUrl, "رخصة المركبة", "رخصة تسيير المركبة"},
      {captain.vehicleImageUrl, "صورة المركبة", "صورة المركبة"},
  };
  QList<CaptainDocumentChip> chips;
  for (const auto& document : documents) {
    // Skips missing and empty addresses alike, and the dereference below depends on it. The chips
    // keep the table's order.
    if (!document.url || document.url->isEmpty()) continue;
    chips << CaptainDocumentChip{QString::fromUtf8(document.label), QString::fromUtf8(document.viewerTitle), *document.url};
  }
  return chips;
}

QList<CaptainDocument> captainDocumentTiles(const RideCaptainItem& captain, bool arabic) {
  // These three pass their address on even when it is missing, so a tile with no address is
  // possible and the reader of `url` has to handle it.
  QList<CaptainDocument> tiles{
      {bilingualText(arabic, "Personal Photo *", "الصورة الشخصية *"), captain.personalPhotoUrl, QStringLiteral("account_box")},
      {bilingualText(arabic, "Driver License *", "رخصة القيادة *"), captain.driverLicenseImageUrl, QStringLiteral("badge")},
      {bilingualText(arabic, "Vehicle Image *", "صورة المركبة *"), captain.vehicleImageUrl, QStringLiteral("directions_car")},
  };
  const struct {
    const std::optional<QString>& url;
    const char* english;
    const char* arabicText;
    const char* icon;
  } optional[] = {
      {captain.nationalIdFrontImageUrl, "National ID (Front)", "بطاقة الرقم القومي (وجه)", "credit_card"},
      {captain.nationalIdBackImageUrl, "National ID (Back)", "بطاقة الرقم القومي (ظهر)", "credit_card"},
      {captain.vehicleLicenseImageUrl, "Vehicle License", "رخصة تسيير المركبة", "description"},
  };
  // Appended after the required ones, so the result has three to six tiles and the first three
  // keep their positions.
  for (const auto& document : optional) {
    if (!document.url || document.url->isEmpty()) continue;
    tiles << CaptainDocument{bilingualText(arabic, document.english, document.arabicText), document.url,
                             QString::fromLatin1(document.icon)};
  }
  return tiles;
}

// The bound is exclusive: 500 gives two columns, 501 gives three.
int captainDocumentColumns(int width) { return width > 500 ? 3 : 2; }

QString vehicleTypeLabel(const QString& type, bool arabic) {
  if (type == QLatin1String("scooter")) return bilingualText(arabic, "Scooter / Motorcycle", "سكوتر / دراجة نارية 🛵");
  if (type == QLatin1String("van")) return bilingualText(arabic, "Van", "سيارة فان / عائلية 🚐");
  if (type == QLatin1String("freight_truck")) return bilingualText(arabic, "Freight Truck", "نقل بضائع / شاحنة 🚚");
  return bilingualText(arabic, "Private Car", "سيارة ملاكي 🚗");
}

QString captainAppliedAtText(const QDateTime& appliedAt) {
  const QDate date = appliedAt.date();
  const QTime time = appliedAt.time();
  // Month, day and minute are padded to two digits, the hour is not: five past midnight ends in
  // "0:05". The date and time are taken in the value's own time zone, without conversion.
  return QStringLiteral("%1-%2-%3 %4:%5")
      .arg(date.year())
      .arg(date.month(), 2, 10, QLatin1Char('0'))
      .arg(date.day(), 2, 10, QLatin1Char('0'))
      .arg(time.hour())
      .arg(time.minute(), 2, 10, QLatin1Char('0'));
}

// ---- Ratings -----------------------------------------------------------------------------------

std::int64_t ratingBreakdownCount(const Json& breakdown, int stars) {
  // JSON object keys are texts, so five stars are looked up as "5".
  const std::string key = std::to_string(stars);
  const Json* value = json::find(breakdown, key);
  // Filters out booleans, lists and objects before the conversion, so they count as 0. A
  // fractional number loses its fraction: 7.9 gives 7.
  if (!value || !(value->is_number() || value->is_string())) return 0;
  return json::toIntTruncating(*value);
}

double ratingBarFill(std::int64_t count, std::int64_t total) {
  // Prevents a division by zero and keeps an empty rating list at an empty bar. Otherwise 3 of 4
  // gives 0.75, and a count above the total, such as 12 of 10, is held at 1.
  if (total < 1) return 0;
  return std::clamp(double(count) / double(total), 0.0, 1.0);
}

int ratingFilledStars(double average) {
  // Has to come before the cast below, because converting NaN or an infinity to int is undefined.
  // Among ordinary values, 3.5 gives 4 and 5.4 gives 5.
  if (!std::isfinite(average)) return 0;
  return std::clamp(int(std::round(average)), 0, 5);
}

QString ratingAvatarText(const QString& name) {
  if (name.isEmpty()) return QStringLiteral("U");
  // Works on graphemes because a QString counts UTF-16 units: taking one unit would cut an emoji
  // in half or drop a combining mark. The single unit below is used only when no boundary is
  // found.
  QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, name);
  const qsizetype end = graphemes.toNextBoundary();
  return end > 0 ? name.left(end) : name.left(1);
}

// ---- Rides -------------------------------------------------------------------------------------

double rideFare(const AdminRideItem& ride) { return ride.finalFare > 0 ? ride.finalFare : ride.estimatedFare; }

// A final fare of 50 with a discount of 12.5 leaves 37.5. A discount of 60 would give -10 and is
// held at 0, so the captain is never shown a negative amount to collect.
double rideCashDue(const AdminRideItem& ride) { return std::clamp(rideFare(ride) - ride.rewardDiscountAmount, 0.0, 999999.0); }

bool rideIsOpen(const AdminRideItem& ride) {
  // Compared with case, unlike the status badge: "Accepted" gets the accepted look there but does
  // not count as open here.
  for (const char* open : {"requested", "accepted", "arriving", "arrived", "in_progress"}) {
    if (ride.status == QLatin1String(open)) return true;
  }
  return false;
}

// Going through a JSON real, rather than an integer, keeps the decimal point on whole values.
QString rideNumberText(double value) { return json::toText(Json(value)); }

QString ridesMoney(double amount, int decimals) { return formatFixedDecimals(amount, decimals) + QStringLiteral(" ج.م"); }

RideStatusLook rideStatusLook(const QString& status, bool arabic) {
  const struct {
    const char* status;
    const char* english;
    const char* arabicText;
    const char* icon;
    QRgb background;
    QRgb foreground;
  } looks[] = {
      {"requested", "Requested", "بانتظار كابتن ⏳", "hourglass_top", 0xFFF3E0, 0xE65100},
      {"accepted", "Accepted", "تم القبول 🤝", "handshake", 0xFFF8E1, 0xF57F17},
      {"arriving", "Arriving", "في الطريق 🚗", "directions_car", 0xE1F5FE, 0x0277BD},
      {"arrived", "Arrived", "وصل الكابتن 📍", "place", 0xE0F2F1, 0x00695C},
      {"in_progress", "In Progress", "المشوار جاري 🚀", "navigation", 0xEDE7F6, 0x4527A0},
      {"completed", "Completed", "مكتمل ✅", "check_circle", 0xE8F5E9, 0x2E7D32},
      {"cancelled", "Cancelled", "ملغي ❌", "cancel", 0xFFEBEE, 0xC62828},
  };
  // Lower-cased once for the comparisons; `status` itself stays untouched for the fallback below.
  const QString lower = status.toLower();
  for (const auto& look : looks) {
    if (lower == QLatin1String(look.status)) {
      return {bilingualText(arabic, look.english, look.arabicText), QString::fromLatin1(look.icon),
              KivoColor::fixed(QColor(look.background)), KivoColor::fixed(QColor(look.foreground))};
    }
  }
  // An unknown status is shown as received, in its own case and untranslated, on neutral grey, so
  // a new service status stays readable.
  return {status, QStringLiteral("info_outline"), KivoColor::fixed(QColor(0xF5F5F5)), KivoColor::fixed(QColor(0x424242))};
}

RideScopeLook rideScopeLook(const QString& scope, bool arabic) {
  if (scope == QLatin1String("outside_city")) {
    return {bilingualText(arabic, "Outside City", "خارج المدينة"), QStringLiteral("airport_shuttle"), KivoColor::fixed(QColor(0x009688))};
  }
  if (scope == QLatin1String("freight")) {
    return {bilingualText(arabic, "Freight", "شحن بضائع"), QStringLiteral("local_shipping"), KivoColor::fixed(QColor(0x9C27B0))};
  }
  // Any other scope, including an empty one, reads as inside the city.
  return {bilingualText(arabic, "Inside City", "داخل المدينة"), QStringLiteral("directions_car"), KivoColor::fixed(QColor(0x2196F3))};
}

QStringList rideRewardLines(const AdminRideItem& ride, bool arabic) {
  QStringList lines;
  const QString discount = formatFixedDecimals(ride.rewardDiscountAmount, 1);
  const QString cash = formatFixedDecimals(rideCashDue(ride), 1);
  const QString change = formatFixedDecimals(ride.changeAmount, 1);
  // A missing collected amount shows a dash, which keeps it apart from a recorded 0.
  const QString collected = ride.collectedAmount ? formatFixedDecimals(*ride.collectedAmount, 1) : QStringLiteral("—");
  // The three conditions are independent, so the result holds none to three lines, in this order.
  if (ride.rewardDiscountAmount > 0) {
    lines << (arabic ? QStringLiteral("خصم نقاط: %1 ج.م (%2 نقطة) • كاش مطلوب للكابتن: %3 ج.م")
                     : QStringLiteral("Points Discount: EGP %1 (%2 pts) • Cash due: EGP %3"))
                 .arg(discount, QString::number(ride.rewardPointsRedeemed), cash);
  }
  if (ride.changeAmount > 0) {
    lines << (arabic ? QStringLiteral("فكة محولة لنقاط: %1 ج.م (+%2 نقطة) • كاش مستلم: %3 ج.م")
                     : QStringLiteral("Change to points: EGP %1 (+%2 pts) • Collected: EGP %3"))
                 .arg(change, QString::number(ride.changeAsPoints), collected);
  }
  if (ride.pointsEarned > 0) {
    lines << (arabic ? QStringLiteral("نقاط المشوار المكتسبة للعميل: +%1 نقطة") : QStringLiteral("Ride points earned by customer: +%1 pts"))
                 .arg(ride.pointsEarned);
  }
  return lines;
}

QString rideCancellationLine(const AdminRideItem& ride, bool arabic) {
  // Only a missing reason becomes "N/A"; an empty one stays empty. Without a reason and with
  // `cancelledBy` "customer" the English line is "Reason: N/A (customer)". The status is not
  // checked here, so the caller decides when the line applies.
  QString line = bilingualText(arabic, "Reason", "سبب الإلغاء") + QStringLiteral(": ") +
                 ride.cancelReason.value_or(bilingualText(arabic, "N/A", "غير محدد")) + QLatin1Char(' ');
  if (ride.cancelledBy) line += QLatin1Char('(') + *ride.cancelledBy + QLatin1Char(')');
  return line;
}

QString fleetCounterText(const Json& fleet, const char* key) {
  const Json* summary = json::find(fleet, "summary");
  // The kind is checked before the key is looked up, so a summary that is a list or a text ends in
  // "0" instead of being searched.
  const Json* value = summary && summary->is_object() ? json::find(*summary, key) : nullptr;
  return value ? json::toText(*value) : QStringLiteral("0");
}

QString assignCaptainEntryText(const RideCaptainItem& captain) {
  // Falls back only when the name is missing, giving for example "#7"; the vehicle type code
  // stands in for a missing vehicle name in the same way.
  const QString name = captain.name.value_or(QStringLiteral("#") + QString::number(captain.id));
  const QString vehicle = captain.vehicleName.value_or(captain.vehicleType);
  return name + QStringLiteral(" (") + vehicle + QStringLiteral(") ") + (captain.isOnline ? QStringLiteral("🟢") : QStringLiteral("⚪"));
}

QList<RideCaptainItem> assignableCaptains(const QList<RideCaptainItem>& captains) {
  QList<RideCaptainItem> approved;
  for (const RideCaptainItem& captain : captains) {
    // Being online is not required: offline captains stay in the list and are told apart only by
    // the mark in their entry text.
    if (captain.status == QLatin1String("approved")) approved << captain;
  }
  return approved;
}

}  // namespace kivo::admin
