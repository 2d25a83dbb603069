/*
 * Holds the direct snapshot encoder and decoder to the results of the slower route through a whole
 * JSON tree. On writing, both routes must give the same bytes or the same failure; on reading,
 * `readThroughJson` and `readDirectly` each fill a `CodecReading`, and the two must agree on the
 * message or on the error. `codecSnapshot` supplies the awkward values that most of the tests
 * start from. The JSON route is the reference, so the tables of inputs do not state their expected
 * results.
 */
#include "features/dashboard/domain/seller/pos/seller_pos_snapshot_codec.h"

#include "core/errors/format_error.h"
#include "core/utils/json_read.h"
#include "features/dashboard/data/seller/pos/seller_pos_snapshot_file.h"
#include "features/dashboard/domain/seller/pos/local_hub_commands.h"

#include "features/dashboard/local_pos_test_records.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace kivo {
namespace {

using test::posLine;
using test::posOptionGroup;
using test::posOrder;
using test::posProduct;

// Every kind of record, texts that need escaping and numbers of every form.
SellerPosSnapshot codecSnapshot() {
  SellerPosSnapshot snapshot;
  snapshot.products.push_back(posProduct(QStringLiteral("p1"), 4));
  LocalPosOrderItem plain = posLine(QStringLiteral("p1"), 12.5, 2);
  LocalPosOrderItem chosen = posLine(QStringLiteral("p2"), 0.1, -3);
  chosen.name = QString::fromUtf8("شاورما \"كبيرة\" \\ / \t\n\r\b\f \x01 \x1f 😀");
  chosen.sku = QStringLiteral("SKU-9");
  chosen.selectedOptions.push_back(posOptionGroup(QStringLiteral("Size"), {QStringLiteral("Large"), QString()}));
  chosen.selectedOptions.back().values.front().priceDelta = 7.25;
  // Negative zero equals zero in a comparison, so only the written text can show whether its sign
  // was kept.
  chosen.selectedOptions.back().priceDeltaTotal = -0.0;
  chosen.selectedSummary = QStringLiteral("Size: Large");
  LocalPosOrder phone = posOrder(QStringLiteral("POS-1765792800000"), {plain, chosen});
  phone.orderType = QStringLiteral("phone");
  phone.customerName = QString::fromUtf8("عميل");
  // Very large and very small values bring in the exponent form, where two number writers are most
  // likely to differ.
  phone.deliveryFee = 1e21;
  phone.discountValue = 1e-7;
  phone.discountAmount = 123456789.125;
  // The smallest 64-bit integer has no positive counterpart, so a writer that negates before
  // printing digits would overflow.
  phone.queueNumber = std::numeric_limits<std::int64_t>::min();
  phone.isEditedRevision = true;
  phone.assignedDriverName = QStringLiteral("Driver");
  LocalPosOrder counter = posOrder(QStringLiteral("POS-2"), {});
  // The spaces and the capital check that the direct encoder normalises a status just as the map
  // does.
  counter.deliveryStatus = QStringLiteral(" Delivered ");
  // This needs all 17 significant digits; a shorter form would read back as 0.3.
  counter.total = 0.30000000000000004;
  snapshot.orders = {phone, counter};
  // The counter order appears twice, so that merging entries with the same id would be noticed.
  snapshot.salesOrders = {counter, phone, counter};
  snapshot.expenses.push_back(test::posExpense(QStringLiteral("e1"), 3.5));
  snapshot.lastSyncedAt = QDateTime(QDate(2026, 12, 15), QTime(10, 0, 1, 120));
  snapshot.posSettings = SellerPosSettings();
  return snapshot;
}

TEST(SellerPosSnapshotCodecTest, WritesTheTextOfTheSnapshotMapByteForByte) {
  const SellerPosSnapshot empty;
  const SellerPosSnapshot full = codecSnapshot();
  Json extra = Json::object();
  extra["device"] = LocalHubDevice{"d1", QString::fromUtf8("Till \"1\""), "pos", "client"}.toJson();
  extra["_deviceControl"] = Json{{"workspaceMode", "kitchen"}};
  for (const SellerPosSnapshot* snapshot : {&empty, &full}) {
    const Json map = sellerPosSnapshotToMap(*snapshot);
    EXPECT_EQ(encodeSellerPosSnapshot(*snapshot), encodeLocalPosJson(map));
    // The extra members are added after those of the snapshot and in the same order as in `extra`,
    // because a comparison of bytes depends on the order of the keys.
    Json withExtra = map;
    withExtra["device"] = extra["device"];
    withExtra["_deviceControl"] = extra["_deviceControl"];
    EXPECT_EQ(encodeSellerPosSnapshot(*snapshot, extra), encodeLocalPosJson(withExtra));
  }
  // Starts from an already closed, empty object: the members have to go in before the brace, and
  // the first one must have no comma in front of it.
  QByteArray bare("{}");
  appendSellerPosMessageMembers(bare, extra);
  EXPECT_EQ(bare, encodeLocalPosJson(extra));
}

TEST(SellerPosSnapshotCodecTest, ANumberThatIsNotFiniteFailsAsTheMapsTextDoes) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double infinity = std::numeric_limits<double>::infinity();
  // Each function spoils a fresh snapshot in one place: an order, a sales order's line, an option
  // value deep inside a line, two fields at once, or a product.
  const std::vector<std::function<void(SellerPosSnapshot&)>> breaks = {
      [&](SellerPosSnapshot& s) { s.orders.front().total = nan; },
      [&](SellerPosSnapshot& s) { s.salesOrders[1].items.front().unitPrice = -infinity; },
      [&](SellerPosSnapshot& s) { s.orders.front().items.back().selectedOptions.front().values.front().priceDelta = infinity; },
      [&](SellerPosSnapshot& s) {  // the first one in the text decides the message
        // The delivery fee is written before the total, so the infinity is met first and not the
        // NaN.
        s.orders.front().deliveryFee = infinity;
        s.orders.front().total = nan;
      },
      [&](SellerPosSnapshot& s) { s.products.front().price = nan; },
  };
  for (std::size_t i = 0; i < breaks.size(); ++i) {
    SellerPosSnapshot snapshot = codecSnapshot();
    breaks[i](snapshot);
    QString expected;
    try {
      encodeLocalPosJson(sellerPosSnapshotToMap(snapshot));
    } catch (const FormatError& error) {
      expected = error.message();
    }
    // Stops here if the reference route did not fail, since there would be no message to compare
    // with.
    ASSERT_FALSE(expected.isEmpty()) << i;
    try {
      encodeSellerPosSnapshot(snapshot);
      ADD_FAILURE() << "written: " << i;
    } catch (const FormatError& error) {
      EXPECT_EQ(error.message(), expected) << i;
    }
  }
}

