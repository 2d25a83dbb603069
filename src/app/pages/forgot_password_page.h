#pragma once

class QWidget;

namespace kivo {

class KivoAppController;
struct RouteState;

// The page of the route table for ForgotPasswordScreen, over the application's auth controller (which the
// root must have).
QWidget* buildForgotPasswordPage(const RouteState& state, KivoAppController& app);

}  // namespace kivo
