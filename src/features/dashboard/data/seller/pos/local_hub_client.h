#pragma once

#include "core/utils/json.h"
#include "features/dashboard/data/seller/pos/local_hub_environment.h"
#include "features/dashboard/data/seller/pos/local_hub_http.h"
#include "features/dashboard/domain/seller/pos/local_pos_failure_text.h"
#include "features/dashboard/domain/seller/pos/local_pos_hub_config.h"
#include "features/dashboard/domain/seller/pos/seller_pos_snapshot.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <vector>

namespace kivo {

class KivoTimer;
class SellerPosHubManager;
struct DecodedLocalPosBackup;
class SellerPosLocalStore;
struct SellerPosKeptCopy;

// A point-of-sale page or desk that is open: the hub client speaks to the one in front.
class LocalHubPage {
public:
  virtual ~LocalHubPage() = default;
  virtual bool isArabic() const = 0;
  virtual void showHubMessage(const QString& text, std::chrono::milliseconds duration) = 0;
  virtual QString currentRoutePath() const = 0;
  // Goes to `route` after the current frame is drawn, if the page is still shown then.
  virtual void goToRouteAfterFrame(const QString& route) = 0;
  // True for the cashier page itself ("/seller/pos"), false for a desk opened above it.
  virtual bool openedAsCashier() const = 0;
  // The page's confirmation dialog; true when the confirming button was chosen.
  virtual QCoro::Task<bool> confirmLocalPosAction(QString title, QString message, QString cancelLabel,
                                                  QString confirmLabel) = 0;
};

// The system alert sound for orders that came from another device.
class LocalHubAlertSound {
public:
  virtual ~LocalHubAlertSound() = default;
  virtual void play() = 0;
  static LocalHubAlertSound& system();  // QApplication::beep
};

// The file dialogs of the backup; a test gives fixed answers.
class LocalPosBackupDialogs {
public:
  virtual ~LocalPosBackupDialogs() = default;
  // The chosen path, or none when cancelled.
  virtual std::optional<QString> chooseSavePath(const QString& title, const QString& proposedName) = 0;
  virtual std::optional<QString> chooseJsonFile(const QString& title) = 0;
  static LocalPosBackupDialogs& system();  // QFileDialog
};

// A host's refusal of a command: the reply's text, or "local_host_error".
class LocalHubCommandError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// A host's refusal of this device's whole-snapshot push: its status, and what was pushed (its size
// and digest), so the same push is not sent again where it cannot succeed.
struct LocalHubPushRefusal {
  QString host;
  int status = 0;
  qsizetype bodySize = 0;
  QByteArray digest;

  // Whether a push of `body` may succeed where this one was refused: one smaller than a body
  // refused as too large (413), another one than a body refused as no snapshot the host takes
  // (400); anything after another status (the host's own failure, its admission), at every run.
  bool mayRetryWith(const QByteArray& body) const;
  // What the cashier is told, in their language.
  QString text(bool arabic) const;
};

struct LocalHubClientOptions {
  SellerPosHubEnvironment environment;
  SellerPosHubManager* manager = nullptr;     // null: SellerPosHubManager::instance()
  LocalHubAlertSound* alertSound = nullptr;   // null: the system sound
  LocalPosBackupDialogs* dialogs = nullptr;   // null: the system dialogs
  LocalHubHttpTimeouts timeouts;
  std::chrono::milliseconds period{2000};
};

// The hub side of one seller's point of sale on this device, shared by every point-of-sale page
// and desk that is open: the hub settings, identity and workspace mode, one 2-second sync timer
// while any page is open, one set of known order ids, the commands a client sends to its host,
// this device's registry entry and log, and the local backup. Snapshots it adopts are written to
// the local store, whose feed brings them to every page.
class LocalHubClient : public QObject {
  Q_OBJECT
public:
  // The shared client of a seller over the application's own stores.
  static LocalHubClient& forSeller(const QString& sellerId);

  LocalHubClient(QString sellerId, LocalHubClientOptions options, QObject* parent = nullptr);
  ~LocalHubClient() override;

