#include "core/l10n/localization_scope.h"
#include "core/theme/kivo_theme.h"
#include "core/widgets/glass_card.h"
#include "core/widgets/kivo_shadow_effect.h"
#include "support/contrast_probe.h"
#include "support/drawing_warnings.h"

#include <QApplication>
#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QGraphicsOpacityEffect>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

using namespace kivo;
using kivo::test::largestChannelDifference;

namespace {

// Counts the paint events a widget receives.
class PaintCounter final : public QObject {
public:
  explicit PaintCounter(QWidget* watched) { watched->installEventFilter(this); }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return QObject::eventFilter(watched, event);
  }
  int paints = 0;
};

// A themed window holding one card with two labels, at a fixed place.
struct CardWindow {
  explicit CardWindow(bool dark) {
    const QLocale locale("en");
    scope = new LocalizationScope(&root, locale);
    applyTheme(&root, dark ? KivoTheme::dark(locale) : KivoTheme::light(locale), locale);
    root.setAutoFillBackground(true);
    root.resize(360, 220);
    card = new GlassCard(&root);
    auto* column = new QVBoxLayout(card->content());
    clock = new QLabel(QStringLiteral("Waiting: 00:00:01"));
    other = new QLabel(QStringLiteral("Order #1042"));
    column->addWidget(clock);
    column->addWidget(other);
    card->setGeometry(40, 40, 280, 140);
    root.show();
    QCoreApplication::processEvents();
  }
  QWidget root;
  LocalizationScope* scope = nullptr;
  GlassCard* card = nullptr;
  QLabel* clock = nullptr;
  QLabel* other = nullptr;
};

// A patch of one colour, the part of a page that must reach the screen.
class Swatch final : public QWidget {
public:
  using QWidget::QWidget;
  static QColor colour() { return QColor(220, 30, 30); }

protected:
  void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), colour()); }
};

// The on-screen picture of `window`, as the last paints left it.
QImage shownOnScreen(QWidget& window) {
  return QGuiApplication::primaryScreen()
      ->grabWindow(window.winId())
      .toImage()
      .convertToFormat(QImage::Format_RGB32)
      .copy(QRect(QPoint(0, 0), window.size()));
}

}  // namespace

// What a card holds is drawn also when it draws through an effect of its own: a card inside the
// card, a half-faded badge, a chip with a drop shadow, and a card in the card while the page fades
// in. Each reaches the screen, at first and when it alone changes, and a picture of the window,
// without a painter refusing to start.
TEST(KivoShadowEffect, EffectsInsideACardAreDrawn) {
  enum class Inner { card, faded, dropShadow, cardWhileThePageFades };
  const struct {
    const char* name;
    Inner inner;
  } cases[] = {
      {"a card in the card", Inner::card},
      {"a half-faded swatch in the card", Inner::faded},
      {"a swatch with a drop shadow in the card", Inner::dropShadow},
      {"a card in the card while the page fades in", Inner::cardWhileThePageFades},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test::DrawingWarnings warnings;
    CardWindow window(false);
    window.clock->hide();
    window.other->hide();
    if (c.inner == Inner::cardWhileThePageFades) {
      // The page area above the card fades as the frame's does between two pages.
      auto* page = new QWidget(&window.root);
      page->setGeometry(window.root.rect());
      window.card->setParent(page);
      window.card->show();
      auto* fade = new QGraphicsOpacityEffect(page);
      fade->setOpacity(0.6);
      page->setGraphicsEffect(fade);
      page->show();
    }
    auto* swatch = new Swatch;
    swatch->setFixedSize(60, 30);
    switch (c.inner) {
      case Inner::card:
      case Inner::cardWhileThePageFades: {
        auto* inner = new GlassCard(window.card->content());
        (new QVBoxLayout(inner->content()))->addWidget(swatch);
        window.card->content()->layout()->addWidget(inner);
        break;
      }
      case Inner::faded: {
        auto* fade = new QGraphicsOpacityEffect(swatch);
        fade->setOpacity(0.5);
        swatch->setGraphicsEffect(fade);
        window.card->content()->layout()->addWidget(swatch);
        break;
      }
      case Inner::dropShadow: {
        auto* shadow = new QGraphicsDropShadowEffect(swatch);
        shadow->setBlurRadius(12);
        shadow->setOffset(0, 6);
        swatch->setGraphicsEffect(shadow);
        window.card->content()->layout()->addWidget(swatch);
        break;
      }
    }
    QCoreApplication::processEvents();
    window.root.repaint();
    // On the screen, at first and when the swatch alone changes; and in a picture of the window
    // (the page under a dialog, a screenshot).
    enum class Picture { screen, screenAfterAChange, grabbed };
    for (const Picture picture : {Picture::screen, Picture::screenAfterAChange, Picture::grabbed}) {
      SCOPED_TRACE(picture == Picture::screen    ? "on the screen"
                   : picture == Picture::grabbed ? "in a picture"
                                                 : "on the screen, the swatch repainted alone");
      if (picture == Picture::screenAfterAChange) {
        swatch->update();
        QCoreApplication::processEvents();
      }
      const QImage shown = picture == Picture::grabbed ? window.root.grab().toImage() : shownOnScreen(window.root);
      const QColor centre = shown.pixelColor(swatch->mapTo(&window.root, swatch->rect().center()));
      // Red stands out over the light card whether the swatch is faded or not.
      EXPECT_GT(centre.red() - centre.green(), 60) << centre.name().toStdString();
    }
    EXPECT_EQ(warnings.count(), 0) << warnings.summary().join(QLatin1Char('\n')).toStdString();
  }
}

