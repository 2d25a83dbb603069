// The broadcast composer over the fake service: what a picked image sends, a governorate
// administrator's request for approval, and the schedule's defaults and lead time.

#include "features/dashboard/presentation/screens/admin/money/admin_broadcast_composer.h"
#include "features/dashboard/presentation/screens/admin/money/admin_broadcast_screen.h"

#include "core/network/kivo_http_client.h"
#include "core/widgets/kivo_snack_bar.h"
#include "support/fake_service.h"
#include "support/painted_text.h"
#include "support/manual_time_source.h"
#include "support/qtry.h"
#include "support/scripted_date_time_picker.h"
#include "support/scripted_image_picker.h"
#include "support/test_http_client.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimeZone>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace kivo {
namespace {

using namespace std::chrono_literals;
using test::FakeResponse;

// Types, picks and clicks in the real composer screen, then reads back what it drew, which snack
// bar it shows and what request the scripted service recorded. Each test calls open() with the
// user it needs, and the screen gets that user, the client and one manual clock from the fixture.
// The clock drives the schedule's default, its lead time and the snack bar's life, so tests move
// it by hand. The image picker is set through a static slot, which the constructor fills with the
// fixture's own picker and the destructor empties.
class AdminBroadcastTest : public ::testing::Test {
protected:
  AdminBroadcastTest() {
    EXPECT_TRUE(m_service.start());
    m_service.setTimeSource(&m_clock);
    m_http = test::makeTestHttpClient(m_service);
    ImagePicker::setCurrent(&m_picker);
    m_service.on("GET", QStringLiteral("/api/admin/governorates"), FakeResponse::json(200, Json{{"governorates", Json::array()}}));
  }
  // The window is destroyed before the picker slot is cleared, so no composer is left to ask for a
  // picker. The slot must not keep its pointer either, since m_picker ends with this fixture.
  ~AdminBroadcastTest() override {
    m_window.reset();
    ImagePicker::setCurrent(nullptr);
    QCoreApplication::processEvents();
  }
  // Replaces any earlier window, so a test may call it in a loop; the returned screen is valid
  // only until the next call.
  AdminBroadcastScreen* open(AppUser user) {
    m_user = std::move(user);
    m_window = std::make_unique<QWidget>();
    auto* layout = new QVBoxLayout(m_window.get());
    AdminScreenDeps deps;
    deps.http = m_http.get();
    deps.time = &m_clock;
    deps.currentUser = [this] { return m_user; };
    auto* screen = new AdminBroadcastScreen(deps, m_window.get());
    layout->addWidget(screen);
    m_window->resize(1280, 900);
    m_window->show();
    QCoreApplication::processEvents();
    return screen;
  }
  // Matches the type as well as the name and gives null when either differs, so callers use it to
  // find out which kind of field is there.
  template <typename T>
  T* named(const char* name) const {
    return m_window->findChild<T*>(QString::fromLatin1(name));
  }
  // The message field may be either kind of editor. Neither Qt class derives from the other, so a
  // lookup for the wrong one gives null and the second branch takes over.
  void compose(const QString& title, const QString& message) {
    named<QLineEdit>("adminBroadcastTitle")->setText(title);
    if (auto* plain = named<QPlainTextEdit>("adminBroadcastMessage")) {
      plain->setPlainText(message);
    } else {
      named<QTextEdit>("adminBroadcastMessage")->setPlainText(message);
    }
  }
  QString snack() const {
    KivoSnackBar* shown = KivoSnackBar::current(m_window.get());
    return shown ? shown->findChild<QLabel*>()->text() : QString();
  }
  // Matches the composer's own POST; the list's GET to the same path is left out.
  QList<test::RecordedRequest> sends() const {
    return m_service.requestsTo("POST", QStringLiteral("/api/admin/notifications/broadcast"));
  }

