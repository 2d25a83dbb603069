#include "core/notifications/notification_area_balloons.h"

namespace kivo {

namespace {

// `text` cut to at most `units` UTF-16 code units; a pair that the cut would split goes whole, as
// its first half alone would show as a broken character.
QString cutToUtf16Units(const QString& text, int units) {
  if (text.size() <= units) return text;
  qsizetype end = units;
  if (end > 0 && text.at(end - 1).isHighSurrogate()) --end;
  return text.left(end);
}

}  // namespace

NotificationAreaBalloon NotificationAreaBalloons::show(int id, const QString& title, const QString& body,
                                                       const QString& payload, const LocalToastDetails& details) {
  m_up = Shown{.id = id, .payload = payload};
  const QString text = cutToUtf16Units(body, kTextUnits);
  return NotificationAreaBalloon{
      .title = cutToUtf16Units(title, kTitleUnits),
      .text = text.isEmpty() ? QStringLiteral(" ") : text,  // an empty text would withdraw the balloon
      .sound = !details.silent,
      .evenInQuietTime = details.urgent,
  };
}

bool NotificationAreaBalloons::cancel(int id) {
  if (!m_up || m_up->id != id) return false;
  m_up.reset();
  return true;
}

std::optional<QString> NotificationAreaBalloons::click() {
  if (!m_up) return std::nullopt;
  const QString payload = m_up->payload;
  m_up.reset();
  return payload;
}

}  // namespace kivo
