/*
 * Drives the animated dashboard parts with a manual clock that moves only when a test calls
 * advance(), so entrances, pulses, hovers and ripples can be checked at exact moments. A test that
 * needs the clock declares it before its widgets, so that it outlives them. Hover events are built
 * and sent by hand, while clicks and keys go through QTest.
 */
#include "features/dashboard/presentation/widgets/dashboard_modern_parts.h"

#include "support/manual_time_source.h"

#include <QEnterEvent>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace kivo {
namespace {

using namespace std::chrono_literals;

TEST(FadeSlideEntrance, RisesIntoPlaceAfterItsDelayAndThe380msAnimation) {
  struct Case {
    std::chrono::milliseconds delay;
    std::chrono::milliseconds notYet;
    std::chrono::milliseconds done;
  };
  // The entrance ends at the delay plus 380 ms: 0 + 380 = 380 and 150 + 380 = 530. Each case first
  // stops one millisecond short, where the opacity must still be below 1.
  for (const Case& c : {Case{0ms, 379ms, 380ms}, Case{150ms, 529ms, 530ms}}) {
    test::ManualTimeSource time;
    // With true the delay runs from construction, and the slide needn't be shown; the tests of the
    // show rule pass false.
    FadeSlide slide(new QLabel(QStringLiteral("Section")), c.delay, true, time);
    EXPECT_EQ(slide.opacity(), 0.0);
    EXPECT_EQ(slide.offset(), 14);
    time.advance(c.notYet);
    EXPECT_LT(slide.opacity(), 1.0) << c.delay.count();
    time.advance(c.done - c.notYet);
    EXPECT_EQ(slide.opacity(), 1.0) << c.delay.count();
    EXPECT_EQ(slide.offset(), 0) << c.delay.count();
  }
}

TEST(FadeSlideEntrance, OneRemovedBeforeItsDelayLeavesNoTimerBehind) {
  test::ManualTimeSource time;
  auto slide = std::make_unique<FadeSlide>(new QLabel(QStringLiteral("Later")), 150ms, true, time);
  EXPECT_TRUE(slide->hasPendingStart());
  EXPECT_EQ(time.pendingTimerCount(), 1);
  // Destroying the slide must cancel its timer, or the later advance would fire a start on a
  // deleted object.
  slide.reset();
  EXPECT_EQ(time.pendingTimerCount(), 0);
  time.advance(1s);
}

TEST(FadeSlideEntrance, TheShowRuleStartsOnlyOnceShownAndOnlyWhileStillShown) {
  test::ManualTimeSource time;
  QWidget host;
  auto* slide = new FadeSlide(new QLabel(QStringLiteral("Office")), 100ms, false, time, &host);
  time.advance(1s);
  EXPECT_FALSE(slide->hasStarted());  // never shown yet
  // Showing the host shows its child too, and that starts the 100 ms delay. The second that passed
  // earlier doesn't count towards it.
  host.show();
  slide->hide();
  time.advance(100ms);
  EXPECT_FALSE(slide->hasStarted());  // hidden again when the delay ended
}

TEST(FadeSlideEntrance, AnEntranceOfTheShowRuleRemovedBeforeItsDelayStartsNothing) {
  test::ManualTimeSource time;
  QWidget host;
  auto* slide = new FadeSlide(new QLabel(QStringLiteral("Office")), 150ms, false, time, &host);
  EXPECT_EQ(time.pendingTimerCount(), 0);  // the delay counts from the first show
  host.show();
  EXPECT_TRUE(slide->hasPendingStart());
  // Deleting a child widget also removes it from its parent, so host won't delete it a second
  // time.
  delete slide;
  EXPECT_EQ(time.pendingTimerCount(), 0);
  time.advance(1s);
}

TEST(PulseDotLook, PulsesOnlyWhenCreatedPulsingAndStopsWhenCleared) {
  test::ManualTimeSource time;
  // The constructor argument settles whether a dot can pulse at all, so setPulsing(true) has no
  // effect on this one.
  PulseDot plain(Qt::green, 7, false, time);
  plain.setPulsing(true);
  EXPECT_FALSE(plain.isPulsing());
  PulseDot pulsing(Qt::green, 7, true, time);
  EXPECT_DOUBLE_EQ(pulsing.haloScale(), 0.85);
  // One 1400 ms leg grows the halo from 0.85 to 1.35 and the next shrinks it back, so a full pulse
  // takes 2800 ms.
  time.advance(1400ms);
  EXPECT_NEAR(pulsing.haloScale(), 1.35, 1e-9);
  time.advance(1400ms);
  EXPECT_NEAR(pulsing.haloScale(), 0.85, 1e-9);
  pulsing.setPulsing(false);
  EXPECT_FALSE(pulsing.isPulsing());
}

TEST(ModernStatTile, GrowsHighlightedAndBorderedInItsAccentUnderTheMouse) {
  struct Case {
    ModernCardLook look;
    double borderOpacity;
  };
  // The look decides how strong the accent border is: full opacity for delivery, 0.45 for office.
  // The tolerance of 0.01 below allows for rounding in the colour's alpha.
  for (const Case& c : {Case{deliveryCardLook(), 1.0}, Case{officeCardLook(), 0.45}}) {
    test::ManualTimeSource time;
    const QColor accent(0x1E, 0x88, 0xE5);
    ModernStatCard tile(QStringLiteral("Orders"), QStringLiteral("12"), QStringLiteral("inventory_2"), accent, time, c.look);
    tile.resize(200, 120);
    tile.show();
    // Sending the enter event directly keeps the test independent of the real pointer. The 200 ms
    // that follow let the scale reach 1.02, and after the leave event another 200 ms bring it back
    // to 1.0.
    QEnterEvent enter(QPointF(10, 10), QPointF(10, 10), QPointF(10, 10));
    QCoreApplication::sendEvent(&tile, &enter);
    time.advance(200ms);
    EXPECT_TRUE(tile.isHovered());
    EXPECT_TRUE(tile.card()->isHighlighted());
    ASSERT_TRUE(tile.card()->borderColor().has_value());
    EXPECT_NEAR(tile.card()->borderColor()->alphaF(), c.borderOpacity, 0.01);
    EXPECT_DOUBLE_EQ(tile.card()->scale(), 1.02);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&tile, &leave);
    time.advance(200ms);
    EXPECT_FALSE(tile.card()->isHighlighted());
    EXPECT_EQ(tile.card()->borderColor(), std::nullopt);
    EXPECT_DOUBLE_EQ(tile.card()->scale(), 1.0);
  }
}

