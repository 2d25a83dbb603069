#pragma once

#include <QDateTime>
#include <QString>

namespace kivo {

// The update folder and its log. The folder is "kivo-updates" in the user's temporary folder.
namespace AppUpdateLog {

QString updateFolderPath();
QString logPath();

// "[" + local time in ISO-8601 with milliseconds, no offset + "] " + message + CR LF.
QByteArray formatLine(const QDateTime& time, const QString& message);

// Creates the folder when missing, appends one line and flushes; every failure is swallowed.
void append(const QString& message, const QDateTime& time);

}  // namespace AppUpdateLog
}  // namespace kivo
