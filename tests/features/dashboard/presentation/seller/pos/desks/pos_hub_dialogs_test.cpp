/*
 * Drives the hub settings dialog and the device mode dialog through their real widgets and
 * compares what each one leaves on screen, in the hub client and in the stored settings. A test
 * calls start() first, since it stores a config, loads the client from it and makes the window
 * that the dialogs and the desk page are opened over. Opening a dialog starts a task that stays
 * unfinished while the dialog is open. The test therefore polls until the dialog shows, presses
 * its controls, waits for the task or the visible effect, and then reads the stores. Routes are
 * recorded in m_routes instead of being followed.
 */
#include "core/widgets/kivo_icon.h"
#include "core/widgets/kivo_snack_bar.h"
#include "core/widgets/queued_snack_bar.h"
#include "features/dashboard/data/seller/pos/local_pos_hub_stores.h"
#include "features/dashboard/domain/seller/pos/local_hub_admission.h"
#include "features/dashboard/presentation/screens/seller/pos/pos_chips.h"
#include "features/dashboard/presentation/screens/seller/pos/desks/pos_delivery_drivers.h"
#include "features/dashboard/presentation/screens/seller/pos/desks/pos_hub_dialogs.h"
#include "features/dashboard/presentation/screens/seller/pos/desks/seller_pos_desk_page.h"

#include "features/dashboard/presentation/seller/pos/pos_seller_hub_fixture.h"
#include "support/task_outcome.h"
#include "support/test_timeouts.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTcpServer>
#include <QTest>

#include <gtest/gtest.h>

namespace kivo {
namespace {

using test::runTask;

// Seller "42" with stored hub settings, loaded into the real hub client, and a shown window that
// opens the dialogs.
class PosHubDialogsTest : public test::PosSellerHubFixture {
protected:
  // The desk page is made with the window as its parent, so it must go first. If the window went
  // first it would delete the page, and m_desk would delete it again. Resetting both here also
  // keeps m_routes and m_running alive while the widgets are torn down, because members declared
  // later would otherwise be destroyed earlier.
  ~PosHubDialogsTest() override {
    m_desk.reset();
    m_window.reset();
  }

  // The config is stored before load() runs, so the client picks it up the way it would on a
  // device with earlier settings. A second call in one test replaces the window, so a dialog over
  // the old one must have ended by then.
  void start(const LocalPosHubConfig& config, bool arabic = false) {
    runTask(LocalPosHubConfigStore(m_preferences).save(config, "42"));
    runTask(m_hub->load());
    m_window = std::make_unique<QWidget>();
    if (arabic) {
      // Language and direction are set on the window before it is shown and before any dialog
      // opens over it.
      m_window->setLocale(QLocale(QLocale::Arabic, QLocale::Egypt));
      m_window->setLayoutDirection(Qt::RightToLeft);
    }
    m_window->resize(900, 700);
    m_window->show();
  }

  // The path is copied into the callback, so it stays valid after the caller's string is gone. The
  // route callback holds the fixture itself, so the dialog must not outlive it.
  PosDeviceDialogDeps deps(const QString& path) {
    PosDeviceDialogDeps deps;
    deps.hub = m_hub.get();
    deps.currentPath = [path] { return path; };
    deps.goToRoute = [this](const QString& route) { m_routes << route; };
    return deps;
  }

  // Dialogs appear from a running task, so this polls for up to 3 seconds instead of looking once.
  // If time runs out the result is null when no such dialog exists, but a dialog that exists and
  // is still hidden is returned as it is.
  template <typename D>
  D* shown(QWidget* over) {
    D* found = nullptr;
    (void)kivo::test::waitFor([&] { return (found = over->findChild<D*>()) != nullptr && found->isVisible(); }, 3000);
    return found;
  }

