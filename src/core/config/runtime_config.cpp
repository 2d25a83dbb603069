/*
 * Builds the configuration from build-time defines, a JSON file and compiled-in fallbacks. When
 * the defines name an API base, load() uses them without reading a file; otherwise it takes the
 * first readable candidate and hands its text to fromFileText, which reads the sections and lays
 * the defines over them. Missing or blank text gives the full fallback, while malformed text gives
 * the reduced one, which carries no keys. The asset folder is process-wide state, so
 * setAssetFolder has to run before a load that relies on it.
 */
#include "core/config/runtime_config.h"

#include "core/utils/json_read.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <exception>

namespace kivo {

namespace {

const QString kConfigAsset = QStringLiteral("assets/config.json");

// Empty until setAssetFolder runs; candidateFiles then leaves out the asset-folder entry unless
// the sources name a folder.
QString& processAssetFolder() {
  static QString folder;
  return folder;
}

// Turns the rule that an empty value counts as unset into an optional: "  " gives nullopt and "
// abc " gives "abc".
std::optional<QString> setOrAbsent(const QString& value) {
  const QString trimmed = value.trimmed();
  if (trimmed.isEmpty()) return std::nullopt;
  return trimmed;
}

QString defaultApiBaseUrl(const RuntimeConfigFallbacks& fallbacks) { return fallbacks.defaultApiBaseUrl.trimmed(); }

RuntimeAppUpdateConfig defaultAppUpdate(const RuntimeConfigFallbacks& fallbacks) {
  return RuntimeAppUpdateConfig{.websiteUrl = fallbacks.defaultWebsiteUrl.trimmed()};
}

RuntimeMetaConfig metaDefines(const RuntimeConfigDefines& defines) {
  return RuntimeMetaConfig{
      .appId = setOrAbsent(defines.metaAppId),
      .clientToken = setOrAbsent(defines.metaClientToken),
      .displayName = setOrAbsent(defines.metaDisplayName),
      .androidInstallReferrerDecryptionKey = setOrAbsent(defines.metaInstallReferrerKey),
  };
}

// A whole file read, or nullopt when it is missing or unreadable.
std::optional<QByteArray> readFile(const QString& path) {
  if (path.isEmpty()) return std::nullopt;
  const QFileInfo info(path);
  // A directory with the file's name counts as missing, so the search moves on to the next
  // candidate.
  if (!info.isFile()) return std::nullopt;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  QByteArray text = file.readAll();
  // readAll has no failure result of its own, so without this check a partly read file would pass
  // for a whole one.
  if (file.error() != QFileDevice::NoError) return std::nullopt;
  return text;
}

// A section of the file; an absent key reads as null, which each section treats as empty.
const Json& section(const Json& root, std::string_view key) {
  // Static because a reference to it is returned and has to outlive the call.
  static const Json absent;
  const Json* value = json::find(root, key);
  return value ? *value : absent;
}

// The file's values; throws when the file is malformed.
RuntimeConfig readFileValues(const Json& root, const RuntimeConfigFallbacks& fallbacks) {
  // The sections tolerate a non-object, but the top level does not: a document such as [] is valid
  // JSON, yet the throw makes fromFileText return the reduced fallback.
  if (!root.is_object()) throw json::JsonReadError("the configuration is not an object");
  RuntimeConfig config;
  // An absent or blank address takes the default, whereas a value that is not a string throws and
  // so discards the whole file, not just this setting.
  config.apiBaseUrl = json::readStrictTrimmedString(root, "apiBaseUrl").value_or(defaultApiBaseUrl(fallbacks));
  config.stripePublishableKey = json::readStrictTrimmedString(root, "stripePublishableKey");
  config.payments = RuntimePayments::fromJson(section(root, "payments"));
  config.googleIosClientId = json::readStrictTrimmedString(root, "googleIosClientId");
  config.googleWebClientId = json::readStrictTrimmedString(root, "googleWebClientId");
  config.meta = RuntimeMetaConfig::fromJson(section(root, "meta"));
  config.appReview = RuntimeReviewAccess::fromJson(section(root, "appReview"));
  config.appUpdate = RuntimeAppUpdateConfig::fromJson(section(root, "appUpdate"),
                                                      fallbacks.defaultWebsiteUrl.trimmed());
  config.captainCollection = RuntimeCaptainCollection::fromJson(section(root, "captainCollection"));
  config.sellerTopup = RuntimeTransferTopup::fromJson(section(root, "sellerTopup"));
  config.deliveryTopup = RuntimeTransferTopup::fromJson(section(root, "deliveryTopup"));
  config.storeQrPhotos = RuntimeStoreQrPhotos::fromJson(section(root, "storeQrPhotos"));
  return config;
}

}  // namespace

QUrl RuntimeConfig::apiBaseUri() const { return QUrl(apiBaseUrl); }

QUrl RuntimeConfig::backendBaseUri() const {
  // Anchored at the end of the path: "/v1/api/" becomes "/v1", while "/api/v1" stays as it is.
  static const QRegularExpression trailingApi(QStringLiteral("/api/?$"));
  QUrl uri = apiBaseUri();
  QString path = uri.path(QUrl::FullyEncoded);
  path.remove(trailingApi);
  // The path was read fully encoded, so it must be set in a mode that understands percent
  // sequences; the default DecodedMode would turn "%20" into "%2520".
  uri.setPath(path, QUrl::TolerantMode);
  return uri;
}

// Only the API address and the website come from the fallbacks. A key without a define stays
// absent, and the payment, review, collection, top-up and photo sections keep their member
// defaults.
RuntimeConfig RuntimeConfig::fromDefines(const RuntimeConfigDefines& defines, const RuntimeConfigFallbacks& fallbacks) {
  RuntimeConfig config;
  config.apiBaseUrl = defines.apiBaseUrl.trimmed();
  if (config.apiBaseUrl.isEmpty()) config.apiBaseUrl = defaultApiBaseUrl(fallbacks);
  config.stripePublishableKey = setOrAbsent(defines.stripePublishableKey);
  config.googleIosClientId = setOrAbsent(defines.googleIosClientId);
  config.googleWebClientId = setOrAbsent(defines.googleWebClientId);
  config.meta = metaDefines(defines);
  config.appUpdate = defaultAppUpdate(fallbacks);
  return config;
}

// The only result that carries the built-in fallback keys; an empty one becomes absent through
// setOrAbsent.
RuntimeConfig RuntimeConfig::fullFallback(const RuntimeConfigFallbacks& fallbacks) {
  RuntimeConfig config;
  config.apiBaseUrl = defaultApiBaseUrl(fallbacks);
  config.stripePublishableKey = setOrAbsent(fallbacks.stripePublishableKey);
  config.googleIosClientId = setOrAbsent(fallbacks.googleIosClientId);
  config.googleWebClientId = setOrAbsent(fallbacks.googleWebClientId);
  config.meta = RuntimeMetaConfig{
      .appId = setOrAbsent(fallbacks.metaAppId),
      .clientToken = setOrAbsent(fallbacks.metaClientToken),
      .displayName = QStringLiteral("Brevant Kivo"),
      .androidInstallReferrerDecryptionKey = setOrAbsent(fallbacks.metaInstallReferrerKey),
  };
  config.appUpdate = defaultAppUpdate(fallbacks);
  return config;
}

// Sets just the two addresses, so a malformed file leads to absent keys and default sections
// rather than to the built-in keys.
RuntimeConfig RuntimeConfig::reducedFallback(const RuntimeConfigFallbacks& fallbacks) {
  RuntimeConfig config;
  config.apiBaseUrl = defaultApiBaseUrl(fallbacks);
  config.appUpdate = defaultAppUpdate(fallbacks);
  return config;
}

RuntimeConfig RuntimeConfig::fromFileText(const QByteArray& text, const RuntimeConfigDefines& defines,
                                          const RuntimeConfigFallbacks& fallbacks) {
  // Blank text is not valid JSON, so it has to be caught before parsing or it would end in the
  // reduced fallback.
  if (QString::fromUtf8(text).trimmed().isEmpty()) return fullFallback(fallbacks);

  RuntimeConfig config;
  try {
    const Json root = json::parseBounded(text.constBegin(), text.constEnd());
    config = readFileValues(root, fallbacks);
  } catch (const std::exception&) {
    // Malformed JSON or a value of the wrong kind: nothing of the file is trusted.
    return reducedFallback(fallbacks);
  }

  // Defines win over the file; what both leave absent stays absent.
  if (auto key = setOrAbsent(defines.stripePublishableKey)) config.stripePublishableKey = key;
  if (auto id = setOrAbsent(defines.googleIosClientId)) config.googleIosClientId = id;
  if (auto id = setOrAbsent(defines.googleWebClientId)) config.googleWebClientId = id;
  const RuntimeMetaConfig meta = metaDefines(defines);
  // copyWith skips absent arguments, so with only metaDisplayName defined, the file's appId and
  // clientToken survive.
  config.meta = config.meta.copyWith(meta.appId, meta.clientToken, meta.displayName,
                                     meta.androidInstallReferrerDecryptionKey);
  return config;
}

QStringList RuntimeConfig::candidateFiles(const RuntimeConfigSources& sources) {
  QStringList files;
  // A folder given in the sources wins over the process-wide one; with both empty the list has
  // three entries instead of four.
  const QString assets = sources.assetFolder.isEmpty() ? assetFolder() : sources.assetFolder;
  if (!assets.isEmpty()) files << QDir(assets).filePath(kConfigAsset);
  const QDir working(sources.workingDirectory.isEmpty() ? QDir::currentPath() : sources.workingDirectory);
  // The packed assets on disk, the repository's own file, and a debug build's bundle.
  files << working.filePath(QStringLiteral("data/kivo_assets/") + kConfigAsset)
        << working.filePath(kConfigAsset)
        << working.filePath(QStringLiteral("build/debug/bin/data/kivo_assets/") + kConfigAsset);
  return files;
}

RuntimeConfig RuntimeConfig::load(const RuntimeConfigSources& sources) {
  // The API address acts as the switch: other defines on their own do not stop the file from being
  // read, and are applied over its values in fromFileText.
  if (setOrAbsent(sources.defines.apiBaseUrl)) return fromDefines(sources.defines, sources.fallbacks);

  std::optional<QByteArray> text;
  for (const QString& file : candidateFiles(sources)) {
    text = readFile(file);
    // An existing but empty file also ends the search, because readFile returns an empty array for
    // it and not nullopt. Later candidates are then not tried and the full fallback results.
    if (text) break;
  }
  if (!text) return fullFallback(sources.fallbacks);
  return fromFileText(*text, sources.defines, sources.fallbacks);
}

// Nothing is awaited here, so the files are read synchronously within the coroutine, without
// yielding to the event loop.
QCoro::Task<RuntimeConfig> RuntimeConfig::loadFromAssets() { co_return load(RuntimeConfigSources{}); }

QCoro::Task<RuntimeConfig> RuntimeConfig::loadFromAssets(RuntimeConfigSources sources) { co_return load(sources); }

void RuntimeConfig::setAssetFolder(const QString& folder) { processAssetFolder() = folder; }

QString RuntimeConfig::assetFolder() { return processAssetFolder(); }

}  // namespace kivo
