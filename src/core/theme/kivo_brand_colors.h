#pragma once

#include <QColor>
#include <QMetaType>

class QEvent;
class QWidget;

namespace kivo {

// The eleven named brand colours that screens read beyond the standard colour scheme.
struct KivoBrandColors {
  QColor background;    // page background
  QColor surface;       // panel and chip surface
  QColor card;          // cards, dialogs, table rows
  QColor border;        // borders and dividers
  QColor borderStrong;  // focused borders
  QColor softSurface;   // soft highlighted surface
  QColor mutedText;     // secondary text and labels
  QColor strongText;    // strong text
  QColor shadow;        // shadows and scrims
  QColor tint;          // faint primary tint (unselected tiles)
  QColor tintStrong;    // stronger primary tint

  static KivoBrandColors light();
  static KivoBrandColors dark();
  static KivoBrandColors special();

  // Each colour interpolated channel by channel towards `other` at t; without another set, this
  // set unchanged.
  KivoBrandColors lerp(const KivoBrandColors* other, double t) const;

  bool operator==(const KivoBrandColors&) const = default;
};

// Linear interpolation of two colours per channel (alpha included), as theme animations do.
QColor lerpColor(const QColor& a, const QColor& b, double t);

// The brand colours of the theme that encloses a widget; the application's when none does (the
// light set before any theme was applied).
KivoBrandColors brandColors(const QWidget* widget);
// Attaches brand colours to a widget: it and everything inside it read them.
void attachBrandColors(QWidget* widget, const KivoBrandColors& colors);
// The nearest widget, from `widget` up, that holds brand colours; none when no theme is attached.
QWidget* brandColorsHolder(QWidget* widget);
// True for the event a holder gets when its brand colours are replaced (a theme change).
bool isBrandColorsChange(const QEvent* event);

}  // namespace kivo

Q_DECLARE_METATYPE(kivo::KivoBrandColors)
