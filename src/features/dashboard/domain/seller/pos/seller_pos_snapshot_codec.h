#pragma once

#include "core/errors/format_error.h"
#include "core/utils/json.h"
#include "features/dashboard/domain/seller/pos/seller_pos_snapshot.h"

#include <QByteArray>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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
  bool orderListEntriesSkipped = false;  // one of those arrays held an entry that is no object

  bool operator==(const SellerPosSnapshotMessage&) const = default;
};

// Where the members of a message stand in its text, when it was read directly: for each, the
// bytes that go with it (its comma included), so that cutting them leaves the others' text.
struct SellerPosMessageLayout {
  struct Member {
    std::string name;
    qsizetype from = 0;
    qsizetype to = 0;
  };
  bool direct = false;
  std::vector<Member> members;
};

// Reads the whole text of a message.
using SellerPosMessageDecoder = std::function<Json(const QByteArray&)>;

// What a message may expand to once read and stored: the most entries any one of its lists may
// hold (an order's lines and a product's option groups among them), and the most bytes its
// stored form (the snapshot written out, every record with all of its keys) may take. A body of a
// few bytes a record can stand for a stored snapshot many times its size.
struct SellerPosMessageBounds {
  std::size_t listEntries = 0;
  qsizetype storedBytes = 0;
};
// A message beyond its bounds: refused as soon as the reading sees it, before the rest is built.
class SellerPosMessageTooLarge : public FormatError {
public:
  using FormatError::FormatError;
};

// The most arrays and objects a message's text of that size may open (records included): far
// more than a snapshot writes (one in some 150 bytes), and little enough that a text of tiny ones
// costs no more memory than its length warrants.
qsizetype sellerPosContainerBudget(qsizetype textSize);
// A cheap look at a body before it is parsed: it does not hold more arrays and objects than a
// snapshot of its length could (sellerPosContainerBudget), so a body of empty lists costs no
// memory to refuse.
bool fitsSellerPosContainerBudget(const QByteArray& body);

// The message as SellerPosSnapshot::fromMap(decodeWhole(bytes)) reads it, with the two order
// lists read straight from the text. An order or line the direct reading does not take as it
// stands (other keys, other kinds of value) is read from its own JSON by its record's reader, and
// text it does not take at all (not an object, malformed, a number out of range, nested deeper than
// outside JSON may be, more containers than sellerPosContainerBudget) goes whole through
// `decodeWhole`, whose errors are then the answer. None when that whole reading is not an object.
// `layout`, when given, tells where the members stood (for a text read directly). With `bounds`, a
// message beyond them throws SellerPosMessageTooLarge, its records built only up to the bound.
std::optional<SellerPosSnapshotMessage> readSellerPosSnapshotMessage(const QByteArray& bytes,
                                                                     const SellerPosMessageDecoder& decodeWhole,
                                                                     SellerPosMessageLayout* layout = nullptr,
                                                                     const SellerPosMessageBounds* bounds = nullptr);
// The message of a snapshot map already decoded (an object), as readSellerPosSnapshotMessage reads
// a text that goes whole through its decoder: a snapshot that came inside another message. With
// `bounds`, a map whose lists hold more entries than they allow, or whose records would take more
// than their stored bytes at the least, throws SellerPosMessageTooLarge before its records are built.
SellerPosSnapshotMessage sellerPosSnapshotMessageOfMap(Json map, const SellerPosMessageBounds* bounds = nullptr);
// The text of a message read directly without its member `name` (the text as it is when it has no
// such member); none when it was not read directly.
std::optional<QByteArray> sellerPosMessageTextWithout(QByteArray bytes, const SellerPosMessageLayout& layout,
                                                      std::string_view name);

}  // namespace kivo
