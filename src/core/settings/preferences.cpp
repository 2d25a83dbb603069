#include "core/settings/preferences.h"

#include "core/platform/app_paths.h"
#include "core/platform/folder_sync.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

namespace kivo {

namespace {
std::unique_ptr<Preferences>& sharedInstance() {
  static std::unique_ptr<Preferences> store;
  return store;
}

// Values are stored with a type tag so a text "3" never reads back as the integer 3.
QVariant tagged(const QString& tag, const QVariant& value) {
  return QVariant(QStringList{tag, value.toString()});
}

std::optional<QString> untag(const QVariant& stored, const QString& tag) {
  const QStringList parts = stored.toStringList();
  if (parts.size() != 2 || parts.at(0) != tag) return std::nullopt;
  return parts.at(1);
}
}  // namespace

Preferences& Preferences::instance() {
  auto& store = sharedInstance();
  if (!store) {
    store = std::make_unique<Preferences>(
        QDir(AppPaths::applicationSupportDir()).filePath(QStringLiteral("preferences.ini")));
  }
  return *store;
}

void Preferences::resetInstanceForTests() { sharedInstance().reset(); }

Preferences::Preferences(const QString& filePath) : m_filePath(filePath) {
  open();
  m_loadFailed = m_settings->status() == QSettings::AccessError;
}

void Preferences::open() {
  m_settings.reset();  // the old object flushes on destruction; open the fresh one after it
  m_settings = std::make_unique<QSettings>(m_filePath, QSettings::IniFormat);
}

Preferences::~Preferences() {
  // What lives on this store goes first, while the store can still be read and written.
  delete m_lifetime.data();
  flushDeferred();
}

QString Preferences::filePath() const { return m_filePath; }

QObject* Preferences::lifetime() {
  if (!m_lifetime) m_lifetime = new QObject(QCoreApplication::instance());
  return m_lifetime.data();
}

bool Preferences::contains(const QString& key) const {
  return m_deferred.count(key) > 0 || m_settings->contains(key);
}

QVariant Preferences::stored(const QString& key) const {
  const auto held = m_deferred.find(key);
  return held != m_deferred.end() ? held->second : m_settings->value(key);
}

std::optional<QString> Preferences::getString(const QString& key) const {
  return untag(stored(key), QStringLiteral("s"));
}

std::optional<qint64> Preferences::getInt(const QString& key) const {
  const auto text = untag(stored(key), QStringLiteral("i"));
  if (!text) return std::nullopt;
  bool ok = false;
  const qint64 value = text->toLongLong(&ok);
  return ok ? std::optional<qint64>(value) : std::nullopt;
}

std::optional<bool> Preferences::getBool(const QString& key) const {
  const auto text = untag(stored(key), QStringLiteral("b"));
  if (!text) return std::nullopt;
  return *text == QLatin1String("true");
}

std::optional<double> Preferences::getDouble(const QString& key) const {
  const auto text = untag(stored(key), QStringLiteral("d"));
  if (!text) return std::nullopt;
  bool ok = false;
  const double value = text->toDouble(&ok);
  return ok ? std::optional<double>(value) : std::nullopt;
}

std::optional<QStringList> Preferences::getStringList(const QString& key) const {
  // A list is stored as its tag followed by the entries, so an empty list still reads back.
  QStringList parts = stored(key).toStringList();
  if (parts.isEmpty() || parts.at(0) != QLatin1String("l")) return std::nullopt;
  parts.removeFirst();
  return parts;
}

bool Preferences::setStringList(const QString& key, const QStringList& value) {
  QStringList parts{QStringLiteral("l")};
  parts.append(value);
  return write(key, QVariant(parts));
}

bool Preferences::setString(const QString& key, const QString& value) {
  return write(key, tagged(QStringLiteral("s"), value));
}

bool Preferences::setInt(const QString& key, qint64 value) {
  return write(key, tagged(QStringLiteral("i"), QString::number(value)));
}

bool Preferences::setBool(const QString& key, bool value) {
  return write(key, tagged(QStringLiteral("b"), value ? QStringLiteral("true") : QStringLiteral("false")));
}

bool Preferences::setDouble(const QString& key, double value) {
  return write(key, tagged(QStringLiteral("d"), QString::number(value, 'g', 17)));
}

bool Preferences::remove(const QString& key) {
  if (m_writesFailForTests) return false;
  m_deferred.erase(key);
  releaseDeferred();
  m_settings->remove(key);
  return persisted(key, std::nullopt);
}

bool Preferences::write(const QString& key, const QVariant& value) {
  if (m_writesFailForTests) return false;
  m_deferred.erase(key);
  releaseDeferred();  // written by the same sync
  m_settings->setValue(key, value);
  return persisted(key, value);
}

bool Preferences::setStringDeferred(const QString& key, const QString& value, qint64 nowMs, qint64 holdMs) {
  if (m_writesFailForTests) return false;
  if (m_deferred.empty()) m_deferredSinceMs = nowMs;
  m_deferred[key] = tagged(QStringLiteral("s"), value);
  if (nowMs - m_deferredSinceMs < holdMs) return true;
  return flushDeferred();
}

std::map<QString, QVariant> Preferences::releaseDeferred() {
  std::map<QString, QVariant> released = std::move(m_deferred);
  m_deferred.clear();
  for (const auto& [key, value] : released) m_settings->setValue(key, value);
  return released;
}

bool Preferences::flushDeferred() {
  if (m_deferred.empty()) return true;
  if (m_writesFailForTests) return false;
  const std::map<QString, QVariant> released = releaseDeferred();
  bool all = true;
  for (const auto& [key, value] : released) all = persisted(key, value) && all;
  return all;
}

bool Preferences::persisted(const QString& key, const std::optional<QVariant>& expected) {
  m_settings->sync();
  if (m_settings->status() == QSettings::NoError) {
    // The store's file is replaced by a rename, an entry of its folder: on disk only with it.
    syncFolder(QFile::encodeName(QFileInfo(m_filePath).absolutePath()).toStdString());
    return true;
  }
  // QSettings keeps the first error it ever met (a damaged file read at start-up, an earlier
  // failed write), so its status cannot judge this write: reopen the file and look.
  open();
  if (m_settings->status() == QSettings::AccessError) return false;
  const QVariant reread = m_settings->value(key);
  return expected ? reread == *expected : !reread.isValid();
}

}  // namespace kivo
