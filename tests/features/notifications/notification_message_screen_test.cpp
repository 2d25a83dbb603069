/*
 * Checks the page that shows one notification in full: its texts with their fallbacks, its reading
 * direction in both languages, and where going back leads. The labels are found by object name, so
 * renaming them in the screen breaks these tests.
 */
#include "features/notifications/presentation/notification_message_screen.h"

#include "core/widgets/system_back.h"
#include "support/recording_navigator.h"

#include <QKeyEvent>
#include <QLabel>
#include <QToolButton>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace kivo {
namespace {

// What the label shows, rich text read as a person reads it.
QString shownText(const QWidget& screen, const char* name) {
  const auto* label = screen.findChild<QLabel*>(name);
  // The screen is never shown here, so isVisible() would be false for every label; isVisibleTo
  // asks whether the label would appear along with the screen.
  if (!label || !label->isVisibleTo(&screen)) return QStringLiteral("<hidden>");
  if (label->textFormat() != Qt::RichText) return label->text();
  QTextDocument document;
  document.setHtml(label->text());
  return document.toPlainText();
}

TEST(NotificationMessagePage, ShowsHeadingDateAndBodyWithTheirFallbacks) {
  // The same instant, 10:00 UTC, reads 1:00 PM in both languages, but English puts the month first
  // (5/1/2024) and Arabic the day (1/5/2024). A date that can't be read is shown trimmed, and a
  // missing one hides its label.
  struct Case {
    const char* title;
    const char* body;
    std::optional<QString> createdAt;
    bool arabic;
    const char* heading;
    const char* date;
    const char* shownBody;
  } cases[] = {
      {"  ", "", std::nullopt, false, "Notification", "<hidden>", "-"},
      {"", " ", std::nullopt, true, "إشعار", "<hidden>", "-"},
      {" Order 5 ", " Out for delivery ", QString("2024-05-01T10:00:00Z"), false, "Order 5", "5/1/2024 • 1:00 PM",
       "Out for delivery"},
      // In Arabic a Latin heading still starts at the right: a right-to-left paragraph holding
      // the heading in its own order.
      {"Order 5", "x", QString("2024-05-01T10:00:00Z"), true, "\u200F\u2068Order 5\u2069", "1/5/2024 • 1:00 م", "x"},
      {"Order 5", "x", QString(" yesterday "), false, "Order 5", "yesterday", "x"},
      // The service's text is never read as markup.
      {"<b>Hi</b>", "<i>a</i> & b", std::nullopt, false, "<b>Hi</b>", "<hidden>", "<i>a</i> & b"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.heading);
    QWidget holder;
    // The constructor takes no language, so the locale is set on the parent before the screen is
    // created under it.
    holder.setLocale(QLocale(c.arabic ? QLocale::Arabic : QLocale::English));
    auto* screen = new NotificationMessageScreen(c.title, c.body, c.createdAt, "/seller/home", &holder);
    EXPECT_EQ(shownText(*screen, "messageHeading"), QString::fromUtf8(c.heading));
    EXPECT_EQ(shownText(*screen, "messageDate"), QString::fromUtf8(c.date));
    EXPECT_EQ(shownText(*screen, "messageBody"), QString::fromUtf8(c.shownBody));
    EXPECT_EQ(screen->layoutDirection(), c.arabic ? Qt::RightToLeft : Qt::LeftToRight);
    // isRightToLeft goes by the first strong character; for a Latin heading in Arabic that is the
    // leading U+200F.
    EXPECT_EQ(screen->findChild<QLabel*>("messageHeading")->text().isRightToLeft(), c.arabic);
    QTextDocument body;
    body.setHtml(screen->findChild<QLabel*>("messageBody")->text());
    EXPECT_EQ(body.begin().textDirection(), c.arabic ? Qt::RightToLeft : Qt::LeftToRight);
  }
}

TEST(NotificationMessagePage, BackAndSystemBackPopElseGoHome) {
  // Declared before holder, so it is destroyed after the widgets that use it.
  test::RecordingNavigator navigator(QStringLiteral("/notification-message?title=a"));
  QWidget holder;
  ScreenNavigator::attach(&holder, &navigator);
  auto* screen = new NotificationMessageScreen("a", "b", std::nullopt, "/seller/home", &holder);
  navigator.poppable = true;
  QTest::mouseClick(screen->findChild<QToolButton*>("messageBack"), Qt::LeftButton);
  EXPECT_EQ(navigator.pops, 1);
  navigator.poppable = false;
  EXPECT_TRUE(dispatchSystemBack(screen));
  // Comparing the whole list also proves that the earlier click, which popped, did not go home as
  // well.
  EXPECT_EQ(navigator.gone, QStringList{"/seller/home"});
}

}  // namespace
}  // namespace kivo
