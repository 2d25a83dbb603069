#pragma once

#include "core/l10n/app_localizations.h"

#include <qcoro/qcorotask.h>

#include <memory>

namespace kivo {

// Hands the application frame the localisation of a locale.
class AppLocalizationsDelegate {
public:
  bool isSupported(const QLocale& locale) const { return AppLocalizations::isSupported(locale); }
  // Already complete when returned: the lookup needs nothing to load.
  QCoro::Task<std::shared_ptr<const AppLocalizations>> load(const QLocale& locale) const;
  // The localisation carries no texts, so there is never anything to reload.
  bool shouldReload(const AppLocalizationsDelegate& /*old*/) const { return false; }
};

}  // namespace kivo
