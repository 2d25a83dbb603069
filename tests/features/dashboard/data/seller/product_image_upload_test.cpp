// Picked product pictures: their preparation under 2 MiB, the batches of four with equal pictures
// sent once, the 429 waits on the manual clock, and the small inline pictures of the bulk import.

#include "features/dashboard/data/seller/product_image_upload.h"
#include "features/dashboard/data/seller/seller_portal_repository.h"

#include "core/errors/format_app_error.h"
#include "core/errors/state_error.h"
#include "core/network/api_exceptions.h"
#include "core/utils/json_read.h"
#include "support/manual_time_source.h"
#include "support/qtry.h"
#include "support/run_task.h"
#include "support/task_outcome.h"
#include "support/test_http_client.h"

#include <QBuffer>
#include <QFile>
#include <QImageWriter>
#include <QPainter>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using namespace std::chrono_literals;

namespace kivo {
namespace {

using test::FakeResponse;
using test::runTask;

// The limit is inclusive: a picture of exactly this size is sent untouched and an encoding of this
// size is accepted. One byte more starts or continues the shrinking.
constexpr qsizetype twoMiB = 2 * 1024 * 1024;

// A codec whose pictures are "PIC <width>x<height>" texts and whose JPEG sizes the test decides,
// so the ladders and shrinking can be followed without megabytes of real pictures.
class ScriptedImageCodec : public ProductImageCodec {
public:
  // The default of 1000 bytes is below both the 2 MiB and the 32 KiB limit, so the first encoding
  // is accepted unless a test replaces this function.
  std::function<qsizetype(int width, int height, int quality)> sizeOf = [](int, int, int) { return 1000; };
  // Mutable because encodeJpeg is const. Tests clear it between cases, or the encodings of one
  // case would be counted in the next.
  mutable QStringList encodings;  // "<width>x<height>@<quality>", in order

  // Only the first 20 bytes are examined, so megabytes of padding cost nothing. Other content,
  // such as picked("1"), counts as undecodable.
  std::optional<QImage> decode(const QByteArray& bytes) const override {
    static const QRegularExpression picture(QStringLiteral("^PIC (\\d+)x(\\d+)"));
    const QRegularExpressionMatch match = picture.match(QString::fromLatin1(bytes.left(20)));
    if (!match.hasMatch()) return std::nullopt;
    // One bit per pixel keeps even a 3000x2000 picture at about 750 kB. Only its dimensions
    // matter.
    return QImage(match.captured(1).toInt(), match.captured(2).toInt(), QImage::Format_Mono);
  }
  QByteArray encodeJpeg(const QImage& image, int quality) const override {
    encodings.append(QStringLiteral("%1x%2@%3").arg(image.width()).arg(image.height()).arg(quality));
    // The filler is no real JPEG. Just its length matters to the code that picks a quality.
    return QByteArray(sizeOf(image.width(), image.height(), quality), 'j');
  }
  // Takes the requested size as given, so the sizes recorded in encodings are those computed by
  // the code under test, rounding included.
  QImage resized(const QImage&, int width, int height) const override { return QImage(width, height, QImage::Format_Mono); }
};

// The size includes the "PIC" header, so a picture asked for at twoMiB is exactly that long and
// can test the limit itself.
QByteArray scriptedPicture(int width, int height, qsizetype size) {
  QByteArray bytes = QStringLiteral("PIC %1x%2 ").arg(width).arg(height).toLatin1();
  return bytes + QByteArray(size - bytes.size(), '.');
}

// The path stays empty so that the given bytes are used; when a path is set, the file is read
// instead.
PickedProductImage picked(QByteArray bytes, QString name = QStringLiteral("photo.png")) {
  return PickedProductImage{.path = {}, .name = std::move(name), .bytes = std::move(bytes)};
}

// Builds a reply with numbered addresses: urls(1, 5) lists only products/5.jpg, which lets a
// second batch continue the numbering of the first.
Json urls(int count, int first = 1) {
  Json list = Json::array();
  for (int i = 0; i < count; ++i) list.push_back("products/" + std::to_string(first + i) + ".jpg");
  return Json{{"images", list}};
}

// The repository is built on the client, the codec and the clock. It is declared last, so it is
// destroyed before them.
class ProductImageUploadTest : public ::testing::Test {
protected:
  ProductImageUploadTest() {
    EXPECT_TRUE(m_service.start());
    m_http = test::makeTestHttpClient(m_service);
    m_repository = std::make_unique<SellerPortalRepository>(*m_http, m_codec, m_clock);
  }
  QList<test::RecordedRequest> uploads() const { return m_service.requestsTo("POST", "/api/seller/products/images"); }

