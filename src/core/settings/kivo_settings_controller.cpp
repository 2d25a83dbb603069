/*
 * Keeps the user's device-level choices in memory and mirrors them in the preferences store. The
 * factories refuse an unreadable store, then load() fills the fields, turning absent or unusable
 * entries into defaults. After that the getters answer from memory alone. Each setter compares
 * first, changes memory, writes to the store and emits changed() last, so a repeated value causes
 * neither a write nor a signal. The setters are coroutines without an await inside, and a write
 * failure reaches the caller through the returned task.
 */
#include "core/settings/kivo_settings_controller.h"

#include "core/settings/preferences.h"
#include "core/settings/preferences_error.h"

#include <cmath>

namespace kivo {

namespace {

QString key(const char* name) { return QString::fromLatin1(name); }

// Stored indices below 0 count as the first value; indices beyond the last value, or a value
// of another kind, count as absent.
template <typename Enum>
std::optional<Enum> enumAt(std::optional<qint64> stored, Enum last) {
  // For the theme, whose last index is 3, a stored -1 gives index 0, 2 gives dark, and 7 gives
  // none, which leaves the default to the caller.
  if (!stored) return std::nullopt;
  if (*stored < 0) return static_cast<Enum>(0);
  if (*stored > static_cast<qint64>(last)) return std::nullopt;
  return static_cast<Enum>(*stored);
}

// Place names are never empty: blank counts as none.
std::optional<QString> trimmedOrNone(const std::optional<QString>& text) {
  if (!text) return std::nullopt;
  QString trimmed = text->trimmed();
  if (trimmed.isEmpty()) return std::nullopt;
  return trimmed;
}

// A coordinate that is not a finite number is no point at all.
std::optional<double> finiteOrNone(std::optional<double> value) {
  if (!value || !std::isfinite(*value)) return std::nullopt;
  return value;
}

// Always throws, so the emit that follows a failed write in the setters is never reached.
void throwWriteFailure(const QString& name) {
  throw PreferencesError(QStringLiteral("Could not store the preference \"%1\".").arg(name));
}

}  // namespace

QCoro::Task<std::unique_ptr<KivoSettingsController>> KivoSettingsController::create(
    Preferences& store, QLocale platformLocale) {
  // Without this check an unreadable file would look like a first start, with every choice at its
  // default.
  if (store.loadFailed()) {
    throw PreferencesError(
        QStringLiteral("Could not read the preferences file \"%1\".").arg(store.filePath()));
  }
  // The constructor is private, so std::make_unique could not call it.
  std::unique_ptr<KivoSettingsController> controller(
      new KivoSettingsController(store, platformLocale));
  controller->load();
  co_return controller;
}

QCoro::Task<std::unique_ptr<KivoSettingsController>> KivoSettingsController::create() {
  co_return co_await create(Preferences::instance(), QLocale::system());
}

// The store is held by reference and must outlive the controller; the locale is copied.
KivoSettingsController::KivoSettingsController(Preferences& store, const QLocale& platformLocale)
    : m_store(store), m_platformLocale(platformLocale) {}

KivoSettingsController::~KivoSettingsController() = default;

void KivoSettingsController::load() {
  // An absent theme becomes light, not index 0 (system), whereas an absent language does become
  // system.
  m_themePreference = enumAt(m_store.getInt(key(kThemeKey)), KivoThemePreference::special)
                          .value_or(KivoThemePreference::light);
  m_localePreference = enumAt(m_store.getInt(key(kLocaleKey)), KivoLocalePreference::ar)
                           .value_or(KivoLocalePreference::system);
  m_governorate = trimmedOrNone(m_store.getString(key(kGovernorateKey)));
  m_city = trimmedOrNone(m_store.getString(key(kCityKey)));
  m_region = trimmedOrNone(m_store.getString(key(kRegionKey)));
  m_lat = finiteOrNone(m_store.getDouble(key(kLatKey)));
  m_lng = finiteOrNone(m_store.getDouble(key(kLngKey)));
  m_hasLaunched = m_store.getBool(key(kHasLaunchedKey)).value_or(false);
}

std::optional<QLocale> KivoSettingsController::locale() const {
  switch (m_localePreference) {
    case KivoLocalePreference::en:
      return QLocale(QLocale::English);
    case KivoLocalePreference::ar:
      return QLocale(QLocale::Arabic);
    case KivoLocalePreference::system:
      break;
  }
  return std::nullopt;
}

QString KivoSettingsController::languageCode(const QLocale& platformLocale) const {
  switch (m_localePreference) {
    case KivoLocalePreference::en:
      return QStringLiteral("en");
    case KivoLocalePreference::ar:
      return QStringLiteral("ar");
    case KivoLocalePreference::system:
      break;
  }
  // Only the language counts, not the territory: Arabic of any country gives "ar", while French
  // gives "en".
  return platformLocale.language() == QLocale::Arabic ? QStringLiteral("ar") : QStringLiteral("en");
}

QCoro::Task<void> KivoSettingsController::setThemePreference(KivoThemePreference value) {
  if (value == m_themePreference) co_return;
  m_themePreference = value;
  // The enumerator's number is what goes to disk, and load() maps it back through enumAt.
  if (!m_store.setInt(key(kThemeKey), static_cast<qint64>(value))) throwWriteFailure(key(kThemeKey));
  emit changed();
}

QCoro::Task<void> KivoSettingsController::setLocalePreference(KivoLocalePreference value) {
  if (value == m_localePreference) co_return;
  m_localePreference = value;
  if (!m_store.setInt(key(kLocaleKey), static_cast<qint64>(value))) throwWriteFailure(key(kLocaleKey));
  emit changed();
}

QCoro::Task<void> KivoSettingsController::setCustomerLocation(std::optional<QString> city,
                                                              std::optional<QString> region,
                                                              std::optional<double> lat,
                                                              std::optional<double> lng,
                                                              std::optional<QString> governorate) {
  // A call that leaves out the governorate passes none, which clears the one kept before.
  const auto newGovernorate = trimmedOrNone(governorate);
  const auto newCity = trimmedOrNone(city);
  // Without a city a region means nothing; compare what would be kept so a repeat is a no-op.
  const auto newRegion = newCity ? trimmedOrNone(region) : std::nullopt;
  // NaN must go before the comparison below: it never equals itself, so a repeated call would look
  // like a change every time.
  const auto newLat = finiteOrNone(lat);
  const auto newLng = finiteOrNone(lng);
  // Coordinates are compared exactly, which also holds after a restart because the store writes
  // doubles with 17 significant digits.
  if (newGovernorate == m_governorate && newCity == m_city && newRegion == m_region &&
      newLat == m_lat && newLng == m_lng) {
    co_return;
  }
  m_governorate = newGovernorate;
  m_city = newCity;
  m_region = newRegion;
  m_lat = newLat;
  m_lng = newLng;

  // Every key is written even after a failure, so the file drifts as little as it can.
  std::optional<QString> firstFailure;
  // Keeps only the first failing key: if city and lng both fail, the error names
  // "kivo.location.city".
  const auto note = [&firstFailure](bool ok, const char* name) {
    if (!ok && !firstFailure) firstFailure = key(name);
  };
  // None removes the key instead of storing an empty text, so load() finds it absent.
  const auto storeText = [&](const char* name, const std::optional<QString>& value) {
    note(value ? m_store.setString(key(name), *value) : m_store.remove(key(name)), name);
  };
  const auto storeReal = [&](const char* name, std::optional<double> value) {
    note(value ? m_store.setDouble(key(name), *value) : m_store.remove(key(name)), name);
  };
  storeText(kGovernorateKey, m_governorate);
  storeText(kCityKey, m_city);
  storeText(kRegionKey, m_region);
  storeReal(kLatKey, m_lat);
  storeReal(kLngKey, m_lng);
  // Thrown only once all five keys have been tried; on success a single signal covers the whole
  // location.
  if (firstFailure) throwWriteFailure(*firstFailure);
  emit changed();
}

// One-way: nothing in this class sets the flag back to false.
QCoro::Task<void> KivoSettingsController::markLaunched() {
  if (m_hasLaunched) co_return;
  m_hasLaunched = true;
  if (!m_store.setBool(key(kHasLaunchedKey), true)) throwWriteFailure(key(kHasLaunchedKey));
  emit changed();
}

}  // namespace kivo
