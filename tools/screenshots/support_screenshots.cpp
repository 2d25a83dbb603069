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
//   profile  support_profile_<look>.png         the agent's account
// where <look> is "<en|ar>_<light|dark>", reached by live switches from English light.
// Run it under a display of 1280 x 800: support_screenshots <outDir> [home|tickets|ticket|topup|profile].

#include "demo_user_tour.h"
#include "live_tour.h"
#include "features/dashboard/presentation/screens/customer_service/customer_service_widgets.h"
#include "support/demo_dashboard.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QPlainTextEdit>

using namespace kivo;

namespace {

using screenshots::pressShown;
using screenshots::scrollShownPagesTo;
using screenshots::settle;
using screenshots::shownWidget;

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  const auto line = screenshots::readTourCommandLine(argc, argv, "home|tickets|ticket|topup|profile");
  if (!line) return 2;
  screenshots::startTourAssets();
  screenshots::DemoUserTour tour(line->out, test::kDemoSupportEmail);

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
  return 0;
}
