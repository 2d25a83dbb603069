#include "core/network/public_files.h"

#include "core/config/runtime_config_sources.h"

#include <QSet>
#include <QUrl>
#include <QUrlQuery>

#include <optional>

namespace kivo {

namespace {

const QString kUnsplashDomain = QStringLiteral("unsplash.com");

bool isAbsoluteHttp(const QString& address) {
  return address.startsWith(QLatin1String("http://")) || address.startsWith(QLatin1String("https://"));
}

// Stock photos are asked for as JPEG: the image views cannot decode every format "auto" picks.
QString sanitizeUnsplashUrl(const QString& address) {
  QString result = address;
  result.replace(QLatin1String("auto=format"), QLatin1String("fm=jpg"));
  if (result.contains(QLatin1String("fm=jpg")) || result.contains(QLatin1String("fm=png"))) return result;
  result += result.contains(QLatin1Char('?')) ? QLatin1Char('&') : QLatin1Char('?');
  result += QLatin1String("fm=jpg");
  return result;
}

// The host of the production API, which the remote-media proxy may point at.
QString productionApiHost() {
  return QUrl(RuntimeConfigFallbacks::compiledIn().defaultApiBaseUrl).host().toLower();
}

// The address behind a link through the service's remote-media proxy, or nullopt to keep the link.
std::optional<QString> unwrapLocalRemoteMediaUrl(const QString& address, const QString& apiBase) {
  const QUrl link(address, QUrl::TolerantMode);
  if (!link.isValid() || !link.path().endsWith(QLatin1String("/api/remote-media"))) return std::nullopt;

  const QString sourceText =
      QUrlQuery(link).queryItemValue(QStringLiteral("src"), QUrl::FullyDecoded).trimmed();
  if (sourceText.isEmpty()) return std::nullopt;
  const QUrl source(sourceText, QUrl::StrictMode);
  if (!source.isValid()) return std::nullopt;
  const QString scheme = source.scheme().toLower();
  if (scheme != QLatin1String("http") && scheme != QLatin1String("https")) return std::nullopt;

  if (source.host().toLower().contains(kUnsplashDomain)) return sanitizeUnsplashUrl(sourceText);
  const QString sourcePath = source.path();
  const bool pointsAtStorage = sourcePath.contains(QLatin1String("/storage/"));
  if (!pointsAtStorage && !sourcePath.contains(QLatin1String("/api/"))) return sanitizeUnsplashUrl(sourceText);

  QSet<QString> trustedHosts{
      QUrl(publicBaseUrl(apiBase)).host().toLower(),
      link.host().toLower(),
      QStringLiteral("localhost"),
      QStringLiteral("127.0.0.1"),
      productionApiHost(),
  };
  trustedHosts.remove(QString());
  if (trustedHosts.contains(source.host().toLower()) || pointsAtStorage) {
    return resolvePublicImageUrl(sourceText, apiBase);
  }
  return std::nullopt;
}

// Storage folders the service serves below "/storage/" although it records them without it.
bool isBareStorageFolder(const QString& path) {
  return path.startsWith(QLatin1String("/profile_images/")) || path.startsWith(QLatin1String("/user_documents/")) ||
         path.startsWith(QLatin1String("/product_images/")) || path == QLatin1String("/product_images");
}

QString resolveRelative(QString address, const QString& apiBase) {
  if (!address.startsWith(QLatin1Char('/'))) address.prepend(QLatin1Char('/'));
  const QString base = publicBaseUrl(apiBase);
  if (address.startsWith(QLatin1String("/storage/"))) return base + address;
  if (isBareStorageFolder(address)) return base + QStringLiteral("/storage/") + address.mid(1);
  return base + address;
}

QString resolveAbsolute(const QString& address, const QString& apiBase) {
  QUrl url(address, QUrl::TolerantMode);
  if (!url.isValid()) return address;
  bool changed = false;

  const QString host = url.host().toLower();
  if (host == QLatin1String("localhost") || host == QLatin1String("127.0.0.1")) {
    // Development addresses point at whatever machine stored them; load them from the API host.
    const QUrl base(publicBaseUrl(apiBase));
    if (base.isValid() && !base.host().isEmpty()) {
      url.setScheme(base.scheme());
      url.setHost(base.host());
      if (base.port() != -1) url.setPort(base.port());
      changed = true;
    }
  }

  const QString written = changed ? url.toString(QUrl::FullyEncoded) : address;
  if (written.contains(QLatin1String("/storage/"))) return written;
  const QString path = url.path(QUrl::FullyEncoded);
  if (path == QLatin1String("/product_images") || path.startsWith(QLatin1String("/product_images/"))) {
    url.setPath(QStringLiteral("/storage") + path, QUrl::TolerantMode);
    return url.toString(QUrl::FullyEncoded);
  }
  return written;
}

}  // namespace

QString publicBaseUrl(const QString& apiBase) {
  QString base = apiBase.trimmed();
  if (base.endsWith(QLatin1Char('/'))) base.chop(1);
  if (base.endsWith(QLatin1String("/api"))) base.chop(4);
  return base;
}

QString resolvePublicImageUrl(const QString& raw, const QString& apiBase) {
  QString address = raw.trimmed();
  if (address.isEmpty()) return address;

  if (address.contains(QLatin1String("/api/remote-media"))) {
    std::optional<QString> unwrapped = unwrapLocalRemoteMediaUrl(address, apiBase);
    if (!unwrapped) {
      // The proxy link itself is kept; a relative one still needs the service's origin to load.
      return isAbsoluteHttp(address) ? address : resolveRelative(address, apiBase);
    }
    address = *unwrapped;
  }

  if (address.contains(kUnsplashDomain)) address = sanitizeUnsplashUrl(address);

  // File links through the API are served from public storage. The result goes on through the
  // rules below, so a relative one also gets the service's origin.
  if (const qsizetype at = address.indexOf(QLatin1String("/api/files/")); at >= 0) {
    address.replace(at, QLatin1String("/api/files/").size(), QStringLiteral("/storage/"));
  }

  if (!isAbsoluteHttp(address)) return resolveRelative(address, apiBase);
  return resolveAbsolute(address, apiBase);
}

}  // namespace kivo
