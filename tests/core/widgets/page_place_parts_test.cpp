// The parts that keep a page where it is: the keyboard focus that does not wander down the page
// when its holder is rebuilt or disabled, the scroll place a reload gives back, and a text box
// sized by its lines.

#include "core/theme/kivo_style.h"
#include "core/theme/kivo_theme.h"
#include "core/widgets/focus_in_place.h"
#include "core/widgets/scroll_place.h"
#include "core/widgets/text_box_lines.h"
#include "support/qtry.h"
#include "support/reading_probe.h"
#include "support/text_box_probe.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace kivo;

namespace {

// A window whose page scrolls: a column of forty buttons, the page scrolled down to the third.
struct ScrollingPage {
  ScrollingPage() {
    window.resize(400, 300);
    auto* outer = new QVBoxLayout(&window);
    scroll = new QScrollArea(&window);
    scroll->setWidgetResizable(true);
    outer->addWidget(scroll);
    auto* page = new QWidget;
    column = new QVBoxLayout(page);
    for (int i = 0; i < 40; ++i) buttons << new QPushButton(QStringLiteral("Row %1").arg(i), page);
    for (QPushButton* button : buttons) column->addWidget(button);
    scroll->setWidget(page);
    window.show();
    QApplication::setActiveWindow(&window);
    QApplication::processEvents();
    scroll->verticalScrollBar()->setValue(buttons[3]->y());
  }
  QWidget window;
  QScrollArea* scroll = nullptr;
  QVBoxLayout* column = nullptr;
  QList<QPushButton*> buttons;
};

}  // namespace

