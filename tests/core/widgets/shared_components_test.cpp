/*
 * Builds shared widgets, clicks, resizes or times them, and compares what their accessors report
 * with fixed texts, colours and geometry. Tests that depend on a theme, a language or a place for
 * messages start from a Window and give its root to the widgets as parent. Snack bar timing runs
 * on a manual clock that the test moves forward itself, so durations are checked without waiting.
 * A bar that has left may be hidden or already deleted, so tests watch it through a QPointer and
 * accept either.
 */
#include "core/l10n/localization_scope.h"
#include "core/platform/engine_binding.h"
#include "core/theme/kivo_theme.h"
#include "core/widgets/copyable_phone_text.h"
#include "core/widgets/dashboard_empty_state.h"
#include "core/widgets/glass_card.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/kivo_logo_badge.h"
#include "core/widgets/kivo_snack_bar.h"
#include "core/widgets/rating_input_stars.h"
#include "core/widgets/soft_card.h"

#include "support/manual_time_source.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>

using namespace kivo;
using namespace std::chrono_literals;

namespace {
// A shown window with a theme and a language, as screens live in.
struct Window {
  // The language and theme are in place before a test adds its widgets. The 600 by 400 size is
  // part of the contract: the snack bar placement test works out its expected edges from it.
  explicit Window(const QString& language = "en", bool dark = false) {
    const QLocale locale(language);
    scope = new LocalizationScope(&root, locale);
    applyTheme(&root, dark ? KivoTheme::dark(locale) : KivoTheme::light(locale), locale);
    root.resize(600, 400);
    // Shown here because a child counts as visible in Qt only when its ancestors are shown too,
    // and several tests check isVisible().
    root.show();
  }
  QWidget root;
  LocalizationScope* scope;
};
}  // namespace

// The table pins the lower limit: six digits are refused, seven accepted. Other refused values
// have digits enough and fail on one kind of character: "12.345.678" has eight digits but also
// dots, and the Arabic-Indic number has eleven digits that are not ASCII.
TEST(PhoneLikeness, CountsOnlyAsciiDigitsSignsAndBlanks) {
  const struct {
    const char* value;
    bool phone;
  } cases[] = {
      {"+20 (10) 1234-5678", true}, {"  01012345678  ", true}, {"1234567", true},
      {"123456", false},            {"+20 10 abc 5678", false}, {"", false},
      {"   ", false},               {"٠١٠١٢٣٤٥٦٧٨", false},   {"0101234567x", false},
      {"12.345.678", false},
  };
  // The source strings are UTF-8, which the Arabic-Indic row needs to arrive intact. The streamed
  // value names the row that failed.
  for (const auto& c : cases) EXPECT_EQ(isLikelyPhoneValue(QString::fromUtf8(c.value)), c.phone) << c.value;
}

TEST(CopyablePhoneText, ClickCopiesTheNumberAsShownAndConfirms) {
  Window window;
  // The blanks around the number are dropped, while the brackets, inner blanks and hyphen survive
  // in the text, the clipboard and the confirmation alike.
  auto* text = new CopyablePhoneText("  +20 (10) 1234-5678 ", &window.root);
  text->show();
  EXPECT_TRUE(text->isCopyable());
  EXPECT_EQ(text->toolTip(), "Copy");
  EXPECT_EQ(text->text(), "+20 (10) 1234-5678");
  EXPECT_EQ(text->layoutDirection(), Qt::LeftToRight);
  QTest::mouseClick(text, Qt::LeftButton);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "+20 (10) 1234-5678");
  KivoSnackBar* bar = KivoSnackBar::current(&window.root);
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->message(), "Phone: +20 (10) 1234-5678");
}

