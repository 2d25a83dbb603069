#pragma once

#include "core/network/reverse_geocoding.h"

#include <QString>

#include <optional>

namespace kivo::map_picker {

// A coordinate with 4 decimals ("30.0444"); an exact tie of the decimal form rounds away from zero.
QString coordinateText(double degrees);
// "30.0444, 31.2357": what a confirm without a known address returns.
QString coordinatesText(double latitude, double longitude);
// "موقع (30.0444, 31.2357)": the address line when reverse geocoding found nothing.
QString unresolvedAddressText(double latitude, double longitude);
// The address line as shown: the coordinates of that line kept in their left-to-right order
// inside the Arabic text (what is returned keeps them as they are).
QString isolateCoordinates(const QString& line);

// The address text of a resolved pin: its main line (or district, or street), then the city and
// governorate it does not already name, joined by "، "; else the geocoder's full line; else
// "موقع محدد".
QString composeResolvedAddress(const ResolvedAddress& address);

// The building field's text trimmed; digits alone (0-9 only) become "Bldg 271" / "عمارة 271".
QString buildingLabel(const QString& fieldText, bool arabic);
// The line under the map: label، address, the label alone, the address alone, or the hint.
QString addressLine(const QString& label, const QString& addressText, bool arabic);
QString confirmButtonText(const QString& label, bool arabic);
// The confirmed address: label، address text (or the coordinates when no address is known).
QString confirmedAddress(const QString& label, const QString& addressText, double latitude, double longitude);

// The building words of a known address ("عمارة 12", "فيلا 3"...), which prefill the building field.
std::optional<QString> buildingPrefill(const std::optional<QString>& initialAddress, const QString& initialQuery);

}  // namespace kivo::map_picker