  // Opens the local store and reads the snapshot, the hub settings, workspace mode, device id,
  // hub key, devices and log; the snapshot's active orders become the known ids. Runs once.
  QCoro::Task<void> load();
  bool isLoaded() const { return m_store != nullptr; }

  // A page opens or closes. The page attached last is the one in front; the timer runs while any
  // page is attached and the device is a host or a client.
  void attachPage(LocalHubPage* page);
  void detachPage(LocalHubPage* page);

  const QString& sellerId() const { return m_sellerId; }
  const LocalPosHubConfig& config() const { return m_config; }
  SellerPosWorkspaceMode workspaceMode() const { return m_workspaceMode; }
  const QString& deviceId() const { return m_deviceId; }
  const QString& lastAnsweringHost() const { return m_lastAnsweringHost; }
  const std::set<QString>& knownOrderIds() const { return m_knownOrderIds; }
  const std::vector<LocalHubDeviceEntry>& devices() const { return m_devices; }
  const std::vector<LocalHubActionLogEntry>& logs() const { return m_logs; }
  // The shared copy of the snapshot (the store's latest); none before load().
  std::optional<SellerPosSnapshot> snapshot() const;
  // The seller's local store, shared by every page of the seller; null before load().
  SellerPosLocalStore* store() const { return m_store.get(); }
  // This device's own change replaced the active orders: their ids become the known ones, so a
  // later shared snapshot announces only the orders that other devices added.
  void noteOwnActiveOrders(const SellerPosSnapshot& snapshot);
  bool isSyncTimerRunning() const;
  bool isSyncRunning() const { return m_syncRunning; }

  // The settings' label, or the workspace mode's label when it is blank.
  QString effectiveDeviceLabel() const;
  // The hub key this device sends; a typed key is stored protected and replaces the old one.
  const QString& hubKey() const { return m_hubKey; }
  QCoro::Task<void> saveHubKey(QString key);

  QStringList configuredHubHosts() const;
  QStringList orderedHubHosts() const;
  bool writesThroughLocalHost() const { return m_config.isClient(); }

  // Stores new settings and applies them at once, then records "save_hub_config" for this device.
  // Applying may fail (the hub cannot listen): the settings stay stored.
  QCoro::Task<void> saveHubConfig(LocalPosHubConfig config);
  // Applies the current settings: starts or stops the hub server and the timer, then one quiet
  // run. A server that cannot listen fails before the timer starts.
  QCoro::Task<void> configureLocalHub();
  // One sync run; a run asked while another goes on is skipped.
  QCoro::Task<void> syncWithLocalHub(bool quiet);
  // A host's snapshot, taken only when it passes the check a pushed snapshot passes; anything else
  // is that host's failure (answerFailures), and the result is none, as for a host that cannot be
  // reached.
  QCoro::Task<std::optional<SellerPosSnapshot>> fetchSnapshotFromHost(QString host);
  // A push that a host refuses is kept as its refusal (shown with the hub status, told once) and sent
  // to that host again only when it may succeed; an accepted one clears it.
  QCoro::Task<void> postSnapshotToSingleHost(SellerPosSnapshot snapshot, QString host);
  // The refusals of the hosts that last refused this device's push, by host.
  const std::map<QString, LocalHubPushRefusal>& pushRefusals() const { return m_pushRefusals; }
  QCoro::Task<void> replicateSnapshotToHosts(SellerPosSnapshot snapshot, QString excludeHost = {});
  QCoro::Task<void> pushSnapshotToLocalHub();
  // A client's order change, tried on each host in trial order; the host's reply object, taken
  // only when its snapshot passes the check a pushed one passes and holds what was sent
  // (readLocalHubCommandAnswer): any other answer is that host's failure, and the next host is
  // tried. Fails with the last host's error ("local_host_unavailable" when this device is no
  // client or has no host).
  QCoro::Task<Json> sendLocalHubCommand(QString command, Json payload);
  // The hosts whose last answer this device did not take, and why, by host: shown on the network
  // card until that host answers whole again; a sync tells of it once, as the host begins to fail.
  const std::map<QString, LocalHubAnswerFault>& answerFailures() const { return m_answerFailures; }

