// The rides console's money rules: the tariff form and its save body, the invoice rows, counts,
// details and times, the payout pill and the promo code draft.

#include "features/dashboard/presentation/screens/admin/rides/admin_ride_money_rules.h"
#include "features/dashboard/presentation/screens/admin/rides/admin_rides_rules.h"

#include "core/utils/json_read.h"

#include <gtest/gtest.h>

namespace kivo {
namespace {

// Checks the functions that turn loosely typed service JSON into the values and texts of the rides
// administration, and typed form texts back into request bodies. Each case passes literal input
// straight to a function, with no window, network or clock, so the cases share nothing but the
// time zone of the run. Reading is lenient: a missing or odd field gets a default, an alias or a
// fallback label. Writing differs by form: unreadable tariff text falls back to a built-in value,
// while a bad promo code draft is refused whole.
TEST(AdminRideMoneyRules, InvoiceTimesReadInLocalTimeOnATwelveHourClock) {
  // The suite runs in Africa/Cairo.
  const struct {
    const char* text;
    const char* english;
    const char* arabic;
  } cases[] = {
      {"2025-03-09T12:05:00Z", "2025/03/09 - 2:05 PM", "2025/03/09 - 2:05 م"},
      {"2025-03-08T22:30:00Z", "2025/03/09 - 12:30 AM", "2025/03/09 - 12:30 ص"},
      {"", "—", "—"},
      {"yesterday", "yesterday", "yesterday"},
  };
  // Cairo is two hours ahead of UTC on these dates. 12:05 becomes 14:05, shown as 2:05 PM, and
  // 22:30 on the 8th becomes 00:30 on the 9th, so the date moves too and the midnight hour reads
  // 12. Empty text gives a dash, and text that is no time comes back unchanged. The dash and the
  // Arabic suffixes need fromUtf8.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(admin::rideInvoiceDateTime(QString::fromUtf8(c.text), false), QString::fromUtf8(c.english));
    EXPECT_EQ(admin::rideInvoiceDateTime(QString::fromUtf8(c.text), true), QString::fromUtf8(c.arabic));
  }
}

// A tariff field holds text, not a number, so it keeps the way the JSON wrote it: 15 reads "15"
// and 15.0 reads "15.0". A key that is absent or null takes the text of the default tariff.
TEST(AdminRideMoneyRules, TheTariffFillsFromTheMapWithDefaultsAndFlagsByTheirOwnRules) {
  const admin::AdminRideTariff empty = admin::readRideTariff(Json::object());
  EXPECT_EQ(empty, admin::defaultRideTariff());
  EXPECT_EQ(empty.text("scooter_km_rate"), "2.5");
  EXPECT_EQ(empty.text("captain_credit_limit"), "300");
  EXPECT_EQ(empty.text("surge_start_time"), "16:00");
  EXPECT_EQ(empty.text("surge_end_time"), "21:00");
  EXPECT_EQ(empty.text("surge_label"), QStringLiteral("ساعات الذروة"));
  // Surge and tiered distance start off and wallet payment starts on, so an empty map must not
  // read all three flags the same way.
  EXPECT_FALSE(empty.tieredDistanceEnabled || empty.surgeEnabled);
  EXPECT_TRUE(empty.walletPaymentEnabled);

  const admin::AdminRideTariff read = admin::readRideTariff(
      Json{{"base_fare_inside", 15}, {"km_rate_inside", 15.0}, {"min_fare", nullptr}, {"surge_label", "x"}, {"tiered_distance_enabled", 1}});
  EXPECT_EQ(read.text("base_fare_inside"), "15");
  EXPECT_EQ(read.text("km_rate_inside"), "15.0");
  EXPECT_EQ(read.text("min_fare"), "15");  // null is absent
  EXPECT_EQ(read.text("surge_label"), "x");
  EXPECT_TRUE(read.tieredDistanceEnabled);

  // The same value goes to two flags with opposite rules. The surge turns on just for the boolean
  // true or the number 1, while wallet payment stays on for everything in the table except the
  // boolean false. So 0 gives surge off but wallet on, and the text "false" does not turn the
  // wallet off.
  const struct {
    Json value;
    bool trueOrOne;
    bool unlessFalse;
  } flags[] = {{true, true, true}, {1, true, true}, {"1", false, true}, {"true", false, true},
               {0, false, true},   {nullptr, false, true}, {"false", false, true}, {false, false, false}};
  for (const auto& f : flags) {
    SCOPED_TRACE(f.value.dump());
    const admin::AdminRideTariff flagged = admin::readRideTariff(Json{{"surge_enabled", f.value}, {"enable_wallet_payment", f.value}});
    EXPECT_EQ(flagged.surgeEnabled, f.trueOrOne);
    EXPECT_EQ(flagged.walletPaymentEnabled, f.unlessFalse);
  }
}

TEST(AdminRideMoneyRules, ASaveSendsTheKeysInOrderWithRealsAndParsedFallbacks) {
  // Starts from the defaults, so each field not set below is sent with its default value. The
  // texts set here each take a different way through the parser: empty, a decimal comma, padding,
  // a negative number, a fraction in a whole-number field and blanks.
  admin::AdminRideServiceSettings form = admin::defaultAdminRideSettings({});
  form.tariff.setText("base_fare_inside", QString());
  form.tariff.setText("scooter_km_rate", QStringLiteral("3,5"));
  form.tariff.setText("km_rate_inside", QStringLiteral("  7 "));
  form.tariff.setText("late_cancel_fee", QStringLiteral("-2"));
  form.tariff.setText("waiting_free_minutes", QStringLiteral("3.5"));
  form.tariff.setText("surge_label", QStringLiteral("  "));
  form.enabledCities = QStringLiteral("A، B,,C\n");
  form.enabledGovernorates = {QStringLiteral("مدينة خارج القائمة"), QStringLiteral("القاهرة")};

  // With a governorate id the body is that id plus the 27 tariff fields, 28 keys in all. The
  // platform-wide texts, cities and collection accounts stay out, so a scoped save can't change
  // them.
  const Json scoped = admin::rideSettingsSaveBody(form, 12);
  ASSERT_EQ(scoped.size(), 28u);
  EXPECT_EQ(scoped.begin().key(), "governorate_id");
  EXPECT_TRUE(scoped["governorate_id"].is_number_integer());
  std::vector<std::string> keys;
  // Starts after governorate_id and compares the rest with rideTariffFields() in order. Json keeps
  // insertion order here: sorted keys would put admin_commission_percent before governorate_id. A
  // field added to that list must reach the body at the same place, and changes the sizes checked
  // here.
  for (auto it = std::next(scoped.begin()); it != scoped.end(); ++it) keys.push_back(it.key());
  std::vector<std::string> expected;
  for (const admin::RideTariffField& field : admin::rideTariffFields()) expected.push_back(field.key);
  EXPECT_EQ(keys, expected);
  EXPECT_EQ(expected.front(), "admin_commission_percent");
  EXPECT_EQ(expected.back(), "surge_label");
  EXPECT_FALSE(scoped.contains("enabled_cities"));

  // Empty text and "3,5" can't be read as numbers, so the defaults 15 and 2.5 are sent. "  7 " is
  // trimmed to 7, and -2 passes through, so the body builder puts no lower bound on this fee.
  EXPECT_TRUE(scoped["base_fare_inside"].is_number_float());
  EXPECT_DOUBLE_EQ(scoped["base_fare_inside"].get<double>(), 15.0);
  EXPECT_DOUBLE_EQ(scoped["scooter_km_rate"].get<double>(), 2.5);
  EXPECT_DOUBLE_EQ(scoped["km_rate_inside"].get<double>(), 7.0);
  EXPECT_DOUBLE_EQ(scoped["late_cancel_fee"].get<double>(), -2.0);
  EXPECT_TRUE(scoped["admin_commission_percent"].is_number_float());  // a whole default is still a real
  // The minutes go out as an integer, unlike the rates, and "3.5" ends as 3. The 5 set further
  // down shows that a readable whole number is taken as typed.
  EXPECT_EQ(scoped["waiting_free_minutes"], 3);
  EXPECT_TRUE(scoped["waiting_free_minutes"].is_number_integer());
  EXPECT_EQ(scoped["surge_label"], "");
  EXPECT_EQ(scoped["enable_wallet_payment"], true);
  EXPECT_EQ(scoped["tiered_distance_enabled"], false);

  form.tariff.setText("waiting_free_minutes", QStringLiteral("5"));
  // Without a governorate the id key is left out and nine platform settings follow the 27 tariff
  // fields, which makes 36 keys.
  const Json platform = admin::rideSettingsSaveBody(form, std::nullopt);
  ASSERT_EQ(platform.size(), 36u);
  EXPECT_EQ(platform.begin().key(), "admin_commission_percent");
  EXPECT_EQ(platform["waiting_free_minutes"], 5);
  // The city text is split at the Arabic comma, the Latin comma and the line break, each part is
  // trimmed and empty parts are dropped, so "A، B,,C" plus a line break gives three names.
  // Governorates keep the form's order, and a name outside the known list is still sent.
  EXPECT_EQ(platform["enabled_cities"], (Json{"A", "B", "C"}));
  EXPECT_EQ(platform["enabled_governorates"], (Json{"مدينة خارج القائمة", "القاهرة"}));
  std::vector<std::string> tail;
  // Skips the 27 tariff keys, so the comparison covers exactly the platform settings and their
  // order.
  for (auto it = std::next(platform.begin(), 27); it != platform.end(); ++it) tail.push_back(it.key());
  EXPECT_EQ(tail, (std::vector<std::string>{"disabled_message_ar", "disabled_message_en", "captain_terms_ar", "allow_captain_registration",
                                             "enabled_cities", "enabled_governorates", "collection_instapay_account",
                                             "collection_wallet_number", "collection_instructions"}));
  EXPECT_EQ(admin::splitRideCities(QStringLiteral(" ،, \n ")), QStringList());
  EXPECT_EQ(admin::splitRideCities(QStringLiteral(" الهرم ،Sadat City,,\nGiza ")), (QStringList{"الهرم", "Sadat City", "Giza"}));
  EXPECT_EQ(admin::rideCoverageGovernorates().size(), 27);
}

TEST(AdminRideMoneyRules, InvoiceRowsCountsAndDetailsReadLeniently) {
  // The row mixes field spellings: week_start_date beside period_end, total_trips_count and
  // net_commission_due. A timestamp is cut to its date, an empty receipt address counts as no
  // receipt, and without a code or a captain both texts are built from the invoice id, 44.
  const admin::RideInvoiceRow row = admin::readRideInvoiceRow(
      Json{{"id", 44}, {"status", "archived"}, {"week_start_date", "2025-03-01T00:00:00Z"}, {"period_end", "2025-03-07"},
           {"total_trips_count", 6}, {"net_commission_due", 31.5}, {"payment_receipt_image_url", ""}},
      false);
  EXPECT_EQ(row.code, "#INV-44");
  EXPECT_EQ(row.captainName, "Captain #44");
  EXPECT_EQ(row.weekStart, "2025-03-01");
  EXPECT_EQ(row.weekEnd, "2025-03-07");
  EXPECT_EQ(row.trips, 6);
  EXPECT_DOUBLE_EQ(row.netDue, 31.5);
  EXPECT_TRUE(row.receiptUrl.isEmpty());
  // An unknown status keeps its own text in the row but borrows the badge and colour of "pending".
  // The actions table below shows that it does not borrow the pending action.
  EXPECT_EQ(admin::rideInvoiceBadgeText(row.status, false), "Pending Payment");
  EXPECT_EQ(admin::rideInvoiceStatusColor(row.status), admin::rideInvoiceStatusColor(QStringLiteral("pending")));
  EXPECT_EQ(admin::readRideInvoiceRow(Json{{"id", 44}}, true).captainName, QStringLiteral("كابتن #44"));

  EXPECT_EQ(admin::rideInvoiceFigures(Json::object()), admin::RideInvoiceFigures());
  const admin::RideInvoiceFigures figures = admin::rideInvoiceFigures(Json{{"pending_review", 2}, {"paid", 5}, {"total_due_commission", 120.25}});
  EXPECT_EQ(figures.underReview, 2);
  EXPECT_EQ(figures.paid, 5);
  EXPECT_DOUBLE_EQ(figures.dueCommission, 120.25);
  // Without a count the English chip drops the figure altogether, while the Arabic one shows a
  // zero.
  EXPECT_EQ(admin::rideInvoiceChipLabel(QStringLiteral("pending_review"), Json::object(), false), "Review");
  EXPECT_EQ(admin::rideInvoiceChipLabel(QStringLiteral("pending_review"), Json::object(), true), QStringLiteral("قيد المراجعة (0) ⏳"));
  EXPECT_EQ(admin::rideInvoiceChipLabel(QStringLiteral("all"), Json{{"all", 9}}, true), QStringLiteral("الكل (9)"));

  const struct {
    const char* status;
    admin::RideInvoiceActions actions;
  } actions[] = {{"pending_review", admin::RideInvoiceActions::review},
                 {"pending", admin::RideInvoiceActions::recordPayment},
                 {"rejected", admin::RideInvoiceActions::recordPayment},
                 {"paid", admin::RideInvoiceActions::none},
                 {"archived", admin::RideInvoiceActions::none}};
  for (const auto& a : actions) EXPECT_EQ(admin::rideInvoiceActions(QString::fromLatin1(a.status)), a.actions) << a.status;

  // The tapped row's id and code stand; the details' record gives the rest.
  const Json tapped{{"id", 7}, {"invoice_code", "INV-7"}, {"status", "pending"}};
  // The record disagrees with the tapped row on purpose: id 99 against 7, and pending_review
  // against pending. The row's id and code win, the record's status wins. For the captain "name"
  // is preferred to "full_name", for the reviewer it is the other way round.
  const admin::RideInvoiceDetails details = admin::readRideInvoiceDetails(
      Json{{"invoice",
            {{"id", 99}, {"status", "pending_review"}, {"payment_reference", ""},
             {"captain", {{"user", {{"name", "Hany"}, {"full_name", "Hany Adel"}}}}},
             {"reviewer", {{"name", "ops"}, {"full_name", "Mona Said"}}}}},
           {"rides", Json::array({Json{{"id", 1}}, Json{{"id", 2}}})}},
      tapped, false);
  EXPECT_EQ(details.row.id, 7);
  EXPECT_EQ(details.row.code, "INV-7");
  EXPECT_EQ(details.row.status, "pending_review");
  EXPECT_EQ(details.row.captainName, "Hany");
  EXPECT_EQ(details.row.trips, 2);  // no total given: the rides listed
  EXPECT_EQ(details.reviewer, QStringLiteral("Mona Said"));
  EXPECT_TRUE(admin::rideInvoiceHasTransfer(details));  // an empty reference is present
  EXPECT_FALSE(admin::rideInvoiceHasTransfer(admin::readRideInvoiceDetails(Json::object(), tapped, false)));
}

TEST(AdminRideMoneyRules, PendingPayoutsSumInThePillAndAMissingStatusIsPending) {
  const QList<Json> payouts{Json{{"id", 1}, {"status", "pending"}, {"amount", 150}}, Json{{"id", 2}, {"amount", 50.5}},
                            Json{{"id", 3}, {"status", "paid"}, {"amount", 900}}, Json{{"id", 4}, {"status", "on_hold"}, {"amount", 70}}};
  // Payout 1 is pending and payout 2 has no status, which counts as pending: 150 + 50.5 = 200.5.
  // The paid one and the unknown "on_hold" add nothing. With nothing pending there is no pill at
  // all, rather than a zero.
  EXPECT_EQ(admin::ridePayoutPendingPill(payouts, false), QStringLiteral("2 pending (200.5 EGP)"));
  EXPECT_EQ(admin::ridePayoutPendingPill(payouts, true), QStringLiteral("2 طلبات معلقة (200.5 ج.م)"));
  EXPECT_EQ(admin::ridePayoutPendingPill({payouts.at(2)}, false), std::nullopt);
  EXPECT_EQ(admin::ridePayoutPendingPill({payouts.at(0)}, false), QStringLiteral("1 pending (150.0 EGP)"));

  const admin::RidePayoutRow missing = admin::readRidePayout(Json{{"captain_id", 12}});
  EXPECT_TRUE(admin::ridePayoutPending(missing));
  EXPECT_EQ(missing.captainName, QStringLiteral("كابتن #12"));
  EXPECT_EQ(missing.method, "instapay");
  const admin::RidePayoutRow unknown = admin::readRidePayout(payouts.at(3));
  // An unknown payout status shows the pending badge but does not count as pending, so the badge
  // text can't be used to decide whether a payout is open.
  EXPECT_FALSE(admin::ridePayoutPending(unknown));
  EXPECT_EQ(admin::ridePayoutBadgeText(unknown.status, false), admin::ridePayoutBadgeText(QStringLiteral("pending"), false));
  EXPECT_EQ(admin::ridePayoutMethodLabel(QStringLiteral("crypto"), true), "crypto");
  EXPECT_EQ(admin::ridePayoutMethodLabel(QStringLiteral("cash"), true), QStringLiteral("نقداً"));
  EXPECT_EQ(admin::ridePayoutMethodLabel(QStringLiteral("cash"), true, true), QStringLiteral("نقداً من المقر"));
}

TEST(AdminRideMoneyRules, APromoCodeNeedsCodeTitleAndAValueAboveZero) {
  admin::RidePromoCodeForm form;
  form.code = QStringLiteral("  ride10 ");
  form.title = QStringLiteral("Ten off");
  form.value = QStringLiteral("12.5");
  form.maxDiscount = QStringLiteral("0");
  form.firstRides = QStringLiteral("3");
  // The code is trimmed and put in capitals. A maximum discount of "0" must mean no cap, so the
  // check below accepts both an absent amount and a zero. Uses per user was left untouched and
  // goes out as 1.
  const std::optional<AdminPromoCodeDraft> draft = admin::ridePromoCodeDraft(form);
  ASSERT_TRUE(draft);
  EXPECT_EQ(draft->code, "RIDE10");
  EXPECT_DOUBLE_EQ(draft->discountValue, 12.5);
  EXPECT_EQ(draft->firstRidesLimit, 3);
  EXPECT_FALSE(draft->maxDiscountAmount && *draft->maxDiscountAmount > 0);
  EXPECT_EQ(draft->maxUsesPerUser, 1);

  // Each triple breaks one rule while the other two fields are good: blank code, blank title, then
  // a value that is zero, not a number or negative. The first two share the value "5", so the
  // trace alone does not tell them apart.
  for (const auto& [code, title, value] : {std::tuple{"   ", "t", "5"}, std::tuple{"A", " ", "5"}, std::tuple{"A", "t", "0"},
                                           std::tuple{"A", "t", "abc"}, std::tuple{"A", "t", "-4"}}) {
    SCOPED_TRACE(value);
    admin::RidePromoCodeForm bad;
    bad.code = QString::fromLatin1(code);
    bad.title = QString::fromLatin1(title);
    bad.value = QString::fromLatin1(value);
    EXPECT_EQ(admin::ridePromoCodeDraft(bad), std::nullopt);
  }

  // The number 1 counts as active but the text "1" does not. An unknown scope reads as the Arabic
  // label for all rides.
  EXPECT_TRUE(admin::ridePromoCodeActive(Json{{"is_active", 1}}));
  EXPECT_FALSE(admin::ridePromoCodeActive(Json{{"is_active", "1"}}));
  EXPECT_EQ(admin::ridePromoScopeLabel(QStringLiteral("scooter"), false), "scooter");
  EXPECT_EQ(admin::ridePromoScopeLabel(QStringLiteral("spaceship"), true), QStringLiteral("كل المشاوير"));
}

}  // namespace
}  // namespace kivo
