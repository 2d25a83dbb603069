/*
 * Builds the web link of a seller's store and presents it as a QR code in a dialog and as a
 * one-page PDF poster. The dialog's buttons start coroutines that share one build step, which
 * reads the logo asset, fetches the store picture and activity photos, and hands them to a
 * synchronous drawing routine. The finished bytes then go to a save dialog or a print dialog.
 * Because the owning page can be destroyed during a wait, the actions check guarded pointers when
 * they resume, and the build step works from copies taken beforehand.
 */
#include "features/dashboard/presentation/screens/seller/store/seller_store_qr.h"

#include "core/images/qr_code.h"
#include "core/network/frontend_origin.h"
#include "core/network/kivo_http_client.h"
#include "core/network/outside_http_client.h"
#include "core/network/public_files.h"
#include "core/platform/file_dialogs.h"
#include "core/platform/print_dialog.h"
#include "core/printing/receipt_document.h"
#include "core/theme/kivo_role.h"
#include "core/utils/detached_task.h"
#include "core/utils/time_source.h"
#include "core/widgets/kivo_dialog.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/kivo_prompts.h"
#include "core/widgets/kivo_snack_bar.h"
#include "core/widgets/kivo_spinner.h"
#include "core/widgets/widget_theme.h"
#include "features/dashboard/data/common/xlsx_text_writer.h"
#include "features/dashboard/presentation/screens/seller/printing/seller_order_receipt.h"
#include "features/dashboard/presentation/screens/seller/seller_order_rules.h"

#include <QBoxLayout>
#include <QBuffer>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QPixmap>
#include <QPushButton>
#include <QRegularExpression>
#include <QUrlQuery>

#include <memory>
#include <stdexcept>

