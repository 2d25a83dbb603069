/*
 * Keeps one seller's point-of-sale data on this device in step with other devices on the local
 * network. load() fills the state from the device's stores; syncing, backup and restore return at
 * once until it has finished. configureLocalHub() then starts or stops this device's own hub, arms
 * the timer and runs a first sync. A sync adopts or sends snapshots, writes through the store and
 * tells the attached pages. The client may be destroyed while a coroutine waits, so they hold a
 * QPointer to it and test that before touching members again.
 */
#include "features/dashboard/data/seller/pos/local_hub_client.h"

#include "core/errors/format_error.h"
#include "core/network/api_exceptions.h"
#include "core/platform/file_dialogs.h"
#include "core/platform/protected_store.h"
#include "core/settings/preferences.h"
#include "core/utils/time_source.h"
#include "features/dashboard/data/seller/pos/local_hub_request_handler.h"
#include "features/dashboard/data/seller/pos/local_hub_server.h"
#include "features/dashboard/data/seller/pos/local_pos_hub_stores.h"
#include "features/dashboard/data/seller/pos/seller_pos_device_store.h"
#include "features/dashboard/data/seller/pos/seller_pos_local_store.h"
#include "features/dashboard/data/seller/pos/seller_pos_snapshot_feed.h"
#include "features/dashboard/data/seller/pos/seller_pos_snapshot_file.h"
#include "features/dashboard/data/seller/pos/seller_section_printer_config_store.h"
#include "features/dashboard/domain/seller/pos/local_hub_answer.h"
#include "features/dashboard/domain/seller/pos/local_hub_commands.h"
#include "features/dashboard/domain/seller/pos/local_pos_json_read.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLocale>
#include <QStringDecoder>
#include <QRegularExpression>
#include <QSaveFile>

#include <map>

