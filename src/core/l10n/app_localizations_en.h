/*
 * Marks English as the active language by passing "en" to the base class.
 */
#pragma once

#include "core/l10n/app_localizations.h"

namespace kivo {

class AppLocalizationsEn final : public AppLocalizations {
public:
  AppLocalizationsEn() : AppLocalizations(QStringLiteral("en")) {}
};

}  // namespace kivo