  // The outcome is kept in the fixture so that the test can wait for the task after pressing a
  // button. Opening again overwrites it, so the former dialog should have finished first.
  PosHubConfigDialog* openHubDialog() {
    m_running = test::startTask(showHubConfigDialog(m_window.get(), deps("/seller/pos")));
    return shown<PosHubConfigDialog>(m_window.get());
  }
  // The mode is looked up by the item's data, not its label, so the same call works in Arabic. A
  // mode the box doesn't hold gives index -1, which clears the selection.
  static void choose(PosHubConfigDialog* dialog, const char* mode) {
    auto* box = dialog->findChild<QComboBox*>("posHubMode");
    box->setCurrentIndex(box->findData(QString::fromLatin1(mode)));
  }
  // Real key presses go through the field's input handling, and clearing first keeps the old value
  // from being joined to the new one.
  static void setText(PosHubConfigDialog* dialog, const char* field, const QString& text) {
    auto* line = dialog->findChild<QLineEdit*>(field);
    line->clear();
    QTest::keyClicks(line, text);
  }
  // Presses Save and waits until the dialog closed or gave up.
  void pressSave(PosHubConfigDialog* dialog) {
    // The dialog may be deleted while the wait runs the event loop. The guard then turns null, and
    // testing it first keeps the later calls off a deleted object. A failed save leaves the dialog
    // visible, and for that case the end of isSaving() stops the wait.
    QPointer<PosHubConfigDialog> guard(dialog);
    QTest::mouseClick(dialog->findChild<QPushButton*>("posHubSave"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!guard || !guard->isVisible() || !guard->isSaving(), 10000);
  }
  // Reads through a new store object, so a test can tell what was saved apart from what the client
  // holds in m_hub->config().
  LocalPosHubConfig stored() { return runTask(LocalPosHubConfigStore(m_preferences).load("42")); }
  // A message still waiting in the queue counts too. With neither a shown nor a queued one,
  // value(0) yields an empty string, so a polling comparison can simply try again.
  static QString snackIn(const QWidget* window) {
    const KivoSnackBar* snack = KivoSnackBar::current(window);
    return snack ? snack->message() : queuedSnackBarMessages(window).value(0);
  }

  std::unique_ptr<QWidget> m_window;
  std::unique_ptr<SellerPosDeskPage> m_desk;
  // Only openHubDialog() fills this; the tests of the mode dialog keep their outcome in a local
  // variable.
  std::shared_ptr<test::TaskOutcome<void>> m_running;
  QStringList m_routes;
};

TEST_F(PosHubDialogsTest, APortTextIsSavedWhenItIsAPortElse8787) {
  start({"disabled", "", 8787, ""});
  // The order of the cases matters. When "0" is tried the stored port is 65535 from the case
  // before, so getting 8787 shows that a bad text falls back to the default and not to the last
  // port. 65535 is the highest port accepted, and 70000 lies above it.
  const struct {
    QString typed;
    int saved;
  } cases[] = {{"  9000 ", 9000}, {"65535", 65535}, {"0", 8787}, {"-5", 8787}, {"abc", 8787}, {"70000", 8787}};
  for (const auto& c : cases) {
    PosHubConfigDialog* dialog = openHubDialog();
    ASSERT_NE(dialog, nullptr);
    // setText() bypasses any validator on the field, so the blanks, the minus sign and the letters
    // reach the save code exactly as written.
    dialog->findChild<QLineEdit*>("posHubPort")->setText(c.typed);
    setText(dialog, "posHubDeviceLabel", "  Till 1 ");
    pressSave(dialog);
    ASSERT_TRUE(m_running->wait(3000)) << c.typed.toStdString();
    EXPECT_EQ(stored().port, c.saved) << c.typed.toStdString();
    // The running client must take the new port as well, not just the store.
    EXPECT_EQ(m_hub->config().port, c.saved) << c.typed.toStdString();
    EXPECT_EQ(stored().deviceLabel, "Till 1");
  }
}

TEST_F(PosHubDialogsTest, ClientAndHostEditOneHostTextAndDisabledKeepsIt) {
  start({"client", "", 8787, ""});
  PosHubConfigDialog* dialog = openHubDialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->cardGeometry().width(), 520);
  auto* hosts = dialog->findChild<QPlainTextEdit*>("posHubHosts");
  auto* title = dialog->findChild<QLabel*>("posHubHostsTitle");
  auto* note = dialog->findChild<QLabel*>("posHubHostsNote");
  auto* newKey = dialog->findChild<QPushButton*>("posHubNewKey");
  auto* key = dialog->findChild<QLineEdit*>("posHubKey");
  EXPECT_EQ(title->text(), "Source host IPs");
  EXPECT_EQ(hosts->placeholderText(), "Example: 192.168.1.10, 192.168.1.11");
  EXPECT_TRUE(note->text().startsWith("Enter multiple source hosts separated by commas or new lines."));
  EXPECT_TRUE(key->isVisible());
  EXPECT_FALSE(newKey->isVisible());  // a client takes its host's key, it makes none
  hosts->setFocus();
  QTest::keyClicks(hosts, "192.168.1.10");
  QTest::keyClick(hosts, Qt::Key_Return);
  // The trailing blank is deliberate: the editor must keep it through the change of mode, and only
  // the save trims it away.
  QTest::keyClicks(hosts, "192.168.1.11 ");

