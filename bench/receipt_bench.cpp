// Prints how long one cashier receipt takes to build: the compact receipt of a 12-line phone order
// on 72 mm paper, from the order to the finished PDF bytes.
#include "core/printing/receipt_document.h"
#include "features/dashboard/presentation/screens/seller/printing/cashier_receipt_layouts.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>

#include <benchmark/benchmark.h>

namespace {

// Feeds one fixed order to the PDF builder in a timed loop, run once per value of the last builder
// argument. The order is the same in both runs, so their times differ only by that argument. main
// sets up Qt and the font folder before the benchmarks start.
kivo::LocalPosOrder benchOrder() {
  kivo::LocalPosOrder order;
  order.id = QStringLiteral("POS-1741338300000");
  order.createdAtIso = QStringLiteral("2025-03-07T09:05:00");
  order.orderType = QStringLiteral("phone");
  order.customerName = QStringLiteral("Mona Adel");
  order.customerPhone = QStringLiteral("+20 100 000 0000");
  order.deliveryAddress = QStringLiteral("12 Nile St");
  order.queueNumber = 12;
  for (int i = 0; i < 12; ++i) {
    kivo::LocalPosOrderItem item;
    item.name = QStringLiteral("Item %1").arg(i + 1);
    item.qty = 2;
    item.unitPrice = 12.5;
    order.items.push_back(item);
  }
  // Set by hand to match the lines above: 12 items × 2 pieces × 12.5 = 300.
  order.total = 300;
  return order;
}

void compactReceiptBuild(benchmark::State& state) {
  // Built outside the loop, so its cost stays out of the timing.
  const kivo::LocalPosOrder order = benchOrder();
  for (auto _ : state) {
    benchmark::DoNotOptimize(kivo::buildCompactReceiptPdf(order, {}, false, QString(), state.range(0) != 0));
  }
}
BENCHMARK(compactReceiptBuild)->Arg(0)->Arg(1)->ArgName("arabic")->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // Must precede QGuiApplication, which picks its platform plugin on construction; replaces any
  // value already set.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  kivo::pdf::setReceiptFontAssetsFolder(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("data/kivo_assets")));
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
