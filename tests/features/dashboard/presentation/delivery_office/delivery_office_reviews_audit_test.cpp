/*
 * Runs the delivery office's reviews and audit log screens against prepared JSON replies from a
 * fake service. A test registers its reply first, then builds a screen on the fixture's client,
 * and show() waits for the view of that reply before anything is checked. The widgets are then
 * found by object name, counting just those that are visible. The retry tests swap the reply of
 * the same route and click the retry button. Two tests need no service: they check the column,
 * delay, icon and colour rules by calling the functions directly.
 */
#include "features/dashboard/presentation/screens/delivery_office/settings/delivery_office_audit_logs_screen.h"
#include "features/dashboard/presentation/screens/delivery_office/members/delivery_office_reviews_screen.h"

#include "core/theme/kivo_theme.h"
#include "core/widgets/dashboard_empty_state.h"
#include "core/widgets/responsive_columns_layout.h"
#include "support/fake_service.h"
#include "support/qtry.h"
#include "support/test_http_client.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

namespace kivo::office {
namespace {

using test::FakeResponse;

// Returns the children with this name that are not hidden inside `root`. Leaving out hidden ones
// lets a size of 0 mean "not shown", even if a widget still exists from an earlier view.
template <typename T>
QList<T*> reviewsAuditShown(QWidget* root, const char* name) {
  QList<T*> shown;
  for (T* widget : root->findChildren<T*>(QLatin1String(name))) {
    if (widget->isVisibleTo(root)) shown << widget;
  }
  return shown;
}

// ---- Reviews ----------------------------------------------------------------------------------------------

TEST(OfficeReviewRules, ColumnsByWidthAndEntranceDelays) {
  // Both breakpoints are inclusive: three columns start at 1200 and two at 760, and one pixel less
  // gives one column fewer.
  for (const auto& [width, columns] : {std::pair{1200, 3}, {1199, 2}, {760, 2}, {759, 1}}) {
    EXPECT_EQ(officeReviewColumnsFor(width), columns) << width;
  }
  // The delay grows by 40 ms a card and stops at 360: card 3 waits 3 * 40 = 120, card 9 reaches
  // the cap, and card 24 waits 360 instead of 960. A long list thus does not keep its last cards
  // waiting.
  EXPECT_EQ(officeReviewEntranceDelayMs(0), 0);
  EXPECT_EQ(officeReviewEntranceDelayMs(3), 120);
  EXPECT_EQ(officeReviewEntranceDelayMs(9), 360);
  EXPECT_EQ(officeReviewEntranceDelayMs(24), 360);
}

// The service starts without any reply of its own, so each test registers its route before it
// shows a screen. The client is declared after the service and so is destroyed before it.
class OfficeReviewsAuditTest : public ::testing::Test {
protected:
  OfficeReviewsAuditTest() {
    EXPECT_TRUE(service.start());
    http = test::makeTestHttpClient(service);
  }
  OfficeScreenDeps deps() {
    OfficeScreenDeps deps;
    deps.http = http.get();
    return deps;
  }
  // Works for any screen with a `rebuilt` signal, a loadState() and a LoadState::running value.
  template <typename Screen>
  // Shows the screen and waits for the view of its first answer.
  void show(Screen& screen, int width) {
    // The connection is made before show(), so that even a quick answer is noticed. A rebuild that
    // happens while the load is still running does not count; success and failure both do.
    bool answered = false;
    const QMetaObject::Connection shown =
        QObject::connect(&screen, &Screen::rebuilt, [&] { answered = screen.loadState() != Screen::LoadState::running; });
    screen.resize(width, 900);
    screen.show();
    QTRY_VERIFY(answered);
    // The lambda writes to the local `answered` through a reference, so it must be cut off before
    // this function returns. Rebuilds after a retry would otherwise write to a dead variable.
    QObject::disconnect(shown);
    // The layouts show what the rebuild added on the next turn of the event loop.
    QCoreApplication::sendPostedEvents();
  }

