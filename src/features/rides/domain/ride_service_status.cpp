#include "features/rides/domain/ride_service_status.h"

#include "core/utils/json_read.h"

#include <QRegularExpression>

namespace kivo {

namespace {

QStringList rideTextList(const Json& object, std::string_view key) {
  const Json* value = json::find(object, key);
  if (!value) return {};
  if (!value->is_array()) throw json::JsonReadError("\"" + std::string(key) + "\" must be an array");
  QStringList texts;
  for (const Json& entry : *value) texts.append(json::toText(entry));
  return texts;
}

QString normalisedGovernorate(const QString& name) {
  static const QRegularExpression prefix(QStringLiteral("^محافظة\\s+"));
  QString text = name.trimmed().toLower();
  text.remove(prefix);
  return text.trimmed();
}

bool eitherContains(const QString& a, const QString& b) { return a.contains(b) || b.contains(a); }

}  // namespace

RideServiceStatus RideServiceStatus::fromJson(const Json& json) {
  RideServiceStatus status;
  const Json* enabled = json::find(json, "is_enabled");
  status.isEnabled = enabled && enabled->is_boolean() && enabled->get<bool>();
  status.servedCities = rideTextList(json, "enabled_cities");
  status.servedGovernorates = rideTextList(json, "enabled_governorates");
  return status;
}

bool RideServiceStatus::isAreaEnabled(const std::optional<QString>& city, const std::optional<QString>& governorate,
                                      const std::optional<QString>& region) const {
  if (!isEnabled) return false;
  if (!servedGovernorates.isEmpty() && governorate && !governorate->trimmed().isEmpty()) {
    const QString wanted = normalisedGovernorate(*governorate);
    bool passed = false;
    for (const QString& entry : servedGovernorates) {
      const QString served = normalisedGovernorate(entry);
      if (served.isEmpty() || wanted.isEmpty()) continue;
      if (eitherContains(wanted, served)) {
        passed = true;
        break;
      }
    }
    if (!passed) return false;
  }
  if (servedCities.isEmpty()) return true;
  const QString cityText = city.value_or(QString()).trimmed().toLower();
  const QString regionText = region.value_or(QString()).trimmed().toLower();
  for (const QString& entry : servedCities) {
    const QString served = entry.trimmed().toLower();
    if (served.isEmpty()) continue;
    if (!cityText.isEmpty() && eitherContains(cityText, served)) return true;
    if (!regionText.isEmpty() && eitherContains(regionText, served)) return true;
  }
  return false;
}

}  // namespace kivo