  test::ManualTimeSource m_clock;
  test::FakeService m_service;
  std::unique_ptr<KivoHttpClient> m_http;
  test::ScriptedImagePicker m_picker;
  std::optional<AppUser> m_user;
  std::unique_ptr<QWidget> m_window;
};

// The flag follows from the presence of a governorate, so the two cannot disagree; an empty name
// would still count as one. It is read from the user because the argument has been moved away by
// then.
AppUser broadcastUser(QStringList roles, std::optional<QString> governorate) {
  AppUser user;
  user.id = QStringLiteral("7");
  user.roles = std::move(roles);
  user.governorateName = std::move(governorate);
  user.isGovernorateAdmin = user.governorateName.has_value();
  return user;
}

// The link field's hint is read from its right end in both languages, as written: "مثال:", then
// the path's slash and "offers" ("/offers" in the reading order, where the path kept as a Latin
// run read "offers/"), then "أو رابط ويب". Seen from the left, the slash stands at the right of
// the word it starts.
TEST_F(AdminBroadcastTest, TheLinksHintKeepsItsPathAsWritten) {
  // A shared_ptr given a deleter runs it even for a null pointer, so this restores the direction
  // when an ASSERT leaves the test early. The direction belongs to the whole application and would
  // otherwise leak into later tests.
  const std::shared_ptr<void> restore(nullptr, [](void*) { QApplication::setLayoutDirection(Qt::LeftToRight); });
  for (const bool arabic : {false, true}) {
    SCOPED_TRACE(arabic ? "ar" : "en");
    // Set before open(), so the widgets are built under the direction being tested.
    QApplication::setLayoutDirection(arabic ? Qt::RightToLeft : Qt::LeftToRight);
    open(broadcastUser({QStringLiteral("admin")}, std::nullopt));
    if (arabic) {
      m_window->setLocale(QLocale(QLocale::Arabic, QLocale::Egypt));
      m_window->setLayoutDirection(Qt::RightToLeft);
    }
    QCoreApplication::processEvents();
    auto* link = named<QLineEdit>("adminBroadcastLink");
    ASSERT_NE(link, nullptr);
    const QString seen = test::seenFromLeft(link);
    EXPECT_TRUE(seen.contains(QStringLiteral("offers/"))) << seen.toStdString();
    EXPECT_FALSE(seen.contains(QStringLiteral("/offers"))) << seen.toStdString();
    // Arabic is read from the right, so the hint's first word ends the text seen from the left and
    // its last words begin it.
    EXPECT_TRUE(seen.endsWith(test::mirroredForSight(QString::fromUtf8("مثال:")))) << seen.toStdString();
    EXPECT_TRUE(seen.startsWith(test::mirroredForSight(QString::fromUtf8("أو رابط ويب")))) << seen.toStdString();
  }
}

// The preview's "live" badge and, with a link typed, its interactive-link chip show their icon and
// their whole word: each part stands inside its chip at the size it needs, in either direction.
TEST_F(AdminBroadcastTest, ThePreviewsBadgeAndLinkChipShowTheirIconAndWordWhole) {
  for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
    SCOPED_TRACE(direction == Qt::RightToLeft ? "right to left" : "left to right");
    open(broadcastUser({QStringLiteral("admin")}, std::nullopt));
    // Set after the window is built, so the chips also have to lay themselves out again when the
    // direction changes.
    m_window->setLayoutDirection(direction);
    named<QLineEdit>("adminBroadcastLink")->setText(QStringLiteral("/offers"));
    QCoreApplication::processEvents();
    for (const char* chipName : {"adminBroadcastPreviewLive", "adminBroadcastPreviewLink"}) {
      SCOPED_TRACE(chipName);
      auto* chip = named<QWidget>(chipName);
      ASSERT_NE(chip, nullptr);
      ASSERT_TRUE(chip->isVisible());
      // Direct children only, so a widget nested inside the icon or the word does not upset the
      // count of two.
      const QList<QWidget*> parts = chip->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
      ASSERT_EQ(parts.size(), 2) << "an icon and a word";
      for (QWidget* part : parts) {
        const QString shown = qobject_cast<QLabel*>(part) ? qobject_cast<QLabel*>(part)->text() : QString();
        // A child's geometry is in its parent's coordinates, so it compares directly with the
        // chip's own rectangle.
        EXPECT_TRUE(chip->rect().contains(part->geometry()))
            << "\"" << shown.toStdString() << "\" stands at x " << part->x() << ", " << part->width() << " wide, in a chip "
            << chip->width() << " wide";
        // Being inside the chip is not enough: a part squeezed narrower than its size hint would
        // pass the check above with its word cut off.
        EXPECT_GE(part->width(), part->sizeHint().width()) << "\"" << shown.toStdString() << "\" is cut";
      }
    }
  }
}