// The message as the hub read it before: the whole JSON, then the snapshot of it.
struct CodecReading {
  // Set when the reading succeeds; otherwise it stays empty and `error` is filled. An exception of
  // any other type is not caught and fails the test.
  std::optional<SellerPosSnapshotMessage> message;
  QString error;  // the failure's type and text
};

CodecReading readThroughJson(const QByteArray& bytes) {
  CodecReading reading;
  try {
    Json whole = readLocalHubBody(bytes);
    SellerPosSnapshotMessage message;
    // The snapshot and the flags below are taken while the order lists are still in the object;
    // they are erased only afterwards.
    message.snapshot = SellerPosSnapshot::fromMap(whole);
    // True only when both lists are present and both are arrays. An `orders` member holding an
    // object or a text makes it false.
    message.orderListsGiven = whole.contains("orders") && whole["orders"].is_array() && whole.contains("salesOrders") &&
                              whole["salesOrders"].is_array();
    for (const char* list : {"orders", "salesOrders"}) {
      if (!whole.contains(list) || !whole[list].is_array()) continue;
      // A single entry in either list that is not an object sets this flag, and later entries
      // cannot clear it.
      for (const Json& entry : whole[list]) message.orderListEntriesSkipped |= !entry.is_object();
    }
    // The two lists are left out of `members`, and everything else stays, products included.
    whole.erase("orders");
    whole.erase("salesOrders");
    message.members = whole;
    reading.message = message;
  } catch (const FormatError& error) {
    // The prefix makes the type of the exception part of the comparison, so the same text thrown
    // as another type still counts as a difference.
    reading.error = QStringLiteral("format: ") + error.message();
  } catch (const json::JsonReadError& error) {
    reading.error = QStringLiteral("record: ") + QString::fromUtf8(error.what());
  }
  return reading;
}

