#pragma once

#include <QString>

namespace kivo {

// The user text of an order status ("pending" -> "Pending" / "قيد الانتظار"), compared
// lower-cased; a status outside the vocabulary comes back as given. The plain delivery wording:
// screens that know the order's fulfilment add their own pickup and driver variants.
QString orderStatusText(const QString& status, bool arabic);

}  // namespace kivo
