#pragma once

// A routing service for the screenshot programs' maps: the road between the asked points, bent
// once at a corner as streets are, optionally with its length.

#include "support/fake_service.h"

#include <QStringList>

#include <optional>

namespace kivo::screenshots {

inline test::FakeResponse cornerRoad(const test::RecordedRequest& request, std::optional<double> metres = std::nullopt) {
  const QStringList pairs = request.path.section(QLatin1Char('/'), 4, 4).split(QLatin1Char(';'));
  Json coordinates = Json::array();
  if (pairs.size() == 2) {
    const QStringList from = pairs[0].split(QLatin1Char(','));
    const QStringList to = pairs[1].split(QLatin1Char(','));
    coordinates.push_back(Json::array({from.value(0).toDouble(), from.value(1).toDouble()}));
    coordinates.push_back(Json::array({to.value(0).toDouble(), from.value(1).toDouble()}));
    coordinates.push_back(Json::array({to.value(0).toDouble(), to.value(1).toDouble()}));
  }
  Json route{{"geometry", {{"coordinates", coordinates}}}};
  if (metres) route["distance"] = *metres;
  return test::FakeResponse::json(200, Json{{"code", "Ok"}, {"routes", Json::array({route})}});
}

}  // namespace kivo::screenshots
