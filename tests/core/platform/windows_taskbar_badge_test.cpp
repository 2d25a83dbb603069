/*
 * Checks that a badge count is sent to the host only when it differs from the last one, and that a
 * failing or absent host never disturbs the caller. A sync goes through the engine binding to the
 * fake messenger, whose reply comes back from the event loop and completes the task. The last
 * count and the binding are shared by the whole process, so the fixture resets the one and
 * restores the other around each test.
 */
#include "core/platform/engine_binding.h"
#include "core/platform/windows_taskbar_badge.h"

#include "support/run_task.h"

#include <kivo/engine/standard_codec.h>

#include <QTimer>

#include <gtest/gtest.h>

#include <vector>

namespace kivo {
namespace {

// The host side of the badge channel: records each count it is sent and answers with success,
// or with an error while `failing` is set.
class BadgeHost final : public engine::BinaryMessenger {
public:
  std::vector<std::string> channels;
  std::vector<engine::MethodCall> calls;
  bool failing = false;

  void send(const std::string& channel, const engine::Bytes& message, engine::BinaryReply reply) override {
    channels.push_back(channel);
    // A message that cannot be decoded is left out here though its channel was recorded, so the
    // two lists may differ in length.
    if (auto call = engine::StandardMethodCodec::decodeMethodCall(message)) calls.push_back(*call);
    const engine::Bytes answer = failing ? engine::StandardMethodCodec::encodeErrorEnvelope("boom", "no overlay")
                                         : engine::StandardMethodCodec::encodeSuccessEnvelope();
    // The reply comes after send() has returned, so the caller really has to wait for it. The
    // callback and the answer are copied because the locals are gone by then.
    if (reply) QTimer::singleShot(0, [reply, answer] { reply(answer); });
  }
  void setMessageHandler(const std::string&, engine::BinaryMessageHandler) override {}
};

class TaskbarBadgeTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The old state is read before initForTests replaces it.
    m_hadEngine = EngineBinding::isInitialized();
    m_previous = EngineBinding::messenger();
    m_assets = EngineBinding::assetsPath();
    EngineBinding::initForTests(&host, m_assets);
    WindowsTaskbarBadge::resetForTests();
  }
  // Runs before `host` is destroyed, so the binding is not left pointing at a dead messenger.
  void TearDown() override {
    WindowsTaskbarBadge::resetForTests();
    if (m_hadEngine) {
      EngineBinding::initForTests(m_previous, m_assets);
    } else {
      EngineBinding::reset();
    }
  }
  static engine::EncodableValue countArgument(int count) {
    return engine::EncodableMap{{engine::EncodableValue("count"), engine::EncodableValue(static_cast<int32_t>(count))}};
  }

  BadgeHost host;

private:
  bool m_hadEngine = false;
  engine::BinaryMessenger* m_previous = nullptr;
  QString m_assets;
};

TEST_F(TaskbarBadgeTest, SendsACountOnlyWhenItChanges) {
  test::runTask(WindowsTaskbarBadge::sync(3));
  test::runTask(WindowsTaskbarBadge::sync(3));
  test::runTask(WindowsTaskbarBadge::sync(0));
  // Of 3, 3 and 0 the repeat is dropped, while 0 is sent because it differs from 3.
  ASSERT_EQ(host.calls.size(), 2u);
  EXPECT_EQ(host.channels[0], "kivo/windows_taskbar_badge");
  EXPECT_EQ(host.calls[0], (engine::MethodCall{"setCount", countArgument(3)}));
  EXPECT_EQ(host.calls[1], (engine::MethodCall{"setCount", countArgument(0)}));
}

TEST_F(TaskbarBadgeTest, AFailedSendStillCountsAsSentAndNeverFails) {
  host.failing = true;
  EXPECT_NO_THROW(test::runTask(WindowsTaskbarBadge::sync(7)));
  EXPECT_EQ(WindowsTaskbarBadge::lastCountForTests(), 7);
  EXPECT_NO_THROW(test::runTask(WindowsTaskbarBadge::sync(7)));
  // The failed 7 is not sent again; the next attempt comes only with another count.
  EXPECT_EQ(host.calls.size(), 1u);

  // Without any host at all the call still completes quietly.
  EngineBinding::initForTests(nullptr, EngineBinding::assetsPath());
  // 8 differs from the remembered 7, so the call is not skipped as unchanged and really meets the
  // missing messenger.
  EXPECT_NO_THROW(test::runTask(WindowsTaskbarBadge::sync(8)));
  EXPECT_EQ(WindowsTaskbarBadge::lastCountForTests(), 8);
}

}  // namespace
}  // namespace kivo
