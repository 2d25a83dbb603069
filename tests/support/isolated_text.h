#pragma once

#include <QString>

namespace kivo::test {

// A shown text as a person reads it: without the invisible isolation marks (LRI, RLI, FSI, PDI)
// that keep Latin figures, ids and names in their order inside Arabic text.
inline QString withoutIsolates(QString text) {
  for (const char16_t mark : {u'\u2066', u'\u2067', u'\u2068', u'\u2069'}) text.remove(QChar(mark));
  return text;
}

}  // namespace kivo::test
