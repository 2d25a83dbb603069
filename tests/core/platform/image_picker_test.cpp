#include "core/platform/image_picker.h"
#include "core/errors/picture_too_large_error.h"
#include "core/utils/file_utils.h"
#include "core/widgets/kivo_snack_bar.h"
#include "support/run_task.h"
#include "support/scripted_file_dialogs.h"

#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

namespace kivo {
namespace {

TEST(ImagePickerTest, OnlyAnImageAboveTheLargestSizeIsScaledAndReencoded) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString original = folder.filePath(QStringLiteral("receipt.png"));
  QImage image(400, 200, QImage::Format_RGB32);
  image.fill(Qt::darkGreen);
  ASSERT_TRUE(image.save(original));
  const QString notAnImage = folder.filePath(QStringLiteral("notes.png"));
  {
    QFile file(notAnImage);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("plain text");
  }

  struct Case {
    QString path;
    std::optional<QSize> maxSize;
    bool reencoded;
    QSize size;
  };
  const Case cases[] = {
      {original, std::nullopt, false, QSize(400, 200)},
      {original, QSize(400, 200), false, QSize(400, 200)},
      {original, QSize(1000, 1000), false, QSize(400, 200)},
      {original, QSize(100, 1000), true, QSize(100, 50)},
      {original, QSize(1000, 100), true, QSize(200, 100)},
      {notAnImage, QSize(10, 10), false, QSize()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path.toStdString() + " " + (c.maxSize ? std::to_string(c.maxSize->width()) : std::string("none")));
    ImagePickOptions options;
    options.quality = 85;
    options.maxSize = c.maxSize;
    const PickedImage picked = prepareImage(c.path, options);
    if (!c.reencoded) {
      EXPECT_EQ(picked.path, c.path);
      EXPECT_EQ(picked.name, QFileInfo(c.path).fileName());
      continue;
    }
    EXPECT_NE(picked.path, c.path);
    EXPECT_EQ(picked.name, "receipt.jpg");
    EXPECT_EQ(QFileInfo(picked.path).fileName(), "receipt.jpg");
    QImageReader reader(picked.path);
    EXPECT_EQ(reader.format(), "jpeg");
    EXPECT_EQ(reader.size(), c.size);
    QFile::remove(picked.path);
    QDir().rmdir(QFileInfo(picked.path).absolutePath());
  }
}

TEST(ImagePickerTest, TwoPicturesOfOneNameDoNotOverwriteEachOther) {
  QTemporaryDir folder;
  const QString original = folder.filePath(QStringLiteral("photo.png"));
  QImage image(300, 300, QImage::Format_RGB32);
  image.fill(Qt::red);
  ASSERT_TRUE(image.save(original));
  ImagePickOptions options;
  options.maxSize = QSize(50, 50);
  const PickedImage first = prepareImage(original, options);
  const PickedImage second = prepareImage(original, options);
  EXPECT_NE(first.path, second.path);
  EXPECT_TRUE(QFileInfo::exists(first.path));
  EXPECT_TRUE(QFileInfo::exists(second.path));
  for (const PickedImage& picked : {first, second}) {
    QFile::remove(picked.path);
    QDir().rmdir(QFileInfo(picked.path).absolutePath());
  }
}

// The gallery's dialog names its kind of file in the language of the page that opens it.
TEST(ImagePickerTest, TheGalleryNamesItsFilesInThePagesLanguage) {
  test::ScriptedFileDialogs dialogs;
  for (const auto& [language, label] : {std::pair{QLocale::English, "Images"}, {QLocale::Arabic, "الصور"}}) {
    QWidget page;
    page.setLocale(QLocale(language, language == QLocale::Arabic ? QLocale::Egypt : QLocale::UnitedStates));
    EXPECT_FALSE(test::runTask(ImagePicker::current().pickImage(&page, ImagePickOptions())).has_value());
    ASSERT_FALSE(dialogs.opened.isEmpty());
    EXPECT_EQ(dialogs.opened.last().filterLabel, QString::fromUtf8(label));
  }
}

// A shown text without the marks that isolate a file name's direction.
QString plain(QString text) { return text.remove(QChar(0x2068)).remove(QChar(0x2069)); }

// In each language, on a page shown in it: picking `refused` answers none, with `english` or
// `arabic` in a snack bar over the page; picking `taken` then hands it over.
void expectRefusedWhenPicked(test::ScriptedFileDialogs& dialogs, const QString& refused, const QString& taken,
                             const char* english, const char* arabic) {
  for (const auto& [language, refusal] : {std::pair{QLocale::English, english}, {QLocale::Arabic, arabic}}) {
    SCOPED_TRACE(refusal);
    QWidget page;
    page.setLocale(QLocale(language, language == QLocale::Arabic ? QLocale::Egypt : QLocale::UnitedStates));
    page.resize(800, 600);
    page.show();
    dialogs.nextOpen = QStringList{refused};
    EXPECT_FALSE(test::runTask(pickImageOrNone(&page, ImagePickOptions())).has_value());
    KivoSnackBar* shown = KivoSnackBar::current(&page);
    ASSERT_NE(shown, nullptr) << "no refusal shown";
    EXPECT_EQ(plain(shown->findChild<QLabel*>()->text()), QString::fromUtf8(refusal));
    dialogs.nextOpen = QStringList{taken};
    const std::optional<PickedImage> picked = test::runTask(pickImageOrNone(&page, ImagePickOptions()));
    ASSERT_TRUE(picked.has_value());
    EXPECT_EQ(picked->path, taken);
  }
}

// A picked file far larger than any receipt or photo (a disk image, a video given a picture's
// name) is refused when it is picked, with the reason in the page's language; it is never read.
TEST(ImagePickerTest, AFileLargerThanAnyPictureIsRefusedWhenPicked) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString huge = folder.filePath(QStringLiteral("scan.png"));
  {
    QFile file(huge);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_TRUE(file.resize(200LL * 1024 * 1024));  // sparse: nothing of it is on the disk
  }
  const QString picture = folder.filePath(QStringLiteral("receipt.png"));
  QImage image(40, 20, QImage::Format_RGB32);
  image.fill(Qt::darkGreen);
  ASSERT_TRUE(image.save(picture));
  test::ScriptedFileDialogs dialogs;
  expectRefusedWhenPicked(dialogs, huge, picture, "scan.png is larger than 64 MB, too large for a picture.",
                          "الملف scan.png أكبر من 64 ميجابايت، أكبر من أن يكون صورة.");

