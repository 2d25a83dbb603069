// The administrators' page of one delivery office and the settlements of every office over the
// demo service, in English and Arabic, light and dark, at 1280 x 800. Saves:
//   office_overview_<look>.png       /admin/delivery-offices/7: header, figures, tabs, overview
//   office_stores_<look>.png         the same, scrolled to the linked stores
//   office_narrow_<look>.png         the overview in a window 860 wide
//   office_drivers_<look>.png        the Drivers tab
//   office_staff_<look>.png          the Staff tab
//   office_orders_<look>.png         the Orders tab
//   office_settlements_<look>.png    the Settlements tab
//   office_charging_<look>.png       the Charging Log tab
//   office_add_member_<look>.png     the add member dialog (from the Drivers tab)
//   office_account_picker_<look>.png its account search
//   office_attach_store_<look>.png   the attach store dialog
//   office_wallet_<look>.png         the wallet dialog of the first driver, as a deduction
//   settlements_<look>.png           /admin/delivery-office-settlements: filters, figures, accounts
//   settlements_tables_<look>.png    the same, scrolled to the history and the daily roll-up
//   settlements_close_out_<look>.png the close-out dialog of the first open account
//   office_approved_<look>.png       the Drivers tab after the pending driver was approved
//   office_attached_<look>.png       the linked stores after a store of no office was attached
// where <look> is "<en|ar>_<light|dark>". Run it under a display of at least 1280 x 800:
// admin_office_screenshots <outDir> [office|tabs|dialogs|settlements|actions...]
// (actions changes the demo office, so it runs last).

#include "demo_user_tour.h"
#include "live_tour.h"
#include "support/demo_dashboard.h"

#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

namespace kivo_shots::admin_office_screenshots {

using namespace kivo;

namespace {

using screenshots::pressShown;
using screenshots::settle;

// The page's own scroll area only: the navigation keeps its place.
void scrollOfficePagesTo(double fraction) {
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (!top->isVisible()) continue;
    for (QScrollArea* scroll : top->findChildren<QScrollArea*>(QStringLiteral("dashboardPageScroll"))) {
      if (!scroll->isVisible()) continue;
      scroll->verticalScrollBar()->setValue(int(scroll->verticalScrollBar()->maximum() * fraction));
    }
  }
}

// Scrolls the page so the widget of that name sits at the top of the view.
void scrollOfficePagesToWidget(const QString& name) {
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (!top->isVisible()) continue;
    for (QScrollArea* scroll : top->findChildren<QScrollArea*>(QStringLiteral("dashboardPageScroll"))) {
      QWidget* target = scroll->isVisible() && scroll->widget() ? scroll->widget()->findChild<QWidget*>(name) : nullptr;
      if (target && target->isVisible()) scroll->verticalScrollBar()->setValue(target->mapTo(scroll->widget(), QPoint(0, 0)).y() - 8);
    }
  }
}

void openOfficeTab(int index) {
  pressShown(QStringLiteral("adminOfficeTab%1").arg(index), 400);
  scrollOfficePagesToWidget(QStringLiteral("adminOfficeTabs"));
}

}  // namespace

