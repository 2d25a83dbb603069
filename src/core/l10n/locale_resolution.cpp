/*
 * Reduces a forced locale and the system's preference list to one supported locale, rebuilt from
 * its language alone.
 */
#include "core/l10n/locale_resolution.h"

#include "core/l10n/app_localizations.h"

#include <QStringList>

namespace kivo {

namespace {
// Only the language counts: Arabic of any country is Arabic.
QLocale supportedFor(const QLocale& locale) { return QLocale(locale.language()); }
}  // namespace

QLocale resolveAppLocale(const std::optional<QLocale>& forced, const QList<QLocale>& systemPreferred) {
  // An unsupported forced locale is passed over, not refused: forced French with system languages
  // German and British English resolves to English.
  if (forced && AppLocalizations::isSupported(*forced)) return supportedFor(*forced);
  for (const QLocale& preferred : systemPreferred) {
    if (AppLocalizations::isSupported(preferred)) return supportedFor(preferred);
  }
  return AppLocalizations::supportedLocales().constFirst();
}

QList<QLocale> systemPreferredLocales() {
  QList<QLocale> locales;
  const QStringList names = QLocale::system().uiLanguages();
  for (const QString& name : names) locales.append(QLocale(name));
  // Without any reported UI language the system locale stands in, so the returned list has at
  // least one entry.
  if (locales.isEmpty()) locales.append(QLocale::system());
  return locales;
}

}  // namespace kivo
