// The saved point-of-sale snapshot file, with arbitrary contents: decoded as the local store reads
// it, then read into the snapshot. A file may be refused only as malformed (FormatError for text
// that is not UTF-8 or not JSON, JsonReadError for a record of the wrong kind); a snapshot that
// was read is written as the store writes it, and from then on reads back and writes unchanged.

#include "fuzz_support.h"

#include "core/errors/format_error.h"
#include "core/utils/json_read.h"
#include "features/dashboard/data/seller/pos/seller_pos_snapshot_file.h"
#include "features/dashboard/domain/seller/pos/seller_pos_snapshot.h"

using namespace kivo;
using kivo::fuzz::require;

namespace {

void checkWrittenForm(const SellerPosSnapshot& snapshot) {
  const Json map = sellerPosSnapshotToMap(snapshot);
  QByteArray text;
  try {
    text = encodeLocalPosJson(map);
  } catch (const FormatError&) {
    // A number beyond the double range reads as infinite; the store refuses to write it rather
    // than leave a file it could not read again.
    return;
  }
  const std::optional<Json> reread = decodeSellerPosSnapshotBytes(text);
  require(reread && reread->is_object(), "the written snapshot is a JSON object");
  require(*reread == map, "the written text reads as the map it was made of");
  // Writing fills in derived values (an order's effective statuses), so the snapshot read back
  // from a written file is the one that must survive the next write unchanged.
  const SellerPosSnapshot written = SellerPosSnapshot::fromMap(*reread);
  require(sellerPosSnapshotToMap(written) == map, "the written form is stable");
  const std::optional<Json> again = decodeSellerPosSnapshotBytes(encodeLocalPosJson(sellerPosSnapshotToMap(written)));
  require(again && SellerPosSnapshot::fromMap(*again) == written, "a written snapshot reads back as it was");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  std::optional<Json> decoded;
  try {
    decoded = decodeSellerPosSnapshotBytes(bytes);
  } catch (const FormatError&) {
    return 0;
  }
  if (!decoded || !decoded->is_object()) return 0;  // the store falls back to the older stored lists
  SellerPosSnapshot snapshot;
  try {
    snapshot = SellerPosSnapshot::fromMap(*decoded);
  } catch (const json::JsonReadError&) {
    return 0;
  }
  checkWrittenForm(snapshot);
  return 0;
}