  test::FakeService service;
  std::unique_ptr<KivoHttpClient> http;
};

TEST_F(OfficeReviewsAuditTest, AReviewShowsItsDriverRatingCustomerAndOrderByTheRecordsRules) {
  // The first record has usable values throughout. The second has blanks and a rating sent as
  // text, so each of its fields shows what the card falls back to.
  const Json reviews = Json::array({
      Json{{"order_id", 91}, {"delivery_id", 3013}, {"driver_name", "Karim Nabil"}, {"customer_name", "Dina"}, {"rating", 4.6},
           {"comment", "Fast"}},
      Json{{"order_id", ""}, {"delivery_id", 7}, {"driver_name", ""}, {"customer_name", ""}, {"rating", "4.6"}, {"comment", ""}},
  });
  service.on("GET", "/api/delivery-office/reviews", FakeResponse::json(200, Json{{"reviews", reviews}}));
  DeliveryOfficeReviewsScreen screen(deps());
  show(screen, 1200);
  const QList<QWidget*> cards = reviewsAuditShown<QWidget>(&screen, "officeReviewCard");
  ASSERT_EQ(cards.size(), 2);
  // A missing label reads as an empty string here. The absent comment is therefore checked with
  // findChild further down, which tells "no label" from "empty label".
  const auto text = [](QWidget* card, const char* name) {
    auto* label = card->findChild<QLabel*>(name);
    return label ? label->text() : QString();
  };
  EXPECT_EQ(text(cards[0], "officeReviewDriver"), QStringLiteral("Karim Nabil"));
  // The fraction is cut off, not rounded: 4.6 gives 4, where rounding would give 5.
  EXPECT_EQ(text(cards[0], "officeReviewRating"), QStringLiteral("4/5"));
  EXPECT_EQ(text(cards[0], "officeReviewCustomer"), QStringLiteral("Dina"));
  EXPECT_EQ(text(cards[0], "officeReviewOrder"), QStringLiteral("ORD-91"));
  EXPECT_EQ(text(cards[0], "officeReviewComment"), QStringLiteral("Fast"));
  // Without a driver name the card shows the delivery id, 7, behind a number sign. A rating sent
  // as the text "4.6" is not read as a number and counts as 0, and a blank order id becomes a
  // dash.
  EXPECT_EQ(text(cards[1], "officeReviewDriver"), QStringLiteral("#7"));
  EXPECT_EQ(text(cards[1], "officeReviewRating"), QStringLiteral("0/5"));
  EXPECT_EQ(text(cards[1], "officeReviewCustomer"), QStringLiteral("Customer"));
  EXPECT_EQ(text(cards[1], "officeReviewOrder"), QStringLiteral("-"));
  // An empty comment gets no label at all, so it leaves no blank line on the card.
  EXPECT_EQ(cards[1]->findChild<QLabel*>("officeReviewComment"), nullptr);
  // value(0) returns null for an empty list, so a missing grid fails the ASSERT instead of reading
  // past the end.
  auto* grid = reviewsAuditShown<QWidget>(&screen, "officeReviewsGrid").value(0);
  ASSERT_NE(grid, nullptr);
  // columnsAt() answers for a width without resizing the screen. This ties the grid to the rule
  // tested above: 1199 is one short of three columns.
  EXPECT_EQ(dynamic_cast<ResponsiveColumnsLayout*>(grid->layout())->columnsAt(1199), 2);
}

TEST_F(OfficeReviewsAuditTest, AFailedReviewsLoadSaysSoWithRetryAndAnEmptyListKeepsItsOwnPanel) {
  service.on("GET", "/api/delivery-office/reviews", FakeResponse::json(500, Json{{"message", "Reviews are down."}}));
  DeliveryOfficeReviewsScreen screen(deps());
  show(screen, 1000);
  // ASSERT, because front() on an empty list is undefined behaviour.
  ASSERT_EQ(reviewsAuditShown<DashboardEmptyState>(&screen, "officeReviewsFailed").size(), 1);
  auto* failed = reviewsAuditShown<DashboardEmptyState>(&screen, "officeReviewsFailed").front();
  EXPECT_EQ(failed->title(), QStringLiteral("Could not load reviews"));
  EXPECT_EQ(failed->message(), QStringLiteral("Reviews are down."));
  // A failed load must not look like an office without reviews, so the two panels may not appear
  // together.
  EXPECT_TRUE(reviewsAuditShown<DashboardEmptyState>(&screen, "officeReviewsEmpty").isEmpty());

  // The new reply takes over the route before the click, so the retry receives an empty list. The
  // result is polled because the request runs through the event loop.
  service.on("GET", "/api/delivery-office/reviews", FakeResponse::json(200, Json{{"reviews", Json::array()}}));
  reviewsAuditShown<QPushButton>(&screen, "officeReviewsRetry").front()->click();
  QTRY_COMPARE(reviewsAuditShown<DashboardEmptyState>(&screen, "officeReviewsEmpty").size(), 1);
  EXPECT_EQ(reviewsAuditShown<DashboardEmptyState>(&screen, "officeReviewsEmpty").front()->title(), QStringLiteral("No reviews yet"));
}

// ---- Audit log --------------------------------------------------------------------------------------------

TEST(OfficeAuditActions, IconAndColourComeFromTablesOfTheirOwnAfterNormalising) {
  // One row is an action as the service sends it with its expected icon. A row without a colour is
  // checked for the icon alone.
  struct Case {
    const char* action;
    const char* icon;
    std::optional<QColor> colour;  // none: the theme's own
  };
  // The subject picks the icon and the outcome picks the colour: a confirmed and a rejected
  // settlement share receipt_long but are green and red. "  Member   APPROVED " still matches, so
  // case and extra blanks do not matter, and settlement_submitted shows that an underscore works
  // like the dot. An unknown subject such as wallet gets the history icon.
  for (const Case& c : {Case{"settlement.confirmed", "receipt_long", kOfficeGreen},
                        Case{"  Member   APPROVED ", "groups", kOfficeGreen},
                        Case{"order.cancelled", "local_shipping", kOfficeRed},
                        Case{"settlement.rejected", "receipt_long", kOfficeRed},
                        Case{"settlement_submitted", "receipt_long", kOfficeAmber},
                        Case{"product.updated", "inventory_2", std::nullopt},
                        Case{"store.commission", "storefront", std::nullopt},
                        Case{"wallet.topup", "history", std::nullopt}}) {
    EXPECT_EQ(officeAuditActionIcon(QString::fromLatin1(c.action)), QString::fromLatin1(c.icon)) << c.action;
    if (c.colour) {
      EXPECT_EQ(officeAuditActionColor(QString::fromLatin1(c.action)), KivoColor::fixed(*c.colour)) << c.action;
    }
  }
  EXPECT_EQ(officeAuditActionColor(QStringLiteral("order.assigned")), KivoColor::primary());
  // The themes have no tertiary colour: the secondary stands in.
  EXPECT_EQ(officeAuditActionColor(QStringLiteral("wallet.topup")), KivoColor::secondary());
}

TEST_F(OfficeReviewsAuditTest, ThreeEntriesShareOnePanelWithTwoDividersFrom900AndAreCardsBelow) {
  // The three entries differ on purpose: one with an actor and a settlement, one with a date that
  // cannot be read, and one with neither people, ids nor date.
  const Json entries = Json::array({
      Json{{"action", "settlement.confirmed"}, {"actor_name", "Hany"}, {"settlement_id", 12}, {"description", "Confirmed"},
           {"created_at", "2025-03-09T12:05:00Z"}},
      Json{{"action", "order.cancelled"}, {"order_id", 55}, {"description", "Cancelled"}, {"created_at", "not a date"}},
      Json{{"action", "other"}, {"description", "Nothing else"}},
  });
  service.on("GET", "/api/delivery-office/audit-logs", FakeResponse::json(200, Json{{"audit_logs", entries}}));
  DeliveryOfficeAuditLogsScreen screen(deps());
  show(screen, 1100);
  ASSERT_EQ(reviewsAuditShown<OfficeAuditLogLayout>(&screen, "officeAuditLog").size(), 1);
  EXPECT_EQ(screen.entries().size(), 3u);

  // The layout on its own, at the widths around its breakpoint.
  OfficeAuditLogLayout standalone(screen.entries(), false);
  // The helper takes a pointer, while the layout itself stays a local and is destroyed at the end
  // of the test.
  OfficeAuditLogLayout* log = &standalone;
  // 900 is the narrowest wide layout. Three entries share one panel there, with a divider between
  // neighbours and none after the last: 3 - 1 = 2.
  log->resize(900, 600);
  log->show();
  QTRY_VERIFY(log->isWide());
  EXPECT_EQ(reviewsAuditShown<QWidget>(log, "officeAuditPanel").size(), 1);
  EXPECT_EQ(reviewsAuditShown<QWidget>(log, "officeAuditDivider").size(), 2);
  const QList<QWidget*> entriesShown = reviewsAuditShown<QWidget>(log, "officeAuditEntry");
  ASSERT_EQ(entriesShown.size(), 3);
  QStringList pills;
  for (QLabel* pill : entriesShown[0]->findChildren<QLabel*>("officeAuditPill")) pills << pill->text();
  EXPECT_EQ(pills, QStringList({"By Hany", "Settlement #12"}));
  // With no actor and no id to show, the row of pills is left out entirely.
  EXPECT_EQ(entriesShown[2]->findChild<QWidget*>("officeAuditPills"), nullptr);
  // A date that cannot be parsed is shown as it came, so the entry does not lose it.
  EXPECT_EQ(entriesShown[1]->findChild<QLabel*>("officeAuditTime")->text(), QStringLiteral("not a date"));
  EXPECT_EQ(entriesShown[0]->findChild<QLabel*>("officeAuditTime")->width(), 160);

  // One pixel narrower changes the arrangement. The checks poll because the switch may take a turn
  // of the event loop, and the old panel has to be gone from view before the dividers are counted.
  log->resize(899, 600);
  QTRY_VERIFY(!log->isWide());
  QTRY_VERIFY(reviewsAuditShown<QWidget>(log, "officeAuditPanel").isEmpty());
  EXPECT_TRUE(reviewsAuditShown<QWidget>(log, "officeAuditDivider").isEmpty());
  QTRY_COMPARE(reviewsAuditShown<QWidget>(log, "officeAuditEntry").size(), 3);
}

TEST_F(OfficeReviewsAuditTest, AFailedAuditLoadSaysSoWithRetryInsteadOfNoActivity) {
  service.on("GET", "/api/delivery-office/audit-logs", FakeResponse::json(403, Json{{"message", "This action is unauthorized."}}));
  DeliveryOfficeAuditLogsScreen screen(deps());
  show(screen, 1000);
  // The panel pairs a fixed title with the message from the 403 reply. The "no activity" panel
  // must stay away, or a refusal would read as an empty log.
  const QList<DashboardEmptyState*> failed = reviewsAuditShown<DashboardEmptyState>(&screen, "officeAuditFailed");
  ASSERT_EQ(failed.size(), 1);
  EXPECT_EQ(failed.front()->title(), QStringLiteral("Could not load the audit log"));
  EXPECT_EQ(failed.front()->message(), QStringLiteral("This action is unauthorized."));
  EXPECT_TRUE(reviewsAuditShown<DashboardEmptyState>(&screen, "officeAuditEmpty").isEmpty());
  service.on("GET", "/api/delivery-office/audit-logs", FakeResponse::json(200, Json{{"audit_logs", Json::array()}}));
  reviewsAuditShown<QPushButton>(&screen, "officeAuditRetry").front()->click();
  QTRY_COMPARE(reviewsAuditShown<DashboardEmptyState>(&screen, "officeAuditEmpty").size(), 1);
  EXPECT_EQ(reviewsAuditShown<DashboardEmptyState>(&screen, "officeAuditEmpty").front()->title(), QStringLiteral("No activity yet"));
}

}  // namespace
}  // namespace kivo::office