// The kept shadow looks as the re-blurred one did: the card and the shadow around it, in both
// themes, within a few levels of each channel.
// A card that has no size yet (laid out a moment later) while its page is drawn into a picture
// (a grab, a fade) draws nothing, without a painter that cannot start: its shadow's reach still
// asks it to draw.
TEST(KivoShadowEffect, ACardWithoutASizeDrawsNothingIntoAPicture) {
  for (const QSize size : {QSize(0, 0), QSize(280, 0), QSize(0, 140)}) {
    SCOPED_TRACE(testing::Message() << size.width() << " x " << size.height());
    CardWindow window(false);
    window.card->setGeometry(QRect(QPoint(40, 40), size));
    test::DrawingWarnings warnings;
    const QImage picture = window.root.grab().toImage();
    EXPECT_FALSE(picture.isNull());
    EXPECT_EQ(warnings.caught(), QStringList());
  }
}

TEST(KivoShadowEffect, ACardLooksAsItDidUnderTheDropShadow) {
  for (const bool dark : {false, true}) {
    SCOPED_TRACE(dark ? "dark" : "light");
    CardWindow window(dark);
    // Text drawn through a pixmap is smoothed otherwise than text drawn straight: compare the card
    // and its shadow without it.
    window.clock->clear();
    window.other->clear();
    QCoreApplication::processEvents();
    auto* kept = qobject_cast<KivoShadowEffect*>(window.card->graphicsEffect());
    ASSERT_NE(kept, nullptr);
    const QImage ours = window.root.grab().toImage().convertToFormat(QImage::Format_RGB32);

    auto* blurred = new QGraphicsDropShadowEffect;
    blurred->setOffset(kept->offset());
    blurred->setBlurRadius(kept->blurRadius());
    blurred->setColor(kept->color());
    window.card->setGraphicsEffect(blurred);
    QCoreApplication::processEvents();
    const QImage theirs = window.root.grab().toImage().convertToFormat(QImage::Format_RGB32);

    ASSERT_EQ(ours.size(), theirs.size());
    EXPECT_LE(largestChannelDifference(ours, theirs), 4);
    // The shadow is there at all: below the card the background is darkened.
    const QRgb background = ours.pixel(5, 5);
    const QRgb underCard = ours.pixel(180, 40 + 140 + 2);
    EXPECT_LT(qGray(underCard), qGray(background));
  }
}

// A label that changes inside the card repaints itself, not its neighbours, and the shadow is made
// once for the card's size rather than at every change.
TEST(KivoShadowEffect, AChangingLabelRepaintsOnlyItselfAndTheShadowIsKept) {
  CardWindow window(false);
  auto* effect = qobject_cast<KivoShadowEffect*>(window.card->graphicsEffect());
  ASSERT_NE(effect, nullptr);
  QTRY_COMPARE(effect->shadowsMade(), 1);
  PaintCounter clockPaints(window.clock);
  PaintCounter otherPaints(window.other);
  for (int second = 2; second <= 6; ++second) {
    window.clock->setText(QStringLiteral("Waiting: 00:00:0%1").arg(second));
    QCoreApplication::processEvents();
  }
  QTRY_VERIFY(clockPaints.paints >= 1);
  EXPECT_EQ(otherPaints.paints, 0);
  EXPECT_EQ(effect->shadowsMade(), 1);

  window.card->resize(300, 150);
  QCoreApplication::processEvents();
  QTRY_COMPARE(effect->shadowsMade(), 2);
}

