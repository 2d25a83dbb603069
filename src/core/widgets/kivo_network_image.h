#pragma once

#include <QImage>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <memory>
#include <optional>

class QNetworkAccessManager;
class QNetworkReply;
class QSvgRenderer;

namespace kivo {

class NetworkImageCache;
class DecodedImageCache;

// How an image fills its box.
enum class KivoImageFit { cover, contain, fill };

// The one view that shows an image from an address: vector when the address contains ".svg",
// otherwise a raster image through the shared caches (memory, then disk, then the network) at a
// decode width fitted to the view. The caller's placeholder shows while the address is empty,
// while the image loads and when it fails; a failure is not retried by itself. A spinner in the
// placeholder turns only while the image loads.
class KivoNetworkImage : public QWidget {
  Q_OBJECT

public:
  struct Options {
    KivoImageFit fit = KivoImageFit::cover;
    std::optional<double> width{};  // box width in logical pixels
    std::optional<double> height{};  // box height
    std::optional<int> cacheWidth{};  // decode width in physical pixels; 0 or less: full size
    Qt::TransformationMode filterQuality = Qt::SmoothTransformation;
  };

  // Takes ownership of `placeholder` (may be null: an empty box).
  KivoNetworkImage(const std::optional<QString>& url, QWidget* placeholder, const Options& options,
                   QWidget* parent = nullptr);
  ~KivoNetworkImage() override;

  // Shows another address from the start; a change in surrounding blanks only changes nothing.
  void setUrl(const std::optional<QString>& url);
  QString shownUrl() const { return m_url; }

  bool isShowingPlaceholder() const;
  bool isVector() const { return m_vector; }
  // The decoded raster image shown (null while none is).
  const QImage& image() const { return m_image; }
  // The decode width chosen for this view on its screen; none for full size.
  std::optional<int> decodeWidth() const;
  QWidget* placeholder() const { return m_placeholder; }

  // The decode width rule: a cacheWidth above 0 as it is, 0 or less for full size; otherwise the
  // logical width (the view's when finite, else the screen's when finite, else 420) times the
  // pixel ratio (the screen's, or 2.5 without one), rounded and clamped to 240..2048.
  static std::optional<int> decodeWidthFor(std::optional<int> cacheWidth, std::optional<double> viewWidth,
                                           std::optional<double> screenLogicalWidth,
                                           std::optional<double> devicePixelRatio);

  // The caches and the network the images use (tests swap the disk cache's folder).
  static void setCachesForTests(NetworkImageCache* disk, DecodedImageCache* decoded);

signals:
  // The address in view was drawn (true) or failed (false).
  void loadFinished(bool ok);
  // Bytes of the address in view received from the network so far, of `total` (0 or less when
  // the size is not known).
  void downloadProgress(qint64 received, qint64 total);

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  void start();
  void cancel();
  void fetch();
  void onReply(QNetworkReply* reply, quint64 generation);
  bool showRaster(const QByteArray& bytes);
  void fail();
  // Spinners in the placeholder turn only while a load is under way.
  void turnPlaceholderSpinners(bool turning);
  void showPlaceholder(bool on);
  QRectF targetFor(const QSizeF& source) const;

  Options m_options;
  QString m_url;
  QWidget* m_placeholder;
  bool m_vector = false;
  QImage m_image;
  std::unique_ptr<QSvgRenderer> m_svg;
  QPointer<QNetworkReply> m_reply;
  quint64 m_generation = 0;
};

}  // namespace kivo
