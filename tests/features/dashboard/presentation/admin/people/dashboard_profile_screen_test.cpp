// The staff profile page over the fake service: its two loads, what a save sends and the
// password change, sent exactly as typed.

#include "features/dashboard/presentation/screens/admin/people/dashboard_profile_screen.h"

#include "core/network/kivo_http_client.h"
#include "support/fake_service.h"
#include "support/manual_time_source.h"
#include "support/qtry.h"
#include "support/recording_navigator.h"
#include "support/test_http_client.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace kivo {
namespace {

using test::FakeResponse;

// Each test starts with a page whose profile and orders have already loaded. The routes answer the
// same way every time, so reloads are told by request counts and not by changed content.
class DashboardProfileScreenTest : public ::testing::Test {
protected:
  DashboardProfileScreenTest() : m_navigator(QStringLiteral("/admin/profile")) {
    EXPECT_TRUE(m_service.start());
    m_service.setTimeSource(&m_clock);
    m_http = test::makeTestHttpClient(m_service);
    m_service.on("GET", QStringLiteral("/api/customer/profile"),
                 FakeResponse::json(200, Json{{"user", {{"id", 3001}, {"full_name", "Salma Nabil"}, {"email", "salma@demo.kivo"},
                                                        {"phone", "01012345678"}}},
                                              {"stats", {{"orders", 3}, {"total_spent", 1234.5}}}}));
    // Three orders, so that the page's order rows can be counted against a known number.
    Json orders = Json::array();
    for (int id : {12, 11, 10}) {
      orders.push_back(Json{{"id", id}, {"status", "delivered"}, {"customer_total", 50}, {"seller", "Kivo Market"}});
    }
    m_service.on("GET", QStringLiteral("/api/customer/orders"), FakeResponse::json(200, Json{{"data", orders}}));
    m_service.on("POST", QStringLiteral("/api/profile/me"), FakeResponse::json(200, Json{{"message", "OK"}}));
    m_service.on("POST", QStringLiteral("/api/profile/change-password"), FakeResponse::json(200, Json{{"message", "OK"}}));
  }
  // The window goes first, and the event loop runs once while the client, service and clock it was
  // using are still alive.
  ~DashboardProfileScreenTest() override {
    m_window.reset();
    QCoreApplication::processEvents();
  }
  DashboardProfileScreen* open() {
    m_window = std::make_unique<QWidget>();
    ScreenNavigator::attach(m_window.get(), &m_navigator);
    auto* layout = new QVBoxLayout(m_window.get());
    AdminScreenDeps deps;
    deps.http = m_http.get();
    deps.time = &m_clock;
    // Stands in for reloading the signed-in user elsewhere in the application. It finishes at once
    // and just counts, so a test can check that a save asked for it exactly once.
    auto refreshMe = [this]() -> QCoro::Task<void> {
      ++m_refreshes;
      co_return;
    };
    auto* screen = new DashboardProfileScreen({QStringLiteral("Administrator"), QStringLiteral("مسؤول")}, deps, refreshMe,
                                              m_window.get());
    layout->addWidget(screen);
    m_window->resize(1280, 900);
    m_window->show();
    // On failure QTRY_VERIFY leaves its function with a plain return, which a function returning a
    // pointer does not allow. The lambda gives it a void function to leave; open() itself still
    // returns the screen.
    [&] { QTRY_VERIFY(screen->profileLoad().value && screen->ordersLoad().value); }();
    return screen;
  }
  // The lookups return null for an unknown name, and the tests use the result directly, so a
  // renamed widget ends the test with a crash instead of a failed check.
  QLineEdit* field(const char* name) const { return m_window->findChild<QLineEdit*>(QString::fromLatin1(name)); }
  QPushButton* button(const char* name) const { return m_window->findChild<QPushButton*>(QString::fromLatin1(name)); }
  qsizetype requests(const char* method, const char* path) const {
    return m_service.requestsTo(method, QString::fromLatin1(path)).size();
  }

