#include "core/widgets/widget_theme.h"

#include "core/theme/kivo_style.h"
#include "core/widgets/clamped_text_label.h"
#include "support/painted_text.h"

#include <QApplication>
#include <ostream>
#include <QImage>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace kivo {
namespace {

// Which side of `label` its drawn text keeps to: the side with the smaller blank margin.
enum class Side { left, right, none };
std::ostream& operator<<(std::ostream& out, Side side) {
  return out << (side == Side::left ? "left" : side == Side::right ? "right" : "none");
}

// Within `area` of the widget (a field's inside, without its frame), against the colour at `blankAt`.
Side inkSide(QWidget* widget, QRect area, QPoint blankAt) {
  const QImage image = widget->grab().toImage();
  const QRgb blank = image.pixel(blankAt);
  std::optional<int> first;
  int last = 0;
  for (int x = area.left(); x <= area.right(); ++x) {
    for (int y = area.top(); y <= area.bottom(); ++y) {
      if (image.pixel(x, y) == blank) continue;
      if (!first) first = x;
      last = x;
      break;
    }
  }
  if (!first) return Side::none;
  return *first - area.left() < area.right() - last ? Side::left : Side::right;
}

Side inkSide(QWidget* widget) { return inkSide(widget, widget->rect(), QPoint()); }

// A label of Latin text that follows its page's direction starts at the page's start: on an
// English page at the left, on an Arabic one at the right, also after the page switches and
// when the label comes to a page after it was made.
TEST(ReadingDirection, ALatinLabelStartsWhereItsPageReads) {
  QWidget page;
  page.resize(320, 40);
  auto* label = new QLabel(QStringLiteral("Thank you"), &page);
  label->setGeometry(0, 0, 320, 40);
  followReadingDirection(label);
  const struct {
    Qt::LayoutDirection page;
    Side starts;
  } switches[] = {{Qt::LeftToRight, Side::left}, {Qt::RightToLeft, Side::right}, {Qt::LeftToRight, Side::left}};
  for (const auto& step : switches) {
    page.setLayoutDirection(step.page);
    EXPECT_EQ(inkSide(label), step.starts) << (step.page == Qt::RightToLeft ? "right to left" : "left to right");
  }

  QWidget arabicPage;
  arabicPage.setLayoutDirection(Qt::RightToLeft);
  arabicPage.resize(320, 40);
  auto* later = new QLabel(QStringLiteral("7108"));
  followReadingDirection(later);
  later->setParent(&arabicPage);
  later->setGeometry(0, 0, 320, 40);
  EXPECT_EQ(inkSide(later), Side::right);
  // Asked twice, the label keeps one follower and its vertical alignment.
  later->setAlignment((later->alignment() & ~Qt::AlignVertical_Mask) | Qt::AlignTop);
  followReadingDirection(later);
  EXPECT_EQ(later->findChildren<QObject*>(QString(), Qt::FindDirectChildrenOnly).size(), 1);
  EXPECT_TRUE(later->alignment() & Qt::AlignTop);
}

// A label that follows its page's direction but was centred since (a figure under a tile, say)
// stays centred when the page switches; its neighbour still at the reading start moves over.
TEST(ReadingDirection, ALabelAlignedOtherwiseSinceKeepsItsAlignmentOnASwitch) {
  QWidget page;
  page.resize(320, 80);
  auto* centred = new QLabel(QStringLiteral("120"), &page);
  auto* starting = new QLabel(QStringLiteral("Thank you"), &page);
  centred->setGeometry(0, 0, 320, 40);
  starting->setGeometry(0, 40, 320, 40);
  followReadingDirection(centred);
  followReadingDirection(starting);
  centred->setAlignment(Qt::AlignCenter);
  for (const Qt::LayoutDirection direction : {Qt::RightToLeft, Qt::LeftToRight}) {
    SCOPED_TRACE(direction == Qt::RightToLeft ? "right to left" : "left to right");
    page.setLayoutDirection(direction);
    EXPECT_EQ(centred->alignment(), Qt::Alignment(Qt::AlignCenter));
    EXPECT_EQ(starting->alignment() & Qt::AlignHorizontal_Mask,
              (direction == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignAbsolute);
  }
}

// A page of either language, as the program makes it: its direction and its locale.
void speak(QWidget& page, Qt::LayoutDirection direction) {
  page.setLayoutDirection(direction);
  page.setLocale(direction == Qt::RightToLeft ? QLocale(QLocale::Arabic, QLocale::Egypt) : QLocale(QLocale::English));
}

// A page of `direction` as the program shows one, its painters starting in that direction too,
// with `label` over the whole of it; the application reads left to right again after.
struct LabelOnPage {
  LabelOnPage(Qt::LayoutDirection direction, QLabel* shown, QSize size) : label(shown) {
    QApplication::setLayoutDirection(direction);
    speak(page, direction);
    page.resize(size);
    label->setParent(&page);
    label->setGeometry(QRect(QPoint(), size));
  }
  ~LabelOnPage() { QApplication::setLayoutDirection(Qt::LeftToRight); }
  QWidget page;
  QLabel* label;
};

// A value from the service or a user shown on its own keeps its own reading order and starts at
// the page's start: the full stop of an English description stays after its last word on an
// Arabic page and an Arabic one's before its first word on an English page; a house number stays
// before its street, a sign before its figure, and each line of several keeps its own order.
TEST(ReadingDirection, AValueFromOutsideKeepsItsOwnOrderAtThePagesStart) {
  const QString lateArabic = QString::fromUtf8("تأخر الطلب.");
  const QString hello = QString::fromUtf8("مرحبا");
  const struct {
    Qt::LayoutDirection page;
    QString value;
    QString seen;
    Side starts;
  } cases[] = {
      {Qt::RightToLeft, QStringLiteral("Twelve pieces with pistachio."), QStringLiteral("Twelve pieces with pistachio."), Side::right},
      {Qt::RightToLeft, QStringLiteral("12 Tahrir St, Dokki, Giza"), QStringLiteral("12 Tahrir St, Dokki, Giza"), Side::right},
      {Qt::RightToLeft, QStringLiteral("-3"), QStringLiteral("-3"), Side::right},
      {Qt::RightToLeft, QStringLiteral("I paid more than the app showed.\nOrder #1003 came late."),
       QStringLiteral("I paid more than the app showed.\nOrder #1003 came late."), Side::right},
      {Qt::LeftToRight, lateArabic, test::mirroredForSight(lateArabic), Side::left},
      {Qt::LeftToRight, QStringLiteral("Twelve pieces with pistachio."), QStringLiteral("Twelve pieces with pistachio."), Side::left},
      // A message that mixes both scripts reads in the page's direction, what was typed first
      // met first: on an Arabic page its English start at the right, on an English one its
      // Arabic start at the left.
      {Qt::RightToLeft, QStringLiteral("Hello ") + hello, test::mirroredForSight(hello) + QStringLiteral(" Hello"), Side::right},
      {Qt::LeftToRight, hello + QStringLiteral(" Hello"), test::mirroredForSight(hello) + QStringLiteral(" Hello"), Side::left},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE((c.page == Qt::RightToLeft ? "Arabic page: " : "English page: ") + c.value.toStdString());
    QWidget page;
    speak(page, c.page);
    page.resize(420, 80);
    auto* label = new QLabel(&page);
    label->setGeometry(0, 0, 420, 80);
    label->setText(inReadingDirection(label, c.value));
    EXPECT_EQ(test::seenFromLeft(label).toStdString(), c.seen.toStdString());
    EXPECT_EQ(inkSide(label), c.starts);
  }
}

// Types `text` into the focused `field` a character at a time, as a keyboard of its script would.
void typeInto(QWidget* field, const QString& text) {
  for (const QChar c : text) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QApplication::sendEvent(field, &press);
  }
}

// Every text field of the program starts at its page's start, its caret there while it is empty,
// and lays what is typed out in the direction of that text: a typed "-3" reads "-3" and an
// Arabic note stands at the right of an Arabic page, as much in a one-line field as in a box of
// several lines, and after a switch of the page's language too.
TEST(ReadingDirection, TextFieldsStartAtThePageAndFollowWhatIsTyped) {
  applyApplicationTheme(KivoTheme::light(QLocale(QLocale::English)));
  const QString arabicNote = QString::fromUtf8("اترك الطلب عند الباب");
  const struct {
    Qt::LayoutDirection page;
    QString typed;  // empty: only the caret
    QString seen;
    Side starts;
  } cases[] = {
      {Qt::RightToLeft, QString(), QString(), Side::right},
      {Qt::RightToLeft, QStringLiteral("-3"), QStringLiteral("-3"), Side::right},
      {Qt::RightToLeft, arabicNote, test::mirroredForSight(arabicNote), Side::right},
      {Qt::RightToLeft, QStringLiteral("TX-1002"), QStringLiteral("TX-1002"), Side::right},
      {Qt::LeftToRight, QString(), QString(), Side::left},
      {Qt::LeftToRight, QStringLiteral("-3"), QStringLiteral("-3"), Side::left},
      {Qt::LeftToRight, arabicNote, test::mirroredForSight(arabicNote), Side::left},
  };
  // Which half of the field its caret stands in.
  const auto caretSide = [](QWidget* field) {
    const QRect caret = field->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    const int x = qobject_cast<QPlainTextEdit*>(field) ? static_cast<QPlainTextEdit*>(field)->viewport()->mapTo(field, caret.center()).x()
                                                        : caret.center().x();
    return x < field->width() / 2 ? Side::left : Side::right;
  };
  for (const bool switched : {false, true}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(switched ? "after a switch, " : "") + (c.page == Qt::RightToLeft ? "Arabic page: " : "English page: ") +
                   c.typed.toStdString());
      QWidget page;
      speak(page, switched ? (c.page == Qt::RightToLeft ? Qt::LeftToRight : Qt::RightToLeft) : c.page);
      page.resize(420, 200);
      auto* column = new QVBoxLayout(&page);
      auto* line = new QLineEdit(&page);
      auto* box = new QPlainTextEdit(&page);
      column->addWidget(line);
      column->addWidget(box);
      page.show();
      if (switched) speak(page, c.page);
      for (QWidget* field : {static_cast<QWidget*>(line), static_cast<QWidget*>(box)}) {
        SCOPED_TRACE(field->metaObject()->className());
        field->setFocus();
        typeInto(field, c.typed);
        QApplication::processEvents();
        if (!c.seen.isEmpty()) {
          EXPECT_EQ(test::seenFromLeft(field).toStdString(), c.seen.toStdString());
        }
        if (c.typed.isEmpty()) {
          EXPECT_EQ(caretSide(field), c.starts);
        } else {
          // The first line's band, clear of the frame and its rounded corners.
          const QRect inside = field == box ? QRect(4, 10, field->width() - 8, 20)
                                            : field->rect().adjusted(4, field->height() / 3, -4, -field->height() / 3);
          EXPECT_EQ(inkSide(field, inside, QPoint(inside.left(), inside.center().y())), c.starts);
        }
      }
    }
  }
}

