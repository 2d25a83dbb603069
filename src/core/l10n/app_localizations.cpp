/*
 * Finds the localisation that applies to a widget and decides which locales count as Arabic or
 * English. A view's lookup climbs its parent chain to a LocalizationScope, whose object came from
 * lookupAppLocalizations(). The locale list, the support test and the lookup switch each name the
 * two languages on their own, so another language has to be added to all three.
 */
#include "core/l10n/app_localizations.h"

#include "core/l10n/app_localizations_ar.h"
#include "core/l10n/app_localizations_delegate.h"
#include "core/l10n/app_localizations_en.h"
#include "core/l10n/localization_error.h"
#include "core/l10n/localization_scope.h"

#include <QWidget>

namespace kivo {

const AppLocalizations& AppLocalizations::of(const QWidget* view) {
  // The walk starts at the view itself, so a scope placed directly on it wins over one further up.
  // A null view skips the loop and throws.
  for (const QWidget* widget = view; widget; widget = widget->parentWidget()) {
    if (const LocalizationScope* scope = LocalizationScope::on(widget)) return scope->localizations();
  }
  throw LocalizationError(QStringLiteral(
      "No AppLocalizations found: the view is not inside the application's localisation scope."));
}

const AppLocalizationsDelegate& AppLocalizations::delegate() {
  static const AppLocalizationsDelegate instance;
  return instance;
}

QList<QLocale> AppLocalizations::supportedLocales() {
  return {QLocale(QLocale::Arabic), QLocale(QLocale::English)};
}

bool AppLocalizations::isSupported(const QLocale& locale) {
  return locale.language() == QLocale::Arabic || locale.language() == QLocale::English;
}

bool AppLocalizations::isArabicLocale(const QLocale& locale) {
  return QLocale::languageToCode(locale.language()).toLower() == QLatin1String("ar");
}

bool AppLocalizations::isArabicLocaleName(const QString& localeName) {
  // A plain prefix test: "ar_EG" and "AR" match, but so does any longer code that begins the same
  // way, such as "arn".
  return localeName.toLower().startsWith(QLatin1String("ar"));
}

std::unique_ptr<AppLocalizations> lookupAppLocalizations(const QLocale& locale) {
  // QLocale reads deprecated codes ("iw") as their current language, so only the language is
  // compared here.
  switch (locale.language()) {
    case QLocale::Arabic:
      return std::make_unique<AppLocalizationsAr>();
    case QLocale::English:
      return std::make_unique<AppLocalizationsEn>();
    default:
      break;
  }
  throw LocalizationError(QStringLiteral(
      "AppLocalizations.delegate failed to load unsupported locale \"%1\". The application "
      "supports only Arabic and English.").arg(locale.name()));
}

}  // namespace kivo
