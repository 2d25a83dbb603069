/*
 * Builds the light, dark and special brand colour sets, blends between sets, and lets part of a
 * widget tree carry its own. A set travels as a dynamic property on a widget, and a lookup climbs
 * from the asking widget through its parents to the nearest one holding a set. Replacing the
 * property makes Qt send that widget an event, which isBrandColorsChange recognises.
 */
#include "core/theme/kivo_brand_colors.h"

#include "core/theme/kivo_style.h"

#include <QDynamicPropertyChangeEvent>
#include <QVariant>
#include <QWidget>

namespace kivo {

namespace {
constexpr const char* kBrandProperty = "kivo.brandColors";

// fromRgb ignores the top byte, so a six-digit value such as 0xE6D8B7 comes out opaque.
QColor rgb(QRgb value) { return QColor::fromRgb(value); }
QColor rgba(QRgb value, double opacity) {
  QColor c = QColor::fromRgb(value);
  c.setAlphaF(static_cast<float>(opacity));
  return c;
}
}  // namespace

KivoBrandColors KivoBrandColors::light() {
  // Values match the struct's members by position. All are QColor, so reordering the members would
  // swap colours here without a compile error.
  return {rgb(0xFFFFFF), rgb(0xFFFFFF), rgb(0xFFFFFF),       rgb(0xE6D8B7),       rgb(0xF0E6D2),       rgb(0xFFF4D6),
          rgb(0x5B5548), rgb(0x1D1D1B), rgba(0x1D1D1B, 0.45), rgba(0xD4A13A, 0.08), rgba(0xD4A13A, 0.14)};
}

KivoBrandColors KivoBrandColors::dark() {
  return {rgb(0x0F0F0F), rgb(0x1C1C1C), rgb(0x1C1C1C),     rgb(0x3A3A3A), rgb(0x6B7280), rgb(0x2A2A2A),
          rgb(0xB0B0B0), rgb(0xFFFFFF), rgba(0x000000, 0.6), rgb(0x4A4A4A), rgb(0x6B7280)};
}

KivoBrandColors KivoBrandColors::special() {
  return {rgb(0xFFFFFF), rgb(0xFFFFFF), rgb(0xFFFFFF),       rgb(0xD6E4E2),       rgb(0x9CC1BD),       rgb(0xEAF3F2),
          rgb(0x356B66), rgb(0x012E2B), rgba(0x004643, 0.45), rgba(0x004643, 0.08), rgba(0x004643, 0.14)};
}

QColor lerpColor(const QColor& a, const QColor& b, double t) {
  // t is not clamped here; from 0.2 to 0.6 at t = 0.25 this gives 0.3.
  const auto mix = [t](double x, double y) { return x + (y - x) * t; };
  return QColor::fromRgbF(static_cast<float>(mix(a.redF(), b.redF())), static_cast<float>(mix(a.greenF(), b.greenF())),
                          static_cast<float>(mix(a.blueF(), b.blueF())), static_cast<float>(mix(a.alphaF(), b.alphaF())));
}

KivoBrandColors KivoBrandColors::lerp(const KivoBrandColors* other, double t) const {
  if (!other) return *this;
  return {lerpColor(background, other->background, t),     lerpColor(surface, other->surface, t),
          lerpColor(card, other->card, t),                 lerpColor(border, other->border, t),
          lerpColor(borderStrong, other->borderStrong, t), lerpColor(softSurface, other->softSurface, t),
          lerpColor(mutedText, other->mutedText, t),       lerpColor(strongText, other->strongText, t),
          lerpColor(shadow, other->shadow, t),             lerpColor(tint, other->tint, t),
          lerpColor(tintStrong, other->tintStrong, t)};
}

KivoBrandColors brandColors(const QWidget* widget) {
  // parentWidget also leads out of a dialog to its parent, so a parented dialog inherits those
  // colours.
  for (const QWidget* w = widget; w; w = w->parentWidget()) {
    const QVariant value = w->property(kBrandProperty);
    if (value.canConvert<KivoBrandColors>()) return value.value<KivoBrandColors>();
  }
  return currentTheme().brand;
}

void attachBrandColors(QWidget* widget, const KivoBrandColors& colors) {
  if (widget) widget->setProperty(kBrandProperty, QVariant::fromValue(colors));
}

QWidget* brandColorsHolder(QWidget* widget) {
  for (QWidget* w = widget; w; w = w->parentWidget()) {
    // The same test as in brandColors, so both stop at the same widget.
    if (w->property(kBrandProperty).canConvert<KivoBrandColors>()) return w;
  }
  return nullptr;
}

bool isBrandColorsChange(const QEvent* event) {
  // The type check must come first: the cast is valid only for this event type.
  return event && event->type() == QEvent::DynamicPropertyChange &&
         static_cast<const QDynamicPropertyChangeEvent*>(event)->propertyName() == kBrandProperty;
}

}  // namespace kivo