// Catches and labels failures exactly as `readThroughJson` does, which is what makes the two error
// texts comparable.
CodecReading readDirectly(const QByteArray& bytes) {
  CodecReading reading;
  try {
    reading.message = readLocalHubSnapshotBody(bytes);
  } catch (const FormatError& error) {
    reading.error = QStringLiteral("format: ") + error.message();
  } catch (const json::JsonReadError& error) {
    reading.error = QStringLiteral("record: ") + QString::fromUtf8(error.what());
  }
  return reading;
}

// Puts the orders between two other members, so a reader must find the right place to go on after
// them. The empty `salesOrders` means that both lists are given whenever `orders` is an array.
QByteArray ordersText(const char* orders) {
  return QByteArray(R"({"device":{"deviceId":"d1"},"orders":)") + orders + R"(,"salesOrders":[]})";
}

TEST(SellerPosSnapshotCodecTest, ReadsEveryTextAsTheJsonReadingDoes) {
  const QByteArray written = encodeSellerPosSnapshot(codecSnapshot(), Json{{"_deviceControl", {{"a", 1}}}});
  // The table mixes texts that read with texts that fail, and the JSON route decides which is
  // which. The range cases sit right at the edges: 9223372036854775808 is one more than a signed
  // 64-bit integer holds, and 18446744073709551616 one more than an unsigned one.
  const std::vector<QByteArray> texts = {
      written,
      encodeSellerPosSnapshot(SellerPosSnapshot()),
      " \r\n\t" + written + " \n",
      // Lines read by their aliases, with other kinds and from their product.
      ordersText(R"([{"id":"a","items":[{"quantity":"3","unit_price":"4.5","product":{"name":"P"},
        "options":[{"groupName":"G","values":[{"label":"L"}]}]},{"qty":2.9,"unitPrice":"x"}]}])"),
      ordersText(R"([{"id":"a","items":[{"name":null,"product":{"name":"P"}}]}])"),
      ordersText(R"([{"id":"a","items":[{"selectedOptions":[{"groupName":"G","values":[{"label":"L"}]}],
        "selectedSummary":"  "},{"selectedOptions":"x","selectedSummary":" s "}]}])"),
      // Values of other kinds, absent and null.
      ordersText(R"([{"id":12,"total":"7.5","queueNumber":3.9,"isEditedRevision":"true"}])"),
      ordersText(R"([{"id":"a","queueNumber":"x7","deliveryFee":true,"customerName":false}])"),
      ordersText(R"([{"id":null,"paymentMethod":null,"orderType":null,"queueNumber":null,"items":null}])"),
      ordersText(R"([{},{"items":"x"},{"items":{}},{"items":[1,"a",null,[],{}]},1,"x",null,[[]]])"),
      ordersText(R"([{"id":"a","note":{"deep":[[[{"x":[1,2,{"y":null}]}]]]}}])"),
      ordersText(R"({"id":"a"})"),
      ordersText(R"("x")"),
      // A member twice, in a record and in the message.
      ordersText(R"([{"id":"a","id":"b"}])"),
      ordersText(R"([{"items":[{"qty":1,"qty":2}]}])"),
      R"({"orders":[{"id":"a"}],"orders":[{"id":"b"}]})",
      R"({"orders":"x","orders":[{"id":"b"}]})",
      R"({"products":[],"products":[{"id":"p"}]})",
      // Escapes and characters.
      ordersText(R"([{"id":"\u00e9\ud83d\ude00\n\"\\\/\b\f\r\t\u0000","customerName":"\u0645"}])"),
      ordersText(R"([{"\u0069d":"escaped key"}])"),
      "\xEF\xBB\xBF" + written,
      ordersText("[{\"id\":\"\xEF\xBB\xBFx\",\"customerName\":\"\xD8\xB9\"}]"),
      // Numbers of every form, and out of range.
      ordersText(R"([{"total":-0,"deliveryFee":-0.0,"discountValue":1E+2,"discountAmount":0.1e-2,"queueNumber":-0}])"),
      ordersText(R"([{"total":18446744073709551616,"queueNumber":9223372036854775808,"items":[{"qty":18446744073709551615}]}])"),
      ordersText(R"([{"total":1e-400}])"),
      ordersText(R"([{"queueNumber":-9223372036854775808,"items":[{"qty":-9223372036854775809}]}])"),
      // Malformed texts and texts that are no object.
      ordersText(R"([{"total":1e999}])"),
      ordersText(R"([{"id":"\ud800"}])"),
      ordersText(R"([{"id":"\udc00x"}])"),
      ordersText(R"([{"id":"\u12"}])"),
      ordersText(R"([{"id":"\x"}])"),
      ordersText("[{\"id\":\"a\x01\"}]"),
      ordersText("[{\"id\":\"\xC3\x28\"}]"),
      ordersText(R"([{"total":01}])"),
      ordersText(R"([{"total":1.}])"),
      ordersText(R"([{"total":-}])"),
      ordersText(R"([{"total":tru}])"),
      ordersText(R"([{"id":"a",}])"),
      ordersText(R"([{"id":"a"},])"),
      ordersText(R"([{"items":[{"qty":1e999}]}])"),
      ordersText(R"([1e999])"),
      ordersText(R"([{"x":[1 2]}])"),
      written + "x",
      written.left(written.size() / 2),
      "{\"orders\":[{\"id\":\"a\"}]",
      "",
      "   ",
      "null",
      "[1,2]",
      "\"text\"",
      "{}",
      // A record that its reader refuses fails the whole message.
      R"({"products":[{"id":5,"name":7}],"orders":[{"id":"a"}]})",
  };
  for (const QByteArray& text : texts) {
    const CodecReading expected = readThroughJson(text);
    const CodecReading direct = readDirectly(text);
    EXPECT_EQ(direct.error, expected.error) << text.toStdString();
    EXPECT_EQ(direct.message.has_value(), expected.message.has_value()) << text.toStdString();
    // Both have to be present before they are dereferenced; a mismatch was already reported above.
    if (direct.message && expected.message) {
      EXPECT_TRUE(*direct.message == *expected.message) << text.toStdString();
      // Encoding both results again can reveal what equality hides, such as 0.0 against -0.0.
      EXPECT_EQ(encodeSellerPosSnapshot(direct.message->snapshot),
                encodeSellerPosSnapshot(expected.message->snapshot))
          << text.toStdString();
    }
  }
  // The written text reads back as the snapshot it reads as through its JSON, texts included.
  const SellerPosSnapshotMessage read = readLocalHubSnapshotBody(written);
  EXPECT_EQ(read.snapshot.orders.front().items.back().name, codecSnapshot().orders.front().items.back().name);
  // The extra member given to the encoder comes back among the members, while the order lists do
  // not.
  EXPECT_EQ(read.members["_deviceControl"], Json({{"a", 1}}));
  EXPECT_FALSE(read.members.contains("orders") || read.members.contains("salesOrders"));
  EXPECT_EQ(read.snapshot.orders.size(), 2U);
  EXPECT_EQ(read.snapshot.salesOrders.size(), 3U);
}

