#pragma once

class QPlainTextEdit;

namespace kivo {

// Sizes a multi-line text field by its lines: `minLines` high when it holds fewer, growing with
// what is typed (Enter's new lines and wrapped lines alike) up to `maxLines`, then scrolling; a
// field of a fixed height passes the same number twice. The lines are those of the field's font
// as the theme styles it (its padding and frame counted) and as its text lays out, so a line of
// another script that stands taller (Arabic in the Latin font) counts at its own height. Every
// line up to the last that fits stays in view. It follows the field's font, width and text for
// the field's life.
//
// With `start` either, the field stands from the start as high as `minLines` lines of either
// script the program writes, whichever stands taller in its font (Arabic letters in the Latin
// face do), and grows only when what is typed needs more: a box people write in, in either
// language, keeps its height under the first keys whichever script they are.
enum class TextBoxStart { ownScript, eitherScript };
void setTextBoxLines(QPlainTextEdit* box, int minLines, int maxLines, TextBoxStart start = TextBoxStart::ownScript);

}  // namespace kivo