// What the style draws for a control keeps its own reading order too: a folder's path on a
// drop-down (the file dialog's "Look in") and a file name on a button of an Arabic page read as
// written, not with their leading slash or stop at the other end.
TEST(ReadingDirection, ButtonsAndDropDownsShowAValueInItsOwnOrder) {
  applyApplicationTheme(KivoTheme::light(QLocale(QLocale::Arabic, QLocale::Egypt)));
  QApplication::setLayoutDirection(Qt::RightToLeft);  // the Arabic program's: where painters start
  const std::shared_ptr<void> restore(nullptr, [](void*) { QApplication::setLayoutDirection(Qt::LeftToRight); });
  QWidget page;
  speak(page, Qt::RightToLeft);
  page.resize(420, 120);
  auto* column = new QVBoxLayout(&page);
  auto* path = new QComboBox(&page);
  path->addItem(QStringLiteral("/root/Pictures"));
  auto* photo = new QPushButton(QStringLiteral("/proof-1.png"), &page);
  column->addWidget(path);
  column->addWidget(photo);
  page.show();
  QApplication::processEvents();
  EXPECT_EQ(test::seenFromLeft(path).toStdString(), "/root/Pictures");
  EXPECT_EQ(test::seenFromLeft(photo).toStdString(), "/proof-1.png");
}