TEST(CopyablePhoneText, ConfirmsInArabicAndLeavesPlainTextAlone) {
  Window window("ar");
  test::ManualTimeSource clock;
  // copyPhoneToClipboard takes no clock, so the override must stand before the copy for
  // clock.advance to drive the confirmation's timeout.
  test::ScopedSystemTimeOverride useClock(clock);
  auto* phone = new CopyablePhoneText("01012345678", &window.root);
  auto* plain = new CopyablePhoneText("Cairo 12", &window.root);
  EXPECT_FALSE(plain->isCopyable());
  EXPECT_TRUE(plain->toolTip().isEmpty());
  EXPECT_EQ(phone->layoutDirection(), Qt::LeftToRight);  // even inside the right-to-left window
  copyPhoneToClipboard(phone, " 01012345678 ");  // not shown yet: copied without a confirmation
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "01012345678");
  EXPECT_EQ(KivoSnackBar::current(&window.root), nullptr);
  // The same call as before now brings a confirmation; the widget being shown is the one thing
  // that changed.
  phone->show();
  copyPhoneToClipboard(phone, " 01012345678 ");
  KivoSnackBar* bar = KivoSnackBar::current(&window.root);
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->message(), QString::fromUtf8("الهاتف: 01012345678"));
  QPointer<KivoSnackBar> guard(bar);
  // This confirmation is gone after 2 seconds, sooner than the 3 seconds other tests here pass for
  // their bars.
  clock.advance(2s);
  EXPECT_TRUE(guard.isNull() || guard->isHidden());
}

// Values outside 0 to 5 are pulled to the nearer end: 7 fills five stars and -1 fills none.
TEST(RatingInputStars, ClampsTheValueShown) {
  const struct {
    int value;
    int filled;
  } cases[] = {{7, 5}, {-1, 0}, {3, 3}, {0, 0}, {5, 5}};
  for (const auto& c : cases) {
    RatingInputStars stars(c.value, {});
    int filled = 0;
    // Stars are numbered from 1. This counts the filled ones and does not look at which they are.
    for (int n = 1; n <= 5; ++n) filled += stars.isStarFilled(n) ? 1 : 0;
    EXPECT_EQ(filled, c.filled) << c.value;
  }
}

TEST(RatingInputStars, PressingAStarReportsItsNumberOnlyWhenEnabled) {
  // No star has the number 0, so a 0 left here means that no press was reported.
  int chosen = 0;
  RatingInputStars enabled(1, [&chosen](int n) { chosen = n; });
  enabled.show();
  EXPECT_EQ(enabled.star(3)->toolTip(), "3/5");
  QTest::mouseClick(enabled.star(4), Qt::LeftButton);
  EXPECT_EQ(chosen, 4);

  // The first half left 4 here; without the reset the last check would fail although the disabled
  // stars reported nothing.
  chosen = 0;
  RatingInputStars inert(1, [&chosen](int n) { chosen = n; }, false);
  inert.show();
  EXPECT_FALSE(inert.star(2)->isEnabled());
  QTest::mouseClick(inert.star(2), Qt::LeftButton);
  EXPECT_EQ(chosen, 0);
}

// The border colour is an optional: no value means that no border is drawn, whatever colour was
// passed. The second card leaves the bordered option out, which shows that it defaults to true.
TEST(GlassCard, BorderFollowsBorderedEvenWithAColourGiven) {
  GlassCard unbordered(GlassCard::Options{.bordered = false, .borderColor = QColor(Qt::red)});
  EXPECT_FALSE(unbordered.drawnBorderColor().has_value());
  GlassCard bordered(GlassCard::Options{.borderColor = QColor(Qt::red)});
  EXPECT_EQ(bordered.drawnBorderColor(), QColor(Qt::red));
}

TEST(GlassCard, FillsByTheme) {
  Window light;
  auto* lightCard = new GlassCard(&light.root);
  EXPECT_EQ(lightCard->fillColor(), QColor::fromRgbF(1, 1, 1, 0.94f));
  // The expected colours get their alpha through setAlphaF because QColor stores alpha as a
  // rounded integer; built this way, both sides round alike and can be compared exactly.
  QColor lightBorder(0xE6, 0xD8, 0xB7);
  lightBorder.setAlphaF(0.55f);
  EXPECT_EQ(lightCard->drawnBorderColor(), lightBorder);

  Window dark("en", true);
  auto* darkCard = new GlassCard(&dark.root);
  QColor darkFill(0x1C, 0x1C, 0x1C);
  darkFill.setAlphaF(0.92f);
  EXPECT_EQ(darkCard->fillColor(), darkFill);
  // Read back as a fraction, the stored alpha is not exactly 0.20 or 0.05, hence the tolerance.
  EXPECT_NEAR(darkCard->shadowColor().alphaF(), 0.20, 1e-3);
  EXPECT_NEAR(lightCard->shadowColor().alphaF(), 0.05, 1e-3);
  // A background given in the options wins over the fill of the dark theme around the card.
  auto* override = new GlassCard(GlassCard::Options{.backgroundColor = QColor(Qt::blue)}, &dark.root);
  EXPECT_EQ(override->fillColor(), QColor(Qt::blue));

  // The same border tone as the light glass card's, but opaque instead of at 0.55.
  auto* soft = new SoftCard({16, 16, 16, 16}, 24, &light.root);
  EXPECT_EQ(soft->borderColor(), QColor(0xE6, 0xD8, 0xB7));
}