namespace kivo {

using namespace seller;

namespace seller {

// The pattern is anchored at the end, so /v1/api/ becomes /v1 while an api segment further forward
// stays. The path is read encoded and put back with tolerant parsing, so existing percent escapes
// are not encoded twice. The later setPath uses Qt's default decoded mode instead, so a question
// mark or percent sign in the profile id is escaped rather than read as URL syntax.
QUrl sellerStoreQrLink(const QUrl& apiBase, const QString& profileId) {
  static const QRegularExpression trailingApi(QStringLiteral("/api/?$"));
  QUrl backend = apiBase;
  QString path = backend.path(QUrl::FullyEncoded);
  path.remove(trailingApi);
  backend.setPath(path, QUrl::TolerantMode);
  QUrl link = guessFrontendBaseUri(backend);
  link.setPath(QStringLiteral("/s/") + profileId);
  QUrlQuery query;
  query.addQueryItem(QStringLiteral("openApp"), QStringLiteral("1"));
  link.setQuery(query);
  // A null string removes the fragment altogether, where an empty one would leave a bare # at the
  // end.
  link.setFragment(QString());
  return link;
}

// The two replacements run one after the other and their results are not merged: "a / b" first
// becomes "a _ b" and then "a___b". Trimming comes before the emptiness test, so a name of blanks
// also falls back to "store".
QString sellerStoreQrFileName(const QString& storeName) {
  static const QRegularExpression forbidden(QStringLiteral("[<>:\"/\\\\|?*]+"));
  static const QRegularExpression spaces(QStringLiteral("\\s+"));
  QString name = storeName.trimmed();
  if (name.isEmpty()) name = QStringLiteral("store");
  name.replace(forbidden, QStringLiteral("_"));
  name.replace(spaces, QStringLiteral("_"));
  return QStringLiteral("kivo_store_qr_") + name + QStringLiteral(".pdf");
}

// Matching is on the whole word, not on a part of it: " Food " selects the food set, while "fast
// food" or an empty activity gets the general one. The words are decoded as UTF-8 because some of
// them are Arabic.
QStringList sellerActivityDecorativeUrls(const RuntimeStoreQrPhotos& photos, const QString& activity) {
  const QString kind = activity.trimmed().toLower();
  const auto is = [&kind](std::initializer_list<const char*> words) {
    for (const char* word : words) {
      if (kind == QString::fromUtf8(word)) return true;
    }
    return false;
  };
  if (is({"food", "restaurant", "مطعم"})) return photos.food;
  if (is({"perfumes", "perfume", "عطور"})) return photos.perfume;
  if (is({"pharmacy", "صيدلية"})) return photos.pharmacy;
  if (is({"grocery", "supermarket", "بقالة"})) return photos.grocery;
  return photos.general;
}

namespace {

QPainterPath roundedPath(const QRectF& box, double radius) {
  QPainterPath path;
  path.addRoundedRect(box, radius, radius);
  return path;
}

// A soft shadow under a rounded box: a PDF keeps no blur, so a few translucent rounded shapes,
// each a little larger, stand in for it.
void drawPosterShadow(QPainter& painter, const QRectF& box, double radius, const QColor& color, double blur, double spread) {
  // The layers go from the largest and faintest to the smallest and strongest, so the overlap
  // darkens towards the box. With blur 8 and spread 0.3, the first grows by 8.3 at alpha 0.032 and
  // the last by 1.9 at alpha 0.16. Adding a quarter of the blur to both vertical edges moves the
  // shadow down, here by 2.
  painter.save();
  painter.setPen(Qt::NoPen);
  constexpr int layers = 5;
  for (int i = layers; i >= 1; --i) {
    const double grow = spread + blur * i / layers;
    QColor layer = color;
    layer.setAlphaF(0.16 * (layers - i + 1) / layers);
    painter.setBrush(layer);
    painter.drawPath(roundedPath(box.adjusted(-grow, -grow + blur / 4, grow, grow + blur / 4), radius + grow));
  }
  painter.restore();
}

// `image` scaled to cover `box` (cut to it) or to fit inside it, drawn within a rounded clip.
void drawPosterImage(QPainter& painter, const QImage& image, const QRectF& box, double radius, bool cover) {
  if (image.isNull()) return;
  QSizeF size = image.size();
  // Both modes keep the proportions. A 400 by 200 image in a 190 by 250 box becomes 500 by 250
  // when covering, with 155 cut from each side by the clip, and 190 by 95 when fitting, with empty
  // bands above and below.
  size.scale(box.size(), cover ? Qt::KeepAspectRatioByExpanding : Qt::KeepAspectRatio);
  const QRectF target(box.center().x() - size.width() / 2, box.center().y() - size.height() / 2, size.width(), size.height());
  painter.save();
  painter.setClipPath(roundedPath(box, radius));
  painter.drawImage(target, image);
  painter.restore();
}

void fillRounded(QPainter& painter, const QRectF& box, double radius, const QBrush& brush) {
  painter.save();
  painter.setPen(Qt::NoPen);
  painter.setBrush(brush);
  painter.drawPath(roundedPath(box, radius));
  painter.restore();
}

}  // namespace

QByteArray drawSellerStoreQrPoster(const SellerStoreQrPosterParts& parts) {
  constexpr double pageWidth = 595.28;
  constexpr double pageHeight = 841.89;
  constexpr int resolution = 720;
  // After this scaling all coordinates below are in points, as PDF pages are measured, while the
  // writer keeps a grid of ten device units to the point.
  constexpr double scale = resolution / 72.0;
  // The low correction level leaves more room for data in a symbol of a given size, so a link
  // needs no more modules than at a higher level and each can print larger.
  const QrMatrix code = encodeQrMatrix(parts.link, QrErrorLevel::low);

  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  {
    // This inner block destroys the painter and then the writer before the bytes are returned. The
    // painter is declared after the writer so that it goes first, also when an exception leaves
    // the block.
    QPdfWriter writer(&buffer);
    writer.setCreator(QStringLiteral("Brevant Kivo"));
    writer.setResolution(resolution);
    // With zero margins the painter's origin is the corner of the paper, which the fixed positions
    // below count on.
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Point));
    QPainter painter;
    if (!painter.begin(&writer)) throw std::runtime_error("The poster could not be written.");
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.scale(scale, scale);
    const QRectF page(0, 0, pageWidth, pageHeight);

    QLinearGradient background(page.topLeft(), page.bottomLeft());
    background.setColorAt(0, QColor(0xFB, 0xF4, 0xEA));
    background.setColorAt(1, QColor(0xF1, 0xDF, 0xC8));
    painter.fillRect(page, background);

