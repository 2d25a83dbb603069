/*
 * Turns the JSON of a company profile into value types and holds the profile to use when there is
 * nothing better. CompanyInfoModel::fromJson reads its plain texts with a fallback for each key,
 * and hands nested parts and lists to the fromJson of their own types. The helpers in the unnamed
 * namespace settle what a missing, null, blank or wrongly typed value becomes, so the models hold
 * no such checks. An error thrown by a helper is not caught here and ends the whole reading. The
 * localized getters choose between English and primary text later, when a page asks.
 */
#include "features/company/domain/company_info_model.h"

#include "core/utils/json_read.h"

namespace kivo {

namespace {

// A text key: a string trimmed, "" when missing or null; another kind throws.
QString companyText(const Json& object, std::string_view key) {
  const std::optional<QString> value = json::readStrictString(object, key);
  return value ? value->trimmed() : QString();
}

// A text key that may be absent: a string trimmed, none when missing or null.
std::optional<QString> companyOptionalText(const Json& object, std::string_view key) {
  const std::optional<QString> value = json::readStrictString(object, key);
  // Absent stays apart from blank: a string of spaces comes back as a present, empty text, so a
  // caller's value_or() replaces missing and null but not blank.
  if (!value) return std::nullopt;
  return value->trimmed();
}

// One of the seven profile texts: a string that is not blank, else the built-in one.
QString companyTextOr(const Json& object, std::string_view key, const QString& fallback) {
  // The reader trims before it judges, so "  " gives the fallback while " Kivo " gives "Kivo".
  const std::optional<QString> value = json::readStrictTrimmedString(object, key);
  return value ? *value : fallback;
}

// A part object: null or missing reads as an empty object; another kind throws.
const Json& companyPart(const Json& object, std::string_view key) {
  // The function returns a reference, so the empty object has to outlive the call; an ordinary
  // local would leave the caller with a dangling one.
  static const Json empty = Json::object();
  const Json* part = json::readStrictObject(object, key);
  return part ? *part : empty;
}

// A list of objects: null or missing is empty; elements that are not objects are skipped.
template <typename T>
QList<T> companyList(const Json& object, std::string_view key) {
  QList<T> out;
  // A missing or null list gives a null pointer here, which skips the loop and returns an empty
  // list.
  if (const Json* list = json::readStrictArray(object, key)) {
    for (const Json& element : *list) {
      // Skipping covers the element itself, not what is inside it: [1, {"name": 5}] passes over
      // the 1 and then throws at the 5. An empty object is kept, as an item with blank texts.
      if (element.is_object()) out.append(T::fromJson(element));
    }
  }
  return out;
}

QString preferEnglish(bool isArabic, const QString& english, const QString& primary) {
  // The test is isEmpty() without trimming, which is enough because fromJson stores its texts
  // already trimmed.
  return !isArabic && !english.isEmpty() ? english : primary;
}

// These are set during program start-up, so builtIn() has to be called after that and not from
// another file's static initialiser.
const QString kStudioSite = QStringLiteral("https://oskel-studio.example");
const QString kStudioPhone = QStringLiteral("+201005550101");

// The names, taglines, presentations and portfolio link must stay filled in, because fromJson
// takes them as fallbacks without a further check.
CompanyInfoModel makeBuiltInCompany() {
  CompanyInfoModel company;
  company.companyName = QStringLiteral("OSKEL_");
  company.companyNameEn = QStringLiteral("OSKEL_");
  company.taglineAr = QStringLiteral("نصمّم بدقة. نبني بإتقان. نطلق بثقة.");
  company.taglineEn = QStringLiteral("We design with precision. We build with care. We launch with confidence.");
  company.aboutAr = QStringLiteral(
      "استوديو هندسي متخصص في بناء برمجيات دقيقة وعالية الأداء، من تطبيقات الجوال إلى أنظمة التشغيل الكاملة. "
      "نعمل شريكاً تقنياً لرواد الأعمال والشركات من الفكرة الأولى حتى الإطلاق وما بعده.");
  company.aboutEn = QStringLiteral(
      "We are a specialized software studio building precise, high-performance software, from mobile apps to complete "
      "operating systems for businesses. We partner with entrepreneurs and companies from the first idea to launch and beyond.");
  company.portfolioUrl = kStudioSite;
  // Filled by position in the order the struct declares its fields; the empty third value is
  // tiktok. The fields share one type, so a swapped pair would still compile.
  company.socialLinks = SocialLinksModel{QStringLiteral("https://facebook.example/oskel.studio"),
                                         QStringLiteral("https://instagram.example/oskel.studio"), QString(),
                                         QStringLiteral("https://linkedin.example/in/mazen-elsherif"), kStudioSite,
                                         QStringLiteral("https://github.example/mazen-elsherif")};
  // By position again: email, phone, whatsapp. One number serves both calls and chats.
  company.support = SupportContactModel{QStringLiteral("hello@oskel-studio.example"), kStudioPhone, kStudioPhone};
  DeveloperModel founder;
  founder.name = QStringLiteral("مازن الشريف");
  founder.nameEn = QStringLiteral("Mazen El-Sherif");
  founder.role = QStringLiteral("المؤسس وكبير مهندسي البرمجيات");
  founder.roleEn = QStringLiteral("Founder & Lead Software Engineer");
  founder.phone = kStudioPhone;
  founder.whatsapp = kStudioPhone;
  founder.email = QStringLiteral("mazen@oskel-studio.example");
  founder.linkedinUrl = QStringLiteral("https://linkedin.example/in/mazen-elsherif");
  founder.githubUrl = QStringLiteral("https://github.example/mazen-elsherif");
  founder.portfolioUrl = kStudioSite;
  founder.bio = QStringLiteral("يقود تصميم المنصات وبناءها من الواجهة حتى الخادم، ويهتم بالأداء والاعتمادية في كل سطر.");
  founder.bioEn = QStringLiteral("Leads the design and build of the studio's platforms from the interface to the server, "
                                 "with an eye on performance and reliability in every line.");
  company.developers = {founder};
  // Positions are Arabic title, English title, Arabic description, English description, category
  // and link; std::nullopt marks a project without a link.
  company.projects = {
      ProjectShowcaseModel{QStringLiteral("منصة Brevant Kivo"), QStringLiteral("Brevant Kivo platform"),
                           QStringLiteral("سوق الحي: متاجر وطلبات وتوصيل ورحلات في تطبيق واحد."),
                           QStringLiteral("The neighbourhood marketplace: stores, orders, delivery and rides in one app."),
                           QStringLiteral("Marketplace"), kStudioSite},
      ProjectShowcaseModel{QStringLiteral("نقطة بيع OSKEL"), QStringLiteral("OSKEL Point of Sale"),
                           QStringLiteral("كاشير متعدد الأجهزة يعمل على شبكة المتجر."),
                           QStringLiteral("A multi-device cashier that runs on the shop's own network."),
                           QStringLiteral("Retail"), std::nullopt},
      ProjectShowcaseModel{QStringLiteral("لوحة أسطول التوصيل"), QStringLiteral("Delivery fleet console"),
                           QStringLiteral("متابعة السائقين والتسويات اليومية لمكاتب التوصيل."),
                           QStringLiteral("Drivers, dispatch and daily settlements for delivery offices."),
                           QStringLiteral("Logistics"), std::nullopt},
  };
  return company;
}

}  // namespace

SocialLinksModel SocialLinksModel::fromJson(const Json& object) {
  // The order must follow the declaration of the struct. A braced list is evaluated from left to
  // right, so the first key of a wrong kind is the one that throws.
  return {companyText(object, "facebook"), companyText(object, "instagram"), companyText(object, "tiktok"),
          companyText(object, "linkedin"), companyText(object, "website"),   companyText(object, "github")};
}

SupportContactModel SupportContactModel::fromJson(const Json& object) {
  return {companyText(object, "email"), companyText(object, "phone"), companyText(object, "whatsapp")};
}

DeveloperModel DeveloperModel::fromJson(const Json& object) {
  DeveloperModel developer;
  developer.name = companyText(object, "name");
  developer.nameEn = companyText(object, "name_en");
  developer.role = companyText(object, "role");
  developer.roleEn = companyText(object, "role_en");
  developer.phone = companyText(object, "phone");
  developer.whatsapp = companyText(object, "whatsapp");
  developer.email = companyText(object, "email");
  developer.linkedinUrl = companyText(object, "linkedin_url");
  developer.githubUrl = companyText(object, "github_url");
  developer.portfolioUrl = companyText(object, "portfolio_url");
  developer.bio = companyText(object, "bio");
  // Kept optional so that a missing key differs from a blank one in comparisons; localizedBio()
  // treats both as empty.
  developer.bioEn = companyOptionalText(object, "bio_en");
  return developer;
}

QString DeveloperModel::localizedName(bool isArabic) const { return preferEnglish(isArabic, nameEn, name); }
QString DeveloperModel::localizedRole(bool isArabic) const { return preferEnglish(isArabic, roleEn, role); }
QString DeveloperModel::localizedBio(bool isArabic) const { return preferEnglish(isArabic, bioEn.value_or(QString()), bio); }

ProjectShowcaseModel ProjectShowcaseModel::fromJson(const Json& object) {
  ProjectShowcaseModel project;
  project.titleAr = companyText(object, "title_ar");
  project.titleEn = companyText(object, "title_en");
  project.descriptionAr = companyText(object, "description_ar");
  project.descriptionEn = companyText(object, "description_en");
  project.category = companyOptionalText(object, "category").value_or(QStringLiteral("Software"));
  project.projectUrl = companyOptionalText(object, "project_url");
  return project;
}

QString CompanyInfoModel::localizedName(bool isArabic) const { return preferEnglish(isArabic, companyNameEn, companyName); }

// A partial reply gives a mixed profile: with just "company_name" present, that name is taken and
// the other six texts are the built-in ones. Parts and lists do not fall back that way, so the
// same reply has blank links and contacts, no developers and no projects.
CompanyInfoModel CompanyInfoModel::fromJson(const Json& object) {
  const CompanyInfoModel& fallback = builtIn();
  CompanyInfoModel company;
  company.companyName = companyTextOr(object, "company_name", fallback.companyName);
  company.companyNameEn = companyTextOr(object, "company_name_en", fallback.companyNameEn);
  company.taglineAr = companyTextOr(object, "tagline_ar", fallback.taglineAr);
  company.taglineEn = companyTextOr(object, "tagline_en", fallback.taglineEn);
  company.aboutAr = companyTextOr(object, "about_ar", fallback.aboutAr);
  company.aboutEn = companyTextOr(object, "about_en", fallback.aboutEn);
  company.portfolioUrl = companyTextOr(object, "portfolio_url", fallback.portfolioUrl);
  company.socialLinks = SocialLinksModel::fromJson(companyPart(object, "social_links"));
  company.support = SupportContactModel::fromJson(companyPart(object, "support"));
  company.developers = companyList<DeveloperModel>(object, "developers");
  company.projects = companyList<ProjectShowcaseModel>(object, "projects");
  return company;
}

const CompanyInfoModel& CompanyInfoModel::builtIn() {
  // Built on the first call, with the language guaranteeing a single initialisation across
  // threads. Callers may keep the reference, since the object lives until the program ends.
  static const CompanyInfoModel company = makeBuiltInCompany();
  return company;
}

}  // namespace kivo
