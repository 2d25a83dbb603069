#pragma once

#include "core/config/runtime_app_update_config.h"
#include "core/config/runtime_config_sources.h"
#include "core/config/runtime_meta_config.h"
#include "core/config/runtime_payments.h"
#include "core/config/runtime_review_access.h"
#include "core/config/runtime_store_qr_photos.h"
#include "core/utils/json.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>

namespace kivo {

// The settings that differ between deployments, built once at start-up and never changed.
// Precedence: the KIVO_* build-time defines, then "assets/config.json", then a fallback.
struct RuntimeConfig {
  QString apiBaseUrl{};  // absolute base of the service API, never empty
  std::optional<QString> stripePublishableKey{};
  RuntimePayments payments{};
  std::optional<QString> googleIosClientId{};
  std::optional<QString> googleWebClientId{};
  RuntimeMetaConfig meta{};
  RuntimeReviewAccess appReview{};
  RuntimeAppUpdateConfig appUpdate{};
  RuntimeCaptainCollection captainCollection{};
  RuntimeTransferTopup sellerTopup{};
  RuntimeTransferTopup deliveryTopup{};
  RuntimeStoreQrPhotos storeQrPhotos{};

  // apiBaseUrl parsed.
  QUrl apiBaseUri() const;
  // The API base with a trailing "/api" or "/api/" removed from its path (scheme, host, port and
  // query kept): where the CSRF cookie endpoint and the sign-in redirect live.
  QUrl backendBaseUri() const;

  // The process's configuration: compiled-in defines and fallbacks, the asset folder set with
  // setAssetFolder, the current working directory. Never fails.
  static QCoro::Task<RuntimeConfig> loadFromAssets();
  static QCoro::Task<RuntimeConfig> loadFromAssets(RuntimeConfigSources sources);
  // The same, synchronously (only local files are read).
  static RuntimeConfig load(const RuntimeConfigSources& sources);

  // The configuration from the text of a configuration file, as the loader builds it once the
  // text was obtained: empty text -> full fallback, malformed -> reduced fallback, else the
  // file's values with the defines applied over them.
  static RuntimeConfig fromFileText(const QByteArray& text, const RuntimeConfigDefines& defines,
                                    const RuntimeConfigFallbacks& fallbacks);
  // Built from the defines alone (KIVO_API_BASE_URL set): the file is not read.
  static RuntimeConfig fromDefines(const RuntimeConfigDefines& defines,
                                   const RuntimeConfigFallbacks& fallbacks);
  // No configuration text at all.
  static RuntimeConfig fullFallback(const RuntimeConfigFallbacks& fallbacks);
  // A configuration file that could not be read.
  static RuntimeConfig reducedFallback(const RuntimeConfigFallbacks& fallbacks);

  // Candidate files in the order they are tried: the packed asset inside the asset folder, then
  // the three files relative to the working directory.
  static QStringList candidateFiles(const RuntimeConfigSources& sources);

  // The engine's asset folder; the application entry sets it before the composition root runs.
  static void setAssetFolder(const QString& folder);
  static QString assetFolder();

  bool operator==(const RuntimeConfig&) const = default;
};

}  // namespace kivo
