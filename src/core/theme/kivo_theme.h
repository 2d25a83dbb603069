#pragma once

#include "core/theme/kivo_brand_colors.h"

#include <QColor>
#include <QFont>
#include <QLocale>
#include <QPalette>
#include <QString>
#include <QStringList>

class QWidget;

namespace kivo {

// The standard colour roles of a theme.
struct KivoColorScheme {
  bool dark = false;
  QColor primary;
  QColor onPrimary;
  QColor secondary;
  QColor onSecondary;
  QColor error;
  QColor onError;
  QColor surface;
  QColor onSurface;
  bool operator==(const KivoColorScheme&) const = default;
};

// One look of the application: its colour scheme, brand colours, font and component settings.
struct KivoTheme {
  KivoColorScheme scheme;
  KivoBrandColors brand;
  QColor scaffoldBackground;
  QColor cardColor;
  QColor dividerColor;
  QString fontFamily;      // "Cairo" for Arabic, "Inter" otherwise
  QStringList fontFallback;  // "Inter", then "Cairo"

  // Component settings of the shared base.
  static constexpr int kInputRadius = 16;
  static constexpr int kButtonRadius = 16;
  static constexpr int kDialogRadius = 16;
  static constexpr int kChipRadius = 999;
  static constexpr int kSnackBarRadius = 18;

  static KivoTheme light(const QLocale& locale);
  static KivoTheme dark(const QLocale& locale);
  static KivoTheme special(const QLocale& locale);

  // The fill of input fields: #2A2A2A in dark, white at 0.8 otherwise.
  QColor inputFill() const;
  // The primary colour as text on the theme's cards and soft surfaces: the primary itself where it
  // reads with 4.5 : 1 contrast (the special green), else darkened just enough (the light gold); in
  // the dark look the slate's light tone, three quarters of the way to the on-surface colour.
  QColor primaryText() const;
  // `color` as text on the opaque `fill`: the primary colour as the primary text, a translucent
  // colour as it shows over the fill (opaque), then moved just enough to read with (a little
  // above) 4.5 : 1.
  QColor textOn(const QColor& color, const QColor& fill) const;
  // The label on a fill of the primary colour: the on-primary colour where it reads on it with
  // 4.5 : 1 contrast, else the ink of the on-colour rule (the light gold takes #1D1D1B).
  QColor onPrimaryFill() const;

  QPalette palette() const;
  QFont font() const;

  bool operator==(const KivoTheme&) const = default;
};

// The colour to use on `color`: `onLight` when the colour counts as light ((L + 0.05)² > 0.15 with
// L its WCAG relative luminance), else `onDark`.
QColor onColorFor(const QColor& color, const QColor& onDark, const QColor& onLight);
// WCAG relative luminance of an sRGB colour.
double relativeLuminance(const QColor& color);

// "Cairo" when the locale's language is Arabic, else "Inter".
QString fontFamilyFor(const QLocale& locale);

// The theme preference as the settings store it: system (0), light (1), dark (2), special (3).
enum class ThemeMode { System, Light, Dark };
struct ThemeChoice {
  KivoTheme lightTheme;
  KivoTheme darkTheme;
  ThemeMode mode = ThemeMode::System;
  // The theme that shows for the platform's brightness.
  const KivoTheme& effective(bool platformIsDark) const;
};
ThemeChoice chooseThemes(int themePreference, const QLocale& locale);

// A theme between two others at t (colours channel by channel); the font and settings are the
// target's.
KivoTheme lerpTheme(const KivoTheme& from, const KivoTheme& to, double t);

// Theme changes animate over this long, linearly.
inline constexpr int kThemeAnimationMs = 200;

// Loads the fonts shipped in the asset folder's "assets/fonts" (Inter and Cairo) once.
// Returns the families that were loaded.
QStringList registerBundledFonts(const QString& assetsFolder);

// Applies a theme to the application (its style, palette, font and style sheet: see kivo_style.h)
// and to a root widget: its brand colours, locale and reading direction (right to left in Arabic).
void applyTheme(QWidget* root, const KivoTheme& theme, const QLocale& locale);
// Only the colours (palette and brand colours): the steps of a theme animation.
void applyThemeColors(QWidget* root, const KivoTheme& theme);

}  // namespace kivo
