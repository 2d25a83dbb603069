#pragma once

#include <QString>

namespace kivo {

// The WhatsApp chat with a ride's captain: "https://wa.me/<number>?text=<message>", the number
// in international digits (a local mobile number "01…" gets the country's "2" in front, a
// leading "+" is dropped) and the greeting naming the ride's code when there is one.
QString rideWhatsAppUrl(const QString& phone, const QString& rideCode, bool arabic);

}  // namespace kivo
