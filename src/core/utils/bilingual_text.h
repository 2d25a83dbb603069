#pragma once

#include <QString>

namespace kivo {

// The Arabic or the English form of a text, both written in UTF-8.
inline QString bilingualText(bool arabic, const char* english, const char* arabicText) {
  return QString::fromUtf8(arabic ? arabicText : english);
}

}  // namespace kivo