    const QRectF panel = page.adjusted(40, 40, -40, -40);
    // The glow is centred below the middle of the panel by 0.35 of its half height: about 133
    // points under 421, so near 554. Its radius is 1.15 times the panel's width of 515.28, about
    // 593.
    const QPointF centre(panel.center().x(), panel.center().y() + 0.35 * panel.height() / 2);
    QRadialGradient glow(centre, 1.15 * std::min(panel.width(), panel.height()));
    glow.setColorAt(0, QColor(0xFF, 0xF8, 0xF0));
    glow.setColorAt(1, QColor(0xED, 0xD8, 0xBF));
    painter.fillRect(panel, glow);

    // Without a usable store image the white tile is left out too, so no blank square appears in
    // the corner.
    if (parts.storeImage && !parts.storeImage->isNull()) {
      const QRectF tile(44, 44, 110, 110);
      fillRounded(painter, tile, 30, Qt::white);
      drawPosterImage(painter, *parts.storeImage, tile.adjusted(8, 8, -8, -8), 24, false);
    }
    const QRectF logoTile(pageWidth - 44 - 86, pageHeight - 44 - 86, 86, 86);
    fillRounded(painter, logoTile, 28, Qt::white);
    drawPosterImage(painter, parts.logo, logoTile.adjusted(12, 12, -12, -12), 0, false);

    const QColor photoShadow(0xCF, 0xAE, 0x8D);
    // Slots are filled in this order: left, right, bottom left, bottom right. The phone is painted
    // after them and covers their inner edges: the left slot ends at x 226, while the phone begins
    // at about 173. Moving a slot or changing the drawing order alters what stays visible.
    const QRectF photoSlots[4] = {QRectF(36, 270, 190, 250), QRectF(pageWidth - 36 - 180, 280, 180, 230),
                                  QRectF(86, pageHeight - 155 - 120, 120, 120),
                                  QRectF(pageWidth - 86 - 120, pageHeight - 155 - 120, 120, 120)};
    const double photoRadii[4] = {36, 36, 30, 30};
    // Surplus photos are ignored and missing ones leave the later slots bare, without shadow or
    // fill.
    for (std::size_t i = 0; i < parts.photos.size() && i < 4; ++i) {
      drawPosterShadow(painter, photoSlots[i], photoRadii[i], photoShadow, 8, 0.3);
      // This fill shows through wherever a photo has transparent parts.
      fillRounded(painter, photoSlots[i], photoRadii[i], photoShadow);
      drawPosterImage(painter, parts.photos[i], photoSlots[i], photoRadii[i], true);
    }

    const QRectF body((pageWidth - 250) / 2, (pageHeight - 500) / 2, 250, 500);
    drawPosterShadow(painter, body, 42, QColor(0xA0, 0x8A, 0x74), 16, 0.5);
    fillRounded(painter, body, 42, QColor(0x1B, 0x17, 0x15));
    const QRectF screen = body.adjusted(8, 8, -8, -8);
    fillRounded(painter, screen, 34, QColor(0xD9, 0xB9, 0x99));
    // The radius exceeds half the bar's height of 18, and Qt limits it to that half, which gives
    // fully round ends.
    fillRounded(painter, QRectF(screen.center().x() - 37, screen.top() + 14, 74, 18), 20, QColor(0x17, 0x13, 0x11));
    // The tile is 184 points wide and the code is inset by 12 on each side, so it gets 160 points
    // and a white rim that separates it from the coloured screen.
    const QRectF qrTile(screen.center().x() - 92, screen.center().y() - 92, 184, 184);
    fillRounded(painter, qrTile, 24, Qt::white);
    drawQrMatrix(painter, code, qrTile.adjusted(12, 12, -12, -12), Qt::black);
    // Ending the painter completes the document, so a failure here must throw rather than let a
    // partial PDF be returned.
    if (!painter.end()) throw std::runtime_error("The poster could not be written.");
  }
  return bytes;
}

