/*
 * Drives the seller settings screen against a scripted service, a preferences file in a temporary
 * directory and a notifier that records its calls. The tests cover the navigation switches, the
 * custom notification sound and the store QR section. Stored preferences and the profile status
 * are set before open(), which builds the screen and waits for the navigation and sound loads. The
 * user, the playback result and the profile status are fixture members read through callbacks, so
 * a test can change them while the screen is open.
 */
#include "features/dashboard/presentation/screens/seller/store/seller_dashboard_settings_wrapper_screen.h"

#include "core/notifications/dashboard_background_notifier.h"
#include "core/settings/preferences.h"
#include "features/dashboard/data/seller/seller_notification_sound.h"
#include "features/dashboard/presentation/dashboard_nav_items.h"
#include "features/dashboard/presentation/seller/catalogue/catalogue_test_support.h"
#include "features/dashboard/presentation/seller_nav_visibility.h"
#include "support/run_task.h"
#include "support/scripted_file_dialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace kivo {
namespace {

using test::FakeResponse;

// Records what the page asks of the background notifier.
class RecordingBackgroundNotifier final : public DashboardBackgroundNotifier {
public:
  QCoro::Task<void> sync(bool isAdminPortalUser, QString apiBaseUrl, bool isSellerPortalUser) override {
    // One call becomes one text, such as "false <url> true", with the admin flag first and the
    // seller flag last. This form of arg() fills all three places in one pass, so a percent sign
    // in the URL is not taken for a placeholder.
    calls << QStringLiteral("%1 %2 %3").arg(isAdminPortalUser ? "true" : "false", apiBaseUrl, isSellerPortalUser ? "true" : "false");
    co_return;
  }
  QStringList calls;
};

class SellerDashboardSettingsTest : public test::CatalogueScreenTest {
protected:
  SellerDashboardSettingsTest() {
    // The status is read when a request arrives, so a test can fail the first load and let a later
    // refresh succeed. The body stays the same in both cases.
    m_service.on("GET", "/api/seller-profiles/me", [this](const test::RecordedRequest&) {
      return FakeResponse::json(m_profileStatus, Json{{"user", {{"id", 42}}}, {"store_name", "Kivo Cafe"}, {"store_activity", "restaurant"}});
    });
  }
  void open() {
    SellerDashboardSettingsDeps deps;
    deps.http = m_http.get();
    deps.apiBase = QUrl(m_service.apiBaseUrl());
    deps.preferences = &m_store;
    deps.notifier = &m_notifier;
    deps.time = &m_clock;
    deps.currentUser = [this] { return m_user; };
    deps.playSound = [this]() -> QCoro::Task<bool> { co_return m_plays; };
    m_screen = new SellerDashboardSettingsScreen(std::move(deps));
    showScreen(m_screen);
    // The profile request is not part of this wait. A test that depends on its answer has to wait
    // for it separately.
    QTRY_VERIFY(!m_screen->navLoading() && !m_screen->soundLoading());
  }
  // Searches the window afresh on each call and leaves out switches that are not visible, so
  // indexes count the shown ones.
  QList<QCheckBox*> switches() const {
    QList<QCheckBox*> shownSwitches;
    for (QCheckBox* toggle : m_window->findChildren<QCheckBox*>("sellerSettingsNavSwitch")) {
      if (toggle->isVisible()) shownSwitches << toggle;
    }
    return shownSwitches;
  }
  QString soundText() const { return shown<QLabel>("sellerSettingsSoundName")->text(); }