// Cards hand their content's height-for-width on: inside a scrolling column of any width, a
// long wrapped text gets every line it needs, and the card grows around it.
TEST(Cards, GiveWrappedTextTheHeightItNeedsAtEveryWidth) {
  const QString longText = QStringLiteral(
      "Set zones, assign drivers, and keep timelines predictable, so that every order reaches its "
      "customer on time and nobody has to ask where it is.");
  // Factories rather than finished cards, since the scroll area of each round owns its content and
  // deletes it at the end of that round.
  const std::function<QWidget*(QLabel*)> makers[] = {
      [](QLabel* label) {
        auto* card = new GlassCard;
        card->setChild(label);
        return static_cast<QWidget*>(card);
      },
      [](QLabel* label) {
        auto* card = new SoftCard;
        card->setChild(label);
        return static_cast<QWidget*>(card);
      },
  };
  // Kind 0 is the GlassCard and 1 the SoftCard; the bound must follow the length of makers.
  for (int kind = 0; kind < 2; ++kind) {
    for (const int width : {160, 240, 420}) {
      SCOPED_TRACE(testing::Message() << "card " << kind << " at " << width);
      QScrollArea scroll;
      // Lets the scroll area fit the body to its viewport, so the width under test reaches the
      // card and its label.
      scroll.setWidgetResizable(true);
      scroll.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
      auto* body = new QWidget;
      auto* column = new QVBoxLayout(body);
      auto* label = new QLabel(longText);
      label->setWordWrap(true);
      QWidget* card = makers[kind](label);
      column->addWidget(card);
      // Takes up the spare height, so a card cannot pass merely by being stretched to fill the
      // viewport.
      column->addStretch();
      scroll.setWidget(body);
      scroll.resize(width, 200);
      scroll.show();
      // The layouts must have settled before any height is read.
      QCoreApplication::processEvents();
      // Guards the test itself: text that fitted on one or two lines would prove nothing about
      // wrapping.
      EXPECT_GE(label->heightForWidth(label->width()), 3 * label->fontMetrics().height());  // wrapped
      EXPECT_GE(label->height(), label->heightForWidth(label->width()));
      // Maps the label's lower edge into the card and asks for 16 pixels of padding beneath it: a
      // label ending at 116 needs a card at least 132 high.
      EXPECT_GE(card->height(), label->mapTo(card, QPoint(0, label->height())).y() + 16);
    }
  }
}

TEST(KivoLogoBadge, ShowsTheBundledMarkAtItsSize) {
  const QString previous = EngineBinding::assetsPath();
  // KIVO_TEST_BIN_DIR must be set when this runs; if it is not, the path shrinks to
  // "/data/kivo_assets" at the root of the file system.
  EngineBinding::initForTests(nullptr, qEnvironmentVariable("KIVO_TEST_BIN_DIR") + "/data/kivo_assets");
  KivoLogoBadge badge(48, false);
  // The path is put back before the checks, so that other tests find their own. The badge must
  // therefore have loaded its mark while it was constructed.
  EngineBinding::initForTests(nullptr, previous);
  EXPECT_EQ(badge.size(), QSize(48, 48));
  EXPECT_FALSE(badge.mark().isNull());
  EXPECT_FALSE(badge.isFramed());
}

