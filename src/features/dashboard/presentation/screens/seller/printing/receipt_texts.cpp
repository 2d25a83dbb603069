/*
 * Turns order data into the strings and text elements that receipts and section tickets print.
 * Times go through parseReceiptIsoTime first; receiptTimeAsHeld and receiptTimeLocal then choose
 * between the parsed form and local time, and formatReceiptWhen writes the result. Text repair is
 * a separate step: txt, cell and plainText draw what they are given, so a caller that wants
 * fixReceiptText must run it beforehand. Nothing here keeps state between calls.
 */
#include "features/dashboard/presentation/screens/seller/printing/receipt_texts.h"

#include "core/utils/fixed_decimals.h"
#include "core/utils/time_source.h"

#include <QStringDecoder>

namespace kivo {

QString posQueueLabel(std::optional<std::int64_t> queueNumber, const QString& orderId) {
  if (queueNumber && *queueNumber > 0) return QStringLiteral("K#") + QString::number(*queueNumber);
  QString digits;
  for (const QChar c : orderId) {
    // Just ASCII digits count, so Arabic-Indic digits in an id are skipped like letters.
    // "ORD-2025-00123" gives "202500123", and the cut below leaves "K#500123".
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) digits += c;
  }
  if (digits.isEmpty()) return QStringLiteral("K#") + orderId;
  if (digits.size() > 6) digits = digits.right(6);
  return QStringLiteral("K#") + digits;
}

std::optional<QDateTime> parseReceiptIsoTime(const QString& iso) {
  QString text = iso.trimmed();
  if (text.size() > 10 && text.at(10) == QLatin1Char(' ')) text[10] = QLatin1Char('T');
  QDateTime parsed = QDateTime::fromString(text, Qt::ISODateWithMs);
  if (!parsed.isValid()) parsed = QDateTime::fromString(text, Qt::ISODate);
  if (!parsed.isValid()) return std::nullopt;
  // An offset is folded into the instant here: "2025-03-07T09:05:00+02:00" is held as 07:05 UTC.
  // receiptTimeAsHeld therefore yields 07:05, while receiptTimeLocal goes on to convert it to the
  // machine's zone.
  if (parsed.timeSpec() != Qt::LocalTime) parsed = parsed.toUTC();
  return parsed;
}

QDateTime receiptTimeAsHeld(const QString& iso) {
  return parseReceiptIsoTime(iso).value_or(TimeSource::system().now().toLocalTime());
}

QDateTime receiptTimeLocal(const QString& iso) {
  const std::optional<QDateTime> parsed = parseReceiptIsoTime(iso);
  return parsed ? parsed->toLocalTime() : TimeSource::system().now().toLocalTime();
}

QString formatReceiptWhen(const QDateTime& time, const QString& separator) {
  const QDate date = time.date();
  const QTime clock = time.time();
  const auto two = [](int value) { return QString::number(value).rightJustified(2, QLatin1Char('0')); };
  return QString::number(date.year()) + QLatin1Char('-') + two(date.month()) + QLatin1Char('-') + two(date.day()) +
         separator + two(clock.hour()) + QLatin1Char(':') + two(clock.minute());
}

QString receiptAmount(double value) { return formatFixedDecimals(value, 2); }
QString receiptMoney(double value) { return receiptAmount(value) + QStringLiteral(" EGP"); }

QString fixReceiptText(const QString& text) {
  const QString trimmed = text.trimmed();
  if (trimmed.isEmpty()) return {};
  const bool garbled = trimmed.contains(QChar(0x00C3)) || trimmed.contains(QChar(0x00C2)) ||
                       trimmed.contains(QChar(0x00D8)) || trimmed.contains(QChar(0x00D9));
  if (!garbled) return trimmed;
  // The bytes come from the text trimmed of ASCII blanks only: a Unicode trim would drop U+0085,
  // the second byte of a garbled "م" (and of other letters), and the repair would fail.
  qsizetype first = 0;
  qsizetype last = text.size();
  const auto asciiBlank = [](QChar c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); };
  while (first < last && asciiBlank(text.at(first))) ++first;
  while (last > first && asciiBlank(text.at(last - 1))) --last;
  QByteArray bytes;
  for (const QChar c : text.mid(first, last - first)) {
    // A character above 0xFF cannot be a byte read as Latin-1, so the text is mixed or genuine and
    // stays unrepaired.
    if (c.unicode() > 0xFF) return trimmed;
    bytes.append(char(c.unicode()));
  }
  // Stateless makes a sequence cut off at the end count as an error, so a lone "Ã" comes back
  // unchanged. The decoding runs when the result is converted to QString, which is why hasError is
  // read after that line.
  QStringDecoder strict(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  const QString decoded = strict.decode(bytes);
  if (strict.hasError()) return trimmed;
  return decoded.trimmed();
}

pdf::Node txt(const QString& text, const TxtStyle& style) {
  pdf::TextStyle textStyle;
  textStyle.size = style.size;
  textStyle.bold = style.bold;
  textStyle.color = style.color.value_or(QColor(Qt::black));
  textStyle.align = style.align;
  if (pdf::shouldForceLtr(text)) textStyle.direction = pdf::Direction::LeftToRight;
  return pdf::text(text, textStyle);
}

pdf::Node cell(const QString& text, const CellStyle& style) {
  return pdf::box(txt(text, TxtStyle{style.align, style.bold, std::nullopt, style.size}),
                  pdf::BoxStyle{pdf::Insets::all(2)});
}

pdf::Node plainText(const QString& text, double size, bool bold, Qt::Alignment align, const QColor& color) {
  pdf::TextStyle style;
  style.size = size;
  style.bold = bold;
  style.color = color;
  style.align = align;
  return pdf::text(text, style);
}

}  // namespace kivo
