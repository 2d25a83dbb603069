#include "core/l10n/qt_translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

#include <memory>

namespace kivo {

namespace {

struct QtTranslationState {
  std::unique_ptr<QTranslator> translator;
  QString language;  // of the last request, found or not
};

QtTranslationState& qtTranslationState() {
  static QtTranslationState state;
  return state;
}

// The folders that may hold Qt's translations: the one Qt was built to read, then one beside
// the program (where a Windows installation puts them).
QStringList qtTranslationFolders() {
  QStringList folders{QLibraryInfo::path(QLibraryInfo::TranslationsPath)};
  const QString beside = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("translations"));
  if (!folders.contains(beside)) folders << beside;
  return folders;
}

}  // namespace

bool QtTranslations::speak(const QLocale& locale) {
  QtTranslationState& state = qtTranslationState();
  const QString language = QLocale::languageToCode(locale.language());
  if (language == state.language) return state.translator != nullptr || language == QLatin1String("en");
  state.language = language;
  std::unique_ptr<QTranslator> next;
  if (language != QLatin1String("en")) {
    auto candidate = std::make_unique<QTranslator>();
    for (const QString& folder : qtTranslationFolders()) {
      if (candidate->load(QLocale(locale.language()), QStringLiteral("qtbase"), QStringLiteral("_"), folder)) {
        next = std::move(candidate);
        break;
      }
    }
  }
  // The new translation goes in before the old one comes out: no text falls back to English between.
  if (next) QCoreApplication::installTranslator(next.get());
  if (state.translator) QCoreApplication::removeTranslator(state.translator.get());
  state.translator = std::move(next);
  return state.translator != nullptr || language == QLatin1String("en");
}

QString QtTranslations::spoken() {
  const QtTranslationState& state = qtTranslationState();
  return state.translator ? state.language : QString();
}

}  // namespace kivo
