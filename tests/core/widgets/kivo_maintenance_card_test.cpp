/*
 * Checks the maintenance card, which retries a reload on a timer or a press, and the sync banner,
 * which retries on a press. Both take the reload as a coroutine action; the tests hold it open to
 * look at the busy state, then let it finish. Time is a manual clock passed to the card, so twelve
 * seconds pass in one call. A host widget supplies language, theme and layout, and must be set up
 * before a view is added.
 */
#include "core/l10n/localization_scope.h"
#include "core/theme/kivo_theme.h"
#include "core/widgets/kivo_maintenance_card.h"
#include "core/widgets/kivo_spinner.h"
#include "core/widgets/kivo_sync_hint_banner.h"

#include "support/manual_time_source.h"
#include "support/test_gate.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <QCoro/QCoroSignal>
#include <QCoro/QCoroTimer>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace kivo;
using namespace std::chrono_literals;

namespace {
// A reload that runs until the test lets it finish, counting its starts.
struct ControlledReload {
  int starts = 0;
  // Read after the wait, so a run ends in an exception when this is set at the time the gate
  // opens.
  bool fail = false;
  test::TestGate gate;

  // The returned action keeps a pointer to this object, which must therefore be alive whenever the
  // action starts or resumes. The start is counted before the wait, so a run shows in starts while
  // it is still held.
  KivoRetryAction action() {
    return [this]() -> QCoro::Task<void> {
      ++starts;
      co_await gate.wait();
      if (fail) throw std::runtime_error("service down");
    };
  }
  // Opening the gate may resume the action only through the event loop, and the widget updates
  // after that. The event passes let both happen before the test looks.
  void finish() {
    gate.open();
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
  }
};

// A root widget with language, theme and layout in place, so a view added later finds them when it
// reads its texts and colours.
struct Host {
  explicit Host(const QString& language = "en") {
    const QLocale locale(language);
    new LocalizationScope(&root, locale);
    applyTheme(&root, KivoTheme::light(locale), locale);
    new QVBoxLayout(&root);
  }
  // Returns the view with its own type, so a test can create and add it in one line. Adding it to
  // the layout makes root its parent, and root deletes it.
  template <typename W>
  W* add(W* view) {
    root.layout()->addWidget(view);
    root.show();
    return view;
  }
  QWidget root;
};

// A missing label gives a text of its own, so a failure reads differently from an empty label and
// no null pointer is followed.
QString labelText(const QWidget* root, const char* name) {
  const auto* label = root->findChild<QLabel*>(QString::fromLatin1(name));
  return label ? label->text() : QStringLiteral("<missing>");
}
}  // namespace

TEST(KivoMaintenanceCard, ShowsItsTextsInTheActiveLanguage) {
  Host english;
  ControlledReload reload;
  // Nothing advances this clock here, so neither card starts its automatic retry while its texts
  // are read.
  test::ManualTimeSource clock;
  auto* card = english.add(new KivoMaintenanceCard(reload.action(), true, 12s, clock));
  EXPECT_EQ(labelText(card, "kivo_maintenance_title"), "Quick Updates in Progress");
  EXPECT_EQ(labelText(card, "kivo_maintenance_message"),
            "We are making quick enhancements to ensure the best and fastest service for you. "
            "We will be back in just a few minutes.");
  EXPECT_EQ(labelText(card, "kivo_maintenance_checking"), "Checking connection automatically...");
  EXPECT_EQ(card->findChild<QPushButton*>("kivo_maintenance_retry")->text(), "Retry Now");

  Host arabic("ar");
  auto* arabicCard = arabic.add(new KivoMaintenanceCard(reload.action(), true, 12s, clock));
  EXPECT_EQ(labelText(arabicCard, "kivo_maintenance_title"), QString::fromUtf8("تحديثات سريعة لتحسين تجربتك"));
  EXPECT_EQ(labelText(arabicCard, "kivo_maintenance_message"),
            QString::fromUtf8("نقوم حالياً ببعض التحسينات الفورية لضمان تقديم أفضل وأسرع خدمة لك. "
                              "سنعود للعمل بكامل طاقتنا خلال دقائق معدودة."));
  EXPECT_EQ(labelText(arabicCard, "kivo_maintenance_checking"),
            QString::fromUtf8("جاري المتابعة وإعادة المحاولة تلقائياً..."));
  EXPECT_EQ(arabicCard->findChild<QPushButton*>("kivo_maintenance_retry")->text(),
            QString::fromUtf8("إعادة المحاولة الآن"));
}

