#include "core/theme/kivo_theme.h"
#include "core/widgets/glass_card.h"
#include "core/widgets/kivo_spinner.h"

#include <QApplication>
#include <QBackingStore>
#include <QEvent>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace kivo;

namespace {

// The widgets that received paint events.
class OwnRepaintWatcher final : public QObject {
public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) painted << watched;
    return false;
  }
  QList<QObject*> painted;
};

// A themed window with a turning ring on a card (drawn through the card's shadow).
struct SpinnerOnCard {
  SpinnerOnCard() {
    window.resize(320, 240);
    auto* column = new QVBoxLayout(&window);
    card = new GlassCard(GlassCard::Options{}, &window);
    column->addWidget(card);
    auto* inside = new QVBoxLayout(card->content());
    spinner = new KivoSpinner(36, 3.0, KivoColor::primary(), card->content());
    inside->addWidget(spinner, 0, Qt::AlignCenter);
    applyTheme(&window, KivoTheme::light(english), english);
    window.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    QTest::qWait(100);
  }
  // The colour on the window's picture at a corner of the ring's square (which the ring leaves),
  // and just outside the square on the card.
  std::pair<QRgb, QRgb> cornerAndBeside() const {
    const auto* picture = static_cast<const QImage*>(window.backingStore()->paintDevice());
    const QPoint corner = spinner->mapTo(&window, QPoint(1, 1));
    return {picture->pixel(corner), picture->pixel(corner - QPoint(3, 3))};
  }
  const QLocale english{QStringLiteral("en")};
  QWidget window;
  GlassCard* card = nullptr;
  KivoSpinner* spinner = nullptr;
};

TEST(KivoOwnRepaint, ATurningRingRepaintsItselfAloneAndFollowsTheTheme) {
  SpinnerOnCard scene;
  ASSERT_TRUE(scene.spinner->isTurning());
  OwnRepaintWatcher watcher;
  qApp->installEventFilter(&watcher);
  QTest::qWait(200);
  qApp->removeEventFilter(&watcher);
  EXPECT_GE(watcher.painted.count(scene.spinner), 3) << "the ring did not turn";
  EXPECT_EQ(watcher.painted.count(scene.spinner), watcher.painted.size())
      << "painted with it: " << (watcher.painted.isEmpty() ? "" : watcher.painted.first()->metaObject()->className());
  const auto [lightCorner, lightBeside] = scene.cornerAndBeside();
  EXPECT_EQ(lightCorner, lightBeside) << "the ring does not stand on the card";

  // After a switch to dark, the ring's own steps draw it over the dark card, not the light one.
  applyTheme(&scene.window, KivoTheme::dark(scene.english), scene.english);
  QTest::qWait(200);
  const auto [darkCorner, darkBeside] = scene.cornerAndBeside();
  EXPECT_NE(darkBeside, lightBeside);
  EXPECT_EQ(darkCorner, darkBeside);
}

}  // namespace
