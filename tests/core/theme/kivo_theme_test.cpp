/*
 * Checks the colours, fonts and layout direction that the light, dark and special looks hand to
 * widgets. Theme values are built per locale and compared with literal colours. Later tests then
 * cover the choice of a look from a preference, blending between two looks, and applying a look to
 * a widget tree so that children can find its brand colours. Blending is checked at brand level
 * first and then through the whole theme, which has to give the same brand result.
 */
#include "core/theme/kivo_theme.h"

#include <QCoreApplication>
#include <QDir>
#include <QFontDatabase>
#include <QLabel>

#include <gtest/gtest.h>

using namespace kivo;

namespace {
// QColor::fromRgb ignores the top byte and returns an opaque colour, so six-digit literals work
// without an FF alpha prefix.
QColor hex(QRgb v) { return QColor::fromRgb(v); }
QColor at(QRgb v, double a) {
  QColor c = hex(v);
  // QColor equality is exact on 16-bit channels, so the expected alpha has to be set as a
  // fraction. For example, 0.45 is stored as 29491 of 65535, while the 8-bit value 115 would
  // expand to 29555 and compare unequal.
  c.setAlphaF(static_cast<float>(a));
  return c;
}
const QLocale kArabic(QLocale::Arabic, QLocale::Egypt);
const QLocale kEnglish(QLocale::English, QLocale::UnitedStates);
}  // namespace

TEST(KivoTheme, ColourSchemesOfTheThreeLooks) {
  const KivoTheme light = KivoTheme::light(kEnglish);
  const KivoTheme dark = KivoTheme::dark(kEnglish);
  const KivoTheme special = KivoTheme::special(kEnglish);
  EXPECT_FALSE(light.scheme.dark);
  EXPECT_TRUE(dark.scheme.dark);
  EXPECT_FALSE(special.scheme.dark);
  EXPECT_EQ(light.scheme.primary, hex(0xD4A13A));
  EXPECT_EQ(dark.scheme.primary, hex(0x4B5563));
  EXPECT_EQ(special.scheme.primary, hex(0x004643));
  // The on-colour rule on the secondary colours.
  EXPECT_EQ(light.scheme.onSecondary, hex(0x1D1D1B));
  EXPECT_EQ(dark.scheme.onSecondary, hex(0xFFFFFF));
  EXPECT_EQ(special.scheme.onSecondary, hex(0xFFFFFF));
  EXPECT_EQ(dark.scheme.onError, hex(0x120707));
  EXPECT_EQ(special.scheme.onSurface, hex(0x012E2B));
  EXPECT_EQ(dark.scaffoldBackground, hex(0x0F0F0F));
  EXPECT_EQ(light.dividerColor, hex(0xE6D8B7));
  EXPECT_EQ(special.dividerColor, hex(0xD6E4E2));
  EXPECT_EQ(dark.inputFill(), hex(0x2A2A2A));
  // The light fill is translucent, so what lies behind a field shows through, while the dark fill
  // above is opaque.
  EXPECT_EQ(light.inputFill(), at(0xFFFFFF, 0.8));
}

TEST(KivoTheme, BrandColoursOfEachColumn) {
  const KivoBrandColors light = KivoTheme::light(kEnglish).brand;
  const KivoBrandColors dark = KivoTheme::dark(kEnglish).brand;
  const KivoBrandColors special = KivoTheme::special(kEnglish).brand;
  EXPECT_EQ(light.borderStrong, hex(0xF0E6D2));
  EXPECT_EQ(light.shadow, at(0x1D1D1B, 0.45));
  EXPECT_EQ(light.tintStrong, at(0xD4A13A, 0.14));
  EXPECT_EQ(dark.shadow, at(0x000000, 0.6));
  EXPECT_EQ(dark.tint, hex(0x4A4A4A));
  EXPECT_EQ(dark.mutedText, hex(0xB0B0B0));
  EXPECT_EQ(special.softSurface, hex(0xEAF3F2));
  EXPECT_EQ(special.mutedText, hex(0x356B66));
  EXPECT_EQ(special.tint, at(0x004643, 0.08));
}

TEST(KivoTheme, FontFollowsTheLanguage) {
  EXPECT_EQ(KivoTheme::light(kArabic).fontFamily, "Cairo");
  EXPECT_EQ(KivoTheme::dark(kArabic).font().families().first(), "Cairo");
  EXPECT_EQ(KivoTheme::special(kEnglish).fontFamily, "Inter");
  // A language that is neither English nor Arabic, given without a country, also gets Inter.
  EXPECT_EQ(KivoTheme::light(QLocale(QLocale::French)).fontFamily, "Inter");
  EXPECT_EQ(KivoTheme::light(kEnglish).fontFallback, (QStringList{"Inter", "Cairo"}));
}

