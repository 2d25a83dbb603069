#include "core/theme/kivo_color.h"
#include "core/theme/kivo_role.h"
#include "core/theme/kivo_style.h"
#include "core/theme/kivo_theme.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/widget_theme.h"
#include "support/contrast_probe.h"
#include "support/platform_wheel.h"
#include "support/reading_probe.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHash>
#include <QHeaderView>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QStyleOptionButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>
#include <optional>

#include <gtest/gtest.h>

using namespace kivo;

namespace {

const QLocale kStyleEnglish(QLocale::English, QLocale::UnitedStates);

QColor styleHex(QRgb v) { return QColor::fromRgb(v); }

// A page of labelled controls, big enough to read their colours off a picture.
struct RolePage {
  RolePage() {
    auto* column = new QVBoxLayout(&page);
    const auto add = [column](QWidget* widget) {
      QFont font;
      font.setPixelSize(22);
      font.setWeight(QFont::Black);
      widget->setFont(font);
      widget->setMinimumSize(220, 48);
      column->addWidget(widget);
      return widget;
    };
    filled = static_cast<QPushButton*>(add(new QPushButton(QStringLiteral("Filled"))));
    outlined = static_cast<QPushButton*>(add(new QPushButton(QStringLiteral("Outlined"))));
    setRole(outlined, KivoRole::outlinedButton);
    muted = static_cast<QLabel*>(add(new QLabel(QStringLiteral("Muted"))));
    setRole(muted, KivoRole::mutedText);
    pill = static_cast<QLabel*>(add(new QLabel(QStringLiteral("Amber"))));
    setRole(pill, KivoRole::pill, KivoColor::fixed(0xF59E0B), KivoShape{.radius = 4});
    chip = static_cast<QPushButton*>(add(new QPushButton(QStringLiteral("Chip"))));
    setRole(chip, KivoRole::chip);
    setSelected(chip, true);
    page.resize(300, 420);
    page.show();
    QApplication::processEvents();
  }
  // The background and text of a widget as it is drawn now.
  test::TextSample look(QWidget* widget) {
    const QImage image = widget->grab().toImage();
    return test::sampleText(image, image.rect().adjusted(6, 6, -6, -6));
  }
  QWidget page;
  QPushButton* filled = nullptr;
  QPushButton* outlined = nullptr;
  QLabel* muted = nullptr;
  QLabel* pill = nullptr;
  QPushButton* chip = nullptr;
};

}  // namespace

TEST(KivoColor, ResolvesInTheThemeItIsDrawnIn) {
  const KivoTheme light = KivoTheme::light(kStyleEnglish);
  const KivoTheme dark = KivoTheme::dark(kStyleEnglish);
  struct Case {
    KivoColor color;
    QColor inLight;
    QColor inDark;
  };
  QColor faintGold = styleHex(0xD4A13A);
  faintGold.setAlphaF(0.12f);
  QColor faintSlate = styleHex(0x4B5563);
  faintSlate.setAlphaF(0.12f);
  const Case cases[] = {
      {KivoColor::primary(), styleHex(0xD4A13A), styleHex(0x4B5563)},
      {KivoColor::primary().at(0.12), faintGold, faintSlate},
      {KivoColor::mutedText(), styleHex(0x5B5548), styleHex(0xB0B0B0)},
      {KivoColor::divider(), styleHex(0xE6D8B7), styleHex(0x3A3A3A)},
      {KivoColor::fixed(0x148A3B), styleHex(0x148A3B), styleHex(0x148A3B)},
      {KivoColor::byBrightness(KivoColor::fixed(0x111111), KivoColor::onSurface()), styleHex(0x111111), styleHex(0xFFFFFF)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.color.resolve(light), c.inLight) << c.inLight.name().toStdString();
    EXPECT_EQ(c.color.resolve(dark), c.inDark) << c.inDark.name().toStdString();
  }
}

// Gold on white and slate on black do not read: text in the primary colour, and labels on it,
// are made legible; the special green already is.
TEST(KivoTheme, PrimaryTextAndLabelsOnThePrimaryReadInEveryLook) {
  for (const KivoTheme& theme : {KivoTheme::light(kStyleEnglish), KivoTheme::dark(kStyleEnglish), KivoTheme::special(kStyleEnglish)}) {
    EXPECT_GE(contrastRatio(theme.primaryText(), theme.brand.card), 4.5);
    EXPECT_GE(contrastRatio(theme.primaryText(), theme.brand.softSurface), 4.5);
    EXPECT_GE(contrastRatio(theme.onPrimaryFill(), theme.scheme.primary), 4.5);
  }
  EXPECT_EQ(KivoTheme::special(kStyleEnglish).primaryText(), styleHex(0x004643));
  EXPECT_EQ(KivoTheme::special(kStyleEnglish).onPrimaryFill(), styleHex(0xFFFFFF));
  EXPECT_EQ(KivoTheme::dark(kStyleEnglish).onPrimaryFill(), styleHex(0xFFFFFF));
  EXPECT_EQ(KivoTheme::light(kStyleEnglish).onPrimaryFill(), styleHex(0x1D1D1B));
  // Only as much as needed: the gold stays a gold.
  const QColor gold = KivoTheme::light(kStyleEnglish).primaryText();
  EXPECT_GT(gold.red(), gold.blue() + 40);
}