  test::FakeService m_service;
  std::unique_ptr<KivoHttpClient> m_http;
  test::ManualTimeSource m_clock;
  ScriptedImageCodec m_codec;
  std::unique_ptr<SellerPortalRepository> m_repository;
};

TEST_F(ProductImageUploadTest, EqualPicturesOfABatchGoOnceAndShareTheirAddress) {
  m_service.on("POST", "/api/seller/products/images", FakeResponse::json(200, urls(2)));
  // The two equal pictures have different names, so they must be matched by their bytes. Three
  // inputs become two parts, and the first address is given out twice.
  const QStringList result = runTask(m_repository->uploadProductImages(
      {picked("same bytes", "a.png"), picked("same bytes", "b.PNG"), picked("other", "c.png")}));
  ASSERT_EQ(uploads().size(), 1);
  const auto parts = uploads()[0].parts;  // a copy: the list of records is a temporary
  ASSERT_EQ(parts.size(), 2);
  EXPECT_EQ(parts[0].name, "images[]");
  EXPECT_EQ(parts[0].body, "same bytes");
  EXPECT_EQ(parts[0].contentType, "image/png");
  EXPECT_EQ(parts[1].body, "other");
  EXPECT_EQ(result, (QStringList{"products/1.jpg", "products/1.jpg", "products/2.jpg"}));
}

TEST_F(ProductImageUploadTest, AddressesAreMatchedOrTheUploadFails) {
  // The contents must differ: equal ones would be merged into one part, and the counts in the
  // messages below would no longer be 3.
  const std::vector<PickedProductImage> three{picked("1"), picked("2"), picked("3")};
  // One address more than needed: the first three are used in order and the fourth is dropped.
  m_service.on("POST", "/api/seller/products/images", FakeResponse::json(200, urls(4)));
  EXPECT_EQ(runTask(m_repository->uploadProductImages(three)),
            (QStringList{"products/1.jpg", "products/2.jpg", "products/3.jpg"}));
  // Too few addresses is reported with both counts. Blank and null entries do not count as
  // addresses, so a list of only those gives the same message as a reply that is a plain string.
  const std::pair<Json, QString> failures[] = {
      {urls(2), "Image upload failed: server returned 2 URLs for 3 images."},
      {Json{{"images", Json::array({"  ", nullptr})}}, "Image upload failed: server did not return image URLs."},
      {Json("done"), "Image upload failed: server did not return image URLs."},
  };
  for (const auto& [reply, message] : failures) {
    m_service.on("POST", "/api/seller/products/images", FakeResponse::json(200, reply));
    try {
      runTask(m_repository->uploadProductImages(three));
      // Reached only if the upload did not throw; without it a missing error would pass unnoticed.
      ADD_FAILURE() << message.toStdString();
    } catch (const StateError& error) {
      EXPECT_EQ(error.message(), message);
    }
  }
  // The service is still scripted with the "done" reply that failed just above, yet an empty
  // selection succeeds with an empty result.
  EXPECT_TRUE(runTask(m_repository->uploadProductImages({})).isEmpty());
}

TEST(ProductImageReplies, AddressesComeFromEveryReplyShape) {
  using product_images::extractImageUrls;
  // Plain strings keep their spaces. When "images" is not a list, the lists inside "data" are
  // tried; in the third case a blank "path" discards its entry even though a "url" follows, the
  // number 7 becomes "7" and null is dropped. In the fourth, "full_url" wins over "image", the
  // entry without an address is skipped, and "data" is not consulted because the outer list gave a
  // result.
  const std::pair<const char*, QStringList> cases[] = {
      {R"(["a.jpg", " b.jpg "])", {"a.jpg", " b.jpg "}},
      {R"({"files": [{"url": "u.jpg"}]})", {"u.jpg"}},
      {R"({"images": "x", "data": {"files": [{"url": "d.jpg"}, {"path": " ", "url": "lost.jpg"}, 7, null]}})",
       {"d.jpg", "7"}},
      {R"({"images": [{"image": "i.jpg", "full_url": "f.jpg"}, {"name": "n"}], "data": {"images": ["no"]}})", {"f.jpg"}},
      {R"({"data": []})", {}},
  };
  for (const auto& [body, expected] : cases) EXPECT_EQ(extractImageUrls(Json::parse(body)), expected) << body;
}

TEST(ProductImageNames, FileNamesAreSafeSlugsWithAKnownExtension) {
  using product_images::safeUploadFilename;
  // Each name becomes a lower-case slug, 16 digits and an extension. A stem with no usable letters
  // becomes "product-image", a blank name becomes "image", and an unknown or absent extension
  // becomes jpg. The forced extension replaces the one in the name, as needed when a PNG has been
  // encoded again as JPEG.
  const std::tuple<QString, std::optional<QString>, QString> cases[] = {
      {"  Cat Photo!.PNG ", std::nullopt, "^cat-photo-\\d{16}\\.png$"},
      {"صورة.jpeg", std::nullopt, "^product-image-\\d{16}\\.jpeg$"},
      {".jpg", std::nullopt, "^jpg-\\d{16}\\.jpg$"},
      {"scan.tiff", std::nullopt, "^scan-\\d{16}\\.jpg$"},
      {"noext", std::nullopt, "^noext-\\d{16}\\.jpg$"},
      {"trailing.", std::nullopt, "^trailing-\\d{16}\\.jpg$"},
      {"  ", std::nullopt, "^image-\\d{16}\\.jpg$"},
      {"big.png", QString("jpg"), "^big-\\d{16}\\.jpg$"},
      {"--a__b--.gif", std::nullopt, "^a-b-\\d{16}\\.gif$"},
  };
  // The 16 digits are matched by pattern because they are not fixed, so the name printed on
  // failure comes from a second call and may differ from the one that failed.
  for (const auto& [name, forced, pattern] : cases) {
    EXPECT_TRUE(QRegularExpression(pattern).match(safeUploadFilename(name, forced)).hasMatch())
        << name.toStdString() << " gave " << safeUploadFilename(name, forced).toStdString();
  }
  // The blank name makes the path count. It is trimmed and cut after the last backslash, whatever
  // system the test runs on.
  EXPECT_EQ(product_images::pickedImageName({.path = " C:\\pics\\Cat.PNG ", .name = " "}), "Cat.PNG");
  EXPECT_EQ(product_images::pickedImageName({.path = "", .name = ""}), "image.jpg");
  EXPECT_EQ(product_images::mediaTypeForImageFilename("a.HEIC"), "image/heic");
  EXPECT_EQ(product_images::mediaTypeForImageFilename("a.jpeg"), "image/jpeg");
  // A name without a dot is itself looked up as the extension.
  EXPECT_EQ(product_images::mediaTypeForImageFilename("webp"), "image/webp");
}

TEST_F(ProductImageUploadTest, APickedFileIsReadFromItsPathAndNamedAfterIt) {
  QTemporaryDir folder;
  // Where a backslash is an ordinary file name character, this creates one file whose whole name
  // looks like a Windows path, and the uploaded name must still start at "Cat".
  const QString path = folder.filePath(QStringLiteral("C:\\pics\\Cat.PNG"));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("png bytes");
  file.close();
  m_service.on("POST", "/api/seller/products/images", FakeResponse::json(200, urls(1)));
  // Both sources are filled on purpose: the body checked below shows that the file wins over the
  // bytes.
  runTask(m_repository->uploadProductImages({PickedProductImage{.path = path, .name = "", .bytes = "ignored"}}));
  const auto part = uploads().at(0).parts.at(0);
  EXPECT_TRUE(QRegularExpression("^cat-\\d{16}\\.png$").match(QString::fromUtf8(part.filename)).hasMatch()) << part.filename.toStdString();
  EXPECT_EQ(part.contentType, "image/png");
  EXPECT_EQ(part.body, "png bytes");
  // A file that cannot be opened ends the upload with a StateError, not with an empty part.
  EXPECT_THROW(runTask(m_repository->uploadProductImages({PickedProductImage{.path = folder.filePath("missing.png")}})),
               StateError);
}

TEST_F(ProductImageUploadTest, APickedFileLargerThanAnyPictureIsRefusedBeforeItIsReadWhole) {
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("holiday.mp4.jpg"));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // 200 MiB is well above the 64 MB limit, so the refusal does not hang on how the limit is
  // rounded.
  ASSERT_TRUE(file.resize(200LL * 1024 * 1024));  // sparse: nothing of it is on the disk
  file.close();
  const PickedProductImage huge{.path = path, .name = QStringLiteral("holiday.mp4.jpg"), .bytes = {}};
  try {
    const QByteArray bytes = product_images::pickedImageBytes(huge);
    ADD_FAILURE() << "read whole: " << bytes.size() << " bytes";
  } catch (...) {
    ErrorTextContext english;
    // The formatted text wraps the file name in the invisible Unicode isolates U+2068 and U+2069.
    // They are removed so that the visible text can be compared. The call sits inside the handler
    // because current_exception has a value only there.
    EXPECT_EQ(formatAppError(english, std::current_exception()).remove(QChar(0x2068)).remove(QChar(0x2069)),
              "holiday.mp4.jpg is larger than 64 MB, too large for a picture.");
  }
  if (HasFailure()) return;  // the upload below would send the whole file
  m_service.on("POST", "/api/seller/products/images", FakeResponse::json(200, urls(1)));
  EXPECT_ANY_THROW(runTask(m_repository->uploadProductImages({huge})));
  // The upload has to fail before a request is made, not after the service has received something.
  EXPECT_TRUE(uploads().isEmpty());
}

TEST_F(ProductImageUploadTest, LargePicturesWalkTheQualityLadderThenShrinkWhileBothSidesExceed1400) {
  m_service.on("POST", "/api/seller/products/images", FakeResponse::json(200, urls(1)));
  struct Case {
    const char* rule;
    int width, height;
    std::function<qsizetype(int, int, int)> sizeOf;
    QStringList encodings;
  };
  // Qualities fall from 86 to 58 in steps of 4, and the first result of at most 2 MiB is taken.
  // Shrinking needs both sides above 1400, so 1400x3000 stays as it is and goes out at 58 although
  // still too large. For 2000x1700, 0.85 gives 1700x1445, and the second ladder starts at 82; the
  // scripted size fits at 78, so it ends there.
  const Case cases[] = {
      {"fits at the first quality", 3000, 2000, [](int, int, int) { return twoMiB; }, {"3000x2000@86"}},
      {"too large at 58, but 1400 wide: sent at 58 unshrunk", 1400, 3000, [](int, int, int) { return twoMiB + 1; },
       {"1400x3000@86", "1400x3000@82", "1400x3000@78", "1400x3000@74", "1400x3000@70", "1400x3000@66",
        "1400x3000@62", "1400x3000@58"}},
      {"shrinks by 0.85 and walks the second ladder", 2000, 1700,
       [](int w, int, int q) { return w < 2000 && q <= 78 ? 100 : twoMiB + 1; },
       {"2000x1700@86", "2000x1700@82", "2000x1700@78", "2000x1700@74", "2000x1700@70", "2000x1700@66",
        "2000x1700@62", "2000x1700@58", "1700x1445@82", "1700x1445@78"}},
  };
  for (const Case& c : cases) {
    m_codec.encodings.clear();
    m_codec.sizeOf = c.sizeOf;
    // Earlier requests are dropped so that index 0 below is the upload of this case.
    m_service.clearRequests();
    // The source is 3 MiB, above the limit, so it is prepared. Its .png name has to change to .jpg
    // along with the content.
    runTask(m_repository->uploadProductImages({picked(scriptedPicture(c.width, c.height, 3 * 1024 * 1024), "big.png")}));
    EXPECT_EQ(m_codec.encodings, c.encodings) << c.rule;
    const auto part = uploads().at(0).parts.at(0);
    EXPECT_TRUE(part.filename.endsWith(".jpg")) << c.rule;
    EXPECT_EQ(part.contentType, "image/jpeg") << c.rule;
  }
  // At most 2 MiB, or undecodable: sent as it is, under its own extension.
  m_codec.encodings.clear();
  m_service.clearRequests();
  // Two different pictures are sent, so the reply needs two addresses; one would fail the upload.
  m_service.on("POST", "/api/seller/products/images", FakeResponse::json(200, urls(2)));
  runTask(m_repository->uploadProductImages({picked(scriptedPicture(3000, 3000, twoMiB), "small.webp"),
                                            picked(QByteArray(3 * 1024 * 1024, 'h'), "photo.heic")}));
  // Nothing was encoded, for two reasons: the first picture is exactly at the limit, and the
  // second is above it but cannot be decoded, so it goes out at its full 3 MiB.
  EXPECT_TRUE(m_codec.encodings.isEmpty());
  const auto parts = uploads().at(0).parts;
  EXPECT_EQ(parts.at(0).body.size(), twoMiB);
  EXPECT_TRUE(parts.at(0).filename.endsWith(".webp"));
  EXPECT_EQ(parts.at(1).contentType, "image/heic");
}

TEST_F(ProductImageUploadTest, FiveFilesGoAsTwoBatchesPausedOnTheClock) {
  // The reply depends on the batch: four parts get addresses 1 to 4, and the single part of the
  // second batch gets address 5.
  m_service.on("POST", "/api/seller/products/images", [](const test::RecordedRequest& request) {
    return FakeResponse::json(200, urls(static_cast<int>(request.parts.size()), request.parts.size() == 4 ? 1 : 5));
  });
  const auto outcome = test::startTask(m_repository->uploadProductImages(
      {picked("1"), picked("2"), picked("3"), picked("4"), picked("5")}));
  // Waits in real time until the first batch is answered and the pause has begun. Advancing the
  // clock earlier would have no timer to move.
  QTRY_COMPARE(m_clock.pendingTimerCount(), 1);
  EXPECT_EQ(uploads().size(), 1);
  // The pause is 1200 ms: nothing may happen at 1199 and the next millisecond releases the second
  // batch.
  m_clock.advance(1199ms);
  // The manual clock stands still here; the real 50 ms give a request sent too early time to
  // arrive and be counted.
  QTest::qWait(50);
  EXPECT_EQ(uploads().size(), 1);
  m_clock.advance(1ms);
  ASSERT_TRUE(outcome->wait());
  ASSERT_FALSE(outcome->error);
  EXPECT_EQ(uploads().size(), 2);
  EXPECT_EQ(uploads()[1].parts.size(), 1);
  EXPECT_EQ(outcome->value->size(), 5);
  // The addresses of both batches are joined in the order of the pictures.
  EXPECT_EQ(outcome->value->last(), "products/5.jpg");
}

TEST_F(ProductImageUploadTest, ARefusedBatchIsSentAgainWithANewFormAfterItsRetryAfterPlusOneSecond) {
  m_service.onSequence("POST", "/api/seller/products/images",
                       {FakeResponse::json(429, Json::object()).withHeader("Retry-After", "3"),
                        FakeResponse::json(200, urls(1))});
  const auto outcome = test::startTask(m_repository->uploadProductImages({picked("1")}));
  QTRY_COMPARE(m_clock.pendingTimerCount(), 1);
  // Retry-After is 3 seconds and one is added, so the wait ends at 4000 ms. At 3999 the batch must
  // still be held back.
  m_clock.advance(3999ms);
  QTest::qWait(50);
  EXPECT_EQ(uploads().size(), 1);
  m_clock.advance(1ms);
  ASSERT_TRUE(outcome->wait());
  ASSERT_FALSE(outcome->error);
  ASSERT_EQ(uploads().size(), 2);
  EXPECT_EQ(uploads()[1].parts.size(), 1);
  // The second form has to carry the picture again, not an empty or already consumed body.
  EXPECT_EQ(uploads()[1].parts[0].body, "1");
  EXPECT_NE(uploads()[0].header("Content-Type"), uploads()[1].header("Content-Type"));  // a new form, a new boundary
}

TEST_F(ProductImageUploadTest, TheSixthRefusalReachesTheCallerAndCancellingEndsTheWait) {
  m_service.on("POST", "/api/seller/products/images", FakeResponse::json(429, Json::object()));
  const auto outcome = test::startTask(m_repository->uploadProductImages({picked("1")}));
  // Five waits separate six attempts. No Retry-After is sent, so the repository picks the delays
  // itself, and 65 seconds is enough to outlast each of them.
  for (int wait = 0; wait < 5; ++wait) {
    QTRY_COMPARE(m_clock.pendingTimerCount(), 1);
    m_clock.advance(65s);
  }
  ASSERT_TRUE(outcome->wait());
  ASSERT_NE(outcome->errorAs<ApiException>(), nullptr);
  // After the last attempt the 429 itself is passed on, so the caller can still read the status.
  EXPECT_EQ(outcome->errorAs<ApiException>()->statusCode(), 429);
  EXPECT_EQ(uploads().size(), 6);

  m_service.clearRequests();
  CancelToken cancel;
  const auto cancelled = test::startTask(m_repository->uploadProductImages({picked("1")}, cancel));
  QTRY_COMPARE(m_clock.pendingTimerCount(), 1);
  // The clock is not advanced after this, so only the cancellation can end the wait.
  cancel.cancel();
  ASSERT_TRUE(cancelled->wait());
  ASSERT_NE(cancelled->errorAs<NetworkException>(), nullptr);
  EXPECT_EQ(cancelled->errorAs<NetworkException>()->kind(), HttpErrorKind::cancelled);
  // The timer must be gone too, and the count of one request shows that no second attempt
  // followed.
  EXPECT_EQ(m_clock.pendingTimerCount(), 0);
  EXPECT_EQ(uploads().size(), 1);
}

TEST(ProductImageRetryAfter, OnlyPositiveSecondsOrAComingMomentCount) {
  const QDateTime now(QDate(2025, 1, 15), QTime(10, 0), Qt::UTC);
  // Each accepted value gets one extra second: 3 gives 4 s. A moment is taken relative to 10:00:00
  // UTC, so 12:00:10+02:00 is 10:00:10 UTC, 10 s ahead, and gives 11 s. Zero, negative numbers,
  // past moments and the textual HTTP date form give no delay.
  const std::pair<const char*, std::optional<std::chrono::milliseconds>> cases[] = {
      {"3", 4s},
      {" 10 ", 11s},
      {"0", std::nullopt},
      {"-5", std::nullopt},
      {"Wed, 15 Jan 2025 10:00:10 GMT", std::nullopt},
      {"2025-01-15T10:00:10Z", 11s},
      {"2025-01-15T12:00:10+02:00", 11s},
      {"2025-01-15T09:59:59Z", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& [value, wait] : cases) {
    EXPECT_EQ(product_images::retryAfterDelay(HttpHeaders{{"retry-after", value}}, now), wait) << value;
  }
  EXPECT_EQ(product_images::retryAfterDelay(HttpHeaders{}, now), std::nullopt);
}

// ---- The real codec on real pictures ---------------------------------------------------------

QByteArray encoded(const QImage& image, const char* format, QImageIOHandler::Transformations transformation = {}) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, format);
  // For JPEG the transformation is stored as orientation metadata while the pixels stay as they
  // are, so the decoder has to apply it.
  writer.setTransformation(transformation);
  EXPECT_TRUE(writer.write(image)) << writer.errorString().toStdString();
  return bytes;
}

