#pragma once

class QWidget;

namespace kivo {

class KivoAppController;
struct RouteState;

// The page of the route table for ResetPasswordScreen, over the application's auth controller (which the
// root must have).
QWidget* buildResetPasswordPage(const RouteState& state, KivoAppController& app);

}  // namespace kivo