TEST(KivoColor, LegibleOnLeavesReadableTextAloneAndMovesTheRest) {
  struct Case {
    QColor text;
    QColor background;
    bool unchanged;
  };
  const Case cases[] = {
      {styleHex(0x1D1D1B), styleHex(0xFFFFFF), true},
      {styleHex(0xFFFFFF), styleHex(0x0F0F0F), true},
      {styleHex(0xF59E0B), styleHex(0xFFFFFF), false},
      {styleHex(0x4B5563), styleHex(0x1C1C1C), false},
  };
  for (const Case& c : cases) {
    const QColor shown = legibleOn(c.text, c.background);
    EXPECT_GE(contrastRatio(shown, c.background), 4.5) << c.text.name().toStdString();
    EXPECT_EQ(shown == c.text, c.unchanged) << c.text.name().toStdString();
  }
}

// Every role is drawn from the theme in force, and drawn again the moment the theme changes: one
// turn of the event loop later the same widgets show the new colours.
TEST(KivoStyle, RolesTakeANewThemeWithinOneTurnOfTheEventLoop) {
  const KivoTheme light = KivoTheme::light(kStyleEnglish);
  const KivoTheme dark = KivoTheme::dark(kStyleEnglish);
  applyApplicationTheme(light);
  RolePage page;
  const auto filled = page.look(page.filled);
  const auto outlined = page.look(page.outlined);
  const auto muted = page.look(page.muted);
  const auto pill = page.look(page.pill);
  EXPECT_EQ(filled.background, light.scheme.primary);
  EXPECT_LT(test::colorDistance(filled.ink, light.onPrimaryFill()), 40);
  EXPECT_LT(test::colorDistance(muted.ink, light.brand.mutedText), 40);
  EXPECT_LT(test::colorDistance(outlined.ink, light.primaryText()), 40);
  EXPECT_LE(test::colorDistance(pill.background, composite(withAlpha(styleHex(0xF59E0B), 0.14), light.brand.card)), 3);

  applyApplicationTheme(dark);
  QApplication::processEvents();
  const auto filledDark = page.look(page.filled);
  const auto outlinedDark = page.look(page.outlined);
  const auto mutedDark = page.look(page.muted);
  const auto pillDark = page.look(page.pill);
  const auto chipDark = page.look(page.chip);
  EXPECT_EQ(filledDark.background, dark.scheme.primary);
  EXPECT_LT(test::colorDistance(filledDark.ink, QColor(Qt::white)), 40);
  EXPECT_LT(test::colorDistance(outlinedDark.ink, dark.scheme.onSurface), 40);
  EXPECT_LT(test::colorDistance(mutedDark.ink, dark.brand.mutedText), 40);
  EXPECT_LE(test::colorDistance(pillDark.background, composite(withAlpha(styleHex(0xF59E0B), 0.14), dark.brand.card)), 3);
  EXPECT_EQ(chipDark.background, dark.scheme.primary);
  // Everything drawn here reads.
  for (const auto& sample : {filledDark, outlinedDark, mutedDark, pillDark, chipDark}) EXPECT_GE(sample.contrast, 4.5);
}

// A switch restyles every widget of a shown page about once, however deep it sits: the leaf of a
// page 24 containers deep takes the new colours after at most two style changes (Qt repolished an
// application sheet's change once for the widget and once more for each of its ancestors).
TEST(KivoStyle, ASwitchRestylesADeepPageOnceAWidget) {
  applyApplicationTheme(KivoTheme::light(kStyleEnglish));
  QWidget page;
  QWidget* at = &page;
  for (int depth = 0; depth < 24; ++depth) {
    auto* inner = new QWidget(at);
    (new QVBoxLayout(at))->addWidget(inner);
    at = inner;
  }
  auto* leaf = new QLabel(QStringLiteral("Muted"), at);
  setRole(leaf, KivoRole::mutedText);
  (new QVBoxLayout(at))->addWidget(leaf);
  page.show();
  QApplication::processEvents();

  struct StyleChangeCounter : QObject {
    QHash<QObject*, int> received;
    bool eventFilter(QObject* watched, QEvent* event) override {
      if (event->type() == QEvent::StyleChange) ++received[watched];
      return false;
    }
  } counter;
  qApp->installEventFilter(&counter);
  const KivoTheme dark = KivoTheme::dark(kStyleEnglish);
  applyApplicationTheme(dark);
  qApp->removeEventFilter(&counter);
  EXPECT_LE(counter.received.value(leaf), 2);
  EXPECT_LE(counter.received.value(&page), 2);
  EXPECT_EQ(leaf->palette().color(QPalette::WindowText), dark.brand.mutedText);
  applyApplicationTheme(KivoTheme::light(kStyleEnglish));
}