  test::ManualTimeSource m_clock;
  test::FakeService m_service;
  std::unique_ptr<KivoHttpClient> m_http;
  test::RecordingNavigator m_navigator;
  std::unique_ptr<QWidget> m_window;
  int m_refreshes = 0;
};

TEST_F(DashboardProfileScreenTest, LoadsOnceAndSendsOnlyTheChangedEmail) {
  DashboardProfileScreen* screen = open();
  // Hiding and showing the window sends new show events to the page. Both counts must stay at 1,
  // so the loads belong to the first showing and not to each one.
  m_window->hide();
  m_window->show();
  QCoreApplication::processEvents();
  EXPECT_EQ(requests("GET", "/api/customer/profile"), 1);
  EXPECT_EQ(requests("GET", "/api/customer/orders"), 1);
  EXPECT_EQ(m_window->findChildren<QWidget*>(QStringLiteral("dashboardProfileOrder")).size(), 3);

  QTest::mouseClick(button("dashboardProfileEdit"), Qt::LeftButton);
  ASSERT_TRUE(screen->isEditing());
  EXPECT_EQ(field("dashboardProfileName")->text(), QStringLiteral("Salma Nabil"));
  field("dashboardProfileEmail")->setText(QStringLiteral("  salma.nabil@demo.kivo "));
  QTest::mouseClick(button("dashboardProfileSave"), Qt::LeftButton);
  QTRY_COMPARE(requests("POST", "/api/profile/me"), 1);
  // Each part of the form is written as name=value, and the complete list is compared. That proves
  // the unchanged name and phone are left out, which a search for the address alone would not. The
  // address is trimmed, and the request travels as a POST carrying _method=PUT.
  QStringList sent;
  const test::RecordedRequest save = m_service.requestsTo("POST", QStringLiteral("/api/profile/me")).first();
  for (const test::MultipartPart& part : save.parts) {
    sent << QString::fromLatin1(part.name) + QLatin1Char('=') + QString::fromUtf8(part.body);
  }
  EXPECT_EQ(sent, (QStringList{"_method=PUT", "email=salma.nabil@demo.kivo"}));
  QTRY_COMPARE(requests("GET", "/api/customer/profile"), 2);
  // The signed-in user is refreshed once per save, apart from the page's own two loads.
  EXPECT_EQ(m_refreshes, 1);
  EXPECT_EQ(requests("GET", "/api/customer/orders"), 2) << "a save loads both again";
  QTRY_COMPARE(screen->profileSuccess(), QStringLiteral("Profile updated successfully."));
  EXPECT_FALSE(screen->isEditing());
}

TEST_F(DashboardProfileScreenTest, PasswordsAreCheckedTrimmedAndSentAsTyped) {
  DashboardProfileScreen* screen = open();
  // Fills all three fields before pressing the button, so no text from the previous case remains
  // in play.
  const auto fill = [this](const QString& current, const QString& fresh, const QString& confirmation) {
    field("dashboardProfileCurrentPassword")->setText(current);
    field("dashboardProfileNewPassword")->setText(fresh);
    field("dashboardProfileConfirmPassword")->setText(confirmation);
    QTest::mouseClick(button("dashboardProfileUpdatePassword"), Qt::LeftButton);
  };
  // Each case gets past the rules before it and stops at its own. "abcd1234" has the required 8
  // characters, so the third case reaches the comparison, where one trailing blank is enough to
  // differ.
  const struct {
    const char* rule;
    QString fresh;
    QString confirmation;
    QString error;
  } refused[] = {
      {"blank after trimming", QStringLiteral("   "), QStringLiteral("   "), QStringLiteral("All password fields are required.")},
      {"short after trimming", QStringLiteral("  abc "), QStringLiteral("  abc "),
       QStringLiteral("New password must be at least 8 characters.")},
      {"confirmation differs only by a blank", QStringLiteral("abcd1234"), QStringLiteral("abcd1234 "),
       QStringLiteral("Password confirmation does not match.")},
  };
  for (const auto& row : refused) {
    SCOPED_TRACE(row.rule);
    // The current password is always filled in, so a refusal can come just from the new password
    // or its confirmation.
    fill(QStringLiteral("old secret"), row.fresh, row.confirmation);
    QCoreApplication::processEvents();
    EXPECT_EQ(screen->passwordError(), row.error);
  }
  // Counted after all three cases: a refused form must not reach the service.
  EXPECT_EQ(requests("POST", "/api/profile/change-password"), 0);

  // The new password is 11 characters as typed and exactly 8 after trimming, the shortest that
  // passes. The body below still has to hold all 11, and the current password its leading blank.
  fill(QStringLiteral(" old secret"), QStringLiteral("  abcd1234 "), QStringLiteral("  abcd1234 "));
  QTRY_COMPARE(requests("POST", "/api/profile/change-password"), 1);
  EXPECT_EQ(m_service.requestsTo("POST", QStringLiteral("/api/profile/change-password")).first().json(),
            (Json{{"current_password", " old secret"}, {"password", "  abcd1234 "}, {"password_confirmation", "  abcd1234 "}}));
  QTRY_COMPARE(screen->passwordSuccess(), QStringLiteral("Password changed successfully."));
  // Success empties the new password field and leaves no error from the earlier refusals.
  EXPECT_TRUE(field("dashboardProfileNewPassword")->text().isEmpty());
  EXPECT_TRUE(screen->passwordError().isEmpty());
}

}  // namespace
}  // namespace kivo
