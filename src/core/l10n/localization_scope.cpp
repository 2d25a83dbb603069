/*
 * Ties a localisation to a widget as a direct child object, which is how on() finds it again.
 */
#include "core/l10n/localization_scope.h"

#include <QWidget>

namespace kivo {

LocalizationScope::LocalizationScope(QWidget* owner, const QLocale& locale)
    : QObject(owner), m_owner(owner) {
  setObjectName(QStringLiteral("kivo_localization_scope"));
  setLocale(locale);
}

LocalizationScope::~LocalizationScope() = default;

void LocalizationScope::setLocale(const QLocale& locale) {
  auto localizations = lookupAppLocalizations(locale);  // throws before anything changes
  // The previous object is destroyed here, so a reference taken earlier from localizations() must
  // not be used after this call.
  m_localizations = std::move(localizations);
  m_locale = locale;
  // Comes last because setting a widget's locale sends change events at once, and their handlers
  // must already find the new localisation.
  m_owner->setLocale(locale);
}

LocalizationScope* LocalizationScope::on(const QWidget* widget) {
  if (!widget) return nullptr;
  return widget->findChild<LocalizationScope*>(QString(), Qt::FindDirectChildrenOnly);
}

}  // namespace kivo
