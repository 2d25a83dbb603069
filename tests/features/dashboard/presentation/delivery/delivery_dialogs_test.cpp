/*
 * Checks the delivery section's shared dialogs, snack bar and page bar, together with the fee and
 * distance arithmetic behind them. The arithmetic is tested as plain functions over tables of
 * cases. The dialogs answer through a task: a test starts it, finds the dialog's widgets with
 * openChild(), acts on them and then waits for the outcome. The snack bars run on a manual clock,
 * so their time passes only when a test advances it.
 */
#include "features/dashboard/presentation/screens/delivery/delivery_dialogs.h"

#include "core/utils/geodesic_distance.h"
#include "core/widgets/kivo_snack_bar.h"
#include "support/manual_time_source.h"
#include "support/qtry.h"
#include "support/task_outcome.h"
#include "support/test_timeouts.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <cmath>

namespace kivo::delivery {
namespace {

// Polls the top-level widgets for up to three seconds, because a dialog opened by a task may not
// be there at once. The name may belong to a visible child or to the window itself. The result of
// the wait is dropped, since a null pointer already says that nothing was found.
template <typename T>
T* openChild(const char* name) {
  T* found = nullptr;
  (void)kivo::test::waitFor(
      [&] {
        for (QWidget* top : QApplication::topLevelWidgets()) {
          if (T* child = top->findChild<T*>(QString::fromLatin1(name)); child && child->isVisible()) found = child;
          // A window with the right name but another type gives null here, so the search goes on.
          if (top->objectName() == QLatin1String(name) && top->isVisible()) found = qobject_cast<T*>(top);
        }
        return found != nullptr;
      },
      3000);
  return found;
}

TEST(DeliveryFeeEntry, ACommaReadsAsAPointAndOnlyAFiniteFeeAboveZeroPasses) {
  const QList<QPair<QString, std::optional<double>>> cases = {
      {"27,5", 27.5}, {" 30 ", 30.0}, {"1,000", 1.0}, {"0.01", 0.01},
      {"0", std::nullopt}, {"-3", std::nullopt}, {"abc", std::nullopt}, {"NaN", std::nullopt},
      {"Infinity", std::nullopt}, {"", std::nullopt}, {"1e999", std::nullopt},
  };
  for (const auto& [typed, fee] : cases) EXPECT_EQ(readDeliveryFee(typed), fee) << typed.toStdString();
  // Whole fees are filled in without decimals and others with two. A fee that could not be
  // accepted, such as zero or a negative one, leaves the field empty.
  const QList<QPair<std::optional<double>, QString>> prefills = {
      {30.0, "30"}, {27.5, "27.50"}, {0.0, ""}, {std::nullopt, ""}, {-4.0, ""}};
  for (const auto& [fee, text] : prefills) EXPECT_EQ(deliveryFeePrefill(fee), text);
}

TEST(DeliveryFeeEstimate, TwentyFiveForThreeKilometresThenFourPerStartedKilometre) {
  struct Case {
    std::optional<double> fee;
    std::optional<double> km;
    double expected;
  };
  const QList<Case> cases = {
      {std::nullopt, 2.5, 25},  {std::nullopt, 3.2, 29}, {std::nullopt, 5, 33},   {std::nullopt, 5.01, 37},
      {std::nullopt, std::nullopt, 25}, {0, 3.2, 29},    {std::nan(""), 3.2, 29}, {30, 1, 30},
      {30, 12, 30},             {25, 7.5, 45},           {25, 3, 25},             {25, std::nullopt, 25},
      {25.005, 10, 53},         {25.02, 10, 25.02},
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(estimateDeliveryFeeEgp(c.fee, c.km, std::nullopt, std::nullopt, std::nullopt, std::nullopt),
                     c.expected)
        << c.fee.value_or(-1) << " " << c.km.value_or(-1);
  }
  // Without a distance the store's and the customer's coordinates give it: about 4.7 km here.
  const double estimate = estimateDeliveryFeeEgp(std::nullopt, std::nullopt, 30.0444, 31.2357, 30.0626, 31.1914);
  // 1.7 km beyond the third make two started kilometres, so 25 + 2 × 4 = 33.
  EXPECT_DOUBLE_EQ(estimate, 33);
}

TEST(DeliveryDistance, IsTheEllipsoidalDistanceInWholeMetres) {
  EXPECT_EQ(haversineKm(30.0444, 31.2357, 30.0444, 31.2357), 0.0);
  // One missing coordinate is enough for there to be no distance, as opposed to the 0.0 of two
  // equal points.
  EXPECT_EQ(haversineKm(30.0444, std::nullopt, 30.0444, 31.2357), std::nullopt);
  // One degree of latitude at the equator is 110574.389 m on WGS84 (a sphere would give 111195).
  EXPECT_EQ(geodesicDistanceMetres(0, 0, 1, 0), 110574.0);
  // The same distance in kilometres: the metres are rounded first, so the result has at most three
  // decimals.
  EXPECT_EQ(haversineKm(0, 0, 1, 0), 110.574);
  // Flinders Peak to Buninyong, the classic worked example: 54972.271 m.
  EXPECT_EQ(geodesicDistanceMetres(-37.95103341666667, 144.42486788888888, -37.65282113888889, 143.92649552777777),
            54972.0);
  // Nearly antipodal points do not settle: no distance rather than a wrong one.
  EXPECT_EQ(geodesicDistanceMetres(0, 0, 0.5, 179.7), std::nullopt);
  EXPECT_EQ(haversineKm(0, 0, 0.5, 179.7), std::nullopt);
}

TEST(DeliveryAcceptFeeDialog, StaysOpenWithTheErrorUntilAFeeReadsThenAnswersIt) {
  QWidget page;
  page.resize(800, 600);
  page.show();
  // The task stays pending while the dialog is open. The suggested fee of 27.5 appears in the
  // field as "27.50".
  auto outcome = test::startTask(confirmAcceptWithDeliveryFee(&page, QStringLiteral("Accept #12?"), QStringLiteral("Accept"),
                                                               27.5, QStringLiteral("Accept order?")));
  QLineEdit* field = openChild<QLineEdit>("deliveryAcceptFeeField");
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(field->text(), "27.50");
  auto* confirmButton = field->window()->findChild<QPushButton*>("deliveryAcceptFeeConfirm");
  auto* error = field->window()->findChild<QLabel*>("deliveryAcceptFeeError");
  for (const char* bad : {"0", "NaN", "Infinity", ""}) {
    field->setText(QString::fromLatin1(bad));
    confirmButton->click();
    EXPECT_FALSE(error->isHidden()) << bad;
    // A rejected fee must leave the task unanswered, so that the same dialog can take the next
    // attempt.
    EXPECT_FALSE(outcome->done) << bad;
    QTest::keyClick(field, Qt::Key_1);  // any edit clears the error
    EXPECT_TRUE(error->isHidden()) << bad;
  }
  field->setText(QStringLiteral("27,5"));
  confirmButton->click();
  ASSERT_TRUE(outcome->wait());
  EXPECT_EQ(*outcome->value, (AcceptOrderConfirmationResult{true, 27.5}));
}

TEST(DeliveryAcceptFeeDialog, CancelAnswersNotConfirmedWithoutAFee) {
  QWidget page;
  page.resize(800, 600);
  page.show();
  auto outcome = test::startTask(confirmAcceptWithDeliveryFee(&page, QStringLiteral("Accept?"), QStringLiteral("Accept"),
                                                               std::nullopt, QStringLiteral("Accept order?")));
  QLineEdit* field = openChild<QLineEdit>("deliveryAcceptFeeField");
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(field->text(), "");
  // A valid fee is typed before cancelling, to show that it does not reach the answer.
  field->setText(QStringLiteral("40"));
  field->window()->findChild<QPushButton*>("deliveryAcceptFeeCancel")->click();
  ASSERT_TRUE(outcome->wait());
  EXPECT_EQ(*outcome->value, kAcceptNotConfirmed);
}

TEST(DeliveryPrompt, ABlankAnswerIsNoAnswer) {
  QWidget page;
  page.resize(800, 600);
  page.show();
  auto outcome = test::startTask(promptText(&page, QStringLiteral("Send"), QStringLiteral("Type your reply"),
                                            QStringLiteral("old"), QStringLiteral("Reply")));
  auto* field = openChild<QPlainTextEdit>("kivoPromptField");
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(field->toPlainText(), "old");
  EXPECT_EQ(field->placeholderText(), "Type your reply");
  // The old text is replaced by blanks and then saved, not cancelled. The caller still receives no
  // value, so it cannot tell a blank answer from none.
  field->setPlainText(QStringLiteral("   "));
  field->window()->findChild<QPushButton*>("kivoPromptSave")->click();
  ASSERT_TRUE(outcome->wait());
  EXPECT_EQ(*outcome->value, std::nullopt);
}

TEST(DeliverySnackBar, ReplacesTheOneShownAndStaysWhileItHasAnAction) {
  test::ManualTimeSource time;
  QWidget window;
  window.resize(600, 400);
  window.show();
  showDeliverySnackBar(&window, QStringLiteral("First"), DeliverySnackBarTone::success, std::nullopt, time);
  // The clock has not moved since the first message, so the second must take its place at once and
  // not queue behind it.
  showDeliverySnackBar(&window, QStringLiteral("Second"), DeliverySnackBarTone::error, std::nullopt, time);
  KivoSnackBar* shown = KivoSnackBar::current(&window);
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->message(), "Second");
  ASSERT_NE(shown->closeButton(), nullptr);
  // Three seconds are enough to remove a message without an action. The one below has an action
  // and must outlast thirty.
  time.advance(std::chrono::seconds(3));
  EXPECT_EQ(KivoSnackBar::current(&window), nullptr);

