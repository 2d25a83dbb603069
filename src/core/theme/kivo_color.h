#pragma once

#include <QColor>

#include <memory>

namespace kivo {

struct KivoTheme;

// A colour as a screen names it: one of the theme's colours (read again whenever the theme
// changes) or a fixed colour that a screen's design gives, either at an opacity. Components and
// roles take these instead of resolved colours, so what they draw follows a theme switch.
//
//   setRole(box, KivoRole::tintedBox, KivoColor::primary().at(0.12));
//   setRole(pill, KivoRole::pill, KivoColor::fixed(0xF59E0B));
class KivoColor {
public:
  enum class Source {
    fixed,
    primary,
    onPrimary,
    secondary,
    onSecondary,
    error,
    onError,
    surface,
    onSurface,
    scaffold,
    divider,
    background,
    card,
    border,
    borderStrong,
    softSurface,
    mutedText,
    strongText,
    shadow,
    tint,
    tintStrong,
    // The primary colour as text: the theme's primary, darkened or lightened until it reads
    // against the theme's surfaces (gold on white and slate on black do not).
    primaryText,
    // The label on a fill of the primary colour.
    onPrimaryFill,
  };

  KivoColor() = default;  // the on-surface colour
  // A colour of the design: fixed(0xF59E0B), fixed(Qt::white), fixed(QColor(...)).
  static KivoColor fixed(const QColor& color) { return KivoColor(Source::fixed, color); }
  // Each colour only in its own brightness: `lightColor` in the light looks, `darkColor` in the
  // dark one.
  static KivoColor byBrightness(const KivoColor& lightColor, const KivoColor& darkColor);

  static KivoColor primary() { return KivoColor(Source::primary); }
  static KivoColor onPrimary() { return KivoColor(Source::onPrimary); }
  static KivoColor secondary() { return KivoColor(Source::secondary); }
  static KivoColor onSecondary() { return KivoColor(Source::onSecondary); }
  static KivoColor error() { return KivoColor(Source::error); }
  static KivoColor onError() { return KivoColor(Source::onError); }
  static KivoColor surface() { return KivoColor(Source::surface); }
  static KivoColor onSurface() { return KivoColor(Source::onSurface); }
  static KivoColor scaffold() { return KivoColor(Source::scaffold); }
  static KivoColor divider() { return KivoColor(Source::divider); }
  static KivoColor background() { return KivoColor(Source::background); }
  static KivoColor card() { return KivoColor(Source::card); }
  static KivoColor border() { return KivoColor(Source::border); }
  static KivoColor borderStrong() { return KivoColor(Source::borderStrong); }
  static KivoColor softSurface() { return KivoColor(Source::softSurface); }
  static KivoColor mutedText() { return KivoColor(Source::mutedText); }
  static KivoColor strongText() { return KivoColor(Source::strongText); }
  static KivoColor shadow() { return KivoColor(Source::shadow); }
  static KivoColor tint() { return KivoColor(Source::tint); }
  static KivoColor tintStrong() { return KivoColor(Source::tintStrong); }
  static KivoColor primaryText() { return KivoColor(Source::primaryText); }
  static KivoColor onPrimaryFill() { return KivoColor(Source::onPrimaryFill); }

  // The same colour at `opacity` (0..1) of its own opacity.
  KivoColor at(double opacity) const;

  // The colour in `theme`.
  QColor resolve(const KivoTheme& theme) const;

  Source source() const { return m_source; }
  bool isFixed() const { return m_source == Source::fixed && !m_dark; }
  double opacity() const { return m_opacity; }

  bool operator==(const KivoColor& other) const;

private:
  explicit KivoColor(Source source, QColor fixed = {}) : m_source(source), m_fixed(fixed) {}
  Source m_source = Source::onSurface;
  QColor m_fixed;
  double m_opacity = 1.0;
  // With byBrightness: this colour stands for the light looks, the shared one for the dark.
  std::shared_ptr<const KivoColor> m_dark;
};

// A colour changed as little as needed for text in it to read on `background` with at least
// `ratio` : 1 contrast: mixed towards black on light backgrounds, towards white on dark ones.
QColor legibleOn(const QColor& text, const QColor& background, double ratio = 4.5);
// The label on an opaque `fill`: white or ink (#1D1D1B), whichever reads better, moved further
// towards black or white where neither reads with 4.5 : 1 (a mid green).
QColor labelOnFill(const QColor& fill);
// The WCAG contrast ratio of two opaque colours (1 to 21).
double contrastRatio(const QColor& a, const QColor& b);
// `color` painted over `below` (both as sRGB), opaque.
QColor composite(const QColor& color, const QColor& below);

}  // namespace kivo
