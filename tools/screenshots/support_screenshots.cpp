// Runs the whole program against the demo service as the demo customer-service agent and saves,
// for each scene named on the command line (all when none):
//   home     support_home_<look>.png            the agent's home: figures and recent activity
//   tickets  support_tickets_<look>.png         the ticket queue
//            support_new_ticket_<look>.png      the "New ticket" dialog
//   ticket   support_ticket_<look>.png          a customer's ticket, answered and assigned
//            support_ticket_end_<look>.png      the same, scrolled to the reply card
//   topup    support_topup_<look>.png           a ticket naming a pending InstaPay top-up
//            support_topup_fallback_<look>.png  a ticket whose top-up answers 404 (its description's receipt)
//            support_topup_preview_<look>.png   the receipt's zoomable preview
//            support_topup_confirm_<look>.png   its confirmation, naming whose top-up it is
//   profile  support_profile_<look>.png         the agent's account
//   customers support_customers_<look>.png      the customer list
//   customer support_customer_<look>.png        a blocked customer with a wallet, unblocked and blocked
//                                                again on the way
//            support_customer_orders_<look>.png the same, scrolled to the customer's orders
//            support_customer_phone_<look>.png  the phone dialog of a customer whose phone is "N/A"
//   orders   support_orders_<look>.png          all orders, then those not delivered
//            support_orders_pending_<look>.png
//   order    support_order_<look>.png           an order on its way: summary, timeline
//            support_order_map_<look>.png       the same at its map with the distance
//            support_order_end_<look>.png       the same at its tracking and pictured lines
//            support_order_insta_<look>.png     an unpaid InstaPay order with its reference dialog
//            support_order_reset_<look>.png     an order waiting with its driver, the reset offered
//            support_order_folded_<look>.png    an order in a 700 px window, its heavy parts folded
// where <look> is "<en|ar>_<light|dark>", reached by live switches from English light.
// Run it under a display of 1280 x 800:
//   support_screenshots <outDir> [home|tickets|ticket|topup|profile|customers|customer|orders|order].

#include "demo_user_tour.h"
#include "live_tour.h"
#include "features/dashboard/presentation/screens/customer_service/customer_service_widgets.h"
#include "support/demo_dashboard.h"
#include "support/fake_tile_server.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QPushButton>
#include <QPlainTextEdit>

