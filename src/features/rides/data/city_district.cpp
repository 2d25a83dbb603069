/*
 * Builds the one-line address; an empty part still leaves its comma.
 */
#include "features/rides/data/city_district.h"

namespace kivo {

QString CityDistrict::fullAddress() const {
  return QStringList{name, city, governorate}.join(QStringLiteral("، "));
}

}  // namespace kivo