// Windows opened without a parent after a switch wear the new theme from their first show: a
// dialog and a menu on the card colour, a tool tip drawn with the theme's border round it.
TEST(KivoStyle, WindowsOpenedAfterASwitchWearTheNewTheme) {
  applyApplicationTheme(KivoTheme::light(kStyleEnglish));
  QWidget page;
  auto* field = new QLineEdit(&page);
  page.show();
  QApplication::processEvents();
  const KivoTheme dark = KivoTheme::dark(kStyleEnglish);
  applyApplicationTheme(dark);

  QDialog dialog;
  dialog.resize(200, 120);
  dialog.show();
  QApplication::processEvents();
  const QImage dialogDrawn = dialog.grab().toImage();
  EXPECT_EQ(test::dominantColor(dialogDrawn, dialogDrawn.rect()), dark.brand.card);

  QMenu menu;
  menu.addAction(QStringLiteral("Copy"));
  menu.popup(QPoint(10, 10));
  QApplication::processEvents();
  const QImage menuDrawn = menu.grab().toImage();
  EXPECT_EQ(test::dominantColor(menuDrawn, menuDrawn.rect()), dark.brand.card);
  menu.hide();

  QToolTip::showText(field->mapToGlobal(QPoint(4, 4)), QStringLiteral("Tip"), field);
  QWidget* tip = nullptr;
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (top->objectName() == QLatin1String("qtooltip_label") && top->isVisible()) tip = top;
  }
  ASSERT_NE(tip, nullptr);
  const QImage tipDrawn = tip->grab().toImage();
  EXPECT_EQ(QColor(tipDrawn.pixel(0, tipDrawn.height() / 2)), dark.brand.border);
  QToolTip::hideText();
  applyApplicationTheme(KivoTheme::light(kStyleEnglish));
}

// A window put into a page leaves the theme to the page: after the next switch its field is
// filled in the new theme, not in the one it was shown in as a window.
TEST(KivoStyle, AWindowPutIntoAPageFollowsTheNextSwitch) {
  applyApplicationTheme(KivoTheme::light(kStyleEnglish));
  QWidget page;
  auto* column = new QVBoxLayout(&page);
  page.show();
  auto* loose = new QWidget;
  auto* field = new QLineEdit(loose);
  field->setMinimumSize(200, 48);
  loose->show();
  QApplication::processEvents();
  column->addWidget(loose);
  QApplication::processEvents();
  const KivoTheme dark = KivoTheme::dark(kStyleEnglish);
  applyApplicationTheme(dark);
  QApplication::processEvents();
  const QImage drawn = field->grab().toImage();
  EXPECT_EQ(test::dominantColor(drawn, drawn.rect().adjusted(6, 6, -6, -6)), dark.inputFill());
  applyApplicationTheme(KivoTheme::light(kStyleEnglish));
}

// No control keeps the platform's look inside a themed page: the combo box's list is a list on
// the card colour with styled items, a ticked box is filled with the primary colour, and a switch
// is drawn as one.
TEST(KivoStyle, PlainControlsAreDrawnByTheTheme) {
  const KivoTheme dark = KivoTheme::dark(kStyleEnglish);
  applyApplicationTheme(dark);
  QWidget page;
  auto* column = new QVBoxLayout(&page);
  auto* combo = new QComboBox;
  combo->addItems({QStringLiteral("Cash"), QStringLiteral("Card")});
  auto* box = new QCheckBox(QStringLiteral("Print"));
  box->setChecked(true);
  auto* toggle = new QCheckBox(QStringLiteral("Sound"));
  setRole(toggle, KivoRole::switchToggle);
  column->addWidget(combo);
  column->addWidget(box);
  column->addWidget(toggle);
  page.show();
  QApplication::processEvents();
  EXPECT_NE(qobject_cast<QStyledItemDelegate*>(combo->view()->itemDelegate()), nullptr);
  EXPECT_EQ(QApplication::style()->styleHint(QStyle::SH_ComboBox_Popup, nullptr, combo), 0);
  combo->showPopup();
  QApplication::processEvents();
  const QImage list = combo->view()->grab().toImage();
  EXPECT_EQ(test::dominantColor(list, list.rect()), dark.brand.card);
  combo->hidePopup();

  const QImage ticked = box->grab().toImage();
  const int indicator = QApplication::style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, box);
  EXPECT_EQ(indicator, 18);
  EXPECT_EQ(test::dominantColor(ticked, QRect(2, (ticked.height() - 18) / 2 + 2, 14, 14)), dark.scheme.primary);
  EXPECT_EQ(QApplication::style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, toggle), 40);
  EXPECT_EQ(QApplication::style()->pixelMetric(QStyle::PM_IndicatorHeight, nullptr, toggle), 22);
}

