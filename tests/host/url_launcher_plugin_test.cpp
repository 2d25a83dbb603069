/*
 * Runs UrlLauncherPlugin with a LoopbackMessenger and an opener callback supplied by the test, so
 * no address reaches the real desktop. Calls go through the kivo/url_launcher channel, and
 * callMethod turns error replies into texts that can be compared like ordinary results.
 */
#include "host/plugins/url_launcher_plugin.h"

#include "host/loopback_messenger.h"

#include <gtest/gtest.h>

using namespace kivo::engine;
using kivo::host::UrlLauncherPlugin;
using kivo::test::LoopbackMessenger;

namespace {

EncodableValue urlArguments(const std::string& url, const char* mode = nullptr) {
  // The "mode" key is left out entirely when no mode is given, as in the canLaunch calls.
  EncodableMap args{{EncodableValue("url"), EncodableValue(url)}};
  if (mode) args.emplace(EncodableValue("mode"), EncodableValue(mode));
  return args;
}

}  // namespace

// Only web, mail and telephone addresses reach the desktop's handler; every other scheme (local
// files, other programs, phone-only app links) is refused without being opened.
TEST(UrlLauncherPlugin, OpensOnlyWebMailAndTelephoneAddresses) {
  struct Case {
    std::string url;
    bool launchable;
  };
  const std::vector<Case> cases = {
      {"https://www.google.com/maps/dir/?api=1&destination=30.04,31.23&travelmode=driving", true},
      {" http://kivo.app/about ", true},
      {"mailto:support@kivo.app", true},
      {"tel:+201001234567", true},
      {"google.navigation:q=30.04,31.23&mode=d", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"https://", false},
      {"/relative/path", false},
      {"", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    LoopbackMessenger messenger;
    std::vector<QUrl> opened;
    // This opener always reports success, so a false answer from launch can come only from the
    // plugin's own check.
    UrlLauncherPlugin plugin(&messenger, [&opened](const QUrl& url) {
      opened.push_back(url);
      return true;
    });
    EXPECT_EQ(kivo::test::callMethod(messenger, "kivo/url_launcher", "canLaunch", urlArguments(c.url)),
              EncodableValue(c.launchable));
    EXPECT_EQ(kivo::test::callMethod(messenger, "kivo/url_launcher", "launch", urlArguments(c.url, "externalApplication")),
              EncodableValue(c.launchable));
    // Counted after both calls: canLaunch must open nothing, so an accepted address appears once,
    // not twice.
    EXPECT_EQ(opened.size(), c.launchable ? 1u : 0u);
  }
}

TEST(UrlLauncherPlugin, ReportsAHandlerThatCannotOpenAndRejectsCallsWithoutAnAddress) {
  LoopbackMessenger messenger;
  // An opener that fails gives a plain false, whereas a call without "url" gives an error.
  UrlLauncherPlugin plugin(&messenger, [](const QUrl&) { return false; });
  EXPECT_EQ(kivo::test::callMethod(messenger, "kivo/url_launcher", "launch", urlArguments("https://kivo.app", "platformDefault")),
            EncodableValue(false));
  EXPECT_EQ(kivo::test::callMethod(messenger, "kivo/url_launcher", "launch", EncodableMap{}),
            EncodableValue("error invalid-argument"));
  EXPECT_EQ(kivo::test::callMethod(messenger, "kivo/url_launcher", "share"), EncodableValue("not implemented"));
}
