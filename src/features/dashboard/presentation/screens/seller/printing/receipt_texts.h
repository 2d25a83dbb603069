#pragma once

#include "core/printing/receipt_document.h"

#include <QColor>
#include <QDateTime>
#include <QString>

#include <cstdint>
#include <optional>

namespace kivo {

// "K#" and the queue number when above 0; else "K#" and the digits of the order id (the last 6
// when there are more); "K#" and the whole id when it holds no digit.
QString posQueueLabel(std::optional<std::int64_t> queueNumber, const QString& orderId);

// ISO-8601 text read as the service's date type reads it: a time with an offset or "Z" becomes
// UTC, a time without one stays as written. None when it does not parse.
std::optional<QDateTime> parseReceiptIsoTime(const QString& iso);
// The time as held (receipts), or the current local time when it does not parse.
QDateTime receiptTimeAsHeld(const QString& iso);
// The time in local time (section tickets), or the current local time when it does not parse.
QDateTime receiptTimeLocal(const QString& iso);
// "2025-03-07 09:05"; `separator` goes between the date and the time.
QString formatReceiptWhen(const QDateTime& time, const QString& separator = QStringLiteral(" "));

// Two decimals, an exact tie away from zero ("12.50").
QString receiptAmount(double value);
// Two decimals and " EGP", in both languages.
QString receiptMoney(double value);

// Undoes UTF-8 text once read as Latin-1 ("CafÃ©" -> "Café"); other text comes back trimmed.
QString fixReceiptText(const QString& text);

inline const QColor kReceiptGrey(0x61, 0x61, 0x61);

inline constexpr Qt::Alignment kAlignRight = Qt::AlignRight | Qt::AlignAbsolute;
inline constexpr Qt::Alignment kAlignLeft = Qt::AlignLeft | Qt::AlignAbsolute;
inline constexpr Qt::Alignment kAlignCenter = Qt::AlignHCenter;

// The text element of the compact layouts: right-aligned, regular and 7 points unless said
// otherwise; a Latin-only text runs left to right on any page. No repair of garbled text.
struct TxtStyle {
  Qt::Alignment align = kAlignRight;
  bool bold = false;
  std::optional<QColor> color;
  double size = 7.0;
};
pdf::Node txt(const QString& text, const TxtStyle& style = {});
// txt inside 2 points on every side: one table cell (centred and 6.5 points by default).
struct CellStyle {
  Qt::Alignment align = kAlignCenter;
  bool bold = false;
  double size = 6.5;
};
pdf::Node cell(const QString& text, const CellStyle& style = {});

// A text element without the left-to-right rule.
pdf::Node plainText(const QString& text, double size, bool bold, Qt::Alignment align, const QColor& color = Qt::black);

}  // namespace kivo
