/*
 * Marks Arabic as the active language by passing "ar" to the base class.
 */
#pragma once

#include "core/l10n/app_localizations.h"

namespace kivo {

class AppLocalizationsAr final : public AppLocalizations {
public:
  AppLocalizationsAr() : AppLocalizations(QStringLiteral("ar")) {}
};

}  // namespace kivo
