#pragma once

#include <kivo/engine/engine_api.h>

#include <QStringList>

namespace kivo {

// The entry arguments the engine handed over, as texts.
QStringList entryArgumentsOf(const KivoEngineApi* api);

// When the entry arguments carry a link and a copy of the program already runs for this user,
// hands the link to it and asks the event loop to end with 0: true then, and the launch goes no
// further. False (start as usual) without a link, without a running copy, or when none took it.
bool handOverLaunchLinkIfRunning(const KivoEngineApi* api);

// Serves this instance's hand-over socket for `slot`; the links it receives go to the deep-link
// plugin, which sends them on its event channel to the root view.
void startLinkHandoverServer(int slot);

}  // namespace kivo