TEST(KivoSnackBar, IsRedByDefaultAndGreenForSuccess) {
  Window window;
  test::ManualTimeSource clock;
  KivoSnackBar* error = showKivoSnackBar(&window.root, "Failed", std::nullopt, {}, 3s, KivoSnackBarTone::error, clock);
  ASSERT_NE(error, nullptr);
  EXPECT_EQ(error->backgroundColor(), QColor(0xB4, 0x23, 0x18));
  EXPECT_EQ(error->message(), "Failed");
  EXPECT_TRUE(error->isVisible());
  // This replaces the error bar, which may be deleted from here on, so that pointer is not read
  // again.
  KivoSnackBar* success = showKivoSnackBar(&window.root, "Saved", std::nullopt, {}, 3s, KivoSnackBarTone::success,
                                           clock);
  EXPECT_EQ(success->backgroundColor(), QColor(0x14, 0x8A, 0x3B));
  // Placement: floating with margins 16 at the sides and 18 below.
  EXPECT_EQ(success->geometry().left(), 16);
  // QRect's right() and bottom() name the last pixel inside, hence the extra 1: 600 - 16 - 1 gives
  // 583, and 400 - 18 - 1 gives 381.
  EXPECT_EQ(success->geometry().right(), 600 - 16 - 1);
  EXPECT_EQ(success->geometry().bottom(), 400 - 18 - 1);
}

// The clock is never advanced here, so the first bar can have gone only because the second came.
TEST(KivoSnackBar, ANewOneReplacesTheShownOneAtOnce) {
  Window window;
  test::ManualTimeSource clock;
  KivoSnackBar* first = showKivoSnackBar(&window.root, "One", std::nullopt, {}, 3s, KivoSnackBarTone::error, clock);
  QPointer<KivoSnackBar> firstGuard(first);
  KivoSnackBar* second = showKivoSnackBar(&window.root, "Two", std::nullopt, {}, 3s, KivoSnackBarTone::error, clock);
  EXPECT_TRUE(firstGuard.isNull() || firstGuard->isHidden());
  EXPECT_EQ(KivoSnackBar::current(&window.root), second);
}

TEST(KivoSnackBar, LeavesAfterItsDurationUnlessItHasAnAction) {
  Window window;
  test::ManualTimeSource clock;
  QPointer<KivoSnackBar> timed =
      showKivoSnackBar(&window.root, "Bye", std::nullopt, {}, 3s, KivoSnackBarTone::error, clock);
  // Probes both sides of the limit: still visible at 2999 ms, gone at exactly 3000 ms.
  clock.advance(2999ms);
  EXPECT_TRUE(timed && timed->isVisible());
  clock.advance(1ms);
  EXPECT_TRUE(timed.isNull() || timed->isHidden());

  int actions = 0;
  QPointer<KivoSnackBar> withAction =
      showKivoSnackBar(&window.root, "Undo?", QString("Undo"), [&actions] { ++actions; }, 3s,
                       KivoSnackBarTone::success, clock);
  // The 3 seconds passed above do not count for a bar with an action; it is still there after a
  // minute. Pressing the action runs it once and also closes the bar.
  clock.advance(60s);
  ASSERT_TRUE(withAction && withAction->isVisible());
  ASSERT_NE(withAction->actionButton(), nullptr);
  EXPECT_EQ(withAction->actionButton()->text(), "Undo");
  QTest::mouseClick(withAction->actionButton(), Qt::LeftButton);
  EXPECT_EQ(actions, 1);
  EXPECT_TRUE(withAction.isNull() || withAction->isHidden());
}

