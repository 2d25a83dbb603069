#pragma once

// The captain pages' readings of the ride service's values, and their money and failure texts:
// what the pages and their rules share that needs no widget.

#include "core/utils/json.h"

#include <QString>

#include <exception>
#include <optional>
#include <string_view>

namespace kivo::captain {

// An amount's number: without decimals when whole, else with two (rounded, ties away from zero).
QString amountNumber(double amount);
// An amount in Egyptian pounds: a whole amount without decimals, any other with two (rounded),
// then " EGP" or " ج.م".
QString money(double amount, bool arabic);

// The failure's own short text: the HTTP client's description of it (never the request's
// address), else the exception's text.
QString failureText(std::exception_ptr failure);

// A JSON number under `key`; none for every other value.
std::optional<double> jsonNumber(const Json& object, std::string_view key);
// The text form of the value under `key`; none when absent or null.
std::optional<QString> jsonText(const Json& object, std::string_view key);

}  // namespace kivo::captain
