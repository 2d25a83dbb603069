#include "core/platform/image_picker.h"
#include "support/run_task.h"
#include "support/scripted_file_dialogs.h"

#include <QFileInfo>
#include <QImage>
#include <QImageReader>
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

}  // namespace
}  // namespace kivo