// Orders as the writer writes them are read by their layout, eight bytes of a text at a time: a
// quote, a backslash or a control character at any place of those eight, in an order or in a
// line, reads as the JSON reading reads it.
TEST(SellerPosSnapshotCodecTest, WrittenOrdersWithASignToEscapeAnywhereReadAsTheJsonReadingDoes) {
  SellerPosSnapshot snapshot;
  for (const char sign : {'"', '\\', '\x01', '\x1f'}) {
    // Eighteen characters cover two full groups of eight and two bytes beyond, so the sign visits
    // every place in a group and also the tail. Four signs at 18 places make 72 orders in each
    // list.
    for (int at = 0; at < 18; ++at) {
      QString text = QStringLiteral("abcdefghijklmnopqr");
      text[at] = QChar(sign);
      LocalPosOrderItem line = posLine(QStringLiteral("p1"), 12.5, 2);
      line.name = text;
      LocalPosOrder order = posOrder(QStringLiteral("POS-%1").arg(at), {posLine(QStringLiteral("p0"), 3, 1), line});
      order.customerName = text;
      order.orderType = QStringLiteral("phone");
      snapshot.orders.push_back(order);
      // The sales copy loses the line with the sign and gets a phone of 0 to 17 plain letters,
      // which shifts where the texts after it begin.
      order.items.pop_back();
      order.customerPhone = text.left(at);
      snapshot.salesOrders.push_back(order);
    }
  }
  const QByteArray written = encodeSellerPosSnapshot(snapshot);
  const CodecReading expected = readThroughJson(written);
  const CodecReading direct = readDirectly(written);
  // Without this stop, the lines below would dereference an empty message if either reading had
  // failed.
  ASSERT_TRUE(direct.message && expected.message);
  EXPECT_TRUE(*direct.message == *expected.message);
  // The last order has the sign in the last place, so this checks against the source itself and
  // not only that the two readers agree.
  EXPECT_EQ(direct.message->snapshot.orders.back().items.back().name, snapshot.orders.back().items.back().name);
  EXPECT_EQ(encodeSellerPosSnapshot(direct.message->snapshot), written);
}

