/*
 * Checks how a seller's picked image files are normalised before use: RAW camera files give way to
 * a ready copy beside them or are named as skipped, and repeated paths collapse into one. Two
 * tests call the normalising function directly with an explicit case sensitivity, and the last
 * goes through the picker with scripted dialogs. Copies are looked for on disk, so the fixture
 * creates real empty files in its own temporary folder.
 */
#include "features/dashboard/presentation/screens/seller/catalogue/seller_product_image_picking.h"

#include "support/run_task.h"
#include "support/scripted_file_dialogs.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kivo {
namespace {

class SellerProductImagePicking : public ::testing::Test {
protected:
  // An empty file in the folder; its path.
  QString touch(const QString& name) {
    const QString path = m_folder.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    return path;
  }
  // Cutting at the last "/" is enough because QTemporaryDir gives paths with forward slashes on
  // each platform.
  static PickedProductImage picked(const QString& path) { return PickedProductImage{path, path.section(QLatin1Char('/'), -1)}; }
  // Compares bare file names, so the temporary folder's random name stays out of the expectations.
  QStringList paths(const SellerProductImagePickResult& result) const {
    QStringList shown;
    for (const PickedProductImage& file : result.files) shown << QFileInfo(file.path).fileName();
    return shown;
  }
  QTemporaryDir m_folder;
};

TEST_F(SellerProductImagePicking, RawFilesAreReplacedByTheirFirstCopyOrSkippedByName) {
  // Both a png and a jpeg stand beside this RAW file. The jpeg is expected although the png is
  // created first, so creation order does not decide.
  const QString nef = touch(QStringLiteral("IMG_2.NEF"));
  touch(QStringLiteral("IMG_2.png"));
  touch(QStringLiteral("IMG_2.jpeg"));
  const QString cr2 = touch(QStringLiteral("A.CR2"));
  const QString jpg = touch(QStringLiteral("A.JPG"));
  const QString lonely = touch(QStringLiteral("Lonely.arw"));
  const QString edited = touch(QStringLiteral("shot.final.dng"));
  touch(QStringLiteral("shot.final.jpg"));  // not a copy: the name counts up to its first "."
  touch(QStringLiteral("shot.webp"));
  const QString gif = touch(QStringLiteral("B.GIF"));
  const QString heic = touch(QStringLiteral("C.heic"));
  const QString noDot = touch(QStringLiteral("nodot"));

  const SellerProductImagePickResult result = normalizeSellerProductImageSelection(
      {picked(nef), picked(cr2), picked(jpg), picked(lonely), picked(edited), picked(gif), picked(heic), picked(noDot)},
      Qt::CaseSensitive);
  // Eight picks give six files: Lonely.arw has no copy and is dropped, and the copy found for
  // A.CR2 merges with the A.JPG that was picked as well.
  EXPECT_EQ(paths(result), (QStringList{"IMG_2.jpeg", "A.JPG", "shot.webp", "B.GIF", "C.heic", "nodot"}));
  EXPECT_EQ(result.convertedRawCount, 3);  // A.CR2's copy counts though it was picked too
  EXPECT_EQ(result.skippedRawFiles, QStringList{"Lonely.arw"});
  EXPECT_EQ(productFormImagePickNotice(result, false),
            "Used JPG copies instead of 3 RAW images. Skipped unsupported RAW files: Lonely.arw");
}

TEST_F(SellerProductImagePicking, RepeatsAreComparedByTrimmedPathWithThePlatformsCase) {
  const QString photo = touch(QStringLiteral("Photo.png"));
  // The second entry differs from the first only in outer blanks, so it counts as a repeat. The
  // last has bytes but no path and adds no file, which leaves two or one, depending on case.
  const std::vector<PickedProductImage> files{picked(photo), PickedProductImage{QStringLiteral("  ") + photo + QStringLiteral(" "), {}},
                                              PickedProductImage{photo.toUpper(), {}}, PickedProductImage{{}, {}, "bytes"}};
  EXPECT_EQ(normalizeSellerProductImageSelection(files, Qt::CaseSensitive).files.size(), 2u);  // Linux: the upper-case path is another file
  EXPECT_EQ(normalizeSellerProductImageSelection(files, Qt::CaseInsensitive).files.size(), 1u);  // Windows: the same
  // A Windows path gives its name after the last backslash.
  const SellerProductImagePickResult windows =
      normalizeSellerProductImageSelection({PickedProductImage{QStringLiteral("C:\\photos\\IMG_9.CR3"), {}}}, Qt::CaseInsensitive);
  EXPECT_EQ(windows.skippedRawFiles, QStringList{"IMG_9.CR3"});
}

TEST_F(SellerProductImagePicking, TheDialogOffersTheImageTypesAndACancelGivesNothing) {
  test::ScriptedFileDialogs dialogs;
  const SellerProductImagePickResult cancelled = test::runTask(pickSellerProductImages(nullptr, false));
  EXPECT_EQ(cancelled, SellerProductImagePickResult{});
  // Stops here if no dialog was recorded, since the lines below index the first one.
  ASSERT_EQ(dialogs.opened.size(), 1);
  EXPECT_FALSE(dialogs.opened[0].allowMultiple);
  EXPECT_EQ(dialogs.opened[0].extensions.size(), 15);
  EXPECT_EQ(dialogs.opened[0].extensions.first(), "jpg");
  EXPECT_EQ(dialogs.opened[0].extensions.last(), "orf");

  const QString raw = touch(QStringLiteral("only.CR2"));
  const QString png = touch(QStringLiteral("pic.png"));
  dialogs.nextOpen = QStringList{raw, QStringLiteral(" "), png};
  const SellerProductImagePickResult result = test::runTask(pickSellerProductImages(nullptr));
  // The blank path is dropped without a mention, while the RAW file, having no copy of its own
  // name, is reported as skipped.
  EXPECT_EQ(paths(result), QStringList{"pic.png"});
  EXPECT_EQ(result.files[0].name, "pic.png");
  EXPECT_EQ(result.skippedRawFiles, QStringList{"only.CR2"});
  EXPECT_EQ(productFormImagePickNotice(result, true), QStringLiteral("تم تجاهل ملفات RAW غير المدعومة: only.CR2"));
}

}  // namespace
}  // namespace kivo
