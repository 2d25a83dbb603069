/*
 * Loads an image from an address and paints it fitted to the widget's box, keeping the placeholder
 * in view until there is something to draw. Construction and setUrl() both lead to start(), which
 * drops the load before it and looks for the new image from the nearest source to the farthest.
 * Raster bytes from the disk cache and from the network meet in showRaster(), which decodes them,
 * fills the decoded cache and swaps the placeholder for the image. The generation number ties
 * callbacks to the load that asked for them, so a late reply cannot touch a newer address.
 */
#include "core/widgets/kivo_network_image.h"

#include "core/images/decoded_image_cache.h"
#include "core/images/network_image_cache.h"
#include "core/widgets/kivo_spinner.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImageReader>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPainter>
#include <QScreen>
#include <QSvgRenderer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace kivo {

namespace {
constexpr int kMinDecodeWidth = 240;
constexpr int kMaxDecodeWidth = 2048;
constexpr double kFallbackLogicalWidth = 420;
constexpr double kFallbackPixelRatio = 2.5;
constexpr int kTransferTimeoutMs = 30000;

// While these are null the shared instances are used. They are plain pointers without ownership,
// so a cache set here must outlive its use.
NetworkImageCache* g_disk = nullptr;
DecodedImageCache* g_decoded = nullptr;

NetworkImageCache& diskCache() { return g_disk ? *g_disk : NetworkImageCache::instance(); }
DecodedImageCache& decodedCache() { return g_decoded ? *g_decoded : DecodedImageCache::instance(); }

// Images come from public addresses: a manager of their own, so no service cookie, token or
// header ever goes with them.
QNetworkAccessManager& imageNetwork() {
  // Built on first use and parented to the application object, so that object must exist by then.
  static QNetworkAccessManager* manager = [] {
    auto* m = new QNetworkAccessManager(QCoreApplication::instance());
    // Redirects are followed, but not one that leads from https to http.
    m->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
    return m;
  }();
  return *manager;
}

// False for no value, NaN and infinity, so that the caller falls through to its next choice.
bool finite(std::optional<double> value) { return value && std::isfinite(*value); }

QImage decode(const QByteArray& bytes, std::optional<int> width) {
  QBuffer buffer;
  buffer.setData(bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  // Read before decoding; a format that cannot tell its size gives an invalid one, and the image
  // is then decoded in full.
  const QSize full = reader.size();
  // Never wider than needed, and never blown up beyond the file's own size.
  if (width && full.isValid() && full.width() > *width) {
    // Keeps the proportions: 4000 x 3000 at width 1050 gives 787.5, rounded to 788. At least 1, as
    // a very flat image could round to a height of 0.
    const int height = std::max(1, static_cast<int>(std::lround(double(full.height()) * *width / full.width())));
    reader.setScaledSize(QSize(*width, height));
  }
  return reader.read();
}
}  // namespace

void KivoNetworkImage::setCachesForTests(NetworkImageCache* disk, DecodedImageCache* decoded) {
  g_disk = disk;
  g_decoded = decoded;
}

std::optional<int> KivoNetworkImage::decodeWidthFor(std::optional<int> cacheWidth, std::optional<double> viewWidth,
                                                    std::optional<double> screenLogicalWidth,
                                                    std::optional<double> devicePixelRatio) {
  if (cacheWidth) {
    if (*cacheWidth > 0) return *cacheWidth;
    return std::nullopt;
  }
  const double logical = finite(viewWidth)            ? *viewWidth
                         : finite(screenLogicalWidth) ? *screenLogicalWidth
                                                      : kFallbackLogicalWidth;
  const double ratio = finite(devicePixelRatio) ? *devicePixelRatio : kFallbackPixelRatio;
  // With nothing known, 420 x 2.5 gives 1050. A view 60 wide at ratio 1 gives 60, raised to 240;
  // one 1000 wide at 2.5 gives 2500, cut to 2048.
  const auto physical = static_cast<long>(std::lround(logical * ratio));
  return static_cast<int>(std::clamp<long>(physical, kMinDecodeWidth, kMaxDecodeWidth));
}

KivoNetworkImage::KivoNetworkImage(const std::optional<QString>& url, QWidget* placeholder, const Options& options,
                                   QWidget* parent)
    : QWidget(parent), m_options(options), m_placeholder(placeholder ? placeholder : new QWidget) {
  setObjectName(QStringLiteral("kivo_network_image"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  // The layout makes the placeholder a child of this widget, which is how ownership passes.
  layout->addWidget(m_placeholder);
  if (finite(options.width)) setFixedWidth(static_cast<int>(std::lround(*options.width)));
  if (finite(options.height)) setFixedHeight(static_cast<int>(std::lround(*options.height)));
  m_url = url.value_or(QString()).trimmed();
  start();
}

// A running reply belongs to the network manager, not to this widget, so it has to be stopped
// here.
KivoNetworkImage::~KivoNetworkImage() { cancel(); }

void KivoNetworkImage::setUrl(const std::optional<QString>& url) {
  const QString next = url.value_or(QString()).trimmed();
  if (next == m_url) return;
  m_url = next;
  start();
}

std::optional<int> KivoNetworkImage::decodeWidth() const {
  std::optional<double> screenWidth;
  std::optional<double> ratio;
  if (const QScreen* s = screen()) {
    screenWidth = s->geometry().width();
    ratio = s->devicePixelRatio();
  }
  return decodeWidthFor(m_options.cacheWidth, m_options.width, screenWidth, ratio);
}

// isHidden() tells the placeholder's own state; isVisible() would also be false while the window
// is not shown.
bool KivoNetworkImage::isShowingPlaceholder() const { return !m_placeholder->isHidden(); }

void KivoNetworkImage::cancel() {
  ++m_generation;
  if (m_reply) {
    QNetworkReply* reply = m_reply;
    m_reply = nullptr;
    // Disconnect before abort(), which emits finished() at once and would call back into
    // onReply().
    reply->disconnect(this);
    reply->abort();
    reply->deleteLater();
  }
}

void KivoNetworkImage::start() {
  cancel();
  m_image = QImage();
  m_svg.reset();
  // Looks at the whole address in lower case, so "logo.SVG?v=2" counts as vector too.
  m_vector = m_url.toLower().contains(QStringLiteral(".svg"));
  showPlaceholder(true);
  turnPlaceholderSpinners(!m_url.isEmpty());
  if (m_url.isEmpty()) return;
  if (!m_vector) {
    const auto width = decodeWidth();
    // The width is part of the key because one address may be held at several sizes, such as
    // "#w=1050" and "#w=full". showRaster() must build the same key, or its images are not found
    // here.
    const QString key = m_url + QStringLiteral("#w=") + (width ? QString::number(*width) : QStringLiteral("full"));
    const QImage held = decodedCache().get(key);
    if (!held.isNull()) {
      m_image = held;
      showPlaceholder(false);
      return;
    }
    // The disk holds the bytes as received, under the address alone, so one file serves views of
    // different decode widths.
    if (const auto bytes = diskCache().get(m_url)) {
      if (showRaster(*bytes)) return;
      diskCache().remove(m_url);  // a damaged file: fetch it again
    }
  }
  fetch();
}

void KivoNetworkImage::fetch() {
  const QUrl address(m_url);
  // An address without a scheme, such as "pictures/a.png", fails here without a request.
  if (!address.isValid() || address.scheme().isEmpty()) {
    fail();
    return;
  }
  QNetworkRequest request(address);
  // A stalled transfer is ended after this time and arrives in onReply() as an error.
  request.setTransferTimeout(kTransferTimeoutMs);
  QNetworkReply* reply = imageNetwork().get(request);
  m_reply = reply;
  const quint64 generation = m_generation;
  connect(reply, &QNetworkReply::finished, this, [this, reply, generation] { onReply(reply, generation); });
  connect(reply, &QNetworkReply::downloadProgress, this, [this, generation](qint64 received, qint64 total) {
    if (generation == m_generation) emit downloadProgress(received, total);
  });
}

void KivoNetworkImage::onReply(QNetworkReply* reply, quint64 generation) {
  // Deleted later, not now, as this runs inside the reply's own signal; done before the generation
  // check so that outdated replies are freed too.
  reply->deleteLater();
  if (generation != m_generation) return;
  m_reply = nullptr;
  // A reply without an HTTP status reads as 0 here and so counts as failed.
  const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  if (reply->error() != QNetworkReply::NoError || status < 200 || status >= 300) {
    fail();
    return;
  }
  const QByteArray bytes = reply->readAll();
  if (m_vector) {
    auto renderer = std::make_unique<QSvgRenderer>(bytes);
    if (!renderer->isValid()) {
      fail();
      return;
    }
    m_svg = std::move(renderer);
    showPlaceholder(false);
    update();
    emit loadFinished(true);
    return;
  }
  if (!showRaster(bytes)) {
    fail();
    return;
  }
  diskCache().put(m_url, bytes);  // only bytes that decode are kept
}

// Returns false with nothing changed when the bytes do not decode; the caller then chooses between
// fetching again and failing.
bool KivoNetworkImage::showRaster(const QByteArray& bytes) {
  const auto width = decodeWidth();
  QImage decoded = decode(bytes, width);
  if (decoded.isNull()) return false;
  const QString key = m_url + QStringLiteral("#w=") + (width ? QString::number(*width) : QStringLiteral("full"));
  decodedCache().put(key, decoded);
  m_image = std::move(decoded);
  showPlaceholder(false);
  update();
  emit loadFinished(true);
  return true;
}

void KivoNetworkImage::fail() {
  m_image = QImage();
  m_svg.reset();
  showPlaceholder(true);
  turnPlaceholderSpinners(false);  // nothing is loading any more
  emit loadFinished(false);
}

void KivoNetworkImage::turnPlaceholderSpinners(bool turning) {
  // findChildren() leaves out the placeholder itself, which may be the spinner.
  if (auto* spinner = qobject_cast<KivoSpinner*>(m_placeholder)) spinner->setTurning(turning);
  for (KivoSpinner* spinner : m_placeholder->findChildren<KivoSpinner*>()) spinner->setTurning(turning);
}

void KivoNetworkImage::showPlaceholder(bool on) {
  m_placeholder->setVisible(on);
  update();
}

QRectF KivoNetworkImage::targetFor(const QSizeF& source) const {
  const QRectF box(rect());
  if (source.isEmpty() || m_options.fit == KivoImageFit::fill) return box;
  QSizeF size = source;
  // A 400 x 200 image in a 100 x 100 box becomes 200 x 100 for cover, starting at x = -50 with its
  // sides clipped, and 100 x 50 for contain, starting at y = 25.
  size.scale(box.size(), m_options.fit == KivoImageFit::cover ? Qt::KeepAspectRatioByExpanding : Qt::KeepAspectRatio);
  return QRectF(box.center() - QPointF(size.width() / 2, size.height() / 2), size);
}

void KivoNetworkImage::paintEvent(QPaintEvent*) {
  if (isShowingPlaceholder()) return;
  QPainter painter(this);
  painter.setClipRect(rect());
  if (m_svg) {
    painter.setRenderHint(QPainter::Antialiasing);
    m_svg->render(&painter, targetFor(m_svg->viewBoxF().size()));
    return;
  }
  if (m_image.isNull()) return;
  painter.setRenderHint(QPainter::SmoothPixmapTransform, m_options.filterQuality == Qt::SmoothTransformation);
  painter.drawImage(targetFor(m_image.size()), m_image);
}

void KivoNetworkImage::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Only the target rectangle changes with the size; the image is not decoded again.
  update();
}

}  // namespace kivo
