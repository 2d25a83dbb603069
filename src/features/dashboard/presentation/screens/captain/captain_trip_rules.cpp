/*
 * Turns a ride's JSON into the plain values the trip centre shows and decides on, keeping nothing
 * between calls and touching no widget. Numbers are read through jsonNumber, so a quoted or
 * missing figure counts as absent and the next fallback applies. The completion figures supply the
 * cash due that collectsCash tests and that quickAmountsAbove and receivedAmount take as their
 * reference. The texts for the user come last: one for a completed ride, one for a failed step.
 */
#include "features/dashboard/presentation/screens/captain/captain_trip_rules.h"

#include "core/network/api_exceptions.h"
#include "core/utils/json_read.h"
#include "features/dashboard/presentation/screens/captain/captain_values.h"
#include "features/rides/domain/ride_json_read.h"

#include <QRegularExpression>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace kivo::captain {

std::optional<std::int64_t> rideIdOf(const Json& ride) {
  const Json* id = json::find(ride, "id");
  if (!id || !id->is_number()) return std::nullopt;
  return json::toIntTruncating(*id);
}

// Compares as doubles without cutting, so an id of 12.5 does not match 12, although rideIdOf would
// turn it into 12.
bool hasRideId(const Json& ride, std::int64_t id) {
  const std::optional<double> value = jsonNumber(ride, "id");
  return value && *value == static_cast<double>(id);
}

RideRequestCard readRideRequest(const Json& ride) {
  RideRequestCard card;
  card.id = rideIdOf(ride).value_or(0);
  // A numeric estimate wins even when it is 0; only a missing or non-numeric one lets final_fare
  // in.
  card.fare = jsonNumber(ride, "estimated_fare").value_or(jsonNumber(ride, "final_fare").value_or(0.0));
  const Json* distance = json::find(ride, "distance_km");
  // Keeps the number's own JSON text instead of formatting it. Zero, a negative or a quoted number
  // leaves the distance unset.
  if (distance && distance->is_number() && distance->get<double>() > 0) card.distance = json::toText(*distance);
  card.pickup = jsonText(ride, "pickup_address").value_or(QString());
  card.dropoff = jsonText(ride, "dropoff_address").value_or(QString());
  card.vehicleType = jsonText(ride, "vehicle_type").value_or(QStringLiteral("private_car"));
  return card;
}

RidePanel ridePanelFor(const QString& status) {
  // The values follow RidePanel's field order: step, cancel, waiting, pickupNavigation.
  if (status == QLatin1String("accepted") || status == QLatin1String("arriving")) return {RideStep::arrive, true, false, true};
  if (status == QLatin1String("arrived")) return {RideStep::start, true, true, true};
  if (status == QLatin1String("in_progress")) return {RideStep::complete, false, false, false};
  // An unknown status offers no step, yet the captain can still cancel and navigate to the pickup.
  return {RideStep::none, true, false, true};
}

QString activeRideStatus(const Json& ride) { return jsonText(ride, "status").value_or(QStringLiteral("accepted")); }

QString waitingText(std::int64_t seconds) {
  // Clamped before the division, since a negative remainder would put a minus sign after the
  // colon.
  const std::int64_t shown = std::max<std::int64_t>(0, seconds);
  return QString::number(shown / 60) + QLatin1Char(':') + QStringLiteral("%1").arg(shown % 60, 2, 10, QLatin1Char('0'));
}

std::optional<std::int64_t> waitingSecondsSince(const Json& ride, const QDateTime& now) {
  const std::optional<QDateTime> arrived = ride_lenient::dateTime(ride, "arrived_at");
  if (!arrived) return std::nullopt;
  const qint64 milliseconds = arrived->msecsTo(now);
  // Integer division drops the part-second, so 59999 ms gives 59. An arrival later than `now`, as
  // when two clocks disagree, gives 0.
  return std::max<std::int64_t>(0, milliseconds / 1000);
}

