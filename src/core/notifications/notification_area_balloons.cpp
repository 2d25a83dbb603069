#include "core/notifications/notification_area_balloons.h"

namespace kivo {

NotificationAreaBalloon NotificationAreaBalloons::show(int id, const QString& title, const QString& body,
                                                       const QString& payload, const LocalToastDetails& details) {
  m_up = Shown{.id = id, .payload = payload};
  const QString text = cutToUtf16Units(body, kTextUnits);
  return NotificationAreaBalloon{
      .title = cutToUtf16Units(title, kTitleUnits),
      .text = text.isEmpty() ? QStringLiteral(" ") : text,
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

QString cutToUtf16Units(const QString& text, int units) {
  if (text.size() <= units) return text;
  qsizetype end = units;
  // The first half of a pair without its second would show as a broken character.
  if (end > 0 && text.at(end - 1).isHighSurrogate()) --end;
  return text.left(end);
}

}  // namespace kivo
