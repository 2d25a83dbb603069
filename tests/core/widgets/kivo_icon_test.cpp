/*
 * Checks that icon names turn into glyphs of the bundled icon font, in the right size, colour and
 * pixel density. The fixture loads the font once, before the first test, since everything else
 * draws with it. The tests render icons to images and judge the pixels: how many are inked,
 * whether two icons differ, and which colour the most opaque one has. The last test follows a
 * label whose colour comes from its palette until one is set.
 */
#include "core/widgets/kivo_icon.h"

#include <QDir>
#include <QFontDatabase>
#include <QImage>
#include <QPalette>

#include <gtest/gtest.h>

namespace kivo {
namespace {

// The icons the screens draw, by the names they use.
const QStringList kScreenIcons = {
    "inventory_2", "receipt_long", "local_shipping", "support_agent", "swap_horiz", "close",
    "arrow_forward", "arrow_back", "info", "business", "verified", "chevron_right",
    "chevron_left", "system_update", "facebook", "photo_camera", "work", "music_note", "open_in_new",
};

class KivoIconTest : public ::testing::Test {
protected:
  // Font registration lasts for the whole process, so once per suite is enough. The assets are
  // looked up under the folder named by the KIVO_TEST_BIN_DIR variable.
  static void SetUpTestSuite() {
    const QString assets = QDir(QString::fromLocal8Bit(qgetenv("KIVO_TEST_BIN_DIR"))).filePath("data/kivo_assets");
    ASSERT_TRUE(loadIconFont(assets)) << assets.toStdString();
  }

  // Pixels at least half opaque.
  static int inkedPixels(const QImage& image) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) n += qAlpha(image.pixel(x, y)) >= 128 ? 1 : 0;
    return n;
  }
  // Edge pixels are only partly covered, so the most opaque pixel is the best sample of the ink
  // colour. A fully transparent image gives 0.
  static QRgb mostOpaquePixel(const QImage& image) {
    QRgb best = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        if (qAlpha(image.pixel(x, y)) > qAlpha(best)) best = image.pixel(x, y);
    return best;
  }
  // Converts to one common format, so comparing two images compares their pixels.
  static QImage drawn(const QString& name, int size = 24, const QColor& color = Qt::black) {
    return iconPixmap(name, size, color).toImage().convertToFormat(QImage::Format_ARGB32);
  }
};

TEST_F(KivoIconTest, TheBundledFontRegistersItsFamily) {
  EXPECT_TRUE(QFontDatabase::families().contains(iconFontFamily()));
  // QFontInfo reports the font Qt matched, so a silent fallback to another family fails here.
  EXPECT_EQ(QFontInfo(iconFont(24)).family(), iconFontFamily());
}

TEST_F(KivoIconTest, EveryScreenIconShapesToOneGlyphAndUnknownNamesDoNot) {
  for (const QString& name : kScreenIcons) EXPECT_TRUE(iconGlyphAvailable(name)) << name.toStdString();
  for (const QString& name : {QString("no_such_icon_here"), QString("xyz"), QString()})
    EXPECT_FALSE(iconGlyphAvailable(name)) << name.toStdString();
}

TEST_F(KivoIconTest, EachNameDrawsItsOwnGlyph) {
  QList<QImage> images;
  for (const QString& name : kScreenIcons) {
    const QImage image = drawn(name);
    const int inked = inkedPixels(image);
    // A glyph: neither blank nor a filled square (the box a missing glyph draws).
    EXPECT_GT(inked, 10) << name.toStdString();
    // For a 24 by 24 image the limit is 576 * 3 / 4 = 432 inked pixels.
    EXPECT_LT(inked, image.width() * image.height() * 3 / 4) << name.toStdString();
    // Compares with each image drawn before, so every pair of names is checked once. Two names
    // falling back to the same glyph would be equal.
    for (int i = 0; i < images.size(); ++i) EXPECT_NE(image, images[i]) << name.toStdString() << " vs " << i;
    images << image;
  }
  EXPECT_EQ(inkedPixels(drawn(QString())), 0);
}

TEST_F(KivoIconTest, DrawsInTheGivenColourAtTheDevicePixelRatio) {
  const struct {
    qreal ratio;
    int size;
    QColor color;
  } cases[] = {{1.0, 18, QColor(0xD4, 0xA1, 0x3A)}, {2.0, 18, QColor(0x22, 0xC5, 0x5E)}, {1.5, 24, Qt::white}};
  for (const auto& c : cases) {
    const QPixmap pixmap = iconPixmap("close", c.size, c.color, c.ratio);
    // The pixmap holds physical pixels: size 18 at ratio 2 gives 36, and 24 at 1.5 also gives 36.
    // Its device independent size stays the one asked for.
    EXPECT_EQ(pixmap.size(), QSize(c.size, c.size) * c.ratio);
    EXPECT_EQ(pixmap.deviceIndependentSize(), QSizeF(c.size, c.size));
    const QRgb ink = mostOpaquePixel(pixmap.toImage().convertToFormat(QImage::Format_ARGB32));
    // Only a fully opaque pixel shows the given colour unblended, so this comes before the colour
    // comparison.
    EXPECT_EQ(qAlpha(ink), 255);
    EXPECT_EQ(QColor(ink).rgb(), c.color.rgb());
  }
  const QIcon icon = iconFor("close", 18, Qt::black);
  EXPECT_FALSE(icon.isNull());
  // The icon carries the size asked for and its double, for screens with a ratio of 2.
  EXPECT_EQ(icon.availableSizes(), QList<QSize>({QSize(18, 18), QSize(36, 36)}));
}

TEST_F(KivoIconTest, TheLabelFollowsThePaletteUntilGivenAColour) {
  KivoIconLabel label("info", 20);
  EXPECT_EQ(label.size(), QSize(20, 20));
  QPalette palette = label.palette();
  palette.setColor(QPalette::WindowText, Qt::red);
  // The new palette must redraw the pixmap, since the colour is baked into it.
  label.setPalette(palette);
  EXPECT_EQ(QColor(mostOpaquePixel(label.pixmap().toImage().convertToFormat(QImage::Format_ARGB32))).rgb(),
            QColor(Qt::red).rgb());
  // From here the given colour wins, although the palette still says red.
  label.setIconColor(Qt::blue);
  EXPECT_EQ(QColor(mostOpaquePixel(label.pixmap().toImage().convertToFormat(QImage::Format_ARGB32))).rgb(),
            QColor(Qt::blue).rgb());

  const QImage before = label.pixmap().toImage();
  label.setIconName("business");
  EXPECT_EQ(label.iconName(), "business");
  EXPECT_NE(label.pixmap().toImage(), before);
}

}  // namespace
}  // namespace kivo
