#pragma once

#include "core/theme/kivo_color.h"
#include "core/theme/kivo_role.h"

#include <QString>

#include <initializer_list>
#include <optional>

class QFrame;
class QLabel;
class QPushButton;
class QWidget;

// Pieces the public pages (about, contact, blog) build their cards from.
namespace kivo {

// Aligns the label's lines to `alignment` of the reading direction of where it is shown (start,
// end or centre), and reads its text in that direction whatever script it opens with (a mark of
// the direction goes in front where needed), now and after every direction change. Call it again
// after giving the label another text.
void alignToReading(QLabel* label, Qt::Alignment alignment);
// The text without the direction marks alignToReading may put in front.
QString withoutDirectionMarks(const QString& text);

// A word-wrapped plain text in a role (a tint for tintedText), at a pixel size and CSS weight,
// aligned to the start of the reading direction.
QLabel* publicLabel(const QString& text, const QString& objectName, KivoRole role, int pixelSize, int weight,
                    std::optional<KivoColor> tint = std::nullopt);
// An eyebrow: the text in capitals (Latin letters; Arabic stays as it is), small, extra-bold,
// spaced out (not an Arabic text, whose letters join), in the primary colour.
QLabel* publicEyebrow(const QString& text, const QString& objectName, double letterSpacing);
// Text in on-surface at 0.75: the pages' paragraphs.
QLabel* publicParagraph(const QString& text, const QString& objectName, int pixelSize = 14);
// A 1-wide divider line.
QFrame* publicDivider();
// A text that reads left to right also inside Arabic text (a number, an address).
QString leftToRight(const QString& text);
// Puts an icon and a text inside `button` (which shows no text or icon of its own), centred as one
// group in the reading direction, the text wrapping at the button's width; returns the text's
// label. The colours are the design's, for the button's fill.
QLabel* setButtonContent(QPushButton* button, const QString& icon, const KivoColor& iconColor, const QString& text,
                         const KivoColor& textColor, int pixelSize = 14, int weight = 700);

// A plain widget with these widgets one under the other, `spacing` apart, start-aligned at the top.
QWidget* publicStack(int spacing, std::initializer_list<QWidget*> widgets);
// A plain widget holding `widget` at its natural width at the start of the row (a button or pill
// that must not stretch in a stretching column).
QWidget* publicStartRow(QWidget* widget);

}  // namespace kivo
