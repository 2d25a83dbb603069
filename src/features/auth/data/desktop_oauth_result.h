#pragma once

#include <QString>

#include <optional>

namespace kivo {

// How one browser sign-in attempt ended.
struct DesktopOAuthResult {
  bool isSuccess = false;
  QString provider{};
  std::optional<QString> code{};  // the one-time code, set only on success
  std::optional<QString> errorReason{};
  std::optional<QString> errorMessage{};

  static DesktopOAuthResult cancelled();
  static DesktopOAuthResult browserUnavailable();
  static DesktopOAuthResult browserFailed(const QString& error);
  static DesktopOAuthResult waitingForDeepLink();
  static DesktopOAuthResult timedOut();
  static DesktopOAuthResult serverFailed(const QString& error);

  // For logs: the code is written as "[REDACTED]", never itself.
  QString toString() const;

  bool operator==(const DesktopOAuthResult&) const = default;
};

}  // namespace kivo
