#pragma once

class QWidget;

namespace kivo {

class KivoAppController;
struct RouteState;

// The page of the route /login-phone: the phone sign-in screen over the application's auth
// controller, in the operating system's language.
QWidget* buildPhoneLoginPage(const RouteState& state, KivoAppController& app);

}  // namespace kivo
