/*
 * Sends wheel, key and mouse events to the picture view and reads the result from the held
 * widget's geometry. The first test covers the default range of 1 to 4, the second a custom range
 * that goes below the fitted size.
 */
#include "core/widgets/zoomable_picture_view.h"

#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace kivo {
namespace {

// One wheel notch is 120; sendEvent delivers at once, so geometry can be checked straight after.
void wheel(QWidget* target, QPointF at, int delta) {
  QWheelEvent event(at, target->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(target, &event);
}

TEST(ZoomablePictureView, ZoomsFromTheFittedSizeToFourTimesAndPansWithoutGaps) {
  auto* picture = new QWidget;
  ZoomablePictureView view(picture);
  view.resize(400, 300);
  view.show();
  EXPECT_EQ(picture->geometry(), QRect(0, 0, 400, 300));  // fitted at 1

  QTest::keyClick(&view, Qt::Key_Minus);
  EXPECT_EQ(view.scale(), 1.0);  // never below the fitted size
  QTest::keyClick(&view, Qt::Key_Plus);
  EXPECT_DOUBLE_EQ(view.scale(), 1.25);
  for (int i = 0; i < 12; ++i) wheel(&view, QPointF(100, 100), 120);
  EXPECT_EQ(view.scale(), 4.0);  // held at 4
  EXPECT_EQ(picture->size(), QSize(1600, 1200));

  // Panning stops where an edge would show a gap.
  view.panBy(QPointF(5000, 5000));
  EXPECT_EQ(picture->geometry().topLeft(), QPoint(0, 0));
  view.panBy(QPointF(-9000, -9000));
  // QRect's bottom right is inclusive, so 399, 299 is the last pixel of the 400 by 300 view.
  EXPECT_EQ(picture->geometry().bottomRight(), QPoint(399, 299));

  // A zoom about a point keeps that point of the picture under it.
  view.resetZoom();
  // At scale 2 the point 100, 75 lies at 200, 150, so the picture shifts by -100, -75 to keep it
  // in place.
  view.setScale(2.0, QPointF(100, 75));
  EXPECT_EQ(picture->geometry(), QRect(-100, -75, 800, 600));
  // Dragging pans while zoomed.
  QTest::mousePress(&view, Qt::LeftButton, {}, QPoint(200, 150));
  QTest::mouseMove(&view, QPoint(250, 170));
  QTest::mouseRelease(&view, Qt::LeftButton, {}, QPoint(250, 170));
  // The drag adds 50, 20 to -100, -75.
  EXPECT_EQ(picture->geometry().topLeft(), QPoint(-50, -55));
  QTest::keyClick(&view, Qt::Key_Minus);
  QTest::keyClick(&view, Qt::Key_Minus);
  QTest::keyClick(&view, Qt::Key_Minus);
  QTest::keyClick(&view, Qt::Key_Minus);
  EXPECT_EQ(view.scale(), 1.0);
  EXPECT_EQ(picture->geometry(), QRect(0, 0, 400, 300));
}

TEST(ZoomablePictureView, ARangeBelowTheFittedSizeKeepsTheSmallerPictureInTheMiddle) {
  auto* picture = new QWidget;
  ZoomablePictureView view(picture);
  view.setScaleRange(0.8, 5.0);
  view.resize(400, 300);
  view.show();
  for (int i = 0; i < 20; ++i) wheel(&view, QPointF(10, 10), -120);
  EXPECT_DOUBLE_EQ(view.scale(), 0.8);
  // 400 x 0.8 = 320 leaves 80, or 40 a side; 300 x 0.8 = 240 leaves 30 above and below.
  EXPECT_EQ(picture->geometry(), QRect(40, 30, 320, 240));
  view.panBy(QPointF(50, 50));
  EXPECT_EQ(picture->geometry(), QRect(40, 30, 320, 240));
  for (int i = 0; i < 30; ++i) wheel(&view, QPointF(200, 150), 120);
  EXPECT_DOUBLE_EQ(view.scale(), 5.0);
  // A narrower range holds the scale already reached.
  view.setScaleRange(1.0, 4.0);
  // The 5.0 reached before is cut to the new upper limit without further input.
  EXPECT_DOUBLE_EQ(view.scale(), 4.0);
}

}  // namespace
}  // namespace kivo
