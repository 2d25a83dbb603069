#include "features/dashboard/domain/seller/pos/local_pos_json_read.h"

#include "core/utils/json_read.h"
#include "features/dashboard/domain/common/delivery_office_json_read.h"
#include "features/dashboard/domain/common/seller_order_json_read.h"

namespace kivo::pos_json {

double asDouble(const Json& value) { return seller_json::asDouble(value); }

std::int64_t asInt(const Json& value) { return office_json::asInt(value); }

QString text(const Json& object, std::string_view key, const QString& fallback) {
  return seller_json::textOr(object, key, fallback);
}

double decimal(const Json& object, std::string_view key) { return seller_json::asDouble(seller_json::at(object, key)); }

std::int64_t integer(const Json& object, std::string_view key) { return office_json::asInt(seller_json::at(object, key)); }

std::optional<std::int64_t> optionalInteger(const Json& object, std::string_view key) {
  return office_json::optionalInt(object, key);
}

std::optional<QString> strictOptionalText(const Json& object, std::string_view key) {
  return json::readStrictString(object, key);
}

namespace {

QString fourDigitYear(int year) { return QString::number(year).rightJustified(4, u'0'); }

}  // namespace

QString isoText(const QDateTime& time) {
  const bool utc = time.timeSpec() != Qt::LocalTime;
  const QDateTime shown = utc ? time.toUTC() : time;
  const QDate date = shown.date();
  QString text = fourDigitYear(date.year()) + shown.toString(QStringLiteral("-MM-ddTHH:mm:ss.zzz"));
  if (utc) text += u'Z';
  return text;
}

std::optional<QDateTime> parseIso(const QString& text) { return seller_json::parseDateTime(Json(text.toStdString())); }

std::optional<QDateTime> parseDateTimeValue(const Json& value) {
  if (value.is_null()) return std::nullopt;
  const QString trimmed = json::toText(value).trimmed();
  if (trimmed.isEmpty()) return std::nullopt;
  return parseIso(trimmed);
}

QString monthKey(const QDateTime& time) {
  const QDate date = time.date();
  return fourDigitYear(date.year()) + u'-' + QString::number(date.month()).rightJustified(2, u'0');
}

QString dayKey(const QDateTime& time) {
  const QDate date = time.date();
  return monthKey(time) + u'-' + QString::number(date.day()).rightJustified(2, u'0');
}

Json textOrNull(const std::optional<QString>& text) { return text ? Json(text->toStdString()) : Json(); }

}  // namespace kivo::pos_json
