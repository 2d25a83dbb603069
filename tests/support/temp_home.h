#pragma once

#include <QString>
#include <QTemporaryDir>

#include <memory>

namespace kivo::test {

// Private folders for a test: XDG data, configuration and cache folders and TMPDIR point into a
// fresh temporary folder, and the shared preferences store is reopened there.
class TempHome {
public:
  TempHome();
  ~TempHome();  // restores the folders that were in force before

  QString path() const;
  QString dataDir() const;    // XDG_DATA_HOME
  QString configDir() const;  // XDG_CONFIG_HOME
  QString cacheDir() const;   // XDG_CACHE_HOME
  QString tempDir() const;    // TMPDIR

  // Used by the test main: one home for the whole process.
  static void installProcessHome();
  static void removeProcessHome();

private:
  std::unique_ptr<QTemporaryDir> m_dir;
  QByteArray m_saved[4];
};

}  // namespace kivo::test
