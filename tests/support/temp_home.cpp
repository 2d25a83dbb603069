/*
 * Points four process-wide environment variables at folders inside a fresh temporary directory
 * while an object lives, and puts the old values back when it ends. Homes can nest, since each
 * saves the values it found, so they must end in the reverse order of their creation.
 */
#include "support/temp_home.h"

#include "core/settings/preferences.h"

#include <QDir>

namespace kivo::test {

namespace {
constexpr const char* kVariables[4] = {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "TMPDIR"};
constexpr const char* kFolders[4] = {"data", "config", "cache", "tmp"};

std::unique_ptr<TempHome>& processHome() {
  static std::unique_ptr<TempHome> home;
  return home;
}
}  // namespace

TempHome::TempHome() : m_dir(std::make_unique<QTemporaryDir>(QDir::tempPath() + "/kivo-test-XXXXXX")) {
  for (int i = 0; i < 4; ++i) {
    m_saved[i] = qgetenv(kVariables[i]);
    const QString folder = QDir(m_dir->path()).filePath(QString::fromLatin1(kFolders[i]));
    QDir().mkpath(folder);
    qputenv(kVariables[i], folder.toLocal8Bit());
  }
  Preferences::resetInstanceForTests();
}

TempHome::~TempHome() {
  // Closes the store while the variables still name the temporary folders; m_dir is destroyed only
  // after this body.
  Preferences::resetInstanceForTests();
  for (int i = 0; i < 4; ++i) {
    // qgetenv gives an empty array for an unset variable too, so empty is restored as unset.
    if (m_saved[i].isEmpty()) qunsetenv(kVariables[i]);
    else qputenv(kVariables[i], m_saved[i]);
  }
}

QString TempHome::path() const { return m_dir->path(); }
QString TempHome::dataDir() const { return QDir(path()).filePath("data"); }
QString TempHome::configDir() const { return QDir(path()).filePath("config"); }
QString TempHome::cacheDir() const { return QDir(path()).filePath("cache"); }
QString TempHome::tempDir() const { return QDir(path()).filePath("tmp"); }

void TempHome::installProcessHome() { processHome() = std::make_unique<TempHome>(); }
void TempHome::removeProcessHome() { processHome().reset(); }

}  // namespace kivo::test
