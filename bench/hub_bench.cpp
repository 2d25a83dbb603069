// Prints the loopback round trip of the point-of-sale hub with 1,000 and 5,000 active orders in
// the snapshot: a client's fetch (request, the host reading its file, the reply decoded into the
// snapshot) and a host's whole-snapshot push bringing one change (encoded, sent, decoded, stored),
// each as the median of five runs of wall time beside the CPU time of the whole process (client,
// host and the server's thread), and how much longer each takes at 5,000 orders than at 1,000 (5
// is linear). Then a whole push that leaves one sale out (of 1,000 orders), on a fresh store and on
// one that took 1,000 such pushes before, and how much longer the second takes (1 is flat). Then
// the weight of a sale in a snapshot, the UI thread's longest wait while a push of 12,000 sales
// arrives, what a push of a few bytes a sale that would expand past the limit costs the hub, and
// the parse of a service reply at the client's cap.
#include "core/network/kivo_http_client.h"
#include "core/settings/preferences.h"
#include "core/utils/time_source.h"
#include "features/dashboard/data/seller/pos/local_hub_http.h"
#include "features/dashboard/data/seller/pos/local_hub_request_handler.h"
#include "features/dashboard/data/seller/pos/local_hub_server.h"
#include "features/dashboard/data/seller/pos/local_pos_hub_stores.h"
#include "features/dashboard/data/seller/pos/seller_pos_local_store.h"
#include "features/dashboard/domain/seller/pos/local_hub_commands.h"
#include "features/dashboard/domain/seller/pos/seller_pos_snapshot_codec.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include <qcoro/qcorotask.h>

#include <benchmark/benchmark.h>

namespace {

// The client's reading of a fetched snapshot.
kivo::SellerPosSnapshot hubBenchDecode(const QByteArray& body) { return kivo::readLocalHubSnapshotBody(body).snapshot; }

// The client's whole-snapshot push body.
QByteArray hubBenchPushBody(const kivo::SellerPosSnapshot& snapshot, const kivo::Json& device) {
  kivo::Json members = kivo::Json::object();
  members["device"] = device;
  return kivo::encodeSellerPosSnapshot(snapshot, members);
}

// `count` phone orders of three lines each, active and among the sales.
kivo::SellerPosSnapshot withHubBenchOrders(const kivo::SellerPosSnapshot& snapshot, int count) {
  kivo::SellerPosSnapshot filled = snapshot;
  for (int i = 0; i < count; ++i) {
    kivo::LocalPosOrder order;
    order.id = QStringLiteral("POS-%1").arg(1765792800000 + i);
    order.createdAtIso = QStringLiteral("2026-12-15T10:00:00.000");
    order.customerName = QStringLiteral("Customer %1").arg(i);
    order.customerPhone = QStringLiteral("0100000%1").arg(i, 4, 10, QLatin1Char('0'));
    order.orderType = QStringLiteral("phone");
    order.queueNumber = i + 1;
    for (int line = 0; line < 3; ++line) {
      kivo::LocalPosOrderItem item;
      item.productId = QStringLiteral("p%1").arg(line);
      item.name = QStringLiteral("Item %1").arg(line);
      item.unitPrice = 12.5;
      item.qty = 2;
      order.items.push_back(item);
    }
    order.total = order.itemsSubtotal();
    filled.orders.push_back(order);
    filled.salesOrders.push_back(order);
  }
  return filled;
}

QCoro::Task<void> seedHubBenchStore(kivo::Preferences& preferences, QString folder, int count) {
  kivo::SellerPosLocalStore store =
      co_await kivo::SellerPosLocalStore::open("42", preferences, kivo::TimeSource::system(), folder);
  co_await store.update([count](const kivo::SellerPosSnapshot& current) { return withHubBenchOrders(current, count); });
}

QCoro::Task<void> resetHubBenchStore(kivo::Preferences& preferences, QString folder, kivo::SellerPosSnapshot snapshot) {
  kivo::SellerPosLocalStore store =
      co_await kivo::SellerPosLocalStore::open("42", preferences, kivo::TimeSource::system(), folder);
  co_await store.replace(std::move(snapshot));
}

struct HubBenchHost {
  explicit HubBenchHost(int count)
      : preferences(QDir(folder.path()).filePath("bench.ini")),
        environment{&preferences, &kivo::TimeSource::system(), nullptr, QDir(folder.path()).filePath("pos")} {
    QCoro::waitFor(seedHubBenchStore(preferences, environment.storeFolder, count));
    auto handler = std::make_shared<kivo::LocalHubRequestHandler>(environment, "42", "BENCH-KEY22");
    server = std::make_unique<kivo::LocalHubServer>(0, handler);
    base = QStringLiteral("http://127.0.0.1:%1").arg(server->port());
  }