// A card inside a card (an order card on a page card): what a change inside the inner one leaves on
// the window is what a fresh drawing of the whole window shows, the new text and both shadows.
TEST(KivoShadowEffect, ACardInsideACardRepaintsWhatChangedAsAFreshDrawingShowsIt) {
  CardWindow window(true);
  auto* inner = new GlassCard(window.card->content());
  window.card->content()->layout()->addWidget(inner);
  auto* innerClock = new QLabel(QStringLiteral("Waiting: 00:00:01"));
  (new QVBoxLayout(inner->content()))->addWidget(innerClock);
  QCoreApplication::processEvents();
  QTest::qWait(50);
  for (int second = 2; second <= 4; ++second) {
    innerClock->setText(QStringLiteral("Waiting: 00:00:0%1").arg(second));
    QCoreApplication::processEvents();
  }
  QTest::qWait(50);
  const QImage onScreen = shownOnScreen(window.root);
  // The whole window drawn afresh on the screen (a grab draws each card through a picture of its
  // own, which smooths text and edges otherwise).
  window.root.repaint();
  const QImage fresh = shownOnScreen(window.root);
  ASSERT_EQ(onScreen.size(), fresh.size());
  EXPECT_EQ(largestChannelDifference(onScreen, fresh), 0);
}

// The one-coloured inside of the shadow is filled rather than blended from the picture: the card
// looks exactly as with the whole picture drawn, in both themes and in a colour other than black.
TEST(KivoShadowEffect, FillingTheInsideOfTheShadowLeavesEveryPixelAsThePictureDoes) {
  for (const bool dark : {false, true}) {
    for (const QColor& colour : {QColor(), QColor(200, 120, 30, 70)}) {
      SCOPED_TRACE(testing::Message() << (dark ? "dark " : "light ") << colour.name(QColor::HexArgb).toStdString());
      CardWindow window(dark);
      auto* effect = qobject_cast<KivoShadowEffect*>(window.card->graphicsEffect());
      ASSERT_NE(effect, nullptr);
      if (colour.isValid()) effect->setColor(colour);
      QCoreApplication::processEvents();
      const QImage filled = window.root.grab().toImage().convertToFormat(QImage::Format_RGB32);
      effect->setDrawWholeForTests(true);
      const QImage whole = window.root.grab().toImage().convertToFormat(QImage::Format_RGB32);
      EXPECT_EQ(largestChannelDifference(filled, whole), 0);
    }
  }
}

// A window grabbed while one of its shadowed cards has no size yet (a card that waits for its
// content) is drawn without a painter's complaint: such a card has nothing to lay in.
TEST(KivoShadowEffect, AGrabOverACardOfNoSizeDrawsWithoutComplaint) {
  test::DrawingWarnings warnings;
  QWidget window;
  window.resize(300, 200);
  auto* card = new QWidget(&window);
  card->setGeometry(10, 10, 0, 0);
  card->setGraphicsEffect(new KivoShadowEffect(card));
  window.show();
  QApplication::processEvents();
  (void)window.grab();
  EXPECT_EQ(warnings.caught(), QStringList());
}