  bool toppedUp = false;
  KivoSnackBar* warning = showDeliverySnackBar(&window, QStringLiteral("Low wallet"), DeliverySnackBarTone::warning,
                                               DeliverySnackBarAction{QStringLiteral("Top up"), [&] { toppedUp = true; }}, time);
  EXPECT_EQ(warning->tone(), KivoSnackBarTone::warning);
  EXPECT_EQ(outlinedSnackBarToneColor(&window, KivoSnackBarTone::warning), QColor(0xE0, 0xA1, 0x1B));
  time.advance(std::chrono::seconds(30));
  ASSERT_EQ(KivoSnackBar::current(&window), warning);
  warning->actionButton()->click();
  EXPECT_TRUE(toppedUp);
  // Pressing the action runs its callback and also closes the bar, which time alone did not do.
  EXPECT_EQ(KivoSnackBar::current(&window), nullptr);
}

TEST(DeliveryPageBar, ShowsNothingForOnePageAndMirrorsItsArrowsRightToLeft) {
  QWidget host;
  // With a single page the bar takes no height, so it leaves no gap in a layout.
  DeliveryPaginationBar single(1, 1, {}, {}, 3, &host);
  EXPECT_TRUE(single.isEmptyBar());
  EXPECT_EQ(single.height(), 0);

  // The first callback is for the next page and the second for the previous one. On page 1 there
  // is no previous callback and that button is disabled.
  DeliveryPaginationBar first(1, 3, [] {}, {}, 25, &host);
  EXPECT_EQ(first.labelText(), "Page 1 of 3 — 25 items");
  EXPECT_FALSE(first.previousButton()->isEnabled());
  EXPECT_TRUE(first.nextButton()->isEnabled());
  EXPECT_EQ(first.previousButton()->toolTip(), "Prev");
  EXPECT_EQ(first.previousButton()->property("chevron").toString(), "left");

  QWidget arabicHost;
  arabicHost.setLocale(QLocale(QLocale::Arabic, QLocale::Egypt));
  arabicHost.setLayoutDirection(Qt::RightToLeft);
  int pressed = 0;
  // The two callbacks count in opposite directions, so the final value of 1 proves that the next
  // button ran its own.
  DeliveryPaginationBar arabic(2, 3, [&] { ++pressed; }, [&] { --pressed; }, 25, &arabicHost);
  EXPECT_EQ(arabic.labelText(), QStringLiteral("صفحة 2 من 3 — 25 عنصر"));
  EXPECT_EQ(arabic.nextButton()->toolTip(), QStringLiteral("التالي"));
  // Only the drawing is mirrored: the previous button points right in a right-to-left layout, but
  // each button keeps its meaning.
  EXPECT_EQ(arabic.previousButton()->property("chevron").toString(), "right");
  EXPECT_EQ(arabic.nextButton()->property("chevron").toString(), "left");
  arabic.nextButton()->click();
  EXPECT_EQ(pressed, 1);
}

// Shown in a window, the label reads whole while it has the room and is cut with an ellipsis only
// when it has not, in both languages.
TEST(DeliveryPageBar, ItsTextIsCutOnlyWhenItsLabelHasNoRoomForIt) {
  struct Case {
    bool arabic;
    int windowWidth;
    QString shown;  // the whole text, or empty for one cut to fit
  };
  const Case cases[] = {
      {false, 700, QStringLiteral("Page 1 of 12 — 114 items")},
      {true, 700, QStringLiteral("صفحة 1 من 12 — 114 عنصر")},
      {false, 150, QString()},
      {true, 150, QString()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.windowWidth);
    QWidget window;
    if (c.arabic) {
      window.setLocale(QLocale(QLocale::Arabic, QLocale::Egypt));
      window.setLayoutDirection(Qt::RightToLeft);
    }
    auto* column = new QVBoxLayout(&window);
    auto* bar = new DeliveryPaginationBar(1, 12, [] {}, {}, 114, &window);
    column->addWidget(bar);
    window.resize(c.windowWidth, 120);
    window.show();
    // Lets the layout run, so that the label has its final width and the text has been fitted to
    // it before it is read.
    QApplication::processEvents();
    auto* label = bar->findChild<QLabel*>(QStringLiteral("deliveryPaginationLabel"));
    ASSERT_NE(label, nullptr);
    if (!c.shown.isEmpty()) {
      EXPECT_EQ(label->text().toStdString(), c.shown.toStdString());
    } else {
      EXPECT_TRUE(label->text().endsWith(QChar(0x2026))) << label->text().toStdString();
      // Ending in an ellipsis is not enough: the shortened text must also fit the width inside the
      // label.
      EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->contentsRect().width());
    }
  }
}

}  // namespace
}  // namespace kivo::delivery