  choose(dialog, "host");
  EXPECT_EQ(title->text(), "Backup source hosts");
  EXPECT_EQ(hosts->toPlainText(), "192.168.1.10\n192.168.1.11 ");
  EXPECT_EQ(hosts->placeholderText(), "Optional: 192.168.1.11, 192.168.1.12");
  // The expected note is worked out on the machine that runs the test, so the check holds with or
  // without a network address.
  const QString address = resolvePrimaryLocalIpv4();
  QTRY_COMPARE(note->text(), address.isEmpty() ? QString("Unable to detect local IP automatically.")
                                               : "Use this host address on the other devices: " + address);
  ASSERT_TRUE(newKey->isVisible());
  newKey->click();
  EXPECT_EQ(normalizeLocalHubKey(key->text()).size(), 10);
  // Formatting a key that is already grouped must change nothing, so equality shows that the field
  // displays the new key in its grouped form.
  EXPECT_EQ(key->text(), formatLocalHubKey(key->text()));

  // Measured while the host and key fields are still visible, as the reference for the smaller
  // card.
  const int hostHeight = dialog->cardGeometry().height();
  choose(dialog, "disabled");
  EXPECT_FALSE(hosts->isVisible());
  EXPECT_FALSE(key->isVisible());
  EXPECT_LT(dialog->cardGeometry().height(), hostHeight - 100);  // the hidden fields leave no gap
  pressSave(dialog);
  ASSERT_TRUE(m_running->wait(3000));
  // The whole config is compared: the mode changed, both hosts stayed on their own lines without
  // the trailing blank, and port and label kept their values.
  EXPECT_EQ(stored(), (LocalPosHubConfig{"disabled", "192.168.1.10\n192.168.1.11", 8787, ""}));
  EXPECT_EQ(m_hub->hubKey(), "");  // the hidden key field stores nothing
}

TEST_F(PosHubDialogsTest, WhenTheHubCannotListenTheDialogStaysOpenWithTheReasonAndTheSettingsStayStored) {
  QTcpServer holder;
  // The port only has to be taken. If another program already holds 8787, listen() fails with
  // AddressInUseError, which serves the test just as well. The holder must live through both
  // passes of the loop.
  ASSERT_TRUE(holder.listen(QHostAddress::Any, 8787) || holder.serverError() == QAbstractSocket::AddressInUseError);
  for (const bool arabic : {false, true}) {
    start({"disabled", "", 8787, ""}, arabic);
    PosHubConfigDialog* dialog = openHubDialog();
    ASSERT_NE(dialog, nullptr);
    choose(dialog, "host");
    setText(dialog, "posHubDeviceLabel", "Counter");
    pressSave(dialog);
    ASSERT_TRUE(dialog->isVisible());
    // The task waits for the dialog to close, so a dialog that stays open must leave it
    // unfinished.
    EXPECT_FALSE(m_running->done);
    QTRY_COMPARE(snackIn(dialog), arabic ? QString::fromUtf8("تعذر تشغيل الشبكة المحلية على المنفذ 8787.")
                                         : QString("The local hub could not start on port 8787."));
    // The message floats above the buttons: both stay where a press reaches them.
    const KivoSnackBar* snack = KivoSnackBar::current(dialog);
    ASSERT_NE(snack, nullptr);
    for (const char* name : {"posHubSave", "posHubCancel"}) {
      auto* button = dialog->findChild<QPushButton*>(name);
      // The button's corner is mapped into dialog coordinates because a button may sit inside
      // nested widgets, where its own geometry would be relative to another parent.
      const QRect onDialog(button->mapTo(dialog, QPoint(0, 0)), button->size());
      EXPECT_FALSE(snack->geometry().intersects(onDialog)) << name;
      // Hit testing at the button's centre also catches some other widget lying over it, which the
      // check against the message alone would miss.
      EXPECT_EQ(dialog->childAt(onDialog.center()), button) << name;
    }
    // The settings are written even though the hub could not listen, so the chosen host mode is
    // not lost.
    EXPECT_EQ(stored(), (LocalPosHubConfig{"host", "", 8787, "Counter"}));
    EXPECT_FALSE(m_manager.isRunning());
    // The failure ended the save before this device's entry recorded it.
    for (const LocalHubDeviceEntry& device : runTask(LocalHubAdminStore(m_preferences).loadDevices("42"))) {
      EXPECT_NE(device.lastAction, "save_hub_config");
    }
    EXPECT_TRUE(dialog->findChild<QPushButton*>("posHubSave")->isEnabled());  // the seller may try again
    dialog->findChild<QPushButton*>("posHubCancel")->click();
    ASSERT_TRUE(m_running->wait(3000));
    runTask(LocalPosHubConfigStore(m_preferences).save({"disabled", "", 8787, ""}, "42"));
  }
}

TEST_F(PosHubDialogsTest, ATypedHubKeyIsWhatTheClientSendsToItsHost) {
  // The fake service stands in for the host: it records the key the client sends.
  start({"client", "127.0.0.1", static_cast<int>(m_service.port()), ""});
  PosHubConfigDialog* dialog = openHubDialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->findChild<QLineEdit*>("posHubKey")->text(), "");
  setText(dialog, "posHubKey", "abcde-fghjk");
  pressSave(dialog);
  ASSERT_TRUE(m_running->wait(5000));
  EXPECT_EQ(m_hub->hubKey(), "ABCDE-FGHJK");
  // The loop keeps the key of the last snapshot request. If none was sent this stays empty and the
  // comparison below fails.
  QByteArray sent;
  for (const test::RecordedRequest& request : m_service.requests()) {
    if (request.path == "/snapshot") sent = request.header(kLocalHubKeyHeader);
  }
  EXPECT_EQ(sent, "ABCDE-FGHJK");
  // The raw file is searched for the second half of the key only, in upper case, so a clear copy
  // is found with or without the dash and in either case.
  QFile preferences(QDir(m_home.path()).filePath("pos.ini"));
  ASSERT_TRUE(preferences.open(QIODevice::ReadOnly));
  EXPECT_FALSE(preferences.readAll().toUpper().contains("FGHJK"));  // never kept in clear
}

TEST_F(PosHubDialogsTest, TheModeDialogSavesTheCurrentModeTooAndCancelChangesNothing) {
  start({"disabled", "", 8787, ""});
  auto running = test::startTask(showDeviceWorkspaceModeDialog(m_window.get(), deps("/seller/pos")));
  auto* dialog = shown<PosWorkspaceModeDialog>(m_window.get());
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->cardGeometry().width(), 420);
  // Each row becomes its label plus " *" when selected, so one comparison covers the order, the
  // texts and the single selection.
  QStringList rows;
  for (PosWorkspaceModeRow* row : dialog->rows()) {
    rows << row->findChild<QLabel*>("posWorkspaceModeLabel")->text() + (row->isShownSelected() ? " *" : "");
  }
  EXPECT_EQ(rows, (QStringList{"Cashier *", "Delivery desk", "Cash confirmation", "Active orders", "Device settings"}));
  EXPECT_EQ(dialog->rows()[1]->findChild<QLabel*>("posWorkspaceModeDescription")->text(),
            "Open the delivery assignment screen");
  EXPECT_EQ(dialog->rows()[0]->findChild<KivoIconLabel*>("posWorkspaceModeMark")->iconColor(), QColor(0xD4, 0xA1, 0x3A));
  // Nothing was changed before this press. The save must still confirm and record the device's
  // action, but it must not navigate.
  dialog->findChild<QPushButton*>("posWorkspaceModeSave")->click();
  ASSERT_TRUE(running->wait(3000));
  QTRY_COMPARE(snackIn(m_window.get()), QString("Device mode saved: Cashier"));
  EXPECT_TRUE(m_routes.isEmpty());
  EXPECT_EQ(runTask(LocalHubAdminStore(m_preferences).loadDevices("42")).at(0).lastAction, "save_workspace_mode");

