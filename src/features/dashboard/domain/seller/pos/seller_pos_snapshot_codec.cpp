#include "features/dashboard/domain/seller/pos/seller_pos_snapshot_codec.h"

#include "core/errors/format_error.h"
#include "features/dashboard/domain/seller/pos/local_pos_json_read.h"
#include "features/dashboard/domain/seller/pos/local_pos_option_texts.h"

#include <QByteArrayView>

#include <array>
#include <algorithm>
#include <charconv>
#include <cstring>
#include <cmath>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace kivo {

namespace {

// ---- Writing ---------------------------------------------------------------------------------

// Writes what nlohmann's compact dump writes: the same escapes (the short ones, other control
// characters as lower-case \u00xx, everything else as it is in UTF-8) and the same number forms.
class PosSnapshotTextWriter {
public:
  explicit PosSnapshotTextWriter(qsizetype reserve) {
    m_out.resize(std::max<qsizetype>(reserve, 256));
    m_at = m_out.data();
  }

  QByteArray take() {
    m_out.truncate(m_at - m_out.constData());
    return std::move(m_out);
  }

  void raw(char c) {
    room(1);
    *m_at++ = c;
  }
  void raw(const char* data, qsizetype size) {
    room(size);
    std::memcpy(m_at, data, static_cast<std::size_t>(size));
    m_at += size;
  }
  void raw(std::string_view text) { raw(text.data(), static_cast<qsizetype>(text.size())); }
  void raw(const QByteArray& bytes) { raw(bytes.constData(), bytes.size()); }

  // A member name of this program's own (plain ASCII), with the comma before all but the first.
  void key(std::string_view name, bool first = false) {
    room(static_cast<qsizetype>(name.size()) + 4);
    if (!first) *m_at++ = ',';
    *m_at++ = '"';
    std::memcpy(m_at, name.data(), name.size());
    m_at += name.size();
    *m_at++ = '"';
    *m_at++ = ':';
  }

  // Plain ASCII without characters to escape is written as it stands; anything else goes
  // through its UTF-8.
  void text(const QString& value) {
    const qsizetype size = value.size();
    room(size + 2);
    char* out = m_at;
    *out++ = '"';
    const QChar* in = value.constData();
    for (qsizetype i = 0; i < size; ++i) {
      const char16_t c = in[i].unicode();
      if (c >= 0x80 || c < 0x20 || c == u'"' || c == u'\\') {
        escaped(value.toUtf8());
        return;
      }
      *out++ = static_cast<char>(c);
    }
    *out++ = '"';
    m_at = out;
  }

  void escaped(const QByteArray& utf8) {
    raw('"');
    const char* begin = utf8.constData();
    const char* const end = begin + utf8.size();
    const char* run = begin;
    for (const char* at = begin; at != end; ++at) {
      const auto c = static_cast<unsigned char>(*at);
      if (c >= 0x20 && c != '"' && c != '\\') continue;
      raw(run, at - run);
      run = at + 1;
      switch (c) {
        case '"': raw(std::string_view("\\\"")); break;
        case '\\': raw(std::string_view("\\\\")); break;
        case 0x08: raw(std::string_view("\\b")); break;
        case 0x09: raw(std::string_view("\\t")); break;
        case 0x0A: raw(std::string_view("\\n")); break;
        case 0x0C: raw(std::string_view("\\f")); break;
        case 0x0D: raw(std::string_view("\\r")); break;
        default: {
          static constexpr char hex[] = "0123456789abcdef";
          const char escape[] = {'\\', 'u', '0', '0', hex[c >> 4], hex[c & 0xF]};
          raw(escape, sizeof escape);
        }
      }
    }
    raw(run, end - run);
    raw('"');
  }

  void real(double value) {
    if (!std::isfinite(value)) {
      const char* name = std::isnan(value) ? "NaN" : (value > 0 ? "Infinity" : "-Infinity");
      throw FormatError(QStringLiteral("Converting object to an encodable object failed: %1").arg(QLatin1String(name)));
    }
    room(64);
    m_at = nlohmann::detail::to_chars(m_at, m_at + 64, value);
  }

  void integer(std::int64_t value) {
    room(24);
    m_at = std::to_chars(m_at, m_at + 24, value).ptr;
  }

  void boolean(bool value) { raw(value ? std::string_view("true") : std::string_view("false")); }

  // A value written through its JSON (the small records), with the same check of its numbers.
  void json(const Json& value) { raw(encodeLocalPosJson(value)); }

  template <typename T>
  void jsonList(const std::vector<T>& records) {
    raw('[');
    for (std::size_t i = 0; i < records.size(); ++i) {
      if (i > 0) raw(',');
      json(records[i].toJson());
    }
    raw(']');
  }

private:
  // Room for `size` more bytes at the writing position.
  void room(qsizetype size) {
    const qsizetype used = m_at - m_out.constData();
    if (m_out.size() - used >= size) return;
    m_out.resize(std::max(m_out.size() * 2, used + size));
    m_at = m_out.data() + used;
  }