// An amount of money reads its figure first on either page: on an Arabic page the figure, its sign
// beside it, stands at the right of "جنيه", in a sentence, after a caption, alone on a figure
// tile and in a line that starts with a Latin name; a Latin unit stays "EGP 12.50"; and on an
// English page an amount with the Arabic unit reads from the left, figure first.
TEST(ReadingDirection, AnAmountReadsItsFigureFirstOnEitherPage) {
  const QString pound = QString::fromUtf8("جنيه");
  const QString seenPound = test::mirroredForSight(pound);
  const QString fare = QString::fromUtf8("ج.م");
  const QString caption = QString::fromUtf8("المبلغ: ");
  const QString over = QString::fromUtf8("بمقدار ");
  const struct {
    Qt::LayoutDirection page;
    QString text;
    bool wraps;
    QString seen;
  } cases[] = {
      {Qt::RightToLeft, moneyRun(QStringLiteral("-620 ") + pound, true), false, seenPound + QStringLiteral(" -620")},
      {Qt::RightToLeft, caption + moneyRun(QStringLiteral("-62 ") + pound, true), false,
       seenPound + QStringLiteral(" -62") + test::mirroredForSight(caption)},
      {Qt::RightToLeft, over + moneyRun(QStringLiteral("120 ") + pound, true) + QStringLiteral("."), true,
       QStringLiteral(".") + seenPound + QStringLiteral(" 120") + test::mirroredForSight(over)},
      {Qt::RightToLeft, QStringLiteral("Mona • ") + moneyRun(QStringLiteral("1,250.50 ") + pound, true), true,
       QStringLiteral("Mona • ") + seenPound + QStringLiteral(" 1,250.50")},
      {Qt::RightToLeft, caption + moneyRun(QStringLiteral("+ 2.50 ") + pound, true), false,
       seenPound + QStringLiteral(" + 2.50") + test::mirroredForSight(caption)},
      {Qt::RightToLeft, caption + moneyRun(QStringLiteral("-EGP 12.50"), true), false,
       QStringLiteral("-EGP 12.50") + test::mirroredForSight(caption)},
      {Qt::LeftToRight, QStringLiteral("Fare: ") + moneyRun(QStringLiteral("140 ") + fare, false), false,
       QStringLiteral("Fare: 140 ") + test::mirroredForSight(fare)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE((c.page == Qt::RightToLeft ? "Arabic page: " : "English page: ") + c.text.toStdString());
    LabelOnPage shown(c.page, new QLabel(c.text), QSize(420, 80));
    shown.label->setWordWrap(c.wraps);
    EXPECT_EQ(test::seenFromLeft(shown.label).toStdString(), c.seen.toStdString());
  }
  EXPECT_EQ(moneyRun(QString(), true), QString());
}

// A date keeps its figures in their written order on either page: after an Arabic caption
// "2026-12-29 00:12" does not turn into "00:12 29-12-2026", and a time's "ص" or "م" reads after
// its figures, from the right on an Arabic page and from the left on an English one.
TEST(ReadingDirection, ADateKeepsItsFiguresInTheirOrderOnEitherPage) {
  const QString placed = QString::fromUtf8("تم الطلب: ");
  const QString from = QString::fromUtf8("من ");
  const QString to = QString::fromUtf8(" إلى ");
  const QString morning = QString::fromUtf8("ص");
  const struct {
    Qt::LayoutDirection page;
    QString text;
    QString seen;
  } cases[] = {
      {Qt::RightToLeft, placed + dateRun(QStringLiteral("2026-12-29 00:12"), true),
       QStringLiteral("2026-12-29 00:12") + test::mirroredForSight(placed)},
      {Qt::RightToLeft, from + dateRun(QStringLiteral("2026-11-16"), true) + to + dateRun(QStringLiteral("2026-11-22"), true),
       QStringLiteral("2026-11-22") + test::mirroredForSight(to) + QStringLiteral("2026-11-16") + test::mirroredForSight(from)},
      {Qt::RightToLeft, dateRun(QStringLiteral("28/12/2026 - 08:15 ") + morning, true), morning + QStringLiteral(" 08:15 - 28/12/2026")},
      {Qt::LeftToRight, dateRun(QStringLiteral("08:15 ") + morning, false), QStringLiteral("08:15 ") + morning},
      {Qt::LeftToRight, QStringLiteral("Joined: ") + dateRun(QStringLiteral("2026-12-29"), false), QStringLiteral("Joined: 2026-12-29")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE((c.page == Qt::RightToLeft ? "Arabic page: " : "English page: ") + c.text.toStdString());
    LabelOnPage shown(c.page, new QLabel(c.text), QSize(420, 40));
    EXPECT_EQ(test::seenFromLeft(shown.label).toStdString(), c.seen.toStdString());
  }
}

// A text cut to a few lines reads in its own direction as any label does, and starts where its
// page reads: an English review keeps its full stop at its end on an Arabic page, a date its day
// after its month, an offer its figure before its words, an address its house number first; an
// Arabic note on an English page reads from the right.
TEST(ReadingDirection, AClampedTextReadsInItsOwnDirectionAtThePagesStart) {
  const QString late = QString::fromUtf8("تأخر الطلب.");
  const struct {
    Qt::LayoutDirection page;
    QString text;
    QString seen;
    Side starts;
  } cases[] = {
      {Qt::RightToLeft, QStringLiteral("Hot food and a very polite driver. The koshari was perfect."),
       QStringLiteral("Hot food and a very polite driver. The koshari was perfect."), Side::right},
      {Qt::RightToLeft, QStringLiteral("2026-12-13 10:00"), QStringLiteral("2026-12-13 10:00"), Side::right},
      {Qt::RightToLeft, QStringLiteral("50% off second item"), QStringLiteral("50% off second item"), Side::right},
      {Qt::RightToLeft, QStringLiteral("17 Mohamed Mazhar St, Zamalek"), QStringLiteral("17 Mohamed Mazhar St, Zamalek"), Side::right},
      {Qt::LeftToRight, late, test::mirroredForSight(late), Side::left},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE((c.page == Qt::RightToLeft ? "Arabic page: " : "English page: ") + c.text.toStdString());
    LabelOnPage shown(c.page, new ClampedTextLabel(c.text, 2), QSize(600, 40));
    EXPECT_EQ(test::seenFromLeft(shown.label).toStdString(), c.seen.toStdString());
    EXPECT_EQ(inkSide(shown.label), c.starts);
  }
}

}  // namespace
}  // namespace kivo
