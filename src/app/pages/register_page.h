#pragma once

class QWidget;

namespace kivo {

class KivoAppController;
struct RouteState;

// The page of the route table for RegisterScreen, over the application's auth controller (which the
// root must have).
QWidget* buildRegisterPage(const RouteState& state, KivoAppController& app);

}  // namespace kivo
