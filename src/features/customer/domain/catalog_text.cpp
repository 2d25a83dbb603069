#include "features/customer/domain/catalog_text.h"

#include <QStringDecoder>

namespace kivo {

namespace {

// The lead characters that UTF-8 sequences of Arabic and common Latin letters turn into when
// their bytes are read as Latin-1.
bool looksMisdecoded(const QString& text) {
  for (const QChar c : text) {
    switch (c.unicode()) {
      case 0x00C3:
      case 0x00D8:
      case 0x00D9:
      case 0x00C2:
      case 0x00E2:
        return true;
      default:
        break;
    }
  }
  return false;
}

}  // namespace

QString repairMisdecodedUtf8(const QString& text) {
  const QString trimmed = text.trimmed();
  if (trimmed.isEmpty() || !looksMisdecoded(trimmed)) return trimmed;
  for (const QChar c : trimmed) {
    if (c.unicode() > 0xFF) return trimmed;  // real Unicode text, not bytes seen as Latin-1
  }
  QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  const QString decoded = decoder.decode(trimmed.toLatin1());
  if (decoder.hasError()) return trimmed;
  return decoded;
}

std::optional<QString> repairMisdecodedUtf8(const std::optional<QString>& text) {
  if (!text) return std::nullopt;
  QString repaired = repairMisdecodedUtf8(*text);
  if (repaired.trimmed().isEmpty()) return std::nullopt;
  return repaired;
}

}  // namespace kivo
