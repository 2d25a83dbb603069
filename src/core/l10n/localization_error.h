#pragma once

#include <QString>

#include <stdexcept>

namespace kivo {

// A programming error of the localisation: an unsupported locale was asked for, or a view
// looked for its localisation outside any localisation scope.
class LocalizationError : public std::logic_error {
public:
  explicit LocalizationError(const QString& message) : std::logic_error(message.toStdString()) {}

  QString message() const { return QString::fromStdString(what()); }
};

}  // namespace kivo