  QTemporaryDir folder;
  kivo::Preferences preferences;
  kivo::SellerPosHubEnvironment environment;
  std::unique_ptr<kivo::LocalHubServer> server;
  QString base;
};

HubBenchHost& benchHost(int count) {
  static std::map<int, std::unique_ptr<HubBenchHost>> hosts;
  std::unique_ptr<HubBenchHost>& host = hosts[count];
  if (!host) host = std::make_unique<HubBenchHost>(count);
  return *host;
}

// At 1,000 and 5,000 orders, five runs of wall time beside the whole process's CPU time.
void hubBenchRuns(benchmark::internal::Benchmark* runs) {
  runs->Arg(1000)
      ->Arg(5000)
      ->Unit(benchmark::kMillisecond)
      ->MeasureProcessCPUTime()
      ->UseRealTime()
      ->Repetitions(5)
      ->ReportAggregatesOnly(true);
}

void hubSnapshotFetch(benchmark::State& state) {
  HubBenchHost& host = benchHost(static_cast<int>(state.range(0)));
  const QUrl url(host.base + "/snapshot?seller_id=42&device_id=device-bench");
  std::size_t orders = 0;
  for (auto _ : state) {
    const kivo::LocalHubHttpReply reply =
        QCoro::waitFor(kivo::sendLocalHubRequest("GET", url, {}, {}, kivo::TimeSource::system()));
    orders = hubBenchDecode(reply.body).orders.size();
  }
  state.counters["orders"] = static_cast<double>(orders);
}
BENCHMARK(hubSnapshotFetch)->Apply(hubBenchRuns);

void hubSnapshotPush(benchmark::State& state) {
  HubBenchHost& host = benchHost(static_cast<int>(state.range(0)));
  const QUrl fetchUrl(host.base + "/snapshot?seller_id=42");
  const QByteArray fetched = QCoro::waitFor(kivo::sendLocalHubRequest("GET", fetchUrl, {}, {}, kivo::TimeSource::system())).body;
  const kivo::SellerPosSnapshot snapshot = hubBenchDecode(fetched);
  const QUrl url(host.base + "/snapshot?seller_id=42");
  kivo::SellerPosSnapshot pushed = snapshot;
  const kivo::Json device = kivo::LocalHubDevice{"device-bench", "Bench", "pos", "host"}.toJson();
  int round = 0;
  for (auto _ : state) {
    // Each push brings a change (a cash confirmation), so the host writes every one.
    pushed.orders[std::size_t(round) % pushed.orders.size()].cashConfirmedByLabel = QStringLiteral("cashier %1").arg(round);
    ++round;
    const kivo::LocalHubHttpReply reply = QCoro::waitFor(
        kivo::sendLocalHubRequest("POST", url, hubBenchPushBody(pushed, device), {}, kivo::TimeSource::system()));
    if (reply.status != 200) state.SkipWithError("the push was refused");
  }
  state.counters["orders"] = static_cast<double>(snapshot.orders.size());
}
BENCHMARK(hubSnapshotPush)->Apply(hubBenchRuns);

// A backup host's whole push of `snapshot` less the sale at `dropped`: a different sale each time,
// the one before back.
kivo::SellerPosSnapshot hubBenchLessOneSale(const kivo::SellerPosSnapshot& snapshot, std::size_t dropped) {
  kivo::SellerPosSnapshot pushed = snapshot;
  pushed.salesOrders.erase(pushed.salesOrders.begin() + static_cast<std::ptrdiff_t>(dropped % pushed.salesOrders.size()));
  return pushed;
}

// A host of 1,000 orders that has taken `priorDrops` whole pushes each leaving one sale out. Its
// action log is full from the start (300 entries, each push one more), as a host's is after a day,
// so that the log costs both hosts alike.
struct HubBenchDroppingHost {
  explicit HubBenchDroppingHost(int priorDrops) : host(1000) {
    const QUrl fetchUrl(host.base + "/snapshot?seller_id=42");
    seed = hubBenchDecode(
        QCoro::waitFor(kivo::sendLocalHubRequest("GET", fetchUrl, {}, {}, kivo::TimeSource::system())).body);
    std::vector<kivo::LocalHubActionLogEntry> log;
    for (std::size_t i = 0; i < kivo::LocalHubAdminStore::kLogLimit; ++i) {
      log.push_back({.id = QStringLiteral("log-%1").arg(i),
                     .deviceId = QStringLiteral("device-backup"),
                     .deviceLabel = QStringLiteral("Backup"),
                     .action = QStringLiteral("push_snapshot"),
                     .details = QStringLiteral("products=0 orders=1000 sales=999"),
                     .createdAtIso = QStringLiteral("2026-12-15T10:00:00.000")});
    }
    kivo::LocalHubAdminStore(host.preferences).writeLogs(log, "42");
    for (int i = 0; i < priorDrops; ++i) push();
  }

