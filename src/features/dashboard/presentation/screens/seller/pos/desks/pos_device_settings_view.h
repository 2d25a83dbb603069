#pragma once

#include "features/dashboard/domain/seller/pos/local_pos_hub_config.h"

#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <vector>

namespace kivo {

class LocalHubClient;
class TimeSource;

// What the device settings page works with: the seller's shared hub client, the clock, the two
// ways to move (replace the route, or open a screen on top so going back returns here) and the
// two dialogs it opens.
struct PosDeviceSettingsDeps {
  LocalHubClient* hub = nullptr;
  TimeSource* clock = nullptr;                     // null: the system clock
  std::function<void(const QString&)> goToRoute;   // replaces the route ("Open cashier")
  std::function<void(const QString&)> pushRoute;   // opens on top (the printer screens)
  std::function<void()> showWorkspaceModeDialog;   // "Change mode"
  std::function<void()> showHubConfigDialog;       // "Configure network"
};

// The label of a hub mode text (trimmed, any case): "Local host", "Local client", else "Disabled".
QString posHubModeLabel(const QString& mode, bool arabic);
// The registered devices by their last-seen time compared as text, latest first.
std::vector<LocalHubDeviceEntry> posDevicesLatestFirst(std::vector<LocalHubDeviceEntry> devices);
// A stored time as "YYYY-MM-DD HH:mm" in local time; the current time when it does not read.
QString posDeviceSettingsWhen(const QString& iso, const TimeSource& clock);

// The device settings page: this device's mode and local network cards, the devices the hub
// knows (a host changes their modes from here), the device tools and the hub's activity log.
// It keeps nothing of its own: it draws the hub client's state again whenever that changes, and
// only when what it shows changed, so a host's 2-second runs keep the scroll and the focus.
class PosDeviceSettingsView : public QWidget {
  Q_OBJECT
public:
  explicit PosDeviceSettingsView(PosDeviceSettingsDeps deps, QWidget* parent = nullptr);

  const PosDeviceSettingsDeps& deps() const { return m_deps; }

  // The "Test" button: one announcing sync run and its message; a failing run ends it silently.
  QCoro::Task<void> testLocalHubConnection();
  // A device card's mode button: this device's own entry changes its mode here; another device
  // gets a queued control on the host, logged, with a message.
  QCoro::Task<void> queueRemoteWorkspaceMode(LocalHubDeviceEntry device, SellerPosWorkspaceMode mode);
  // "Import backup": a backup file, or, where this device kept snapshots before whole replacements,
  // one of those (newest first, each with its time, its sales and active orders and a "Restore"
  // that puts it back once confirmed) as the other sources of an import.
  QCoro::Task<void> importBackup();

protected:
  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;

private:
  void redraw(bool force);
  QString drawnState() const;
  QWidget* buildDeviceSettingsWorkspace();
  QWidget* buildModeCard(QWidget* parent);
  QWidget* buildNetworkCard(QWidget* parent);
  QWidget* buildNetworkDevicesPanel(QWidget* parent);
  QWidget* buildDeviceCard(const LocalHubDeviceEntry& device, QWidget* parent);
  QWidget* buildDeviceToolsPanel(QWidget* parent);
  QWidget* buildNetworkActionLogPanel(QWidget* parent);
  TimeSource& clock() const;
  QString text(const char* english, const char* arabic) const;

  PosDeviceSettingsDeps m_deps;
  QWidget* m_content = nullptr;
  QString m_drawnState;
};

}  // namespace kivo
