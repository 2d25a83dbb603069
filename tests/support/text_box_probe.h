#pragma once

// What a multi-line text box shows a person, read off its text as laid out in its viewport: how
// many lines it has room for, how many of its lines stand whole in view, and whether one above is
// scrolled away.

#include "core/theme/kivo_style.h"
#include "core/theme/kivo_theme.h"

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QFontMetricsF>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include <QTest>
#include <QWidget>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

namespace kivo::test {

// Every line of the box's text (wrapped lines each on its own) as it stands in the viewport.
inline std::vector<QRect> textBoxLineRects(const QPlainTextEdit* box) {
  std::vector<QRect> lines;
  const QTextDocument* document = box->document();
  for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
    // Placing a cursor lays the block out at the box's width.
    QTextCursor at(block);
    (void)box->cursorRect(at);
    const QTextLayout* layout = block.layout();
    const int count = layout ? layout->lineCount() : 0;
    for (int i = 0; i < std::max(1, count); ++i) {
      at.setPosition(block.position() + (count ? layout->lineAt(i).textStart() : 0));
      lines.push_back(box->cursorRect(at));
    }
  }
  return lines;
}

// The lines of its own font (or of its tallest line, when one stands taller) the box has room for.
inline int textBoxRoom(const QPlainTextEdit* box) {
  double line = QFontMetricsF(box->font()).lineSpacing();
  for (const QRect& rect : textBoxLineRects(box)) line = std::max(line, double(rect.height()));
  const double usable = box->viewport()->height() - 2 * box->document()->documentMargin();
  return int(usable / line + 0.001);
}

// How many of its lines stand whole in view.
inline int textBoxLinesInView(const QPlainTextEdit* box) {
  const QRect view = box->viewport()->rect();
  const auto lines = textBoxLineRects(box);
  return int(std::count_if(lines.begin(), lines.end(), [&](const QRect& line) { return view.contains(line); }));
}

inline int textBoxLineCount(const QPlainTextEdit* box) { return int(textBoxLineRects(box).size()); }

// Its first line is scrolled out of view above.
inline bool textBoxScrolledAway(const QPlainTextEdit* box) {
  const auto lines = textBoxLineRects(box);
  return !lines.empty() && lines.front().top() < 0;
}

// Where each of `parts` stands in its window once every layout the last change asked for has
// run: the places a person would aim at.
inline std::vector<QRect> laidOutPlaces(std::initializer_list<const QWidget*> parts) {
  // Each layout that gives a part a new size asks its parent's layout on a later turn.
  for (int turn = 0; turn < 12; ++turn) QCoreApplication::processEvents();
  std::vector<QRect> places;
  for (const QWidget* part : parts) places.push_back(QRect(part->mapTo(part->window(), QPoint(0, 0)), part->size()));
  return places;
}

// Types `text` key by key into the focused box, as a person does.
inline void typeInto(QPlainTextEdit* box, const QString& text) {
  box->setFocus();
  for (const QChar c : text) {
    if (c == QLatin1Char('\n')) QTest::keyClick(box, Qt::Key_Return);
    else QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
  }
}

// A page's language and theme, and the script typed into its box: people write either language on
// either page. English pages are light, Arabic ones dark.
struct TypingLook {
  bool arabicPage;
  bool arabicTyped;

  QLocale locale() const { return arabicPage ? QLocale(QLocale::Arabic, QLocale::Egypt) : QLocale(QLocale::English); }
  // Applies the look's theme to the application.
  void applyTheme() const { applyApplicationTheme(arabicPage ? KivoTheme::dark(locale()) : KivoTheme::light(locale())); }
  QString word() const { return arabicTyped ? QString::fromUtf8("سطر") : QStringLiteral("Line"); }
  std::string name() const {
    return std::string(arabicPage ? "Arabic, dark" : "English, light") + (arabicTyped ? ", Arabic typed" : ", English typed");
  }
};
inline constexpr TypingLook kTypingLooks[] = {{false, false}, {false, true}, {true, true}, {true, false}};

}  // namespace kivo::test
