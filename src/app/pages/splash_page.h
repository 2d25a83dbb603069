#pragma once

class QWidget;

namespace kivo {

class KivoAppController;
struct RouteState;

// The page of "/splash" over the application's services.
QWidget* buildSplashPage(const RouteState& state, KivoAppController& app);

}  // namespace kivo
