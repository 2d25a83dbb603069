/*
 * Polls the server for unread notifications and active orders and announces new ones by toast or
 * balloon, centre alert and sound. start() runs one cycle and arms a timer for the next;
 * runCycle() rereads the config and state files, fetches, compares with the saved ids and writes
 * the state back. The first cycle for a token and mode only records a baseline. The object may be
 * destroyed while a request is awaited, so members are touched after an await only once the
 * QPointer is checked.
 */
#include "core/notifications/dashboard_notifier_core.h"

#include "core/network/outside_http_client.h"
#include "core/platform/protected_store.h"
#include "core/utils/json_read.h"
#include "core/utils/time_source.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QPointer>

#include <algorithm>
#include <exception>

namespace kivo {

namespace {

constexpr std::chrono::seconds kRequestTimeout{20};

const char* const kTerminalWords[] = {"delivered", "completed", "cancelled", "canceled", "rejected", "refunded", "failed"};

QString describe(const std::exception& error) { return QString::fromUtf8(error.what()); }

// The token arrives as Base64 of the sealed bytes. Empty input, a refusal by the store and an
// exception all end in none, which runCycle treats as a blank token and so skips the cycle.
std::optional<QString> unprotectWithStore(const QString& protectedToken) {
  const QByteArray sealed = QByteArray::fromBase64(protectedToken.trimmed().toLatin1());
  if (sealed.isEmpty()) return std::nullopt;
  try {
    const std::optional<QByteArray> plain = ProtectedStore::instance().unprotect(sealed);
    if (!plain) return std::nullopt;
    return QString::fromUtf8(*plain);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

QString routeWithoutHash(const QString& id) { return id.startsWith(QLatin1Char('#')) ? id.mid(1) : id; }

// An order id ("#1018") as a whole number, none when it is no number.
std::optional<qint64> orderNumber(const QString& id) {
  bool ok = false;
  const qint64 number = routeWithoutHash(id).toLongLong(&ok);
  return ok ? std::optional(number) : std::nullopt;
}

}  // namespace

namespace dashboard_notifier {

// Cuts away a byte order mark and whatever precedes the first brace or bracket, then parses the
// rest; text after the JSON value is not cut. None means an empty body or a parse error, and only
// the error reaches onParseError.
std::optional<Json> convertApiResponse(const QByteArray& body, const std::function<void(const QString&)>& onParseError) {
  QString text = QString::fromUtf8(body).trimmed();
  if (text.startsWith(QChar(0xFEFF))) {
    text.remove(0, 1);
  } else if (text.startsWith(QStringLiteral("\u00EF\u00BB\u00BF"))) {
    text.remove(0, 3);
  }
  const qsizetype brace = text.indexOf(QLatin1Char('{'));
  const qsizetype bracket = text.indexOf(QLatin1Char('['));
  qsizetype start = -1;
  if (brace >= 0 && bracket >= 0) {
    start = std::min(brace, bracket);
  } else {
    // At least one is -1 here, so the larger is the one that was found: brace 7 and bracket -1
    // start at 7. With neither, start stays -1 and the text goes to the parser whole.
    start = std::max(brace, bracket);
  }
  if (start > 0) text = text.mid(start);
  text = text.trimmed();
  if (text.isEmpty()) return std::nullopt;
  try {
    return json::parseBounded(text.toStdString());
  } catch (const std::exception& error) {
    if (onParseError) onParseError(describe(error));
    return std::nullopt;
  }
}

// Lets the state file tell one token from another without holding the token itself. A blank token
// gives an empty fingerprint.
QString tokenFingerprint(const QString& token) {
  if (token.trimmed().isEmpty()) return {};
  return QString::fromLatin1(QCryptographicHash::hash(token.toUtf8(), QCryptographicHash::Sha256).toHex());
}

std::optional<Json> latestUnreadNotification(const Json& list) {
  if (!list.is_array()) return std::nullopt;
  for (const Json& item : list) {
    if (json::readTrimmedText(item, "read_at").isEmpty()) return item;
  }
  return std::nullopt;
}

// The nested data object wins over the item itself, but a blank value there does not hide one at
// the top level.
QString notificationDataValue(const Json& item, std::string_view name) {
  const QString fromData = json::readText(json::find(item, "data") ? *json::find(item, "data") : Json(), name);
  if (!fromData.trimmed().isEmpty()) return fromData;
  return json::readText(item, name);
}

// Joins the descriptive fields and the url into one lower-case text and searches it. A terminal
// word outweighs an order word: type "order" with status "Delivered" gives false, with status
// "new" true.
bool isOrderNotification(const Json& item) {
  QStringList parts;
  for (const char* name : {"entity", "type", "action", "status", "audience", "recipient_role", "role"}) {
    parts << notificationDataValue(item, name);
  }
  const QString text = (parts.join(QLatin1Char(' ')) + QLatin1Char(' ') + notificationDataValue(item, "url")).trimmed().toLower();
  if (text.isEmpty()) return false;
  for (const char* word : kTerminalWords) {
    if (text.contains(QLatin1String(word))) return false;
  }
  for (const char* word : {"order", "seller_order", "delivery", "/seller/orders", "/admin/order"}) {
    if (text.contains(QLatin1String(word))) return true;
  }
  return false;
}

// The first of the three keys present is the one used, even if its value is not an array; the
// answer then gives no ids.
QStringList activeOrderIds(const Json& answer) {
  const Json* list = json::find(answer, "orders");
  if (!list) list = json::find(answer, "data");
  if (!list) list = json::find(answer, "items");
  QStringList ids;
  if (!list || !list->is_array()) return ids;
  for (const Json& order : *list) {
    QString status;
    // The first non-blank field is the status. An order with none counts as active, since an empty
    // status matches no terminal word.
    for (const char* key : {"status", "status_code", "statusCode", "status_label", "statusLabel"}) {
      status = json::readTrimmedText(order, key);
      if (!status.isEmpty()) break;
    }
    status = status.toLower();
    if (status.contains(QLatin1String("pending")) || status == QLatin1String("awaiting_payment")) {
      status = QStringLiteral("pending");
    }
    bool active = true;
    for (const char* word : kTerminalWords) {
      if (status == QLatin1String(word)) active = false;
    }
    if (!active) continue;
    QString id = json::readTrimmedText(order, "id");
    while (id.startsWith(QLatin1Char('#'))) id.remove(0, 1);
    id = id.trimmed();
    if (id.isEmpty()) continue;
    // Ids carry exactly one "#": both "1018" and "##1018" become "#1018", so they compare equal to
    // the ids in known.
    ids << QLatin1Char('#') + id;
  }
  return ids;
}

// Adds each unseen id to known and returns those worth announcing. With known #5, #7 and listed
// #9, #7, #6, the newest seen number is 7: #9 is returned, while #6, an older order, is recorded
// silently. When seeding, nothing is returned but known is still filled.
QStringList newOrderIds(QStringList& known, const QStringList& listed, bool seeding) {
  std::optional<qint64> newestSeen;
  for (const QString& id : known) {
    if (const std::optional<qint64> number = orderNumber(id)) newestSeen = std::max(newestSeen.value_or(*number), *number);
  }
  QStringList newIds;
  bool pastSeen = false;  // a seen id came first: the unseen ones after it are older
  for (const QString& id : listed) {
    if (known.contains(id, Qt::CaseInsensitive)) {
      // An id listed twice is in known by its second turn. If it was new a moment ago it must not
      // count as seen, or unseen ids after it would pass for older ones.
      pastSeen = pastSeen || !newIds.contains(id, Qt::CaseInsensitive);
      continue;
    }
    known << id;
    const std::optional<qint64> number = orderNumber(id);
    // Numbers decide where both exist; otherwise position does, which relies on a newest-first
    // list. With known #A and listed #B, #A, #C only #B is new.
    const bool newer = number && newestSeen ? *number > *newestSeen : !pastSeen;
    if (!seeding && newer) newIds << id;
  }
  return newIds;
}

}  // namespace dashboard_notifier

DashboardNotifierCore::DashboardNotifierCore(DashboardNotifierCoreOptions options, QObject* parent)
    : QObject(parent), m_options(std::move(options)), m_time(m_options.timeSource ? m_options.timeSource : &TimeSource::system()) {
  if (!m_options.unprotectToken) m_options.unprotectToken = unprotectWithStore;
  m_logPath = QDir(QFileInfo(m_options.configPath).absolutePath()).filePath(QStringLiteral("dashboard_notifier.log"));
}

DashboardNotifierCore::~DashboardNotifierCore() = default;

const QString& DashboardNotifierCore::adminNewOrderTitle() {
  static const QString title = QStringLiteral("طلب جديد للإدارة من Brevant Kivo");
  return title;
}

const QString& DashboardNotifierCore::sellerNewOrderTitle() {
  static const QString title = QStringLiteral("هناك طلب جديد على بريفانت كيفو");
  return title;
}

void DashboardNotifierCore::log(const QString& message) const {
  dashboard_notifier::appendLogLine(m_logPath, m_time->now(), message);
}

void DashboardNotifierCore::start() {
  QPointer<DashboardNotifierCore> self(this);
  // self is a parameter, not a capture: the lambda object is gone at the end of the statement,
  // while the coroutine frame keeps its parameters.
  [](QPointer<DashboardNotifierCore> self) -> QCoro::Task<void> {
    // This pause applies when the cycle throws; otherwise the cycle returns its own.
    std::chrono::seconds pause{15};
    try {
      auto cycle = self->runCycle();
      pause = co_await std::move(cycle);
    } catch (...) {
    }
    // Scheduling only after the cycle has ended keeps the cycles of one start() from overlapping.
    if (self) self->scheduleNext(pause);
  }(self);
}

void DashboardNotifierCore::scheduleNext(std::chrono::seconds pause) {
  m_timer = m_time->createTimer(false, [this] { start(); });
  m_timer->start(pause);
}

// client is held by reference and must live until the task ends; runCycle keeps it in its own
// frame. None stands for a destroyed notifier as well as for an unusable body, so callers check
// their own pointer.
QCoro::Task<std::optional<Json>> DashboardNotifierCore::fetch(OutsideHttpClient& client, QString apiBase, QString pathAndQuery) {
  QPointer<DashboardNotifierCore> self(this);
  OutsideRequestOptions options;
  options.decodeBody = false;
  auto request = client.get(QUrl(apiBase + pathAndQuery), std::move(options));
  const HttpResponse response = co_await std::move(request);
  if (!self) co_return std::nullopt;
  co_return dashboard_notifier::convertApiResponse(
      response.body, [self](const QString& error) {
        if (self) self->log(QStringLiteral("response json parse failed: ") + error);
      });
}

QCoro::Task<std::chrono::seconds> DashboardNotifierCore::runCycle() {
  QPointer<DashboardNotifierCore> self(this);
  const std::optional<Json> configJson = dashboard_notifier::readJsonFile(m_options.configPath);
  const DashboardNotifierConfig config = DashboardNotifierConfig::fromJson(configJson.value_or(Json::object()));
  const std::chrono::seconds interval = config.pollInterval();
  if (!configJson || !config.enabled) co_return interval;

  // The request paths begin with a slash, so trailing ones are removed from the base.
  QString apiBase = config.apiBaseUrl.trimmed();
  while (apiBase.endsWith(QLatin1Char('/'))) apiBase.chop(1);
  const QString token = m_options.unprotectToken(config.authToken).value_or(QString()).trimmed();
  const QString statePath = config.statePath.trimmed();
  if (apiBase.isEmpty() || token.isEmpty() || statePath.isEmpty()) co_return interval;

  const std::optional<Json> stateJson = dashboard_notifier::readJsonFile(statePath);
  const std::optional<DashboardNotifierState> previous =
      stateJson && stateJson->is_object() ? std::optional(DashboardNotifierState::fromJson(*stateJson)) : std::nullopt;
  const QString fingerprint = dashboard_notifier::tokenFingerprint(token);
  const QString mode = config.mode.trimmed().toLower();
  const bool admin = mode == QLatin1String("admin");

  OutsideClientSettings settings;
  settings.defaultHeaders = HttpHeaders{{"Accept", "application/json"},
                                        {"Authorization", "Bearer " + token.toUtf8()},
                                        {"X-Requested-With", "XMLHttpRequest"}};
  settings.connectTimeout = kRequestTimeout;
  settings.receiveTimeout = kRequestTimeout;
  settings.sendTimeout = kRequestTimeout;
  settings.timeSource = m_options.timeSource;
  OutsideHttpClient client(settings);

  // No state, another token or another mode makes this a seeding cycle: what the server lists now
  // is recorded and not announced. Otherwise a new sign-in would raise an alert for orders that
  // were already open.
  const bool seeding = !previous || !previous->baselineSeeded || previous->tokenFingerprint != fingerprint ||
                       previous->mode != mode;
  std::optional<QString> latestId;  // known once the notifications were read
  try {
    auto notifications = fetch(client, apiBase, QStringLiteral("/notifications?page=1&per_page=10"));
    const std::optional<Json> page = co_await std::move(notifications);
    if (!self) co_return interval;
    const Json list = page ? json::find(*page, "data") ? *json::find(*page, "data") : Json() : Json();
    const std::optional<Json> latest = dashboard_notifier::latestUnreadNotification(list);
    latestId = latest ? json::readTrimmedText(*latest, "id") : QString();

    QStringList known;
    for (const QString& id : previous ? previous->seenIds : QStringList()) {
      if (!id.trimmed().isEmpty()) known << id.trimmed();
    }

    bool alertSounded = false;
    // Only a change of the newest unread id is announced, so a notification left unread is not
    // repeated in each cycle.
    if (!latestId->isEmpty() && !seeding && *latestId != (previous ? previous->lastNotificationId : QString())) {
      // While the application runs signed in, its bell announces notifications itself.
      if (!m_options.effects->applicationAnnouncesNotifications()) {
        announceNotification(config, mode, *latest);
        alertSounded = true;
      }
    }

    QStringList newIds;
    if (config.orderAlertEnabled) {
      const QString ordersPath = admin ? QStringLiteral("/admin/orders?page=1&per_page=25&status_group=active")
                                       : QStringLiteral("/seller/orders?page=1&per_page=25&scope=current&source=all");
      auto orders = fetch(client, apiBase, ordersPath);
      const std::optional<Json> answer = co_await std::move(orders);
      if (!self) co_return interval;
      newIds = dashboard_notifier::newOrderIds(known, dashboard_notifier::activeOrderIds(answer.value_or(Json::object())), seeding);
    }

    DashboardNotifierState state;
    state.baselineSeeded = true;
    state.tokenFingerprint = fingerprint;
    state.mode = mode;
    // newOrderIds appends, so the tail holds the latest additions: with a limit of 3, five ids
    // would keep the last three.
    state.seenIds = known.mid(std::max<qsizetype>(0, known.size() - dashboard_notifier::kMaxSeenIds));
    // Saved even when the application made the announcement, so the notifier does not repeat it
    // after the application closes.
    state.lastNotificationId = *latestId;
    state.lastCheckedAt = m_time->now().toUTC().toString(Qt::ISODateWithMs);
    try {
      dashboard_notifier::writeFileAtomically(statePath, QByteArray::fromStdString(state.toJson().dump()));
    } catch (const std::exception&) {
      // A state that cannot be written costs a baseline; the cycle still announces.
    }

    if (config.orderAlertEnabled && !newIds.isEmpty()) {
      log(QStringLiteral("New active order ids detected: ") + newIds.join(QStringLiteral(", ")));
      for (const QString& id : newIds) announceOrder(config, mode, routeWithoutHash(id), alertSounded);
    }
  } catch (const std::exception& error) {
    if (self) log(QStringLiteral("poll failed: ") + describe(error));
    // A notification already announced in this cycle must not come back every cycle while a
    // later request keeps failing: the last state is kept with this cycle's notification noted.
    // A seeding cycle writes nothing, or every order would count as new.
    if (self && latestId && !seeding && previous) {
      // seenIds stay as they were, so orders this cycle failed to fetch can still count as new in
      // the next one.
      DashboardNotifierState kept = *previous;
      kept.lastNotificationId = *latestId;
      kept.lastCheckedAt = m_time->now().toUTC().toString(Qt::ISODateWithMs);
      try {
        dashboard_notifier::writeFileAtomically(statePath, QByteArray::fromStdString(kept.toJson().dump()));
      } catch (...) {
      }
    }
  }
  co_return interval;
}

// The balloon is used when no app id is set or the toast is refused; with both title and body
// blank neither appears. mode must arrive trimmed and in lower case, as runCycle passes it.
void DashboardNotifierCore::showToastOrBalloon(const DashboardNotifierConfig& config, const QString& mode,
                                               const QString& title, const QString& body, const QString& route) {
  NotifierToast toast{title,
                      body,
                      route,
                      mode == QLatin1String("admin") ? QStringLiteral("default") : QStringLiteral("alarm"),
                      config.appUserModelId,
                      config.appIconPath};
  const bool shown = !config.appUserModelId.trimmed().isEmpty() && (!title.trimmed().isEmpty() || !body.trimmed().isEmpty()) &&
                     m_options.effects->showToast(toast);
  if (!shown && (!title.trimmed().isEmpty() || !body.trimmed().isEmpty())) m_options.effects->showBalloon(title, body);
}

// Outside admin mode an order tries the ringer, then one play of the order sound, then beeps.
// Anything else, including orders in admin mode, plays the general sound once, with beeps if that
// fails.
void DashboardNotifierCore::sound(const DashboardNotifierConfig& config, const QString& mode, bool orderRinger) {
  if (!config.soundEnabled) return;
  DashboardNotifierEffects& effects = *m_options.effects;
  if (orderRinger && mode != QLatin1String("admin")) {
    try {
      effects.startRinger(config.orderSoundPath, config.ringerDuration());
      return;
    } catch (const std::exception& error) {
      log(QStringLiteral("order ringer failed: ") + describe(error));
    }
    if (!effects.playOnce(config.orderSoundPath)) effects.playFallbackBeeps();
    return;
  }
  if (!effects.playOnce(config.soundPath)) effects.playFallbackBeeps();
}

void DashboardNotifierCore::announceNotification(const DashboardNotifierConfig& config, const QString& mode, const Json& item) {
  QString title = dashboard_notifier::notificationDataValue(item, "title");
  const QString message = dashboard_notifier::notificationDataValue(item, "message");
  QString url = dashboard_notifier::notificationDataValue(item, "url");
  if (title.trimmed().isEmpty()) title = config.appName;
  if (url.trimmed().isEmpty()) url = QStringLiteral("/notifications");
  const bool order = dashboard_notifier::isOrderNotification(item);
  if (order) log(QStringLiteral("Unread order notification detected: ") + json::readTrimmedText(item, "id"));
  // A title that is merely the app name, also one filled in above, says nothing of an order and is
  // replaced.
  if (order && title.trimmed() == config.appName.trimmed()) {
    title = mode == QLatin1String("admin") ? adminNewOrderTitle() : sellerNewOrderTitle();
  }
  showToastOrBalloon(config, mode, title, message, url);
  if (order && config.centerOrderAlertEnabled) {
    // A failing alert is logged here so that the sound below still plays.
    try {
      m_options.effects->showOrderAlert(title, message, url);
    } catch (const std::exception& error) {
      log(QStringLiteral("center alert failed: ") + describe(error));
    }
  }
  sound(config, mode, order);
}

// Expects the id without "#", since it goes into the route: "1018" gives "/seller/orders/1018" and
// a body ending in ": #1018".
void DashboardNotifierCore::announceOrder(const DashboardNotifierConfig& config, const QString& mode, const QString& id,
                                          bool alertSounded) {
  const bool admin = mode == QLatin1String("admin");
  const QString route = (admin ? QStringLiteral("/admin/order/") : QStringLiteral("/seller/orders/")) + id;
  const QString title = admin ? adminNewOrderTitle() : sellerNewOrderTitle();
  const QString body = title + QStringLiteral(": #") + id;
  showToastOrBalloon(config, mode, title, body, route);
  // This cycle's notification has already alerted, so the order adds only its toast.
  if (alertSounded) return;
  if (config.centerOrderAlertEnabled) {
    try {
      m_options.effects->showOrderAlert(title, body, route);
    } catch (const std::exception& error) {
      log(QStringLiteral("center alert failed: ") + describe(error));
    }
  }
  sound(config, mode, true);
}

}  // namespace kivo
