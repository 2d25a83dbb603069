/*
 * Checks which page a notification opens, given its meta, its url and the user. The rows show
 * three stages: a url that is an order or ticket path is decided first, then the entity named by
 * meta, and last whatever else the url says. At each stage the target is moved to the user's own
 * area, so "/seller/orders/5" opens "/customer/order/5" for a customer. The smaller route builders
 * for the notification list, the ticket page and the message page are checked on their own at the
 * end.
 */
#include "features/notifications/domain/notification_routes.h"

#include "notification_test_users.h"

#include <gtest/gtest.h>

#include <string>

namespace kivo {
namespace {

namespace users = test::notification_users;

// One call of resolveNotificationRoute and its result. The rule text is printed on failure and is
// the only thing that tells rows apart there.
struct RouteCase {
  const char* rule;
  std::optional<AppUser> user;
  const char* meta;  // JSON text
  // nullopt means no url at all. The office row with "   " expects the same kind of result as a
  // missing url, the user's own list.
  std::optional<QString> url;
  const char* expected;
};

// Each row is resolved on its own, with nothing carried over. Both sides are compared as
// std::string, which gtest prints as readable text on failure.
void expectRoutes(std::initializer_list<RouteCase> cases) {
  for (const RouteCase& c : cases) {
    const QString route = resolveNotificationRoute(Json::parse(c.meta), c.url, c.user);
    EXPECT_EQ(route.toStdString(), std::string(c.expected)) << c.rule;
  }
}

// Administrators have one order page, so order paths of the seller, delivery and customer areas
// all end in "/admin/order". The id in the path is percent-decoded and cut to its last digits:
// "%2345" is "#45" and gives 45, "ORD-9" gives 9. A list path or a blank segment takes the id from
// meta instead, and without one the list itself opens.
TEST(NotificationRoutes, AdministratorsGetTheirOwnPagesForExplicitPaths) {
  expectRoutes({
      {"order list with a #id", users::admin(), R"({"order_id":"#45"})", "/admin/orders", "/admin/order/45"},
      {"seller detail with %23", users::admin(), "{}", "/seller/orders/%2345", "/admin/order/45"},
      {"worker list without id", users::admin(), "{}", "/delivery/orders", "/admin/order"},
      {"customer detail keeps last digits", users::admin(), "{}", "/customer/order/ORD-9", "/admin/order/9"},
      {"blank segment falls back to id", users::admin(), R"({"id":"6"})", "/customer/orders/ /x", "/admin/order/6"},
      {"ticket list with ticket id", users::admin(), R"({"ticket_id":9})", "/customer/tickets", "/admin/tickets/9"},
      {"ticket list without id", users::admin(), "{}", "/customer-service/tickets", "/admin/tickets"},
      {"ticket detail", users::admin(), "{}", "/customer-service/tickets/12", "/admin/tickets/12"},
      {"own ticket list appends the id", users::admin(), R"({"id":3})", "/admin/tickets", "/admin/tickets/3"},
  });
}

// The path names the kind of page, and the user decides the area: "/admin/order/7" becomes
// "/seller/orders/7" for a seller, and "/delivery/orders" becomes "/delivery-office/orders" for an
// office user. The customer area uses the singular "order", so "/customer/orders" turns into
// "/customer/order". Host and query are dropped from an absolute address. The last row fixes the
// precedence: ticket_id 9 in meta doesn't override an explicit order path.
TEST(NotificationRoutes, ExplicitPathsFollowTheUsersArea) {
  expectRoutes({
      {"seller list with entity id", users::seller(), R"({"entity_id":12})", "/seller/orders", "/seller/orders/12"},
      {"seller list without id", users::seller(), "{}", "/seller/orders", "/seller/orders"},
      {"trailing slash", users::seller(), "{}", "/seller/orders/", "/seller/orders"},
      {"office user on worker list", users::office(), "{}", "/delivery/orders", "/delivery-office/orders"},
      {"worker list", users::delivery(), "{}", "/delivery/orders", "/delivery/orders"},
      {"worker detail", users::delivery(), "{}", "/delivery/orders/33", "/delivery/orders/33"},
      {"office detail for a customer", users::customer(), "{}", "/delivery-office/orders/5", "/customer/order/5"},
      {"office list", users::office(), R"({"order_id":"SO-18"})", "/delivery-office/orders",
       "/delivery-office/orders/18"},
      {"service list with order id", users::customerService(), R"({"order_id":8})", "/customer-service/orders",
       "/customer-service/orders/8"},
      {"admin detail for a seller", users::seller(), "{}", "/admin/order/7", "/seller/orders/7"},
      {"customer plural list", users::customer(), "{}", "/customer/orders", "/customer/order"},
      {"customer ticket list", users::customer(), R"({"ticket_id":9})", "/customer/tickets", "/customer/tickets/9"},
      {"service ticket detail kept", users::customerService(), "{}", "/customer-service/tickets/4",
       "/customer-service/tickets/4"},
      {"absolute address", users::delivery(), "{}", "https://kivo.app/delivery/orders/41?x=1",
       "/delivery/orders/41"},
      {"explicit path beats meta", users::customer(), R"({"ticket_id":9})", "/seller/orders/5", "/customer/order/5"},
  });
}

// Here the url is absent or no order or ticket path, so meta decides. ticket_id is looked at
// before order_id: with 6 and 1 present, ticket 6 opens. "ORD-2024-77" gives order 77, the last
// run of digits. The product row with "/customer/rides" shows that meta also wins over a url that
// is merely a plain path. With nothing usable, the user's notification list opens.
TEST(NotificationRoutes, MetaNamesTheEntity) {
  // Shared by two rows to show that the role matters: an administrator gets the pending
  // application, a customer gets store 3.
  const char* sellerApplication = R"({"type":"application","entity":"seller","entity_id":3})";
  expectRoutes({
      {"seller application", users::admin(), sellerApplication, std::nullopt, "/admin/pending/seller/3"},
      {"seller application for a customer", users::customer(), sellerApplication, std::nullopt,
       "/customer/store/3"},
      {"delivery application", users::admin(), R"({"type":"Application","entity":"DELIVERY","entity_id":5})",
       std::nullopt, "/admin/pending/delivery/5"},
      {"captain application", users::admin(), R"({"type":"captain_application"})", std::nullopt,
       "/admin/rides?tab=captains"},
      {"captain application for others", users::customer(), R"({"entity":"ride_captain"})", std::nullopt,
       "/customer/notifications"},
      {"staff", users::customer(), R"({"entity":"staff","entity_id":4})", std::nullopt, "/seller/staff"},
      {"ticket", users::customerService(), R"({"ticket_id":6,"order_id":1})", std::nullopt,
       "/customer-service/tickets/6"},
      {"order by type", users::customer(), R"({"type":"order","entity_id":"ORD-2024-77"})", std::nullopt,
       "/customer/order/77"},
      {"delivery by type", users::delivery(), R"({"type":"delivery","id":12})", std::nullopt,
       "/delivery/orders/12"},
      {"product", users::seller(), R"({"product_id":8})", std::nullopt, "/seller/products/8"},
      {"store entity", users::admin(), R"({"entity":"store","entity_id":2})", std::nullopt, "/admin/store/2"},
      {"meta wins over a plain url", users::customer(), R"({"product_id":8})", "/customer/rides",
       "/customer/product/8"},
      {"nothing for nobody", users::nobody(), "{}", std::nullopt, "/notifications"},
      {"nothing for office staff", users::office(), "{}", QString("   "), "/delivery-office/notifications"},
  });
}

TEST(NotificationRoutes, TheUrlIsReadLast) {
  expectRoutes({
      {"product query", users::customer(), "{}", "/shop?product=15", "/customer/product/15"},
      {"bare id names a product", users::seller(), "{}", "/x?id=3", "/seller/products/3"},
      {"store query", users::customer(), "{}", "/x?store_id=4", "/customer/store/4"},
      {"order query", users::customer(), "{}", "/x?oid=%237", "/customer/order/7"},
      {"ticket query", users::customer(), "{}", "/x?tid=2", "/customer/tickets/2"},
      {"kivo login", users::nobody(), "{}", "kivo://login", "/login"},
      {"kivo register", users::nobody(), "{}", "kivo://Register", "/register"},
      {"kivo product", users::seller(), "{}", "kivo://product/12", "/seller/products/12"},
      {"kivo store", users::customer(), "{}", "kivo://s/9", "/customer/store/9"},
      {"kivo order", users::admin(), "{}", "kivo://orders/%2355", "/admin/order/55"},
      {"kivo ticket", users::customerService(), "{}", "kivo://tickets/3", "/customer-service/tickets/3"},
      {"kivo other host", users::customer(), "{}", "kivo://unknown/x", "/x"},
      {"notification list", users::seller(), "{}", "/notifications", "/seller/notifications"},
      {"staff page", users::customer(), "{}", "/seller/staff", "/seller/staff"},
      {"short product path, seller", users::seller(), "{}", "/p/12", "/seller/products/12"},
      {"short product path, customer", users::customer(), "{}", "/p/12", "/customer/product/12"},
      {"store path", users::customer(), "{}", "https://kivo.app/Stores/abc", "/customer/store/abc"},
      {"customer product for admin", users::admin(), "{}", "/customer/product/5", "/admin/product/5"},
      {"customer store for admin", users::admin(), "{}", "/customer/store/6", "/admin/store/6"},
      {"unknown path unchanged", users::customer(), "{}", "/customer/rides", "/customer/rides"},
      {"leading slash added", users::customer(), "{}", " customer/rides/ ", "/customer/rides"},
  });
}

TEST(NotificationRoutes, NotificationListAndTicketPagesPerArea) {
  struct AreaCase {
    const char* area;
    std::optional<AppUser> user;
    const char* list;
    const char* ticket;
  };
  // Each area has its own notification list, but only administrators and customer service have a
  // ticket page of their own; the other users are all sent to "/customer/tickets/5".
  const AreaCase cases[] = {
      {"nobody", users::nobody(), "/notifications", "/customer/tickets/5"},
      {"admin", users::admin(), "/admin/notifications", "/admin/tickets/5"},
      {"seller", users::seller(), "/seller/notifications", "/customer/tickets/5"},
      {"delivery", users::delivery(), "/delivery/notifications", "/customer/tickets/5"},
      {"office", users::office(), "/delivery-office/notifications", "/customer/tickets/5"},
      {"customer service", users::customerService(), "/customer-service/notifications",
       "/customer-service/tickets/5"},
      {"customer", users::customer(), "/customer/notifications", "/customer/tickets/5"},
  };
  for (const AreaCase& c : cases) {
    EXPECT_EQ(notificationsPathForUser(c.user).toStdString(), c.list) << c.area;
    EXPECT_EQ(ticketPathForUser(c.user, "5").toStdString(), c.ticket) << c.area;
  }
}

// The arguments are body, creation time and title, while the query puts the title first. Reserved
// characters must be escaped, or "a&b=c+d" would split into two parameters; a space becomes %20.
TEST(NotificationRoutes, MessageRouteEncodesItsQuery) {
  EXPECT_EQ(notificationMessageRoute("a&b=c+d", " 2024-01-01 ", "Hi there").toStdString(),
            "/notification-message?title=Hi%20there&body=a%26b%3Dc%2Bd&created_at=2024-01-01");
  // A blank time drops created_at altogether, while an empty title or body keeps its key.
  EXPECT_EQ(notificationMessageRoute("", "  ", "T").toStdString(), "/notification-message?title=T&body=");
  // Arabic is escaped as UTF-8, two bytes a letter, so three letters make six escapes.
  EXPECT_EQ(notificationMessageRoute(QString::fromUtf8("طلب"), QString(), QString()).toStdString(),
            "/notification-message?title=&body=%D8%B7%D9%84%D8%A8");
}

}  // namespace
}  // namespace kivo
