#pragma once

#include <QString>

#include <optional>

namespace kivo {

// The one canonical form of an Egyptian mobile number: "+20" and ten digits (operator 10, 11, 12
// or 15, then eight digits). Everything but the ASCII digits 0-9 and "+" is dropped first, so
// blanks, dashes and brackets do not matter; digits of other scripts are dropped too and do not
// count. Returns nothing when the rest is not one of the accepted forms.
std::optional<QString> normalizeEgyptianPhone(const QString& input);

// True when the text normalises to an Egyptian mobile number.
bool isEgyptianPhone(const QString& input);

} // namespace kivo