// A switch that is on fills its track with the colour its design names (the order pause's amber),
// in every look and either reading direction; without one, with the primary colour. The dark look's
// slate primary under a white knob read as a switch that is off.
TEST(KivoStyle, ASwitchThatIsOnFillsItsTrackWithItsTint) {
  const QColor amber = styleHex(0xD97706);
  for (const KivoTheme& theme : {KivoTheme::light(kStyleEnglish), KivoTheme::dark(kStyleEnglish), KivoTheme::special(kStyleEnglish)}) {
    for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
      SCOPED_TRACE(std::string(theme.scheme.dark ? "dark" : theme.scheme.primary.name().toStdString()) +
                   (direction == Qt::RightToLeft ? " right to left" : " left to right"));
      applyApplicationTheme(theme);
      QWidget page;
      page.setLayoutDirection(direction);
      auto* column = new QVBoxLayout(&page);
      auto* tinted = new QCheckBox(QStringLiteral("Pause order requests now"));
      setRole(tinted, KivoRole::switchToggle, KivoColor::fixed(amber));
      auto* plain = new QCheckBox(QStringLiteral("Sound"));
      setRole(plain, KivoRole::switchToggle);
      auto* off = new QCheckBox(QStringLiteral("Pickup"));
      setRole(off, KivoRole::switchToggle, KivoColor::fixed(amber));
      tinted->setChecked(true);
      plain->setChecked(true);
      column->addWidget(tinted);
      column->addWidget(plain);
      column->addWidget(off);
      page.show();
      QApplication::processEvents();
      // The middle of the track's half the knob leaves free: its start when on.
      const auto trackColour = [direction](QCheckBox* box) {
        const QImage image = box->grab().toImage();
        const int top = (image.height() - 22) / 2;
        const int x = direction == Qt::RightToLeft ? image.width() - 40 + 26 : 5;
        return test::dominantColor(image, QRect(x, top + 8, 8, 6));
      };
      EXPECT_EQ(trackColour(tinted).name().toStdString(), amber.name().toStdString());
      EXPECT_EQ(trackColour(plain).name().toStdString(), theme.scheme.primary.name().toStdString());
      EXPECT_NE(trackColour(off).name().toStdString(), amber.name().toStdString()) << "a switch that is off stays unfilled";
    }
  }
}

// A chosen radio button reads in every look (its ring and dot at least 3 : 1 against the page); in
// the dark look, whose primary colour is a grey that marks nothing by its hue, it reads more
// strongly than the ring of a choice not taken.
TEST(KivoStyle, TheChosenRadioButtonReadsAndInTheDarkLookMoreStronglyThanTheOthers) {
  for (const KivoTheme& theme : {KivoTheme::light(kStyleEnglish), KivoTheme::dark(kStyleEnglish), KivoTheme::special(kStyleEnglish)}) {
    SCOPED_TRACE(theme.scheme.dark ? "dark" : theme.scheme.primary.name().toStdString());
    applyApplicationTheme(theme);
    QWidget page;
    auto* column = new QVBoxLayout(&page);
    auto* chosen = new QRadioButton(QStringLiteral("Delivery"));
    auto* other = new QRadioButton(QStringLiteral("Pickup"));
    chosen->setChecked(true);
    column->addWidget(chosen);
    column->addWidget(other);
    page.show();
    QApplication::processEvents();
    const auto indicatorContrast = [](QRadioButton* radio) {
      QStyleOptionButton option;
      option.initFrom(radio);
      const QRect box = radio->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, radio);
      const QImage image = radio->grab().toImage();
      const QColor background = test::dominantColor(image, image.rect());
      return contrastRatio(test::mostContrastingColor(image, box, background), background);
    };
    const double on = indicatorContrast(chosen), off = indicatorContrast(other);
    EXPECT_GE(on, 3.0) << "chosen " << on << " : 1, not chosen " << off << " : 1";
    if (theme.scheme.dark) {
      EXPECT_GT(on, off * 1.2) << "chosen " << on << " : 1, not chosen " << off << " : 1";
    }
  }
}

// Icons drawn in a theme colour follow a switch without being set again.
TEST(KivoStyle, ThemedIconsFollowTheTheme) {
  const QIcon icon = iconFor(QStringLiteral("home"), 24, KivoColor::onSurface());
  // The colour of the glyph's most opaque pixel.
  const auto inkOf = [&icon] {
    const QImage image = icon.pixmap(24, 24).toImage().convertToFormat(QImage::Format_ARGB32);
    QColor ink;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        const QColor c = image.pixelColor(x, y);
        if (!ink.isValid() || c.alpha() > ink.alpha()) ink = c;
      }
    }
    ink.setAlpha(255);
    return ink;
  };
  applyApplicationTheme(KivoTheme::light(kStyleEnglish));
  EXPECT_LT(test::colorDistance(inkOf(), styleHex(0x1D1D1B)), 12);
  applyApplicationTheme(KivoTheme::dark(kStyleEnglish));
  EXPECT_LT(test::colorDistance(inkOf(), styleHex(0xFFFFFF)), 12);
}