QImage plainPicture(int width, int height, QColor colour = QColor(200, 120, 40)) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(colour);
  return image;
}

TEST(ProductImageCodecTest, DecodesByContentAppliesOrientationAndFlattensTransparencyOntoWhite) {
  const ProductImageCodec& codec = ProductImageCodec::standard();
  const std::optional<QImage> png = codec.decode(encoded(plainPicture(30, 20), "png"));
  ASSERT_TRUE(png);
  EXPECT_EQ(png->size(), QSize(30, 20));
  const std::optional<QImage> turned = codec.decode(encoded(plainPicture(30, 20), "jpeg", QImageIOHandler::TransformationRotate90));
  ASSERT_TRUE(turned);
  // A quarter turn swaps the sides. If the orientation were ignored, the size would still be
  // 30x20.
  EXPECT_EQ(turned->size(), QSize(20, 30));
  EXPECT_FALSE(codec.decode("not a picture"));

  QImage clear(16, 16, QImage::Format_ARGB32);
  clear.fill(Qt::transparent);
  const QByteArray jpeg = codec.encodeJpeg(clear, 90);
  // FF D8 is the marker that opens a JPEG stream.
  EXPECT_TRUE(jpeg.startsWith("\xFF\xD8"));
  const std::optional<QImage> back = codec.decode(jpeg);
  ASSERT_TRUE(back);
  // Qt::transparent is black with zero alpha, so merely dropping the alpha would give a value near
  // 0. The threshold stays below 255 to allow for JPEG loss.
  EXPECT_GT(qGray(back->pixel(8, 8)), 245);
}

