#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <optional>

class QSettings;

namespace kivo {

// The key-value preferences store: one INI file in the per-user application-support folder,
// the same format on every platform. Keys are used exactly as given ("kivo.locale").
class Preferences {
public:
  // The shared store of this process.
  static Preferences& instance();

  // A store over a given file; used by tests and by instance()
  explicit Preferences(const QString& filePath);
  ~Preferences();
  Preferences(const Preferences&) = delete;
  Preferences& operator=(const Preferences&) = delete;

  bool contains(const QString& key) const;
  std::optional<QString> getString(const QString& key) const;
  std::optional<qint64> getInt(const QString& key) const;
  std::optional<bool> getBool(const QString& key) const;
  std::optional<double> getDouble(const QString& key) const;
  std::optional<QStringList> getStringList(const QString& key) const;

  // Each write returns false when the store could not persist it.
  bool setString(const QString& key, const QString& value);
  bool setInt(const QString& key, qint64 value);
  bool setBool(const QString& key, bool value);
  bool setDouble(const QString& key, double value);
  bool setStringList(const QString& key, const QStringList& value);
  bool remove(const QString& key);

  QString filePath() const;

  // True when the store's file exists but could not be read at all (a damaged file still
  // yields whatever it holds legibly and counts as read).
  bool loadFailed() const { return m_loadFailed; }

  // Tests: while set, every write and remove fails without touching the file.
  void setWritesFailForTests(bool fail) { m_writesFailForTests = fail; }

  // Drops the shared store so the next instance() reopens it (tests switch folders).
  static void resetInstanceForTests();

private:
  bool write(const QString& key, const QVariant& value);
  bool persisted(const QString& key, const std::optional<QVariant>& expected);
  void open();

  QString m_filePath;
  std::unique_ptr<QSettings> m_settings;
  bool m_loadFailed = false;
  bool m_writesFailForTests = false;
};

}  // namespace kivo
