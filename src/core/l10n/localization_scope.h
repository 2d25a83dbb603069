#pragma once

#include "core/l10n/app_localizations.h"

#include <QLocale>
#include <QObject>

#include <memory>

class QWidget;

namespace kivo {

// Makes a localisation available to a widget and everything below it: AppLocalizations::of()
// finds the nearest scope among a view's ancestors. The scope also gives the widget its locale,
// which its children inherit. Owned by (and a child of) the widget it serves.
class LocalizationScope : public QObject {
  Q_OBJECT

public:
  // `locale` must be supported (see AppLocalizations::isSupported); otherwise this throws
  // LocalizationError.
  LocalizationScope(QWidget* owner, const QLocale& locale);
  ~LocalizationScope() override;

  const AppLocalizations& localizations() const { return *m_localizations; }
  QLocale locale() const { return m_locale; }
  void setLocale(const QLocale& locale);

  // The scope placed directly on `widget`, if any.
  static LocalizationScope* on(const QWidget* widget);

private:
  QWidget* m_owner;
  QLocale m_locale;
  std::unique_ptr<AppLocalizations> m_localizations;
};

}  // namespace kivo
