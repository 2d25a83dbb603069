#pragma once

#include <QString>

#include <QCoro/QCoroTask>

namespace kivo {

// Registers this program as the handler of "kivo://" links for the current user, pointing at the
// executable that runs now (rewritten at every start, so a moved program keeps working).
// Windows: the user's classes key in the registry. Linux: a desktop entry for the scheme, made
// the default handler in the user's mimeapps.list. Fails with the first error.
QCoro::Task<void> ensureUrlSchemeRegistered(QString scheme = QStringLiteral("kivo"));
// The same with the executable given (tests).
void registerUrlScheme(const QString& scheme, const QString& executablePath);

// "URL:" and the scheme with its first letter upper-cased ("URL:Kivo").
QString urlSchemeDescription(const QString& scheme);
// The open command: the executable in double quotes, a space, and "%1" in double quotes.
QString urlSchemeOpenCommand(const QString& executablePath);

}  // namespace kivo
