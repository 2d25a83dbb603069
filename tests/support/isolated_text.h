#pragma once

#include <QString>

namespace kivo::test {

// A shown text as a person reads it: without the invisible isolation marks (LRI, RLI, FSI, PDI)
// that keep Latin figures, ids and names in their order inside Arabic text.
inline QString withoutIsolates(QString text) {
  for (const char16_t mark : {u'\u2066', u'\u2067', u'\u2068', u'\u2069'}) text.remove(QChar(mark));
  return text;
}

// A shown text without any of its invisible direction marks: the isolates and the left-to-right
// and right-to-left marks that put a value from outside in its own order on its page.
inline QString withoutDirectionMarks(QString text) {
  for (const char16_t mark : {u'\u200E', u'\u200F'}) text.remove(QChar(mark));
  return withoutIsolates(text);
}

}  // namespace kivo::test
