/*
 * Drives the captain's history, feedback and profile screens against a fake service and reads back
 * what their widgets show. A test first registers the answers, then builds the screen from deps(),
 * shows it and waits for loading to end before it looks at labels or presses buttons. Requests are
 * recorded, so the tests also check what was sent and how often. Delayed answers are held until
 * the test moves the fake clock, which lets it choose the order in which they arrive.
 */
#include "features/dashboard/presentation/captain/captain_test_support.h"
#include "features/dashboard/presentation/screens/captain/captain_feedbacks_screen.h"
#include "features/dashboard/presentation/screens/captain/captain_history_screen.h"
#include "features/dashboard/presentation/screens/captain/captain_profile_screen.h"

#include <QComboBox>
#include <QLineEdit>
#include <QNetworkAccessManager>

namespace kivo {
namespace {

using namespace std::chrono_literals;
using test::FakeResponse;

const QString kHistory = QStringLiteral("/api/captain/rides/history");
const QString kFeedbacks = QStringLiteral("/api/captain/rides/feedbacks");
const QString kProfile = QStringLiteral("/api/customer/rides/captain-profile");
const QString kVehicle = QStringLiteral("/api/captain/rides/profile/vehicle");

// Adds two helpers for these tests: one presses a button by object name, the other reads one label
// from each visible card.
class CaptainAccountPages : public test::CaptainScreenTest {
protected:
  void clickShown(const QString& name) {
    auto* button = shown<QAbstractButton>(name);
    // A failed ASSERT returns from this helper only. The calling test goes on, so a missing button
    // can cause further failures after this one.
    ASSERT_NE(button, nullptr) << name.toStdString();
    button->click();
    // Runs the events the click has queued, so the caller sees the screen after its first
    // reaction.
    QCoreApplication::processEvents();
  }
  // The texts of one child of every visible card named `card`.
  QStringList column(const QString& card, const char* child) const {
    QStringList texts;
    for (QWidget* found : m_window->findChildren<QWidget*>(card)) {
      // Cards that are hidden, or on a page that is not showing, must not count as part of the
      // list.
      if (!found->isVisible()) continue;
      auto* label = found->findChild<QLabel*>(QString::fromLatin1(child));
      if (!label) {
        // A card without the label adds a dash, so each visible card has one entry and the
        // positions match between columns.
        texts << QStringLiteral("-");
        continue;
      }
      // The fullText property is preferred where a label has one. property() gives an invalid
      // QVariant if it was never set, and then text() is read.
      const QVariant full = label->property("fullText");
      texts << (full.isValid() ? full.toString() : label->text());
    }
    return texts;
  }
};

TEST_F(CaptainAccountPages, HistoryComparesTabsLowerCasedButColoursOnlyExactlyCompleted) {
  // The first ride differs from the second in the case of its status. It is labelled "Completed"
  // all the same, but gets neither a profit line nor the green fare, which need exactly
  // "completed".
  const Json rides = Json::array({
      Json{{"id", 1}, {"status", "Completed"}, {"final_fare", 100}, {"distance_km", 12.0},
           {"completed_at", "not a date"}, {"created_at", "2024-03-07T09:05:00Z"}},
      Json{{"id", 2}, {"status", "completed"}, {"final_fare", 200}, {"distance_km", 12}, {"completed_at", "2024-03-07T11:05:00+02:00"},
           {"rating", 4.5}, {"rating_comment", "Great"}},
      Json{{"id", 3}, {"status", "cancelled"}, {"estimated_fare", 55.5}},
  });
  // The empty "rides" list is there to show that "data" is the one read.
  m_service.on("GET", kHistory, FakeResponse::json(200, Json{{"data", rides}, {"rides", Json::array()}}));
  auto* screen = new CaptainHistoryScreen(deps());
  showScreen(screen);
  QTRY_VERIFY(!screen->loading());
  EXPECT_EQ(m_service.requestsTo("GET", kHistory).first().queryValue(QStringLiteral("page")), QStringLiteral("1"));
  EXPECT_EQ(column(QStringLiteral("captainHistoryCard"), "captainHistoryFare"), (QStringList{"100 EGP", "200 EGP", "55.50 EGP"}));
  // Only the second ride has a profit: 200 without stated earnings gives 170.
  EXPECT_EQ(column(QStringLiteral("captainHistoryCard"), "captainHistoryProfit"), (QStringList{"-", "Profit: 170 EGP", "-"}));
  EXPECT_EQ(column(QStringLiteral("captainHistoryCard"), "captainHistoryStatus"), (QStringList{"Completed", "Completed", "Cancelled"}));
  EXPECT_EQ(column(QStringLiteral("captainHistoryCard"), "captainHistoryDistance"), (QStringList{"12.0 km", "12 km", "-"}));
  // The first ride has a readable created_at, but its completed_at is present and unreadable, so
  // no date is shown. The second is converted from +02:00 to UTC.
  EXPECT_EQ(column(QStringLiteral("captainHistoryCard"), "captainHistoryDate"), (QStringList{"-", "2024-03-07 09:05", "-"}));
  EXPECT_EQ(column(QStringLiteral("captainHistoryCard"), "captainHistoryComment"), (QStringList{"-", "“Great”", "-"}));
  QStringList colours;
  for (QLabel* fare : m_window->findChildren<QLabel*>(QStringLiteral("captainHistoryFare"))) colours << fare->property("fareColour").toString();
  EXPECT_EQ(colours, (QStringList{"grey", "green", "grey"}));
  clickShown(QStringLiteral("captainHistoryTab_completed"));
  // The tab matches without regard to case, so "Completed" is listed as well.
  QTRY_COMPARE(column(QStringLiteral("captainHistoryCard"), "captainHistoryCode"), (QStringList{"#1", "#2"}));
  // The number on the All tab still covers the three loaded rides, not the two now listed.
  EXPECT_EQ(shown<QPushButton>(QStringLiteral("captainHistoryTab_all"))->text(), "All (3)");
}

TEST_F(CaptainAccountPages, HistoryShowsTheErrorViewOnlyWithoutRides) {
  // The answers are used up in this order: the first load, the retry and the refresh.
  m_service.onSequence("GET", kHistory,
                       {FakeResponse::json(200, Json{{"data", Json::array({Json{{"id", 1}}, 7})}}),
                        FakeResponse::json(200, Json{{"rides", Json::array({Json{{"id", 4}, {"status", "cancelled"}}})}}),
                        FakeResponse::json(500, Json{{"message", "down"}})});
  auto* screen = new CaptainHistoryScreen(deps());
  showScreen(screen);
  QTRY_VERIFY(!screen->loading());
  // An element that is not an object fails the whole load.
  EXPECT_NE(shown("captainHistoryError"), nullptr);
  clickShown(QStringLiteral("captainHistoryRetry"));
  QTRY_COMPARE(column(QStringLiteral("captainHistoryCard"), "captainHistoryCode"), (QStringList{"#4"}));
  clickShown(QStringLiteral("captainHistoryRefresh"));
  // Waiting for the error as well tells the failed refresh apart from the successful load before
  // it.
  QTRY_VERIFY(!screen->loading() && screen->error().has_value());
  // The refresh failed, but ride 4 is still held. The list stays and the full error view is not
  // shown.
  EXPECT_EQ(shown("captainHistoryError"), nullptr);
  EXPECT_EQ(column(QStringLiteral("captainHistoryCard"), "captainHistoryCode"), (QStringList{"#4"}));
}

TEST_F(CaptainAccountPages, FeedbackBarsAreClampedAndEmptyWithoutATotal) {
  // The first answer claims three five-star votes with a total of 0, which must give empty bars.
  // In the second, 9 of 4 is clamped to 1 and 1 of 4 gives 0.25.
  m_service.onSequence("GET", kFeedbacks,
                       {FakeResponse::json(200, Json{{"summary", {{"total", 0}, {"stars_breakdown", {{"5", 3}}}}}, {"ratings", Json::array()}}),
                        FakeResponse::json(200, Json{{"summary", {{"average", 4.25}, {"total", 4}, {"stars_breakdown", {{"5", 9}, {"4", 1}}}}},
                                                     {"ratings", Json::array({Json{{"rating_comment", "  "}}, Json{{"rating", 2}, {"rating_comment", " ok "}}})}})});
  auto* screen = new CaptainFeedbacksScreen(deps());
  showScreen(screen);
  QTRY_VERIFY(!screen->loading());
  const auto fractions = [this] {
    QList<double> shares;
    for (int star = 5; star >= 1; --star) {
      QWidget* bar = shown(QStringLiteral("captainFeedbackBar_%1").arg(star));
      // A missing bar gives -1, which cannot be mistaken for an empty bar at 0.
      shares << (bar ? bar->property("fraction").toDouble() : -1);
    }
    return shares;
  };
  EXPECT_EQ(fractions(), (QList<double>{0, 0, 0, 0, 0}));
  EXPECT_NE(shown("captainFeedbacksEmpty"), nullptr);
  EXPECT_EQ(label("captainFeedbacksAverage"), "5.0");
  clickShown(QStringLiteral("captainFeedbacksRefresh"));
  // 4.25 lies exactly halfway and shows as 4.3, so the half is rounded up.
  QTRY_COMPARE(label("captainFeedbacksAverage"), QStringLiteral("4.3"));
  EXPECT_EQ(fractions(), (QList<double>{1, 0.25, 0, 0, 0}));
  // A review without a rating shows five stars; a blank comment no box; a comment untrimmed.
  EXPECT_EQ(labels("captainReviewComment"), (QStringList{"“ ok ”"}));
  // The count comes from the summary's total of 4, although only two reviews were delivered.
  EXPECT_EQ(shown<QPushButton>(QStringLiteral("captainFeedbackFilter_0"))->text(), "All (4)");
  EXPECT_EQ(shown<QPushButton>(QStringLiteral("captainFeedbackFilter_4"))->text(), QString::fromUtf8("4 \xE2\xAD\x90\xEF\xB8\x8F"));
}

TEST_F(CaptainAccountPages, FeedbacksKeepTheNewestStartedFilterWhenAnOlderAnswerComesLate) {
  // Only the answer for four stars is held back, by ten seconds of the fake clock. Answers without
  // that filter come at once, so the later request overtakes the earlier one.
  m_service.on("GET", kFeedbacks, [](const test::RecordedRequest& request) {
    if (request.queryValue(QStringLiteral("star")) == QStringLiteral("4")) {
      return FakeResponse::json(200, Json{{"ratings", Json::array({Json{{"rating", 4}, {"passenger_name", "Four"}}})}}).withDelay(10s);
    }
    return FakeResponse::json(200, Json{{"ratings", Json::array({Json{{"passenger_name", "All A"}}, Json{{"passenger_name", "All B"}}})}});
  });
  auto* network = m_http->findChild<QNetworkAccessManager*>();
  ASSERT_NE(network, nullptr);
  int answered = 0;
  // Counts finished replies at the network level, because a late answer that the screen ignores
  // leaves no trace in the widgets. It is connected before the screen exists so that the first
  // load is counted too.
  QObject::connect(network, &QNetworkAccessManager::finished, network, [&answered] { ++answered; });
  auto* screen = new CaptainFeedbacksScreen(deps());
  showScreen(screen);
  QTRY_VERIFY(!screen->loading());
  clickShown(QStringLiteral("captainFeedbackFilter_4"));
  // The request for four stars must have gone out before the filter changes again, or there would
  // be no older answer to come late.
  QTRY_COMPARE(requests("GET", kFeedbacks), 2);
  EXPECT_EQ(screen->starFilter(), 4);
  clickShown(QStringLiteral("captainFeedbackFilter_0"));
  QTRY_COMPARE(requests("GET", kFeedbacks), 3);
  QTRY_VERIFY(!screen->loading());
  EXPECT_EQ(labels("captainReviewPassenger"), (QStringList{"All A", "All B"}));
  // The held-back answer to "4" arrives after the one to All.
  EXPECT_EQ(answered, 2);
  // Eleven seconds pass the ten-second delay and release the held answer.
  m_clock.advance(11s);
  QTRY_COMPARE(answered, 3);
  // Gives the screen the chance to act on the late answer. Without this the checks below could
  // pass before it was handled.
  QCoreApplication::processEvents();
  EXPECT_EQ(screen->starFilter(), 0);
  EXPECT_EQ(labels("captainReviewPassenger"), (QStringList{"All A", "All B"}));
  const QList<test::RecordedRequest> sent = m_service.requestsTo("GET", kFeedbacks);
  EXPECT_EQ(sent.at(1).queryValue(QStringLiteral("star")), QStringLiteral("4"));
  // All is asked for by leaving the star parameter out, not by sending 0.
  EXPECT_FALSE(sent.at(2).queryValue(QStringLiteral("star")).has_value());
  EXPECT_EQ(sent.at(2).queryValue(QStringLiteral("page")), QStringLiteral("1"));
}

TEST_F(CaptainAccountPages, ProfileRowsAndTheVehicleSaveSendTheStoredTypeBack) {
  // The user is set before deps() is called for the screen. The name shown comes from here, not
  // from the captain record.
  m_user = AppUser{};
  m_user->fullName = QStringLiteral("Signed In Captain");
  const Json captain{{"user", {{"full_name", "Ignored"}, {"phone", "01098765432"}}},
                     {"rating_avg", "4.70"},
                     {"rating_count", 53},
                     {"vehicle_type", "tuk_tuk"},
                     {"vehicle_name", "Bajaj"},
                     {"vehicle_year", 2019}};
  // Two profile answers are enough: one for opening the screen and one for the reload after the
  // accepted save.
  m_service.onSequence("GET", kProfile, {FakeResponse::json(200, Json{{"captain", captain}}), FakeResponse::json(200, Json{{"captain", captain}})});
  // The first save is refused and the second accepted, so the loop below goes through the dialog
  // once for each outcome.
  m_service.onSequence("POST", kVehicle, {FakeResponse::json(422, Json{{"message", "Plate is taken"}}),
                                          FakeResponse::json(200, Json{{"captain", {{"vehicle_name", "Bajaj RE"}}}})});
  auto* screen = new CaptainProfileScreen(deps());
  showScreen(screen);
  QTRY_VERIFY(!screen->loading());
  EXPECT_EQ(label("captainProfileName"), "Signed In Captain");
  EXPECT_EQ(label("captainProfilePhone"), "01098765432");
  EXPECT_EQ(label("captainProfileRating"), QStringLiteral("4.70 (53 تقييم)"));
  EXPECT_EQ(label("captainProfileType"), "tuk_tuk");
  EXPECT_EQ(label("captainProfileYear"), "2019");
  EXPECT_EQ(label("captainProfilePlate"), "—");

  for (int attempt = 0; attempt < 2; ++attempt) {
    clickShown(QStringLiteral("captainProfileEdit"));
    QDialog* dialog = openDialog(QStringLiteral("captainVehicleDialog"));
    ASSERT_NE(dialog, nullptr);
    // The box has no entry for "tuk_tuk" and selects nothing. The type must survive anyway, as the
    // body check below shows.
    EXPECT_EQ(dialog->findChild<QComboBox*>(QStringLiteral("captainVehicleType"))->currentIndex(), -1);
    EXPECT_EQ(dialog->findChild<QLineEdit*>(QStringLiteral("captainVehicleYear"))->text(), "2019");
    dialog->findChild<QLineEdit*>(QStringLiteral("captainVehicleName"))->setText(QStringLiteral("  Bajaj RE "));
    dialog->findChild<QPushButton*>(QStringLiteral("captainVehicleSave"))->click();
    QTRY_COMPARE(requests("POST", kVehicle), attempt + 1);
  }
  // Looks at the refused attempt. The name is trimmed, the year repeated under three keys, and the
  // type sent as it was stored.
  const std::optional<Json> body = m_service.requestsTo("POST", kVehicle).first().json();
  ASSERT_TRUE(body.has_value());
  EXPECT_EQ(*body, (Json{{"vehicle_type", "tuk_tuk"},
                         {"vehicle_name", "Bajaj RE"},
                         {"vehicle_model", "2019"},
                         {"vehicle_model_year", "2019"},
                         {"vehicle_year", "2019"},
                         {"vehicle_color", ""},
                         {"plate_number", ""}}));
  QTRY_COMPARE(snack(), QStringLiteral("تم تحديث بيانات المركبة بنجاح!"));
  // One load at the start and one after the accepted save. The refused save adds none.
  QTRY_COMPARE(requests("GET", kProfile), 2);
}

TEST_F(CaptainAccountPages, AFailedVehicleSaveSaysWhy) {
  // An empty profile answer is not an error: the screen fills its rows with defaults.
  m_service.on("GET", kProfile, FakeResponse::json(200, Json::object()));
  m_service.on("POST", kVehicle, FakeResponse::json(422, Json{{"message", "Plate is taken"}}));
  auto* screen = new CaptainProfileScreen(deps());
  showScreen(screen);
  QTRY_VERIFY(!screen->loading());
  EXPECT_EQ(label("captainProfileName"), "—");
  EXPECT_EQ(label("captainProfileType"), "Sedan Car");
  EXPECT_EQ(label("captainProfileRating"), QStringLiteral("5.0 (0 تقييم)"));
  clickShown(QStringLiteral("captainProfileEdit"));
  QDialog* dialog = openDialog(QStringLiteral("captainVehicleDialog"));
  ASSERT_NE(dialog, nullptr);
  // With no stored type the first entry is preselected, unlike the unknown type in the test above,
  // which selects none.
  EXPECT_EQ(dialog->findChild<QComboBox*>(QStringLiteral("captainVehicleType"))->currentIndex(), 0);
  dialog->findChild<QPushButton*>(QStringLiteral("captainVehicleSave"))->click();
  QTRY_VERIFY(snack().startsWith(QStringLiteral("تعذر التحديث: ")));
  // Still the first load only, because a refused save does not read the profile again.
  EXPECT_EQ(requests("GET", kProfile), 1);
}

}  // namespace
}  // namespace kivo
