#pragma once

#include <QString>

#include <exception>
#include <string>

namespace kivo {

// The failure of starting an update. Callers show their own texts, never this message.
class AppUpdateException : public std::exception {
public:
  explicit AppUpdateException(QString message) : m_message(std::move(message)), m_what(m_message.toStdString()) {}

  const QString& message() const { return m_message; }
  const char* what() const noexcept override { return m_what.c_str(); }

  static QString unableToStart() { return QStringLiteral("Unable to start update."); }
  static QString noInstallerUrl() { return QStringLiteral("No downloadable Windows installer URL."); }

private:
  QString m_message;
  std::string m_what;
};

}  // namespace kivo
