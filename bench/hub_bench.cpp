// Prints the loopback round trip of the point-of-sale hub with 1,000 active orders in the
// snapshot: a client's fetch (request, the host reading its file, the reply decoded into the
// snapshot) and a host's whole-snapshot push (encoded, sent, stored).
#include "core/settings/preferences.h"
#include "core/utils/time_source.h"
#include "features/dashboard/data/seller/pos/local_hub_http.h"
#include "features/dashboard/data/seller/pos/local_hub_request_handler.h"
#include "features/dashboard/data/seller/pos/local_hub_server.h"
#include "features/dashboard/data/seller/pos/seller_pos_local_store.h"
#include "features/dashboard/domain/seller/pos/local_hub_commands.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <qcoro/qcorotask.h>

#include <benchmark/benchmark.h>

namespace {

// 1,000 phone orders of three lines each, active and among the sales.
kivo::SellerPosSnapshot withHubBenchOrders(const kivo::SellerPosSnapshot& snapshot) {
  kivo::SellerPosSnapshot filled = snapshot;
  for (int i = 0; i < 1000; ++i) {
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

QCoro::Task<void> seedHubBenchStore(kivo::Preferences& preferences, QString folder) {
  kivo::SellerPosLocalStore store =
      co_await kivo::SellerPosLocalStore::open("42", preferences, kivo::TimeSource::system(), folder);
  co_await store.update(withHubBenchOrders);
}

struct HubBenchHost {
  HubBenchHost()
      : preferences(QDir(folder.path()).filePath("bench.ini")),
        environment{&preferences, &kivo::TimeSource::system(), nullptr, QDir(folder.path()).filePath("pos")} {
    QCoro::waitFor(seedHubBenchStore(preferences, environment.storeFolder));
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

HubBenchHost& benchHost() {
  static HubBenchHost host;
  return host;
}

void hubSnapshotFetch(benchmark::State& state) {
  HubBenchHost& host = benchHost();
  const QUrl url(host.base + "/snapshot?seller_id=42&device_id=device-bench");
  std::size_t orders = 0;
  for (auto _ : state) {
    const kivo::LocalHubHttpReply reply =
        QCoro::waitFor(kivo::sendLocalHubRequest("GET", url, {}, {}, kivo::TimeSource::system()));
    orders = kivo::SellerPosLocalStore::snapshotFromMap(kivo::readLocalHubBody(reply.body)).orders.size();
  }
  state.counters["orders"] = static_cast<double>(orders);
}
BENCHMARK(hubSnapshotFetch)->Unit(benchmark::kMillisecond);

void hubSnapshotPush(benchmark::State& state) {
  HubBenchHost& host = benchHost();
  const QUrl fetchUrl(host.base + "/snapshot?seller_id=42");
  const QByteArray fetched = QCoro::waitFor(kivo::sendLocalHubRequest("GET", fetchUrl, {}, {}, kivo::TimeSource::system())).body;
  const kivo::SellerPosSnapshot snapshot = kivo::SellerPosLocalStore::snapshotFromMap(kivo::readLocalHubBody(fetched));
  const QUrl url(host.base + "/snapshot?seller_id=42");
  for (auto _ : state) {
    kivo::Json body = kivo::sellerPosSnapshotToMap(snapshot);
    body["device"] = kivo::LocalHubDevice{"device-bench", "Bench", "pos", "host"}.toJson();
    const kivo::LocalHubHttpReply reply = QCoro::waitFor(
        kivo::sendLocalHubRequest("POST", url, kivo::encodeLocalPosJson(body), {}, kivo::TimeSource::system()));
    benchmark::DoNotOptimize(reply.status);
  }
  state.counters["orders"] = static_cast<double>(snapshot.orders.size());
}
BENCHMARK(hubSnapshotPush)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
