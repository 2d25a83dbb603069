/*
 * Reads single values out of the service's JSON as optionals, so that callers can chain fallbacks
 * with value_or, and words amounts and failures for display.
 */
#include "features/dashboard/presentation/screens/captain/captain_values.h"

#include "core/errors/state_error.h"
#include "core/network/api_exceptions.h"
#include "core/utils/fixed_decimals.h"
#include "core/utils/json_read.h"

#include <cmath>

namespace kivo::captain {

QString amountNumber(double amount) {
  // Wholeness is tested before rounding: 12.0 gives "12", but 12.001 gives "12.00". Infinity
  // equals its own truncation, hence the finite test.
  const bool whole = std::isfinite(amount) && amount == std::trunc(amount);
  return formatFixedDecimals(amount, whole ? 0 : 2);
}

QString money(double amount, bool arabic) { return amountNumber(amount) + (arabic ? QStringLiteral(" ج.م") : QStringLiteral(" EGP")); }

QString failureText(std::exception_ptr failure) {
  try {
    // A null exception_ptr must not be rethrown, so it skips the handlers and ends in the fixed
    // text at the bottom.
    if (failure) std::rethrow_exception(failure);
  } catch (const HttpClientException& error) {
    return error.message().isEmpty() ? QStringLiteral("Unknown network error") : error.message();
  } catch (const StateError& error) {
    return error.message();
  } catch (const std::exception& error) {
    return QString::fromUtf8(error.what());
  } catch (...) {
  }
  return QStringLiteral("Unknown error");
}

std::optional<double> jsonNumber(const Json& object, std::string_view key) {
  const Json* value = json::find(object, key);
  if (!value || !value->is_number()) return std::nullopt;
  return value->get<double>();
}

std::optional<QString> jsonText(const Json& object, std::string_view key) {
  const Json* value = json::find(object, key);
  if (!value) return std::nullopt;
  return json::toText(*value);
}

}  // namespace kivo::captain
