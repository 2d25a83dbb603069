// The office's pages through the real router, on the whole program over the demo service: every
// office path builds its own screen inside the delivery frame, ids arrive as the path holds them,
// and a delivery worker outside any office still gets the screens with the service's refusal.

#include "app/kivo_app.h"
#include "app/kivo_app_controller.h"
#include "app/router/app_router.h"
#include "app/router/placeholder_page.h"
#include "app/router/router_view.h"
#include "core/widgets/dashboard_empty_state.h"
#include "features/auth/presentation/auth_controller.h"
#include "features/dashboard/presentation/dashboard_shell.h"
#include "features/dashboard/presentation/screens/delivery_office/orders/delivery_office_order_info_screen.h"
#include "features/dashboard/presentation/screens/delivery_office/tickets/delivery_office_ticket_details_screen.h"
#include "support/demo_app_bundle.h"
#include "support/demo_dashboard.h"
#include "support/demo_data.h"
#include "support/fake_service.h"
#include "support/run_task.h"
#include "support/temp_home.h"

#include "support/qtry.h"

#include <gtest/gtest.h>

using namespace kivo;

namespace {

// Each test gets its own temporary home and its own fake service loaded with the demo data.
// SetUp() prepares these two, and the test then calls start() with the account it needs, so a test
// can still change the service's answers in between. open() and classOf() work on the view that
// start() finds.
class OfficeThroughTheRouter : public ::testing::Test {
protected:
  // A failed ASSERT here makes gtest skip the test body but still run TearDown(), which then
  // passes on an app and a controller that are both null.
  void SetUp() override {
    ASSERT_TRUE(service.start());
    test::installDemoData(service);
    ASSERT_TRUE(test::pointProgramAtService(home.path(), service));
  }
  // The login runs to its end before KivoApp is built, so the program starts over a controller
  // that has already been through it. view stays null if the program holds no RouterView.
  void start(const char* email) {
    controller = test::runTask(KivoAppController::create());
    test::runTask(controller->auth()->login(QString::fromLatin1(email), QString::fromLatin1(test::kDemoPassword), true));
    KivoAppOptions options = test::quietProgramOptions();
    app = std::make_unique<KivoApp>(controller, nullptr, std::move(options));
    app->resize(1280, 900);
    app->show();
    view = app->findChild<RouterView*>();
  }
  void TearDown() override { test::closeProgram(app, controller); }
  // The page the router shows at `location`, once it stands in its frame.
  QWidget* open(const QString& location) {
    app->router()->go(location);
    QWidget* page = nullptr;
    // QTRY_VERIFY leaves its function without a value when the wait fails, which only a void
    // function allows, hence the lambda. After a failure open() carries on and returns null.
    [&] { QTRY_VERIFY((page = view->currentPageWidget()) != nullptr); }();
    return page;
  }
  // The last part of the class name without its namespaces:
  // "kivo::office::DeliveryOfficeOrderInfoScreen" gives "DeliveryOfficeOrderInfoScreen". A null
  // page gives an empty string, so a comparison fails instead of crashing. A screen without
  // Q_OBJECT would report its base class here.
  static QString classOf(const QWidget* page) {
    return page ? QString::fromLatin1(page->metaObject()->className()).section(QStringLiteral("::"), -1) : QString();
  }

  // Members are destroyed in reverse order, so the home and the service outlast the controller and
  // the program that use them.
  test::TempHome home;
  test::FakeService service;
  std::shared_ptr<KivoAppController> controller;
  std::unique_ptr<KivoApp> app;
  // Owned by the widget tree under app, so it must not be used once app is gone.
  RouterView* view = nullptr;
};

}  // namespace

