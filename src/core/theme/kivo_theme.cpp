/*
 * Builds the light, dark and special themes from fixed colours and derives what depends on them:
 * legible text colours, the Qt palette, the font and a blend of two themes. The preference number
 * is turned into a pair of themes plus a mode, and the mode then picks one of the pair. A theme's
 * font family is chosen from the locale when it is built, while its palette and text colours are
 * worked out afresh on each call. Applying a theme hands it to the application's style code, or
 * colours just one widget tree.
 */
#include "core/theme/kivo_theme.h"

#include "core/theme/kivo_color.h"
#include "core/theme/kivo_style.h"

#include <QDir>
#include <QDirIterator>
#include <QFontDatabase>
#include <QWidget>

#include <cmath>

namespace kivo {

namespace {

// QColor::fromRgb() ignores the top byte, so a six-digit value such as 0xD4A13A comes out fully
// opaque.
QColor hex(QRgb value) { return QColor::fromRgb(value); }
const QColor kWhite = hex(0xFFFFFF);

double channelToLinear(double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }

QColor withOpacity(QColor c, double opacity) {
  c.setAlphaF(static_cast<float>(opacity));
  return c;
}

KivoTheme build(const KivoColorScheme& scheme, const KivoBrandColors& brand, const QColor& scaffold,
                const QColor& card, const QColor& divider, const QLocale& locale) {
  KivoTheme theme;
  theme.scheme = scheme;
  theme.brand = brand;
  theme.scaffoldBackground = scaffold;
  theme.cardColor = card;
  theme.dividerColor = divider;
  theme.fontFamily = fontFamilyFor(locale);
  theme.fontFallback = {QStringLiteral("Inter"), QStringLiteral("Cairo")};
  return theme;
}

}  // namespace

// Channels are made linear before weighting, so the result runs from 0 for black to 1 for white.
// Alpha plays no part: composite a translucent colour first.
double relativeLuminance(const QColor& color) {
  return 0.2126 * channelToLinear(color.redF()) + 0.7152 * channelToLinear(color.greenF()) +
         0.0722 * channelToLinear(color.blueF());
}

// The switch to onLight comes at a luminance of about 0.337, since the square root of 0.15 is
// 0.387 and 0.05 was added. At luminance 0.3, 0.35 squared is 0.1225, so onDark is still chosen.
QColor onColorFor(const QColor& color, const QColor& onDark, const QColor& onLight) {
  const double l = relativeLuminance(color) + 0.05;
  return l * l > 0.15 ? onLight : onDark;
}

QString fontFamilyFor(const QLocale& locale) {
  return locale.language() == QLocale::Arabic ? QStringLiteral("Cairo") : QStringLiteral("Inter");
}

KivoTheme KivoTheme::light(const QLocale& locale) {
  KivoColorScheme s;
  s.dark = false;
  s.primary = hex(0xD4A13A);
  s.onPrimary = kWhite;
  s.secondary = hex(0xCFC5B8);  // the base palette; the settings never choose the white one
  s.onSecondary = onColorFor(s.secondary, kWhite, hex(0x1D1D1B));
  s.error = hex(0xB42318);
  s.onError = kWhite;
  s.surface = kWhite;
  s.onSurface = hex(0x1D1D1B);
  return build(s, KivoBrandColors::light(), kWhite, kWhite, hex(0xE6D8B7), locale);
}

KivoTheme KivoTheme::dark(const QLocale& locale) {
  KivoColorScheme s;
  s.dark = true;
  s.primary = hex(0x4B5563);
  s.onPrimary = kWhite;
  s.secondary = hex(0x6B7280);
  // This grey has a luminance near 0.167; 0.217 squared is about 0.047, below 0.15, so the text is
  // white.
  s.onSecondary = onColorFor(s.secondary, kWhite, hex(0x120707));
  s.error = hex(0xFF6B6B);
  s.onError = hex(0x120707);
  s.surface = hex(0x1C1C1C);
  s.onSurface = kWhite;
  return build(s, KivoBrandColors::dark(), hex(0x0F0F0F), hex(0x1C1C1C), hex(0x3A3A3A), locale);
}

KivoTheme KivoTheme::special(const QLocale& locale) {
  KivoColorScheme s;
  // Counts as a light theme, so every branch on scheme.dark, such as the one in inputFill(), takes
  // its light side.
  s.dark = false;
  s.primary = hex(0x004643);
  s.onPrimary = kWhite;
  s.secondary = hex(0x004643);
  s.onSecondary = onColorFor(s.secondary, kWhite, hex(0x012E2B));
  s.error = hex(0xB42318);
  s.onError = kWhite;
  s.surface = kWhite;
  s.onSurface = hex(0x012E2B);
  return build(s, KivoBrandColors::special(), kWhite, kWhite, hex(0xD6E4E2), locale);
}

QColor KivoTheme::inputFill() const { return scheme.dark ? hex(0x2A2A2A) : withOpacity(kWhite, 0.8); }

QColor KivoTheme::primaryText() const {
  // A grey marks nothing by its hue: the slate moved only until it read stayed dimmer than the
  // muted text around it, and a selection drawn in it looked disabled.
  const QColor base = scheme.dark ? lerpColor(scheme.primary, scheme.onSurface, 0.75) : scheme.primary;
  // The soft surface is handled last, starting from the colour already adjusted for the card, so
  // one text colour serves both backgrounds.
  return legibleOn(legibleOn(base, brand.card), brand.softSurface);
}

QColor KivoTheme::textOn(const QColor& color, const QColor& fill) const {
  QColor text = color;
  // rgb() leaves out alpha, so a dimmed primary matches too; its opacity is put back after the
  // swap for primaryText().
  if (color.rgb() == scheme.primary.rgb()) {
    text = primaryText();
    text.setAlphaF(color.alphaF());
  }
  // A text dimmed to an opacity reads as what it shows over the fill.
  if (text.alphaF() < 1.0) text = composite(text, fill);
  // A little above 4.5 : 1, so that a translucent fill as the painter rounds it still reads so.
  return legibleOn(text, fill, 4.6);
}

// White on the light theme's gold (luminance about 0.40) reaches only some 2.3 : 1, so the dark
// ink, at about 7 : 1, replaces it. The ink is taken only if it contrasts at least as well as
// onPrimary.
QColor KivoTheme::onPrimaryFill() const {
  if (contrastRatio(scheme.onPrimary, scheme.primary) >= 4.5) return scheme.onPrimary;
  const QColor ink = onColorFor(scheme.primary, kWhite, hex(0x1D1D1B));
  return contrastRatio(ink, scheme.primary) >= contrastRatio(scheme.onPrimary, scheme.primary) ? ink : scheme.onPrimary;
}

// setColor() without a colour group fills the active, inactive and disabled groups alike, so the
// palette itself does not dim disabled text.
QPalette KivoTheme::palette() const {
  QPalette p;
  p.setColor(QPalette::Window, scaffoldBackground);
  p.setColor(QPalette::WindowText, scheme.onSurface);
  p.setColor(QPalette::Base, inputFill());
  p.setColor(QPalette::AlternateBase, brand.softSurface);
  p.setColor(QPalette::Text, scheme.onSurface);
  p.setColor(QPalette::Button, brand.card);
  p.setColor(QPalette::ButtonText, scheme.onSurface);
  p.setColor(QPalette::Highlight, scheme.primary);
  p.setColor(QPalette::HighlightedText, onPrimaryFill());
  p.setColor(QPalette::PlaceholderText, scheme.dark ? hex(0x8A8A8A) : brand.mutedText);
  p.setColor(QPalette::ToolTipBase, cardColor);
  p.setColor(QPalette::ToolTipText, scheme.onSurface);
  p.setColor(QPalette::Mid, dividerColor);
  p.setColor(QPalette::Link, primaryText());
  p.setColor(QPalette::Light, brand.card);
  p.setColor(QPalette::Dark, brand.border);
  p.setColor(QPalette::Shadow, brand.shadow);
  return p;
}

QFont KivoTheme::font() const {
  QFont f;
  f.setFamilies(QStringList{fontFamily} + fontFallback);
  return f;
}

// Returns a reference into this object, so the ThemeChoice must outlive its use; don't keep the
// result of calling this on a temporary.
const KivoTheme& ThemeChoice::effective(bool platformIsDark) const {
  switch (mode) {
    case ThemeMode::Light:
      return lightTheme;
    case ThemeMode::Dark:
      return darkTheme;
    case ThemeMode::System:
    default:
      return platformIsDark ? darkTheme : lightTheme;
  }
}

ThemeChoice chooseThemes(int themePreference, const QLocale& locale) {
  // Preference 3 fills both slots with the special theme, so it is shown whatever the platform's
  // setting. 1 pins light, 2 pins dark, and any other number follows the platform.
  const bool special = themePreference == 3;
  ThemeChoice choice;
  choice.lightTheme = special ? KivoTheme::special(locale) : KivoTheme::light(locale);
  choice.darkTheme = special ? KivoTheme::special(locale) : KivoTheme::dark(locale);
  switch (themePreference) {
    case 1:
    case 3:
      choice.mode = ThemeMode::Light;
      break;
    case 2:
      choice.mode = ThemeMode::Dark;
      break;
    default:
      choice.mode = ThemeMode::System;
      break;
  }
  return choice;
}

QStringList registerBundledFonts(const QString& assetsFolder) {
  // Loaded once; a folder without fonts (none bundled where it was looked for) is looked at again
  // next time rather than ending the loading for good.
  static QStringList loaded;
  // Once a family has been loaded, later calls return the same list and ignore assetsFolder.
  if (!loaded.isEmpty()) return loaded;
  QDirIterator it(QDir(assetsFolder).filePath(QStringLiteral("assets/fonts")),
                  {QStringLiteral("*.otf"), QStringLiteral("*.ttf")},
                  QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const int id = QFontDatabase::addApplicationFont(it.next());
    // A font file Qt cannot load is skipped, and the rest are still tried.
    if (id < 0) continue;
    for (const QString& family : QFontDatabase::applicationFontFamilies(id)) {
      // Several files, such as the weights of one typeface, can report the same family; it is
      // listed once.
      if (!loaded.contains(family)) loaded << family;
    }
  }
  return loaded;
}

KivoTheme lerpTheme(const KivoTheme& from, const KivoTheme& to, double t) {
  // Whatever is not mixed below, such as scheme.dark and the font family, is the target's from the
  // start, even at t = 0. A colour added to the theme needs its own line here, or it jumps instead
  // of fading.
  KivoTheme mid = to;
  const auto mix = [t](const QColor& a, const QColor& b) { return lerpColor(a, b, t); };
  mid.scheme.primary = mix(from.scheme.primary, to.scheme.primary);
  mid.scheme.onPrimary = mix(from.scheme.onPrimary, to.scheme.onPrimary);
  mid.scheme.secondary = mix(from.scheme.secondary, to.scheme.secondary);
  mid.scheme.onSecondary = mix(from.scheme.onSecondary, to.scheme.onSecondary);
  mid.scheme.error = mix(from.scheme.error, to.scheme.error);
  mid.scheme.onError = mix(from.scheme.onError, to.scheme.onError);
  mid.scheme.surface = mix(from.scheme.surface, to.scheme.surface);
  mid.scheme.onSurface = mix(from.scheme.onSurface, to.scheme.onSurface);
  mid.brand = from.brand.lerp(&to.brand, t);
  mid.scaffoldBackground = mix(from.scaffoldBackground, to.scaffoldBackground);
  mid.cardColor = mix(from.cardColor, to.cardColor);
  mid.dividerColor = mix(from.dividerColor, to.dividerColor);
  return mid;
}

// Colours this widget tree only: the application's style sheet, font and reading direction stay as
// they are.
void applyThemeColors(QWidget* root, const KivoTheme& theme) {
  if (!root) return;
  root->setPalette(theme.palette());
  attachBrandColors(root, theme.brand);
}

// A null root returns before anything is applied, so the application's theme stays unchanged too.
// The locale sets just the reading direction here; the font follows the one the theme was built
// with, so pass the same locale to both. The text scale is the default 1.0.
void applyTheme(QWidget* root, const KivoTheme& theme, const QLocale& locale) {
  if (!root) return;
  // The brand colours first: what the style draws again reads them.
  attachBrandColors(root, theme.brand);
  applyApplicationTheme(theme);
  root->setLayoutDirection(locale.language() == QLocale::Arabic ? Qt::RightToLeft : Qt::LeftToRight);
}

}  // namespace kivo
