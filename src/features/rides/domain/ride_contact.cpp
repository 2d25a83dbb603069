/*
 * Filters a phone down to the digits the chat link takes and joins it with a percent-encoded
 * greeting.
 */
#include "features/rides/domain/ride_contact.h"

#include <QUrl>

namespace kivo {

QString rideWhatsAppUrl(const QString& phone, const QString& rideCode, bool arabic) {
  QString number;
  // Keeps "+" so the prefix test below can see it: "010-123" becomes "010123", then "2010123".
  for (const QChar c : phone) {
    if ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('+')) number += c;
  }
  if (number.startsWith(QLatin1String("01"))) {
    number.prepend(QLatin1Char('2'));
  } else if (number.startsWith(QLatin1Char('+'))) {
    number.remove(0, 1);
  }
  QString message = arabic ? QStringLiteral("السلام عليكم يا كابتن، بخصوص مشوار كيفو ")
                           : QStringLiteral("Hello Captain, regarding Kivo ride ");
  if (!rideCode.isEmpty()) message += QLatin1Char('#') + rideCode;
  // Encoding is needed because a raw "#" before the ride code would start the URL's fragment.
  return QStringLiteral("https://wa.me/") + number + QStringLiteral("?text=") +
         QString::fromLatin1(QUrl::toPercentEncoding(message));
}

}  // namespace kivo