  // One more push leaving the next sale out; false when it was refused.
  bool push() {
    const kivo::Json device = kivo::LocalHubDevice{"device-backup", "Backup", "pos", "host"}.toJson();
    const QUrl url(host.base + "/snapshot?seller_id=42");
    const kivo::LocalHubHttpReply reply = QCoro::waitFor(kivo::sendLocalHubRequest(
        "POST", url, hubBenchPushBody(hubBenchLessOneSale(seed, round++), device), {}, kivo::TimeSource::system()));
    return reply.status == 200;
  }

  // Back to the seeded snapshot without any copy beside it, as a store that never took such a push.
  void makeFresh() {
    QCoro::waitFor(resetHubBenchStore(host.preferences, host.environment.storeFolder, seed));
    const QDir folder(host.environment.storeFolder);
    for (const QString& name : folder.entryList({"seller_pos_42.kept_*", "seller_pos_42.held_*"}, QDir::Files)) {
      QFile::remove(folder.filePath(name));
    }
  }

  HubBenchHost host;
  kivo::SellerPosSnapshot seed;
  std::size_t round = 0;
};

HubBenchDroppingHost& benchDroppingHost(int priorDrops) {
  static std::map<int, std::unique_ptr<HubBenchDroppingHost>> hosts;
  std::unique_ptr<HubBenchDroppingHost>& host = hosts[priorDrops];
  if (!host) host = std::make_unique<HubBenchDroppingHost>(priorDrops);
  return *host;
}

// A whole push leaving one sale out: on a fresh store (0, made fresh again before each push, outside
// the measure) and after 1,000 such pushes.
void hubSnapshotDroppingPush(benchmark::State& state) {
  const int priorDrops = static_cast<int>(state.range(0));
  HubBenchDroppingHost& host = benchDroppingHost(priorDrops);
  for (auto _ : state) {
    if (priorDrops == 0) {
      state.PauseTiming();
      host.makeFresh();
      state.ResumeTiming();
    }
    if (!host.push()) state.SkipWithError("the push was refused");
  }
  const QDir folder(host.host.environment.storeFolder);
  state.counters["held"] = static_cast<double>(folder.entryList({"seller_pos_42.held_*"}, QDir::Files).size());
}
BENCHMARK(hubSnapshotDroppingPush)
    ->Arg(0)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The peak of the process's resident memory, in bytes; reset with resetPeakMemory() (Linux).
qint64 peakMemory() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : status.readAll().split('\n')) {
    if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').front().toLongLong() * 1024;
  }
  return -1;
}
void resetPeakMemory() {
  QFile clear(QStringLiteral("/proc/self/clear_refs"));
  if (clear.open(QIODevice::WriteOnly)) clear.write("5");
}

