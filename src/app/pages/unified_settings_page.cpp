/*
 * Builds the settings list from the application's services and adds an about action when the host
 * gave none. That action looks the navigator up when it runs, from the list's place in the widget
 * tree, and asks the throttle before it pushes.
 */
#include "app/pages/unified_settings_page.h"

#include "app/kivo_app_controller.h"
#include "core/navigation/navigation_throttle.h"
#include "core/navigation/screen_navigator.h"
#include "core/network/kivo_api_client.h"

#include <QPointer>

namespace kivo {

UnifiedSettingsList* buildUnifiedSettingsList(KivoAppController& app, UnifiedSettingsOptions options,
                                              QWidget* parent) {
  UnifiedSettingsDeps deps;
  deps.settings = app.settings();
  deps.httpClient = app.httpClient();
  deps.websiteUrl = app.runtimeConfig().appUpdate.websiteUrl;
  // Read before options is moved into the list, since onAbout can't be relied on afterwards.
  const bool ownAbout = static_cast<bool>(options.onAbout);
  auto* list = new UnifiedSettingsList(std::move(deps), std::move(options), parent);
  if (!ownAbout) {
    // The list is built first so the action can find the navigator from where the list sits.
    QPointer<UnifiedSettingsList> guard(list);
    list->setAboutAction([guard] {
      if (!guard) return;
      ScreenNavigator* navigator = ScreenNavigator::of(guard);
      if (navigator && NavigationThrottle::allow(QStringLiteral("/about-us"))) navigator->push(QStringLiteral("/about-us"));
    });
  }
  return list;
}

}  // namespace kivo
