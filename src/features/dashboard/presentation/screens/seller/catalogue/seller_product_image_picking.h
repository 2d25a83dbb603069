#pragma once

#include "features/dashboard/data/seller/product_image_upload.h"

#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <optional>
#include <vector>

class QWidget;

namespace kivo {

// One pick of product pictures from disk: the files in the order first picked, each path once,
// RAW camera files already replaced by a JPEG, PNG or WebP copy beside them; how many RAW files
// were replaced, and the names of those without a copy.
struct SellerProductImagePickResult {
  std::vector<PickedProductImage> files;
  int convertedRawCount = 0;
  QStringList skippedRawFiles;
  bool operator==(const SellerProductImagePickResult&) const = default;
};

// The extensions the picker offers, in order: jpg, jpeg, png, webp, gif, bmp, heic, heif and the
// RAW ones.
const QStringList& sellerProductImageExtensions();
// cr2, cr3, dng, nef, arw, raf, orf.
bool isSellerRawImageExtension(const QString& extension);

// How picked paths are told apart: without case where the file system ignores it (Windows),
// exactly elsewhere.
Qt::CaseSensitivity sellerPickedPathCase();

// Replaces every RAW file by the first copy that exists in its folder, named after the file up to
// its first "." with jpg, JPG, jpeg, JPEG, png, PNG, webp or WEBP; a RAW file without one is
// skipped by name. Paths are read with "/" and "\" alike. Blank entries and repeats (the trimmed
// path, compared by `pathCase`) are dropped, the first kept. Only the existence of copies is
// tested; no file is read.
SellerProductImagePickResult normalizeSellerProductImageSelection(const std::vector<PickedProductImage>& files,
                                                                  Qt::CaseSensitivity pathCase = sellerPickedPathCase());

// Opens the file dialog on the picture types (several files unless `allowMultiple` is false) and
// normalises what was chosen; a cancelled dialog gives the empty result.
QCoro::Task<SellerProductImagePickResult> pickSellerProductImages(QWidget* context, bool allowMultiple = true);

// What the product form says after a pick that replaced or skipped RAW files: "Used JPG copies
// instead of 2 RAW images." and "Skipped unsupported RAW files: a, b, c..." (the first three
// names), joined by one blank; none when neither happened.
std::optional<QString> productFormImagePickNotice(const SellerProductImagePickResult& result, bool arabic);

}  // namespace kivo
