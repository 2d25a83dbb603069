#pragma once

#include <kivo/engine/engine.h>
#include <kivo/engine/event_channel.h>
#include <kivo/engine/method_channel.h>

#include <memory>
#include <string>
#include <vector>

namespace kivo::host {

// A platform plugin living in the host: it serves its channel through the registrar the engine
// hands out for its name. Plugins are released before the engine shuts down.
class HostPlugin {
public:
  virtual ~HostPlugin() = default;
  virtual const char* name() const = 0;
};

// Channel names of the plugins, as the application's platform services call them.
namespace channels {
inline constexpr const char* kDeepLinks = "kivo/deep_links";
inline constexpr const char* kDeepLinkEvents = "kivo/deep_links/events";
inline constexpr const char* kFileSelector = "kivo/file_selector";
inline constexpr const char* kFirebaseAuth = "kivo/firebase_auth";
inline constexpr const char* kFirebaseCore = "kivo/firebase_core";
inline constexpr const char* kGeolocation = "kivo/geolocation";
inline constexpr const char* kGeolocationPositions = "kivo/geolocation/positions";
inline constexpr const char* kPrinting = "kivo/printing";
inline constexpr const char* kShare = "kivo/share";
inline constexpr const char* kUrlLauncher = "kivo/url_launcher";
}  // namespace channels

// Registers the eight plugins in their fixed order: deep links, file selection, Firebase
// authentication, Firebase core, geolocation, printing, sharing, URL launching. The entry
// arguments give the deep-link plugin its launch link.
std::vector<std::unique_ptr<HostPlugin>> RegisterPlugins(engine::Engine* engine);

// The plugin names in registration order (the names their registrars are asked for).
std::vector<std::string> PluginRegistrationOrder();

}  // namespace kivo::host