// The form's heading and the preview's title, Arabic on every page, stand beside their icons at the
// page's start: at the left of an English page, not across the panel from the icon.
TEST_F(AdminBroadcastTest, TheHeadingsStandBesideTheirIconsAtThePagesStart) {
  for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
    SCOPED_TRACE(direction == Qt::RightToLeft ? "right to left" : "left to right");
    open(broadcastUser({QStringLiteral("admin")}, std::nullopt));
    m_window->setLayoutDirection(direction);
    QCoreApplication::processEvents();
    for (const char* name : {"adminBroadcastHeading", "adminBroadcastPreviewTitle"}) {
      auto* label = named<QLabel>(name);
      ASSERT_NE(label, nullptr) << name;
      // The label may be wider than its text, so the test looks at the columns actually painted
      // and not at the label's geometry.
      const auto span = test::drawnColumns(label);
      ASSERT_TRUE(span.has_value()) << name;
      EXPECT_EQ(test::drawnAtLeft(label), direction == Qt::LeftToRight)
          << name << " drawn from " << span->first << " to " << span->second << " of " << label->width();
    }
  }
}

TEST_F(AdminBroadcastTest, APickedImageGoesAsAFilePartAndAnApprovalRequestEmptiesTheForm) {
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("offer.jpg"));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("JPEGBYTES");
  // Closing writes the buffered bytes to disk before the composer reads the file.
  file.close();
  AdminBroadcastScreen* screen = open(broadcastUser({"admin", "governorate_admin"}, QStringLiteral("الجيزة")));
  EXPECT_TRUE(screen->isGovernorateAdmin());
  admin::AdminBroadcastComposer* composer = screen->composer();
  // The pending_approval reply is what leads to the message about waiting for review.
  m_service.on("POST", QStringLiteral("/api/admin/notifications/broadcast"), FakeResponse::json(200, Json{{"pending_approval", true}}));

  compose(QStringLiteral(" Weekend offer "), QStringLiteral("20% off"));
  named<QLineEdit>("adminBroadcastImageUrl")->setText(QStringLiteral("https://cdn.test/old.png"));
  // The scripted pick and its gate are both ready before the button is pressed, so the pick can
  // finish without another step.
  m_picker.next = PickedImage{path, QStringLiteral("offer.jpg")};
  m_picker.gate.open();
  QTest::mouseClick(named<QPushButton>("adminBroadcastImagePick"), Qt::LeftButton);
  QTRY_COMPARE(composer->imageBytes(), QByteArray("JPEGBYTES"));
  EXPECT_EQ(m_picker.quality, 85);
  EXPECT_EQ(m_picker.maxSize, QSize(1600, 1600));
  EXPECT_TRUE(named<QLineEdit>("adminBroadcastImageUrl")->text().isEmpty()) << "a pick replaces the address";

  QTest::mouseClick(named<QPushButton>("adminBroadcastSubmit"), Qt::LeftButton);
  QTRY_COMPARE(sends().size(), qsizetype(1));
  const test::RecordedRequest sent = sends().first();
  QStringList parts;
  for (const test::MultipartPart& part : sent.parts) parts << QString::fromLatin1(part.name);
  // The list is exact, so it also shows that no address is sent beside the file: the pick emptied
  // that field. The first part's body below shows the title trimmed of its outer spaces.
  EXPECT_EQ(parts, (QStringList{"title", "message", "audience", "image"}));
  EXPECT_EQ(sent.parts.last().filename, QByteArray("offer.jpg"));
  EXPECT_EQ(sent.parts.first().body, QByteArray("Weekend offer"));
  const QString waiting = QStringLiteral("تم رفع طلب الإشعار بنجاح، وسوف يتم إرساله بعد مراجعة وموافقة السوبر أدمن.");
  QTRY_COMPARE(snack(), waiting);
  EXPECT_TRUE(named<QLineEdit>("adminBroadcastTitle")->text().isEmpty());
  EXPECT_TRUE(composer->imageBytes().isEmpty());
  EXPECT_EQ(screen->listVersion(), 1);
  // The message is still up after 3.9 seconds and gone after 4.1, which puts the end of its life
  // between the two.
  m_clock.advance(3900ms);
  EXPECT_EQ(snack(), waiting);
  m_clock.advance(200ms);
  QTRY_COMPARE(snack(), QString());
}