class BulkImportPicturesTest : public test::RepositoryTest<SellerPortalRepository> {
protected:
  static QImage fromDataAddress(const QString& address) {
    EXPECT_TRUE(address.startsWith("data:image/jpeg;base64,"));
    QImage image;
    // 23 is the length of the prefix checked above; the rest is the base64 text.
    image.loadFromData(QByteArray::fromBase64(address.mid(23).toLatin1()));
    return image;
  }
};

TEST_F(BulkImportPicturesTest, PicturesAreScaledToAtMost640AndCarriedAsJpegDataAddresses) {
  // The longer side becomes 640 and the other is rounded: 800 * 640 / 1200 = 426.7 gives 427, and
  // 300 * 640 / 1300 = 147.7 gives 148. 500x300 already fits and is not enlarged. The BMP is named
  // photo.png like the others, so its content decides how it is decoded.
  const QStringList addresses = m_repository->encodeProductImagesForBulkImport(
      {picked(encoded(plainPicture(1200, 800), "png")), picked(encoded(plainPicture(500, 300), "png")),
       picked(encoded(plainPicture(300, 1300), "bmp"))});
  ASSERT_EQ(addresses.size(), 3);
  EXPECT_EQ(fromDataAddress(addresses[0]).size(), QSize(640, 427));
  EXPECT_EQ(fromDataAddress(addresses[1]).size(), QSize(500, 300));
  EXPECT_EQ(fromDataAddress(addresses[2]).size(), QSize(148, 640));
  EXPECT_TRUE(m_repository->encodeProductImagesForBulkImport({}).isEmpty());
}

