/*
 * Turns a colour named by its source into a concrete QColor for a given theme, and adjusts text
 * colours until they read on their background. Opacities multiply along the way: the theme
 * colour's own alpha, then what at() has gathered. The legibility helpers measure with
 * contrastRatio and move a colour in steps with lerpColor.
 */
#include "core/theme/kivo_color.h"

#include "core/theme/kivo_theme.h"

#include <algorithm>

namespace kivo {

KivoColor KivoColor::byBrightness(const KivoColor& lightColor, const KivoColor& darkColor) {
  KivoColor color = lightColor;
  // Replaces any dark variant lightColor already carried. Copies share the variant, which is const
  // and so cannot change under them.
  color.m_dark = std::make_shared<const KivoColor>(darkColor);
  return color;
}

KivoColor KivoColor::at(double opacity) const {
  KivoColor color = *this;
  // Repeated calls multiply: at(0.5).at(0.5) leaves 0.25.
  color.m_opacity = std::clamp(m_opacity * opacity, 0.0, 1.0);
  return color;
}

QColor KivoColor::resolve(const KivoTheme& theme) const {
  if (m_dark && theme.scheme.dark) {
    QColor dark = m_dark->resolve(theme);
    // The dark variant has already applied its own opacity, so one at 0.8 inside a colour at 0.5
    // ends at 0.4.
    dark.setAlphaF(static_cast<float>(dark.alphaF() * m_opacity));
    return dark;
  }
  const KivoColorScheme& s = theme.scheme;
  const KivoBrandColors& b = theme.brand;
  QColor c;
  // Each Source needs a case here; without one, c would stay an invalid colour.
  switch (m_source) {
    case Source::fixed: c = m_fixed; break;
    case Source::primary: c = s.primary; break;
    case Source::onPrimary: c = s.onPrimary; break;
    case Source::secondary: c = s.secondary; break;
    case Source::onSecondary: c = s.onSecondary; break;
    case Source::error: c = s.error; break;
    case Source::onError: c = s.onError; break;
    case Source::surface: c = s.surface; break;
    case Source::onSurface: c = s.onSurface; break;
    case Source::scaffold: c = theme.scaffoldBackground; break;
    case Source::divider: c = theme.dividerColor; break;
    case Source::background: c = b.background; break;
    case Source::card: c = b.card; break;
    case Source::border: c = b.border; break;
    case Source::borderStrong: c = b.borderStrong; break;
    case Source::softSurface: c = b.softSurface; break;
    case Source::mutedText: c = b.mutedText; break;
    case Source::strongText: c = b.strongText; break;
    case Source::shadow: c = b.shadow; break;
    case Source::tint: c = b.tint; break;
    case Source::tintStrong: c = b.tintStrong; break;
    case Source::primaryText: c = theme.primaryText(); break;
    case Source::onPrimaryFill: c = theme.onPrimaryFill(); break;
  }
  c.setAlphaF(static_cast<float>(c.alphaF() * m_opacity));
  return c;
}

bool KivoColor::operator==(const KivoColor& other) const {
  // Dark variants compare by value, so two built separately from equal colours are equal.
  const bool darkSame = (!m_dark && !other.m_dark) || (m_dark && other.m_dark && *m_dark == *other.m_dark);
  return m_source == other.m_source && m_fixed == other.m_fixed && m_opacity == other.m_opacity && darkSame;
}

double contrastRatio(const QColor& a, const QColor& b) {
  const double la = relativeLuminance(a) + 0.05;
  const double lb = relativeLuminance(b) + 0.05;
  return std::max(la, lb) / std::min(la, lb);
}

QColor composite(const QColor& color, const QColor& below) {
  const double a = color.alphaF();
  // Only the upper colour's alpha counts: black at 0.25 over white gives 0.75 per channel.
  const auto mix = [a](double top, double bottom) { return top * a + bottom * (1.0 - a); };
  return QColor::fromRgbF(static_cast<float>(mix(color.redF(), below.redF())),
                          static_cast<float>(mix(color.greenF(), below.greenF())),
                          static_cast<float>(mix(color.blueF(), below.blueF())));
}

QColor labelOnFill(const QColor& fill) {
  const QColor white(Qt::white);
  const QColor ink = QColor::fromRgb(0x1D1D1B);
  return legibleOn(contrastRatio(white, fill) >= contrastRatio(ink, fill) ? white : ink, fill, 4.6);
}

QColor legibleOn(const QColor& text, const QColor& background, double ratio) {
  const QColor base = QColor::fromRgbF(text.redF(), text.greenF(), text.blueF());
  if (contrastRatio(base, background) >= ratio) return text;
  // Towards whichever end of the scale is further from the background.
  const bool towardsBlack = relativeLuminance(background) > 0.18;
  // Near luminance 0.18 both ends contrast about equally: black gives 0.23 / 0.05 = 4.6, white
  // 1.05 / 0.23 = about 4.57.
  const QColor end = towardsBlack ? QColor(Qt::black) : QColor(Qt::white);
  QColor mixed = base;
  // Moves 5% at a time and stops at the first mix that reaches the ratio. Step 20 is pure black or
  // white, returned even if the ratio is still not met.
  for (int step = 1; step <= 20; ++step) {
    mixed = lerpColor(base, end, step / 20.0);
    if (contrastRatio(mixed, background) >= ratio) break;
  }
  // Contrast was measured on the opaque colour; the text's own alpha is put back here.
  mixed.setAlphaF(text.alphaF());
  return mixed;
}

}  // namespace kivo
