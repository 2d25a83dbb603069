#pragma once

#include <QString>

#include <optional>

namespace kivo {

// Names and labels of the catalogue sometimes arrive with their UTF-8 bytes shown as Latin-1
// characters ("Ø¬Ø¨Ù†Ø©"). The text is trimmed; only a text holding one of Ã Ø Ù Â â is taken
// back to its bytes and decoded again as strict UTF-8. When that is impossible (a character above
// U+00FF, bytes that are not UTF-8, as in "pâte") the trimmed text stands.
QString repairMisdecodedUtf8(const QString& text);

// The same for an optional text: none when absent or when the repaired text is blank.
std::optional<QString> repairMisdecodedUtf8(const std::optional<QString>& text);

}  // namespace kivo