  running = test::startTask(showDeviceWorkspaceModeDialog(m_window.get(), deps("/seller/pos")));
  dialog = shown<PosWorkspaceModeDialog>(m_window.get());
  ASSERT_NE(dialog, nullptr);
  // A click changes only the dialog's own choice. After Cancel both the client and the stored mode
  // must still be the cashier's.
  QTest::mouseClick(dialog->rows()[2], Qt::LeftButton);
  EXPECT_EQ(dialog->selectedMode(), SellerPosWorkspaceMode::cashDesk);
  EXPECT_TRUE(dialog->rows()[2]->isShownSelected());
  EXPECT_FALSE(dialog->rows()[0]->isShownSelected());
  dialog->findChild<QPushButton*>("posWorkspaceModeCancel")->click();
  ASSERT_TRUE(running->wait(3000));
  EXPECT_EQ(m_hub->workspaceMode(), SellerPosWorkspaceMode::pos);
  EXPECT_EQ(runTask(SellerPosWorkspaceModeStore(m_preferences).load("42")), SellerPosWorkspaceMode::pos);
  EXPECT_TRUE(m_routes.isEmpty());
}

TEST_F(PosHubDialogsTest, TheDesksModeChipOpensTheDialogAndANewModeGoesToItsRoute) {
  start({"disabled", "", 8787, ""});
  PosDeliveryDriverList drivers("42", &m_preferences);
  PosDeskDeps deskDeps;
  deskDeps.hub = m_hub.get();
  deskDeps.drivers = &drivers;
  deskDeps.clock = &m_clock;
  // Going to another desk hides this one, as the navigator does.
  deskDeps.goToRoute = [this](const QString& route) {
    m_routes << route;
    // m_desk is read when a route is requested, not when the callback is made, so the callback can
    // be built before the page exists.
    m_desk->hide();
  };
  m_desk = std::make_unique<SellerPosDeskPage>(SellerPosWorkspaceMode::activeOrders, std::move(deskDeps), m_window.get());
  m_desk->resize(900, 700);
  m_desk->show();
  auto* chip = m_desk->findChild<PosActionChip*>("posDeskChip_deviceMode");
  ASSERT_NE(chip, nullptr);
  QTest::mouseClick(chip, Qt::LeftButton);
  auto* dialog = shown<PosWorkspaceModeDialog>(m_desk.get());
  ASSERT_NE(dialog, nullptr);
  // The keyboard: Down twice and Up once, then Enter saves the delivery desk.
  QTest::keyClick(dialog, Qt::Key_Down);
  // The selection starts on Cashier, row 0, so the keys move it to 1, to 2 and back to 1, which is
  // the delivery desk.
  QTest::keyClick(dialog, Qt::Key_Down);
  QTest::keyClick(dialog, Qt::Key_Up);
  EXPECT_EQ(dialog->selectedMode(), SellerPosWorkspaceMode::deliveryDesk);
  QTest::keyClick(dialog, Qt::Key_Return);
  QTRY_COMPARE(m_routes, QStringList{"/seller/pos/delivery-desk"});
  EXPECT_EQ(m_hub->workspaceMode(), SellerPosWorkspaceMode::deliveryDesk);
  // The desk is hidden by now, so the message is looked for on the window around it.
  QTRY_COMPARE(snackIn(m_window.get()), QString("Device mode saved: Delivery desk"));
  EXPECT_EQ(chip->label(), "Device mode: Delivery desk");
  // The desk has to be visible again before its chip can be clicked and a dialog over it can show.
  m_desk->show();

  // The desk's own mode: saved, and the page stays where it is.
  m_routes.clear();
  QTest::mouseClick(chip, Qt::LeftButton);
  // The pointer is assigned inside the condition because it still refers to the dialog that was
  // closed. The wait ends once a visible dialog starts from the mode saved a moment ago.
  QTRY_VERIFY((dialog = m_desk->findChild<PosWorkspaceModeDialog*>()) != nullptr && dialog->isVisible() &&
              dialog->selectedMode() == SellerPosWorkspaceMode::deliveryDesk);
  dialog->selectMode(SellerPosWorkspaceMode::activeOrders);
  dialog->findChild<QPushButton*>("posWorkspaceModeSave")->click();
  QTRY_COMPARE(m_hub->workspaceMode(), SellerPosWorkspaceMode::activeOrders);
  // An absent event cannot be polled for, so the event loop runs a little longer to let a late
  // route request arrive before the list is checked.
  QTest::qWait(50);
  EXPECT_TRUE(m_routes.isEmpty());
}

}  // namespace
}  // namespace kivo

