/*
 * Exercises the office settlement flow, from reading a typed amount and filtering receivers up to
 * the card and the declaration dialog. The two free functions are checked with tables, while the
 * card is built by a fixture that passes 2026-12-15 as today and counts button presses through a
 * callback. A shared helper keeps the figures constant, so entries differ only in id, date and
 * status. The dialog test works on real child widgets found by object name and reads the outcome
 * back through result().
 */
#include "features/dashboard/presentation/widgets/office_settlement_card.h"

#include "core/widgets/kivo_dialog.h"
#include "support/qtry.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace kivo {
namespace {

// The figures agree with the 10 percent rate the fixture passes: 10 percent of 1150 is 115, which
// leaves 1035 net. The pill texts further down spell out these same numbers.
OfficeSettlementEntry settlement(const char* id, const char* date, const char* status) {
  OfficeSettlementEntry entry;
  entry.id = QString::fromLatin1(id);
  entry.settlementDate = QString::fromLatin1(date);
  entry.status = QString::fromLatin1(status);
  entry.orderCount = 6;
  entry.grossCollected = 1150;
  entry.commissionAmount = 115;
  entry.netAmount = 1035;
  return entry;
}

TEST(OfficeDeclaredAmount, ReadsLocalDigitsAndRefusesAnythingButAPlainDecimal) {
  using Kind = DeclaredAmount::Kind;
  struct Case {
    const char* typed;
    DeclaredAmount read;
  };
  // Both sets of Arabic digits are read, and the Arabic decimal separator works as a point, giving
  // 200.5. Outer spaces are dropped and blank input is empty rather than unreadable. A grouping
  // comma, a sign, a second point or a trailing point makes the whole text unreadable.
  const Case cases[] = {
      {"١١٥٠", {Kind::amount, 1150}}, {"۲۰۰٫۵", {Kind::amount, 200.5}}, {" 12.5 ", {Kind::amount, 12.5}},
      {"0", {Kind::amount, 0}},       {"", {Kind::empty, 0}},          {"   ", {Kind::empty, 0}},
      {"1,150", {Kind::unreadable, 0}}, {"-5", {Kind::unreadable, 0}},  {"1.2.3", {Kind::unreadable, 0}},
      {"5.", {Kind::unreadable, 0}},  {"abc", {Kind::unreadable, 0}},
  };
  for (const Case& c : cases) EXPECT_EQ(readDeclaredAmount(QString::fromUtf8(c.typed)), c.read) << c.typed;
}

TEST(OfficeSettlementReceivers, OnlyActiveManagersAndSupervisorsInTheOrderReceived) {
  // Members 1 and 6 fail on their role, 3 on its status, and 4 because the role match is
  // case-sensitive. Member 5 stays although its name is empty.
  const std::vector<OfficeMemberEntry> members = {
      {"1", "driver", "active", "Driver", ""},          {"2", "supervisor", "active", "Mai", ""},
      {"3", "manager", "suspended", "Old manager", ""}, {"4", "Manager", "active", "Capital", ""},
      {"5", "manager", "active", "", "0100"},           {"6", "customer_service", "active", "Agent", ""},
  };
  QStringList ids;
  for (const OfficeMemberEntry& member : settlementReceivers(members)) ids << member.userId;
  EXPECT_EQ(ids, (QStringList{"2", "5"}));
}

class OfficeSettlementCardTest : public ::testing::Test {
protected:
  std::unique_ptr<OfficeSettlementCard> card(std::vector<OfficeSettlementEntry> list, bool submitting = false) {
    auto made = std::make_unique<OfficeSettlementCard>(10.0, std::move(list), QStringLiteral("2026-12-15"), submitting,
                                                       OfficeSettlementCardOptions(), [this] { ++presses; });
    made->resize(700, 240);
    made->show();
    return made;
  }
  int presses = 0;
};

TEST_F(OfficeSettlementCardTest, TodaysStateLowerCasesTheStatusWhileTheButtonTestsItAsWritten) {
  struct Case {
    const char* status;
    const char* state;
    bool enabled;
  };
  // The state matches whole words: submitted_to_supervisor starts with submitted and still counts
  // as not submitted.
  const Case cases[] = {
      {"submitted", "Submitted", false},           {"Submitted", "Submitted", true},
      {"confirmed", "Confirmed", false},           {"submitted_to_supervisor", "Not submitted", true},
      {"declared", "Not submitted", true},
  };
  for (const Case& c : cases) {
    auto shown = card({settlement("9", "2026-12-15", c.status)});
    EXPECT_EQ(shown->stateText(), c.state) << c.status;
    EXPECT_EQ(shown->submitButton()->isEnabled(), c.enabled) << c.status;
  }
}

TEST_F(OfficeSettlementCardTest, TodaysFiguresOnlyForAnExactDateAndTheLatestOnlyWhenItIsAnotherDay) {
  // The entry dated today supplies the figures, and the older one adds no latest-settlement pill.
  auto today = card({settlement("9", "2026-12-15", "declared"), settlement("8", "2026-12-14", "confirmed")});
  EXPECT_EQ(today->pillTexts(), (QStringList{"Rate: 10.00%", "Today: Not submitted", "Today orders: 6", "Today gross: EGP 1150.00",
                                             "Commission: EGP 115.00", "Net: EGP 1035.00"}));
  // The time part makes 2026-12-15T08:00:00 differ from today, so its submitted status is neither
  // shown nor blocks the button. The latest pill names 2026-12-14, the first entry of the list,
  // although the second carries a later date.
  auto earlier = card({settlement("8", "2026-12-14", "confirmed"), settlement("9", "2026-12-15T08:00:00", "submitted")});
  EXPECT_EQ(earlier->pillTexts(), (QStringList{"Rate: 10.00%", "Today: Not submitted", "Latest settlement: 2026-12-14"}));
  EXPECT_TRUE(earlier->submitButton()->isEnabled());
  earlier->submitButton()->click();
  EXPECT_EQ(presses, 1);
  auto none = card({});
  EXPECT_EQ(none->pillTexts(), (QStringList{"Rate: 10.00%", "Today: Not submitted"}));
}

TEST_F(OfficeSettlementCardTest, WhileADeclarationIsSentTheButtonIsBusy) {
  // The list is empty, so a disabled button can only come from the submitting flag and not from a
  // submitted entry.
  auto busy = card({}, true);
  EXPECT_FALSE(busy->submitButton()->isEnabled());
  EXPECT_NE(busy->submitButton()->findChild<QWidget*>("busyButtonProgress"), nullptr);
}

TEST(OfficeDeclarationDialogTest, AnUnreadableAmountKeepsTheDialogOpenAndAReceiverReadsByNameOrPhone) {
  QWidget page;
  page.resize(800, 700);
  page.show();
  // The first member has no name and is therefore listed by phone. The order given here is the
  // order of the combo box.
  auto* dialog = new OfficeDeclarationDialog(
      &page, {{"5", "manager", "active", "", "0100 200"}, {"2", "supervisor", "active", "Mai", "0111"}}, OfficeDeclarationDialogOptions());
  dialog->open();
  auto* receiver = dialog->findChild<QComboBox*>("officeDeclarationReceiver");
  ASSERT_NE(receiver, nullptr);
  EXPECT_EQ(receiver->itemText(0), "0100 200 - manager");
  EXPECT_EQ(receiver->itemText(1), "Mai - supervisor");
  receiver->setCurrentIndex(1);
  // The comma makes the amount unreadable, so declaring reports an error and leaves no result
  // behind.
  dialog->findChild<QLineEdit*>("officeDeclarationAmount")->setText(QStringLiteral("1,150"));
  dialog->findChild<QPushButton*>("officeDeclarationDeclare")->click();
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_EQ(dialog->amountError(), "Invalid amount.");
  EXPECT_FALSE(dialog->result().has_value());
  // The same dialog instance accepts a corrected amount, so the failed attempt must not block a
  // later one.
  dialog->findChild<QLineEdit*>("officeDeclarationAmount")->setText(QStringLiteral("١١٥٠"));
  dialog->findChild<QLineEdit*>("officeDeclarationNotes")->setText(QStringLiteral(" all cash "));
  dialog->findChild<QPushButton*>("officeDeclarationDeclare")->click();
  ASSERT_TRUE(dialog->result().has_value());
  EXPECT_EQ(dialog->result()->receiverUserId, "2");
  EXPECT_EQ(dialog->result()->actualAmount, std::optional<double>(1150));
  // Notes keep their outer spaces, unlike the amount.
  EXPECT_EQ(dialog->result()->notes, " all cash ");
  delete dialog;
}

}  // namespace
}  // namespace kivo
