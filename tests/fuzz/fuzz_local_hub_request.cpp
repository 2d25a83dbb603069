// The body of a request to the point-of-sale hub, with arbitrary contents, as the host reads it:
// decoded (only malformed UTF-8 or JSON, or JSON nested too deep, is refused), its device and
// payload read, the command applied to a small stored snapshot and, as a client's push, merged into
// it. A command may fail only as unknown, for missing stock, for an order or expense it cannot
// store as sent or for an order the host does not hold; a push never adds, drops or reorders the
// host's orders, and one the hub takes holds no sale, order or expense id twice.

#include "fuzz_support.h"

#include "core/errors/format_error.h"
#include "core/errors/state_error.h"
#include "core/utils/json_read.h"
#include "core/utils/time_source.h"
#include "features/dashboard/domain/seller/pos/local_hub_admission.h"
#include "features/dashboard/domain/seller/pos/local_hub_commands.h"
#include "features/dashboard/domain/seller/pos/local_pos_json_read.h"
#include "features/dashboard/domain/seller/pos/seller_pos_snapshot_codec.h"

#include <algorithm>

using namespace kivo;
using kivo::fuzz::require;

namespace {

class FixedHubFuzzClock final : public TimeSource {
public:
  QDateTime now() const override { return QDateTime::fromMSecsSinceEpoch(1765792800000); }
  std::unique_ptr<KivoTimer> createTimer(bool, std::function<void()>) override { return nullptr; }
};

SellerPosSnapshot storedHubSnapshot() {
  SellerPosSnapshot snapshot;
  PosLocalProduct product;
  product.id = QStringLiteral("p1");
  product.stock = 5;
  snapshot.products.push_back(product);
  LocalPosOrder order;
  order.id = QStringLiteral("POS-1");
  order.createdAtIso = QStringLiteral("2026-12-15T10:00:00.000");
  LocalPosOrderItem item;
  item.productId = QStringLiteral("p1");
  item.qty = 2;
  item.unitPrice = 4.5;
  order.items.push_back(item);
  snapshot.orders.push_back(order);
  snapshot.salesOrders.push_back(order);
  return snapshot;
}

template <typename F>
bool throwsJsonReadError(F run) {
  try {
    run();
  } catch (const json::JsonReadError&) {
    return true;
  }
  return false;
}

template <typename F>
bool throwsFormatError(F run) {
  try {
    run();
  } catch (const FormatError&) {
    return true;
  }
  return false;
}

// The ids of the records that name one, trimmed and sorted.
template <typename Record>
std::vector<QString> hubTrimmedIds(const std::vector<Record>& records) {
  std::vector<QString> ids;
  for (const Record& record : records) {
    if (!record.id.trimmed().isEmpty()) ids.push_back(record.id.trimmed());
  }
  std::sort(ids.begin(), ids.end());
  return ids;
}

std::vector<QString> hubOrderIds(const std::vector<LocalPosOrder>& orders) {
  std::vector<QString> ids;
  for (const LocalPosOrder& order : orders) ids.push_back(order.id);
  return ids;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  // The head's texts: a key and a peer address made of the same bytes never crash the checks.
  const QString text = kivo::fuzz::textOf(data, size);
  localHubKeysMatch(text, QStringLiteral("ABCDE-FGH23"));
  isLocalHubPeerInRange(QHostAddress(text));

  Json body;
  try {
    body = readLocalHubBody(bytes);
  } catch (const FormatError&) {
    return 0;
  }
  require(body.is_object(), "a decoded body is an object");
  LocalHubDevice::fromJson(body.contains("device") ? body["device"] : Json());
  const QString command = pos_json::text(body, "command").trimmed();
  const Json payload = body.contains("payload") && body["payload"].is_object() ? body["payload"] : Json::object();
  describeLocalHubPayload(command, payload);

  const FixedHubFuzzClock clock;
  const SellerPosSnapshot stored = storedHubSnapshot();
  try {
    const LocalHubCommandResult result = applyLocalHubCommand(stored, command, payload, clock, [] { return 7; });
    require(result.snapshot.products.size() == stored.products.size(), "a command keeps the product list");
  } catch (const StateError& error) {
    require(error.message().startsWith("unknown_command:") || error.message().startsWith("insufficient_stock:") ||
                error.message().startsWith("invalid_order:") || error.message().startsWith("unknown_order:") ||
                error.message() == QLatin1String("invalid_expense") || error.message().startsWith("invalid_expense:"),
            "a command fails only as unknown, for missing stock, for an order that cannot be stored as sent or "
            "that the host does not hold, or for an expense without an id, of an amount that is no number or past "
            "the amount bounds");
  }

  SellerPosSnapshot pushed;
  try {
    pushed = SellerPosSnapshot::fromMap(body);
  } catch (const json::JsonReadError&) {
    require(throwsJsonReadError([&bytes] { readLocalHubSnapshotBody(bytes); }),
            "a snapshot body read straight fails as its JSON does");
    return 0;
  }
  // The same body read straight from its text (as the hub reads snapshots) gives the same, unless
  // it opens more arrays and objects than a snapshot of its length can: then it is no snapshot.
  const SellerPosSnapshotMessage direct = readLocalHubSnapshotBody(bytes);
  if (!fitsSellerPosContainerBudget(bytes)) {
    require(direct.snapshot == SellerPosSnapshot{} && direct.members == Json::object(),
            "a body of more containers than a snapshot holds reads as no snapshot");
    return 0;
  }
  Json others = body;
  others.erase("orders");
  others.erase("salesOrders");
  require(direct.snapshot == pushed && direct.members == others, "a snapshot body read straight reads as its JSON");
  if (!localHubPushRefusal(direct)) {
    for (const std::vector<QString>& ids : {hubTrimmedIds(pushed.salesOrders), hubTrimmedIds(pushed.orders),
                                            hubTrimmedIds(pushed.expenses)}) {
      require(std::adjacent_find(ids.begin(), ids.end()) == ids.end(), "a push the hub takes holds no id twice");
    }
  }
  QByteArray written;
  const bool refused = throwsFormatError([&] { written = encodeLocalPosJson(sellerPosSnapshotToMap(pushed)); });
  require(refused ? throwsFormatError([&pushed] { encodeSellerPosSnapshot(pushed); })
                  : encodeSellerPosSnapshot(pushed) == written,
          "a snapshot is written as its map's text, or refused as it is");
  const SellerPosSnapshot merged = mergeClientPushIntoSnapshot(stored, pushed);
  require(hubOrderIds(merged.orders) == hubOrderIds(stored.orders), "a push keeps the host's active orders");
  require(merged.salesOrders == stored.salesOrders && merged.products == stored.products,
          "a push keeps the host's sales and stock");
  return 0;
}
