#pragma once

class QWidget;

namespace kivo {

class KivoAppController;
struct RouteState;

// The public pages over the application's services: about, contact and the blog in the public
// frame, the developer company under its own bar.
QWidget* buildAboutPage(const RouteState& state, KivoAppController& app);
QWidget* buildContactPage(const RouteState& state, KivoAppController& app);
QWidget* buildBlogIndexPage(const RouteState& state, KivoAppController& app);
QWidget* buildBlogPostPage(const RouteState& state, KivoAppController& app);
// Also without an application (none built yet): it then shows the built-in company profile.
QWidget* buildCompanyPage(const RouteState& state);

}  // namespace kivo
