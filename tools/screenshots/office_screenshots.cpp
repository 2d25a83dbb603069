// Runs the whole program (the real root view and composition root) against the demo service as the
// demo delivery-office manager and saves, for each scene named on the command line (all when none):
//   home      office_home_<look>.png            the office home: figures, quick actions, alerts, unassigned
//             office_home_end_<look>.png        the same, scrolled to its end
//             office_home_narrow_<look>.png     the same 720 px wide (figures in two rows, cards stacked)
//   orders    office_orders_<look>.png          the dispatch board's active orders
//             office_orders_end_<look>.png      the same, scrolled to the end of the page
//             office_orders_store_<look>.png    the stores' requests filter
//             office_orders_completed_<look>.png, office_orders_cancelled_<look>.png
//             office_orders_assigned_<look>.png the board after a driver was assigned to a confirmed order
//             office_orders_paid_<look>.png     the stores' requests after a click on SR-5105's "Unpaid" pill
//             office_order_paid_<look>.png      SR-5105's page opened next
//   dialogs   office_assign_dialog_<look>.png   the assign dialog of a store's request (fee and warning)
//             office_prep_dialog_<look>.png     the preparation chooser of a confirmation
//             office_unassign_dialog_<look>.png the unassign question
//   detail    office_order_<look>.png           the page of a store's request with its driver
//             office_order_end_<look>.png       the same, scrolled to the items and the review
//             office_order_delivered_<look>.png a delivered order with its timeline and review
//   stores    office_stores_<look>.png          the linked stores' cards
//             office_store_commission_<look>.png the commission dialog of the bakery
//             office_store_rates_<look>.png     the bakery's area delivery rates sheet
//             office_zone_dialog_<look>.png     the sheet's dialog of a new area
//   store     office_store_page_<look>.png      the bakery's page with its catalogue
//             office_store_search_<look>.png    the catalogue searched for an add-on
//             office_store_page2_<look>.png     the catalogue's second page
//             office_store_orders_<look>.png    the store's active orders
//   editor    office_product_editor_<look>.png  the editor of a pizza with its linked sizes
//             office_product_new_<look>.png     the editor of a new product
//   remittance office_remittance_<look>.png     the bakery's commission invoice
//             office_remittance_end_<look>.png  the same, scrolled to the history
//             office_remittance_dialog_<look>.png the confirmation with the amount received
//   tickets   office_tickets_<look>.png         the tickets' first page with the filters
//             office_tickets_page2_<look>.png   the second page
//             office_tickets_narrow_<look>.png  the list 760 px wide (filters stacked, one card a row)
//   ticket    office_ticket_<look>.png          a ticket with the customer's, staff and internal messages
//             office_ticket_note_<look>.png     the same after a reply and an internal note
//             office_ticket_sent_<look>.png     a reply just sent, with its message
//             office_ticket_unrefreshed_<look>.png a reply stored whose reload failed, with Retry
//   settings  office_settings_<look>.png        the office's defaults
//             office_settings_dialog_<look>.png the edit dialog with a rate that is no number
//             office_settings_limit_<look>.png  the edit dialog with a limit that is no number
//   reviews   office_reviews_<look>.png         the drivers' reviews
//   audit     office_audit_<look>.png           the audit log as one panel
//             office_audit_narrow_<look>.png    the audit log 860 px wide, as cards
// where <look> is "<en|ar>_<light|dark>", reached by live switches from English light.
// Run it under a display of 1280 x 800:
//   office_screenshots <outDir> [home|orders|dialogs|detail|stores|store|editor|remittance|tickets|ticket|settings|reviews|audit].
// The office's later pages add their scenes here over the same tour.

#include "demo_user_tour.h"
#include "live_tour.h"
#include "support/demo_dashboard.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

namespace kivo_shots::office_screenshots {

using namespace kivo;

namespace {

using screenshots::pressShown;
using screenshots::scrollShownPagesTo;
using screenshots::settle;
using screenshots::shownWidget;

// The widget `name` on the shown order card whose number reads `number`.
template <typename W = QWidget>
W* onCard(const QString& number, const QString& name) {
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (!top->isVisible()) continue;
    for (QWidget* card : top->findChildren<QWidget*>(QStringLiteral("officeOrderCard"))) {
      auto* label = card->findChild<QLabel*>(QStringLiteral("officeCardNumber"));
      if (!card->isVisible() || !label || !label->text().contains(number)) continue;
      if (auto* widget = card->findChild<W*>(name)) return widget;
    }
  }
  return nullptr;
}

// Presses the button `buttonName` on the order card whose number reads `number`.
void pressOnCard(const QString& number, const QString& buttonName, int wait = 1500) {
  if (auto* button = onCard<QAbstractButton>(number, buttonName)) {
    button->click();
    settle(wait);
  }
}

// Presses "Edit" on the shown product card of `productId`.
void editStoreProduct(const QString& productId) {
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (!top->isVisible()) continue;
    for (QWidget* card : top->findChildren<QWidget*>(QStringLiteral("officeStoreProductCard"))) {
      if (!card->isVisible() || card->property("productId").toString() != productId) continue;
      if (auto* button = card->findChild<QAbstractButton*>(QStringLiteral("officeStoreProductEdit"))) {
        button->click();
        settle(1500);
        return;
      }
    }
  }
}