// Qt hands the focus of a hidden or disabled button to the next one of the chain and the page
// scrolls there; kept in place, the focus goes nowhere and the page stays. Tab still moves it.
TEST(FocusInPlace, AFocusedButtonRebuiltOrDisabledLeavesThePageWhereItIs) {
  QObject program;
  keepFocusInPlace(&program);
  struct Case {
    const char* how;
    std::function<void(QPushButton*)> take;
  };
  const Case cases[] = {
      {"hidden", [](QPushButton* button) { button->hide(); }},
      {"disabled", [](QPushButton* button) { button->setEnabled(false); }},
      {"its row hidden", [](QPushButton* button) { button->parentWidget()->hide(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    ScrollingPage page;
    // Only the pressed button and one far down the page take the focus, the far one next in the
    // chain.
    page.scroll->setFocusPolicy(Qt::NoFocus);
    for (QPushButton* button : page.buttons) button->setFocusPolicy(Qt::NoFocus);
    auto* row = new QWidget(page.scroll->widget());
    row->setFixedHeight(40);
    auto* pressed = new QPushButton(QStringLiteral("Assign"), row);
    page.column->insertWidget(4, row);
    auto* far = new QPushButton(QStringLiteral("Next page"), page.scroll->widget());
    page.column->addWidget(far);
    QTest::qWait(30);
    pressed->setFocus();
    ASSERT_TRUE(pressed->hasFocus());
    const int place = page.scroll->verticalScrollBar()->value();
    c.take(pressed);
    EXPECT_EQ(page.scroll->verticalScrollBar()->value(), place);
    EXPECT_FALSE(far->hasFocus());
  }
  ScrollingPage page;
  page.buttons[3]->setFocus();
  QTest::keyClick(page.buttons[3], Qt::Key_Tab);
  EXPECT_TRUE(page.buttons[4]->hasFocus());
}

// A page that shows its loading indicator while it reloads comes back to where it was scrolled,
// and a page scrolled to its end stays at its end as it grows; a scroll of the reader's meanwhile
// is the new place.
TEST(ScrollPlace, AReloadGivesBackThePlaceAndTheEnd) {
  ScrollingPage page;
  keepScrollPlace(page.scroll);
  QScrollBar* bar = page.scroll->verticalScrollBar();
  const auto reload = [&](int rowsAfter) {
    for (QPushButton* button : page.buttons) button->hide();  // the loading indicator's short page
    QTRY_COMPARE(bar->maximum(), 0);
    for (int i = 0; i < rowsAfter; ++i) page.buttons[i]->show();
    QTest::qWait(30);  // the page laid out again
  };
  const int place = bar->value();
  ASSERT_GT(place, 0);
  reload(40);
  EXPECT_EQ(bar->value(), place);
  reload(12);  // shorter than before: as far as it goes
  EXPECT_EQ(bar->value(), std::min(place, bar->maximum()));
  reload(40);
  EXPECT_EQ(bar->value(), place);
  bar->setValue(bar->maximum());
  for (int i = 0; i < 5; ++i) {
    page.buttons << new QPushButton(QStringLiteral("More"), page.scroll->widget());
    page.column->addWidget(page.buttons.last());
  }
  QTest::qWait(30);
  EXPECT_EQ(bar->value(), bar->maximum());
  bar->setValue(10);
  reload(40);
  EXPECT_EQ(bar->value(), 10);

  // An area built anew in place of the scrolled one comes to that place once it is tall enough.
  ScrollingPage rebuilt;
  rebuilt.scroll->verticalScrollBar()->setValue(0);
  for (QPushButton* button : rebuilt.buttons) button->hide();
  QTRY_COMPARE(rebuilt.scroll->verticalScrollBar()->maximum(), 0);
  keepScrollPlace(rebuilt.scroll, place);
  for (QPushButton* button : rebuilt.buttons) button->show();
  QTRY_COMPARE(rebuilt.scroll->verticalScrollBar()->value(), place);
}

// Rows drawn anew above the part a reader looks at, taller or shorter or gone, leave that part
// where it stood in the view as the page is laid out again; once the reader scrolls, the page is
// theirs again.
TEST(ScrollPlace, AHeldPartStaysInViewAsTheRowsAboveItChange) {
  ScrollingPage page;
  QScrollBar* bar = page.scroll->verticalScrollBar();
  QPushButton* held = page.buttons[12];
  const auto inView = [&] { return held->mapTo(page.scroll->viewport(), QPoint(0, 0)).y(); };
  bar->setValue(held->y() - 40);
  holdScrollPart(page.scroll, held, 40);
  const struct {
    const char* change;
    std::function<void()> act;
  } changes[] = {
      {"a row above grows", [&] { page.buttons[5]->setMinimumHeight(120); }},
      {"a row above shrinks again", [&] { page.buttons[5]->setMinimumHeight(0); }},
      {"rows above leave", [&] {
         for (int i = 4; i < 10; ++i) page.buttons[i]->hide();
       }},
      {"rows above come back, one of them tall", [&] {
         for (int i = 4; i < 10; ++i) page.buttons[i]->show();
         page.buttons[8]->setMinimumHeight(200);
       }},
  };
  for (const auto& c : changes) {
    SCOPED_TRACE(c.change);
    c.act();
    QTest::qWait(30);  // laid out again
    EXPECT_EQ(inView(), 40);
  }
  // The reader's scroll: the page stays where the reader put it as a row above shrinks.
  bar->setValue(bar->value() - 10);
  const int readersPlace = bar->value();
  page.buttons[8]->setMinimumHeight(0);
  QTest::qWait(30);
  EXPECT_EQ(bar->value(), readersPlace);
  EXPECT_LT(inView(), 0);
}

// A box of one to three lines in the theme's padding: one line empty, then one line more for each
// typed or wrapped one, scrolling past the third; a fixed box of two lines stays two.
TEST(TextBoxLines, GrowWithTheLinesTypedAndWrappedUpToTheMost) {
  for (const QLocale& locale : {QLocale(QLocale::English), QLocale(QLocale::Arabic)}) {
    SCOPED_TRACE(locale.name().toStdString());
    applyApplicationTheme(KivoTheme::light(locale));
    QWidget window;
    window.resize(320, 400);
    auto* column = new QVBoxLayout(&window);
    auto* growing = new QPlainTextEdit(&window);
    auto* fixed = new QPlainTextEdit(&window);
    setTextBoxLines(growing, 1, 3);
    setTextBoxLines(fixed, 2, 2);
    column->addWidget(growing);
    column->addWidget(fixed);
    column->addStretch(1);
    window.show();
    const QString word = locale.language() == QLocale::Arabic ? QStringLiteral("ملاحظة") : QStringLiteral("note");
    struct Case {
      QString text;
      int room;
      bool scrolls;
    };
    const Case cases[] = {
        {QString(), 1, false},
        {word, 1, false},
        {word + "\n" + word, 2, false},
        {word + "\n" + word + "\n" + word, 3, false},
        {QString(word + ' ').repeated(40), 3, true},  // one long line, wrapped
        {word + "\n\n\n\n" + word, 3, true},
        {word, 1, false},
    };
    for (const Case& c : cases) {
      growing->setPlainText(c.text);
      fixed->setPlainText(c.text);
      QTRY_COMPARE(test::textBoxRoom(growing), c.room);
      QTRY_COMPARE(test::textBoxLinesInView(growing), std::min(test::textBoxLineCount(growing), 3));
      EXPECT_EQ(growing->verticalScrollBar()->maximum() > 0, c.scrolls) << c.text.left(20).toStdString();
      QTRY_COMPARE(test::textBoxRoom(fixed), 2);
    }
  }
}

// A box that starts at lines of either script is as high from the start as when either script
// fills its lines: the first Arabic letter in a box of the Latin face, or a Latin one in the Arabic
// face, moves nothing below it.
TEST(TextBoxLines, ABoxOfEitherScriptHoldsItsHeightWhicheverIsTyped) {
  test::useBundledFonts();  // the program's own faces, where an Arabic line stands taller
  for (const QLocale& locale : {QLocale(QLocale::English), QLocale(QLocale::Arabic)}) {
    SCOPED_TRACE(locale.name().toStdString());
    applyApplicationTheme(KivoTheme::light(locale));
    for (const QString& typed : {QString::fromUtf8("م"), QStringLiteral("n"), QString::fromUtf8("ملاحظة\nملاحظة"), QStringLiteral("note\nnote")}) {
      QWidget window;
      window.resize(320, 400);
      auto* column = new QVBoxLayout(&window);
      auto* box = new QPlainTextEdit(&window);
      setTextBoxLines(box, 2, 4, TextBoxStart::eitherScript);
      column->addWidget(box);
      column->addStretch(1);
      window.show();
      QTRY_VERIFY(window.isVisible());
      QCoreApplication::processEvents();
      const int empty = box->height();
      EXPECT_GE(test::textBoxRoom(box), 2);
      box->setPlainText(typed);
      QCoreApplication::processEvents();
      EXPECT_EQ(box->height(), empty) << typed.toStdString();
      EXPECT_EQ(test::textBoxLinesInView(box), test::textBoxLineCount(box)) << typed.toStdString();
    }
  }
}

// A box sized by its lines stays that many lines of its own font high when its font or its style
// changes after it was sized (a larger text size, the theme's padding made anew).
TEST(TextBoxLines, StayTheirLinesHighWhenTheirFontOrStyleChanges) {
  applyApplicationTheme(KivoTheme::light(QLocale(QLocale::English)));
  struct Case {
    const char* change;
    std::function<void(QPlainTextEdit*)> apply;
  };
  const Case cases[] = {
      {"a larger font",
       [](QPlainTextEdit* box) {
         QFont font = box->font();
         font.setPixelSize(font.pixelSize() > 0 ? font.pixelSize() * 2 : 28);
         box->setFont(font);
       }},
      {"a wider padding", [](QPlainTextEdit* box) { box->setStyleSheet(QStringLiteral("QPlainTextEdit { padding: 14px; }")); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    QWidget window;
    window.resize(320, 400);
    auto* column = new QVBoxLayout(&window);
    auto* box = new QPlainTextEdit(QStringLiteral("note\nnote"), &window);
    setTextBoxLines(box, 2, 2);
    column->addWidget(box);
    column->addStretch(1);
    window.show();
    QTRY_COMPARE(test::textBoxRoom(box), 2);
    const int before = box->height();
    c.apply(box);
    QTRY_COMPARE(test::textBoxRoom(box), 2);
    EXPECT_GT(box->height(), before);
    EXPECT_EQ(test::textBoxLinesInView(box), 2);
  }
}
