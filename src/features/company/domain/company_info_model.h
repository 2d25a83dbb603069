#pragma once

#include "core/utils/json.h"

#include <QList>
#include <QString>

#include <optional>

// The developer company's profile as the company page shows it. The readers are strict about
// kinds: a text key holding a number, a boolean, a list or an object, or a part of the wrong kind,
// throws json::JsonReadError and fails the whole reading. Every text is stored trimmed.
namespace kivo {

// The studio's social channels, each a web address ("" when missing or null).
struct SocialLinksModel {
  QString facebook;
  QString instagram;
  QString tiktok;
  QString linkedin;
  QString website;
  QString github;

  bool hasFacebook() const { return !facebook.trimmed().isEmpty(); }
  bool hasInstagram() const { return !instagram.trimmed().isEmpty(); }
  bool hasTiktok() const { return !tiktok.trimmed().isEmpty(); }
  bool hasLinkedin() const { return !linkedin.trimmed().isEmpty(); }
  bool hasWebsite() const { return !website.trimmed().isEmpty(); }
  bool hasGithub() const { return !github.trimmed().isEmpty(); }

  static SocialLinksModel fromJson(const Json& object);
  bool operator==(const SocialLinksModel&) const = default;
};

// The support contacts ("" when missing or null).
struct SupportContactModel {
  QString email;
  QString phone;
  QString whatsapp;

  bool hasEmail() const { return !email.trimmed().isEmpty(); }
  bool hasPhone() const { return !phone.trimmed().isEmpty(); }
  bool hasWhatsapp() const { return !whatsapp.trimmed().isEmpty(); }

  static SupportContactModel fromJson(const Json& object);
  bool operator==(const SupportContactModel&) const = default;
};

// One member of the development team; the unsuffixed texts are the Arabic (primary) forms.
struct DeveloperModel {
  QString name;
  QString nameEn;
  QString role;
  QString roleEn;
  QString phone;
  QString whatsapp;
  QString email;
  QString linkedinUrl;
  QString githubUrl;
  QString portfolioUrl;
  QString bio;
  std::optional<QString> bioEn;

  bool hasPhone() const { return !phone.trimmed().isEmpty(); }
  bool hasWhatsapp() const { return !whatsapp.trimmed().isEmpty(); }
  bool hasEmail() const { return !email.trimmed().isEmpty(); }
  bool hasLinkedin() const { return !linkedinUrl.trimmed().isEmpty(); }
  bool hasGithub() const { return !githubUrl.trimmed().isEmpty(); }
  bool hasPortfolio() const { return !portfolioUrl.trimmed().isEmpty(); }

  // English falls back to the primary text when its own is empty; Arabic never takes English.
  QString localizedName(bool isArabic) const;
  QString localizedRole(bool isArabic) const;
  QString localizedBio(bool isArabic) const;

  static DeveloperModel fromJson(const Json& object);
  bool operator==(const DeveloperModel&) const = default;
};

// One showcase project.
struct ProjectShowcaseModel {
  QString titleAr;
  QString titleEn;
  QString descriptionAr;
  QString descriptionEn;
  QString category;  // "Software" only when the key is missing or null
  std::optional<QString> projectUrl;

  static ProjectShowcaseModel fromJson(const Json& object);
  bool operator==(const ProjectShowcaseModel&) const = default;
};

// The whole profile. Its seven texts (names, mottos, presentations, portfolio link) never come
// out blank: a missing, null or blank value takes the built-in profile's.
struct CompanyInfoModel {
  QString companyName;
  QString companyNameEn;
  QString taglineAr;
  QString taglineEn;
  QString aboutAr;
  QString aboutEn;
  QString portfolioUrl;
  SocialLinksModel socialLinks;
  SupportContactModel support;
  QList<DeveloperModel> developers;
  QList<ProjectShowcaseModel> projects;

  QString localizedName(bool isArabic) const;

  static CompanyInfoModel fromJson(const Json& object);
  // The profile built into the application: the last resort of every reading, and what the page
  // shows while it has no result.
  static const CompanyInfoModel& builtIn();
  bool operator==(const CompanyInfoModel&) const = default;
};

}  // namespace kivo
