/*
 * Opens the picture dialog, swaps RAW camera files for ordinary pictures lying beside them, and
 * words the notice about it. Control runs from pickSellerProductImages into
 * normalizeSellerProductImageSelection, which asks rawImageCopy about each RAW entry; the result
 * is what productFormImagePickNotice reads. Normalising opens no dialog, so it also works on a
 * ready-made list of entries. The two extension lists are separate: a RAW type has to stand in
 * both to be offered and then swapped.
 */
#include "features/dashboard/presentation/screens/seller/catalogue/seller_product_image_picking.h"

#include "core/platform/file_dialogs.h"
#include "core/platform/file_path_case.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

namespace kivo {

namespace {

// Where the folder of a path ends: its last separator of either kind, -1 without one.
int pickedPathLastSeparator(const QString& path) {
  return std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
}

// Without a separator the index is -1, so the cut starts at 0 and the whole path is the name; a
// path ending in a separator gives an empty name.
QString pickedPathFileName(const QString& path) { return path.mid(pickedPathLastSeparator(path) + 1); }

// The copy of a RAW file that lies beside it, when one does.
std::optional<QString> rawImageCopy(const QString& rawPath) {
  const int separator = pickedPathLastSeparator(rawPath);
  // The separator stays on the folder, so a file directly under the root keeps "/" as its folder
  // instead of an empty string.
  const QString folder = separator < 0 ? QStringLiteral(".") : rawPath.left(separator + 1);
  const QString fileName = rawPath.mid(separator + 1);
  // The first dot ends the stem, not the last: "/p/IMG_1.edit.CR2" looks for "/p/IMG_1.jpg", not
  // "/p/IMG_1.edit.jpg".
  const int dot = fileName.indexOf(QLatin1Char('.'));
  const QString stem = dot < 0 ? fileName : fileName.left(dot);
  const QDir dir(folder);
  for (const char* extension : {"jpg", "jpeg", "png", "webp"}) {
    const QString lower = QString::fromLatin1(extension);
    // Both spellings are tried because a case-sensitive file system tells them apart; a mixed one
    // such as "Jpg" is not looked for there.
    for (const QString& candidate : {lower, lower.toUpper()}) {
      const QString path = dir.filePath(stem + QLatin1Char('.') + candidate);
      if (QFileInfo::exists(path)) return path;
    }
  }
  return std::nullopt;
}

}  // namespace

const QStringList& sellerProductImageExtensions() {
  static const QStringList extensions{QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("png"),
                                      QStringLiteral("webp"), QStringLiteral("gif"), QStringLiteral("bmp"),
                                      QStringLiteral("heic"), QStringLiteral("heif"), QStringLiteral("cr2"),
                                      QStringLiteral("cr3"), QStringLiteral("dng"), QStringLiteral("nef"),
                                      QStringLiteral("arw"), QStringLiteral("raf"), QStringLiteral("orf")};
  return extensions;
}

bool isSellerRawImageExtension(const QString& extension) {
  static const QSet<QString> raw{QStringLiteral("cr2"), QStringLiteral("cr3"), QStringLiteral("dng"),
                                 QStringLiteral("nef"), QStringLiteral("arw"), QStringLiteral("raf"),
                                 QStringLiteral("orf")};
  return raw.contains(extension.toLower());
}

Qt::CaseSensitivity sellerPickedPathCase() { return filePathsIgnoreCase() ? Qt::CaseInsensitive : Qt::CaseSensitive; }

SellerProductImagePickResult normalizeSellerProductImageSelection(const std::vector<PickedProductImage>& files,
                                                                  Qt::CaseSensitivity pathCase) {
  SellerProductImagePickResult result;
  QSet<QString> seen;
  for (const PickedProductImage& picked : files) {
    PickedProductImage file = picked;
    const QString path = file.path.trimmed();
    // The type is judged by the given name and falls back to the path's last piece only when that
    // name is blank.
    QString name = file.name.trimmed().isEmpty() ? pickedPathFileName(path) : file.name;
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    const QString extension = dot < 0 ? QString() : name.mid(dot + 1).toLower();
    if (isSellerRawImageExtension(extension)) {
      const std::optional<QString> copy = path.isEmpty() ? std::nullopt : rawImageCopy(path);
      if (!copy) {
        result.skippedRawFiles << name;
        continue;
      }
      file = PickedProductImage{*copy, pickedPathFileName(*copy)};
      ++result.convertedRawCount;
    }
    // The key is taken after the swap, so picking a.jpg and a.CR2 together leaves one file when
    // a.jpg is the copy found, while convertedRawCount still becomes 1. An entry without a path is
    // told apart by its name.
    QString key = file.path.trimmed();
    if (key.isEmpty()) key = file.name.trimmed();
    if (key.isEmpty()) continue;
    if (pathCase == Qt::CaseInsensitive) key = key.toLower();
    if (seen.contains(key)) continue;
    seen.insert(key);
    result.files.push_back(std::move(file));
  }
  return result;
}

QCoro::Task<SellerProductImagePickResult> pickSellerProductImages(QWidget* context, bool allowMultiple) {
  FileOpenOptions options;
  options.extensions = sellerProductImageExtensions();
  options.allowMultiple = allowMultiple;
  // The coroutine is suspended here until the dialog is answered; `context` is not used after
  // that, only locals are.
  const std::optional<QStringList> chosen = co_await FileDialogs::current().openFiles(context, options);
  if (!chosen) co_return SellerProductImagePickResult{};
  std::vector<PickedProductImage> files;
  for (const QString& path : *chosen) {
    // The path as the dialog gave it; its name is the last piece of it.
    if (!path.trimmed().isEmpty()) files.push_back(PickedProductImage{path, pickedPathFileName(path.trimmed())});
  }
  co_return normalizeSellerProductImageSelection(files);
}

std::optional<QString> productFormImagePickNotice(const SellerProductImagePickResult& result, bool arabic) {
  QStringList sentences;
  if (result.convertedRawCount > 0) {
    const QString count = QString::number(result.convertedRawCount);
    sentences << (arabic ? QStringLiteral("تم استخدام نسخ JPG بدل ") + count + QStringLiteral(" صورة RAW.")
                         : QStringLiteral("Used JPG copies instead of ") + count + QStringLiteral(" RAW images."));
  }
  if (!result.skippedRawFiles.isEmpty()) {
    QString names = result.skippedRawFiles.mid(0, 3).join(QStringLiteral(", "));
    // The dots appear from the fourth name on; exactly three names are listed without them.
    if (result.skippedRawFiles.size() > 3) names += QStringLiteral("...");
    sentences << (arabic ? QStringLiteral("تم تجاهل ملفات RAW غير المدعومة: ") : QStringLiteral("Skipped unsupported RAW files: ")) +
                     names;
  }
  if (sentences.isEmpty()) return std::nullopt;
  return sentences.join(QLatin1Char(' '));
}

}  // namespace kivo
