#pragma once

#include <QString>
#include <QStringList>

namespace kivo {

// A well-known place inside a district: a mall, a hospital, a university...
struct DistrictLandmark {
  QString name;      // Arabic, sometimes with the Latin name in brackets
  QString category;  // mall, market, hospital, university, school, club, government, bank, service
  double latitude = 0.0;
  double longitude = 0.0;
  bool featured = false;  // listed with its district when a search matches the district
  QStringList aliases;    // other spellings that searches match

  bool operator==(const DistrictLandmark&) const = default;
};

}  // namespace kivo