// A push button's icon stands beside its label, in the middle of a wide button, icon first in the
// button's reading direction, whatever the application's direction is (a right-to-left window
// pushed the label to the far end of the button, away from its icon).
TEST(KivoStyle, AButtonsIconStandsBesideItsLabelInEitherDirection) {
  applyApplicationTheme(KivoTheme::light(kStyleEnglish));
  QPixmap square(18, 18);
  square.fill(Qt::red);
  struct Case {
    Qt::LayoutDirection application;
    Qt::LayoutDirection button;
    std::optional<KivoColor> tint;
  };
  for (const Case& c : {Case{Qt::LeftToRight, Qt::LeftToRight, std::nullopt},
                        Case{Qt::RightToLeft, Qt::RightToLeft, std::nullopt},
                        Case{Qt::RightToLeft, Qt::RightToLeft, KivoColor::fixed(0x43A047)},
                        Case{Qt::RightToLeft, Qt::LeftToRight, std::nullopt},
                        Case{Qt::LeftToRight, Qt::RightToLeft, KivoColor::fixed(0x43A047)}}) {
    SCOPED_TRACE(testing::Message() << "application " << c.application << ", button " << c.button
                                    << (c.tint ? ", tinted" : ""));
    QApplication::setLayoutDirection(c.application);
    QPushButton button(QStringLiteral("Confirm this captain"));
    button.setIcon(QIcon(square));
    button.setIconSize(QSize(18, 18));
    button.setLayoutDirection(c.button);
    setRole(&button, KivoRole::outlinedButton, c.tint);
    button.resize(600, 44);
    button.show();
    QApplication::processEvents();
    const QImage image = button.grab().toImage();
    // The icon's columns (pure red down most of the square; the label's subpixel edges can be red
    // here and there) and the label's (dark ink).
    int iconLeft = image.width(), iconRight = -1, textLeft = image.width(), textRight = -1;
    for (int x = 16; x < image.width() - 16; ++x) {
      int red = 0;
      bool ink = false;
      for (int y = 12; y < image.height() - 12; ++y) {
        const QColor pixel = image.pixelColor(x, y);
        if (pixel.red() > 230 && pixel.green() < 30 && pixel.blue() < 30) ++red;
        if (pixel.alpha() > 200 && pixel.lightness() < 140) ink = true;
      }
      if (red >= 10) {
        iconLeft = std::min(iconLeft, x);
        iconRight = std::max(iconRight, x);
      } else if (ink) {
        textLeft = std::min(textLeft, x);
        textRight = std::max(textRight, x);
      }
    }
    ASSERT_GE(iconRight, 0);
    ASSERT_GE(textRight, 0);
    if (c.button == Qt::RightToLeft) {
      EXPECT_GT(iconLeft, textRight);
      EXPECT_LE(iconLeft - textRight, 10);
    } else {
      EXPECT_LT(iconRight, textLeft);
      EXPECT_LE(textLeft - iconRight, 10);
    }
    const int middle = (std::min(iconLeft, textLeft) + std::max(iconRight, textRight)) / 2;
    EXPECT_LE(std::abs(middle - 300), 8);
  }
  QApplication::setLayoutDirection(Qt::LeftToRight);
}

// Each line of a wrapped label stands at the edge it is aligned to: Qt counted the space where a
// line breaks into the line's width, so in Arabic every line but the last stood a space short of
// the right edge and a full one ran past the left (a blog title's Latin "B" was cut).
TEST(KivoStyle, EveryLineOfAWrappedLabelStandsAtItsEdge) {
  applyApplicationTheme(KivoTheme::light(QLocale(QStringLiteral("ar"))));
  const struct {
    const char* text;
    Qt::LayoutDirection direction;
    Qt::Alignment alignment;
  } cases[] = {
      {"أساسيات SEO لموقع Brevant Kivo: ماذا تضبط أولاً؟", Qt::RightToLeft, Qt::AlignLeading},
      {"تنظيم دعم العملاء: تذاكر أقل وحل أسرع للطلبات المتشابهة", Qt::RightToLeft, Qt::AlignLeading},
      {"Short posts about setup and customer support workflows for every store", Qt::LeftToRight, Qt::AlignRight},
  };
  for (const auto& c : cases) {
    for (int width = 260; width <= 340; width += 20) {
      SCOPED_TRACE(testing::Message() << c.text << " at " << width);
      QLabel label(QString::fromUtf8(c.text));
      label.setWordWrap(true);
      QFont font(QStringLiteral("Cairo"));
      font.setPixelSize(22);
      font.setWeight(QFont::Black);
      label.setFont(font);
      label.setLayoutDirection(c.direction);
      label.setAlignment(c.alignment | Qt::AlignTop);
      label.resize(width, label.heightForWidth(width));
      const QImage image = label.grab().toImage();
      const QRgb blank = image.pixel(0, 0);
      const int lineHeight = QFontMetrics(font).lineSpacing();
      int drawnLines = 0;
      for (int line = 0; (line + 1) * lineHeight <= image.height(); ++line) {
        int left = image.width(), right = -1;
        for (int y = line * lineHeight + lineHeight / 4; y < (line + 1) * lineHeight - lineHeight / 4; ++y) {
          for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) == blank) continue;
            left = std::min(left, x);
            right = std::max(right, x);
          }
        }
        if (right < 0) continue;
        ++drawnLines;
        EXPECT_GE(right, image.width() - 3) << "line " << line << " drawn over " << left << ".." << right;
        EXPECT_GT(left, 0) << "line " << line << " drawn over " << left << ".." << right;
      }
      EXPECT_GE(drawnLines, 2);
    }
  }
}