  // At the bound a file is still taken and read; one byte more is refused where it is read too
  // (a file that grew after it was picked).
  QWidget page;
  page.resize(800, 600);
  page.show();
  const QString grown = folder.filePath(QStringLiteral("grown.jpg"));
  QFile file(grown);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  ASSERT_TRUE(file.resize(kMaxPictureFileBytes));
  dialogs.nextOpen = QStringList{grown};
  EXPECT_TRUE(test::runTask(pickImageOrNone(&page, ImagePickOptions())).has_value());
  const std::optional<QByteArray> read = readPickedPicture(&page, grown);
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(read->size(), kMaxPictureFileBytes);
  EXPECT_EQ(KivoSnackBar::current(&page), nullptr);
  ASSERT_TRUE(file.resize(kMaxPictureFileBytes + 1));
  EXPECT_FALSE(readPickedPicture(&page, grown).has_value());
  ASSERT_NE(KivoSnackBar::current(&page), nullptr);
  EXPECT_EQ(plain(KivoSnackBar::current(&page)->findChild<QLabel*>()->text()), "grown.jpg is larger than 64 MB, too large for a picture.");
}

// A PNG of nothing but its header: `width` x `height` pixels as it claims, a few dozen bytes.
QByteArray claimedPngOf(quint32 width, quint32 height) {
  const auto crc = [](const QByteArray& bytes) {
    quint32 value = 0xFFFFFFFFu;
    for (const char byte : bytes) {
      value ^= static_cast<unsigned char>(byte);
      for (int bit = 0; bit < 8; ++bit) value = (value >> 1) ^ (0xEDB88320u & (0u - (value & 1u)));
    }
    return ~value;
  };
  const auto bigEndian = [](quint32 value) {
    QByteArray bytes(4, '\0');
    for (int i = 0; i < 4; ++i) bytes[i] = static_cast<char>(value >> (24 - 8 * i));
    return bytes;
  };
  const auto chunk = [&](const QByteArray& type, const QByteArray& data) {
    return bigEndian(static_cast<quint32>(data.size())) + type + data + bigEndian(crc(type + data));
  };
  const QByteArray header = bigEndian(width) + bigEndian(height) + QByteArray("\x08\x02\x00\x00\x00", 5);
  return QByteArray("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", header) + chunk("IDAT", {}) + chunk("IEND", {});
}

// A picked picture whose header claims more pixels than any photo (100,000 x 100,000, a file of a
// few bytes) is refused when it is picked, and where it is read for an upload, before anything
// decodes it; a 200-megapixel phone photo's header is taken.
TEST(ImagePickerTest, APictureClaimingMorePixelsThanAnyPhotoIsRefusedBeforeItIsHandedOn) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const auto write = [&folder](const QString& name, const QByteArray& bytes) {
    const QString path = folder.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
  };
  const QString huge = write(QStringLiteral("huge.png"), claimedPngOf(100000, 100000));
  const QString photo = write(QStringLiteral("photo.png"), claimedPngOf(16320, 12240));
  ASSERT_EQ(QImageReader(huge).size(), QSize(100000, 100000));
  test::ScriptedFileDialogs dialogs;
  expectRefusedWhenPicked(dialogs, huge, photo, "huge.png is larger than 250 megapixels, too large for a picture.",
                          "الملف huge.png أكبر من 250 ميجابكسل، أكبر من أن يكون صورة.");
  EXPECT_THROW(readPictureFileBytes(huge), PictureTooLargeError);
  EXPECT_TRUE(readPictureFileBytes(photo).has_value());
}

}  // namespace
}  // namespace kivo
