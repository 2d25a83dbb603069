#pragma once

// The texts the staff pages (the administration's and customer service's) show alike.

#include <QString>

namespace kivo::staff {

// "N/A" / "غير متاح": what a blank value shows.
inline QString notAvailableText(bool arabic) { return arabic ? QStringLiteral("غير متاح") : QStringLiteral("N/A"); }

}  // namespace kivo::staff