// The wheel turned over a drop-down or a number field that does not have the focus scrolls the
// page past it and leaves its value alone; once the field has the focus it takes the wheel.
// A design that names its own label colour (an ink) and a tint gets a label that reads on what
// the role really fills itself with: nothing for an outlined button, a wash of the tint for a tonal
// button, a pill or a chip, the tint itself for a selected chip. A dimmed theme colour reads as
// what it shows, and a text in a tint reads on a box washed with that tint too.
TEST(KivoStyle, ADesignsLabelColourReadsOnWhatItsRoleFills) {
  test::useBundledFonts();
  struct Case {
    const char* name;
    std::function<QWidget*()> make;
  };
  const auto button = [](KivoLook look, bool selected = false) {
    return [look, selected]() -> QWidget* {
      auto* widget = new QPushButton(QStringLiteral("Cancel order"));
      setLook(widget, look);
      setSelected(widget, selected);
      return widget;
    };
  };
  const auto label = [](KivoLook look) {
    return [look]() -> QWidget* {
      auto* widget = new QLabel(QStringLiteral("Working now"));
      setLook(widget, look);
      return widget;
    };
  };
  const KivoColor error = KivoColor::error();
  const KivoColor gold = KivoColor::fixed(0xD4AF37);
  const KivoColor slate = KivoColor::fixed(0x64748B);
  const Case cases[] = {
      {"outlined button in the error colour, its label too",
       button({.role = KivoRole::outlinedButton, .tint = error, .ink = error, .side = error})},
      {"outlined button with a label in the primary text colour",
       button({.role = KivoRole::outlinedButton, .tint = KivoColor::primaryText(), .ink = KivoColor::primaryText(),
               .side = KivoColor::primaryText()})},
      {"tonal button washed with white, its label a design's grey",
       button({.role = KivoRole::tonalButton, .tint = KivoColor::fixed(Qt::white), .ink = KivoColor::fixed(0x4B5563)})},
      {"tonal button washed with slate, its label the strong text",
       button({.role = KivoRole::tonalButton, .tint = slate, .ink = KivoColor::strongText()})},
      {"pill of a design's pastel, its label the design's green",
       label({.role = KivoRole::pill, .tint = KivoColor::fixed(0xE8F8EE), .ink = KivoColor::fixed(0x15803D)})},
      {"chip of an opaque gold, its label the gold",
       button({.role = KivoRole::chip, .tint = gold, .ink = gold, .side = gold})},
      {"selected chip filled with a faint gold, its label the gold",
       button({.role = KivoRole::chip, .tint = gold.at(0.15), .ink = gold, .side = gold.at(0.6)}, true)},
      {"text in the muted colour at 70 %", label({.role = KivoRole::tintedText, .tint = KivoColor::mutedText().at(0.7)})},
  };
  for (const KivoTheme& theme : {KivoTheme::light(kStyleEnglish), KivoTheme::dark(kStyleEnglish)}) {
    applyApplicationTheme(theme);
    QWidget page;
    page.resize(420, 520);
    setRole(&page, KivoRole::card);
    auto* column = new QVBoxLayout(&page);
    for (const Case& c : cases) {
      QWidget* made = c.make();
      made->setObjectName(QString::fromUtf8(c.name));
      column->addWidget(made);
    }
    // A green text on a box washed with its own green, and on the soft surface.
    for (const KivoColor& box : {KivoColor::fixed(0x16A34A).at(0.14), KivoColor::softSurface()}) {
      auto* frame = new QFrame;
      setRole(frame, KivoRole::tintedBox, box);
      auto* inside = new QVBoxLayout(frame);
      auto* text = new QLabel(QStringLiteral("EGP 245.00"));
      text->setObjectName(QStringLiteral("green text on a box"));
      setRole(text, KivoRole::tintedText, KivoColor::fixed(0x16A34A));
      inside->addWidget(text);
      column->addWidget(frame);
    }
    page.show();
    QApplication::processEvents();
    for (const test::UnreadableMark& mark : test::unreadableMarks(&page)) {
      ADD_FAILURE() << (theme.scheme.dark ? "dark: " : "light: ") << mark.describe().toStdString();
    }
  }
  applyApplicationTheme(KivoTheme::light(kStyleEnglish));
}

TEST(KivoStyle, AFieldTakesTheWheelOnlyWithTheFocus) {
  applyApplicationTheme(KivoTheme::light(kStyleEnglish));
  QWidget window;
  window.resize(360, 300);
  auto* scroll = new QScrollArea(&window);
  scroll->setGeometry(window.rect());
  scroll->setWidgetResizable(true);
  auto* page = new QWidget;
  auto* column = new QVBoxLayout(page);
  column->addSpacing(120);
  auto* combo = new QComboBox;
  combo->addItems({QStringLiteral("All products"), QStringLiteral("With images"), QStringLiteral("Without images")});
  column->addWidget(combo);
  auto* spin = new QSpinBox;
  spin->setRange(0, 100);
  spin->setValue(50);
  column->addWidget(spin);
  auto* when = new QDateEdit(QDate(2025, 6, 15));
  column->addWidget(when);
  column->addSpacing(1200);
  scroll->setWidget(page);
  auto* elsewhere = new QLineEdit(page);
  window.show();
  QApplication::setActiveWindow(&window);
  QApplication::processEvents();

  struct Field {
    const char* name;
    QWidget* widget;
    std::function<QString()> value;
  };
  const Field fields[] = {
      {"drop-down", combo, [combo] { return combo->currentText(); }},
      {"number field", spin, [spin] { return spin->text(); }},
      {"date field", when, [when] { return when->text(); }},
  };
  for (const Field& field : fields) {
    SCOPED_TRACE(field.name);
    scroll->verticalScrollBar()->setValue(0);
    scroll->ensureWidgetVisible(field.widget);
    elsewhere->setFocus();
    QApplication::processEvents();
    const QString before = field.value();
    const int scrolled = scroll->verticalScrollBar()->value();
    test::turnWheelOver(field.widget, -1);
    EXPECT_EQ(field.value(), before) << "the wheel changed a field it only passed over";
    EXPECT_GT(scroll->verticalScrollBar()->value(), scrolled) << "the page did not scroll";
    EXPECT_FALSE(field.widget->hasFocus()) << "the wheel gave the field the focus";

    scroll->ensureWidgetVisible(field.widget);
    field.widget->setFocus();
    QApplication::processEvents();
    const int focusedAt = scroll->verticalScrollBar()->value();
    test::turnWheelOver(field.widget, -1);
    EXPECT_NE(field.value(), before) << "the focused field did not take the wheel";
    EXPECT_EQ(scroll->verticalScrollBar()->value(), focusedAt);
  }
}

