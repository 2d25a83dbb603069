#pragma once

#include <QString>

#include <exception>
#include <string>

namespace kivo {

// An operation was asked for in a state that does not allow it (e.g. "No store selected").
class StateError : public std::exception {
public:
  explicit StateError(QString message) : m_message(std::move(message)), m_what(m_message.toStdString()) {}
  const QString& message() const { return m_message; }
  const char* what() const noexcept override { return m_what.c_str(); }

private:
  QString m_message;
  std::string m_what;
};

}  // namespace kivo