// The timeline is 12 s: first run; 24 s: skipped, as the first still runs; 36 s: second run.
TEST(KivoMaintenanceCard, RetriesEveryTwelveSecondsAndSkipsTicksWhileBusy) {
  Host host;
  ControlledReload reload;
  test::ManualTimeSource clock;
  auto* card = host.add(new KivoMaintenanceCard(reload.action(), true, KivoMaintenanceCard::kAutoRetryInterval, clock));
  auto* button = card->findChild<QPushButton*>("kivo_maintenance_retry");
  // One millisecond short of the interval nothing may start; the next one completes 12000 ms.
  clock.advance(11999ms);
  EXPECT_EQ(reload.starts, 0);
  clock.advance(1ms);
  EXPECT_EQ(reload.starts, 1);
  EXPECT_TRUE(card->isBusy());
  EXPECT_FALSE(button->isEnabled());
  EXPECT_FALSE(card->findChild<KivoSpinner*>("kivo_maintenance_spinner")->isHidden());
  // The spinner takes the place of the button's text, which comes back when the run ends.
  EXPECT_TRUE(button->text().isEmpty());

  clock.advance(12s);  // still running: this tick is skipped
  EXPECT_EQ(reload.starts, 1);
  reload.finish();
  EXPECT_FALSE(card->isBusy());
  EXPECT_TRUE(button->isEnabled());
  EXPECT_EQ(button->text(), "Retry Now");
  // The skipped tick is not made up for later: one more interval brings the count to 2, not 3.
  clock.advance(12s);
  EXPECT_EQ(reload.starts, 2);
  // Lets the second run end before the objects it uses are destroyed.
  reload.finish();
}

// Automatic retry is off here, so every start comes from a press or a direct call.
TEST(KivoMaintenanceCard, PressingWhileARetryRunsDoesNothingAndFailuresReenable) {
  Host host;
  ControlledReload reload;
  reload.fail = true;
  test::ManualTimeSource clock;
  auto* card = host.add(new KivoMaintenanceCard(reload.action(), false, 12s, clock));
  auto* button = card->findChild<QPushButton*>("kivo_maintenance_retry");
  QTest::mouseClick(button, Qt::LeftButton);
  EXPECT_EQ(reload.starts, 1);
  // Called directly because Qt drops clicks on a disabled button. This reaches the card's own
  // check for a running retry.
  card->triggerRetry();
  QTest::mouseClick(button, Qt::LeftButton);
  EXPECT_EQ(reload.starts, 1);
  reload.finish();  // the reload fails: swallowed, the card is ready again
  EXPECT_FALSE(card->isBusy());
  EXPECT_TRUE(button->isEnabled());
  // Five intervals pass without a start, which also shows that a manual retry does not switch the
  // schedule on.
  clock.advance(60s);  // automatic retry off
  EXPECT_EQ(reload.starts, 1);
}

// The clock outlives the card, so a timer left behind would call into a deleted widget. Two
// intervals pass without a start, and the clock holds no timer.
TEST(KivoMaintenanceCard, RemovalCancelsTheSchedule) {
  Host host;
  ControlledReload reload;
  test::ManualTimeSource clock;
  auto* card = host.add(new KivoMaintenanceCard(reload.action(), true, 12s, clock));
  delete card;
  clock.advance(24s);
  EXPECT_EQ(reload.starts, 0);
  EXPECT_EQ(clock.pendingTimerCount(), 0);
}