namespace kivo {

// Nothing in a backup may be half read: every part is decoded before anything is written.
struct DecodedLocalPosBackup {
  SellerPosSnapshot snapshot;
  SellerSectionPrinterConfig printerConfig;
  LocalPosHubConfig hubConfig;
  // Stands when a backup names no mode or one this device does not know.
  SellerPosWorkspaceMode workspaceMode = SellerPosWorkspaceMode::pos;
};

namespace {

using namespace std::chrono_literals;

class SystemHubAlertSound final : public LocalHubAlertSound {
public:
  void play() override { QApplication::beep(); }
};

class SystemBackupDialogs final : public LocalPosBackupDialogs {
public:
  // Backups are documents: the dialogs open where the user keeps them, and remember the folder.
  std::optional<QString> chooseSavePath(const QString& title, const QString& proposedName) override {
    const QString start = QDir(fileDialogStartFolder(FileDialogFolder::documents)).filePath(proposedName);
    const QString path = QFileDialog::getSaveFileName(nullptr, title, start);
    // QFileDialog reports a cancelled dialog as an empty path. It becomes nullopt, and the
    // remembered folder stays as it was.
    if (path.trimmed().isEmpty()) return std::nullopt;
    rememberFileDialogFolder(FileDialogFolder::documents, path);
    return path;
  }
  std::optional<QString> chooseJsonFile(const QString& title) override {
    const QString path = QFileDialog::getOpenFileName(nullptr, title, fileDialogStartFolder(FileDialogFolder::documents),
                                                      QStringLiteral("JSON (*.json)"));
    if (path.isEmpty()) return std::nullopt;
    rememberFileDialogFolder(FileDialogFolder::documents, path);
    return path;
  }
};

// A set, so an id that occurs twice in a snapshot counts once when applySharedSnapshot() counts
// new orders.
std::set<QString> activeOrderIdsOf(const SellerPosSnapshot& snapshot) {
  std::set<QString> ids;
  for (const LocalPosOrder& order : snapshot.orders) ids.insert(order.id);
  return ids;
}

QString hubClientNowIso(const TimeSource& clock) { return pos_json::isoText(clock.now().toLocalTime()); }

// The text of a failure: a state error's message, else what() of any other.
QString hubFailureMessage(std::exception_ptr error) {
  try {
    if (error) std::rethrow_exception(error);
  } catch (const HttpClientException& failure) {
    // Tried before std::exception, so a client failure gives its own message and not what(). A
    // null `error` is never rethrown and ends in the empty text below.
    return failure.message();
  } catch (const std::exception& failure) {
    return QString::fromUtf8(failure.what());
  } catch (...) {
  }
  return {};
}

// The fault of a host's answer this device did not take; none for a host that was not reached.
std::optional<LocalHubAnswerFault> hubAnswerFaultOf(std::exception_ptr error) {
  try {
    if (error) std::rethrow_exception(error);
  } catch (const LocalHubAnswerError& refused) {
    return refused.fault();
  } catch (const ReplyTooLargeError&) {
    return LocalHubAnswerFault::tooLarge;
  } catch (const NetworkException& failure) {
    // Another network failure, such as a refused connection, drops through to nullopt, so
    // noteHostAnswer() neither records nor reports it.
    if (failure.kind() == HttpErrorKind::receiveTimeout) return LocalHubAnswerFault::timedOut;
  } catch (...) {
  }
  return std::nullopt;
}

// A part that is missing or is not an object is read as an empty object, which leaves its defaults
// to that part's own reader. An exception from one of the readers goes up to
// readLocalPosBackupFile(), which reports the file as invalid.
DecodedLocalPosBackup decodeLocalPosBackup(const Json& backup) {
  const auto objectAt = [&backup](const char* key) {
    const auto found = backup.find(key);
    return found != backup.end() && found->is_object() ? *found : Json::object();
  };
  DecodedLocalPosBackup decoded;
  decoded.snapshot = SellerPosLocalStore::snapshotFromMap(objectAt("snapshot"));
  encodeSellerPosSnapshot(decoded.snapshot);  // a value that cannot be written fails now
  decoded.printerConfig = SellerSectionPrinterConfig::fromJson(objectAt("printerConfig"));
  decoded.hubConfig = LocalPosHubConfig::fromJson(objectAt("hubConfig"));
  decoded.workspaceMode = sellerPosWorkspaceModeNamed(pos_json::text(backup, "workspaceMode").trimmed())
                              .value_or(SellerPosWorkspaceMode::pos);
  return decoded;
}

// `backup` is meaningful only when `outcome` is `decoded`. The outcome starts as `invalid`, so the
// early returns that set nothing already report an unusable file.
struct LocalPosBackupReading {
  enum Outcome { decoded, otherSeller, invalid } outcome = invalid;
  DecodedLocalPosBackup backup;
};

// The whole file read and checked; nothing is changed by reading it.
LocalPosBackupReading readLocalPosBackupFile(const QString& path, const QString& sellerId) {
  LocalPosBackupReading reading;
  try {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return reading;
    const QByteArray bytes = file.readAll();
    QStringDecoder decoder(QStringDecoder::Utf8);
    // The text itself is not used further: converting to QString is what runs the decoder, and
    // only then does hasError() tell of bytes that are not UTF-8.
    const QString text = decoder(bytes);
    if (decoder.hasError()) return reading;
    const Json backup = json::parseBounded(bytes.constBegin(), bytes.constEnd());
    if (!backup.is_object()) return reading;  // "Invalid backup shape"
    // Checked before the parts are decoded, so a file of another seller is reported as that even
    // when its parts are broken. `sellerId` is compared as given, so the caller has to pass the
    // normalized form, as m_sellerId is.
    if (SellerPosDeviceStore::normalizeSellerId(pos_json::text(backup, "sellerId")) != sellerId) {
      reading.outcome = LocalPosBackupReading::otherSeller;
      return reading;
    }
    reading.backup = decodeLocalPosBackup(backup);
    reading.outcome = LocalPosBackupReading::decoded;
  } catch (...) {
    reading.outcome = LocalPosBackupReading::invalid;
  }
  return reading;
}

}  // namespace

LocalHubAlertSound& LocalHubAlertSound::system() {
  static SystemHubAlertSound sound;
  return sound;
}

LocalPosBackupDialogs& LocalPosBackupDialogs::system() {
  static SystemBackupDialogs dialogs;
  return dialogs;
}

LocalHubClient& LocalHubClient::forSeller(const QString& sellerId) {
  // One per seller on this device, ending with the device's preferences it reads.
  static std::map<QString, QPointer<LocalHubClient>> clients;
  const QString normalized = SellerPosDeviceStore::normalizeSellerId(sellerId);
  // operator[] makes an empty QPointer for a seller not seen before, and a QPointer turns null
  // when its client is destroyed. The one test below therefore covers both the first call and a
  // client that ended with its parent. Ids that normalize alike share one client and its state.
  QPointer<LocalHubClient>& client = clients[normalized];
  if (!client) client = new LocalHubClient(normalized, LocalHubClientOptions{}, Preferences::instance().lifetime());
  return *client;
}

// Pointers left null in the options get the device-wide defaults, so the other methods use them
// without a test. The client does not own them; whatever is passed in has to outlive it.
LocalHubClient::LocalHubClient(QString sellerId, LocalHubClientOptions options, QObject* parent)
    : QObject(parent), m_sellerId(SellerPosDeviceStore::normalizeSellerId(sellerId)), m_options(std::move(options)) {
  if (!m_options.manager) m_options.manager = &SellerPosHubManager::instance();
  if (!m_options.alertSound) m_options.alertSound = &LocalHubAlertSound::system();
  if (!m_options.dialogs) m_options.dialogs = &LocalPosBackupDialogs::system();
}

// Defined here, where SellerPosLocalStore, which a unique_ptr member owns, is a complete type.
LocalHubClient::~LocalHubClient() = default;

// Everything is read into locals first and the members are set after the last of these reads, with
// no suspension between the assignments. An exception from a step thus leaves the client unloaded,
// and load() can be called again. A set m_store is the sign that loading is done.
QCoro::Task<void> LocalHubClient::load() {
  if (m_store) co_return;
  const SellerPosHubEnvironment& env = m_options.environment;
  Preferences& preferences = env.preferencesOrDefault();
  QPointer<LocalHubClient> self(this);
  SellerPosLocalStore store =
      co_await SellerPosLocalStore::open(m_sellerId, preferences, env.clockOrDefault(), env.storeFolderOrDefault());
  const SellerPosSnapshot snapshot = co_await store.read();
  LocalPosHubConfig config = co_await LocalPosHubConfigStore(preferences).load(m_sellerId);
  const SellerPosWorkspaceMode mode = co_await SellerPosWorkspaceModeStore(preferences).load(m_sellerId);
  const QString deviceId = co_await LocalPosDeviceIdentityStore(preferences, env.clockOrDefault()).loadOrCreate(m_sellerId);
  const std::optional<QString> hubKey =
      co_await LocalPosHubKeyStore(preferences, env.protectedStoreOrDefault()).load(m_sellerId);
  // m_store is tested again because a second load() may have finished while this one waited;
  // replacing its store would pull it from under work that already uses it.
  if (!self || m_store) co_return;
  m_store = std::make_unique<SellerPosLocalStore>(std::move(store));
  m_config = std::move(config);
  m_workspaceMode = mode;
  m_deviceId = deviceId;
  m_hubKey = hubKey.value_or(QString());
  // Orders already on this device count as known, so the first sync does not ring for them.
  m_knownOrderIds = activeOrderIdsOf(snapshot);
  co_await refreshNetworkAdminData();
}

void LocalHubClient::attachPage(LocalHubPage* page) {
  // Erased first, so attaching a page again moves it to the back, which is the front page's place,
  // and does not list it twice.
  std::erase(m_pages, page);
  m_pages.push_back(page);
  startTimerIfWanted();
}

void LocalHubClient::detachPage(LocalHubPage* page) {
  std::erase(m_pages, page);
  // The timer lives only while a page is attached. A sync already under way runs on, and
  // applySharedSnapshot() then finds no page and leaves the known ids alone.
  if (m_pages.empty()) m_timer.reset();
}

LocalHubPage* LocalHubClient::frontPage() const { return m_pages.empty() ? nullptr : m_pages.back(); }

bool LocalHubClient::isArabic() const { return frontPage() && frontPage()->isArabic(); }

void LocalHubClient::showMessage(const QString& english, const QString& arabic, std::chrono::milliseconds duration) {
  // The front page decides the language; with no page attached the message is dropped.
  if (LocalHubPage* page = frontPage()) page->showHubMessage(page->isArabic() ? arabic : english, duration);
}

std::optional<SellerPosSnapshot> LocalHubClient::snapshot() const {
  if (!m_store) return std::nullopt;
  return m_store->feed().latest();
}

// Marks these orders as known, so the next sync does not count this device's own work as new
// shared orders.
void LocalHubClient::noteOwnActiveOrders(const SellerPosSnapshot& snapshot) {
  m_knownOrderIds = activeOrderIdsOf(snapshot);
}

bool LocalHubClient::isSyncTimerRunning() const { return m_timer && m_timer->isActive(); }

QString LocalHubClient::effectiveDeviceLabel() const {
  const QString label = m_config.deviceLabel.trimmed();
  // A blank label falls back to the name of the workspace mode, in the front page's language.
  return label.isEmpty() ? sellerPosWorkspaceModeLabel(m_workspaceMode, isArabic()) : label;
}

QCoro::Task<void> LocalHubClient::saveHubKey(QString key) {
  const SellerPosHubEnvironment& env = m_options.environment;
  QPointer<LocalHubClient> self(this);
  LocalPosHubKeyStore keys(env.preferencesOrDefault(), env.protectedStoreOrDefault());
  co_await keys.save(key, m_sellerId);
  // Read back instead of taken from `key`, so that m_hubKey is what the store holds; when nothing
  // is stored it becomes empty.
  const std::optional<QString> stored = co_await keys.load(m_sellerId);
  if (!self) co_return;
  m_hubKey = stored.value_or(QString());
  // A running hub of this seller admits with the new key from now on.
  SellerPosHubManager& manager = *m_options.manager;
  if (m_config.isHost() && manager.isRunning() && manager.sellerId() == m_sellerId) {
    co_await manager.start(manager.port(), m_sellerId);
  }
}

// One field can name several hosts. For example "till-a, till-b;;till-a" gives till-a and till-b:
// a run of separators counts as one, the pieces are trimmed, and repeats are dropped while the
// order stays.
QStringList LocalHubClient::configuredHubHosts() const {
  QStringList hosts;
  const QString text = m_config.host.trimmed();
  if (text.isEmpty()) return hosts;
  static const QRegularExpression separators(QStringLiteral("[\\n,;]+"));
  for (const QString& piece : text.split(separators)) {
    const QString host = piece.trimmed();
    if (!host.isEmpty() && !hosts.contains(host)) hosts.push_back(host);
  }
  return hosts;
}

// The host that answered last is tried first, which spares waiting for ones that are switched off.
// With a, b and c configured and b the last to answer, the order is b, a, c. A remembered host
// that is no longer configured is ignored.
QStringList LocalHubClient::orderedHubHosts() const {
  QStringList hosts = configuredHubHosts();
  const QString last = m_lastAnsweringHost.trimmed();
  if (!last.isEmpty() && hosts.contains(last)) {
    hosts.removeAll(last);
    hosts.prepend(last);
  }
  return hosts;
}

QCoro::Task<void> LocalHubClient::saveHubConfig(LocalPosHubConfig config) {
  QPointer<LocalHubClient> self(this);
  co_await LocalPosHubConfigStore(m_options.environment.preferencesOrDefault()).save(config, m_sellerId);
  if (!self) co_return;
  // Changed only after the settings are stored, so an exception from save() leaves the running
  // settings as they were.
  m_config = std::move(config);
  emit changed();
  // Settings that cannot be applied (a port already taken) stay stored, and the failure ends the
  // save before this device's entry records it.
  co_await configureLocalHub();
  if (!self) co_return;
  co_await registerLocalDeviceLocally(QStringLiteral("save_hub_config"));
}

// Needs an attached page, loaded data and the host or client mode together, and keeps a timer that
// already exists, so repeated calls do not stack timers. It is called both when a page attaches
// and when the hub is configured, since either can come last.
void LocalHubClient::startTimerIfWanted() {
  if (m_timer || m_pages.empty() || !m_store || (!m_config.isHost() && !m_config.isClient())) return;
  QPointer<LocalHubClient> self(this);
  m_timer = m_options.environment.clockOrDefault().createTimer(true, [self] {
    if (self) self->tick();
  });
  m_timer->start(m_options.period);
}

void LocalHubClient::tick() {
  // The pointer is a parameter, not a capture: parameters are copied into the coroutine's frame,
  // while captures would end with the temporary lambda at the end of this statement. The task is
  // not awaited, so exceptions have to be caught inside it.
  QCoro::Task<void> run = [](QPointer<LocalHubClient> self) -> QCoro::Task<void> {
    try {
      if (self) co_await self->syncWithLocalHub(true);
    } catch (...) {
      // A timer run that fails simply ends; the next tick tries again.
    }
  }(QPointer<LocalHubClient>(this));
}

QCoro::Task<void> LocalHubClient::configureLocalHub() {
  QPointer<LocalHubClient> self(this);
  // Dropped before the first co_await, so no tick starts a sync while the hub is being changed.
  // startTimerIfWanted() makes a new timer below.
  m_timer.reset();
  // What was said of hosts no longer listed goes with them.
  const QStringList hosts = configuredHubHosts();
  std::erase_if(m_answerFailures, [&hosts](const auto& failure) { return !hosts.contains(failure.first); });
  SellerPosHubManager& manager = *m_options.manager;
  if (m_config.isHost()) {
    co_await manager.start(m_config.port, m_sellerId);
    if (!self) co_return;
    // The host made its key when it had none: this device sends the same one to its peers.
    const SellerPosHubEnvironment& env = m_options.environment;
    const std::optional<QString> key =
        co_await LocalPosHubKeyStore(env.preferencesOrDefault(), env.protectedStoreOrDefault()).load(m_sellerId);
    if (!self) co_return;
    // When the store gives no key, the one in memory is kept.
    m_hubKey = key.value_or(m_hubKey);
    emit changed();
  } else {
    // A client or a disabled device serves nobody, so a hub left running from host mode is
    // stopped.
    co_await manager.stop();
    if (!self) co_return;
    if (m_config.isDisabled()) emit changed();
  }
  if (!m_config.isHost() && !m_config.isClient()) co_return;
  startTimerIfWanted();
  co_await syncWithLocalHub(true);
}

QCoro::Task<void> LocalHubClient::syncWithLocalHub(bool quiet) {
  // Runs do not queue: a call made while another run is waiting returns at once. Without this, a
  // tick during a slow request would start a second walk over the same hosts.
  if (!m_store || m_config.isDisabled() || m_syncRunning) co_return;
  QPointer<LocalHubClient> self(this);
  m_syncRunning = true;
  // Its destructor clears the flag on every way out, an exception included; otherwise one failed
  // run would block the later ones. The QPointer keeps it from writing to a client destroyed
  // meanwhile.
  struct RunEnd {
    QPointer<LocalHubClient> client;
    ~RunEnd() {
      if (client) client->m_syncRunning = false;
    }
  } runEnd{self};
  if (m_config.isHost()) {
    co_await hostRun(quiet);
  } else {
    co_await clientRun(quiet);
  }
}

// Settles host by host which side is newer. A peer with later activity replaces this device's
// snapshot and ends the walk; any other peer that answered is sent this device's own. With local
// activity at 10:05, a peer at 10:02 is sent our data, and a next one at 10:09 is adopted. Equal
// times count as ours, so two devices in step do not adopt each other's data in turn.
QCoro::Task<void> LocalHubClient::hostRun(bool quiet) {
  QPointer<LocalHubClient> self(this);
  SellerPosSnapshot current = co_await m_store->read();
  if (!self) co_return;
  co_await registerLocalDeviceLocally();
  if (!self) co_return;
  const QDateTime localActivity = snapshotActivityAt(current);
  QString source = QStringLiteral("host");
  for (const QString& host : orderedHubHosts()) {
    std::optional<SellerPosSnapshot> fetched = co_await fetchSnapshotFromHost(host);
    if (!self) co_return;
    // A host that gave no usable snapshot is skipped and is not sent ours in this run.
    if (!fetched) continue;
    if (snapshotActivityAt(*fetched) > localActivity) {
      co_await writeAdopted(*fetched);
      if (!self) co_return;
      // Read back from the store, since the stored snapshot can differ from the fetched one:
      // writeAdopted() fills in this device's settings when the peer sent none.
      current = *m_store->feed().latest();
      source = host;
      break;
    }
    co_await postSnapshotToSingleHost(current, host);  // a failure ends the run
    if (!self) co_return;
  }
  applySharedSnapshot(current, quiet, source);
}

// A client does not compare times: the first host that gives a usable snapshot wins, even over
// later activity here, and the remaining hosts are not asked. `changed` is emitted also when no
// host answered, so that the pages can refresh what they show.
QCoro::Task<void> LocalHubClient::clientRun(bool quiet) {
  QPointer<LocalHubClient> self(this);
  for (const QString& host : orderedHubHosts()) {
    std::optional<SellerPosSnapshot> fetched = co_await fetchSnapshotFromHost(host);
    if (!self) co_return;
    if (!fetched) continue;
    co_await writeAdopted(*fetched);
    if (!self) co_return;
    emit changed();
    applySharedSnapshot(*m_store->feed().latest(), quiet, host);
    co_return;
  }
  emit changed();
}

QCoro::Task<void> LocalHubClient::writeAdopted(const SellerPosSnapshot& snapshot) {
  // A snapshot without point-of-sale settings keeps this device's own. A host taking a peer's
  // snapshot in place of its own keeps its own as a copy; a client's is the host's copy, which
  // keeps a copy only of a file whose sales it leaves out.
  const SellerPosWriteKind kind = m_config.isHost() ? SellerPosWriteKind::wholeReplacement : SellerPosWriteKind::hostCopy;
  // `snapshot` stays a reference across the wait, so callers have to await this call directly and
  // keep the object until it ends. The settings are merged inside the transform, against the
  // snapshot that the store passes in as the current one.
  co_await m_store->update(
      [&snapshot](const SellerPosSnapshot& current) {
        SellerPosSnapshot adopted = snapshot;
        if (!adopted.posSettings) adopted.posSettings = current.posSettings;
        return adopted;
      },
      kind);
}

Json LocalHubClient::deviceDescriptor() const {
  return LocalHubDevice{m_deviceId, effectiveDeviceLabel(), sellerPosWorkspaceModeName(m_workspaceMode), m_config.mode}
      .toJson();
}

// Every request to a host goes through here, so the key, the timeouts and the size limit are the
// same for fetching, posting and commands. The hosts are all reached on the port configured on
// this device. The arguments are taken by value because the coroutine's frame then keeps them
// while it waits.
QCoro::Task<LocalHubHttpReply> LocalHubClient::exchange(QByteArray method, QString host, QString path,
                                                        QByteArray query, QByteArray body) {
  QUrl url;
  url.setScheme(QStringLiteral("http"));
  url.setHost(host);
  url.setPort(m_config.port);
  url.setPath(path);
  // The query comes form-encoded already; the strict mode has QUrl take it as it stands and not
  // try to repair it.
  url.setQuery(QString::fromLatin1(query), QUrl::StrictMode);
  // No answer of a host is larger than a whole snapshot a host takes.
  co_return co_await sendLocalHubRequest(std::move(method), std::move(url), std::move(body), m_hubKey,
                                         m_options.environment.clockOrDefault(), m_options.timeouts,
                                         static_cast<qint64>(LocalHubRequestHandler::kSnapshotBodyLimit));
}

// A failed exchange or a broken answer does not throw: it comes out as nullopt, and the caller
// goes on to the next host. The query also tells the host who is asking and in which mode. The
// answer may carry an order to change this device's workspace mode, which is applied before the
// snapshot is handed back.
QCoro::Task<std::optional<SellerPosSnapshot>> LocalHubClient::fetchSnapshotFromHost(QString host) {
  if (!m_store) co_return std::nullopt;
  QPointer<LocalHubClient> self(this);
  try {
    const QByteArray query = localHubFormQuery({{"seller_id", m_sellerId},
                                                {"device_id", m_deviceId},
                                                {"device_label", effectiveDeviceLabel()},
                                                {"workspace_mode", sellerPosWorkspaceModeName(m_workspaceMode)},
                                                {"hub_mode", m_config.mode}});
    const QByteArray method("GET");
    const QString path = QStringLiteral("/snapshot");
    const QByteArray noBody;
    const LocalHubHttpReply reply = co_await exchange(method, host, path, query, noBody);
    // A status other than 200 is passed over without a note on the host; only exceptions get one,
    // in the handler below.
    if (!self || reply.status != 200) co_return std::nullopt;
    SellerPosSnapshotMessage message = readLocalHubSnapshotAnswer(reply.body, LocalHubRequestHandler::snapshotBounds());
    co_await applyRemoteDeviceControlIfAny(message.members);
    if (!self) co_return std::nullopt;
    // Set only after the answer was read in full, so a host that sends something unusable is not
    // moved to the front of the list.
    m_lastAnsweringHost = host;
    noteHostAnswer(host, nullptr, true);
    co_return std::move(message.snapshot);
  } catch (...) {
    if (self) noteHostAnswer(host, std::current_exception(), true);
    co_return std::nullopt;
  }
}

// Tells whether a new body could fare better than the refused one. After a 413 for 900 bytes, a
// body of 899 is sent and one of 900 is not. After a 400 the content has to differ: sizes are
// compared first, and the hash is computed only when they are equal. Any other status says nothing
// about the body, so it is tried again each time.
bool LocalHubPushRefusal::mayRetryWith(const QByteArray& body) const {
  if (status == 413) return body.size() < bodySize;
  if (status == 400) return body.size() != bodySize || QCryptographicHash::hash(body, QCryptographicHash::Sha1) != digest;
  return true;
}

QString LocalHubPushRefusal::text(bool arabic) const {
  // U+2066 and U+2069 are Unicode's left-to-right isolate and its end; between them a Latin host
  // name keeps its order within the right-to-left Arabic sentence.
  const QString isolated = QChar(0x2066) + host + QChar(0x2069);
  if (status == 413) {
    return arabic ? QStringLiteral("رفض الجهاز ") + isolated +
                        QStringLiteral(" بيانات هذا الجهاز: أكبر مما يقبله. ستُرسل إليه من جديد حين تصغر.")
                  : QStringLiteral("The host ") + host +
                        QStringLiteral(" refused this device's data: it is larger than that host takes. It is sent "
                                       "again once it is smaller.");
  }
  if (status == 400) {
    return arabic ? QStringLiteral("رفض الجهاز ") + isolated +
                        QStringLiteral(" بيانات هذا الجهاز: لا يقبلها كما هي. ستُرسل إليه من جديد حين تتغير.")
                  : QStringLiteral("The host ") + host +
                        QStringLiteral(" refused this device's data as it stands. It is sent again once it changes.");
  }
  const QString code = QChar(0x2066) + QString::number(status) + QChar(0x2069);
  return arabic ? QStringLiteral("رفض الجهاز ") + isolated + QStringLiteral(" بيانات هذا الجهاز (الحالة ") + code +
                      QStringLiteral("). ستُرسل إليه من جديد في المزامنة التالية.")
                : QStringLiteral("The host ") + host + QStringLiteral(" refused this device's data (status ") +
                      QString::number(status) + QStringLiteral("). It is sent again at the next sync.");
}

QCoro::Task<void> LocalHubClient::postSnapshotToSingleHost(SellerPosSnapshot snapshot, QString host) {
  QPointer<LocalHubClient> self(this);
  Json device = Json::object();
  device["device"] = deviceDescriptor();
  const QByteArray method("POST");
  const QString path = QStringLiteral("/snapshot");
  const QByteArray query = localHubFormQuery({{"seller_id", m_sellerId}});
  // Encoded before the refusals are looked up, because the size and the digest of these exact
  // bytes decide whether sending is worthwhile.
  const QByteArray bytes = encodeSellerPosSnapshot(snapshot, device);
  // Sent again only where it may succeed: the same body is refused the same way.
  if (const auto refused = m_pushRefusals.find(host); refused != m_pushRefusals.end() &&
                                                      !refused->second.mayRetryWith(bytes)) {
    co_return;
  }
  // An exception from here is left to the caller: it ends a host's run, while
  // replicateSnapshotToHosts() swallows it and goes on. Refusals by status do not throw; they are
  // recorded below.
  const LocalHubHttpReply reply = co_await exchange(method, host, path, query, bytes);
  if (!self) co_return;
  if (reply.status == 200) {
    m_lastAnsweringHost = host;
    // An accepted snapshot ends the refusal, so a later one is told again.
    if (m_pushRefusals.erase(host) > 0) emit changed();
    co_return;
  }
  LocalHubPushRefusal refusal{host, reply.status, bytes.size(), QCryptographicHash::hash(bytes, QCryptographicHash::Sha1)};
  const auto known = m_pushRefusals.find(host);
  // Compared by status alone: a host that keeps answering 413 stays quiet while the size changes,
  // but a step from 413 to 400 is told as a new refusal.
  const bool told = known != m_pushRefusals.end() && known->second.status == refusal.status;
  m_pushRefusals[host] = refusal;
  emit changed();
  // Told once, when a host begins to refuse; the hub status keeps showing it.
  if (!told) showMessage(refusal.text(false), refusal.text(true), 3s);
}

QCoro::Task<void> LocalHubClient::replicateSnapshotToHosts(SellerPosSnapshot snapshot, QString excludeHost) {
  QPointer<LocalHubClient> self(this);
  // The order is fixed before the loop, since a post that succeeds changes m_lastAnsweringHost and
  // with it what orderedHubHosts() returns.
  const QStringList hosts = orderedHubHosts();
  for (const QString& host : hosts) {
    if (host == excludeHost) continue;
    try {
      co_await postSnapshotToSingleHost(snapshot, host);
    } catch (...) {
      // Replication is best effort: the next run tries again.
    }
    if (!self) co_return;
  }
}

QCoro::Task<void> LocalHubClient::pushSnapshotToLocalHub() {
  if (!m_store || (!m_config.isClient() && !m_config.isHost())) co_return;
  QPointer<LocalHubClient> self(this);
  const SellerPosSnapshot current = co_await m_store->read();
  if (!self) co_return;
  co_await replicateSnapshotToHosts(current);
}

// Offers a client's command to its hosts in turn, with the same bytes, until one takes it. The
// host's answer carries a whole snapshot, which becomes this device's own. When no host takes the
// command, the last failure is rethrown, and formatLocalHubError() can turn it into a text for the
// user.
QCoro::Task<Json> LocalHubClient::sendLocalHubCommand(QString command, Json payload) {
  const QStringList hosts = orderedHubHosts();
  // Refused before anything is sent. It also guarantees at least one pass of the loop below, which
  // the rethrow at the end relies on.
  if (!m_config.isClient() || hosts.isEmpty()) throw LocalHubCommandError("local_host_unavailable");
  QPointer<LocalHubClient> self(this);
  Json body = Json::object();
  body["command"] = command.toStdString();
  body["payload"] = payload.is_object() ? payload : Json::object();
  body["device"] = deviceDescriptor();
  const QByteArray bytes = encodeLocalPosJson(body);
  const QByteArray method("POST");
  const QString path = QStringLiteral("/command");
  const QByteArray query = localHubFormQuery({{"seller_id", m_sellerId}});
  std::exception_ptr lastError;
  for (const QString& host : hosts) {
    try {
      const LocalHubHttpReply reply = co_await exchange(method, host, path, query, bytes);
      // Caught by the handler below, which stores it; the test after the handlers then ends the
      // loop without touching the destroyed client.
      if (!self) throw LocalHubCommandError("local_host_unavailable");
      if (reply.status != 200) {
        const QString text = QString::fromUtf8(reply.body);
        // The host's own text travels in the exception, because formatLocalHubError() looks in it
        // for marks such as "insufficient_stock:".
        throw LocalHubCommandError(text.isEmpty() ? "local_host_error" : text.toStdString());
      }
      // Stored only once it is a whole snapshot holding what was sent; anything else fails here.
      LocalHubCommandAnswer answer =
          readLocalHubCommandAnswer(reply.body, command, body["payload"], LocalHubRequestHandler::snapshotBounds());
      Json object = std::move(answer.reply);
      if (m_store) {
        // The snapshot is stored first, and what is then passed on and shown is the stored copy.
        // The answering host is left out of the replication because the snapshot came from it.
        // Before load() there is no store, and the caller gets just the reply.
        co_await writeAdopted(answer.snapshot);
        if (!self) co_return object;
        co_await replicateSnapshotToHosts(*m_store->feed().latest(), host);
        if (!self) co_return object;
        applySharedSnapshot(*m_store->feed().latest(), true, host);
      }
      m_lastAnsweringHost = host;
      noteHostAnswer(host, nullptr, false);
      emit changed();
      co_return object;
    } catch (const SellerPosDiskFullError&) {
      // This device's disk, not the host, which took the command: no other host is sent it.
      lastError = std::current_exception();
      break;
    } catch (...) {
      lastError = std::current_exception();
      // The action's own message tells of it; the card keeps it.
      if (self) noteHostAnswer(host, lastError, false);
    }
    if (!self) break;
  }
  if (self) emit changed();
  // Never null here: the host list was not empty, and a pass that does not return stores its
  // exception. That matters because std::rethrow_exception() with a null pointer is undefined
  // behaviour.
  std::rethrow_exception(lastError);
}

void LocalHubClient::noteHostAnswer(const QString& host, std::exception_ptr failure, bool tell) {
  // A good answer removes the note, so the same failure later on counts as new and is told again.
  if (!failure) {
    if (m_answerFailures.erase(host) > 0) emit changed();
    return;
  }
  const std::optional<LocalHubAnswerFault> fault = hubAnswerFaultOf(failure);
  if (!fault) return;
  const auto known = m_answerFailures.find(host);
  // The same fault again changes nothing. One of another kind, say too large after timed out,
  // replaces the entry and is told.
  if (known != m_answerFailures.end() && known->second == *fault) return;
  m_answerFailures[host] = *fault;
  emit changed();
  // Told once, when a host begins to fail so; the network card keeps showing it.
  if (tell) showMessage(localHubAnswerFaultText(*fault, host, false), localHubAnswerFaultText(*fault, host, true), 3s);
}

// Compares the snapshot's orders with the ids known so far. With A and B known and a snapshot
// holding B and C, one order is fresh, and the known set becomes B and C; A would count as new if
// it came back later.
void LocalHubClient::applySharedSnapshot(const SellerPosSnapshot& snapshot, bool quiet, const QString& source) {
  const std::set<QString> ids = activeOrderIdsOf(snapshot);
  int fresh = 0;
  for (const QString& id : ids) {
    if (!m_knownOrderIds.contains(id)) ++fresh;
  }
  if (m_pages.empty()) return;  // no page is shown: nothing changes, the known ids included
  m_knownOrderIds = ids;
  emit changed();
  if (!quiet && fresh > 0) {
    showMessage(QString::number(fresh) + QStringLiteral(" new shared orders were received from the local hub."),
                QStringLiteral("تم استقبال ") + QString::number(fresh) + QStringLiteral(" أوردر جديد من الشبكة المحلية."),
                2s);
  }
  // `quiet` mutes only the message: the sound plays in timer runs as well.
  if (fresh > 0) m_options.alertSound->play();
  if (!source.isEmpty() && m_reloadDrivers) m_reloadDrivers();
}

QCoro::Task<void> LocalHubClient::applyRemoteDeviceControlIfAny(Json reply) {
  const auto found = reply.find("_deviceControl");
  if (found == reply.end() || !found->is_object() || found->empty()) co_return;
  const QString name = pos_json::text(*found, "workspaceMode").trimmed();
  if (name.isEmpty()) co_return;
  // A name this device does not know falls back to the current mode, so the next test ends the
  // call and nothing is stored or logged.
  const SellerPosWorkspaceMode mode = sellerPosWorkspaceModeNamed(name).value_or(m_workspaceMode);
  if (mode == m_workspaceMode) co_return;
  QPointer<LocalHubClient> self(this);
  co_await savePreferredWorkspaceMode(mode);
  if (!self) co_return;
  co_await recordLocalDeviceAction(QStringLiteral("apply_remote_control"),
                                   QStringLiteral("workspace=") + sellerPosWorkspaceModeName(mode));
  if (!self) co_return;
  // Looked up only after the waits, since the front page may have changed meanwhile. A page
  // already on the route is left there, so an unchanged screen is not opened anew.
  LocalHubPage* page = frontPage();
  const QString route = sellerPosWorkspaceModeRoute(mode);
  if (page && page->currentRoutePath() != route) page->goToRouteAfterFrame(route);
}

QCoro::Task<void> LocalHubClient::registerLocalDeviceLocally(QString action) {
  // The id is filled in by load(); without one there is nothing to file an entry under.
  if (m_deviceId.trimmed().isEmpty()) co_return;
  const QString now = hubClientNowIso(m_options.environment.clockOrDefault());
  // Without an action, as in a host's regular run, the entry carries a fresh last-seen time and
  // empty action fields. The label, mode and hosts are taken as they are now, so callers change
  // those members before calling.
  LocalHubAdminStore(m_options.environment.preferencesOrDefault(), m_options.environment.clockOrDefault())
      .putDevice(LocalHubDeviceEntry{.deviceId = m_deviceId,
                                     .deviceLabel = effectiveDeviceLabel(),
                                     .workspaceMode = sellerPosWorkspaceModeName(m_workspaceMode),
                                     .hubMode = m_config.mode,
                                     .lastSeenAtIso = now,
                                     .lastActionAtIso = action.isEmpty() ? QString() : now,
                                     .lastAction = action,
                                     .hostAddress = configuredHubHosts().join(QStringLiteral(", "))},
                 m_sellerId);
  co_await refreshNetworkAdminData();
}

QCoro::Task<void> LocalHubClient::recordLocalDeviceAction(QString action, QString details) {
  if (m_deviceId.trimmed().isEmpty()) co_return;
  QPointer<LocalHubClient> self(this);
  // The action is kept in two places: as the latest action in this device's entry, and below as a
  // log line with its details.
  co_await registerLocalDeviceLocally(action);
  if (!self) co_return;
  const TimeSource& clock = m_options.environment.clockOrDefault();
  LocalHubAdminStore(m_options.environment.preferencesOrDefault())
      .putLog(LocalHubActionLogEntry{.id = QStringLiteral("log-") + QString::number(clock.nowMicros()),
                                     .deviceId = m_deviceId,
                                     .deviceLabel = effectiveDeviceLabel(),
                                     .action = action,
                                     .details = details,
                                     .createdAtIso = hubClientNowIso(clock)},
              m_sellerId);
  co_await refreshNetworkAdminData();
}

// A coroutine only through its co_return: nothing in it suspends, so both lists are replaced
// together before `changed` is emitted.
QCoro::Task<void> LocalHubClient::refreshNetworkAdminData() {
  LocalHubAdminStore admin(m_options.environment.preferencesOrDefault());
  m_devices = admin.readDevices(m_sellerId);
  m_logs = admin.readLogs(m_sellerId);
  emit changed();
  co_return;
}

QCoro::Task<void> LocalHubClient::savePreferredWorkspaceMode(SellerPosWorkspaceMode mode) {
  QPointer<LocalHubClient> self(this);
  co_await SellerPosWorkspaceModeStore(m_options.environment.preferencesOrDefault()).save(mode, m_sellerId);
  if (!self) co_return;
  // Set between storing and registering: the device's entry below is built from m_workspaceMode
  // and would otherwise record the old mode.
  m_workspaceMode = mode;
  emit changed();
  co_await registerLocalDeviceLocally(QStringLiteral("save_workspace_mode"));
}

void LocalHubClient::maybeApplyPreferredWorkspaceRoute() {
  LocalHubPage* page = frontPage();
  // Only a page opened as the cashier is moved, so a user who went to another screen on purpose
  // stays there. The `pos` mode needs no move.
  if (!page || !page->openedAsCashier() || m_workspaceMode == SellerPosWorkspaceMode::pos) return;
  const QString route = sellerPosWorkspaceModeRoute(m_workspaceMode);
  if (page->currentRoutePath() != route) page->goToRouteAfterFrame(route);
}

// Sorts a failure into a kind and gives that kind's text in the asked language. The exception's
// type is trusted before words in its message, except for the unavailable mark, which is looked
// for first. A failure that fits no kind gets the general text at the end, so the raw message is
// not shown.
QString LocalHubClient::formatLocalHubError(std::exception_ptr error, bool arabic) {
  enum class Kind { unavailable, timeout, unreachable, stock, diskFull, ownDiskFull, other };
  Kind kind = Kind::other;
  const QString text = hubFailureMessage(error);
  if (text.contains(QLatin1String("local_host_unavailable"))) {
    kind = Kind::unavailable;
  } else {
    try {
      if (error) std::rethrow_exception(error);
    } catch (const SellerPosDiskFullError&) {
      // This device could not store what its host answered: the host's refusal comes as its text.
      kind = Kind::ownDiskFull;
    } catch (const NetworkException& failure) {
      if (failure.kind() == HttpErrorKind::receiveTimeout) kind = Kind::timeout;
      if (failure.kind() == HttpErrorKind::connectionError || failure.kind() == HttpErrorKind::connectionTimeout) {
        kind = Kind::unreachable;
      }
    } catch (...) {
    }
    if (kind == Kind::other && text.contains(QLatin1String("insufficient_stock:"))) kind = Kind::stock;
    // The type tells whose disk is full. A host's refusal arrives as text with "disk_full:" in it
    // and gives diskFull, while SellerPosDiskFullError was thrown on this device and gives
    // ownDiskFull.
    if (kind == Kind::other && text.contains(QLatin1String("disk_full:"))) kind = Kind::diskFull;
  }
  switch (kind) {
    case Kind::unavailable:
      return arabic ? QStringLiteral("جهاز الـ Host المحلي غير متاح. راجع عنوان الشبكة وحالة الجهاز الرئيسي.")
                    : QStringLiteral("The local host is unavailable. Check the host address and main device status.");
    case Kind::timeout:
      return arabic ? QStringLiteral("انتهت مهلة الاتصال بالجهاز الرئيسي المحلي.")
                    : QStringLiteral("Timed out while contacting the local host.");
    case Kind::unreachable:
      return arabic ? QStringLiteral("تعذر الوصول للجهاز الرئيسي على الشبكة المحلية.")
                    : QStringLiteral("Could not reach the local host over the LAN.");
    case Kind::stock:
      return arabic ? QStringLiteral("الكمية المطلوبة غير متاحة حاليًا على الجهاز الرئيسي.")
                    : QStringLiteral("The requested quantity is no longer available on the host.");
    case Kind::diskFull: return localPosDiskFullText(false, arabic);
    case Kind::ownDiskFull: return localPosDiskFullText(true, arabic);
    case Kind::other: break;
  }
  return arabic ? QStringLiteral("تعذر تنفيذ العملية على الجهاز الرئيسي المحلي.")
                : QStringLiteral("The operation could not be completed on the local host.");
}

// The latest time found in a snapshot, by which hostRun() tells which side is newer. It starts
// from lastSyncedAt, or from lastBillingSyncedAt when that is missing, and orders and history can
// only raise it. Synced at 10:00, with an order assigned at 10:07 and a history entry of 09:50, it
// gives 10:07. Texts that do not parse are skipped, and a snapshot without times gives the epoch,
// so it loses to one with recent activity.
QDateTime LocalHubClient::snapshotActivityAt(const SellerPosSnapshot& snapshot) {
  QDateTime activity = snapshot.lastSyncedAt.value_or(
      snapshot.lastBillingSyncedAt.value_or(QDateTime::fromMSecsSinceEpoch(0, Qt::UTC)));
  const auto raise = [&activity](const QString& iso) {
    const std::optional<QDateTime> time = pos_json::parseIso(iso);
    if (time && *time > activity) activity = *time;
  };
  for (const LocalPosOrder& order : snapshot.orders) {
    raise(order.createdAtIso);
    raise(order.assignedAtIso);
    raise(order.cashConfirmedAtIso);
  }
  for (const LocalPosHistoryEntry& entry : snapshot.history) raise(entry.createdAtIso);
  return activity;
}

QCoro::Task<void> LocalHubClient::exportLocalPosBackup() {
  if (!m_store) co_return;
  QPointer<LocalHubClient> self(this);
  const SellerPosHubEnvironment& env = m_options.environment;
  const bool arabic = isArabic();
  std::optional<Json> backup;
  try {
    // Built before the dialog opens, so the user is not asked for a file name when there is
    // nothing to write. A failure leaves `backup` empty and ends in the message for a failed save.
    backup = co_await buildLocalPosBackup();
  } catch (...) {
  }
  if (!self) co_return;
  const TimeSource& clock = env.clockOrDefault();
  bool written = false;
  if (backup) {
    const std::optional<QString> path = m_options.dialogs->chooseSavePath(
        arabic ? QStringLiteral("حفظ نسخة الكاشير") : QStringLiteral("Save cashier backup"),
        QStringLiteral("seller_pos_backup_") + QString::number(clock.nowMs()) + QStringLiteral(".json"));
    // A cancelled dialog ends the export without a message.
    if (!path || path->trimmed().isEmpty()) co_return;
    const QByteArray text = QByteArray::fromStdString(backup->dump(2));
    // QSaveFile writes beside the target and replaces it only in commit(), so a write that fails
    // halfway leaves an older backup of that name whole. The size is compared because write() can
    // return fewer bytes than asked.
    QSaveFile file(*path);
    written = file.open(QIODevice::WriteOnly) && file.write(text) == text.size() && file.commit();
  }
  if (written) {
    showMessage(QStringLiteral("Local cashier backup was saved."), QStringLiteral("تم حفظ نسخة الكاشير المحلية."), 3s);
  } else {
    showMessage(QStringLiteral("The backup could not be saved."), QStringLiteral("تعذر حفظ النسخة الاحتياطية."), 3s);
  }
}

QCoro::Task<Json> LocalHubClient::buildLocalPosBackup() {
  const SellerPosHubEnvironment& env = m_options.environment;
  const SellerPosSnapshot snapshot = co_await m_store->read();
  const SellerSectionPrinterConfig printer =
      co_await SellerSectionPrinterConfigStore::load(m_sellerId, env.preferencesOrDefault());
  // These names are read back by readLocalPosBackupFile() and decodeLocalPosBackup(), so a renamed
  // key has to change there as well. "exportedAt" is not read by the import.
  Json backup = Json::object();
  backup["sellerId"] = m_sellerId.toStdString();
  backup["exportedAt"] = hubClientNowIso(env.clockOrDefault()).toStdString();
  backup["workspaceMode"] = sellerPosWorkspaceModeName(m_workspaceMode).toStdString();
  backup["hubConfig"] = m_config.toJson();
  backup["printerConfig"] = printer.toJson();
  backup["snapshot"] = sellerPosSnapshotToMap(snapshot);
  encodeLocalPosJson(backup);  // a value that cannot be written fails before the dialog
  co_return backup;
}

QCoro::Task<void> LocalHubClient::storeImportedBackup(const DecodedLocalPosBackup& backup) {
  const SellerPosHubEnvironment& env = m_options.environment;
  QPointer<LocalHubClient> self(this);
  const SellerPosSnapshot imported = backup.snapshot;
  const SellerSectionPrinterConfig printer = backup.printerConfig;
  const LocalPosHubConfig hubConfig = backup.hubConfig;
  const SellerPosWorkspaceMode mode = backup.workspaceMode;
  // Ignores the current snapshot altogether, unlike writeAdopted(), which keeps this device's
  // settings when the incoming snapshot has none.
  const SellerPosLocalStore::Transform replaceWhole = [&imported](const SellerPosSnapshot&) { return imported; };
  co_await m_store->update(replaceWhole, SellerPosWriteKind::wholeReplacement);
  const bool printerStored = co_await SellerSectionPrinterConfigStore::save(printer, m_sellerId, env.preferencesOrDefault());
  // A false result is made an exception, so the import learns of this failure the same way as of
  // the others.
  if (!printerStored) throw std::runtime_error("The printer configuration could not be stored");
  co_await LocalPosHubConfigStore(env.preferencesOrDefault()).save(hubConfig, m_sellerId);
  if (!self) co_return;
  co_await savePreferredWorkspaceMode(mode);
  if (!self) co_return;
  m_config = hubConfig;
  // The imported orders count as known, so the sync that follows the import does not ring for
  // them.
  m_knownOrderIds = activeOrderIdsOf(imported);
  emit changed();
}

QCoro::Task<void> LocalHubClient::importLocalPosBackup() {
  if (!m_store) co_return;
  QPointer<LocalHubClient> self(this);
  const bool arabic = isArabic();
  const QString invalidEnglish = QStringLiteral("The backup could not be read or is invalid.");
  const QString invalidArabic = QStringLiteral("تعذر قراءة النسخة الاحتياطية أو كانت غير صالحة.");
  const std::optional<QString> path = m_options.dialogs->chooseJsonFile(
      arabic ? QStringLiteral("اختر نسخة الكاشير الاحتياطية") : QStringLiteral("Select cashier backup"));
  if (!path) co_return;
  // Read and checked in full before the question below, so the user is asked to confirm only a
  // file that can be imported.
  const LocalPosBackupReading reading = readLocalPosBackupFile(*path, m_sellerId);
  if (reading.outcome == LocalPosBackupReading::otherSeller) {
    showMessage(QStringLiteral("This backup belongs to a different seller and cannot be imported here."),
                QStringLiteral("النسخة تخص بائعًا مختلفًا ولا يمكن استيرادها على هذا الجهاز."), 3s);
    co_return;
  }
  if (reading.outcome == LocalPosBackupReading::invalid) {
    showMessage(invalidEnglish, invalidArabic, 3s);
    co_return;
  }
  // Refers into `reading`, which lives in the coroutine's frame, so it stays valid across the
  // waits below.
  const DecodedLocalPosBackup& decoded = reading.backup;
  LocalHubPage* page = frontPage();
  // Without a page nobody can be asked, and nothing is replaced without a confirmation.
  if (!page) co_return;
  // Chosen before the co_await: g++ 12 destroys a ?: result twice inside an awaiting statement.
  const QString title = arabic ? QStringLiteral("استيراد النسخة الاحتياطية") : QStringLiteral("Import backup");
  const QString message =
      arabic ? QStringLiteral("سيتم استبدال بيانات الكاشير المحلية الحالية وتهيئة الجهاز من الملف المختار.")
             : QStringLiteral("This will replace the current local cashier data and device setup with the selected file.");
  const QString cancelLabel = arabic ? QStringLiteral("إلغاء") : QStringLiteral("Cancel");
  const QString confirmLabel = arabic ? QStringLiteral("استيراد") : QStringLiteral("Import");
  const bool confirmed = co_await page->confirmLocalPosAction(title, message, cancelLabel, confirmLabel);
  if (!self || !confirmed) co_return;
  bool stored = false;
  try {
    co_await storeImportedBackup(decoded);
    stored = true;
  } catch (...) {
  }
  if (!self) co_return;
  if (!stored) {
    showMessage(invalidEnglish, invalidArabic, 3s);
    co_return;
  }
  std::exception_ptr networkFailure;
  // Kept apart from the storing above, because a hub that cannot start must not make an import
  // that is already stored look failed.
  try {
    co_await configureLocalHub();
  } catch (...) {
    networkFailure = std::current_exception();
  }
  if (!self) co_return;
  if (networkFailure) {
    // The data is in: only the network did not come up, and the message says why.
    const QString reason = hubFailureMessage(networkFailure);
    showMessage(QStringLiteral("Backup imported, but the local network could not start: ") + reason,
                QStringLiteral("تم استيراد النسخة، لكن تعذر تشغيل الشبكة المحلية: ") + reason, 3s);
    co_return;
  }
  showMessage(QStringLiteral("Local backup imported successfully."), QStringLiteral("تم استيراد النسخة المحلية بنجاح."), 3s);
  maybeApplyPreferredWorkspaceRoute();
}

QCoro::Task<std::vector<SellerPosKeptCopy>> LocalHubClient::keptSnapshots() {
  std::vector<SellerPosKeptCopy> copies;
  // Before load() there is no store, and the list is empty.
  if (m_store) copies = co_await m_store->keptCopies();
  co_return copies;
}

QCoro::Task<void> LocalHubClient::restoreKeptSnapshot(QString name) {
  if (!m_store) co_return;
  QPointer<LocalHubClient> self(this);
  const bool arabic = isArabic();
  // The name is looked up anew, since the list it was chosen from may be out of date; a copy that
  // is gone ends the call quietly.
  std::vector<SellerPosKeptCopy> copies = co_await m_store->keptCopies();
  std::optional<SellerPosKeptCopy> chosen;
  for (SellerPosKeptCopy& kept : copies) {
    if (kept.name == name) chosen = std::move(kept);
  }
  if (!self) co_return;
  LocalHubPage* page = frontPage();
  if (!chosen || !page) co_return;
  const QString when = pos_json::isoText(chosen->keptAt.toLocalTime());
  // The C locale keeps the digits and the form the same whatever the application's language is.
  // The ISO text in `when` goes into the device's log instead.
  const QString shownWhen = QLocale::c().toString(chosen->keptAt.toLocalTime(), QStringLiteral("yyyy-MM-dd HH:mm"));
  // Chosen before the co_await: g++ 12 destroys a ?: result twice inside an awaiting statement.
  const QString title = arabic ? QStringLiteral("استعادة نسخة سابقة") : QStringLiteral("Restore an earlier copy");
  const QString message =
      arabic ? QStringLiteral("ستحل النسخة المحفوظة في ") + QChar(0x2066) + shownWhen + QChar(0x2069) +
                   QStringLiteral(" محل بيانات الكاشير المحلية الحالية، وتُحفظ البيانات الحالية كنسخة أيضًا.")
             : QStringLiteral("The copy kept at ") + shownWhen +
                   QStringLiteral(" will replace the current local cashier data; the current data is kept as a copy too.");
  const QString cancelLabel = arabic ? QStringLiteral("إلغاء") : QStringLiteral("Cancel");
  const QString confirmLabel = arabic ? QStringLiteral("استعادة") : QStringLiteral("Restore");
  const bool confirmed = co_await page->confirmLocalPosAction(title, message, cancelLabel, confirmLabel);
  if (!self || !confirmed) co_return;
  std::optional<SellerPosSnapshot> restored;
  try {
    // An exception leaves `restored` empty, which is then reported like a copy that could not be
    // restored.
    restored = co_await m_store->restoreKeptCopy(name);
  } catch (...) {
  }
  if (!self) co_return;
  if (!restored) {
    showMessage(QStringLiteral("The earlier copy could not be restored."), QStringLiteral("تعذر استعادة النسخة السابقة."), 3s);
    co_return;
  }
  // Marked as known before the next sync, which would otherwise count orders brought back from the
  // copy as new ones.
  noteOwnActiveOrders(*restored);
  co_await recordLocalDeviceAction(QStringLiteral("restore_snapshot"), QStringLiteral("kept=") + when);
  if (!self) co_return;
  // Only a host passes the restored data on, so that its peers are offered it at once and not at
  // the next run.
  if (m_config.isHost()) co_await replicateSnapshotToHosts(*restored);
  if (!self) co_return;
  showMessage(QStringLiteral("The earlier copy was restored."), QStringLiteral("تمت استعادة النسخة السابقة."), 3s);
}

// Stores an order for another device and logs it; nothing is sent from here. On the receiving side
// applyRemoteDeviceControlIfAny() acts on such an order when a fetched snapshot carries it. The
// log line is filed under the target device's id and label, not under this device's.
QCoro::Task<void> LocalHubClient::queueRemoteWorkspaceMode(LocalHubDeviceEntry device, SellerPosWorkspaceMode mode) {
  const SellerPosHubEnvironment& env = m_options.environment;
  const TimeSource& clock = env.clockOrDefault();
  QPointer<LocalHubClient> self(this);
  LocalHubAdminStore admin(env.preferencesOrDefault());
  const QString details = QStringLiteral("workspace=") + sellerPosWorkspaceModeName(mode);
  LocalHubDeviceControl control{device.deviceId, sellerPosWorkspaceModeName(mode), hubClientNowIso(clock)};
  co_await admin.queueControl(control, m_sellerId);
  if (!self) co_return;
  LocalHubActionLogEntry entry{.id = QStringLiteral("log-") + QString::number(clock.nowMicros()),
                               .deviceId = device.deviceId,
                               .deviceLabel = device.deviceLabel,
                               .action = QStringLiteral("queue_remote_control"),
                               .details = details,
                               .createdAtIso = hubClientNowIso(clock)};
  co_await admin.appendLog(entry, m_sellerId);
  if (!self) co_return;
  co_await refreshNetworkAdminData();
}

}  // namespace kivo
