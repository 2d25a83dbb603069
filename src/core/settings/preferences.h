#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <map>
#include <memory>
#include <optional>

class QObject;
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

  // Holds `value` for every read of this store at once and leaves the file to the next write of
  // any key, to flushDeferred() or to the store's end, unless what it holds has waited `hold` or
  // longer by `nowMs` (epoch milliseconds), when everything held is written now. For a value
  // rewritten every few seconds whose latest seconds need not survive a crash, such as a device's
  // last contact: each write rewrites and syncs the whole file. False when a write now failed.
  bool setStringDeferred(const QString& key, const QString& value, qint64 nowMs, qint64 holdMs);
  // Writes what setStringDeferred holds; false when the store could not persist it.
  bool flushDeferred();
  // Whether a value is held and not yet in the file (tests).
  bool hasDeferred() const { return !m_deferred.empty(); }

  QString filePath() const;

  // An object that ends with this store, or with the application when that ends first. What is
  // kept for the whole run over the shared store (a seller's hub, its driver list) is made its
  // child, so nothing goes on reading a store that has gone (tests replace it with each home).
  QObject* lifetime();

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
  // Hands what is held to the settings (the next sync writes it), and which keys and values they were.
  std::map<QString, QVariant> releaseDeferred();
  QVariant stored(const QString& key) const;
  void open();

  QString m_filePath;
  std::unique_ptr<QSettings> m_settings;
  bool m_loadFailed = false;
  bool m_writesFailForTests = false;
  std::map<QString, QVariant> m_deferred;
  qint64 m_deferredSinceMs = 0;
  QPointer<QObject> m_lifetime;
};

}  // namespace kivo