TEST_F(BulkImportPicturesTest, AnUndecodableFileGoesUnchangedOnlyUpTo32KiB) {
  const QByteArray limit(32768, 'x');
  const QStringList addresses = m_repository->encodeProductImagesForBulkImport({picked(limit, "a.heic")});
  // The bytes are passed on as they are, under the JPEG media type even though the file is named
  // .heic.
  EXPECT_EQ(addresses, QStringList{"data:image/jpeg;base64," + QString::fromLatin1(limit.toBase64())});
  try {
    // The first file is small enough to pass, but the second is one byte over, and that one file
    // fails the whole call.
    m_repository->encodeProductImagesForBulkImport({picked("x"), picked(QByteArray(32769, 'x'))});
    ADD_FAILURE() << "an undecodable file above 32 KiB went through";
  } catch (const StateError& error) {
    EXPECT_EQ(error.message(), "Image could not be decoded for bulk import.");
  }
}

TEST(BulkImportPictureLadder, QualityFallsThenBothSidesShrinkAt42) {
  test::FakeService service;
  ASSERT_TRUE(service.start());
  const auto http = test::makeTestHttpClient(service);
  ScriptedImageCodec codec;
  const SellerPortalRepository repository(*http, codec);
  struct Case {
    const char* rule;
    std::function<qsizetype(int, int, int)> sizeOf;
    QStringList encodings;
  };
  // The limit is 32768 bytes, inclusive. Quality falls from 72 to 30 in steps of 6 at full size,
  // then both sides are multiplied by 0.85 at quality 42: 640x427, 544x363, 462x309. It stops
  // there because 309 is not above 320, and the call returns normally although the scripted size
  // is still 40000.
  const Case cases[] = {
      {"exactly 32 KiB stands at 72", [](int, int, int) { return 32768; }, {"640x427@72"}},
      {"one byte more is encoded again at 66", [](int, int, int q) { return q == 72 ? 32769 : 100; },
       {"640x427@72", "640x427@66"}},
      {"after 30 both sides shrink at 42 until a side is 320 or less", [](int, int, int) { return 40000; },
       {"640x427@72", "640x427@66", "640x427@60", "640x427@54", "640x427@48", "640x427@42", "640x427@36",
        "640x427@30", "544x363@42", "462x309@42"}},
  };
  for (const Case& c : cases) {
    codec.encodings.clear();
    codec.sizeOf = c.sizeOf;
    // The source is only 100 bytes, so unlike in the upload, a small file is scaled and encoded
    // all the same.
    repository.encodeProductImagesForBulkImport({picked(scriptedPicture(1200, 800, 100))});
    EXPECT_EQ(codec.encodings, c.encodings) << c.rule;
  }
}

