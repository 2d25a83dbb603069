/*
 * Runs the network image widget against a local fake HTTP service, with a disk cache in a
 * temporary folder and a cache of decoded pictures in memory. A fixture test registers its replies
 * first, builds a view, lets the event loop run until the load is reported, then looks at the
 * placeholder, the picture and the disk cache. The service's request count tells a picture taken
 * from a cache from one downloaded again. The choice of decode width is checked apart from all
 * this, as a plain table of inputs and results.
 */
#include "core/images/decoded_image_cache.h"
#include "core/images/network_image_cache.h"
#include "core/widgets/kivo_network_image.h"
#include "core/widgets/kivo_spinner.h"

#include "support/fake_service.h"

#include <QBuffer>
#include <QImage>
#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace kivo;
using kivo::test::FakeResponse;

namespace {
// Yields a real encoded PNG, so the widget has something to decode. The buffer writes into `bytes`
// by pointer, so `bytes` is declared first and outlives it.
QByteArray pngOfWidth(int width, int height) {
  QImage image(width, height, QImage::Format_ARGB32);
  image.fill(Qt::darkGreen);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

const QByteArray kSvg =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\" viewBox=\"0 0 10 10\">"
    "<rect width=\"10\" height=\"10\" fill=\"red\"/></svg>";

class KivoNetworkImageTest : public ::testing::Test {
protected:
  // The service must be listening before url() can give a usable address. If it fails to start,
  // the test body is skipped but TearDown still runs.
  void SetUp() override {
    ASSERT_TRUE(service.start());
    disk = std::make_unique<NetworkImageCache>(folder.path());
    KivoNetworkImage::setCachesForTests(disk.get(), &decoded);
  }
  // The widget class is handed raw pointers to caches the fixture owns. They are taken back here,
  // after the test's own views are gone and before the fixture's members are destroyed.
  void TearDown() override { KivoNetworkImage::setCachesForTests(nullptr, nullptr); }

  QString url(const QString& path) const { return service.baseUrl() + path; }
  std::unique_ptr<KivoNetworkImage> image(const std::optional<QString>& address,
                                          KivoNetworkImage::Options options = {}) {
    auto* placeholder = new QLabel("loading");
    placeholder->setObjectName("placeholder");
    return std::make_unique<KivoNetworkImage>(address, placeholder, options);
  }
  // The spy is attached after the view was built or given its address, so this relies on
  // loadFinished coming later, from the event loop. False means either that nothing came within
  // five seconds or that the load ended the other way.
  static bool waitForLoad(KivoNetworkImage& view, bool expected) {
    QSignalSpy spy(&view, &KivoNetworkImage::loadFinished);
    if (!spy.wait(5000)) return false;
    return spy.takeFirst().at(0).toBool() == expected;
  }

  test::FakeService service;
  // Declared before the disk cache, so the cache is destroyed first and the folder is removed
  // after it.
  QTemporaryDir folder;
  std::unique_ptr<NetworkImageCache> disk;
  DecodedImageCache decoded;
};
}  // namespace

TEST(NetworkImageDecodeWidth, FitsTheViewOnItsScreenWithinBounds) {
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    std::optional<int> cacheWidth;
    std::optional<double> view, screen, ratio;
    std::optional<int> expected;
  } cases[] = {
      {std::nullopt, inf, 1280.0, 1.25, 1600},          // infinite view: the screen's width
      {std::nullopt, inf, 1280.0, 2.0, 2048},           // clamped above
      {std::nullopt, 46.0, 1280.0, 1.0, 240},           // a small avatar: clamped below
      {std::nullopt, 300.0, 1280.0, 1.5, 450},
      {std::nullopt, std::nullopt, std::nullopt, std::nullopt, 1050},  // 420 x 2.5 without screen data
      {std::nullopt, std::nullopt, inf, 1.0, 420},
      {300, 46.0, 1280.0, 1.0, 300},                    // the caller's width as it is
      {0, 46.0, 1280.0, 1.0, std::nullopt},             // full size
      {-5, inf, 1280.0, 2.0, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(KivoNetworkImage::decodeWidthFor(c.cacheWidth, c.view, c.screen, c.ratio), c.expected)
        << c.view.value_or(-1) << " " << c.ratio.value_or(-1);
  }
}

TEST_F(KivoNetworkImageTest, BlankAddressShowsThePlaceholderBoxWithoutARequest) {
  auto view = image(QString("   "), {.width = 120, .height = 80});
  EXPECT_TRUE(view->isShowingPlaceholder());
  EXPECT_EQ(view->minimumSize(), QSize(120, 80));
  EXPECT_EQ(view->maximumSize(), QSize(120, 80));
  auto absent = image(std::nullopt);
  EXPECT_TRUE(absent->isShowingPlaceholder());
  // Gives anything the constructors may have queued a chance to run before the requests are
  // counted.
  QCoreApplication::processEvents();
  EXPECT_EQ(service.requestCount(), 0);
}

TEST_F(KivoNetworkImageTest, RasterIsDecodedNoWiderThanNeededAndKeptOnDisk) {
  service.on("GET", "/photo.png", FakeResponse::text(200, pngOfWidth(900, 600), "image/png"));
  auto view = image(url("/photo.png"), {.cacheWidth = 300});
  EXPECT_TRUE(view->isShowingPlaceholder());  // while loading
  ASSERT_TRUE(waitForLoad(*view, true));
  EXPECT_FALSE(view->isShowingPlaceholder());
  EXPECT_FALSE(view->isVector());
  // 900 x 600 brought down to a width of 300 is a third each way, hence 200 high.
  EXPECT_EQ(view->image().size(), QSize(300, 200));
  EXPECT_TRUE(disk->contains(url("/photo.png")));

  // A second view of the same address needs no request.
  auto again = image(url("/photo.png"), {.cacheWidth = 300});
  // No event loop has run since the constructor, so the picture must already be there when it
  // returns.
  EXPECT_FALSE(again->isShowingPlaceholder());
  EXPECT_EQ(service.requestCount(), 1);
}

TEST_F(KivoNetworkImageTest, DamagedDiskFileIsFetchedAgain) {
  service.on("GET", "/logo.png", FakeResponse::text(200, pngOfWidth(50, 50), "image/png"));
  // The entry exists but cannot be decoded; the single request counted below shows that the view
  // went on to the service.
  ASSERT_TRUE(disk->put(url("/logo.png"), "not an image"));
  auto view = image(url("/logo.png"));
  ASSERT_TRUE(waitForLoad(*view, true));
  EXPECT_EQ(view->image().size(), QSize(50, 50));  // never blown up beyond its own size
  EXPECT_EQ(service.requestCount(), 1);
}

TEST_F(KivoNetworkImageTest, SvgInCapitalsIsDrawnAsAVector) {
  service.on("GET", "/icons/Badge.SVG", FakeResponse::text(200, kSvg, "image/svg+xml"));
  auto view = image(url("/icons/Badge.SVG") + "?v=2");
  // Checked before any reply is handled, so the choice rests on the address alone, despite the
  // capitals and the query after the extension.
  EXPECT_TRUE(view->isVector());
  ASSERT_TRUE(waitForLoad(*view, true));
  EXPECT_FALSE(view->isShowingPlaceholder());
  EXPECT_FALSE(disk->contains(url("/icons/Badge.SVG") + "?v=2"));
}

TEST_F(KivoNetworkImageTest, FailureShowsThePlaceholderAndIsNotRetried) {
  service.on("GET", "/missing.png", FakeResponse(404));
  service.on("GET", "/broken.png", FakeResponse::text(200, "<html>oops</html>", "text/html"));
  // An error status and a good status with a body that is no picture must end alike: a failed
  // load, the placeholder, and nothing kept on disk.
  for (const QString path : {"/missing.png", "/broken.png"}) {
    auto view = image(url(path));
    ASSERT_TRUE(waitForLoad(*view, false)) << path.toStdString();
    EXPECT_TRUE(view->isShowingPlaceholder());
    EXPECT_FALSE(disk->contains(url(path)));
  }
  for (int i = 0; i < 50; ++i) QCoreApplication::processEvents();  // room for a retry, were there one
  EXPECT_EQ(service.requestCount(), 2);
}

// A spinner standing in for the picture turns while it loads; after a failure it stays in place,
// standing still (nothing is loading), and turns again when another address loads.
TEST_F(KivoNetworkImageTest, ASpinnerPlaceholderStopsTurningWhenThePictureFails) {
  service.on("GET", "/missing.png", FakeResponse(404));
  service.on("GET", "/slow.png", FakeResponse(404));
  auto* spinner = new KivoSpinner(22, 2, QColor(Qt::black));
  KivoNetworkImage view(url("/missing.png"), spinner, {});
  // isVisible() is true only when the parents are shown too, so the view has to be shown first.
  view.show();
  EXPECT_TRUE(spinner->isVisible());
  EXPECT_TRUE(spinner->isTurning());
  ASSERT_TRUE(waitForLoad(view, false));
  EXPECT_TRUE(view.isShowingPlaceholder());
  EXPECT_TRUE(spinner->isVisible());
  EXPECT_FALSE(spinner->isTurning());

  view.setUrl(url("/slow.png"));
  // The reply cannot have been handled yet, as the event loop has not run since setUrl().
  EXPECT_TRUE(spinner->isTurning());
  ASSERT_TRUE(waitForLoad(view, false));
  EXPECT_FALSE(spinner->isTurning());
}

TEST_F(KivoNetworkImageTest, ANewAddressStartsOverButBlanksAloneChangeNothing) {
  service.on("GET", "/a.png", FakeResponse::text(200, pngOfWidth(40, 20), "image/png"));
  auto view = image(QString());
  view->setUrl(url("/a.png"));
  ASSERT_TRUE(waitForLoad(*view, true));
  EXPECT_EQ(view->image().size(), QSize(40, 20));

  // With both caches emptied, a reload could only come from the service. The picture staying and
  // the count still at 1 show that the padded address is taken as the same one.
  decoded.clear();
  ASSERT_TRUE(disk->emptyCache());
  view->setUrl("  " + url("/a.png") + " ");
  EXPECT_FALSE(view->isShowingPlaceholder());
  EXPECT_EQ(service.requestCount(), 1);

  view->setUrl(QString());
  EXPECT_TRUE(view->isShowingPlaceholder());
  EXPECT_TRUE(view->image().isNull());
}

TEST_F(KivoNetworkImageTest, TellsHowMuchOfItsAddressHasArrived) {
  const QByteArray png = pngOfWidth(300, 200);
  service.on("GET", "/big.png", FakeResponse::text(200, png, "image/png"));
  auto view = image(url("/big.png"));
  QList<QPair<qint64, qint64>> progress;
  // Connected before the event loop first runs, so reports delivered through it are not missed.
  QObject::connect(view.get(), &KivoNetworkImage::downloadProgress, view.get(),
                   [&progress](qint64 received, qint64 total) { progress.append({received, total}); });
  view->resize(300, 200);
  view->show();
  ASSERT_TRUE(waitForLoad(*view, true));
  ASSERT_FALSE(progress.isEmpty());
  EXPECT_EQ(progress.last(), (QPair<qint64, qint64>(png.size(), png.size())));
}
