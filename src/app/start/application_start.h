#pragma once

#include <kivo/engine/engine_api.h>

#include <QString>

namespace kivo {

// app.so holds only its entry and the loading screen; every screen and service of the program is
// the application module beside it (data/kivo_application.so), loaded once the loading screen is
// drawn as the first frame.
inline constexpr const char* kApplicationModuleName = "kivo_application";
inline constexpr const char* kApplicationModuleEntrySymbol = "kivo_application_main";

// The module's entry: the engine's table, the entry point, and the loading screen app.so shows
// (a BootstrapLoadingScreen in the engine's view), or null when nothing is shown yet. 0 when the
// application started.
using ApplicationModuleEntry = int (*)(const KivoEngineApi* api, const char* entrypoint, void* shownLoadingScreen);

// The module's path for the engine's asset folder: the project folder that holds both.
QString applicationModulePath(const char* assetsPath);

// app.so's start. A start with entry arguments (a link for a copy that already runs, a
// notification's payload) is the application's to decide before anything is drawn: the module runs
// at once. Otherwise the loading screen goes into the engine's view and a frame is asked for; the
// module follows after that frame, with the screen. When the module cannot be loaded or does not
// start, the screen shows the failure and its retry loads the module again.
int startApplication(const KivoEngineApi* api, const char* entrypoint, const QString& modulePath);

}  // namespace kivo
