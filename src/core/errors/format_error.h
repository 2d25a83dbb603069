#pragma once

#include <QString>

#include <exception>
#include <string>

namespace kivo {

// Data that does not have the expected form (a reply, a file, a scanned text).
class FormatError : public std::exception {
public:
  explicit FormatError(QString message) : m_message(std::move(message)), m_what(m_message.toStdString()) {}
  const QString& message() const { return m_message; }
  const char* what() const noexcept override { return m_what.c_str(); }

private:
  QString m_message;
  std::string m_what;
};

}  // namespace kivo