TEST(KivoSyncHintBanner, ShowsTheScreensTextsAndTheButtonInTheActiveLanguage) {
  Host host;
  ControlledReload reload;
  auto* banner = host.add(new KivoSyncHintBanner(reload.action(), "Offline copy", "Showing saved data."));
  EXPECT_EQ(labelText(banner, "kivo_sync_hint_title"), "Offline copy");
  EXPECT_EQ(labelText(banner, "kivo_sync_hint_message"), "Showing saved data.");
  EXPECT_EQ(banner->findChild<QPushButton*>("kivo_sync_hint_retry")->text(), "Retry now");
  Host arabic("ar");
  auto* arabicBanner = arabic.add(new KivoSyncHintBanner(reload.action(), "t", "m"));
  EXPECT_EQ(arabicBanner->findChild<QPushButton*>("kivo_sync_hint_retry")->text(), QString::fromUtf8("تحديث الآن"));
}

// The banner is busy for either of two reasons: the screen's flag, given at construction or by
// setBusy(), and a run of its own.
TEST(KivoSyncHintBanner, TheScreensBusyFlagShowsTheSpinnerAndDisablesTheButton) {
  Host host;
  ControlledReload reload;
  auto* banner = host.add(new KivoSyncHintBanner(reload.action(), "t", "m", true));
  auto* button = banner->findChild<QPushButton*>("kivo_sync_hint_retry");
  EXPECT_FALSE(button->isEnabled());
  EXPECT_FALSE(banner->findChild<KivoSpinner*>("kivo_sync_hint_spinner")->isHidden());
  // The flag also stops a direct call, not only clicks on the disabled button.
  banner->triggerRetry();
  EXPECT_EQ(reload.starts, 0);
  banner->setBusy(false);
  EXPECT_TRUE(button->isEnabled());
  QTest::mouseClick(button, Qt::LeftButton);
  EXPECT_EQ(reload.starts, 1);
  // The screen's flag is false now, so the banner's own run is what disables the button. It stays
  // disabled until finish() lets the run end.
  EXPECT_FALSE(button->isEnabled());
  QTest::mouseClick(button, Qt::LeftButton);
  EXPECT_EQ(reload.starts, 1);
  reload.finish();
  EXPECT_TRUE(button->isEnabled());
}

// The two widths lie on either side of the switch: 600 puts the button beside the notice, 480
// below it.
TEST(KivoSyncHintBanner, PutsTheButtonBesideTheNoticeOnlyWhenWideEnough) {
  ControlledReload reload;
  const struct {
    int width;
    bool beside;
  } cases[] = {{600, true}, {480, false}};
  for (const auto& c : cases) {
    QWidget column;
    auto* layout = new QVBoxLayout(&column);
    // Without margins the banner gets the full width of the case; the default ones would make it
    // narrower than the number says.
    layout->setContentsMargins(0, 0, 0, 0);
    auto* banner = new KivoSyncHintBanner(reload.action(), "Sync problem", "We could not refresh.");
    layout->addWidget(banner);
    column.resize(c.width, 300);
    column.show();
    // Layouts place their children lazily. The outer one runs first to give the banner its width,
    // then the banner's own can arrange for it.
    layout->activate();
    QCoreApplication::processEvents();
    banner->layout()->activate();
    const auto* notice = banner->findChild<QWidget*>("kivo_sync_hint_notice");
    const auto* button = banner->findChild<QPushButton*>("kivo_sync_hint_retry");
    // Nested layouts are activated too, so the rectangles read below are final.
    for (QLayout* l : banner->findChildren<QLayout*>()) l->activate();
    const QRect n = notice->geometry();
    const QRect b = button->geometry();
    EXPECT_EQ(banner->isWideArrangement(), c.beside) << c.width;
    if (c.beside) {
      // QRect::right() is the last pixel inside the notice, so this asks that the button starts no
      // earlier than there.
      EXPECT_GE(b.left(), n.right()) << c.width;
    } else {
      EXPECT_GE(b.top(), n.bottom()) << c.width;
      // The host is left to right, so the end side is the right: the button must start beyond the
      // middle of the notice.
      EXPECT_GT(b.left(), n.left() + n.width() / 2) << "the button sits at the end side";
    }
  }
}