// A request's reply, or none when the exchange failed (QCoro::waitFor does not return from a task
// that throws).
QCoro::Task<std::optional<kivo::LocalHubHttpReply>> hubBenchExchange(QByteArray method, QUrl url, QByteArray body) {
  try {
    co_return co_await kivo::sendLocalHubRequest(std::move(method), std::move(url), std::move(body), {},
                                                 kivo::TimeSource::system());
  } catch (...) {
    co_return std::nullopt;
  }
}

// A push of `count` sales of a few bytes each ({"id":"W…"}), hundreds each once written out: how the
// hub answers it, and how far the process's memory rose above what it held before.
void printSparsePushFigures(int count) {
  HubBenchHost& host = benchHost(1000);
  QByteArray body = "{\"salesOrders\":[";
  body.reserve(static_cast<qsizetype>(count) * 20 + 1024);
  for (int i = 0; i < count; ++i) {
    if (i > 0) body += ',';
    body += "{\"id\":\"W" + QByteArray::number(1000000 + i) + "\"}";
  }
  body += "]}";
  kivo::Json members = kivo::sellerPosSnapshotToMap(kivo::SellerPosSnapshot{});
  members.erase("salesOrders");
  members["device"] = kivo::LocalHubDevice{"device-bench", "Bench", "pos", "host"}.toJson();
  kivo::appendSellerPosMessageMembers(body, members);
  resetPeakMemory();
  const qint64 before = peakMemory();
  QElapsedTimer whole;
  whole.start();
  const std::optional<kivo::LocalHubHttpReply> reply =
      QCoro::waitFor(hubBenchExchange("POST", QUrl(host.base + "/snapshot?seller_id=42"), body));
  const qint64 wholeMs = whole.elapsed();
  const qint64 peak = peakMemory();
  const std::optional<kivo::LocalHubHttpReply> fetched =
      QCoro::waitFor(hubBenchExchange("GET", QUrl(host.base + "/snapshot?seller_id=42"), {}));
  std::printf("a push of %d sales of a few bytes each (%.1f MB): status %d in %lld ms; the process's memory peaked "
              "%.0f MB above what it held before (the body itself, held by the sender and the hub, included); the "
              "next fetch is %lld bytes (-1: it failed)\n",
              count, body.size() / 1e6, reply ? reply->status : -1, static_cast<long long>(wholeMs),
              before >= 0 && peak >= 0 ? (peak - before) / 1e6 : -1.0,
              static_cast<long long>(fetched ? fetched->body.size() : -1));
}

// What a whole snapshot weighs per sale (three lines, a phone customer), so the push limit can be
// set against a real store's year; and, for a push of `count` sales, the longest the UI thread went
// without a turn of its event loop while the host took it, beside what decoding that body on the UI
// thread alone takes.
void printLargePushFigures(int count) {
  HubBenchHost& host = benchHost(1000);
  const QByteArray thousand = hubBenchPushBody(withHubBenchOrders(kivo::SellerPosSnapshot{}, 1000), kivo::Json::object());
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  const double limit = static_cast<double>(kivo::LocalHubRequestHandler::kSnapshotBodyLimit);
  std::printf("snapshot text: %.0f bytes a sale (1,000 sales, each active and sold: %lld bytes); the %.0f MiB push "
              "limit holds %lld such sales\n",
              static_cast<double>(thousand.size()) / 2000.0, static_cast<long long>(thousand.size()),
              limit / 1024 / 1024, static_cast<long long>(limit / (static_cast<double>(thousand.size()) / 2000.0)));
  const kivo::Json device = kivo::LocalHubDevice{"device-bench", "Bench", "pos", "host"}.toJson();
  const QByteArray body = hubBenchPushBody(withHubBenchOrders(kivo::SellerPosSnapshot{}, count), device);
  QElapsedTimer decode;
  decode.start();
  const std::size_t decoded = kivo::readLocalHubSnapshotBody(body).snapshot.salesOrders.size();
  const qint64 decodeMs = decode.elapsed();
  QElapsedTimer sinceTick;
  qint64 longest = 0;
  QTimer ticks;
  ticks.setInterval(1);
  QObject::connect(&ticks, &QTimer::timeout, [&] {
    longest = std::max(longest, sinceTick.restart());
  });
  sinceTick.start();
  ticks.start();
  QElapsedTimer whole;
  whole.start();
  const kivo::LocalHubHttpReply reply = QCoro::waitFor(kivo::sendLocalHubRequest(
      "POST", QUrl(host.base + "/snapshot?seller_id=42"), body, {}, kivo::TimeSource::system()));
  const qint64 wholeMs = whole.elapsed();
  ticks.stop();
  std::printf("a push of %zu sales (%.1f MB): status %d in %lld ms; the UI thread's longest wait for its turn %lld ms "
              "(decoding that body on the UI thread alone: %lld ms)\n",
              decoded, body.size() / 1e6, reply.status, static_cast<long long>(wholeMs), static_cast<long long>(longest),
              static_cast<long long>(decodeMs));
}

