#pragma once

#include <QList>
#include <QLocale>
#include <QString>

#include <memory>

class QWidget;

namespace kivo {

class AppLocalizationsDelegate;

// Which of the two languages is active. It carries no texts: every view holds the English and
// the Arabic form of its own texts and picks one by this object's class or its locale.
class AppLocalizations {
public:
  virtual ~AppLocalizations() = default;

  // "en" or "ar".
  QString localeName() const { return m_localeName; }

  // The localisation of the nearest LocalizationScope at or above `view`. Throws
  // LocalizationError when there is none (a programming error, never an absent result).
  static const AppLocalizations& of(const QWidget* view);

  // The delegate the application frame registers; it never reloads.
  static const AppLocalizationsDelegate& delegate();

  // Arabic ("ar") then English ("en"): language codes only.
  static QList<QLocale> supportedLocales();

  // The language code is "ar" or "en" (any country, any script).
  static bool isSupported(const QLocale& locale);

  // The view convention by locale: Arabic when the language code, lower-cased, is "ar".
  static bool isArabicLocale(const QLocale& locale);
  // The service convention by name: Arabic when the name, lower-cased, starts with "ar".
  static bool isArabicLocaleName(const QString& localeName);

protected:
  explicit AppLocalizations(QString localeName) : m_localeName(std::move(localeName)) {}

private:
  QString m_localeName;
};

// The localisation of a locale, also usable without a view: Arabic for "ar", English for "en"
// (of any country). Any other language throws LocalizationError quoting the locale.
std::unique_ptr<AppLocalizations> lookupAppLocalizations(const QLocale& locale);

// The view-side accessor: the same as AppLocalizations::of(view).
inline const AppLocalizations& l10n(const QWidget* view) { return AppLocalizations::of(view); }

}  // namespace kivo
