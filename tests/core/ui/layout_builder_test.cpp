/*
 * Builds small widget trees from Column and Row descriptions and inspects the real Qt layouts that
 * result. Calling attachTo installs the layout on the screen, parents the widgets to it and fills
 * the pointers given to bindTo, so those pointers are read only afterwards. Object names set in
 * the descriptions let the tests compare order and nesting as plain lists of strings.
 */
#include "core/ui/layout_builder.h"

#include "core/theme/kivo_theme.h"

#include <QDir>
#include <QFontInfo>

#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

using namespace kivo::ui;

namespace {
// Flattens a layout into strings: a widget gives its object name, a spacer gives "~", and a nested
// layout gives its own items in brackets through recursion. A row holding a, a stretch and b
// becomes "[a,~,b]".
QStringList namesInOrder(QLayout* layout) {
  QStringList names;
  for (int i = 0; i < layout->count(); ++i) {
    QLayoutItem* item = layout->itemAt(i);
    if (item->widget()) names << item->widget()->objectName();
    else if (item->layout()) names << QStringLiteral("[") + namesInOrder(item->layout()).join(',') + QStringLiteral("]");
    else if (item->spacerItem()) names << QStringLiteral("~");
  }
  return names;
}
}  // namespace

TEST(DeclarativeLayout, BuildsElementsInListedOrderWithNestedRows) {
  QWidget screen;
  QLabel* title = nullptr;
  QBoxLayout* layout = Column{
      spacing(12),
      margins(4, 5, 6, 7),
      Text("Hello").name("title").bindTo(title),
      Row{Button("A").name("a"), Stretch(), Button("B").name("b")},
      Space(8),
      Text("Footer").name("footer"),
  }.attachTo(&screen);

  ASSERT_EQ(screen.layout(), layout);
  EXPECT_EQ(layout->direction(), QBoxLayout::TopToBottom);
  EXPECT_EQ(layout->spacing(), 12);
  EXPECT_EQ(layout->contentsMargins(), QMargins(4, 5, 6, 7));
  // Spacing and margins configure the layout and add no item, so six entries in the column yield
  // four names. Stretch and fixed space both appear as "~".
  EXPECT_EQ(namesInOrder(layout), (QStringList{"title", "[a,~,b]", "~", "footer"}));
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->text(), "Hello");
  EXPECT_EQ(title->parentWidget(), &screen);
}

TEST(DeclarativeLayout, ConditionalPartsBuildOnlyWhenTheirConditionHolds) {
  QWidget screen;
  Column{
      If(false, Text("hidden").name("hidden")),
      If(true, Text("shown").name("shown")),
      If(false, Text("then").name("then"), Text("otherwise").name("otherwise")),
  }.attachTo(&screen);
  EXPECT_EQ(namesInOrder(screen.layout()), (QStringList{"shown", "otherwise"}));
  // findChild searches all descendants, so a null result shows that the skipped label was not
  // merely left out of the layout but is absent from the screen's tree.
  EXPECT_EQ(screen.findChild<QLabel*>("hidden"), nullptr);
}

TEST(DeclarativeLayout, ClickCallbacksStopWhenTheirGuardIsGone) {
  QWidget screen;
  int presses = 0;
  // Held by pointer so that it can be destroyed while the button is still alive.
  auto guard = std::make_unique<QObject>();
  QPushButton* button = nullptr;
  Column{Button("Go").name("go").bindTo(button).onClick(guard.get(), [&presses] { ++presses; })}.attachTo(&screen);
  ASSERT_NE(button, nullptr);
  button->click();
  EXPECT_EQ(presses, 1);
  guard.reset();
  button->click();
  // The button still exists and is clicked again, but the callback was tied to the guard's
  // lifetime, so the count stays at 1.
  EXPECT_EQ(presses, 1);
}

TEST(DeclarativeLayout, ExistingWidgetsTakeAlignmentAndStretch) {
  QWidget screen;
  // Created without a parent; attaching the row makes the screen its parent, and the screen then
  // deletes it.
  auto* badge = new QWidget;
  badge->setObjectName("badge");
  // Alignment and stretch end up on the layout item, so they are read back through the layout,
  // while the enabled state belongs to the button itself.
  QBoxLayout* layout = Row{Widget(badge).align(Qt::AlignTop).stretch(2), Button("x").enabled(false).name("x")}
                           .attachTo(&screen);
  EXPECT_EQ(layout->direction(), QBoxLayout::LeftToRight);
  EXPECT_EQ(layout->itemAt(0)->alignment(), Qt::AlignTop);
  EXPECT_EQ(layout->stretch(0), 2);
  EXPECT_EQ(badge->parentWidget(), &screen);
  EXPECT_FALSE(screen.findChild<QPushButton*>("x")->isEnabled());
}

// A text sized by the builder keeps the family of the theme it is shown in (the screen is built
// before it is placed under the themed root).
TEST(DeclarativeLayout, SizedTextTakesTheThemeFontFamilyOnceShownInTheTheme) {
  // Fonts are registered first, because QFontInfo below reports the family actually matched and
  // would name a substitute if Inter were unavailable.
  kivo::registerBundledFonts(
      QDir(QString::fromLocal8Bit(qgetenv("KIVO_TEST_BIN_DIR"))).filePath(QStringLiteral("data/kivo_assets")));
  QWidget root;
  const QLocale english(QLocale::English);
  kivo::applyTheme(&root, kivo::KivoTheme::light(english), english);
  auto* screen = new QWidget;
  QLabel* title = nullptr;
  {
    using namespace kivo::ui;
    Column{Text(QStringLiteral("Login")).name("title").bindTo(title).font(28, 900)}.attachTo(screen);
  }
  // Only now does the label gain a themed ancestor. Its font was sized earlier, so the family has
  // to arrive by inheritance while the explicit size and weight stay in place.
  screen->setParent(&root);
  root.show();
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(QFontInfo(title->font()).family(), QStringLiteral("Inter"));
  // Weight 900 is QFont::Black, and it must survive the move under the theme.
  EXPECT_EQ(title->font().weight(), QFont::Black);
}

TEST(DeclarativeLayout, IconElementsBuildSizedIconLabels) {
  QWidget screen;
  kivo::KivoIconLabel* plain = nullptr;
  kivo::KivoIconLabel* tinted = nullptr;
  Row{
      Icon(QStringLiteral("close"), 18).name("close").bindTo(plain),
      Icon(QStringLiteral("info"), 24).name("info").color(Qt::red).bindTo(tinted),
  }.attachTo(&screen);
  // Both pointers are dereferenced below, so the test stops here if either was not bound.
  ASSERT_TRUE(plain && tinted);
  EXPECT_EQ(namesInOrder(screen.layout()), QStringList({"close", "info"}));
  EXPECT_EQ(plain->iconName(), "close");
  EXPECT_EQ(plain->size(), QSize(18, 18));
  // Without an explicit colour the icon takes the label's own text colour from its palette; the
  // tinted icon below shows the override.
  EXPECT_EQ(plain->iconColor(), plain->palette().color(QPalette::WindowText));
  EXPECT_EQ(tinted->iconSize(), 24);
  EXPECT_EQ(tinted->iconColor(), QColor(Qt::red));
  EXPECT_EQ(tinted->parentWidget(), &screen);
}
