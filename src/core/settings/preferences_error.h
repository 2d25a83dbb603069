#pragma once

#include <QString>

#include <stdexcept>

namespace kivo {

// The preferences store could not be read or could not persist a change.
class PreferencesError : public std::runtime_error {
public:
  explicit PreferencesError(const QString& message) : std::runtime_error(message.toStdString()) {}

  QString message() const { return QString::fromStdString(what()); }
};

}  // namespace kivo
