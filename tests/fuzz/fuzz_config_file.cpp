// The configuration file, with arbitrary contents: read from disk as the program reads
// "assets/config.json", with and without build-time defines. Whatever the file holds, the
// configuration has an API address and a website, and the defines win over the file.

#include "fuzz_support.h"

#include "core/config/runtime_config.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace kivo;
using kivo::fuzz::require;

namespace {

RuntimeConfigFallbacks fallbacks() {
  RuntimeConfigFallbacks values;
  values.defaultApiBaseUrl = QStringLiteral("https://api.example.test/api");
  values.defaultWebsiteUrl = QStringLiteral("https://example.test/");
  values.stripePublishableKey = QStringLiteral("pk_fallback");
  values.metaAppId = QStringLiteral("fallback-app");
  return values;
}

RuntimeConfigDefines someDefines() {
  RuntimeConfigDefines defines;
  defines.stripePublishableKey = QStringLiteral(" pk_define ");
  defines.googleWebClientId = QStringLiteral("web-define");
  defines.metaDisplayName = QStringLiteral("Define Name");
  return defines;
}

const QTemporaryDir& assetFolder() {
  static const QTemporaryDir folder;
  return folder;
}

void checkConfig(const RuntimeConfig& config) {
  require(!config.apiBaseUrl.isEmpty(), "the API address is never empty");
  require(!config.appUpdate.websiteUrl.isEmpty(), "the website is never empty");
  config.apiBaseUri();
  config.backendBaseUri();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray text(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));

  const RuntimeConfig plain = RuntimeConfig::fromFileText(text, RuntimeConfigDefines{}, fallbacks());
  checkConfig(plain);
  const RuntimeConfig defined = RuntimeConfig::fromFileText(text, someDefines(), fallbacks());
  checkConfig(defined);
  // Defines apply over a file that was read; a blank file gives the full fallback, a malformed one
  // the reduced fallback.
  require(defined.stripePublishableKey == QStringLiteral("pk_define") ||
              defined == RuntimeConfig::fullFallback(fallbacks()) || defined == RuntimeConfig::reducedFallback(fallbacks()),
          "a define wins over the file");

  // The same text as the file on disk.
  const QDir folder(assetFolder().path());
  folder.mkpath(QStringLiteral("assets"));
  QFile file(folder.filePath(QStringLiteral("assets/config.json")));
  require(file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text) == text.size(), "the file is written");
  file.close();
  RuntimeConfigSources sources;
  sources.defines = RuntimeConfigDefines{};
  sources.fallbacks = fallbacks();
  sources.assetFolder = folder.path();
  sources.workingDirectory = folder.filePath(QStringLiteral("no-such-folder"));
  require(RuntimeConfig::load(sources) == plain, "the file on disk reads as its text");
  return 0;
}