namespace kivo_shots::support_screenshots {

using namespace kivo;

namespace {

using screenshots::pressShown;
using screenshots::scrollShownPagesTo;
using screenshots::settle;
using screenshots::shownWidget;

// Presses the open confirmation's "Confirm".
void confirmShownQuestion() {
  for (QWidget* top : QApplication::topLevelWidgets()) {
    auto* dialog = qobject_cast<QDialog*>(top);
    if (!dialog || !dialog->isVisible() || dialog->objectName() != QLatin1String("kivoConfirmDialog")) continue;
    if (auto* ok = dialog->findChild<QPushButton*>(QStringLiteral("kivoConfirmOk"))) ok->click();
  }
  settle(2000);
}

}  // namespace

int run(int argc, char** argv) {
  QApplication application(argc, argv);
  const auto line = screenshots::readTourCommandLine(argc, argv, "home|tickets|ticket|topup|profile|customers|customer|orders|order");
  if (!line) return 2;
  screenshots::startTourAssets();
  screenshots::DemoUserTour tour(line->out, test::kDemoSupportEmail);
  // The order maps draw the local tile server's numbered tiles.
  test::FakeTileServer tiles;
  tiles.start();
  test::ScopedMapTileServer tilesInUse(tiles);

  if (line->wanted("home")) {
    tour.run(QStringLiteral("/customer-service"), [&](KivoApp&, KivoSettingsController& settings) {
      tour.eachLook(settings, QStringLiteral("support_home_"), [] { scrollShownPagesTo(0); });
    });
  }
  if (line->wanted("tickets")) {
    tour.run(QStringLiteral("/customer-service/tickets"), [&](KivoApp&, KivoSettingsController& settings) {
      tour.eachLook(settings, QStringLiteral("support_tickets_"), [] { scrollShownPagesTo(0); });
      tour.eachLook(settings, QStringLiteral("support_new_ticket_"), [] { pressShown(QStringLiteral("csNewTicketButton"), 1200); }, true);
    });
  }
  if (line->wanted("ticket")) {
    tour.run(QStringLiteral("/customer-service/tickets/5019"), [&](KivoApp&, KivoSettingsController& settings) {
      // Answer the customer and take the ticket, as an agent does.
      if (auto* message = shownWidget<QPlainTextEdit>(QStringLiteral("csReplyMessage"))) {
        message->setPlainText(QStringLiteral("We are sorry for the delay. A coupon is on its way to your wallet."));
      }
      pressShown(QStringLiteral("csSendReply"), 2000);
      pressShown(QStringLiteral("csAssignMe"), 2000);
      tour.eachLook(settings, QStringLiteral("support_ticket_"), [] { scrollShownPagesTo(0); });
      tour.eachLook(settings, QStringLiteral("support_ticket_end_"), [] { scrollShownPagesTo(1); });
    });
  }
  if (line->wanted("topup")) {
    tour.run(QStringLiteral("/customer-service/tickets/6001"), [&](KivoApp&, KivoSettingsController& settings) {
      tour.eachLook(settings, QStringLiteral("support_topup_"), [] { scrollShownPagesTo(0.25); });
      tour.eachLook(settings, QStringLiteral("support_topup_preview_"), [] {
        if (auto* receipt = shownWidget<customer_service::CsTapCard>(QStringLiteral("csTopupReceipt"))) receipt->tap();
        settle(1500);
      }, true);
      tour.eachLook(settings, QStringLiteral("support_topup_confirm_"), [] { pressShown(QStringLiteral("csTopupConfirm"), 1200); }, true);
    });
    tour.run(QStringLiteral("/customer-service/tickets/6002"), [&](KivoApp&, KivoSettingsController& settings) {
      tour.eachLook(settings, QStringLiteral("support_topup_fallback_"), [] { scrollShownPagesTo(0.25); });
    });
  }
  if (line->wanted("profile")) {
    tour.run(QStringLiteral("/customer-service/profile"), [&](KivoApp&, KivoSettingsController& settings) {
      tour.eachLook(settings, QStringLiteral("support_profile_"));
    });
  }
  if (line->wanted("customers")) {
    tour.run(QStringLiteral("/customer-service/customers"), [&](KivoApp&, KivoSettingsController& settings) {
      tour.eachLook(settings, QStringLiteral("support_customers_"), [] { scrollShownPagesTo(0); });
    });
  }
  if (line->wanted("customer")) {
    tour.run(QStringLiteral("/customer-service/customers/2003"), [&](KivoApp&, KivoSettingsController& settings) {
      // Unblock the customer and block them again, as an agent does after a call.
      pressShown(QStringLiteral("csCustomerBlock"), 800);
      confirmShownQuestion();
      pressShown(QStringLiteral("csCustomerBlock"), 800);
      confirmShownQuestion();
      tour.eachLook(settings, QStringLiteral("support_customer_"), [] { scrollShownPagesTo(0); });
      tour.eachLook(settings, QStringLiteral("support_customer_orders_"), [] { scrollShownPagesTo(1); });
    });
    tour.run(QStringLiteral("/customer-service/customers/2007"), [&](KivoApp&, KivoSettingsController& settings) {
      tour.eachLook(settings, QStringLiteral("support_customer_phone_"), [] { pressShown(QStringLiteral("csCustomerEditPhone"), 1200); }, true);
    });
  }
  if (line->wanted("orders")) {
    tour.run(QStringLiteral("/customer-service/orders"), [&](KivoApp&, KivoSettingsController& settings) {
      tour.eachLook(settings, QStringLiteral("support_orders_"), [] { scrollShownPagesTo(0); });
      pressShown(QStringLiteral("csOrdersFilter_pending"), 2000);
      tour.eachLook(settings, QStringLiteral("support_orders_pending_"), [] { scrollShownPagesTo(0); });
    });
  }
  if (line->wanted("order")) {
    tour.run(QStringLiteral("/customer-service/orders/8101"), [&](KivoApp&, KivoSettingsController& settings) {
      tour.eachLook(settings, QStringLiteral("support_order_"), [] { scrollShownPagesTo(0); });
      tour.eachLook(settings, QStringLiteral("support_order_map_"), [] { scrollShownPagesTo(0.55); settle(1500); });
      tour.eachLook(settings, QStringLiteral("support_order_end_"), [] { scrollShownPagesTo(1); });
    });
    tour.run(QStringLiteral("/customer-service/orders/8103"), [&](KivoApp&, KivoSettingsController& settings) {
      tour.eachLook(settings, QStringLiteral("support_order_insta_"), [] { pressShown(QStringLiteral("csOrderMarkInsta"), 1200); }, true);
    });
    tour.run(QStringLiteral("/customer-service/orders/8102"), [&](KivoApp&, KivoSettingsController& settings) {
      tour.eachLook(settings, QStringLiteral("support_order_reset_"), [] { scrollShownPagesTo(0); });
    });
    tour.run(QStringLiteral("/customer-service/orders/8101"), [&](KivoApp&, KivoSettingsController& settings) {
      tour.eachLook(settings, QStringLiteral("support_order_folded_"), [] { scrollShownPagesTo(0.4); });
    }, 700);
  }
  return 0;
}

}  // namespace kivo_shots::support_screenshots
