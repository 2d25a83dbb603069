/*
 * Holds the text of the blog's articles in the program itself and hands it out in two ways: as the
 * whole list and by slug. The list is put together on the first call and then shared by later
 * callers, and the lookup walks that same list, so both give the same content. The index screen
 * turns each entry into a card whose address ends in the slug, and the post screen passes its slug
 * back to the lookup. Both languages travel together in an entry, and the screens pick one when
 * they build their body.
 */
#include "features/blog/domain/blog_posts.h"

namespace kivo {

namespace {

// Builds the list from scratch on each call, which is why the accessor below calls it only to fill
// its static. The entries are filled by position: slug, date, English and Arabic title, English
// and Arabic excerpt, English and Arabic body. All eight fields are strings, so two swapped lines
// still compile and merely show the wrong text, and a body left off the end becomes an empty
// string. Keep each English and Arabic pair in step, since a reader sees one of them without any
// fallback to the other.
std::vector<BlogPost> makeBlogPosts() {
  // The position in this list is the order of the cards. The dates play no part in it: all three
  // entries carry the same one, and nothing sorts them. A new entry here reaches the index and the
  // lookup without further changes, but it needs a slug of its own. That slug is joined to the
  // address as it stands, so keep to lower-case letters and hyphens, which need no escaping in a
  // path.
  return {
      BlogPost{
          QStringLiteral("kivo-commerce-setup"),
          QStringLiteral("2026-02-10"),
          QStringLiteral("Getting started with Brevant Kivo: products, orders, and delivery"),
          QStringLiteral("ابدأ مع Brevant Kivo: المنتجات والطلبات والتوصيل"),
          QStringLiteral("A practical checklist to launch your store operations in Brevant Kivo in under an hour."),
          QStringLiteral("قائمة عملية لتجهيز متجرك وتشغيله على Brevant Kivo خلال أقل من ساعة."),
          QStringLiteral(
              "<p>Brevant Kivo runs your whole commerce workflow in one place, from the catalog to the doorstep, and a quick setup is "
              "enough to take your first orders.</p>\n"
              "<h2>1) Add your catalog</h2>\n"
              "<ul>\n"
              "  <li>Use categories and tags the way your customers search for products.</li>\n"
              "  <li>Write clear product names and short, honest descriptions.</li>\n"
              "  <li>Upload good images and keep your prices consistent.</li>\n"
              "</ul>\n"
              "<h2>2) Define delivery zones</h2>\n"
              "<p>Start with a few zones you can serve well, keep the fees predictable and tell customers clearly when their orders "
              "arrive.</p>\n"
              "<h2>3) Handle orders consistently</h2>\n"
              "<p>Follow one simple sequence for every order: confirm, pack, dispatch, deliver. Customers trust a store whose orders "
              "always move the same way.</p>\n"),
          QStringLiteral(
              "<p>يدير Brevant Kivo دورة التجارة كلها في مكان واحد، من الكتالوج حتى باب العميل، ويكفي إعداد سريع لتستقبل أول "
              "طلباتك.</p>\n"
              "<h2>1) جهّز الكتالوج</h2>\n"
              "<ul>\n"
              "  <li>استخدم التصنيفات والوسوم بالطريقة التي يبحث بها عملاؤك عن المنتجات.</li>\n"
              "  <li>اكتب أسماء واضحة للمنتجات ووصفاً قصيراً وصادقاً.</li>\n"
              "  <li>ارفع صوراً جيدة وحافظ على ثبات أسعارك.</li>\n"
              "</ul>\n"
              "<h2>2) حدّد مناطق التوصيل</h2>\n"
              "<p>ابدأ بعدد قليل من المناطق التي تخدمها جيداً، واجعل الرسوم متوقعة، وأخبر العملاء بوضوح متى تصل طلباتهم.</p>\n"
              "<h2>3) أدِر الطلبات بثبات</h2>\n"
              "<p>اتبع تسلسلاً بسيطاً واحداً لكل طلب: تأكيد، تجهيز، إرسال، تسليم. يثق العملاء في المتجر الذي تتحرك طلباته دائماً "
              "بالطريقة نفسها.</p>\n")},
      BlogPost{
          QStringLiteral("seo-basics-for-kivo"),
          QStringLiteral("2026-02-10"),
          QStringLiteral("SEO basics for your Brevant Kivo website: what to set up first"),
          QStringLiteral("أساسيات SEO لموقع Brevant Kivo: ماذا تضبط أولاً؟"),
          QStringLiteral("Robots, sitemap, meta tags, and why SSR content matters for indexing."),
          QStringLiteral("ملف robots وsitemap وmeta tags ولماذا محتوى SSR مهم للفهرسة."),
          QStringLiteral(
              "<p>Search engines reward a site whose structure they can crawl, and pages rendered on the server give them real text "
              "to read from the first request.</p>\n"
              "<h2>Start with the essentials</h2>\n"
              "<ol>\n"
              "  <li><b>Robots.txt</b> tells crawlers which parts of the site to visit and which to skip.</li>\n"
              "  <li><b>Sitemap.xml</b> lists every page you want found, with its last change.</li>\n"
              "  <li><b>Meta tags</b> give each page its own title and description in the results.</li>\n"
              "  <li><b>Analytics</b> shows which searches bring visitors and where they leave.</li>\n"
              "</ol>\n"
              "<p>Render the real text of your pages on the server: a page that only fills itself in the browser may be indexed "
              "empty.</p>\n"),
          QStringLiteral(
              "<p>تكافئ محركات البحث الموقع الذي تستطيع الزحف إلى بنيته، والصفحات المعروضة من الخادم تمنحها نصاً حقيقياً تقرؤه "
              "من أول طلب.</p>\n"
              "<h2>ابدأ بالأساسيات</h2>\n"
              "<ol>\n"
              "  <li><b>robots.txt</b> يخبر الزواحف بالأجزاء التي تزورها والأجزاء التي تتجاهلها.</li>\n"
              "  <li><b>sitemap.xml</b> يسرد كل صفحة تريد ظهورها مع تاريخ آخر تعديل.</li>\n"
              "  <li><b>meta tags</b> تمنح كل صفحة عنوانها ووصفها في نتائج البحث.</li>\n"
              "  <li><b>Analytics</b> يوضح عمليات البحث التي تجلب الزوار وأين يغادرون.</li>\n"
              "</ol>\n"
              "<p>اعرض النص الحقيقي لصفحاتك من الخادم: الصفحة التي لا تمتلئ إلا في المتصفح قد تُفهرس فارغة.</p>\n")},
      BlogPost{
          QStringLiteral("customer-support-workflow"),
          QStringLiteral("2026-02-10"),
          QStringLiteral("Customer support workflow: fewer tickets, faster resolution"),
          QStringLiteral("تنظيم دعم العملاء: تذاكر أقل وحل أسرع"),
          QStringLiteral("A simple framework to handle common questions and reduce repetitive requests."),
          QStringLiteral("إطار بسيط للتعامل مع الأسئلة المتكررة وتقليل الطلبات المتشابهة."),
          QStringLiteral(
              "<p>Good support is a growth lever: every question answered well keeps a customer and saves the next ticket.</p>\n"
              "<h2>Recommended structure</h2>\n"
              "<ul>\n"
              "  <li>Tag every ticket by category so patterns show early.</li>\n"
              "  <li>Keep templates for your top 10 questions and update them monthly.</li>\n"
              "  <li>Track the resolution time and follow up once a ticket is closed.</li>\n"
              "</ul>\n"
              "<p>Consistent answers build trust: customers who get the same clear reply every time stop asking twice.</p>\n"),
          QStringLiteral(
              "<p>الدعم الجيد رافعة للنمو: كل سؤال تتم الإجابة عنه جيداً يحافظ على عميل ويوفر التذكرة التالية.</p>\n"
              "<h2>هيكلة مقترحة</h2>\n"
              "<ul>\n"
              "  <li>صنّف كل تذكرة حسب نوعها لتظهر الأنماط مبكراً.</li>\n"
              "  <li>جهّز قوالب لأكثر 10 أسئلة تكراراً وحدّثها شهرياً.</li>\n"
              "  <li>تابع زمن الحل وتواصل مع العميل بعد إغلاق التذكرة.</li>\n"
              "</ul>\n"
              "<p>الإجابات الثابتة تبني الثقة: العميل الذي يتلقى الرد الواضح نفسه في كل مرة لا يسأل مرتين.</p>\n")},
  };
}

}  // namespace

// Gives out a reference to one shared list, so callers can loop over it without copying the
// articles. The list is const and does not change after it is built, so references to its entries
// stay good until the statics are destroyed at program exit.
const std::vector<BlogPost>& blogPosts() {
  // A function-local static is initialised when control first reaches it, and the language makes
  // other threads wait while that happens. It also avoids depending on the order in which globals
  // of different source files are initialised.
  static const std::vector<BlogPost> posts = makeBlogPosts();
  return posts;
}

// Compares the slug with the entries from the front and stops at the first match. For
// "customer-support-workflow" the first two comparisons fail and the third returns the post; an
// empty slug matches none of them. A linear search is enough for a list this short.
std::optional<BlogPost> getBlogPostBySlug(const QString& slug) {
  for (const BlogPost& post : blogPosts()) {
    // The post is copied into the optional, so the caller may keep or change its own. The copy is
    // cheap because QString shares its text until one side is modified. If two entries had the
    // same slug, the later one could never be reached from here.
    if (post.slug == slug) return post;
  }
  // An unknown slug is an ordinary result, which the post screen turns into its not-found card, so
  // callers must test the optional before reading it.
  return std::nullopt;
}

}  // namespace kivo
