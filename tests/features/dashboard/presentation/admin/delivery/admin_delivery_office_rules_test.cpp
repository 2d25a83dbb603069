// What the page of one delivery office and the settlements of every office decide without
// drawing: the tabs' filters and choice lists, the charging search, the wallet dialog's amount
// and refusals, the pickers' queries, the daily roll-up, office names and the close-out's ids.

#include "features/dashboard/presentation/screens/admin/delivery/admin_delivery_office_rules.h"

#include <gtest/gtest.h>

namespace kivo::admin {
namespace {

// Converts each text from UTF-8 exactly as given, so blanks and capitals in a role or status reach
// the rules unchanged. Fields without a parameter keep their defaults: the wallet dialog's entry
// "#711 (0.00 ج.م)" relies on an untouched balance.
AdminDeliveryOfficeDetailsMember officeRulesMember(const char* id, const char* role, const char* status, const char* name,
                                                   const char* phone = "") {
  AdminDeliveryOfficeDetailsMember member;
  member.id = QString::fromUtf8(id);
  member.role = QString::fromUtf8(role);
  member.status = QString::fromUtf8(status);
  member.name = QString::fromUtf8(name);
  member.phone = QString::fromUtf8(phone);
  return member;
}

// Keeps the order of the input, so one list comparison checks both which members passed and that
// filtering did not reorder them.
QStringList officeRulesIds(const std::vector<AdminDeliveryOfficeDetailsMember>& members) {
  QStringList ids;
  for (const auto& member : members) ids << member.id;
  return ids;
}

TEST(AdminDeliveryOfficeRulesTest, MembersSplitIntoDriversAndStaffAndFilterBySwitchAndQuery) {
  const std::vector<AdminDeliveryOfficeDetailsMember> members{
      officeRulesMember("1", " Driver ", "active", "Islam Fawzy", "0110"),
      officeRulesMember("2", "manager", "active", "Mostafa Ali"),
      officeRulesMember("3", "driver", " Pending", "Hany", "0111"),
      officeRulesMember("4", "", "active", "No role"),
      officeRulesMember("15", "supervisor", "suspended", "Nadia"),
  };
  const auto drivers = officeDrivers(members);
  const auto staff = officeStaff(members);
  EXPECT_EQ(officeRulesIds(drivers), (QStringList{"1", "3"})) << "the role is compared trimmed and lower-cased";
  EXPECT_EQ(officeRulesIds(staff), (QStringList{"2", "4", "15"})) << "an empty role counts as staff";

  OfficeDetailFilters filters;
  // Member 3 holds " Pending", so this match shows that the member's status is trimmed and
  // lower-cased before it is compared with the filter.
  filters.driverStatus = QStringLiteral("pending");
  EXPECT_EQ(officeRulesIds(filterOfficeDrivers(drivers, filters)), QStringList{"3"});
  // Resetting the whole struct matters: with the pending status left in place, the active Islam
  // would be filtered out before the search is tried.
  filters = {};
  filters.driversSearch = QStringLiteral("  ISLAM ");
  EXPECT_EQ(officeRulesIds(filterOfficeDrivers(drivers, filters)), QStringList{"1"});
  // The phone is part of the searched text. "0111" belongs to Hany, while Islam's "0110" differs
  // in the last digit and must not match.
  filters.driversSearch = QStringLiteral("0111");
  EXPECT_EQ(officeRulesIds(filterOfficeDrivers(drivers, filters)), QStringList{"3"});
  filters = {};
  filters.staffRole = QStringLiteral("supervisor");
  // Role and search have to hold together. Nadia has neither a 5 in her name nor a phone, so the
  // match can come from her id "15" alone.
  filters.staffSearch = QStringLiteral("5");
  EXPECT_EQ(officeRulesIds(filterOfficeStaff(staff, filters)), QStringList{"15"}) << "the id is searched too";
}

TEST(AdminDeliveryOfficeRulesTest, ChoiceListsAreTrimmedDistinctAndSortedByCodeUnit) {
  // Six entries leave three. Blank ones are dropped, "Pending " is trimmed and the second
  // "pending" is a duplicate, but case is kept, so "Pending" and "pending" stay separate. Sorting
  // by code unit puts capitals first: P (0x50), d (0x64), p (0x70).
  EXPECT_EQ(officeChoices({"pending", "Pending ", "", "  ", "delivered", "pending"}), (QStringList{"Pending", "delivered", "pending"}));
  std::vector<AdminDeliveryOfficeDetailsOrder> orders(3);
  orders[0].status = QStringLiteral("pending");
  orders[0].driver = QStringLiteral("Tamer");
  orders[1].status = QStringLiteral("Pending ");
  orders[2].status = QStringLiteral("delivered");
  orders[2].driver = QStringLiteral(" Tamer");
  EXPECT_EQ(orderDriverChoices(orders), QStringList{"Tamer"});
  OfficeDetailFilters filters;
  // Unlike the drivers' status filter, this one keeps case: "Pending" finds the order stored as
  // "Pending " but not the one stored as "pending". The order comes back with its stored text, the
  // trailing blank included.
  filters.ordersStatus = QStringLiteral("Pending");
  const auto shown = filterOfficeOrders(orders, filters);
  ASSERT_EQ(shown.size(), 1u) << "a choice matches the trimmed value exactly";
  EXPECT_EQ(shown[0].status, QStringLiteral("Pending "));
}

TEST(AdminDeliveryOfficeRulesTest, LabelsCompareTrimmedLowerCasedTextsWhileStatusColoursTestTheRawStatus) {
  // Each row runs one status through three rules. "Pending" reads "Pending" like its lower-case
  // form, yet gets the red colour and no approval, because those two compare the text exactly as
  // received. A status without a label, such as "on_leave", is shown as it came.
  const struct {
    const char* status;
    const char* label;
    QColor colour;
    bool approve;
  } statuses[] = {
      {"pending", "Pending", QColor(0xD9, 0x77, 0x06), true},  {"Pending", "Pending", QColor(0xDC, 0x26, 0x26), false},
      {"active", "Active", QColor(0x16, 0xA3, 0x4A), false},  {" active", "Active", QColor(0xDC, 0x26, 0x26), false},
      {"paused", "Paused", QColor(0xDC, 0x26, 0x26), false},  {"on_leave", "on_leave", QColor(0xDC, 0x26, 0x26), false},
  };
  for (const auto& row : statuses) {
    const QString status = QString::fromUtf8(row.status);
    EXPECT_EQ(memberStatusLabel(status, false), QString::fromUtf8(row.label)) << row.status;
    EXPECT_EQ(memberStatusColor(status), KivoColor::fixed(row.colour)) << row.status;
    EXPECT_EQ(memberAwaitsApproval(status), row.approve) << row.status;
  }
  // The second argument selects the language: true gives the Arabic label, false the English one.
  EXPECT_EQ(memberStatusLabel(QStringLiteral("paused"), true), QStringLiteral("موقوف"));
  EXPECT_EQ(memberRoleLabel(QStringLiteral(" Customer_Service "), false), QStringLiteral("Customer service"));
  // Role colours ignore case, and a role that is not known falls back to the grey checked below
  // for "dispatcher". Its label falls back to the received text, leading blank included.
  EXPECT_EQ(memberRoleColor(QStringLiteral("MANAGER")), KivoColor::fixed(QColor(0x7C, 0x3A, 0xED)));
  EXPECT_EQ(memberRoleLabel(QStringLiteral(" Dispatcher"), false), QStringLiteral(" Dispatcher")) << "an unknown role as received";
  EXPECT_EQ(memberRoleColor(QStringLiteral("dispatcher")), KivoColor::fixed(QColor(0x64, 0x74, 0x8B)));
  AdminDeliveryOfficeDetailsMember blank = officeRulesMember("716", "driver", "active", "  ");
  EXPECT_EQ(memberCardName(blank), QStringLiteral("  ")) << "a name of blanks shows as it is on the card";
  EXPECT_EQ(memberQuestionName(blank), QStringLiteral("#716"));
  // The end of the shift stays unset, and the missing half is filled with "--:--" instead of
  // dropping the whole text.
  blank.shiftStart = QStringLiteral("20:00");
  EXPECT_EQ(memberShiftText(blank), QStringLiteral("20:00 - --:--"));

  // Label and colour are decided separately. The Arabic statuses keep their own text as label but
  // are still recognised for the colour, "rejected" has a colour and no label of its own, and
  // "on_the_way" has neither, so it shows as received in grey.
  const struct {
    const char* status;
    const char* label;
    QColor colour;
  } orders[] = {
      {" Completed", "Delivered", QColor(0x16, 0xA3, 0x4A)}, {"rejected", "rejected", QColor(0xDC, 0x26, 0x26)},
      {"تم التسليم", "تم التسليم", QColor(0x16, 0xA3, 0x4A)}, {"assigned", "Assigned", QColor(0x25, 0x63, 0xEB)},
      {"on_the_way", "on_the_way", QColor(0x64, 0x74, 0x8B)}, {"قيد الانتظار", "قيد الانتظار", QColor(0xD9, 0x77, 0x06)},
  };
  for (const auto& row : orders) {
    EXPECT_EQ(officeOrderStatusLabel(QString::fromUtf8(row.status), false), QString::fromUtf8(row.label)) << row.status;
    EXPECT_EQ(officeOrderStatusColor(QString::fromUtf8(row.status)), KivoColor::fixed(row.colour)) << row.status;
  }
  EXPECT_EQ(officeSettlementStatusColor(QStringLiteral("Submitted")), KivoColor::fixed(QColor(0xD9, 0x77, 0x06)));
  EXPECT_EQ(officeSettlementStatusColor(QStringLiteral(" submitted")), KivoColor::fixed(QColor(0x16, 0xA3, 0x4A)))
      << "only lower-casing decides the amber";
  // Both money texts use two decimals. The first puts the currency before the figure; the Arabic
  // form puts it after and keeps the minus sign in front.
  EXPECT_EQ(officeEgp(1250.5), QStringLiteral("EGP 1250.50"));
  EXPECT_EQ(officeMoney(-80, true), QStringLiteral("-80.00 ج.م"));
  EXPECT_EQ(officePercentText(12.5), QStringLiteral("12.50%"));
}

TEST(AdminDeliveryOfficeRulesTest, StoresAndSettlementsFilterAndTheDeductionsFollowTheFilters) {
  std::vector<AdminDeliveryOfficeDetailsStore> stores(3);
  // These initialisers are positional, so a field added or moved in the struct shifts the values
  // after it. The two flags are equal within each row, so the activity filter gives the same
  // result whichever of them it reads.
  stores[0] = {QStringLiteral("101"), QStringLiteral("Nile Fresh Market"), QStringLiteral("Karim"), QStringLiteral("0101"), true, true};
  stores[1] = {QStringLiteral("109"), QStringLiteral("Fresh Juice Corner"), QStringLiteral("Sara"), QString(), false, false};
  stores[2] = {QStringLiteral("104"), QStringLiteral("Delta Electronics"), QStringLiteral("Yasser"), QString(), false, false};
  OfficeDetailFilters filters;
  filters.storeActivity = QStringLiteral("inactive");
  // Each unwanted store fails one condition: Nile Fresh Market matches the text but is active,
  // Delta Electronics is inactive but has no "fresh" in it. Only the store meeting both remains.
  filters.storesSearch = QStringLiteral(" FRESH ");
  const auto shownStores = filterOfficeStores(stores, filters);
  ASSERT_EQ(shownStores.size(), 1u);
  EXPECT_EQ(shownStores[0].sellerId, QStringLiteral("109"));
  filters.storeActivity.clear();
  filters.storesSearch = QStringLiteral("104");
  EXPECT_EQ(filterOfficeStores(stores, filters).size(), 1u) << "the seller id is searched too";

  std::vector<AdminDeliveryOfficeDetailsSettlement> settlements(3);
  // The manual deductions are 30, 0 and -5, so just this row can appear in the deductions, and it
  // is the submitted one. Filtering by "confirmed" therefore has to empty that list.
  settlements[0] = {QStringLiteral("2026-12-16"), QStringLiteral("submitted"), QStringLiteral("Tamer Said"), 6, 820, 30, QStringLiteral("Cash shortage"), 790};
  settlements[1] = {QStringLiteral("2026-12-15"), QStringLiteral("confirmed "), QStringLiteral("Islam Fawzy"), 11, 1710, 0, QString(), 1710};
  settlements[2] = {QStringLiteral("2026-12-15"), QStringLiteral("confirmed"), QStringLiteral("Khaled Emad"), 8, 1240, -5, QString(), 1240};
  filters = {};
  EXPECT_EQ(settlementStatusChoices(settlements), (QStringList{"confirmed", "submitted"}));
  EXPECT_EQ(officeManualDeductions(filterOfficeSettlements(settlements, filters)).size(), 1u) << "0 and below are no deductions";
  filters.settlementsStatus = QStringLiteral("confirmed");
  EXPECT_EQ(filterOfficeSettlements(settlements, filters).size(), 2u);
  EXPECT_TRUE(officeManualDeductions(filterOfficeSettlements(settlements, filters)).empty()) << "the panel follows the filters";
  filters = {};
  // The query is matched as one run of text, not word by word. Both words occur in the first
  // settlement, yet "tamer 2026" fails because the date precedes the driver, while "16 tamer"
  // spans the end of the date and the start of the name.
  filters.settlementsSearch = QStringLiteral("tamer 2026");
  EXPECT_TRUE(filterOfficeSettlements(settlements, filters).empty()) << "the date comes first in the searched text";
  filters.settlementsSearch = QStringLiteral("16 tamer");
  EXPECT_EQ(filterOfficeSettlements(settlements, filters).size(), 1u);
}

TEST(AdminDeliveryOfficeRulesTest, ChargingSearchFindsTheAmountInItsShortestFormAndTotalsIgnoreFilters) {
  AdminDeliveryOfficeChargingOperation whole;
  whole.driverName = QStringLiteral("Islam");
  whole.amount = 100;
  whole.type = QStringLiteral(" Deduct");
  AdminDeliveryOfficeChargingOperation part;
  part.driverName = QStringLiteral("Tamer");
  part.managerRole = QStringLiteral("supervisor");
  part.amount = 12.5;
  // A whole amount is written with one decimal, so 100 is searchable as "100.0", while 12.5 stays
  // "12.5". The amount closes the searched text, which the next check relies on.
  EXPECT_TRUE(chargingSearchText(whole).contains(QStringLiteral("100.0")));
  EXPECT_TRUE(chargingSearchText(part).endsWith(QStringLiteral(" 12.5")));
  OfficeDetailFilters filters;
  filters.chargingSearch = QStringLiteral("100.0");
  EXPECT_EQ(filterChargingOperations({whole, part}, filters).size(), 1u);
  filters = {};
  filters.chargingType = QStringLiteral("deduct");
  ASSERT_EQ(filterChargingOperations({whole, part}, filters).size(), 1u);
  EXPECT_EQ(filterChargingOperations({whole, part}, filters)[0].driverName, QStringLiteral("Islam"));
  // The operation without a type counts as a top-up: 12.5 added, 100 deducted, 12.5 - 100 = -87.5
  // net, over 2 operations. The function takes no filters, so the totals cover whatever list it is
  // handed.
  const ChargingTotals totals = chargingTotals({whole, part});
  EXPECT_EQ(totals, (ChargingTotals{12.5, 100, -87.5, 2}));
  // The text is cut to its minutes and the T replaced by a blank, with no time zone conversion:
  // 10:20 stays 10:20 despite the Z. The next value is one character short of a full minute and
  // comes back unchanged.
  EXPECT_EQ(chargingCreatedAtText(QStringLiteral("2026-12-16T10:20:00.000000Z")), QStringLiteral("2026-12-16 10:20"));
  EXPECT_EQ(chargingCreatedAtText(QStringLiteral("2026-12-16T10:2")), QStringLiteral("2026-12-16T10:2"));
  EXPECT_EQ(managerRoleLabel(QStringLiteral(" Super_Admin"), false), QStringLiteral("System Admin"));
  EXPECT_EQ(managerRoleLabel(QStringLiteral("owner"), true), QStringLiteral("owner"));
}

TEST(AdminDeliveryOfficeRulesTest, TheWalletDialogReadsItsAmountAndRefusesAsItShould) {
  // The amount must read as a finite number above zero, so " 1e2 " passes as 100 while "12,5" and
  // "inf" are refused. A note is demanded for a deduction only. The "abc" row lacks both a valid
  // amount and a note and reports the amount, which fixes the order of the checks.
  const struct {
    const char* amount;
    const char* mode;
    const char* note;
    WalletRefusal refusal;
  } cases[] = {
      {"30", "deduct", " Cash shortage ", WalletRefusal::none}, {" 1e2 ", "topup", "", WalletRefusal::none},
      {"0", "topup", "", WalletRefusal::amount},               {"-5", "topup", "", WalletRefusal::amount},
      {"12,5", "topup", "", WalletRefusal::amount},            {"inf", "topup", "", WalletRefusal::amount},
      {"abc", "deduct", "", WalletRefusal::amount},            {"30", "deduct", "   ", WalletRefusal::reason},
  };
  for (const auto& row : cases) {
    EXPECT_EQ(walletRefusal(QString::fromUtf8(row.amount), QString::fromUtf8(row.mode), QString::fromUtf8(row.note)), row.refusal)
        << row.amount << " " << row.mode;
  }
  // A deduction subtracts, 350.5 - 50 = 300.5, and a top-up adds. An unreadable amount leaves the
  // balance as it is, so the preview keeps showing -40 while nothing usable is typed.
  EXPECT_EQ(walletProjection(350.5, QStringLiteral("50"), QStringLiteral("deduct")), 300.5);
  EXPECT_EQ(walletProjection(-40, QStringLiteral("x"), QStringLiteral("topup")), -40);
  EXPECT_EQ(walletProjection(0, QStringLiteral("20"), QStringLiteral("topup")), 20);
  EXPECT_EQ(walletDriverEntry(officeRulesMember("711", "driver", "active", ""), true), QStringLiteral("#711 (0.00 ج.م)"));
  // The position counts as well as the text: the page test presses the chip at index 1 and expects
  // "Cash shortage" to be sent.
  EXPECT_EQ(walletReasonChips(QStringLiteral("deduct"), false).at(1), QStringLiteral("Cash shortage"));
}

TEST(AdminDeliveryOfficeRulesTest, PickersAskAndReadAsTheDialogsNeed) {
  // A blank query is narrowed to delivery accounts that belong to no office. Typing something
  // lifts both limits, so the role and the unassigned flag must change together with the search
  // text.
  const AccountSearch empty = accountPickerSearch(QStringLiteral("   "));
  EXPECT_EQ(empty.search, QString());
  EXPECT_EQ(empty.query.perPage, 12);
  EXPECT_EQ(empty.query.role, QStringLiteral("delivery"));
  EXPECT_TRUE(empty.query.unassignedDeliveryOffice);
  const AccountSearch typed = accountPickerSearch(QStringLiteral(" mona "));
  EXPECT_EQ(typed.search, QStringLiteral("mona"));
  EXPECT_EQ(typed.query.role, QString()) << "a typed search looks at every account";
  EXPECT_FALSE(typed.query.unassignedDeliveryOffice);

  AdminUserRow user;
  user.id = 4301;
  user.email = QStringLiteral("y@demo.kivo");
  // A phone made of blanks counts as missing, so the text falls through to the email; the account
  // has no name either.
  user.phone = QStringLiteral("  ");
  EXPECT_EQ(accountSelectedText(user), QStringLiteral("y@demo.kivo"));
  EXPECT_EQ(accountPickerSubtitle(user, false), QStringLiteral("#4301 - y@demo.kivo - No role"));

  AdminSellerRow seller;
  // The digits of the id are joined: "S-12-7" gives "12" and "7", hence "127". An id without
  // digits and one that comes to 0 both give no id.
  seller.id = QStringLiteral("S-12-7");
  seller.name = QStringLiteral("Mona");
  EXPECT_EQ(sellerSelectedId(seller), QStringLiteral("127"));
  for (const char* id : {"none", "S-0"}) {
    seller.id = QString::fromLatin1(id);
    EXPECT_EQ(sellerSelectedId(seller), std::nullopt) << id << " names no store";
  }
  // The subtitle still prints "#0" for an id without digits, and its empty last part leaves the
  // trailing dash. Neither text tells whether the seller can be chosen; that is up to
  // sellerSelectedId.
  seller.id = QStringLiteral("none");
  EXPECT_EQ(sellerPickerSubtitle(seller), QStringLiteral("#0 - Mona - "));
  EXPECT_EQ(sellerSelectedText(seller), QStringLiteral("Mona"));

  // The arguments follow the dialog's fields: account, role, status, commission, maximum, shift
  // start, shift end, notes. "2.5" as the maximum is left out instead of being rounded.
  const AdminDeliveryOfficeMemberInput input =
      memberInputFromFields(QStringLiteral(" 4301 "), QStringLiteral("driver"), QStringLiteral("pending"), QStringLiteral(" 7.5 "),
                            QStringLiteral("2.5"), QStringLiteral(" 09:00 "), QString(), QStringLiteral(" note "));
  EXPECT_EQ(input.userId, QStringLiteral("4301"));
  EXPECT_EQ(input.commissionRate, 7.5);
  EXPECT_EQ(input.maxActiveOrders, std::nullopt) << "a maximum must be a whole number";
  EXPECT_EQ(input.shiftStart, QStringLiteral("09:00"));
  EXPECT_EQ(input.notes, QStringLiteral(" note ")) << "the repository trims the notes";
}

// Every row carries 2 orders and 1 + 0.5 = 1.5 of deductions. The roll-up test multiplies these by
// the number of merged rows, so changing them here changes its expected sums.
AdminDeliveryOfficeSettlementRow officeRulesSettlement(const char* id, const char* date, const char* office, const char* officeName,
                                                       const char* delivery, const char* driver, const char* status,
                                                       double gross, const char* closeOut = "") {
  AdminDeliveryOfficeSettlementRow row;
  row.id = QString::fromUtf8(id);
  row.settlementDate = QString::fromUtf8(date);
  row.officeId = QString::fromUtf8(office);
  row.officeName = QString::fromUtf8(officeName);
  row.deliveryId = QString::fromUtf8(delivery);
  row.driverName = QString::fromUtf8(driver);
  row.status = QString::fromUtf8(status);
  row.grossCollected = gross;
  row.orderCount = 2;
  row.manualDeductionAmount = 1;
  row.lateDeductionAmount = 0.5;
  row.adminSettlementId = QString::fromUtf8(closeOut);
  return row;
}

TEST(AdminDeliveryOfficeRulesTest, TheDailyRollupGroupsByDateOfficeAndDriverNewestFirst) {
  // Rows 3 and 4 share date, office and driver and merge into one line, so five rows give four
  // lines. Row 2 has no driver name and is labelled by its delivery id, "#42".
  const std::vector<AdminDeliveryOfficeSettlementRow> rows{
      officeRulesSettlement("1", "2026-03-01", "7", "A", "41", "Islam", "confirmed", 100),
      officeRulesSettlement("2", "2026-03-02", "8", "B", "42", "", "submitted", 50),
      officeRulesSettlement("3", "2026-03-02", "7", "A", "41", "Islam", " Confirmed", 70),
      officeRulesSettlement("4", "2026-03-02", "7", "A", "41", "Islam", "submitted", 30),
      officeRulesSettlement("5", "2026-03-02", "7", "A", "43", "Ayman", "submitted", 10),
  };
  const std::vector<DailyRollupRow> lines = buildDailyRollups(rows);
  ASSERT_EQ(lines.size(), 4u);
  QStringList order;
  for (const DailyRollupRow& line : lines) order << line.date + QLatin1Char('/') + line.officeName + QLatin1Char('/') + line.driverLabel;
  // Dates run newest first, but within a date the office names and then the driver labels run
  // upwards: A before B, Ayman before Islam.
  EXPECT_EQ(order, (QStringList{"2026-03-02/A/Ayman", "2026-03-02/A/Islam", "2026-03-02/B/#42", "2026-03-01/A/Islam"}));
  const DailyRollupRow& islam = lines[1];
  EXPECT_EQ(islam.settlements, 2);
  EXPECT_EQ(islam.orders, 4);
  EXPECT_EQ(islam.submitted, 1);
  EXPECT_EQ(islam.confirmed, 1) << "the status is compared trimmed and lower-cased";
  // The merged rows add up to 70 + 30 = 100 of delivery work, 2 + 2 = 4 orders and 1.5 + 1.5 = 3
  // of deductions.
  EXPECT_EQ(islam.deliveryWork, 100);
  EXPECT_EQ(islam.deductions, 3) << "manual and late deductions together";
}

TEST(AdminDeliveryOfficeRulesTest, OfficeNamesAndTheCloseOutsOfficeAndIds) {
  // A part made of blanks is left out together with its brackets, and "-" stands in when both are
  // missing. Blanks around a real name are kept, as " Nile" shows.
  const struct {
    const char* name;
    const char* code;
    const char* title;
  } titles[] = {{"Nile", "NLX", "Nile (NLX)"}, {" ", "NLX", "NLX"}, {"Nile", " ", "Nile"}, {"", "", "-"}, {" Nile", "", " Nile"}};
  for (const auto& row : titles) {
    EXPECT_EQ(officeTitle(QString::fromUtf8(row.name), QString::fromUtf8(row.code)), QString::fromUtf8(row.title)) << row.title;
  }
  EXPECT_EQ(officeNameWithCode(QStringLiteral("Nile"), QString()), QStringLiteral("Nile"));

  AdminDeliveryOfficeSettlementsPayload payload;
  payload.offices.push_back({QStringLiteral("9"), QStringLiteral("Zamalek"), QString()});
  // Each of the other rows misses one condition of a close-out for office 7: 12 is still
  // submitted, 13 already carries close-out 501, the next has no id, and 14 belongs to office 8.
  // Row 11 passes although its status needs trimming.
  payload.settlements = {officeRulesSettlement("11", "2026-03-01", "7", "A", "41", "Islam", "Confirmed ", 1),
                         officeRulesSettlement("12", "2026-03-01", "7", "A", "41", "Islam", "submitted", 1),
                         officeRulesSettlement("13", "2026-03-01", "7", "A", "41", "Islam", "confirmed", 1, "501"),
                         officeRulesSettlement("", "2026-03-01", "7", "A", "41", "Islam", "confirmed", 1),
                         officeRulesSettlement("14", "2026-03-01", "8", "B", "42", "Tamer", "confirmed", 1)};
  // The office is taken from the account when there is one, else from the filter, else from the
  // first listed office. An account with a blank office gives nothing instead of falling back to
  // the filter.
  EXPECT_EQ(closeOutOfficeId(payload, QString(), std::nullopt), QStringLiteral("9"));
  EXPECT_EQ(closeOutOfficeId(payload, QStringLiteral("7"), std::nullopt), QStringLiteral("7"));
  AdminDeliveryOfficeAccountRow account;
  account.officeId = QStringLiteral(" ");
  EXPECT_EQ(closeOutOfficeId(payload, QStringLiteral("7"), account), std::nullopt) << "a blank account office is never sent";
  EXPECT_EQ(closeOutOfficeId(AdminDeliveryOfficeSettlementsPayload(), QString(), std::nullopt), std::nullopt);

  EXPECT_EQ(closeOutSettlementIds(payload, QStringLiteral("7"), std::nullopt), QStringList{"11"});
  account.officeId = QStringLiteral("8");
  // With an account, its own list replaces the search through the settlements: row 14 of office 8
  // is not added. The empty id and the text "null" are dropped, while "A-7" stays although it is
  // no number.
  account.settlementIds = {QStringLiteral("21"), QStringLiteral("null"), QString(), QStringLiteral("A-7")};
  EXPECT_EQ(closeOutSettlementIds(payload, QStringLiteral("8"), account), (QStringList{"21", "A-7"}))
      << "the account's ids as received, without nulls and blanks";
}

TEST(AdminDeliveryOfficeRulesTest, CloseOutTimesShowInLocalTime) {
  // The test program runs in Africa/Cairo.
  EXPECT_EQ(formatAdminDateTime(QStringLiteral("2026-01-13T14:30:00.000000Z")), QStringLiteral("2026-01-13 16:30"));
  // Without a zone the time is taken as local already and stays 14:30, whereas the one marked Z
  // moved two hours to 16:30. Text that is no date is returned as it came.
  EXPECT_EQ(formatAdminDateTime(QStringLiteral("2026-01-13 14:30:00")), QStringLiteral("2026-01-13 14:30"));
  EXPECT_EQ(formatAdminDateTime(QStringLiteral("yesterday")), QStringLiteral("yesterday"));
}

}  // namespace
}  // namespace kivo::admin
