/*
 * Turns an applicant's document pictures into captioned gallery entries, by two routes. Plain
 * address lists go through numberedDocuments, where the position alone picks the caption. Typed
 * records go through typedDocuments, where the record's own label wins and otherwise a lambda from
 * the caller maps the type to a caption. Both routes draw on the shared texts of
 * applicantDocumentLabels, and the seller and delivery functions supply the captions or type names
 * that suit them.
 */
#include "features/dashboard/presentation/screens/admin/approvals/admin_applicant_documents.h"

namespace kivo::admin {

QString cleanRequiredLabel(const QString& text) {
  QString stripped = text;
  stripped.remove(QLatin1Char('*'));
  QString joined;
  joined.reserve(stripped.size());
  for (qsizetype i = 0; i < stripped.size(); ++i) {
    joined.append(stripped.at(i));
    // The blank at i is already copied, so stepping over its twin leaves one of the pair; three
    // blanks give two, since the third starts a new look. The i + 1 bound is tested first because
    // at() must not be asked past the end.
    if (stripped.at(i) == QLatin1Char(' ') && i + 1 < stripped.size() && stripped.at(i + 1) == QLatin1Char(' ')) ++i;
  }
  return joined.trimmed();
}

// Both sets are built on the first call, whichever language it asks for, and live until the
// program ends. Callers may therefore keep the returned reference, and the lambdas below may
// capture it.
const ApplicantDocumentLabels& applicantDocumentLabels(bool arabic) {
  static const ApplicantDocumentLabels english{
      cleanRequiredLabel(QStringLiteral("National ID image *")),
      cleanRequiredLabel(QStringLiteral("Personal image *")),
      cleanRequiredLabel(QStringLiteral("Place image *")),
      cleanRequiredLabel(QStringLiteral("Vehicle license image *")),
      cleanRequiredLabel(QStringLiteral("Driving license image (required)")),
      QStringLiteral("Documents"),
  };
  static const ApplicantDocumentLabels arabicLabels{
      cleanRequiredLabel(QStringLiteral("صورة الهوية الوطنية *")),
      cleanRequiredLabel(QStringLiteral("صورة شخصية *")),
      cleanRequiredLabel(QStringLiteral("صورة المكان *")),
      cleanRequiredLabel(QStringLiteral("صورة رخصة المركبة *")),
      cleanRequiredLabel(QStringLiteral("صورة رخصة القيادة *")),
      QStringLiteral("المستندات"),
  };
  return arabic ? arabicLabels : english;
}

namespace {

QList<GalleryImage> numberedDocuments(bool arabic, const QStringList& urls, const QStringList& fixed) {
  QList<GalleryImage> images;
  for (qsizetype i = 0; i < urls.size(); ++i) {
    // The caption belongs to the position, so a blank address still uses up its place. With the
    // four fixed captions of a delivery partner, index 4 is the first to be numbered and becomes
    // "Documents 5".
    const QString label = i < fixed.size()
                              ? fixed.at(i)
                              : applicantDocumentLabels(arabic).documents + QLatin1Char(' ') + QString::number(i + 1);
    images.append(GalleryImage{label, urls.at(i)});
  }
  return images;
}

template <typename LabelOfType>
QList<GalleryImage> typedDocuments(const std::vector<AdminDocumentImage>& documents, LabelOfType labelOfType) {
  QList<GalleryImage> images;
  for (const AdminDocumentImage& document : documents) {
    if (document.url.trimmed().isEmpty()) continue;
    // A missing label and one made only of blanks both end up empty here, and so fall back to the
    // type.
    const QString own = document.label ? document.label->trimmed() : QString();
    images.append(GalleryImage{own.isEmpty() ? labelOfType(document.type) : own, document.url});
  }
  return images;
}

}  // namespace

QList<GalleryImage> sellerDocImages(bool arabic, const QStringList& urls) {
  const ApplicantDocumentLabels& labels = applicantDocumentLabels(arabic);
  return numberedDocuments(arabic, urls, {labels.nationalId, labels.personalImage, labels.place});
}

QList<GalleryImage> deliveryDocImages(bool arabic, const QStringList& urls) {
  const ApplicantDocumentLabels& labels = applicantDocumentLabels(arabic);
  return numberedDocuments(arabic, urls,
                           {labels.nationalId, labels.personalImage, labels.vehicleLicense, labels.drivingLicense});
}

QList<GalleryImage> sellerDocItems(bool arabic, const std::vector<AdminDocumentImage>& documents) {
  const ApplicantDocumentLabels& labels = applicantDocumentLabels(arabic);
  return typedDocuments(documents, [&labels](const QString& type) {
    // " National_ID " still counts as the national id here.
    const QString kind = type.trimmed().toLower();
    if (kind == QLatin1String("national_id")) return labels.nationalId;
    if (kind == QLatin1String("profile_image")) return labels.personalImage;
    if (kind == QLatin1String("store_place")) return labels.place;
    return labels.documents;
  });
}

QList<GalleryImage> deliveryDocItems(bool arabic, const std::vector<AdminDocumentImage>& documents) {
  const ApplicantDocumentLabels& labels = applicantDocumentLabels(arabic);
  return typedDocuments(documents, [&labels](const QString& type) {
    if (type == QLatin1String("national_id")) return labels.nationalId;
    if (type == QLatin1String("personal_image") || type == QLatin1String("profile_image")) return labels.personalImage;
    if (type == QLatin1String("vehicle_license")) return labels.vehicleLicense;
    if (type == QLatin1String("driving_license")) return labels.drivingLicense;
    // A type that differs only in case, such as "National_ID", ends here too. The caption carries
    // no number, so two such pictures read the same.
    return labels.documents;
  });
}

}  // namespace kivo::admin
