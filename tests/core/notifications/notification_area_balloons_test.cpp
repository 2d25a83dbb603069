#include "core/notifications/notification_area_balloons.h"

#include <gtest/gtest.h>

namespace kivo {
namespace {

TEST(NotificationAreaBalloonsTest, TheNewestBalloonTakesTheAreaAndItsClickHandsBackItsPayload) {
  NotificationAreaBalloons balloons;
  balloons.show(5, "New order", "Order 15", "payload-a", {});
  balloons.show(5, "New order", "Order 15 is paid", "payload-b", {});  // same id: replaced
  EXPECT_EQ(balloons.click(), "payload-b");
  EXPECT_EQ(balloons.click(), std::nullopt);  // the click closed it

  balloons.show(5, "New order", "Order 15", "payload-a", {});
  balloons.show(6, "Ticket", "Answered", "payload-c", {});  // the area's one balloon is now 6's
  EXPECT_FALSE(balloons.cancel(5));                         // withdrawing 5 leaves 6 up
  EXPECT_EQ(balloons.click(), "payload-c");

  balloons.show(7, "Offer", "Two for one", "payload-d", {});
  EXPECT_TRUE(balloons.cancel(7));
  EXPECT_EQ(balloons.click(), std::nullopt);
  EXPECT_FALSE(balloons.cancel(7));
}

TEST(NotificationAreaBalloonsTest, SoundAndQuietTimeFollowTheDetails) {
  NotificationAreaBalloons balloons;
  LocalToastDetails urgent;
  urgent.urgent = true;
  LocalToastDetails silent;
  silent.silent = true;
  EXPECT_EQ(balloons.show(1, "New order", "Order 15", "p", {}),
            (NotificationAreaBalloon{.title = "New order", .text = "Order 15", .sound = true, .evenInQuietTime = false}));
  EXPECT_EQ(balloons.show(1, "New order", "Order 15", "p", urgent),
            (NotificationAreaBalloon{.title = "New order", .text = "Order 15", .sound = true, .evenInQuietTime = true}));
  EXPECT_EQ(balloons.show(1, "New order", "", "p", silent),
            (NotificationAreaBalloon{.title = "New order", .text = " ", .sound = false, .evenInQuietTime = false}));
}

TEST(NotificationAreaBalloonsTest, TextsAreCutToTheAreasLimitsWithoutSplittingAPair) {
  const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");  // one pair of UTF-16 units
  const QString beh = QString::fromUtf8("\xD8\xA8");            // Arabic letter, one unit
  const auto times = [](const QString& text, int count) { return text.repeated(count); };
  struct Case {
    const char* what;
    QString title, body, cutTitle, cutBody;
  };
  const Case cases[] = {
      {"ASCII at the limits", QString(63, 'a'), QString(255, 'b'), QString(63, 'a'), QString(255, 'b')},
      {"ASCII over the limits", QString(64, 'a'), QString(300, 'b'), QString(63, 'a'), QString(255, 'b')},
      {"Arabic over the limits", times(beh, 70), times(beh, 300), times(beh, 63), times(beh, 255)},
      {"a pair ending at the limits", QString(61, 'a') + emoji, QString(253, 'b') + emoji,
       QString(61, 'a') + emoji, QString(253, 'b') + emoji},
      {"a pair straddling the limits", QString(62, 'a') + emoji + "a", QString(254, 'b') + emoji,
       QString(62, 'a'), QString(254, 'b')},
      {"pairs only", times(emoji, 40), times(emoji, 200), times(emoji, 31), times(emoji, 127)},
      {"Arabic with a pair straddling the limits", times(beh + beh + emoji, 20), times(beh + beh + emoji, 70),
       times(beh + beh + emoji, 15) + beh + beh, times(beh + beh + emoji, 63) + beh + beh},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NotificationAreaBalloons balloons;
    const NotificationAreaBalloon balloon = balloons.show(1, c.title, c.body, "p", {});
    EXPECT_EQ(balloon.title, c.cutTitle);
    EXPECT_EQ(balloon.text, c.cutBody);
  }
}

}  // namespace
}  // namespace kivo
