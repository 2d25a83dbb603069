#pragma once

#include "features/auth/domain/app_user.h"

#include <QString>

#include <qcoro/qcorotask.h>

namespace kivo {

class KivoHttpClient;

// The internal id of the order that people know by a display reference ("ORD-2024-77",
// "SO-12"), found among the orders the signed-in user can see in each of their areas (seller,
// delivery office, delivery, customer service, administration, else their own orders). "" when
// no listed order carries it or when any source fails.
QCoro::Task<QString> lookupOrderIdByReference(KivoHttpClient& http, AppUser signedIn, QString reference);

}  // namespace kivo
