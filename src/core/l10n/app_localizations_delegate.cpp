/*
 * Wraps the synchronous lookup in a coroutine, so the LocalizationError of an unsupported locale
 * surfaces when the task is awaited.
 */
#include "core/l10n/app_localizations_delegate.h"

namespace kivo {

QCoro::Task<std::shared_ptr<const AppLocalizations>> AppLocalizationsDelegate::load(
    const QLocale& locale) const {
  co_return std::shared_ptr<const AppLocalizations>(lookupAppLocalizations(locale));
}

}  // namespace kivo
