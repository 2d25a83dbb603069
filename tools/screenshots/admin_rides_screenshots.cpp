// The administrator's rides console over the demo service, in English and Arabic, light and
// dark. Saves:
//   rides_live_<look>.png             /admin/rides: the fleet banner and the active rides
//   rides_live_narrow_<look>.png      the same in a window 640 wide (the compact navigation bar)
//   rides_details_<look>.png          the details sheet of the first ride
//   rides_cancel_<look>.png           the cancel question of the first ride
//   rides_assign_<look>.png           the assign dialog of the first ride waiting for a captain
//   rides_captains_<look>.png         /admin/rides/captains
//   rides_captain_details_<look>.png  the full details of the first applicant
//   rides_captain_ratings_<look>.png  the ratings of the captain blocked by customers
//   rides_captain_photo_<look>.png    the photo viewer of a document
//   rides_invoices_<look>.png         /admin/rides/invoices: the figures, payout requests and invoices
//   rides_invoices_narrow_<look>.png  the same in a window 640 wide
//   rides_invoices_end_<look>.png     the invoice list scrolled to its end
//   rides_invoice_review_<look>.png   the details sheet of the first invoice under review
//   rides_invoice_paid_<look>.png     the details sheet of a paid invoice
//   rides_invoice_approve_<look>.png  the approve-receipt question of that invoice
//   rides_invoice_reject_<look>.png   the reject-receipt question of that invoice
//   rides_invoice_payment_<look>.png  the record-payment dialog of a pending invoice
//   rides_invoice_receipt_<look>.png  the receipt viewer
//   rides_payout_approve_<look>.png   the approve question of the first pending payout
//   rides_settings_<look>.png         /admin/rides/pricing: the service switch and coverage
//   rides_settings_middle_<look>.png  the tariff fields halfway down
//   rides_settings_end_<look>.png     the collection account, terms and Save
//   rides_promo_<look>.png            the promo codes sheet
//   rides_promo_form_<look>.png       the same with the new-code form open
// where <look> is "<en|ar>_<light|dark>". Run it under a display of 1280 x 800:
// admin_rides_screenshots <outDir> [live|captains|invoices|settings|promo...].

#include "core/utils/detached_task.h"
#include "demo_user_tour.h"
#include "features/dashboard/presentation/screens/admin/rides/admin_rides_screen.h"
#include "features/rides/presentation/widgets/ride_image_viewer.h"
#include "support/demo_dashboard.h"

#include <QApplication>

