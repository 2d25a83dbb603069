/*
 * These tests cover a store's QR poster from its parts to the finished PDF: the link it encodes,
 * the name of its file, the choice and loading of decorative photos, and the drawn page. The first
 * tests call free functions with tables of inputs. The last one builds the whole document with
 * every image failing, renders it to pixels and compares the drawn code with a matrix made
 * independently by libqrencode.
 */
#include "features/dashboard/presentation/screens/seller/store/seller_store_qr.h"

#include "core/images/qr_code.h"
#include "features/dashboard/presentation/seller/printing/receipt_test_orders.h"
#include "support/pdf_probe.h"
#include "support/run_task.h"

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QTemporaryDir>
#include <QWidget>

#include <qrencode.h>

#include <gtest/gtest.h>

namespace kivo {
namespace {

TEST(SellerStoreQrLink, TheFrontEndOriginTheStorePathAndOpenApp) {
  const QList<QPair<const char*, const char*>> table{
      {"https://api.x.test/api", "https://x.test/s/42?openApp=1"},
      {"https://api.x.test/api/", "https://x.test/s/42?openApp=1"},
      {"http://shop.test:8080/api", "http://shop.test:8080/s/42?openApp=1"},
      {"https://api./api", "https://api./s/42?openApp=1"},
      {"https://api.x.test/v2/api?lang=ar", "https://x.test/s/42?openApp=1"},
  };
  for (const auto& [base, link] : table) {
    EXPECT_EQ(seller::sellerStoreQrLink(QUrl(QString::fromLatin1(base)), "42").toString(), QString::fromLatin1(link)) << base;
  }
}

// Forbidden characters and whitespace are replaced separately: in "a//  b" the slashes give one
// underscore and the spaces another, hence "a__b". Outer spaces are trimmed first, and a blank
// name falls back to "store".
TEST(SellerStoreQrFileName, RunsOfForbiddenCharactersAndOfSpacesBecomeOneUnderscoreEach) {
  const QList<QPair<const char*, const char*>> table{
      {"a//  b", "kivo_store_qr_a__b.pdf"},
      {"   ", "kivo_store_qr_store.pdf"},
      {" Kivo Cafe ", "kivo_store_qr_Kivo_Cafe.pdf"},
      {"A<>:\"|?*B", "kivo_store_qr_A_B.pdf"},
      {"x\\y\t\nz", "kivo_store_qr_x_y_z.pdf"},
  };
  for (const auto& [name, file] : table) EXPECT_EQ(seller::sellerStoreQrFileName(QString::fromUtf8(name)), file) << name;
}

// Activities match in English or Arabic, ignoring case and outer spaces; unknown or empty ones get
// the general set. Each set holds one distinct address, so the first result tells which set was
// chosen.
TEST(SellerStoreQrPhotos, TheActivityChoosesItsSetAndFailedPhotosMoveUp) {
  RuntimeStoreQrPhotos photos;
  photos.food = {"f1"};
  photos.perfume = {"p1"};
  photos.pharmacy = {"h1"};
  photos.grocery = {"g1"};
  photos.general = {"x1"};
  const QList<QPair<const char*, const char*>> table{{" Restaurant ", "f1"}, {"FOOD", "f1"}, {"مطعم", "f1"}, {"perfumes", "p1"},
                                                     {"عطور", "p1"},        {"صيدلية", "h1"}, {"Supermarket", "g1"}, {"بقالة", "g1"},
                                                     {"other", "x1"},       {"", "x1"}};
  for (const auto& [activity, first] : table) {
    EXPECT_EQ(seller::sellerActivityDecorativeUrls(photos, QString::fromUtf8(activity)).value(0), first) << activity;
  }
  // Four photos of widths 1..4 pixels; the first and third fail.
  const auto png = [](int width) {
    QImage image(width, 1, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
  };
  // Addresses double as image widths, so the surviving images can be recognised by width: 2 and 4
  // remain, in their original order.
  seller::SellerQrImageLoader load = [png](QString address) -> QCoro::Task<std::optional<QByteArray>> {
    if (address == "1" || address == "3") co_return std::nullopt;
    // Bytes that arrive but cannot be decoded are dropped just like a failed download.
    if (address == "5") co_return QByteArray("not a picture");
    co_return png(address.toInt());
  };
  const std::vector<QImage> loaded = test::runTask(seller::loadSellerActivityDecorativeImages(load, {"1", "2", "3", "4", "5"}));
  ASSERT_EQ(loaded.size(), 2u);
  EXPECT_EQ(loaded[0].width(), 2);
  EXPECT_EQ(loaded[1].width(), 4);
}

// With every picture failing the poster is still one A4 page, and the code drawn in the phone's
// tile reads module for module as libqrencode's matrix of the link at level L.
TEST(SellerStoreQrPoster, WithoutAnyPictureItIsOneA4PageCarryingTheCodeOfTheLink) {
  test::useBundledReceiptFont();  // the poster's logo comes from the built project folder
  QWidget page;
  SellerStoreQrDeps deps;
  deps.apiBase = QUrl("https://api.x.test/api");
  deps.photos.food = {"https://photos.test/1.jpg", "https://photos.test/2.jpg"};
  // Fails for the store's profile image as well as for the activity photos.
  deps.loadImage = [](QString) -> QCoro::Task<std::optional<QByteArray>> { co_return std::nullopt; };
  SellerStoreQr qr(&page, deps);
  SellerMeProfilePayload profile;
  profile.id = QStringLiteral("42");
  profile.storeActivity = QStringLiteral("restaurant");
  profile.profileImage = QStringLiteral("https://photos.test/store.png");
  const QByteArray pdf = test::runTask(qr.buildPdf(profile));
  const test::PdfProbe probe = test::probePdf(pdf);
  EXPECT_EQ(probe.pages, 1);
  // A4 is 210 by 297 mm, which is 595.28 by 841.89 points at 72 points to the inch.
  EXPECT_NEAR(probe.pageSizePoints.width(), 595.28, 0.5);
  EXPECT_NEAR(probe.pageSizePoints.height(), 841.89, 0.5);
  EXPECT_TRUE(probe.text.trimmed().isEmpty());

  QTemporaryDir dir;
  const QString png = dir.filePath("poster.png");
  // Four pixels per point, so each module of the code covers many pixels.
  constexpr int dpi = 288;
  ASSERT_TRUE(test::renderPdfPage(pdf, png, dpi));
  const QImage shot(png);
  ASSERT_FALSE(shot.isNull());
  const QString link = QStringLiteral("https://x.test/s/42?openApp=1");
  const QByteArray bytes = link.toUtf8();
  // Version 0 lets libqrencode pick the smallest symbol that fits. The result is owned here and
  // must be released with QRcode_free.
  QRcode* reference = QRcode_encodeData(int(bytes.size()), reinterpret_cast<const unsigned char*>(bytes.constData()), 0, QR_ECLEVEL_L);
  ASSERT_NE(reference, nullptr);
  const int size = reference->width;
  const double pixelsPerPoint = dpi / 72.0;
  // Repeats the poster's layout in points: the left edge comes to 217.64 and the top to 340.945.
  // With a side of 160 the code's centre is at 297.64 by 420.945, the middle of the page. A change
  // in the layout must be made here too.
  const double codeLeft = (595.28 - 250) / 2 + 8 + (250 - 16) / 2.0 - 92 + 12;
  const double codeTop = (841.89 - 500) / 2 + 8 + (500 - 16) / 2.0 - 92 + 12;
  // The link's 29 bytes need a 25-module symbol at level L, so a module is 6.4 points, or 25.6
  // pixels, wide.
  const double module = 160.0 / size;
  int mismatches = 0;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      // Samples the centre of each module, where smoothing along the edges cannot change the
      // reading.
      const QPoint at(int((codeLeft + (x + 0.5) * module) * pixelsPerPoint), int((codeTop + (y + 0.5) * module) * pixelsPerPoint));
      const bool drawnDark = qGray(shot.pixel(at)) < 128;
      // In libqrencode's data only the lowest bit says whether a module is dark; the other bits
      // carry further details.
      if (drawnDark != ((reference->data[y * size + x] & 1) != 0)) ++mismatches;
    }
  }
  QRcode_free(reference);
  EXPECT_EQ(mismatches, 0);
  EXPECT_EQ(encodeQrMatrix(link, QrErrorLevel::low).size, size);
  // Above the code the tile is white.
  EXPECT_EQ(QColor(shot.pixel(int((codeLeft + 80) * pixelsPerPoint), int((codeTop - 6) * pixelsPerPoint))).lightness(), 255);
}

}  // namespace
}  // namespace kivo
