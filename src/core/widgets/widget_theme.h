#pragma once

#include "core/theme/kivo_theme.h"

#include <QColor>
#include <QString>

class QLabel;
class QWidget;

namespace kivo {

// The theme in force for a widget: the one whose brand colours enclose it (light, dark or
// special), for the widget's locale; the application's theme when none is attached. Read it when
// painting, never to build a style sheet (roles and components draw themselves: kivo_role.h).
KivoTheme themeFor(const QWidget* widget);

// A colour with its opacity replaced (0..1), as the shared components mix fills and borders.
QColor withAlpha(QColor color, double opacity);

// The widget's own locale counts: Arabic when its language code is "ar".
bool prefersArabic(const QWidget* widget);
inline QString pickText(const QWidget* widget, const QString& english, const QString& arabic) {
  return prefersArabic(widget) ? arabic : english;
}

// A text from outside (the service, a user) as a paragraph of the widget's reading direction: in
// Arabic a text that opens in Latin script gets a right-to-left mark, so that it starts at the
// right edge and its mixed runs read in Arabic order. Other texts come back as they are.
QString inReadingDirection(const QWidget* widget, const QString& text);

// The start of the widget's reading direction as an absolute alignment: a Latin name, number or
// address under Arabic then starts at the right, beside its icon, instead of at the far left
// (a wrapped label aligns each paragraph by the paragraph's own script otherwise).
Qt::Alignment readingStart(const QWidget* widget, Qt::Alignment vertical = Qt::AlignVCenter);

// Keeps `label` at the start of its page's reading direction whatever the script of its text, now
// and after every later change of direction (a language switch, a new parent): a plain label
// otherwise aligns by its own text, so a Latin name, id or figure sits at the left of an Arabic
// page, away from its caption. The label's vertical alignment stays.
void followReadingDirection(QLabel* label);

// A run of Latin script, digits or signs ("#5002", "+25.00", "1.50%", a name or an id) kept in its
// own left-to-right order inside Arabic text, its signs on the side they are written on (isolated
// with U+2066 and U+2069). Empty text stays empty.
QString latinRun(const QString& text);

// Gives `widget` (a label, usually) its own text colour; the other colours stay inherited.
void setTextColor(QWidget* widget, const QColor& color);

// Style-sheet form of a colour, alpha included.
QString cssColor(const QColor& color);

}  // namespace kivo
