/*
 * Builds the host's plugins from one fixed table. RegisterPlugins walks kPlugins, and makePlugin
 * picks the class by channel name: a class of its own where one exists, otherwise a plain
 * ChannelPlugin. A ChannelPlugin looks each call up in a map of operations, so one without entries
 * still holds its channel and answers each call as not implemented.
 */
#include "host/plugins/host_plugins.h"

#include "host/plugins/deep_link_plugin.h"
#include "host/plugins/url_launcher_plugin.h"
#include "host/plugins/geolocation_plugin.h"

#include <functional>
#include <map>
#include <string_view>

namespace kivo::host {

namespace {

using engine::EncodableValue;
using engine::MethodCall;
using engine::MethodResult;

// A plugin that serves one method channel. Operations it does not know are answered as not
// implemented, which the application's services treat as "not available on this host".
class ChannelPlugin : public HostPlugin {
public:
  using Operation = std::function<void(const EncodableValue& arguments, std::unique_ptr<MethodResult> result)>;

  // The handler looks operations up when a call arrives, not now, so a derived constructor can add
  // its own after this one has run. pluginName is kept as a pointer and must outlive the plugin;
  // the names passed here are string literals.
  ChannelPlugin(engine::PluginRegistrar* registrar, const char* pluginName, const char* channelName)
      : m_name(pluginName), m_channel(std::make_unique<engine::MethodChannel>(registrar->messenger(), channelName)) {
    m_channel->setMethodCallHandler([this](const MethodCall& call, std::unique_ptr<MethodResult> result) {
      const auto it = m_operations.find(call.method);
      if (it == m_operations.end()) {
        result->notImplemented();
        return;
      }
      it->second(call.arguments, std::move(result));
    });
  }
  const char* name() const override { return m_name; }

protected:
  // Adding a method name a second time replaces the earlier operation.
  void addOperation(const std::string& method, Operation operation) { m_operations[method] = std::move(operation); }

private:
  const char* m_name;
  std::unique_ptr<engine::MethodChannel> m_channel;
  std::map<std::string, Operation> m_operations;
};

// The Firebase authentication stand-in: the application only ever signs out, which succeeds.
class FirebaseAuthPlugin final : public ChannelPlugin {
public:
  explicit FirebaseAuthPlugin(engine::PluginRegistrar* registrar)
      : ChannelPlugin(registrar, "FirebaseAuthPlugin", channels::kFirebaseAuth) {
    addOperation("signOut", [](const EncodableValue&, std::unique_ptr<MethodResult> result) { result->success(); });
  }
};

// The name selects the registrar and is what a plain ChannelPlugin reports; the channel decides
// which class is built.
struct PluginEntry {
  const char* name;
  const char* channel;
};

// Registration order is fixed.
constexpr PluginEntry kPlugins[] = {
    {"DeepLinkPlugin", channels::kDeepLinks},
    {"FileSelectionPlugin", channels::kFileSelector},
    {"FirebaseAuthPlugin", channels::kFirebaseAuth},
    {"FirebaseCorePlugin", channels::kFirebaseCore},
    {"GeolocationPlugin", channels::kGeolocation},
    {"PrintingPlugin", channels::kPrinting},
    {"SharingPlugin", channels::kShare},
    {"UrlLauncherPlugin", channels::kUrlLauncher},
};

// Comparing as string_view compares the text, where two plain pointers would compare addresses.
// File selection, Firebase core, printing and sharing match no case and reach the last line, where
// they get a ChannelPlugin without operations.
std::unique_ptr<HostPlugin> makePlugin(const PluginEntry& entry, engine::PluginRegistrar* registrar,
                                       const engine::EngineProject& project) {
  if (std::string_view(entry.channel) == channels::kDeepLinks) {
    return std::make_unique<DeepLinkPlugin>(registrar->messenger(), project.entryArguments);
  }
  if (std::string_view(entry.channel) == channels::kFirebaseAuth) return std::make_unique<FirebaseAuthPlugin>(registrar);
  if (std::string_view(entry.channel) == channels::kGeolocation) return std::make_unique<GeolocationPlugin>(registrar);
  if (std::string_view(entry.channel) == channels::kUrlLauncher) {
    return std::make_unique<UrlLauncherPlugin>(registrar->messenger());
  }
  return std::make_unique<ChannelPlugin>(registrar, entry.name, entry.channel);
}

}  // namespace

std::vector<std::unique_ptr<HostPlugin>> RegisterPlugins(engine::Engine* engine) {
  std::vector<std::unique_ptr<HostPlugin>> plugins;
  // Each plugin gets the registrar for its own name, and the caller owns the plugins in table
  // order.
  for (const PluginEntry& entry : kPlugins) plugins.push_back(makePlugin(entry, engine->pluginRegistrar(entry.name), engine->project()));
  return plugins;
}

// Reads the same table as RegisterPlugins, so the two orders cannot drift apart, and needs no
// engine.
std::vector<std::string> PluginRegistrationOrder() {
  std::vector<std::string> names;
  for (const PluginEntry& entry : kPlugins) names.emplace_back(entry.name);
  return names;
}

}  // namespace kivo::host