namespace kivo {
namespace {

TEST_F(PosHubDialogsTest, TheDeviceSettingsPageOpensTheModeAndHubDialogs) {
  start({"host", "", 8787, "Counter"});
  PosDeliveryDriverList drivers("42", &m_preferences);
  PosDeskDeps deskDeps;
  deskDeps.hub = m_hub.get();
  deskDeps.drivers = &drivers;
  deskDeps.clock = &m_clock;
  // This callback leaves the page visible, unlike one that hides the desk, so the network button
  // can be used after the mode was changed.
  deskDeps.goToRoute = [this](const QString& route) { m_routes << route; };
  m_desk = std::make_unique<SellerPosDeskPage>(SellerPosWorkspaceMode::deviceSettings, std::move(deskDeps), m_window.get());
  m_desk->resize(1300, 900);
  m_desk->show();

  auto* changeMode = m_desk->findChild<QPushButton*>("posDeviceChangeMode");
  ASSERT_NE(changeMode, nullptr);
  changeMode->click();
  auto* modeDialog = shown<PosWorkspaceModeDialog>(m_desk.get());
  ASSERT_NE(modeDialog, nullptr);
  modeDialog->selectMode(SellerPosWorkspaceMode::cashDesk);
  modeDialog->findChild<QPushButton*>("posWorkspaceModeSave")->click();
  QTRY_COMPARE(m_routes, QStringList{"/seller/pos/cash-desk"});
  EXPECT_EQ(m_hub->workspaceMode(), SellerPosWorkspaceMode::cashDesk);

  auto* configure = m_desk->findChild<QPushButton*>("posDeviceConfigureNetwork");
  ASSERT_NE(configure, nullptr);
  configure->click();
  // The dialog is left open here; it is a child of the desk page and is destroyed with it.
  EXPECT_NE(shown<PosHubConfigDialog>(m_desk.get()), nullptr);
}

}  // namespace
}  // namespace kivo
