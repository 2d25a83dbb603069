/*
 * Lets a second launch pass its link to the copy of the program already running. The launching
 * side reads the link from the engine's arguments, waits for the hand-over and asks its own event
 * loop to end; the running side listens for its slot and forwards received links to the deep-link
 * plugin.
 */
#include "app/deep_links/link_handover_start.h"

#include "app/deep_links/deep_link_source.h"
#include "core/platform/link_handover.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <qcoro/qcorotask.h>

namespace kivo {

QStringList entryArgumentsOf(const KivoEngineApi* api) {
  QStringList arguments;
  if (!api || !api->arguments) return arguments;
  for (int i = 0; i < api->argument_count; ++i) {
    if (api->arguments[i]) arguments.append(QString::fromUtf8(api->arguments[i]));
  }
  return arguments;
}

bool handOverLaunchLinkIfRunning(const KivoEngineApi* api) {
  const std::optional<QString> link = link_handover::launchLinkFromArguments(entryArgumentsOf(api));
  if (!link) return false;
  // Never throws, so waiting on it cannot hang.
  if (!QCoro::waitFor(handOverLinkToRunningInstance(*link))) return false;
  // Queued because exit does nothing while no event loop runs; the call waits until the loop
  // processes it.
  QMetaObject::invokeMethod(
      QCoreApplication::instance(), [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
  return true;
}

void startLinkHandoverServer(int slot) {
  auto* server = new LinkHandoverServer(slot, {}, nullptr, QCoreApplication::instance());
  if (!server->listen()) {
    delete server;
    return;
  }
  LinkHandoverServer::setCurrent(server);
  QObject::connect(server, &LinkHandoverServer::linkReceived, server,
                   [](const QString& link) { deliverLinkToDeepLinkPlugin(link); });
}

}  // namespace kivo
