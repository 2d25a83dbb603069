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

// One rule for every text from the service or a user (a name, an address, a description, a
// signed figure): it keeps its own direction, that of its first letter (a text of figures and
// signs alone reads left to right), inside the page's, and starts at the page's start.
//
// A value inside a text of the page ("العنوان: " + dataRun(address)): isolated (U+2068 ...
// U+2069), so the digits, signs and stops at its edges stay with it: "12 Tahrir St" keeps its
// house number before the street, "-3" its sign, "pistachio." its full stop. Each line is
// isolated on its own; empty text stays empty.
QString dataRun(const QString& value);

// A text from outside shown on its own (a label, a painted line), as a paragraph of the widget's
// reading direction, line by line: a line whose own direction is the page's stays as it is;
// a line wholly in the other script becomes a dataRun behind a mark of the page's direction, so
// that it starts at the reading start and keeps its own order (no ".Twelve pieces with
// pistachio" on an Arabic page). A line that holds words of the page's script too ("Hello مرحبا"
// on an Arabic page), or isolates its values already (dataRun, latinRun), only takes the mark and
// reads in the page's direction, what was written first met first: dataRun(city) + " • " +
// dataRun(time) reads city first either way.
QString inReadingDirection(const QWidget* widget, const QString& text);

// The start of the widget's reading direction as an absolute alignment: a Latin name, number or
// address under Arabic then starts at the right, beside its icon, instead of at the far left
// (a wrapped label aligns each paragraph by the paragraph's own script otherwise).
Qt::Alignment readingStart(const QWidget* widget, Qt::Alignment vertical = Qt::AlignVCenter);

// Keeps `label` at the start of its page's reading direction whatever the script of its text, now
// and after every later change of direction (a language switch, a new parent): a plain label
// otherwise aligns by its own text, so a Latin name, id or figure sits at the left of an Arabic
// page, away from its caption. The label's vertical alignment stays; a label aligned otherwise
// since (centred, say) keeps that alignment.
void followReadingDirection(QLabel* label);

// A run of Latin script, digits or signs ("#5002", "+25.00", "1.50%", a name or an id) kept in its
// own left-to-right order inside Arabic text, its signs on the side they are written on (isolated
// with U+2066 and U+2069). Empty text stays empty.
QString latinRun(const QString& text);

// An amount with its unit ("EGP 12.50", "-62 جنيه", "140 ج.م", "+6 نقطة") inside a text of a page
// reading right to left or not. With a Latin unit it is a latinRun on a right-to-left page and
// stays as it is on another; with an Arabic unit each figure keeps its own order, sign included,
// and the whole reads in the page's direction, so an Arabic page reads the figure first
// ("بمقدار 120 جنيه", "-62" then "جنيه") and an English one the same from the left. Empty text
// stays empty.
QString moneyRun(const QString& amount, bool rightToLeft);

// A date or a time by the same rule: written in figures and Latin script alone it is a latinRun
// on a right-to-left page ("تم الطلب: 2026-12-28 10:17", not "28-12-2026"); with an Arabic word
// (ص / م) each figure keeps its order and the word reads after its time in the page's direction.
QString dateRun(const QString& date, bool rightToLeft);

// Keeps a text field (a line edit or a box of several lines) at the start of its page's reading
// direction, its caret there while it is empty, with what is typed laid out in that text's own
// direction (dataRun's rule): a typed "-3" reads "-3" and Arabic typed on an English page runs
// right to left. Follows later switches of the page's direction. The application's style gives
// every field this; a field with an alignment or a direction of its own keeps it.
void followTypedDirection(QWidget* field);

// Gives `widget` (a label, usually) its own text colour; the other colours stay inherited.
void setTextColor(QWidget* widget, const QColor& color);

// Style-sheet form of a colour, alpha included.
QString cssColor(const QColor& color);

}  // namespace kivo
