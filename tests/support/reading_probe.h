#pragma once

// What a person can read on a window: every visible text (labels, buttons, check boxes, line
// edits) against what is drawn right behind each of its letters, and every icon of a button
// against what is drawn behind it. The window is painted three times, as the program paints it:
// as it is, with the buttons' icons left out, and with the texts left out too. The pixels that change between two pictures
// are the icons' and the texts' own; the picture without them is what stands behind them. What
// seems not to read is drawn again at twice the size, where the cores of thin letters reach their
// full ink.

#include <QColor>
#include <QList>
#include <QString>

class QWidget;

namespace kivo::test {

struct UnreadableMark {
  enum class Kind { text, icon };
  Kind kind = Kind::text;
  QString text;    // the text, or the button's text for its icon
  QString widget;  // its class and object name
  double contrast = 1.0;
  double needed = 4.5;
  QColor ink;         // the mark's colour where it stands out most
  QColor background;  // what is drawn behind it there
  QString describe() const;
};

// Registers the bundled text fonts (Inter, Cairo) and the icon fonts of the build's asset folder,
// so that what a test reads is drawn as the program draws it, whatever ran before in the process.
void useBundledFonts();

// The contrast a text needs (WCAG AA): 4.5 : 1, or 3 : 1 for bold text of 14 pt or more.
double neededContrast(const QWidget* textWidget);

// Whether no fade runs on the window: a widget that fades in is read once it stands still.
bool fadesEnded(const QWidget* window);

// Every enabled, visible text of `window` that reads below what it needs, and every icon of an
// enabled, visible button that barely stands out from its background (below 2 : 1, where it
// leaves a gap). Disabled controls are left out, as their dim look says "not now", and so is
// what a fade still draws partly transparent.
QList<UnreadableMark> unreadableMarks(QWidget* window);

}  // namespace kivo::test
