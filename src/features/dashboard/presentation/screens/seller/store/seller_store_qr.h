#pragma once

// The store's QR code: the link it encodes, the dialog that shows it, and the one-page A4 poster
// built from it with the store's picture, the product logo and photos that suit the store.

#include "core/config/runtime_store_qr_photos.h"
#include "features/dashboard/domain/seller/seller_me_profile_payload.h"

#include <QByteArray>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>
#include <vector>

class QWidget;

namespace kivo {

class KivoHttpClient;
class TimeSource;

namespace seller {

// The web front-end origin of the API base (its path without a trailing "/api", its host without
// a leading "api."), the path "/s/" and the profile id, and the query openApp=1.
QUrl sellerStoreQrLink(const QUrl& apiBase, const QString& profileId);
// "kivo_store_qr_" + the trimmed store name ("store" when blank) with every run of characters a
// file name may not hold made one "_", then every run of white space one "_" + ".pdf".
QString sellerStoreQrFileName(const QString& storeName);
// The four photo addresses for the store's activity (trimmed, lower-cased): food, perfume,
// pharmacy, grocery, or the general set.
QStringList sellerActivityDecorativeUrls(const RuntimeStoreQrPhotos& photos, const QString& activity);

// What the poster is drawn from: no store image, and up to four photos in their slots' order.
struct SellerStoreQrPosterParts {
  QString link;
  QImage logo;
  std::optional<QImage> storeImage;
  std::vector<QImage> photos;
};
// One A4 portrait page without margin, as PDF bytes: the page and panel gradients, the store
// image tile, the logo tile, the photos, and the phone holding the code of the link (level L).
QByteArray drawSellerStoreQrPoster(const SellerStoreQrPosterParts& parts);

// One image's bytes, or none for an empty address, a failure of any kind or an empty body.
using SellerQrImageLoader = std::function<QCoro::Task<std::optional<QByteArray>>(QString address)>;
// Addresses on the API's origin go through the API client, any other with no credentials at all.
SellerQrImageLoader sellerQrImageLoader(KivoHttpClient* api);
// The photos of `addresses` that arrived and decode, all asked for at once, kept in their order.
QCoro::Task<std::vector<QImage>> loadSellerActivityDecorativeImages(SellerQrImageLoader load, QStringList addresses);

}  // namespace seller

struct SellerStoreQrDeps {
  KivoHttpClient* http = nullptr;
  QUrl apiBase;
  RuntimeStoreQrPhotos photos;
  TimeSource* time = nullptr;           // the snack bars' clock; the system's when none
  seller::SellerQrImageLoader loadImage;  // the downloads; over `http` when none
};

// The QR dialog and its two actions, each with its own busy flag, for the page that owns it.
class SellerStoreQr : public QObject {
  Q_OBJECT
public:
  SellerStoreQr(QWidget* page, SellerStoreQrDeps deps);

  bool sharing() const { return m_sharing; }
  bool downloading() const { return m_downloading; }

  // The poster of `profile` as PDF bytes: the logo asset first (its failure is the call's), then
  // the store image, then the photos; a missing picture leaves its place empty.
  QCoro::Task<QByteArray> buildPdf(SellerMeProfilePayload profile);
  // Builds the poster and offers to save it ("Share File" on the desktop).
  QCoro::Task<void> share(SellerMeProfilePayload profile);
  // Builds the poster and opens the print dialog with it, whatever page the dialog asks for.
  QCoro::Task<void> download(SellerMeProfilePayload profile);
  // The dialog with the store's code; completes when it closes.
  QCoro::Task<void> openDialog(SellerMeProfilePayload profile);

signals:
  void busyChanged();

private:
  QString text(const char* english, const char* arabicText) const;
  void showFailure(std::exception_ptr failure);
  void setSharing(bool busy);
  void setDownloading(bool busy);

  QPointer<QWidget> m_page;
  SellerStoreQrDeps m_deps;
  bool m_sharing = false;
  bool m_downloading = false;
};

}  // namespace kivo
