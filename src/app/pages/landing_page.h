#pragma once

class QWidget;

namespace kivo {

class KivoAppController;
struct RouteState;

// The page of "/onboarding" over the application's services.
QWidget* buildFirstLaunchLandingPage(const RouteState& state, KivoAppController& app);

}  // namespace kivo
