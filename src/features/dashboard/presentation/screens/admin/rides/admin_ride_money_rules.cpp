/*
 * Turns the service's loosely typed JSON into plain rows, labels, colors and request bodies for
 * the rides console's money views, without holding screen state. A few lenient readers supply a
 * default for a missing or unreadable value, and the invoice, payout and promo code readers are
 * built on them. One table of tariff fields drives the defaults, the reading and the saving, so
 * the three agree on keys and fallbacks. Labels and colors match status texts exactly and let
 * unknown ones fall to a default branch.
 */
#include "features/dashboard/presentation/screens/admin/rides/admin_ride_money_rules.h"

#include "core/utils/bidi_text.h"
#include "core/utils/bilingual_text.h"
#include "core/utils/date_forms.h"
#include "core/utils/fixed_decimals.h"
#include "core/utils/json_read.h"
#include "features/dashboard/presentation/screens/admin/rides/admin_rides_rules.h"

#include <QRegularExpression>

namespace kivo::admin {

namespace {

using Kind = RideTariffKind;

// The text form of the first present key, else `fallback`.
QString moneyText(const Json& object, std::initializer_list<std::string_view> keys, const QString& fallback = QString()) {
  const Json* value = json::findAny(object, keys);
  return value ? json::toText(*value) : fallback;
}

// Keeps a missing key apart from an empty text, which moneyText with its default cannot do.
// Callers use this where the presence of the value itself matters.
std::optional<QString> moneyPresentText(const Json& object, const char* key) {
  const Json* value = json::find(object, key);
  if (!value) return std::nullopt;
  return json::toText(*value);
}

// The fallback covers two cases: no key present, and a value that cannot be read as a number.
double moneyNumber(const Json& object, std::initializer_list<std::string_view> keys, double fallback = 0) {
  const Json* value = json::findAny(object, keys);
  if (!value) return fallback;
  return json::toOptionalDoubleLenient(*value).value_or(fallback);
}

// Returns nothing both for a missing key and for an unreadable value, so each caller picks its own
// default.
std::optional<std::int64_t> moneyWhole(const Json& object, std::initializer_list<std::string_view> keys) {
  const Json* value = json::findAny(object, keys);
  if (!value) return std::nullopt;
  return json::toOptionalIntLenient(*value);
}

// The part of a service date before the first "T".
QString moneyDatePart(const QString& text) { return text.section(QLatin1Char('T'), 0, 0); }

// Accepts the boolean true and the number 1, as flags may arrive in either form. Other values read
// as false, among them 2 and the text "1".
bool moneyTrueOrOne(const Json* value) {
  if (!value) return false;
  if (value->is_boolean()) return value->get<bool>();
  return value->is_number() && value->get<double>() == 1.0;
}

// Returns an empty object in place of a missing or wrongly typed child, so nested lookups such as
// captain, then user, need no checks in between. The result refers into the given object and must
// not outlive it.
const Json& moneyObject(const Json& object, const char* key) {
  // Static because a reference to it is returned.
  static const Json empty = Json::object();
  const Json* value = json::find(object, key);
  return value && value->is_object() ? *value : empty;
}

}  // namespace

// ---- Tariff ------------------------------------------------------------------------------------

const std::array<RideTariffField, 27>& rideTariffFields() {
  // The table is the single source for defaultRideTariff, readRideTariff and rideSettingsSaveBody.
  // The key serves both as the JSON name and as the name of the form's text. The array size is
  // part of the type, so a new row means changing it in the declaration too; a size larger than
  // the rows would leave entries with a null key.
  static const std::array<RideTariffField, 27> fields{{
      {"admin_commission_percent", Kind::decimal, "10"},
      {"base_fare_inside", Kind::decimal, "15"},
      {"km_rate_inside", Kind::decimal, "4"},
      {"base_fare_outside", Kind::decimal, "30"},
      {"km_rate_outside", Kind::decimal, "6"},
      {"base_fare_freight", Kind::decimal, "50"},
      {"km_rate_freight", Kind::decimal, "8"},
      {"scooter_base_fare", Kind::decimal, "10"},
      {"scooter_km_rate", Kind::decimal, "2.5"},
      {"scooter_min_fare", Kind::decimal, "10"},
      {"tiered_distance_enabled", Kind::flagTrueOrOne, ""},
      {"long_distance_threshold_km", Kind::decimal, "30"},
      {"km_rate_above_threshold", Kind::decimal, "6"},
      {"scooter_km_rate_above_threshold", Kind::decimal, "3.5"},
      {"scooter_discount_percent", Kind::decimal, "25"},
      {"min_fare", Kind::decimal, "15"},
      {"captain_credit_limit", Kind::decimal, "300"},
      {"waiting_free_minutes", Kind::wholeMinutes, "3"},
      {"waiting_fee_per_minute", Kind::decimal, "1"},
      {"late_cancel_fee", Kind::decimal, "15"},
      {"max_dispatch_radius_km", Kind::decimal, "15"},
      {"enable_wallet_payment", Kind::flagUnlessFalse, "1"},
      {"surge_enabled", Kind::flagTrueOrOne, ""},
      {"surge_multiplier", Kind::decimal, "1.25"},
      {"surge_start_time", Kind::text, "16:00"},
      {"surge_end_time", Kind::text, "21:00"},
      {"surge_label", Kind::text, "ساعات الذروة"},
  }};
  return fields;
}

// Fills the text fields from the table's fallbacks, for example "2.5" for scooter_km_rate. The
// flags have no text and keep the values AdminRideTariff starts with.
AdminRideTariff defaultRideTariff() {
  AdminRideTariff tariff;
  for (const RideTariffField& field : rideTariffFields()) {
    if (field.kind == Kind::decimal || field.kind == Kind::wholeMinutes || field.kind == Kind::text) {
      tariff.setText(field.key, QString::fromUtf8(field.fallback));
    }
  }
  return tariff;
}

// Numbers are kept as text, because the form edits text and parsing waits until the save. A
// missing key takes the table's fallback; a value that is present is taken over unchecked.
AdminRideTariff readRideTariff(const Json& map) {
  AdminRideTariff tariff;
  for (const RideTariffField& field : rideTariffFields()) {
    const Json* value = json::find(map, field.key);
    switch (field.kind) {
      case Kind::decimal:
      case Kind::wholeMinutes:
      case Kind::text: tariff.setText(field.key, value ? json::toText(*value) : QString::fromUtf8(field.fallback)); break;
      // The flags live in named members and not in the keyed texts, so they are read after the
      // loop.
      case Kind::flagTrueOrOne: break;
      case Kind::flagUnlessFalse: break;
    }
  }
  tariff.tieredDistanceEnabled = moneyTrueOrOne(json::find(map, "tiered_distance_enabled"));
  tariff.surgeEnabled = moneyTrueOrOne(json::find(map, "surge_enabled"));
  const Json* wallet = json::find(map, "enable_wallet_payment");
  // On unless the service sends the boolean false. A missing key, a null or the number 0 all leave
  // it on, which is a different rule from the two flags above.
  tariff.walletPaymentEnabled = !(wallet && wallet->is_boolean() && !wallet->get<bool>());
  return tariff;
}

// Builds the save request from the form. With a governorate the body holds its id and the tariff;
// without one it also holds the service-wide settings, which have no value per governorate here.
Json rideSettingsSaveBody(const AdminRideServiceSettings& form, std::optional<std::int64_t> governorateId) {
  Json body = Json::object();
  if (governorateId) body["governorate_id"] = *governorateId;
  const AdminRideTariff& tariff = form.tariff;
  for (const RideTariffField& field : rideTariffFields()) {
    const QString typed = tariff.text(field.key);
    switch (field.kind) {
      case Kind::decimal: {
        const double fallback = json::parseDecimalNumber(QString::fromUtf8(field.fallback)).value_or(0);
        // Empty or unreadable text saves the table's fallback and not 0: clearing base_fare_inside
        // sends 15. The 0 above would apply just if the table's own text could not be parsed.
        body[field.key] = json::parseDecimalNumber(typed).value_or(fallback);
        break;
      }
      case Kind::wholeMinutes:
        // Parsed as a whole number, so text that the integer parser refuses falls back to the
        // table's 3 minutes.
        body[field.key] = json::parseDecimalInteger(typed).value_or(json::parseDecimalInteger(QString::fromUtf8(field.fallback)).value_or(0));
        break;
      // Unlike the numbers, a blank text has no fallback here and is sent blank.
      case Kind::text: body[field.key] = typed.trimmed().toStdString(); break;
      case Kind::flagTrueOrOne:
        // Two rows share this kind and are told apart by key. A third flag of this kind would be
        // saved with the tiered distance value unless it gets its own case here.
        body[field.key] = QLatin1String(field.key) == QLatin1String("surge_enabled") ? tariff.surgeEnabled : tariff.tieredDistanceEnabled;
        break;
      case Kind::flagUnlessFalse: body[field.key] = tariff.walletPaymentEnabled; break;
    }
  }
  // Returning here keeps the service-wide settings out of a request meant for one governorate.
  if (governorateId) return body;
  const auto textList = [](const QStringList& items) {
    Json list = Json::array();
    for (const QString& item : items) list.push_back(item.toStdString());
    return list;
  };
  body["disabled_message_ar"] = form.disabledMessageAr.trimmed().toStdString();
  body["disabled_message_en"] = form.disabledMessageEn.trimmed().toStdString();
  body["captain_terms_ar"] = form.captainTermsAr.trimmed().toStdString();
  body["allow_captain_registration"] = form.allowCaptainRegistration;
  // Cities are typed as one text and split here, while the governorates already are a list and go
  // out as they are.
  body["enabled_cities"] = textList(splitRideCities(form.enabledCities));
  body["enabled_governorates"] = textList(form.enabledGovernorates);
  body["collection_instapay_account"] = form.collectionInstapayAccount.trimmed().toStdString();
  body["collection_wallet_number"] = form.collectionWalletNumber.trimmed().toStdString();
  body["collection_instructions"] = form.collectionInstructions.trimmed().toStdString();
  return body;
}

QStringList splitRideCities(const QString& text) {
  // Splits at the Latin comma, the Arabic comma (U+060C) and at line ends. A Windows line end
  // yields an empty piece between its two characters, and the loop drops it: "A, B\r\nC" gives A,
  // B and C.
  static const QRegularExpression separators(QStringLiteral("[,\\x{060C}\\r\\n]"));
  QStringList cities;
  for (const QString& piece : text.split(separators)) {
    const QString city = piece.trimmed();
    // Spaces inside a name are kept, and so are duplicates; just the blank pieces go.
    if (!city.isEmpty()) cities << city;
  }
  return cities;
}

// Arabic names with no English counterpart, whatever language the console uses. The list is built
// on first use and handed out by reference.
const QStringList& rideCoverageGovernorates() {
  static const QStringList names{
      QStringLiteral("القاهرة"),     QStringLiteral("الجيزة"),       QStringLiteral("المنوفية"),   QStringLiteral("الإسكندرية"),
      QStringLiteral("القليوبية"),   QStringLiteral("الشرقية"),      QStringLiteral("الدقهلية"),   QStringLiteral("البحيرة"),
      QStringLiteral("الغربية"),     QStringLiteral("دمياط"),        QStringLiteral("كفر الشيخ"),  QStringLiteral("الفيوم"),
      QStringLiteral("بني سويف"),    QStringLiteral("المنيا"),       QStringLiteral("أسيوط"),      QStringLiteral("سوهاج"),
      QStringLiteral("قنا"),         QStringLiteral("الأقصر"),       QStringLiteral("أسوان"),      QStringLiteral("بورسعيد"),
      QStringLiteral("الإسماعيلية"), QStringLiteral("السويس"),       QStringLiteral("شمال سيناء"), QStringLiteral("جنوب سيناء"),
      QStringLiteral("البحر الأحمر"), QStringLiteral("مطروح"),       QStringLiteral("الوادي الجديد"),
  };
  return names;
}

QString rideCoverageSummary(const QStringList& governorates, bool arabic) {
  // An empty selection means no restriction, so it reads as active everywhere and not as active
  // nowhere.
  if (governorates.isEmpty()) return bilingualText(arabic, "✅ Active in all governorates", "✅ الخدمة مفعلة في جميع المحافظات");
  if (arabic) {
    return QStringLiteral("📍 مفعل فقط في (") + QString::number(governorates.size()) + QStringLiteral(") محافظة: ") +
           governorates.join(QStringLiteral("، "));
  }
  return QStringLiteral("📍 Active only in: ") + governorates.join(QStringLiteral(", "));
}

// The Arabic name comes first and the English one stands in when it is absent; the console's
// language plays no part.
QString rideGovernorateLabel(const Json& governorate) {
  return QStringLiteral("📍 ") + moneyText(governorate, {"name_ar", "name_en"});
}

// Empty when the id is missing or unreadable. Used as a pricing scope, an empty value stands for
// the whole service, so a caller should tell the two apart.
std::optional<std::int64_t> rideGovernorateId(const Json& governorate) { return moneyWhole(governorate, {"id"}); }

// ---- Invoices ----------------------------------------------------------------------------------

KivoColor rideInvoiceStatusColor(const QString& status) {
  if (status == QLatin1String("pending_review")) return KivoColor::fixed(QColor(0xFF8F00));
  if (status == QLatin1String("paid")) return KivoColor::fixed(QColor(0x16A34A));
  if (status == QLatin1String("rejected")) return KivoColor::fixed(QColor(0xD32F2F));
  return KivoColor::fixed(QColor(0x1976D2));
}

// Follows the same branches as rideInvoiceStatusColor, so badge and color agree, also for an
// unknown status, which reads as pending payment.
QString rideInvoiceBadgeText(const QString& status, bool arabic) {
  if (status == QLatin1String("pending_review")) return bilingualText(arabic, "Under Review", "قيد مراجعة التحويل ⏳");
  if (status == QLatin1String("paid")) return bilingualText(arabic, "Paid & Approved", "معتمدة ومسددة ✅");
  if (status == QLatin1String("rejected")) return bilingualText(arabic, "Receipt Rejected", "إيصال مرفوض ❌");
  return bilingualText(arabic, "Pending Payment", "بانتظار السداد 💳");
}

// Counts may arrive as numbers or as text. The type check comes first so that a null, a list or an
// object counts as 0 and is not passed to the conversion.
std::int64_t rideInvoiceCount(const Json& counts, const char* key) {
  const Json* value = json::find(counts, key);
  return value && (value->is_number() || value->is_string()) ? json::toIntTruncating(*value) : 0;
}

QString rideInvoiceChipLabel(const QString& filter, const Json& counts, bool arabic) {
  // The Arabic label is stored in two halves around the count because some have an emoji after the
  // closing bracket. The filter doubles as the key of its count.
  const struct {
    const char* filter;
    const char* english;
    const char* arabicStart;
    const char* arabicEnd;
    bool asSent;  // the count shown as the service sent it
  } chips[] = {
      {"all", "All", "الكل (", ")", true},
      {"pending_review", "Review", "قيد المراجعة (", ") ⏳", false},
      {"pending", "Pending", "بانتظار السداد (", ") 💳", false},
      {"paid", "Paid", "معتمدة ومسددة (", ") ✅", false},
      {"rejected", "Rejected", "إيصال مرفوض (", ") ❌", true},
  };
  for (const auto& chip : chips) {
    if (filter != QLatin1String(chip.filter)) continue;
    // English labels carry no count, so the counts are not looked at in that case.
    if (!arabic) return QString::fromLatin1(chip.english);
    // Kept in a named variable because constData points into it and is used twice below.
    const QByteArray key = filter.toLatin1();
    // Some counts are shown as the text that was sent, others pass through rideInvoiceCount, which
    // turns an unusable value into 0. A missing key shows 0 either way.
    const QString count = chip.asSent ? moneyText(counts, {key.constData()}, QStringLiteral("0"))
                                      : QString::number(rideInvoiceCount(counts, key.constData()));
    return QString::fromUtf8(chip.arabicStart) + count + QString::fromUtf8(chip.arabicEnd);
  }
  // A filter without a chip is shown as its own raw text.
  return filter;
}

// Summarizes the same counts object that labels the chips. The commission is money and keeps its
// fraction, while the three counts are whole; whatever is missing becomes 0.
RideInvoiceFigures rideInvoiceFigures(const Json& counts) {
  RideInvoiceFigures figures;
  figures.underReview = rideInvoiceCount(counts, "pending_review");
  figures.pending = rideInvoiceCount(counts, "pending");
  figures.paid = rideInvoiceCount(counts, "paid");
  figures.dueCommission = moneyNumber(counts, {"total_due_commission"});
  return figures;
}

RideInvoiceRow readRideInvoiceRow(const Json& row, bool arabic) {
  RideInvoiceRow read;
  // Read first because the fallbacks for the code and the captain's name are made from it: with id
  // 42 and no invoice_code the code becomes "#INV-42".
  read.id = moneyWhole(row, {"id"}).value_or(0);
  read.code = moneyText(row, {"invoice_code"}, QStringLiteral("#INV-") + QString::number(read.id));
  read.status = moneyText(row, {"status"}, QStringLiteral("pending"));
  // A row without a captain or user gives empty objects here, so the fields below get their
  // fallbacks without further checks.
  const Json& captain = moneyObject(row, "captain");
  const Json& user = moneyObject(captain, "user");
  read.captainName = moneyText(user, {"name", "full_name"}, bilingualText(arabic, "Captain #", "كابتن #") + QString::number(read.id));
  read.phone = moneyText(user, {"phone"});
  read.vehicleName = moneyText(captain, {"vehicle_name"});
  read.plateNumber = moneyText(captain, {"plate_number"});
  // Several values are known under two keys. The order in the list is the priority: period_start
  // is used when both are present. The time part of the date is cut off.
  read.weekStart = moneyDatePart(moneyText(row, {"period_start", "week_start_date"}));
  read.weekEnd = moneyDatePart(moneyText(row, {"period_end", "week_end_date"}));
  read.trips = moneyWhole(row, {"total_trips", "total_trips_count"}).value_or(0);
  read.fares = moneyNumber(row, {"total_fares_collected", "total_trips_fare"});
  read.netDue = moneyNumber(row, {"total_commission_due", "net_commission_due"});
  read.receiptUrl = moneyText(row, {"payment_receipt_image_url"});
  return read;
}

// Joins name and plate with either one allowed to be absent. "Van" with plate "123" gives "Van
// (123)"; with no plate the closing trim removes the space left after the name.
QString rideInvoiceVehicleText(const RideInvoiceRow& row) {
  QString text = row.vehicleName + QLatin1Char(' ');
  // First-strong isolate: "ق ط ع 4821" stays whole between its brackets in either script.
  if (!row.plateNumber.isEmpty()) text += QLatin1Char('(') + QChar(0x2068) + row.plateNumber + QChar(0x2069) + QLatin1Char(')');
  return text.trimmed();
}

QString rideInvoiceCaptainLine(const RideInvoiceRow& row) {
  const QString vehicle = rideInvoiceVehicleText(row);
  QString line = row.phone + QLatin1Char(' ');
  // The bullet depends on the vehicle's name, so a captain with just a plate gets phone and
  // bracketed plate with no bullet between them.
  if (!row.vehicleName.isEmpty()) line += QStringLiteral("• ");
  line += vehicle;
  return line.trimmed();
}

namespace {

// In an Arabic line the digits and dashes of a date could be reordered, so the date is isolated as
// a left-to-right run. An empty date is returned bare, to avoid marks around nothing.
QString moneyDateRun(const QString& date) { return date.isEmpty() ? date : isolateLeftToRight(date); }

}  // namespace

// Just the Arabic form isolates its dates, since the English line already runs left to right.
QString rideInvoiceWeekText(const RideInvoiceRow& row, bool arabic) {
  if (arabic) return QStringLiteral("أسبوع: ") + moneyDateRun(row.weekStart) + QStringLiteral(" إلى ") + moneyDateRun(row.weekEnd);
  return row.weekStart + QStringLiteral(" - ") + row.weekEnd;
}

QString rideInvoicePeriodText(const RideInvoiceRow& row, bool arabic) {
  if (arabic) return QStringLiteral("فترة الأسبوع: ") + moneyDateRun(row.weekStart) + QStringLiteral(" إلى ") + moneyDateRun(row.weekEnd);
  return QStringLiteral("Period: ") + row.weekStart + QStringLiteral(" to ") + row.weekEnd;
}

// Combines the detail reply with the row that was tapped. The row stands in when the reply has no
// usable invoice, so the sheet can still show what the list knew, and it always supplies the id
// and the code.
RideInvoiceDetails readRideInvoiceDetails(const Json& reply, const Json& tappedRow, bool arabic) {
  const Json* invoice = json::find(reply, "invoice");
  // A reference to one of the two arguments, not a copy; both outlive its use in this function.
  const Json& record = invoice && invoice->is_object() ? *invoice : tappedRow;
  const RideInvoiceRow tapped = readRideInvoiceRow(tappedRow, arabic);
  RideInvoiceDetails details;
  details.row = readRideInvoiceRow(record, arabic);
  // The identity stays that of the tapped row, even if the reply's record lacks an id or names
  // another code.
  details.row.id = tapped.id;
  details.row.code = tapped.code;
  // Without a name, readRideInvoiceRow has built the fallback from the record's own id, which is 0
  // when the reply omits it. For a tapped row 42 this turns "Captain #0" into "Captain #42".
  if (!json::find(moneyObject(moneyObject(record, "captain"), "user"), "name") &&
      !json::find(moneyObject(moneyObject(record, "captain"), "user"), "full_name")) {
    details.row.captainName = bilingualText(arabic, "Captain #", "كابتن #") + QString::number(tapped.id);
  }
  const Json* rides = json::find(reply, "rides");
  // Trips are optional in the reply; anything but a list leaves them empty, and entries that are
  // not objects are skipped.
  if (rides && rides->is_array()) {
    for (const Json& ride : *rides) {
      if (!ride.is_object()) continue;
      RideInvoiceTrip trip;
      // A trip without a code is shown by its id, for example "#57".
      trip.code = moneyText(ride, {"ride_code"}, QStringLiteral("#") + moneyText(ride, {"id"}));
      trip.completedAt = moneyText(ride, {"completed_at"});
      trip.customerName = moneyText(ride, {"customer_name"}, bilingualText(arabic, "Customer", "عميل"));
      trip.customerPhone = moneyPresentText(ride, "customer_phone");
      trip.distanceKm = moneyNumber(ride, {"distance_km"});
      trip.pickup = moneyText(ride, {"pickup_address"}, QStringLiteral("—"));
      trip.dropoff = moneyText(ride, {"dropoff_address"}, QStringLiteral("—"));
      trip.fare = moneyNumber(ride, {"final_fare"});
      trip.commission = moneyNumber(ride, {"admin_commission"});
      trip.captainEarnings = moneyNumber(ride, {"captain_earnings"});
      details.trips << trip;
    }
  }
  // Has to follow the loop, as it counts the trips just read. It applies when the record has
  // neither total; a total of 0 that was sent is kept.
  if (!json::findAny(record, {"total_trips", "total_trips_count"})) details.row.trips = details.trips.size();
  // A missing rate reads as 10 percent, whereas the missing amounts below read as 0.
  details.commissionRate = moneyNumber(record, {"commission_rate"}, 10);
  details.commission = moneyNumber(record, {"total_admin_commission", "total_commission"});
  details.changeAmount = moneyNumber(record, {"total_change_amount", "total_change_kept"});
  details.pointsDiscount = moneyNumber(record, {"total_points_discount"});
  // Kept optional because rideInvoiceHasTransfer decides by presence and not by content.
  details.paymentMethod = moneyPresentText(record, "payment_method");
  details.paymentReference = moneyPresentText(record, "payment_reference");
  details.receiptUrl = moneyPresentText(record, "payment_receipt_image_url");
  details.submittedAt = moneyPresentText(record, "payment_submitted_at");
  details.paymentNotes = moneyText(record, {"payment_notes"});
  details.adminNotes = moneyText(record, {"admin_notes"});
  details.paidAt = moneyPresentText(record, "paid_at");
  const Json& reviewer = moneyObject(record, "reviewer");
  // Left empty when there is no name, which lets rideInvoiceSettledText omit the reviewer. Here
  // full_name wins over name, the reverse of the captain's name.
  if (json::findAny(reviewer, {"full_name", "name"})) details.reviewer = moneyText(reviewer, {"full_name", "name"});
  return details;
}

// A rejected receipt opens the invoice for payment again, so it is treated like a pending one. An
// unknown status gets no action, although its badge reads as pending.
RideInvoiceActions rideInvoiceActions(const QString& status) {
  if (status == QLatin1String("pending_review")) return RideInvoiceActions::review;
  if (status == QLatin1String("pending") || status == QLatin1String("rejected")) return RideInvoiceActions::recordPayment;
  return RideInvoiceActions::none;
}

bool rideInvoiceHasTransfer(const RideInvoiceDetails& details) {
  // Tests whether each value was sent at all; an empty text still counts as a transfer.
  return details.paymentMethod || details.receiptUrl || details.paymentReference;
}

QString rideInvoiceMethodText(const QString& method) {
  if (method == QLatin1String("instapay")) return QStringLiteral("إنستا باي InstaPay");
  if (method == QLatin1String("wallet")) return QStringLiteral("محفظة إلكترونية");
  // An unknown method is shown as it came. The two known ones have one wording for both languages.
  return method;
}

// The English text is fixed; the Arabic one adds the payment time and the reviewer when they are
// known. The final trim removes the spaces left over when neither is.
QString rideInvoiceSettledText(const RideInvoiceDetails& details, bool arabic) {
  if (!arabic) return QStringLiteral("Invoice settled and approved successfully");
  QString text = QStringLiteral("تم اعتماد وسداد الفاتورة بنجاح ");
  if (details.paidAt) text += QLatin1Char('(') + rideInvoiceDateTime(*details.paidAt, true) + QLatin1Char(')');
  text += QLatin1Char(' ');
  if (details.reviewer) text += QStringLiteral("بواسطة ") + *details.reviewer;
  return text.trimmed();
}

QString rideInvoiceDateTime(const QString& text, bool arabic) {
  if (text.isEmpty()) return QStringLiteral("—");
  const std::optional<QDateTime> moment = parseIsoDateTime(text);
  // Text that is not an ISO date is shown unchanged, so nothing the service sent gets lost.
  if (!moment) return text;
  // The day is taken after the change to local time: 22:30 UTC on 4 March is already 5 March at
  // UTC+3 and shows as "2024/03/05 - " before the time in the year 2024.
  const QDate day = moment->toLocalTime().date();
  return QStringLiteral("%1/%2/%3 - ")
             .arg(day.year())
             .arg(day.month(), 2, 10, QLatin1Char('0'))
             .arg(day.day(), 2, 10, QLatin1Char('0')) +
         timeOfDay(*moment, arabic);
}

// ---- Payouts -----------------------------------------------------------------------------------

RidePayoutRow readRidePayout(const Json& payout) {
  // Reads leniently like the invoice row: a missing status counts as pending, a missing method as
  // instapay and a missing amount as 0.
  RidePayoutRow row;
  row.id = moneyWhole(payout, {"id"}).value_or(0);
  row.status = moneyText(payout, {"status"}, QStringLiteral("pending"));
  row.amount = moneyNumber(payout, {"amount"});
  row.method = moneyText(payout, {"payout_method"}, QStringLiteral("instapay"));
  row.destination = moneyText(payout, {"payout_destination"});
  row.notes = moneyText(payout, {"notes"});
  row.adminNotes = moneyText(payout, {"admin_notes"});
  const Json& user = moneyObject(moneyObject(payout, "captain"), "user");
  // The fallback uses the captain's id and Arabic wording in either language, since this reader
  // takes no language.
  row.captainName = moneyText(user, {"full_name"}, QStringLiteral("كابتن #") + moneyText(payout, {"captain_id"}));
  row.phone = moneyText(user, {"phone"});
  row.date = moneyDatePart(moneyText(payout, {"created_at"}));
  return row;
}

// An exact match, so an unknown status is not pending here even though its badge says so. A payout
// without a status is pending through the reader's default.
bool ridePayoutPending(const RidePayoutRow& payout) { return payout.status == QLatin1String("pending"); }

// Shares its branches with ridePayoutStatusColor; whatever is neither paid nor rejected is shown
// as pending in both.
QString ridePayoutBadgeText(const QString& status, bool arabic) {
  if (status == QLatin1String("paid")) return bilingualText(arabic, "Paid ✓", "تم التحويل بنجاح ✓");
  if (status == QLatin1String("rejected")) return bilingualText(arabic, "Rejected ✕", "مرفوض ✕");
  return bilingualText(arabic, "Pending ⏳", "قيد المراجعة ⏳");
}

KivoColor ridePayoutStatusColor(const QString& status) {
  if (status == QLatin1String("paid")) return KivoColor::fixed(QColor(0x16B364));
  if (status == QLatin1String("rejected")) return KivoColor::fixed(QColor(0xF44336));
  return KivoColor::fixed(QColor(0xFFC107));
}

// inDialog picks a longer Arabic wording for the wallet and cash methods; the English text is the
// same in both places. An unknown method is shown as it came.
QString ridePayoutMethodLabel(const QString& method, bool arabic, bool inDialog) {
  if (method == QLatin1String("instapay")) return bilingualText(arabic, "InstaPay", "إنستاباي (InstaPay)");
  if (method == QLatin1String("vodafone_cash") || method == QLatin1String("wallet")) {
    return inDialog ? bilingualText(arabic, "Mobile Wallet", "محفظة إلكترونية (كاش)") : bilingualText(arabic, "Mobile Wallet", "محفظة كاش");
  }
  if (method == QLatin1String("bank_transfer")) return bilingualText(arabic, "Bank Transfer", "تحويل بنكي");
  if (method == QLatin1String("cash")) return inDialog ? bilingualText(arabic, "Cash", "نقداً من المقر") : bilingualText(arabic, "Cash", "نقداً");
  return method;
}

// Groups the methods as ridePayoutMethodLabel does, with a general icon for unknown ones.
QString ridePayoutMethodIcon(const QString& method) {
  if (method == QLatin1String("instapay")) return QStringLiteral("bolt");
  if (method == QLatin1String("vodafone_cash") || method == QLatin1String("wallet")) return QStringLiteral("smartphone");
  if (method == QLatin1String("bank_transfer")) return QStringLiteral("account_balance");
  if (method == QLatin1String("cash")) return QStringLiteral("payments");
  return QStringLiteral("payment");
}

// Counts and sums the pending payouts and returns nothing when there are none, so no pill with a
// zero appears. Pending amounts of 100 and 50.5 beside a paid 300 give "2 pending (150.5 EGP)".
std::optional<QString> ridePayoutPendingPill(const QList<Json>& payouts, bool arabic) {
  int count = 0;
  double sum = 0;
  for (const Json& payout : payouts) {
    const RidePayoutRow row = readRidePayout(payout);
    if (!ridePayoutPending(row)) continue;
    ++count;
    sum += row.amount;
  }
  if (count == 0) return std::nullopt;
  const QString total = formatFixedDecimals(sum, 1);
  if (arabic) return QString::number(count) + QStringLiteral(" طلبات معلقة (") + total + QStringLiteral(" ج.م)");
  return QString::number(count) + QStringLiteral(" pending (") + total + QStringLiteral(" EGP)");
}

// ---- Promo codes -------------------------------------------------------------------------------

bool ridePromoCodeActive(const Json& code) { return moneyTrueOrOne(json::find(code, "is_active")); }

// In English the service's own scope text is shown. In Arabic an unknown scope reads the same as
// "all".
QString ridePromoScopeLabel(const QString& scope, bool arabic) {
  if (!arabic) return scope;
  if (scope == QLatin1String("inside_city")) return QStringLiteral("داخل المدينة");
  if (scope == QLatin1String("outside_city")) return QStringLiteral("خارج المدينة");
  if (scope == QLatin1String("freight")) return QStringLiteral("شحن ونقل");
  return QStringLiteral("كل المشاوير");
}

// Builds one line from the parts that are present. A percent code worth 20 for freight, used 3
// times of 100, starts in English with "20% • freight" and ends its usage part with "3/100".
QString ridePromoSubtitle(const Json& code, bool arabic) {
  const QString value = moneyText(code, {"discount_value"});
  // Any type other than "percent" is shown as an amount in pounds.
  const bool percent = moneyText(code, {"discount_type"}) == QLatin1String("percent");
  QString line = value + (percent ? QStringLiteral("%") : QStringLiteral(" ج.م"));
  line += QStringLiteral(" • ") + ridePromoScopeLabel(moneyText(code, {"trip_scope"}, QStringLiteral("all")), arabic);
  line += QStringLiteral(" • استخدام: ") + QString::number(moneyWhole(code, {"used_count"}).value_or(0));
  // Without a total limit the usage stands alone, with no slash after it.
  if (const std::optional<QString> total = moneyPresentText(code, "max_uses_total")) line += QLatin1Char('/') + *total;
  if (const std::optional<QString> first = moneyPresentText(code, "first_rides_limit")) {
    line += QStringLiteral(" • أول ") + *first + QStringLiteral(" رحلات");
  }
  return line;
}

// Checks the form and converts it to a draft, or returns nothing when code, title or value is
// unusable. The code is trimmed and put in capitals, so " save10 " becomes "SAVE10".
std::optional<AdminPromoCodeDraft> ridePromoCodeDraft(const RidePromoCodeForm& form) {
  AdminPromoCodeDraft draft;
  draft.code = form.code.trimmed().toUpper();
  draft.title = form.title.trimmed();
  draft.discountValue = json::parseDecimalNumber(form.value).value_or(0);
  // Unreadable value text has become 0 above and is refused here together with negative values.
  // Writing the test as a negated comparison also refuses a value that is not a number.
  if (draft.code.isEmpty() || draft.title.isEmpty() || !(draft.discountValue > 0)) return std::nullopt;
  draft.discountType = form.discountType;
  // A blank, unreadable, zero or negative entry leaves the limit unset instead of sending a limit
  // of 0. The first rides and total uses limits below follow the same rule.
  if (const std::optional<double> cap = json::parseDecimalNumber(form.maxDiscount); cap && *cap > 0) draft.maxDiscountAmount = cap;
  draft.minFareAmount = json::parseDecimalNumber(form.minFare).value_or(0);
  draft.tripScope = form.tripScope;
  if (const std::optional<std::int64_t> first = json::parseDecimalInteger(form.firstRides); first && *first > 0) draft.firstRidesLimit = first;
  // This limit is always set: blank or unreadable text means one use per customer, while a typed
  // number is taken as it is.
  draft.maxUsesPerUser = json::parseDecimalInteger(form.perUser).value_or(1);
  if (const std::optional<std::int64_t> total = json::parseDecimalInteger(form.totalUses); total && *total > 0) draft.maxUsesTotal = total;
  return draft;
}

}  // namespace kivo::admin
