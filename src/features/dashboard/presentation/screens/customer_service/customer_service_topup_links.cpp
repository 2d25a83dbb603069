/*
 * Turns the free text of a ticket and the API base address into values a page can show or open: an
 * amount, a receipt path, a link, a provider's name. A receipt goes through three steps:
 * receiptPathIn() finds the path, apiOrigin() reduces the base address to its origin, and
 * publicFileUrlFromPath() joins the two. A missing value travels as an empty optional, so a caller
 * can chain the steps and test the result once at the end. No state is kept between calls.
 */
#include "features/dashboard/presentation/screens/customer_service/customer_service_topup_links.h"

#include "core/utils/ecma_regex.h"

#include <QRegularExpression>
#include <QStringList>
#include <QUrl>

#include <cmath>

namespace kivo::customer_service {

std::optional<double> topupAmountIn(const QString& text) {
  // Built on the first call and shared by later ones. The fraction needs a digit after its dot, so
  // "Amount: 150." gives 150.
  static const QRegularExpression pattern = ecmaRegularExpression(R"(Amount:\s*([0-9]+(?:\.[0-9]+)?))");
  const QRegularExpressionMatch match = pattern.match(text);
  if (!match.hasMatch()) return std::nullopt;
  bool ok = false;
  const double amount = match.captured(1).toDouble(&ok);
  // The pattern admits any run of digits, so a number too large for a double still fails here and
  // gives none.
  if (!ok) return std::nullopt;
  return amount;
}

std::optional<QString> receiptPathIn(const QString& text) {
  const QStringList lines = text.split(QLatin1Char('\n'));
  for (int i = 0; i < lines.size(); ++i) {
    const QString lower = lines.at(i).toLower();
    const qsizetype at = lower.indexOf(QLatin1String("receipt:"));
    if (at < 0) continue;
    // 8 is the length of "receipt:". The search runs on the lowercased line but the path is cut
    // from the original one, because the case of a file name must survive.
    QString path = lines.at(i).mid(at + 8).trimmed();
    if (path.endsWith(QLatin1Char('/')) && i + 1 < lines.size()) path = (path + lines.at(i + 1).trimmed()).trimmed();
    // The first line that names a receipt decides, even when nothing follows it; later lines are
    // not tried.
    if (path.isEmpty()) return std::nullopt;
    return path;
  }
  return std::nullopt;
}

std::optional<QString> apiOrigin(const QString& apiBase) {
  const QUrl url(apiBase.trimmed());
  if (!url.isValid() || url.scheme().isEmpty() || url.host().isEmpty()) return std::nullopt;
  QString origin = url.scheme() + QStringLiteral("://") + url.host(QUrl::FullyEncoded);
  const int port = url.port();
  const int standard = url.scheme() == QLatin1String("https") ? 443 : url.scheme() == QLatin1String("http") ? 80 : -1;
  if (port != -1 && port != standard) origin += QLatin1Char(':') + QString::number(port);
  return origin;
}

std::optional<QString> publicFileUrlFromPath(const std::optional<QString>& origin, const QString& path) {
  if (!origin) return std::nullopt;
  QStringList kept;
  for (const QString& segment : path.trimmed().split(QLatin1Char('/'))) {
    if (segment.isEmpty() || segment == QLatin1String(".") || segment == QLatin1String("..")) continue;
    kept << QString::fromLatin1(QUrl::toPercentEncoding(segment));
  }
  if (kept.isEmpty()) return std::nullopt;
  return *origin + QStringLiteral("/api/files/") + kept.join(QLatin1Char('/'));
}

QString rewriteToApiOrigin(const std::optional<QString>& origin, const QString& url) {
  const QString trimmed = url.trimmed();
  if (!origin) return trimmed;
  const QUrl link(trimmed, QUrl::StrictMode);
  if (!link.isValid() || link.scheme().isEmpty() || link.host().isEmpty()) return trimmed;
  const QUrl base(*origin);
  if (link.host() == base.host()) return trimmed;
  QString moved = *origin + link.path(QUrl::FullyEncoded);
  if (link.hasQuery()) moved += QLatin1Char('?') + link.query(QUrl::FullyEncoded);
  return moved;
}

std::optional<double> parseTopupAmount(const QString& text) {
  QString plain = text.trimmed();
  plain.remove(QLatin1Char(','));
  bool ok = false;
  const double amount = plain.toDouble(&ok);
  if (!ok || !std::isfinite(amount) || amount <= 0) return std::nullopt;
  return amount;
}

QString topupProviderLabel(const QString& provider, bool arabic) {
  const QString code = provider.trimmed().toLower();
  if (code == QLatin1String("insta")) return arabic ? QStringLiteral("إنستا باي") : QStringLiteral("InstaPay");
  if (code == QLatin1String("cash")) return arabic ? QStringLiteral("نقدي") : QStringLiteral("Cash");
  if (code == QLatin1String("wallet")) return arabic ? QStringLiteral("محفظة") : QStringLiteral("Wallet");
  if (code == QLatin1String("card")) return arabic ? QStringLiteral("بطاقة") : QStringLiteral("Card");
  return provider;
}

bool topupConfirmable(const QString& status, const QString& provider) {
  const QString code = provider.trimmed().toLower();
  return status.trimmed().toLower() == QLatin1String("pending") &&
         (code == QLatin1String("cash") || code == QLatin1String("insta") || code == QLatin1String("wallet"));
}

}  // namespace kivo::customer_service