  QByteArray m_out;
  char* m_at = nullptr;
};

void writePosOptionGroup(PosSnapshotTextWriter& out, const SelectedProductOptionGroup& group) {
  out.key("groupId", true);
  out.text(group.groupId);
  out.key("groupName");
  out.text(group.groupName);
  out.key("selectionType");
  out.text(group.selectionType);
  out.key("pricingMode");
  out.text(group.pricingMode);
  out.key("priceDeltaTotal");
  out.real(group.priceDeltaTotal);
  out.key("values");
  out.raw('[');
  for (std::size_t i = 0; i < group.values.size(); ++i) {
    const SelectedProductOptionValue& value = group.values[i];
    out.raw(i > 0 ? std::string_view(",{") : std::string_view("{"));
    out.key("id", true);
    out.text(value.id);
    out.key("label");
    out.text(value.label);
    out.key("priceDelta");
    out.real(value.priceDelta);
    out.raw('}');
  }
  out.raw(std::string_view("]"));
}

// LocalPosOrderItem::toJson, written.
void writePosOrderLine(PosSnapshotTextWriter& out, const LocalPosOrderItem& line) {
  out.key("productId", true);
  out.text(line.productId);
  out.key("name");
  out.text(line.name);
  out.key("sku");
  out.text(line.sku);
  out.key("unitPrice");
  out.real(line.unitPrice);
  out.key("qty");
  out.integer(line.qty);
  out.key("selectedOptions");
  out.raw('[');
  for (std::size_t i = 0; i < line.selectedOptions.size(); ++i) {
    out.raw(i > 0 ? std::string_view(",{") : std::string_view("{"));
    writePosOptionGroup(out, line.selectedOptions[i]);
    out.raw('}');
  }
  out.raw(']');
  out.key("selectedSummary");
  out.text(line.selectedSummary);
}

// LocalPosOrder::toJson, written.
void writePosOrder(PosSnapshotTextWriter& out, const LocalPosOrder& order) {
  out.key("id", true);
  out.text(order.id);
  out.key("createdAtIso");
  out.text(order.createdAtIso);
  out.key("customerPhone");
  out.text(order.customerPhone);
  out.key("customerName");
  out.text(order.customerName);
  out.key("paymentMethod");
  out.text(order.paymentMethod);
  out.key("orderType");
  out.text(order.orderType);
  out.key("deliveryAddress");
  out.text(order.deliveryAddress);
  out.key("deliveryFee");
  out.real(order.deliveryFee);
  out.key("discountType");
  out.text(order.discountType);
  out.key("discountValue");
  out.real(order.discountValue);
  out.key("discountAmount");
  out.real(order.discountAmount);
  out.key("discountLabel");
  out.text(order.discountLabel);
  out.key("total");
  out.real(order.total);
  out.key("queueNumber");
  if (order.queueNumber) {
    out.integer(*order.queueNumber);
  } else {
    out.raw(std::string_view("null"));
  }
  out.key("isEditedRevision");
  out.boolean(order.isEditedRevision);
  out.key("assignedDriverId");
  out.text(order.assignedDriverId);
  out.key("assignedDriverName");
  out.text(order.assignedDriverName);
  out.key("assignedDriverPhone");
  out.text(order.assignedDriverPhone);
  out.key("assignedAtIso");
  out.text(order.assignedAtIso);
  out.key("deliveryStatus");
  out.text(order.normalizedDeliveryStatus());
  out.key("cashStatus");
  out.text(order.normalizedCashStatus());
  out.key("cashConfirmedAtIso");
  out.text(order.cashConfirmedAtIso);
  out.key("cashConfirmedByLabel");
  out.text(order.cashConfirmedByLabel);
  out.key("items");
  out.raw('[');
  for (std::size_t i = 0; i < order.items.size(); ++i) {
    out.raw(i > 0 ? std::string_view(",{") : std::string_view("{"));
    writePosOrderLine(out, order.items[i]);
    out.raw('}');
  }
  out.raw(']');
}

void writePosOrderList(PosSnapshotTextWriter& out, const std::vector<LocalPosOrder>& orders) {
  out.raw('[');
  for (std::size_t i = 0; i < orders.size(); ++i) {
    out.raw(i > 0 ? std::string_view(",{") : std::string_view("{"));
    writePosOrder(out, orders[i]);
    out.raw('}');
  }
  out.raw(']');
}

void writePosSnapshotTime(PosSnapshotTextWriter& out, const std::optional<QDateTime>& time) {
  if (time) {
    out.text(pos_json::isoText(*time));
  } else {
    out.raw(std::string_view("null"));
  }
}

// ---- What a message expands to ------------------------------------------------------------------

// The fewest bytes a record of each kind takes stored: written with every key and empty texts,
// with the comma before it.
struct PosStoredMinimum {
  qsizetype order = 0;
  qsizetype line = 0;
  qsizetype optionGroup = 0;
  qsizetype optionValue = 0;
  qsizetype product = 0;
  qsizetype expense = 0;
  qsizetype customer = 0;
  qsizetype invoice = 0;
  qsizetype history = 0;
  qsizetype monthSummary = 0;
};

const PosStoredMinimum& posStoredMinimum() {
  static const PosStoredMinimum minimum = [] {
    const auto written = [](const auto& write) {
      PosSnapshotTextWriter out(256);
      out.raw('{');
      write(out);
      out.raw('}');
      return out.take().size() + 1;
    };
    const auto json = [](const Json& record) { return encodeLocalPosJson(record).size() + 1; };
    SelectedProductOptionGroup group;
    group.selectionType.clear();
    group.pricingMode.clear();
    SelectedProductOptionGroup withValue = group;
    withValue.values.emplace_back();
    PosStoredMinimum m;
    m.order = written([](PosSnapshotTextWriter& out) { writePosOrder(out, LocalPosOrder{}); });
    m.line = written([](PosSnapshotTextWriter& out) { writePosOrderLine(out, LocalPosOrderItem{}); });
    m.optionGroup = written([&group](PosSnapshotTextWriter& out) { writePosOptionGroup(out, group); });
    m.optionValue = written([&withValue](PosSnapshotTextWriter& out) { writePosOptionGroup(out, withValue); }) -
                    m.optionGroup + 1;
    m.product = json(PosLocalProduct{}.toJson());
    m.expense = json(LocalPosExpenseEntry{}.toJson());
    m.customer = json(LocalPosCustomerRecord{}.toJson());
    m.invoice = json(SellerPosInvoiceSummary{}.toJson());
    m.history = json(LocalPosHistoryEntry{}.toJson());
    m.monthSummary = json(LocalPosMonthlySummary{}.toJson()) + 3;  // its key, at least ""
    return m;
  }();
  return minimum;
}

// The fewest bytes the order takes stored, whatever its texts: the order, its lines and their options.
qsizetype posOrderStoredMinimum(const LocalPosOrder& order) {
  const PosStoredMinimum& minimum = posStoredMinimum();
  qsizetype bytes = minimum.order;
  for (const LocalPosOrderItem& line : order.items) {
    bytes += minimum.line;
    for (const SelectedProductOptionGroup& group : line.selectedOptions) {
      bytes += minimum.optionGroup + static_cast<qsizetype>(group.values.size()) * minimum.optionValue;
    }
  }
  return bytes;
}

// The fewest bytes one entry of a snapshot member takes stored; 0 for a member that is no list.
qsizetype posMemberEntryStoredMinimum(std::string_view member) {
  const PosStoredMinimum& minimum = posStoredMinimum();
  if (member == "products") return minimum.product;
  if (member == "expenses") return minimum.expense;
  if (member == "customerRecords") return minimum.customer;
  if (member == "posInvoices") return minimum.invoice;
  if (member == "history") return minimum.history;
  if (member == "monthlySummaries") return minimum.monthSummary;
  return 0;
}

// What the message read so far expands to, against its bounds: each list's entries as they are
// counted, and the stored form as each record or member is read, at least what it took in the text.
class PosMessageExpansion {
public:
  explicit PosMessageExpansion(const SellerPosMessageBounds& bounds) : m_bounds(bounds) {}