// One with an action stays until it is dismissed, so it always offers a close button, which
// leaves without running the action.
TEST(KivoSnackBar, OneWithAnActionCanBeClosedWithoutRunningIt) {
  Window window;
  test::ManualTimeSource clock;
  int actions = 0;
  // Both rounds share this counter, so the zero checked after the loop covers the filled and the
  // outlined bar.
  const auto action = [&actions] { ++actions; };
  const struct {
    const char* name;
    std::function<KivoSnackBar*()> show;
  } cases[] = {
      {"filled",
       [&] { return showKivoSnackBar(&window.root, "Sent.", QString("Track"), action, 3s, KivoSnackBarTone::success, clock); }},
      {"outlined",
       [&] { return showOutlinedSnackBar(&window.root, "Low.", KivoSnackBarTone::warning, QString("Top up"), action, 3s, clock); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QPointer<KivoSnackBar> snack = c.show();
    ASSERT_NE(snack->closeButton(), nullptr);
    EXPECT_TRUE(snack->closeButton()->isVisible());
    EXPECT_NE(snack->closeButton()->toolTip(), QString());
    clock.advance(60s);
    ASSERT_TRUE(snack && snack->isVisible());
    QTest::mouseClick(snack->closeButton(), Qt::LeftButton);
    EXPECT_TRUE(snack.isNull() || snack->isHidden());
    // Closing must also clear the window's current bar, which leaves the next round a clean start.
    EXPECT_EQ(KivoSnackBar::current(&window.root), nullptr);

  }
  EXPECT_EQ(actions, 0);
  // Without an action it leaves by itself and has no close button.
  EXPECT_EQ(showKivoSnackBar(&window.root, "Saved.", std::nullopt, {}, 3s, KivoSnackBarTone::success, clock)->closeButton(),
            nullptr);
}

TEST(DashboardEmptyState, StandsInARowFrom520AndStacksAtTheStartBelow) {
  for (const char* language : {"en", "ar"}) {
    SCOPED_TRACE(language);
    Window window(language);
    auto* retry = new QPushButton("Retry");
    auto* state = new DashboardEmptyState({.title = "Failed", .message = "Failed to load.", .action = retry},
                                          &window.root);
    const bool rtl = QString(language) == "ar";
    window.root.setLayoutDirection(rtl ? Qt::RightToLeft : Qt::LeftToRight);
    state->show();

    // At 560 wide the parts stand in a row; further down, 519 must already stack them.
    state->setGeometry(0, 0, 560, 160);
    QApplication::processEvents();
    ASSERT_TRUE(state->laidOutInRow());
    const QRect icon = state->iconLabel()->geometry();
    const QRect action = retry->geometry();
    // The icon leads and the action closes the row, in the reading direction.
    EXPECT_EQ(rtl, icon.x() > action.x());
    // Centres are compared in steps of ten pixels, so small differences from the parts' heights do
    // not matter: 71 and 78 both give 7.
    EXPECT_EQ(icon.center().y() / 10, action.center().y() / 10);

    state->setGeometry(0, 0, 519, 260);
    QApplication::processEvents();
    ASSERT_FALSE(state->laidOutInRow());
    const QRect stackedIcon = state->iconLabel()->geometry();
    const QRect stackedAction = retry->geometry();
    EXPECT_LT(stackedIcon.bottom(), stackedAction.top());
    // The stacked parts must share the edge where reading starts, and the button must stay within
    // that half of their common parent.
    const int inner = state->iconLabel()->parentWidget()->width();
    if (rtl) {
      EXPECT_EQ(stackedIcon.right(), stackedAction.right());
      EXPECT_GT(stackedAction.left(), inner / 2);
    } else {
      EXPECT_EQ(stackedIcon.left(), stackedAction.left());
      EXPECT_LT(stackedAction.right(), inner / 2);
    }
    // geometry() is relative to the parent, so the comparisons above mean something only if both
    // parts have the same one. It also shows that the button, made without a parent, was taken in.
    EXPECT_EQ(retry->parentWidget(), state->iconLabel()->parentWidget());
  }
}

TEST(DashboardEmptyState, DrawsTheInformationIconInTheSecondaryColourUnlessGivenOthers) {
  Window window("en", true);
  auto* plain = new DashboardEmptyState({.title = "No results.", .message = "No favorites yet."}, &window.root);
  auto* own = new DashboardEmptyState(
      {.title = "Loading", .message = "", .icon = "inventory_2", .iconColor = QColor(0xFFC62828)}, &window.root);
  plain->show();
  own->show();
  QApplication::processEvents();
  // The same theme that Window applied, so the expected colours follow the theme's values instead
  // of repeating them.
  const KivoTheme dark = KivoTheme::dark(QLocale("en"));
  EXPECT_EQ(plain->iconLabel()->iconName(), "info");
  EXPECT_EQ(plain->iconLabel()->iconColor(), dark.brand.mutedText);
  EXPECT_EQ(own->iconLabel()->iconName(), "inventory_2");
  EXPECT_EQ(own->iconLabel()->iconColor(), QColor(0xFFC62828));
  // Found by object name, so renaming the label inside the widget breaks this lookup.
  auto* message = plain->findChild<QLabel*>("dashboard_empty_state_message");
  ASSERT_NE(message, nullptr);
  EXPECT_EQ(message->palette().color(QPalette::WindowText), dark.brand.mutedText);
  // An empty message hides its label instead of leaving a blank line. isVisibleTo asks about the
  // label within its widget, whatever the state of the window.
  EXPECT_FALSE(own->findChild<QLabel*>("dashboard_empty_state_message")->isVisibleTo(own));
  EXPECT_TRUE(plain->findChild<QLabel*>("dashboard_empty_state_title")->font().bold());
}
