#pragma once

#include "core/settings/kivo_settings_enums.h"

#include <QLocale>
#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

namespace kivo {

class Preferences;

// The user's device-level choices (theme, language, chosen customer location, first launch),
// persisted in the preferences store. Every change is stored before changed() is emitted.
// A setter whose store write fails throws PreferencesError after the in-memory value has
// changed, and then emits nothing.
class KivoSettingsController : public QObject {
  Q_OBJECT

public:
  // Loads the stored choices. `platformLocale` is the platform language seen when the
  // application started; it decides the request language under the system preference.
  // Throws PreferencesError when the store cannot be read.
  static QCoro::Task<std::unique_ptr<KivoSettingsController>> create(
      Preferences& store, QLocale platformLocale = QLocale::system());
  // Same, over the shared store of this process (Preferences::instance()).
  static QCoro::Task<std::unique_ptr<KivoSettingsController>> create();

  ~KivoSettingsController() override;

  KivoThemePreference themePreference() const { return m_themePreference; }
  KivoLocalePreference localePreference() const { return m_localePreference; }
  KivoPalettePreference palette() const { return KivoPalettePreference::base; }
  std::optional<QString> governorate() const { return m_governorate; }
  std::optional<QString> city() const { return m_city; }
  std::optional<QString> region() const { return m_region; }
  std::optional<double> lat() const { return m_lat; }
  std::optional<double> lng() const { return m_lng; }
  bool hasLaunched() const { return m_hasLaunched; }

  // The language to force on the application: Arabic, English, or none for "system"
  // (the platform's locale then applies).
  std::optional<QLocale> locale() const;

  // The language of API requests, "ar" or "en": the preference for ar/en; under the system
  // preference the given platform locale's language decides ("ar" only for Arabic).
  QString languageCode(const QLocale& platformLocale) const;
  // languageCode() of the platform locale seen at start-up; what every request carries.
  QString requestLanguageCode() const { return languageCode(m_platformLocale); }
  QLocale platformLocale() const { return m_platformLocale; }

  QCoro::Task<void> setThemePreference(KivoThemePreference value);
  QCoro::Task<void> setLocalePreference(KivoLocalePreference value);
  // Texts are trimmed and an empty text counts as none; no city also clears the region.
  QCoro::Task<void> setCustomerLocation(std::optional<QString> city, std::optional<QString> region,
                                        std::optional<double> lat, std::optional<double> lng,
                                        std::optional<QString> governorate = std::nullopt);
  QCoro::Task<void> markLaunched();

  // Preference keys, exactly as stored.
  static constexpr const char* kThemeKey = "kivo.theme";
  static constexpr const char* kLocaleKey = "kivo.locale";
  static constexpr const char* kGovernorateKey = "kivo.location.governorate";
  static constexpr const char* kCityKey = "kivo.location.city";
  static constexpr const char* kRegionKey = "kivo.location.region";
  static constexpr const char* kLatKey = "kivo.location.lat";
  static constexpr const char* kLngKey = "kivo.location.lng";
  static constexpr const char* kHasLaunchedKey = "kivo.has_launched";

signals:
  void changed();

private:
  KivoSettingsController(Preferences& store, const QLocale& platformLocale);
  void load();

  Preferences& m_store;
  QLocale m_platformLocale;
  KivoThemePreference m_themePreference = KivoThemePreference::light;
  KivoLocalePreference m_localePreference = KivoLocalePreference::system;
  std::optional<QString> m_governorate;
  std::optional<QString> m_city;
  std::optional<QString> m_region;
  std::optional<double> m_lat;
  std::optional<double> m_lng;
  bool m_hasLaunched = false;
};

}  // namespace kivo