// Shift with the wheel scrolls sideways whatever scrolls sideways under the pointer: a row that
// scrolls only sideways and a table, both in a page that scrolls down (it went down the page,
// and the table's own bar sat under its last row); where nothing scrolls sideways it is left alone.
TEST(KivoStyle, ShiftAndTheWheelScrollATableSideways) {
  applyApplicationTheme(KivoTheme::light(kStyleEnglish));
  QWidget window;
  window.resize(480, 400);
  auto* page = new QScrollArea(&window);
  page->setGeometry(window.rect());
  page->setWidgetResizable(true);
  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  auto* row = new QScrollArea;
  row->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  row->setFixedHeight(80);
  auto* wide = new QLabel(QStringLiteral("A row of actions wider than its room"));
  wide->setMinimumWidth(1600);
  row->setWidget(wide);
  column->addWidget(row);
  auto* table = new QTableWidget(40, 12);
  table->setFixedHeight(300);
  for (int c = 0; c < 12; ++c) table->setColumnWidth(c, 160);
  column->addWidget(table);
  column->addSpacing(1200);
  page->setWidget(content);
  window.show();
  QApplication::processEvents();
  const struct {
    const char* name;
    QWidget* under;
    QScrollBar* sideways;
  } cases[] = {
      {"a sideways row", row->viewport(), row->horizontalScrollBar()},
      {"a table", table->viewport(), table->horizontalScrollBar()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_GT(c.sideways->maximum(), 0);
    page->verticalScrollBar()->setValue(0);
    c.sideways->setValue(0);
    const int tableDown = table->verticalScrollBar()->value();
    test::turnWheelOver(c.under, -1, Qt::ShiftModifier);
    EXPECT_GT(c.sideways->value(), 0) << "it did not scroll sideways";
    EXPECT_EQ(page->verticalScrollBar()->value(), 0) << "the page scrolled down";
    EXPECT_EQ(table->verticalScrollBar()->value(), tableDown) << "the table scrolled down";
  }
}

// A table's headings start where its values start, at the reading start (Qt centres them, so the
// last heading stood in the middle of a stretched column whose values sat at its start).
TEST(KivoStyle, ATablesHeadingsStartWhereItsValuesStart) {
  applyApplicationTheme(KivoTheme::light(kStyleEnglish));
  for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
    SCOPED_TRACE(direction == Qt::RightToLeft ? "right to left" : "left to right");
    QTableWidget table(1, 2);
    table.setLayoutDirection(direction);
    table.setHorizontalHeaderLabels({QStringLiteral("Date"), QStringLiteral("Amount")});
    table.setItem(0, 0, new QTableWidgetItem(QStringLiteral("2026-12-19")));
    table.setItem(0, 1, new QTableWidgetItem(QStringLiteral("EGP 120")));
    table.horizontalHeader()->setStretchLastSection(true);
    table.resize(640, 160);
    table.show();
    QApplication::processEvents();
    QHeaderView* header = table.horizontalHeader();
    EXPECT_EQ(header->defaultAlignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeading);
    // The last heading is drawn at its section's start, where the value is.
    const QImage image = header->grab().toImage();
    const int start = header->sectionViewportPosition(1);
    const int size = header->sectionSize(1);
    int first = -1, last = -1;
    for (int x = start + 2; x < start + size - 2; ++x) {
      for (int y = 2; y < image.height() - 2; ++y) {
        if (image.pixelColor(x, y).lightness() > 120) continue;
        if (first < 0) first = x;
        last = x;
        break;
      }
    }
    ASSERT_GE(first, 0);
    const int before = first - start;
    const int after = start + size - 1 - last;
    EXPECT_LT(direction == Qt::LeftToRight ? before : after, 24) << "drawn over " << first << ".." << last << " of "
                                                                   << start << ".." << start + size - 1;
  }
}

