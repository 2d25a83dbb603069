/*
 * Checks what one row of the notification list shows and does: its message, order facts, time,
 * target page, chip colours and icon. The message, status, time and route helpers are mostly
 * called directly, while notificationRowFor is run on whole notifications to show that the parts
 * fit together. Times are measured against one fixed moment passed in as an argument, so the
 * results do not depend on the day the tests run.
 */
#include "features/notifications/domain/notification_row.h"

#include "features/notifications/notification_test_users.h"

#include <gtest/gtest.h>

namespace kivo {
namespace {

namespace users = test::notification_users;

// Builds a notification whose facts sit under data["meta"] and not at the top of data. An empty
// url argument leaves url unset, which is how a row without a link is expressed.
AppNotification rowNotification(const char* title, const char* message, const char* meta, const char* url = "",
                                 std::optional<QString> createdAt = std::nullopt) {
  AppNotification n;
  n.id = QStringLiteral("n1");
  n.title = QString::fromUtf8(title);
  n.message = QString::fromUtf8(message);
  if (*url) n.url = QString::fromUtf8(url);
  n.createdAt = std::move(createdAt);
  n.data = Json{{"meta", Json::parse(meta)}};
  return n;
}

const QDateTime kNow = QDateTime::fromString(QStringLiteral("2026-01-15T10:00:00Z"), Qt::ISODate);  // 12:00 in Cairo

// A body equal to the title, or one that contains "order update" in any case, tells the reader
// nothing, so a sentence is made from status and store instead. A body with more to say is shown
// as it is, even when both are known. With no body, status or store, a hint to tap appears.
TEST(NotificationRowMessage, BuildsASentenceWhenTheBodyOnlyRepeatsTheTitle) {
  struct Case {
    const char* name;
    const char* body;
    const char* status;  // "" for a row without a status chip
    const char* store;
    bool arabic;
    const char* expected;
  } cases[] = {
      {"status and store", "Order update", "preparing", "Nile Bakery", false,
       "Your order status from \"Nile Bakery\" updated to: Preparing."},
      {"status and store, Arabic", "Order update", "preparing", "Nile Bakery", true,
       "تم تحديث حالة طلبك من \"Nile Bakery\" إلى: قيد التحضير."},
      {"a status in capitals finds its label", "Order update", "PREPARING", "", false,
       "Your order status has been updated to: Preparing."},
      {"a leading blank keeps the status as the label", "Order update", " preparing", "", false,
       "Your order status has been updated to:  preparing."},
      {"a body naming an order update", "Your ORDER UPDATE is here", "delivered", "", true,
       "تم تحديث حالة طلبك إلى: تم التسليم."},
      {"a body that says more is shown", "Your courier is two streets away", "preparing", "Nile Bakery", false,
       "Your courier is two streets away"},
      {"store without status", "Order update", "", "Cairo Grill", false,
       "New update regarding your order from \"Cairo Grill\"."},
      {"neither, no body", "  ", "", "", false, "Tap here to view notification details."},
      {"neither, no body, Arabic", "", "", "", true, "اضغط هنا للاطلاع على تفاصيل هذا الإشعار."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The label is made first, as the row itself would have it. The lookup ignores case but does
    // not trim: "PREPARING" finds "Preparing", while " preparing" is returned unchanged and leaves
    // two spaces after the colon. An empty status has to become nullopt, since an empty label
    // would still count as a status.
    const std::optional<QString> label =
        *c.status ? std::optional<QString>(notificationRowStatusLabel(c.status, c.arabic)) : std::nullopt;
    const std::optional<QString> store = *c.store ? std::optional<QString>(c.store) : std::nullopt;
    EXPECT_EQ(notificationRowMessage(c.arabic, QString::fromUtf8(c.body), label, store, "Order update"),
              QString::fromUtf8(c.expected));
  }
  // Through the whole row: the localised wording says more than its title, so it is shown.
  const NotificationRow row = notificationRowFor(
      rowNotification("Order update", "Order update",
                      R"({"type":"order","entity":"order","status":"preparing","store_name":"Nile Bakery"})"),
      false, users::customer(), kNow);
  EXPECT_EQ(row.message, "Status: Preparing - Store: Nile Bakery");
  EXPECT_EQ(row.statusLabel, QString("Preparing"));
}

TEST(NotificationRowFacts, OrderRowsCarryNumberStoreAndStatusChips) {
  const NotificationRow status = notificationRowFor(
      rowNotification("t", "m", R"({"type":"order","entity":"order","status":"preparing","order_id":12,"display_id":"ORD-77","store_name":"Nile Bakery"})"),
      false, users::customer(), kNow);
  // The id used for opening the order and the number shown to the reader are separate: order_id 12
  // stays the id, while display_id "ORD-77" is what the row displays.
  EXPECT_EQ(status.orderId, "12");
  EXPECT_EQ(status.orderNumber, QString("ORD-77"));
  EXPECT_EQ(status.storeName, QString("Nile Bakery"));
  EXPECT_EQ(status.statusLabel, QString("Preparing"));

  // delivery_office_order with another entity is neither an order-status row nor an order row.
  const NotificationRow office = notificationRowFor(
      rowNotification("t", "m", R"({"type":"delivery_office_order","entity":"membership","status":"preparing","order_id":5})"),
      false, users::customer(), kNow);
  // Neither chip may appear here although status and order_id are both present, because the entity
  // is "membership".
  EXPECT_FALSE(office.orderNumber.has_value());
  EXPECT_FALSE(office.statusLabel.has_value());

  // An expected "" means that no order id is found. The rows fix the letter case: "/Orders/88"
  // matches, but "/Seller/orders/88" does not. A segment after the id, as in
  // "/customer/order/9/track", does no harm.
  struct UrlCase {
    const char* url;
    const char* expected;
  } urls[] = {{"/seller/orders/88", "88"}, {"/orders/88", "88"}, {"/Orders/88", "88"}, {"/Seller/orders/88", ""},
              {"/customer/order/9/track", "9"}, {"/customer/items/9", ""}, {"", ""}};
  for (const UrlCase& c : urls) {
    SCOPED_TRACE(c.url);
    EXPECT_EQ(notificationRowOrderId(Json::object(), *c.url ? std::optional<QString>(c.url) : std::nullopt), c.expected);
  }
  // entity_id counts as an order id only when the type is about orders: for "delivery" the trimmed
  // 4 beats the 9 in the url, while for "ticket" the 4 belongs to the ticket and the url's 9 is
  // used.
  EXPECT_EQ(notificationRowOrderId(Json{{"type", "delivery"}, {"entity_id", " 4 "}}, QString("/orders/9")), "4");
  EXPECT_EQ(notificationRowOrderId(Json{{"type", "ticket"}, {"entity_id", 4}}, QString("/orders/9")), "9");
  EXPECT_EQ(notificationRowStatusLabel("Out_For_Delivery", true), "في الطريق للتسليم");
  // An unlisted status comes back as the raw code here, unlike the localised English body, which
  // would say "On Hold".
  EXPECT_EQ(notificationRowStatusLabel("on_hold", false), "on_hold");
}

// Minutes are used below an hour: 09:01 is 59 minutes before kNow. Beyond that the Cairo calendar
// day decides: 06:30 UTC is 8:30 on the same day, so "Today 8:30 AM". A moment in the future reads
// "Just now" and never a negative number. Text that is no date is shown trimmed.
TEST(NotificationRowTime, ReadsRelativeThenCalendarDays) {
  struct Case {
    const char* createdAt;
    const char* english;
    const char* arabic;
  } cases[] = {
      {"2026-01-15T09:59:30Z", "Just now", "الآن"},
      {"2026-01-15T10:05:00Z", "Just now", "الآن"},  // in the future
      {"2026-01-15T09:01:00Z", "59m ago", "منذ 59 د"},
      {"2026-01-15T06:30:00Z", "Today 8:30 AM", "اليوم 8:30 ص"},
      {"2026-01-14T20:00:00Z", "Yesterday 10:00 PM", "أمس 10:00 م"},
      // 23 hours ago but the day before: yesterday; 26 hours ago two days back: the date.
      {"2026-01-14T11:00:00Z", "Yesterday 1:00 PM", "أمس 1:00 م"},
      {"2026-01-13T21:00:00Z", "1/13/2026 • 11:00 PM", "13/1/2026 • 11:00 م"},
      {" yesterday ", "yesterday", "yesterday"},
      {"  ", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.createdAt);
    EXPECT_EQ(notificationRowTimeLabel(QString::fromUtf8(c.createdAt), kNow, false), QString::fromUtf8(c.english));
    EXPECT_EQ(notificationRowTimeLabel(QString::fromUtf8(c.createdAt), kNow, true), QString::fromUtf8(c.arabic));
  }
  EXPECT_EQ(notificationRowTimeLabel(std::nullopt, kNow, false), "");
}

// The user's own list is a poor target, as the reader is already looking at it, so a notification
// with text opens its message page instead.
TEST(NotificationRowRoute, OpensThePageElseTheMessageElseNothing) {
  // An order notification opens the order in the user's area.
  EXPECT_EQ(notificationRowRoute(rowNotification("t", "m", R"({"entity":"order","entity_id":31})", "/seller/orders"), users::seller()),
            QString("/seller/orders/31"));
  // A route to the user's own list opens the message page when there is one.
  const auto message = notificationRowRoute(rowNotification("Hello", "World", "{}", "/seller/notifications"), users::seller());
  // ASSERT stops the test here, because the next line dereferences the optional.
  ASSERT_TRUE(message.has_value());
  EXPECT_TRUE(message->startsWith("/notification-message?")) << message->toStdString();
  // Without title and message that route is still opened.
  EXPECT_EQ(notificationRowRoute(rowNotification("", "", "{}", "/seller/notifications"), users::seller()),
            QString("/seller/notifications"));
  // Nothing to go on: the user's own list.
  EXPECT_EQ(notificationRowRoute(rowNotification("", "", "{}"), users::seller()), QString("/seller/notifications"));
}

TEST(NotificationRowLook, StatusChipsAndIconsFollowTheKind) {
  // Handed in as the fallback colour: a status that no rule knows, such as on_hold, is drawn in
  // it.
  const QColor primary(QStringLiteral("#6D28D9"));
  // The style is looked up from a label as well as a code, so English and Arabic labels and
  // "picked_up" must all match, with blanks around them ignored.
  EXPECT_EQ(notificationStatusStyle(" Preparing ", primary).foreground, QColor("#EA580C"));
  EXPECT_EQ(notificationStatusStyle("تم التسليم", primary).foreground, QColor("#059669"));
  EXPECT_EQ(notificationStatusStyle("picked_up", primary).border, QColor("#FDE68A"));
  EXPECT_EQ(notificationStatusStyle("on_hold", primary).foreground, primary);

  // For the type "order" the status picks the icon, and an empty status gives the plain receipt.
  // For "general" the words or emoji in the title decide. The rules are tried in order, so "🔥
  // Order ready" gets the receipt and not the fire; moving a rule changes such rows.
  struct Case {
    const char* type;
    const char* title;
    const char* status;
    const char* icon;
  } cases[] = {
      {"order", "Order update", "delivered", "check_circle"},
      {"order", "x", "cancelled", "cancel"},
      {"delivery", "x", "", "two_wheeler"},
      {"order", "x", "preparing", "soup_kitchen"},
      {"order", "x", "", "receipt_long"},
      {"wallet_topup", "x", "", "account_balance_wallet"},
      {"general", "New product", "", "inventory_2"},
      {"general", "🔥 Hot deal", "", "local_fire_department"},
      {"general", "🔥 Order ready", "", "receipt_long"},  // an earlier rule wins
      {"general", "Hello", "", "notifications"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    EXPECT_EQ(notificationIconStyle(c.type, QString::fromUtf8(c.title), c.status, primary).icon, c.icon);
  }
}

}  // namespace
}  // namespace kivo