TEST_F(OfficeThroughTheRouter, EveryOfficePathBuildsItsOwnScreenInTheDeliveryFrame) {
  start(test::kDemoOfficeEmail);
  ASSERT_NE(view, nullptr);
  const QList<QPair<const char*, const char*>> table = {
      {"/delivery-office/home", "DeliveryOfficeDashboardHomeScreen"},
      {"/delivery-office/members", "DeliveryOfficeMembersManageScreen"},
      {"/delivery-office/members/74", "DeliveryOfficeMemberDetailsScreen"},
      {"/delivery-office/orders", "DeliveryOfficeOrdersScreen"},
      {"/delivery-office/orders/5103", "DeliveryOfficeOrderInfoScreen"},
      {"/delivery-office/tickets", "DeliveryOfficeTicketsScreen"},
      {"/delivery-office/tickets/9101", "DeliveryOfficeTicketDetailsScreen"},
      {"/delivery-office/stores", "DeliveryOfficeStoresScreen"},
      {"/delivery-office/stores/57/remittance", "DeliveryOfficeStoreRemittanceScreen"},
      {"/delivery-office/stores/57", "DeliveryOfficeStoreOrdersScreen"},
      {"/delivery-office/reviews", "DeliveryOfficeReviewsScreen"},
      {"/delivery-office/settlements", "DeliveryOfficeSettlementsManageScreen"},
      {"/delivery-office/audit-logs", "DeliveryOfficeAuditLogsScreen"},
      {"/delivery-office/deductions-review", "DeliveryOfficeDeductionsReviewScreen"},
      {"/delivery-office/notifications", "NotificationsScreen"},
      {"/delivery-office/settings", "DeliveryOfficeSettingsScreen"},
  };
  // One program visits all the paths in turn, so each page is also reached from the one before it.
  for (const auto& [location, screen] : table) {
    QWidget* page = open(QString::fromLatin1(location));
    // A null page passes this check; the class comparison below is what catches it.
    EXPECT_EQ(qobject_cast<PlaceholderPage*>(page), nullptr) << location;
    EXPECT_EQ(classOf(page), QString::fromLatin1(screen)) << location;
    auto* frame = qobject_cast<DashboardShell*>(view->currentShellFrame());
    ASSERT_NE(frame, nullptr) << location;
    EXPECT_EQ(frame->role(), DashboardRole::delivery) << location;
    EXPECT_TRUE(frame->isAncestorOf(page)) << location;
  }
  // The two store pages ask for seller 57: the remittance's preview and the store's catalogue.
  service.clearRequests();
  // The loop above has already opened both store pages. With the record cleared, the waits below
  // can only be met by requests made from here on.
  open(QStringLiteral("/delivery-office/stores/57/remittance"));
  QTRY_VERIFY(!service.requestsTo("GET", "/api/delivery-office/store-remittances/preview").isEmpty());
  // The wait above ends the test if no request came, so back() has an element to return. A missing
  // seller_id also fails, as an empty optional differs from "57".
  EXPECT_EQ(service.requestsTo("GET", "/api/delivery-office/store-remittances/preview").back().queryValue("seller_id"),
            std::optional<QString>("57"));
  open(QStringLiteral("/delivery-office/stores/57"));
  QTRY_VERIFY(!service.requestsTo("GET", "/api/delivery-office/stores/57/products").isEmpty());

  // The bare office path must end at the home page, and the router must report that location
  // instead of the one asked for.
  open(QStringLiteral("/delivery-office"));
  EXPECT_EQ(app->router()->currentLocation(), QStringLiteral("/delivery-office/home"));
  EXPECT_EQ(classOf(view->currentPageWidget()), QStringLiteral("DeliveryOfficeDashboardHomeScreen"));
}

TEST_F(OfficeThroughTheRouter, IdsReachTheirScreensAsThePathHoldsThem) {
  start(test::kDemoOfficeEmail);
  // The leading zeros show that the id stays text: read as a number, "0012" would come back as
  // "12".
  auto* order = qobject_cast<office::DeliveryOfficeOrderInfoScreen*>(open(QStringLiteral("/delivery-office/orders/0012")));
  ASSERT_NE(order, nullptr);
  EXPECT_EQ(order->orderId(), QStringLiteral("0012"));
  // %2F decodes to a slash and %20 to a space. The path has to be split before it is decoded, or
  // "A/B C" would fall into two segments.
  auto* ticket = qobject_cast<office::DeliveryOfficeTicketDetailsScreen*>(open(QStringLiteral("/delivery-office/tickets/A%2FB%20C")));
  ASSERT_NE(ticket, nullptr);
  EXPECT_EQ(ticket->ticketId(), QStringLiteral("A/B C"));
  // The repository sends it back as one path segment.
  QTRY_VERIFY(!service.requestsTo("GET", "/api/delivery-office/tickets/A/B C").isEmpty());
}

TEST_F(OfficeThroughTheRouter, ADeliveryWorkerOutsideAnyOfficeGetsTheMembersScreenWithTheRefusal) {
  // The demo lists this worker among the office's drivers; the service here refuses them.
  service.on("GET", "/api/delivery-office/members",
             test::FakeResponse::json(403, Json{{"message", "This account is not a member of a delivery office."}}));
  // Comes after the 403 is set, so the screen's first request already meets the refusal.
  start(test::kDemoDeliveryEmail);
  QWidget* page = open(QStringLiteral("/delivery-office/members"));
  EXPECT_EQ(classOf(page), QStringLiteral("DeliveryOfficeMembersManageScreen"));
  auto* frame = qobject_cast<DashboardShell*>(view->currentShellFrame());
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->role(), DashboardRole::delivery);
  DashboardEmptyState* failed = nullptr;
  // The search is repeated on each try because the failed state appears only after the service has
  // answered.
  QTRY_VERIFY_WITH_TIMEOUT((failed = page->findChild<DashboardEmptyState*>("officeMembersFailed")) != nullptr, 10000);
  // The text is the "message" of the 403 body, word for word.
  EXPECT_EQ(failed->message(), QStringLiteral("This account is not a member of a delivery office."));
}
