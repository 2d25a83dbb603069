// What the store pages work out from a store detail and from what the administrator types.

#include "features/dashboard/domain/admin/stores/admin_store_figures.h"

#include <QTimeZone>

#include <gtest/gtest.h>

#include <cmath>

namespace kivo {
namespace {

// Sets just the status and the total, the two fields the sales rule is tested with; the rest keeps
// its defaults.
AdminStoreOrderSummary storeOrder(const char* status, double total) {
  AdminStoreOrderSummary order;
  order.status = QString::fromLatin1(status);
  order.total = total;
  return order;
}

// The digits of a store id are joined across other characters and stay a text, so the leading
// zeros of "S-0015" survive as "0015".
TEST(AdminStoreFigures, DigitsPercentagesAndAmountsReadAsTheyAreShown) {
  EXPECT_EQ(storeIdDigits(QStringLiteral("st-12/3")), QStringLiteral("123"));
  EXPECT_EQ(storeIdDigits(QStringLiteral("S-0015")), QStringLiteral("0015"));
  EXPECT_EQ(storeIdDigits(QStringLiteral("store")), QString());
  const struct {
    double fraction;
    const char* shown;
  } percents[] = {{0.15, "15"}, {0.125, "12.5"}, {0, "0"}, {0.333333, "33.3333"}, {0.12346, "12.346"}, {1, "100"}};
  // The fraction is multiplied by 100 and shown with at most four decimals, without trailing
  // zeros: 0.333333 gives 33.3333 and 0.125 gives 12.5.
  for (const auto& row : percents) EXPECT_EQ(formatPercentValue(row.fraction), QString::fromLatin1(row.shown)) << row.fraction;
  // This formatter does not scale to percent. A tiny rate such as 0.00004 rounds away and shows as
  // "0", which is why the rate fields further down must remember the stored value.
  EXPECT_EQ(formatTrimmedFourDecimals(0.0005), QStringLiteral("0.0005"));
  EXPECT_EQ(formatTrimmedFourDecimals(0.05), QStringLiteral("0.05"));
  EXPECT_EQ(formatTrimmedFourDecimals(1), QStringLiteral("1"));
  EXPECT_EQ(formatTrimmedFourDecimals(0.00004), QStringLiteral("0"));
  // Invoice amounts keep two decimals even when whole and have no thousands separator.
  EXPECT_EQ(formatInvoiceAmount(1234.5), QStringLiteral("EGP 1234.50"));
  EXPECT_EQ(formatInvoiceAmount(0), QStringLiteral("EGP 0.00"));
}

// Three sources are tried in turn: the store's own total, the sum of the delivered orders, then
// the sum of the orders that are not cancelled. A result of 0 moves on to the next source.
TEST(AdminStoreFigures, TotalsFallBackToTheReceivedOrdersAndNeverCountACancelledOne) {
  const struct {
    const char* rule;
    double totalSales;
    std::vector<AdminStoreOrderSummary> orders;
    double expected;
  } cases[] = {
      {"the store's own total wins", 999, {storeOrder("Delivered", 10)}, 999},
      {"delivered orders, any letter case", 0, {storeOrder("Delivered", 120.4), storeOrder("pending", 50)}, 120.4},
      {"no delivered order: every order but the cancelled", 0, {storeOrder("pending", 50), storeOrder("Cancelled", 30)}, 50},
      {"delivered totalling 0 falls through", 0, {storeOrder("delivered", 0), storeOrder("pending", 50)}, 50},
      {"nothing", 0, {}, 0},
  };
  // In the second row the pending 50 is left out because the delivered 120.4 already answers. In
  // the third nothing was delivered, so the pending 50 counts and the cancelled 30 does not.
  for (const auto& row : cases) {
    AdminStoreDetails details;
    details.store.totalSales = row.totalSales;
    details.orders = row.orders;
    EXPECT_DOUBLE_EQ(storeGrossSalesTotal(details), row.expected) << row.rule;
  }
  // The store carries no counts yet, so the lengths of the received lists are used.
  AdminStoreDetails counted;
  counted.orders = {storeOrder("pending", 1), storeOrder("pending", 2), storeOrder("pending", 3)};
  counted.products.resize(2);
  EXPECT_EQ(storeOrdersTotal(counted), 3);
  EXPECT_EQ(storeProductsTotal(counted), 2);
  // The lists stay in place, which shows that the store's own counts win over them: 40 against
  // three orders and 7 against two products.
  counted.store.orders = 40;
  counted.store.products = 7;
  EXPECT_EQ(storeOrdersTotal(counted), 40);
  EXPECT_EQ(storeProductsTotal(counted), 7);
}

TEST(AdminStoreSettingsInput, DisplayOrderTakesAWholeNumberOrNothing) {
  using Read = std::variant<std::monostate, std::optional<std::int64_t>>;
  // The result has three outcomes: monostate for a refused text, an empty optional for a field
  // left blank, and a number. Blank and refused must stay apart, since one clears the order and
  // the other is an input error.
  const struct {
    const char* typed;
    Read expected;
  } cases[] = {{"", std::optional<std::int64_t>()}, {"   ", std::optional<std::int64_t>()}, {"0", std::optional<std::int64_t>(0)},
               {" 12 ", std::optional<std::int64_t>(12)}, {"-1", std::monostate{}}, {"1.5", std::monostate{}}, {"abc", std::monostate{}}};
  // Variants compare their alternative before their value, so a refusal cannot pass for an empty
  // optional.
  for (const auto& row : cases) EXPECT_EQ(catalogSortFromText(QString::fromLatin1(row.typed)), row.expected) << row.typed;
}

// A RateField holds the text now in the field, the text it was first shown with, and the stored
// fraction. When the two texts are equal the stored fraction goes back: reading "12.35" as typed
// would turn 0.12346 into 0.1235.
TEST(AdminStoreSettingsInput, ACommissionShownRoundedGoesBackAsStoredAndATypedOneInPercent) {
  const RateField noMarkup{};
  // The expected choice lists the switch, the markup and then the commission. A commission that is
  // no number or lies outside 0 to 100 refuses the input, but the markup is forgiving: 150 is
  // clamped to 1.0 and "abc" is left out. With the switch off the markup is dropped even if typed.
  const struct {
    const char* rule;
    RateField commission;
    bool collect;
    RateField markup;
    std::optional<StoreCommissionChoice> expected;
  } cases[] = {
      {"untouched keeps the stored rate", {"12.35", "12.35", 0.12346}, false, noMarkup, StoreCommissionChoice{false, std::nullopt, 0.12346}},
      {"typed in percent", {"7.5", "12.35", 0.12346}, false, noMarkup, StoreCommissionChoice{false, std::nullopt, 0.075}},
      {"100 is the whole", {"100", "", std::nullopt}, false, noMarkup, StoreCommissionChoice{false, std::nullopt, 1.0}},
      {"empty is the default", {"", "10.00", 0.1}, true, noMarkup, StoreCommissionChoice{true, std::nullopt, std::nullopt}},
      {"above 100", {"100.01", "", std::nullopt}, false, noMarkup, std::nullopt},
      {"negative", {"-1", "", std::nullopt}, false, noMarkup, std::nullopt},
      {"no number", {"abc", "", std::nullopt}, false, noMarkup, std::nullopt},
      {"a comma", {"10,5", "", std::nullopt}, false, noMarkup, std::nullopt},
      {"markup clamped", {"10", "", std::nullopt}, true, {"150", "", std::nullopt}, StoreCommissionChoice{true, 1.0, 0.1}},
      {"markup no number left out", {"10", "", std::nullopt}, true, {"abc", "", std::nullopt}, StoreCommissionChoice{true, std::nullopt, 0.1}},
      {"markup untouched keeps the stored", {"10", "", std::nullopt}, true, {"4.57", "4.57", 0.04567}, StoreCommissionChoice{true, 0.04567, 0.1}},
      {"switch off drops the markup", {"10", "", std::nullopt}, false, {"5", "5.00", 0.05}, StoreCommissionChoice{false, std::nullopt, 0.1}},
  };
  for (const auto& row : cases) {
    const std::optional<StoreCommissionChoice> got = commissionFromInput(row.commission, row.collect, row.markup);
    // Presence is asserted before the values are read, because dereferencing an empty optional is
    // undefined. A failed assertion leaves the test, so later rows do not run.
    ASSERT_EQ(got.has_value(), row.expected.has_value()) << row.rule;
    // Both sides are known to be empty here, so a refused row has nothing more to compare.
    if (!got) continue;
    EXPECT_EQ(got->collectFromDelivery, row.expected->collectFromDelivery) << row.rule;
    ASSERT_EQ(got->percent.has_value(), row.expected->percent.has_value()) << row.rule;
    if (got->percent) {
      EXPECT_DOUBLE_EQ(*got->percent, *row.expected->percent) << row.rule;
    }
    ASSERT_EQ(got->markupPercent.has_value(), row.expected->markupPercent.has_value()) << row.rule;
    if (got->markupPercent) {
      EXPECT_DOUBLE_EQ(*got->markupPercent, *row.expected->markupPercent) << row.rule;
    }
  }
}

// This rate is not divided by 100: typing 0.05 means 0.05, and both 0 and 1 are accepted. The
// grace days are required, so an empty field refuses the input, whereas an empty rate means no
// rate.
TEST(AdminStoreSettingsInput, ThePosRateIsTypedAsTheFractionAndGraceDaysAreWhole0To90) {
  // The first row and the row "0 is accepted" both hold the text "0". The first was shown that way
  // and keeps the stored 0.00004; the other was typed into an empty field and gives a real 0.
  const struct {
    const char* rule;
    RateField commission;
    const char* grace;
    bool valid;
    std::optional<double> rate;
    std::int64_t days;
  } cases[] = {
      {"a stored rate shown as 0 stays", {"0", "0", 0.00004}, "10", true, 0.00004, 10},
      {"typed", {"0.05", "0", 0.00004}, "0", true, 0.05, 0},
      {"empty is none", {"", "", std::nullopt}, "90", true, std::nullopt, 90},
      {"1 is accepted", {"1", "", std::nullopt}, "3", true, 1.0, 3},
      {"0 is accepted", {"0", "", std::nullopt}, "3", true, 0.0, 3},
      {"above 1", {"1.5", "", std::nullopt}, "3", false, std::nullopt, 0},
      {"negative", {"-0.1", "", std::nullopt}, "3", false, std::nullopt, 0},
      {"no number", {"abc", "", std::nullopt}, "3", false, std::nullopt, 0},
      {"grace empty", {"", "", std::nullopt}, "", false, std::nullopt, 0},
      {"grace 91", {"", "", std::nullopt}, "91", false, std::nullopt, 0},
      {"grace -1", {"", "", std::nullopt}, "-1", false, std::nullopt, 0},
      {"grace 2.5", {"", "", std::nullopt}, "2.5", false, std::nullopt, 0},
  };
  for (const auto& row : cases) {
    // A bad rate or bad grace days refuse the whole input. For such rows the expected rate and
    // days are fillers that the loop skips.
    const std::optional<StorePosChoice> got = posSettingsFromInput(row.commission, true, false, QString::fromLatin1(row.grace));
    ASSERT_EQ(got.has_value(), row.valid) << row.rule;
    if (!got) continue;
    ASSERT_EQ(got->commission.has_value(), row.rate.has_value()) << row.rule;
    if (got->commission) {
      EXPECT_DOUBLE_EQ(*got->commission, *row.rate) << row.rule;
    }
    EXPECT_EQ(got->graceDays, row.days) << row.rule;
  }
  // The grace reader is also checked directly: blanks around the number are dropped, and the
  // limits 0 and 90 belong to the range.
  EXPECT_EQ(billingGraceDaysFromText(QStringLiteral("0")), 0);
  EXPECT_EQ(billingGraceDaysFromText(QStringLiteral(" 90 ")), 90);
  EXPECT_EQ(billingGraceDaysFromText(QStringLiteral("91")), std::nullopt);
}

// A missing or past resume time opens on manual. A time close enough to 30, 60, 120 or 180 minutes
// opens on that preset, and others open on custom: 185 still counts as 180, but 186 does not.
TEST(AdminStorePause, TheEditorOpensOnThePresetNearestTheResumeTime) {
  // A fixed moment replaces the clock, so the distances are exact and the result does not depend
  // on when or where the test runs.
  const QDateTime now(QDate(2025, 1, 10), QTime(6, 0), QTimeZone("Africa/Cairo"));
  const struct {
    std::optional<qint64> minutesAhead;
    StorePauseChoice expected;
  } cases[] = {{std::nullopt, StorePauseChoice::manual}, {-5, StorePauseChoice::manual}, {19, StorePauseChoice::custom},
               {25, StorePauseChoice::minutes30},        {35, StorePauseChoice::minutes30}, {50, StorePauseChoice::minutes60},
               {90, StorePauseChoice::custom},           {100, StorePauseChoice::custom}, {112, StorePauseChoice::minutes120},
               {185, StorePauseChoice::minutes180},      {186, StorePauseChoice::custom}};
  for (const auto& row : cases) {
    // Minutes are turned into seconds for addSecs, so 112 becomes 6720. A row without minutes
    // passes no resume time at all.
    const std::optional<QDateTime> resume = row.minutesAhead ? std::optional<QDateTime>(now.addSecs(*row.minutesAhead * 60)) : std::nullopt;
    // The -999 just marks the row without a resume time in a failure message; it is not an input.
    EXPECT_EQ(storePauseChoiceAt(resume, now), row.expected) << (row.minutesAhead ? *row.minutesAhead : -999);
  }
  // Whole minutes toward zero: 35 minutes and 59 seconds still count as 35.
  EXPECT_EQ(storePauseChoiceAt(now.addSecs(35 * 60 + 59), now), StorePauseChoice::minutes30);
  // The opposite direction: a preset gives back its length in minutes.
  EXPECT_EQ(storePauseMinutes(StorePauseChoice::minutes120), 120);
}

}  // namespace
}  // namespace kivo
