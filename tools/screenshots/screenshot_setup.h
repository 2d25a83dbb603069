#pragma once

// What the screenshot programs start with: the output folder named by their first argument, the
// bundled fonts and icon font of the assets beside the program, and the four looks (English or
// Arabic, light or dark) they shoot every screen in.

#include "core/platform/engine_binding.h"
#include "core/theme/kivo_theme.h"

#include <QApplication>
#include <QDir>
#include <QLocale>
#include <QString>

#include <cstdio>
#include <optional>

namespace kivo::screenshots {

// The folder of the first argument, made when missing; none, after the usage line, without one.
inline std::optional<QDir> outputFolder(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s <outDir>\n", argv[0]);
    return std::nullopt;
  }
  const QDir out(QString::fromLocal8Bit(argv[1]));
  QDir().mkpath(out.path());
  return out;
}

// Registers the bundled fonts and the icon font; the assets folder.
inline QString loadAssets() {
  const QString assets = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("data/kivo_assets"));
  registerBundledFonts(assets);
  EngineBinding::initForTests(nullptr, assets);
  return assets;
}

struct Look {
  QLocale locale;
  KivoTheme theme;
  QString suffix;  // "<en|ar>_<light|dark>"
};

// Puts the whole application into one look: its locale as the default, the theme's palette and the
// writing direction.
inline Look applyLook(bool arabic, bool dark) {
  const QLocale locale(arabic ? QLocale::Arabic : QLocale::English, arabic ? QLocale::Egypt : QLocale::UnitedStates);
  Look look{locale, dark ? KivoTheme::dark(locale) : KivoTheme::light(locale),
            QStringLiteral("%1_%2").arg(arabic ? "ar" : "en", dark ? "dark" : "light")};
  QApplication::setPalette(look.theme.palette());
  QLocale::setDefault(locale);
  QApplication::setLayoutDirection(arabic ? Qt::RightToLeft : Qt::LeftToRight);
  return look;
}

}  // namespace kivo::screenshots