CompletionFigures completionFiguresFor(const Json& ride) {
  CompletionFigures figures;
  const std::optional<double> estimated = jsonNumber(ride, "estimated_fare");
  const std::optional<double> finalFare = jsonNumber(ride, "final_fare");
  figures.baseFare = estimated.value_or(finalFare.value_or(0.0));
  figures.waitingFee = jsonNumber(ride, "waiting_fee").value_or(0.0);
  // A final fare replaces the sum outright, so the waiting fee is not added to it. With an
  // estimate of 40, a fee of 5 and no final fare the total is 45; a discount of 10 then makes the
  // cash due 35, unless the ride carries its own "cash_due".
  figures.total = finalFare.value_or(figures.baseFare + figures.waitingFee);
  figures.discount = jsonNumber(ride, "reward_discount_amount").value_or(0.0);
  // Never below 0: a negative due would be sent as the amount collected.
  figures.cashDue = std::max(0.0, jsonNumber(ride, "cash_due").value_or(figures.total - figures.discount));
  figures.walletRide = jsonText(ride, "payment_method").value_or(QString()).toLower() == QLatin1String("wallet");
  return figures;
}

bool collectsCash(const CompletionFigures& figures) { return !figures.walletRide && figures.cashDue > 0; }

QString amountFieldText(double amount) { return amountNumber(amount); }

QList<int> quickAmountsAbove(double cashDue) {
  QList<int> amounts;
  for (int amount : {20, 50, 100, 200}) {
    // Strict, so a due of 50 offers 100 and 200, and a due of 200 or more offers nothing.
    if (amount > cashDue) amounts.append(amount);
  }
  return amounts;
}

double receivedAmount(const QString& fieldText, double cashDue) {
  // Accepts "12", "12." and ".5". Only ASCII digits pass, so the Latin-1 conversion below loses
  // nothing and from_chars meets no sign or exponent.
  static const QRegularExpression plainDecimal(QStringLiteral(R"(^(?:[0-9]+(?:\.[0-9]*)?|\.[0-9]+)$)"));
  const QString trimmed = fieldText.trimmed();
  if (!plainDecimal.match(trimmed).hasMatch()) return cashDue;
  const QByteArray digits = trimmed.toLatin1();
  double value = 0;
  const auto [end, error] = std::from_chars(digits.constData(), digits.constData() + digits.size(), value);
  // Still needed after the pattern: a run of digits too long for a double is reported as out of
  // range.
  if (error != std::errc() || end != digits.constData() + digits.size() || !std::isfinite(value) || value < 0) return cashDue;
  return value;
}

QString completionSuccessText(const Json& reply, bool arabic) {
  if (const std::optional<QString> message = jsonText(reply, "message")) return *message;
  const std::optional<double> change = jsonNumber(reply, "change_amount");
  if (change && *change > 0) {
    return QStringLiteral("تم إنهاء المشوار بنجاح وإيداع ") + money(*change, arabic) + QStringLiteral(" في محفظة العميل 💳");
  }
  return QStringLiteral("تم إنهاء المشوار وتسجيل الأرباح بنجاح! 🏁⭐️");
}

QString cleanError(std::exception_ptr failure) {
  QString textForm;
  try {
    if (failure) std::rethrow_exception(failure);
  } catch (const HttpClientException& error) {
    if (const HttpResponse* response = error.response()) {
      const Json& data = response->data;
      if (data.is_object()) {
        // A "message" is returned as it stands, while a plain text body is trimmed and skipped
        // when blank.
        if (const Json* message = json::find(data, "message")) return json::toText(*message);
      } else if (data.is_string()) {
        const QString body = QString::fromStdString(data.get<std::string>()).trimmed();
        if (!body.isEmpty()) return body;
      }
    }
    // Reached when the response is absent or gave no usable text. This wording is shown only if it
    // starts with the prefix below; otherwise the fixed sentence is.
    textForm = error.message();
  } catch (const std::exception& error) {
    textForm = QString::fromUtf8(error.what());
  } catch (...) {
  }
  static const QString prefix = QStringLiteral("Exception: ");
  if (textForm.startsWith(prefix)) return textForm.mid(prefix.size());
  return QStringLiteral("حدث خطأ");
}

QStringList cancelReasons() {
  return {QStringLiteral("العميل لم يحضر"), QStringLiteral("تعذر التواصل مع العميل هاتفياً"),
          QStringLiteral("مكان الركوب غير مناسب أو محظور"), QStringLiteral("عطل مفاجئ في المركبة"), QStringLiteral("سبب آخر")};
}

}  // namespace kivo::captain