namespace {

// The shadow of a rounded panel worked out the long way: the panel's shape filled in a picture
// padded by the blur, blurred over all of it by three box passes each way, in the shadow's colour.
QImage shadowTheLongWay(QSizeF panel, double ratio, double blur, double corner, const QColor& colour) {
  const int pad = int(std::ceil(blur * ratio));
  const int width = int(std::ceil(panel.width() * ratio)) + 2 * pad;
  const int height = int(std::ceil(panel.height() * ratio)) + 2 * pad;
  QImage shape(width, height, QImage::Format_ARGB32_Premultiplied);
  shape.fill(Qt::transparent);
  {
    QPainter painter(&shape);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(pad, pad, panel.width() * ratio, panel.height() * ratio), corner * ratio, corner * ratio);
    painter.fillPath(path, Qt::black);
  }
  std::vector<int> plane(std::size_t(width) * std::size_t(height));
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) plane[std::size_t(y * width + x)] = qAlpha(shape.pixel(x, y));
  }
  const int half = int(std::lround(blur * ratio / 3.0));
  const auto pass = [&](bool rows) {
    const int lines = rows ? height : width;
    const int length = rows ? width : height;
    const int span = 2 * half + 1;
    for (int l = 0; l < lines; ++l) {
      const auto at = [&](int i) -> int& { return plane[std::size_t(rows ? l * width + i : i * width + l)]; };
      std::vector<int> line(static_cast<std::size_t>(length), 0);
      for (int i = 0; i < length; ++i) line[std::size_t(i)] = at(i);
      // A running sum of the `span` values around each (none outside the picture).
      int sum = 0;
      for (int j = 0; j < half && j < length; ++j) sum += line[std::size_t(j)];
      for (int i = 0; i < length; ++i) {
        if (i + half < length) sum += line[std::size_t(i + half)];
        if (i - half - 1 >= 0) sum -= line[std::size_t(i - half - 1)];
        at(i) = (sum + span / 2) / span;
      }
    }
  };
  if (half > 0) {
    for (int round = 0; round < 3; ++round) {
      pass(true);
      pass(false);
    }
  }
  QImage shadow(width, height, QImage::Format_ARGB32_Premultiplied);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const int coverage = plane[std::size_t(y * width + x)] * colour.alpha() / 255;
      shadow.setPixel(x, y, qRgba(colour.red() * coverage / 255, colour.green() * coverage / 255, colour.blue() * coverage / 255, coverage));
    }
  }
  shadow.setDevicePixelRatio(ratio);
  return shadow;
}

}  // namespace

// A panel's shadow is that of its rounded shape blurred, for a page-long card as for a chip, in
// whole and in fractional device pixels: the long sides' shadow drawn out from a small picture is
// what blurring the whole shape leaves, pixel for pixel.
TEST(KivoShadowEffect, ALongCardsShadowIsItsBlurredShapePixelForPixel) {
  const struct {
    QSize panel;
    double ratio;
    double blur;
    double corner;
  } cases[] = {{{1100, 1900}, 1.0, 24, 22}, {{640, 90}, 1.25, 24, 22}, {{40, 600}, 2.0, 18, 12},
               {{30, 20}, 1.0, 24, 22},     {{500, 300}, 1.5, 0, 8},   {{700, 120}, 1.0, 10, 0}};
  const QColor colour(20, 40, 60, 90);
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.panel.width() << "x" << c.panel.height() << " at " << c.ratio << ", blur " << c.blur
                                    << ", corner " << c.corner);
    QWidget page;
    page.setAttribute(Qt::WA_DontShowOnScreen);
    page.resize(c.panel + QSize(120, 120));
    auto* panel = new QWidget(&page);
    panel->setGeometry(QRect(QPoint(60, 60), c.panel));
    auto* effect = new KivoShadowEffect(panel);
    effect->setBlurRadius(c.blur);
    effect->setCornerRadius(c.corner);
    effect->setColor(colour);
    effect->setDrawWholeForTests(true);
    panel->setGraphicsEffect(effect);
    QImage drawn(page.size() * c.ratio, QImage::Format_ARGB32_Premultiplied);
    drawn.setDevicePixelRatio(c.ratio);
    drawn.fill(Qt::white);
    page.render(&drawn, QPoint(), QRegion(), QWidget::DrawChildren);

    QImage expected(drawn.size(), QImage::Format_ARGB32_Premultiplied);
    expected.setDevicePixelRatio(c.ratio);
    expected.fill(Qt::white);
    {
      QPainter painter(&expected);
      const double pad = std::ceil(c.blur * c.ratio) / c.ratio;
      painter.drawImage(QPointF(60, 60) + effect->offset() - QPointF(pad, pad),
                        shadowTheLongWay(QSizeF(c.panel), c.ratio, c.blur, c.corner, colour));
    }
    EXPECT_EQ(largestChannelDifference(drawn.convertToFormat(QImage::Format_RGB32), expected.convertToFormat(QImage::Format_RGB32)), 0);
  }
}