// Every text a role writes on a fill of its own (badges, chips, pills, tabs, the navigation's
// selected entry, a bottom bar's chosen destination) reads on it with 4.5 : 1, in the light and
// the dark look. A grey that marks a selection reads at least as strongly as the muted text beside
// it (the dark look's slate primary, moved only until it read, was dimmer and looked disabled); a
// coloured one shows itself by its colour.
TEST(KivoStyle, RoleTextsReadOnTheFillsTheyAreDrawnOn) {
  struct Case {
    const char* name;
    std::function<QWidget*()> make;
    bool marksSelection = false;
  };
  const auto label = [](KivoRole role, std::optional<KivoColor> tint = std::nullopt) {
    return [role, tint]() -> QWidget* {
      auto* widget = new QLabel(QStringLiteral("Completed 12"));
      setRole(widget, role, tint);
      return widget;
    };
  };
  const auto button = [](KivoRole role, std::optional<KivoColor> tint, bool selected) {
    return [role, tint, selected]() -> QWidget* {
      auto* widget = new QPushButton(QStringLiteral("Completed 12"));
      setRole(widget, role, tint);
      setSelected(widget, selected);
      return widget;
    };
  };
  const KivoColor amber = KivoColor::fixed(0xF59E0B);
  const KivoColor green = KivoColor::fixed(0x16A34A);
  const KivoColor red = KivoColor::fixed(0xDC2626);
  const KivoColor indigo = KivoColor::fixed(0x4F46E5);
  const Case cases[] = {
      {"pill", label(KivoRole::pill)},
      {"pill in the primary colour", label(KivoRole::pill, KivoColor::primary())},
      {"amber pill", label(KivoRole::pill, amber)},
      {"green pill", label(KivoRole::pill, green)},
      {"red pill", label(KivoRole::pill, red)},
      {"indigo pill", label(KivoRole::pill, indigo)},
      {"badge", label(KivoRole::badge)},
      {"badge in the primary colour", label(KivoRole::badge, KivoColor::primary())},
      {"chip", button(KivoRole::chip, std::nullopt, false)},
      {"chip in the primary colour", button(KivoRole::chip, KivoColor::primary(), false)},
      {"indigo chip", button(KivoRole::chip, indigo, false)},
      {"selected chip", button(KivoRole::chip, std::nullopt, true), true},
      {"tab", button(KivoRole::tab, std::nullopt, false)},
      {"selected tab", button(KivoRole::tab, std::nullopt, true), true},
      {"tonal button", button(KivoRole::tonalButton, KivoColor::primary(), false)},
      {"outlined button in the primary colour", button(KivoRole::outlinedButton, KivoColor::primary(), false)},
      {"text in the primary colour (a selected navigation entry)", label(KivoRole::primaryText), true},
      {"selected navigation entry", button(KivoRole::navItem, std::nullopt, true), true},
      {"chosen bottom bar destination",
       [] {
         auto* destination = new QToolButton;
         destination->setText(QStringLiteral("Completed 12"));
         destination->setCheckable(true);
         destination->setChecked(true);
         setRole(destination, KivoRole::barItem);
         return static_cast<QWidget*>(destination);
       },
       true},
      {"text in a tint", label(KivoRole::tintedText, KivoColor::primary())},
  };
  for (const KivoTheme& theme : {KivoTheme::light(kStyleEnglish), KivoTheme::dark(kStyleEnglish)}) {
    applyApplicationTheme(theme);
    QWidget page;
    setRole(&page, KivoRole::card);
    auto* column = new QVBoxLayout(&page);
    auto* muted = new QLabel(QStringLiteral("Completed 12"));
    setRole(muted, KivoRole::mutedText);
    QList<QWidget*> made;
    for (QWidget* widget : QList<QWidget*>{muted}) column->addWidget(widget);
    for (const Case& c : cases) {
      made << c.make();
      column->addWidget(made.last());
    }
    for (QWidget* widget : QList<QWidget*>{muted} + made) {
      QFont font;
      font.setPixelSize(20);
      font.setWeight(QFont::Bold);
      widget->setFont(font);
      widget->setMinimumSize(260, 44);
    }
    page.show();
    QApplication::processEvents();
    const QImage drawn = page.grab().toImage();
    const auto seen = [&](const QWidget* widget) {
      return test::sampleText(drawn, QRect(widget->mapTo(&page, QPoint(0, 0)), widget->size()).adjusted(4, 4, -4, -4));
    };
    const double mutedContrast = seen(muted).contrast;
    for (int at = 0; at < int(std::size(cases)); ++at) {
      SCOPED_TRACE(std::string(cases[at].name) + (theme.scheme.dark ? ", dark" : ", light"));
      const test::TextSample sample = seen(made[at]);
      EXPECT_GE(sample.contrast, 4.5) << sample.ink.name().toStdString() << " on " << sample.background.name().toStdString();
      if (cases[at].marksSelection && sample.ink.hsvSaturationF() < 0.25) {
        EXPECT_GE(sample.contrast, std::min(mutedContrast, 7.0))
            << sample.ink.name().toStdString() << " on " << sample.background.name().toStdString()
            << " reads weaker than the muted text (" << mutedContrast << ")";
      }
    }
  }
  applyApplicationTheme(KivoTheme::light(kStyleEnglish));
}