int run(int argc, char** argv) {
  QApplication application(argc, argv);
  const auto line = screenshots::readTourCommandLine(argc, argv, "office|tabs|dialogs|settlements|actions");
  if (!line) return 2;
  screenshots::startTourAssets();
  screenshots::DemoUserTour tour(line->out, test::kDemoAdminEmail);
  using Visit = std::function<void(KivoApp&, KivoSettingsController&)>;
  const QString office = QStringLiteral("/admin/delivery-offices/7");
  if (line->wanted("office")) {
    const Visit wide = [&](KivoApp&, KivoSettingsController& settings) {
      tour.eachLook(settings, QStringLiteral("office_overview_"), [] { scrollOfficePagesTo(0); });
      tour.eachLook(settings, QStringLiteral("office_stores_"), [] { scrollOfficePagesTo(1); });
    };
    tour.run(office, wide);
    const Visit narrow = [&](KivoApp&, KivoSettingsController& settings) {
      tour.eachLook(settings, QStringLiteral("office_narrow_"), [] { scrollOfficePagesTo(0); });
    };
    tour.run(office, narrow, 860);
  }
  if (line->wanted("tabs")) {
    const Visit tabs = [&](KivoApp&, KivoSettingsController& settings) {
      tour.eachLook(settings, QStringLiteral("office_drivers_"), [] { openOfficeTab(1); });
      tour.eachLook(settings, QStringLiteral("office_staff_"), [] { openOfficeTab(2); });
      tour.eachLook(settings, QStringLiteral("office_orders_"), [] { openOfficeTab(3); });
      tour.eachLook(settings, QStringLiteral("office_settlements_"), [] { openOfficeTab(4); });
      tour.eachLook(settings, QStringLiteral("office_charging_"), [] { openOfficeTab(5); });
    };
    tour.run(office, tabs);
  }
  if (line->wanted("dialogs")) {
    const Visit dialogs = [&](KivoApp&, KivoSettingsController& settings) {
      tour.eachLook(settings, QStringLiteral("office_add_member_"), [] {
        openOfficeTab(1);
        pressShown(QStringLiteral("adminOfficeAddMember"), 600);
      }, true);
      tour.eachLook(settings, QStringLiteral("office_account_picker_"), [] {
        openOfficeTab(1);
        pressShown(QStringLiteral("adminOfficeAddMember"), 600);
        pressShown(QStringLiteral("adminAddMemberAccountSearch"));
      }, true);
      tour.eachLook(settings, QStringLiteral("office_attach_store_"), [] { pressShown(QStringLiteral("adminOfficeAttachStore"), 600); }, true);
      tour.eachLook(settings, QStringLiteral("office_wallet_"), [] {
        openOfficeTab(1);
        pressShown(QStringLiteral("adminOfficeMemberTopUp"), 600);
        pressShown(QStringLiteral("adminWalletModeDeduct"), 300);
      }, true);
    };
    tour.run(office, dialogs);
  }
  if (line->wanted("settlements")) {
    const Visit settlements = [&](KivoApp&, KivoSettingsController& settings) {
      tour.eachLook(settings, QStringLiteral("settlements_"), [] { scrollOfficePagesTo(0); });
      tour.eachLook(settings, QStringLiteral("settlements_tables_"), [] { scrollOfficePagesTo(0.55); });
      tour.eachLook(settings, QStringLiteral("settlements_close_out_"), [] { pressShown(QStringLiteral("adminOfficeAccountMark"), 600); }, true);
    };
    tour.run(QStringLiteral("/admin/delivery-office-settlements"), settlements);
  }
  if (line->wanted("actions")) {
    const Visit actions = [&](KivoApp&, KivoSettingsController& settings) {
      openOfficeTab(1);
      pressShown(QStringLiteral("adminOfficeMemberApprove"), 2500);
      tour.eachLook(settings, QStringLiteral("office_approved_"), [] { openOfficeTab(1); });
      openOfficeTab(0);
      pressShown(QStringLiteral("adminOfficeAttachStore"), 600);
      pressShown(QStringLiteral("adminAttachStoreChoiceSearch"));
      if (QWidget* row = screenshots::shownWidget<QWidget>(QStringLiteral("adminOfficePickerRow"))) {
        QTest::mouseClick(row, Qt::LeftButton);
        settle(600);
      }
      pressShown(QStringLiteral("adminAttachStoreSave"), 2500);
      tour.eachLook(settings, QStringLiteral("office_attached_"), [] {
        openOfficeTab(0);
        scrollOfficePagesTo(1);
      });
    };
    tour.run(office, actions);
  }
  return 0;
}

}  // namespace kivo_shots::admin_office_screenshots