  void applySharedSnapshot(const SellerPosSnapshot& snapshot, bool quiet, const QString& source);
  QCoro::Task<void> registerLocalDeviceLocally(QString action = {});
  QCoro::Task<void> recordLocalDeviceAction(QString action, QString details);
  QCoro::Task<void> refreshNetworkAdminData();
  QCoro::Task<void> savePreferredWorkspaceMode(SellerPosWorkspaceMode mode);
  // Moves the page in front to the device's desk when it was opened as the cashier.
  void maybeApplyPreferredWorkspaceRoute();

  // The local backup: the export writes nothing visible on failure but "The backup could not be
  // saved."; the import checks the whole file before it changes anything.
  QCoro::Task<void> exportLocalPosBackup();
  QCoro::Task<void> importLocalPosBackup();

  // The snapshots this device kept before a whole snapshot replaced its own (another host's push,
  // an adopted peer snapshot, a backup, a restore), newest first; none before load().
  QCoro::Task<std::vector<SellerPosKeptCopy>> keptSnapshots();
  // Puts the kept snapshot of that name back once the page in front confirms (the one it replaces
  // is kept in turn), records "restore_snapshot" and, on a host, hands it to the configured hosts.
  QCoro::Task<void> restoreKeptSnapshot(QString name);

  // The reloads of the delivery drivers, one per applied snapshot (the point-of-sale screens
  // give theirs).
  void setDeliveryDriversReload(std::function<void()> reload) { m_reloadDrivers = std::move(reload); }

  static QString formatLocalHubError(std::exception_ptr error, bool arabic);
  static QDateTime snapshotActivityAt(const SellerPosSnapshot& snapshot);

  // Where this device keeps its hub data: its preferences, clock and folder.
  const SellerPosHubEnvironment& environment() const { return m_options.environment; }
  // A host's workspace-mode change for another device: the control waits in this device's
  // preferences for that device's next snapshot fetch; the change is logged and the registry and
  // log are read again. Nothing waits for the device's answer.
  QCoro::Task<void> queueRemoteWorkspaceMode(LocalHubDeviceEntry device, SellerPosWorkspaceMode mode);

signals:
  void changed();

private:
  QCoro::Task<void> hostRun(bool quiet);
  QCoro::Task<void> clientRun(bool quiet);
  QCoro::Task<void> applyRemoteDeviceControlIfAny(Json reply);
  QCoro::Task<LocalHubHttpReply> exchange(QByteArray method, QString host, QString path, QByteArray query,
                                          QByteArray body);
  QCoro::Task<void> writeAdopted(const SellerPosSnapshot& snapshot);
  // How a host answered: none clears what is said of it; a failure of its answer is kept for the
  // card (and, with `tell`, told once); a host that could not be reached leaves it as it is.
  void noteHostAnswer(const QString& host, std::exception_ptr failure, bool tell);
  QCoro::Task<Json> buildLocalPosBackup();
  QCoro::Task<void> storeImportedBackup(const DecodedLocalPosBackup& backup);
  Json deviceDescriptor() const;
  void startTimerIfWanted();
  void showMessage(const QString& english, const QString& arabic, std::chrono::milliseconds duration);
  LocalHubPage* frontPage() const;
  bool isArabic() const;
  void tick();

  QString m_sellerId;
  LocalHubClientOptions m_options;
  std::unique_ptr<SellerPosLocalStore> m_store;
  LocalPosHubConfig m_config;
  SellerPosWorkspaceMode m_workspaceMode = SellerPosWorkspaceMode::pos;
  QString m_deviceId;
  QString m_hubKey;
  QString m_lastAnsweringHost;
  std::set<QString> m_knownOrderIds;
  std::vector<LocalHubDeviceEntry> m_devices;
  std::vector<LocalHubActionLogEntry> m_logs;
  std::vector<LocalHubPage*> m_pages;
  std::unique_ptr<KivoTimer> m_timer;
  std::function<void()> m_reloadDrivers;
  std::map<QString, LocalHubPushRefusal> m_pushRefusals;
  std::map<QString, LocalHubAnswerFault> m_answerFailures;
  bool m_syncRunning = false;
};

}  // namespace kivo
