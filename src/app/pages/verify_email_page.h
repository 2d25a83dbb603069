#pragma once

class QWidget;

namespace kivo {

class KivoAppController;
struct RouteState;

// The page of the route table for VerifyEmailScreen, over the application's auth controller (which the
// root must have).
QWidget* buildVerifyEmailPage(const RouteState& state, KivoAppController& app);

}  // namespace kivo
