/*
 * Builds the unsuccessful outcomes of a sign-in attempt and a log text for any outcome. The
 * factories share one helper that leaves the code empty, so callers tell the outcomes apart by
 * reason and message: cancellation sets both, waiting for the link sets only a reason, and the
 * others set only a message.
 */
#include "features/auth/data/desktop_oauth_result.h"

namespace kivo {

namespace {

DesktopOAuthResult failure(std::optional<QString> reason, std::optional<QString> message) {
  return DesktopOAuthResult{false, QStringLiteral("google"), std::nullopt, std::move(reason), std::move(message)};
}

QString orNull(const std::optional<QString>& text) { return text ? *text : QStringLiteral("null"); }

}  // namespace

DesktopOAuthResult DesktopOAuthResult::cancelled() {
  return failure(QStringLiteral("canceled"), QStringLiteral("تم إلغاء عملية تسجيل الدخول."));
}

DesktopOAuthResult DesktopOAuthResult::browserUnavailable() {
  return failure(std::nullopt, QStringLiteral("تعذر فتح المتصفح لتسجيل الدخول."));
}

DesktopOAuthResult DesktopOAuthResult::browserFailed(const QString& error) {
  return failure(std::nullopt, QStringLiteral("تعذر فتح المتصفح: ") + error);
}

// Carries no message, so there is nothing to show the user; the reason text alone marks this
// state.
DesktopOAuthResult DesktopOAuthResult::waitingForDeepLink() {
  return failure(QStringLiteral("waiting_deep_link"), std::nullopt);
}

DesktopOAuthResult DesktopOAuthResult::timedOut() {
  return failure(std::nullopt, QStringLiteral("انتهت مهلة تسجيل الدخول. يرجى المحاولة مرة أخرى."));
}

DesktopOAuthResult DesktopOAuthResult::serverFailed(const QString& error) {
  return failure(std::nullopt, QStringLiteral("حدث خطأ أثناء استلام الاستجابة: ") + error);
}

// Reason and message are written in full, and an absent one prints as null, just like a text that
// reads "null".
QString DesktopOAuthResult::toString() const {
  return QStringLiteral("DesktopOAuthResult(isSuccess: ") + (isSuccess ? QStringLiteral("true") : QStringLiteral("false")) +
         QStringLiteral(", provider: ") + provider + QStringLiteral(", code: ") +
         (code ? QStringLiteral("[REDACTED]") : QStringLiteral("null")) + QStringLiteral(", errorReason: ") +
         orNull(errorReason) + QStringLiteral(", errorMessage: ") + orNull(errorMessage) + QLatin1Char(')');
}

}  // namespace kivo