void searchStoreProducts(const QString& text) {
  if (QLineEdit* search = shownWidget<QLineEdit>(QStringLiteral("officeStoreSearch"))) search->setText(text);
  settle(600);
}

}  // namespace

int run(int argc, char** argv) {
  QApplication application(argc, argv);
  const auto line = screenshots::readTourCommandLine(argc, argv, "home|orders|dialogs|detail|stores|store|editor|remittance|tickets|ticket|settings|reviews|audit");
  if (!line) return 2;
  screenshots::startTourAssets();
  screenshots::DemoUserTour tour(line->out, test::kDemoOfficeEmail);

  if (line->wanted("home")) {
    tour.run(QStringLiteral("/delivery-office"), [&](KivoApp&, KivoSettingsController& settings) {
      tour.eachLook(settings, QStringLiteral("office_home_"), [] { scrollShownPagesTo(0); });
      tour.eachLook(settings, QStringLiteral("office_home_end_"), [] { scrollShownPagesTo(1); });
    });
    tour.run(
        QStringLiteral("/delivery-office/home"),
        [&](KivoApp&, KivoSettingsController& settings) { tour.eachLook(settings, QStringLiteral("office_home_narrow_")); }, 720);
  }
  if (line->wanted("orders")) {
    tour.run(QStringLiteral("/delivery-office/orders"), [&](KivoApp& app, KivoSettingsController& settings) {
      tour.eachLook(settings, QStringLiteral("office_orders_"));
      tour.eachLook(settings, QStringLiteral("office_orders_end_"), [] { scrollShownPagesTo(1); });
      pressShown(QStringLiteral("officeFilterStoreRequests"), 2500);
      tour.eachLook(settings, QStringLiteral("office_orders_store_"));
      pressShown(QStringLiteral("officeFilterAll"), 2500);
      pressShown(QStringLiteral("officeTabCompleted"), 1500);
      tour.eachLook(settings, QStringLiteral("office_orders_completed_"));
      pressShown(QStringLiteral("officeTabCancelled"), 1500);
      tour.eachLook(settings, QStringLiteral("office_orders_cancelled_"));
      pressShown(QStringLiteral("officeTabActive"), 1500);
      // A driver for the confirmed order ORD-5103, through the card's dialog.
      pressOnCard(QStringLiteral("ORD-5103"), QStringLiteral("officeCardAssign"), 1500);
      if (QComboBox* driver = shownWidget<QComboBox>(QStringLiteral("officeAssignDriver"))) driver->setCurrentIndex(1);
      pressShown(QStringLiteral("officeAssignConfirm"), 3000);
      tour.eachLook(settings, QStringLiteral("office_orders_assigned_"));
      // The driver of the store's request SR-5105 has paid the store: a click on the card's pill
      // marks it, and the request's page opened next says so.
      pressShown(QStringLiteral("officeFilterStoreRequests"), 2500);
      if (QWidget* pill = onCard(QStringLiteral("SR-5105"), QStringLiteral("officeCardPaidPill"))) {
        QTest::mouseClick(pill, Qt::LeftButton);
        settle(2500);
      }
      tour.eachLook(settings, QStringLiteral("office_orders_paid_"));
      app.router()->go(QStringLiteral("/delivery-office/orders/5105"));
      settle(2500);
      tour.eachLook(settings, QStringLiteral("office_order_paid_"), [] { scrollShownPagesTo(0); });
    });
  }
  if (line->wanted("dialogs")) {
    tour.run(QStringLiteral("/delivery-office/orders"), [&](KivoApp&, KivoSettingsController& settings) {
      tour.eachLook(
          settings, QStringLiteral("office_assign_dialog_"),
          [] {
            pressShown(QStringLiteral("officeFilterStoreRequests"), 2500);
            pressOnCard(QStringLiteral("SR-5109"), QStringLiteral("officeCardAssign"), 1200);
            if (QLineEdit* fee = shownWidget<QLineEdit>(QStringLiteral("officeAssignFee"))) fee->setText(QStringLiteral("12.5"));
          },
          true);
      pressShown(QStringLiteral("officeFilterAll"), 2500);
      tour.eachLook(
          settings, QStringLiteral("office_prep_dialog_"),
          [] { pressOnCard(QStringLiteral("ORD-5101"), QStringLiteral("officeCardConfirm"), 1200); }, true);
      tour.eachLook(
          settings, QStringLiteral("office_unassign_dialog_"),
          [] { pressOnCard(QStringLiteral("ORD-5107"), QStringLiteral("officeCardUnassign"), 1200); }, true);
    });
  }
  if (line->wanted("detail")) {
    tour.run(QStringLiteral("/delivery-office/orders/5105"), [&](KivoApp&, KivoSettingsController& settings) {
      tour.eachLook(settings, QStringLiteral("office_order_"), [] { scrollShownPagesTo(0); });
      tour.eachLook(settings, QStringLiteral("office_order_end_"), [] { scrollShownPagesTo(1); });
    });
    tour.run(QStringLiteral("/delivery-office/orders/5089"), [&](KivoApp&, KivoSettingsController& settings) {
      tour.eachLook(settings, QStringLiteral("office_order_delivered_"), [] { scrollShownPagesTo(0.6); });
    });
  }
  if (line->wanted("stores")) {
    tour.run(QStringLiteral("/delivery-office/stores"), [&](KivoApp&, KivoSettingsController& settings) {
      tour.eachLook(settings, QStringLiteral("office_stores_"));
      tour.eachLook(
          settings, QStringLiteral("office_store_commission_"), [] { pressShown(QStringLiteral("officeStoreCommission"), 1200); }, true);
      tour.eachLook(
          settings, QStringLiteral("office_store_rates_"), [] { pressShown(QStringLiteral("officeStoreRates"), 2000); }, true);
      tour.eachLook(
          settings, QStringLiteral("office_zone_dialog_"),
          [] {
            pressShown(QStringLiteral("officeStoreRates"), 2000);
            pressShown(QStringLiteral("officePricingAdd"), 1200);
          },
          true);
    });
  }
  if (line->wanted("store")) {
    tour.run(QStringLiteral("/delivery-office/stores/501"), [&](KivoApp&, KivoSettingsController& settings) {
      tour.eachLook(settings, QStringLiteral("office_store_page_"), [] { searchStoreProducts(QString()); });
      tour.eachLook(settings, QStringLiteral("office_store_search_"), [] { searchStoreProducts(QStringLiteral("crushed")); });
      tour.eachLook(settings, QStringLiteral("office_store_page2_"), [] {
        searchStoreProducts(QString());
        scrollShownPagesTo(1);
        pressShown(QStringLiteral("officePagerNext"), 900);
        scrollShownPagesTo(0);
      });
      pressShown(QStringLiteral("officeStoreOrdersTab"), 900);
      tour.eachLook(settings, QStringLiteral("office_store_orders_"));
    });
  }
  if (line->wanted("editor")) {
    tour.run(QStringLiteral("/delivery-office/stores/501"), [&](KivoApp&, KivoSettingsController& settings) {
      tour.eachLook(
          settings, QStringLiteral("office_product_editor_"),
          [] {
            editStoreProduct(QStringLiteral("7005"));
            scrollShownPagesTo(0.75);
          },
          true);
      tour.eachLook(
          settings, QStringLiteral("office_product_new_"), [] { pressShown(QStringLiteral("officeStoreAddProduct"), 1200); }, true);
    });
  }
  if (line->wanted("remittance")) {
    tour.run(QStringLiteral("/delivery-office/stores/501/remittance"), [&](KivoApp&, KivoSettingsController& settings) {
      tour.eachLook(settings, QStringLiteral("office_remittance_"), [] { scrollShownPagesTo(0); });
      tour.eachLook(settings, QStringLiteral("office_remittance_end_"), [] { scrollShownPagesTo(1); });
      tour.eachLook(
          settings, QStringLiteral("office_remittance_dialog_"),
          [] {
            scrollShownPagesTo(0);
            pressShown(QStringLiteral("officeRemittanceConfirmButton"), 1200);
          },
          true);
    });
  }
  if (line->wanted("tickets")) {
    tour.run(QStringLiteral("/delivery-office/tickets"), [&](KivoApp&, KivoSettingsController& settings) {
      tour.eachLook(settings, QStringLiteral("office_tickets_"), [] { scrollShownPagesTo(0); });
      tour.eachLook(settings, QStringLiteral("office_tickets_page2_"), [] {
        scrollShownPagesTo(1);
        pressShown(QStringLiteral("officeTicketsNext"), 1500);
      });
    });
    tour.run(
        QStringLiteral("/delivery-office/tickets"),
        [&](KivoApp&, KivoSettingsController& settings) { tour.eachLook(settings, QStringLiteral("office_tickets_narrow_")); }, 760);
  }
  if (line->wanted("ticket")) {
    tour.run(QStringLiteral("/delivery-office/tickets/9101"), [&](KivoApp&, KivoSettingsController& settings) {
      tour.eachLook(settings, QStringLiteral("office_ticket_"), [] { scrollShownPagesTo(0); });
      const auto write = [](const QString& text) {
        if (auto* reply = shownWidget<QPlainTextEdit>(QStringLiteral("officeTicketReply"))) reply->setPlainText(text);
      };
      write(QStringLiteral("The driver is two minutes away, sorry for the wait."));
      pressShown(QStringLiteral("officeTicketSend"), 2000);
      pressShown(QStringLiteral("officeTicketInternal"), 300);
      write(QStringLiteral("Offer a delivery coupon on the next order."));
      pressShown(QStringLiteral("officeTicketSend"), 2000);
      tour.eachLook(settings, QStringLiteral("office_ticket_note_"), [] { scrollShownPagesTo(1); });
      tour.eachLook(settings, QStringLiteral("office_ticket_sent_"), [&write] {
        scrollShownPagesTo(0);
        write(QStringLiteral("We will call you as soon as the driver arrives."));
        pressShown(QStringLiteral("officeTicketSend"), 1500);
      });
    });
    // A reply stored whose reload fails: each look answers a ticket of its own, which then no
    // longer loads.
    tour.run(QStringLiteral("/delivery-office/tickets/9102"), [&](KivoApp& app, KivoSettingsController& settings) {
      int ticket = 9102;
      tour.eachLook(settings, QStringLiteral("office_ticket_unrefreshed_"), [&] {
        const QString path = QStringLiteral("/delivery-office/tickets/") + QString::number(ticket++);
        app.router()->go(path);
        settle(2000);
        if (auto* reply = shownWidget<QPlainTextEdit>(QStringLiteral("officeTicketReply"))) {
          reply->setPlainText(QStringLiteral("The driver is on his way back to you."));
        }
        tour.service().on("GET", QStringLiteral("/api") + path,
                          test::FakeResponse::json(503, Json{{"message", "The ticket desk is busy, try again shortly."}}));
        pressShown(QStringLiteral("officeTicketSend"), 1500);
      });
    });
  }
  if (line->wanted("settings")) {
    tour.run(QStringLiteral("/delivery-office/settings"), [&](KivoApp&, KivoSettingsController& settings) {
      tour.eachLook(settings, QStringLiteral("office_settings_"));
      tour.eachLook(
          settings, QStringLiteral("office_settings_dialog_"),
          [] {
            pressShown(QStringLiteral("officeSettingsEdit"), 1200);
            if (QLineEdit* rate = shownWidget<QLineEdit>(QStringLiteral("officeSettingsCommission"))) rate->setText(QStringLiteral("12,5"));
            pressShown(QStringLiteral("officeSettingsSave"), 600);
          },
          true);
      tour.eachLook(
          settings, QStringLiteral("office_settings_limit_"),
          [] {
            pressShown(QStringLiteral("officeSettingsEdit"), 1200);
            if (QLineEdit* limit = shownWidget<QLineEdit>(QStringLiteral("officeSettingsMaxActive"))) limit->setText(QStringLiteral("five"));
            pressShown(QStringLiteral("officeSettingsSave"), 600);
          },
          true);
      // A limit the service refuses: the dialog keeps what was typed and says why.
      tour.eachLook(
          settings, QStringLiteral("office_settings_refused_"),
          [] {
            pressShown(QStringLiteral("officeSettingsEdit"), 1200);
            if (QLineEdit* rate = shownWidget<QLineEdit>(QStringLiteral("officeSettingsCommission"))) rate->setText(QStringLiteral("15"));
            if (QLineEdit* limit = shownWidget<QLineEdit>(QStringLiteral("officeSettingsMaxActive"))) limit->setText(QStringLiteral("-3"));
            pressShown(QStringLiteral("officeSettingsSave"), 1500);
          },
          true);
    });
  }
  if (line->wanted("reviews")) {
    tour.run(QStringLiteral("/delivery-office/reviews"), [&](KivoApp&, KivoSettingsController& settings) {
      tour.eachLook(settings, QStringLiteral("office_reviews_"));
    });
  }
  if (line->wanted("audit")) {
    tour.run(QStringLiteral("/delivery-office/audit-logs"), [&](KivoApp&, KivoSettingsController& settings) {
      tour.eachLook(settings, QStringLiteral("office_audit_"));
    });
    tour.run(
        QStringLiteral("/delivery-office/audit-logs"),
        [&](KivoApp&, KivoSettingsController& settings) { tour.eachLook(settings, QStringLiteral("office_audit_narrow_")); }, 860);
  }
  return 0;
}

}  // namespace kivo_shots::office_screenshots