  QTemporaryDir m_dir;
  // The path comes from m_dir, so m_dir must stay declared above this member. That order also
  // destroys the store before its directory is removed.
  Preferences m_store{m_dir.filePath("preferences.ini")};
  RecordingBackgroundNotifier m_notifier;
  test::ScriptedFileDialogs m_dialogs;
  std::optional<AppUser> m_user;
  bool m_plays = true;
  int m_profileStatus = 200;
  SellerDashboardSettingsScreen* m_screen = nullptr;
};

TEST_F(SellerDashboardSettingsTest, EverySwitchOffStoresTheTwentyEightPathsSortedAndTheShellDropsThem) {
  open();
  ASSERT_EQ(switches().size(), 28);
  for (int i = 0; i < 28; ++i) {
    QCheckBox* toggle = switches().at(i);
    // A click on a disabled switch would be lost, so each round waits until the switch is enabled
    // and then until its save has ended.
    QTRY_VERIFY(toggle->isEnabled());
    toggle->click();
    QTRY_VERIFY(!m_screen->navSaving());
  }
  // The list is compared as it comes, so the configurable paths must already be in the order in
  // which the hidden set is stored.
  QStringList sorted = sellerNavVisibilityConfigurablePaths();
  EXPECT_EQ(m_store.getStringList(QString::fromLatin1(kSellerHiddenNavPathsKey)), sorted);
  AppUser seller;
  seller.id = QStringLiteral("1");
  seller.roles = {QStringLiteral("seller")};
  DashboardNavCounts counts;
  // Follows the route from the stored preference through the counts to the navigation items, so a
  // mismatch between the saved and the loaded form would show up here.
  counts.hiddenSellerNavPaths = test::runTask(loadSellerHiddenNavPaths(&m_store));
  for (const DashboardNavItem& item : dashboardNavItemsFor(DashboardRole::seller, seller, counts, false)) {
    EXPECT_FALSE(sorted.contains(item.path)) << item.path.toStdString();
  }
  // One back on removes just that path.
  switches().first()->click();
  QTRY_VERIFY(!m_screen->navSaving());
  // The first switch has to stand for the first sorted path, otherwise another entry would have
  // left the stored list.
  sorted.removeFirst();
  EXPECT_EQ(m_store.getStringList(QString::fromLatin1(kSellerHiddenNavPathsKey)), sorted);
}

TEST_F(SellerDashboardSettingsTest, AFailingWriteReturnsTheSwitchesToTheStoredSetWithTheError) {
  // One path is hidden beforehand, so returning to the stored set differs from simply turning
  // everything on.
  m_store.setStringList(QString::fromLatin1(kSellerHiddenNavPathsKey), {"/seller/orders"});
  open();
  // Writes start to fail after the setup above has been stored and the screen has loaded.
  m_store.setWritesFailForTests(true);
  QCheckBox* first = switches().first();
  ASSERT_TRUE(first->isChecked());
  first->click();
  QTRY_VERIFY(!m_screen->navSaving());
  EXPECT_EQ(m_screen->hiddenPaths(), QSet<QString>({"/seller/orders"}));
  EXPECT_FALSE(snack().isEmpty());
  for (QCheckBox* toggle : switches()) {
    EXPECT_TRUE(toggle->isEnabled());
    // A checked switch means a visible path, so the one stored as hidden is the one that must be
    // off.
    EXPECT_EQ(toggle->isChecked(), toggle->property("path").toString() != "/seller/orders");
  }
}

TEST_F(SellerDashboardSettingsTest, TheSoundIsUploadedTestedAndRemovedWithTheNotifierKeptInStep) {
  // A stored sound whose file is gone reads as none and is forgotten.
  m_store.setString(QStringLiteral("kivo.seller.auto_print.sound_file_path"), m_dir.filePath("gone.mp3"));
  m_store.setString(kSellerSoundFileNameKey, QStringLiteral("gone.mp3"));
  open();
  EXPECT_EQ(soundText(), "No file selected.");
  EXPECT_FALSE(m_store.contains(QStringLiteral("kivo.seller.auto_print.sound_file_path")));
  EXPECT_FALSE(m_store.contains(kSellerSoundFileNameKey));
  EXPECT_FALSE(shown<QPushButton>("sellerSettingsSoundTest")->isEnabled());
  EXPECT_FALSE(shown<QPushButton>("sellerSettingsSoundRemove")->isEnabled());

  // Cancelling the dialog changes nothing.
  shown<QPushButton>("sellerSettingsSoundUpload")->click();
  QTRY_VERIFY(!m_screen->soundBusy());
  ASSERT_EQ(m_dialogs.opened.size(), 1);
  EXPECT_EQ(m_dialogs.opened[0].extensions, QStringList({"wav", "mp3", "m4a", "aac", "wma"}));
  // With no file chosen there is nothing to store, so the notifier must not be synced and no
  // message appears.
  EXPECT_TRUE(m_notifier.calls.isEmpty());
  EXPECT_TRUE(snack().isEmpty());

  // The extension is in upper case although the dialog lists "mp3", and the name must be shown
  // exactly as the file has it.
  QFile picked(m_dir.filePath("Alarm.MP3"));
  ASSERT_TRUE(picked.open(QIODevice::WriteOnly));
  picked.write("ID3");
  picked.close();
  m_dialogs.nextOpen = QStringList{picked.fileName()};
  m_user = AppUser{};
  m_user->roles = {QStringLiteral("seller")};
  shown<QPushButton>("sellerSettingsSoundUpload")->click();
  QTRY_VERIFY(m_screen->soundName().has_value());
  QTRY_VERIFY(!m_screen->soundBusy());
  EXPECT_EQ(soundText(), "Current file: Alarm.MP3");
  EXPECT_EQ(snack(), "Notification sound saved.");
  EXPECT_EQ(m_notifier.calls, QStringList({QStringLiteral("false %1 true").arg(m_service.apiBaseUrl())}));

  // The file is still stored at this point. The message comes from the playback callback returning
  // false.
  m_plays = false;
  shown<QPushButton>("sellerSettingsSoundTest")->click();
  QTRY_COMPARE(snack(), QString("No valid custom sound file is configured."));
  EXPECT_FALSE(m_screen->soundBusy());

  // Without a user neither portal flag holds, so the sync after the removal must carry false for
  // both.
  m_user.reset();
  shown<QPushButton>("sellerSettingsSoundRemove")->click();
  QTRY_VERIFY(!m_screen->soundName().has_value());
  QTRY_VERIFY(!m_screen->soundBusy());
  EXPECT_EQ(snack(), "Custom sound removed.");
  EXPECT_EQ(m_notifier.calls.last(), QStringLiteral("false %1 false").arg(m_service.apiBaseUrl()));
  EXPECT_FALSE(m_store.contains(kSellerSoundFileNameKey));
}

TEST_F(SellerDashboardSettingsTest, TheQrSectionShowsOnlyOnceTheProfileHasLoaded) {
  m_profileStatus = 500;
  open();
  QTRY_COMPARE(int(m_service.requestsTo("GET", "/api/seller-profiles/me").size()), 1);
  // The count above shows that the service was asked, not that the screen has handled the answer.
  // Running the pending events gives the failed answer a chance to arrive before the section is
  // checked.
  QApplication::processEvents();
  EXPECT_EQ(shown("sellerSettingsQr"), nullptr);
  EXPECT_NE(shown("sellerSettingsSidebar"), nullptr);
  EXPECT_NE(shown("sellerSettingsSound"), nullptr);
  m_profileStatus = 200;
  test::runTask(m_screen->refresh());
  EXPECT_NE(shown("sellerSettingsQr"), nullptr);
  EXPECT_EQ(m_screen->profile()->storeName, "Kivo Cafe");
  shown<QPushButton>("sellerSettingsQrOpen")->click();
  QDialog* dialog = nullptr;
  QTRY_VERIFY((dialog = m_window->findChild<QDialog*>("sellerStoreQrDialog")) != nullptr && dialog->isVisible());
  EXPECT_EQ(dialog->findChild<QLabel*>("sellerStoreQrName")->text(), "Kivo Cafe");
  // The code's accessible name carries its link, so the link can be checked without reading the
  // image. The numeric id 42 from the profile appears in it as text.
  EXPECT_EQ(dialog->findChild<QLabel*>("sellerStoreQrCode")->accessibleName(),
            seller::sellerStoreQrLink(QUrl(m_service.apiBaseUrl()), "42").toString(QUrl::FullyEncoded));
  dialog->findChild<QPushButton*>("sellerStoreQrClose")->click();
  QTRY_VERIFY(!dialog->isVisible());
}

}  // namespace
}  // namespace kivo