TEST_F(BulkImportPicturesTest, BulkSavesAndSkuJobsSendTheirBodies) {
  EXPECT_EQ(runTask(m_repository->createProductsBulk(Json::array())), (Json{{"count", 0}}));
  // The empty list is answered with a count of 0 without asking the service.
  EXPECT_EQ(m_service.requestCount(), 0);
  // One reply serves all the calls below, each reading its own fields. The numeric operation id
  // has to come out as text, the "updated" text as a number, and the path and source name trimmed.
  m_service.on("*", "/api/*", FakeResponse::json(200, Json::parse(R"({"created": 2, "updated": "7", "operation_id": 9,
    "image": {"path": " p.jpg ", "sourceUrl": "s", "source_name": " Web "}})")));
  EXPECT_EQ(runTask(m_repository->createProductsBulk(Json::parse(R"([{"name": "A"}])")))["created"], 2);
  EXPECT_EQ(runTask(m_repository->previewSkuImagesForStore(true)).operationId, "9");
  SellerSkuImagePreviewCandidate chosen;
  chosen.productId = "12";
  chosen.imageUrl = "https://img/x.jpg";
  EXPECT_EQ(runTask(m_repository->applySkuImageReview({chosen})), 7);
  // A blank name is left out of the body altogether, and the SKU is trimmed. The later call with a
  // name sends both.
  const auto stored = runTask(m_repository->importProductImageBySku("  ", " SKU-1 "));
  ASSERT_TRUE(stored);
  EXPECT_EQ(*stored, (SellerStoredProductImageResult{"p.jpg", "s", "Web"}));
  EXPECT_TRUE(stored->hasImage());
  runTask(m_repository->importProductImageBySku(" Tea ", "T"));
  QList<QByteArray> sent;
  for (const auto& request : m_service.requests()) {
    if (request.path.startsWith(QLatin1String("/api/"))) sent.append(request.target + " " + request.body);
  }
  // Targets and bodies are compared byte by byte in sending order, so the order of the JSON keys
  // matters too.
  EXPECT_EQ(sent, (QList<QByteArray>{R"(/api/seller/products/bulk {"products":[{"name":"A"}]})",
                                     R"(/api/seller/products/preview-images-from-sku {"overwriteExisting":true})",
                                     R"(/api/seller/products/apply-sku-image-review {"selections":[{"product_id":"12","image_url":"https://img/x.jpg"}]})",
                                     R"(/api/seller/products/import-image-from-sku {"sku":"SKU-1"})",
                                     R"(/api/seller/products/import-image-from-sku {"sku":"T","name":"Tea"})"}));
  // An image that is a text and not an object counts as no stored picture.
  m_service.on("POST", "/api/seller/products/import-image-from-sku", FakeResponse::json(200, Json{{"image", "none"}}));
  EXPECT_FALSE(runTask(m_repository->importProductImageBySku("", "T")));
  m_service.on("POST", "/api/seller/products/apply-sku-image-review", FakeResponse::json(200, Json{{"updated", 2.5}}));
  // 2.5 is rounded up to 3. An empty selection is still sent here, since the count can come only
  // from the reply.
  EXPECT_EQ(runTask(m_repository->applySkuImageReview({})), 3);
}

TEST_F(BulkImportPicturesTest, AJobStateWithACurrentImageOfAnotherKindFailsTheRead) {
  // Mixed kinds on purpose: a count as text, a fractional count, a numeric product id, and a
  // candidate that is the number 5.
  m_service.on("GET", "/api/seller/products/bulk-update/op 1", FakeResponse::json(200, Json::parse(R"({
    "status": "completed", "scanned": "4", "total_with_sku": 2.5,
    "candidates": [{"product_id": 3, "current_image_url": " old.jpg ", "candidate_image_url": " new.jpg "}, 5]})")));
  const SellerBulkUpdateOperationStatus status = runTask(m_repository->fetchBulkUpdateStatus("op 1"));
  EXPECT_EQ(status.status, "completed");
  EXPECT_EQ(status.scanned, 4);
  EXPECT_EQ(status.totalWithSku, 3);
  ASSERT_EQ(status.candidates.size(), 2u);
  EXPECT_EQ(status.candidates[0].currentImageUrl, QString("old.jpg"));
  EXPECT_EQ(status.candidates[0].imageUrl, "new.jpg");
  // The entry that is not an object becomes a default candidate and is not dropped, so positions
  // in the list are kept.
  EXPECT_EQ(status.candidates[1], SellerSkuImagePreviewCandidate{});
  m_service.on("GET", "/api/seller/products/bulk-update/op 1",
               FakeResponse::json(200, Json::parse(R"({"candidates": [{"current_image_url": 5}]})")));
  // The current image is read strictly, unlike the counts: a number there fails the whole status,
  // not just its candidate.
  EXPECT_THROW(runTask(m_repository->fetchBulkUpdateStatus("op 1")), json::JsonReadError);
}

}  // namespace
}  // namespace kivo