TEST(KivoTheme, SpecialPreferenceShowsTheGreenThemeWhateverThePlatform) {
  struct Case {
    int preference;
    bool platformDark;
    QColor primary;
  };
  // Preference 0 follows the platform, so it needs both platform values. 1 and 2 are paired with
  // the opposite platform setting to prove that they override it, and 3 gives the green primary
  // under either.
  const Case cases[] = {
      {0, false, hex(0xD4A13A)}, {0, true, hex(0x4B5563)}, {1, true, hex(0xD4A13A)},
      {2, false, hex(0x4B5563)}, {3, false, hex(0x004643)}, {3, true, hex(0x004643)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(chooseThemes(c.preference, kEnglish).effective(c.platformDark).scheme.primary, c.primary)
        << c.preference << " dark platform " << c.platformDark;
  }
}

TEST(KivoBrandColors, LerpIsChannelWiseAndIgnoresOtherExtensions) {
  const KivoBrandColors light = KivoBrandColors::light();
  const KivoBrandColors dark = KivoBrandColors::dark();
  const KivoBrandColors mid = light.lerp(&dark, 0.5);
  // The channels must keep fractions. Blue ends at 120.5, half of an odd sum of 241, which
  // rounding to 8 bits would lose. The tolerance of 0.01 leaves room for QColor's 16-bit steps,
  // each about 0.004 on this scale.
  EXPECT_NEAR(mid.border.redF() * 255, 144.0, 0.01);
  EXPECT_NEAR(mid.border.greenF() * 255, 137.0, 0.01);
  EXPECT_NEAR(mid.border.blueF() * 255, 120.5, 0.01);
  // With no other set to blend towards, the result is the starting set unchanged, even at 0.5.
  EXPECT_EQ(light.lerp(nullptr, 0.5), light);
  EXPECT_EQ(light.lerp(&dark, 1.0).mutedText, dark.mutedText);
}

TEST(KivoBrandColors, AWidgetOutsideAnyThemeGetsTheLightSet) {
  QWidget root;
  auto* inner = new QLabel(&root);
  QWidget outside;
  EXPECT_EQ(brandColors(&outside), KivoBrandColors::light());
  applyTheme(&root, KivoTheme::dark(kArabic), kArabic);
  // The theme was applied to the root only, so the label's colours have to come from its ancestor.
  EXPECT_EQ(brandColors(inner), KivoBrandColors::dark());
  EXPECT_EQ(root.layoutDirection(), Qt::RightToLeft);
  // Applying a second theme to the same root must also undo the right-to-left direction left by
  // the Arabic locale.
  applyTheme(&root, KivoTheme::light(kEnglish), kEnglish);
  EXPECT_EQ(root.layoutDirection(), Qt::LeftToRight);
}

TEST(KivoTheme, TheBundledFontsLoad) {
  const QString assets = QDir(QString::fromLocal8Bit(qgetenv("KIVO_TEST_BIN_DIR"))).filePath("data/kivo_assets");
  // Stops here if the asset folder is absent, so that a wrong path is reported as such and not as
  // missing font families.
  ASSERT_TRUE(QDir(assets).exists()) << assets.toStdString();
  const QStringList families = registerBundledFonts(assets);
  EXPECT_TRUE(families.contains("Inter"));
  EXPECT_TRUE(families.contains("Cairo"));
}

TEST(KivoTheme, AnimationStepsMixEveryColourAndEndOnTheTarget) {
  const KivoTheme light = KivoTheme::light(kEnglish);
  const KivoTheme dark = KivoTheme::dark(kEnglish);
  const KivoTheme mid = lerpTheme(light, dark, 0.5);
  EXPECT_EQ(mid.brand, light.brand.lerp(&dark.brand, 0.5));
  // Red goes from 255 to 15, so the midpoint is 135.
  EXPECT_NEAR(mid.scaffoldBackground.redF() * 255, (255 + 0x0F) / 2.0, 0.01);
  // At 1.0 the whole scheme must equal the target, so an animation leaves no blended remainder
  // behind.
  EXPECT_EQ(lerpTheme(light, dark, 1.0).scheme, dark.scheme);
  EXPECT_EQ(lerpTheme(light, dark, 0.0).scheme.primary, light.scheme.primary);
}
