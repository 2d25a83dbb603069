#pragma once

class QWidget;

namespace kivo {

class KivoAppController;
struct RouteState;

// The page of the route /login: the login screen over the application's auth controller, with
// the route's query (continue address, browser return).
QWidget* buildLoginPage(const RouteState& state, KivoAppController& app);

}  // namespace kivo
