// The developer company's profile of the public pages: GET /api/app/company-info, with a
// developer who gives only some of his contacts and no TikTok channel, and GET
// /api/app/contact-info, the older endpoint with the support contacts alone.

#include "support/demo_data.h"
#include "support/fake_service.h"

namespace kivo::test {

namespace {

// Builds the support contacts for both endpoints, so the two answers can't drift apart. The email
// has a space at each end and the phone numbers have spaces between their groups; a client
// receives them like that and has to do any trimming itself.
Json demoCompanySupport() {
  return Json{{"email", " studio@oskel-demo.example "}, {"phone", "+20 100 555 0101"}, {"whatsapp", "+20 100 555 0101"}};
}

}  // namespace

// Both answers are put together once, when the routes are installed, so later changes to the demo
// state don't show in them.
void installDemoPublicPageRoutes(FakeService& service, const std::shared_ptr<DemoState>& /*state*/) {
  // The entries are uneven, so a client has to cope with gaps. Instagram and TikTok are present
  // but empty, the portfolio address has no scheme while the website has one, the second developer
  // has no English name, email or bio, and the last project has no category. Keep these
  // differences when editing the data, or those cases are no longer covered.
  service.on("GET", QStringLiteral("/api/app/company-info"), FakeResponse::json(200, Json{
      {"company_name", "أوسكل"},
      {"company_name_en", "OSKEL_"},
      {"tagline_ar", "نصمم. نبني. نطلق."},
      {"tagline_en", "We design. We build. We launch."},
      {"about_ar", "استوديو هندسي متخصص في تطبيقات التجارة المحلية وأنظمة التشغيل. نرافق المتاجر من الفكرة حتى الإطلاق."},
      {"about_en", "We are a specialized software studio for local commerce apps and operations systems. We stay with stores "
                   "from the idea to the launch."},
      {"portfolio_url", "oskel-demo.example/work"},
      {"social_links", {{"facebook", "https://facebook.example/oskel.demo"},
                        {"instagram", ""},
                        {"tiktok", ""},
                        {"linkedin", "https://linkedin.example/company/oskel-demo"},
                        {"website", "https://oskel-demo.example"},
                        {"github", "https://github.example/oskel-demo"}}},
      {"support", demoCompanySupport()},
      {"developers", Json::array({
          Json{{"name", "يوسف كمال"},
               {"name_en", "Youssef Kamal"},
               {"role", "مهندس تطبيقات"},
               {"role_en", "Application engineer"},
               {"whatsapp", "+20 120 123 4503"},
               {"email", "youssef@oskel-demo.example"},
               {"github_url", "https://github.example/youssef-kamal"},
               {"bio", "يبني شاشات المتاجر ولوحات البائعين."},
               {"bio_en", "Builds the store screens and the sellers' boards."}},
          Json{{"name", "سارة نبيل"}, {"role", "مصممة واجهات"}, {"linkedin_url", "https://linkedin.example/in/sara-nabil"}}})},
      {"projects", Json::array({
          Json{{"title_ar", "منصة Brevant Kivo"}, {"title_en", "Brevant Kivo platform"}, {"category", "Marketplace"}},
          Json{{"title_ar", "كاشير المتاجر"}, {"title_en", "Store cashier"}, {"category", "Retail"}},
          Json{{"title_ar", "لوحة مكاتب التوصيل"}, {"title_en", "Delivery office console"}}})}}));
  // The contacts sit under the same "support" key as in the company profile, so a client can read
  // them the same way from either answer.
  service.on("GET", QStringLiteral("/api/app/contact-info"), FakeResponse::json(200, Json{{"support", demoCompanySupport()}}));
}

}  // namespace kivo::test
