/*
 * Checks where the company profile comes from and how its JSON is read. The repository tests run
 * against a local fake service: the company-info address is asked first, contact-info second, and
 * the built-in profile stands in when neither gives a usable object. The model tests call fromJson
 * and builtIn directly, and cover trimming, defaults, rejected types and the choice between Arabic
 * and English texts.
 */
#include "features/company/data/company_repository.h"

#include "core/utils/json_read.h"
#include "support/run_task.h"
#include "support/test_http_client.h"

#include <gtest/gtest.h>

namespace kivo {
namespace {

using test::FakeResponse;

// A small profile that reads without error. Keys in `extra` are added or replace the base ones, so
// {"company_name", 7} yields an object with one bad value and a good company_name_en.
Json companyObject(Json extra = Json::object()) {
  Json body{{"company_name", "Studio"}, {"company_name_en", "Studio EN"}};
  for (auto it = extra.begin(); it != extra.end(); ++it) body[it.key()] = it.value();
  return body;
}

class CompanyRepositoryTest : public ::testing::Test {
protected:
  // The service is started before the client is made from it.
  CompanyRepositoryTest() {
    EXPECT_TRUE(m_service.start());
    m_http = test::makeTestHttpClient(m_service);
  }
  // Makes a new repository for each read, so no state in the repository can carry over from one
  // case to the next.
  CompanyInfoModel read() { return test::runTask(CompanyRepository(m_http.get()).getCompanyInfo()); }
  // Counts since the last clearRequests, which is why the table test clears before each case.
  int contactInfoRequests() const { return int(m_service.requestsTo("GET", "/api/app/contact-info").size()); }

