// Runs the whole program against the demo service as the demo delivery-office manager and saves,
// for each scene named on the command line (all when none):
//   members      office_members_<look>.png            the members table at 1280
//                office_members_cards_<look>.png      the members as cards at 760
//                office_members_wallet_<look>.png     a driver's wallet deduction with its preview
//                office_members_edit_<look>.png       a member's edit form
//   settlements  office_settlements_<look>.png        the daily settlements with the manager's steps
//                office_settlements_bulk_<look>.png   the same after two were confirmed together
//                office_settlements_deduct_<look>.png the manual deduction
//                office_settlements_details_<look>.png one settlement's details
//   details      office_member_details_<look>.png     a driver's page with today's preview
//                office_member_settle_<look>.png      settling that driver's day
//   deductions   office_deductions_<look>.png         the deductions review
// where <look> is "<en|ar>_<light|dark>", reached by live switches from English light.
// Run it under a display of 1280 x 800: office_people_screenshots <outDir> [members|settlements|details|deductions].

#include "demo_user_tour.h"
#include "live_tour.h"
#include "support/demo_dashboard.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QTest>

namespace kivo_shots::office_people_screenshots {

using namespace kivo;

namespace {

using screenshots::pressShown;
using screenshots::scrollShownPagesTo;
using screenshots::settle;
using screenshots::shownWidget;

// Ticks the first `count` settlements that may be ticked.
void tickSettlements(int count) {
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (!top->isVisible()) continue;
    for (QCheckBox* tick : top->findChildren<QCheckBox*>(QStringLiteral("officeSettlementSelect"))) {
      if (count == 0) return;
      if (!tick->isVisible() || tick->isChecked()) continue;
      tick->click();
      --count;
    }
  }
  settle(400);
}

}  // namespace

int run(int argc, char** argv) {
  QApplication application(argc, argv);
  const auto line = screenshots::readTourCommandLine(argc, argv, "members|settlements|details|deductions");
  if (!line) return 2;
  screenshots::startTourAssets();
  screenshots::DemoUserTour tour(line->out, test::kDemoOfficeEmail);

  if (line->wanted("members")) {
    tour.run(QStringLiteral("/delivery-office/members"), [&](KivoApp&, KivoSettingsController& settings) {
      tour.eachLook(settings, QStringLiteral("office_members_"), [] { scrollShownPagesTo(0); });
      tour.eachLook(
          settings, QStringLiteral("office_members_wallet_"),
          [] {
            pressShown(QStringLiteral("officeMemberWallet"), 1200);
            pressShown(QStringLiteral("officeWalletDeductHalf"), 400);
            if (QLineEdit* amount = shownWidget<QLineEdit>(QStringLiteral("officeWalletAmount"))) amount->setText(QStringLiteral("25,5"));
            pressShown(QStringLiteral("officeWalletConfirm"), 400);
          },
          true);
      tour.eachLook(
          settings, QStringLiteral("office_members_edit_"), [] { pressShown(QStringLiteral("officeMemberEdit"), 1200); }, true);
    });
    tour.run(
        QStringLiteral("/delivery-office/members"),
        [&](KivoApp&, KivoSettingsController& settings) { tour.eachLook(settings, QStringLiteral("office_members_cards_")); }, 760);
  }
  if (line->wanted("settlements")) {
    tour.run(QStringLiteral("/delivery-office/settlements"), [&](KivoApp&, KivoSettingsController& settings) {
      tour.eachLook(settings, QStringLiteral("office_settlements_"), [] { scrollShownPagesTo(0); });
      tour.eachLook(
          settings, QStringLiteral("office_settlements_deduct_"), [] { pressShown(QStringLiteral("officeSettlementDeduct"), 1200); }, true);
      tour.eachLook(
          settings, QStringLiteral("office_settlements_details_"),
          [] {
            if (QWidget* title = shownWidget<QWidget>(QStringLiteral("officeSettlementTitle"))) {
              QTest::mouseClick(title, Qt::LeftButton);
              settle(1200);
            }
          },
          true);
      tickSettlements(2);
      pressShown(QStringLiteral("officeSettlementsBulkConfirm"), 3000);
      tour.eachLook(settings, QStringLiteral("office_settlements_bulk_"), [] { scrollShownPagesTo(0); });
    });
  }
  if (line->wanted("details")) {
    tour.run(QStringLiteral("/delivery-office/members/74"), [&](KivoApp&, KivoSettingsController& settings) {
      tour.eachLook(settings, QStringLiteral("office_member_details_"), [] { scrollShownPagesTo(0); });
      tour.eachLook(
          settings, QStringLiteral("office_member_settle_"), [] { pressShown(QStringLiteral("officeMemberSettle"), 1200); }, true);
    });
  }
  if (line->wanted("deductions")) {
    tour.run(QStringLiteral("/delivery-office/deductions-review"), [&](KivoApp&, KivoSettingsController& settings) {
      tour.eachLook(settings, QStringLiteral("office_deductions_"), [] { scrollShownPagesTo(0); });
    });
  }
  return 0;
}

}  // namespace kivo_shots::office_people_screenshots
