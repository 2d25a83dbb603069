#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

// Outside addresses (web pages, mail, telephone, other applications), opened through the host's
// URL launcher on "kivo/url_launcher": canLaunch {url} and launch {url, mode} answer a boolean;
// mode is "externalApplication" or "platformDefault".
namespace kivo {

enum class UrlLaunchMode { platformDefault, externalApplication };

QCoro::Task<bool> canLaunchUrl(QString url);
QCoro::Task<bool> launchUrl(QString url, UrlLaunchMode mode);

}  // namespace kivo
