/*
 * Checks the title and body that localizeNotification gives a notification in English and in
 * Arabic. Each language has one table; a shared helper builds a fresh AppNotification from each
 * row, localises it and compares both texts with the row. Rows with data show how type, entity,
 * action and status pick the wording. Rows marked "fallback" show what is read out of the
 * service's own title and message when the data names nothing known. A wording is covered in both
 * languages only if both tables have a row for it.
 */
#include "features/notifications/domain/notification_localizer.h"

#include "core/l10n/app_localizations.h"

#include <gtest/gtest.h>

namespace kivo {
namespace {

// One table row. The first six members are given in every row, in this order; type and url come
// last and have defaults, so most rows stop after expectedBody. The struct must stay an aggregate:
// a constructor or a private member would break the brace lists of both tables.
struct Case {
  const char* label;
  const char* title;
  const char* message;
  // Has to parse as JSON even when the notification carries nothing, so such rows hold "{}" and
  // not an empty string.
  const char* data;  // the notification's data map as JSON
  const char* expectedTitle;
  const char* expectedBody;
  // Goes to AppNotification::type, which is separate from a "type" inside data. The row with
  // "Ticket" here and only entity, action and id in its data still gives "Ticket assigned" and
  // "#3".
  const char* type = "";
  // Empty means no url. Braces fill members in order, so a row with a url must also write out
  // type, as the "/delivery/orders/3" row does with "".
  const char* url = "";
};

// Runs one table in one language. The strings are UTF-8 bytes, so Arabic text must go through
// fromUtf8. The checks are EXPECT and not ASSERT: a wrong title neither hides a wrong body nor
// stops later rows. The label is what tells failing rows apart, as they share the same source
// line.
void expectTable(const char* locale, std::initializer_list<Case> cases) {
  const auto localizations = lookupAppLocalizations(QLocale(QString::fromLatin1(locale)));
  for (const Case& c : cases) {
    // Built anew for each row. Since url is set only for some rows, a reused object would carry an
    // earlier row's url into the next.
    AppNotification n;
    n.title = QString::fromUtf8(c.title);
    n.message = QString::fromUtf8(c.message);
    n.type = QString::fromUtf8(c.type);
    // Looks at the first character, so "" leaves url as constructed instead of storing an empty
    // text.
    if (*c.url) n.url = QString::fromUtf8(c.url);
    n.data = Json::parse(c.data);
    const LocalizedNotificationText text = localizeNotification(n, *localizations);
    EXPECT_EQ(text.title, QString::fromUtf8(c.expectedTitle)) << c.label;
    EXPECT_EQ(text.body, QString::fromUtf8(c.expectedBody)) << c.label;
  }
}

// Several rows differ from a neighbour in one deciding detail. With meta laid over data, the outer
// type "order" loses to the inner "ticket", giving "Support ticket created". Both cash rows have
// the same data, and the word ACKNOWLEDGED in the title turns "Cash confirmed" into "Cash
// acknowledged". Action "placed" with status "pending" reads "Order placed.", but with status
// "preparing" the status is shown instead.
TEST(NotificationWording, EnglishTable) {
  expectTable("en", {
      {"nothing at all", "", "", "{}", "Notification", "You have a new notification from Brevant Kivo."},
      {"the product's short name is no title", " KiVo ", "Hello", "{}", "Notification", "Hello"},
      {"meta laid over data", "", "",
       R"({"type":"order","meta":{"type":"ticket","entity":"ticket","action":"created","ticket_id":7}})",
       "Support ticket created", "#7"},
      {"a meta that is no map is ignored", "Hi", "There", R"({"meta":"x"})", "Hi", "There"},
      {"the notification's type when meta has none", "", "", R"({"entity":"ticket","action":"assigned","id":3})",
       "Ticket assigned", "#3", "Ticket"},
      {"welcome", "", "", R"({"type":"system","action":"welcome"})", "Welcome to Brevant Kivo",
       "Thanks for registering. Your account is ready."},
      {"seller application approved", "", "", R"({"type":"application","entity":"seller","status":"Approved"})",
       "Seller application approved", "Your seller application has been approved."},
      {"seller application, other status", "", "", R"({"type":"application","entity":"seller"})", "New seller application",
       "A new seller application has been submitted."},
      {"delivery application rejected", "", "", R"({"type":"application","entity":"delivery","new_status":"rejected"})",
       "Delivery application rejected", "Your delivery application has been rejected."},
      {"account blocked", "", "", R"({"type":"account","status":"BLOCKED"})", "Account blocked", "Your account has been blocked."},
      {"password reset", "", "", R"({"type":"security","status":"password_reset"})", "Password updated",
       "Your password was reset by support."},
      {"offer with a name", "x", "", R"({"entity":"promotion","promo_name":" Eid deals "})", "Eid deals",
       "A new offer is available now."},
      {"review by entity suffix", "", "", R"({"entity":"product_review"})", "New product review",
       "You received a new review on a product."},
      {"low stock in the service's sentence", "", "Rice 5kg is running low (3 left).", R"({"type":"inventory","entity":"product"})",
       "Low stock alert", "Rice 5kg is running low (3 left)."},
      {"low stock in other words", "", "Rice is almost gone", R"({"type":"inventory","entity":"product"})", "Low stock alert",
       "Rice is almost gone"},
      {"cash acknowledged", "Cash ACKNOWLEDGED", "", R"({"type":"cash","entity":"remittance","status":"confirmed"})",
       "Cash acknowledged", "Store acknowledged cash remittance to finance."},
      {"cash confirmed", "", "ok", R"({"type":"cash","entity":"remittance","status":"confirmed"})", "Cash confirmed",
       "Store confirmed receiving cash."},
      {"settlement", "", "", R"({"type":"settlement","entity":"settlement","status":"confirmed"})", "Settlement confirmed",
       "The office manager confirmed your daily settlement."},
      {"office membership", "", "", R"({"type":"delivery_office","entity":"membership","status":"active"})",
       "Office membership approved", "Your delivery office membership is now active."},
      {"payment with order and status", "", "Payment for order 41 is paid", R"({"type":"payment","entity":"payment","status":"paid"})",
       "Payment update", "Order #41 - Status: Paid"},
      {"payment without anything", "", "", R"({"type":"payment","entity":"payment"})", "Payment update",
       "You have a new notification from Brevant Kivo."},
      {"driver moved", "", "", R"({"type":"delivery","action":"moved"})", "Delivery update", "The delivery driver has moved."},
      {"store notice", "", "", R"({"type":"seller_store","entity":"store"})", "Notification",
       "You have a new notification from Brevant Kivo."},
      {"staff added", "", "Mona Adel was added to the team", R"({"type":"seller_staff","entity":"staff","action":"created"})",
       "Staff member added", "Mona Adel was added to your store staff."},
      {"staff updated goes to the fallback", "Staff", "Mona was updated", R"({"type":"seller_staff","entity":"staff","action":"updated"})",
       "Staff", "Mona was updated"},
      {"broadcast", "", "Eid hours", R"({"type":"admin_broadcast","entity":"notification_broadcast"})", "Broadcast", "Eid hours"},
      {"order edited", "", "", R"({"type":"order","entity":"order","action":"edited","order_id":41,"reason":"out of stock"})",
       "Order updated", "Order #41 - Reason: out of stock"},
      {"order placed", "", "", R"({"type":"order","entity":"order","action":"placed","status":"pending","order_id":41})",
       "Order update", "Order #41 - Order placed."},
      {"placed but preparing", "", "", R"({"type":"order","entity":"order","action":"placed","status":"preparing","order_id":41,"store_name":"Nile Bakery"})",
       "Order update", "Order #41 - Status: Preparing - Store: Nile Bakery"},
      {"status in words", "", "", R"({"type":"order","entity":"order","status":" Out For Delivery ","display_id":"ORD-9"})",
       "Order update", "Order: ORD-9 - Status: Out for delivery"},
      {"a lower-case ord- reference", "", "", R"({"type":"order","entity":"order","status":"delivered","order_id":"ord-5"})",
       "Order update", "Order #ord-5 - Status: Delivered"},
      {"pickup ready", "", "", R"({"type":"order","entity":"order","status":"ready for pickup","fulfillment_type":"PICKUP","order_id":5})",
       "Order ready", "Order #5 - Status: Ready for pickup"},
      {"office order waiting delivery", "", "", R"({"type":"delivery_office_order","entity":"order","action":"dispatch"})",
       "New delivery order", "Status: Waiting delivery"},
      {"order without status", "", "", R"({"type":"order","entity":"order","customer_name":"Ali"})", "Order update",
       "Customer: Ali"},
      {"delivery order without status", "", "", R"({"entity":"order"})", "New delivery order",
       "A new delivery order is available. Tap to view.", "", "/delivery/orders/3"},
      {"unlisted status", "", "", R"({"type":"order","entity":"order","status":"on_hold"})", "Order update", "Status: On Hold"},
      {"ticket status", "", "", R"({"type":"ticket","entity":"ticket","action":"status_changed","status":"resolved","ticket_id":12})",
       "Support ticket update", "#12 - Status: Resolved"},
      {"ticket status without reference", "", "", R"({"type":"ticket","entity":"ticket","status":"new"})", "Support ticket update",
       "Ticket status: Open."},
      {"fallback: placed sentence", "", "Order 9 placed", "{}", "Order update", "Order #9 - Order placed."},
      {"fallback: changed sentence", "", "Order #A-12 changed from pending to confirmed.", "{}", "Order update",
       "Order #A-12 changed from Pending to Confirmed."},
      {"fallback: title is the source", "Order update", "Order #A-12 changed from pending to confirmed.", "{}", "Order update",
       "Order status updated: Pending."},
      {"fallback: payment in capitals", "Payment received", "Payment for order 8 is PAID", "{}", "Payment update",
       "Order #8 - Status: Paid"},
      {"fallback: unicode spaces count as spaces", "", "Order\u00a09\u2003has been placed.", "{}", "Order update",
       "Order #9 - Order placed."},
      {"fallback: support", "", "", R"({"x":"support"})", "Notification", "You have a new notification from Brevant Kivo."},
      {"fallback: ticket words", "Ticket #4", "", "{}", "Ticket #4", "You received a new reply on your support ticket."},
  });
}

// Not a row by row translation of the English table. Names and numbers found in the English
// message are carried over as written: "Rice is running low (3 left)" gives an Arabic sentence
// around Rice and 3, and "Omar was removed by the owner" keeps only Omar. Unlike in English, the
// unlisted status on_hold stays the bare code.
TEST(NotificationWording, ArabicTable) {
  // Statuses inside an English sentence are translated too, so "changed from Pending to Out for
  // delivery" gets two Arabic labels. The order of the fallback checks shows in "changed from
  // Awaiting payment to Preparing": the payment word wins, and the body keeps only the reference
  // 15. In the pickup row the title decides, so assigned_to_delivery is shown as ready for pickup.
  // The title "kivo" counts as no title, while "Weekend offer" stays untranslated.
  expectTable("ar", {
      {"nothing at all", "", "", "{}", "إشعار", "لديك إشعار جديد من Brevant Kivo."},
      {"meta laid over data", "", "",
       R"({"type":"order","meta":{"type":"ticket","entity":"ticket","action":"created","ticket_id":7}})", "تم إنشاء تذكرة دعم",
       "#7"},
      {"welcome", "", "", R"({"type":"system","action":"welcome"})", "مرحبًا بك في Brevant Kivo", "شكرًا لتسجيلك. حسابك جاهز الآن."},
      {"delivery application approved", "", "", R"({"type":"application","entity":"delivery","status":"approved"})",
       "تم قبول طلب التوصيل", "تمت الموافقة على طلبك كشريك توصيل."},
      {"offer without a name", "", "", R"({"type":"offer"})", "عرض جديد", "يوجد عرض جديد متاح الآن."},
      {"low stock", "", "Rice is running low (3 left)", R"({"type":"inventory","entity":"product"})", "تنبيه انخفاض المخزون",
       "Rice أوشك على النفاد (المتبقي 3)."},
      {"payment", "", "Payment for order SO-3 is refunded", R"({"type":"payment","entity":"payment","status":"refunded"})",
       "تحديث الدفع", "الطلب: SO-3 - الحالة: تم رد المبلغ"},
      {"staff removed", "", "Omar was removed by the owner", R"({"type":"seller_staff","entity":"staff","action":"removed"})",
       "تمت إزالة عضو فريق", "تمت إزالة Omar من فريق المتجر."},
      {"order placed", "", "", R"({"type":"order","entity":"order","action":"placed","order_id":41})", "تحديث الطلب",
       "طلب رقم 41 - تم إنشاء الطلب."},
      {"order status with store and customer", "", "",
       R"({"type":"order","entity":"order","status":"out_for_delivery","order_id":41,"store_name":"Nile Bakery","customer_name":"Ali"})",
       "تحديث الطلب", "طلب رقم 41 - الحالة: في الطريق للتسليم - المتجر: Nile Bakery - العميل: Ali"},
      {"pickup by the Arabic title", "أوردرك جاهز!", "", R"({"type":"order","entity":"order","status":"assigned_to_delivery"})",
       "أوردرك جاهز", "الحالة: جاهز للاستلام"},
      {"order status alone", "", "", R"({"type":"order","entity":"order","status":"accepted"})", "تحديث الطلب", "الحالة: تم القبول"},
      {"unlisted status stays the code", "", "", R"({"type":"order","entity":"order","status":"on_hold"})", "تحديث الطلب",
       "الحالة: on_hold"},
      {"order edited without anything", "", "", R"({"type":"delivery","entity":"order","action":"edited"})", "تم تعديل الطلب",
       "قام المتجر بتعديل طلبك."},
      {"ticket status", "", "", R"({"type":"ticket","entity":"ticket","status":"in_progress","ticket_id":12})", "تحديث تذكرة الدعم",
       "#12 - الحالة: قيد المعالجة"},
      {"fallback: changed sentence", "", "Order #15 changed from Pending to Out for delivery.", "{}", "تحديث الطلب",
       "تم تغيير حالة طلب رقم 15 من قيد الانتظار إلى في الطريق للتسليم."},
      {"fallback: a payment word comes before the order words", "", "Order #15 changed from Awaiting payment to Preparing.", "{}",
       "تحديث الدفع", "طلب رقم 15"},
      {"fallback: status updated to", "", "Order 7 status updated to delivered", "{}", "تحديث الطلب", "طلب رقم 7 - الحالة: تم التسليم"},
      {"fallback: placed", "", "Order 9 placed", "{}", "تحديث الطلب", "طلب رقم 9 - تم إنشاء الطلب."},
      {"fallback: offer keeps the service's words", "Weekend offer", "", "{}", "Weekend offer", "يوجد عرض جديد متاح الآن."},
      {"fallback: kivo title", "kivo", "", "{}", "إشعار", "لديك إشعار جديد من Brevant Kivo."},
  });
}

}  // namespace
}  // namespace kivo
