/*
 * Carries a failed channel call as a std::exception, keeping an absent message or details distinct
 * from an empty one.
 */
#pragma once

#include <QString>

#include <exception>
#include <optional>
#include <string>

namespace kivo {

// The error answer of a platform channel call: its code, message and details (as text).
class PlatformException : public std::exception {
public:
  // For code "camera" without a message, what() gives "PlatformException(camera, )"; the details
  // are left out of it.
  explicit PlatformException(QString code, std::optional<QString> message = std::nullopt,
                             std::optional<QString> details = std::nullopt)
      : m_code(std::move(code)), m_message(std::move(message)), m_details(std::move(details)),
        m_what("PlatformException(" + m_code.toStdString() + ", " + m_message.value_or(QString()).toStdString() +
               ")") {}

  const QString& code() const { return m_code; }
  const std::optional<QString>& message() const { return m_message; }
  const std::optional<QString>& details() const { return m_details; }
  const char* what() const noexcept override { return m_what.c_str(); }

private:
  QString m_code;
  std::optional<QString> m_message;
  std::optional<QString> m_details;
  // Must stay declared after m_code and m_message, since members are initialised in declaration
  // order and this text is built from both.
  std::string m_what;
};

}  // namespace kivo