// The returned function keeps the raw client pointer, so the client must outlive it. Lambda
// captures live in the function object and not in the coroutine's frame; the pointer is therefore
// read before the wait in either branch and not after it. Keep that order when editing.
SellerQrImageLoader sellerQrImageLoader(KivoHttpClient* api) {
  return [api](QString address) -> QCoro::Task<std::optional<QByteArray>> {
    if (!api || address.trimmed().isEmpty()) co_return std::nullopt;
    try {
      const QUrl apiBase = api->settings().apiBaseUrl;
      const QUrl url(address);
      QByteArray bytes;
      if (isApiOrigin(url, apiBase)) {
        QCoro::Task<HttpResponse> asking = api->get(url.toString(QUrl::FullyEncoded));
        const HttpResponse reply = co_await std::move(asking);
        bytes = reply.body;
      } else {
        OutsideClientSettings settings;
        settings.timeSource = api->settings().timeSource;
        // This client is a local of the coroutine, so it stays alive across the wait below and is
        // destroyed once the reply has been taken.
        OutsideHttpClient outside(settings);
        OutsideRequestOptions options;
        options.decodeBody = false;
        QCoro::Task<HttpResponse> asking = outside.get(url, std::move(options));
        const HttpResponse reply = co_await std::move(asking);
        bytes = reply.body;
      }
      if (bytes.isEmpty()) co_return std::nullopt;
      co_return bytes;
    } catch (...) {
      co_return std::nullopt;
    }
  };
}

// Both parameters are taken by value because the coroutine's frame has to own them across its
// waits. Awaiting in list order keeps the photo order whichever download ends first. Failed ones
// are dropped, not held as gaps: if the second of four fails, the third moves into the second
// place on the poster.
QCoro::Task<std::vector<QImage>> loadSellerActivityDecorativeImages(SellerQrImageLoader load, QStringList addresses) {
  // The downloads start together (a task runs until its first wait), then are awaited in order.
  std::vector<QCoro::Task<std::optional<QByteArray>>> running;
  running.reserve(std::size_t(addresses.size()));
  for (const QString& address : addresses) running.push_back(load(address));
  std::vector<QImage> photos;
  for (auto& task : running) {
    const std::optional<QByteArray> bytes = co_await std::move(task);
    if (!bytes) continue;
    QImage image = QImage::fromData(*bytes);
    if (!image.isNull()) photos.push_back(std::move(image));
  }
  co_return photos;
}

}  // namespace seller

// The page is also the QObject parent, so this object is deleted with it. Filling in the default
// loader here lets the build step call it without a test.
SellerStoreQr::SellerStoreQr(QWidget* page, SellerStoreQrDeps deps) : QObject(page), m_page(page), m_deps(std::move(deps)) {
  if (!m_deps.loadImage) m_deps.loadImage = sellerQrImageLoader(m_deps.http);
}

QString SellerStoreQr::text(const char* english, const char* arabicText) const {
  return pickText(m_page, QString::fromUtf8(english), QString::fromUtf8(arabicText));
}

// The flag is set before the signal goes out, so a listener that asks for it sees the new value.
void SellerStoreQr::setSharing(bool busy) {
  m_sharing = busy;
  emit busyChanged();
}

void SellerStoreQr::setDownloading(bool busy) {
  m_downloading = busy;
  emit busyChanged();
}

void SellerStoreQr::showFailure(std::exception_ptr failure) {
  if (!m_page) return;
  showPlainSnackBar(m_page, formatSellerError(failure, prefersArabic(m_page)), std::chrono::seconds(3),
                    m_deps.time ? *m_deps.time : TimeSource::system());
}