TEST(ModernCardTap, OnlyACardWithATapActionAnswersClicks) {
  int taps = 0;
  ModernCard::Options tappable;
  tappable.onTap = [&taps] { ++taps; };
  ModernCard card(new QLabel(QStringLiteral("Order")), tappable);
  card.resize(200, 80);
  QTest::mouseClick(&card, Qt::LeftButton, {}, QPoint(20, 20));
  EXPECT_EQ(taps, 1);
  ModernCard still(new QLabel(QStringLiteral("Order")), ModernCard::Options{});
  EXPECT_EQ(still.cursor().shape(), Qt::ArrowCursor);
}

TEST(ModernCardTap, APressSpreadsARippleAndTheKeyboardTapsOnlyACardThatTakesTaps) {
  test::ManualTimeSource time;
  int taps = 0;
  ModernCard::Options tappable;
  tappable.onTap = [&taps] { ++taps; };
  tappable.time = &time;
  ModernCard card(new QLabel(QStringLiteral("Order")), tappable);
  card.resize(200, 80);
  QTest::mousePress(&card, Qt::LeftButton, {}, QPoint(20, 20));
  // Progress is 0.0 right after the press and 1.0 after 360 ms, with the button still held down.
  EXPECT_EQ(card.rippleProgress(), std::optional<double>(0.0));
  time.advance(360ms);
  EXPECT_EQ(card.rippleProgress(), std::optional<double>(1.0));
  QTest::mouseRelease(&card, Qt::LeftButton, {}, QPoint(20, 20));
  QTest::keyClick(&card, Qt::Key_Return);
  QTest::keyClick(&card, Qt::Key_Space);
  // The three taps come from the mouse release, Return and Space; a ripple that has already
  // finished doesn't cancel the tap.
  EXPECT_EQ(taps, 3);
  EXPECT_EQ(card.focusPolicy(), Qt::StrongFocus);

  ModernCard::Options plain;
  plain.time = &time;
  ModernCard still(new QLabel(QStringLiteral("Order")), plain);
  still.resize(200, 80);
  QTest::mousePress(&still, Qt::LeftButton, {}, QPoint(20, 20));
  QTest::keyClick(&still, Qt::Key_Return);
  // Without a tap action there is no ripple value at all, rather than 0.0, and NoFocus keeps the
  // card out of the Tab order.
  EXPECT_EQ(still.rippleProgress(), std::nullopt);
  EXPECT_EQ(still.focusPolicy(), Qt::NoFocus);
}

}  // namespace
}  // namespace kivo
