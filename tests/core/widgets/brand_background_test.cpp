/*
 * Renders a brand background into an image and checks its pixels, its glow list and the colours
 * its child label inherits. Themed builds the widgets for one theme, and the tests then grab the
 * background or switch the theme on the root window. Pixel checks rely on the fixed size of 400 by
 * 300 that Themed sets.
 */
#include "core/theme/kivo_theme.h"
#include "core/widgets/brand_background.h"
#include "core/widgets/widget_theme.h"

#include <QCoreApplication>
#include <QImage>
#include <QLabel>

#include <gtest/gtest.h>

using namespace kivo;

namespace {
// A themed window holding one brand background around a label.
struct Themed {
  // The theme's colours alone: the component style sheet takes over palette propagation.
  explicit Themed(const KivoTheme& theme) {
    applyThemeColors(&root, theme);
    // Created without a parent; the background adopts it, as the first test checks.
    label = new QLabel("hello");
    background = new BrandBackground(label, &root);
    root.resize(400, 300);
    background->resize(400, 300);
    // Lets pending layout and palette events run before a test looks at the widgets.
    QCoreApplication::processEvents();
  }
  // Held by value, so the end of the struct destroys the root and, through Qt's parent ownership,
  // the widgets below it.
  QWidget root;
  QLabel* label;
  BrandBackground* background;
};

// Sums the differences of the three channels, from 0 for equal colours to 765 for black against
// white; alpha is ignored. (10, 20, 30) and (13, 18, 30) are 5 apart.
int distance(const QColor& a, const QColor& b) {
  return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
}
}  // namespace

TEST(BrandBackground, LightThemeIsAPlainFillAndDarkThemeAddsTwoSecondaryGlows) {
  const QLocale en("en");
  for (const KivoTheme& theme : {KivoTheme::light(en), KivoTheme::special(en), KivoTheme::dark(en)}) {
    Themed w(theme);
    EXPECT_EQ(w.background->child(), w.label);
    EXPECT_EQ(w.label->parentWidget(), w.background);
    const QImage image = w.background->grab().toImage();
    // At one image pixel per unit this is x 368, y 9.
    const QColor topRight = image.pixelColor(image.width() * 0.92, image.height() * 0.03);
    const QColor middleLeft = image.pixelColor(2, image.height() - 3);  // clear of the label text
    const QColor fill = theme.scaffoldBackground;
    // Without the dark flag the glow list must be empty and both samples must equal the fill
    // exactly.
    if (!theme.scheme.dark) {
      EXPECT_TRUE(BrandBackground::glowsFor(theme).empty());
      EXPECT_EQ(topRight.rgb(), fill.rgb());
      EXPECT_EQ(middleLeft.rgb(), fill.rgb());
      continue;
    }
    const auto glows = BrandBackground::glowsFor(theme);
    // Must stop the test on a wrong count, because the next lines index the list.
    ASSERT_EQ(glows.size(), 2u);
    EXPECT_EQ(glows[0], (BrandBackground::Glow{QPointF(0.85, -0.9), 1.2, withAlpha(theme.scheme.secondary, 0.08)}));
    EXPECT_EQ(glows[1], (BrandBackground::Glow{QPointF(0.2, 0.95), 1.3, withAlpha(theme.scheme.secondary, 0.06)}));
    // Near the first glow's centre the secondary colour shows through at about 8%.
    const QColor expected = lerpColor(fill, theme.scheme.secondary, 0.08 + 0.06 * 0.3);
    // The lower limit proves that a glow was painted at all; the upper one leaves room for the
    // gradient's fall-off around the estimated mix of 0.098.
    EXPECT_GT(distance(topRight, fill), 10);
    EXPECT_LT(distance(topRight, expected), 18);
  }
}

// If the glows were mirrored with the layout, the top left sample would stand out from the fill
// more than the top right one.
TEST(BrandBackground, GlowsStayPutInRightToLeft) {
  Themed w(KivoTheme::dark(QLocale("ar")));
  w.root.setLayoutDirection(Qt::RightToLeft);
  const QImage image = w.background->grab().toImage();
  const QColor topRight = image.pixelColor(image.width() - 30, 8);
  const QColor topLeft = image.pixelColor(30, 8);
  EXPECT_GT(distance(topRight, KivoTheme::dark(QLocale("ar")).scaffoldBackground),
            distance(topLeft, KivoTheme::dark(QLocale("ar")).scaffoldBackground));
}

TEST(BrandBackground, ChildTextTakesTheBrandTextColourAndFollowsThemeSwitches) {
  const QLocale en("en");
  Themed w(KivoTheme::special(en));
  EXPECT_EQ(w.label->palette().color(QPalette::WindowText), KivoBrandColors::special().strongText);
  // Only the root gets the new theme, so the label can change only if the background passes the
  // new colours on.
  applyThemeColors(&w.root, KivoTheme::dark(en));
  QCoreApplication::processEvents();
  EXPECT_EQ(w.label->palette().color(QPalette::WindowText), KivoBrandColors::dark().strongText);
  // The other roles follow the theme.
  EXPECT_EQ(w.label->palette().color(QPalette::Window), KivoTheme::dark(en).scaffoldBackground);
}

TEST(BrandBackground, ToleratesNoChild) {
  BrandBackground background(nullptr);
  background.resize(50, 50);
  EXPECT_EQ(background.child(), nullptr);
  // Grabbing renders the widget, so painting without a child is exercised too.
  EXPECT_FALSE(background.grab().isNull());
}
