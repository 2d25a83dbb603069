#pragma once

#include <QString>

namespace kivo {

// "kivo://" followed by the in-app route without its leading "/" (the route trimmed).
QString applicationLinkForRoute(const QString& route);

// Opens one of the program's own links from a helper that runs beside it (the dashboards'
// notifier): the program at `programPath` is started with the link as its one argument, and hands
// it to its running copy or opens it itself. That needs no desktop handler of the "kivo" scheme,
// which a bare desktop lacks; only where the program cannot be started is the desktop asked.
// False when neither took the link.
bool openApplicationLink(const QString& link, const QString& programPath);

}  // namespace kivo