namespace kivo_shots::admin_rides_screenshots {

using namespace kivo;
using screenshots::pressShown;
using screenshots::scrollShownPagesTo;
using screenshots::settle;

namespace {

AdminRidesScreen* adminRidesShotsScreen() { return screenshots::shownWidget<AdminRidesScreen>(QString()); }

// The first listed invoice whose status is `status`.
Json adminRidesShotsInvoice(const char* status) {
  if (AdminRidesScreen* screen = adminRidesShotsScreen()) {
    for (const Json& row : screen->invoices()) {
      if (row.value("status", std::string()) == status) return row;
    }
  }
  return Json::object();
}

// The receipt viewer is no dialog: it stays over the window until closed.
void adminRidesShotsCloseViewers() {
  for (QWidget* widget : QApplication::allWidgets()) {
    if (auto* viewer = qobject_cast<RideImageViewer*>(widget); viewer && viewer->isVisible()) viewer->close();
  }
  settle(300);
}

std::int64_t adminRidesShotsId(const Json& row) { return row.value("id", std::int64_t(0)); }
QString adminRidesShotsCode(const Json& row) { return QString::fromStdString(row.value("invoice_code", std::string())); }

}  // namespace

int run(int argc, char** argv) {
  QApplication application(argc, argv);
  const auto line = screenshots::readTourCommandLine(argc, argv, "live|captains|invoices|settings|promo");
  if (!line) return 2;
  screenshots::startTourAssets();
  screenshots::DemoUserTour tour(line->out, test::kDemoAdminEmail);

  if (line->wanted("live")) {
    tour.run(QStringLiteral("/admin/rides"), [&](KivoApp&, KivoSettingsController& settings) {
      tour.eachLook(settings, QStringLiteral("rides_live_"));
      tour.eachLook(settings, QStringLiteral("rides_details_"), [] { pressShown(QStringLiteral("adminRideDetails")); }, true);
      tour.eachLook(settings, QStringLiteral("rides_cancel_"), [] { pressShown(QStringLiteral("adminRideCancel")); }, true);
      tour.eachLook(settings, QStringLiteral("rides_assign_"), [] { pressShown(QStringLiteral("adminRideAssign")); }, true);
    });
    tour.run(
        QStringLiteral("/admin/rides"),
        [&](KivoApp&, KivoSettingsController& settings) { tour.eachLook(settings, QStringLiteral("rides_live_narrow_")); }, 640);
  }
  if (line->wanted("captains")) {
    tour.run(QStringLiteral("/admin/rides/captains"), [&](KivoApp&, KivoSettingsController& settings) {
      tour.eachLook(settings, QStringLiteral("rides_captains_"));
      tour.eachLook(settings, QStringLiteral("rides_captain_details_"), [] { pressShown(QStringLiteral("adminCaptainDetails")); }, true);
      tour.eachLook(
          settings, QStringLiteral("rides_captain_ratings_"),
          [] {
            pressShown(QStringLiteral("adminCaptainFilter_blocked_customers"));
            pressShown(QStringLiteral("adminCaptainRatings"));
          },
          true);
      tour.eachLook(
          settings, QStringLiteral("rides_captain_photo_"),
          [] {
            if (auto* screen = screenshots::shownWidget<AdminRidesScreen>(QString())) {
              screen->showPhoto(QStringLiteral("رخصة القيادة"), QStringLiteral("/storage/demo/captains/driver-licence.svg"));
            }
            settle(1200);
          },
          true);
    });
  }
  if (line->wanted("invoices")) {
    tour.run(QStringLiteral("/admin/rides/invoices"), [&](KivoApp&, KivoSettingsController& settings) {
      tour.eachLook(settings, QStringLiteral("rides_invoices_"));
      tour.eachLook(settings, QStringLiteral("rides_invoices_end_"), [] { scrollShownPagesTo(1.0); });
      tour.eachLook(
          settings, QStringLiteral("rides_invoice_review_"),
          [] {
            if (AdminRidesScreen* screen = adminRidesShotsScreen()) screen->showInvoiceDetails(adminRidesShotsInvoice("pending_review"));
            settle(1500);
          },
          true);
      tour.eachLook(
          settings, QStringLiteral("rides_invoice_paid_"),
          [] {
            if (AdminRidesScreen* screen = adminRidesShotsScreen()) screen->showInvoiceDetails(adminRidesShotsInvoice("paid"));
            settle(1500);
          },
          true);
      const auto ask = [&](const QString& name, auto&& open) {
        tour.eachLook(
            settings, name,
            [&open] {
              if (AdminRidesScreen* screen = adminRidesShotsScreen()) open(*screen);
              settle(1000);
            },
            true);
      };
      ask(QStringLiteral("rides_invoice_approve_"), [](AdminRidesScreen& screen) {
        const Json row = adminRidesShotsInvoice("pending_review");
        runDetached(screen.approveInvoice(adminRidesShotsId(row), adminRidesShotsCode(row)));
      });
      ask(QStringLiteral("rides_invoice_reject_"), [](AdminRidesScreen& screen) {
        const Json row = adminRidesShotsInvoice("pending_review");
        runDetached(screen.rejectInvoice(adminRidesShotsId(row), adminRidesShotsCode(row)));
      });
      ask(QStringLiteral("rides_invoice_payment_"), [](AdminRidesScreen& screen) {
        const Json row = adminRidesShotsInvoice("pending");
        runDetached(screen.markInvoicePaid(adminRidesShotsId(row), adminRidesShotsCode(row), row.value("total_commission_due", 0.0)));
      });
      ask(QStringLiteral("rides_invoice_receipt_"), [](AdminRidesScreen& screen) {
        adminRidesShotsCloseViewers();
        screen.openReceipt(QStringLiteral("/storage/demo/rides/receipt-3102.svg"), QStringLiteral("INV-3102"));
        settle(1200);
      });
      ask(QStringLiteral("rides_payout_approve_"), [](AdminRidesScreen& screen) {
        adminRidesShotsCloseViewers();
        for (const Json& payout : screen.payouts()) {
          if (payout.value("status", std::string()) == "pending") {
            runDetached(screen.approvePayout(payout));
            break;
          }
        }
      });
    });
    tour.run(
        QStringLiteral("/admin/rides/invoices"),
        [&](KivoApp&, KivoSettingsController& settings) { tour.eachLook(settings, QStringLiteral("rides_invoices_narrow_")); }, 640);
  }
  if (line->wanted("settings")) {
    tour.run(QStringLiteral("/admin/rides/pricing"), [&](KivoApp&, KivoSettingsController& settings) {
      tour.eachLook(settings, QStringLiteral("rides_settings_"));
      tour.eachLook(settings, QStringLiteral("rides_settings_middle_"), [] { scrollShownPagesTo(0.5); });
      tour.eachLook(settings, QStringLiteral("rides_settings_end_"), [] { scrollShownPagesTo(1.0); });
    });
  }
  if (line->wanted("promo")) {
    tour.run(QStringLiteral("/admin/rides"), [&](KivoApp&, KivoSettingsController& settings) {
      tour.eachLook(settings, QStringLiteral("rides_promo_"), [] { pressShown(QStringLiteral("adminRidesPromoCodes")); }, true);
      tour.eachLook(
          settings, QStringLiteral("rides_promo_form_"),
          [] {
            pressShown(QStringLiteral("adminRidesPromoCodes"));
            pressShown(QStringLiteral("adminPromoNewCode"));
          },
          true);
    });
  }
  return 0;
}

}  // namespace kivo_shots::admin_rides_screenshots
