#pragma once

#include "support/fake_service.h"

#include <QByteArray>
#include <QList>

namespace kivo::test {

// The names of a multipart request's parts, in the order they were sent.
inline QList<QByteArray> partNames(const RecordedRequest& request) {
  QList<QByteArray> names;
  for (const auto& part : request.parts) names << part.name;
  return names;
}

}  // namespace kivo::test