// A service reply at the client's cap, of order-like objects, parsed as the client parses it on
// the UI thread (its bounds looked at first): the longest a reply can hold the window.
void printReplyParseAtTheCap() {
  std::string text = "[";
  while (text.size() < static_cast<std::size_t>(kivo::KivoHttpClient::kReplySizeCap) - 512) {
    if (text.size() > 1) text += ',';
    text += R"({"id":123456,"status":"delivered","customer_total":"150.50","seller":"Kivo Market",)"
            R"("placed_at":"2026-12-15T10:00:00Z","items":[{"name":"Rice 5 kg","qty":2,"price":"60.25"}]})";
  }
  text += ']';
  QElapsedTimer parse;
  parse.start();
  const kivo::Json parsed = kivo::json::parseBoundedOrDiscarded(text);
  std::printf("a %.1f MB service reply (%zu objects) parsed in %lld ms\n", text.size() / 1e6,
              parsed.is_array() ? parsed.size() : 0, static_cast<long long>(parse.elapsed()));
}

// The console's lines, and the medians kept for the ratios.
class HubBenchReporter final : public benchmark::ConsoleReporter {
public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.aggregate_name == "median") {
        medians[run.run_name.function_name + "/" + run.run_name.args] = run.GetAdjustedRealTime();
        cpuMedians[run.run_name.function_name + "/" + run.run_name.args] = run.GetAdjustedCPUTime();
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> medians;
  std::map<std::string, double> cpuMedians;
};

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  HubBenchReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const auto fresh = reporter.medians.find("hubSnapshotDroppingPush/0");
  const auto afterDrops = reporter.medians.find("hubSnapshotDroppingPush/1000");
  if (fresh != reporter.medians.end() && afterDrops != reporter.medians.end() && fresh->second > 0) {
    const double freshCpu = reporter.cpuMedians["hubSnapshotDroppingPush/0"];
    const double afterCpu = reporter.cpuMedians["hubSnapshotDroppingPush/1000"];
    std::printf("hubSnapshotDroppingPush: median %.2f ms on a fresh store (CPU %.2f ms), %.2f ms after 1,000 pushes "
                "leaving a sale out (CPU %.2f ms), ratio %.2f (CPU %.2f; 1 is flat)\n",
                fresh->second, freshCpu, afterDrops->second, afterCpu, afterDrops->second / fresh->second,
                freshCpu > 0 ? afterCpu / freshCpu : 0.0);
  }
  for (const char* name : {"hubSnapshotFetch", "hubSnapshotPush"}) {
    const std::string base = std::string(name) + "/";
    const auto small = reporter.medians.find(base + "1000");
    const auto large = reporter.medians.find(base + "5000");
    if (small == reporter.medians.end() || large == reporter.medians.end() || small->second <= 0) continue;
    // On a loaded machine the wall ratio mostly measures the others; the CPU one stays.
    const double smallCpu = reporter.cpuMedians[base + "1000"];
    const double largeCpu = reporter.cpuMedians[base + "5000"];
    std::printf("%s: median %.2f ms at 1,000 orders (CPU %.2f ms), %.2f ms at 5,000 (CPU %.2f ms), ratio %.2f "
                "(CPU %.2f; 5 is linear)\n",
                name, small->second, smallCpu, large->second, largeCpu, large->second / small->second,
                smallCpu > 0 ? largeCpu / smallCpu : 0.0);
  }
  printLargePushFigures(12000);
  printSparsePushFigures(3145716);
  printReplyParseAtTheCap();
  benchmark::Shutdown();
  return 0;
}
