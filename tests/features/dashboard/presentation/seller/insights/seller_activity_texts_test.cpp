/*
 * Checks how one activity log entry becomes the text and tone a seller sees. An entry's key and
 * action together choose the translated action text and the rule that rewrites its English detail
 * sentence into Arabic; the key alone chooses the tone. Most cases are table rows compared as
 * whole strings, so a changed word, space or full stop fails. Text that no rule matches must come
 * back as it was sent, and blank text becomes a placeholder.
 */
#include "features/dashboard/presentation/screens/seller/insights/seller_activity_log_screen.h"
#include "features/dashboard/presentation/screens/seller/insights/seller_activity_texts.h"
#include "features/dashboard/presentation/screens/seller/seller_order_rules.h"

#include <gtest/gtest.h>

namespace kivo {
namespace {

using seller::sellerActivityActionText;
using seller::sellerActivityDetailText;

// Key and action are matched after trimming and without regard to case, so " STAFF " with " Staff
// Added " still finds its Arabic text. A blank action gives the placeholder of the chosen
// language, not an empty string.
TEST(SellerActivityActionText, TranslatesKnownPairsAndKeepsOthersAsSent) {
  struct Case {
    const char* key;
    const char* action;
    bool arabic;
    const char* shown;
  };
  const Case cases[] = {
      {"staff", "Staff added", false, "Staff added"},
      {" STAFF ", " Staff Added ", true, "تمت إضافة موظف"},
      {"cash", "Cash remittance confirmed", true, "تم تأكيد التحصيل النقدي"},
      {"status", "Order status updated", true, "تم تحديث حالة الطلب"},
      // The pair decides: the same action under another key is not in the table.
      {"catalog", "Order status updated", true, "Order status updated"},
      {"status", "Refund issued", true, "Refund issued"},
      {"status", "  ", true, "غير متاح"},
      {"status", "", false, "N/A"},
  };
  // The strings hold Arabic, so they are decoded as UTF-8 explicitly. The streamed key and action
  // tell which row failed, since all rows share one assertion.
  for (const Case& c : cases) {
    EXPECT_EQ(sellerActivityActionText(c.arabic, QString::fromUtf8(c.key), QString::fromUtf8(c.action)), QString::fromUtf8(c.shown))
        << c.key << " / " << c.action;
  }
}

// The action picks the pattern, and the captured names and numbers are put into an Arabic
// sentence. Spaces inside a name stay ("Nada  Youssef"), but extra ones before it go ("by  Store
// owner"). A leading ".." or a missing final full stop does not prevent a match. In the last row
// only the word System is replaced, at both places, and the rest stays English.
TEST(SellerActivityDetailText, ReadsTheServiceSentencesInArabic) {
  struct Case {
    const char* key;
    const char* action;
    const char* detail;
    const char* arabic;
  };
  const Case cases[] = {
      {"staff", "Staff added", "Mona was added to store staff by Ali.", "تمت إضافة Mona إلى طاقم المتجر بواسطة Ali."},
      {"staff", "Staff suspended", "Nada  Youssef was suspended by  Store owner.", "تم إيقاف Nada  Youssef بواسطة Store owner."},
      {"cash", "Cash remittance confirmed", "..CONFIRMED CASH REMITTANCE FOR DRIVER #9", "تم تأكيد توريد النقدية للمندوب رقم 9."},
      // The remittance rule always answers for its action.
      {"cash", "Cash remittance confirmed", "Driver 9 handed over the cash", "تم تأكيد توريد النقدية."},
      {"cash", "Order cash confirmed", "Cash was confirmed for order #7093.", "تم تأكيد التحصيل النقدي للطلب رقم 7093."},
      {"status", "Products imported", "Imported 12 Products", "تم استيراد 12 منتج."},
      {"status", "Products imported", "Imported 3 suggested products", "تم استيراد 3 منتج مقترح."},
      // Another noun falls through to the last rule.
      {"status", "Products imported", "Imported 12 items", "Imported 12 items"},
      {"status", "Schedule updated", "Updated opening/closing hours", "تم تحديث مواعيد الفتح والإغلاق."},
      {"catalog", "Bulk product update", "Updated 14 products in bulk.", "تم تحديث 14 منتج بشكل جماعي."},
      {"catalog", "Product created", "Created product Lentil Soup (#3144).", "تم إنشاء المنتج Lentil Soup رقم 3144."},
      {"catalog", "Products batch saved", "Updated 6 products from the bulk editor.", "تم حفظ تعديلات 6 منتج من جدول المنتجات."},
      {"status", "Promotion status", "Family Friday -> disabled", "العرض Family Friday أصبح متوقف."},
      {"status", "Tag status", "Spicy -> applied", "الوسم Spicy أصبح مطبق."},
      {"status", "Delivery zone updated", "Downtown (Sadat City) - inactive", "منطقة التوصيل Downtown في Sadat City أصبحت غير مفعلة."},
      // Patterns are case-sensitive (only the remittance rule ignores case).
      {"staff", "Staff added", "mona WAS ADDED TO STORE STAFF BY ali.", "mona WAS ADDED TO STORE STAFF BY ali."},
      {"status", "Status update", "System closed the store; System reopened it.", "النظام closed the store; النظام reopened it."},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(sellerActivityDetailText(true, QString::fromUtf8(c.key), QString::fromUtf8(c.action), QString::fromUtf8(c.detail)),
              QString::fromUtf8(c.arabic))
        << c.detail;
  }
}

// The expected sentence is built from sellerOrderStatusText, so rewording a status label there
// does not break this test, while a detail text that stops using those labels does.
TEST(SellerActivityDetailText, OrderStatusesReadAsTheBoardsLabels) {
  const QString pending = seller::sellerOrderStatusText("pending", true);
  const QString onTheWay = seller::sellerOrderStatusText("out_for_delivery", true);
  // Guards the next check: if the label were just the raw code, the comparison would pass without
  // showing that codes are replaced.
  ASSERT_NE(onTheWay, "out_for_delivery");
  EXPECT_EQ(sellerActivityDetailText(true, "status", "Order status updated", "Order #152 changed from pending to out_for_delivery."),
            QString::fromUtf8("تم تغيير حالة الطلب رقم 152 من ") + pending + QString::fromUtf8(" إلى ") + onTheWay + ".");
  // In English the sentence keeps its raw status codes.
  EXPECT_EQ(sellerActivityDetailText(false, "status", "Order status updated", "Order #152 changed from pending to out_for_delivery."),
            "Order #152 changed from pending to out_for_delivery.");
}

TEST(SellerActivityDetailText, BlankTrimmedAndLineBreaks) {
  // A blank detail becomes a dash in both languages, unlike a blank action, which reads "N/A" or
  // its Arabic form. A lone line break counts as blank too.
  EXPECT_EQ(sellerActivityDetailText(false, "staff", "Staff added", "   "), QString::fromUtf8("—"));
  EXPECT_EQ(sellerActivityDetailText(true, "staff", "Staff added", "\n"), QString::fromUtf8("—"));
  EXPECT_EQ(sellerActivityDetailText(false, "staff", "Staff added", "  Mona was added to store staff by Ali.  "),
            "Mona was added to store staff by Ali.");
  // "." stops at every line break, "\r" included, so a name never runs over one.
  for (const char* detail : {"Mona\nLisa was added to store staff by Ali.", "Mona\rLisa was added to store staff by Ali."}) {
    // The input is also the expected value: with no match across the break, the English sentence
    // is shown unchanged.
    EXPECT_EQ(sellerActivityDetailText(true, "staff", "Staff added", QString::fromUtf8(detail)), QString::fromUtf8(detail));
  }
}

// The tone comes from a word within the key, in either case: delete and remove give removal, add
// and create give addition, toggle gives change. A key without such a word, like "staff", stays
// neutral.
TEST(SellerActivityTone, FollowsTheActionKeyWords) {
  using seller::SellerActivityTone;
  EXPECT_EQ(seller::sellerActivityTone("promotion_delete"), SellerActivityTone::removal);
  EXPECT_EQ(seller::sellerActivityTone("Staff_Remove"), SellerActivityTone::removal);
  EXPECT_EQ(seller::sellerActivityTone("zone_add"), SellerActivityTone::addition);
  EXPECT_EQ(seller::sellerActivityTone("product_create"), SellerActivityTone::addition);
  EXPECT_EQ(seller::sellerActivityTone("tag_toggle"), SellerActivityTone::change);
  EXPECT_EQ(seller::sellerActivityTone("staff"), SellerActivityTone::neutral);
  EXPECT_EQ(seller::sellerActivityTone("status"), SellerActivityTone::neutral);
}

}  // namespace
}  // namespace kivo
