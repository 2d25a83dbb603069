#pragma once

// An applicant's documents as labelled gallery pictures, for the seller and delivery-partner
// application and detail pages. The labels are those of the application forms without their
// required marks.

#include "features/dashboard/domain/admin/approvals/admin_partner_records.h"
#include "features/dashboard/presentation/screens/admin/kit/admin_image_gallery.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <vector>

namespace kivo::admin {

// Every "*" removed, each pair of blanks (taken left to right in one pass) made one, both ends
// trimmed: "a * b" -> "a b", four blanks -> two.
QString cleanRequiredLabel(const QString& text);

// The cleaned form labels, by language.
struct ApplicantDocumentLabels {
  QString nationalId;
  QString personalImage;
  QString place;
  QString vehicleLicense;
  QString drivingLicense;
  QString documents;
};
const ApplicantDocumentLabels& applicantDocumentLabels(bool arabic);

// Every address, blank ones too, in order: national id, personal image and place, then
// "Documents N" by 1-based position (the fourth is "Documents 4").
QList<GalleryImage> sellerDocImages(bool arabic, const QStringList& urls);
// The same with national id, personal image, vehicle licence and driving licence first.
QList<GalleryImage> deliveryDocImages(bool arabic, const QStringList& urls);

// The documents whose address is not blank: their own trimmed label when not blank, else by their
// type, trimmed and lower-cased ("national_id", "profile_image", "store_place"), else "Documents".
QList<GalleryImage> sellerDocItems(bool arabic, const std::vector<AdminDocumentImage>& documents);
// The same, the type compared exactly as sent ("national_id", "personal_image" or "profile_image",
// "vehicle_license", "driving_license").
QList<GalleryImage> deliveryDocItems(bool arabic, const std::vector<AdminDocumentImage>& documents);

}  // namespace kivo::admin
