#pragma once

#include <QLocale>
#include <QString>

namespace kivo {

// Qt's own texts in the program's language: what the toolkit itself writes (the file dialog's
// "Look in", "File name", "Open" and "Cancel", a field's context menu, the standard buttons),
// from the translations the system keeps for Qt (Debian's qt6-translations-l10n, or a
// "translations" folder beside the program). Texts of the program itself are its own (every
// screen holds both languages).
class QtTranslations {
public:
  // Speaks the language of `locale` from now on, also in the dialogs already open: Qt's
  // translation of that language in place of the one before, none for English. Asking for the
  // language already spoken does nothing. False when no translation of that language was found
  // (Qt then writes English).
  static bool speak(const QLocale& locale);

  // The language of the translation in force ("ar"), empty while Qt writes English.
  static QString spoken();
};

}  // namespace kivo