TEST_F(AdminBroadcastTest, ScheduleModeStartsAnHourAheadAndRefusesATimeWithinHalfAMinute) {
  test::ScriptedDateTimePicker pickers;
  AdminBroadcastScreen* screen = open(broadcastUser({"super_admin"}, std::nullopt));
  admin::AdminBroadcastComposer* composer = screen->composer();
  const QTimeZone cairo("Africa/Cairo");
  QTest::mouseClick(named<QPushButton>("adminBroadcastSendLater"), Qt::LeftButton);
  ASSERT_TRUE(composer->scheduledAt());
  // The fixture's clock starts at 10:00 in Cairo, so the default time is 11:00 there.
  EXPECT_EQ(*composer->scheduledAt(), QDateTime(QDate(2026, 12, 15), QTime(11, 0), cairo));
  QTest::mouseClick(named<QPushButton>("adminBroadcastSendNow"), Qt::LeftButton);
  EXPECT_FALSE(composer->scheduledAt()) << "sending now drops the time";

  composer->setScheduleMode(true);
  // The clock goes back to half a minute before the time about to be picked. 09:59:30 plus 30
  // seconds is exactly 10:00:00, and a time has to be strictly later than that, so 10:00 is
  // refused.
  m_clock.setNow(QDateTime(QDate(2026, 12, 15), QTime(9, 59, 30), cairo));
  pickers.dates = {QDate(2026, 12, 15)};
  pickers.times = {QTime(10, 0)};
  QTest::mouseClick(named<QPushButton>("adminBroadcastSchedulePick"), Qt::LeftButton);
  QTRY_COMPARE(pickers.dateRanges.size(), qsizetype(1));
  // The date picker is offered today up to the same day a year later.
  EXPECT_EQ(pickers.dateRanges[0].first, QDate(2026, 12, 15));
  EXPECT_EQ(pickers.dateRanges[0].last, QDate(2027, 12, 15));
  compose(QStringLiteral("Rain"), QStringLiteral("Deliveries may be late"));
  QTest::mouseClick(named<QPushButton>("adminBroadcastSubmit"), Qt::LeftButton);
  QTRY_COMPARE(snack(), QStringLiteral("Choose a future date and time."));
  EXPECT_TRUE(sends().isEmpty()) << "10:00 is not later than 09:59:30 and half a minute";

  // One second earlier, the limit is 09:59:59 and the same 10:00 passes. The refused attempt left
  // the form filled, so nothing is typed again.
  m_clock.setNow(QDateTime(QDate(2026, 12, 15), QTime(9, 59, 29), cairo));
  m_service.on("POST", QStringLiteral("/api/admin/notifications/broadcast"),
               FakeResponse::json(200, Json{{"scheduled", true}, {"recipients", 5}}));
  QTest::mouseClick(named<QPushButton>("adminBroadcastSubmit"), Qt::LeftButton);
  QTRY_COMPARE(sends().size(), qsizetype(1));
  // Cairo is two hours ahead of UTC in December, so 10:00 there goes out as 08:00Z, while the
  // message below keeps local time.
  EXPECT_EQ(sends().first().json()->value("scheduled_at", ""), "2026-12-15T08:00:00.000Z");
  QTRY_COMPARE(snack(), QStringLiteral("Scheduled for 2026-12-15 10:00. Estimated recipients: 5."));
  // A successful send also leaves schedule mode, so the next message does not inherit this time.
  EXPECT_FALSE(composer->scheduleMode());
}

}  // namespace
}  // namespace kivo