  // Declared before the client, so the client is destroyed first, while the service still exists.
  test::FakeService m_service;
  std::unique_ptr<KivoHttpClient> m_http;
};

// Which source the profile comes from: the first object that reads, else the built-in profile.
TEST_F(CompanyRepositoryTest, ReadsTheFirstSourceThatAnswersAnObjectThatReadsElseTheBuiltInProfile) {
  // Carries a name of its own, so the result shows which source was read.
  const Json fromContact = companyObject({{"company_name", "From contact"}});
  // Two kinds of bad answer are told apart. A 200 whose body is not an object ends the search at
  // once with the built-in profile, and contact-info is not asked. A failed status, a lost
  // connection or an object with a wrongly typed value moves on to contact-info. The status counts
  // before the body: the 500 case carries a perfectly readable profile and is still passed over.
  const struct {
    const char* rule;
    FakeResponse companyInfo;
    FakeResponse contactInfo;
    const char* name;  // "" for the built-in profile
    int contactRequests;
  } cases[] = {
      {"an object is read", FakeResponse::json(200, companyObject()), FakeResponse::json(200, fromContact), "Studio", 0},
      {"a list gives the built-in profile at once", FakeResponse::json(200, Json::array({companyObject()})),
       FakeResponse::json(200, fromContact), "", 0},
      {"a bare text too", FakeResponse::text(200, "hello"), FakeResponse::json(200, fromContact), "", 0},
      {"a failed status moves on", FakeResponse::json(500, companyObject()), FakeResponse::json(200, fromContact), "From contact", 1},
      {"a lost connection too", [] { FakeResponse r; r.closeWithoutAnswer = true; return r; }(),
       FakeResponse::json(200, fromContact), "From contact", 1},
      {"a number in a text key fails the reading", FakeResponse::json(200, companyObject({{"company_name", 7}})),
       FakeResponse::json(200, fromContact), "From contact", 1},
      {"social links as a list fail it", FakeResponse::json(200, companyObject({{"social_links", Json::array()}})),
       FakeResponse::json(200, fromContact), "From contact", 1},
      {"developers as an object fail it", FakeResponse::json(200, companyObject({{"developers", Json::object()}})),
       FakeResponse::json(200, fromContact), "From contact", 1},
      {"the second source's list gives the built-in profile", FakeResponse::json(404, Json::object()),
       FakeResponse::json(200, Json::array()), "", 1},
      {"both failing give the built-in profile", FakeResponse::json(404, Json::object()), FakeResponse::json(500, Json::object()), "", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rule);
    m_service.clearRequests();
    m_service.on("GET", "/api/app/company-info", c.companyInfo);
    m_service.on("GET", "/api/app/contact-info", c.contactInfo);
    const CompanyInfoModel company = read();
    // An empty name means the whole profile is compared with the built-in one, not just its name.
    if (*c.name) { EXPECT_EQ(company.companyName, QString::fromUtf8(c.name)); }
    else { EXPECT_EQ(company, CompanyInfoModel::builtIn()); }
    EXPECT_EQ(contactInfoRequests(), c.contactRequests);
  }
}

TEST_F(CompanyRepositoryTest, TheSecondSourceTakesOnlyTheProfileKeysAndWithoutAClientTheBuiltInProfileIsRead) {
  m_service.on("GET", "/api/app/company-info", FakeResponse::json(503, Json::object()));
  // A valid object without a single profile key. It still counts as read, so the result is an
  // object filled with defaults, not the built-in profile: the name falls back to "OSKEL_", but
  // developers stay empty where the built-in profile has one. The top-level phone and email do not
  // reach the support contact.
  m_service.on("GET", "/api/app/contact-info", FakeResponse::json(200, Json{{"phone_number", "123"}, {"email", "x@y"}}));
  const CompanyInfoModel defaults = read();
  EXPECT_EQ(defaults.companyName, "OSKEL_");
  EXPECT_EQ(defaults.companyNameEn, "OSKEL_");
  EXPECT_EQ(defaults.socialLinks, SocialLinksModel{});
  EXPECT_EQ(defaults.support, SupportContactModel{});
  EXPECT_TRUE(defaults.developers.isEmpty());
  EXPECT_TRUE(defaults.projects.isEmpty());

  // Counts requests to any path, so the check below proves that a null client leads to no traffic
  // at all.
  const int before = m_service.requestCount();
  EXPECT_EQ(test::runTask(CompanyRepository(nullptr).getCompanyInfo()), CompanyInfoModel::builtIn());
  EXPECT_EQ(m_service.requestCount(), before);
}

TEST(CompanyInfoModel, TextsFallBackToTheBuiltInProfileOnlyForTheProfileTextsAndEveryTextIsTrimmed) {
  const CompanyInfoModel& builtIn = CompanyInfoModel::builtIn();
  // Null, empty and whitespace-only texts are alike: each counts as unset and takes the built-in
  // text.
  for (const Json& blank : {Json(nullptr), Json(""), Json("   ")}) {
    const CompanyInfoModel company = CompanyInfoModel::fromJson(Json{{"company_name", blank}, {"tagline_en", blank}, {"portfolio_url", blank}});
    EXPECT_EQ(company.companyName, "OSKEL_");
    EXPECT_EQ(company.taglineEn, builtIn.taglineEn);
    EXPECT_EQ(company.portfolioUrl, builtIn.portfolioUrl);
  }
  // Mixes good and bad entries on purpose. A null social_links reads as no links, whereas a list
  // there fails the whole reading.
  const CompanyInfoModel company = CompanyInfoModel::fromJson(Json{
      {"about_en", "  We build.  "},
      {"social_links", nullptr},
      {"support", {{"email", " help@example.com "}, {"phone", nullptr}}},
      {"developers", Json::array({1, "x", Json{{"name", "A"}}, nullptr})},
      {"projects", Json::array({Json{{"title_en", "No category"}}, Json{{"title_en", "Empty"}, {"category", ""}},
                                Json{{"title_en", "Null"}, {"category", nullptr}, {"project_url", " https://p.example "}}})}});
  EXPECT_EQ(company.aboutEn, "We build.");
  EXPECT_EQ(company.socialLinks, SocialLinksModel{});
  EXPECT_FALSE(company.socialLinks.hasFacebook() || company.socialLinks.hasInstagram() || company.socialLinks.hasTiktok() ||
               company.socialLinks.hasLinkedin() || company.socialLinks.hasWebsite() || company.socialLinks.hasGithub());
  EXPECT_EQ(company.support.email, "help@example.com");
  EXPECT_FALSE(company.support.hasPhone());
  // Entries that are not objects (1, "x" and null) are dropped without failing the list, leaving
  // the one named "A".
  ASSERT_EQ(company.developers.size(), 1);
  EXPECT_EQ(company.developers[0].name, "A");
  ASSERT_EQ(company.projects.size(), 3);
  // A missing or null category becomes "Software", but an explicit empty text is kept as it is.
  EXPECT_EQ(company.projects[0].category, "Software");
  EXPECT_EQ(company.projects[1].category, "");
  EXPECT_EQ(company.projects[2].category, "Software");
  EXPECT_EQ(company.projects[0].projectUrl, std::nullopt);
  EXPECT_EQ(company.projects[2].projectUrl, std::optional<QString>("https://p.example"));
  // A wrong type is an error, not a blank: a number or a list where a text belongs throws. In the
  // repository such a failure is what sends the read on to the next source.
  EXPECT_THROW(DeveloperModel::fromJson(Json{{"phone", 100}}), json::JsonReadError);
  EXPECT_THROW(ProjectShowcaseModel::fromJson(Json{{"title_ar", Json::array()}}), json::JsonReadError);
}

TEST(CompanyInfoModel, EnglishFallsBackToThePrimaryTextButArabicNeverTakesEnglish) {
  // name_en is empty and bio_en is absent; both make English show the primary text. role_en is
  // set, so English uses it.
  const DeveloperModel developer = DeveloperModel::fromJson(Json{{"name", "أحمد"}, {"name_en", ""}, {"role", "مطور"}, {"role_en", "Developer"},
                                                                 {"bio", "نبذة"}});
  EXPECT_EQ(developer.localizedName(false), "أحمد");
  EXPECT_EQ(developer.localizedRole(false), "Developer");
  EXPECT_EQ(developer.localizedRole(true), "مطور");
  EXPECT_EQ(developer.bioEn, std::nullopt);
  EXPECT_EQ(developer.localizedBio(false), "نبذة");
  const DeveloperModel englishOnly = DeveloperModel::fromJson(Json{{"name_en", "Ahmed"}});
  // The fallback runs one way: with just an English name, the Arabic name is empty instead of
  // borrowing "Ahmed".
  EXPECT_EQ(englishOnly.localizedName(true), "");
  const CompanyInfoModel company = CompanyInfoModel::fromJson(Json{{"company_name", "أوسكل"}, {"company_name_en", "OSKEL"}});
  EXPECT_EQ(company.localizedName(true), "أوسكل");
  EXPECT_EQ(company.localizedName(false), "OSKEL");
}

TEST(CompanyInfoModel, TheBuiltInProfileHasOneDeveloperNoTikTokAndLeadsItsProjectsWithThisService) {
  const CompanyInfoModel& company = CompanyInfoModel::builtIn();
  EXPECT_EQ(company.companyName, "OSKEL_");
  EXPECT_FALSE(company.socialLinks.hasTiktok());
  EXPECT_TRUE(company.socialLinks.hasFacebook() && company.socialLinks.hasInstagram() && company.socialLinks.hasLinkedin() &&
              company.socialLinks.hasWebsite() && company.socialLinks.hasGithub());
  // Here and below, values that appear in two places of the built-in profile must agree, so change
  // them together.
  EXPECT_EQ(company.support.phone, company.support.whatsapp);
  ASSERT_EQ(company.developers.size(), 1);
  EXPECT_EQ(company.developers[0].phone, company.developers[0].whatsapp);
  EXPECT_EQ(company.developers[0].portfolioUrl, company.socialLinks.website);
  ASSERT_FALSE(company.projects.isEmpty());
  EXPECT_TRUE(company.projects[0].titleEn.contains("Brevant Kivo"));
  EXPECT_TRUE(company.aboutEn.startsWith("We are a specialized software studio"));
  EXPECT_TRUE(company.aboutAr.startsWith(QStringLiteral("استوديو هندسي متخصص")));
}

}  // namespace
}  // namespace kivo