  void entries(std::size_t count) const {
    if (count > m_bounds.listEntries) {
      throw SellerPosMessageTooLarge(
          QStringLiteral("The snapshot holds more than %1 records in one list.").arg(m_bounds.listEntries));
    }
  }
  // A record or member whose text took `textBytes` and that takes at least `minimum` stored.
  void stored(qsizetype textBytes, qsizetype minimum) {
    // Below its stored minimum the text is not as written: the stored size is looked at once read.
    if (minimum > textBytes) m_estimated = true;
    m_storedBytes += std::max(textBytes, minimum);
    if (m_storedBytes > m_bounds.storedBytes) throwStoredTooLarge(m_bounds);
  }
  // Whether the stored form was estimated rather than measured: texts not as this program writes them.
  bool estimated() const { return m_estimated; }

  [[noreturn]] static void throwStoredTooLarge(const SellerPosMessageBounds& bounds) {
    throw SellerPosMessageTooLarge(QStringLiteral("The snapshot would take more than %1 MiB once stored.")
                                       .arg(bounds.storedBytes / (1024 * 1024)));
  }

private:
  const SellerPosMessageBounds& m_bounds;
  qsizetype m_storedBytes = 0;
  bool m_estimated = false;
};

// ---- Reading ---------------------------------------------------------------------------------

// How deep the direct reading stands: members of the message inside one object, an order's
// members inside the message, its list and itself, a line's two levels further in.
constexpr int kPosMessageDepth = 1;
constexpr int kPosOrderDepth = 3;
constexpr int kPosLineDepth = 5;

// The direct reading gives up on the whole text: it is read by its decoder instead.
struct PosTextDeclined {};
// The direct reading gives up on one record: it is read from its own JSON.
struct PosRecordDeclined {};

[[noreturn]] void declinePosText() { throw PosTextDeclined{}; }
[[noreturn]] void declinePosRecord() { throw PosRecordDeclined{}; }

struct PosRawText {
  const char* begin = nullptr;
  const char* end = nullptr;  // the closing quote
  bool escaped = false;
};

struct PosNumberToken {
  const char* begin = nullptr;
  const char* end = nullptr;
  bool integral = true;
};

enum class PosSlotKind { absent, null, boolean, number, text };

struct PosSlot {
  PosSlotKind kind = PosSlotKind::absent;
  bool flag = false;
  PosNumberToken number;
  PosRawText text;
};

int posHexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

void appendPosUtf8(std::string& out, std::uint32_t codepoint) {
  if (codepoint < 0x80) {
    out += static_cast<char>(codepoint);
  } else if (codepoint < 0x800) {
    out += static_cast<char>(0xC0 | (codepoint >> 6));
    out += static_cast<char>(0x80 | (codepoint & 0x3F));
  } else if (codepoint < 0x10000) {
    out += static_cast<char>(0xE0 | (codepoint >> 12));
    out += static_cast<char>(0x80 | ((codepoint >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (codepoint & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (codepoint >> 18));
    out += static_cast<char>(0x80 | ((codepoint >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((codepoint >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (codepoint & 0x3F));
  }
}

// The UTF-8 of a string token, its escapes undone as the JSON parser undoes them; a malformed
// escape or a lone surrogate gives up on the text.
std::string posUnescaped(const PosRawText& raw) {
  std::string out;
  out.reserve(static_cast<std::size_t>(raw.end - raw.begin));
  const auto hex4 = [&raw](const char* at) {
    if (raw.end - at < 4) declinePosText();
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i) {
      const int digit = posHexDigit(at[i]);
      if (digit < 0) declinePosText();
      value = value * 16 + static_cast<std::uint32_t>(digit);
    }
    return value;
  };
  for (const char* at = raw.begin; at < raw.end; ++at) {
    if (*at != '\\') {
      out += *at;
      continue;
    }
    ++at;
    switch (*at) {
      case '"': out += '"'; break;
      case '\\': out += '\\'; break;
      case '/': out += '/'; break;
      case 'b': out += '\b'; break;
      case 'f': out += '\f'; break;
      case 'n': out += '\n'; break;
      case 'r': out += '\r'; break;
      case 't': out += '\t'; break;
      case 'u': {
        std::uint32_t codepoint = hex4(at + 1);
        at += 4;
        if (codepoint >= 0xDC00 && codepoint <= 0xDFFF) declinePosText();
        if (codepoint >= 0xD800 && codepoint <= 0xDBFF) {
          if (raw.end - at < 7 || at[1] != '\\' || at[2] != 'u') declinePosText();
          const std::uint32_t low = hex4(at + 3);
          if (low < 0xDC00 || low > 0xDFFF) declinePosText();
          at += 6;
          codepoint = 0x10000 + ((codepoint - 0xD800) << 10) + (low - 0xDC00);
        }
        appendPosUtf8(out, codepoint);
        break;
      }
      default: declinePosText();
    }
  }
  return out;
}

QString posText(const PosRawText& raw) {
  if (!raw.escaped) return QString::fromUtf8(raw.begin, raw.end - raw.begin);
  return QString::fromStdString(posUnescaped(raw));
}

// A byte that stands for itself inside a string: no quote, backslash or control character.
bool posPlainTextByte(unsigned char c) {
  static constexpr auto table = [] {
    std::array<bool, 256> plain{};
    for (int i = 0x20; i < 256; ++i) plain[std::size_t(i)] = i != '"' && i != '\\';
    return plain;
  }();
  return table[c];
}

// The first byte from `at` that is no plain string byte (or `end`), eight bytes at a time: a word
// holding a quote, a backslash or a byte below 0x20 is looked at byte by byte.
const char* posPlainTextEnd(const char* at, const char* end) {
  constexpr std::uint64_t ones = 0x0101010101010101ull;
  constexpr std::uint64_t highs = 0x8080808080808080ull;
  const auto hasZero = [](std::uint64_t word) { return (word - ones) & ~word & highs; };
  while (end - at >= 8) {
    std::uint64_t word = 0;
    std::memcpy(&word, at, 8);
    const std::uint64_t below = (word - ones * 0x20) & ~word & highs;
    if (below | hasZero(word ^ (ones * '"')) | hasZero(word ^ (ones * '\\'))) break;
    at += 8;
  }
  while (at != end && posPlainTextByte(static_cast<unsigned char>(*at))) ++at;
  return at;
}

class PosSnapshotTextReader {
public:
  // `containerBudget`: the most arrays and objects (records included) the text may open, so that a
  // text of tiny ones costs no more memory than its length warrants.
  // `expansion`, when given, is told of every list's entries as they are passed.
  PosSnapshotTextReader(const char* begin, const char* end, qsizetype containerBudget,
                        PosMessageExpansion* expansion = nullptr)
      : m_begin(begin), m_at(begin), m_end(end), m_containersLeft(containerBudget), m_expansion(expansion) {}

  PosMessageExpansion* expansion() const { return m_expansion; }

  const char* position() const { return m_at; }
  qsizetype offset() const { return m_at - m_begin; }
  qsizetype containersLeft() const { return m_containersLeft; }
  // Back to a position read before, with the containers opened since then given back.
  void rewind(const char* at, qsizetype containersLeft) {
    m_at = at;
    m_containersLeft = containersLeft;
  }
  // One more array or object opened; past the budget the text is read by its decoder, whose
  // caller looks at it before a tree is built.
  void openContainers(qsizetype count = 1) {
    m_containersLeft -= count;
    if (m_containersLeft < 0) declinePosText();
  }
  void rewind(const char* at) { m_at = at; }

  void skipBlanks() {
    while (m_at < m_end && (*m_at == ' ' || *m_at == '\t' || *m_at == '\n' || *m_at == '\r')) ++m_at;
  }
  bool atEnd() {
    skipBlanks();
    return m_at == m_end;
  }
  char peek() {
    skipBlanks();
    if (m_at == m_end) declinePosText();
    return *m_at;
  }
  void expect(char c) {
    if (peek() != c) declinePosText();
    ++m_at;
  }
  bool take(char c) {
    skipBlanks();
    if (m_at == m_end || *m_at != c) return false;
    ++m_at;
    return true;
  }

  PosRawText rawText() {
    expect('"');
    PosRawText raw{m_at, nullptr, false};
    for (;;) {
      // Past the plain characters in one go.
      m_at = posPlainTextEnd(m_at, m_end);
      if (m_at == m_end) declinePosText();
      const auto c = static_cast<unsigned char>(*m_at);
      if (c == '"') break;
      if (c < 0x20) declinePosText();
      // A backslash.
      raw.escaped = true;
      if (m_end - m_at < 2) declinePosText();
      m_at += 2;
    }
    raw.end = m_at++;
    return raw;
  }

  PosNumberToken number() {
    skipBlanks();
    PosNumberToken token{m_at, nullptr, true};
    const auto digit = [this] { return m_at < m_end && *m_at >= '0' && *m_at <= '9'; };
    const auto digits = [&] {
      if (!digit()) declinePosText();
      while (digit()) ++m_at;
    };
    if (m_at < m_end && *m_at == '-') ++m_at;
    if (m_at < m_end && *m_at == '0') {
      ++m_at;
    } else {
      digits();
    }
    if (m_at < m_end && *m_at == '.') {
      token.integral = false;
      ++m_at;
      digits();
    }
    if (m_at < m_end && (*m_at == 'e' || *m_at == 'E')) {
      token.integral = false;
      ++m_at;
      if (m_at < m_end && (*m_at == '+' || *m_at == '-')) ++m_at;
      digits();
    }
    token.end = m_at;
    return token;
  }

  void literal(std::string_view word) {
    if (m_end - m_at < static_cast<std::ptrdiff_t>(word.size()) || std::string_view(m_at, word.size()) != word) {
      declinePosText();
    }
    m_at += word.size();
  }

  // A scalar member value; false (nothing read) for an array or an object.
  bool scalar(PosSlot& slot) {
    switch (peek()) {
      case '"':
        slot.kind = PosSlotKind::text;
        slot.text = rawText();
        return true;
      case 't':
        literal("true");
        slot.kind = PosSlotKind::boolean;
        slot.flag = true;
        return true;
      case 'f':
        literal("false");
        slot.kind = PosSlotKind::boolean;
        slot.flag = false;
        return true;
      case 'n':
        literal("null");
        slot.kind = PosSlotKind::null;
        return true;
      case '[':
      case '{':
        return false;
      default:
        slot.kind = PosSlotKind::number;
        slot.number = number();
        return true;
    }
  }

  // Passes over one value of any kind inside `enclosing` arrays and objects; what it passes over
  // is then read by the JSON parser, which checks what this does not (escapes, numbers' range).
  // A value nested deeper than the one bound of outside JSON is left to the decoder, which
  // refuses it before building anything. Returns the entries of the array or object it passed
  // (0 for anything else).
  std::size_t skipValue(int enclosing) {
    std::size_t entries = 0;
    const auto counted = [this, &entries] {
      if (m_expansion) m_expansion->entries(++entries);
      else ++entries;
    };
    switch (peek()) {
      case '"':
        rawText();
        return 0;
      case '{':
        enterContainer(enclosing);
        ++m_at;
        if (take('}')) return 0;
        do {
          rawText();
          expect(':');
          skipValue(enclosing + 1);
          counted();
        } while (take(','));
        expect('}');
        return entries;
      case '[':
        enterContainer(enclosing);
        ++m_at;
        if (take(']')) return 0;
        do {
          skipValue(enclosing + 1);
          counted();
        } while (take(','));
        expect(']');
        return entries;
      default: {
        PosSlot slot;
        scalar(slot);
        return 0;
      }
    }
  }

  // The text of one value passed over, with its entries, for the JSON parser.
  struct Skipped {
    const char* begin;
    const char* end;
    std::size_t entries;
  };
  Skipped skipped(int enclosing) {
    skipBlanks();
    const char* start = m_at;
    const std::size_t entries = skipValue(enclosing);
    return {start, m_at, entries};
  }
  static Json parsed(const Skipped& value) { return Json::parse(value.begin, value.end); }

  // The text of a string token; an unescaped one seen before shares that one's text, so the
  // statuses, product names and drivers repeated over thousands of orders are made once.
  QString sharedText(const PosRawText& raw) {
    if (raw.escaped || raw.begin == raw.end) return posText(raw);
    const std::string_view bytes(raw.begin, static_cast<std::size_t>(raw.end - raw.begin));
    auto [found, added] = m_seen.try_emplace(bytes);
    if (added) found->second = QString::fromUtf8(raw.begin, raw.end - raw.begin);
    return found->second;
  }

  // ---- The layout the writer gives, matched byte for byte (false: the text is laid out otherwise).

  bool takeLiteral(std::string_view text) {
    if (m_end - m_at < static_cast<std::ptrdiff_t>(text.size()) || std::memcmp(m_at, text.data(), text.size()) != 0) {
      return false;
    }
    m_at += text.size();
    return true;
  }

  // A string without escapes; `shared` takes the text of an equal one read before.
  bool takePlainText(QString& out, bool shared) {
    if (m_at == m_end || *m_at != '"') return false;
    const char* begin = ++m_at;
    m_at = posPlainTextEnd(m_at, m_end);
    if (m_at == m_end || *m_at != '"') return false;  // an escape or a control character
    const PosRawText raw{begin, m_at++, false};
    out = shared ? sharedText(raw) : posText(raw);
    return true;
  }

  // A number as the decimal reader reads it: integral tokens through the integer.
  bool takeDecimal(double& out) {
    if (m_at == m_end || (*m_at != '-' && (*m_at < '0' || *m_at > '9'))) return false;
    const PosNumberToken token = number();
    if (token.integral) {
      std::int64_t whole = 0;
      const auto result = std::from_chars(token.begin, token.end, whole);
      if (result.ec != std::errc() || result.ptr != token.end) return false;
      out = static_cast<double>(whole);
      return true;
    }
    const auto result = std::from_chars(token.begin, token.end, out);
    return result.ec == std::errc() && result.ptr == token.end;
  }

  // An integral number, or null (none).
  bool takeOptionalInteger(std::optional<std::int64_t>& out) {
    if (takeLiteral("null")) {
      out.reset();
      return true;
    }
    if (m_at == m_end || (*m_at != '-' && (*m_at < '0' || *m_at > '9'))) return false;
    const PosNumberToken token = number();
    std::int64_t value = 0;
    const auto result = std::from_chars(token.begin, token.end, value);
    if (!token.integral || result.ec != std::errc() || result.ptr != token.end) return false;
    out = value;
    return true;
  }

  bool takeBoolean(bool& out) {
    if (takeLiteral("true")) {
      out = true;
      return true;
    }
    if (takeLiteral("false")) {
      out = false;
      return true;
    }
    return false;
  }

  // The JSON of the value at the reading position, inside `enclosing` arrays and objects. The pass
  // over it has bounded its nesting and its containers, so the tree the parser builds is too.
  Json parsedValue(int enclosing) { return parsed(skipped(enclosing)); }

private:
  void enterContainer(int enclosing) {
    if (enclosing >= json::kMaxNestingDepth) declinePosText();
    openContainers();
  }

  const char* const m_begin;
  const char* m_at;
  const char* const m_end;
  qsizetype m_containersLeft;
  PosMessageExpansion* m_expansion;
  std::unordered_map<std::string_view, QString> m_seen;
};

std::int64_t posSlotInteger(const PosSlot& slot) {
  std::int64_t value = 0;
  const auto result = std::from_chars(slot.number.begin, slot.number.end, value);
  if (result.ec != std::errc() || result.ptr != slot.number.end) declinePosRecord();
  return value;
}

// Text of a member: the fallback when absent or null; another kind is left to the record's reader.
QString posSlotText(const PosSlot& slot, const QString& fallback = {}) {
  switch (slot.kind) {
    case PosSlotKind::absent:
    case PosSlotKind::null: return fallback;
    case PosSlotKind::text: return posText(slot.text);
    default: declinePosRecord();
  }
}

// posSlotText, the text shared with equal ones read before.
QString posSlotSharedText(PosSnapshotTextReader& reader, const PosSlot& slot) {
  if (slot.kind == PosSlotKind::text) return reader.sharedText(slot.text);
  return posSlotText(slot);
}

// The decimal reader on a number member (0 when absent or null).
double posSlotDecimal(const PosSlot& slot) {
  switch (slot.kind) {
    case PosSlotKind::absent:
    case PosSlotKind::null: return 0.0;
    case PosSlotKind::number: break;
    default: declinePosRecord();
  }
  if (slot.number.integral) return static_cast<double>(posSlotInteger(slot));
  double value = 0.0;
  const auto result = std::from_chars(slot.number.begin, slot.number.end, value);
  if (result.ec != std::errc() || result.ptr != slot.number.end) declinePosRecord();
  return value;
}

std::optional<std::int64_t> posSlotOptionalInteger(const PosSlot& slot) {
  switch (slot.kind) {
    case PosSlotKind::absent:
    case PosSlotKind::null: return std::nullopt;
    case PosSlotKind::number:
      if (!slot.number.integral) declinePosRecord();
      return posSlotInteger(slot);
    default: declinePosRecord();
  }
}

// The index of a member's name; `next` is where the name after the last one found stands, which
// is where the written order puts the next member, so that one is looked at first.
template <std::size_t N>
int posKeyIndex(const std::array<std::string_view, N>& keys, const PosRawText& key, std::size_t& next) {
  if (key.escaped) declinePosRecord();
  const std::string_view name(key.begin, static_cast<std::size_t>(key.end - key.begin));
  if (next < N && keys[next] == name) return static_cast<int>(next++);
  for (std::size_t i = 0; i < N; ++i) {
    if (keys[i] == name) {
      next = i + 1;
      return static_cast<int>(i);
    }
  }
  declinePosRecord();
}

// The object elements of an array inside `enclosing` arrays and objects, each read directly when it
// can be and otherwise by T::fromJson of its JSON; other elements are checked and skipped (and
// `skipped`, when given, set). Each record read is handed to `account` with the bytes of its text.
template <typename T, typename DirectRead>
std::vector<T> readPosRecordArray(PosSnapshotTextReader& reader, int enclosing, DirectRead direct,
                                  bool* skipped = nullptr,
                                  const std::function<void(const T&, qsizetype)>& account = {}) {
  std::vector<T> records;
  reader.expect('[');
  reader.openContainers();
  if (reader.take(']')) return records;
  std::size_t entries = 0;
  do {
    if (reader.expansion()) reader.expansion()->entries(++entries);
    reader.skipBlanks();
    const char* start = reader.position();
    const qsizetype containersLeft = reader.containersLeft();
    if (reader.peek() != '{') {
      reader.parsedValue(enclosing + 1);
      if (skipped) *skipped = true;
      continue;
    }
    try {
      records.push_back(direct(reader));
    } catch (const PosRecordDeclined&) {
      reader.rewind(start, containersLeft);
      records.push_back(T::fromJson(reader.parsedValue(enclosing + 1)));
    }
    if (account) account(records.back(), reader.position() - start);
  } while (reader.take(','));
  reader.expect(']');
  return records;
}

LocalPosOrderItem readPosOrderLineDirect(PosSnapshotTextReader& reader) {
  static constexpr std::array<std::string_view, 7> keys = {"productId", "name", "sku", "unitPrice", "qty",
                                                           "selectedOptions", "selectedSummary"};
  enum { productId, name, sku, unitPrice, qty, selectedOptions, selectedSummary };
  std::array<PosSlot, keys.size()> fields;
  LocalPosOrderItem line;
  std::size_t next = 0;
  reader.expect('{');
  reader.openContainers();
  if (!reader.take('}')) {
    do {
      const int index = posKeyIndex(keys, reader.rawText(), next);
      reader.expect(':');
      PosSlot& slot = fields[static_cast<std::size_t>(index)];
      if (slot.kind != PosSlotKind::absent) declinePosRecord();
      if (index == selectedOptions && reader.peek() == '[') {
        slot.kind = PosSlotKind::boolean;  // present, and not null
        const Json groups = reader.parsedValue(kPosLineDepth);
        for (const Json& group : groups) {
          if (group.is_object()) line.selectedOptions.push_back(SelectedProductOptionGroup::fromJson(group));
        }
        continue;
      }
      if (!reader.scalar(slot)) declinePosRecord();
    } while (reader.take(','));
    reader.expect('}');
  }
  line.qty = posSlotOptionalInteger(fields[qty]).value_or(0);
  line.unitPrice = posSlotDecimal(fields[unitPrice]);
  line.selectedSummary = posSlotSharedText(reader, fields[selectedSummary]).trimmed();
  line.productId = posSlotSharedText(reader, fields[productId]);
  line.name = posSlotSharedText(reader, fields[name]);
  line.sku = posSlotSharedText(reader, fields[sku]);
  if (line.selectedSummary.isEmpty()) line.selectedSummary = selectedOptionsDisplaySummary(line.selectedOptions);
  return line;
}

// A line exactly as writePosOrderLine writes it without options; none (the position unmoved)
// otherwise.
std::optional<LocalPosOrderItem> readPosOrderLineAsWritten(PosSnapshotTextReader& reader) {
  const char* start = reader.position();
  LocalPosOrderItem line;
  std::optional<std::int64_t> qty;
  QString summary;
  const bool read = reader.takeLiteral("{\"productId\":") && reader.takePlainText(line.productId, true) &&
                    reader.takeLiteral(",\"name\":") && reader.takePlainText(line.name, true) &&
                    reader.takeLiteral(",\"sku\":") && reader.takePlainText(line.sku, true) &&
                    reader.takeLiteral(",\"unitPrice\":") && reader.takeDecimal(line.unitPrice) &&
                    reader.takeLiteral(",\"qty\":") && reader.takeOptionalInteger(qty) &&
                    reader.takeLiteral(",\"selectedOptions\":[],\"selectedSummary\":") &&
                    reader.takePlainText(summary, true) && reader.takeLiteral("}");
  if (!read) {
    reader.rewind(start);
    return std::nullopt;
  }
  line.qty = qty.value_or(0);
  line.selectedSummary = summary.trimmed();
  if (line.selectedSummary.isEmpty()) line.selectedSummary = selectedOptionsDisplaySummary(line.selectedOptions);
  return line;
}

// An order exactly as writePosOrder writes it, its lines without options; none (the position
// unmoved) otherwise, for the general reading. What it reads is what that reading gives.
std::optional<LocalPosOrder> readPosOrderAsWritten(PosSnapshotTextReader& reader) {
  const char* start = reader.position();
  LocalPosOrder order;
  const auto text = [&reader](std::string_view key, QString& out, bool shared) {
    return reader.takeLiteral(key) && reader.takePlainText(out, shared);
  };
  const auto decimal = [&reader](std::string_view key, double& out) {
    return reader.takeLiteral(key) && reader.takeDecimal(out);
  };
  bool read = text("{\"id\":", order.id, false) && text(",\"createdAtIso\":", order.createdAtIso, false) &&
              text(",\"customerPhone\":", order.customerPhone, false) &&
              text(",\"customerName\":", order.customerName, false) &&
              text(",\"paymentMethod\":", order.paymentMethod, true) &&
              text(",\"orderType\":", order.orderType, true) &&
              text(",\"deliveryAddress\":", order.deliveryAddress, false) &&
              decimal(",\"deliveryFee\":", order.deliveryFee) && text(",\"discountType\":", order.discountType, true) &&
              decimal(",\"discountValue\":", order.discountValue) &&
              decimal(",\"discountAmount\":", order.discountAmount) &&
              text(",\"discountLabel\":", order.discountLabel, false) && decimal(",\"total\":", order.total) &&
              reader.takeLiteral(",\"queueNumber\":") && reader.takeOptionalInteger(order.queueNumber) &&
              reader.takeLiteral(",\"isEditedRevision\":") && reader.takeBoolean(order.isEditedRevision) &&
              text(",\"assignedDriverId\":", order.assignedDriverId, true) &&
              text(",\"assignedDriverName\":", order.assignedDriverName, true) &&
              text(",\"assignedDriverPhone\":", order.assignedDriverPhone, true) &&
              text(",\"assignedAtIso\":", order.assignedAtIso, false) &&
              text(",\"deliveryStatus\":", order.deliveryStatus, true) &&
              text(",\"cashStatus\":", order.cashStatus, true) &&
              text(",\"cashConfirmedAtIso\":", order.cashConfirmedAtIso, false) &&
              text(",\"cashConfirmedByLabel\":", order.cashConfirmedByLabel, true) &&
              reader.takeLiteral(",\"items\":[");
  if (read && !reader.takeLiteral("]")) {
    do {
      std::optional<LocalPosOrderItem> line = readPosOrderLineAsWritten(reader);
      if (!line) {
        read = false;
        break;
      }
      order.items.push_back(std::move(*line));
      if (reader.expansion()) reader.expansion()->entries(order.items.size());
    } while (reader.takeLiteral(","));
    read = read && reader.takeLiteral("]");
  }
  if (!read || !reader.takeLiteral("}")) {
    reader.rewind(start);
    return std::nullopt;
  }
  // The order and its list of lines, each line and its empty list of options.
  reader.openContainers(2 + 2 * static_cast<qsizetype>(order.items.size()));
  return order;
}

LocalPosOrder readPosOrderDirect(PosSnapshotTextReader& reader) {
  if (std::optional<LocalPosOrder> written = readPosOrderAsWritten(reader)) return std::move(*written);
  static constexpr std::array<std::string_view, 24> keys = {
      "id",           "createdAtIso",     "customerPhone",      "customerName",         "paymentMethod",
      "orderType",    "deliveryAddress",  "deliveryFee",        "discountType",         "discountValue",
      "discountAmount", "discountLabel",  "total",              "queueNumber",          "isEditedRevision",
      "assignedDriverId", "assignedDriverName", "assignedDriverPhone", "assignedAtIso", "deliveryStatus",
      "cashStatus",   "cashConfirmedAtIso", "cashConfirmedByLabel", "items"};
  enum {
    id, createdAtIso, customerPhone, customerName, paymentMethod, orderType, deliveryAddress, deliveryFee,
    discountType, discountValue, discountAmount, discountLabel, total, queueNumber, isEditedRevision,
    assignedDriverId, assignedDriverName, assignedDriverPhone, assignedAtIso, deliveryStatus, cashStatus,
    cashConfirmedAtIso, cashConfirmedByLabel, items
  };
  std::array<PosSlot, keys.size()> fields;
  LocalPosOrder order;
  std::size_t next = 0;
  reader.expect('{');
  reader.openContainers();
  if (!reader.take('}')) {
    do {
      const int index = posKeyIndex(keys, reader.rawText(), next);
      reader.expect(':');
      PosSlot& slot = fields[static_cast<std::size_t>(index)];
      if (slot.kind != PosSlotKind::absent) declinePosRecord();
      if (index == items && reader.peek() == '[') {
        slot.kind = PosSlotKind::boolean;  // present
        order.items = readPosRecordArray<LocalPosOrderItem>(reader, kPosOrderDepth, readPosOrderLineDirect);
        continue;
      }
      // A scalar "items" is no list: no lines, as the record's reader reads it.
      if (!reader.scalar(slot)) declinePosRecord();
    } while (reader.take(','));
    reader.expect('}');
  }
  order.id = posSlotText(fields[id]);
  order.createdAtIso = posSlotText(fields[createdAtIso]);
  order.customerPhone = posSlotText(fields[customerPhone]);
  order.customerName = posSlotText(fields[customerName]);
  order.paymentMethod = fields[paymentMethod].kind == PosSlotKind::text
                            ? reader.sharedText(fields[paymentMethod].text)
                            : posSlotText(fields[paymentMethod], QStringLiteral("cash"));
  order.orderType = fields[orderType].kind == PosSlotKind::text ? reader.sharedText(fields[orderType].text)
                                                                : posSlotText(fields[orderType], QStringLiteral("pickup"));
  order.deliveryAddress = posSlotText(fields[deliveryAddress]);
  order.deliveryFee = posSlotDecimal(fields[deliveryFee]);
  order.discountType = posSlotSharedText(reader, fields[discountType]);
  order.discountValue = posSlotDecimal(fields[discountValue]);
  order.discountAmount = posSlotDecimal(fields[discountAmount]);
  order.discountLabel = posSlotText(fields[discountLabel]);
  order.total = posSlotDecimal(fields[total]);
  order.queueNumber = posSlotOptionalInteger(fields[queueNumber]);
  order.isEditedRevision = fields[isEditedRevision].kind == PosSlotKind::boolean && fields[isEditedRevision].flag;
  order.assignedDriverId = posSlotSharedText(reader, fields[assignedDriverId]);
  order.assignedDriverName = posSlotSharedText(reader, fields[assignedDriverName]);
  order.assignedDriverPhone = posSlotSharedText(reader, fields[assignedDriverPhone]);
  order.assignedAtIso = posSlotText(fields[assignedAtIso]);
  order.deliveryStatus = posSlotSharedText(reader, fields[deliveryStatus]);
  order.cashStatus = posSlotSharedText(reader, fields[cashStatus]);
  order.cashConfirmedAtIso = posSlotText(fields[cashConfirmedAtIso]);
  order.cashConfirmedByLabel = posSlotSharedText(reader, fields[cashConfirmedByLabel]);
  return order;
}

SellerPosSnapshotMessage readPosSnapshotMessageDirect(const QByteArray& bytes, SellerPosMessageLayout& layout,
                                                      PosMessageExpansion* expansion) {
  if (!QByteArrayView(bytes).isValidUtf8()) declinePosText();
  PosSnapshotTextReader reader(bytes.constData(), bytes.constData() + bytes.size(),
                               sellerPosContainerBudget(bytes.size()), expansion);
  // An order's stored form is at least all of its keys, however few its text gave.
  std::function<void(const LocalPosOrder&, qsizetype)> accountOrder;
  if (expansion) {
    accountOrder = [expansion](const LocalPosOrder& order, qsizetype textBytes) {
      expansion->stored(textBytes, posOrderStoredMinimum(order));
    };
  }
  SellerPosSnapshotMessage message;
  message.members = Json::object();
  std::optional<std::vector<LocalPosOrder>> orders;
  std::optional<std::vector<LocalPosOrder>> salesOrders;
  reader.expect('{');
  reader.openContainers();
  if (!reader.take('}')) {
    qsizetype separator = -1;  // where the comma before this member stands
    for (;;) {
      reader.skipBlanks();
      const qsizetype keyAt = reader.offset();
      std::string key = posUnescaped(reader.rawText());
      reader.expect(':');
      if (message.members.contains(key) || (key == "orders" && orders) || (key == "salesOrders" && salesOrders)) {
        declinePosText();  // a repeated member: the parser's own rule decides
      }
      std::optional<std::vector<LocalPosOrder>>* list =
          key == "orders" ? &orders : (key == "salesOrders" ? &salesOrders : nullptr);
      if (list && reader.peek() == '[') {
        *list = readPosRecordArray<LocalPosOrder>(reader, kPosMessageDepth, readPosOrderDirect,
                                                  &message.orderListEntriesSkipped, accountOrder);
      } else {
        const PosSnapshotTextReader::Skipped value = reader.skipped(kPosMessageDepth);
        // Counted before a tree is built of it.
        if (const qsizetype minimum = posMemberEntryStoredMinimum(key); expansion && minimum > 0) {
          expansion->stored(value.end - value.begin, static_cast<qsizetype>(value.entries) * minimum);
        }
        message.members[key] = PosSnapshotTextReader::parsed(value);
      }
      layout.members.push_back({std::move(key), separator < 0 ? keyAt : separator, reader.offset()});
      reader.skipBlanks();
      separator = reader.offset();
      if (!reader.take(',')) break;
      // The first member goes with the comma after it.
      if (layout.members.size() == 1) layout.members.front().to = separator + 1;
    }
    reader.expect('}');
  }
  if (!reader.atEnd()) declinePosText();
  message.snapshot = SellerPosSnapshot::fromMap(message.members);
  message.orderListsGiven = orders && salesOrders;
  if (orders) message.snapshot.orders = std::move(*orders);
  if (salesOrders) message.snapshot.salesOrders = std::move(*salesOrders);
  message.members.erase("orders");
  message.members.erase("salesOrders");
  return message;
}

// The stored form of a snapshot whose text was not as written, measured.
void checkPosStoredSize(const SellerPosSnapshot& snapshot, const SellerPosMessageBounds& bounds);

// A message the parser read whole, looked at before its records are built: the entries of its
// lists and of its orders' lines, and the least its stored form takes.
void checkPosWholeMessageBounds(const Json& whole, const SellerPosMessageBounds& bounds) {
  const PosMessageExpansion expansion(bounds);
  qsizetype stored = 0;
  for (const auto& [key, value] : whole.items()) {
    if (!value.is_array() && !value.is_object()) continue;
    expansion.entries(value.size());
    if (key == "orders" || key == "salesOrders") {
      if (!value.is_array()) continue;
      for (const Json& order : value) {
        const auto lines = order.is_object() ? order.find("items") : order.end();
        const std::size_t lineCount = order.is_object() && lines != order.end() && lines->is_array() ? lines->size() : 0;
        expansion.entries(lineCount);
        stored += posStoredMinimum().order + static_cast<qsizetype>(lineCount) * posStoredMinimum().line;
      }
    } else {
      stored += static_cast<qsizetype>(value.size()) * posMemberEntryStoredMinimum(key);
    }
    if (stored > bounds.storedBytes) PosMessageExpansion::throwStoredTooLarge(bounds);
  }
}

}  // namespace

QByteArray encodeSellerPosSnapshot(const SellerPosSnapshot& snapshot, const Json& extra) {
  // About 900 bytes an order of three lines, with room for the small lists.
  const std::size_t orderCount = snapshot.orders.size() + snapshot.salesOrders.size();
  PosSnapshotTextWriter out(static_cast<qsizetype>(orderCount * 1024 + 4096));
  out.raw('{');
  out.key("products", true);
  out.jsonList(snapshot.products);
  out.key("orders");
  writePosOrderList(out, snapshot.orders);
  out.key("salesOrders");
  writePosOrderList(out, snapshot.salesOrders);
  out.key("expenses");
  out.jsonList(snapshot.expenses);
  out.key("customerRecords");
  out.jsonList(snapshot.customerRecords);
  out.key("lastSyncedAt");
  writePosSnapshotTime(out, snapshot.lastSyncedAt);
  out.key("lastBillingSyncedAt");
  writePosSnapshotTime(out, snapshot.lastBillingSyncedAt);
  out.key("posSettings");
  if (snapshot.posSettings) {
    out.json(posSettingsToJson(*snapshot.posSettings));
  } else {
    out.raw(std::string_view("null"));
  }
  out.key("posInvoices");
  out.jsonList(snapshot.posInvoices);
  out.key("monthlySummaries");
  out.json(snapshot.monthlySummaries.toJson());
  out.key("history");
  out.jsonList(snapshot.history);
  out.raw('}');
  QByteArray text = out.take();
  appendSellerPosMessageMembers(text, extra);
  return text;
}

void appendSellerPosMessageMembers(QByteArray& encoded, const Json& extra) {
  if (!extra.is_object() || extra.empty()) return;
  QByteArray members;
  for (const auto& [name, value] : extra.items()) {
    const std::string key = Json(name).dump();
    members.append(',');
    members.append(key.data(), static_cast<qsizetype>(key.size()));
    members.append(':');
    members.append(encodeLocalPosJson(value));
  }
  encoded.chop(1);  // the closing brace
  if (encoded.endsWith('{')) members.remove(0, 1);
  encoded.append(members);
  encoded.append('}');
}

qsizetype sellerPosContainerBudget(qsizetype textSize) { return 1024 + textSize / 16; }

bool fitsSellerPosContainerBudget(const QByteArray& body) {
  const qsizetype allowed = sellerPosContainerBudget(body.size());
  qsizetype containers = 0;
  bool inText = false;
  for (qsizetype i = 0; i < body.size(); ++i) {
    const char c = body[i];
    if (inText) {
      if (c == '\\') {
        ++i;
      } else if (c == '"') {
        inText = false;
      }
    } else if (c == '"') {
      inText = true;
    } else if ((c == '{' || c == '[') && ++containers > allowed) {
      return false;
    }
  }
  return true;
}

namespace {

void checkPosStoredSize(const SellerPosSnapshot& snapshot, const SellerPosMessageBounds& bounds) {
  if (encodeSellerPosSnapshot(snapshot).size() > bounds.storedBytes) PosMessageExpansion::throwStoredTooLarge(bounds);
}

}  // namespace

std::optional<SellerPosSnapshotMessage> readSellerPosSnapshotMessage(const QByteArray& bytes,
                                                                     const SellerPosMessageDecoder& decodeWhole,
                                                                     SellerPosMessageLayout* layout,
                                                                     const SellerPosMessageBounds* bounds) {
  SellerPosMessageLayout read;
  try {
    std::optional<PosMessageExpansion> expansion;
    if (bounds) expansion.emplace(*bounds);
    SellerPosSnapshotMessage message = readPosSnapshotMessageDirect(bytes, read, expansion ? &*expansion : nullptr);
    if (expansion && expansion->estimated()) checkPosStoredSize(message.snapshot, *bounds);
    read.direct = true;
    if (layout) *layout = std::move(read);
    return message;
  } catch (const SellerPosMessageTooLarge&) {
    // A text of more arrays and objects than a snapshot of its length holds is no snapshot, however
    // far it would expand: its decoder says so, as it did before any bound was met.
    if (fitsSellerPosContainerBudget(bytes)) throw;
  } catch (...) {
    // Declined, or malformed in a way the parser words better: the whole reading decides.
  }
  if (layout) *layout = SellerPosMessageLayout();
  Json whole = decodeWhole(bytes);
  if (!whole.is_object()) return std::nullopt;
  SellerPosSnapshotMessage message = sellerPosSnapshotMessageOfMap(std::move(whole), bounds);
  if (bounds) checkPosStoredSize(message.snapshot, *bounds);
  return message;
}

SellerPosSnapshotMessage sellerPosSnapshotMessageOfMap(Json whole, const SellerPosMessageBounds* bounds) {
  if (bounds) checkPosWholeMessageBounds(whole, *bounds);
  SellerPosSnapshotMessage message;
  message.snapshot = SellerPosSnapshot::fromMap(whole);
  const auto isArray = [&whole](const char* key) {
    const auto found = whole.find(key);
    return found != whole.end() && found->is_array();
  };
  message.orderListsGiven = isArray("orders") && isArray("salesOrders");
  for (const char* key : {"orders", "salesOrders"}) {
    if (!isArray(key)) continue;
    for (const Json& entry : whole[key]) message.orderListEntriesSkipped |= !entry.is_object();
  }
  whole.erase("orders");
  whole.erase("salesOrders");
  message.members = std::move(whole);
  return message;
}

std::optional<QByteArray> sellerPosMessageTextWithout(QByteArray bytes, const SellerPosMessageLayout& layout,
                                                      std::string_view name) {
  if (!layout.direct) return std::nullopt;
  for (const SellerPosMessageLayout::Member& member : layout.members) {
    // Cut in place: a body handed over whole is not copied.
    if (member.name == name) return std::move(bytes.remove(member.from, member.to - member.from));
  }
  return bytes;
}

}  // namespace kivo
