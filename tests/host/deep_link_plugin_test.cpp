/*
 * Exercises DeepLinkPlugin in two ways: in process, with a LoopbackMessenger playing the
 * application's side of the method and event channels, and as two real kivo_app processes. The
 * in-process tests build the messenger first and the plugin on it, then call channel methods and
 * compare the answers and the texts that came out as events. The process test gives both programs
 * the same temporary folder, the place where the running one keeps its socket.
 */
#include "host/plugins/deep_link_plugin.h"

#include <kivo/engine/standard_codec.h>

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "host/loopback_messenger.h"
#include "support/qtry.h"

#include <gtest/gtest.h>

#include <map>

using namespace kivo::engine;
using kivo::host::DeepLinkPlugin;
using kivo::test::LoopbackMessenger;

namespace {

EncodableValue call(LoopbackMessenger& messenger, const std::string& channel, const std::string& method,
                    const EncodableValue& arguments = {}) {
  return kivo::test::callMethod(messenger, channel, method, arguments);
}

EncodableValue linkArgument(const std::string& link) { return EncodableMap{{EncodableValue("link"), EncodableValue(link)}}; }

// KIVO_TEST_BIN_DIR wins when it is set and not empty; otherwise kivo_app is expected beside the
// test executable.
QString binDir() {
  const QByteArray dir = qgetenv("KIVO_TEST_BIN_DIR");
  return dir.isEmpty() ? QCoreApplication::applicationDirPath() : QString::fromLocal8Bit(dir);
}

}  // namespace

TEST(DeepLinkPlugin, TheLaunchLinkIsTheFirstEntryArgumentThatIsALink) {
  struct Case {
    std::vector<std::string> arguments;
    EncodableValue initial;
  };
  const std::vector<Case> cases = {
      {{"--flag", "C:\\Users\\a.txt", " kivo://group-order/ab12 ", "kivo://b"}, EncodableValue("kivo://group-order/ab12")},
      {{"https://kivo.app/p/3"}, EncodableValue("https://kivo.app/p/3")},
      {{"--flag", "plain words"}, EncodableValue()},
      {{}, EncodableValue()},
  };
  for (const Case& c : cases) {
    LoopbackMessenger messenger;
    DeepLinkPlugin plugin(&messenger, c.arguments);
    EXPECT_EQ(call(messenger, kivo::host::channels::kDeepLinks, "getInitialLink"), c.initial);
  }
}

TEST(DeepLinkPlugin, DeliveredLinksAreSentOnTheEventChannelAndKeptUntilSomebodyListens) {
  LoopbackMessenger messenger;
  DeepLinkPlugin plugin(&messenger, {});
  const std::string events = kivo::host::channels::kDeepLinkEvents;
  const std::string methods = kivo::host::channels::kDeepLinks;
  // True means accepted, not sent: nobody listens yet, so the event list stays empty until the
  // "listen" call below.
  EXPECT_EQ(call(messenger, methods, "deliverLink", linkArgument("kivo://order/1")), EncodableValue(true));
  EXPECT_TRUE(messenger.textEvents(kivo::host::channels::kDeepLinkEvents).empty());
  call(messenger, events, "listen");
  EXPECT_EQ(messenger.textEvents(kivo::host::channels::kDeepLinkEvents), std::vector<std::string>{"kivo://order/1"});
  EXPECT_EQ(call(messenger, methods, "deliverLink", linkArgument(" kivo://store/2 ")), EncodableValue(true));
  EXPECT_EQ(messenger.textEvents(kivo::host::channels::kDeepLinkEvents), (std::vector<std::string>{"kivo://order/1", "kivo://store/2"}));

  // What is no link is refused and never sent.
  EXPECT_EQ(call(messenger, methods, "deliverLink", linkArgument("no link")), EncodableValue(false));
  // The scheme is good here, but 7 + 9000 characters are too many.
  EXPECT_EQ(call(messenger, methods, "deliverLink", linkArgument("kivo://" + std::string(9000, 'a'))), EncodableValue(false));
  EXPECT_EQ(call(messenger, methods, "deliverLink", EncodableValue("kivo://x")), EncodableValue("error invalid-argument"));
  EXPECT_EQ(messenger.textEvents(kivo::host::channels::kDeepLinkEvents).size(), 2u);

  // After a cancel, links wait again; only the newest ones are kept.
  call(messenger, events, "cancel");
  // Three links more than the limit push out the oldest three, orders 0 to 2. The messenger never
  // clears what was sent, so the two earlier events stay at indexes 0 and 1 and order 3 comes at
  // index 2. The last order is limit + 2, so the literal 18 below holds for a limit of 16 and has
  // to change with it.
  for (int i = 0; i < int(DeepLinkPlugin::kMaxWaitingLinks) + 3; ++i) {
    plugin.deliverLink("kivo://order/" + std::to_string(i));
  }
  call(messenger, events, "listen");
  const std::vector<std::string> all = messenger.textEvents(kivo::host::channels::kDeepLinkEvents);
  ASSERT_EQ(all.size(), 2 + DeepLinkPlugin::kMaxWaitingLinks);
  EXPECT_EQ(all[2], "kivo://order/3");
  EXPECT_EQ(all.back(), "kivo://order/18");
}

TEST(DeepLinkPlugin, ALaunchWithALinkHandsItToTheRunningProgramAndEnds) {
  QTemporaryDir temp;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("TMPDIR", temp.path());
  env.insert("QT_QPA_PLATFORM", "offscreen");
  QProcess first;
  first.setProcessEnvironment(env);
  first.setProgram(QDir(binDir()).filePath("kivo_app"));
  first.start();
  ASSERT_TRUE(first.waitForStarted(5000));
  // The running program's socket lives in its temporary folder once it holds its slot.
  QTRY_VERIFY_WITH_TIMEOUT(!QDir(temp.path()).entryList({"kivo-links-*-1"}, QDir::System).isEmpty(), 15000);

  QProcess second;
  second.setProcessEnvironment(env);
  second.setProgram(QDir(binDir()).filePath("kivo_app"));
  second.setArguments({"kivo://group-order/ab12"});
  second.start();
  ASSERT_TRUE(second.waitForFinished(kivo::test::waitLimitMs(15000)));
  EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(second.exitCode(), 0);
  // The first program must outlive the handover; only the second one ends by itself.
  EXPECT_EQ(first.state(), QProcess::Running);
  first.terminate();
  first.waitForFinished(5000);
}
