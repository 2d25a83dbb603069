#pragma once

#include "core/utils/json.h"
#include "features/dashboard/domain/seller/pos/seller_pos_snapshot.h"

#include <QByteArray>

#include <functional>
#include <optional>

// The snapshot's text without the JSON tree in between: the hub serves and reads whole snapshots
// of thousands of orders every few seconds, and building and freeing the tree was most of that.
namespace kivo {

// encodeLocalPosJson(map) of the snapshot map with the members of `extra` (an object whose keys
// are not the snapshot's) after its own, byte for byte, written straight from the records. A
// number that is not finite throws the same FormatError before anything is returned.
QByteArray encodeSellerPosSnapshot(const SellerPosSnapshot& snapshot, const Json& extra = Json::object());
// Adds the members of `extra` (an object) at the end of the encoded object `encoded`, as setting
// them on its JSON and encoding that again would.
void appendSellerPosMessageMembers(QByteArray& encoded, const Json& extra);

// A message holding a snapshot: the hub's snapshot reply or push, or the snapshot file.
struct SellerPosSnapshotMessage {
  Json members;  // every member of the message but "orders" and "salesOrders"
  SellerPosSnapshot snapshot;
  bool orderListsGiven = false;  // both "orders" and "salesOrders" were there, as arrays

  bool operator==(const SellerPosSnapshotMessage&) const = default;
};

// Reads the whole text of a message.
using SellerPosMessageDecoder = std::function<Json(const QByteArray&)>;

// The message as SellerPosSnapshot::fromMap(decodeWhole(bytes)) reads it, with the two order
// lists read straight from the text. An order or line the direct reading does not take as it
// stands (other keys, other kinds of value) is read from its own JSON by its record's reader, and
// text it does not take at all (not an object, malformed, a number out of range) goes whole
// through `decodeWhole`, whose errors are then the answer. None when that whole reading is not an
// object.
std::optional<SellerPosSnapshotMessage> readSellerPosSnapshotMessage(const QByteArray& bytes,
                                                                     const SellerPosMessageDecoder& decodeWhole);

}  // namespace kivo
