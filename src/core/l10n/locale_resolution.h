#pragma once

#include <QList>
#include <QLocale>

#include <optional>

namespace kivo {

// The locale the application is shown in. A forced locale (the language preference) wins.
// Otherwise the first of the system's preferred languages whose language is supported; when
// none is, the first supported locale, Arabic. The result is always Arabic or English.
QLocale resolveAppLocale(const std::optional<QLocale>& forced, const QList<QLocale>& systemPreferred);

// The system's preferred languages, most preferred first.
QList<QLocale> systemPreferredLocales();

}  // namespace kivo
