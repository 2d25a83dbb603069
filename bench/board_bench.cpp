// Prints what the seller's order board costs at 2,000 open orders, as medians of five runs:
//   boardPageRead       the service's JSON of 2,000 orders parsed, read into orders and split into
//                       the three lanes with their counts (what the board keeps from a poll), which
//                       must fit in one 16 ms frame;
//   boardUnchangedPoll  the board's whole poll over loopback (request, reading, bookkeeping) when
//                       the service answers the page as it was, with the number of cards built
//                       again, which must be 0.
// Wall time beside the CPU time of the whole process.
#include "core/network/kivo_http_client.h"
#include "core/settings/preferences.h"
#include "features/dashboard/data/common/seller_portal_requests.h"
#include "features/dashboard/presentation/screens/seller/seller_order_rules.h"
#include "features/dashboard/presentation/screens/seller/orders/seller_orders_screen.h"
#include "support/fake_service.h"
#include "support/manual_time_source.h"
#include "support/run_task.h"
#include "support/test_http_client.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>

#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <memory>
#include <string>

namespace {

constexpr int kBoardBenchOrders = 2000;

// 2,000 open orders as the service sends them, the three lanes in turn, a third with two lines.
kivo::Json boardBenchPage() {
  static constexpr std::array<const char*, 3> statuses = {"pending", "confirmed", "out_for_delivery"};
  kivo::Json orders = kivo::Json::array();
  for (int i = 0; i < kBoardBenchOrders; ++i) {
    kivo::Json order{{"id", 100000 + i},
                     {"display_id", "ORD-" + std::to_string(100000 + i)},
                     {"status", statuses[std::size_t(i) % statuses.size()]},
                     {"fulfillment_type", i % 4 == 0 ? "pickup" : "delivery"},
                     {"customerName", "Customer " + std::to_string(i)},
                     {"phone", "0100" + std::to_string(1000000 + i)},
                     {"address", "Street " + std::to_string(i % 97) + ", Dokki, Giza"},
                     {"total", 100 + i % 400},
                     {"payment_method", "cash"},
                     {"created_at", "2026-12-15T07:55:00Z"}};
    if (i % 3 == 0) {
      order["items"] = kivo::Json::array({kivo::Json{{"name", "Chicken shawarma"}, {"quantity", 2}, {"price", 95}},
                                          kivo::Json{{"name", "Fresh orange juice"}, {"quantity", 1}, {"price", 40}}});
      order["notes"] = "Please ring twice";
    }
    orders.push_back(std::move(order));
  }
  return kivo::Json{{"orders", std::move(orders)},
                    {"pagination",
                     {{"current_page", 1}, {"last_page", 1}, {"per_page", kBoardBenchOrders}, {"total", kBoardBenchOrders}}}};
}

const std::string& boardBenchText() {
  static const std::string text = boardBenchPage().dump();
  return text;
}

// Five runs of wall time beside the whole process's CPU time.
void boardBenchRuns(benchmark::internal::Benchmark* runs) {
  runs->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);
}

void boardPageRead(benchmark::State& state) {
  const std::string& text = boardBenchText();
  std::array<int, 3> counts{};
  for (auto _ : state) {
    const kivo::Json body = kivo::Json::parse(text);
    const kivo::PagedResponse<std::vector<kivo::SellerOrder>> page = kivo::seller_portal::pageOf<kivo::SellerOrder>(body, "orders");
    std::array<std::vector<const kivo::SellerOrder*>, 3> lanes;
    for (const kivo::SellerOrder& order : page.data) {
      if (!kivo::seller::isOpenSellerOrder(order)) continue;
      for (const kivo::seller::SellerOrdersLane lane :
           {kivo::seller::SellerOrdersLane::pending, kivo::seller::SellerOrdersLane::confirmed,
            kivo::seller::SellerOrdersLane::delivery}) {
        if (kivo::seller::orderMatchesLane(order, lane)) lanes[std::size_t(lane)].push_back(&order);
      }
    }
    for (std::size_t i = 0; i < lanes.size(); ++i) counts[i] = int(lanes[i].size());
    benchmark::DoNotOptimize(lanes);
  }
  state.counters["pending"] = counts[0];
  state.counters["confirmed"] = counts[1];
  state.counters["delivery"] = counts[2];
}
BENCHMARK(boardPageRead)->Apply(boardBenchRuns);

// The board open over the fake service's 2,000 orders, as the board tests open it.
struct BoardBenchScreen {
  BoardBenchScreen() : preferences(folder.filePath(QStringLiteral("prefs.ini"))) {
    service.start();
    http = kivo::test::makeTestHttpClient(service);
    service.on("GET", "/api/seller/delivery-drivers",
               kivo::test::FakeResponse::json(200, kivo::Json{{"drivers", kivo::Json::array()}}));
    service.on("GET", "/api/seller/orders", kivo::test::FakeResponse::json(200, boardBenchPage()));
    preferences.setBool(QStringLiteral("kivo.seller.auto_print.enabled"), false);
    kivo::SellerOrdersScreenDeps deps;
    deps.http = http.get();
    deps.time = &clock;
    deps.preferences = &preferences;
    deps.currentPath = [] { return kivo::SellerOrdersScreen::kRoutePath; };
    deps.playNewOrderAlert = []() -> QCoro::Task<void> { co_return; };
    screen = std::make_unique<kivo::SellerOrdersScreen>(std::move(deps));
    QObject::connect(screen.get(), &kivo::SellerOrdersScreen::loadFinished, [this] { ++loads; });
    QObject::connect(screen.get(), &kivo::SellerOrdersScreen::rebuilt, [this] { ++rebuilds; });
    screen->resize(1280, 900);
    screen->show();
    QTRY_VERIFY_WITH_TIMEOUT(loads >= 1, 120000);
  }
  // One silent load as the poll timer starts it, to its end (the clock stands still, so the
  // waiting clocks do not tick meanwhile).
  void poll() { kivo::test::runTask(screen->load(true)); }

  QTemporaryDir folder;
  kivo::Preferences preferences;
  kivo::test::FakeService service;
  kivo::test::ManualTimeSource clock;
  std::unique_ptr<kivo::KivoHttpClient> http;
  std::unique_ptr<kivo::SellerOrdersScreen> screen;
  int loads = 0;
  int rebuilds = 0;
};

void boardUnchangedPoll(benchmark::State& state) {
  static BoardBenchScreen board;
  board.poll();  // settles the waiting clocks and drivers of the first load
  const int rebuildsBefore = board.rebuilds;
  for (auto _ : state) board.poll();
  state.counters["cards_rebuilt"] = board.rebuilds - rebuildsBefore;
}
BENCHMARK(boardUnchangedPoll)->Apply(boardBenchRuns);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