QCoro::Task<QByteArray> SellerStoreQr::buildPdf(SellerMeProfilePayload profile) {
  // Nothing of this object is read after the first wait: the page may close meanwhile.
  const SellerQrImageLoader load = m_deps.loadImage;
  const QStringList photoAddresses = sellerActivityDecorativeUrls(m_deps.photos, profile.storeActivity);
  const QString apiBase = m_deps.apiBase.toString();
  SellerStoreQrPosterParts parts;
  parts.link = sellerStoreQrLink(m_deps.apiBase, profile.id).toString(QUrl::FullyEncoded);
  QFile logoFile(pdf::receiptAssetPath(QStringLiteral("assets/images/brevantkivo_logo.png")));
  if (!logoFile.open(QIODevice::ReadOnly)) throw std::runtime_error("The product logo could not be read.");
  parts.logo = QImage::fromData(logoFile.readAll());
  if (parts.logo.isNull()) throw std::runtime_error("The product logo could not be decoded.");
  const QString profileImage = profile.profileImage.value_or(QString()).trimmed();
  // A blank profile image counts as absent, and the cover image takes its place; if both are
  // blank, no download is made.
  const QString storeImage = !profileImage.isEmpty() ? profileImage : profile.coverImage.value_or(QString()).trimmed();
  if (!storeImage.isEmpty()) {
    QCoro::Task<std::optional<QByteArray>> asking = load(resolvePublicImageUrl(storeImage, apiBase));
    const std::optional<QByteArray> bytes = co_await std::move(asking);
    if (bytes) {
      QImage image = QImage::fromData(*bytes);
      if (!image.isNull()) parts.storeImage = std::move(image);
    }
  }
  QCoro::Task<std::vector<QImage>> photos = loadSellerActivityDecorativeImages(load, photoAddresses);
  parts.photos = co_await std::move(photos);
  co_return drawSellerStoreQrPoster(parts);
}

// The flag is tested and set before the first wait, so a second call during a running share
// returns at once. The profile is held by value for the whole run.
QCoro::Task<void> SellerStoreQr::share(SellerMeProfilePayload profile) {
  if (m_sharing) co_return;
  setSharing(true);
  QPointer<SellerStoreQr> self(this);
  try {
    QCoro::Task<QByteArray> building = buildPdf(profile);
    const QByteArray document = co_await std::move(building);
    if (!self || !m_page) co_return;
    FileSaveOptions options;
    options.title = text("Share File", "مشاركة الملف");
    options.suggestedName = sellerStoreQrFileName(profile.storeName);
    options.extensions = {QStringLiteral("pdf")};
    options.filterLabel = QStringLiteral("PDF");
    QCoro::Task<std::optional<QString>> asking = FileDialogs::current().saveFile(m_page, options);
    const std::optional<QString> chosen = co_await std::move(asking);
    // A cancelled or blank choice writes nothing and shows no message, and neither does a choice
    // made after this object has gone.
    if (self && chosen && !chosen->trimmed().isEmpty()) writeFileAtomically(*chosen, document);
  } catch (...) {
    if (self) showFailure(std::current_exception());
  }
  if (self) setSharing(false);
}

QCoro::Task<void> SellerStoreQr::download(SellerMeProfilePayload profile) {
  if (m_downloading) co_return;
  setDownloading(true);
  QPointer<SellerStoreQr> self(this);
  try {
    QCoro::Task<QByteArray> building = buildPdf(profile);
    const QByteArray document = co_await std::move(building);
    if (!self || !m_page) co_return;
    // The print service asks for the document through a callback. It gets the finished bytes,
    // captured by value, so nothing of this object is needed while the print dialog is open.
    PdfPageLayout layout = [document](std::optional<QPageSize>) -> QCoro::Task<QByteArray> { co_return document; };
    QCoro::Task<bool> printing = PrintDialogService::current().printWithDialog(m_page, sellerStoreQrFileName(profile.storeName), layout);
    // The result is dropped: a print that returns false is handled like one that returns true, and
    // an exception leads to the message.
    co_await std::move(printing);
  } catch (...) {
    if (self) showFailure(std::current_exception());
  }
  if (self) setDownloading(false);
}