TEST(SellerPosSnapshotCodecTest, AFileTextThatIsNoObjectReadsAsNone) {
  // Bytes that decode to nothing become a null JSON value, which is not an object either, so both
  // cases end the same way.
  const auto fileText = [](const QByteArray& bytes) { return decodeSellerPosSnapshotBytes(bytes).value_or(Json()); };
  for (const QByteArray& text : {QByteArray(), QByteArray(" \n "), QByteArray("[1]"), QByteArray("7")}) {
    EXPECT_FALSE(readSellerPosSnapshotMessage(text, fileText).has_value()) << text.toStdString();
  }
  const std::optional<SellerPosSnapshotMessage> read =
      readSellerPosSnapshotMessage(encodeSellerPosSnapshot(codecSnapshot()), fileText);
  ASSERT_TRUE(read.has_value());
  // Compared with the snapshot after a trip through the map, not with the original, because
  // writing changes some values: an empty status, for instance, is written as its derived text.
  EXPECT_EQ(read->snapshot, SellerPosSnapshot::fromMap(sellerPosSnapshotToMap(codecSnapshot())));
  // The byte FF cannot occur in UTF-8. A text that starts as an object but is malformed throws,
  // whereas one that is no object just reads as none.
  EXPECT_THROW(readSellerPosSnapshotMessage("{\"orders\":[{\"id\":\"\xFF\"}]}", fileText), FormatError);
}

}  // namespace
}  // namespace kivo