QCoro::Task<void> SellerStoreQr::openDialog(SellerMeProfilePayload profile) {
  if (!m_page) co_return;
  auto* dialog = new KivoDialog(m_page);
  dialog->setObjectName(QStringLiteral("sellerStoreQrDialog"));
  dialog->setCardWidth(300, 460);
  const QString title = text("Share QR", "شير QR");
  dialog->setWindowTitle(title);
  auto* column = new QVBoxLayout(dialog);
  column->setSpacing(12);
  addKivoDialogHeading(column, title, dialog, QStringLiteral("sellerStoreQrDialogTitle"));
  const QString storeName = profile.storeName.trimmed().isEmpty() ? QStringLiteral("Store") : profile.storeName;
  auto* name = new QLabel(storeName, dialog);
  name->setObjectName(QStringLiteral("sellerStoreQrName"));
  // Plain text keeps a store name containing markup, such as <b>, from being interpreted by the
  // label.
  name->setTextFormat(Qt::PlainText);
  name->setAlignment(Qt::AlignCenter);
  name->setWordWrap(true);
  setRole(name, KivoRole::strongText, std::nullopt, KivoShape{.weight = 800, .pixelSize = 16});
  column->addWidget(name);
  auto* box = new QFrame(dialog);
  box->setObjectName(QStringLiteral("sellerStoreQrBox"));
  // The code stays on white in every theme, so that a scanner reads it.
  setLook(box, KivoLook{.role = KivoRole::tintedBox,
                        .tint = KivoColor::fixed(Qt::white),
                        .side = KivoColor::divider().at(0.5),
                        .shape = {.radius = 20}});
  auto* boxLayout = new QVBoxLayout(box);
  boxLayout->setContentsMargins(14, 14, 14, 14);
  auto* code = new QLabel(box);
  code->setObjectName(QStringLiteral("sellerStoreQrCode"));
  code->setFixedSize(220, 220);
  const QString link = sellerStoreQrLink(m_deps.apiBase, profile.id).toString(QUrl::FullyEncoded);
  // On screen the code uses the high correction level, unlike the poster, so it tolerates more
  // damage or glare at the cost of possibly denser modules.
  code->setPixmap(QPixmap::fromImage(renderQrImage(encodeQrMatrix(link, QrErrorLevel::high), 220)));
  code->setAccessibleName(link);
  boxLayout->addWidget(code, 0, Qt::AlignCenter);
  column->addWidget(box, 0, Qt::AlignHCenter);

  // The buttons show the busy flags as they stood when the dialog opened.
  auto* buttons = new QHBoxLayout;
  buttons->setSpacing(8);
  buttons->addStretch(1);
  auto* close = new QPushButton(text("Close", "إغلاق"), dialog);
  close->setObjectName(QStringLiteral("sellerStoreQrClose"));
  // Push buttons inside a QDialog are auto-default unless told otherwise, and Enter could then
  // trigger one of them.
  close->setAutoDefault(false);
  setRole(close, KivoRole::textButton);
  auto* pdfButton = new QPushButton(text("Download PDF", "تنزيل PDF"), dialog);
  pdfButton->setObjectName(QStringLiteral("sellerStoreQrDownload"));
  pdfButton->setAutoDefault(false);
  setRole(pdfButton, KivoRole::outlinedButton);
  auto* shareButton = new QPushButton(text("Share File", "مشاركة الملف"), dialog);
  shareButton->setObjectName(QStringLiteral("sellerStoreQrShare"));
  shareButton->setAutoDefault(false);
  const auto decorate = [](QPushButton* button, bool busy, const QString& icon, const KivoColor& colour) {
    button->setEnabled(!busy);
    if (!busy) {
      button->setIcon(iconFor(icon, 18, colour));
      return;
    }
    auto* spinner = new KivoSpinner(16, 2, colour, button);
    spinner->setObjectName(QStringLiteral("sellerStoreQrBusy"));
    // The button has no final size before layout, so its size hint serves for centring. The
    // spinner spans x 10 to 26, and the 30 pixels of padding keep the text clear of it.
    spinner->move(10, (button->sizeHint().height() - 16) / 2);
    button->setStyleSheet(QStringLiteral("padding-left: 30px;"));
  };
  decorate(pdfButton, m_downloading, QStringLiteral("picture_as_pdf"), KivoColor::primary());
  decorate(shareButton, m_sharing, QStringLiteral("share"), KivoColor::onPrimaryFill());
  connect(close, &QPushButton::clicked, dialog, &QDialog::reject);
  QPointer<SellerStoreQr> self(this);
  // Each click handler owns a copy of the profile, since this coroutine's parameter may be gone by
  // then. The task runs detached, so closing the dialog does not cancel it.
  connect(pdfButton, &QPushButton::clicked, this, [self, profile] {
    if (self) runDetached(self->download(profile));
  });
  connect(shareButton, &QPushButton::clicked, this, [self, profile] {
    if (self) runDetached(self->share(profile));
  });
  buttons->addWidget(close);
  buttons->addWidget(pdfButton);
  buttons->addWidget(shareButton);
  column->addLayout(buttons);
  co_await openKivoDialog(dialog);
}

}  // namespace kivo
